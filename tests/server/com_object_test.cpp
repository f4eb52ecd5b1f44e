// The reference-counted base of the server's COM objects.
#include "server/com_object.h"

#include <gtest/gtest.h>

namespace {

// The smallest class that can be built on the base: it supplies the two factory methods and the
// list of interfaces, and leaves counting and QueryInterface to ComObject. The destructor is
// private, so outside code cannot delete an instance directly and has to go through Release().
class Counted final : public server::ComObject<IClassFactory> {
  public:
    explicit Counted(bool& deleted) : m_deleted(deleted) {}
    HRESULT CreateInstance(IUnknown*, REFIID, void**) override { return E_NOTIMPL; }
    HRESULT LockServer(BOOL) override { return S_OK; }

  private:
    ~Counted() override { m_deleted = true; }
    // IID_IUnknown is not accepted here, yet the query for it succeeds below, so the base answers
    // that one itself.
    bool Answers(REFIID iid) const override { return iid == IID_IClassFactory; }
    bool& m_deleted;
};

// The count starts at 1 with new, and the two successful queries raise it to 3. The releases and
// the AddRef then give 2, 1, 2, 1 and 0. The failed queries must not add to it.
TEST(ComObject, AnswersItsInterfacesAndLivesUntilTheLastRelease) {
    bool deleted = false;
    auto* object = new Counted(deleted);
    // Starts non-null so that the check after the failed query proves the pointer was cleared.
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(object->QueryInterface(IID_IDispatch, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(object->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
    ASSERT_EQ(object->QueryInterface(IID_IClassFactory, &out), S_OK);
    EXPECT_EQ(out, static_cast<IClassFactory*>(object));
    ASSERT_EQ(object->QueryInterface(IID_IUnknown, &out), S_OK);
    EXPECT_EQ(object->Release(), 2u);  // the two queries hold the rest
    EXPECT_EQ(object->Release(), 1u);
    EXPECT_FALSE(deleted);
    EXPECT_EQ(object->AddRef(), 2u);
    EXPECT_EQ(object->Release(), 1u);
    EXPECT_EQ(object->Release(), 0u);
    EXPECT_TRUE(deleted);
}

}  // namespace
