// Places tySmartButtons on the test form.
#pragma once

#include "buttons/tySmartButton/tySmartButton.h"
#include "tests/buttons/smartbuttons/smartbutton_host.h"

namespace smartbuttons_test {

// Puts live buttons on the test form and reads back what they drew. PlaceButton takes its sizes in
// twips, 15 to a pixel, so 1500 by 600 gives 100 by 40. The handle it returns is what Button and
// PixelAt expect.
class TySmartButtonTest : public SmartButtonHost {
  protected:
    // 100 x 40 pixels unless told otherwise.
    runtime::ExtenderRef PlaceButton(const std::string& name,
                                     runtime::PropertyBag* storage = nullptr, float width = 1500,
                                     float height = 600) {
        runtime::Placement p;
        p.name = name;
        p.left = 0;
        p.top = 0;
        p.width = width;
        p.height = height;
        return form->AddControl("Vellacord.tySmartButton", p, storage);
    }
    static std::shared_ptr<smartbuttons::tySmartButton> Button(const runtime::ExtenderRef& e) {
        // The cast is unchecked, so the handle must belong to a tySmartButton.
        return std::static_pointer_cast<smartbuttons::tySmartButton>(e->ControlObject());
    }
    static uint32_t PixelAt(const runtime::ExtenderRef& e, int x, int y) {
        return ImageOf(*Button(e))->Pixel(x, y);
    }
};

}  // namespace smartbuttons_test
