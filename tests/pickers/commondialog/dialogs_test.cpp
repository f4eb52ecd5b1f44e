// QzCommonDialog's seven dialogs, answered as a person would answer them.
#include "tests/pickers/commondialog/fixture.h"

namespace commondialog_test {
namespace {

// Queues a prepared answer, calls a Show method by name and compares the properties that the
// dialog wrote with what was answered. The answer has to be queued before the call, because the
// dialog runs to its end inside it. Failures are read through ErrorOf, which turns a raised error
// into its number. Many tests close by comparing the live block count with the one from SetUp, so
// memory that a dialog left allocated shows up as a difference.
class Dialogs : public DialogHost {
  protected:
    void SetUp() override {
        DialogHost::SetUp();
        PlaceDialog();
        // Counted after the control is placed: what the form and the control hold themselves
        // belongs to the baseline, and only blocks that the dialogs leave behind change it.
        blocks = kernel::LiveBlockCount();
    }
    // Every result a dialog may write, as text.
    std::map<std::string, std::string> Results() {
        // Read as text, properties of different types fit one map, and a single comparison shows
        // whether a dialog touched one of them.
        std::map<std::string, std::string> r;
        for (const char* name :
             {"FileName", "FileTitle", "FileOffset", "ExtensionOffset", "FilterIndex", "Color",
              "FontName", "FontSize", "FontBold", "Copies", "FromPage", "ToPage", "Orientation",
              "hdc", "PrinterName", "flags", "PrinterExtraExtra", "FolderPath"})
            r[name] = Get(name).ToString();
        return r;
    }
    uint32_t blocks = 0;
};

// The dialogs whose cancel leaves the results alone. ShowBrowseForFolder is not in the list
// because, without CancelError, its cancel clears FolderPath.
const char* const kShows[] = {"ShowOpen", "ShowSave", "ShowColor", "ShowFont", "ShowPrinter"};

TEST_F(Dialogs, ACancelChangesNoResultAndTheFolderDialogClearsItsPath) {
    Set("FolderPath", "/kept");
    Set("FileName", "kept.txt");
    auto before = Results();
    for (const char* show : kShows) {
        Cancel();
        Call(show);
        EXPECT_EQ(Results(), before) << show;
    }
    Cancel();
    EXPECT_EQ(Call("ShowBrowseForFolder").ToString(), "");
    EXPECT_EQ(Get("FolderPath").ToString(), "");
    EXPECT_TRUE(unanswered.empty());
    EXPECT_EQ(kernel::LiveBlockCount(), blocks);
}

TEST_F(Dialogs, WithCancelErrorEveryDialogRaisesTheCancelError) {
    Set("CancelError", base::Variant::FromBool(true));
    Set("FolderPath", "/kept");
    // The path is part of this snapshot. Under CancelError the folder dialog must keep it too, so
    // its error has to be raised before the path is cleared, unlike in the plain cancel above.
    auto before = Results();
    std::vector<std::string> shows(std::begin(kShows), std::end(kShows));
    shows.push_back("ShowBrowseForFolder");
    for (const std::string& show : shows) {
        Cancel();
        std::string text, source;
        EXPECT_EQ(ErrorOf([&] { Call(show); }, &text, &source), 32755) << show;
        EXPECT_EQ(text, "Cancel was selected.");
        EXPECT_EQ(source, "QzCommonDialog user control");
        EXPECT_EQ(Results(), before) << show;
    }
    EXPECT_EQ(kernel::LiveBlockCount(), blocks);
}

// While OwnerHwnd is 0, showing a dialog stores the form's container window in the property. That
// happens even when the dialog is cancelled, as here.
TEST_F(Dialogs, TheFirstDialogTakesTheFormAsItsOwner) {
    EXPECT_EQ(Get("OwnerHwnd").ToLong(), 0);
    Cancel();
    Call("ShowColor");
    EXPECT_EQ(Get("OwnerHwnd").ToLong(), static_cast<int32_t>(form->ContainerWindow()));
}

TEST_F(Dialogs, AnImpossibleBufferSizeFailsBeforeAnythingOpens) {
    struct Case {
        int16_t size;
        const char* show;
        int32_t error;
    } cases[] = {{-1, "ShowOpen", 5},
                 {-1, "ShowSave", 5},
                 {32767, "ShowOpen", 6},
                 {32767, "ShowSave", 6},
                 {-5, "ShowBrowseForFolder", 5}};
    for (const Case& c : cases) {
        // The put accepts the value; the error comes only from the show call. A negative size
        // gives 5, and 32767, the largest value of the 16-bit property, gives 6.
        Set("MaxFileSize", c.size);
        Answer({{"folder", ""}});
        EXPECT_EQ(ErrorOf([&] { Call(c.show); }), c.error) << c.show << " " << c.size;
        // Drops the answer that the failed call didn't use, or it would still be queued for the
        // next case.
        user::answers::Clear();
    }
    EXPECT_TRUE(unanswered.empty()) << "no dialog opened";
    EXPECT_EQ(kernel::LiveBlockCount(), blocks);
}

TEST_F(Dialogs, OpenReturnsTheNameItsTitleAndOffsets) {
    std::string d = folder.string();
    Set("InitDir", d);
    Set("Filter", "Text|*.txt");
    Set("flags", int32_t{8});
    Answer({{"file", "b.txt"}});
    Call("ShowOpen");
    EXPECT_EQ(Get("FileName").ToString(), d + "/b.txt");
    EXPECT_EQ(Get("FileTitle").ToString(), "b.txt");
    // Both offsets count from 0 within the full name. For a folder "/tmp/x" of 6 characters the
    // name is "/tmp/x/b.txt": the title starts at 7 and the extension, after its dot, at 9.
    EXPECT_EQ(Get("FileOffset").ToLong(), static_cast<int32_t>(d.size() + 1));
    EXPECT_EQ(Get("ExtensionOffset").ToLong(), static_cast<int32_t>(d.size() + 3));
    EXPECT_EQ(Get("FilterIndex").ToLong(), 1);

    // With these flags several files may be chosen, and FileName becomes the folder followed by
    // the bare names, parted by NULs, not a list of full paths.
    Set("flags", int32_t{512 + 524288 + 8});
    Answer({{"files", "a.txt|b.txt"}});
    Call("ShowOpen");
    EXPECT_EQ(Get("FileName").ToString(), d + '\0' + "a.txt" + '\0' + "b.txt");

    // A name beyond the buffer: the dialog failed, whatever CancelError says.
    Set("MaxFileSize", int16_t{5});
    Answer({{"file", "b.txt"}});
    std::string text, source;
    // 20476 is 32767 - 0x3003, the common dialogs' code for a file name buffer that is too small.
    // CancelError is off here, so the error doesn't depend on it.
    EXPECT_EQ(ErrorOf([&] { Call("ShowOpen"); }, &text, &source), 20476);
    EXPECT_EQ(text, base::StandardErrorText(20476));
    EXPECT_EQ(source, "QzCommonDialog user control");
    // The failed call leaves the names of the previous, successful one in place.
    EXPECT_EQ(Get("FileName").ToString(), d + '\0' + "a.txt" + '\0' + "b.txt");
    EXPECT_EQ(kernel::LiveBlockCount(), blocks);
}

TEST_F(Dialogs, AFilterLoadedWithNulsReachesTheDialogUnchanged) {
    runtime::PropertyBag bag;
    // Stored filters may hold NULs between their parts where a put uses bars. Loading must not
    // translate them, since the getter has to give back the same text.
    bag.WriteString("Filter", std::string("Logs") + '\0' + "*.log");
    bag.WriteString("InitDir", folder.string());
    // This second control becomes the one that Get, Set and Call work on.
    PlaceDialog("old", &bag);
    EXPECT_EQ(Get("Filter").ToString(), std::string("Logs") + '\0' + "*.log");
    Answer({{"file", "a.txt"}, {"filter", "1"}});
    Call("ShowOpen");
    EXPECT_EQ(Get("FilterIndex").ToLong(), 1);
    // "Logs" and "*.log" form one description and pattern pair, so 1 is the only valid index.
    // Asking for 2 leaves FilterIndex at 1, and the file chosen in the same answer still completes
    // the dialog.
    Answer({{"filter", "2"}, {"file", "a.txt"}});
    Call("ShowOpen");
    EXPECT_EQ(unanswered.size(), 0u);
    EXPECT_EQ(Get("FilterIndex").ToLong(), 1) << "one filter only: 2 is refused";
}

TEST_F(Dialogs, TheColourDialogKeepsCustomColoursOnlyWhenConfirmed) {
    Set("flags", int32_t{1});
    Set("Color", int32_t{255});
    Answer();
    Call("ShowColor");
    EXPECT_EQ(Get("Color").ToLong(), 255);
    // Picks one colour and fills a custom slot in the same confirmed dialog. The next call chooses
    // that slot by name and gets 255, which proves that the slot outlived the dialog.
    Answer({{"color", "65280"}, {"custom2", "255"}});
    Call("ShowColor");
    EXPECT_EQ(Get("Color").ToLong(), 65280);
    Answer({{"color", "custom2"}});
    Call("ShowColor");
    EXPECT_EQ(Get("Color").ToLong(), 255);
    // The slot is filled but the dialog is cancelled, so the next call finds slot 3 still at 0,
    // not at 255.
    Answer({{"cancel", "True"}, {"custom3", "255"}});
    Call("ShowColor");
    Answer({{"color", "custom3"}});
    Call("ShowColor");
    EXPECT_EQ(Get("Color").ToLong(), 0);
    // A system colour starts the dialog as its RGB value.
    Set("Color", static_cast<int32_t>(0x8000000F));
    // Nothing is changed in the dialog, yet the property ends as plain RGB: the system colour
    // value is not put back.
    Answer();
    Call("ShowColor");
    EXPECT_EQ(Get("Color").ToLong(), 0xC8D0D4);
    EXPECT_EQ(kernel::LiveBlockCount(), blocks);
}

TEST_F(Dialogs, TheFontDialogStartsFromTheFontProperties) {
    Set("FontName", "Courier New");
    Set("FontSize", 10.5f);
    Set("FontBold", base::Variant::FromBool(true));
    Set("hdc", int32_t{99});
    // An answer without changes confirms the dialog as it opened. The properties can keep their
    // values only if they reached the dialog and came back, and 10.5 shows that half points
    // survive the trip.
    Answer();
    Call("ShowFont");
    EXPECT_EQ(Get("FontName").ToString(), "Courier New");
    EXPECT_EQ(Get("FontSize").ToSingle(), 10.5f);
    EXPECT_TRUE(Get("FontBold").ToBool());
    EXPECT_EQ(Get("hdc").ToLong(), 0);

    Set("flags", int32_t{256});  // effects, and no font type: the screen's fonts
    Answer({{"font", "Arial"},
            {"size", "9"},
            {"bold", "False"},
            {"italic", "True"},
            {"underline", "True"},
            {"color", "255"},
            {"charset", "2"}});
    Call("ShowFont");
    EXPECT_EQ(Get("FontName").ToString(), "Arial");
    EXPECT_EQ(Get("FontSize").ToSingle(), 9.f);
    EXPECT_FALSE(Get("FontBold").ToBool());
    EXPECT_TRUE(Get("FontItalic").ToBool());
    EXPECT_TRUE(Get("FontUnderline").ToBool());
    EXPECT_FALSE(Get("FontStrikethru").ToBool());
    EXPECT_EQ(Get("Color").ToLong(), 255);
    EXPECT_EQ(Get("FontCharSet").ToLong(), 2);
    EXPECT_EQ(Get("flags").ToLong(), 256) << "the flags property is not rewritten";
    EXPECT_EQ(kernel::LiveBlockCount(), blocks);
}

TEST_F(Dialogs, ThePrintDialogSetsTheChosenPrinter) {
    Set("Min", int16_t{1});
    Set("Max", int16_t{9});
    Set("PrinterDefault", base::Variant::FromBool(true));
    // The printer is named in lower case: the match ignores case, and PrinterName returns the
    // installed spelling.
    Answer({{"printer", "plotter"}, {"copies", "3"}, {"from", "2"}, {"to", "5"}});
    Call("ShowPrinter");
    EXPECT_EQ(Get("PrinterName").ToString(), "Plotter");
    EXPECT_EQ(Get("Copies").ToLong(), 3);
    EXPECT_EQ(Get("FromPage").ToLong(), 2);
    EXPECT_EQ(Get("ToPage").ToLong(), 5);
    // Unlike ShowFont, this dialog writes flags back; bit 2 is set after an answer with a page
    // range.
    EXPECT_EQ(Get("flags").ToLong() & 2, 2);
    // The offsets count from the start of a header of four 16-bit fields, 8 bytes, that
    // PrinterExtraExtra leaves out. "winspool" and its NUL take 9, so the device is at 8 + 9 = 17;
    // "Plotter" and its NUL take 8, so the output is at 25. Subtract 8 to index into the text.
    EXPECT_EQ(Get("PrinterExtraDriverOffset").ToLong(), 8);
    EXPECT_EQ(Get("PrinterExtraDeviceOffset").ToLong(), 17);
    EXPECT_EQ(Get("PrinterExtraOutputOffset").ToLong(), 25);
    std::string extra = Get("PrinterExtraExtra").ToString();
    EXPECT_EQ(extra.size(), 100u);
    EXPECT_EQ(extra.substr(0, 23),
              std::string("winspool") + '\0' + "Plotter" + '\0' + "COM1:" + '\0');
    // The names and their NULs fill 9 + 8 + 6 = 23 characters; the remaining 77 of the 100 are
    // spaces.
    EXPECT_EQ(extra.find_first_not_of(' ', 23), std::string::npos);
    auto current = std::dynamic_pointer_cast<runtime::intrinsics::PrinterObject>(
        runtime::intrinsics::Globals()->Printer());
    EXPECT_EQ(current->DeviceName(), "Plotter");
    EXPECT_EQ(current->Copies(), 3);
    auto laser = runtime::intrinsics::Printers().List().front();
    EXPECT_EQ(laser->Copies(), 1) << "settings go to the chosen printer only";
    EXPECT_EQ(kernel::LiveBlockCount(), blocks);

    // The current printer chosen again under its own name keeps it and takes the settings.
    Answer({{"orientation", "2"}});
    Set("flags", int32_t{0});
    Call("ShowPrinter");
    EXPECT_EQ(Get("Orientation").ToLong(), 2);
    // The pointer was fetched before this call, so the settings must have reached the same printer
    // object and not a replacement.
    EXPECT_EQ(current->Orientation(), 2);

    // Under cdlPDUseDevModeCopies the copies come from the device mode.
    Set("flags", int32_t{262144});
    Answer({{"copies", "4"}});
    Call("ShowPrinter");
    EXPECT_EQ(Get("Copies").ToLong(), 4);
}

// The dialog's choice is still reported in PrinterName, but the program's current printer stays
// the Laser that the fixture selected, with its copies untouched.
TEST_F(Dialogs, WithoutPrinterDefaultNoPrinterChanges) {
    Answer({{"printer", "Plotter"}, {"copies", "2"}});
    Call("ShowPrinter");
    EXPECT_EQ(Get("PrinterName").ToString(), "Plotter");
    auto current = std::dynamic_pointer_cast<runtime::intrinsics::PrinterObject>(
        runtime::intrinsics::Globals()->Printer());
    EXPECT_EQ(current->DeviceName(), "Laser");
    EXPECT_EQ(current->Copies(), 1);
}

TEST_F(Dialogs, FailedDialogsRaiseTheirCodeEvenWithoutCancelError) {
    // The raised number is 32767 minus the dialog's own error code: 0x000B gives 32756 and 0x1003
    // gives 28668. No answer is queued, as the flags alone make these calls fail.
    struct Case {
        const char* show;
        int32_t flags;
        int32_t error;
    } cases[] = {
        {"ShowPrinter", 1024, 32767 - 0x1003},  // cdlPDReturnDefault with both blocks
        {"ShowColor", 16, 32767 - 0x000B},      // a hook flag and no hook
        {"ShowFont", 8, 32767 - 0x000B},       {"ShowOpen", 32, 32767 - 0x000B},
        {"ShowSave", 64, 32767 - 0x0003},
    };
    for (const Case& c : cases) {
        Set("flags", c.flags);
        EXPECT_EQ(ErrorOf([&] { Call(c.show); }), c.error) << c.show;
    }
    // Leaves no printer installed. TearDown unsets the variable and reloads, so the empty list
    // doesn't outlast this test.
    setenv("VELLACORD_PRINTERS", "", 1);
    runtime::intrinsics::ReloadPrinters();
    Set("flags", int32_t{0});
    EXPECT_EQ(ErrorOf([&] { Call("ShowPrinter"); }), 32767 - 0x1008) << "no printer";
    EXPECT_EQ(kernel::LiveBlockCount(), blocks);
}

TEST_F(Dialogs, TheFolderDialogReturnsAndStoresThePath) {
    Answer({{"folder", folder.string()}});
    EXPECT_EQ(Call("ShowBrowseForFolder").ToString(), folder.string());
    EXPECT_EQ(Get("FolderPath").ToString(), folder.string());
    Set("BrowseSpecialFolder", int32_t{4});
    Answer({{"folder", ""}});
    EXPECT_EQ(Call("ShowBrowseForFolder").ToString(), "");
    // A root value that names no folder is not an error; the dialog still opens and returns the
    // answered path.
    Set("BrowseSpecialFolder", int32_t{12});  // names nothing: the desktop
    Answer({{"folder", folder.string()}});
    EXPECT_EQ(Call("ShowBrowseForFolder").ToString(), folder.string());
    EXPECT_EQ(kernel::LiveBlockCount(), blocks) << "the root's list is freed too";
}

TEST_F(Dialogs, HelpPassesTheContextOrTheKeyText) {
    Set("HelpFile", "app.hlp");
    Set("HelpContext", int32_t{7});
    Set("HelpKey", "k");
    struct Case {
        int16_t command;
        std::string parameters;  // without a key's address
        std::string key;
    } cases[] = {{1, "1 7", ""}, {8, "8 7", ""}, {5, "5 7", ""},
                 {3, "3 0", ""}, {257, "", "k"}, {261, "", "k"}};
    for (const Case& c : cases) {
        Set("HelpCommand", c.command);
        Call("ShowHelp");
    }
    auto requests = shell::TakeRequests();
    // Stops here on a mismatch, because the loop indexes the cases by request number.
    ASSERT_EQ(requests.size(), std::size(cases));
    for (size_t i = 0; i < requests.size(); ++i) {
        EXPECT_EQ(requests[i].file, "app.hlp");
        EXPECT_EQ(requests[i].key, cases[i].key) << cases[i].command;
        // A key travels by address, which differs from run to run, so for those commands only a
        // non-zero address and the key text are checked. The others pass the command and a number:
        // the context 7, or 0 for command 3.
        if (!cases[i].parameters.empty())
            EXPECT_EQ(requests[i].parameters, cases[i].parameters);
        else
            EXPECT_NE(requests[i].helpData, 0u);
    }
    EXPECT_EQ(kernel::LiveBlockCount(), blocks);
}

}  // namespace
}  // namespace commondialog_test
