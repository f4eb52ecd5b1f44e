// Prepared answers for modal UI under a script. A message box, popup menu or common dialog takes
// the oldest answer of its kind; without one, a scripted run gives the default answer and
// reports the box as unanswered.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace user::answers {

void PushMessageBoxAnswer(int id);  // IDOK .. IDNO
void PushMenuAnswer(int command);   // 0 cancels the menu
void PushDialogAnswer(std::map<std::string, std::string> fields);

std::optional<int> PopMessageBoxAnswer();
std::optional<int> PopMenuAnswer();
std::optional<std::map<std::string, std::string>> PopDialogAnswer();

// Under a script modal UI never waits for a person: it answers from the queue or by default.
// Unless set, a run on the virtual clock counts as scripted and one on the real clock (a real
// window) does not; std::nullopt goes back to that.
void SetScripted(std::optional<bool> scripted);
bool Scripted();

// `kind` is "msgbox", "menu" or "dialog"; `title` names the box (its caption, or "" for a menu).
void SetUnansweredReporter(std::function<void(const std::string& kind, const std::string& title)>);
void ReportUnanswered(const std::string& kind, const std::string& title);

// Drops every queued answer (the reporter and the scripted switch stay).
void Clear();

}  // namespace user::answers
