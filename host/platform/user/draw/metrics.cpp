// System metrics of the classic look at 96 dpi. The screen size is a setting; the metrics that
// derive from it (full screen, maximised, virtual screen) follow it.
#include <array>
#include <cstddef>

#include "host/platform/user/draw/draw.h"

namespace user::draw {
namespace {

using Metrics = std::array<int, kSystemMetricCount>;

constexpr Metrics DefaultMetrics() {
    // Value-initialised, so a metric not listed below reads as 0. Those that Derived computes are
    // left out on purpose: their slots count only once SetSystemMetric has filled them.
    Metrics m{};
    m[SM_CXSCREEN] = 1024;
    m[SM_CYSCREEN] = 768;
    m[SM_CXVSCROLL] = 16;
    m[SM_CYHSCROLL] = 16;
    m[SM_CYCAPTION] = 19;
    m[SM_CXBORDER] = 1;
    m[SM_CYBORDER] = 1;
    m[SM_CXFIXEDFRAME] = 3;
    m[SM_CYFIXEDFRAME] = 3;
    m[SM_CYVTHUMB] = 16;
    m[SM_CXHTHUMB] = 16;
    m[SM_CXICON] = 32;
    m[SM_CYICON] = 32;
    m[SM_CXCURSOR] = 32;
    m[SM_CYCURSOR] = 32;
    m[SM_CYMENU] = 19;
    m[SM_MOUSEPRESENT] = 1;
    m[SM_CYVSCROLL] = 16;
    m[SM_CXHSCROLL] = 16;
    m[SM_CXMIN] = 112;
    m[SM_CYMIN] = 27;
    m[SM_CXSIZE] = 18;
    m[SM_CYSIZE] = 18;
    m[SM_CXFRAME] = 4;
    m[SM_CYFRAME] = 4;
    m[SM_CXMINTRACK] = 112;
    m[SM_CYMINTRACK] = 27;
    m[SM_CXDOUBLECLK] = 4;
    m[SM_CYDOUBLECLK] = 4;
    m[SM_CXICONSPACING] = 75;
    m[SM_CYICONSPACING] = 75;
    m[SM_CMOUSEBUTTONS] = 3;
    m[SM_CXEDGE] = 2;
    m[SM_CYEDGE] = 2;
    m[SM_CXSMICON] = 16;
    m[SM_CYSMICON] = 16;
    m[SM_CYSMCAPTION] = 16;
    m[SM_CXSMSIZE] = 15;
    m[SM_CYSMSIZE] = 15;
    m[SM_CXMENUSIZE] = 18;
    m[SM_CYMENUSIZE] = 18;
    m[SM_CXMINIMIZED] = 160;
    m[SM_CYMINIMIZED] = 24;
    m[SM_CXDRAG] = 4;
    m[SM_CYDRAG] = 4;
    m[SM_CXMENUCHECK] = 13;
    m[SM_CYMENUCHECK] = 13;
    m[SM_MOUSEWHEELPRESENT] = 1;
    m[SM_CMONITORS] = 1;
    m[SM_CXFOCUSBORDER] = 1;
    m[SM_CYFOCUSBORDER] = 1;
    return m;
}

Metrics g_metrics = DefaultMetrics();

// Does no range check; MetricValue checks an index from outside before it gets here.
int Stored(int index) {
    return g_metrics[static_cast<size_t>(index)];
}

// Metrics that follow the screen size unless a test set them itself.
bool Derived(int index, int* value) {
    // Read from the live table on each call, so a new screen size shows at once: setting
    // SM_CXSCREEN to 800 makes SM_CXMAXIMIZED 800 + 2 * 4 = 808. `value` is written only when the
    // result is true.
    const int cx = Stored(SM_CXSCREEN), cy = Stored(SM_CYSCREEN);
    const int frame = Stored(SM_CXFRAME);
    switch (index) {
        case SM_CXFULLSCREEN:
            *value = cx;
            return true;
        // The screen height less one caption: 768 - 19 = 749 by default.
        case SM_CYFULLSCREEN:
            *value = cy - Stored(SM_CYCAPTION);
            return true;
        case SM_CXMAXTRACK:
        case SM_CXVIRTUALSCREEN:
            *value = index == SM_CXMAXTRACK ? cx + 2 * frame : cx;
            return true;
        case SM_CYMAXTRACK:
        case SM_CYVIRTUALSCREEN:
            *value = index == SM_CYMAXTRACK ? cy + 2 * frame : cy;
            return true;
        case SM_CXMAXIMIZED:
            *value = cx + 2 * frame;
            return true;
        case SM_CYMAXIMIZED:
            *value = cy + 2 * frame;
            return true;
        default:
            return false;
    }
}

// Kept apart from the values because no number can mark a slot as unset: 0 is a legitimate
// override.
std::array<bool, kSystemMetricCount> g_overridden{};

}  // namespace

// Setting a derived metric pins it: later changes of the screen size no longer move it until the
// reset. An index out of range is ignored.
void SetSystemMetric(int index, int value) {
    if (index < 0 || index >= kSystemMetricCount) return;
    g_metrics[static_cast<size_t>(index)] = value;
    g_overridden[static_cast<size_t>(index)] = true;
}

// Both arrays have to be reset together. With a flag left on, a derived metric such as
// SM_CXFULLSCREEN would be read from its default slot and come out as 0.
void ResetMetricsToDefault() {
    g_metrics = DefaultMetrics();
    g_overridden = {};
}

int MetricValue(int index) {
    if (index < 0 || index >= kSystemMetricCount) return 0;
    int value = 0;
    // An override comes first, then the derived value, then the table. An index out of range gives
    // 0, the same as a metric without a value.
    if (!g_overridden[static_cast<size_t>(index)] && Derived(index, &value)) return value;
    return Stored(index);
}

}  // namespace user::draw

int GetSystemMetrics(int index) {
    return user::draw::MetricValue(index);
}
