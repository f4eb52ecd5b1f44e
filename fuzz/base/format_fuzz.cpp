// Format with arbitrary patterns: the first bytes choose the value, the rest is the pattern.
// Nothing may crash; only the runtime's own errors may be raised.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/base/error.h"
#include "host/base/format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 9) return 0;
    double number = 0;
    std::memcpy(&number, data + 1, sizeof number);
    std::string pattern(reinterpret_cast<const char*>(data + 9), size - 9);
    base::Variant value;
    switch (data[0] % 5) {
        case 0:
            value = base::Variant(number);
            break;
        case 1:
            value = base::Variant::Date(number);
            break;
        case 2:
            value = base::Variant(pattern);
            break;
        case 3:
            value = base::Variant(static_cast<int32_t>(data[1] * 1000 - 90000));
            break;
        default:
            value = base::Variant::Null();
            break;
    }
    try {
        base::Format(value, pattern, 1 + data[2] % 7, 1 + data[3] % 3);
        base::ParseDateText(pattern, &number);
    } catch (const base::Error& e) {
        if (e.number != 6 && e.number != 13) std::abort();
    }
    return 0;
}
