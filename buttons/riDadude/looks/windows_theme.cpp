// The WindowsTheme look: the visual styles' own push button. Without visual styles the
// pipeline draws the button's NonThemeStyle look in its place.
#include "buttons/riDadude/looks/look.h"
#include "host/platform/theme/theme.h"
#include "host/platform/user/draw/draw.h"

namespace ridadude {

bool VisualStylesAvailable(HWND hwnd) {
    HTHEME theme = OpenThemeData(hwnd, L"Button");
    if (!theme) return false;
    CloseThemeData(theme);
    return true;
}

void DrawWindowsTheme(LookCanvas& canvas) {
    canvas.SetSurfaceBackColor(GetSysColor(COLOR_BTNFACE));
    const int32_t state =
        canvas.ButtonState() == 1 && canvas.HasFocus() ? PBS_DEFAULTED : canvas.ButtonState();
    HTHEME theme = OpenThemeData(canvas.Window(), L"Button");
    if (!theme) return;  // the styles went away since the look was chosen: a plain face
    const RECT client = canvas.ClientRect();
    DrawThemeBackground(theme, canvas.SurfaceDC(), BP_PUSHBUTTON, state, &client, &client);
    CloseThemeData(theme);
}

}  // namespace ridadude
