// StdPicture: the runtime's picture object (IPictureDisp), LoadPicture and SavePicture.
// A picture owns its GDI handle and deletes it when the last reference goes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/platform/win32_types.h"
#include "host/runtime/dispatch.h"

namespace runtime {

constexpr int32_t kDispidPictureHandle = 0;
constexpr int32_t kDispidPictureHPal = 2;
constexpr int32_t kDispidPictureType = 3;
constexpr int32_t kDispidPictureWidth = 4;
constexpr int32_t kDispidPictureHeight = 5;
constexpr int32_t kDispidPictureRender = 6;

// Picture types (PICTYPE_*).
constexpr int16_t kPictureNone = 0;
constexpr int16_t kPictureBitmap = 1;
constexpr int16_t kPictureIcon = 3;

constexpr int32_t kErrFileNotFound = 53;
constexpr int32_t kErrPathFileAccess = 75;
constexpr int32_t kErrInvalidPicture = 481;

class StdPicture : public Dispatchable {
  public:
    StdPicture() = default;
    ~StdPicture() override;
    StdPicture(const StdPicture&) = delete;
    StdPicture& operator=(const StdPicture&) = delete;

    static std::shared_ptr<StdPicture> Empty();
    // Takes ownership of `bitmap` / `icon`; `data` is the original file, kept for storage.
    static std::shared_ptr<StdPicture> FromBitmap(HBITMAP bitmap, std::vector<uint8_t> data = {});
    static std::shared_ptr<StdPicture> FromIcon(HICON icon, std::vector<uint8_t> data = {});
    // A bitmap with a 1-bit transparency mask (set bits transparent, the bitmap black there);
    // the picture owns both.
    static std::shared_ptr<StdPicture> FromMaskedBitmap(HBITMAP bitmap, HBITMAP mask,
                                                        std::vector<uint8_t> data = {});

    int32_t Handle() const { return static_cast<int32_t>(m_handle); }
    int32_t HPal() const { return 0; }
    int16_t Type() const { return m_type; }
    int32_t Width() const;   // HIMETRIC
    int32_t Height() const;  // HIMETRIC
    int PixelWidth() const { return m_pixelWidth; }
    int PixelHeight() const { return m_pixelHeight; }
    bool IsEmpty() const { return m_handle == 0; }
    const std::vector<uint8_t>& Data() const { return m_data; }
    // The transparency mask of a bitmap picture, 0 when it is opaque.
    HBITMAP MaskHandle() const { return m_mask; }

    // Draws the picture into (x, y, cx, cy) pixels of `hdc` from the source rectangle in
    // HIMETRIC, whose y runs upwards: (0, Height, Width, -Height) is the whole picture.
    void Render(int32_t hdc, int32_t x, int32_t y, int32_t cx, int32_t cy, int32_t xSrc,
                int32_t ySrc, int32_t cxSrc, int32_t cySrc, const base::Variant& bounds);
    // Draws the source pixel rectangle stretched into the destination with `rop` (bitmaps) or
    // through the mask (icons). A masked bitmap leaves the destination untouched where it is
    // transparent, whatever `rop` is.
    void Draw(HDC hdc, int x, int y, int cx, int cy, int sx, int sy, int scx, int scy,
              DWORD rop) const;

    static const ClassDesc& Class();
    const ClassDesc& Describe() const override { return Class(); }

  private:
    void DrawMasked(HDC hdc, int x, int y, int cx, int cy, int sx, int sy, int scx, int scy,
                    DWORD rop) const;

    int16_t m_type = kPictureNone;
    uint32_t m_handle = 0;
    HBITMAP m_mask = 0;
    int m_pixelWidth = 0;
    int m_pixelHeight = 0;
    std::vector<uint8_t> m_data;
};

using PictureRef = std::shared_ptr<StdPicture>;

int32_t PixelsToHimetric(int pixels);
double HimetricToPixels(double himetric);

// LoadPicture: "" gives the empty picture (Handle 0, not Nothing); a missing file error 53;
// anything but a regular file error 75; data that is no picture error 481; a picture that does
// not fit in memory (or a file past the picture file limit) error 7.
PictureRef LoadPicture(const std::string& file);
PictureRef LoadPictureData(const std::vector<uint8_t>& data);
// SavePicture: the original file data when there is one, else a 24-bit BMP of the bitmap.
// Error 380 for the empty picture, 481 for an icon without data.
void SavePicture(const PictureRef& picture, const std::string& file);
// A 24-bit BMP file of `bitmap`.
std::vector<uint8_t> EncodeBmp(HBITMAP bitmap);

}  // namespace runtime
