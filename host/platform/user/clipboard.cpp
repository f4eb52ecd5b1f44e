/*
 * Implements the clipboard as a map from format to memory block inside this process. The usual
 * order is open, empty, set, close: setting, emptying and reading data through the Win32 calls
 * fail while it is closed, whereas the format and owner queries and the user::clipboard helpers
 * work at any time. Blocks in the map belong to it and are released with GlobalFree.
 */
#include "host/platform/user/clipboard.h"

#include <map>

#include "host/platform/kernel/memory.h"

namespace {

struct Clipboard {
    bool open = false;
    HWND opener = 0;
    // The window that last emptied the clipboard; unlike `opener` it outlives CloseClipboard.
    HWND owner = 0;
    std::map<UINT, HGLOBAL> data;
};

Clipboard& Board() {
    static Clipboard board;
    return board;
}

void FreeAll() {
    for (const auto& [format, block] : Board().data) GlobalFree(block);
    // The map must not keep handles that have just been freed.
    Board().data.clear();
}

}  // namespace

BOOL OpenClipboard(HWND owner) {
    Clipboard& board = Board();
    // The current opener may open again, but openings are not counted: a single close ends them.
    if (board.open && board.opener != owner) return FALSE;
    board.open = true;
    board.opener = owner;
    return TRUE;
}

BOOL CloseClipboard() {
    Clipboard& board = Board();
    if (!board.open) return FALSE;
    board.open = false;
    board.opener = 0;
    return TRUE;
}

BOOL EmptyClipboard() {
    Clipboard& board = Board();
    if (!board.open) return FALSE;
    FreeAll();
    // Ownership changes on emptying, not on opening, so a window that opens the clipboard just to
    // read leaves the owner alone.
    board.owner = board.opener;
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
    Clipboard& board = Board();
    if (!board.open || format == 0 || data == 0) return 0;
    // Refused before the map is touched, so the old block survives and the new one stays with the
    // caller.
    if (GlobalSize(data) == 0) return 0;
    auto it = board.data.find(format);
    // Setting the same handle again must not free it, or the map would hold a dead block.
    if (it != board.data.end() && it->second != data) GlobalFree(it->second);
    board.data[format] = data;
    return data;
}

HANDLE GetClipboardData(UINT format) {
    Clipboard& board = Board();
    if (!board.open) return 0;
    auto it = board.data.find(format);
    return it == board.data.end() ? 0 : it->second;
}

BOOL IsClipboardFormatAvailable(UINT format) {
    return Board().data.count(format) != 0;
}

HWND GetClipboardOwner() {
    return Board().owner;
}

namespace user::clipboard {

std::optional<std::string> Text() {
    auto it = Board().data.find(CF_TEXT);
    if (it == Board().data.end()) return std::nullopt;
    ADDR32 address = GlobalLock(it->second);
    if (address == 0) return std::nullopt;
    std::string text = kernel::ReadStringA(address, GlobalSize(it->second));
    GlobalUnlock(it->second);
    return text;
}

void SetText(const std::string& text) {
    // The extra byte holds the terminating zero: "abc" takes four.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(text.size() + 1));
    if (block == 0) return;
    ADDR32 address = GlobalLock(block);
    kernel::WriteStringA(address, text);
    GlobalUnlock(block);
    // The new block is complete before the old ones go, so a failed allocation leaves the previous
    // contents in place.
    FreeAll();
    Board().data[CF_TEXT] = block;
}

void ResetForTests() {
    // Must come before the reset, which would otherwise forget the handles without freeing them.
    FreeAll();
    Board() = Clipboard{};
}

}  // namespace user::clipboard
