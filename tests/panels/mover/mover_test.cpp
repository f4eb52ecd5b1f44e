// QzMover: its fixed size, the drag of a host control with the limits on each axis, the Moving
// event, its storage and its About box.
#include "panels/QzMover/mover.h"
#include "host/platform/user/answers.h"
#include "host/runtime/font.h"
#include "tests/support/control_host.h"
#include "tests/support/errors.h"
#include "tests/support/round_trip.h"

namespace mover_test {
namespace {

using base::Variant;
using mover::QzMover;
using Strings = std::vector<std::string>;

// Drags a probe control of the host with a QzMover through the late-bound MoveObject and reads the
// result from where the probe ends up. SetUp places both controls, then clears the logs, so a test
// sees just what its own calls cause. A drag needs CaptureObject first, which fixes the grab
// point; later moves add the pointer's distance from it to the target's current position, until
// ReleaseTargetObject. Errors, the About box and persistence are checked through the shared host.
class Mover : public test_support::ControlHost {
  protected:
    void SetUp() override {
        ControlHost::SetUp();
        LogEventsWithArguments(true);
        q1 = PlaceAs<QzMover>("Vellacord.QzMover", "q1", nullptr, 0, 0, 405, 405);
        target = PlaceControl("Vellacord.ProbeControl", "b1", nullptr, 600, 600, 1500, 600);
        events.clear();
        changes.clear();
    }

    // MoveObject late-bound, as a host calls it: the optional arguments left out stay out.
    void Move(float x, float y, std::vector<Variant> optional = {}) {
        // The order is target, pointer x and y, the two move flags, then MinX, MaxX, MinY and
        // MaxY; a list that stops early leaves out the limits at its end.
        std::vector<Variant> args = {Variant(base::ObjectRef(target)), Variant(x), Variant(y)};
        args.insert(args.end(), optional.begin(), optional.end());
        runtime::CallMethod(q1, "MoveObject", args);
    }
    float Left() const { return target->Left(); }
    float Top() const { return target->Top(); }

    std::shared_ptr<QzMover> q1;
    runtime::ExtenderRef target;
};

const Variant kTrue = Variant::FromBool(true);
const Variant kFalse = Variant::FromBool(false);

TEST_F(Mover, TheFaceKeepsItsSize) {
    EXPECT_FLOAT_EQ(q1->Width(), 405);
    q1->SetExtent(2000, 100);
    EXPECT_FLOAT_EQ(q1->Width(), 405);
    EXPECT_FLOAT_EQ(q1->Height(), 405);
    EXPECT_EQ(q1->ScaleMode(), runtime::kScalePixels);
}

TEST_F(Mover, TheTargetFollowsThePointerFromTheGrabPoint) {
    Move(130, 80);  // not captured yet
    EXPECT_FLOAT_EQ(Left(), 600);
    float x = 100, y = 50;
    q1->CaptureObject(x, y);
    Move(130, 80);
    EXPECT_FLOAT_EQ(Left(), 630);
    EXPECT_FLOAT_EQ(Top(), 630);
    // The pointer is measured from where the target now stands, so 90 against the grab point 100
    // takes 10 off 630, not off the 600 where the drag began.
    Move(90, 40);
    EXPECT_FLOAT_EQ(Left(), 620);
    EXPECT_FLOAT_EQ(Top(), 620);
    q1->ReleaseTargetObject();
    Move(500, 500);
    EXPECT_FLOAT_EQ(Left(), 620);
    EXPECT_TRUE(events.empty());
}

TEST_F(Mover, LimitsHoldEachAxisAndEqualLimitsMeanNone) {
    struct Case {
        const char* what;
        float x, y;
        std::vector<Variant> optional;
        float left, top;
    };
    // From 600, 600 with the grab point 100, 50, the first case asks for 600 + 300 = 900 and is
    // held at 800. With MinX above MaxX the upper limit wins: pointer -300 asks for 200, MinX
    // lifts it to 500 and MaxX brings it down to 300. The X limits act as whole numbers, so 350.5
    // counts as 350, while the Y limits keep their fraction.
    const Case cases[] = {
        {"MaxX", 400, 50, {kTrue, kTrue, Variant(0), Variant(800)}, 800, 600},
        {"MinX = MaxX", -500, 50, {kTrue, kTrue, Variant(100), Variant(100)}, 0, 600},
        {"MinX above MaxX", 100, 50, {kTrue, kTrue, Variant(500), Variant(300)}, 300, 600},
        {"MinX above MaxX, below both",
         -300,
         50,
         {kTrue, kTrue, Variant(500), Variant(300)},
         300,
         600},
        {"at MinX", 0, 50, {kTrue, kTrue, Variant(500), Variant(900)}, 500, 600},
        {"MinX as a Long", -400, 50, {kTrue, kTrue, Variant(350.5), Variant(2000)}, 350, 600},
        {"MinY a single",
         100,
         -600,
         {kTrue, kTrue, Variant(0), Variant(0), Variant(100.5f), Variant(200.0f)},
         600,
         100.5f},
        {"MaxY",
         100,
         900,
         {kTrue, kTrue, Variant(0), Variant(0), Variant(0.0f), Variant(900.5f)},
         600,
         900.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Moves build on the target's current position, so each case has to start from 600 again.
        target->Move(600, 600, 1500, 600);
        float x = 100, y = 50;
        q1->CaptureObject(x, y);
        Move(c.x, c.y, c.optional);
        EXPECT_FLOAT_EQ(Left(), c.left);
        EXPECT_FLOAT_EQ(Top(), c.top);
    }
    // Held at the limit on the next move too.
    Move(400, 50, {kTrue, kTrue, Variant(0), Variant(800)});
    EXPECT_FLOAT_EQ(Left(), 800);
}

TEST_F(Mover, AnAxisThatDoesNotMoveStillLimitsItsLastPosition) {
    float x = 100, y = 50;
    q1->CaptureObject(x, y);
    Move(130, 80);
    // This separates the target's real position, 0, from the 630 that the mover last worked out.
    target->Move(0, 0, 1500, 600);
    Move(130, 80, {kFalse, kFalse, Variant(0), Variant(500), Variant(0.0f), Variant(400.0f)});
    EXPECT_FLOAT_EQ(Left(), 0);
    EXPECT_FLOAT_EQ(Top(), 0);
    // The limits cut the remembered 630 to 500 and 400, but nothing is written to the target while
    // the move flags are False.
    EXPECT_FLOAT_EQ(q1->NewLeft(), 500);
    EXPECT_FLOAT_EQ(q1->NewTop(), 400);
}

TEST_F(Mover, MovingFollowsEveryMoveWithTheCallersTarget) {
    float x = 100, y = 50;
    q1->CaptureObject(x, y);
    Move(130, 80);
    EXPECT_TRUE(events.empty());
    q1->SetMovingEventPresent(true);
    EXPECT_EQ(changes, (Strings{"q1.MovingEventPresent"}));
    // The shared log prints arguments as text, which an object has not: log it here.
    std::vector<float> leftAtEvent;
    form->SetEventHandler(
        [&](runtime::Extender&, const std::string& event, int32_t dispid, runtime::CallArgs args) {
            events.push_back(event + "[" + std::to_string(dispid) + "]");
            // Reading Left inside the handler shows that the target moves before the event fires:
            // 630 + (120 - 100) = 650.
            leftAtEvent.push_back(target->Left());
            EXPECT_EQ(args[0].Deref().ToObject(), base::ObjectRef(target));
            args[0].Deref() = Variant(base::ObjectRef());  // the host may change the reference
        });
    Variant caller{base::ObjectRef(target)};
    Variant px(120.0f), py(50.0f);
    // The target goes in by reference so that the handler's change can reach the caller's
    // variable.
    runtime::CallMethod(q1, "MoveObject",
                        {Variant::ByRef(&caller), Variant::ByRef(&px), Variant::ByRef(&py)});
    EXPECT_EQ(leftAtEvent, (std::vector<float>{650}));
    EXPECT_EQ(events, (Strings{"Moving[1]"}));
    EXPECT_TRUE(caller.IsNothing());
}

TEST_F(Mover, ATargetWithoutLeftRaisesItsError) {
    float x = 0, y = 0;
    q1->CaptureObject(x, y);
    q1->SetMovingEventPresent(true);
    events.clear();
    // A font has no Left, so the move ends in 438, the error for a member that an object does not
    // support.
    base::ObjectRef noLeft = runtime::StdFont::Create("Arial", 10);
    float px = 10, py = 10;
    bool on = true;
    int32_t none = 0;
    float noneY = 0;
    EXPECT_EQ(test_support::ErrorNumberOf(
                  [&] { q1->MoveObject(noLeft, px, py, on, on, none, none, noneY, noneY); }),
              438);
    // An event would reach the log (or fail in it, for its object argument).
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(errors.empty());
}

TEST_F(Mover, AboutBoxNamesTheControl) {
    std::vector<std::string> titles;
    user::answers::SetUnansweredReporter([&](const std::string& kind, const std::string& title) {
        titles.push_back(kind + " " + title);
    });
    runtime::CallMethodById(q1, runtime::kDispidAboutBox);
    // The reporter refers to the local titles, so it must be gone before the test returns.
    user::answers::SetUnansweredReporter(nullptr);
    EXPECT_EQ(titles, (Strings{"msgbox QzMover user control"}));
}

TEST_F(Mover, MovingEventPresentSurvivesASaveAndALoad) {
    test_support::RoundTrip trip{.progId = "Vellacord.QzMover", .width = 405, .height = 405};
    trip.stored = {{"MovingEventPresent"}};
    test_support::ExpectRoundTrip(*form, trip);
}

}  // namespace
}  // namespace mover_test
