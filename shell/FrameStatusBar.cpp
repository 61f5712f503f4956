/*
 * A status bar that can append or remove two panes at its end, which show a rectangle's position
 * and size. Other windows drive it through WM_STATUSPOSITION: wParam 0 shows or hides the panes, 1
 * passes a RECT to show, and 2 shows the last rectangle again when lParam is nonzero, or blanks
 * the last pane otherwise. The last rectangle is recorded even while the panes are hidden, so it
 * can be shown again once they return.
 */
#include "shell/FrameStatusBar.h"

#include "shell/VantrelApp.h"

#include <vector>

IMPLEMENT_DYNAMIC(CFrameStatusBar, CStatusBar)

BEGIN_MESSAGE_MAP(CFrameStatusBar, CStatusBar)
    ON_MESSAGE(CFrameStatusBar::WM_STATUSPOSITION, OnStatusMessage)
END_MESSAGE_MAP()

namespace {

struct PaneInfo {
    UINT id = 0;
    UINT style = 0;
    int width = 0;
    CString text;
};

} // namespace

void CFrameStatusBar::ShowPositionPanes(BOOL show)
{
    // Any nonzero value becomes TRUE, so the comparison with the stored flag is not fooled by
    // other nonzero values.
    show = show != FALSE;
    if (show == m_bPositionPanes)
        return;
    // When showing, every present pane is kept; when hiding, the last two are dropped. For
    // example, 4 panes while hidden keep 2. A bar with fewer than two panes is left alone.
    const int kept = show ? GetCount() : GetCount() - 2;
    if (kept < 0)
        return;
    std::vector<PaneInfo> panes(static_cast<size_t>(kept));
    for (int i = 0; i < kept; ++i) {
        PaneInfo& pane = panes[static_cast<size_t>(i)];
        GetPaneInfo(i, pane.id, pane.style, pane.width);
        pane.text = GetPaneText(i);
    }
    // The two position panes get id 0 and the fixed width; their text is filled in by
    // SetPositionRect.
    if (show)
        panes.insert(panes.end(), 2, PaneInfo{0, 0, kPositionPaneWidth, {}});
    std::vector<UINT> ids;
    for (const PaneInfo& pane : panes)
        ids.push_back(pane.id);
    // SetIndicators rebuilds all panes, so their styles, widths and texts have to be taken before
    // and put back after.
    SetIndicators(ids.data(), static_cast<int>(ids.size()));
    // The first pane always stretches, so the panes after it keep their widths at the right edge.
    if (!panes.empty())
        panes.front().style |= SBPS_STRETCH;
    // New indicators start empty: the panes that stay keep what they showed ("Ready" among it).
    for (size_t i = 0; i < panes.size(); ++i) {
        SetPaneInfo(static_cast<int>(i), panes[i].id, panes[i].style, panes[i].width);
        SetPaneText(static_cast<int>(i), panes[i].text, FALSE);
    }
    m_bPositionPanes = show;
    if (m_hWnd)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void CFrameStatusBar::SetPositionRect(int left, int top, int right, int bottom)
{
    m_lastRect.SetRect(left, top, right, bottom);
    if (!m_bPositionPanes || GetCount() < 2)
        return;
    CString position, size;
    // Example: (10,20,110,70) shows "10,20" and "100x50". An all-zero rectangle shows the
    // translated "not available" text in both panes.
    if (left || top || right || bottom) {
        position.Format("%d,%d", left, top);
        size.Format("%dx%d", right - left, bottom - top);
    } else {
        position.LoadString(kNotAvailableText);
        size = position = GetLanguageText(position);
    }
    // The position panes are always the last two.
    SetPaneText(GetCount() - 2, position);
    SetPaneText(GetCount() - 1, size);
}

LRESULT CFrameStatusBar::OnStatusMessage(WPARAM wParam, LPARAM lParam)
{
    if (wParam == 0)
        ShowPositionPanes(static_cast<BOOL>(lParam));
    else if (wParam == 1 && lParam) {
        // lParam points to a RECT, which is copied before use.
        const CRect rect = *reinterpret_cast<const RECT*>(lParam);
        SetPositionRect(rect.left, rect.top, rect.right, rect.bottom);
    } else if (wParam == 2 && lParam)
        SetPositionRect(m_lastRect.left, m_lastRect.top, m_lastRect.right, m_lastRect.bottom);
    else if (wParam == 2)
        SetPaneText(GetCount() - 1, " ");
    return 0;
}
