// The OBJ_FONT object and the font a device context draws with. Internal to the text area.
#pragma once

#include <memory>
#include <mutex>

#include "host/platform/gdi/dc.h"
#include "host/platform/gdi/text/font_engine.h"

namespace gdi::text {

struct FontObject : GdiObject {
    explicit FontObject(const LOGFONTA& logfont);
    DWORD Type() const override { return OBJ_FONT; }
    int GetObjectData(int size, void* out) const override;
    // Realised on first use.
    FontFace& Face() const;

    LOGFONTA log;

  private:
    mutable std::once_flag m_once;
    mutable std::shared_ptr<FontFace> m_face;
};

// The font selected into `dc`, the stock system font when there is none.
const FontObject& SelectedFont(const DeviceContext& dc);

}  // namespace gdi::text
