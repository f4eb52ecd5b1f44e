// The focus rectangle of the check box and the option button: round the caption's text.
#include "host/runtime/intrinsics/buttons.h"
#include "tests/runtime/intrinsics/fixture.h"

namespace intrinsics_test {
namespace {

using runtime::intrinsics::CheckBox;
using runtime::intrinsics::MarkButton;
using runtime::intrinsics::OptionButton;

class MarkFocus : public IntrinsicHost {
  protected:
    // The box, in form pixels, of what the focus changes on a 100 x 20 pixel control at (0, 0).
    template <class T>
    RECT FocusChange(int16_t alignment) {
        auto mark = Add<T>("mark", 0, 0, 1500, 300);
        mark->SetCaption("Hi");
        mark->SetAlignment(alignment);
        user::PumpPending();
        POINT origin{0, 0};
        ClientToScreen(form->ContainerWindow(), &origin);
        auto before = user::ComposeScreen();
        mark->SetFocus();
        user::PumpPending();
        auto after = user::ComposeScreen();
        RECT changed{100, 20, -1, -1};
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 100; ++x) {
                int sx = origin.x + x, sy = origin.y + y;
                if (after->Pixel(sx, sy) == before->Pixel(sx, sy)) continue;
                changed = {std::min<LONG>(changed.left, x), std::min<LONG>(changed.top, y),
                           std::max<LONG>(changed.right, x + 1),
                           std::max<LONG>(changed.bottom, y + 1)};
            }
        }
        mark->Destroy();
        return changed;
    }
};

// The text area begins 4 pixels after the 13-pixel mark (or ends 4 pixels before it); the
// rectangle is a pixel wider than the text on each side and no wider than a short caption.
TEST_F(MarkFocus, TheRectangleSurroundsTheCaptionText) {
    for (int16_t alignment : {0, 1}) {
        for (RECT r : {FocusChange<CheckBox>(alignment), FocusChange<OptionButton>(alignment)}) {
            ASSERT_LT(r.left, r.right) << alignment;
            if (alignment == 0) {
                EXPECT_EQ(r.left, 13 + 4 - 1);
                EXPECT_LT(r.right, 50);
            } else {
                EXPECT_EQ(r.right, 100 - 13 - 4 + 1);
                EXPECT_GT(r.left, 50);
            }
            EXPECT_GT(r.top, 0);  // the text's height, centred, not the control's
            EXPECT_LT(r.bottom, 20);
        }
    }
}

}  // namespace
}  // namespace intrinsics_test
