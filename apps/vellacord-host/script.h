// The script language of `vellacord-host run`: one command per line against the session's form,
// printing results, events, property changes and errors to the session's output.
#pragma once

#include <string>
#include <vector>

#include "apps/vellacord-host/session.h"

namespace host {

constexpr int kExitOk = 0;
constexpr int kExitScript = 1;  // a line not understood, or the script ended inside modal UI
constexpr int kExitLoad = 2;    // the form or the server could not be loaded

class Script {
  public:
    Script(Session& session, std::vector<std::string> lines, std::string name);
    ~Script();
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;

    // Runs every line (modal loops run the following lines inside themselves); the exit status.
    int Run();

  private:
    // Runs the next line; false when none is left.
    bool Step();
    void Execute(const std::vector<std::string>& tokens);

    Session& m_session;
    std::vector<std::string> m_lines;
    std::string m_name;
    size_t m_next = 0;
    bool m_failed = false;
    bool m_endedInModal = false;
};

}  // namespace host
