// fzColPikAbout: the About form, a fixed dialog with the control's picture, a line of text and
// a Close button that is also the form's cancel button.
#include "pickers/about.h"
#include "host/platform/user/draw/draw.h"
#include "host/runtime/intrinsics/paint.h"
#include "host/runtime/intrinsics/windowless.h"
#include "pickers/tzColorPicker/colorpicker.h"

namespace colpik {

namespace {

// The control's picture: a swatch and its drop button over a few palette cells, drawn once.
runtime::PictureRef PickerPicture() {
    constexpr int kWidth = 48, kHeight = 64;
    constexpr COLORREF kCells[] = {0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFF00FF};
    return pickers::DrawnPicture(kWidth, kHeight, [&](HDC dc) {
        using runtime::intrinsics::paint::Fill;
        Fill(dc, {0, 0, kWidth, kHeight}, 0xC8D0D4);
        RECT picker{4, 4, kWidth - 4, 20};
        Fill(dc, picker, 0xFFFFFF);
        DrawEdge(dc, &picker, EDGE_SUNKEN, BF_RECT);
        Fill(dc, {7, 7, kWidth - 18, 17}, 0x0000FF);
        RECT button{kWidth - 16, 6, kWidth - 6, 18};
        DrawEdge(dc, &button, EDGE_RAISED, BF_RECT);
        for (int i = 0; i < 6; ++i) {
            RECT cell{6 + (i % 3) * 13, 26 + (i / 3) * 13, 6 + (i % 3) * 13 + 11,
                      26 + (i / 3) * 13 + 11};
            Fill(dc, cell, kCells[i]);
            DrawEdge(dc, &cell, BDR_SUNKENOUTER, BF_RECT);
        }
    });
}

}  // namespace

const char* const kAboutCaption = "About Color Picker";

runtime::intrinsics::FormRef NewAboutForm() {
    using namespace runtime::intrinsics;
    auto form = pickers::NewAboutDialog("fzColPikAbout", 3885, 1320, kAboutCaption);
    form->SetEventHandler([](Form& self, const std::string& event, runtime::CallArgs) {
        if (event != "Load") return;
        self.Host().SetAutoRedraw(true);
        pickers::AddAboutPicture(
            self, {.name = "Image1", .left = 120, .top = 120, .width = 810, .height = 1080},
            PickerPicture());
        runtime::Placement text{
            .name = "Label1", .left = 1080, .top = 120, .width = 2685, .height = 600};
        auto label = Create<Label>(self.Host(), text);
        label->SetCaption(
            "tzColorPicker 1.0"
            "\r\n"
            "A drop-down colour picker.");
        pickers::AddCloseButton(
            self, {.name = "cmdClose", .left = 2640, .top = 825, .width = 1125, .height = 375},
            "Close");
    });
    return form;
}

void tzColorPicker::About() {
    auto keepAlive = shared_from_this();
    NewAboutForm()->Show(1);
}

}  // namespace colpik
