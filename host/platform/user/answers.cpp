/*
 * Keeps first-in, first-out queues of prepared answers for message boxes, menus and dialogs,
 * together with the scripted switch and the reporter, in one shared Queues object. The push
 * functions append and the pop functions take from the front. An empty queue yields nullopt, which
 * leaves the default answer and the call to ReportUnanswered to the caller.
 */
#include "host/platform/user/answers.h"

#include <deque>
#include <utility>

#include "host/platform/kernel/clock.h"

namespace user::answers {

namespace {

struct Queues {
    std::deque<int> messageBoxes;
    std::deque<int> menus;
    std::deque<std::map<std::string, std::string>> dialogs;
    std::function<void(const std::string&, const std::string&)> reporter;
    // Empty means that the clock decides; a set value overrides it in either direction.
    std::optional<bool> scripted;
};

Queues& State() {
    static Queues queues;
    return queues;
}

template <class T>
std::optional<T> PopFront(std::deque<T>& queue) {
    if (queue.empty()) return std::nullopt;
    // The value is moved out first because pop_front destroys the element.
    T value = std::move(queue.front());
    queue.pop_front();
    return value;
}

}  // namespace

void PushMessageBoxAnswer(int id) {
    State().messageBoxes.push_back(id);
}
void PushMenuAnswer(int command) {
    State().menus.push_back(command);
}
void PushDialogAnswer(std::map<std::string, std::string> fields) {
    State().dialogs.push_back(std::move(fields));
}

std::optional<int> PopMessageBoxAnswer() {
    return PopFront(State().messageBoxes);
}
std::optional<int> PopMenuAnswer() {
    return PopFront(State().menus);
}
std::optional<std::map<std::string, std::string>> PopDialogAnswer() {
    return PopFront(State().dialogs);
}

void SetScripted(std::optional<bool> scripted) {
    State().scripted = scripted;
}
bool Scripted() {
    // Unset on the virtual clock, IsReal() is false and the run counts as scripted; after
    // SetScripted(false) it does not, whatever the clock.
    return State().scripted.value_or(!kernel::clock::IsReal());
}

void SetUnansweredReporter(
    std::function<void(const std::string& kind, const std::string& title)> reporter) {
    State().reporter = std::move(reporter);
}

void ReportUnanswered(const std::string& kind, const std::string& title) {
    // Calling an empty std::function would throw, so without a reporter the report is dropped.
    if (State().reporter) State().reporter(kind, title);
}

void Clear() {
    State().messageBoxes.clear();
    State().menus.clear();
    State().dialogs.clear();
}

}  // namespace user::answers
