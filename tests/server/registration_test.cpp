/*
 * Checks that registering the server writes entries through which program ids and class ids
 * resolve, that unregistering removes them, and that class factories create and count instances.
 * The Registration tests point VELLACORD_REGISTRY at a private file, call the server, then load
 * that file again, so they judge what was stored and not what is in memory. The factory tests set
 * up no registry file: they go from GetClassObject to CreateInstance and watch CanUnloadNow. Lock
 * and instance counts belong to the shared Project(), so each of these tests has to release what
 * it took before the next one starts.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "host/platform/ole/activation.h"
#include "host/platform/ole/registry.h"
#include "host/runtime/usercontrol.h"
#include "server/activation.h"

namespace {

using ole::registry::Registry;

constexpr const char* kServerPath = "/opt/vellacord/vellacord.ocx";

// Each test gets a registry file of its own, holding a few keys that belong to others.
class Registration : public ::testing::Test {
  protected:
    // The variable has to be set before the server is called, since neither RegisterServer nor
    // CLSIDFromProgID is given a path. m_savedEnv stays empty when the variable was unset, and
    // TearDown takes an empty string as the sign to unset it again.
    void SetUp() override {
        if (const char* old = std::getenv("VELLACORD_REGISTRY")) m_savedEnv = old;
        // Process id and test name together keep parallel runs apart: process 42 running this
        // fixture's first test gets vc-server-42-ProgIdResolvesToTheClassAndTheServer.reg.
        m_path = (std::filesystem::temp_directory_path() /
                  ("vc-server-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".reg"))
                     .string();
        ::setenv("VELLACORD_REGISTRY", m_path.c_str(), 1);
        // The foreign entries sit in the same branches the server writes to, CLSID and program
        // ids, plus one number under another root. An unregistration that deletes too widely would
        // therefore hit at least one of them. An empty value name means the key's default value.
        Registry foreign;
        foreign.SetString("HKEY_CLASSES_ROOT\\CLSID\\{0BADF00D-0000-0000-0000-000000000001}", "",
                          "Someone.Else");
        foreign.SetString(
            "HKEY_CLASSES_ROOT\\CLSID\\{0BADF00D-0000-0000-0000-000000000001}\\InprocServer32", "",
            "/usr/lib/else.so");
        foreign.SetString("HKEY_CLASSES_ROOT\\Someone.Else\\CLSID", "",
                          "{0BADF00D-0000-0000-0000-000000000001}");
        foreign.SetDword("HKEY_CURRENT_USER\\Software\\Else", "Count", 3);
        ASSERT_TRUE(ole::registry::Save(foreign, m_path, nullptr));
        // Kept in memory as the state that must still be found in the file after unregistration.
        m_foreign = foreign;
        // Registration writes this path into the registry, where the tests look for it as text.
        // m_cells only points at m_module, so both are members of the fixture and live equally
        // long.
        m_module.path = kServerPath;
        m_cells.module = &m_module;
    }
    void TearDown() override {
        std::filesystem::remove(m_path);
        if (m_savedEnv.empty())
            ::unsetenv("VELLACORD_REGISTRY");
        else
            ::setenv("VELLACORD_REGISTRY", m_savedEnv.c_str(), 1);
    }

    // Reads the file anew on each call, so a result is a snapshot and must be taken after the
    // server call under test. A failed load is recorded as a test failure and yields an empty
    // registry, which lets the caller go on without an empty optional to dereference.
    Registry Current() {
        std::string error;
        auto reg = ole::registry::Load(m_path, &error);
        EXPECT_TRUE(reg) << error;
        return reg ? *reg : Registry();
    }
    // Reads the text without the registry parser, so that content which does not parse can be
    // compared too.
    std::string FileText() {
        std::ifstream in(m_path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string m_path, m_savedEnv;
    Registry m_foreign;
    server::ModuleData m_module;
    server::DataCells m_cells;
};

// The record is dereferenced at once, so className must be in the class table.
std::string ClsidKey(const char* className) {
    return "HKEY_CLASSES_ROOT\\CLSID\\" +
           ole::FormatGuid(server::FindClassRecord(className)->clsid);
}

// Follows the chain a client uses, from program id to class id and from class id to server path,
// before looking at the single values under the class key.
TEST_F(Registration, ProgIdResolvesToTheClassAndTheServer) {
    ASSERT_EQ(server::RegisterServer(server::Project(), m_cells), S_OK);
    CLSID clsid;
    ASSERT_EQ(CLSIDFromProgID("Vellacord.riDadude", &clsid), S_OK);
    EXPECT_EQ(clsid, server::FindClassRecord("riDadude")->clsid);
    EXPECT_EQ(ole::InprocServerPath(clsid), kServerPath);

    Registry reg = Current();
    std::string key = ClsidKey("riDadude");
    EXPECT_EQ(reg.GetString(key, ""), "Vellacord.riDadude");
    EXPECT_EQ(reg.GetString(key + "\\ProgID", ""), "Vellacord.riDadude");
    EXPECT_EQ(reg.GetString(key + "\\InprocServer32", "ThreadingModel"), "Apartment");
    EXPECT_EQ(reg.GetString(key + "\\TypeLib", ""), ole::FormatGuid(server::LibraryId()));
    // The status bits are stored as decimal text: 0x20191 becomes "131473", and the 0x3C191 of
    // tzAbstractPane below becomes "246161". Checking two classes shows that the value is taken
    // per class.
    EXPECT_EQ(reg.GetString(key + "\\MiscStatus", ""), std::to_string(0x20191));
    // The number after the comma is the resource id of the control's toolbox picture inside the
    // server file.
    EXPECT_EQ(reg.GetString(key + "\\ToolboxBitmap32", ""), std::string(kServerPath) + ", 30003");
    EXPECT_TRUE(reg.KeyExists(key + "\\Control"));
    EXPECT_EQ(reg.GetString(ClsidKey("tzAbstractPane") + "\\MiscStatus", ""),
              std::to_string(0x3C191));
}

TEST_F(Registration, AProgIdNeverReachesBeyondItsOwnKey) {
    ASSERT_EQ(server::RegisterServer(server::Project(), m_cells), S_OK);
    Registry reg = Current();
    // Plants a nested key with a valid class id. A lookup that simply appended "Outer\\Inner" to
    // the root would now succeed, so the refusals below can only come from checking the program id
    // itself.
    reg.SetString("HKEY_CLASSES_ROOT\\Outer\\Inner\\CLSID", "",
                  ole::FormatGuid(server::FindClassRecord("riDadude")->clsid));
    ASSERT_TRUE(ole::registry::Save(reg, m_path, nullptr));
    CLSID clsid;
    for (const char* progId : {"Outer\\Inner", "", "\\Vellacord.riDadude"})
        EXPECT_EQ(CLSIDFromProgID(progId, &clsid), CO_E_CLASSSTRING) << progId;
    EXPECT_FALSE(ole::CreateInstanceByProgID("Outer\\Inner"));
}

TEST_F(Registration, EveryControlAndTheTypeLibrary) {
    ASSERT_EQ(server::RegisterServer(server::Project(), m_cells), S_OK);
    Registry reg = Current();
    int progIds = 0;
    for (const server::ClassRecord& r : server::ClassTable()) {
        SCOPED_TRACE(r.name);
        // Both directions are checked against IsControl(): a control must have its program id and
        // class id keys, and a class that is no control must have neither. The interface entries
        // further down are expected for both sorts.
        bool registered = reg.KeyExists("HKEY_CLASSES_ROOT\\" + r.ProgId());
        EXPECT_EQ(registered, r.IsControl());
        EXPECT_EQ(reg.KeyExists(ClsidKey(std::string(r.name).c_str())), r.IsControl());
        progIds += registered;
        std::string iface = "HKEY_CLASSES_ROOT\\Interface\\" + ole::FormatGuid(r.defaultIid);
        // One leading underscore marks the default interface and two mark the event interface, as
        // in _riDadude and __riDadude.
        EXPECT_EQ(reg.GetString(iface, ""), "_" + std::string(r.name));
        EXPECT_EQ(reg.GetString(iface + "\\TypeLib", ""), ole::FormatGuid(server::LibraryId()));
        if (r.hasEvents) {
            EXPECT_EQ(
                reg.GetString("HKEY_CLASSES_ROOT\\Interface\\" + ole::FormatGuid(r.eventIid), ""),
                "__" + std::string(r.name));
        }
    }
    // A fixed number, because the loop alone would also pass if IsControl() were false for every
    // class and nothing had been registered.
    EXPECT_EQ(progIds, 21);
    // Type library keys are nested by id, version, locale and platform, hence "1.1", then "0",
    // then "win32". The FLAGS value 2 is LIBFLAG_FCONTROL.
    std::string lib =
        "HKEY_CLASSES_ROOT\\TypeLib\\" + ole::FormatGuid(server::LibraryId()) + "\\1.1";
    EXPECT_EQ(reg.GetString(lib + "\\0\\win32", ""), kServerPath);
    EXPECT_EQ(reg.GetString(lib + "\\FLAGS", ""), "2");
    EXPECT_EQ(reg.GetString(lib, ""), server::Library().description);
}

TEST_F(Registration, UnregistrationLeavesNothingOfOursAndForeignKeysAlone) {
    // Two registrations are followed by a single unregistration, so anything the second one added
    // on top would survive and be found below.
    ASSERT_EQ(server::RegisterServer(server::Project(), m_cells), S_OK);
    ASSERT_EQ(server::RegisterServer(server::Project(), m_cells), S_OK);  // again: no duplicates
    ASSERT_EQ(server::UnregisterServer(server::Project(), m_cells), S_OK);
    Registry reg = Current();

    // Marks are searched for as substrings of whole key paths, so a leftover subkey at any depth
    // is found. The dot in "Vellacord." makes that mark match program ids.
    std::vector<std::string> ours;
    for (const server::ClassRecord& r : server::ClassTable()) {
        ours.push_back(ole::FormatGuid(r.clsid));
        ours.push_back(ole::FormatGuid(r.defaultIid));
        if (r.hasEvents) ours.push_back(ole::FormatGuid(r.eventIid));
    }
    ours.push_back(ole::FormatGuid(server::LibraryId()));
    ours.push_back("Vellacord.");
    for (const std::string& key : reg.AllKeys())
        for (const std::string& mark : ours) EXPECT_EQ(key.find(mark), std::string::npos) << key;

    // Comparing the lists of value names reveals additions as well as losses; the inner loop then
    // compares the contents, the number under Software\\Else included.
    for (const std::string& key : m_foreign.AllKeys()) {
        ASSERT_TRUE(reg.KeyExists(key)) << key;
        EXPECT_EQ(reg.ValueNames(key), m_foreign.ValueNames(key)) << key;
        for (const std::string& name : m_foreign.ValueNames(key))
            EXPECT_EQ(*reg.GetValue(key, name), *m_foreign.GetValue(key, name)) << key;
    }
    CLSID clsid;
    EXPECT_NE(CLSIDFromProgID("Vellacord.riDadude", &clsid), S_OK);
}

TEST_F(Registration, ADamagedRegistryIsReportedAndLeftAsItIs) {
    // The section line lacks its closing bracket, which makes the file unreadable as a registry.
    const std::string damaged = "REGEDIT4\n[HKEY_CLASSES_ROOT\\x\n";
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the server reads it. Opening it also discards the entries SetUp saved.
    std::ofstream(m_path) << damaged;
    EXPECT_TRUE(FAILED(server::RegisterServer(server::Project(), m_cells)));
    EXPECT_TRUE(FAILED(server::UnregisterServer(server::Project(), m_cells)));
    // Identical text shows that neither failed call wrote a fresh registry over the damaged one.
    EXPECT_EQ(FileText(), damaged);
    CLSID clsid;
    EXPECT_TRUE(FAILED(CLSIDFromProgID("Vellacord.riDadude", &clsid)));
}

TEST(ClassFactories, UnknownAndNonCreatableClassesHaveNone) {
    server::DataCells cells;
    // Starts as a non-null value, so that the null check after the first call proves that the
    // failing call cleared it.
    void* out = reinterpret_cast<void*>(1);
    const GUID unknown = {0x0BADF00D, 0, 0, {1, 2, 3, 4, 5, 6, 7, 8}};
    EXPECT_EQ(server::GetClassObject(server::Project(), cells, unknown, IID_IClassFactory, &out),
              CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(out, nullptr);
    // This class has a record, unlike the id above, yet it is not creatable and gets the same
    // answer.
    EXPECT_EQ(server::GetClassObject(server::Project(), cells,
                                     server::FindClassRecord("czDDCalcISubclass")->clsid,
                                     IID_IClassFactory, &out),
              CLASS_E_CLASSNOTAVAILABLE);
    // The class itself is creatable here and only the requested interface is wrong, which has to
    // give a different code from an unavailable class.
    EXPECT_EQ(
        server::GetClassObject(server::Project(), cells, server::FindClassRecord("riDadude")->clsid,
                               IID_IDispatch, &out),
        E_NOINTERFACE);
}

TEST(ClassFactories, LocksKeepTheServerLoaded) {
    server::DataCells cells;
    ole::ComPtr<IClassFactory> factory;
    ASSERT_EQ(
        server::GetClassObject(server::Project(), cells, server::FindClassRecord("QzMover")->clsid,
                               IID_IClassFactory, factory.Out()),
        S_OK);
    EXPECT_EQ(server::CanUnloadNow(server::Project()), S_OK);  // a factory alone holds nothing
    // Locks are counted, not just switched on: the count runs 1, 2, then 1 after the first unlock,
    // which still blocks unloading, then 0.
    factory->LockServer(TRUE);
    factory->LockServer(TRUE);
    EXPECT_EQ(server::CanUnloadNow(server::Project()), S_FALSE);
    factory->LockServer(FALSE);
    EXPECT_EQ(server::CanUnloadNow(server::Project()), S_FALSE);
    factory->LockServer(FALSE);
    factory->LockServer(FALSE);  // an unbalanced unlock does not go below zero
    EXPECT_EQ(server::LockCount(server::Project()), 0);
    EXPECT_EQ(server::CanUnloadNow(server::Project()), S_OK);

    ole::ComPtr<IUnknown> none;
    // Any non-null outer object asks for aggregation; the factory pointer merely supplies one.
    IUnknown* outer = reinterpret_cast<IUnknown*>(factory.Get());
    EXPECT_EQ(factory->CreateInstance(outer, IID_IUnknown, none.Out()), CLASS_E_NOAGGREGATION);
}

// A stand-in control registered under a library class name, so that its factory can create it.
class SampleControl : public runtime::UserControl {
  public:
    // In static storage, as the controls keep theirs.
    static const runtime::ClassDesc& Class(const char* name) {
        static runtime::ClassDesc descs[2];
        // Slot 0 is for riDadude and slot 1 for any other name, so the fixture can use one further
        // name at a time. A repeated call fills the same slot again and returns the same address.
        runtime::ClassDesc& d = descs[std::string_view(name) == "riDadude" ? 0 : 1];
        d.name = name;
        d.progId = std::string("Vellacord.") + name;
        // The function captures the slot by reference and is called long after Class() has
        // returned, which works because the slot is static.
        d.create = [&d] { return std::make_shared<SampleControl>(d); };
        return d;
    }
    explicit SampleControl(const runtime::ClassDesc& desc) : m_desc(desc) {}
    const runtime::ClassDesc& Describe() const override { return m_desc; }

  private:
    // Only a reference, so the description must outlive every control made from it.
    const runtime::ClassDesc& m_desc;
};

class Instances : public ::testing::Test {
  protected:
    // The stand-ins take the place of any real control of the same name until the test ends.
    void SetUp() override {
        for (const char* name : {"riDadude", "czDDCalcISubclass"}) {
            m_previous[name] = runtime::FindClass(std::string("Vellacord.") + name);
            runtime::RegisterClass(SampleControl::Class(name));
        }
    }
    void TearDown() override {
        for (const auto& [name, previous] : m_previous) {
            runtime::UnregisterClass(std::string("Vellacord.") + name);
            if (previous) runtime::RegisterClass(*previous);
        }
    }
    // A failure is recorded without ending the test, so callers check the returned pointer before
    // using it.
    ole::ComPtr<IClassFactory> Factory(const char* name) {
        ole::ComPtr<IClassFactory> factory;
        EXPECT_EQ(
            server::GetClassObject(server::Project(), m_cells, server::FindClassRecord(name)->clsid,
                                   IID_IClassFactory, factory.Out()),
            S_OK);
        return factory;
    }
    server::DataCells m_cells;
    std::map<std::string, const runtime::ClassDesc*> m_previous;
};

TEST_F(Instances, LiveInstancesKeepTheServerLoaded) {
    auto factory = Factory("riDadude");
    ASSERT_TRUE(factory);
    ole::ComPtr<ole::IRuntimeObject> first, second;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IRuntimeObject, first.Out()), S_OK);
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, second.Out()), S_OK);
    EXPECT_EQ(first->Object()->TypeName(), "riDadude");
    EXPECT_NE(first->Object(), second->Object());
    EXPECT_EQ(server::LiveObjectCount(server::Project()), 2);
    EXPECT_EQ(server::CanUnloadNow(server::Project()), S_FALSE);

    // The default interface answers; an interface the instance lacks does not.
    ole::ComPtr<IUnknown> same, none;
    EXPECT_EQ(first->QueryInterface(server::FindClassRecord("riDadude")->defaultIid, same.Out()),
              S_OK);
    EXPECT_EQ(first->QueryInterface(IID_IClassFactory, none.Out()), E_NOINTERFACE);
    // Both pointers refer to the first instance, so both must go before it can be destroyed. The
    // second instance alone still keeps the server loaded afterwards.
    same.Reset();
    first.Reset();
    EXPECT_EQ(server::CanUnloadNow(server::Project()), S_FALSE);
    second.Reset();
    EXPECT_EQ(server::CanUnloadNow(server::Project()), S_OK);

    // A refused interface leaves no instance behind.
    ole::ComPtr<IUnknown> refused;
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IClassFactory, refused.Out()), E_NOINTERFACE);
    EXPECT_EQ(server::LiveObjectCount(server::Project()), 0);
}

TEST_F(Instances, TheInterfaceClassIsNeverCreated) {
    void* out = nullptr;
    EXPECT_EQ(server::GetClassObject(server::Project(), m_cells,
                                     server::FindClassRecord("czDDCalcISubclass")->clsid,
                                     IID_IClassFactory, &out),
              CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(out, nullptr);
}

TEST_F(Instances, AControlNotBuiltYetHasAFactoryThatCannotCreate) {
    auto factory = Factory("QzMover");
    ASSERT_TRUE(factory);
    ole::ComPtr<IUnknown> instance;
    // The factory is handed out either way; the expected result depends on whether this test
    // program contains the control.
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, instance.Out()),
              runtime::FindClass("QzMover") ? S_OK : CLASS_E_CLASSNOTAVAILABLE);
}

TEST_F(Instances, AModuleTakesItsClassesAlongWhenItGoes) {
    // ModuleClasses receives nothing but this address. Being static, the variable lies in the
    // module's own data and not on the stack.
    static int moduleMarker;
    ASSERT_TRUE(runtime::FindClass("Vellacord.riDadude"));
    { server::ModuleClasses classes(&moduleMarker); }
    EXPECT_FALSE(runtime::FindClass("Vellacord.riDadude"));
    EXPECT_FALSE(runtime::FindClass("Vellacord.czDDCalcISubclass"));
}

}  // namespace
