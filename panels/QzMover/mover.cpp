// QzMover's member table, the drag and persistence.
#include "panels/QzMover/mover.h"

#include "host/runtime/intrinsics/globals.h"

namespace mover {

namespace {

constexpr float kFaceExtent = 405;  // twips, in the designer and at run time alike
constexpr const char* kMovingEventPresentName = "MovingEventPresent";
constexpr int32_t kInformationOk = 64;  // vbInformation + vbOKOnly

}  // namespace

QzMover::QzMover() {
    SetDesignedExtent(kFaceExtent, kFaceExtent);
    SetScaleMode(runtime::kScalePixels);
}

void QzMover::AboutBox() {
    runtime::intrinsics::Globals()->MsgBox("QzMover: drags the controls of a form with the mouse.",
                                           kInformationOk, base::Variant("QzMover user control"));
}

void QzMover::CaptureObject(float& coordinateX, float& coordinateY) {
    m_grabX = coordinateX;
    m_grabY = coordinateY;
    m_captured = true;
}

void QzMover::ReleaseTargetObject() {
    m_captured = false;
}

void QzMover::MoveObject(base::ObjectRef& target, float& xWhenMouseMove, float& yWhenMouseMove,
                         bool& moveByX, bool& moveByY, int32_t& minX, int32_t& maxX, float& minY,
                         float& maxY) {
    if (!m_captured) return;
    if (moveByX) {
        m_newLeft = static_cast<float>(runtime::GetProperty(target, "Left").ToDouble() +
                                       xWhenMouseMove - m_grabX);
    }
    if (moveByY) {
        m_newTop = static_cast<float>(runtime::GetProperty(target, "Top").ToDouble() +
                                      yWhenMouseMove - m_grabY);
    }
    // Limits hold whether or not the axis moves. MinX above MaxX ends at MaxX.
    if (m_newLeft < static_cast<double>(minX) && minX != maxX) m_newLeft = static_cast<float>(minX);
    if (m_newLeft > static_cast<double>(maxX) && maxX != minX) m_newLeft = static_cast<float>(maxX);
    if (m_newTop < minY && minY != maxY) m_newTop = minY;
    if (m_newTop > maxY && maxY != minY) m_newTop = maxY;
    if (moveByX) runtime::PutProperty(target, "Left", base::Variant(m_newLeft));
    if (moveByY) runtime::PutProperty(target, "Top", base::Variant(m_newTop));
    if (m_movingEventPresent) RaiseEvent(kEventMoving, target);
}

void QzMover::SetMovingEventPresent(bool value) {
    m_movingEventPresent = value;
    PropertyChanged(kMovingEventPresentName);
}

void QzMover::Resize() {
    SetExtent(kFaceExtent, kFaceExtent);
}

void QzMover::InitProperties() {
    m_movingEventPresent = false;
}

void QzMover::ReadProperties(runtime::PropertyBag& bag) {
    m_movingEventPresent = bag.ReadBool(kMovingEventPresentName, false);
}

void QzMover::WriteProperties(runtime::PropertyBag& bag) {
    bag.WriteBoolean(kMovingEventPresentName, m_movingEventPresent, false);
}

// ---- the member table ----

namespace {

using namespace runtime;
using M = QzMover;

// An optional argument by reference with its default.
ParamDesc OptionalByRef(std::string name, TypeDesc type, base::Variant defaultValue) {
    ParamDesc p = Optional(std::move(name), std::move(type), std::move(defaultValue));
    p.byRef = true;
    return p;
}

std::vector<MemberDesc> Interface() {
    return {
        Method("AboutBox", kDispidAboutBox, &M::AboutBox),
        Method("CaptureObject", 0x60030001, &M::CaptureObject,
               {ByRefParam("CoordinateX", Single()), ByRefParam("CoordinateY", Single())}),
        Method("ReleaseTargetObject", 0x60030002, &M::ReleaseTargetObject),
        Method("MoveObject", 0x60030003, &M::MoveObject,
               {ByRefParam("Target", ObjectType()), ByRefParam("XWhenMouseMove", Single()),
                ByRefParam("YWhenMouseMove", Single()),
                OptionalByRef("MoveByX", Boolean(), base::Variant::FromBool(true)),
                OptionalByRef("MoveByY", Boolean(), base::Variant::FromBool(true)),
                OptionalByRef("MinX", Long(), base::Variant(int32_t{0})),
                OptionalByRef("MaxX", Long(), base::Variant(int32_t{0})),
                OptionalByRef("MinY", Single(), base::Variant(0.0f)),
                OptionalByRef("MaxY", Single(), base::Variant(0.0f))}),
        Get("MovingEventPresent", 0x68030000, &M::MovingEventPresent, Boolean()),
        Put("MovingEventPresent", 0x68030000, &M::SetMovingEventPresent,
            {Param("New_MovingEventPresent", Boolean())}),
    };
}

}  // namespace

const runtime::ClassDesc& QzMover::Class() {
    static const runtime::ClassDesc desc = [] {
        runtime::ClassDesc d;
        d.name = "QzMover";
        d.progId = "Vellacord.QzMover";
        d.members = Interface();
        d.events = {Event("Moving", kEventMoving, {Param("Target", ObjectType())})};
        d.create = [] { return std::make_shared<QzMover>(); };
        return d;
    }();
    return desc;
}

VC_REGISTER_CLASS(QzMover::Class());

}  // namespace mover
