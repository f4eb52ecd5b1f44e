// StdFont: the runtime's font object (IFontDisp). Holders (surfaces, controls) register for
// change notices; a property put notifies every holder with the property's name.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/platform/gdi/text/text.h"
#include "host/runtime/dispatch.h"

namespace runtime {

constexpr int32_t kDispidFontName = 0;
constexpr int32_t kDispidFontSize = 2;
constexpr int32_t kDispidFontBold = 3;
constexpr int32_t kDispidFontItalic = 4;
constexpr int32_t kDispidFontUnderline = 5;
constexpr int32_t kDispidFontStrikethrough = 6;
constexpr int32_t kDispidFontWeight = 7;
constexpr int32_t kDispidFontCharset = 8;

class StdFont : public Dispatchable {
  public:
    using Listener = std::function<void(const std::string& property)>;

    // The host form's default font: MS Sans Serif 8.25 pt.
    static std::shared_ptr<StdFont> Create(std::string name = "MS Sans Serif", double size = 8.25,
                                           bool bold = false, bool italic = false);
    std::shared_ptr<StdFont> Clone() const;  // a new object, no holders
    // All eight attributes equal (the property bag's font equality).
    bool SameAttributes(const StdFont& other) const;
    void CopyAttributesFrom(const StdFont& other);  // one change notice per changed attribute

    const std::string& Name() const { return m_name; }
    double Size() const { return m_size; }  // points, kept to 4 decimals as a Currency
    bool Bold() const { return m_weight >= 600; }
    bool Italic() const { return m_italic; }
    bool Underline() const { return m_underline; }
    bool Strikethrough() const { return m_strikethrough; }
    int16_t Weight() const { return m_weight; }
    int16_t Charset() const { return m_charset; }

    void SetName(std::string name);
    void SetSize(double points);  // error 380 for a size not above 0 or beyond 2160
    void SetBold(bool bold);      // weight 700 or 400
    void SetItalic(bool italic);
    void SetUnderline(bool underline);
    void SetStrikethrough(bool strikethrough);
    void SetWeight(int16_t weight);
    void SetCharset(int16_t charset);

    // Change notices. A holder is any stable address; adding the same holder replaces its
    // listener. Holders must remove themselves before they die.
    void AddHolder(const void* holder, Listener listener);
    void RemoveHolder(const void* holder);

    // The GDI font of these attributes (lfHeight = -round(pt * 96 / 72)); the caller deletes it.
    LOGFONTA ToLogFont() const;
    HFONT CreateHFont() const;
    // Pixel height of the em at the stand-in's 96 dpi.
    int PixelHeight() const;

    static const ClassDesc& Class();
    const ClassDesc& Describe() const override { return Class(); }

  private:
    void Changed(const std::string& property);

    std::string m_name = "MS Sans Serif";
    double m_size = 8.25;
    int16_t m_weight = 400;
    bool m_italic = false;
    bool m_underline = false;
    bool m_strikethrough = false;
    int16_t m_charset = 0;
    std::vector<std::pair<const void*, Listener>> m_holders;
};

using FontRef = std::shared_ptr<StdFont>;

}  // namespace runtime
