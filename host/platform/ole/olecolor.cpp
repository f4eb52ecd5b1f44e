/*
 * Turns an automation colour into a COLORREF by switching on its top byte, writing the result only
 * once the value has resolved.
 */
#include "host/platform/ole/olecolor.h"

#include "host/platform/user/draw/draw.h"

HRESULT OleTranslateColor(uint32_t oleColor, HPALETTE /*palette*/, COLORREF* out) {
    COLORREF result = 0;
    switch (oleColor >> 24) {
        case 0x00:
            result = oleColor;
            break;
        case 0x02:  // a palette-relative RGB: with no palettes it is the RGB value itself
            result = oleColor & 0x00FFFFFF;
            break;
        case 0x80: {
            int index = SystemColorIndex(oleColor);
            // The index is the low 24 bits, hence never negative; 0x80000005 gives 5.
            if (index >= kSystemColorCount) return E_INVALIDARG;
            result = GetSysColor(index);
            break;
        }
        default:
            return E_INVALIDARG;
    }
    if (out) *out = result;
    return S_OK;
}
