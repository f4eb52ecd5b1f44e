// ChooseFontA over the stand-in's faces and PrintDlgA over the platform's printers.
#include <cstdlib>
#include <cstring>

#include "host/platform/gdi/text/text.h"
#include "host/platform/user/msgbox.h"
#include "tests/platform/comdlg/fixture.h"

namespace {

using comdlg_test::ComdlgTest;

// Runs ChooseFontA and PrintDlgA on records that Place puts in memory, then reads them back to see
// what the dialogs wrote. Tests that call Answer first supply the choices as key and value pairs;
// the PersonTest cases queue clicks and keys with Then, before the call that opens the dialog. The
// logfont member holds the address of the LOGFONTA from the last Record call, which Font reads
// afterwards. Print tests rely on a printer list from an environment variable, so each change to
// it is followed by ReloadPrinters. After a FALSE result, CommDlgExtendedError is zero for a
// refused answer and a code when the dialog cannot run.
class FontTest : public ComdlgTest {
  protected:
    // Places the LOGFONTA first, because the CHOOSEFONTA needs its address, and returns the
    // address of the CHOOSEFONTA. The 8 to 12 point limits are in every record but matter only
    // under CF_LIMITSIZE, where both ends are allowed: 12 is accepted and 14 refused.
    ADDR32 Record(DWORD flags, const char* face = "", LONG height = 0, LONG weight = 400) {
        LOGFONTA lf;
        lf.lfHeight = height;
        lf.lfWeight = weight;
        std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
        logfont = Place(lf);
        CHOOSEFONTA cf;
        cf.lStructSize = sizeof cf;
        cf.lpLogFont = logfont;
        cf.Flags = flags;
        cf.nSizeMin = 8;
        cf.nSizeMax = 12;
        return Place(cf);
    }
    LOGFONTA Font() const { return kernel::Read<LOGFONTA>(logfont); }
    ADDR32 logfont = 0;
};

TEST_F(FontTest, TheLogFontItStartsFromComesBackConfirmed) {
    ADDR32 cf = Record(CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT, "courier new", -14, 700);
    Answer({});
    // An assertion rather than an expectation, as the fields read below mean nothing unless the
    // dialog was confirmed.
    ASSERT_TRUE(ChooseFontA(cf));
    EXPECT_STREQ(Font().lfFaceName, "Courier New");
    EXPECT_EQ(Font().lfHeight, -14);
    EXPECT_EQ(Font().lfWeight, FW_BOLD);
    // iPointSize counts tenths of a point: 14 * 72 / 96 is 10.5 points, so 105.
    EXPECT_EQ(kernel::Read<CHOOSEFONTA>(cf).iPointSize, 105) << "14 pixels at 96 dpi";
}

TEST_F(FontTest, AnswersSetEveryPartAPersonCanSet) {
    ADDR32 cf = Record(CF_SCREENFONTS | CF_EFFECTS);
    Answer({{"font", "Marlett"},
            {"size", "12"},
            {"italic", "True"},
            {"underline", "True"},
            {"strikeout", "True"},
            {"color", "255"}});
    ASSERT_TRUE(ChooseFontA(cf));
    LOGFONTA lf = Font();
    EXPECT_STREQ(lf.lfFaceName, "Marlett");
    // The answer is in points: 12 * 96 / 72 is 16 pixels, negative because lfHeight then means
    // character height and not cell height.
    EXPECT_EQ(lf.lfHeight, -16);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_EQ(lf.lfUnderline, 1);
    EXPECT_EQ(lf.lfStrikeOut, 1);
    // No answer key sets the character set; it has to follow from the chosen face.
    EXPECT_EQ(lf.lfCharSet, SYMBOL_CHARSET);
    EXPECT_EQ(kernel::Read<CHOOSEFONTA>(cf).rgbColors, 255u);
    EXPECT_EQ(kernel::Read<CHOOSEFONTA>(cf).iPointSize, 120);
}

TEST_F(FontTest, FlagsLimitWhatCanBeChosen) {
    // Several rows come in pairs that differ in one flag or one value, so that a refusal can be
    // pinned on it: "Nosuchface" passes until CF_FORCEFONTEXIST is set, and under
    // CF_FIXEDPITCHONLY Arial fails where Courier New passes.
    struct Case {
        DWORD flags;
        std::map<std::string, std::string> keys;
        bool confirmed;
    } cases[] = {
        {CF_SCREENFONTS, {{"font", "Arial"}, {"underline", "True"}}, false},  // no effects
        {CF_SCREENFONTS, {{"font", "Arial"}, {"color", "255"}}, false},
        {CF_SCREENFONTS | CF_FORCEFONTEXIST, {{"font", "Nosuchface"}}, false},
        {CF_SCREENFONTS, {{"font", "Nosuchface"}}, true},
        {CF_SCREENFONTS | CF_FIXEDPITCHONLY | CF_FORCEFONTEXIST, {{"font", "Arial"}}, false},
        {CF_SCREENFONTS | CF_FIXEDPITCHONLY | CF_FORCEFONTEXIST, {{"font", "Courier New"}}, true},
        {CF_SCREENFONTS | CF_ANSIONLY | CF_FORCEFONTEXIST, {{"font", "Marlett"}}, false},
        {CF_SCREENFONTS | CF_LIMITSIZE, {{"font", "Arial"}, {"size", "14"}}, false},
        {CF_SCREENFONTS | CF_LIMITSIZE, {{"font", "Arial"}, {"size", "12"}}, true},
        {CF_SCREENFONTS | CF_NOSTYLESEL, {{"font", "Arial"}, {"bold", "True"}}, false},
        {CF_SCREENFONTS, {{"font", "Arial"}, {"size", "big"}}, false},
    };
    for (const Case& c : cases) {
        ADDR32 cf = Record(c.flags);
        Answer(c.keys);
        EXPECT_EQ(ChooseFontA(cf) != 0, c.confirmed) << c.flags << " " << c.keys.begin()->second;
        // Keeps one row's answers from reaching the next row's dialog.
        user::answers::Clear();
    }
}

TEST_F(FontTest, NoFontTypeMeansNoFontsAndSizesMustBeOrdered) {
    ADDR32 cf = Record(0);
    Answer({});
    EXPECT_FALSE(ChooseFontA(cf));
    EXPECT_EQ(CommDlgExtendedError(), CFERR_NOFONTS);
    cf = Record(CF_PRINTERFONTS);
    EXPECT_FALSE(ChooseFontA(cf)) << "printer fonts need the printer's DC";
    EXPECT_EQ(CommDlgExtendedError(), CFERR_NOFONTS);
    // Read back so that one field can be changed: a minimum of 20 against Record's maximum of 12.
    // The copy placed below still points at the same LOGFONTA.
    CHOOSEFONTA r = kernel::Read<CHOOSEFONTA>(Record(CF_SCREENFONTS | CF_LIMITSIZE));
    r.nSizeMin = 20;
    EXPECT_FALSE(ChooseFontA(Place(r)));
    EXPECT_EQ(CommDlgExtendedError(), CFERR_MAXLESSTHANMIN);
}

class PrintTest : public ComdlgTest {
  protected:
    void SetUp() override {
        ComdlgTest::SetUp();
        // Semicolons part the printers and bars part name, driver and port. Order matters, since
        // the first printer is the default.
        setenv("VELLACORD_PRINTERS", "Laser|pcl|LPT1:;Plotter||COM1:", 1);
        comdlg::ReloadPrinters();
    }
    void TearDown() override {
        // The variable goes before the reload, or the reload would read the test printers again
        // and leave them to later tests.
        unsetenv("VELLACORD_PRINTERS");
        comdlg::ReloadPrinters();
        ComdlgTest::TearDown();
    }
    // Returned by value, not placed, so that a test can add handles or pointers before calling
    // Place. The page range of 1 to 9 is what the "from" and "to" answers are held against.
    static PRINTDLGA Record(DWORD flags) {
        PRINTDLGA pd;
        pd.lStructSize = sizeof pd;
        pd.Flags = flags;
        pd.nMinPage = 1;
        pd.nMaxPage = 9;
        return pd;
    }
    // Builds a DEVNAMES block as a caller would pass it: an 8-byte header of four WORDs, then
    // NUL-terminated strings. For "pcl" the device offset is 9 + 3 = 12, just past the driver's
    // NUL. The output offset stays 0. The caller owns the block until PrintDlgA replaces it.
    static HGLOBAL Names(const std::string& driver, const std::string& device) {
        std::string text = driver + '\0' + device + '\0' + "X:" + '\0';
        HGLOBAL block = GlobalAlloc(GHND, static_cast<DWORD>(8 + text.size()));
        ADDR32 at = GlobalLock(block);
        DEVNAMES names{8, static_cast<WORD>(9 + driver.size()), 0, 0};
        kernel::Write(at, names);
        kernel::WriteMemory(at + 8, text.data(), static_cast<uint32_t>(text.size()));
        GlobalUnlock(block);
        return block;
    }
    // The name is copied out before the unlock, because a movable block's address holds only while
    // it is locked.
    static std::string Device(HGLOBAL names) {
        ADDR32 at = GlobalLock(names);
        auto header = kernel::Read<DEVNAMES>(at);
        std::string device = kernel::ReadStringA(at + header.wDeviceOffset);
        GlobalUnlock(names);
        return device;
    }
    static DEVMODEA Mode(HGLOBAL mode) {
        EXPECT_EQ(GlobalSize(mode), sizeof(DEVMODEA));
        DEVMODEA dm = kernel::Read<DEVMODEA>(GlobalLock(mode));
        GlobalUnlock(mode);
        return dm;
    }
    // Takes the record as read back after the call, since PrintDlgA stores new handles there and
    // the ones the test put in may be gone.
    static void Free(const PRINTDLGA& pd) {
        if (pd.hDevMode) GlobalFree(pd.hDevMode);
        if (pd.hDevNames) GlobalFree(pd.hDevNames);
    }
};

TEST_F(PrintTest, AChosenPrinterComesBackInFreshBlocksThatReplaceTheGivenOnes) {
    PRINTDLGA pd = Record(0);
    pd.hDevNames = Names("pcl", "Laser");
    pd.hDevMode = GlobalAlloc(GHND, sizeof(DEVMODEA));
    ADDR32 record = Place(pd);
    // Counted after Place, so the total already includes the record and both given blocks. Two
    // freed and two allocated leave it unchanged.
    uint32_t live = kernel::LiveBlockCount();
    Answer({{"printer", "PLOTTER"},
            {"copies", "3"},
            {"from", "2"},
            {"to", "5"},
            {"orientation", "2"},
            {"collate", "True"}});
    ASSERT_TRUE(PrintDlgA(record));
    PRINTDLGA r = kernel::Read<PRINTDLGA>(record);
    EXPECT_EQ(kernel::LiveBlockCount(), live) << "the given blocks are freed";
    // Answered as "PLOTTER" but returned in the list's spelling, so the match ignores case.
    EXPECT_EQ(Device(r.hDevNames), "Plotter");
    ADDR32 names = GlobalLock(r.hDevNames);
    auto header = kernel::Read<DEVNAMES>(names);
    GlobalUnlock(r.hDevNames);
    EXPECT_EQ(header.wDriverOffset, 8);
    EXPECT_EQ(header.wDeviceOffset, 17);  // "winspool" and its NUL
    EXPECT_EQ(header.wOutputOffset, 25);
    EXPECT_EQ(header.wDefault, 0) << "the default is the first printer";
    // Header, then "winspool", "Plotter" and "COM1:", each with its NUL: 31 bytes in all.
    EXPECT_EQ(GlobalSize(r.hDevNames), 8u + 9 + 8 + 6);
    DEVMODEA dm = Mode(r.hDevMode);
    EXPECT_STREQ(dm.dmDeviceName, "Plotter");
    EXPECT_EQ(dm.dmOrientation, DMORIENT_LANDSCAPE);
    // Without PD_USEDEVMODECOPIES the count goes to nCopies and the device mode keeps 1.
    EXPECT_EQ(dm.dmCopies, 1);
    EXPECT_EQ(r.nCopies, 3);
    EXPECT_EQ(r.nFromPage, 2);
    EXPECT_EQ(r.nToPage, 5);
    // Compared whole, so a stray flag fails too. PD_PAGENUMS comes from answering a page range.
    EXPECT_EQ(r.Flags, PD_PAGENUMS | PD_COLLATE);
    Free(r);
}

TEST_F(PrintTest, DeviceModeCopiesAndTheStartingPrinter) {
    PRINTDLGA pd = Record(PD_USEDEVMODECOPIES);
    // The driver given belongs to Laser while the device names Plotter, so this also shows that
    // the device name decides.
    pd.hDevNames = Names("pcl", "plotter");
    ADDR32 record = Place(pd);
    Answer({{"copies", "4"}, {"collate", "True"}});
    ASSERT_TRUE(PrintDlgA(record));
    PRINTDLGA r = kernel::Read<PRINTDLGA>(record);
    EXPECT_EQ(Device(r.hDevNames), "Plotter") << "starts on the printer the names name";
    EXPECT_EQ(Mode(r.hDevMode).dmCopies, 4);
    EXPECT_EQ(Mode(r.hDevMode).dmCollate, 1);
    // With the flag set, copies and collation live in the DEVMODEA alone; the record must not
    // repeat them, or a program would apply them twice.
    EXPECT_EQ(r.nCopies, 1);
    EXPECT_EQ(r.Flags & PD_COLLATE, 0u);
    Free(r);

    record = Place(Record(0));
    Answer({});
    ASSERT_TRUE(PrintDlgA(record));
    r = kernel::Read<PRINTDLGA>(record);
    EXPECT_EQ(Device(r.hDevNames), "Laser") << "else the default";
    ADDR32 names = GlobalLock(r.hDevNames);
    EXPECT_EQ(kernel::Read<DEVNAMES>(names).wDefault, DN_DEFAULTPRN);
    GlobalUnlock(r.hDevNames);
    Free(r);
}

TEST_F(PrintTest, FailuresAndRefusals) {
    // A default asked for while blocks are passed in, as documented.
    PRINTDLGA pd = Record(PD_RETURNDEFAULT);
    pd.hDevMode = GlobalAlloc(GHND, sizeof(DEVMODEA));
    EXPECT_FALSE(PrintDlgA(Place(pd)));
    EXPECT_EQ(CommDlgExtendedError(), PDERR_RETDEFFAILURE);
    // The failed call leaves the given block with its caller, so the test still has to free it.
    GlobalFree(pd.hDevMode);

    ADDR32 record = Place(Record(PD_RETURNDEFAULT));
    EXPECT_TRUE(PrintDlgA(record)) << "no dialog opens for the default";
    EXPECT_TRUE(unanswered.empty());
    Free(kernel::Read<PRINTDLGA>(record));

    // Each row is an answer that the flags, the page range or the printer list rule out. A "from"
    // of 0 is below the minimum page 1, and 6 to 5 runs backwards.
    struct Case {
        DWORD flags;
        std::map<std::string, std::string> keys;
    } refused[] = {
        {0, {{"printer", "Nobody"}}},
        {0, {{"from", "0"}, {"to", "5"}}},
        {0, {{"from", "6"}, {"to", "5"}}},
        {PD_NOPAGENUMS, {{"from", "2"}}},
        {PD_NOSELECTION, {{"selection", "True"}}},
        {PD_DISABLEPRINTTOFILE, {{"tofile", "True"}}},
        {PD_PRINTSETUP, {{"copies", "2"}}},
        {0, {{"orientation", "3"}}},
    };
    uint32_t live = kernel::LiveBlockCount();
    for (const Case& c : refused) {
        record = Place(Record(c.flags));
        Answer(c.keys);
        EXPECT_FALSE(PrintDlgA(record)) << c.keys.begin()->first;
        // FALSE with a zero code is how the API reports a cancelled dialog.
        EXPECT_EQ(CommDlgExtendedError(), 0u);
        user::answers::Clear();
    }
    // Place allocates one block per row, eight here, and the loop does not free them. More than
    // that would mean a refused dialog left its DEVMODEA or DEVNAMES behind.
    EXPECT_EQ(kernel::LiveBlockCount(), live + std::size(refused)) << "only the records";

    setenv("VELLACORD_PRINTERS", "", 1);
    comdlg::ReloadPrinters();
    Answer({});
    EXPECT_FALSE(PrintDlgA(Place(Record(0))));
    EXPECT_EQ(CommDlgExtendedError(), PDERR_NODEFAULTPRN);
}

TEST_F(PrintTest, HooksAndTemplatesOfEitherDialogAreNeverRun) {
    // Each row is tried twice. The flag alone gives the code for a missing hook or template; once
    // give fills in the pointer, the dialog must fail with CDERR_DIALOGFAILURE.
    struct Case {
        DWORD flags;
        void (*give)(PRINTDLGA&);  // something to run
        DWORD code;
    } cases[] = {
        {PD_ENABLEPRINTHOOK, [](PRINTDLGA& pd) { pd.lpfnPrintHook = 0x10000; }, CDERR_NOHOOK},
        {PD_ENABLESETUPHOOK, [](PRINTDLGA& pd) { pd.lpfnSetupHook = 0x10000; }, CDERR_NOHOOK},
        {PD_ENABLEPRINTTEMPLATE, [](PRINTDLGA& pd) { pd.lpPrintTemplateName = 0x10000; },
         CDERR_NOTEMPLATE},
        {PD_ENABLESETUPTEMPLATE, [](PRINTDLGA& pd) { pd.lpSetupTemplateName = 0x10000; },
         CDERR_NOTEMPLATE},
    };
    for (const Case& c : cases) {
        PRINTDLGA pd = Record(c.flags);
        EXPECT_FALSE(PrintDlgA(Place(pd)));
        EXPECT_EQ(CommDlgExtendedError(), c.code);
        c.give(pd);
        EXPECT_FALSE(PrintDlgA(Place(pd)));
        EXPECT_EQ(CommDlgExtendedError(), CDERR_DIALOGFAILURE);
    }
}

}  // namespace

namespace {

using comdlg_test::ComdlgTest;

class PersonTest : public ComdlgTest {};

TEST_F(PersonTest, TypesAFaceAndASizeAndPressesEnter) {
    Person();
    LOGFONTA lf;
    ADDR32 logfont = Place(lf);
    CHOOSEFONTA cf;
    cf.lStructSize = sizeof cf;
    cf.lpLogFont = logfont;
    cf.Flags = CF_SCREENFONTS;
    ADDR32 record = Place(cf);
    // Characters go to whatever window has the focus when they are sent, so a field must be
    // clicked first.
    auto type = [](const std::string& text) {
        for (char c : text) SendMessageA(GetFocus(), WM_CHAR, static_cast<WPARAM>(c), 0);
    };
    Then([&] {
        ClickControl(17);  // the face field
        type("Verdana");
    });
    Then([&] {
        // Two backspaces clear both digits; with one, the field would read "114".
        ClickControl(12);  // the size field: 10 as the dialog opened
        Press(VK_BACK);
        Press(VK_BACK);
        type("14");
    });
    Then([] { Press(VK_RETURN); });
    ASSERT_TRUE(ChooseFontA(record));
    EXPECT_STREQ(kernel::Read<LOGFONTA>(logfont).lfFaceName, "Verdana");
    EXPECT_EQ(kernel::Read<CHOOSEFONTA>(record).iPointSize, 140);
}

TEST_F(PersonTest, PicksTheSecondPrinterAndLandscape) {
    setenv("VELLACORD_PRINTERS", "Laser;Plotter", 1);
    comdlg::ReloadPrinters();
    Person();
    PRINTDLGA pd;
    pd.lStructSize = sizeof pd;
    ADDR32 record = Place(pd);
    // Runs while the dialog is up, since ActiveDialog and its control rectangles are needed.
    // Adding one row height to the top skips Laser and lands on Plotter. The rectangle is in
    // client coordinates and the mouse input in screen ones, hence the conversion.
    Then([] {
        HWND w = comdlg::ActiveWindow();
        for (const comdlg::Control& c : comdlg::ActiveDialog()->controls) {
            if (c.id != 10) continue;  // the printer list
            POINT p{c.rect.left + 20, c.rect.top + 2 + comdlg::kRowHeight + 8};
            ClientToScreen(w, &p);
            user::input::MouseMove(p.x, p.y);
            user::input::MouseButton(1, true);
            user::input::MouseButton(1, false);
        }
    });
    Then([] { ClickControl(20); });  // landscape
    Then([] { ClickControl(comdlg::kIdOk); });
    ASSERT_TRUE(PrintDlgA(record));
    PRINTDLGA r = kernel::Read<PRINTDLGA>(record);
    DEVMODEA dm = kernel::Read<DEVMODEA>(GlobalLock(r.hDevMode));
    GlobalUnlock(r.hDevMode);
    EXPECT_STREQ(dm.dmDeviceName, "Plotter");
    EXPECT_EQ(dm.dmOrientation, DMORIENT_LANDSCAPE);
    GlobalFree(r.hDevMode);
    GlobalFree(r.hDevNames);
    // This fixture does not manage the printer list as PrintTest does, so the test restores it
    // itself.
    unsetenv("VELLACORD_PRINTERS");
    comdlg::ReloadPrinters();
}

}  // namespace
