// Handing documents and addresses to the desktop. Every request is recorded for the host; only a
// host that enables launching passes it on, to xdg-open with the target as its one argument.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/platform/win32_types.h"

// WinHelpA commands.
constexpr UINT HELP_CONTEXT = 0x0001;
constexpr UINT HELP_QUIT = 0x0002;
constexpr UINT HELP_INDEX = 0x0003;
constexpr UINT HELP_CONTENTS = 0x0003;
constexpr UINT HELP_HELPONHELP = 0x0004;
constexpr UINT HELP_SETINDEX = 0x0005;
constexpr UINT HELP_SETCONTENTS = 0x0005;
constexpr UINT HELP_CONTEXTPOPUP = 0x0008;
constexpr UINT HELP_FORCEFILE = 0x0009;
constexpr UINT HELP_KEY = 0x0101;
constexpr UINT HELP_COMMAND = 0x0102;
constexpr UINT HELP_PARTIALKEY = 0x0105;
constexpr UINT HELP_FINDER = 0x000B;

// ShellExecuteA results of 32 or less are failures.
constexpr int SE_ERR_FNF = 2;
constexpr int SE_ERR_NOASSOC = 31;

// Returns the host's chosen result (42 unless set), or SE_ERR_FNF when a launch failed.
HINSTANCE ShellExecuteA(HWND hwnd, const char* verb, const char* file, const char* parameters,
                        const char* directory, int show);
// Returns TRUE; the help file is launched only for commands that show help.
BOOL WinHelpA(HWND hwnd, const char* helpFile, UINT command, DWORD data);

namespace shell {

struct Request {
    std::string kind;  // "shell", "help" or "hyperlink"
    HWND hwnd = 0;
    std::string verb;
    std::string file;
    std::string parameters;  // for "help": the command and its data as decimal numbers
    std::string directory;
    int show = 0;
    UINT helpCommand = 0;
    DWORD helpData = 0;
    std::string key;  // for the key commands of "help": the text at the data address
};

// The requests recorded since the last call, oldest first.
std::vector<Request> TakeRequests();
void Record(Request request);
// Records and, when launching is enabled, passes request.file on; false when the launch failed.
bool RecordAndLaunch(Request request);
void SetResult(int result);
int Result();
void EnableLaunching(bool enabled);
bool LaunchingEnabled();
// Starts xdg-open on `target` (never through a shell); false when it could not be started or the
// target could be taken for an option.
bool Launch(const std::string& target);
// Clears the records and restores the default result; launching is switched off.
void ResetForTests();

}  // namespace shell
