#include "host/runtime/intrinsics/globals.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>

#include "host/base/format.h"
#include "host/platform/comdlg/comdlg.h"
#include "host/platform/kernel/clock.h"
#include "host/platform/kernel/modules.h"
#include "host/platform/user/clipboard.h"
#include "host/platform/user/msgbox.h"
#include "host/platform/user/user.h"
#include "host/runtime/surface.h"

namespace runtime::intrinsics {

namespace {

std::string ExecutablePath() {
    char buffer[4096];
    // readlink does not terminate the string, so its length comes from the return value. Failure
    // gives an empty path, and a path beyond 4095 bytes is cut.
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return "";
    return std::string(buffer, static_cast<size_t>(n));
}

// Days from 1970-01-01 of a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and the leap
    // day falls at the end.
    y -= m <= 2;
    // An era is 400 years, or 146097 days. Subtracting 399 makes the division round down for
    // negative years: -1 gives era -1, not 0.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the year counted from 1 March. March becomes month 0 and February month 11; the
    // unsigned sum with -3 wraps round to the right value. 1 March gives 0 and 1 January gives
    // 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Check with 1970-01-01: year 1969, era 4, year of era 369 and day 306 give 135080 days in the
    // era. Adding 4 * 146097 makes 719468, so the result is 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// Local time as a day number with the time of day as its fraction: 1970-01-01 at 06:00 is
// 25569.25.
double WallClockDate() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    constexpr int64_t kOleEpochFromUnix = 25569;  // 1899-12-30 to 1970-01-01
    int64_t days = DaysFromCivil(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                                 static_cast<unsigned>(local.tm_mday)) +
                   kOleEpochFromUnix;
    double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
    return static_cast<double>(days) + seconds / 86400.0;
}

// The date at which the kernel clock stood at zero. Empty until Now first needs it or
// SetClockOrigin sets it.
std::optional<double>& Origin() {
    static std::optional<double> origin;
    return origin;
}

// Both limits are allowed. It raises before returning, so a setter that assigns the result keeps
// its old value when the new one is refused.
int16_t InRange(int16_t v, int16_t low, int16_t high) {
    if (v < low || v > high) base::Raise(base::kErrInvalidProperty);
    return v;
}

}  // namespace

// ---- Clock ----

double Now() {
    double elapsedDays = static_cast<double>(kernel::clock::NowMs()) / 86400000.0;
    // The wall clock is read only once, for the origin. After that the time moves with the kernel
    // clock alone, and later changes to the system time have no effect. If 12 hours have been
    // counted at the first call, the origin is the current date less 0.5.
    if (!Origin()) Origin() = WallClockDate() - elapsedDays;
    return *Origin() + elapsedDays;
}

// The date belongs to the kernel clock's zero, not to the moment of this call. After
// SetClockOrigin(45000), with 6 hours counted, Now returns 45000.25.
void SetClockOrigin(double date) {
    Origin() = date;
}

// ---- Screen ----

float ScreenObject::Width() const {
    // Pixels times twips per pixel: 1024 pixels at 15 twips each give 15360.
    return static_cast<float>(user::ScreenSize().cx * runtime::TwipsPerPixelX());
}

float ScreenObject::Height() const {
    return static_cast<float>(user::ScreenSize().cy * runtime::TwipsPerPixelY());
}

float ScreenObject::TwipsPerPixelX() const {
    return static_cast<float>(runtime::TwipsPerPixelX());
}

float ScreenObject::TwipsPerPixelY() const {
    return static_cast<float>(runtime::TwipsPerPixelY());
}

// Null when no form is active, so callers have to allow for that.
base::ObjectRef ScreenObject::ActiveForm() const {
    return Form::ActiveForm();
}

base::ObjectRef ScreenObject::ActiveControl() const {
    return FromWindow(GetFocus());
}

void ScreenObject::SetMousePointer(int16_t pointer) {
    // Takes 0 to 15 and, apart from that range, 99.
    if ((pointer < 0 || pointer > 15) && pointer != 99) base::Raise(base::kErrInvalidProperty);
    m_mousePointer = pointer;
}

const ClassDesc& ScreenObject::Class() {
    using S = ScreenObject;
    static const ClassDesc desc = [] {
        ClassDesc d{.name = "Screen"};
        d.members = {
            Get("Width", 0x40050001, &S::Width, Single()),
            Get("Height", 0x40050002, &S::Height, Single()),
            Get("TwipsPerPixelX", 0x40050003, &S::TwipsPerPixelX, Single()),
            Get("TwipsPerPixelY", 0x40050004, &S::TwipsPerPixelY, Single()),
            Get("ActiveForm", 0x40050005, &S::ActiveForm, ObjectType()),
            Get("ActiveControl", 0x40050006, &S::ActiveControl, ObjectType()),
            Get("MousePointer", 0x40050007, &S::MousePointer, Integer()),
            Put("MousePointer", 0x40050007, &S::SetMousePointer, {Param("v", Integer())}),
        };
        return d;
    }();
    return desc;
}

// ---- App ----

int32_t AppObject::hInstance() const {
    return static_cast<int32_t>(GetModuleHandleA(nullptr));
}

// The folder without its final slash: /opt/demo/app.bin gives /opt/demo. Empty when the
// executable's path cannot be read.
std::string AppObject::Path() const {
    std::string exe = ExecutablePath();
    size_t slash = exe.rfind('/');
    return slash == std::string::npos ? std::string() : exe.substr(0, slash);
}

std::string AppObject::EXEName() const {
    std::string exe = ExecutablePath();
    // Without a slash rfind returns npos, and adding 1 wraps it to 0, so the whole text is taken
    // as the name.
    std::string name = exe.substr(exe.rfind('/') + 1);
    size_t dot = name.rfind('.');
    // Only the last extension is removed: app.1.bin becomes app.1. A name whose only dot comes
    // first is kept whole.
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::string AppObject::Title() const {
    // The executable's name stands in until a title is set. Once m_titleSet is true, an empty
    // title is returned as it is.
    return m_title.empty() && !m_titleSet ? EXEName() : m_title;
}

const ClassDesc& AppObject::Class() {
    using A = AppObject;
    static const ClassDesc desc = [] {
        ClassDesc d{.name = "App"};
        d.members = {
            Get("hInstance", 0x40050101, &A::hInstance, Long()),
            Get("Path", 0x40050102, &A::Path, Text()),
            Get("EXEName", 0x40050103, &A::EXEName, Text()),
            Get("Title", 0x40050104, &A::Title, Text()),
            Put("Title", 0x40050104, &A::SetTitle, {Param("v", Text())}),
        };
        return d;
    }();
    return desc;
}

// ---- Clipboard ----

std::string ClipboardObject::GetText(int16_t format) {
    // Formats 0 and 1 both mean text. Another format reads as empty here, while SetText raises an
    // error for it.
    if (format != 1 && format != 0) return "";
    return user::clipboard::Text().value_or("");
}

void ClipboardObject::SetText(const std::string& text, int16_t format) {
    if (format != 1 && format != 0) base::Raise(base::kErrInvalidCall);
    user::clipboard::SetText(text);
}

bool ClipboardObject::GetFormat(int16_t format) {
    if (format != 1) return false;
    // Asks whether text is present, not whether it has characters. GetText cannot tell the two
    // apart, as it returns an empty string for both.
    return user::clipboard::Text().has_value();
}

void ClipboardObject::Clear() {
    // If the clipboard cannot be opened, the content stays and no error is raised. Once opened it
    // has to be closed again, or other programs could not use it.
    if (!OpenClipboard(0)) return;
    EmptyClipboard();
    CloseClipboard();
}

const ClassDesc& ClipboardObject::Class() {
    using C = ClipboardObject;
    static const ClassDesc desc = [] {
        ClassDesc d{.name = "Clipboard"};
        d.members = {
            Method("GetText", 0x40050201, &C::GetText,
                   {Optional("Format", Integer(), base::Variant(int16_t{1}))}, Text()),
            Method(
                "SetText", 0x40050202, &C::SetText,
                {Param("Str", Text()), Optional("Format", Integer(), base::Variant(int16_t{1}))}),
            Method("GetFormat", 0x40050203, &C::GetFormat, {Param("Format", Integer())}, Boolean()),
            Method("Clear", 0x40050204, &C::Clear),
        };
        return d;
    }();
    return desc;
}

// ---- Printer and Printers ----

void PrinterObject::SetCopies(int16_t v) {
    m_copies = InRange(v, 1, 9999);
}
void PrinterObject::SetDuplex(int16_t v) {
    m_duplex = InRange(v, 1, 3);
}
void PrinterObject::SetOrientation(int16_t v) {
    m_orientation = InRange(v, 1, 2);
}
void PrinterObject::SetPaperSize(int16_t v) {
    m_paperSize = InRange(v, 1, 256);
}
void PrinterObject::SetPrintQuality(int16_t v) {
    // Accepts -4 to -1 and any positive number, so InRange does not fit: 0 lies between them and
    // is refused.
    if (v == 0 || v < -4) base::Raise(base::kErrInvalidProperty);
    m_printQuality = v;
}
void PrinterObject::SetColorMode(int16_t v) {
    m_colorMode = InRange(v, 1, 2);
}
void PrinterObject::SetPaperBin(int16_t v) {
    m_paperBin = InRange(v, 1, 256);
}

const ClassDesc& PrinterObject::Class() {
    using P = PrinterObject;
    static const ClassDesc desc = [] {
        ClassDesc d{.name = "Printer"};
        constexpr int32_t b = 0x40050300;
        d.members = {
            Get("DeviceName", b + 1, &P::DeviceName, Text()),
            Get("DriverName", b + 2, &P::DriverName, Text()),
            Get("Port", b + 3, &P::Port, Text()),
            Get("Copies", b + 4, &P::Copies, Integer()),
            Put("Copies", b + 4, &P::SetCopies, {Param("v", Integer())}),
            Get("Duplex", b + 5, &P::Duplex, Integer()),
            Put("Duplex", b + 5, &P::SetDuplex, {Param("v", Integer())}),
            Get("Orientation", b + 6, &P::Orientation, Integer()),
            Put("Orientation", b + 6, &P::SetOrientation, {Param("v", Integer())}),
            Get("PaperSize", b + 7, &P::PaperSize, Integer()),
            Put("PaperSize", b + 7, &P::SetPaperSize, {Param("v", Integer())}),
            Get("PrintQuality", b + 8, &P::PrintQuality, Integer()),
            Put("PrintQuality", b + 8, &P::SetPrintQuality, {Param("v", Integer())}),
            Get("ColorMode", b + 9, &P::ColorMode, Integer()),
            Put("ColorMode", b + 9, &P::SetColorMode, {Param("v", Integer())}),
            Get("PaperBin", b + 10, &P::PaperBin, Integer()),
            Put("PaperBin", b + 10, &P::SetPaperBin, {Param("v", Integer())}),
        };
        return d;
    }();
    return desc;
}

base::ObjectRef PrintersObject::Item(int32_t index) const {
    // Counts from 0, so the last valid index is Count() - 1. Negative values are refused before
    // the cast, which would turn them into huge positions.
    if (index < 0 || index >= Count()) base::Raise(base::kErrSubscript);
    return m_printers[static_cast<size_t>(index)];
}

const ClassDesc& PrintersObject::Class() {
    using P = PrintersObject;
    static const ClassDesc desc = [] {
        ClassDesc d{.name = "Printers"};
        // Item has id 0 and the default flag, so the collection can be indexed directly without
        // naming the member.
        d.members = {
            Get("Item", 0, &P::Item, ObjectType(), "", kFlagDefault, {Param("Index", Long())}),
            Get("Count", 0x40050401, &P::Count, Long()),
        };
        return d;
    }();
    return desc;
}

namespace {

// The platform's printers, in its order.
void FillPrinters(std::vector<PrinterRef>& list) {
    list.clear();
    for (const comdlg::Printer& p : comdlg::Printers())
        list.push_back(std::make_shared<PrinterObject>(p.name, p.driver, p.port));
}

// Returns a shared pointer so that PrintersList can hand scripts the same collection that
// Printers() gives to C++ code.
std::shared_ptr<PrintersObject> SharedPrinters() {
    static std::shared_ptr<PrintersObject> printers = [] {
        auto p = std::make_shared<PrintersObject>();
        FillPrinters(p->List());
        return p;
    }();
    return printers;
}

}  // namespace

PrintersObject& Printers() {
    return *SharedPrinters();
}

void ReloadPrinters() {
    comdlg::ReloadPrinters();
    FillPrinters(SharedPrinters()->List());
}

// ---- Global ----

base::ObjectRef GlobalObject::Screen() {
    return m_screen;
}

base::ObjectRef GlobalObject::App() {
    return m_app;
}

base::ObjectRef GlobalObject::Clipboard() {
    return m_clipboard;
}

base::ObjectRef GlobalObject::Printer() {
    // Chosen at first use and then kept: the first printer listed, unless SetPrinter has named
    // another.
    if (!m_printer) {
        auto& list = Printers().List();
        if (list.empty()) base::Raise(484, "", "Printer driver unavailable");
        m_printer = list.front();
    }
    return m_printer;
}

void GlobalObject::SetPrinter(const base::ObjectRef& printer) {
    // Null and objects of another kind both fail the cast and raise a type mismatch, leaving the
    // current printer in place.
    auto p = std::dynamic_pointer_cast<PrinterObject>(printer);
    if (!p) base::Raise(base::kErrTypeMismatch);
    m_printer = p;
}

base::ObjectRef GlobalObject::PrintersList() {
    return SharedPrinters();
}

int16_t GlobalObject::MsgBox(const std::string& prompt, int32_t buttons,
                             const base::Variant& title) {
    // A title that is missing or Empty falls back to the application's title.
    std::string caption = IsMissing(title) || title.IsEmpty() ? m_app->Title() : title.ToString();
    HWND owner = 0;
    // The active form owns the message box. With none active the owner stays 0 and the box stands
    // alone.
    if (auto form = Form::ActiveForm()) owner = static_cast<HWND>(form->hWnd());
    return static_cast<int16_t>(
        MessageBoxA(owner, prompt.c_str(), caption.c_str(), static_cast<UINT>(buttons)));
}

int16_t GlobalObject::DoEvents() {
    user::PumpPending();
    // Counted after the messages have been handled, so a form closed by one of them is no longer
    // included. A loop around DoEvents can stop when it returns 0.
    return Form::LoadedCount();
}

base::Variant GlobalObject::Date() const {
    // The whole part is the day: 45000.75 becomes 45000, which is midnight.
    return base::Variant::Date(std::floor(intrinsics::Now()));
}

base::Variant GlobalObject::Time() const {
    // Read once and used twice. Two readings on either side of midnight would mix one day's time
    // with another day's number. 45000.75 gives 0.75, or 18:00.
    double now = intrinsics::Now();
    return base::Variant::Date(now - std::floor(now));
}

base::Variant GlobalObject::NowValue() const {
    return base::Variant::Date(intrinsics::Now());
}

std::string GlobalObject::Format(const base::Variant& value, const std::string& pattern) const {
    // The qualification is needed: inside this method a bare Format would name the method itself.
    return base::Format(value, pattern);
}

const ClassDesc& GlobalObject::Class() {
    using G = GlobalObject;
    static const ClassDesc desc = [] {
        ClassDesc d{.name = "Global"};
        constexpr int32_t b = 0x40050500;
        d.members = {
            Get("Screen", b + 1, &G::Screen, ObjectType("Screen")),
            Get("App", b + 2, &G::App, ObjectType("App")),
            Get("Clipboard", b + 3, &G::Clipboard, ObjectType("Clipboard")),
            Get("Printer", b + 4, &G::Printer, ObjectType("Printer")),
            PutRef("Printer", b + 4, &G::SetPrinter, {Param("v", ObjectType("Printer"))}),
            Get("Printers", b + 5, &G::PrintersList, ObjectType("Printers")),
            Method("MsgBox", b + 6, &G::MsgBox,
                   {Param("Prompt", Text()), Optional("Buttons", Long(), base::Variant(int32_t{0})),
                    Optional("Title", AnyValue())},
                   Integer()),
            Method("DoEvents", b + 7, &G::DoEvents, {}, Integer()),
            Get("Date", b + 8, &G::Date, TypeDesc::Of(base::VarType::Date)),
            Get("Time", b + 9, &G::Time, TypeDesc::Of(base::VarType::Date)),
            Get("Now", b + 10, &G::NowValue, TypeDesc::Of(base::VarType::Date)),
            Method("Format", b + 11, &G::Format,
                   {Param("Expression", AnyValue()), Optional("Format", Text(), base::Variant(""))},
                   Text()),
        };
        return d;
    }();
    return desc;
}

std::shared_ptr<GlobalObject> Globals() {
    // One instance for the whole program, so the chosen printer and the other objects it holds are
    // the same for each caller.
    static std::shared_ptr<GlobalObject> globals = std::make_shared<GlobalObject>();
    return globals;
}

}  // namespace runtime::intrinsics
