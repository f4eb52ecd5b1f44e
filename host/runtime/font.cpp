/*
 * Holds a font's attributes and tells registered holders when one of them changes. The setters
 * compare the new value with the stored one, store it, and then call Changed, so putting an equal
 * value is silent. Bold has no field of its own: it is read from the weight, and SetBold goes
 * through SetWeight. ToLogFont and CreateHFont turn the attributes into a GDI font, and the table
 * in Class exposes them to late-bound callers.
 */
#include "host/runtime/font.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/base/numbers.h"
#include "host/runtime/bind.h"

namespace runtime {

namespace {

// Rounds to four decimals: 3.33333 becomes 33333.3, then 33333, then 3.3333. Sizes are stored in
// this form, which is what lets them be compared with ==.
double ToCurrencyPrecision(double value) {
    return base::RoundHalfEven(value * 10000.0) / 10000.0;
}

base::Variant SizeAsCurrency(const StdFont& font) {
    // A Currency is an integer count of ten-thousandths, so 8.25 points is passed as 82500. The
    // product is rounded before the cast because the cast alone would cut off a result just below
    // a whole number.
    return base::Variant::Currency(
        static_cast<int64_t>(base::RoundHalfEven(font.Size() * 10000.0)));
}

}  // namespace

std::shared_ptr<StdFont> StdFont::Create(std::string name, double size, bool bold, bool italic) {
    auto font = std::make_shared<StdFont>();
    font->m_name = std::move(name);
    font->m_size = ToCurrencyPrecision(size);
    font->m_weight = bold ? 700 : 400;
    font->m_italic = italic;
    return font;
}

std::shared_ptr<StdFont> StdFont::Clone() const {
    auto copy = std::make_shared<StdFont>();
    copy->m_name = m_name;
    copy->m_size = m_size;
    copy->m_weight = m_weight;
    copy->m_italic = m_italic;
    copy->m_underline = m_underline;
    copy->m_strikethrough = m_strikethrough;
    copy->m_charset = m_charset;
    return copy;
}

bool StdFont::SameAttributes(const StdFont& o) const {
    // Exact comparison of the sizes works because both were rounded when stored. Names go through
    // SameName here, while SetName compares the strings exactly.
    return SameName(m_name, o.m_name) && m_size == o.m_size && Bold() == o.Bold() &&
           m_italic == o.m_italic && m_underline == o.m_underline &&
           m_strikethrough == o.m_strikethrough && m_weight == o.m_weight &&
           m_charset == o.m_charset;
}

void StdFont::CopyAttributesFrom(const StdFont& o) {
    if (this == &o) return;
    // Listeners run between these steps, so one that reads the font during the Name notice still
    // sees the old size and weight.
    SetName(o.m_name);
    SetSize(o.m_size);
    SetWeight(o.m_weight);
    SetItalic(o.m_italic);
    SetUnderline(o.m_underline);
    SetStrikethrough(o.m_strikethrough);
    SetCharset(o.m_charset);
}

void StdFont::SetName(std::string name) {
    if (name == m_name) return;
    m_name = std::move(name);
    Changed("Name");
}

void StdFont::SetSize(double points) {
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(points > 0) || points > 2160) base::Raise(base::kErrInvalidProperty);
    double size = ToCurrencyPrecision(points);
    // The rounded value is compared, so 8.25001 put on an 8.25 font changes nothing and notifies
    // nobody.
    if (size == m_size) return;
    m_size = size;
    Changed("Size");
}

void StdFont::SetBold(bool bold) {
    // A font of weight 900 is already bold, yet SetBold(true) brings it to 700 and so raises
    // Weight but not Bold.
    SetWeight(bold ? 700 : 400);
}

void StdFont::SetItalic(bool italic) {
    if (italic == m_italic) return;
    m_italic = italic;
    Changed("Italic");
}

void StdFont::SetUnderline(bool underline) {
    if (underline == m_underline) return;
    m_underline = underline;
    Changed("Underline");
}

void StdFont::SetStrikethrough(bool strikethrough) {
    if (strikethrough == m_strikethrough) return;
    m_strikethrough = strikethrough;
    Changed("Strikethrough");
}

void StdFont::SetWeight(int16_t weight) {
    weight = std::clamp<int16_t>(weight, 0, 1000);
    if (weight == m_weight) return;
    // Must be read before the store, since Bold() is worked out from m_weight. Going from 400 to
    // 700 raises Weight and then Bold; going from 700 to 800 raises Weight alone.
    bool wasBold = Bold();
    m_weight = weight;
    Changed("Weight");
    if (wasBold != Bold()) Changed("Bold");
}

void StdFont::SetCharset(int16_t charset) {
    if (charset == m_charset) return;
    m_charset = charset;
    Changed("Charset");
}

void StdFont::AddHolder(const void* holder, Listener listener) {
    for (auto& entry : m_holders) {
        if (entry.first == holder) {
            entry.second = std::move(listener);
            return;
        }
    }
    m_holders.emplace_back(holder, std::move(listener));
}

void StdFont::RemoveHolder(const void* holder) {
    std::erase_if(m_holders, [&](const auto& entry) { return entry.first == holder; });
}

void StdFont::Changed(const std::string& property) {
    // A listener may remove itself or others; work on a copy and keep the font alive.
    auto keepAlive = weak_from_this().lock();
    auto holders = m_holders;
    for (auto& entry : holders) {
        const void* holder = entry.first;
        // An earlier listener in this round may have removed this holder, whose address may then
        // be dead, so the live list is checked before each call. A holder added during the round
        // waits for the next change.
        bool stillThere = std::any_of(m_holders.begin(), m_holders.end(),
                                      [&](const auto& e) { return e.first == holder; });
        if (stillThere && entry.second) entry.second(property);
    }
}

int StdFont::PixelHeight() const {
    // A point is 1/72 inch, so 8.25 points at 96 dpi give 11 pixels.
    return base::ToPixels(m_size * 96.0 / 72.0);
}

LOGFONTA StdFont::ToLogFont() const {
    LOGFONTA lf{};
    // GDI reads a negative height as the character height and a positive one as the cell height,
    // which includes internal leading.
    lf.lfHeight = -PixelHeight();
    lf.lfWeight = m_weight;
    lf.lfItalic = m_italic ? 1 : 0;
    lf.lfUnderline = m_underline ? 1 : 0;
    lf.lfStrikeOut = m_strikethrough ? 1 : 0;
    lf.lfCharSet = static_cast<BYTE>(m_charset);
    // At most 31 characters are copied; the zeroed struct supplies the terminator when a name is
    // longer.
    std::strncpy(lf.lfFaceName, m_name.c_str(), LF_FACESIZE - 1);
    return lf;
}

HFONT StdFont::CreateHFont() const {
    LOGFONTA lf = ToLogFont();
    return CreateFontIndirectA(&lf);
}

const ClassDesc& StdFont::Class() {
    static const ClassDesc desc = [] {
        ClassDesc d;
        d.name = "Font";
        d.help = "A font object.";
        d.members = Table({
            {Get("Name", kDispidFontName, &StdFont::Name, Text(), "", kFlagDefault),
             Put("Name", kDispidFontName, &StdFont::SetName, {Param("name", Text())})},
            {Custom("Size", kDispidFontSize, MemberKind::PropertyGet, {}, Currency(),
                    [](Dispatchable& self, CallArgs) {
                        // This table is handed out by StdFont's own Describe, so self is cast
                        // without a check.
                        return SizeAsCurrency(static_cast<StdFont&>(self));
                    }),
             Put("Size", kDispidFontSize, &StdFont::SetSize, {Param("size", Double())})},
            {Get("Bold", kDispidFontBold, &StdFont::Bold, Boolean()),
             Put("Bold", kDispidFontBold, &StdFont::SetBold, {Param("bold", Boolean())})},
            {Get("Italic", kDispidFontItalic, &StdFont::Italic, Boolean()),
             Put("Italic", kDispidFontItalic, &StdFont::SetItalic, {Param("italic", Boolean())})},
            {Get("Underline", kDispidFontUnderline, &StdFont::Underline, Boolean()),
             Put("Underline", kDispidFontUnderline, &StdFont::SetUnderline,
                 {Param("underline", Boolean())})},
            {Get("Strikethrough", kDispidFontStrikethrough, &StdFont::Strikethrough, Boolean()),
             Put("Strikethrough", kDispidFontStrikethrough, &StdFont::SetStrikethrough,
                 {Param("strikethrough", Boolean())})},
            {Get("Weight", kDispidFontWeight, &StdFont::Weight, Integer()),
             Put("Weight", kDispidFontWeight, &StdFont::SetWeight, {Param("weight", Integer())})},
            {Get("Charset", kDispidFontCharset, &StdFont::Charset, Integer()),
             Put("Charset", kDispidFontCharset, &StdFont::SetCharset,
                 {Param("charset", Integer())})},
        });
        return d;
    }();
    return desc;
}

}  // namespace runtime
