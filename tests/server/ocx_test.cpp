// vellacord.ocx loaded as a host loads it: registration through its own export, then
// ProgID -> CLSID -> server -> factory.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "host/platform/ole/activation.h"
#include "host/platform/ole/registry.h"

namespace {

// Canonical because the path is later compared as a string with the one stored in the registry; a
// relative path or a symbolic link would not match.
const std::string kOcx = std::filesystem::canonical(VELLACORD_OCX_PATH).string();

using GetClassObjectFn = HRESULT (*)(REFCLSID, REFIID, void**);
using CanUnloadFn = HRESULT (*)();
using FindResourceFn = BOOL (*)(const char*, const char*, const uint8_t**, uint32_t*);
using TextFn = const char* (*)();

// Gives each test its own registry file and a server registered in it. The order in SetUp matters:
// the environment variable has to be set before the registration, which would otherwise go to
// another registry.
class Ocx : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep tests that run in parallel from sharing a registry
        // file.
        m_registry = (std::filesystem::temp_directory_path() /
                      ("vc-ocx-" + std::to_string(::getpid()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".reg"))
                         .string();
        ::setenv("VELLACORD_REGISTRY", m_registry.c_str(), 1);
        m_handle = ::dlopen(kOcx.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_TRUE(m_handle) << ::dlerror();
        m_getClassObject =
            reinterpret_cast<GetClassObjectFn>(::dlsym(m_handle, "DllGetClassObject"));
        m_canUnload = reinterpret_cast<CanUnloadFn>(::dlsym(m_handle, "DllCanUnloadNow"));
        ASSERT_TRUE(m_getClassObject && m_canUnload);
        std::string error;
        ASSERT_EQ(ole::RegisterServerFile(kOcx, &error), S_OK) << error;
    }
    void TearDown() override {
        // The handle may be null here, because googletest calls TearDown even after a fatal
        // failure in SetUp.
        if (m_handle) ::dlclose(m_handle);
        std::filesystem::remove(m_registry);
    }

    // A failed lookup is recorded but does not stop the test, and the caller then goes on with an
    // all-zero class id.
    CLSID ClassId(const char* progId) {
        CLSID clsid{};
        EXPECT_EQ(CLSIDFromProgID(progId, &clsid), S_OK) << progId;
        return clsid;
    }

    std::string m_registry;
    void* m_handle = nullptr;
    GetClassObjectFn m_getClassObject = nullptr;
    CanUnloadFn m_canUnload = nullptr;
};

TEST_F(Ocx, ExportsTheEntryPoints) {
    for (const char* name : {"DllGetClassObject", "DllCanUnloadNow", "DllRegisterServer",
                             "DllUnregisterServer", "DllMain"})
        EXPECT_TRUE(::dlsym(m_handle, name)) << name;
}

TEST_F(Ocx, RegistersItselfUnderItsOwnPath) {
    CLSID clsid = ClassId("Vellacord.riDadude");
    EXPECT_EQ(ole::InprocServerPath(clsid), kOcx);
    std::string error;
    ASSERT_EQ(ole::UnregisterServerFile(kOcx, &error), S_OK) << error;
    EXPECT_NE(CLSIDFromProgID("Vellacord.riDadude", &clsid), S_OK);
    // Reads the file itself after unregistering, so a leftover key is found even if the lookup by
    // ProgID no longer reaches it.
    auto reg = ole::registry::Load(m_registry, &error);
    ASSERT_TRUE(reg) << error;
    for (const std::string& key : reg->AllKeys())
        EXPECT_EQ(key.find("Vellacord."), std::string::npos) << key;
}

TEST_F(Ocx, NoFactoryForUnknownOrNonCreatableClasses) {
    void* out = nullptr;
    const GUID unknown = {0x0BADF00D, 0, 0, {1, 2, 3, 4, 5, 6, 7, 8}};
    EXPECT_EQ(m_getClassObject(unknown, IID_IClassFactory, &out), CLASS_E_CLASSNOTAVAILABLE);
    // The non-creatable class is not registered as a control: find its id in the type library's
    // interface registration instead, through the listing's coclass entry.
    auto text = reinterpret_cast<TextFn>(::dlsym(m_handle, "VellacordTypeLibraryText"));
    ASSERT_TRUE(text);
    std::string listing = text();
    size_t coclass = listing.find("coclass czDDCalcISubclass {");
    ASSERT_NE(coclass, std::string::npos);
    // Searches backwards from the coclass to the nearest attribute before it. "uuid(" is 5
    // characters long and a GUID without braces is 36: 32 hex digits and 4 hyphens.
    size_t uuid = listing.rfind("uuid(", coclass);
    auto clsid = ole::ParseGuid(listing.substr(uuid + 5, 36));
    ASSERT_TRUE(clsid);
    EXPECT_EQ(m_getClassObject(*clsid, IID_IClassFactory, &out), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(out, nullptr);
}

// Checks the two reasons to stay loaded one at a time. After the unlock the answer is S_OK
// although the factory pointer is still held, so holding a factory without a lock does not count.
TEST_F(Ocx, LocksAndInstancesDecideTheUnloadAnswer) {
    EXPECT_EQ(m_canUnload(), S_OK);
    ole::ComPtr<IClassFactory> factory;
    ASSERT_EQ(m_getClassObject(ClassId("Vellacord.riDadude"), IID_IClassFactory, factory.Out()),
              S_OK);
    factory->LockServer(TRUE);
    EXPECT_EQ(m_canUnload(), S_FALSE);
    factory->LockServer(FALSE);
    EXPECT_EQ(m_canUnload(), S_OK);

    // A live instance keeps the server loaded.
    ole::ComPtr<ole::IRuntimeObject> instance = ole::CreateInstanceByProgID("Vellacord.riDadude");
    ASSERT_TRUE(instance);
    ASSERT_TRUE(instance->Object());
    // The instance came through the registry and the loader, while m_canUnload came from the
    // fixture's own dlopen. Both reach the same module, since opening the same file again yields
    // the library already loaded, so its counters are shared.
    EXPECT_EQ(m_canUnload(), S_FALSE);
    instance.Reset();
    EXPECT_EQ(m_canUnload(), S_OK);
}

TEST_F(Ocx, ResourcesAndTypeLibraryReachable) {
    auto find = reinterpret_cast<FindResourceFn>(::dlsym(m_handle, "VellacordFindResource"));
    ASSERT_TRUE(find);
    const uint8_t* data = nullptr;
    uint32_t size = 0;
    ASSERT_TRUE(find("CUSTOM", "_IID_RIDADUDE", &data, &size));
    EXPECT_EQ(size, 20u);
    EXPECT_EQ(data[0], 16);
    // The class has no event interface in the class table, so a lookup of this kind must fail for
    // it.
    EXPECT_FALSE(find("CUSTOM", "_SRCIID_CZDDCALCISUBCLASS", &data, &size));
    ASSERT_TRUE(find("TYPELIB", "#1", &data, &size));
    // Built from pointer and size, so the resource need not end in a null character.
    std::string listing(reinterpret_cast<const char*>(data), size);
    EXPECT_NE(listing.find("library Vellacord {"), std::string::npos);
}

TEST_F(Ocx, ServerLoadsForAProgIdWithoutCreatingAnything) {
    std::string error;
    EXPECT_EQ(ole::LoadServerForProgID("Vellacord.tzThread", &error), S_OK) << error;
    EXPECT_GE(ole::LoadedServerCount(), 1u);
    // Loading alone creates no object and takes no lock, so the server must still agree to unload.
    EXPECT_EQ(m_canUnload(), S_OK);
    EXPECT_TRUE(FAILED(ole::LoadServerForProgID("Vellacord.NoSuchControl", &error)));
    EXPECT_NE(error.find("Vellacord.NoSuchControl"), std::string::npos);
    CoFreeUnusedLibraries();
}

TEST_F(Ocx, ADamagedRegistryIsReportedNotFollowed) {
    std::ofstream(m_registry) << "REGEDIT4\n[HKEY_CLASSES_ROOT\\Vellacord.riDadude\n";
    HRESULT hr = S_OK;
    std::string error;
    EXPECT_FALSE(ole::CreateInstanceByProgID("Vellacord.riDadude", &hr, &error));
    EXPECT_EQ(hr, REGDB_E_READREGDB);
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    // Registration must fail as well when the existing file cannot be parsed.
    EXPECT_TRUE(FAILED(ole::RegisterServerFile(kOcx, &error)));
}

// The count covers servers that the loader opened. It can reach 0 while the fixture's own handle
// keeps the library mapped.
TEST_F(Ocx, UnusedServersAreUnloaded) {
    ole::ComPtr<IClassFactory> factory;
    CLSID clsid = ClassId("Vellacord.riDadude");
    ASSERT_EQ(
        CoGetClassObject(clsid, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory, factory.Out()),
        S_OK);
    ASSERT_GE(ole::LoadedServerCount(), 1u);
    factory->LockServer(TRUE);
    CoFreeUnusedLibraries();
    EXPECT_GE(ole::LoadedServerCount(), 1u);
    factory->LockServer(FALSE);
    // The factory has to go before the libraries are freed: without a lock it does not keep the
    // server loaded, and a later Release() would call into code that may be unmapped.
    factory.Reset();
    CoFreeUnusedLibraries();
    EXPECT_EQ(ole::LoadedServerCount(), 0u);
}

}  // namespace
