// Any text given to the registry reader either parses or reports an error; what parses writes
// back to text that parses to the same registry.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "host/platform/ole/registry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto reg = ole::registry::Registry::FromText(text, &error);
    if (!reg) {
        if (error.empty()) std::abort();
        return 0;
    }
    std::string written = reg->ToText();
    auto again = ole::registry::Registry::FromText(written, &error);
    if (!again || again->ToText() != written) std::abort();
    for (const std::string& key : reg->AllKeys())
        for (const std::string& name : reg->ValueNames(key))
            if (!reg->GetValue(key, name)) std::abort();
    return 0;
}
