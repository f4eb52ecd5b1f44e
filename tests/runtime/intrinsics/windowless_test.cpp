// Windowless controls painted and hit where they are now: after a move or a resize, a change of
// the holder's scale, hiding, removal and a change of z-order, and beneath a control that
// covers them.
#include "host/runtime/intrinsics/windowless.h"
#include "host/runtime/intrinsics/containers.h"
#include "tests/runtime/intrinsics/fixture.h"

namespace intrinsics_test {
namespace {

using namespace runtime::intrinsics;

constexpr uint32_t kWhite = 0xFFFFFF, kRed = 0xFF0000, kGreen = 0x00FF00;

class Windowless : public IntrinsicHost {
  protected:
    void SetUp() override {
        IntrinsicHost::SetUp();
        form->SetScaleMode(runtime::kScalePixels);
        form->SetBackColor(0x00FFFFFF);
        Fill();
    }

    // Controls out of the way in the corner of `inside` (or of the form), so that a paint of a
    // few cells looks them up by place rather than going through all of them.
    void Fill(ChildHost* inside = nullptr) {
        for (int i = 0; i < 12; ++i) Patch("Filler", 396, 296, 2, 2, 0x00FFFFFF, inside);
    }

    // An opaque label without a caption in `colour` (0xBBGGRR) at pixels of its holder.
    std::shared_ptr<Label> Patch(const std::string& name, float left, float top, float width,
                                 float height, OLE_COLOR colour, ChildHost* inside = nullptr) {
        auto label = Add<Label>(name, left, top, width, height, inside);
        label->SetCaption("");
        label->SetBackColor(colour);
        return label;
    }

    // A borderless picture box over the form's client pixels [0, 300) x [0, 300), its children
    // in pixels too, so that their pixels are the form's.
    std::shared_ptr<PictureBox> Box() {
        auto box = Add<PictureBox>("Picture1", 0, 0, 300, 300);
        box->SetBorderStyle(0);
        box->Surface().SetScaleMode(runtime::kScalePixels);
        box->Surface().SetBackColor(0x00FFFFFF);
        return box;
    }
};

TEST_F(Windowless, AMovedOrResizedControlPaintsAtItsNewPlaceAndNotAtTheOld) {
    struct Case {
        const char* what;
        float left, top, width, height;  // the new place; the old is (10, 10) 20 x 20
        POINT now;                       // inside the new place only
        POINT vacated;                   // inside the old place only
    } cases[] = {
        {"a step within one cell", 34, 10, 20, 20, {45, 15}, {12, 15}},
        {"across cells", 200, 150, 20, 20, {205, 155}, {15, 15}},
        {"wider", 10, 10, 120, 20, {100, 15}, {0, 0}},
        {"smaller", 10, 10, 5, 5, {12, 12}, {20, 20}},
    };
    for (bool inBox : {false, true}) {
        std::shared_ptr<PictureBox> box = inBox ? Box() : nullptr;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (inBox ? " in a picture box" : " on the form"));
            auto label = Patch("Label1", 10, 10, 20, 20, 0x000000FF, box.get());
            ASSERT_EQ(ScreenPixel(15, 15), kRed);
            label->Move(c.left, c.top, c.width, c.height);
            EXPECT_EQ(ScreenPixel(c.now.x, c.now.y), kRed);
            if (c.vacated.x || c.vacated.y) {
                EXPECT_EQ(ScreenPixel(c.vacated.x, c.vacated.y), kWhite);
            }
            // And the mouse finds it where it is.
            events.clear();
            ClickAt(inBox ? box->Window() : form->ContainerWindow(), c.now.x, c.now.y);
            EXPECT_EQ(Count("Label1.Click"), 1);
            label->Destroy();
            EXPECT_EQ(ScreenPixel(c.now.x, c.now.y), kWhite);
        }
        if (box) box->Destroy();
    }
}

TEST_F(Windowless, AChangeOfTheHoldersScaleMovesItsControls) {
    auto label = Patch("Label1", 20, 20, 10, 10, 0x000000FF);
    ASSERT_EQ(ScreenPixel(25, 25), kRed);
    form->Scale(0.0f, 0.0f, 200.0f, 150.0f);  // two pixels a unit on the 400 x 300 form
    label->Refresh();                         // its new place only
    EXPECT_EQ(ScreenPixel(50, 50), kRed);
    form->Refresh();
    EXPECT_EQ(ScreenPixel(25, 25), kWhite);
    label->Destroy();
    form->SetScaleMode(runtime::kScalePixels);

    // A user scale follows the holder's size: a picture box that grows moves its children.
    auto box = Box();
    box->Surface().Scale(0.0f, 0.0f, 100.0f, 100.0f);
    box->Move(0, 0, 100, 100);
    Fill(box.get());
    auto child = Patch("Label2", 50, 50, 10, 10, 0x0000FF00, box.get());
    ASSERT_EQ(ScreenPixel(55, 55), kGreen);
    box->Move(0, 0, 200, 200);
    child->Refresh();
    EXPECT_EQ(ScreenPixel(110, 110), kGreen);
    EXPECT_EQ(ScreenPixel(55, 55), kWhite);
}

TEST_F(Windowless, HiddenRemovedAndRestackedControls) {
    auto a = Patch("A", 0, 0, 50, 50, 0x000000FF);
    auto b = Patch("B", 0, 0, 50, 50, 0x0000FF00);
    EXPECT_EQ(ScreenPixel(5, 5), kGreen);
    b->ZOrder(1);  // to the back
    EXPECT_EQ(ScreenPixel(5, 5), kRed);
    ClickAt(form->ContainerWindow(), 5, 5);
    EXPECT_EQ(Count("A.Click"), 1);
    a->SetVisible(false);
    EXPECT_EQ(ScreenPixel(5, 5), kGreen);
    ClickAt(form->ContainerWindow(), 5, 5);
    EXPECT_EQ(Count("B.Click"), 1);
    a->SetVisible(true);
    EXPECT_EQ(ScreenPixel(5, 5), kRed);
    a->Destroy();
    EXPECT_EQ(ScreenPixel(5, 5), kGreen);
    b->ZOrder(0);
    auto c = Patch("C", 0, 0, 50, 50, 0x00FF0000);  // placed last: on top
    EXPECT_EQ(ScreenPixel(5, 5), 0x0000FFu);
    c->ZOrder(1);
    EXPECT_EQ(ScreenPixel(5, 5), kGreen);
}

TEST_F(Windowless, WhatLiesBeneathShowsWhereNoOpaqueControlCoversIt) {
    auto bottom = Patch("Bottom", 0, 0, 100, 100, 0x000000FF);
    auto cover = Patch("Cover", 20, 20, 20, 20, 0x0000FF00);
    auto clear = Patch("Clear", 60, 60, 20, 20, 0x0000FF00);
    clear->SetBackStyle(0);
    form->Refresh();
    EXPECT_EQ(ScreenPixel(10, 10), kRed);    // beside the cover
    EXPECT_EQ(ScreenPixel(30, 30), kGreen);  // the cover
    EXPECT_EQ(ScreenPixel(70, 70), kRed);    // through the transparent one
    cover->Refresh();                        // a paint of the cover's box alone
    EXPECT_EQ(ScreenPixel(30, 30), kGreen);
    clear->Refresh();
    EXPECT_EQ(ScreenPixel(70, 70), kRed);
    cover->SetVisible(false);
    EXPECT_EQ(ScreenPixel(30, 30), kRed);
}

TEST_F(Windowless, AControlLargerThanTheFormRepaintsWhereAnotherLeft) {
    auto large = Patch("Large", -300, -300, 1000, 1000, 0x000000FF);
    auto small = Patch("Small", 10, 10, 20, 20, 0x0000FF00);
    ASSERT_EQ(ScreenPixel(15, 15), kGreen);
    small->Move(100, 100, 20, 20);
    EXPECT_EQ(ScreenPixel(15, 15), kRed);
    EXPECT_EQ(ScreenPixel(105, 105), kGreen);
    ClickAt(form->ContainerWindow(), 300, 200);
    EXPECT_EQ(Count("Large.Click"), 1);
}

}  // namespace
}  // namespace intrinsics_test
