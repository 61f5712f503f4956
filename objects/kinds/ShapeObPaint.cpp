// The shape's caption layout and its drawing: picture and shadow, highlight frame, caption.
#include "objects/kinds/ShapeOb.h"

#include "objects/ObjectHost.h"
#include "objects/kinds/PagePixels.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/SysColors.h"

#include <algorithm>

namespace {
// Below this zoom percent, the caption is drawn through a memory DC at device scale.
constexpr int SmallZoom = 100;
// Below 50 % no snap points are drawn.
constexpr int SnapPointZoom = 50;

// The object's font selected into a DC while it lives.
class SelectedFont {
public:
    SelectedFont(CDC* dc, const LOGFONT& font)
        : m_dc(dc)
    {
        m_font.CreateFontIndirect(&font);
        // The previous font is kept so the destructor can select it back; m_font is destroyed only
        // after that, so it is deselected before it is deleted.
        m_old = dc->SelectObject(&m_font);
    }
    ~SelectedFont() { m_dc->SelectObject(m_old); }
    SelectedFont(const SelectedFont&) = delete;
    SelectedFont& operator=(const SelectedFont&) = delete;

private:
    CDC* m_dc;
    CFont m_font;
    CFont* m_old;
};
}

UINT CShapeOb::GetDrawTextFlags() const
{
    // The values line up with DrawText: left 0 and right 2 are DT_LEFT and DT_RIGHT, and only
    // centre's 6 needs mapping to DT_CENTER.
    return (Alignment == AlignCenter ? DT_CENTER : static_cast<UINT>(Alignment)) | DT_WORDBREAK;
}

void CShapeOb::LayoutText(CDC* dc)
{
    CDC screen;
    if (!dc) {
        // Without a DC, the text is measured in a memory DC compatible with the screen.
        screen.CreateCompatibleDC(nullptr);
        dc = &screen;
    }
    LOGFONT logFont = Font.GetLogFont();
    GetEffectiveFont(&logFont);
    SelectedFont font(dc, logFont);
    TEXTMETRIC metrics {};
    dc->GetTextMetrics(&metrics);
    const CSize extent = dc->GetTextExtent(Text);
    CRect rect;
    GetRect(&rect, nullptr);
    // The label is at least 150 wide: text 40 wide gives 150, and text 200 wide gives 202.
    const int width = std::max<int>(extent.cx + 2, MinimumLabelWidth);
    CRect label;
    // The label is centred under the rectangle: a 100 wide rect at left 0 gives a label from -25
    // to 125.
    label.left = rect.left + (rect.Width() / 2 - width / 2);
    label.right = label.left + width;
    // The label band is two text lines plus 2 pixels tall, ending at the rectangle's bottom.
    label.top = rect.bottom - (2 * metrics.tmHeight + 2);
    label.bottom = rect.bottom;
    m_textRect1 = label;
    CRect text = label;
    // The anchor is the label's first pixel, its middle, or its last pixel, depending on the
    // alignment.
    const int xoff = Alignment == AlignRight ? width - 1 : Alignment == AlignCenter ? width / 2 : 0;
    // DT_CALCRECT only measures. Empty text is measured as "X", so the rectangle still has one
    // line's height.
    dc->DrawText(Text.IsEmpty() ? CString("X") : Text, &text, GetDrawTextFlags() | DT_CALCRECT);
    text.IntersectRect(text, label);
    // The text's left edge is moved to the anchor, and the text is centred vertically in the
    // label.
    text.OffsetRect(label.left + xoff - text.left, (label.Height() - text.Height()) / 2);
    // For example, a 150 wide label with centred text 60 wide puts the anchor at 75 and the text's
    // left edge at 75 - 30 = 45.
    if (Alignment == AlignCenter)
        text.OffsetRect(-text.Width() / 2, 0);
    else if (Alignment == AlignRight)
        text.OffsetRect(-text.Width(), 0);
    m_textRect2 = text;
}

void CShapeOb::Draw(CDC* dc)
{
    CBitmapShadowOb::Draw(dc);
    if (HighlightFrame)
        DrawFrame(dc);
    DrawCaption(dc);
    DrawOwnSnapPoints(dc);
    // Again over the caption and the snap points, which would cover it.
    DrawGroupAlarmBitmap(dc);
}

// A view that draws the snap points after each object does so for the shape too.
void CShapeOb::DrawOwnSnapPoints(CDC* dc)
{
    CObjectHost* host = GetHost();
    // Snap points are skipped below 50 % zoom, or when the host's snap mark flag is set.
    if (host->GetZoomPercent() < SnapPointZoom || host->GetSnapMarkFlag())
        return;
    if (CSnapPointSet* points = GetSnapPoints(FALSE); points && points->GetCount() > 0)
        points->DrawSnapIndicators(dc, host->ShowsSnapPoints());
}

void CShapeOb::DrawFrame(CDC* dc)
{
    CRect rect;
    GetRect(&rect, nullptr);
    const CPagePixels pixels(dc, &rect);
    CBrush brush(FrameColor == static_cast<COLORREF>(-1) ? GetSysColor(COLOR_HIGHLIGHT) : FrameColor);
    // Each pass grows the rectangle by one pixel, so the frame is FrameWidth rings drawn outside
    // the shape: 3 by default.
    for (int i = 0; i < FrameWidth; ++i) {
        rect.InflateRect(1, 1);
        dc->FrameRect(&rect, &brush);
    }
}

// Below 100 % the caption is laid out and drawn at the device's own scale in a memory DC over
// a copy of the pixels under it, then copied back.
void CShapeOb::DrawCaption(CDC* dc)
{
    // Printing and zoom of 100 % or more draw straight onto the given DC.
    if (dc->IsPrinting() || GetHost()->GetZoomPercent() >= SmallZoom) {
        LayoutText(dc);
        DrawCaptionOn(dc);
        return;
    }
    CDC memory;
    memory.CreateCompatibleDC(dc);
    memory.SetMapMode(MM_TEXT);
    LayoutText(&memory);
    const CRect text = m_textRect2;
    CBitmap pixels;
    // An empty text rectangle, or a bitmap that cannot be made, leaves the caption undrawn.
    if (text.IsRectEmpty() || !pixels.CreateCompatibleBitmap(dc, text.Width(), text.Height()))
        return;
    CBitmap* old = memory.SelectObject(&pixels);
    // The pixels already under the caption are copied in first, so a transparent caption blends
    // with them.
    memory.BitBlt(0, 0, text.Width(), text.Height(), dc, text.left, text.top, SRCCOPY);
    // Shifting the viewport puts m_textRect2's top-left corner at the bitmap's origin.
    memory.SetViewportOrg(-text.left, -text.top);
    DrawCaptionOn(&memory);
    memory.SetViewportOrg(0, 0);
    dc->BitBlt(text.left, text.top, text.Width(), text.Height(), &memory, 0, 0, SRCCOPY);
    // The old bitmap is selected back before pixels goes out of scope.
    memory.SelectObject(old);
}

void CShapeOb::DrawCaptionOn(CDC* dc)
{
    // Empty text draws nothing, even though layout measured "X" for it.
    if (Text.IsEmpty())
        return;
    COLORREF back = 0;
    COLORREF fore = 0;
    GetBackColor(&back);
    GetForeColor(&fore);
    const COLORREF oldBack = dc->SetBkColor(back);
    const COLORREF oldFore = dc->SetTextColor(fore);
    // A transparent object leaves the pixels behind the text as they are; otherwise the back
    // colour fills the text cells.
    const int oldMode = dc->SetBkMode(IsTransparent() ? TRANSPARENT : OPAQUE);
    LOGFONT logFont = Font.GetLogFont();
    GetEffectiveFont(&logFont);
    SelectedFont font(dc, logFont);
    CRect text = m_textRect2;
    dc->DrawText(Text, &text, GetDrawTextFlags());
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldFore);
    dc->SetBkColor(oldBack);
}
