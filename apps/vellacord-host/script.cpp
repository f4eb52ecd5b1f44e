#include "apps/vellacord-host/script.h"

#include <cctype>
#include <cstdio>
#include <map>
#include <ostream>

#include "apps/vellacord-host/values.h"
#include "host/base/numbers.h"
#include "host/platform/gdi/surface.h"
#include "host/platform/shell/shell.h"
#include "host/platform/user/answers.h"
#include "host/platform/user/input.h"
#include "host/platform/user/msgbox.h"
#include "host/platform/user/user.h"
#include "host/runtime/intrinsics/containers.h"
#include "host/runtime/intrinsics/form.h"
#include "host/runtime/picture.h"
#include "host/runtime/surface.h"

namespace host {

namespace {

using Tokens = std::vector<std::string>;

// NAME.MEMBER or NAME.MEMBER(ARG, ...)
struct MemberRef {
    std::string object;
    std::string member;
    std::vector<std::string> args;
    bool hasArgs = false;
};

[[noreturn]] void NotUnderstood(std::string message) {
    throw std::runtime_error(std::move(message));
}

MemberRef ParseRef(const std::string& token) {
    MemberRef ref;
    size_t dot = token.find('.');
    size_t paren = token.find('(');
    if (dot == std::string::npos || dot == 0 || (paren != std::string::npos && paren < dot))
        NotUnderstood("expected NAME.MEMBER, got " + token);
    ref.object = token.substr(0, dot);
    std::string rest = token.substr(dot + 1);
    paren = rest.find('(');
    if (paren == std::string::npos) {
        ref.member = rest;
    } else {
        if (rest.back() != ')') NotUnderstood("expected NAME.MEMBER(ARG, ...), got " + token);
        ref.member = rest.substr(0, paren);
        ref.args =
            SplitArguments(std::string_view(rest).substr(paren + 1, rest.size() - paren - 2));
        ref.hasArgs = true;
    }
    if (ref.member.empty()) NotUnderstood("expected NAME.MEMBER, got " + token);
    return ref;
}

void Need(const Tokens& t, size_t least, size_t most, const char* usage) {
    if (t.size() < least || t.size() > most) NotUnderstood(std::string("usage: ") + usage);
}

int ToInt(const std::string& token, const char* what) {
    std::string error;
    auto v = ParseValue(token, &error);
    try {
        if (v && v->IsNumeric() && !v->IsString()) return v->ToLong();
    } catch (const base::Error&) {
    }
    NotUnderstood(std::string("expected a number for ") + what + ", got " + token);
}

double ToNumber(const std::string& token, const char* what) {
    std::string error;
    auto v = ParseValue(token, &error);
    try {
        if (v && v->IsNumeric() && !v->IsString()) return v->ToDouble();
    } catch (const base::Error&) {
    }
    NotUnderstood(std::string("expected a number for ") + what + ", got " + token);
}

std::string ToText(const std::string& token, const char* what) {
    auto text = Unquote(token);
    if (!text)
        NotUnderstood(std::string("expected a quoted string for ") + what + ", got " + token);
    return *text;
}

std::string Hex(uint32_t pixel) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "#%06X", pixel & 0xFFFFFF);
    return buffer;
}

std::string JoinValues(const std::vector<base::Variant>& values) {
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) out += (i ? ", " : "") + FormatValue(values[i]);
    return out;
}

// A saved value with enough detail that two saves compare.
std::string SavedValueText(const base::Variant& value) {
    const base::Variant& v = value.Deref();
    if (!v.IsObject() || v.IsNothing()) return FormatValue(v);
    base::ObjectRef object = v.ToObject();
    if (auto f = std::dynamic_pointer_cast<runtime::StdFont>(object)) {
        return "(Font) Name=" + Quote(f->Name()) + " Size=" + base::NumberText(f->Size()) +
               " Weight=" + std::to_string(f->Weight()) +
               " Italic=" + (f->Italic() ? "True" : "False") +
               " Underline=" + (f->Underline() ? "True" : "False") +
               " Strikethrough=" + (f->Strikethrough() ? "True" : "False") +
               " Charset=" + std::to_string(f->Charset());
    }
    if (auto p = std::dynamic_pointer_cast<runtime::StdPicture>(object)) {
        return "(Picture) Type=" + std::to_string(p->Type()) +
               " Width=" + std::to_string(p->Width()) + " Height=" + std::to_string(p->Height());
    }
    return FormatValue(v);
}

// The virtual key and Shift state that type a character, or nothing (the character is then
// posted as WM_CHAR alone).
std::optional<std::pair<UINT, bool>> KeyOf(char c) {
    if (c >= 'a' && c <= 'z') return std::pair<UINT, bool>{static_cast<UINT>(c - 'a' + 'A'), false};
    if (c >= 'A' && c <= 'Z') return std::pair<UINT, bool>{static_cast<UINT>(c), true};
    if (c >= '0' && c <= '9') return std::pair<UINT, bool>{static_cast<UINT>(c), false};
    static const std::string shifted = ")!@#$%^&*(";
    if (size_t at = shifted.find(c); at != std::string::npos)
        return std::pair<UINT, bool>{static_cast<UINT>('0' + at), true};
    if (c == ' ') return std::pair<UINT, bool>{VK_SPACE, false};
    if (c == '\r' || c == '\n') return std::pair<UINT, bool>{VK_RETURN, false};
    if (c == '\t') return std::pair<UINT, bool>{VK_TAB, false};
    if (c == '\b') return std::pair<UINT, bool>{VK_BACK, false};
    return std::nullopt;
}

// Holds Shift (1), Ctrl (2) and Alt (4) down for the length of one command.
class Modifiers {
  public:
    explicit Modifiers(int shift) : m_shift(shift) { Press(true); }
    ~Modifiers() { Press(false); }

  private:
    void Press(bool down) {
        if (m_shift & 1) user::input::Key(VK_SHIFT, down);
        if (m_shift & 2) user::input::Key(VK_CONTROL, down);
        if (m_shift & 4) user::input::Key(VK_MENU, down);
    }
    int m_shift;
};

}  // namespace

Script::Script(Session& session, std::vector<std::string> lines, std::string name)
    : m_session(session), m_lines(std::move(lines)), m_name(std::move(name)) {}

Script::~Script() {
    user::SetIdleHook(nullptr);
}

int Script::Run() {
    // A modal loop with nothing to do runs the next line inside itself.
    user::SetIdleHook([this] {
        if (m_failed) return false;
        if (m_next >= m_lines.size()) {
            // The script is over with modal UI still open: a modal form is unloaded (its loop
            // then ends); anything else is told that nothing more will come.
            m_endedInModal = true;
            auto form = runtime::intrinsics::Form::ActiveForm();
            return form && form->Modal() && form->Unload();
        }
        Step();
        return true;
    });
    while (!m_failed && Step()) {
    }
    user::SetIdleHook(nullptr);
    if (m_failed) return kExitScript;
    if (m_endedInModal) {
        m_session.Err() << m_name << ": the script ended inside modal UI\n";
        return kExitScript;
    }
    return kExitOk;
}

bool Script::Step() {
    if (m_next >= m_lines.size()) return false;
    const int number = static_cast<int>(++m_next);
    std::string error;
    auto tokens = SplitTokens(m_lines[number - 1], &error);
    try {
        if (!tokens) NotUnderstood(error);
        if (tokens->empty()) return true;
        int outer = m_currentLine;
        m_currentLine = number;
        Execute(*tokens);
        m_currentLine = outer;
    } catch (const std::runtime_error& e) {
        m_session.Err() << m_name << ":" << number << ": " << e.what() << "\n";
        m_failed = true;
        return false;
    }
    m_session.Out().flush();
    m_session.Pump();
    return true;
}

void Script::Execute(const Tokens& t) {
    Session& s = m_session;
    std::ostream& out = s.Out();
    const std::string& command = t[0];
    auto is = [&](const char* name) { return runtime::SameName(command, name); };

    auto report = [&](const std::string& where, const base::Error& e) {
        out << "error " << where << " " << e.number << " " << Quote(ErrorText(e)) << "\n";
    };
    auto objectRequired = [&](const std::string& where) {
        report(where, base::Error(base::kErrObjectRequired, "", ""));
    };
    // Runs a member call; an error becomes an output line and the script goes on.
    auto guarded = [&](const std::string& where, auto&& body) {
        try {
            body();
        } catch (const base::Error& e) {
            report(where, e);
        } catch (const std::runtime_error&) {
            throw;
        } catch (const std::exception& e) {
            report(where, base::Error(5, "", e.what()));
        }
    };
    auto value = [&](const std::string& token) -> base::Variant {
        if (!token.empty() && token[0] == '@') {
            Instance* other = s.Find(token.substr(1));
            if (!other) NotUnderstood("no control named " + token.substr(1));
            return base::Variant(other->Object());
        }
        std::string error;
        auto v = ParseValue(token, &error);
        if (!v) NotUnderstood("bad value " + token + ": " + error);
        return *v;
    };
    auto values = [&](const std::vector<std::string>& tokens) {
        std::vector<base::Variant> v;
        for (const auto& token : tokens) v.push_back(value(token));
        return v;
    };
    // The window a name stands for (a control, or the form by its name) and the screen point
    // of its client pixel (x, y).
    auto screenPoint = [&](const std::string& name, int x, int y) -> std::optional<POINT> {
        HWND hwnd = 0;
        POINT offset{0, 0};
        if (runtime::SameName(name, s.Settings().name)) {
            hwnd = s.Form().ContainerWindow();
        } else if (Instance* i = s.Find(name)) {
            hwnd = i->Window();
            if (!hwnd && i->control) {
                // A windowless control: its corner inside the container's client area.
                hwnd = s.Form().ContainerWindow();
                if (Instance* holder = s.Find(i->container)) hwnd = holder->Window();
                offset = {static_cast<LONG>(i->control->Left() / runtime::TwipsPerPixelX()),
                          static_cast<LONG>(i->control->Top() / runtime::TwipsPerPixelY())};
            }
        }
        if (!hwnd) return std::nullopt;
        POINT p{x + offset.x, y + offset.y};
        ClientToScreen(hwnd, &p);
        return p;
    };
    auto focus = [&](Instance& i) {
        if (HWND hwnd = i.Window()) SetFocus(hwnd);
        s.Pump();
    };

    if (is("new")) {
        Need(t, 3, 7, "new CLASS NAME [LEFT TOP WIDTH HEIGHT]");
        if (t.size() != 3 && t.size() != 5 && t.size() != 7)
            NotUnderstood("usage: new CLASS NAME [LEFT TOP WIDTH HEIGHT]");
        runtime::Placement p;
        p.name = t[2];
        if (t.size() >= 5) {
            p.left = static_cast<float>(ToNumber(t[3], "LEFT"));
            p.top = static_cast<float>(ToNumber(t[4], "TOP"));
        }
        if (t.size() == 7) {
            p.width = static_cast<float>(ToNumber(t[5], "WIDTH"));
            p.height = static_cast<float>(ToNumber(t[6], "HEIGHT"));
        }
        std::string error;
        if (!s.Create(t[1], p, nullptr, "", &error))
            out << "error " << t[2] << ".new 429 " << Quote(error) << "\n";
        return;
    }
    if (is("design") || is("run")) {
        Need(t, 1, 1, "design | run");
        s.SetUserMode(is("run"));
        return;
    }
    if (is("set")) {
        Need(t, 3, 3, "set NAME.MEMBER[(ARG, ...)] VALUE");
        MemberRef ref = ParseRef(t[1]);
        base::Variant v = value(t[2]);
        std::vector<base::Variant> indexes = values(ref.args);
        Instance* i = s.Find(ref.object);
        std::string where = ref.object + "." + ref.member;
        if (!i) return objectRequired(where);
        guarded(where, [&] {
            runtime::PutProperty(i->Object(), ref.member, v, indexes);
            if (runtime::SameName(ref.member, "Name")) s.Rename(*i, v.ToString());
        });
        return;
    }
    if (is("setref")) {
        Need(t, 4, 8,
             "setref NAME.MEMBER picture \"FILE\" | font \"NAME\" SIZE [bold] [italic] "
             "[underline] | control OTHER");
        MemberRef ref = ParseRef(t[1]);
        std::string where = ref.object + "." + ref.member;
        const std::string& kind = t[2];
        base::Variant v;
        if (runtime::SameName(kind, "picture")) {
            Need(t, 4, 4, "setref NAME.MEMBER picture \"FILE\"");
            std::string file = ToText(t[3], "FILE");
            try {
                v = base::Variant(base::ObjectRef(runtime::LoadPicture(file)));
            } catch (const base::Error& e) {
                return report(where, e);
            }
        } else if (runtime::SameName(kind, "font")) {
            Need(t, 5, 8, "setref NAME.MEMBER font \"NAME\" SIZE [bold] [italic] [underline]");
            auto font = runtime::StdFont::Create(ToText(t[3], "NAME"));
            try {
                font->SetSize(ToNumber(t[4], "SIZE"));
            } catch (const base::Error& e) {
                return report(where, e);
            }
            for (size_t k = 5; k < t.size(); ++k) {
                if (runtime::SameName(t[k], "bold"))
                    font->SetBold(true);
                else if (runtime::SameName(t[k], "italic"))
                    font->SetItalic(true);
                else if (runtime::SameName(t[k], "underline"))
                    font->SetUnderline(true);
                else
                    NotUnderstood("expected bold, italic or underline, got " + t[k]);
            }
            v = base::Variant(base::ObjectRef(font));
        } else if (runtime::SameName(kind, "control")) {
            Need(t, 4, 4, "setref NAME.MEMBER control OTHER");
            Instance* other = s.Find(t[3]);
            if (!other) return objectRequired(where);
            v = base::Variant(other->Object());
        } else {
            NotUnderstood("expected picture, font or control, got " + kind);
        }
        Instance* i = s.Find(ref.object);
        if (!i) return objectRequired(where);
        guarded(where, [&] { runtime::PutPropertyRef(i->Object(), ref.member, v); });
        return;
    }
    if (is("ambient")) {
        Need(t, 4, 8, "ambient NAME PROPERTY VALUE");
        Instance* i = s.Find(t[1]);
        std::string where = t[1] + ".Ambient." + t[2];
        base::Variant v;
        if (runtime::SameName(t[2], "Font")) {
            auto font = runtime::StdFont::Create(ToText(t[3], "the font's name"));
            if (t.size() > 4) font->SetSize(ToNumber(t[4], "the font's size"));
            for (size_t k = 5; k < t.size(); ++k) {
                if (runtime::SameName(t[k], "bold"))
                    font->SetBold(true);
                else if (runtime::SameName(t[k], "italic"))
                    font->SetItalic(true);
                else if (runtime::SameName(t[k], "underline"))
                    font->SetUnderline(true);
                else
                    NotUnderstood("expected bold, italic or underline, got " + t[k]);
            }
            v = base::Variant(base::ObjectRef(font));
        } else {
            Need(t, 4, 4, "ambient NAME PROPERTY VALUE");
            v = value(t[3]);
        }
        if (!i || !i->Library()) return objectRequired(where);
        if (runtime::SameName(t[2], "UserMode")) i->userMode = v.ToBool();
        guarded(where, [&] { i->Library()->SetAmbient(t[2], v); });
        return;
    }
    if (is("get")) {
        Need(t, 2, 2, "get NAME.MEMBER[(ARG, ...)]");
        MemberRef ref = ParseRef(t[1]);
        std::vector<base::Variant> args = values(ref.args);
        std::string shown = ref.object + "." + ref.member;
        if (ref.hasArgs) shown += "(" + JoinValues(args) + ")";
        Instance* i = s.Find(ref.object);
        if (!i) return objectRequired(ref.object + "." + ref.member);
        guarded(ref.object + "." + ref.member, [&] {
            base::Variant result = runtime::GetProperty(i->Object(), ref.member, args);
            out << shown << " = " << FormatValue(result) << "\n";
        });
        return;
    }
    if (is("call")) {
        Need(t, 2, 64, "call NAME.MEMBER [ARG ...]");
        MemberRef ref = ParseRef(t[1]);
        std::vector<base::Variant> args = values(ref.args);
        for (size_t k = 2; k < t.size(); ++k) args.push_back(value(t[k]));
        std::string where = ref.object + "." + ref.member;
        Instance* i = s.Find(ref.object);
        if (!i) return objectRequired(where);
        guarded(where, [&] {
            base::Variant result = runtime::CallMethod(i->Object(), ref.member, args);
            if (!result.IsEmpty()) out << where << " = " << FormatValue(result) << "\n";
        });
        return;
    }
    if (is("mouse")) {
        Need(t, 5, 7, "mouse move|down|up NAME X Y [BUTTON [SHIFT]]");
        const std::string& action = t[1];
        bool move = runtime::SameName(action, "move");
        bool down = runtime::SameName(action, "down");
        if (!move && !down && !runtime::SameName(action, "up"))
            NotUnderstood("expected move, down or up, got " + action);
        int x = ToInt(t[3], "X"), y = ToInt(t[4], "Y");
        int button = t.size() > 5 ? ToInt(t[5], "BUTTON") : 1;
        int shift = t.size() > 6 ? ToInt(t[6], "SHIFT") : 0;
        if (button != 1 && button != 2 && button != 4) NotUnderstood("BUTTON is 1, 2 or 4");
        auto p = screenPoint(t[2], x, y);
        if (!p) return objectRequired(t[2]);
        Modifiers held(shift);
        user::input::MouseMove(p->x, p->y);
        if (!move) user::input::MouseButton(button, down);
        return;
    }
    if (is("click")) {
        Need(t, 4, 5, "click NAME X Y [BUTTON]");
        int x = ToInt(t[2], "X"), y = ToInt(t[3], "Y");
        int button = t.size() > 4 ? ToInt(t[4], "BUTTON") : 1;
        if (button != 1 && button != 2 && button != 4) NotUnderstood("BUTTON is 1, 2 or 4");
        auto p = screenPoint(t[1], x, y);
        if (!p) return objectRequired(t[1]);
        user::input::MouseMove(p->x, p->y);
        user::input::MouseButton(button, true);
        user::input::MouseButton(button, false);
        return;
    }
    if (is("dblclick")) {
        Need(t, 4, 4, "dblclick NAME X Y");
        int x = ToInt(t[2], "X"), y = ToInt(t[3], "Y");
        auto p = screenPoint(t[1], x, y);
        if (!p) return objectRequired(t[1]);
        user::input::MouseMove(p->x, p->y);
        user::input::MouseButton(1, true);
        user::input::MouseButton(1, false);
        user::RunFor(100);
        user::input::MouseButton(1, true);
        user::input::MouseButton(1, false);
        return;
    }
    if (is("key")) {
        Need(t, 4, 5, "key down|up NAME KEYCODE [SHIFT] | key press NAME ASCII");
        Instance* i = s.Find(t[2]);
        if (!i) return objectRequired(t[2]);
        int code = ToInt(t[3], "KEYCODE");
        if (code < 0 || code > 255) NotUnderstood("KEYCODE is 0 to 255");
        if (runtime::SameName(t[1], "press")) {
            Need(t, 4, 4, "key press NAME ASCII");
            focus(*i);
            if (HWND target = GetFocus()) PostMessageA(target, WM_CHAR, code, 1);
            return;
        }
        bool down = runtime::SameName(t[1], "down");
        if (!down && !runtime::SameName(t[1], "up"))
            NotUnderstood("expected down, up or press, got " + t[1]);
        int shift = t.size() > 4 ? ToInt(t[4], "SHIFT") : 0;
        focus(*i);
        Modifiers held(shift);
        if (down && s.RouteAccessKey(static_cast<UINT>(code))) return;
        user::input::Key(static_cast<UINT>(code), down);
        return;
    }
    if (is("type")) {
        Need(t, 3, 3, "type NAME \"TEXT\"");
        std::string text = ToText(t[2], "TEXT");
        Instance* i = s.Find(t[1]);
        if (!i) return objectRequired(t[1]);
        focus(*i);
        for (char c : text) {
            auto key = KeyOf(c);
            if (!key) {
                if (HWND target = GetFocus())
                    PostMessageA(target, WM_CHAR, static_cast<unsigned char>(c), 1);
                s.Pump();
                continue;
            }
            Modifiers held(key->second ? 1 : 0);
            if (s.RouteAccessKey(key->first)) continue;
            user::input::Key(key->first, true);
            user::input::Key(key->first, false);
        }
        return;
    }
    if (is("focus")) {
        Need(t, 2, 2, "focus NAME");
        Instance* i = s.Find(t[1]);
        if (!i) return objectRequired(t[1]);
        focus(*i);
        return;
    }
    if (is("wait")) {
        Need(t, 2, 2, "wait MS");
        int ms = ToInt(t[1], "MS");
        if (ms < 0) NotUnderstood("MS must not be negative");
        user::RunFor(static_cast<uint64_t>(ms));
        return;
    }
    if (is("answer")) {
        Need(t, 2, 64,
             "answer msgbox N | answer menu N | answer cancel | answer dialog KEY=VALUE ...");
        if (runtime::SameName(t[1], "msgbox")) {
            Need(t, 3, 3, "answer msgbox N");
            user::answers::PushMessageBoxAnswer(ToInt(t[2], "N"));
        } else if (runtime::SameName(t[1], "menu")) {
            Need(t, 3, 3, "answer menu N");
            user::answers::PushMenuAnswer(ToInt(t[2], "N"));
        } else if (runtime::SameName(t[1], "cancel")) {
            Need(t, 2, 2, "answer cancel");
            user::answers::PushMessageBoxAnswer(IDCANCEL);
            user::answers::PushMenuAnswer(0);
        } else if (runtime::SameName(t[1], "dialog")) {
            std::map<std::string, std::string> fields;
            for (size_t k = 2; k < t.size(); ++k) {
                size_t eq = t[k].find('=');
                if (eq == std::string::npos || eq == 0)
                    NotUnderstood("expected KEY=VALUE, got " + t[k]);
                std::string text = t[k].substr(eq + 1);
                if (auto unquoted = Unquote(text)) text = *unquoted;
                fields[t[k].substr(0, eq)] = text;
            }
            user::answers::PushDialogAnswer(std::move(fields));
        } else {
            NotUnderstood("expected msgbox, menu, cancel or dialog, got " + t[1]);
        }
        return;
    }
    if (is("save")) {
        Need(t, 2, 2, "save NAME");
        Instance* i = s.Find(t[1]);
        if (!i) return objectRequired(t[1]);
        guarded(t[1] + ".WriteProperties", [&] {
            runtime::PropertyBagRef bag = s.Save(*i);
            out << "begin " << t[1] << "\n";
            for (const auto& [name, v] : bag->Entries())
                out << name << " = " << SavedValueText(v) << "\n";
            out << "end\n";
        });
        return;
    }
    if (is("reload")) {
        Need(t, 2, 2, "reload NAME");
        Instance* i = s.Find(t[1]);
        if (!i) return objectRequired(t[1]);
        std::string error;
        if (!s.Reload(*i, &error))
            out << "error " << t[1] << ".reload 429 " << Quote(error) << "\n";
        return;
    }
    if (is("destroy")) {
        Need(t, 2, 2, "destroy NAME");
        Instance* i = s.Find(t[1]);
        if (!i) return objectRequired(t[1]);
        s.Destroy(*i);
        return;
    }
    if (is("pixel") || is("surface")) {
        Need(t, 4, 4, is("pixel") ? "pixel NAME X Y" : "surface NAME X Y");
        int x = ToInt(t[2], "X"), y = ToInt(t[3], "Y");
        std::string shown = t[1] + "(" + std::to_string(x) + "," + std::to_string(y) + ") = ";
        if (is("pixel")) {
            auto p = screenPoint(t[1], x, y);
            if (!p) return objectRequired(t[1]);
            auto screen = user::ComposeScreen();
            out << shown << Hex(screen->Pixel(p->x, p->y)) << "\n";
            return;
        }
        Instance* i = s.Find(t[1]);
        if (!i || !i->Window()) return objectRequired(t[1]);
        HBITMAP persistent = 0;
        if (auto control = i->Library()) persistent = control->Image();
        if (auto* box = dynamic_cast<runtime::intrinsics::PictureBox*>(i->control.get()))
            persistent = box->Surface().Image();
        if (persistent) {
            auto image = gdi::SurfaceOfBitmap(persistent);
            out << shown << Hex(image ? image->Pixel(x, y) : 0) << "\n";
            return;
        }
        // No persistent image: the window's own retained image.
        RECT frame{};
        GetWindowRect(i->Window(), &frame);
        POINT origin{0, 0};
        ClientToScreen(i->Window(), &origin);
        auto image = user::WindowImage(i->Window());
        int wx = x + origin.x - frame.left, wy = y + origin.y - frame.top;
        out << shown << Hex(image ? image->Pixel(wx, wy) : 0) << "\n";
        return;
    }
    if (is("png")) {
        Need(t, 3, 3, "png NAME|screen FILE");
        std::string file = Unquote(t[2]).value_or(t[2]);
        auto screen = user::ComposeScreen();
        std::shared_ptr<gdi::Surface> image = screen;
        if (!runtime::SameName(t[1], "screen")) {
            HWND hwnd = 0;
            if (runtime::SameName(t[1], s.Settings().name))
                hwnd = s.Form().ContainerWindow();
            else if (Instance* i = s.Find(t[1]))
                hwnd = i->Window();
            if (!hwnd) return objectRequired(t[1]);
            RECT r{};
            GetWindowRect(hwnd, &r);
            image = std::make_shared<gdi::Surface>(std::max<int>(1, r.right - r.left),
                                                   std::max<int>(1, r.bottom - r.top));
            for (int y = 0; y < image->Height(); ++y)
                for (int x = 0; x < image->Width(); ++x)
                    image->SetPixel(x, y, screen->Pixel(r.left + x, r.top + y));
        }
        std::string error;
        if (!gdi::WritePng(*image, file, &error))
            report(t[1] + ".png", base::Error(75, "", "cannot write " + file + ": " + error));
        return;
    }
    if (is("dispid")) {
        Need(t, 3, 3, "dispid NAME MEMBER");
        Instance* i = s.Find(t[1]);
        std::string where = t[1] + "." + t[2];
        if (!i) return objectRequired(where);
        guarded(where, [&] {
            out << where << " dispid = " << runtime::GetIDsOfNames(i->Object(), t[2]) << "\n";
        });
        return;
    }
    if (is("objects")) {
        Need(t, 1, 1, "objects");
        gdi::ObjectCounts c = gdi::LiveObjectCounts();
        out << "objects pens=" << c.pens << " brushes=" << c.brushes << " fonts=" << c.fonts
            << " bitmaps=" << c.bitmaps << " regions=" << c.regions << " dcs=" << c.dcs << "\n";
        return;
    }
    if (is("shell")) {
        Need(t, 1, 1, "shell");
        for (const shell::Request& r : shell::TakeRequests()) {
            out << r.kind;
            if (!r.verb.empty()) out << " verb=" << Quote(r.verb);
            out << " file=" << Quote(r.file);
            if (!r.parameters.empty()) out << " parameters=" << Quote(r.parameters);
            if (!r.directory.empty()) out << " directory=" << Quote(r.directory);
            if (r.kind == "shell") out << " show=" << r.show;
            out << "\n";
        }
        return;
    }
    NotUnderstood("unknown command " + command);
}

}  // namespace host
