// QzCommonDialog's interface, enumerations, persistence, designer guards, Action and face.
#include "host/platform/user/msgbox.h"
#include "server/enums.h"
#include "tests/pickers/commondialog/fixture.h"
#include "tests/support/round_trip.h"

namespace commondialog_test {
namespace {

using qzcommondialog::QzCommonDialog;

// The stored names in order, as the form file and older files hold them.
const Strings kStoredNames = {"Color",
                              "CancelError",
                              "Flags",
                              "DefaultExt",
                              "FileName",
                              "Filter",
                              "InitDir",
                              "DialogTitle",
                              "FileTitle",
                              "Copies",
                              "FilterIndex",
                              "MaxFileSize",
                              "FileOffset",
                              "ExtensionOffset",
                              "FontBold",
                              "FontName",
                              "FontSize",
                              "FontStrikeThru",
                              "FontUnderLine",
                              "FontCharSet",
                              "FontItalic",
                              "hDC",
                              "PrinterDefault",
                              "Min",
                              "Max",
                              "FromPage",
                              "ToPage",
                              "Orientation",
                              "Action",
                              "HelpCommand",
                              "HelpContext",
                              "HelpFile",
                              "HelpKey",
                              "PrinterName",
                              "PrinterDefaultSource",
                              "FolderPath",
                              "BrowseSpecialFolder"};

// Pins down what programs and form files rely on: member order and ids, stored names, defaults,
// change reports and the limits on puts. The round-trip and storage tests walk the table from
// qzcommondialog::Properties(), so a new stored row is exercised by itself, but its name must also
// be added to kStoredNames at the right place. Action is treated apart throughout, since putting
// it at run time starts a dialog; 6, which asks for help, opens none.
class Interface : public DialogHost {};

TEST_F(Interface, SixtyFiveMembersInInterfaceOrderWithTheirIds) {
    const runtime::ClassDesc& desc = QzCommonDialog::Class();
    Strings names;
    std::map<std::string, int32_t> ids;
    for (const auto& m : desc.members) {
        // Neighbouring entries that share a name count as one member. The same name turning up
        // again further on would count twice and break the total.
        if (names.empty() || names.back() != m.name) names.push_back(m.name);
        ids[m.name] = m.dispid;
    }
    // Also guards the iterator arithmetic below, which needs at least 12 names.
    ASSERT_EQ(names.size(), 65u);
    EXPECT_EQ(
        Strings(names.begin(), names.begin() + 12),
        (Strings{"About", "OwnerHwnd", "ShowBrowseForFolder", "ShowHelp", "ShowPrinter", "ShowSave",
                 "ShowOpen", "ShowFont", "ShowColor", "Color", "CancelError", "flags"}));
    EXPECT_EQ(Strings(names.end() - 4, names.end()),
              (Strings{"PrinterExtraDriverOffset", "PrinterExtraOutputOffset", "FolderPath",
                       "BrowseSpecialFolder"}));
    // About carries the standard dispatch id -552. In interface order the property ids sampled
    // here fall, from 0x68030038 for OwnerHwnd to 0x68030000 for BrowseSpecialFolder, while the
    // methods rise, from 0x60030039 to 0x6003003F. Programs bound to these numbers break if one
    // moves.
    struct Case {
        const char* name;
        int32_t id;
    } cases[] = {{"About", -552},
                 {"OwnerHwnd", 0x68030038},
                 {"ShowBrowseForFolder", 0x60030039},
                 {"ShowColor", 0x6003003F},
                 {"Color", 0x68030037},
                 {"FileTitle", 0x6803002F},
                 {"hdc", 0x68030022},
                 {"Action", 0x6803001B},
                 {"PrinterDefaultSource", 0x68030015},
                 {"PrinterExtraCollate", 0x68030014},
                 {"PrinterExtraExtra", 0x68030006},
                 {"PrinterExtraOutputOffset", 0x68030002},
                 {"FolderPath", 0x68030001},
                 {"BrowseSpecialFolder", 0x68030000}};
    for (const Case& c : cases) EXPECT_EQ(ids[c.name], c.id) << c.name;
    EXPECT_TRUE(desc.events.empty());
    // The results of the print dialog are read-only.
    PlaceDialog();
    EXPECT_THROW(Set("PrinterExtraScale", int16_t{1}), base::Error);
}

TEST_F(Interface, EnumerationsMatchTheTypeLibrarysOwn) {
    const runtime::ClassDesc& desc = QzCommonDialog::Class();
    // Counts the server's records for this control. Together with the size check at the end it
    // works both ways: a record without a counterpart stops the test, and an enumeration that only
    // the class has makes the sizes differ.
    size_t compared = 0;
    for (const server::EnumRecord& e : server::Enumerations()) {
        if (e.owner != "QzCommonDialog") continue;
        const runtime::EnumDesc* mine = nullptr;
        for (const auto& d : desc.enums)
            if (d.name == e.name) mine = &d;
        // Must stop the test, because the next line dereferences the pointer.
        ASSERT_NE(mine, nullptr) << e.name;
        EXPECT_FALSE(mine->members.empty()) << e.name;  // the type library takes them from here
        ++compared;
    }
    EXPECT_EQ(compared, 8u);
    EXPECT_EQ(desc.enums.size(), 8u);
}

TEST_F(Interface, ANewInstanceHasTheDefaultsAndSavesNothing) {
    PlaceDialog();
    struct Case {
        const char* name;
        std::string value;
    } cases[] = {{"Copies", "1"},          {"MaxFileSize", "260"},    {"FontSize", "8"},
                 {"Orientation", "1"},     {"OwnerHwnd", "0"},        {"Color", "0"},
                 {"CancelError", "False"}, {"FileName", ""},          {"HelpKey", ""},
                 {"Action", "0"},          {"PrinterExtraExtra", ""}, {"BrowseSpecialFolder", "0"}};
    for (const Case& c : cases) EXPECT_EQ(Get(c.name).ToString(), c.value) << c.name;
    // A property that equals its default is not written, so an untouched control saves an empty
    // bag. Changing a default would therefore change what existing forms load.
    EXPECT_TRUE(form->SaveControl(*extender)->Entries().empty());
    EXPECT_TRUE(changes.empty());
}

TEST_F(Interface, TheFaceIsAlways420TwipsSquare) {
    PlaceDialog();
    EXPECT_FLOAT_EQ(extender->Width(), 420);
    EXPECT_FLOAT_EQ(extender->Height(), 420);
    // One size is too wide and too low, the other too small both ways; the control must return to
    // 420 after either. That is 28 pixels at 96 dpi.
    for (auto [w, h] : {std::pair{2000.f, 100.f}, std::pair{15.f, 15.f}}) {
        extender->Move(0, 0, w, h);
        EXPECT_FLOAT_EQ(extender->Width(), 420);
        EXPECT_FLOAT_EQ(extender->Height(), 420);
    }
    runtime::PropertyBag bag;
    // A control created from storage has to take the same size, even though the bag says nothing
    // about one.
    bag.WriteLong("Flags", 3);
    PlaceDialog("loaded", &bag);
    EXPECT_FLOAT_EQ(extender->Width(), 420);
    EXPECT_FLOAT_EQ(extender->Height(), 420);
}

TEST_F(Interface, EveryStoredPropertySurvivesSaveAndLoad) {
    test_support::RoundTrip trip{.progId = "Vellacord.QzCommonDialog", .width = 420, .height = 420};
    // Properties whose stored name differs from the interface name, in case only. The form file's
    // spelling must stay as it is.
    const std::map<std::string, std::string> renamed = {{"flags", "Flags"},
                                                        {"hdc", "hDC"},
                                                        {"FontStrikethru", "FontStrikeThru"},
                                                        {"FontUnderline", "FontUnderLine"}};
    for (const qzcommondialog::PropertyRow& row : qzcommondialog::Properties()) {
        // Without a put there is nothing to set before saving: these are results, such as the
        // print dialog's.
        if (row.put == qzcommondialog::PutKind::None) continue;
        // Can be put but isn't saved. The check after the loop allows only OwnerHwnd here, so a
        // row that loses its stored mark by mistake is noticed.
        if (!row.stored) {
            trip.notStored.push_back(row.name);
            continue;
        }
        test_support::StoredProperty p{row.name};
        if (auto it = renamed.find(row.name); it != renamed.end()) p.storedName = it->second;
        if (p.property == "Action")
            p.value = int16_t{6};  // help: the one action that opens nothing
        // HelpKey turns what it is given into text, as 42 becomes "42" in the put test below, so
        // only a string comes back unchanged in type.
        if (p.property == "HelpKey") p.value = "HelpKey value";
        trip.stored.push_back(p);
    }
    EXPECT_EQ(trip.notStored, Strings{"OwnerHwnd"});
    test_support::ExpectRoundTrip(*form, trip);
}

TEST_F(Interface, StorageHoldsTheStoredNamesInInterfaceOrder) {
    PlaceDialog();
    for (const qzcommondialog::PropertyRow& row : qzcommondialog::Properties()) {
        if (!row.stored) continue;
        std::string name = row.name;
        if (name == "Action") continue;  // a put runs a dialog
        base::Variant v = Get(name);
        // Moves the property off its default, or it would be missing from the bag: a Boolean is
        // flipped, a string becomes "x" and a number becomes 3, or 4 if it is 3 already. Copies,
        // for example, goes from 1 to 3.
        if (v.Type() == base::VarType::Boolean)
            Set(name, base::Variant::FromBool(!v.ToBool()));
        else if (v.Type() == base::VarType::String)
            Set(name, "x");
        else
            Set(name, static_cast<int16_t>(v.ToLong() == 3 ? 4 : 3));
    }
    // Put last, yet expected in the middle of kStoredNames: the order comes from saving, not from
    // the order of the puts.
    Set("Action", int16_t{6});
    runtime::PropertyBagRef bag = form->SaveControl(*extender);
    Strings names;
    for (const auto& [name, value] : bag->Entries()) names.push_back(name);
    EXPECT_EQ(names, kStoredNames);
}

TEST_F(Interface, PutsReportTheStoredNameAndTheFilterKeepsItsBars) {
    PlaceDialog();
    struct Case {
        const char* name;
        base::Variant value;
        const char* reported;
    } cases[] = {{"flags", int32_t{1}, "Flags"},
                 {"hdc", int32_t{5}, "hDC"},
                 {"FontStrikethru", base::Variant::FromBool(true), "FontStrikeThru"},
                 {"FontUnderline", base::Variant::FromBool(true), "FontUnderLine"},
                 {"Filter", "Text|*.txt|All|*.*", "Filter"},
                 {"HelpKey", int32_t{42}, "HelpKey"}};
    for (const Case& c : cases) Set(c.name, c.value);
    Set("OwnerHwnd", int32_t{77});
    Strings expected;
    for (const Case& c : cases) expected.push_back(c.reported);
    // Comparing the whole list also proves that a put reports once, in the order of the puts.
    EXPECT_EQ(changes, expected) << "OwnerHwnd reports nothing";
    EXPECT_EQ(Get("Filter").ToString(), "Text|*.txt|All|*.*");
    // The number 42 was put; the property converts it and holds a string.
    EXPECT_EQ(Get("HelpKey").Type(), base::VarType::String);
    EXPECT_EQ(Get("HelpKey").ToString(), "42");
    EXPECT_EQ(Get("OwnerHwnd").ToLong(), 77);
}

TEST_F(Interface, TheDesignerRefusesTheRunTimeProperties) {
    // Set before the control is placed, so that it lives in design mode from the start.
    form->SetUserMode(false);
    PlaceDialog();
    const char* guarded[] = {"FileTitle", "FileOffset",  "ExtensionOffset",     "hdc",
                             "Action",    "PrinterName", "PrinterDefaultSource"};
    for (const char* name : guarded) {
        base::Variant before = Get(name);
        // The same number is tried on text properties too: the refusal is 387 whatever the
        // property's type, and the old value stays.
        EXPECT_EQ(ErrorOf([&] { Set(name, int16_t{3}); }), 387) << name;
        EXPECT_EQ(Get(name).ToString(), before.ToString()) << name;
    }
    // Even 0, which names no dialog, is refused at design time.
    EXPECT_EQ(ErrorOf([&] { Set("Action", int16_t{0}); }), 387);
    EXPECT_TRUE(changes.empty());
    // An unguarded property still accepts a put and reports it here, which shows that the empty
    // list above is due to the guards.
    Set("Copies", int16_t{4});
    EXPECT_EQ(changes, Strings{"Copies"});
}

TEST_F(Interface, ActionRunsADialogOnlyAtRunTime) {
    PlaceDialog();
    Set("Action", int16_t{2});
    Cancel();  // the save dialog of Action 2
    changes.clear();
    // The valid range is 0 to 6. A value just outside either end raises 380 and leaves the earlier
    // 2 in place.
    for (int16_t bad : {int16_t{7}, int16_t{-1}}) {
        EXPECT_EQ(ErrorOf([&] { Set("Action", bad); }), 380);
        EXPECT_EQ(Get("Action").ToLong(), 2);
    }
    Set("Action", int16_t{0});
    EXPECT_EQ(Get("Action").ToLong(), 0);
    EXPECT_EQ(changes, Strings{"Action"});

    // A cancel error leaves the value stored and reports nothing.
    Set("CancelError", base::Variant::FromBool(true));
    changes.clear();
    Cancel();
    // Unlike the range error, this one comes after the new value is stored: the put stores, runs
    // the dialog, and reports the change only if the dialog raised nothing.
    EXPECT_EQ(ErrorOf([&] { Set("Action", int16_t{3}); }), 32755);
    EXPECT_EQ(Get("Action").ToLong(), 3);
    EXPECT_TRUE(changes.empty());

    // A stored Action opens nothing when loaded.
    runtime::PropertyBagRef bag = form->SaveControl(*extender);
    // Forgets earlier entries, so that the check below speaks for the load alone.
    unanswered.clear();
    PlaceDialog("loaded", bag.get());
    EXPECT_EQ(Get("Action").ToLong(), 3);
    EXPECT_TRUE(unanswered.empty());
}

TEST_F(Interface, AboutShowsAnInformationBoxNamingTheControl) {
    PlaceDialog();
    // Discards boxes logged before this point, so that the count below covers only the call to
    // About.
    user::msgbox::TakeCalls();
    // Queued before the call, because the box waits for its answer inside it.
    user::answers::PushMessageBoxAnswer(IDOK);
    Call("About");
    auto calls = user::msgbox::TakeCalls();
    ASSERT_EQ(calls.size(), 1u);
    // Compares the first line only; the rest of the text may change freely. If there were no line
    // break, find would give npos and the whole text would be compared.
    EXPECT_EQ(calls[0].text.substr(0, calls[0].text.find('\n')), "QzCommonDialog user control");
    EXPECT_EQ(calls[0].type, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
}

}  // namespace
}  // namespace commondialog_test
