/*
 * Prints a button's caption rectangle after a series of caption and font changes, for comparing
 * the steps by eye.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include "tests/buttons/smartbuttons/tysmartbutton_fixture.h"
namespace smartbuttons_test {
TEST_F(TySmartButtonTest, Dump) {
    auto e = PlaceButton("b");
    auto b = Button(e);
    b->PutCaption("MMMMMM");
    auto r = b->CaptionRect(); printf("%ld %ld %ld %ld\n", (long)r.left,(long)r.top,(long)r.right,(long)r.bottom);
    // Bold and size are set on the font object itself, not through a property of the button, so
    // the printed rectangles show whether the layout follows such a change.
    b->GetFont()->SetBold(true);
    r = b->CaptionRect(); printf("%ld %ld %ld %ld\n", (long)r.left,(long)r.top,(long)r.right,(long)r.bottom);
    b->GetFont()->SetSize(16);
    r = b->CaptionRect(); printf("%ld %ld %ld %ld size %f %f\n", (long)r.left,(long)r.top,(long)r.right,(long)r.bottom, b->Font()->Size(), b->GetFont()->Size());
    b->Refresh();
    r = b->CaptionRect(); printf("%ld %ld %ld %ld\n", (long)r.left,(long)r.top,(long)r.right,(long)r.bottom);
    b->PutCaption("MMMMMM M");
    r = b->CaptionRect(); printf("%ld %ld %ld %ld\n", (long)r.left,(long)r.top,(long)r.right,(long)r.bottom);
}
}
