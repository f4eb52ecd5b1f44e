/*
 * Reads form files into a tree of blocks, builds live controls from it, and writes a session's
 * form back as text of the same kind. ReadFormFile settles the encoding and hands the text to
 * ParseForm, whose Parser fills a FormDocument. FormSettingsOf turns the form block's own lines
 * into settings, and LoadControls creates the controls, a container before its children. These
 * steps add to the document's one list of problems instead of stopping, so ReportProblems belongs
 * after them. WriteForm goes the other way, from the live session to text.
 */
#include "apps/vellacord-host/formfile.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include "apps/vellacord-host/intrinsic.h"
#include "apps/vellacord-host/values.h"
#include "host/base/numbers.h"
#include "host/base/text.h"
#include "host/runtime/errors.h"
#include "host/runtime/picture.h"
#include "host/runtime/surface.h"

namespace host {

namespace {

constexpr std::string_view kExtenderPrefix = "Extender.";
constexpr const char* kIndent = "   ";

std::string Trimmed(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    return std::string(text.substr(b, e - b));
}

// A name, optionally with an index: Caption, Extender.Left, List(3).
bool IsPropertyName(std::string_view name) {
    // The shortest indexed name has four characters, as in `A(1)`. Once its digits are checked the
    // index is cut off, so `List(3)` goes on as `List`. `List()` fails: open + 2 is 6 and the last
    // position is 5.
    if (name.size() > 3 && name.back() == ')') {
        size_t open = name.find('(');
        if (open == std::string_view::npos || open == 0 || open + 2 > name.size() - 1) return false;
        for (char c : name.substr(open + 1, name.size() - open - 2))
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        name = name.substr(0, open);
    }
    if (name.empty()) return false;
    for (char c : name) {
        // The dot is allowed so that `Extender.Left` passes as one name.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '.') return false;
    }
    return true;
}

// A value as the classic files write it: a ' outside a string starts a comment
// (`MaxButton = 0 'False`).
std::string WithoutComment(std::string_view value) {
    // Quotes are tracked so that a ' inside a string stays: `"it's" 'note` gives `"it's"`.
    bool inString = false;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '"') inString = !inString;  // "" inside a string toggles twice
        if (value[i] == '\'' && !inString) return Trimmed(value.substr(0, i));
    }
    return std::string(value);
}

bool IsValidUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        // 0xC0 and 0xC1 could only begin overlong forms, and a lead above 0xF4 would go past
        // U+10FFFF.
        if (c == 0xC0 || c == 0xC1 || c > 0xF4) return false;
        size_t extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : 3;
        // A continuation byte in the lead position also gets 3 as its `extra`, so it has to be
        // refused here. The second test refuses a sequence cut off by the end of the text, which
        // keeps the loop below in range: with two bytes left, a lead that wants two more fails,
        // since 2 <= 2.
        if ((c & 0xC0) == 0x80 || text.size() - i <= extra) return false;
        for (size_t k = 1; k <= extra; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        }
        i += extra + 1;
    }
    return true;
}

bool IsFormClass(std::string_view progId) {
    return runtime::SameName(progId, "VB.Form") || runtime::SameName(progId, "Form");
}

// ---- parsing ----

class Parser {
  public:
    explicit Parser(FormDocument& doc) : m_doc(doc) {}

    // Reads up to the form's End or the end of the text, then reports the blocks still open and
    // closes them from the inside out, so that a file cut short keeps the blocks it has.
    void Run(const std::string& text) {
        std::istringstream in(text);
        std::string raw;
        int number = 0;
        while (std::getline(in, raw) && !m_formClosed) Line(++number, Trimmed(raw));
        if (m_group) Problem(m_group->line, "BeginProperty without EndProperty");
        for (auto it = m_open.rbegin(); it != m_open.rend(); ++it)
            Problem(it->line, "Begin " + it->name + " without End");
        while (!m_open.empty()) Close();
    }

  private:
    // What the classic designer writes around the form: `VERSION 5.00`, `Object = ...` lines
    // naming the servers, `Attribute VB_Name = ...`.
    static bool IsClassicHeader(const std::string& line, const std::string& first) {
        if (runtime::SameName(first, "VERSION") || runtime::SameName(first, "Attribute"))
            return true;
        size_t eq = line.find('=');
        return eq != std::string::npos && runtime::SameName(Trimmed(line.substr(0, eq)), "Object");
    }

    void Problem(int line, std::string message) {
        m_doc.problems.push_back({line, std::move(message)});
    }

    void Line(int number, const std::string& line) {
        if (line.empty() || line[0] == '\'' || line[0] == '#') return;
        std::string error;
        auto tokens = SplitTokens(line, &error);
        // A line that SplitTokens cannot split leaves `first` empty and may still be a property by
        // its `=`. A keyword match below proves that there are tokens, so `*tokens` is valid
        // there.
        std::string first = tokens && !tokens->empty() ? (*tokens)[0] : "";
        // Header lines count only outside the blocks. Inside one, `Object = ...` is a property
        // like any other.
        if (m_open.empty() && IsClassicHeader(line, first)) return;
        if (runtime::SameName(first, "Begin")) return Begin(number, *tokens);
        if (runtime::SameName(first, "End")) return End(number);
        if (runtime::SameName(first, "BeginProperty")) return BeginGroup(number, *tokens);
        if (runtime::SameName(first, "EndProperty")) return EndGroup(number);
        // The first `=` splits the line, so later ones belong to the value.
        size_t eq = line.find('=');
        std::string name = Trimmed(line.substr(0, eq == std::string::npos ? 0 : eq));
        if (eq == std::string::npos || !IsPropertyName(name))
            return Problem(number, "not understood: " + line);
        if (m_open.empty()) return Problem(number, "a property outside any Begin ... End block");
        FormLine property{number, name, WithoutComment(Trimmed(line.substr(eq + 1))), {}, false};
        // While a group is open, property lines collect in it and reach the block only with the
        // group.
        if (m_group) {
            m_group->group.push_back(std::move(property));
        } else {
            m_open.back().properties.push_back(std::move(property));
        }
    }

    void Begin(int number, const std::vector<std::string>& tokens) {
        // An open group is ended before the new block is pushed, because EndGroup gives it to the
        // block at the back of m_open, which must still be the one it began in.
        if (m_group) {
            Problem(m_group->line, "BeginProperty without EndProperty");
            EndGroup(number);
        }
        if (tokens.size() != 3) {
            Problem(number, "expected: Begin <ProgID> <Name>");
            // Still opened, so that its End pairs with it and its lines stay inside.
            m_open.push_back(FormBlock{number, "", "", {}, {}});
            return;
        }
        m_open.push_back(FormBlock{number, tokens[1], tokens[2], {}, {}});
    }

    void End(int number) {
        // The group has to be stored before Close takes its block off the stack.
        if (m_group) {
            Problem(m_group->line, "BeginProperty without EndProperty");
            EndGroup(number);
        }
        if (m_open.empty()) return Problem(number, "End without Begin");
        Close();
    }

    // Takes the innermost block off the stack and gives it to its parent, or to the document if it
    // was the outermost. Callers make sure that the stack is not empty.
    void Close() {
        FormBlock block = std::move(m_open.back());
        m_open.pop_back();
        // Children already stored in the block are dropped with it.
        if (block.progId.empty()) return;  // a damaged Begin line: already reported
        if (!m_open.empty()) {
            m_open.back().children.push_back(std::move(block));
            return;
        }
        // Only an outermost block gets this far, so a form class nested in another block stays an
        // ordinary child.
        if (IsFormClass(block.progId)) {
            if (m_doc.hasFormBlock) {
                Problem(block.line, "a second form in one file");
                return;
            }
            m_doc.hasFormBlock = true;
            m_formClosed = true;  // what follows is the form's code, as the classic files have it
            // Controls that stood before the form were put on the default form. They are set aside
            // because the assignment replaces that form, then placed ahead of the new form's
            // children to keep the file's order.
            std::vector<FormBlock> earlier = std::move(m_doc.form.children);
            m_doc.form = std::move(block);
            m_doc.form.children.insert(m_doc.form.children.begin(), earlier.begin(), earlier.end());
            return;
        }
        // An outermost block of another class becomes a control of the document's form, so a file
        // of controls alone still gives a form with children.
        m_doc.form.children.push_back(std::move(block));
    }

    // Starts a group in m_pending; EndGroup moves it to the block. There is one pending group at a
    // time, so groups do not nest and a second BeginProperty ends the first.
    void BeginGroup(int number, const std::vector<std::string>& tokens) {
        if (m_open.empty()) return Problem(number, "BeginProperty outside any Begin ... End block");
        if (m_group) {
            Problem(m_group->line, "BeginProperty without EndProperty");
            EndGroup(number);
        }
        // The classic files add the font class's id: BeginProperty Font {0BE35203-...}.
        bool classId = tokens.size() == 3 && tokens[2].size() > 2 && tokens[2].front() == '{' &&
                       tokens[2].back() == '}';
        if ((tokens.size() != 2 && !classId) || !IsPropertyName(tokens[1]))
            return Problem(number, "expected: BeginProperty <Name>");
        m_pending = FormLine{number, tokens[1], "", {}, true};
        m_group = &m_pending;
    }

    void EndGroup(int number) {
        if (!m_group) return Problem(number, "EndProperty without BeginProperty");
        // m_open cannot be empty here: a group starts only inside a block, and Begin and End
        // finish it before they change the stack.
        m_open.back().properties.push_back(std::move(m_pending));
        m_pending = {};
        m_group = nullptr;
    }

    FormDocument& m_doc;
    // The blocks still open, outermost first. Lines go to the one at the back.
    std::vector<FormBlock> m_open;
    FormLine m_pending;
    // Either null or the address of m_pending; when set, property lines go into the group.
    FormLine* m_group = nullptr;
    bool m_formClosed = false;
};

// ---- values ----

std::optional<base::Variant> FontValue(const FormLine& group, std::vector<FormProblem>& problems) {
    // Starts from a new font and changes just the attributes that the group names. A bad one is
    // reported and the loop goes on, so the caller gets a font even from a damaged group.
    auto font = runtime::StdFont::Create();
    for (const FormLine& attr : group.group) {
        std::string error;
        auto value = ParseValue(attr.value, &error);
        if (!value) {
            problems.push_back(
                {attr.line, "bad value for " + group.name + "." + attr.name + ": " + error});
            continue;
        }
        try {
            if (runtime::SameName(attr.name, "Name")) {
                font->SetName(value->ToString());
            } else if (runtime::SameName(attr.name, "Size")) {
                font->SetSize(value->ToDouble());
            } else if (runtime::SameName(attr.name, "Bold")) {
                font->SetBold(value->ToBool());
            } else if (runtime::SameName(attr.name, "Italic")) {
                font->SetItalic(value->ToBool());
            } else if (runtime::SameName(attr.name, "Underline")) {
                font->SetUnderline(value->ToBool());
            } else if (runtime::SameName(attr.name, "Strikethrough")) {
                font->SetStrikethrough(value->ToBool());
            } else if (runtime::SameName(attr.name, "Weight")) {
                font->SetWeight(value->ToInteger());
            } else if (runtime::SameName(attr.name, "Charset")) {
                font->SetCharset(value->ToInteger());
            } else {
                problems.push_back({attr.line, "a font has no attribute " + attr.name});
            }
        } catch (const base::Error& e) {
            problems.push_back(
                {attr.line, "bad value for " + group.name + "." + attr.name + ": " + ErrorText(e)});
        }
    }
    return base::Variant(base::ObjectRef(font));
}

// `Picture "<base64>"`; `Picture ""` is the empty picture.
std::optional<base::Variant> PictureValue(const FormLine& line, std::string* error) {
    // Needs a value that has passed IsPictureLiteral: it then has at least the seven characters of
    // `Picture`, and substr cannot throw.
    std::string rest = Trimmed(std::string_view(line.value).substr(7));
    auto text = Unquote(rest);
    if (!text) {
        *error = "expected: Picture \"<base64 data>\"";
        return std::nullopt;
    }
    if (text->empty()) return base::Variant(base::ObjectRef(runtime::StdPicture::Empty()));
    auto bytes = DecodeBase64(*text);
    if (!bytes) {
        *error = "the picture data is not base64";
        return std::nullopt;
    }
    // Data that decodes but cannot be loaded raises. The error becomes the reason text, so only
    // this property is lost.
    try {
        return base::Variant(base::ObjectRef(runtime::LoadPictureData(*bytes)));
    } catch (const base::Error& e) {
        *error = ErrorText(e);
        return std::nullopt;
    }
}

// A blank must follow the word, so `Picture1` is left to ParseValue. The bare word counts as well
// and gets PictureValue's message about the expected form.
bool IsPictureLiteral(std::string_view value) {
    return value.size() >= 7 && runtime::SameName(value.substr(0, 7), "Picture") &&
           (value.size() == 7 || std::isspace(static_cast<unsigned char>(value[7])));
}

// Reads a line by its kind: font group, picture or plain value. A failure is reported here with
// its line number, so callers just skip an empty result.
std::optional<base::Variant> StoredValue(const FormLine& line, std::vector<FormProblem>& problems) {
    if (line.isGroup) return FontValue(line, problems);
    std::string error;
    std::optional<base::Variant> value =
        IsPictureLiteral(line.value) ? PictureValue(line, &error) : ParseValue(line.value, &error);
    if (!value) problems.push_back({line.line, "bad value for " + line.name + ": " + error});
    return value;
}

// A negative width or height raises, and LoadBlock reports it like a value that failed to convert.
float Extent(const base::Variant& v) {
    float value = v.ToSingle();
    if (value < 0) base::Raise(base::kErrInvalidProperty);
    return value;
}

// The Extender.* values a form file may hold, and where each goes in the placement.
using ExtenderSetter = void (*)(runtime::Placement&, const base::Variant&);
// ApplyExtender and IsExtenderValue both go by this table, so a name added here is known with the
// prefix and, where LoadBlock allows it, without. The lambdas must capture nothing, or they could
// not become plain function pointers.
const std::pair<const char*, ExtenderSetter> kExtenderValues[] = {
    {"Left", [](runtime::Placement& p, const base::Variant& v) { p.left = v.ToSingle(); }},
    {"Top", [](runtime::Placement& p, const base::Variant& v) { p.top = v.ToSingle(); }},
    {"Width", [](runtime::Placement& p, const base::Variant& v) { p.width = Extent(v); }},
    {"Height", [](runtime::Placement& p, const base::Variant& v) { p.height = Extent(v); }},
    {"Visible", [](runtime::Placement& p, const base::Variant& v) { p.visible = v.ToBool(); }},
    {"TabIndex", [](runtime::Placement& p, const base::Variant& v) { p.tabIndex = v.ToInteger(); }},
    {"TabStop", [](runtime::Placement& p, const base::Variant& v) { p.tabStop = v.ToBool(); }},
    {"ToolTipText",
     [](runtime::Placement& p, const base::Variant& v) { p.toolTipText = v.ToString(); }},
    {"Default", [](runtime::Placement& p, const base::Variant& v) { p.isDefault = v.ToBool(); }},
    {"Cancel", [](runtime::Placement& p, const base::Variant& v) { p.isCancel = v.ToBool(); }},
    {"Tag", [](runtime::Placement& p, const base::Variant& v) { p.tag = v.ToString(); }},
    {"Index", [](runtime::Placement& p, const base::Variant& v) { p.index = v.ToInteger(); }},
};

// Applies one Extender.* line to the placement; false for a name the extender does not have.
bool ApplyExtender(runtime::Placement& p, std::string_view name, const base::Variant& v) {
    for (const auto& [known, set] : kExtenderValues) {
        if (!runtime::SameName(name, known)) continue;
        set(p, v);
        return true;
    }
    return false;
}

bool IsExtenderValue(std::string_view name) {
    for (const auto& known : kExtenderValues)
        if (runtime::SameName(name, known.first)) return true;
    return false;
}

// Sorts the block's lines into a placement and a property bag, creates the control from the two,
// then does the same for the blocks inside it. `container` is the name of the enclosing control,
// empty for one directly on the form.
void LoadBlock(Session& session, FormDocument& doc, const FormBlock& block,
               const std::string& container) {
    runtime::Placement placement;
    placement.name = block.name;
    auto bag = std::make_shared<runtime::PropertyBag>();
    bag->SetOwnerName(block.name);
    std::vector<std::pair<std::string, int>> lines;  // stored name -> line
    const bool intrinsic = IsIntrinsicName(block.progId);
    for (const FormLine& line : block.properties) {
        // `Extender.Left` matches with its first nine characters and leaves `Left`. The bare
        // prefix with nothing after it does not count.
        bool extender =
            line.name.size() > kExtenderPrefix.size() &&
            runtime::SameName(line.name.substr(0, kExtenderPrefix.size()), kExtenderPrefix);
        // The classic files write the extender's values without the prefix (`Left = 120`); an
        // intrinsic control's own Default and Cancel stay its own.
        bool unprefixed = !extender && !line.isGroup && IsExtenderValue(line.name) &&
                          (!intrinsic || IsPlacementMember(line.name));
        auto value = StoredValue(line, doc.problems);
        if (!value) continue;
        // A stored property keeps its line number in `lines` for the two reports further down:
        // values that could not be read and names that nobody read.
        if (!extender && !unprefixed) {
            bag->Set(line.name, *value);
            lines.emplace_back(line.name, line.line);
            continue;
        }
        // An unprefixed value may go both to the bag and to the placement. It gets no entry in
        // `lines`, so a library control that never reads its `Left` from the bag is not reported
        // for it.
        std::string member = extender ? line.name.substr(kExtenderPrefix.size()) : line.name;
        // A control that stores a value of its own under that name still reads it.
        if (unprefixed && !intrinsic) bag->Set(line.name, *value);
        try {
            if (!ApplyExtender(placement, member, *value))
                doc.problems.push_back({line.line, "the extender has no value " + member});
        } catch (const base::Error& e) {
            doc.problems.push_back({line.line, "bad value for " + line.name + ": " + ErrorText(e)});
        }
    }
    // What the control's ReadProperties could not read, at the line that stored it.
    session.SetErrorRedirect([&](const base::Error& e, std::string_view where) {
        // The block's Begin line serves when no stored property matches. For `Gauge1.Max` the part
        // after the dot, `Max`, is looked up; the loop does not stop at a match, so of two lines
        // with that name the later one is given.
        int at = block.line;
        size_t dot = where.find('.');
        if (dot != std::string_view::npos) {
            std::string_view property = where.substr(dot + 1);
            for (const auto& [name, line] : lines)
                if (runtime::SameName(name, property)) at = line;
        }
        doc.problems.push_back({at, std::string(where) + ": " + ErrorText(e) + " (error " +
                                        std::to_string(e.number) + ")"});
    });
    std::string error;
    Instance* made = session.Create(block.progId, placement, bag.get(), container, &error);
    // The handler refers to locals of this call, so it is taken off before they go out of scope
    // and before a child's LoadBlock sets its own.
    session.SetErrorRedirect(nullptr);
    // Without this control its children have no container, so the whole branch is skipped and
    // loading goes on with the next block.
    if (!made) {
        std::string skipped =
            block.children.empty()
                ? ""
                : " (with the " + std::to_string(block.children.size()) + " controls inside it)";
        doc.problems.push_back({block.line, "cannot create " + block.progId + " " + block.name +
                                                ": " + error + "; skipped" + skipped});
        return;
    }
    // A library control's ReadProperties reads every name it knows: any other is a typo.
    if (auto control = made->Library()) {
        for (const auto& [name, line] : lines) {
            if (bag->WasRead(name)) continue;
            doc.problems.push_back({line, block.name + ": property " + name + " is not read by " +
                                              control->Describe().name});
        }
    }
    // Children come last because their container must exist first. They are given the name that
    // the created instance carries.
    for (const FormBlock& child : block.children) LoadBlock(session, doc, child, made->name);
}

// ---- writing ----

void WriteValueLine(std::ostream& out, const std::string& indent, const std::string& name,
                    const base::Variant& value) {
    const base::Variant& v = value.Deref();
    // Nothing goes to the plain value line at the end, since the casts below need a real object.
    if (v.IsObject() && !v.IsNothing()) {
        base::ObjectRef object = v.ToObject();
        // The attribute names written here are ones that FontValue reads; a new one has to be
        // added in both places.
        if (auto font = std::dynamic_pointer_cast<runtime::StdFont>(object)) {
            out << indent << "BeginProperty " << name << "\n";
            std::string in = indent + kIndent;
            out << in << "Name = " << Quote(font->Name()) << "\n";
            out << in << "Size = " << base::NumberText(font->Size()) << "\n";
            out << in << "Weight = " << font->Weight() << "\n";
            out << in << "Italic = " << (font->Italic() ? "True" : "False") << "\n";
            out << in << "Underline = " << (font->Underline() ? "True" : "False") << "\n";
            out << in << "Strikethrough = " << (font->Strikethrough() ? "True" : "False") << "\n";
            out << in << "Charset = " << font->Charset() << "\n";
            out << indent << "EndProperty\n";
            return;
        }
        if (auto picture = std::dynamic_pointer_cast<runtime::StdPicture>(object)) {
            // A bitmap without stored data is encoded from its handle. A picture of another type
            // without data gives `Picture ""`, which PictureValue reads back as the empty picture.
            std::vector<uint8_t> data = picture->Data();
            if (data.empty() && picture->Type() == runtime::kPictureBitmap)
                data = runtime::EncodeBmp(static_cast<HBITMAP>(picture->Handle()));
            out << indent << name << " = Picture " << Quote(EncodeBase64(data)) << "\n";
            return;
        }
        // The note begins with ' and Parser passes over such lines, so the file can still be read,
        // without this value.
        out << indent << "' " << name << " holds a " << runtime::TypeNameOf(v)
            << " object, which a form file cannot store\n";
        return;
    }
    out << indent << name << " = " << StoredValueText(v) << "\n";
}

// Writes one block and, inside it, the blocks of the controls whose container has this instance's
// name. `all` is the flat list of the form's instances, so nesting comes from those names alone.
void WriteInstance(std::ostream& out, Session& session, Instance& instance,
                   const std::vector<Instance*>& all, const std::string& indent) {
    out << indent << "Begin " << instance.progId << " " << instance.name << "\n";
    std::string in = indent + kIndent;
    runtime::Placement p = session.PlacementOf(instance);
    out << in << "Extender.Left = " << base::NumberText(p.left) << "\n";
    out << in << "Extender.Top = " << base::NumberText(p.top) << "\n";
    out << in << "Extender.Width = " << base::NumberText(p.width.value_or(0)) << "\n";
    out << in << "Extender.Height = " << base::NumberText(p.height.value_or(0)) << "\n";
    // A negative index gets no line.
    if (p.index >= 0) out << in << "Extender.Index = " << p.index << "\n";
    if (instance.extender) {
        out << in << "Extender.TabIndex = " << p.tabIndex.value_or(0) << "\n";
        // TabStop and Visible are written only when false, Default and Cancel only when true, and
        // empty texts not at all, which keeps an ordinary control's block short.
        if (!p.tabStop) out << in << "Extender.TabStop = False\n";
    }
    if (!p.visible) out << in << "Extender.Visible = False\n";
    if (!p.toolTipText.empty())
        out << in << "Extender.ToolTipText = " << Quote(p.toolTipText) << "\n";
    if (p.isDefault) out << in << "Extender.Default = True\n";
    if (p.isCancel) out << in << "Extender.Cancel = True\n";
    if (!p.tag.empty()) out << in << "Extender.Tag = " << Quote(p.tag) << "\n";
    runtime::PropertyBagRef bag = session.Save(instance);
    for (const auto& [name, value] : bag->Entries()) WriteValueLine(out, in, name, value);
    for (Instance* child : all)
        if (runtime::SameName(child->container, instance.name))
            WriteInstance(out, session, *child, all, in);
    out << indent << "End\n";
}

// A character's position is its six-bit value. EncodeBase64 indexes the table and DecodeBase64
// searches it, so the order must stay as it is.
constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

// Packs three bytes into 24 bits and writes them as four characters, with `=` where a byte is
// lacking. The single byte 0x4D gives n = 0x4D0000, whose top sixes are 19 and 16, so the result
// is `TQ==`. Empty data gives an empty text.
std::string EncodeBase64(const std::vector<uint8_t>& data) {
    std::string out;
    out.reserve((data.size() + 2) / 3 * 4);
    for (size_t i = 0; i < data.size(); i += 3) {
        uint32_t n = data[i] << 16;
        if (i + 1 < data.size()) n |= data[i + 1] << 8;
        if (i + 2 < data.size()) n |= data[i + 2];
        out += kBase64[(n >> 18) & 63];
        out += kBase64[(n >> 12) & 63];
        out += i + 1 < data.size() ? kBase64[(n >> 6) & 63] : '=';
        out += i + 2 < data.size() ? kBase64[n & 63] : '=';
    }
    return out;
}

// Shifts in six bits per character and puts out three bytes after each group of four. White space
// is skipped, so data broken over lines can be read; nullopt means that the text is not base64.
std::optional<std::vector<uint8_t>> DecodeBase64(std::string_view text) {
    std::vector<uint8_t> out;
    uint32_t bits = 0;
    int count = 0;
    bool padding = false;
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) continue;
        if (c == '=') {
            padding = true;
            continue;
        }
        const char* at = std::strchr(kBase64, c);
        // strchr also finds the table's closing null, so a null character in the text yields a
        // pointer to it; `!*at` refuses that. Data after an `=` is refused as well.
        if (!at || !*at || padding) return std::nullopt;
        bits = (bits << 6) | static_cast<uint32_t>(at - kBase64);
        if (++count == 4) {
            out.push_back(static_cast<uint8_t>(bits >> 16));
            out.push_back(static_cast<uint8_t>(bits >> 8));
            out.push_back(static_cast<uint8_t>(bits));
            bits = 0;
            count = 0;
        }
    }
    // One character left over has six bits, too few for a byte. Two have twelve, of which the low
    // four are filler: `TQ==` leaves 19 * 64 + 16 = 1232, and 1232 >> 4 is 77, or 0x4D.
    if (count == 1) return std::nullopt;
    if (count == 2) out.push_back(static_cast<uint8_t>(bits >> 4));
    if (count == 3) {
        // Three left over have eighteen bits: two bytes and two bits of filler.
        out.push_back(static_cast<uint8_t>(bits >> 10));
        out.push_back(static_cast<uint8_t>(bits >> 2));
    }
    return out;
}

FormDocument ParseForm(const std::string& text, const std::string& path) {
    FormDocument doc;
    doc.path = path;
    // These defaults hold until a form block replaces them. In a text without one, the controls
    // become children of `Form1` and the form's line stays 0.
    doc.form.progId = "VB.Form";
    doc.form.name = "Form1";
    Parser(doc).Run(text);
    return doc;
}

std::optional<FormDocument> ReadFormFile(const std::string& path, std::string* error) {
    std::error_code ec;
    // Opening a directory as a stream can succeed on some platforms, so this is asked first. With
    // `ec` a failed check gives false instead of throwing, and the open below then decides.
    if (std::filesystem::is_directory(path, ec)) {
        if (error) *error = path + " is a directory";
        return std::nullopt;
    }
    // Binary mode leaves the bytes as they are for the encoding test. The carriage return of a
    // CRLF line end goes when Parser trims the line.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read " + path;
        return std::nullopt;
    }
    std::ostringstream read;
    read << in.rdbuf();
    std::string text = read.str();
    // As the classic files are read: a UTF-8 byte-order mark is skipped, and a text that is not
    // UTF-8 is Windows-1252.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    // The text is judged as a whole: one lone 0xE9 before a space sends all of it through the
    // conversion. Plain ASCII counts as UTF-8 and stays as it is.
    if (!IsValidUtf8(text)) text = base::AnsiToUtf8(text);
    return ParseForm(text, path);
}

namespace {

// Form values of the classic files that this host has no use for: kept and saved as written.
constexpr const char* kKeptFormValues[] = {
    "ScaleWidth", "ScaleHeight", "ScaleMode",  "ClientLeft",    "ClientTop", "StartUpPosition",
    "MaxButton",  "MinButton",   "ControlBox", "ShowInTaskbar", "LinkTopic"};

bool IsKeptFormValue(std::string_view name) {
    for (const char* kept : kKeptFormValues)
        if (runtime::SameName(name, kept)) return true;
    return false;
}

}  // namespace

// Needs a document it can change, because bad lines are added to its problems; a second call would
// add them again.
FormSettings FormSettingsOf(FormDocument& doc) {
    FormSettings s;
    s.name = doc.form.name;
    for (const FormLine& line : doc.form.properties) {
        auto value = StoredValue(line, doc.problems);
        if (!value) continue;
        auto is = [&](const char* n) { return runtime::SameName(line.name, n); };
        try {
            if (is("Caption")) {
                s.caption = value->ToString();
            } else if (is("ClientWidth")) {
                // Twips become pixels: 9600 at 15 twips to the pixel gives 640. An overflow raises
                // and is reported below as a bad value.
                s.widthPixels = base::ToPixels(value->ToDouble() / runtime::TwipsPerPixelX(),
                                               base::PixelOverflow::Raise);
            } else if (is("ClientHeight")) {
                s.heightPixels = base::ToPixels(value->ToDouble() / runtime::TwipsPerPixelY(),
                                                base::PixelOverflow::Raise);
            } else if (is("BackColor")) {
                // Colours with the top bit set are negative as a Long: -2147483643 becomes
                // 0x80000005. WriteForm casts back to a signed number, so they survive a round
                // trip.
                s.backColor = static_cast<OLE_COLOR>(value->ToLong());
            } else if (is("ForeColor")) {
                s.foreColor = static_cast<OLE_COLOR>(value->ToLong());
            } else if (is("Font") && value->IsObject()) {
                // A Font that is not an object falls through to the last branch and is reported.
                // An object that is no font leaves s.font null.
                s.font = std::dynamic_pointer_cast<runtime::StdFont>(value->ToObject());
            } else if (IsKeptFormValue(line.name)) {
                // The text is kept, not the parsed value, so WriteForm can put it back unchanged.
                // A trailing comment is gone by now: `MaxButton = 0 'False` is kept as `0`.
                s.kept.emplace_back(line.name, line.value);
            } else {
                doc.problems.push_back({line.line, "the form has no property " + line.name});
            }
        } catch (const base::Error& e) {
            doc.problems.push_back({line.line, "bad value for " + line.name + ": " + ErrorText(e)});
        }
    }
    // Both sides are replaced even if only one is out of range: 800 x 9000 becomes 640 x 480. 1
    // and 8192 themselves are accepted.
    if (s.widthPixels < 1 || s.heightPixels < 1 || s.widthPixels > 8192 || s.heightPixels > 8192) {
        doc.problems.push_back({doc.form.line, "the form's size is out of range; 640 x 480 used"});
        s.widthPixels = 640;
        s.heightPixels = 480;
    }
    return s;
}

void LoadControls(Session& session, FormDocument& doc) {
    // LoadBlock adds to doc.problems while this loop runs over doc.form.children. It must not
    // change the children, or the references held here would dangle.
    for (const FormBlock& block : doc.form.children) LoadBlock(session, doc, block, "");
}

void ReportProblems(const FormDocument& doc, std::ostream& err) {
    std::vector<FormProblem> problems = doc.problems;
    // Parsing, settings and loading each add their own problems, so the list is not in line order.
    // The sort works on a copy, and being stable it keeps problems of the same line in the order
    // they were found.
    std::stable_sort(problems.begin(), problems.end(),
                     [](const FormProblem& a, const FormProblem& b) { return a.line < b.line; });
    for (const FormProblem& p : problems)
        err << (doc.path.empty() ? "form" : doc.path) << ":" << p.line << ": " << p.message << "\n";
}

// Takes the present values from the live form, but its name, the kept lines and whether to write a
// font from the settings.
std::string WriteForm(Session& session) {
    std::ostringstream out;
    const FormSettings& s = session.Settings();
    runtime::HostForm& form = session.Form();
    out << "Begin VB.Form " << s.name << "\n";
    // A caption equal to the form's name gets no line.
    if (form.Caption() != s.name) out << kIndent << "Caption = " << Quote(form.Caption()) << "\n";
    out << kIndent << "ClientWidth = " << base::NumberText(form.Width()) << "\n";
    out << kIndent << "ClientHeight = " << base::NumberText(form.Height()) << "\n";
    out << kIndent << "BackColor = " << static_cast<int32_t>(form.BackColor()) << "\n";
    out << kIndent << "ForeColor = " << static_cast<int32_t>(form.ForeColor()) << "\n";
    if (s.font) WriteValueLine(out, kIndent, "Font", base::Variant(base::ObjectRef(form.Font())));
    for (const auto& [name, value] : s.kept) out << kIndent << name << " = " << value << "\n";
    std::vector<Instance*> all = session.InFormOrder();
    // Only the controls directly on the form start here; WriteInstance reaches the others through
    // their containers.
    for (Instance* instance : all)
        if (instance->container.empty()) WriteInstance(out, session, *instance, all, kIndent);
    out << "End\n";
    return out.str();
}

}  // namespace host
