// Form: a top-level window that holds intrinsic controls, built on the runtime's HostForm (which
// is the controls' Container). Load, Show (modeless or modal), Hide, Unload and their events.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "host/runtime/form.h"
#include "host/runtime/intrinsics/intrinsic.h"

namespace runtime::intrinsics {

class Form;
using FormRef = std::shared_ptr<Form>;

// Unload modes of QueryUnload.
constexpr int16_t kUnloadFormControlMenu = 0;
constexpr int16_t kUnloadFormCode = 1;

class Form : public Dispatchable {
  public:
    using EventHandler = std::function<void(Form& form, const std::string& event, CallArgs)>;

    // A form not loaded yet: Load (or Show) creates its window, client width x height pixels.
    static FormRef New(const std::string& name, int width = 320, int height = 240);
    ~Form() override;

    void SetEventHandler(EventHandler handler) { m_handler = std::move(handler); }
    // Creates the window (hidden) and raises Load; nothing when it is loaded already.
    void Load();
    // 0 modeless; 1 modal: returns only once the form is hidden or unloaded.
    void Show(int16_t modal = 0);
    void Hide();
    // QueryUnload and Unload (either may cancel), then the controls and the window go. Returns
    // whether the form was unloaded.
    bool Unload(int16_t mode = kUnloadFormCode);
    bool Loaded() const { return m_host != nullptr; }
    bool Visible() const { return m_visible; }
    void SetVisible(bool on);
    bool Modal() const { return m_modalDepth > 0; }

    // The controls' container; Load first (error 91 when not loaded).
    HostForm& Host();
    const std::string& Name() const { return m_name; }
    std::string Caption() const { return m_caption; }
    void SetCaption(const std::string& caption);
    // 0 none, 1 fixed single, 2 sizable, 3 fixed dialog, 4 fixed tool window, 5 sizable tool.
    int16_t BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(int16_t style);
    bool KeyPreview() const { return m_keyPreview; }
    void SetKeyPreview(bool on);
    // The window's place and size in screen twips.
    float Left() const;
    float Top() const;
    float Width() const;
    float Height() const;
    void SetLeft(float twips);
    void SetTop(float twips);
    void SetWidth(float twips);
    void SetHeight(float twips);
    // Move left, [top, width, height] in twips: the missing ones stay.
    void MoveTo(float left, std::optional<float> top = {}, std::optional<float> width = {},
                std::optional<float> height = {});
    // 0 brings the window to the front, 1 sends it to the back.
    void ZOrder(int16_t position = 0);
    // Kept as set: the stand-in has no taskbar.
    bool ShowInTaskbar() const { return m_showInTaskbar; }
    void SetShowInTaskbar(bool on) { m_showInTaskbar = on; }
    int32_t hWnd() const;
    base::ObjectRef ControlsObject();

    std::vector<base::Variant> Raise(const std::string& event,
                                     std::vector<base::Variant> values = {});
    // The form that was activated last (nullptr when none is).
    static FormRef ActiveForm();
    // How many forms are loaded now.
    static int16_t LoadedCount();

    static const ClassDesc& Class();
    const ClassDesc& Describe() const override { return Class(); }

  private:
    friend LRESULT FormWindowProc(HWND, UINT, WPARAM, LPARAM);
    void Activate();
    void Deactivate();
    void ApplyBorderStyle();
    // The form's own mouse events from its client area, by the controls' capture rule.
    void OnMouse(UINT msg, WPARAM wparam, LPARAM lparam);
    void OnKey(const std::string& event, int16_t& key, int16_t shift);
    // A modal form takes the focus itself, or gives it to its first control that takes it.
    void TakeFocus();
    void Place(int x, int y, int width, int height, UINT flags);
    RECT WindowRect() const;

    std::string m_name;
    std::string m_caption;
    int m_width = 320, m_height = 240;
    HostFormRef m_host;
    HWND m_hwnd = 0;
    WNDPROC m_baseProc = 0;
    EventHandler m_handler;
    bool m_visible = false;
    int16_t m_borderStyle = 2;
    bool m_keyPreview = false;
    int m_modalDepth = 0;
    bool m_showInTaskbar = true;
    // Mouse state as a control keeps it: buttons pressed here, and whether the last release
    // raised Click (a double click then raises DblClick in place of its MouseDown).
    int16_t m_buttonsDown = 0;
    bool m_lastReleaseClicked = false;
    bool m_inDoubleClick = false;
};

}  // namespace runtime::intrinsics
