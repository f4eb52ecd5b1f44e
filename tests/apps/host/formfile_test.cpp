// Form files: loading through ReadProperties, problems reported by line while the rest loads,
// and saving that round-trips.
#include <gmock/gmock.h>

#include "tests/apps/host/host_runner.h"

namespace host_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Fixture for loading and saving form files. It registers the probe server for each test, because
// the forms below create VellacordTest.HostProbe controls.
class HostFormFiles : public HostTest {
  protected:
    void SetUp() override {
        HostTest::SetUp();
        RegisterProbe();
    }
};

// Exercises the different kinds of entry: extender properties, the control's own ones, a nested
// Font block and indexed list items. The second probe gives no Extender.Left, and one label is
// named "caption" like a property, so defaults and name lookup are covered too.
constexpr const char* kForm = R"(Begin VB.Form Main
   Caption = "Probe form"
   ClientWidth = 4800
   ClientHeight = 3600
   Begin VellacordTest.HostProbe first
      Extender.Left = 150
      Extender.Top = 150
      Extender.Width = 1500
      Extender.Height = 600
      Extender.ToolTipText = "the first"
      Caption = "First"
      Value = 7
      BeginProperty Font
         Name = "Arial"
         Size = 10
         Weight = 700
      EndProperty
   End
   Begin VellacordTest.HostProbe second
      Extender.Top = 900
      Caption = "Second"
      Colour = 65280
   End
   Begin VB.Label caption
      Extender.Left = 150
      Extender.Top = 1800
      Caption = "A label"
   End
   Begin VB.ListBox items
      Extender.Left = 2000
      Extender.Top = 1800
      List(0) = "one"
      List(1) = "two"
      ListIndex = 1
   End
End
)";

// Loads the form and reads the values back through a script, which shows that they reached the
// controls and were not merely parsed.
TEST_F(HostFormFiles, LoadsThroughReadProperties) {
    std::string form = Write("main.frm", kForm);
    Result r = Script(
        "get first.Caption\nget first.Value\nget first.ToolTipText\nget first.Width\n"
        "get second.Caption\nget second.Left\nget caption.Caption\npixel second 1 1\n"
        "get items.List(1)\nget items.ListIndex\n",
        form);
    ASSERT_EQ(r.status, 0) << r.err;
    // Problems carry the file name and a line, so the absence of "main.frm:" means that no line
    // was complained about.
    EXPECT_THAT(r.err, Not(HasSubstr("main.frm:")));
    std::vector<std::string> results;
    // Events fired during loading or reading are left out, so the list below holds only the
    // script's answers, in order.
    for (const auto& line : r.Lines())
        if (line.rfind("event ", 0) != 0) results.push_back(line);
    // second.Left was not in the file and takes the default 120. Colour 65280 is hex FF00, with
    // red in the lowest byte, so the pixel is pure green, #00FF00.
    EXPECT_THAT(results, ElementsAre("first.Caption = \"First\"", "first.Value = 7",
                                     "first.ToolTipText = \"the first\"", "first.Width = 1500",
                                     "second.Caption = \"Second\"", "second.Left = 120",
                                     "caption.Caption = \"A label\"", "second(1,1) = #00FF00",
                                     "items.List(1) = \"two\"", "items.ListIndex = 1"));
}

TEST_F(HostFormFiles, ProblemsAreReportedByLineAndTheRestLoads) {
    std::string form = Write("broken.frm", R"(Begin VB.Form Main
   Begin VellacordTest.HostProbe good1
      Caption = "One"
   End
   Begin VellacordTest.HostProbe bad
      Caption = "Bad"
      Value = "not a number"
   End
   Begin Vellacord.NoSuchControl ghost
      Caption = "Boo"
   End
   this line means nothing
   Begin VellacordTest.HostProbe good2
      Caption = "Two"
      Value = "unterminated
   End
End
)");
    Result r =
        Script("get good1.Caption\nget bad.Caption\nget bad.Value\nget good2.Caption\n", form);
    // Problems in a form do not fail the run; the script still ends with status 0.
    ASSERT_EQ(r.status, 0) << r.err;
    // bad exists and keeps its Caption although its Value was refused, and that Value stays at 0.
    // good2 comes after every earlier fault and still loads.
    EXPECT_THAT(r.Lines(), ElementsAre("good1.Caption = \"One\"", "bad.Caption = \"Bad\"",
                                       "bad.Value = 0", "good2.Caption = \"Two\""));
    EXPECT_THAT(r.err, HasSubstr("broken.frm:7: bad.Value"));
    EXPECT_THAT(r.err, HasSubstr("broken.frm:9: cannot create Vellacord.NoSuchControl ghost"));
    EXPECT_THAT(r.err, HasSubstr("broken.frm:12: not understood"));
    EXPECT_THAT(r.err, HasSubstr("broken.frm:15: bad value for Value"));
}

TEST_F(HostFormFiles, DamagedStructureNeverCrashes) {
    // The cases cover surplus and missing End lines, nameless blocks, invalid sizes and picture
    // data, an unknown extender property, a duplicate name, an enormous form and plain garbage.
    const char* damaged[] = {
        "End\nEnd\n",
        "Begin VellacordTest.HostProbe a\n",
        "Begin\nBeginProperty Font\nEndProperty\nEnd\n",
        "Begin VellacordTest.HostProbe a\nBeginProperty Font\n  Size = -3\n  Colour = 1\nEnd\n",
        ("Begin VellacordTest.HostProbe a\n  Icon = Picture \"!!!\"\n  Extender.Width = -5\n"
         "  Extender.Nope = 1\nEnd\n"),
        "Begin VellacordTest.HostProbe a\nEnd\nBegin VellacordTest.HostProbe a\nEnd\n",
        "Begin VB.Form F\n  ClientWidth = 999999999\nEnd\n",
        "\x01\x02\xff garbage = = =\n",
    };
    int n = 0;
    for (const char* text : damaged) {
        // The counter gives each case a file of its own.
        std::string form = Write("damaged" + std::to_string(n++) + ".frm", text);
        Result r = Script("objects\n", form);
        // Two things are required of each case: the host survives to run the script, and it
        // reports at least one problem with the file name. The input is printed on failure to tell
        // the cases apart.
        EXPECT_EQ(r.status, 0) << text << "\n" << r.err;
        EXPECT_THAT(r.err, HasSubstr(".frm:")) << text;
    }
}

// Saves the form, then saves the result again. The hand-written text is not itself the yardstick,
// since saving may lay it out differently.
TEST_F(HostFormFiles, SaveRoundTrips) {
    std::string form = Write("main.frm", kForm);
    Result first = Host({"save", form, "-o", Path("saved.frm")});
    ASSERT_EQ(first.status, 0) << first.err;
    Result second = Host({"save", Path("saved.frm")});
    ASSERT_EQ(second.status, 0) << second.err;
    Result original = Host({"save", form});
    // Saving the saved file must give the same text as saving the original, so nothing is lost or
    // altered by loading the host's own output.
    EXPECT_EQ(second.out, original.out);
    EXPECT_THAT(second.out, HasSubstr("Begin VellacordTest.HostProbe first\n"));
    EXPECT_THAT(second.out, HasSubstr("      Extender.ToolTipText = \"the first\"\n"));
    // The nested block is matched with its indentation: six spaces for BeginProperty and nine for
    // the values inside it.
    EXPECT_THAT(second.out, HasSubstr("      BeginProperty Font\n         Name = \"Arial\"\n"));
    EXPECT_THAT(second.out, HasSubstr("Begin VB.Label caption\n"));
    // The items are expected on consecutive lines in index order, which a reload needs to fill the
    // list in the same order.
    EXPECT_THAT(second.out, HasSubstr("      List(0) = \"one\"\n      List(1) = \"two\"\n"));
}

TEST_F(HostFormFiles, PicturesStandInlineAsBase64) {
    // A 2 x 1 24-bit BMP: blue, then white.
    std::string bmp =
        "Qk0+AAAAAAAAADYAAAAoAAAAAgAAAAEAAAABABgAAAAAAAgAAAATCwAAEwsAAAAAAAAAAAAA/wAA////AAA=";
    std::string form =
        Write("picture.frm", "Begin VB.Image img\n  Picture = Picture \"" + bmp + "\"\nEnd\n");
    Result r = Script("pixel img 0 0\npixel img 1 0\n", form);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(r.err, Not(HasSubstr("picture.frm:")));
    // Reading both pixels also checks the order of the color bytes and the left-to-right order of
    // the row; swapped bytes would turn the blue one red.
    EXPECT_THAT(r.Lines(), ElementsAre("img(0,0) = #0000FF", "img(1,0) = #FFFFFF"));
    Result saved = Host({"save", form});
    ASSERT_EQ(saved.status, 0) << saved.err;
    // The same base64 text must come back, so the picture is stored as the bytes that were loaded
    // and not encoded anew.
    EXPECT_THAT(saved.out, HasSubstr("Picture = Picture \"" + bmp + "\""));
}

}  // namespace
}  // namespace host_test
