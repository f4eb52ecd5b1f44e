/*
 * Keeps the last common dialog error for each thread, turns down hooks and templates, and reads
 * NUL-terminated text with checked addresses.
 */
#include "host/platform/comdlg/internal.h"

namespace comdlg {

namespace {
thread_local DWORD t_lastError = 0;
}  // namespace

void SetExtendedError(DWORD code) {
    t_lastError = code;
}

bool NoCustomisation(const Customisation& c) {
    DWORD code = 0;
    // A hook fails with or without an address; the code tells which. Templates work alike, and the
    // first failure found is reported.
    if (c.hook) code = c.hookAddress == 0 ? CDERR_NOHOOK : CDERR_DIALOGFAILURE;
    if (code == 0 && c.templateByName)
        code = c.templateName == 0 ? CDERR_NOTEMPLATE : CDERR_DIALOGFAILURE;
    if (code == 0 && c.templateByHandle)
        code = c.templateHandle == 0 ? CDERR_NOTEMPLATE : CDERR_DIALOGFAILURE;
    if (code == 0) return true;
    SetExtendedError(code);
    return false;
}

std::optional<std::string> ReadText(ADDR32 address) {
    // Null counts as empty text; an unreadable byte gives nullopt.
    if (address == 0) return std::string();
    std::string text;
    for (ADDR32 at = address;; ++at) {
        if (!kernel::IsValidRange(at, 1)) return std::nullopt;
        char c = kernel::Read<char>(at);
        if (c == '\0') return text;
        text += c;
    }
}

}  // namespace comdlg

DWORD CommDlgExtendedError() {
    return comdlg::t_lastError;
}
