// The reference count and QueryInterface of a COM object that implements one interface (a
// class factory, an instance): what every such object of a control server writes the same way.
#pragma once

#include <atomic>

#include "host/platform/ole/com.h"

namespace server {

template <class Interface>
class ComObject : public Interface {
  public:
    ComObject() = default;
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    // IUnknown and whatever Answers accepts give the object itself, with a reference added.
    HRESULT QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (iid != IID_IUnknown && !Answers(iid)) return E_NOINTERFACE;
        *out = static_cast<Interface*>(this);
        this->AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++m_references; }
    // The last Release deletes the object.
    ULONG Release() override {
        const ULONG left = --m_references;
        if (left == 0) delete this;
        return left;
    }

  protected:
    virtual ~ComObject() = default;
    // The interface ids the object answers besides IUnknown.
    virtual bool Answers(REFIID iid) const = 0;

  private:
    std::atomic<ULONG> m_references{1};  // the creator's reference
};

}  // namespace server
