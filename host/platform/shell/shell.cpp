/*
 * Turns shell and help calls into Request records held in one process-wide state, which the host
 * drains with TakeRequests. Recording comes first and does not depend on launching, so a request
 * whose launch fails is still in the log. With launching on, the target passes through Launch,
 * which refuses unsuitable names, to SpawnDetached, which runs the program two forks away. The
 * state has no lock, so callers must not use it from two threads at once.
 */
#include "host/platform/shell/shell.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "host/platform/kernel/memory.h"

namespace shell {

namespace {

constexpr int kDefaultResult = 42;

struct State {
    std::vector<Request> requests;
    int result = kDefaultResult;
    bool launching = false;
};

State& Shell() {
    static State state;
    return state;
}

std::string Text(const char* text) {
    return text == nullptr ? std::string() : std::string(text);
}

// The grandchild runs xdg-open so that nothing waits for it; a close-on-exec pipe tells the parent
// whether the exec itself worked.
bool SpawnDetached(const std::string& target) {
    // Everything the child needs is ready before the fork: it must not allocate.
    std::string argument = target;
    char program[] = "xdg-open";
    char* argv[] = {program, argument.data(), nullptr};
    int pipeEnds[2];
    // A successful exec closes the grandchild's write end, so the parent reads end of file; after
    // a failed one the end is still open to carry errno.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) return false;
    pid_t child = fork();
    if (child < 0) {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        return false;
    }
    if (child == 0) {
        close(pipeEnds[0]);
        if (fork() == 0) {
            execvp(program, argv);
            int error = errno;
            ssize_t written = write(pipeEnds[1], &error, sizeof error);
            (void)written;
            // _exit skips the exit handlers and stdio buffers copied from the parent, which must
            // run and flush there alone.
            _exit(127);
        }
        // The middle process ends at once, so the wait below is short and the system adopts the
        // grandchild.
        _exit(0);
    }
    // With its own write end open the parent would never see end of file and the read below would
    // hang.
    close(pipeEnds[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got;
    do {
        got = read(pipeEnds[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    close(pipeEnds[0]);
    // Zero bytes means the pipe closed without an error report; how xdg-open then fares is not
    // known here.
    return got == 0;
}

bool ShowsHelp(UINT command) {
    return command != HELP_QUIT;
}

}  // namespace

std::vector<Request> TakeRequests() {
    return std::exchange(Shell().requests, {});
}

void Record(Request request) {
    Shell().requests.push_back(std::move(request));
}

bool RecordAndLaunch(Request request) {
    // Copied first, because the move into the log empties the request.
    std::string target = request.file;
    Record(std::move(request));
    if (!Shell().launching) return true;
    return Launch(target);
}

void SetResult(int result) {
    Shell().result = result;
}
int Result() {
    return Shell().result;
}
void EnableLaunching(bool enabled) {
    Shell().launching = enabled;
}
bool LaunchingEnabled() {
    return Shell().launching;
}

bool Launch(const std::string& target) {
    // xdg-open would read a leading '-' as an option of its own.
    if (target.empty() || target.front() == '-') return false;
    return SpawnDetached(target);
}

void ResetForTests() {
    Shell().requests.clear();
    Shell().result = kDefaultResult;
    Shell().launching = false;
}

}  // namespace shell

HINSTANCE ShellExecuteA(HWND hwnd, const char* verb, const char* file, const char* parameters,
                        const char* directory, int show) {
    shell::Request request;
    request.kind = "shell";
    request.hwnd = hwnd;
    request.verb = shell::Text(verb);
    request.file = shell::Text(file);
    request.parameters = shell::Text(parameters);
    request.directory = shell::Text(directory);
    request.show = show;
    if (!shell::RecordAndLaunch(std::move(request))) return SE_ERR_FNF;
    return static_cast<HINSTANCE>(shell::Result());
}

BOOL WinHelpA(HWND hwnd, const char* helpFile, UINT command, DWORD data) {
    shell::Request request;
    request.kind = "help";
    request.hwnd = hwnd;
    request.file = shell::Text(helpFile);
    request.parameters = std::to_string(command) + " " + std::to_string(data);
    request.helpCommand = command;
    request.helpData = data;
    // The key commands pass the address of their key text.
    if (command == HELP_KEY || command == HELP_COMMAND || command == HELP_PARTIALKEY) {
        // An unreadable key address leaves the key empty, and the request is still recorded.
        try {
            request.key = kernel::ReadStringA(data);
        } catch (const kernel::AccessError&) {
            request.key.clear();
        }
    }
    std::string target = request.file;
    shell::Record(std::move(request));
    // The launch result is dropped: a refused or failed launch does not change the answer.
    if (shell::LaunchingEnabled() && shell::ShowsHelp(command)) shell::Launch(target);
    return TRUE;
}
