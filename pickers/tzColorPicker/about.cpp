// fzColPikAbout: the About form, a fixed dialog with the control's picture, a line of text and
// a Close button that is also the form's cancel button.
#include "host/base/numbers.h"
#include "host/platform/gdi/gdi.h"
#include "host/platform/user/draw/draw.h"
#include "host/runtime/intrinsics/buttons.h"
#include "host/runtime/intrinsics/form.h"
#include "host/runtime/intrinsics/windowless.h"
#include "pickers/tzColorPicker/colorpicker.h"

namespace colpik {

namespace {

// The control's picture: a swatch and its drop button over a few palette cells, drawn once.
runtime::PictureRef PickerPicture() {
    constexpr int kWidth = 48, kHeight = 64;
    constexpr COLORREF kCells[] = {0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFF00FF};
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
    fill({0, 0, kWidth, kHeight}, 0xC8D0D4);
    RECT picker{4, 4, kWidth - 4, 20};
    fill(picker, 0xFFFFFF);
    DrawEdge(dc, &picker, EDGE_SUNKEN, BF_RECT);
    fill({7, 7, kWidth - 18, 17}, 0x0000FF);
    RECT button{kWidth - 16, 6, kWidth - 6, 18};
    DrawEdge(dc, &button, EDGE_RAISED, BF_RECT);
    for (int i = 0; i < 6; ++i) {
        RECT cell{6 + (i % 3) * 13, 26 + (i / 3) * 13, 6 + (i % 3) * 13 + 11,
                  26 + (i / 3) * 13 + 11};
        fill(cell, kCells[i]);
        DrawEdge(dc, &cell, BDR_SUNKENOUTER, BF_RECT);
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    return runtime::StdPicture::FromBitmap(bitmap);
}

int Pixels(double twips, double twipsPerPixel) {
    return static_cast<int>(base::RoundHalfEven(twips / twipsPerPixel));
}

}  // namespace

const char* const kAboutCaption = "About Color Picker";

runtime::intrinsics::FormRef NewAboutForm() {
    using namespace runtime::intrinsics;
    // 3885 x 1320 twips is the client area, which the frame surrounds.
    auto form = Form::New("fzColPikAbout", Pixels(3885, runtime::TwipsPerPixelX()),
                          Pixels(1320, runtime::TwipsPerPixelY()));
    form->SetBorderStyle(3);
    form->SetShowInTaskbar(false);
    form->SetCaption(kAboutCaption);
    form->SetEventHandler([](Form& self, const std::string& event, runtime::CallArgs) {
        if (event != "Load") return;
        self.Host().SetAutoRedraw(true);
        runtime::Placement image{
            .name = "Image1", .left = 120, .top = 120, .width = 810, .height = 1080};
        auto picture = Create<Image>(self.Host(), image);
        picture->SetBorderStyle(1);
        picture->SetStretch(true);
        picture->SetPicture(PickerPicture());
        runtime::Placement text{
            .name = "Label1", .left = 1080, .top = 120, .width = 2685, .height = 600};
        auto label = Create<Label>(self.Host(), text);
        label->SetCaption(
            "tzColorPicker 1.0"
            "\r\n"
            "A drop-down colour picker.");
        runtime::Placement close{
            .name = "cmdClose", .left = 2640, .top = 825, .width = 1125, .height = 375};
        auto button = Create<CommandButton>(self.Host(), close);
        button->SetCaption("Close");
        button->SetCancel(true);
        std::weak_ptr<base::Object> weakForm = self.shared_from_this();
        button->SetEventHandler([weakForm](Intrinsic&, const std::string& e, runtime::CallArgs) {
            auto owner = std::dynamic_pointer_cast<Form>(weakForm.lock());
            if (owner && e == "Click") owner->Unload();
        });
    });
    return form;
}

void tzColorPicker::About() {
    auto keepAlive = shared_from_this();
    NewAboutForm()->Show(1);
}

}  // namespace colpik
