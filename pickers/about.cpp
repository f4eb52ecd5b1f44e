#include "pickers/about.h"

#include "host/platform/gdi/gdi.h"
#include "host/runtime/intrinsics/buttons.h"
#include "host/runtime/intrinsics/intrinsic.h"
#include "host/runtime/intrinsics/windowless.h"

namespace pickers {

using namespace runtime::intrinsics;

FormRef NewAboutDialog(const std::string& name, double width, double height,
                       const std::string& caption) {
    // The client area is the size given; the frame surrounds it.
    auto form = Form::New(name, PixelsOf(width, false), PixelsOf(height, true));
    form->SetBorderStyle(3);
    form->SetShowInTaskbar(false);
    form->SetCaption(caption);
    return form;
}

runtime::PictureRef DrawnPicture(int width, int height, const std::function<void(HDC)>& draw) {
    HDC screen = GetDC(0);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HDC dc = CreateCompatibleDC(screen);
    ReleaseDC(0, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    draw(dc);
    SelectObject(dc, old);
    DeleteDC(dc);
    return runtime::StdPicture::FromBitmap(bitmap);
}

void AddAboutPicture(Form& form, const runtime::Placement& placement, runtime::PictureRef picture) {
    auto image = Create<Image>(form.Host(), placement);
    image->SetBorderStyle(1);
    image->SetStretch(true);
    image->SetPicture(std::move(picture));
}

void AddCloseButton(Form& form, const runtime::Placement& placement, const std::string& caption) {
    auto button = Create<CommandButton>(form.Host(), placement);
    button->SetCaption(caption);
    button->SetCancel(true);
    std::weak_ptr<base::Object> weakForm = form.shared_from_this();
    button->SetEventHandler([weakForm](Intrinsic&, const std::string& e, runtime::CallArgs) {
        auto owner = std::dynamic_pointer_cast<Form>(weakForm.lock());
        if (owner && e == "Click") owner->Unload();
    });
}

}  // namespace pickers
