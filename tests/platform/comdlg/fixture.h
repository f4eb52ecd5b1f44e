// Shared by the common-dialog tests: a clean window manager, records and buffers in the 32-bit
// space, prepared answers, and steps a person plays inside the dialog's modal loop.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/platform/comdlg/comdlg.h"
#include "host/platform/comdlg/dialog.h"
#include "host/platform/kernel/memory.h"
#include "host/platform/user/answers.h"
#include "host/platform/user/input.h"
#include "host/platform/user/user.h"

namespace comdlg_test {

// Tests queue either answers for scripted dialogs or steps for a dialog run by a person. Both have
// to be in place before the dialog function is called, since that call returns only once the
// dialog has closed.
class ComdlgTest : public ::testing::Test {
  protected:
    void SetUp() override {
        user::ResetForTests();
        user::answers::Clear();
        user::answers::SetScripted(true);
        // This callback and the idle hook both capture `this`, so TearDown has to remove them
        // before the fixture is destroyed.
        user::answers::SetUnansweredReporter(
            [this](const std::string& kind, const std::string& title) {
                unanswered.push_back(kind + ":" + title);
            });
        user::SetIdleHook([this] { return RunStep(); });
        blocksBefore = kernel::LiveBlockCount();
    }
    void TearDown() override {
        for (ADDR32 block : blocks) kernel::FreeBlock(block);
        user::SetIdleHook(nullptr);
        user::answers::SetUnansweredReporter(nullptr);
        user::answers::Clear();
        user::answers::SetScripted(std::nullopt);
        user::ResetForTests();
    }

    // A block holding `bytes`, freed after the test.
    ADDR32 Hold(const std::string& bytes) {
        // At least one byte is allocated, so empty contents still get a block with an address of
        // its own.
        ADDR32 block =
            kernel::AllocateBlock(static_cast<uint32_t>(std::max<size_t>(bytes.size(), 1)));
        kernel::WriteMemory(block, bytes.data(), static_cast<uint32_t>(bytes.size()));
        blocks.push_back(block);
        return block;
    }
    ADDR32 Text(const std::string& text) { return Hold(text + '\0'); }
    // Copies the record's raw bytes, so later changes to the local struct do not reach the placed
    // one, and whatever the dialog writes must be read back through the returned address.
    template <class Record>
    ADDR32 Place(const Record& record) {
        std::string bytes(sizeof record, '\0');
        std::memcpy(bytes.data(), &record, sizeof record);
        return Hold(bytes);
    }
    static std::string Bytes(ADDR32 at, uint32_t size) {
        std::string bytes(size, '\0');
        kernel::ReadMemory(at, bytes.data(), size);
        return bytes;
    }

    // Answers queue up; a test that opens several dialogs pushes one ahead of each call.
    static void Answer(std::map<std::string, std::string> keys) {
        user::answers::PushDialogAnswer(std::move(keys));
    }

    // A person at the screen: steps run one per idle turn of the dialog's loop.
    void Person() { user::answers::SetScripted(false); }
    void Then(std::function<void()> step) { steps.push_back(std::move(step)); }
    // Plays the oldest step and returns true, or returns false if none is left. The step is moved
    // out and popped before it runs, so it may itself queue more steps without disturbing the
    // deque.
    bool RunStep() {
        if (steps.empty()) return false;
        auto step = std::move(steps.front());
        steps.pop_front();
        step();
        return true;
    }
    // Clicks the middle of the active dialog's control `id`.
    static void ClickControl(int id, bool twice = false) {
        HWND window = comdlg::ActiveWindow();
        // A failed ASSERT leaves only this helper; the step that called it carries on.
        ASSERT_NE(window, 0u);
        const comdlg::Dialog* dialog = comdlg::ActiveDialog();
        for (const comdlg::Control& c : dialog->controls) {
            if (c.id != id) continue;
            // The centre is worked out in client coordinates, edges 10 and 30 giving 20, and then
            // converted, because the input functions take screen positions.
            POINT p{(c.rect.left + c.rect.right) / 2, (c.rect.top + c.rect.bottom) / 2};
            ClientToScreen(window, &p);
            user::input::MouseMove(p.x, p.y);
            for (int n = 0; n < (twice ? 2 : 1); ++n) {
                user::input::MouseButton(user::input::kLeftButton, true);
                user::input::MouseButton(user::input::kLeftButton, false);
            }
            return;
        }
        FAIL() << "no control " << id;
    }
    static void Press(UINT key) {
        user::input::Key(key, true);
        user::input::Key(key, false);
    }

    std::deque<std::function<void()>> steps;
    std::vector<std::string> unanswered;
    std::vector<ADDR32> blocks;
    uint32_t blocksBefore = 0;
};

}  // namespace comdlg_test
