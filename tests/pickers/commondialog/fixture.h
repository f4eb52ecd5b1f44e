// A host for QzCommonDialog tests: the runtime host's form, a log of PropertyChanged, prepared
// dialog answers with a log of unanswered dialogs, two printers, and a folder D holding a.txt
// and b.txt.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "host/platform/comdlg/comdlg.h"
#include "host/platform/kernel/memory.h"
#include "host/platform/shell/shell.h"
#include "host/platform/user/answers.h"
#include "host/runtime/intrinsics/globals.h"
#include "pickers/QzCommonDialog/commondialog.h"
#include "tests/support/runtime_host.h"

namespace commondialog_test {

using Strings = std::vector<std::string>;
namespace fs = std::filesystem;

// Puts process-wide state, such as printers, dialog answers, shell requests and the current
// directory, into a known condition before a test, and TearDown gives back what would outlast it.
// A test calls PlaceDialog first; Get, Set and Call then reach the control by member name, as a
// program would, through the extender placed last. Answers are queued with Answer or Cancel before
// the call that opens the dialog.
class DialogHost : public runtime_test::RuntimeHost {
  protected:
    void SetUp() override {
        setenv("VELLACORD_PRINTERS", "Laser|winspool|LPT1:;Plotter|winspool|COM1:", 1);
        // Reloads after the variable is set, so that front() below is the Laser and becomes the
        // current printer.
        runtime::intrinsics::ReloadPrinters();
        auto& list = runtime::intrinsics::Printers().List();
        runtime::intrinsics::Globals()->SetPrinter(list.front());
        RuntimeHost::SetUp();
        // The class has to be registered before PlaceDialog can create it by its program name.
        runtime::RegisterClass(qzcommondialog::QzCommonDialog::Class());
        form->SetChangeHandler([this](runtime::Extender&, const std::string& property) {
            changes.push_back(property);
        });
        user::answers::Clear();
        user::answers::SetScripted(true);
        user::answers::SetUnansweredReporter([this](const std::string& kind, const std::string& t) {
            unanswered.push_back(kind + ":" + t);
        });
        shell::ResetForTests();
        // The process id and the test's name keep runs side by side, and tests within one run, out
        // of each other's folder.
        folder = fs::temp_directory_path() /
                 ("commondialog-" + std::to_string(getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
        for (const char* name : {"a.txt", "b.txt"}) std::ofstream(folder / name) << "x";
        cwd = fs::current_path();
    }
    void TearDown() override {
        // Leaves the folder before deleting it, in case a file dialog made it the current
        // directory.
        fs::current_path(cwd);
        fs::remove_all(folder);
        // The reporter captures this fixture and must not stay installed after it is destroyed.
        user::answers::SetUnansweredReporter(nullptr);
        user::answers::Clear();
        user::answers::SetScripted(std::nullopt);
        RuntimeHost::TearDown();
        unsetenv("VELLACORD_PRINTERS");
        runtime::intrinsics::ReloadPrinters();
    }

    runtime::ExtenderRef PlaceDialog(const std::string& name = "cd",
                                     runtime::PropertyBag* storage = nullptr) {
        runtime::Placement p;
        p.name = name;
        p.left = 150;
        p.top = 150;
        // With storage the control loads its properties from the bag; with null it starts as a new
        // one. Earlier controls stay on the form.
        extender = form->AddControl("Vellacord.QzCommonDialog", p, storage);
        return extender;
    }
    base::Variant Get(const std::string& name) { return runtime::GetProperty(extender, name); }
    void Set(const std::string& name, base::Variant value) {
        runtime::PutProperty(extender, name, std::move(value));
    }
    base::Variant Call(const std::string& name) { return runtime::CallMethod(extender, name); }
    // The error a call raises; 0 when none.
    int32_t ErrorOf(const std::function<void()>& call, std::string* description = nullptr,
                    std::string* source = nullptr) {
        // Only base::Error is turned into a number; another exception reaches the test framework
        // and fails the test. Without an error the two texts are left as they were.
        try {
            call();
        } catch (const base::Error& e) {
            if (description) *description = e.description;
            if (source) *source = e.source;
            return e.number;
        }
        return 0;
    }
    static void Answer(std::map<std::string, std::string> keys = {}) {
        // An empty map confirms the dialog with the values it opened with.
        user::answers::PushDialogAnswer(std::move(keys));
    }
    static void Cancel() { Answer({{"cancel", "True"}}); }

    runtime::ExtenderRef extender;
    Strings changes;
    Strings unanswered;
    fs::path folder;
    fs::path cwd;
};

}  // namespace commondialog_test
