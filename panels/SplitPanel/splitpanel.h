// SplitPanel: divides its area between two host controls with a bar that the user drags. The
// host assigns the controls at run time (Control1 left or above, Control2 right or below); the
// panel moves and sizes them and the bar between them, and hides one of them while the bar is
// snapped to an edge.
//
// members.cpp holds the member table, splitpanel.cpp the accessors, the layout, the drag and
// persistence.
#pragma once

#include <cstdint>
#include <memory>

#include "host/runtime/errors.h"  // before usercontrol.h, whose templates use it
#include "host/runtime/intrinsics/containers.h"
#include "host/runtime/usercontrol.h"

namespace splitpanel {

constexpr int32_t kEventChange = 1;

// Snapped: where the bar sits.
enum SnapEdge : int16_t {
    kNotSnapped = 0,
    kSnappedStart = 1,  // Control1 hidden
    kSnappedEnd = 2,    // Control2 hidden
};

class SplitPanel : public runtime::UserControl {
  public:
    SplitPanel();

    static const runtime::ClassDesc& Class();
    const runtime::ClassDesc& Describe() const override { return Class(); }

    // ---- Properties ----
    base::ObjectRef Control1() const { return m_control1; }
    void SetControl1(base::ObjectRef value);
    base::ObjectRef Control2() const { return m_control2; }
    void SetControl2(base::ObjectRef value);
    int32_t MinPanelSize() const { return m_minPanelSize; }
    void SetMinPanelSize(int32_t value);
    bool Horizontal() const { return m_horizontal; }
    void SetHorizontal(bool value);
    bool SnapToEdge() const { return m_snapToEdge; }
    void SetSnapToEdge(bool value);
    int32_t SplitterWidth() const { return m_splitterWidth; }
    void SetSplitterWidth(int32_t value);
    int32_t Position() const { return m_position; }
    void SetPosition(int32_t value);
    uint32_t PanelBackColor() const { return BackColor(); }
    void SetPanelBackColor(uint32_t value);
    uint32_t DragColor() const { return m_dragColor; }
    void SetDragColor(uint32_t value);
    int16_t Snapped() const { return m_snapped; }
    void SetSnapped(int16_t value);

    // ---- Handlers ----
    void Initialize() override;
    void InitProperties() override;
    void ReadProperties(runtime::PropertyBag& bag) override;
    void WriteProperties(runtime::PropertyBag& bag) override;
    void Resize() override;
    void Terminate() override;

    // ---- For tests ----
    bool DragActive() const { return m_dragActive; }
    std::shared_ptr<runtime::intrinsics::PictureBox> Bar() const { return m_bar; }

  private:
    void CreateDesign();
    runtime::intrinsics::PictureBox& TheBar() const;
    // The host's controls are moved late-bound; from Resize an error of one Move is skipped,
    // from a put it goes back to the caller.
    enum class MoveErrors { Raise, Skip };
    void Layout(MoveErrors errors = MoveErrors::Raise);
    void ApplyVisibility();
    void PlacePosition(float extent);
    void ApplyDesignBorder();
    // The extent the bar runs across: ScaleHeight when horizontal, ScaleWidth otherwise.
    float Extent() const;
    void BarEvent(const std::string& event, runtime::CallArgs args);
    void BarMouseDown(int16_t button);
    void BarMouseMove(float x, float y);
    void BarMouseUp(int16_t button);

    base::ObjectRef m_control1;
    base::ObjectRef m_control2;
    int32_t m_minPanelSize = 0;
    bool m_horizontal = false;
    bool m_snapToEdge = false;
    int32_t m_splitterWidth = 0;
    int32_t m_position = 0;
    uint32_t m_dragColor = 0;
    int16_t m_snapped = 0;
    bool m_dragActive = false;

    std::shared_ptr<runtime::intrinsics::PictureBox> m_bar;
};

}  // namespace splitpanel
