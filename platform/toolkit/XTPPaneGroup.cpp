/*
 * A child window that holds the windows of one group of docking panes and draws the caption, close
 * box, splitter and tabs around them. Only the selected open pane's window is shown: it is
 * reparented into the group and sized to the content rectangle. The others are hidden, and windows
 * leaving the group go back to the manager's site window. GetContentRect is the base of all the
 * geometry: the client area less the splitter on the edge m_nSide names, less the caption strip
 * (absent for side 4), and less the tab row when more than one pane is open. Mouse input selects
 * and closes panes and drags the splitter to change m_nSize. Tab and caption drops go to the
 * manager; when the group floats in m_pMini, it fills that frame's content area.
 */
#include "platform/gdi/Dc.h"
#include "platform/toolkit/XTPDockingPaneManager.h"
#include "platform/toolkit/XTPIconStore.h"
#include "platform/toolkit/XTPPaintManager.h"
#include "platform/ui/FrameWnd.h"

#include <algorithm>
#include <utility>

namespace {

// The caption colours follow the pane manager's theme numbers.
int paintThemeOf(int paneTheme)
{
    // Pane themes 5, 6 and 1 map to paint themes 2, 3 and 1; every other number, 0 included, gives
    // theme 0.
    switch (paneTheme) {
    case 5: return 2;
    case 6: return 3;
    case 1: return 1;
    default: return 0;
    }
}

} // namespace

CXTPPaneGroup::~CXTPPaneGroup()
{
    // Hosted windows go back to the site first, while the group window still exists, because
    // ReleaseChild does nothing without m_hWnd. The floating frame pointer is cleared before that
    // frame is destroyed, so OnFloatingResized, which tests it, does nothing meanwhile.
    for (CXTPDockingPane* pane : m_panes)
        ReleaseChild(pane);
    if (CXTPFloatingFrame* mini = m_pMini) {
        m_pMini = nullptr;
        mini->DestroyWindow();
    }
    if (m_hWnd)
        DestroyWindow();
}

void CXTPPaneGroup::ReleaseChild(CXTPDockingPane* pane)
{
    CWnd* child = pane->GetHostedWindow();
    // Only a live window that is still the group's child is hidden and handed to the manager's
    // site. One already moved elsewhere is left alone.
    if (!m_hWnd || !child || !child->GetSafeHwnd() || child->GetParent() != this)
        return;
    child->ShowWindow(SW_HIDE);
    child->SetParent(m_pManager->GetSite());
}

BOOL CXTPPaneGroup::CreateGroup(CWnd* parent)
{
    LPCTSTR cls = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW));
    // The window is made with no size; Arrange, OnSize and the manager's layout place it later.
    return CWnd::CreateEx(0, cls, nullptr, WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0, 0, 0, parent->GetSafeHwnd(),
                          nullptr);
}

std::vector<CXTPDockingPane*> CXTPPaneGroup::OpenPanes() const
{
    std::vector<CXTPDockingPane*> open;
    for (CXTPDockingPane* pane : m_panes)
        if (!pane->IsClosed())
            open.push_back(pane);
    return open;
}

void CXTPPaneGroup::RemovePane(CXTPDockingPane* pane)
{
    // Removes every occurrence of the pane. If it was the selected pane, the first still-open pane
    // becomes selected, or none if no pane is open.
    m_panes.erase(std::remove(m_panes.begin(), m_panes.end(), pane), m_panes.end());
    ReleaseChild(pane);
    if (m_pSelected != pane)
        return;
    std::vector<CXTPDockingPane*> open = OpenPanes();
    SetSelected(open.empty() ? nullptr : open.front());
}

void CXTPPaneGroup::SetSelected(CXTPDockingPane* pane)
{
    m_pSelected = pane;
    Arrange();
}

CRect CXTPPaneGroup::SplitterRect() const
{
    if (!m_hWnd)
        return CRect(0, 0, 0, 0);
    CRect client;
    GetClientRect(&client);
    // The splitter is a kSplitter-wide strip on the edge that m_nSide names: 0 right, 1 left, 2
    // bottom, 3 top. Any other side has no splitter.
    switch (m_nSide) {
    case 0: return CRect(client.right - kSplitter, client.top, client.right, client.bottom);
    case 1: return CRect(client.left, client.top, client.left + kSplitter, client.bottom);
    case 2: return CRect(client.left, client.bottom - kSplitter, client.right, client.bottom);
    case 3: return CRect(client.left, client.top, client.right, client.top + kSplitter);
    default: return CRect(0, 0, 0, 0);
    }
}

CRect CXTPPaneGroup::GetContentRect() const
{
    CRect client(0, 0, 0, 0);
    if (m_hWnd)
        GetClientRect(&client);
    CRect split = SplitterRect();
    if (m_nSide == 0)
        client.right -= split.Width();
    else if (m_nSide == 1)
        client.left += split.Width();
    else if (m_nSide == 2)
        client.bottom -= split.Height();
    else if (m_nSide == 3)
        client.top += split.Height();
    // Side 4 has no caption strip. The tab row is reserved only when at least two panes are open,
    // which matches GetTabRect and OnPaint.
    if (m_nSide != 4)
        client.top += kCaptionHeight;
    if (OpenPanes().size() > 1)
        client.bottom -= kTabHeight;
    // A group too small for its caption and tabs gets an empty content area, never a negative
    // height.
    if (client.bottom < client.top)
        client.bottom = client.top;
    return client;
}

int CXTPPaneGroup::WholeTabWidth(const CXTPDockingPane* pane) const
{
    // A memory DC on the screen measures the title in the same font OnPaint draws it with, so
    // measuring needs no group window.
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont* old = dc.SelectObject(XTPPaintManager()->GetFont());
    const int text = dc.GetTextExtent(pane->GetShortTitle()).cx;
    dc.SelectObject(old);
    const int icon = m_pManager->GetIconStore()->HasIcon(pane->GetID()) ? kTabIcon + kTabPadding : 0;
    return kTabPadding + icon + text + kTabPadding;
}

std::vector<int> CXTPPaneGroup::TabWidths() const
{
    std::vector<int> widths;
    for (const CXTPDockingPane* pane : OpenPanes())
        widths.push_back(WholeTabWidth(pane));
    int total = 0;
    for (int width : widths)
        total += width;
    // When the full widths don't fit, each unselected tab with an icon shrinks to its icon alone.
    // The selected tab and tabs without icons keep their full width, so the row may still
    // overflow. Example: three 90-pixel tabs with icons in 200 pixels, second selected: the first
    // and third shrink to kTabPadding + kTabIcon + kTabPadding each.
    if (total <= GetContentRect().Width())
        return widths;
    const std::vector<CXTPDockingPane*> open = OpenPanes();
    for (size_t i = 0; i < open.size(); ++i)
        if (open[i] != m_pSelected && m_pManager->GetIconStore()->HasIcon(open[i]->GetID()))
            widths[i] = kTabPadding + kTabIcon + kTabPadding;
    return widths;
}

CRect CXTPPaneGroup::GetTabRect(int index) const
{
    const std::vector<int> widths = TabWidths();
    const int count = static_cast<int>(widths.size());
    // With fewer than two open panes there is no tab row, so every index gives an empty rectangle
    // and HitTestTab finds no tab.
    if (count < 2 || index < 0 || index >= count)
        return CRect(0, 0, 0, 0);
    const CRect content = GetContentRect();
    int left = content.left;
    // Tabs run left to right from the content's left edge, just below the content, each as wide as
    // TabWidths says.
    for (int i = 0; i < index; ++i)
        left += widths[static_cast<size_t>(i)];
    return CRect(left, content.bottom, left + widths[static_cast<size_t>(index)], content.bottom + kTabHeight);
}

BOOL CXTPPaneGroup::TabShowsCaption(int index) const
{
    const std::vector<CXTPDockingPane*> open = OpenPanes();
    // A tab shows its title only when it kept its whole width; a shrunk tab shows its icon alone.
    return index >= 0 && index < static_cast<int>(open.size()) &&
           GetTabRect(index).Width() >= WholeTabWidth(open[static_cast<size_t>(index)]);
}

CRect CXTPPaneGroup::GetCloseRect() const
{
    if (m_nSide == 4)
        return CRect(0, 0, 0, 0);
    CRect content = GetContentRect();
    // A square of the caption height at the right end of the caption strip, which lies directly
    // above the content.
    return CRect(content.right - kCaptionHeight, content.top - kCaptionHeight, content.right, content.top);
}

int CXTPPaneGroup::HitTestTab(CPoint point) const
{
    // Returns −1 when the point is on no tab.
    for (int i = 0; i < static_cast<int>(OpenPanes().size()); ++i)
        if (GetTabRect(i).PtInRect(point))
            return i;
    return -1;
}

void CXTPPaneGroup::Arrange()
{
    if (!m_hWnd)
        return;
    CRect content = GetContentRect();
    for (CXTPDockingPane* pane : m_panes) {
        CWnd* child = pane->GetHostedWindow();
        // Panes without a live window are skipped, and a hidden pane's window that has been moved
        // elsewhere is left where it is.
        if (!child || !child->GetSafeHwnd())
            continue;
        BOOL shown = pane == m_pSelected && !pane->IsClosed();
        if (shown) {
            // The selected, open pane's window is pulled into the group if needed and fills the
            // content area. SWP_SHOWWINDOW shows it in the same call.
            if (child->GetParent() != this)
                child->SetParent(this);
            child->SetWindowPos(nullptr, content.left, content.top, content.Width(), content.Height(),
                                SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        } else if (child->GetParent() == this) {
            child->ShowWindow(SW_HIDE);
        }
    }
    // The frame arranges every group whenever it lays out: one that shows what it showed stays as painted.
    if (Face face = CurrentFace(); face != m_face) {
        m_face = std::move(face);
        Invalidate(FALSE);
    }
}

CXTPPaneGroup::Face CXTPPaneGroup::CurrentFace() const
{
    // Holds the client and content rectangles, the side, the selection and the open panes. Arrange
    // repaints only when one of these differs from the last arrangement.
    Face face;
    GetClientRect(&face.client);
    face.content = GetContentRect();
    face.side = m_nSide;
    face.selected = m_pSelected;
    face.open = OpenPanes();
    return face;
}

CString CXTPPaneGroup::GetFloatingTitle() const { return m_pSelected ? m_pSelected->GetTitle() : CString(); }

void CXTPPaneGroup::OnFloatingClose()
{
    // Closes every open pane through the manager, not only the selected one. The list is a copy,
    // so changes to m_panes during the loop don't affect it.
    for (CXTPDockingPane* pane : OpenPanes())
        m_pManager->ClosePane(pane);
}

BOOL CXTPPaneGroup::OnFloatingDropped(CPoint screenPt)
{
    m_pManager->OnGroupDropped(this, screenPt);
    // TRUE when the manager's handling of the drop left the group without a floating frame.
    return m_pMini == nullptr;
}

void CXTPPaneGroup::OnFloatingResized()
{
    if (!m_pMini)
        return;
    // The group fills the floating frame's content area, and the frame's screen rectangle is kept
    // in m_rcFloating.
    CRect content = m_pMini->GetContentRect();
    SetWindowPos(nullptr, content.left, content.top, content.Width(), content.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    m_pMini->GetWindowRect(&m_rcFloating);
    Arrange();
}

void CXTPPaneGroup::OnFloatingDoubleClick() { m_pManager->DockGroup(this, m_nLastSide); }

void CXTPPaneGroup::OnPaint()
{
    CPaintDC dc(this);
    CXTPPaintManager* paint = XTPPaintManager();
    // Colours come from the pane manager's theme through paintThemeOf, not from the paint
    // manager's current theme, so panes and bars can differ.
    const XTPThemeColors& colors = CXTPPaintManager::ThemeColors(paintThemeOf(m_pManager->GetCurrentTheme()));
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, colors.barFace);
    CRect content = GetContentRect();
    CFont* old = dc.SelectObject(paint->GetFont());
    dc.SetBkMode(TRANSPARENT);
    if (m_nSide != 4) {
        CRect caption(content.left, content.top - kCaptionHeight, content.right, content.top);
        dc.FillSolidRect(&caption, colors.paneCaption);
        dc.SetTextColor(colors.paneCaptionText);
        CRect text = caption;
        // The title leaves kCaptionHeight free at the right for the close box.
        text.DeflateRect(4, 0, kCaptionHeight, 0);
        dc.DrawText(GetFloatingTitle(), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        CRect close = GetCloseRect();
        // The close glyph is two pixel diagonals across the close square less 5 on each side: an X
        // of the caption height minus 10 pixels.
        close.DeflateRect(5, 5);
        for (int i = 0; i < close.Width(); ++i) {
            dc.SetPixel(close.left + i, close.top + i, colors.paneCaptionText);
            dc.SetPixel(close.right - 1 - i, close.top + i, colors.paneCaptionText);
        }
    }
    std::vector<CXTPDockingPane*> open = OpenPanes();
    // Tabs are drawn only when two or more panes are open; otherwise GetTabRect gives empty
    // rectangles.
    for (int i = 0; open.size() > 1 && i < static_cast<int>(open.size()); ++i) {
        CRect tab = GetTabRect(i);
        BOOL selected = open[static_cast<size_t>(i)] == m_pSelected;
        dc.FillSolidRect(&tab, selected ? colors.popupFace : colors.barFace);
        dc.Draw3dRect(&tab, colors.barBorder, colors.barBorder);
        dc.SetTextColor(colors.text);
        CXTPIconStore* icons = m_pManager->GetIconStore();
        UINT id = open[static_cast<size_t>(i)]->GetID();
        tab.left += kTabPadding;
        if (icons->HasIcon(id)) {
            icons->DrawIcon(&dc, id, CPoint(tab.left, tab.top + (tab.Height() - kTabIcon) / 2));
            tab.left += kTabIcon + kTabPadding;
        }
        if (TabShowsCaption(i))
            dc.DrawText(open[static_cast<size_t>(i)]->GetShortTitle(), &tab, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    dc.SelectObject(old);
}

void CXTPPaneGroup::OnSize(UINT, int, int) { Arrange(); }

void CXTPPaneGroup::OnLButtonDown(UINT, CPoint point)
{
    int tab = HitTestTab(point);
    if (tab >= 0) {
        // The drag start is kept in screen coordinates, since the group may move or resize while
        // the button is held.
        m_pManager->ShowPane(OpenPanes()[static_cast<size_t>(tab)]);
        m_drag = Drag::Tab;
        m_dragStart = point;
        ClientToScreen(&m_dragStart);
        SetCapture();
        return;
    }
    // The close box closes only the selected pane.
    if (GetCloseRect().PtInRect(point)) {
        if (m_pSelected)
            m_pManager->ClosePane(m_pSelected);
        return;
    }
    CRect content = GetContentRect();
    // The splitter is tested before the caption. A press anywhere else starts no drag and takes no
    // capture.
    m_drag = SplitterRect().PtInRect(point)                                          ? Drag::Splitter
             : (m_nSide != 4 && point.y < content.top && point.y >= content.top - kCaptionHeight) ? Drag::Caption
                                                                                      : Drag::None;
    if (m_drag == Drag::None)
        return;
    m_dragStart = point;
    ClientToScreen(&m_dragStart);
    m_startSize = m_nSize;
    SetCapture();
}

void CXTPPaneGroup::OnMouseMove(UINT, CPoint point)
{
    // Only a splitter drag tracks the mouse; tab and caption drags act on release.
    if (m_drag != Drag::Splitter)
        return;
    ClientToScreen(&point);
    int delta = (m_nSide == 0 || m_nSide == 1) ? point.x - m_dragStart.x : point.y - m_dragStart.y;
    // For a splitter on the left or top edge, moving left or up grows the group, so the sign
    // flips. Example: side 1, start size 200, mouse 30 pixels left: delta −30 becomes 30 and the
    // size 230. The size never drops below twice the caption height.
    if (m_nSide == 1 || m_nSide == 3)
        delta = -delta;
    m_nSize = std::max(kCaptionHeight * 2, m_startSize + delta);
    m_pManager->RecalcLayout();
}

void CXTPPaneGroup::OnLButtonUp(UINT, CPoint point)
{
    Drag drag = m_drag;
    // m_drag is cleared first, so a release without a drag, or a second release, does nothing.
    m_drag = Drag::None;
    if (drag == Drag::None)
        return;
    ReleaseCapture();
    CRect window;
    GetWindowRect(&window);
    ClientToScreen(&point);
    // A tab released outside the group's window goes to the manager as a drop. A caption released
    // where it was pressed counts as a plain click and moves nothing. A splitter drag just ends
    // with the capture.
    if (drag == Drag::Tab && m_pSelected && !window.PtInRect(point))
        m_pManager->OnTabDropped(m_pSelected, point);
    else if (drag == Drag::Caption && point != m_dragStart)
        m_pManager->OnGroupDropped(this, point);
}

BEGIN_MESSAGE_MAP(CXTPPaneGroup, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()
