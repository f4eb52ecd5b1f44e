// probe.ocx: a one-class control server for the host's tests, independent of the library's
// controls. It registers "VellacordTest.HostProbe" and hands out instances through a class
// factory, exactly as vellacord.ocx does, so the host's activation, persistence, events and
// drawing can be checked against a control whose behaviour the tests know.
#include <dlfcn.h>

#include <atomic>
#include <filesystem>

#include "host/platform/ole/com.h"
#include "host/platform/ole/registry.h"
#include "host/platform/shell/shell.h"
#include "host/platform/user/msgbox.h"
#include "host/platform/user/user.h"
#include "host/runtime/bind.h"
#include "host/runtime/intrinsics/form.h"
#include "host/runtime/usercontrol.h"
#include "server/com_object.h"

namespace {

// The tests name the control by this id in forms and scripts, and EditClass writes it as a
// registry key.
constexpr const char* kProgId = "VellacordTest.HostProbe";
constexpr GUID kClsid{0x6B1D2C40, 0x5E7A, 0x4F1B, {0x9C, 0x11, 0x20, 0x33, 0x44, 0x55, 0x66, 0x77}};
// The same control registered as invisible at run time (OLEMISC_INVISIBLEATRUNTIME).
constexpr const char* kHiddenProgId = "VellacordTest.HiddenProbe";
// Differs from kClsid in its first field and its last byte. DllGetClassObject accepts both and
// hands out the same factory, so the two classes differ only in their registry entries.
constexpr GUID kHiddenClsid{
    0x6B1D2C41, 0x5E7A, 0x4F1B, {0x9C, 0x11, 0x20, 0x33, 0x44, 0x55, 0x66, 0x78}};
constexpr const char* kRoot = "HKEY_CLASSES_ROOT\\";

// The ids appear in brackets in the script's output, as in "event p1.Click[3]()", and the tests
// compare them literally, so a changed number breaks those tests.
constexpr int32_t kEventMouseDown = 1;
constexpr int32_t kEventMouseUp = 2;
constexpr int32_t kEventClick = 3;
constexpr int32_t kEventChanged = 4;
constexpr int32_t kEventAccessKey = 5;
constexpr int32_t kEventAmbientChanged = 6;
// An OLE_COLOR has red in its lowest byte, while the tests' images are 0x00RRGGBB: 0x000000FF here
// is 0xFF0000 there.
constexpr OLE_COLOR kDefaultColour = 0x000000FF;  // red

// Counts the Instance objects alive, for DllCanUnloadNow.
std::atomic<int> g_live{0};

class HostProbe : public runtime::UserControl {
  public:
    HostProbe() {
        // In twips: 1200 x 480 is 80 x 32 pixels, the size of a probe that is created without one.
        SetDesignedExtent(1200, 480);
        SetScaleMode(runtime::kScalePixels);
        SetAutoRedraw(true);
        SetBackColor(kDefaultColour);
    }

    const std::string& Caption() const { return m_caption; }
    // The notice makes the script print "changed p1.Caption".
    void SetCaption(std::string caption) {
        m_caption = std::move(caption);
        PropertyChanged("Caption");
    }
    int32_t Value() const { return m_value; }
    // The notice goes out before the event, and the tests rely on that order. There is no check
    // for an equal value, so setting the same number again reports it again.
    void SetValue(int32_t value) {
        m_value = value;
        PropertyChanged("Value");
        RaiseEvent(kEventChanged, m_value);
    }
    // Scripts see a signed Long, so a system colour such as &H8000000F& reads back as -2147483633.
    int32_t Colour() const { return static_cast<int32_t>(BackColor()); }
    void SetColour(int32_t colour) { SetBackColor(static_cast<OLE_COLOR>(colour)); }
    int32_t Add(int32_t amount) { return m_value + amount; }
    // A modal wait, as a dialog runs one: returns once the control has been clicked.
    int32_t WaitForClick() {
        // Cleared first, or a click from before the call would end the wait at once.
        m_clicked = false;
        // Click() sets the flag while the loop runs, on this same object. A loop that ends for
        // another reason, such as the end of the script, gives 0.
        int result = user::RunModalLoop([this] { return m_clicked; });
        return result == user::kModalFinished ? 1 : 0;
    }
    // A modal form, as a dialog-like control shows one: returns once it is hidden or unloaded.
    int32_t ShowDialog() {
        auto form = runtime::intrinsics::Form::New("ProbeDialog", 200, 100);
        form->Show(1);
        // 1 means the form was only hidden and is still loaded, 2 that it was unloaded.
        return form->Loaded() ? 1 : 2;
    }
    int32_t Ask(std::string question) {
        // The box has the buttons Yes and No, so the answer is 6 or 7.
        return MessageBoxA(0, question.c_str(), "Probe", MB_YESNO);
    }
    int32_t Open(std::string file) {
        return static_cast<int32_t>(ShellExecuteA(0, "open", file.c_str(), "", "", 1));
    }
    void AmbientChanged(const std::string& property) override {
        // Passes the mode as the control sees it at that moment, so a test can tell that a new
        // UserMode is in force before the notice comes.
        RaiseEvent(kEventAmbientChanged, property, Ambient().UserMode());
    }
    runtime::FontRef FontObject() const { return Font(); }
    void SetFontObject(runtime::FontRef font) { SetFont(font); }

    // For a new control only: the caption starts as the name the host gave it. A control loaded
    // from saved properties goes through ReadProperties instead.
    void InitProperties() override { m_caption = Ambient().DisplayName(); }
    void ReadProperties(runtime::PropertyBag& bag) override {
        // Sets the fields directly and not through SetCaption and SetValue, so loading raises no
        // Changed event. The defaults must be the same as in WriteProperties, since a value equal
        // to its default is not written and has to come back from here.
        m_caption = bag.ReadString("Caption", "");
        m_value = bag.ReadLong("Value", 0);
        SetBackColor(static_cast<OLE_COLOR>(bag.ReadLong("Colour", kDefaultColour)));
        SetFont(bag.ReadFont("Font", Font()));
    }
    void WriteProperties(runtime::PropertyBag& bag) override {
        bag.WriteString("Caption", m_caption, "");
        bag.WriteLong("Value", m_value, 0);
        bag.WriteLong("Colour", Colour(), kDefaultColour);
        // No default is passed for the font, unlike for the other three.
        bag.WriteFont("Font", Font());
    }
    void MouseDown(int16_t button, int16_t shift, float x, float y) override {
        RaiseEvent(kEventMouseDown, button, shift, x, y);
    }
    void MouseUp(int16_t button, int16_t shift, float x, float y) override {
        RaiseEvent(kEventMouseUp, button, shift, x, y);
    }
    void Click() override {
        // Set before the event goes out, so a waiting WaitForClick finds it whatever the event's
        // receiver does.
        m_clicked = true;
        RaiseEvent(kEventClick);
    }
    void AccessKeyPress(int16_t key) override { RaiseEvent(kEventAccessKey, key); }

    static const runtime::ClassDesc& Class() {
        using P = HostProbe;
        using namespace runtime;
        // Built on the first call and kept until the process ends, so the reference handed out
        // stays valid.
        static const ClassDesc desc = [] {
            ClassDesc d;
            d.name = "HostProbe";
            d.progId = kProgId;
            // The Get and Put of a property share one dispatch id. The ids are part of what the
            // tests check: `dispid p1 Value` prints 1745027073, which is 0x68030001.
            d.members = {
                Get("Caption", 0x68030000, &P::Caption, Text()),
                Put("Caption", 0x68030000, &P::SetCaption, {Param("v", Text())}),
                Get("Value", 0x68030001, &P::Value, Long()),
                Put("Value", 0x68030001, &P::SetValue, {Param("v", Long())}),
                Get("Colour", 0x68030002, &P::Colour, runtime::Colour()),
                Put("Colour", 0x68030002, &P::SetColour, {Param("v", runtime::Colour())}),
                Get("Font", runtime::kDispidFont, &P::FontObject, FontType()),
                PutRef("Font", runtime::kDispidFont, &P::SetFontObject, {Param("v", FontType())}),
                Method("WaitForClick", 0x60030001, &P::WaitForClick, {}, Long()),
                Method("ShowDialog", 0x60030004, &P::ShowDialog, {}, Long()),
                Method("Ask", 0x60030002, &P::Ask, {Param("question", Text())}, Long()),
                Method("Open", 0x60030003, &P::Open, {Param("file", Text())}, Long()),
                Method("Add", 0x60030000, &P::Add, {Param("amount", Long())}, Long()),
            };
            // The parameters must match the RaiseEvent calls above in number, order and type.
            d.events = {
                Event("MouseDown", kEventMouseDown,
                      {ByRefParam("Button", Integer()), ByRefParam("Shift", Integer()),
                       ByRefParam("X", Single()), ByRefParam("Y", Single())}),
                Event("MouseUp", kEventMouseUp,
                      {ByRefParam("Button", Integer()), ByRefParam("Shift", Integer()),
                       ByRefParam("X", Single()), ByRefParam("Y", Single())}),
                Event("Click", kEventClick),
                Event("Changed", kEventChanged, {ByRefParam("Value", Long())}),
                Event("AccessKey", kEventAccessKey, {ByRefParam("KeyAscii", Integer())}),
                Event("AmbientChanged", kEventAmbientChanged,
                      {ByRefParam("PropertyName", Text()), ByRefParam("UserMode", Boolean())}),
            };
            // Factory::CreateInstance makes its controls through this.
            d.create = [] { return std::make_shared<HostProbe>(); };
            return d;
        }();
        return desc;
    }
    const runtime::ClassDesc& Describe() const override { return Class(); }

  private:
    std::string m_caption;
    int32_t m_value = 0;
    bool m_clicked = false;
};

// The COM object a client holds: it owns one reference to the control and gives it out through
// Object(). The private destructor keeps others from deleting it, so its life ends through
// Release.
class Instance final : public server::ComObject<ole::IRuntimeObject> {
  public:
    explicit Instance(base::ObjectRef object) : m_object(std::move(object)) { ++g_live; }
    base::ObjectRef Object() override { return m_object; }

  private:
    ~Instance() override { --g_live; }
    bool Answers(REFIID iid) const override { return iid == IID_IRuntimeObject; }
    base::ObjectRef m_object;
};

class Factory final : public server::ComObject<IClassFactory> {
  public:
    HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
        if (outer) return CLASS_E_NOAGGREGATION;
        // On success QueryInterface has given the caller a reference of its own, and Release drops
        // only the one from `new`. When the interface is not supported, that Release destroys the
        // object, so nothing leaks on either path.
        auto* object = new Instance(HostProbe::Class().create());
        HRESULT hr = object->QueryInterface(iid, out);
        object->Release();
        return hr;
    }
    HRESULT LockServer(BOOL) override { return S_OK; }

  private:
    bool Answers(REFIID iid) const override { return iid == IID_IClassFactory; }
};

std::string ModulePath() {
    Dl_info info{};
    // Asks the loader which file the address of this very function came from, which gives the path
    // of the server wherever it was built. The result is made absolute, since the host refuses a
    // server that is not.
    if (!::dladdr(reinterpret_cast<const void*>(&ModulePath), &info) || !info.dli_fname) return "";
    std::error_code ec;
    return std::filesystem::weakly_canonical(info.dli_fname, ec).string();
}

void EditClass(ole::registry::Registry& reg, const char* progId, const GUID& clsid,
               const char* miscStatus, bool add) {
    std::string id = ole::FormatGuid(clsid);
    // Both trees go first in either case, so registering twice leaves no old values behind, and
    // unregistering is the same work stopped early.
    reg.DeleteTree(std::string(kRoot) + progId);
    reg.DeleteTree(std::string(kRoot) + "CLSID\\" + id);
    if (!add) return;
    // The program id leads to the class id and the class id back to the program id; the server's
    // path and the status bits hang under the class id.
    reg.SetString(std::string(kRoot) + progId + "\\CLSID", "", id);
    reg.SetString(std::string(kRoot) + "CLSID\\" + id, "", progId);
    reg.SetString(std::string(kRoot) + "CLSID\\" + id + "\\InprocServer32", "", ModulePath());
    reg.SetString(std::string(kRoot) + "CLSID\\" + id + "\\MiscStatus", "", miscStatus);
}

HRESULT Edit(bool add) {
    std::string error;
    auto reg = ole::registry::Load(ole::registry::DefaultPath(), &error);
    if (!reg) return REGDB_E_READREGDB;
    // The status values differ by 1024, the bit of OLEMISC_INVISIBLEATRUNTIME.
    EditClass(*reg, kProgId, kClsid, "131473", add);
    EditClass(*reg, kHiddenProgId, kHiddenClsid, "132497", add);
    // One save after both edits, so a registry that cannot be loaded is never written, and the two
    // classes are added or removed together.
    return ole::registry::Save(*reg, ole::registry::DefaultPath(), &error) ? S_OK
                                                                           : REGDB_E_WRITEREGDB;
}

}  // namespace

extern "C" {

HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    // `out` is already null here, so a caller that ignores the error does not find a stale
    // pointer.
    if (clsid != kClsid && clsid != kHiddenClsid) return CLASS_E_CLASSNOTAVAILABLE;
    auto* factory = new Factory();
    HRESULT hr = factory->QueryInterface(iid, out);
    factory->Release();
    return hr;
}

HRESULT DllCanUnloadNow() {
    // Any Instance still alive keeps the library loaded, as its code would otherwise vanish under
    // the caller.
    return g_live == 0 ? S_OK : S_FALSE;
}

HRESULT DllRegisterServer() {
    return Edit(true);
}

HRESULT DllUnregisterServer() {
    return Edit(false);
}
}
