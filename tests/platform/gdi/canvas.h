// A white surface with a DC on it, and a check that a test leaves no GDI object behind.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "host/platform/gdi/dc.h"
#include "host/platform/gdi/gdi.h"
#include "host/platform/gdi/surface.h"

namespace gdi::testing {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

struct Canvas {
    std::shared_ptr<Surface> surface;
    HDC dc = 0;
    Canvas(int width, int height, COLORREF fill = kWhite)
        : surface(std::make_shared<Surface>(width, height, PixelFromColorRef(fill))),
          dc(CreateSurfaceDC(surface)) {}
    ~Canvas() { DeleteDC(dc); }
    COLORREF At(int x, int y) const { return ColorRefFromPixel(surface->Pixel(x, y)); }
    // The pixels of colour c, as (x, y) pairs.
    std::set<std::pair<int, int>> PixelsOf(COLORREF c) const {
        std::set<std::pair<int, int>> out;
        for (int y = 0; y < surface->Height(); ++y)
            for (int x = 0; x < surface->Width(); ++x)
                if (At(x, y) == c) out.insert({x, y});
        return out;
    }
};

// Asserts at the end of each test that every object it made is gone again.
class LeakFree : public ::testing::Test {
  protected:
    void SetUp() override { m_before = LiveObjectCounts(); }
    void TearDown() override { EXPECT_EQ(LiveObjectCounts().Total(), m_before.Total()); }

  private:
    ObjectCounts m_before;
};

// Selects an object for the lifetime of the guard and deletes it afterwards.
class Selected {
  public:
    Selected(HDC dc, HGDIOBJ object)
        : m_dc(dc), m_object(object), m_old(SelectObject(dc, object)) {}
    ~Selected() {
        SelectObject(m_dc, m_old);
        DeleteObject(m_object);
    }

  private:
    HDC m_dc;
    HGDIOBJ m_object, m_old;
};

}  // namespace gdi::testing
