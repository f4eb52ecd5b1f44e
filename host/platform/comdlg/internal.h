// What the dialog functions share: reading their record from the 32-bit space, the checks every
// record passes before a dialog opens, and the thread's extended error.
#pragma once

#include <optional>
#include <string>

#include "host/platform/comdlg/comdlg.h"
#include "host/platform/kernel/memory.h"

namespace comdlg {

// The record at `address` when it lies in a live block and names its own size; otherwise the
// thread's error is set (CDERR_INITIALIZATION, CDERR_STRUCTSIZE) and nothing is returned.
template <class Record>
std::optional<Record> ReadRecord(ADDR32 address) {
    if (!kernel::IsValidRange(address, sizeof(DWORD))) {
        SetExtendedError(CDERR_INITIALIZATION);
        return std::nullopt;
    }
    if (kernel::Read<DWORD>(address) != sizeof(Record)) {
        SetExtendedError(CDERR_STRUCTSIZE);
        return std::nullopt;
    }
    if (!kernel::IsValidRange(address, sizeof(Record))) {
        SetExtendedError(CDERR_INITIALIZATION);
        return std::nullopt;
    }
    return kernel::Read<Record>(address);
}

// No hook or template is ever run: a flag asking for one with nothing to run gives
// CDERR_NOHOOK / CDERR_NOTEMPLATE, anything to run CDERR_DIALOGFAILURE. False when one is set.
struct Customisation {
    bool hook = false;
    ADDR32 hookAddress = 0;
    bool templateByName = false;
    ADDR32 templateName = 0;
    bool templateByHandle = false;
    HANDLE templateHandle = 0;
};
bool NoCustomisation(const Customisation& c);

// The NUL-ended text at `address` ("" for 0); nullopt when it does not lie in a live block.
std::optional<std::string> ReadText(ADDR32 address);

}  // namespace comdlg
