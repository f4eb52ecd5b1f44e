// SplitPanel's member table: the dispatch interface in slot order (each get before its put,
// every put by reference) and the event interface.
#include "panels/SplitPanel/splitpanel.h"

namespace splitpanel {

namespace {

using namespace runtime;
using S = SplitPanel;

std::vector<MemberDesc> GetPut(MemberDesc get, MemberDesc put) {
    return {std::move(get), std::move(put)};
}

std::vector<MemberDesc> Interface() {
    return Table({
        GetPut(Get("Control1", 0x68030009, &S::Control1, ObjectType()),
               PutRef("Control1", 0x68030009, &S::SetControl1,
                      {ByRefParam("New_Control1", ObjectType())})),
        GetPut(Get("Control2", 0x68030008, &S::Control2, ObjectType()),
               PutRef("Control2", 0x68030008, &S::SetControl2,
                      {ByRefParam("New_Control2", ObjectType())})),
        GetPut(Get("MinPanelSize", 0x68030007, &S::MinPanelSize, Long()),
               Put("MinPanelSize", 0x68030007, &S::SetMinPanelSize,
                   {ByRefParam("New_MinPanelSize", Long())})),
        GetPut(Get("Horizontal", 0x68030006, &S::Horizontal, Boolean()),
               Put("Horizontal", 0x68030006, &S::SetHorizontal,
                   {ByRefParam("New_Horizontal", Boolean())})),
        GetPut(Get("SnapToEdge", 0x68030005, &S::SnapToEdge, Boolean()),
               Put("SnapToEdge", 0x68030005, &S::SetSnapToEdge,
                   {ByRefParam("New_SnapToEdge", Boolean())})),
        GetPut(Get("SplitterWidth", 0x68030004, &S::SplitterWidth, Long()),
               Put("SplitterWidth", 0x68030004, &S::SetSplitterWidth,
                   {ByRefParam("New_SplitterWidth", Long())})),
        GetPut(Get("Position", 0x68030003, &S::Position, Long()),
               Put("Position", 0x68030003, &S::SetPosition, {ByRefParam("New_Position", Long())})),
        GetPut(Get("BackColor", 0x68030002, &S::PanelBackColor, Colour()),
               Put("BackColor", 0x68030002, &S::SetPanelBackColor,
                   {ByRefParam("New_BackColor", Colour())})),
        GetPut(Get("DragColor", 0x68030001, &S::DragColor, Colour()),
               Put("DragColor", 0x68030001, &S::SetDragColor,
                   {ByRefParam("New_DragColor", Colour())})),
        GetPut(Get("Snapped", 0x68030000, &S::Snapped, Integer()),
               Put("Snapped", 0x68030000, &S::SetSnapped, {ByRefParam("New_Snapped", Integer())})),
    });
}

std::vector<MemberDesc> Events() {
    return {Event("Change", kEventChange, {Param("Position", Long())})};
}

}  // namespace

const runtime::ClassDesc& SplitPanel::Class() {
    static const runtime::ClassDesc desc = [] {
        runtime::ClassDesc d;
        d.name = "SplitPanel";
        d.progId = "Vellacord.SplitPanel";
        d.members = Interface();
        d.events = Events();
        d.create = [] { return std::make_shared<SplitPanel>(); };
        return d;
    }();
    return desc;
}

VC_REGISTER_CLASS(SplitPanel::Class());

}  // namespace splitpanel
