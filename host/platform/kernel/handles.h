// Handles of every kind come from one counter, so a handle value is never reused while the
// process lives and no two kinds share a value.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

namespace kernel {

// A fresh handle value: never 0, never reused, below 2^31.
uint32_t NewHandle();

// The objects of one kind of handle.
template <class T>
class HandleTable {
  public:
    uint32_t Add(std::shared_ptr<T> object) {
        uint32_t handle = NewHandle();
        objects_.emplace(handle, std::move(object));
        return handle;
    }
    std::shared_ptr<T> Find(uint32_t handle) const {
        auto it = objects_.find(handle);
        return it == objects_.end() ? nullptr : it->second;
    }
    bool Remove(uint32_t handle) { return objects_.erase(handle) != 0; }
    size_t Count() const { return objects_.size(); }
    template <class F>
    void ForEach(F&& visit) const {
        for (const auto& [handle, object] : objects_) visit(handle, object);
    }

  private:
    std::map<uint32_t, std::shared_ptr<T>> objects_;
};

}  // namespace kernel
