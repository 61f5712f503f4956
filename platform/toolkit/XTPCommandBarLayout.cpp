// Laying the controls of a bar out along its length, the expand button, the windows that
// controls host, tips, and drawing.
#include "platform/gdi/Dc.h"
#include "platform/toolkit/XTPCommandBar.h"
#include "platform/toolkit/XTPCommandBars.h"
#include "platform/toolkit/XTPPaintManager.h"
#include "platform/toolkit/XTPPopupBar.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Edit boxes, combo boxes and custom controls are left out of a vertical bar, and LayoutLine gives
// them an empty rectangle there.
BOOL hidesWhenVertical(const CXTPControl* control)
{
    CommandControlType type = control->GetType();
    return type == ControlTypeComboBox || type == ControlTypeEdit || type == ControlTypeCustom;
}

// Gap in pixels before a control that begins a group; DrawBar paints the separator inside this
// same gap.
constexpr int kSeparator = 6;

} // namespace

// A nonzero size here pushes the first control further in and makes DrawBar paint a gripper; at 0
// lines start 2 pixels in.
int CXTPCommandBar::GripperSize() const { return 0; }

// Places every control along lines of at most `length` pixels (0 means never wrap) and returns in
// `total` the bar size that holds them. When the next control would end past length - 2, it starts
// a new line one line-thickness further across. Example, horizontal, no gripper, length 100,
// widths 40: the first spans 2–42 and the second 42–82; the third would end at 122 > 98, so it
// moves to x 2 on the next row.
void CXTPCommandBar::LayoutLine(CDC* dc, int length, BOOL horizontal, CSize& total)
{
    int start = 2 + GripperSize();
    int x = horizontal ? start : 2, y = horizontal ? TopMargin() : start;
    int lineExtent = 0;
    total = CSize(0, 0);
    for (int i = 0; i < GetControlCount(); ++i) {
        CXTPControl* control = GetControl(i);
        // A skipped control gets an empty rectangle, which later code reads as not shown:
        // tooltips, drawing and the expand drop-down all go by it.
        BOOL shown = control->IsVisible() && (horizontal || !hidesWhenVertical(control));
        if (!shown) {
            control->SetRect(CRect(0, 0, 0, 0));
            continue;
        }
        CSize size = control->GetSize(dc);
        int& along = horizontal ? x : y;
        // A control at the start of a line gets no group gap; elsewhere a group start sits
        // kSeparator pixels further on.
        int at = along == (horizontal ? start : start) ? along : along + (control->GetBeginGroup() ? kSeparator : 0);
        int extent = horizontal ? size.cx : size.cy;
        // A control that takes a whole row begins a new line whenever something precedes it, and
        // it ends its line after itself.
        const BOOL ownRow = horizontal && control->TakesWholeRow();
        // along > start stops the first control of a line from wrapping, so a control longer than
        // `length` still sits alone on its own line.
        if (along > start && (ownRow || (length > 0 && at + extent > length - 2))) {
            (horizontal ? y : x) += lineExtent;
            lineExtent = 0;
            at = start;
        }
        CRect rect = horizontal ? CRect(at, y, at + size.cx, y + size.cy) : CRect(x, at, x + size.cx, at + size.cy);
        control->SetRect(rect);
        along = at + extent;
        // A line is as thick as its thickest control, and the next line starts that far on.
        lineExtent = std::max(lineExtent, static_cast<int>(horizontal ? size.cy : size.cx));
        total.cx = std::max(total.cx, rect.right + 2);
        total.cy = std::max(total.cy, rect.bottom + 2);
        if (ownRow) {
            y += lineExtent;
            lineExtent = 0;
            along = start;
        }
    }
    // Whole-row controls are stretched to the final width, which is known only after every control
    // is placed.
    for (int i = 0; horizontal && i < GetControlCount(); ++i) {
        CXTPControl* control = GetControl(i);
        const CRect r = control->GetRect();
        if (control->TakesWholeRow() && !r.IsRectEmpty())
            control->SetRect(CRect(r.left, r.top, total.cx - 2, r.bottom));
    }
    // Room for the expand button is added on the bar's long side.
    if (ShowsExpandButton())
        (horizontal ? total.cx : total.cy) += kExpandButton;
    // Floors keep an empty bar at a nonzero size.
    total.cx = std::max(total.cx, static_cast<LONG>(horizontal ? start + 2 : 27));
    total.cy = std::max(total.cy, static_cast<LONG>(horizontal ? 26 : start + 2));
    // In a vertical bar every shown control is stretched from its left edge to the bar's right
    // edge.
    if (!horizontal)
        for (int i = 0; i < GetControlCount(); ++i) {
            CRect r = GetControl(i)->GetRect();
            if (!r.IsRectEmpty())
                GetControl(i)->SetRect(CRect(r.left, r.top, total.cx - 2, r.bottom));
        }
}

// With LM_HORZDOCK or LM_VERTDOCK set, length 0 is passed, so docked controls stay on one line and
// only a floating layout wraps. With LM_STRETCH the result is at least `length` on the long side.
CSize CXTPCommandBar::CalcDockingLayout(int length, DWORD mode)
{
    CClientDC screen(nullptr);
    CSize total;
    BOOL wrap = !(mode & (LM_HORZDOCK | LM_VERTDOCK));
    LayoutLine(&screen, wrap ? length : 0, (mode & LM_HORZ) != 0, total);
    if (mode & LM_STRETCH) {
        if (mode & LM_HORZ)
            total.cx = std::max(static_cast<int>(total.cx), length);
        else
            total.cy = std::max(static_cast<int>(total.cy), length);
    }
    return total;
}

void CXTPCommandBar::OnRecalcLayout()
{
    // The flag is cleared first, so OnPaint does not lay the bar out again for the same request.
    m_bLayoutPending = FALSE;
    if (!m_hWnd)
        return;
    CRect client;
    GetClientRect(&client);
    BOOL horizontal = IsHorizontal();
    // A floating bar gets no LM_HORZDOCK, so CalcDockingLayout wraps it at the client length.
    DWORD mode = (horizontal ? LM_HORZ : 0) | LM_COMMIT | (m_barPosition == BarFloating ? 0 : LM_HORZDOCK);
    const int length = horizontal ? client.Width() : client.Height();
    const CSize natural = CalcDockingLayout(length, mode);
    // A docked bar longer than its row (large icons, a narrow window) keeps what does not fit
    // behind the expand button instead of cutting it off.
    const bool cutShort = m_barPosition <= BarRight && (horizontal ? natural.cx : natural.cy) > length;
    // Reset on every layout, so a bar that fits again loses its button.
    m_rcExpand = CRect(0, 0, 0, 0);
    if (ShowsExpandButton() || cutShort) {
        m_rcExpand = horizontal ? CRect(client.right - kExpandButton, client.top, client.right, client.bottom)
                                : CRect(client.left, client.bottom - kExpandButton, client.right, client.bottom);
        // What does not fit before the button goes into its drop-down.
        for (int i = 0; i < GetControlCount(); ++i) {
            CRect r = GetControl(i)->GetRect();
            // Controls that reach past the button's edge are emptied; OpenExpandPopup then
            // collects these emptied controls.
            if (horizontal ? r.right > m_rcExpand.left : r.bottom > m_rcExpand.top)
                GetControl(i)->SetRect(CRect(0, 0, 0, 0));
        }
    }
    // Hosted windows and tips follow the rectangles just set, so both run only after the controls
    // are final.
    PlaceHostedWindows();
    UpdateToolTips();
    // The frame lays out every bar whenever one bar changes: the others stay as painted.
    if (TakeLayoutChange())
        Invalidate(FALSE);
}

// Returns true and remembers the new rectangles only when the expand rectangle or any control
// rectangle differs from the last set taken.
bool CXTPCommandBar::TakeLayoutChange()
{
    std::vector<CRect> placed{m_rcExpand};
    for (int i = 0; i < GetControlCount(); ++i)
        placed.push_back(GetControl(i)->GetRect());
    if (placed == m_laidOut)
        return false;
    m_laidOut = std::move(placed);
    return true;
}

void CXTPCommandBar::UpdateToolTips()
{
    // Tips are kept only for bars that are not drop-downs and only while the screenTips option is
    // on; otherwise the tip window is destroyed.
    BOOL wanted = m_barPosition != BarPopup && m_pCommandBars && m_pCommandBars->GetOptions().screenTips;
    if (!wanted) {
        if (m_toolTip.GetSafeHwnd())
            m_toolTip.DestroyWindow();
        return;
    }
    if (!m_toolTip.GetSafeHwnd() && !m_toolTip.Create(this))
        return;
    for (int i = m_toolTip.GetToolCount(); i > 0; --i)
        m_toolTip.DelTool(this, static_cast<UINT_PTR>(i));
    for (int i = 0; i < GetControlCount(); ++i) {
        CRect rect = GetControl(i)->GetRect();
        // Each tool id is the control index plus one, and the text comes through the tip's
        // callback. Emptied and custom controls get no tip.
        if (!rect.IsRectEmpty() && GetControl(i)->GetType() != ControlTypeCustom)
            m_toolTip.AddTool(this, LPSTR_TEXTCALLBACK, &rect, static_cast<UINT_PTR>(i + 1));
    }
}

BOOL CXTPCommandBar::CanDockTo(BarDockPosition side) const
{
    constexpr DWORD kAlign[] = {0x2000, 0x8000, 0x1000, 0x4000}; // top, bottom, left, right
    // Sides past BarRight are answered before kAlign is indexed, so only the four dock sides read
    // the table; a style of 0 allows every side.
    return side > BarRight || m_dwDockingStyle == 0 || (m_dwDockingStyle & kAlign[side]) != 0;
}

BOOL CXTPCommandBar::ShowsExpandButton() const
{
    return (m_dwFlags & BarFlagShowExpandButton) && m_barPosition <= BarRight;
}

BOOL CXTPCommandBar::OpenExpandPopup()
{
    // With no button on screen, or no owning bars to build a drop-down from, no drop-down opens.
    if (m_rcExpand.IsRectEmpty() || !m_pCommandBars)
        return FALSE;
    const auto leftOut = [](CXTPControl* control) {
        return control->IsVisible() && control->GetRect().IsRectEmpty() && control->GetType() != ControlTypeCustom;
    };
    // Everything fits: there is nothing to list, and an empty drop-down would only flash.
    bool any = false;
    for (int i = 0; i < GetControlCount() && !any; ++i)
        any = leftOut(GetControl(i));
    if (!any)
        return FALSE;
    // The drop-down is made once and refilled on each open, so it lists the current overflow.
    if (!m_pExpandPopup)
        m_pExpandPopup = CXTPPopupBar::CreatePopupBar(m_pCommandBars);
    m_pExpandPopup->GetControls()->RemoveAll();
    for (int i = 0; i < GetControlCount(); ++i)
        if (leftOut(GetControl(i)))
            m_pExpandPopup->GetControls()->Add(CloneControl(GetControl(i)), GetControl(i)->GetID());
    CRect screen = m_rcExpand;
    ClientToScreen(&screen);
    // Opens below the button on a horizontal bar and to its right on a vertical one; the button's
    // screen rectangle is passed as well.
    return m_pExpandPopup->Popup(nullptr, IsHorizontal() ? CPoint(screen.left, screen.bottom) : CPoint(screen.right, screen.top),
                                 screen);
}

void CXTPCommandBar::PlaceHostedWindows()
{
    for (int i = 0; i < GetControlCount(); ++i)
        GetControl(i)->PlaceWindow();
}

void CXTPCommandBar::DrawBar(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    CXTPPaintManager* paint = XTPPaintManager();
    paint->FillCommandBar(dc, this, client);
    BOOL horizontal = IsHorizontal();
    // The gripper fills the strip that LayoutLine leaves before the first control.
    if (int grip = GripperSize())
        paint->DrawGripper(dc, horizontal ? CRect(2, 2, 2 + grip, client.bottom - 2) : CRect(2, 2, client.right - 2, 2 + grip),
                           horizontal);
    int count = GetControlCount();
    for (int i = 0; i < count; ++i) {
        CXTPControl* control = GetControl(i);
        CRect rect = control->GetRect();
        if (rect.IsRectEmpty())
            continue;
        // The separator goes in the kSeparator gap before the control, but only when
        // FindNextVisible(i, -1) gives an index below i.
        if (control->GetBeginGroup() && FindNextVisible(i, -1) < i)
            paint->DrawSeparator(dc,
                                 horizontal ? CRect(rect.left - kSeparator, rect.top, rect.left, rect.bottom)
                                            : CRect(rect.left, rect.top - kSeparator, rect.right, rect.top),
                                 horizontal);
        control->Draw(dc);
    }
    // Drawn whenever OnRecalcLayout left an expand rectangle, whether that came from the flag or
    // from overflow.
    if (!m_rcExpand.IsRectEmpty())
        paint->DrawDropArrow(dc, m_rcExpand, TRUE, FALSE);
}

void CXTPCommandBar::OnPaint()
{
    CPaintDC dc(this);
    // A requested layout that has not yet run is done before drawing, so painting never uses stale
    // rectangles.
    if (m_bLayoutPending)
        OnRecalcLayout();
    DrawBar(&dc);
}

// Any resize lays the bar out again at its new length.
void CXTPCommandBar::OnSize(UINT, int, int) { OnRecalcLayout(); }
