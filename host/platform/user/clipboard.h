// The clipboard: one set of data blocks (HGLOBAL in the 32-bit space) keyed by format. The
// clipboard owns a block once it has been set and frees it when it is emptied or replaced.
#pragma once

#include <optional>
#include <string>

#include "host/platform/win32_types.h"

constexpr UINT CF_TEXT = 1;
constexpr UINT CF_BITMAP = 2;
constexpr UINT CF_DIB = 8;
constexpr UINT CF_UNICODETEXT = 13;

BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
BOOL EmptyClipboard();
// Needs the clipboard open; the clipboard takes `data`. Returns `data`, 0 on failure.
HANDLE SetClipboardData(UINT format, HANDLE data);
// Needs the clipboard open; the block stays the clipboard's.
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
HWND GetClipboardOwner();

namespace user::clipboard {

// CF_TEXT without the open/close dance, for the runtime and tests.
std::optional<std::string> Text();
void SetText(const std::string& text);
// Empties and closes the clipboard.
void ResetForTests();

}  // namespace user::clipboard
