// QzMover: lets the user drag a host control with the mouse. Invisible at run time, it draws
// nothing; the host calls CaptureObject on the target's mouse down, MoveObject on each of its
// mouse moves and ReleaseTargetObject on its mouse up.
#pragma once

#include <cstdint>

#include "host/runtime/errors.h"  // before usercontrol.h, whose templates use it
#include "host/runtime/usercontrol.h"

namespace mover {

constexpr int32_t kEventMoving = 1;

class QzMover : public runtime::UserControl {
  public:
    QzMover();

    static const runtime::ClassDesc& Class();
    const runtime::ClassDesc& Describe() const override { return Class(); }

    // ---- Members ----
    void AboutBox();
    void CaptureObject(float& coordinateX, float& coordinateY);
    void ReleaseTargetObject();
    // Moves `target` by the pointer's offset from the grab point, within the limits; a pair of
    // equal limits means no limit on that axis.
    void MoveObject(base::ObjectRef& target, float& xWhenMouseMove, float& yWhenMouseMove,
                    bool& moveByX, bool& moveByY, int32_t& minX, int32_t& maxX, float& minY,
                    float& maxY);
    bool MovingEventPresent() const { return m_movingEventPresent; }
    void SetMovingEventPresent(bool value);

    // ---- Handlers ----
    void InitProperties() override;
    void ReadProperties(runtime::PropertyBag& bag) override;
    void WriteProperties(runtime::PropertyBag& bag) override;
    void Resize() override;

    // ---- For tests ----
    bool Captured() const { return m_captured; }
    float NewLeft() const { return m_newLeft; }
    float NewTop() const { return m_newTop; }

  private:
    bool m_captured = false;
    float m_grabX = 0;
    float m_grabY = 0;
    float m_newLeft = 0;
    float m_newTop = 0;
    bool m_movingEventPresent = false;
};

}  // namespace mover
