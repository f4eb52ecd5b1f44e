// The manual pages that `vellacord-host COMMAND --help` prints.
#pragma once

#include <string>

namespace host {

// The page of one command, or the overview for "" or an unknown name.
std::string HelpPage(const std::string& command);
bool HasHelpPage(const std::string& command);

}  // namespace host
