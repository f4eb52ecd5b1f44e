// tzDateNTime: the clock's first second, the three styles from one reading of the clock, the
// patterns and the separator, what a tick replaces and what it leaves, the label's events, and
// the persisted set.
#include <cmath>

#include "host/base/format.h"
#include "host/platform/kernel/clock.h"
#include "host/platform/user/input.h"
#include "host/runtime/intrinsics/globals.h"
#include "indicators/tzDateNTime/datentime.h"
#include "tests/indicators/indicator_host.h"
#include "tests/support/round_trip.h"

namespace datentime_test {
namespace {

using base::Variant;
using datentime::tzDateNTime;
using indicator_test::Strings;

// Places the control on a form and steers two things: the virtual clock, which RunFor advances and
// which fires the control's one-second timer, and the date that Now gives at a chosen moment of
// it. A tick reads Now, formats it by the style and patterns, and writes the caption and the
// published date or time text, which the fixture sees as change reports. Tests therefore set the
// properties and the clock first, run up to the tick, and then read.
class DateNTime : public indicator_test::IndicatorHost {
  protected:
    std::shared_ptr<tzDateNTime> Place(const std::string& name,
                                       runtime::PropertyBag* storage = nullptr) {
        return PlaceAs<tzDateNTime>("Vellacord.tzDateNTime", name, storage, 0, 0, 2160, 300);
    }
    // Properties are put by name through the extender, which the form finds under the control's
    // instance name.
    base::ObjectRef Object(const tzDateNTime& d) {
        return form->FindControl(d.InstanceName())->shared_from_this();
    }
    // Now gives `date` plus `ms` milliseconds at this moment of the virtual clock.
    static void SetClock(int year, int month, int day, int hour, int minute, int second,
                         double ms = 0) {
        // Dates count in days, so milliseconds are divided by the 86400000 in a day.
        double date = base::DateSerial(year, month, day) + base::TimeSerial(hour, minute, second) +
                      ms / 86400000.0;
        // Now is the origin plus the time already run, so that time is taken off here. If the
        // clock stands at 43200000 ms, half a day is subtracted and Now gives exactly `date`. The
        // clock goes on from there as RunFor advances it.
        runtime::intrinsics::SetClockOrigin(date - static_cast<double>(kernel::clock::NowMs()) /
                                                       86400000.0);
    }
    static void RunFor(uint64_t ms) { user::RunFor(ms); }
};

TEST_F(DateNTime, TheFirstTickComesASecondAfterCreation) {
    auto d = Place("d1");
    RunFor(500);
    EXPECT_EQ(d->Caption(), "Date N Time");
    EXPECT_TRUE(changes.empty());
    // This makes 1100 ms in all, past the first tick at 1000 but short of the second.
    RunFor(600);
    // The floor drops the time of day, leaving today's date at midnight.
    const std::string today =
        base::Format(Variant::Date(std::floor(runtime::intrinsics::Now())), "DD/MM/YYYY");
    EXPECT_EQ(d->Caption(), today);
    EXPECT_EQ(d->ValueDate().ToString(), today);
    EXPECT_EQ(d->ValueDate().Type(), base::VarType::String);
    EXPECT_EQ(changes, Strings{"ValueDate"});
    // The initial style publishes just the date, so ValueTime still holds its starting Integer 0.
    EXPECT_EQ(d->ValueTime().Type(), base::VarType::Integer);
    EXPECT_EQ(d->ValueTime().ToLong(), 0);
    RunFor(1900);
    // At 3000 ms the ticks of seconds two and three have come too. Each reports ValueDate again
    // although the text is the same, whereas RefreshLabel below reports nothing.
    EXPECT_EQ(changes.size(), 3u);
    d->RefreshLabel();
    EXPECT_EQ(changes.size(), 3u);
    EXPECT_EQ(d->Timer1().Interval(), 1000);
}

TEST_F(DateNTime, EachStyleFormatsOneReadingOfTheClock) {
    struct Case {
        int hour, minute, second;
        int32_t style;
        const char* separator;
        const char* timePattern;
        const char* caption;
    };
    // With AMPM in the pattern the hours run from 1 to 12, so midnight shows as 12 AM and noon as
    // 12 PM; without it they run from 00 to 23. MM after HH means minutes, as in 00:07:00.
    const Case cases[] = {
        {14, 5, 9, datentime::DATE_ONLY, ",", "HH:MM:SS AMPM", "21/12/2026"},
        {14, 5, 9, datentime::TIME_ONLY, ",", "HH:MM:SS AMPM", "02:05:09 PM"},
        {14, 5, 9, datentime::DATETIME_BOTH, ",", "HH:MM:SS AMPM", "21/12/2026,02:05:09 PM"},
        {14, 5, 9, datentime::DATETIME_BOTH, " - ", "HH:MM:SS AMPM", "21/12/2026 - 02:05:09 PM"},
        {0, 0, 0, datentime::TIME_ONLY, ",", "HH:MM:SS AMPM", "12:00:00 AM"},
        {12, 0, 0, datentime::TIME_ONLY, ",", "HH:MM:SS AMPM", "12:00:00 PM"},
        {14, 5, 9, datentime::TIME_ONLY, ",", "HH:MM:SS", "14:05:09"},
        {0, 7, 0, datentime::TIME_ONLY, ",", "HH:MM:SS", "00:07:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        // A new control for each case puts its first tick exactly 1000 ms from here. It is
        // destroyed at the end of the round so that the name d1 is free again.
        auto d = Place("d1");
        d->SetStyleValue(c.style);
        d->SetFormatSeperator(c.separator);
        d->SetFormatTime(c.timePattern);
        RunFor(999);
        // One millisecond before the tick, the clock is set one millisecond short of the wanted
        // time, so the tick reads that time exactly. For noon this sets 11:59:59.999.
        SetClock(2026, 12, 21, c.hour, c.minute, c.second, -1);
        RunFor(1);
        EXPECT_EQ(d->Caption(), c.caption);
        form->FindControl("d1")->Destroy();
    }
}

// The date part carries no time of day and the time part no date; the published texts are
// the caption's.
TEST_F(DateNTime, TheDateHasNoTimeOfDayAndTheTimeNoDate) {
    auto d = Place("d1");
    d->SetStyleValue(datentime::DATETIME_BOTH);
    // Each pattern asks for what its part lacks. The date then shows 00:00, and the time shows
    // 1899, the year of day zero in this date type.
    d->SetFormatDate("DD/MM/YYYY HH:MM");
    d->SetFormatTime("YYYY HH:MM:SS");
    d->SetFormatSeperator("|");
    // The tick comes a second later and so reads 23:59:59.
    SetClock(2026, 12, 21, 23, 59, 58);
    RunFor(1000);
    EXPECT_EQ(d->Caption(), "21/12/2026 00:00|1899 23:59:59");
    EXPECT_EQ(d->ValueDate().ToString(), "21/12/2026 00:00");
    EXPECT_EQ(d->ValueTime().ToString(), "1899 23:59:59");
    changes.clear();
    RunFor(1000);  // over midnight
    // Date and time turn over in the same tick, so the caption never pairs the old day with the
    // new time.
    EXPECT_EQ(d->Caption(), "22/12/2026 00:00|1899 00:00:00");
    EXPECT_EQ(changes, (Strings{"ValueDate", "ValueTime"}));
}

TEST_F(DateNTime, PutsShowAtTheNextTickAndAnUnknownStyleStopsTheClocksTexts) {
    auto d = Place("d1");
    SetClock(2026, 12, 21, 14, 5, 9);
    RunFor(1000);
    // Neither put touches the caption until the next tick, whereas SetCaption shows at once.
    d->SetStyleValue(datentime::TIME_ONLY);
    d->SetFormatDate("YYYY");
    EXPECT_EQ(d->Caption(), "21/12/2026");
    d->SetCaption("Put");
    EXPECT_EQ(d->Caption(), "Put");
    RunFor(1000);
    // Two seconds have run since the clock was set to 14:05:09.
    EXPECT_EQ(d->Caption(), "02:05:11 PM");
    EXPECT_EQ(d->ValueDate().ToString(), "21/12/2026");  // style 1 leaves it
    d->SetValueTime(Variant("host"));
    d->SetStyleValue(7);
    d->SetCaption("Held");
    // Reports from the puts above are dropped, so the empty list at the end speaks for the three
    // ticks alone.
    changes.clear();
    RunFor(3000);
    EXPECT_EQ(d->Caption(), "Held");
    EXPECT_EQ(d->ValueTime().ToString(), "host");
    EXPECT_TRUE(changes.empty());
}

TEST_F(DateNTime, AnEmptyPatternIsUsedAsItStands) {
    auto d = Place("d1");
    d->SetFormatDate("");
    // Anything the put reported is dropped here, leaving the tick's own report.
    changes.clear();
    SetClock(2026, 12, 21, 14, 5, 9);
    RunFor(1000);
    EXPECT_EQ(d->FormatDate(), "");
    EXPECT_EQ(changes, Strings{"ValueDate"});
    // The expected text comes from the same Format call, so this checks that the pattern is passed
    // on as given, not what it produces.
    EXPECT_EQ(d->Caption(), base::Format(Variant::Date(base::DateSerial(2026, 12, 21)), ""));
}

TEST_F(DateNTime, AStoredUnknownStyleKeepsItsCaptionAndSavesItsFormat) {
    auto bag = StorageOf({{"Style", Variant(int32_t{5})},
                          {"Caption", Variant("Stored")},
                          {"Format", Variant(int16_t{3})}});
    auto d = Place("d1", &bag);
    // One tick passes, and with style 5 it leaves the stored caption alone.
    RunFor(1100);
    EXPECT_EQ(d->Caption(), "Stored");
    auto saved = form->SaveControl(*form->FindControl("d1"));
    Strings names;
    for (const auto& [name, value] : saved->Entries()) names.push_back(name);
    EXPECT_EQ(names, (Strings{"Style", "Caption", "Format"}));
    // Format gets its value from storage alone in this test and is written back with the number it
    // came with.
    EXPECT_EQ(saved->Find("Format")->ToLong(), 3);
    EXPECT_EQ(saved->Find("Style")->Type(), base::VarType::Long);
}

TEST_F(DateNTime, ANewInstanceSavesNothingAndEveryNameStandsInOrder) {
    auto d = Place("d1");
    EXPECT_TRUE(form->SaveControl(*form->FindControl("d1"))->Entries().empty());
    EXPECT_EQ(d->lblDateNTimeLabel().BackStyle(), 0);
    // The label covers the whole control, 2160 x 300 twips.
    EXPECT_FLOAT_EQ(d->lblDateNTimeLabel().Width(), 2160);
    EXPECT_FLOAT_EQ(d->lblDateNTimeLabel().Height(), 300);
    auto ext = Object(*d);
    const std::vector<std::pair<const char*, Variant>> puts = {
        {"Style", Variant(int32_t{1})},
        {"TimeValue", Variant("t")},
        {"BackColor", Variant(int32_t{0xFF})},
        {"ForeColor", Variant(int32_t{0xFF00})},
        {"Enabled", Variant::FromBool(false)},
        {"Appearance", Variant(int16_t{0})},
        {"BackStyle", Variant(int16_t{1})},
        {"BorderStyle", Variant(int16_t{1})},
        {"Caption", Variant("c")},
        {"AutoSize", Variant::FromBool(true)},
        {"ValueDate", Variant("vd")},
        {"ValueTime", Variant("vt")},
        {"FormatDate", Variant("DD")},
        {"FormatTime", Variant("HH")},
        {"FormatSeperator", Variant(";")},
    };
    for (const auto& [name, value] : puts) {
        // Clearing before each put shows that it reports its own name once and nothing else.
        changes.clear();
        runtime::PutProperty(ext, name, value);
        EXPECT_EQ(changes, Strings{name});
    }
    changes.clear();
    // Font holds an object, so it is put by reference and stands apart from the list of plain
    // values.
    runtime::PutPropertyRef(ext, "Font",
                            Variant(base::ObjectRef(runtime::StdFont::Create("Arial", 12))));
    EXPECT_EQ(changes, Strings{"Font"});
    // The second instance gets Format from storage and everything else by puts, so all seventeen
    // names have something to save. No time is run, so no tick overwrites ValueDate or ValueTime.
    auto stored = StorageOf({{"Format", Variant("f")}});
    auto loaded = Place("d2", &stored);
    runtime::PutPropertyRef(Object(*loaded), "Font",
                            Variant(base::ObjectRef(runtime::StdFont::Create("Arial", 12))));
    for (const auto& [name, value] : puts) runtime::PutProperty(Object(*loaded), name, value);
    Strings names;
    auto saved = form->SaveControl(*form->FindControl("d2"));
    for (const auto& [name, value] : saved->Entries()) names.push_back(name);
    // The order is the control's own: Font was put first but is saved sixth.
    EXPECT_EQ(names,
              (Strings{"Style", "TimeValue", "BackColor", "ForeColor", "Enabled", "Font",
                       "Appearance", "BackStyle", "BorderStyle", "Caption", "AutoSize", "Format",
                       "ValueDate", "ValueTime", "FormatDate", "FormatTime", "FormatSeperator"}));
}

TEST_F(DateNTime, EveryStoredPropertySurvivesASaveAndALoad) {
    test_support::RoundTrip trip{.progId = "Vellacord.tzDateNTime", .width = 2160, .height = 300};
    // Entries with a value name the one to store; the others leave the choice to the helper.
    trip.stored = {
        {"Style"},
        {"TimeValue", Variant("a free value")},
        {"BackColor"},
        {"ForeColor"},
        {"Enabled"},
        {"Font"},
        {"Appearance", Variant(int16_t{0})},
        {"BackStyle", Variant(int16_t{1})},
        {"BorderStyle", Variant(int16_t{1})},
        {"Caption"},
        {"AutoSize"},
        {"ValueDate", Variant("a date text")},
        {"ValueTime", Variant("a time text")},
        {"FormatDate"},
        {"FormatTime"},
        {"FormatSeperator"},
    };
    test_support::ExpectRoundTrip(*form, trip);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(DateNTime, TheLabelsMouseEventsPassOnInTwipsAndKeysNever) {
    auto d = Place("d1");
    // At 15 twips to a pixel, (10, 5) arrives as (150, 75) in the events below.
    MoveTo(d->SurfaceWindow(), 10, 5);
    events.clear();
    Press();
    Release();
    EXPECT_EQ(events,
              (Strings{"MouseDown[6](1,0,150,75)", "MouseUp[8](1,0,150,75)", "Click[1]()"}));
    // The pause keeps the next press from pairing with the click above as a double click.
    RunFor(1000);
    events.clear();
    Press();
    Release();
    RunFor(100);
    Press();
    Release();
    // The second press, 100 ms later, raises event 2 in place of another MouseDown, and its
    // release brings no second Click.
    EXPECT_EQ(EventIds(), (Strings{"6", "8", "1", "2", "8"}));
    events.clear();
    SetFocus(d->SurfaceWindow());
    user::input::Key('A', true);
    user::input::Key('A', false);
    // The log is not cleared between the keys and the disabled press, so the one check below
    // covers both.
    d->SetLabelEnabled(false);
    Press();
    Release();
    EXPECT_TRUE(events.empty());
}

TEST_F(DateNTime, TheClockStopsAtTerminate) {
    auto d = Place("d1");
    // The shared pointer keeps the timer alive past Destroy, so its interval can still be read
    // afterwards. An interval of 0 means it no longer ticks.
    auto timer =
        std::static_pointer_cast<runtime::intrinsics::Timer>(d->Timer1().shared_from_this());
    form->FindControl("d1")->Destroy();
    EXPECT_EQ(timer->Interval(), 0);
}

}  // namespace
}  // namespace datentime_test
