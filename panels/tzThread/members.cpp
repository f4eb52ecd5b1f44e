// tzThread's member table: eleven members in slot order, three events and ThreadPriority.
#include "panels/tzThread/tzThread.h"

namespace threadcontrol {

const runtime::ClassDesc& tzThread::Class() {
    using namespace runtime;
    using T = tzThread;
    static const ClassDesc desc = [] {
        ClassDesc d{.name = "tzThread", .progId = "Vellacord.tzThread"};
        const ParamDesc index = Param("Index", Integer());
        // Only True and False act, so the value reaches the control as given.
        const Invoker putThreadEnabled = [](Dispatchable& self, CallArgs args) {
            if (args.size() != 2) base::Raise(450);
            auto& control = dynamic_cast<T&>(self);
            control.PutThreadEnabled(Coerce(args[0].Deref(), Integer()).ToInteger(),
                                     args[1].Deref());
            return base::Variant();
        };
        d.members = {
            Get("Enabled", 0x68030007, &T::GetEnabled, Boolean()),
            Put("Enabled", 0x68030007, &T::PutEnabled, {Param("New_Enabled", Boolean())}),
            Get("hWnd", 0x68030006, &T::GetHwnd, Long()),
            Get("ContainerHwnd", 0x68030005, &T::GetContainerHwnd, Long()),
            Method("Refresh", 0x6003000B, &T::RefreshControl),
            Method("CreateNewThread", 0x6003000E, &T::CreateNewThread,
                   {index, Param("cFunction", Long()),
                    Optional("cPriority", Long(), base::Variant(int32_t{0})),
                    Optional("cEnabled", Boolean(), base::Variant::FromBool(true))},
                   AnyValue()),
            Method("TerminateCurrentThread", 0x6003000F, &T::TerminateCurrentThread, {index},
                   AnyValue()),
            Get("ThreadHandle", 0x68030004, &T::GetThreadHandle, Long(), "", kFlagNone,
                {Param("Index", Long())}),
            Get("ThreadID", 0x68030003, &T::GetThreadID, Long(), "", kFlagNone, {index}),
            Get("Priority", 0x68030002, &T::GetPriority, Long(), "", kFlagNone, {index}),
            Put("Priority", 0x68030002, &T::PutPriority,
                {index, Param("New_Priority", Enum("ThreadPriority"))}),
            Get("ThreadEnabled", 0x68030001, &T::GetThreadEnabled, Boolean(), "", kFlagNone,
                {index}),
            Custom("ThreadEnabled", 0x68030001, MemberKind::PropertyPut,
                   {index, Param("New_ThreadEnabled", Boolean())}, Void(), putThreadEnabled),
            Put("SetExitThread", 0x68030000, &T::PutSetExitThread,
                {index, Param("New_SetExitThread", Boolean())}),
            Get("SetExitThread", 0x68030000, &T::GetSetExitThread, Boolean(), "", kFlagNone,
                {index}),
        };
        const std::vector<ParamDesc> bag = {Param("PropBag", ObjectType("PropertyBag"))};
        d.events = {
            Event("InitProperties", kEventInitProperties),
            Event("ReadProperties", kEventReadProperties, bag),
            Event("WriteProperties", kEventWriteProperties, bag),
        };
        d.enums = {{"ThreadPriority",
                    {{"thpLowest", thpLowest},
                     {"thpBelowNormal", thpBelowNormal},
                     {"thpNormal", thpNormal},
                     {"thpAboveNormal", thpAboveNormal},
                     {"thpHighest", thpHighest}}}};
        d.create = [] { return std::make_shared<tzThread>(); };
        return d;
    }();
    return desc;
}

VC_REGISTER_CLASS(tzThread::Class());

}  // namespace threadcontrol
