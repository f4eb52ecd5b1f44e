// fzDDCalcAbout: the About form, a fixed dialog with the control's picture and a Close button
// that is also the form's cancel button.
#include "pickers/about.h"
#include "host/platform/user/draw/draw.h"
#include "host/runtime/intrinsics/paint.h"
#include "pickers/tzDDCalculator/calculator.h"

namespace ddcalc {

namespace {

// The control's picture: a calculator with its display and keys, drawn once.
runtime::PictureRef CalculatorPicture() {
    // Sizes are in pixels. The body is inset by 2 on each side, which leaves a frame of the first
    // fill visible around it.
    constexpr int kWidth = 58, kHeight = 106;
    return pickers::DrawnPicture(kWidth, kHeight, [](HDC dc) {
        using runtime::intrinsics::paint::Fill;
        Fill(dc, {0, 0, kWidth, kHeight}, 0x808080);
        RECT body{2, 2, kWidth - 2, kHeight - 2};
        Fill(dc, body, 0xC0C0C0);
        DrawEdge(dc, &body, EDGE_RAISED, BF_RECT);
        RECT display{7, 7, kWidth - 7, 25};
        Fill(dc, display, 0xC8F0D8);
        DrawEdge(dc, &display, EDGE_SUNKEN, BF_RECT);
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 4; ++column) {
                // Keys are 9 by 11 pixels on a pitch of 11 by 14. The last one, row 4 and column
                // 3, runs from (40, 88) to (49, 99) and so stays inside the body, which ends at
                // (56, 104).
                RECT key{7 + column * 11, 32 + row * 14, 7 + column * 11 + 9, 32 + row * 14 + 11};
                Fill(dc, key, row == 4 && column >= 2 ? 0x4080FF : 0xE0E0E0);
                DrawEdge(dc, &key, BDR_RAISEDINNER, BF_RECT);
            }
        }
    });
}

}  // namespace

const char* const kAboutCaption = "About tzDDCalculator 1.0";

runtime::intrinsics::FormRef NewAboutForm() {
    using runtime::intrinsics::Form;
    auto form = pickers::NewAboutDialog("fzDDCalcAbout", 5580, 1860, kAboutCaption);
    // The handler is given the form as self and captures nothing, so the form holds no reference
    // to itself. The contents are added when Load arrives, not at creation.
    form->SetEventHandler([](Form& self, const std::string& event, runtime::CallArgs) {
        if (event != "Load") return;
        self.Host().SetAutoRedraw(true);
        pickers::AddAboutPicture(
            self, {.name = "Image1", .left = 120, .top = 120, .width = 920, .height = 1650},
            CalculatorPicture());
        pickers::AddCloseButton(
            self, {.name = "cmdClose", .left = 4015, .top = 1260, .width = 1455, .height = 375},
            "&Close");
    });
    return form;
}

void tzDDCalculator::About() {
    // Show(1) is modal and handles messages until the dialog closes; this reference keeps the
    // control alive should its last other owner let go meanwhile.
    auto keepAlive = shared_from_this();
    NewAboutForm()->Show(1);
}

}  // namespace ddcalc
