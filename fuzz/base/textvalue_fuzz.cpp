// TextValue and ReadNumber on arbitrary bytes: only overflow may be raised, and the text of
// any number read reads back as the same text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/base/error.h"
#include "host/base/numbers.h"

namespace {

void CheckRoundTrip(double value) {
    std::string text = base::NumberText(value);
    if (base::NumberText(base::TextValue(text)) != text) std::abort();
}

void CheckOverflowOnly(const base::Error& e) {
    if (e.number != 6) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    try {
        CheckRoundTrip(base::TextValue(text));
    } catch (const base::Error& e) {
        CheckOverflowOnly(e);
    }
    try {
        double value = 0;
        if (base::ReadNumber(text, &value)) CheckRoundTrip(value);
    } catch (const base::Error& e) {
        CheckOverflowOnly(e);
    }
    return 0;
}
