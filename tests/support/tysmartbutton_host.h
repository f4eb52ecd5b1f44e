// Places tySmartButtons on the test form.
#pragma once

#include "buttons/tySmartButton/tySmartButton.h"
#include "tests/support/smartbutton_host.h"

namespace smartbuttons_test {

class TySmartButtonTest : public SmartButtonHost {
  protected:
    // 100 x 40 pixels unless told otherwise.
    runtime::ExtenderRef PlaceButton(const std::string& name,
                                     runtime::PropertyBag* storage = nullptr, float width = 1500,
                                     float height = 600) {
        // The sizes are in twips: at 15 twips a pixel, 1500 by 600 gives 100 by 40.
        return PlaceControl("Vellacord.tySmartButton", name, storage, 0, 0, width, height);
    }
    static std::shared_ptr<smartbuttons::tySmartButton> Button(const runtime::ExtenderRef& e) {
        // Unchecked cast, valid only for extenders made by PlaceButton.
        return std::static_pointer_cast<smartbuttons::tySmartButton>(e->ControlObject());
    }
    static uint32_t PixelAt(const runtime::ExtenderRef& e, int x, int y) {
        // Reads the control's persistent image rather than the screen, so x and y count from the
        // image's own corner.
        return ImageOf(*Button(e))->Pixel(x, y);
    }
};

}  // namespace smartbuttons_test
