// The runtime's global objects: Screen, App, Clipboard, Printer and Printers, and the global
// functions MsgBox, DoEvents, Date, Time, Now and Format, all reachable late-bound through
// Globals().
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/runtime/bind.h"
#include "host/runtime/intrinsics/form.h"

namespace runtime::intrinsics {

class ScreenObject : public Dispatchable {
  public:
    float Width() const;
    float Height() const;
    float TwipsPerPixelX() const;
    float TwipsPerPixelY() const;
    base::ObjectRef ActiveForm() const;
    // The intrinsic control that has the focus (Nothing when none has).
    base::ObjectRef ActiveControl() const;
    int16_t MousePointer() const { return m_mousePointer; }
    void SetMousePointer(int16_t pointer);

    static const ClassDesc& Class();
    const ClassDesc& Describe() const override { return Class(); }

  private:
    int16_t m_mousePointer = 0;
};

class AppObject : public Dispatchable {
  public:
    int32_t hInstance() const;
    // The folder and the name (without extension) of the running executable.
    std::string Path() const;
    std::string EXEName() const;
    std::string Title() const;
    void SetTitle(std::string title) { m_title = std::move(title); }

    static const ClassDesc& Class();
    const ClassDesc& Describe() const override { return Class(); }

  private:
    std::string m_title;
    bool m_titleSet = false;
};

class ClipboardObject : public Dispatchable {
  public:
    std::string GetText(int16_t format);
    void SetText(const std::string& text, int16_t format);
    // Whether data of `format` (1 text) is on the clipboard.
    bool GetFormat(int16_t format);
    void Clear();

    static const ClassDesc& Class();
    const ClassDesc& Describe() const override { return Class(); }
};

class PrinterObject : public Dispatchable {
  public:
    PrinterObject(std::string device, std::string driver, std::string port)
        : m_device(std::move(device)), m_driver(std::move(driver)), m_port(std::move(port)) {}
    const std::string& DeviceName() const { return m_device; }
    const std::string& DriverName() const { return m_driver; }
    const std::string& Port() const { return m_port; }
    int16_t Copies() const { return m_copies; }
    void SetCopies(int16_t v);
    int16_t Duplex() const { return m_duplex; }
    void SetDuplex(int16_t v);
    int16_t Orientation() const { return m_orientation; }
    void SetOrientation(int16_t v);
    int16_t PaperSize() const { return m_paperSize; }
    void SetPaperSize(int16_t v);
    int16_t PrintQuality() const { return m_printQuality; }
    void SetPrintQuality(int16_t v);
    int16_t ColorMode() const { return m_colorMode; }
    void SetColorMode(int16_t v);
    int16_t PaperBin() const { return m_paperBin; }
    void SetPaperBin(int16_t v);

    static const ClassDesc& Class();
    const ClassDesc& Describe() const override { return Class(); }

  private:
    std::string m_device, m_driver, m_port;
    int16_t m_copies = 1;
    int16_t m_duplex = 1;
    int16_t m_orientation = 1;
    int16_t m_paperSize = 1;
    int16_t m_printQuality = -4;
    int16_t m_colorMode = 2;
    int16_t m_paperBin = 7;
};

using PrinterRef = std::shared_ptr<PrinterObject>;

class PrintersObject : public Dispatchable {
  public:
    int32_t Count() const { return static_cast<int32_t>(m_printers.size()); }
    base::ObjectRef Item(int32_t index) const;  // error 9 outside
    std::vector<PrinterRef>& List() { return m_printers; }

    static const ClassDesc& Class();
    const ClassDesc& Describe() const override { return Class(); }

  private:
    std::vector<PrinterRef> m_printers;
};

// The platform's printers (comdlg::Printers), in its order. ReloadPrinters has the platform read
// its setting again.
PrintersObject& Printers();
void ReloadPrinters();

// The clock as a date: the wall time when the clock started plus the clock's milliseconds.
// SetClockOrigin fixes the date of clock time 0 (days since 30 December 1899).
double Now();
void SetClockOrigin(double date);

class GlobalObject : public Dispatchable {
  public:
    base::ObjectRef Screen();
    base::ObjectRef App();
    base::ObjectRef Clipboard();
    base::ObjectRef Printer();
    void SetPrinter(const base::ObjectRef& printer);
    base::ObjectRef PrintersList();
    // MsgBox prompt, [buttons], [title]: MessageBoxA on the active form; App.Title by default.
    int16_t MsgBox(const std::string& prompt, int32_t buttons, const base::Variant& title);
    // Delivers what is pending; returns the number of loaded forms.
    int16_t DoEvents();
    base::Variant Date() const;
    base::Variant Time() const;
    base::Variant NowValue() const;
    std::string Format(const base::Variant& value, const std::string& pattern) const;

    static const ClassDesc& Class();
    const ClassDesc& Describe() const override { return Class(); }

  private:
    std::shared_ptr<ScreenObject> m_screen = std::make_shared<ScreenObject>();
    std::shared_ptr<AppObject> m_app = std::make_shared<AppObject>();
    std::shared_ptr<ClipboardObject> m_clipboard = std::make_shared<ClipboardObject>();
    PrinterRef m_printer;
};

// The one global object of the process.
std::shared_ptr<GlobalObject> Globals();

}  // namespace runtime::intrinsics
