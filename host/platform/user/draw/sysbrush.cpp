// The system colour brushes: one permanent solid brush per scheme entry, recoloured in place
// when the scheme changes, so a handle kept by a control follows SetSysColors.
#include <array>
#include <cstddef>
#include <memory>

#include "host/platform/gdi/dc.h"
#include "host/platform/user/draw/draw.h"
#include "host/platform/user/draw/scheme.h"

namespace user::draw {
namespace {

struct SystemBrush {
    HBRUSH handle = 0;
    std::shared_ptr<gdi::Brush> brush;
};

std::array<SystemBrush, kSystemColorCount> g_brushes;

void CreateBrushes() {
    for (int i = 0; i < kSystemColorCount; ++i) {
        auto brush = std::make_shared<gdi::Brush>();
        brush->style = BS_SOLID;
        brush->colour = SchemeColor(i);
        g_brushes[static_cast<size_t>(i)] = {gdi::AddStockObject(brush), brush};
    }
}

}  // namespace

void RecolourSystemBrushes() {
    if (!g_brushes[0].handle) return;
    for (int i = 0; i < kSystemColorCount; ++i)
        g_brushes[static_cast<size_t>(i)].brush->colour = SchemeColor(i);
}

}  // namespace user::draw

HBRUSH GetSysColorBrush(int index) {
    using namespace user::draw;
    if (index < 0 || index >= kSystemColorCount) return 0;
    if (!g_brushes[0].handle) CreateBrushes();
    return g_brushes[static_cast<size_t>(index)].handle;
}
