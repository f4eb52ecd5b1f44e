#include "buttons/riDadude/looks/look.h"
#include "buttons/riDadude/looks/look_common.h"
#include "buttons/riDadude/primitives.h"

namespace ridadude {

void DrawMacOSXNormal(LookCanvas&) {}
void DrawMacOSXDefault(LookCanvas&) {}
void DrawMacOSXPressed(LookCanvas&) {}
void DrawMacOSX(LookCanvas& canvas) {
    const int32_t state = canvas.ButtonState();
    if (state == 3) return DrawMacOSXPressed(canvas);
    if (state == 2 || canvas.HasFocus()) return DrawMacOSXDefault(canvas);
    DrawMacOSXNormal(canvas);
}

}  // namespace ridadude
