// render writes what the screen shows of the form; show puts the same picture in a real window.
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

#include "tests/apps/host/host_runner.h"

namespace host_test {
namespace {

using ::testing::HasSubstr;

constexpr uint32_t kButtonFace = 0xD4D0C8;

class HostRendering : public HostTest {
  protected:
    void SetUp() override {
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
    EXPECT_EQ(image->At(5, 5), kButtonFace);
    EXPECT_EQ(image->At(10, 20), 0xFF0000u);
    EXPECT_EQ(image->At(109, 59), 0xFF0000u);
    EXPECT_EQ(image->At(110, 60), kButtonFace);
}

TEST_F(HostRendering, RenderNamesThePngAfterTheForm) {
    Result r = Host({"render", m_form, "--time", "100", "--screen", "200x100"});
    ASSERT_EQ(r.status, 0) << r.err;
    auto image = ReadPng(Path("small.png"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 200);  // the screen clips the form
    EXPECT_EQ(image->height, 100);
}

TEST_F(HostRendering, GalleryRendersWithoutProblemsAndRoundTrips) {
    const std::string gallery = std::string(VELLACORD_SOURCE_DIR) + "/examples/gallery.frm";
    Result r = Host({"render", gallery, "-o", Path("gallery.png")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    auto image = ReadPng(Path("gallery.png"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 1000);
    EXPECT_EQ(image->height, 600);
    Result first = Host({"save", gallery, "-o", Path("saved.frm")});
    ASSERT_EQ(first.status, 0) << first.err;
    Result second = Host({"save", Path("saved.frm"), "-o", Path("again.frm")});
    ASSERT_EQ(second.status, 0) << second.err;
    Result rendered = Host({"render", Path("again.frm"), "-o", Path("again.png")});
    ASSERT_EQ(rendered.status, 0) << rendered.err;
    auto again = ReadPng(Path("again.png"));
    ASSERT_TRUE(again);
    EXPECT_EQ(image->pixels, again->pixels);
}

TEST_F(HostRendering, ShowWithoutADisplaySaysSo) {
    Result r = Host({"show", m_form}, "", {}, {"DISPLAY", "WAYLAND_DISPLAY"});
    EXPECT_EQ(r.status, 2);
    EXPECT_THAT(r.err, HasSubstr("no display"));
}

TEST_F(HostRendering, ShowUnderXvfbMatchesRender) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
    Result rendered = Host({"render", m_form, "-o", Path("render.png")});
    ASSERT_EQ(rendered.status, 0) << rendered.err;
    // The display stack (libdbus, the X client libraries) keeps allocations to the end of the
    // process; the sanitizer build's leak check would count them against the host.
    const char* asan = std::getenv("ASAN_OPTIONS");
    std::string saved = asan ? asan : "";
    ::setenv("ASAN_OPTIONS", (saved + (saved.empty() ? "" : ":") + "detect_leaks=0").c_str(), 1);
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
