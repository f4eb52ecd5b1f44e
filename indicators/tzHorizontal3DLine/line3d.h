// tzHorizontal3DLine: an etched separator. It draws nothing itself: its frame Frame1, without
// a caption, is as wide as the control and 5 twips taller, so that the frame's etched border
// shows across the control. The height is held at 130 twips.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "host/runtime/errors.h"  // before usercontrol.h, whose templates use it
#include "host/runtime/intrinsics/containers.h"
#include "host/runtime/usercontrol.h"

namespace line3d {

// Event ids of the event interface.
namespace event {
constexpr int32_t kDblClick = 1;
constexpr int32_t kClick = 2;
constexpr int32_t kMouseUp = 3;
constexpr int32_t kMouseMove = 4;
constexpr int32_t kMouseDown = 5;
}  // namespace event

class tzHorizontal3DLine : public runtime::UserControl {
  public:
    tzHorizontal3DLine();

    static const runtime::ClassDesc& Class();
    const runtime::ClassDesc& Describe() const override { return Class(); }

    // ---- Interface ----
    void ReDrawFrame();
    OLE_COLOR FrameBackColor() const;
    void SetFrameBackColor(OLE_COLOR value);
    int32_t MaskColorValue() const { return m_maskColor; }
    void SetMaskColorValue(int32_t value);

    runtime::intrinsics::Frame& Frame1() const { return *m_frame; }

  protected:
    void Initialize() override;
    void InitProperties() override;
    void ReadProperties(runtime::PropertyBag& bag) override;
    void WriteProperties(runtime::PropertyBag& bag) override;
    void Resize() override;

  private:
    void FrameEvent(const std::string& name, runtime::CallArgs args);

    int32_t m_maskColor = 0;
    std::shared_ptr<runtime::intrinsics::Frame> m_frame;
};

}  // namespace line3d
