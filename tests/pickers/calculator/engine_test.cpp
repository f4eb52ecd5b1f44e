// The message-subclassing engine: its property table, the order of clients, pre- and
// post-processing, dead clients, the errors and the detaches that change nothing.
#include "host/platform/user/answers.h"
#include "host/platform/user/window.h"
#include "pickers/tzDDCalculator/subclass.h"
#include "tests/pickers/calculator/calculator_fixture.h"

namespace calculator_test {
namespace {

using namespace ddcalc;

constexpr UINT kMsg = WM_CONTEXTMENU;

// The window's own procedure: records what reaches it and answers 77.
Strings& Reached() {
    static Strings reached;
    return reached;
}

LRESULT OwnProc(HWND, UINT msg, WPARAM wparam, LPARAM) {
    Reached().push_back("own " + std::to_string(msg) + "/" + std::to_string(wparam));
    return 77;
}

class Client : public czDDCalcISubclass {
  public:
    Client(std::string name, int32_t response, int32_t result = 5)
        : m_name(std::move(name)), m_result(result) {
        SetMsgResponse(response);
    }
    int32_t WindowProc(int32_t, int32_t msg, int32_t wparam, int32_t) override {
        Reached().push_back(m_name + " " + std::to_string(msg) + "/" + std::to_string(wparam) +
                            " current " + std::to_string(GetCurrentMessage()));
        if (onCall) onCall();
        return m_result;
    }
    std::function<void()> onCall;

  private:
    std::string m_name;
    int32_t m_result;
};

class Engine : public CalculatorHost {
  protected:
    void SetUp() override {
        CalculatorHost::SetUp();
        Reached().clear();
        user::EnsureWindowClass(
            {.name = "EngineTestWindow", .procName = "engine_test.OwnProc", .proc = &OwnProc});
        a = NewWindow();
        b = NewWindow();
        Reached().clear();
    }
    static HWND NewWindow() {
        return CreateWindowExA(0, "EngineTestWindow", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, 0);
    }
    static std::shared_ptr<Client> NewClient(const std::string& name, int32_t response,
                                             int32_t result = 5) {
        return std::make_shared<Client>(name, response, result);
    }
    static void Attach(const std::shared_ptr<Client>& c, HWND hwnd, UINT msg = kMsg) {
        AttachMessageClient(*c, c, static_cast<int32_t>(hwnd), static_cast<int32_t>(msg));
    }
    static void Detach(const std::shared_ptr<Client>& c, HWND hwnd, UINT msg = kMsg) {
        DetachMessageClient(*c, static_cast<int32_t>(hwnd), static_cast<int32_t>(msg));
    }
    static int32_t Prop(HWND hwnd, const std::string& name) {
        return static_cast<int32_t>(GetPropA(hwnd, name.c_str()));
    }
    static bool HasProp(HWND hwnd, const std::string& name) {
        auto w = user::Find(hwnd);
        return w && w->Props().count(name) != 0;
    }
    static int32_t H(HWND hwnd) { return static_cast<int32_t>(hwnd); }
    static LONG ProcOf(HWND hwnd) { return GetWindowLongA(hwnd, GWL_WNDPROC); }

    HWND a = 0, b = 0;
};

TEST(EngineNames, TheTableNamesTheHandleInSignedDecimal) {
    EXPECT_EQ(CountName(5432), "C5432");
    EXPECT_EQ(ProcedureName(5432), "5432");
    EXPECT_EQ(ClientCountName(5432, 123), "5432#123C");
    EXPECT_EQ(ClientName(5432, 123, 1), "5432#123#1");
    EXPECT_EQ(CountName(static_cast<int32_t>(0xFFFFFFFBu)), "C-5");
}

TEST_F(Engine, TwoWindowsAreSubclassedAndRestored) {
    auto c = NewClient("c", emrConsume);
    const LONG ownA = ProcOf(a), ownB = ProcOf(b);
    Attach(c, a, WM_MOUSELEAVE);
    Attach(c, b, WM_CONTEXTMENU);
    EXPECT_EQ(Prop(a, CountName(H(a))), 1);
    EXPECT_EQ(Prop(b, CountName(H(b))), 1);
    EXPECT_EQ(Prop(a, ProcedureName(H(a))), ownA);
    EXPECT_NE(ProcOf(a), ownA);
    EXPECT_EQ(Prop(b, ClientCountName(H(b), WM_CONTEXTMENU)), 1);
    EXPECT_NE(Prop(b, ClientName(H(b), WM_CONTEXTMENU, 1)), 0);
    Detach(c, a, WM_MOUSELEAVE);
    Detach(c, b, WM_CONTEXTMENU);
    EXPECT_EQ(ProcOf(a), ownA);
    EXPECT_EQ(ProcOf(b), ownB);
    for (HWND w : {a, b}) {
        EXPECT_FALSE(HasProp(w, CountName(H(w))));
        EXPECT_FALSE(HasProp(w, ProcedureName(H(w))));
    }
    EXPECT_FALSE(HasProp(b, ClientName(H(b), WM_CONTEXTMENU, 1)));
    EXPECT_TRUE(HasProp(b, ClientCountName(H(b), WM_CONTEXTMENU)));  // stays, at 0
    EXPECT_EQ(Prop(b, ClientCountName(H(b), WM_CONTEXTMENU)), 0);
}

TEST_F(Engine, ClientsAreCalledInRegistrationOrderAndMoveUpWhenOneLeaves) {
    auto first = NewClient("first", emrConsume, 1);
    auto second = NewClient("second", emrConsume, 2);
    Attach(first, a);
    Attach(second, a);
    EXPECT_EQ(Prop(a, CountName(H(a))), 2);
    EXPECT_EQ(SendMessageA(a, kMsg, 9, 0), 2);  // the last client's result
    EXPECT_EQ(Reached(), (Strings{"first 123/9 current 123", "second 123/9 current 123"}));
    const int32_t secondNumber = Prop(a, ClientName(H(a), kMsg, 2));
    Detach(first, a);
    EXPECT_EQ(Prop(a, ClientName(H(a), kMsg, 1)), secondNumber);
    EXPECT_FALSE(HasProp(a, ClientName(H(a), kMsg, 2)));
    EXPECT_EQ(Prop(a, CountName(H(a))), 1);
    Reached().clear();
    SendMessageA(a, kMsg, 1, 0);
    EXPECT_EQ(Reached(), (Strings{"second 123/1 current 123"}));
}

TEST_F(Engine, OtherMessagesReachTheWindowUnchanged) {
    auto c = NewClient("c", emrConsume);
    Attach(c, a);
    EXPECT_EQ(SendMessageA(a, WM_USER + 1, 4, 0), 77);
    EXPECT_EQ(Reached(), (Strings{"own 1025/4"}));
}

struct Response {
    int32_t first, last;
    LRESULT result;
    Strings order;
};

TEST_F(Engine, TheFirstClientDecidesPreprocessingAndTheLastPostProcessing) {
    const Response cases[] = {
        {emrConsume, emrConsume, 2, {"first", "second"}},
        {emrPreprocess, emrConsume, 2, {"own", "first", "second"}},
        {emrConsume, emrPostProcess, 77, {"first", "second", "own"}},
        {emrPreprocess, emrPostProcess, 2, {"own", "first", "second"}},  // at most once
        {emrPostProcess, emrPreprocess, 2, {"first", "second"}},         // in between: called
    };
    for (const Response& r : cases) {
        SCOPED_TRACE(std::to_string(r.first) + "," + std::to_string(r.last));
        HWND w = NewWindow();
        auto first = NewClient("first", r.first, 1), second = NewClient("second", r.last, 2);
        Reached().clear();
        Attach(first, w);
        Attach(second, w);
        Reached().clear();
        EXPECT_EQ(SendMessageA(w, kMsg, 0, 0), r.result);
        Strings order;
        for (const auto& line : Reached()) order.push_back(line.substr(0, line.find(' ')));
        EXPECT_EQ(order, r.order);
        DestroyWindow(w);
    }
}

TEST_F(Engine, ConsumeHidesTheContextMenuFromTheEditsProcedure) {
    runtime::Placement p;
    p.name = "txtPlain";
    auto box = runtime::intrinsics::Create<runtime::intrinsics::TextBox>(*form, p);
    auto c = NewClient("c", emrConsume, 0);
    Attach(c, box->Window());
    user::answers::PushMenuAnswer(0);  // would be taken by the edit's own menu
    SendMessageA(box->Window(), WM_CONTEXTMENU, box->Window(), MAKELPARAM(5, 5));
    EXPECT_EQ(Reached().size(), 1u);
    EXPECT_TRUE(user::answers::PopMenuAnswer().has_value());  // no menu took the answer
    Detach(c, box->Window());
    user::answers::Clear();
}

TEST_F(Engine, DeadClientsAreSkippedAndWithNoneLeftTheWindowAnswersOnce) {
    auto live = NewClient("live", emrPostProcess, 1);
    {
        auto dead = NewClient("dead", emrPreprocess);
        Attach(dead, a);
        Attach(live, a);
    }
    // The first live client decides: no preprocessing; the last one post-processes once.
    EXPECT_EQ(SendMessageA(a, kMsg, 0, 0), 77);
    EXPECT_EQ(Reached(), (Strings{"live 123/0 current 123", "own 123/0"}));
    Detach(live, a);
    Reached().clear();
    EXPECT_EQ(SendMessageA(a, kMsg, 0, 0), 77);
    EXPECT_EQ(Reached(), (Strings{"own 123/0"}));
}

TEST_F(Engine, CallOldWindowProcReachesThePreviousProcedure) {
    auto c = NewClient("c", emrConsume);
    czDDCalcGSubclass front;
    int32_t old = 0;
    c->onCall = [&] { old = front.CallOldWindowProc(H(a), WM_USER, 3, 0); };
    front.AttachMessage(*c, c, H(a), kMsg);
    SendMessageA(a, kMsg, 0, 0);
    EXPECT_EQ(old, 77);
    EXPECT_EQ(front.CurrentMessage(), static_cast<int32_t>(kMsg));
    front.DetachMessage(*c, H(a), kMsg);
    EXPECT_FALSE(HasProp(a, CountName(H(a))));
}

struct Refusal {
    const char* what;
    int32_t number;
    const char* description;
};

TEST_F(Engine, RefusedAttachesRaiseAndChangeNothing) {
    auto c = NewClient("c", emrConsume);
    Attach(c, a);
    auto expectError = [&](HWND w, int32_t number, const char* description) {
        try {
            Attach(c, w);
            ADD_FAILURE() << "no error";
        } catch (const base::Error& e) {
            EXPECT_EQ(e.number, number);
            EXPECT_EQ(e.source, "vellacord.WindowProc");
            EXPECT_EQ(e.description, description);
        }
    };
    // A second registration of the client: the count stays at 1.
    expectError(a, static_cast<int32_t>(0x80040000u | 13082),
                "Message already handled by another class");
    EXPECT_EQ(Prop(a, CountName(H(a))), 1);
    EXPECT_EQ(Prop(a, ClientCountName(H(a), kMsg)), 1);
    // A window of another process.
    user::SetWindowProcessId(b, 4242);
    const LONG ownB = ProcOf(b);
    expectError(b, -2147208420, "Can't modify external window");
    EXPECT_EQ(ProcOf(b), ownB);
    EXPECT_FALSE(HasProp(b, CountName(H(b))));
    // A destroyed one is not a window at all, whatever its process.
    DestroyWindow(b);
    expectError(b, static_cast<int32_t>(0x80040000u | 13083), "Invalid window");
    Detach(c, a);
}

TEST_F(Engine, SmallNumbersAreRaisedUnchanged) {
    try {
        RaiseSubclassError(5);
    } catch (const base::Error& e) {
        EXPECT_EQ(e.number, 5);
        EXPECT_EQ(e.source, "");
    }
    try {
        RaiseSubclassError(13081);
    } catch (const base::Error& e) {
        EXPECT_EQ(e.number, static_cast<int32_t>(0x80040000u | 13081));
        EXPECT_EQ(e.description, "Can't subclass window");
    }
}

TEST_F(Engine, DetachesOfPairsThatAreNotRegisteredChangeNothing) {
    auto c = NewClient("c", emrConsume), other = NewClient("other", emrConsume);
    Detach(c, a);  // nothing registered on the window
    EXPECT_FALSE(HasProp(a, CountName(H(a))));
    Attach(c, a);
    Detach(other, a);             // not in the list
    Detach(c, a, WM_MOUSELEAVE);  // not registered for that message
    EXPECT_EQ(Prop(a, CountName(H(a))), 1);
    EXPECT_EQ(Prop(a, ClientCountName(H(a), kMsg)), 1);
    EXPECT_EQ(Reached(), Strings{});
    SendMessageA(a, kMsg, 0, 0);
    EXPECT_EQ(Reached().size(), 1u);
    Detach(c, a);
}

TEST_F(Engine, TheInterfaceClassIsPublicAndNotCreatable) {
    const runtime::ClassDesc* desc = runtime::FindClass("czDDCalcISubclass");
    ASSERT_TRUE(desc);
    EXPECT_FALSE(desc->create);
    EXPECT_EQ(desc->progId, "");
    auto response = desc->FindMember("MsgResponse");
    ASSERT_TRUE(response);
    EXPECT_EQ(response->dispid, 0x40030000);
    EXPECT_EQ(response->kind, runtime::MemberKind::DataMember);
    EXPECT_EQ(desc->FindDispid("WindowProc"), 0x60030000);
    auto object = std::make_shared<czDDCalcISubclass>();
    runtime::PutProperty(object, "MsgResponse", base::Variant(int32_t{emrPreprocess}));
    EXPECT_EQ(runtime::GetProperty(object, "MsgResponse").ToLong(), emrPreprocess);
    std::vector<base::Variant> args = {base::Variant(int32_t{1}), base::Variant(int32_t{2}),
                                       base::Variant(int32_t{3}), base::Variant(int32_t{4})};
    EXPECT_EQ(runtime::CallMethod(object, "WindowProc", args).ToLong(), 0);
}

}  // namespace
}  // namespace calculator_test
