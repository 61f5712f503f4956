/*
 * Gives a connector a text label placed at the middle of its path, and keeps the label's text,
 * alignment, font and colour in the record. LayoutLabel measures the text on a device context and
 * sets two rectangles. m_textRect1 is where the label is painted, hit-tested and added to the
 * update area. m_textRect2 is a larger copy that UpdateLayout repaints. Draw and UpdateLayout both
 * lay the label out again before using these rectangles, so the label follows any change of text
 * or path; DrawLabel then paints the background and the text into m_textRect1.
 */
#include "objects/kinds/ConnectOb.h"

#include "objects/HyperTracker.h"
#include "objects/ObjectHost.h"
#include "objects/PropCombo.h"
#include "objects/PropText.h"
#include "objects/ScriptText.h"
#include "objects/TextThroughMemory.h"
#include "objects/kinds/KindShared.h"
#include "platform/core/Archive.h"
#include "platform/core/VersionTag.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/SysColors.h"
#include "platform/ole/DispatchMap.h"

#include <cmath>
#include <vector>

IMPLEMENT_SERIAL(CConnectOb, CConnectL0, 0)

BEGIN_DISPATCH_MAP(CConnectOb, CConnectL0)
    // 0x531 is the arrowhead's in the chain below.
    DISP_PROPERTY_NOTIFY_ID(CConnectOb, "Text", 0x533, Text, NotifyDispChanged, VT_BSTR)
END_DISPATCH_MAP()

namespace {

// Choices for the alignment editor; the count 3 passed with this table in CreateProperty must
// match its size.
constexpr KindChoice alignments[] = {
    {27161, CConnectOb::AlignLeft},
    {27162, CConnectOb::AlignCentre},
    {27163, CConnectOb::AlignRight},
};

// Maps an alignment to a DrawText format; AlignCentre and any unknown value give DT_CENTER.
UINT AlignmentFormat(int alignment)
{
    switch (alignment) {
    case CConnectOb::AlignLeft:
        return DT_LEFT;
    case CConnectOb::AlignRight:
        return DT_RIGHT;
    default:
        return DT_CENTER;
    }
}

} // namespace

void CConnectOb::Serialize(CArchive& archive)
{
    CConnectL0::Serialize(archive);
    // The tag follows the base class's data; the fields after it are written and read in the same
    // order: text, alignment, font, colour.
    CVersionTag tag(&archive, this, RecordVersion);
    if (archive.IsStoring()) {
        tag.Write();
        archive << Text << static_cast<DWORD>(Alignment);
        Font.Serialize(archive);
        archive << static_cast<DWORD>(ForeColor);
        return;
    }
    // When the tag cannot be read, the label fields keep the values they had before loading.
    if (!tag.Read())
        return;
    archive >> Text;
    Alignment = ReadInt32(archive);
    Font.Serialize(archive);
    ForeColor = static_cast<COLORREF>(ReadInt32(archive));
}

void CConnectOb::UpdateLayout(int recalc, BOOL hint)
{
    CConnectL0::UpdateLayout(recalc, hint);
    // The label's place is known before it is drawn, so that its area is repainted.
    CDC measure;
    // A DC compatible with the screen is enough to measure the text; nothing is drawn on it.
    measure.CreateCompatibleDC(nullptr);
    LayoutLabel(&measure);
    if (m_textRect2.IsRectEmpty())
        return;
    CRect area = m_textRect2;
    // Both corners of the rectangle are converted together as two POINTs.
    GetHost()->LogicalToDevice(reinterpret_cast<POINT*>(&area.left), 2);
    GetHost()->InvalidateDevice(area, TRUE);
}

CPropOb* CConnectOb::CreateProperty(UINT propertyId, BOOL withChoices)
{
    switch (propertyId) {
    case TextId:
        return new CPropStr(propertyId, &Text);
    case AlignmentId:
        return MakeChoiceEditor(propertyId, &Alignment, alignments, 3, withChoices);
    default:
        return CConnectL0::CreateProperty(propertyId, withChoices);
    }
}

void CConnectOb::CollectProperties(CObArray& list, BOOL withChoices)
{
    CConnectL0::CollectProperties(list, withChoices);
    static constexpr UINT ids[] = {TextId, AlignmentId};
    AppendProperties(this, list, ids, 2, withChoices);
}

void CConnectOb::CopyFrom(const CHyperBaseOb* base)
{
    CConnectL0::CopyFrom(base);
    // Only another labelled connector passes on its text and alignment; font and colour are not
    // copied here, and copying from itself is skipped.
    if (auto* other = dynamic_cast<const CConnectOb*>(base); other && other != this) {
        Text = other->Text;
        Alignment = other->Alignment;
    }
}

int CConnectOb::GetTextAlign() const
{
    // Left gives 0, right gives 2, and centre or any other value gives 1.
    return Alignment == AlignLeft ? 0 : Alignment == AlignRight ? 2 : 1;
}

int CConnectOb::GetText(CString& text) const
{
    text = Text;
    return Text.GetLength();
}

// A connector has no fill; only the label's in-place editor asks, and shows the page through.
BOOL CConnectOb::GetBackColor(COLORREF* color) const
{
    CObjectHost* host = GetHost();
    // Outside the label's in-place editing the answer is FALSE and color is left untouched.
    if (!host->IsEditMode() || !host->IsEditingTextOf(this))
        return FALSE;
    *color = static_cast<COLORREF>(-1);
    return TRUE;
}

int CConnectOb::HitTest(CPoint point)
{
    const int hit = CConnectL0::HitTest(point);
    // The label counts as part of the connector only where the line itself missed; a click on the
    // label then reports the middle, as for the body of a rectangle tracker.
    if (hit == -1 && m_textRect1.PtInRect(point))
        return CRectTracker::hitMiddle;
    return hit;
}

void CConnectOb::GetUpdateRect(CRect* out, CDC* dc) const
{
    CConnectL0::GetUpdateRect(out, dc);
    if (!m_textRect1.IsRectEmpty())
        out->UnionRect(out, &m_textRect1);
}

CFont* CConnectOb::SelectLabelFont(CDC* dc, CFont* font) const
{
    LOGFONT logFont;
    GetFont(&logFont, TRUE);
    font->CreateFontIndirect(&logFont);
    // The caller must select the returned font back before font goes out of scope, as LayoutLabel
    // and DrawLabel do.
    return dc->SelectObject(font);
}

CPoint CConnectOb::GetLabelCentre() const
{
    const int n = m_outlineCount;
    // lengths[i] is the path length from the first point to point i, summed segment by segment and
    // truncated at each segment. At least one entry is kept even with no points. Callers need at
    // least two points, which LayoutLabel ensures.
    std::vector<int> lengths(static_cast<size_t>(std::max(n, 1)), 0);
    for (int i = 1; i < n; ++i) {
        const CPoint a = GetPoint(i - 1), b = GetPoint(i);
        lengths[i] = lengths[i - 1] + static_cast<int>(std::hypot(b.x - a.x, b.y - a.y));
    }
    int k = 1;
    // k stops at the first segment whose far end lies past half the total length, or at the last
    // segment. Example: points (0,0), (10,0), (10,30) give lengths 0, 10, 40; half is 20, so k
    // reaches 2 and the centre is (10,15).
    while (k < n - 1 && lengths[k] <= lengths[n - 1] / 2.0)
        ++k;
    const CPoint a = GetPoint(k - 1), b = GetPoint(k);
    return CPoint((a.x + b.x) / 2, (a.y + b.y) / 2);
}

void CConnectOb::LayoutLabel(CDC* dc)
{
    // Blank text or fewer than two points leave both rectangles empty, so the label is not drawn,
    // not hit and not repainted.
    if (IsScriptBlank(Text) || m_outlineCount < 2) {
        m_textRect1.SetRectEmpty();
        m_textRect2.SetRectEmpty();
        return;
    }
    CFont font;
    CFont* oldFont = SelectLabelFont(dc, &font);
    // Only the height of a single line is used, to pad the repaint rectangle.
    const CSize line = dc->GetTextExtent(Text);
    CRect label;
    GetRect(&label, nullptr);
    // With DT_CALCRECT the object's rectangle is only a starting point: DrawText resizes it to fit
    // the text and draws nothing.
    dc->DrawText(Text, &label, DT_CALCRECT | AlignmentFormat(Alignment));
    dc->SelectObject(oldFont);
    const CPoint centre = GetLabelCentre();
    // The measured rectangle keeps its size and is moved so that its centre lands on the middle of
    // the path.
    label.OffsetRect(centre - label.CenterPoint());
    m_textRect1 = label;
    m_textRect2 = label;
    // The repaint area reaches 30 units past each side and one line height above and below the
    // label.
    m_textRect2.InflateRect(30, line.cy);
}

void CConnectOb::Draw(CDC* dc)
{
    CConnectL0::Draw(dc);
    // While m_busy is set, the label is neither laid out nor drawn.
    if (m_busy)
        return;
    // Below 100 % the label is measured and drawn at full size, then shrunk onto the page.
    const BOOL shrunk = GetHost()->GetZoomPercent() < 100;
    CDC fullSize;
    // A newly created compatible DC has the default one-to-one mapping, so the label is measured
    // there at unscaled size.
    if (shrunk)
        fullSize.CreateCompatibleDC(dc);
    LayoutLabel(shrunk ? &fullSize : dc);
    if (m_textRect1.IsRectEmpty())
        return;
    if (shrunk)
        DrawThroughMemory(dc, m_textRect1, [this](CDC* memory) { DrawLabel(memory); });
    else
        DrawLabel(dc);
}

void CConnectOb::DrawLabel(CDC* dc) const
{
    const COLORREF page = GetHost()->GetPageObjectColor();
    // A page colour of -1 stands for none, and the button-face colour is used instead.
    CBrush back(page == static_cast<COLORREF>(-1) ? GetSysColor(COLOR_BTNFACE) : page);
    dc->FillRect(&m_textRect1, &back);
    COLORREF fore = ForeColor;
    // ForeColor is the starting value; GetForeColor may replace it, and its answer is not checked.
    GetForeColor(&fore);
    CFont font;
    CFont* oldFont = SelectLabelFont(dc, &font);
    const COLORREF oldColor = dc->SetTextColor(fore);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    // DrawText gets a copy, so it cannot change m_textRect1.
    CRect text = m_textRect1;
    dc->DrawText(Text, &text, DT_WORDBREAK | AlignmentFormat(Alignment));
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldColor);
    dc->SelectObject(oldFont);
}
