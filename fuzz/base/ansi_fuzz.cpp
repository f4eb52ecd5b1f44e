// The text conversions on arbitrary bytes: every ANSI byte survives a trip through UTF-8, and
// the UTF-8 and UTF-16 forms agree on their length.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/base/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (base::Utf8ToAnsi(base::AnsiToUtf8(bytes)) != bytes) std::abort();

    std::string ansi = base::Utf8ToAnsi(bytes);
    std::u16string units = base::Utf8ToUtf16(bytes);
    if (static_cast<size_t>(base::Len16(bytes)) != units.size()) std::abort();
    if (ansi.size() > bytes.size()) std::abort();

    // The UTF-8 produced from 16-bit units is well formed, so it converts back unchanged.
    std::string clean = base::Utf16ToUtf8(units);
    if (base::Utf16ToUtf8(base::Utf8ToUtf16(clean)) != clean) std::abort();
    base::UCase(bytes);
    base::LCase(bytes);
    base::CompareText(bytes, clean, base::CompareMode::Text);
    return 0;
}
