// fzDDCalcAbout: the About form, a fixed dialog with the control's picture and a Close button
// that is also the form's cancel button.
#include "host/platform/gdi/gdi.h"
#include "host/platform/user/draw/draw.h"
#include "host/runtime/intrinsics/buttons.h"
#include "host/runtime/intrinsics/form.h"
#include "host/runtime/intrinsics/windowless.h"
#include "pickers/tzDDCalculator/calculator.h"
#include "pickers/tzDDCalculator/keypad.h"

namespace ddcalc {

namespace {

// The control's picture: a calculator with its display and keys, drawn once.
runtime::PictureRef CalculatorPicture() {
    constexpr int kWidth = 58, kHeight = 106;
    HDC screen = GetDC(0);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, kWidth, kHeight);
    HDC dc = CreateCompatibleDC(screen);
    ReleaseDC(0, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    auto fill = [&](RECT r, COLORREF colour) {
        HBRUSH brush = CreateSolidBrush(colour);
        FillRect(dc, &r, brush);
        DeleteObject(brush);
    };
    fill({0, 0, kWidth, kHeight}, 0x808080);
    RECT body{2, 2, kWidth - 2, kHeight - 2};
    fill(body, 0xC0C0C0);
    DrawEdge(dc, &body, EDGE_RAISED, BF_RECT);
    RECT display{7, 7, kWidth - 7, 25};
    fill(display, 0xC8F0D8);
    DrawEdge(dc, &display, EDGE_SUNKEN, BF_RECT);
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 4; ++column) {
            RECT key{7 + column * 11, 32 + row * 14, 7 + column * 11 + 9, 32 + row * 14 + 11};
            fill(key, row == 4 && column >= 2 ? 0x4080FF : 0xE0E0E0);
            DrawEdge(dc, &key, BDR_RAISEDINNER, BF_RECT);
        }
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    return runtime::StdPicture::FromBitmap(bitmap);
}

}  // namespace

const char* const kAboutCaption = "About tzDDCalculator 1.0";

runtime::intrinsics::FormRef NewAboutForm() {
    using namespace runtime::intrinsics;
    // 5580 x 1860 twips is the client area, which the frame surrounds.
    auto form = Form::New("fzDDCalcAbout", Rounded(5580 / runtime::TwipsPerPixelX()),
                          Rounded(1860 / runtime::TwipsPerPixelY()));
    form->SetBorderStyle(3);
    form->SetShowInTaskbar(false);
    form->SetCaption(kAboutCaption);
    form->SetEventHandler([](Form& self, const std::string& event, runtime::CallArgs) {
        if (event != "Load") return;
        self.Host().SetAutoRedraw(true);
        runtime::Placement image{
            .name = "Image1", .left = 120, .top = 120, .width = 920, .height = 1650};
        auto picture = Create<Image>(self.Host(), image);
        picture->SetBorderStyle(1);
        picture->SetStretch(true);
        picture->SetPicture(CalculatorPicture());
        runtime::Placement close{
            .name = "cmdClose", .left = 4015, .top = 1260, .width = 1455, .height = 375};
        auto button = Create<CommandButton>(self.Host(), close);
        button->SetCaption("&Close");
        button->SetCancel(true);
        std::weak_ptr<base::Object> weakForm = self.shared_from_this();
        button->SetEventHandler([weakForm](Intrinsic&, const std::string& e, runtime::CallArgs) {
            auto owner = std::dynamic_pointer_cast<Form>(weakForm.lock());
            if (owner && e == "Click") owner->Unload();
        });
    });
    return form;
}

void tzDDCalculator::About() {
    auto keepAlive = shared_from_this();
    NewAboutForm()->Show(1);
}

}  // namespace ddcalc
