// QzCommand: an owner-drawn command button. Its face is plain BackColor or a two-colour
// gradient, framed by a 1-pixel 3D border that follows the pointer and the mouse button; the
// caption and the picture (shown by the image child imgPicture) sit at one of nine alignments
// plus offsets; a hover look and an optional standard or balloon tooltip.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "host/runtime/intrinsics/windowless.h"
#include "host/runtime/usercontrol.h"

namespace qzcommand {

enum BorderState : int32_t { kBorderNone = 0, kBorderRaised = 1, kBorderInset = 2 };

enum Border3DStyle : int32_t {
    kBorder3DNone = 0,
    kBorder3DClientEdge = 1,
    kBorder3DDlgModalFrame = 2,
    kBorder3DStaticEdge = 3,
    kBorder3DFrame = 4,
};

// A value is column * 3 + row, with the columns left, centre, right and the rows top, middle,
// bottom both counted from 0. kCenterBottom is 1 * 3 + 2 = 5; the other way, 7 / 3 = 2 and 7 % 3 =
// 1 give kRightMiddle. That split holds only while the order stays as it is.
enum Alignment : int32_t {
    kLeftTop = 0,
    kLeftMiddle = 1,
    kLeftBottom = 2,
    kCenterTop = 3,
    kCenterMiddle = 4,
    kCenterBottom = 5,
    kRightTop = 6,
    kRightMiddle = 7,
    kRightBottom = 8,
};

enum GradientOrientation : int32_t { kGradientVertical = 0, kGradientHorizontal = 1 };
// CreateToolTip compares the property with kToolTipBalloon alone, so a number outside this enum
// gives the standard window.
enum ToolTipStyle : int32_t { kToolTipStandard = 0, kToolTipBalloon = 1 };

// Dispatch ids of the default interface.
namespace dispid {
// Apart from kFont, the ids run down without a gap from 0x6803001F here to 0x68030000 for
// kEnabled. Callers bound early have these numbers compiled into them, so a property keeps its id
// for good; renumbering would make such a caller reach a different property.
constexpr int32_t kBorder3DStyle = 0x6803001F;
constexpr int32_t kDontReleaseCapture = 0x6803001E;
constexpr int32_t kGradientFromColor = 0x6803001D;
constexpr int32_t kGradientInverseOnPress = 0x6803001C;
constexpr int32_t kGradientOrientation = 0x6803001B;
constexpr int32_t kGradientToColor = 0x6803001A;
constexpr int32_t kToolTipBackColor = 0x68030019;
constexpr int32_t kToolTipForeColor = 0x68030018;
constexpr int32_t kToolTipCentered = 0x68030017;
constexpr int32_t kAlwaysShowBorder = 0x68030016;
constexpr int32_t kCaption = 0x68030015;
constexpr int32_t kCaptionAlignment = 0x68030014;
constexpr int32_t kCaptionXOffset = 0x68030013;
constexpr int32_t kCaptionYOffset = 0x68030012;
constexpr int32_t kFontBoldOnHover = 0x68030011;
constexpr int32_t kFontColorOnHover = 0x68030010;
constexpr int32_t kForeColor = 0x6803000F;
constexpr int32_t kPictureAlignment = 0x6803000E;
constexpr int32_t kPictureXOffset = 0x6803000D;
constexpr int32_t kPictureYOffset = 0x6803000C;
constexpr int32_t kHWnd = 0x6803000B;
constexpr int32_t kToolTip = 0x6803000A;
constexpr int32_t kToolTipIcon = 0x68030009;
constexpr int32_t kToolTipStyle = 0x68030008;
constexpr int32_t kToolTipTitle = 0x68030007;
constexpr int32_t kUseGradientFill = 0x68030006;
constexpr int32_t kUseHoverProperties = 0x68030005;
constexpr int32_t kValue = 0x68030004;
constexpr int32_t kMousePointer = 0x68030003;
constexpr int32_t kBackColor = 0x68030002;
// The stock id DISPID_FONT, by which a container can recognise the font property without knowing
// this interface; it therefore stands outside the run of ids around it.
constexpr int32_t kFont = -512;
constexpr int32_t kPicture = 0x68030001;
constexpr int32_t kEnabled = 0x68030000;
}  // namespace dispid

// Event ids of the event interface.
namespace event {
// An event sink tells the events apart by these numbers, so they must stay as they are for sinks
// already built.
constexpr int32_t kClick = 1;
constexpr int32_t kDblClick = 2;
constexpr int32_t kMouseEnter = 3;
constexpr int32_t kMouseExit = 4;
constexpr int32_t kMouseDown = 5;
constexpr int32_t kMouseMove = 6;
constexpr int32_t kMouseUp = 7;
}  // namespace event

// The tool record the control keeps for its tooltip window (sent as a TOOLINFOA).
struct TipTool {
    UINT flags = 0;
    HWND hwnd = 0;
    // Client rectangle of the control at the moment CreateToolTip ran; SendToolInfo copies it and
    // does not measure again.
    RECT rect{};
    HINSTANCE hinst = 0;
    std::string text;
};

// The fore and back colours, font, mouse pointer and enabled state belong to the base class; the
// other stored properties are fields of this one. The protected overrides receive lifetime,
// storage, input and painting calls from the base, and the private methods share the run-time
// state kept after the properties: hover, border, content positions, press offset and tooltip
// window.
class QzCommand : public runtime::UserControl {
  public:
    QzCommand();

    // Static, so the class can be described before an object exists; Describe hands out the same
    // descriptor through the base interface.
    static const runtime::ClassDesc& Class();
    const runtime::ClassDesc& Describe() const override { return Class(); }

    // ---- Properties ----
    int32_t GetBorder3DStyle() const { return m_border3DStyle; }
    void SetBorder3DStyle(int32_t value);
    void SetDontReleaseCapture(bool value) { m_dontReleaseCapture = value; }
    uint32_t GetGradientFromColor() const { return m_gradientFromColor; }
    void SetGradientFromColor(uint32_t value);
    bool GetGradientInverseOnPress() const { return m_gradientInverseOnPress; }
    void SetGradientInverseOnPress(bool value);
    int32_t GetGradientOrientation() const { return m_gradientOrientation; }
    void SetGradientOrientation(int32_t value);
    uint32_t GetGradientToColor() const { return m_gradientToColor; }
    void SetGradientToColor(uint32_t value);
    uint32_t GetToolTipBackColor() const { return m_toolTipBackColor; }
    void SetToolTipBackColor(uint32_t value);
    uint32_t GetToolTipForeColor() const { return m_toolTipForeColor; }
    void SetToolTipForeColor(uint32_t value);
    bool GetToolTipCentered() const { return m_toolTipCentered; }
    void SetToolTipCentered(bool value);
    bool GetAlwaysShowBorder() const { return m_alwaysShowBorder; }
    void SetAlwaysShowBorder(bool value);
    const std::string& GetCaption() const { return m_caption; }
    void SetCaption(std::string value);
    int32_t GetCaptionAlignment() const { return m_captionAlignment; }
    void SetCaptionAlignment(int32_t value);
    int32_t GetCaptionXOffset() const { return m_captionXOffset; }
    void SetCaptionXOffset(int32_t value);
    int32_t GetCaptionYOffset() const { return m_captionYOffset; }
    void SetCaptionYOffset(int32_t value);
    bool GetFontBoldOnHover() const { return m_fontBoldOnHover; }
    void SetFontBoldOnHover(bool value);
    uint32_t GetFontColorOnHover() const { return m_fontColorOnHover; }
    void SetFontColorOnHover(uint32_t value);
    uint32_t GetForeColor() const { return ForeColor(); }
    // The base class's SetForeColor is the plain setter that WithHoverLook calls. A member of that
    // name here would hide it and send each hover drawing through the property setter, so this one
    // is called Put.
    void PutForeColor(uint32_t value);
    int32_t GetPictureAlignment() const { return m_pictureAlignment; }
    void SetPictureAlignment(int32_t value);
    int32_t GetPictureXOffset() const { return m_pictureXOffset; }
    void SetPictureXOffset(int32_t value);
    int32_t GetPictureYOffset() const { return m_pictureYOffset; }
    void SetPictureYOffset(int32_t value);
    int32_t GetHWnd() const { return hWnd(); }
    const std::string& GetToolTip() const { return m_toolTip; }
    void SetToolTip(std::string value);
    int32_t GetToolTipIcon() const { return m_toolTipIcon; }
    void SetToolTipIcon(int32_t value);
    int32_t GetToolTipStyle() const { return m_toolTipStyle; }
    void SetToolTipStyle(int32_t value);
    const std::string& GetToolTipTitle() const { return m_toolTipTitle; }
    void SetToolTipTitle(std::string value);
    bool GetUseGradientFill() const { return m_useGradientFill; }
    void SetUseGradientFill(bool value);
    bool GetUseHoverProperties() const { return m_useHoverProperties; }
    void SetUseHoverProperties(bool value);
    void SetValue(bool value);
    int16_t GetMousePointer() const { return MousePointer(); }
    void PutMousePointer(int32_t value);
    uint32_t GetBackColor() const { return BackColor(); }
    void PutBackColor(uint32_t value);
    runtime::FontRef GetFont() const { return Font(); }
    void PutFont(runtime::FontRef font);
    runtime::PictureRef GetPicture() const { return m_picture; }
    void PutPicture(runtime::PictureRef picture);
    bool GetEnabled() const { return Enabled(); }
    void PutEnabled(bool value);

    // ---- Run-time state, for hosts and tests ----
    HWND ToolTipHwnd() const { return m_toolTipHwnd; }
    bool HoverActive() const { return m_hoverActive; }
    int32_t CurrentBorderState() const { return m_currentBorderState; }
    float CaptionX() const { return m_captionX; }
    float CaptionY() const { return m_captionY; }
    float PictureX() const { return m_pictureX; }
    float PictureY() const { return m_pictureY; }
    // The image child; nullptr before Initialize.
    runtime::intrinsics::Image* imgPicture() const { return m_image.get(); }

  protected:
    void Initialize() override;
    void InitProperties() override;
    void ReadProperties(runtime::PropertyBag& bag) override;
    void WriteProperties(runtime::PropertyBag& bag) override;
    void Resize() override;
    void Show() override;
    void Paint() override;
    void Terminate() override;
    void GotFocus() override;
    void LostFocus() override;
    void KeyPress(int16_t& keyAscii) override;
    void DblClick() override;
    void MouseDown(int16_t button, int16_t shift, float x, float y) override;
    void MouseMove(int16_t button, int16_t shift, float x, float y) override;
    void MouseUp(int16_t button, int16_t shift, float x, float y) override;

  private:
    // The image's events reach the control's own handlers.
    void ImageEvent(const std::string& event, runtime::CallArgs args);

    // Layout and drawing.
    void ApplyBorder3DStyle(int32_t style);
    void CalcContentLayout();
    void DrawButton(uint8_t offset, bool inverse);
    void DrawGradientFace(uint32_t from, uint32_t to, bool inverse);
    void DrawBorder(int32_t state);
    // Paints with offset 0 and the gradient not inverted. m_pressOffset is not consulted, so a
    // pressed face has to go through DrawButton with its own arguments.
    void Redraw() { DrawButton(0, false); }
    // Runs `steps` with ForeColor and the font's boldness of the hover look, then restores them.
    template <class F>
    void WithHoverLook(F&& steps);
    void RaiseMouse(int32_t id, int16_t button, int16_t shift, float x, float y);
    bool PointerInside(float x, float y) const;
    void Enter();
    void Leave();

    // Tooltip.
    void CreateToolTip();
    void DestroyToolTip();
    void SendToolInfo(UINT message);

    // Fields, in declaration order.
    std::string m_caption;
    int32_t m_captionXOffset = 0;
    int32_t m_captionYOffset = 0;
    // Holds an Alignment as a plain integer; the starting 0 means kLeftTop, for the picture below
    // as well.
    int32_t m_captionAlignment = 0;
    int32_t m_pictureAlignment = 0;
    bool m_useHoverProperties = false;
    bool m_fontBoldOnHover = false;
    uint32_t m_fontColorOnHover = 0;
    runtime::PictureRef m_picture;
    int32_t m_pictureXOffset = 0;
    int32_t m_pictureYOffset = 0;
    bool m_alwaysShowBorder = false;
    int32_t m_border3DStyle = 0;
    int32_t m_gradientOrientation = 0;
    bool m_useGradientFill = false;
    uint32_t m_gradientFromColor = 0;
    uint32_t m_gradientToColor = 0;
    bool m_gradientInverseOnPress = false;
    bool m_dontReleaseCapture = false;
    std::string m_toolTip;
    std::string m_toolTipTitle;
    bool m_toolTipCentered = false;
    // An OLE_COLOR, not a plain RGB value: it may name a system colour. CreateToolTip translates
    // it each time a tooltip is made, so a changed system colour shows at the next one.
    uint32_t m_toolTipBackColor = 0;
    uint32_t m_toolTipForeColor = 0;
    // Goes out as the icon number of TTM_SETTITLEA; a non-zero value is enough to send that
    // message even when the title is empty.
    int32_t m_toolTipIcon = 0;
    int32_t m_toolTipStyle = 0;

    // Run-time state.
    HWND m_toolTipHwnd = 0;
    bool m_hoverActive = false;
    int32_t m_currentBorderState = kBorderNone;
    bool m_focusFromMouse = false;
    float m_captionX = 0;
    float m_captionY = 0;
    float m_pictureX = 0;
    float m_pictureY = 0;
    uint8_t m_pressOffset = 0;
    bool m_clickArmed = false;
    // Outlives the call that fills it, so SendToolInfo can build its message from it at any time
    // while the tooltip exists.
    TipTool m_tipToolInfo;

    // Shared ownership, while imgPicture hands out a bare pointer that adds none; a caller must
    // not keep that pointer past the control's life.
    std::shared_ptr<runtime::intrinsics::Image> m_image;
};

// Defined in the header because each caller's lambda is a type of its own and needs the body to
// instantiate. Boldness is replaced, not added: with a bold font and m_fontBoldOnHover false, the
// text is drawn regular and the font is bold again afterwards.
template <class F>
void QzCommand::WithHoverLook(F&& steps) {
    OLE_COLOR fore = ForeColor();
    bool bold = FontBold();
    SetForeColor(m_fontColorOnHover);
    SetFontBold(m_fontBoldOnHover);
    // The restore is plain code after this call, so steps must return normally. A ForeColor or
    // boldness it sets itself is overwritten by the saved values.
    steps();
    SetFontBold(bold);
    SetForeColor(fore);
}

}  // namespace qzcommand
