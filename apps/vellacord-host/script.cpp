/*
 * Runs a script against a host session, one command per line: each line is split into tokens,
 * looked up by its first word and carried out as property access, simulated input or a printed
 * report. A line that cannot be understood raises std::runtime_error, which stops the script,
 * while a failing member call becomes an output line and the script goes on. Lines do not run only
 * from the main loop: a modal loop or a held button calls back through a hook, and the next line
 * then runs nested inside the command that opened it. The running input commands and a pending
 * wait are therefore kept in one shared static state. The hooks must be set before the first line
 * runs and cleared before the script object goes away.
 */
#include "apps/vellacord-host/script.h"

#include <cctype>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <ostream>

#include "apps/vellacord-host/clock.h"
#include "apps/vellacord-host/values.h"
#include "apps/vellacord-host/workers.h"
#include "host/base/numbers.h"
#include "host/platform/comdlg/comdlg.h"
#include "host/platform/gdi/surface.h"
#include "host/platform/kernel/clock.h"
#include "host/platform/kernel/memory.h"
#include "host/platform/shell/shell.h"
#include "host/platform/user/answers.h"
#include "host/platform/user/clipboard.h"
#include "host/platform/user/input.h"
#include "host/platform/user/msgbox.h"
#include "host/platform/user/user.h"
#include "host/runtime/intrinsics/containers.h"
#include "host/runtime/intrinsics/form.h"
#include "host/runtime/intrinsics/globals.h"
#include "host/runtime/picture.h"
#include "host/runtime/pressloop.h"
#include "host/runtime/surface.h"

namespace host {

namespace {

using Tokens = std::vector<std::string>;

// A control's press loop (a held scroll button, a thumb drag) runs inside the input that
// pressed. Its idle rounds take, in turn: the rest of the input of the commands running (a
// click's release), the rest of a `wait` run from inside it, one millisecond at a time, then
// the next command.
struct PressLoops {
    // Per running input command, the steps it has still to give.
    std::vector<std::deque<std::function<void()>>> rest;
    uint64_t waitUntil = 0;  // the end of a `wait` run inside a loop
    int depth = 0;           // commands running from a loop's idle round
};

// One instance for the whole process, because RunInput, the press loop hook, the wait command and
// Step must all see the same pending steps, wait end and depth.
PressLoops& Loops() {
    static PressLoops loops;
    return loops;
}

// Runs the steps of one input command in order; a press loop may take the later ones first.
void RunInput(std::deque<std::function<void()>> steps) {
    auto& rest = Loops().rest;
    // The deque goes into the shared state before the first step runs, so that a press loop
    // entered by that step can find the later ones.
    rest.push_back(std::move(steps));
    // An index, not a reference to the deque: a step may run a nested input command, whose
    // push_back can reallocate the vector.
    const size_t level = rest.size() - 1;
    while (!rest[level].empty()) {
        auto step = std::move(rest[level].front());
        // The step leaves the queue before it runs. Were it still in front, a press loop inside it
        // would take the same step again instead of the next one.
        rest[level].pop_front();
        step();
    }
    // Commands nest strictly, so a nested command has removed its own entry by now and the last
    // entry is this command's.
    rest.pop_back();
}

// The next step of the innermost running command that has one left.
bool TakeRestOfInput() {
    auto& rest = Loops().rest;
    // Counts down from the newest command. The test i-- > 0 compares before it decrements, so an
    // empty vector ends the loop at once without wrapping the unsigned index.
    for (size_t i = rest.size(); i-- > 0;) {
        if (rest[i].empty()) continue;
        auto step = std::move(rest[i].front());
        rest[i].pop_front();
        step();
        return true;
    }
    return false;
}

// NAME.MEMBER or NAME.MEMBER(ARG, ...)
struct MemberRef {
    std::string object;
    std::string member;
    std::vector<std::string> args;
    bool hasArgs = false;
};

// Signals a line that cannot be carried out. Step catches the exception, prints it with the line
// number and ends the script. Being noreturn, it may stand last in functions that return a value.
[[noreturn]] void NotUnderstood(std::string message) {
    throw std::runtime_error(std::move(message));
}

// Splits at the first dot, then at the first parenthesis after it. For "List1.List(2)" the object
// is "List1", the rest is "List(2)" with the parenthesis at 4, and the arguments are the 7 - 4 - 2
// = 1 character from 5, "2".
MemberRef ParseRef(const std::string& token) {
    MemberRef ref;
    size_t dot = token.find('.');
    size_t paren = token.find('(');
    // A parenthesis before the dot means that the dot belongs to an argument, as in "List(1.5)",
    // so there is no object name in front of it.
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
        // Kept apart from args, so that "A.B()" can still be told from "A.B" when the argument
        // list is empty.
        ref.hasArgs = true;
    }
    if (ref.member.empty()) NotUnderstood("expected NAME.MEMBER, got " + token);
    return ref;
}

// The counts include the command word itself: "wait 50" has two tokens, so its limits are 2 and 2.
void Need(const Tokens& t, size_t least, size_t most, const char* usage) {
    if (t.size() < least || t.size() > most) NotUnderstood(std::string("usage: ") + usage);
}

// Reads a whole number argument; "what" only names the argument in the message. Failure of any
// kind stops the script.
int ToInt(const std::string& token, const char* what) {
    std::string error;
    auto v = ParseValue(token, &error);
    try {
        // A quoted "5" is refused although it would convert. A conversion that raises base::Error,
        // such as an overflow, falls through to the same message as a token that is no number.
        if (v && v->IsNumeric() && !v->IsString()) return v->ToLong();
    } catch (const base::Error&) {
    }
    NotUnderstood(std::string("expected a number for ") + what + ", got " + token);
}

// Same rules as ToInt, but the fraction is kept; used for positions and font sizes.
double ToNumber(const std::string& token, const char* what) {
    std::string error;
    auto v = ParseValue(token, &error);
    try {
        if (v && v->IsNumeric() && !v->IsString()) return v->ToDouble();
    } catch (const base::Error&) {
    }
    NotUnderstood(std::string("expected a number for ") + what + ", got " + token);
}

// The quotes are required here: a bare word is a script error, not taken as its own text.
std::string ToText(const std::string& token, const char* what) {
    auto text = Unquote(token);
    if (!text)
        NotUnderstood(std::string("expected a quoted string for ") + what + ", got " + token);
    return *text;
}

// The words bold, italic and underline from t[from] on.
void SetFontStyles(runtime::StdFont& font, const Tokens& t, size_t from) {
    // Starting past the end of t is fine and sets nothing. The words may come in any order, and an
    // unknown one stops the script.
    for (size_t k = from; k < t.size(); ++k) {
        if (runtime::SameName(t[k], "bold"))
            font.SetBold(true);
        else if (runtime::SameName(t[k], "italic"))
            font.SetItalic(true);
        else if (runtime::SameName(t[k], "underline"))
            font.SetUnderline(true);
        else
            NotUnderstood("expected bold, italic or underline, got " + t[k]);
    }
}

std::string Hex(uint32_t pixel) {
    char buffer[16];
    // The mask drops the top byte, which would otherwise lengthen the text; the padding keeps six
    // digits, so 0x00FF00 gives "#00FF00".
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
    // Works on what a reference points to. Plain values and Nothing leave on the next line, so
    // ToObject below is given a real object.
    const base::Variant& v = value.Deref();
    if (!v.IsObject() || v.IsNothing()) return FormatValue(v);
    base::ObjectRef object = v.ToObject();
    // Fonts and pictures are spelled out field by field, so that a changed property shows up as a
    // changed line between two saves. Other objects fall back to FormatValue.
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
    // Windows uses the upper case ASCII code as the virtual key of a letter, so 'a' and 'A' both
    // give 0x41 and differ only in Shift.
    if (c >= 'a' && c <= 'z') return std::pair<UINT, bool>{static_cast<UINT>(c - 'a' + 'A'), false};
    if (c >= 'A' && c <= 'Z') return std::pair<UINT, bool>{static_cast<UINT>(c), true};
    if (c >= '0' && c <= '9') return std::pair<UINT, bool>{static_cast<UINT>(c), false};
    // The position in the string is the digit on the same US key: '%' is at 5, so it becomes the
    // key '5' with Shift.
    static const std::string shifted = ")!@#$%^&*(";
    if (size_t at = shifted.find(c); at != std::string::npos)
        return std::pair<UINT, bool>{static_cast<UINT>('0' + at), true};
    // The punctuation keys of the US layout, plain and with Shift.
    static const std::string punctuation = ";=,-./`[\\]'", punctuationShifted = ":+<_>?~{|}\"";
    // Runs parallel to both punctuation strings, eleven entries each, so the three must change
    // together. '?' is at 5 in the shifted string and gives VK_OEM_2 with Shift.
    static const UINT punctuationKeys[] = {VK_OEM_1,      VK_OEM_PLUS, VK_OEM_COMMA, VK_OEM_MINUS,
                                           VK_OEM_PERIOD, VK_OEM_2,    VK_OEM_3,     VK_OEM_4,
                                           VK_OEM_5,      VK_OEM_6,    VK_OEM_7};
    if (size_t at = punctuation.find(c); at != std::string::npos)
        return std::pair<UINT, bool>{punctuationKeys[at], false};
    if (size_t at = punctuationShifted.find(c); at != std::string::npos)
        return std::pair<UINT, bool>{punctuationKeys[at], true};
    if (c == ' ') return std::pair<UINT, bool>{VK_SPACE, false};
    if (c == '\r' || c == '\n') return std::pair<UINT, bool>{VK_RETURN, false};
    if (c == '\t') return std::pair<UINT, bool>{VK_TAB, false};
    if (c == '\b') return std::pair<UINT, bool>{VK_BACK, false};
    // Characters outside the tables, such as accented letters, have no key here, and the caller
    // has to post them itself.
    return std::nullopt;
}

// Holds Shift (1), Ctrl (2) and Alt (4) down for the length of one command.
class Modifiers {
  public:
    // The bits add up: 3 holds Shift and Ctrl, 0 presses nothing.
    explicit Modifiers(int shift) : m_shift(shift) { Press(true); }
    // Release in the destructor covers early returns and exceptions too, so no modifier stays down
    // into the next line.
    ~Modifiers() { Press(false); }

  private:
    void Press(bool down) {
        if (m_shift & 1) user::input::Key(VK_SHIFT, down);
        if (m_shift & 2) user::input::Key(VK_CONTROL, down);
        if (m_shift & 4) user::input::Key(VK_MENU, down);
    }
    int m_shift;
};

// The commands of one script line against a session. Each command checks its own arguments
// (a line it cannot understand throws std::runtime_error); a member call that fails prints an
// error line and the script goes on.
class Commands {
  public:
    explicit Commands(Session& session) : m_session(session), m_out(session.Out()) {}

    // Compares the first word with each table row until one matches. The line must have at least
    // one token; Step has already dropped blank ones.
    void Run(const Tokens& t) {
        for (const auto& [name, command] : Table()) {
            if (runtime::SameName(t[0], name)) return (this->*command)(t);
        }
        NotUnderstood("unknown command " + t[0]);
    }

  private:
    using Command = void (Commands::*)(const Tokens&);
    static const std::vector<std::pair<const char*, Command>>& Table();

    void New(const Tokens& t);
    void Mode(const Tokens& t);
    void Set(const Tokens& t);
    void SetRef(const Tokens& t);
    void Ambient(const Tokens& t);
    void Get(const Tokens& t);
    void Call(const Tokens& t);
    void Mouse(const Tokens& t);
    void Click(const Tokens& t);
    void DoubleClick(const Tokens& t);
    void Key(const Tokens& t);
    void Type(const Tokens& t);
    void Focus(const Tokens& t);
    void Wait(const Tokens& t);
    void Clock(const Tokens& t);
    void Answer(const Tokens& t);
    void Save(const Tokens& t);
    void Reload(const Tokens& t);
    void Destroy(const Tokens& t);
    void Pixel(const Tokens& t);
    void Clipboard(const Tokens& t);
    void Png(const Tokens& t);
    void Dispid(const Tokens& t);
    void Objects(const Tokens& t);
    void Shell(const Tokens& t);
    void PrintersList(const Tokens& t);
    void Threads(const Tokens& t);

    // Prints one line of the form: error WHERE NUMBER "TEXT". It does not throw, so a command that
    // calls it and returns lets the script continue.
    void Report(const std::string& where, const base::Error& e) {
        m_out << "error " << where << " " << e.number << " " << Quote(ErrorText(e)) << "\n";
    }
    void ObjectRequired(const std::string& where) {
        Report(where, base::Error(base::kErrObjectRequired, "", ""));
    }
    // Runs a member call; an error becomes an output line and the script goes on.
    template <class F>
    void Guarded(const std::string& where, F&& body) {
        // The order of the handlers matters: base::Error comes first so that a member's own error
        // is printed, whatever else it might also be caught as.
        try {
            body();
        } catch (const base::Error& e) {
            Report(where, e);
        } catch (const std::runtime_error&) {
            // A script error, such as one from NotUnderstood, must reach Step and stop the script,
            // so it is passed on before the general handler below can turn it into an output line.
            throw;
        } catch (const std::exception& e) {
            // Any other standard exception is shown as error 5 with its own text.
            Report(where, base::Error(5, "", e.what()));
        }
    }
    // A literal, or @NAME for another control.
    base::Variant Value(const std::string& token);
    std::vector<base::Variant> Values(const std::vector<std::string>& tokens);
    // The screen point of client pixel (x, y) of a control, or of the form by its name.
    std::optional<POINT> ScreenPoint(const std::string& name, int x, int y);
    void FocusOn(Instance& instance);

    Session& m_session;
    std::ostream& m_out;
};

// Maps command words to handlers. "design" and "run" share one, as do "pixel" and "surface"; those
// handlers look at t[0] again to tell which word was used. A new command needs a row here and a
// member function.
const std::vector<std::pair<const char*, Commands::Command>>& Commands::Table() {
    static const std::vector<std::pair<const char*, Command>> table = {
        {"new", &Commands::New},
        {"design", &Commands::Mode},
        {"run", &Commands::Mode},
        {"set", &Commands::Set},
        {"setref", &Commands::SetRef},
        {"ambient", &Commands::Ambient},
        {"get", &Commands::Get},
        {"call", &Commands::Call},
        {"mouse", &Commands::Mouse},
        {"click", &Commands::Click},
        {"dblclick", &Commands::DoubleClick},
        {"key", &Commands::Key},
        {"type", &Commands::Type},
        {"focus", &Commands::Focus},
        {"wait", &Commands::Wait},
        {"clock", &Commands::Clock},
        {"answer", &Commands::Answer},
        {"save", &Commands::Save},
        {"reload", &Commands::Reload},
        {"destroy", &Commands::Destroy},
        {"pixel", &Commands::Pixel},
        {"surface", &Commands::Pixel},
        {"png", &Commands::Png},
        {"dispid", &Commands::Dispid},
        {"objects", &Commands::Objects},
        {"shell", &Commands::Shell},
        {"printers", &Commands::PrintersList},
        {"threads", &Commands::Threads},
        {"clipboard", &Commands::Clipboard},
    };
    return table;
}

base::Variant Commands::Value(const std::string& token) {
    // The @ form passes the object itself, so a member can be given another control. An unknown
    // name here stops the script, unlike an unknown target control, which is only reported.
    if (!token.empty() && token[0] == '@') {
        Instance* other = m_session.Find(token.substr(1));
        if (!other) NotUnderstood("no control named " + token.substr(1));
        return base::Variant(other->Object());
    }
    // Six is the length of "entry:". The rest names a sample worker, whose entry address is passed
    // as a 32-bit integer, the way a Long argument would carry it.
    if (token.rfind("entry:", 0) == 0) {
        auto address = workers::EntryOf(std::string_view(token).substr(6));
        if (!address) NotUnderstood("no sample worker named " + token.substr(6));
        return base::Variant(static_cast<int32_t>(*address));
    }
    std::string error;
    auto v = ParseValue(token, &error);
    if (!v) NotUnderstood("bad value " + token + ": " + error);
    return *v;
}

std::vector<base::Variant> Commands::Values(const std::vector<std::string>& tokens) {
    std::vector<base::Variant> v;
    for (const auto& token : tokens) v.push_back(Value(token));
    return v;
}

// Yields nothing when the name is unknown or no window stands behind it; the callers then report
// that an object is required.
std::optional<POINT> Commands::ScreenPoint(const std::string& name, int x, int y) {
    HWND hwnd = 0;
    POINT offset{0, 0};
    // The form's name is tested before the controls, so it wins if a control has the same name.
    if (runtime::SameName(name, m_session.Settings().name)) {
        hwnd = m_session.Form().ContainerWindow();
    } else if (Instance* i = m_session.Find(name)) {
        hwnd = i->Window();
        if (!hwnd && i->control) {
            // A windowless control: its corner inside the container's client area.
            hwnd = m_session.Form().ContainerWindow();
            // A control placed inside another is measured from that holder's client area; without
            // a known holder it is the form's container window.
            if (Instance* holder = m_session.Find(i->container)) hwnd = holder->Window();
            // Left and Top are in twips and the window works in pixels: at 15 twips per pixel, a
            // Left of 1500 adds 100 to x.
            offset = {base::ToPixels(i->control->Left() / runtime::TwipsPerPixelX()),
                      base::ToPixels(i->control->Top() / runtime::TwipsPerPixelY())};
        }
    }
    if (!hwnd) return std::nullopt;
    POINT p{x + offset.x, y + offset.y};
    ClientToScreen(hwnd, &p);
    return p;
}

// Pumps after SetFocus so that the messages of the focus change are handled before the caller
// sends any key. An instance without a window leaves the focus where it is but is still pumped.
void Commands::FocusOn(Instance& instance) {
    if (HWND hwnd = instance.Window()) SetFocus(hwnd);
    m_session.Pump();
}

void Commands::New(const Tokens& t) {
    Need(t, 3, 7, "new CLASS NAME [LEFT TOP WIDTH HEIGHT]");
    // The range check above lets 4 and 6 tokens through, which would be half a position or half a
    // size. LEFT and TOP come as a pair, and so do WIDTH and HEIGHT.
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
    // A failed creation is an output line with number 429, not a script error, so a script can
    // test for it.
    if (!m_session.Create(t[1], p, nullptr, "", &error))
        m_out << "error " << t[2] << ".new 429 " << Quote(error) << "\n";
}

void Commands::Mode(const Tokens& t) {
    Need(t, 1, 1, "design | run");
    // Both words lead here; anything but "run" can only be "design".
    m_session.SetUserMode(runtime::SameName(t[0], "run"));
}

void Commands::Set(const Tokens& t) {
    Need(t, 3, 3, "set NAME.MEMBER[(ARG, ...)] VALUE");
    MemberRef ref = ParseRef(t[1]);
    // The value and the indexes are read before the control is looked up, so a malformed value
    // stops the script even if the control does not exist.
    base::Variant v = Value(t[2]);
    std::vector<base::Variant> indexes = Values(ref.args);
    Instance* i = m_session.Find(ref.object);
    std::string where = ref.object + "." + ref.member;
    if (!i) return ObjectRequired(where);
    Guarded(where, [&] {
        runtime::PutProperty(i->Object(), ref.member, v, indexes);
        // Reached only if the property was accepted. The session looks controls up by name, so it
        // has to learn the new one or later lines would not find the control.
        if (runtime::SameName(ref.member, "Name")) m_session.Rename(*i, v.ToString());
    });
}

void Commands::SetRef(const Tokens& t) {
    // These are the widest limits of the three kinds; each branch then applies its own. The font
    // form reaches 8: command, target, kind, name, size and three styles.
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
            // A picture that cannot be loaded is reported against the target member and leaves
            // that member untouched.
            v = base::Variant(base::ObjectRef(runtime::LoadPicture(file)));
        } catch (const base::Error& e) {
            return Report(where, e);
        }
    } else if (runtime::SameName(kind, "font")) {
        Need(t, 5, 8, "setref NAME.MEMBER font \"NAME\" SIZE [bold] [italic] [underline]");
        auto font = runtime::StdFont::Create(ToText(t[3], "NAME"));
        try {
            font->SetSize(ToNumber(t[4], "SIZE"));
        } catch (const base::Error& e) {
            return Report(where, e);
        }
        SetFontStyles(*font, t, 5);
        v = base::Variant(base::ObjectRef(font));
    } else if (runtime::SameName(kind, "control")) {
        Need(t, 4, 4, "setref NAME.MEMBER control OTHER");
        Instance* other = m_session.Find(t[3]);
        if (!other) return ObjectRequired(where);
        v = base::Variant(other->Object());
    } else {
        NotUnderstood("expected picture, font or control, got " + kind);
    }
    // Looked up only after the value is complete, so a wrong kind or a badly formed argument stops
    // the script whether or not the target exists.
    Instance* i = m_session.Find(ref.object);
    if (!i) return ObjectRequired(where);
    Guarded(where, [&] { runtime::PutPropertyRef(i->Object(), ref.member, v); });
}

void Commands::Ambient(const Tokens& t) {
    Need(t, 4, 8, "ambient NAME PROPERTY VALUE");
    Instance* i = m_session.Find(t[1]);
    std::string where = t[1] + ".Ambient." + t[2];
    base::Variant v;
    if (runtime::SameName(t[2], "Font")) {
        auto font = runtime::StdFont::Create(ToText(t[3], "the font's name"));
        // The size is optional: with four tokens the font keeps the size it was created with, and
        // the style loop, starting at 5, has nothing to read.
        if (t.size() > 4) font->SetSize(ToNumber(t[4], "the font's size"));
        SetFontStyles(*font, t, 5);
        v = base::Variant(base::ObjectRef(font));
    } else {
        Need(t, 4, 4, "ambient NAME PROPERTY VALUE");
        v = Value(t[3]);
    }
    // Ambient properties go through the instance's library control, so an instance without one is
    // reported like a missing object.
    if (!i || !i->Library()) return ObjectRequired(where);
    // The instance keeps its own copy of the mode, which must follow what the control is told.
    if (runtime::SameName(t[2], "UserMode")) i->userMode = v.ToBool();
    Guarded(where, [&] { i->Library()->SetAmbient(t[2], v); });
}

void Commands::Get(const Tokens& t) {
    Need(t, 2, 2, "get NAME.MEMBER[(ARG, ...)] | get clipboard");
    if (runtime::SameName(t[1], "clipboard")) {
        // Without text on the clipboard an empty Variant is formatted, so the line is still
        // printed and shows that there was none.
        auto text = user::clipboard::Text();
        m_out << "clipboard = " << FormatValue(text ? base::Variant(*text) : base::Variant())
              << "\n";
        return;
    }
    MemberRef ref = ParseRef(t[1]);
    std::vector<base::Variant> args = Values(ref.args);
    std::string shown = ref.object + "." + ref.member;
    // The arguments are shown as evaluated values, not as typed. Error lines leave them out and
    // name only the object and member.
    if (ref.hasArgs) shown += "(" + JoinValues(args) + ")";
    Instance* i = m_session.Find(ref.object);
    if (!i) return ObjectRequired(ref.object + "." + ref.member);
    Guarded(ref.object + "." + ref.member, [&] {
        base::Variant result = runtime::GetProperty(i->Object(), ref.member, args);
        m_out << shown << " = " << FormatValue(result) << "\n";
    });
}

void Commands::Call(const Tokens& t) {
    Need(t, 2, 64, "call NAME.MEMBER [ARG ...]");
    MemberRef ref = ParseRef(t[1]);
    std::vector<base::Variant> args = Values(ref.args);
    // Arguments in parentheses come first, then the remaining tokens: "call A.B(1) 2" passes 1 and
    // 2 in that order.
    for (size_t k = 2; k < t.size(); ++k) args.push_back(Value(t[k]));
    std::string where = ref.object + "." + ref.member;
    Instance* i = m_session.Find(ref.object);
    if (!i) return ObjectRequired(where);
    Guarded(where, [&] {
        base::Variant result = runtime::CallMethod(i->Object(), ref.member, args);
        // A method that returns nothing prints nothing, so a call without a result leaves no line
        // in the output.
        if (!result.IsEmpty()) m_out << where << " = " << FormatValue(result) << "\n";
    });
}

// Sends one single mouse event. A press that starts a press loop does not return until the loop
// ends; with no steps of its own queued, the loop goes on to later script lines, where the
// matching "mouse up" is expected.
void Commands::Mouse(const Tokens& t) {
    Need(t, 5, 7, "mouse move|down|up NAME X Y [BUTTON [SHIFT]]");
    const std::string& action = t[1];
    bool move = runtime::SameName(action, "move");
    bool down = runtime::SameName(action, "down");
    if (!move && !down && !runtime::SameName(action, "up"))
        NotUnderstood("expected move, down or up, got " + action);
    int x = ToInt(t[3], "X"), y = ToInt(t[4], "Y");
    int button = t.size() > 5 ? ToInt(t[5], "BUTTON") : 1;
    int shift = t.size() > 6 ? ToInt(t[6], "SHIFT") : 0;
    // The values are bits, not ordinals, so 3 is refused. The check also applies to "move", where
    // the button is otherwise not used.
    if (button != 1 && button != 2 && button != 4) NotUnderstood("BUTTON is 1, 2 or 4");
    auto p = ScreenPoint(t[2], x, y);
    if (!p) return ObjectRequired(t[2]);
    // Lives until the end of the command, so the modifiers are down while the event is sent and
    // are released after it.
    Modifiers held(shift);
    if (move) {
        user::input::MouseMove(p->x, p->y);
    } else {
        user::input::MouseButtonAt(p->x, p->y, button, down);
    }
}

void Commands::Click(const Tokens& t) {
    Need(t, 4, 5, "click NAME X Y [BUTTON]");
    int x = ToInt(t[2], "X"), y = ToInt(t[3], "Y");
    int button = t.size() > 4 ? ToInt(t[4], "BUTTON") : 1;
    if (button != 1 && button != 2 && button != 4) NotUnderstood("BUTTON is 1, 2 or 4");
    auto p = ScreenPoint(t[1], x, y);
    if (!p) return ObjectRequired(t[1]);
    // A copy of the point, since the steps are stored and may run from a press loop, deeper in the
    // stack.
    const POINT at = *p;
    // Press and release are separate steps. On a scroll button the press enters a loop and does
    // not return; the loop's hook then takes the release from the queue, the loop ends, and
    // RunInput finds nothing left to do.
    RunInput({[at, button] { user::input::MouseButtonAt(at.x, at.y, button, true); },
              [button] { user::input::MouseButton(button, false); }});
}

void Commands::DoubleClick(const Tokens& t) {
    Need(t, 4, 4, "dblclick NAME X Y");
    int x = ToInt(t[2], "X"), y = ToInt(t[3], "Y");
    auto p = ScreenPoint(t[1], x, y);
    if (!p) return ObjectRequired(t[1]);
    const POINT at = *p;
    // Only the first press carries the point; the other events happen where the pointer already
    // is. The 100 ms between the clicks is a step as well, so a press loop can also run it.
    RunInput({[at] { user::input::MouseButtonAt(at.x, at.y, 1, true); },
              [] { user::input::MouseButton(1, false); }, [] { workers::RunFor(100); },
              [] { user::input::MouseButton(1, true); },
              [] { user::input::MouseButton(1, false); }});
}

// "down" and "up" send a key with its modifiers; "press" posts a finished character instead and
// sends no key event.
void Commands::Key(const Tokens& t) {
    Need(t, 4, 5, "key down|up NAME KEYCODE [SHIFT] | key press NAME ASCII");
    // "-": the window that has the focus now, which keeps it.
    const bool toFocus = t[2] == "-";
    Instance* i = toFocus ? nullptr : m_session.Find(t[2]);
    if (!toFocus && !i) return ObjectRequired(t[2]);
    int code = ToInt(t[3], "KEYCODE");
    if (code < 0 || code > 255) NotUnderstood("KEYCODE is 0 to 255");
    if (runtime::SameName(t[1], "press")) {
        Need(t, 4, 4, "key press NAME ASCII");
        if (i) FocusOn(*i);
        // Posted, not sent: the character is handled when the queue is pumped, which Step does
        // after the command. The 1 is the repeat count. Without a focused window nothing happens.
        if (HWND target = GetFocus()) PostMessageA(target, WM_CHAR, code, 1);
        return;
    }
    bool down = runtime::SameName(t[1], "down");
    if (!down && !runtime::SameName(t[1], "up"))
        NotUnderstood("expected down, up or press, got " + t[1]);
    int shift = t.size() > 4 ? ToInt(t[4], "SHIFT") : 0;
    if (i) FocusOn(*i);
    Modifiers held(shift);
    // Access keys get the first chance while the modifiers are held: "key down Command1 79 4"
    // offers Alt+O. If it is taken, the key itself is not sent. With "-" this is skipped and the
    // key goes straight to the input.
    if (i && down && m_session.RouteAccessKey(static_cast<UINT>(code))) return;
    user::input::Key(static_cast<UINT>(code), down);
}

void Commands::Type(const Tokens& t) {
    Need(t, 3, 3, "type NAME \"TEXT\"");
    std::string text = ToText(t[2], "TEXT");
    const bool toFocus = t[1] == "-";
    Instance* i = toFocus ? nullptr : m_session.Find(t[1]);
    if (!toFocus && !i) return ObjectRequired(t[1]);
    if (i) FocusOn(*i);
    // Focus is set once, before the loop. If a character moves it, a Tab for instance, the
    // following ones go to the window that has it then.
    for (char c : text) {
        auto key = KeyOf(c);
        if (!key) {
            // The cast keeps the byte positive: where char is signed, 0xE9 would otherwise arrive
            // as a negative number instead of 233. The pump that follows has the posted character
            // handled before the next key, keeping the text in order.
            if (HWND target = GetFocus())
                PostMessageA(target, WM_CHAR, static_cast<unsigned char>(c), 1);
            m_session.Pump();
            continue;
        }
        // Held for one character only and released at the end of each round, also when continue
        // leaves it early. 'A' gives Shift down, A down, A up, Shift up.
        Modifiers held(key->second ? 1 : 0);
        if (i && m_session.RouteAccessKey(key->first)) continue;
        user::input::Key(key->first, true);
        user::input::Key(key->first, false);
    }
}

void Commands::Focus(const Tokens& t) {
    Need(t, 2, 2, "focus NAME");
    Instance* i = m_session.Find(t[1]);
    if (!i) return ObjectRequired(t[1]);
    FocusOn(*i);
}

void Commands::Wait(const Tokens& t) {
    Need(t, 2, 2, "wait MS");
    int ms = ToInt(t[1], "MS");
    if (ms < 0) NotUnderstood("MS must not be negative");
    if (Loops().depth > 0) {
        // Inside a press loop: the loop's idle rounds let the time pass, so it polls, sleeps
        // and steps through it.
        Loops().waitUntil = kernel::clock::NowMs() + static_cast<uint64_t>(ms);
        return;
    }
    workers::RunFor(static_cast<uint64_t>(ms));
}

void Commands::Clock(const Tokens& t) {
    Need(t, 3, 3, "clock YYYY-MM-DD HH:MM:SS");
    double date = 0;
    // The tokens were split at the space between date and time, so they are joined again before
    // parsing.
    if (!ParseClock(t[1] + " " + t[2], &date)) NotUnderstood("expected YYYY-MM-DD HH:MM:SS");
    SetClock(date);
}

// Answers are queued before the line that opens the box, menu or dialog, since that line will not
// return until it has been answered.
void Commands::Answer(const Tokens& t) {
    Need(t, 2, 64, "answer msgbox N | answer menu N | answer cancel | answer dialog KEY=VALUE ...");
    if (runtime::SameName(t[1], "msgbox")) {
        Need(t, 3, 3, "answer msgbox N");
        user::answers::PushMessageBoxAnswer(ToInt(t[2], "N"));
    } else if (runtime::SameName(t[1], "menu")) {
        Need(t, 3, 3, "answer menu N");
        user::answers::PushMenuAnswer(ToInt(t[2], "N"));
    } else if (runtime::SameName(t[1], "cancel")) {
        Need(t, 2, 2, "answer cancel");
        // Covers both kinds of prompt: IDCANCEL for a message box, and 0, which is what
        // TrackPopupMenu returns when nothing is chosen.
        user::answers::PushMessageBoxAnswer(IDCANCEL);
        user::answers::PushMenuAnswer(0);
    } else if (runtime::SameName(t[1], "dialog")) {
        std::map<std::string, std::string> fields;
        for (size_t k = 2; k < t.size(); ++k) {
            // Splits at the first '=', so the value may contain more of them: "a=b=c" gives key
            // "a" and value "b=c". An empty value is accepted, an empty key is not.
            size_t eq = t[k].find('=');
            if (eq == std::string::npos || eq == 0)
                NotUnderstood("expected KEY=VALUE, got " + t[k]);
            std::string text = t[k].substr(eq + 1);
            if (auto unquoted = Unquote(text)) text = *unquoted;
            // A key given twice keeps the last value. With no fields at all, an empty map is still
            // queued as an answer.
            fields[t[k].substr(0, eq)] = text;
        }
        user::answers::PushDialogAnswer(std::move(fields));
    } else {
        NotUnderstood("expected msgbox, menu, cancel or dialog, got " + t[1]);
    }
}

void Commands::Save(const Tokens& t) {
    Need(t, 2, 2, "save NAME");
    Instance* i = m_session.Find(t[1]);
    if (!i) return ObjectRequired(t[1]);
    Guarded(t[1] + ".WriteProperties", [&] {
        // Saving comes before the first output, so a control that fails to write its properties
        // leaves just an error line and no half-open begin block.
        runtime::PropertyBagRef bag = m_session.Save(*i);
        m_out << "begin " << t[1] << "\n";
        for (const auto& [name, v] : bag->Entries())
            m_out << name << " = " << SavedValueText(v) << "\n";
        m_out << "end\n";
    });
}

void Commands::Reload(const Tokens& t) {
    Need(t, 2, 2, "reload NAME");
    Instance* i = m_session.Find(t[1]);
    if (!i) return ObjectRequired(t[1]);
    std::string error;
    if (!m_session.Reload(*i, &error))
        m_out << "error " << t[1] << ".reload 429 " << Quote(error) << "\n";
}

void Commands::Destroy(const Tokens& t) {
    Need(t, 2, 2, "destroy NAME");
    Instance* i = m_session.Find(t[1]);
    if (!i) return ObjectRequired(t[1]);
    m_session.Destroy(*i);
}

// "pixel" reads the composed screen at the point, "surface" reads the control's own image. The
// latter takes controls only, not the form's name, and needs a window.
void Commands::Pixel(const Tokens& t) {
    Need(t, 4, 4, runtime::SameName(t[0], "pixel") ? "pixel NAME X Y" : "surface NAME X Y");
    int x = ToInt(t[2], "X"), y = ToInt(t[3], "Y");
    std::string shown = t[1] + "(" + std::to_string(x) + "," + std::to_string(y) + ") = ";
    if (runtime::SameName(t[0], "pixel")) {
        // "screen": the screen's own pixel; a form or control could not take the name.
        auto p = runtime::SameName(t[1], "screen") ? std::optional<POINT>(POINT{x, y})
                                                   : ScreenPoint(t[1], x, y);
        if (!p) return ObjectRequired(t[1]);
        auto screen = user::ComposeScreen();
        m_out << shown << Hex(screen->Pixel(p->x, p->y)) << "\n";
        return;
    }
    Instance* i = m_session.Find(t[1]);
    if (!i || !i->Window()) return ObjectRequired(t[1]);
    // A library control offers its image directly, a picture box through its surface. Zero from
    // both means that there is none, and the window's image is used below.
    HBITMAP persistent = 0;
    if (auto control = i->Library()) persistent = control->Image();
    if (auto* box = dynamic_cast<runtime::intrinsics::PictureBox*>(i->control.get()))
        persistent = box->Surface().Image();
    if (persistent) {
        auto image = gdi::SurfaceOfBitmap(persistent);
        // Persistent images start at the client corner, so x and y are used unchanged. An image
        // that cannot be had prints as #000000.
        m_out << shown << Hex(image ? image->Pixel(x, y) : 0) << "\n";
        return;
    }
    // No persistent image: the window's own retained image.
    RECT frame{};
    GetWindowRect(i->Window(), &frame);
    POINT origin{0, 0};
    ClientToScreen(i->Window(), &origin);
    auto image = user::WindowImage(i->Window());
    // The retained image covers the whole window with its frame, while x and y count from the
    // client corner. With the frame at 100 and the client area at 104, x = 10 is read at 14.
    int wx = x + origin.x - frame.left, wy = y + origin.y - frame.top;
    m_out << shown << Hex(image ? image->Pixel(wx, wy) : 0) << "\n";
}

void Commands::Clipboard(const Tokens& t) {
    Need(t, 2, 2, "clipboard \"TEXT\"");
    user::clipboard::SetText(ToText(t[1], "TEXT"));
}

void Commands::Png(const Tokens& t) {
    Need(t, 3, 3, "png NAME|screen FILE");
    // Quotes around the file name are optional here, unlike elsewhere, where a bare word is
    // refused.
    std::string file = Unquote(t[2]).value_or(t[2]);
    auto screen = user::ComposeScreen();
    // For "screen" the composed image is written as it is; otherwise it is replaced by a copy of
    // the window's part.
    std::shared_ptr<gdi::Surface> image = screen;
    if (!runtime::SameName(t[1], "screen")) {
        HWND hwnd = 0;
        if (runtime::SameName(t[1], m_session.Settings().name))
            hwnd = m_session.Form().ContainerWindow();
        else if (Instance* i = m_session.Find(t[1]))
            hwnd = i->Window();
        if (!hwnd) return ObjectRequired(t[1]);
        RECT r{};
        GetWindowRect(hwnd, &r);
        // What the screen shows of the window: the part off the screen is not there to save.
        r.right = std::min<LONG>(r.right, screen->Width());
        r.bottom = std::min<LONG>(r.bottom, screen->Height());
        r.left = std::max<LONG>(r.left, 0);
        r.top = std::max<LONG>(r.top, 0);
        // A window entirely off the screen leaves a zero or negative size after the cut, so each
        // side is kept at 1 at least.
        image = std::make_shared<gdi::Surface>(std::max<int>(1, r.right - r.left),
                                               std::max<int>(1, r.bottom - r.top));
        for (int y = 0; y < image->Height(); ++y)
            for (int x = 0; x < image->Width(); ++x)
                image->SetPixel(x, y, screen->Pixel(r.left + x, r.top + y));
    }
    std::string error;
    if (!gdi::WritePng(*image, file, &error))
        Report(t[1] + ".png", base::Error(75, "", "cannot write " + file + ": " + error));
}

// Prints the dispatch number a member name resolves to; a name the object does not know becomes an
// error line.
void Commands::Dispid(const Tokens& t) {
    Need(t, 3, 3, "dispid NAME MEMBER");
    Instance* i = m_session.Find(t[1]);
    std::string where = t[1] + "." + t[2];
    if (!i) return ObjectRequired(where);
    Guarded(where, [&] {
        m_out << where << " dispid = " << runtime::GetIDsOfNames(i->Object(), t[2]) << "\n";
    });
}

// Prints the live counts on one line, so that a script can compare them before and after an action
// to find what was not released.
void Commands::Objects(const Tokens& t) {
    Need(t, 1, 1, "objects");
    gdi::ObjectCounts c = gdi::LiveObjectCounts();
    m_out << "objects pens=" << c.pens << " brushes=" << c.brushes << " fonts=" << c.fonts
          << " bitmaps=" << c.bitmaps << " regions=" << c.regions << " dcs=" << c.dcs
          << " blocks=" << kernel::LiveBlockCount() << "\n";
}

void Commands::Shell(const Tokens& t) {
    Need(t, 1, 1, "shell");
    for (const shell::Request& r : shell::TakeRequests()) {
        m_out << r.kind;
        if (!r.verb.empty()) m_out << " verb=" << Quote(r.verb);
        // The file is shown for every request, even when empty; verb, parameters and directory
        // appear only if they hold something.
        m_out << " file=" << Quote(r.file);
        if (!r.parameters.empty()) m_out << " parameters=" << Quote(r.parameters);
        if (!r.directory.empty()) m_out << " directory=" << Quote(r.directory);
        if (r.kind == "shell") m_out << " show=" << r.show;
        // These three WinHelp commands carry a string as their data, so the key is printed for
        // them alone.
        if (r.kind == "help" && (r.helpCommand == HELP_KEY || r.helpCommand == HELP_COMMAND ||
                                 r.helpCommand == HELP_PARTIALKEY))
            m_out << " key=" << Quote(r.key);
        m_out << "\n";
    }
}

void Commands::PrintersList(const Tokens& t) {
    Need(t, 1, 1, "printers");
    for (const comdlg::Printer& p : comdlg::Printers()) {
        m_out << "printer " << Quote(p.name) << " driver=" << Quote(p.driver)
              << " port=" << Quote(p.port) << "\n";
    }
    // Reading the current printer's properties can raise errors, so this part is guarded; the list
    // above has already been printed by then.
    Guarded("printers", [&] {
        auto printer = std::dynamic_pointer_cast<runtime::intrinsics::PrinterObject>(
            runtime::intrinsics::Globals()->Printer());
        // With no current printer, or one of another type, the "current" line is simply left out.
        if (!printer) return;
        m_out << "current " << Quote(printer->DeviceName()) << " copies=" << printer->Copies()
              << " duplex=" << printer->Duplex() << " orientation=" << printer->Orientation()
              << " papersize=" << printer->PaperSize() << " quality=" << printer->PrintQuality()
              << " color=" << printer->ColorMode() << " bin=" << printer->PaperBin() << "\n";
    });
}

void Commands::Threads(const Tokens& t) {
    Need(t, 1, 1, "threads");
    workers::Print(m_out);
}

}  // namespace

Script::Script(Session& session, std::vector<std::string> lines, std::string name)
    : m_session(session), m_lines(std::move(lines)), m_name(std::move(name)) {}

Script::~Script() {
    // Both hooks capture this object. Run clears them at its end, but an exception that leaves Run
    // would skip that, and a later loop would call into a destroyed script.
    user::SetIdleHook(nullptr);
    runtime::SetPressLoopHook(nullptr);
}

int Script::Run() {
    // A modal loop with nothing to do runs the next line inside itself.
    user::SetIdleHook([this] {
        // After a failed line no further lines run, not even those that would have closed the
        // modal window.
        if (m_failed) return false;
        if (m_next >= m_lines.size()) {
            // The script is over with modal UI still open: a modal form is unloaded (its loop
            // then ends); anything else is told that nothing more will come.
            m_endedInModal = true;
            auto form = runtime::intrinsics::Form::ActiveForm();
            return form && form->Modal() && form->Unload();
        }
        // The outcome of the line is not passed on: if it failed, the next idle round sees
        // m_failed and answers false.
        Step();
        return true;
    });
    runtime::SetPressLoopHook([this] {
        if (m_failed) return false;
        // The order is the point here. The rest of a click must come before the next script line,
        // or the button would still be down while that line runs.
        if (TakeRestOfInput()) return true;
        PressLoops& loops = Loops();
        const uint64_t now = kernel::clock::NowMs();
        if (loops.waitUntil > now) {
            // Just one millisecond per round, so that the loop gets to check its own state between
            // them instead of sleeping through the whole wait.
            workers::RunFor(1);
            return true;
        }
        if (m_next >= m_lines.size()) {
            // The script is over with the button held: the loop ends as released.
            m_endedInModal = true;
            return false;
        }
        // The depth tells Wait and Step that they run inside a press loop. It is a count because
        // such a line can start another loop of its own.
        ++loops.depth;
        Step();
        --loops.depth;
        return true;
    });
    // m_failed is tested as well as the result: a line that opened a modal loop returns true
    // itself even if a line nested inside it failed.
    while (!m_failed && Step()) {
    }
    user::SetIdleHook(nullptr);
    runtime::SetPressLoopHook(nullptr);
    if (m_failed) return kExitScript;
    // All lines ran, but the last ones left modal UI or a held button open, so the run still
    // counts as a script failure.
    if (m_endedInModal) {
        m_session.Err() << m_name << ": the script ended inside modal UI\n";
        return kExitScript;
    }
    return kExitOk;
}

// Runs one line and settles what it caused. It is re-entered from both hooks while an outer call
// is still in Execute. False means the end of the script or a failed line.
bool Script::Step() {
    if (m_next >= m_lines.size()) return false;
    // Advanced before the line runs, so a nested Step takes the following line and not this one
    // again. The result is also the number used in messages, counted from 1, hence the - 1 for the
    // index.
    const int number = static_cast<int>(++m_next);
    std::string error;
    auto tokens = SplitTokens(m_lines[number - 1], &error);
    try {
        if (!tokens) NotUnderstood(error);
        // A line without tokens succeeds at once, with no pumping or settling.
        if (tokens->empty()) return true;
        Execute(*tokens);
        // A wait that a press loop did not see to the end passes now.
        PressLoops& loops = Loops();
        const uint64_t now = kernel::clock::NowMs();
        // If the loop ended at 5080 ms while a wait inside it was to last until 5200, the
        // remaining 120 ms pass here. A nested line skips this, as its loop is still passing the
        // time.
        if (loops.depth == 0 && loops.waitUntil > now) workers::RunFor(loops.waitUntil - now);
        // Cleared only at the outermost level, since the loop's hook still needs the value deeper
        // down.
        if (loops.depth == 0) loops.waitUntil = 0;
    } catch (const std::runtime_error& e) {
        // The message names the script and the line. The flag, not the return value, is what stops
        // the outer calls and the hooks.
        m_session.Err() << m_name << ":" << number << ": " << e.what() << "\n";
        m_failed = true;
        return false;
    }
    // Output is flushed before the pump, so this line's text is out before messages handled there
    // can cause more.
    m_session.Out().flush();
    m_session.Pump();
    // Workers started by the script run beside it: let them reach a resting point, so the next
    // line sees the same state on every run.
    workers::Settle();
    return true;
}

void Script::Execute(const Tokens& t) {
    // A fresh object per line: commands keep nothing between lines, and what must last lives in
    // the session or in the press loop state.
    Commands(m_session).Run(t);
}

}  // namespace host
