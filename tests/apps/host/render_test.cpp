// render writes what the screen shows of the form; show puts the same picture in a real window.
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

#include "tests/apps/host/host_runner.h"

namespace host_test {
namespace {

using ::testing::HasSubstr;

// In the 0x00RRGGBB order of Image. A form that names no colour of its own is filled with it.
constexpr uint32_t kButtonFace = 0xD4D0C8;

class HostRendering : public HostTest {
  protected:
    void SetUp() override {
        // This override hides the base class's set-up from the test framework, so it has to be
        // called by hand, before the rest.
        HostTest::SetUp();
        RegisterProbe();
        // 320 x 240 pixels; the probe at (10, 20) pixels, 100 x 40.
        m_form = Write("small.frm", R"(Begin VB.Form Small
   ClientWidth = 4800
   ClientHeight = 3600
   Begin VellacordTest.HostProbe p1
      Extender.Left = 150
      Extender.Top = 300
      Extender.Width = 1500
      Extender.Height = 600
   End
End
)");
    }
    std::string m_form;
};

TEST_F(HostRendering, RenderWritesTheFormAsPng) {
    Result r = Host({"render", m_form, "-o", Path("out.png")});
    ASSERT_EQ(r.status, 0) << r.err;
    auto image = ReadPng(Path("out.png"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 320);
    EXPECT_EQ(image->height, 240);
    // Outside the probe, so this is the form's own colour.
    EXPECT_EQ(image->At(5, 5), kButtonFace);
    EXPECT_EQ(image->At(10, 20), 0xFF0000u);
    // The last pixel inside: 10 + 100 - 1 across and 20 + 40 - 1 down. The next check is one pixel
    // further both ways, so an edge that is off by one fails one of the two.
    EXPECT_EQ(image->At(109, 59), 0xFF0000u);
    EXPECT_EQ(image->At(110, 60), kButtonFace);
}

TEST_F(HostRendering, RenderNamesThePngAfterTheForm) {
    // Without -o the picture goes to the form's path with .png as its extension, here small.png.
    Result r = Host({"render", m_form, "--time", "100", "--screen", "200x100"});
    ASSERT_EQ(r.status, 0) << r.err;
    auto image = ReadPng(Path("small.png"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 200);  // the screen clips the form
    EXPECT_EQ(image->height, 100);
}

TEST_F(HostRendering, GalleryRendersWithoutProblemsAndRoundTrips) {
    const std::string gallery = std::string(VELLACORD_SOURCE_DIR) + "/examples/gallery.frm";
    // The screen is larger than the form's 1560 x 1160, so nothing is clipped and the two pictures
    // compared below hold the whole form.
    Result r = Host({"render", gallery, "-o", Path("gallery.png"), "--screen", "1600x1200"});
    ASSERT_EQ(r.status, 0) << r.err;
    // A problem in the form would be printed with status 0, so the status alone is not enough.
    EXPECT_EQ(r.err, "");
    auto image = ReadPng(Path("gallery.png"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 1560);
    EXPECT_EQ(image->height, 1160);
    Result first = Host({"save", gallery, "-o", Path("saved.frm")});
    ASSERT_EQ(first.status, 0) << first.err;
    // Saves what the first save wrote, so whatever the host writes must also be something it can
    // read. The comparison is by pixels, as the text need not match the hand-written gallery.
    Result second = Host({"save", Path("saved.frm"), "-o", Path("again.frm")});
    ASSERT_EQ(second.status, 0) << second.err;
    Result rendered =
        Host({"render", Path("again.frm"), "-o", Path("again.png"), "--screen", "1600x1200"});
    ASSERT_EQ(rendered.status, 0) << rendered.err;
    auto again = ReadPng(Path("again.png"));
    ASSERT_TRUE(again);
    EXPECT_EQ(image->pixels, again->pixels);
}

TEST_F(HostRendering, APngOfAHugeControlHoldsWhatTheScreenShows) {
    // 150 twips are 10 pixels, and a height of 2000000000 twips is over 133 million. The `get` at
    // the end checks that the script outlives the picture.
    Result r = Script(
        "new VellacordTest.HostProbe p1 150 150\n"
        "set p1.Height 2000000000\n"
        "png p1 \"" +
        Path("huge.png") +
        "\"\n"
        "get p1.Left\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(r.Lines(), ::testing::Contains(HasSubstr("p1.Left = ")));
    auto image = ReadPng(Path("huge.png"));
    ASSERT_TRUE(image);
    // The default screen is 768 rows high and the control starts at row 10, so 758 rows are left.
    EXPECT_EQ(image->height, 768 - 10);
}

TEST_F(HostRendering, ScriptsWritePngsAndLoadPictures) {
    // A 2 x 1 24-bit BMP: blue, then white.
    const unsigned char bmp[] = {'B', 'M', 62, 0, 0, 0, 0,   0, 0, 0,   54,  0,   0,  0, 40, 0,
                                 0,   0,   2,  0, 0, 0, 1,   0, 0, 0,   1,   0,   24, 0, 0,  0,
                                 0,   0,   8,  0, 0, 0, 0,   0, 0, 0,   0,   0,   0,  0, 0,  0,
                                 0,   0,   0,  0, 0, 0, 255, 0, 0, 255, 255, 255, 0,  0};
    // The length is given because the array is full of zeros, at the first of which a plain C
    // string would end. The 62 bytes are 54 of headers and one row: 2 pixels of 3 bytes, padded
    // from 6 to 8, each pixel in the order blue, green, red.
    Write("two.bmp", std::string(reinterpret_cast<const char*>(bmp), sizeof bmp));
    Result r = Script(
        "new VellacordTest.HostProbe p1 150 150\n"
        "png p1 \"" +
        Path("p1.png") +
        "\"\n"
        "png screen \"" +
        Path("screen.png") +
        "\"\n"
        "new Image img 3000 3000\n"
        "setref img.Picture picture \"" +
        Path("two.bmp") +
        "\"\n"
        "pixel img 0 0\npixel img 1 0\n"
        "setref img.Picture picture \"" +
        Path("missing.bmp") + "\"\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // The missing file is an error line in the output, and the exit status is still 0.
    EXPECT_THAT(r.Lines(), ::testing::ElementsAre("img(0,0) = #0000FF", "img(1,0) = #FFFFFF",
                                                  HasSubstr("error img.Picture 53")));
    auto control = ReadPng(Path("p1.png"));
    ASSERT_TRUE(control);
    // The probe's designed extent of 1200 x 480 twips.
    EXPECT_EQ(control->width, 80);
    EXPECT_EQ(control->height, 32);
    EXPECT_EQ(control->At(40, 16), 0xFF0000u);
    auto screen = ReadPng(Path("screen.png"));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->width, 1024);
    EXPECT_EQ(screen->height, 768);
    // The control's first pixel, at 150 twips from both edges.
    EXPECT_EQ(screen->At(10, 10), 0xFF0000u);
}

TEST_F(HostRendering, ShowWithoutADisplaySaysSo) {
    // Both variables are removed, so the result is the same on a machine that has a display.
    Result r = Host({"show", m_form}, "", {}, {"DISPLAY", "WAYLAND_DISPLAY"});
    EXPECT_EQ(r.status, 2);
    EXPECT_THAT(r.err, HasSubstr("no display"));
}

TEST_F(HostRendering, ShowUnderXvfbMatchesRender) {
    // A non-zero status from the shell means that the program is not found, and the test is
    // skipped, not failed.
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
    Result rendered = Host({"render", m_form, "-o", Path("render.png")});
    ASSERT_EQ(rendered.status, 0) << rendered.err;
    // The display stack (libdbus, the X client libraries) keeps allocations to the end of the
    // process; the sanitizer build's leak check would count them against the host.
    const char* asan = std::getenv("ASAN_OPTIONS");
    // A copy, as the setenv below may invalidate the pointer that getenv gave.
    std::string saved = asan ? asan : "";
    ::setenv("ASAN_OPTIONS", (saved + (saved.empty() ? "" : ":") + "detect_leaks=0").c_str(), 1);
    // The child inherits the changed variable. It is put back right after this call, before the
    // ASSERT that could leave the test, so later tests never see it. A depth of 24 bits keeps the
    // colours exact for the comparison.
    Result shown = Host({"show", m_form, "--screenshot", Path("shot.png"), "--after", "300"}, "",
                        {"xvfb-run", "-a", "-s", "-screen 0 1024x768x24"});
    if (asan)
        ::setenv("ASAN_OPTIONS", saved.c_str(), 1);
    else
        ::unsetenv("ASAN_OPTIONS");
    ASSERT_EQ(shown.status, 0) << shown.err;
    auto a = ReadPng(Path("render.png"));
    auto b = ReadPng(Path("shot.png"));
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->width, b->width);
    ASSERT_EQ(a->height, b->height);
    EXPECT_EQ(a->pixels, b->pixels);
}

}  // namespace
}  // namespace host_test
