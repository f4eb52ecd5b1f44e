// `vellacord-host show`: the session's form in a real window (SDL2) on the real clock.
#pragma once

#include <optional>
#include <string>

#include "apps/vellacord-host/session.h"

namespace host {

struct ShowOptions {
    std::optional<std::string> screenshot;  // write what the window shows, then close it
    int afterMs = 500;
};

// Whether a display can be opened (false: the reason).
bool DisplayAvailable(std::string* reason);
// Runs until the window is closed (or the screenshot is written); the exit status.
int RunRealWindow(Session& session, const ShowOptions& options);

}  // namespace host
