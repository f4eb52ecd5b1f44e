#include <gtest/gtest.h>
#include <cstdio>
#include "tests/buttons/smartbuttons/tysmartbutton_fixture.h"
namespace smartbuttons_test {
TEST_F(TySmartButtonTest, Dump) {
    auto e = PlaceButton("b");
    auto b = Button(e);
    b->PutCaption("");
    b->PutPicture(SolidPicture(32, 32, 0xFF0000));
    auto im = ImageOf(*b);
    for (int y = 0; y < 40; y += 1) { for (int x = 60; x < 70; ++x) printf("%06x ", im->Pixel(x,y)&0xffffff); printf("\n"); }
    printf("pict %f %f\n", b->PICT().ScaleWidth(), b->PICT().ScaleHeight());
    auto pim = gdi::SurfaceOfDC(b->PICT().hDC());
    printf("pict px %06x %06x\n", pim->Pixel(0,0), pim->Pixel(31,31));
}
}
