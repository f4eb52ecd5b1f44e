// Surfaces, the screen settings and PNG output.
#include "host/platform/gdi/surface.h"

#include <pixman.h>
#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/platform/gdi/internal.h"

namespace gdi {
namespace {

struct ScreenSettings {
    int width = 1024;
    int height = 768;
    int dpi = 96;
};

ScreenSettings& Screen() {
    static ScreenSettings settings;
    return settings;
}

// The cached screen image, empty until ScreenSurface makes it. It is returned by reference so that
// SetScreenSize can drop it.
std::shared_ptr<Surface>& ScreenImage() {
    static std::shared_ptr<Surface> image;
    return image;
}

}  // namespace

// m_stride takes m_width after the clamp, so owned rows are packed with no gap between them. A
// negative size becomes 0 and leaves an empty image.
Surface::Surface(int width, int height, uint32_t fill)
    : m_width(width > 0 ? width : 0), m_height(height > 0 ? height : 0), m_stride(m_width) {
    m_own.assign(static_cast<size_t>(m_width) * m_height, fill);
    m_memory = m_own.data();
}

// m_own stays empty here; holding `storage` is what keeps `memory` valid for as long as the
// surface lives.
Surface::Surface(int width, int height, uint32_t* memory, int stride, bool bottomUp,
                 std::shared_ptr<void> storage)
    : m_width(width > 0 ? width : 0),
      m_height(height > 0 ? height : 0),
      m_stride(stride),
      m_bottomUp(bottomUp),
      m_memory(memory),
      m_storage(std::move(storage)) {}

// pixman_fill counts its stride in 32-bit words, which matches m_stride. Row order does not matter
// to a uniform fill, so bottom-up memory needs no special case.
void Surface::Fill(uint32_t pixel) {
    if (m_width == 0 || m_height == 0) return;
    pixman_fill(m_memory, m_stride, 32, 0, 0, m_width, m_height, pixel);
}

void SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    Screen().width = width;
    Screen().height = height;
    // The cached image still has the old size, so it is dropped and the next ScreenSurface call
    // makes a new one. Holders of the earlier pointer keep the detached image.
    ScreenImage().reset();
}

void SetLogPixels(int dpi) {
    if (dpi > 0) Screen().dpi = dpi;
}

SIZE ScreenSize() {
    return SIZE{Screen().width, Screen().height};
}
int LogPixels() {
    return Screen().dpi;
}

std::shared_ptr<Surface> ScreenSurface() {
    if (RefusedOffUiThread()) return nullptr;
    auto& image = ScreenImage();
    if (!image) image = std::make_shared<Surface>(Screen().width, Screen().height, 0x3A6EA5);
    return image;
}

// An unknown handle gives the same empty list as an empty region.
std::vector<RECT> RegionRects(HRGN handle) {
    auto region = FindObject<Region>(handle);
    return region ? region->Rects() : std::vector<RECT>{};
}

bool WritePng(const Surface& surface, const std::string& path, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (surface.Width() == 0 || surface.Height() == 0) return fail("empty image");
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return fail("cannot open " + path + ": " + std::strerror(errno));
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        std::fclose(file);
        return fail("out of memory");
    }
    std::vector<uint8_t> row(static_cast<size_t>(surface.Width()) * 3);
    // libpng reports an error by jumping back to this point. `row` is built before it, so the jump
    // skips no destructor.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return fail("cannot write " + path);
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(surface.Width()),
                 static_cast<png_uint_32>(surface.Height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < surface.Height(); ++y) {
        const uint32_t* pixels = surface.Row(y);
        for (int x = 0; x < surface.Width(); ++x) {
            // PNG stores red first: pixel 0x003A6EA5 becomes the bytes 3A, 6E, A5.
            row[3 * x] = static_cast<uint8_t>(pixels[x] >> 16);
            row[3 * x + 1] = static_cast<uint8_t>(pixels[x] >> 8);
            row[3 * x + 2] = static_cast<uint8_t>(pixels[x]);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    // fclose flushes the last buffered bytes, so a full disk may show up only here.
    if (std::fclose(file) != 0) return fail("cannot write " + path);
    return true;
}

}  // namespace gdi
