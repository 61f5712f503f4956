/*
 * Drop-down bars that stack their controls in fixed-height rows, open as unactivated pop-up
 * windows near a screen point, and close as a chain. Popup first refreshes the controls through
 * OnUpdateCmdUI, which rebuilds the recent-file and document-window entries in place. It then
 * measures with CalcDockingLayout, moves the window so it stays on screen, and records itself in
 * its parent drop-down with SetOpenChild; ClosePopup undoes that link after closing its own open
 * child. A strip at the bottom expands a menu that hides commands, a strip at the top tears it
 * off, and a rest timer opens sub-menus under a still pointer. CXTPPopupToolBar swaps the row
 * layout and arrow keys for tool-bar wrapping.
 */
#include "platform/toolkit/XTPPopupBar.h"

#include "platform/gdi/Dc.h"
#include "platform/gdi/SysColors.h"
#include "platform/toolkit/XTPCommandBars.h"
#include "platform/toolkit/XTPPaintManager.h"
#include "platform/toolkit/XTPToolBar.h"
#include "platform/ui/MDIFrameWnd.h"
#include "platform/ui/TestScript.h"
#include "platform/ui/WinApp.h"

#include <algorithm>
#include <string>
#include <vector>

IMPLEMENT_DYNCREATE(CXTPPopupBar, CXTPCommandBar)
IMPLEMENT_DYNCREATE(CXTPPopupToolBar, CXTPPopupBar)

namespace {

// Pixel sizes for the row layout: each visible control is one row this tall, the expand strip adds
// its height at the bottom, and a group start adds the separator gap above its row.
constexpr int kRowHeight = 22;
constexpr int kExpandHeight = 12;
constexpr int kMenuSeparator = 7;


// A menu's recent-file item stands for the whole list, as in a desktop menu: one numbered item
// per file, or the item's own text, greyed, while the list is empty. An open menu is only
// changed when the list did.
std::vector<CString> RecentFileCaptions(CRecentFileList& list, const CString& original)
{
    std::vector<CString> captions;
    // Capped at the number of IDs from ID_FILE_MRU_FIRST to ID_FILE_MRU_LAST inclusive, so each
    // caption gets its own command ID.
    const int count = std::min(list.GetSize(), static_cast<int>(ID_FILE_MRU_LAST - ID_FILE_MRU_FIRST) + 1);
    for (int i = 0; i < count; ++i) {
        CString caption;
        // The leading "&n" makes the number the mnemonic, so the third file "report.txt" becomes
        // "&3 report.txt".
        caption.Format("&%d %s", i + 1, static_cast<LPCTSTR>(list[i]));
        captions.push_back(caption);
    }
    // With no files, the single entry keeps the caption the item had in the menu.
    if (captions.empty())
        captions.push_back(original);
    return captions;
}

// The first recent-file control is kept and re-captioned, and the other files are inserted
// directly after it with consecutive IDs, so the list sits where the menu placed the item.
void ExpandRecentFiles(CXTPControlList& controls)
{
    CXTPControl* first = controls.FindControl(ID_FILE_MRU_FILE1);
    CWinApp* app = AfxGetApp();
    if (!first || !app || !app->m_pRecentFileList)
        return;
    CRecentFileList& list = *app->m_pRecentFileList;
    // The first rebuild overwrites that control's caption, so its caption is saved once here and
    // reused whenever the list is empty.
    if (list.m_strOriginal.IsEmpty())
        list.m_strOriginal = first->GetCaption();
    const std::vector<CString> captions = RecentFileCaptions(list, list.m_strOriginal);
    const int at = controls.IndexOf(first);
    bool same = true;
    // Walks the controls from the first entry, comparing both ID and caption with the wanted list;
    // a shorter menu stops at a null or mismatching control.
    for (size_t i = 0; i < captions.size() && same; ++i) {
        const CXTPControl* item = controls.GetAt(at + static_cast<int>(i));
        same = item && item->GetID() == ID_FILE_MRU_FIRST + i && item->GetCaption() == captions[i];
    }
    const CXTPControl* next = controls.GetAt(at + static_cast<int>(captions.size()));
    // A matching run is not enough: if the control after it still has a recent-file ID, the list
    // has shrunk. For example, going from 3 files to 2 leaves ID_FILE_MRU_FIRST + 2 behind, which
    // forces a rebuild.
    if (same && !(next && next->GetID() > ID_FILE_MRU_FIRST && next->GetID() <= ID_FILE_MRU_LAST))
        return;
    // Removes from the end so earlier indexes stay valid; ID_FILE_MRU_FIRST itself is not in the
    // range and is kept.
    for (int i = controls.GetCount() - 1; i >= 0; --i)
        if (const UINT id = controls.GetAt(i)->GetID(); id > ID_FILE_MRU_FIRST && id <= ID_FILE_MRU_LAST)
            controls.Remove(i);
    first->SetCaption(captions[0]);
    for (size_t i = 1; i < captions.size(); ++i)
        controls.Add(ControlTypeButton, ID_FILE_MRU_FIRST + static_cast<UINT>(i), nullptr, at + static_cast<int>(i))
            ->SetCaption(captions[i]);
}

// Inclusive range covering the numbered child-window IDs and the "more windows" entry.
bool IsDocumentListId(UINT id) { return id >= AFX_IDM_FIRST_MDICHILD && id <= AFX_IDM_MORE_MDICHILDREN; }

// The menu before the last on the menu bar is the window menu, as the desktop's MDI frames have it.
bool IsWindowMenu(const CXTPPopupBar& popup)
{
    const CXTPControlPopup* owner = popup.GetOwnerControl();
    const auto* bar = owner ? DYNAMIC_DOWNCAST(CXTPMenuBar, owner->GetParent()) : nullptr;
    // The count check guarantees that index count - 2 exists before it is read.
    return bar && bar->GetControlCount() > 1 && bar->GetControl(bar->GetControlCount() - 2) == owner;
}

// The window menu ends with the open document windows; an open menu is only changed when they did.
void ExpandDocumentList(CXTPPopupBar& popup)
{
    // Does nothing unless the bar's site is an MDI frame and this drop-down hangs off the
    // window-menu slot.
    auto* frame = DYNAMIC_DOWNCAST(CMDIFrameWnd, popup.GetSite());
    if (!frame || !IsWindowMenu(popup))
        return;
    CXTPControlList& controls = *popup.GetControls();
    const std::vector<CString> captions = frame->GetWindowListCaptions();
    std::vector<CString> listed;
    for (int i = 0; i < controls.GetCount(); ++i)
        if (IsDocumentListId(controls.GetAt(i)->GetID()))
            listed.push_back(controls.GetAt(i)->GetCaption());
    // Compares the captions in order, so a reorder or a renamed window also triggers a rebuild.
    if (listed == captions)
        return;
    for (int i = controls.GetCount() - 1; i >= 0; --i)
        if (IsDocumentListId(controls.GetAt(i)->GetID()))
            controls.Remove(i);
    for (size_t i = 0; i < captions.size(); ++i) {
        // The entry at position kMdiWindowsListed takes the "more windows" ID; the other entries
        // take AFX_IDM_FIRST_MDICHILD plus their position.
        const bool more = i == static_cast<size_t>(kMdiWindowsListed);
        CXTPControl* item = controls.Add(ControlTypeButton, more ? AFX_IDM_MORE_MDICHILDREN : AFX_IDM_FIRST_MDICHILD + static_cast<UINT>(i));
        item->SetCaption(captions[i]);
        // Only the first document entry begins a group, which puts one separator between the
        // menu's own items and the list.
        item->SetBeginGroup(i == 0);
    }
    // The control count changed, so the layout is marked for recalculation.
    popup.DelayRecalc();
}

} // namespace

CXTPPopupBar::CXTPPopupBar() { m_barPosition = BarPopup; }

// Allocates the bar and binds it to commandBars; no window exists until the first Popup creates
// one.
CXTPPopupBar* CXTPPopupBar::CreatePopupBar(CXTPCommandBars* commandBars)
{
    auto* bar = new CXTPPopupBar;
    bar->SetCommandBars(commandBars);
    return bar;
}

CXTPPopupToolBar* CXTPPopupToolBar::CreatePopupToolBar(CXTPCommandBars* commandBars)
{
    auto* bar = new CXTPPopupToolBar;
    bar->SetCommandBars(commandBars);
    return bar;
}

BOOL CXTPPopupBar::HasHiddenCommands() const
{
    for (int i = 0; i < GetControlCount(); ++i)
        if (GetControl(i)->IsHiddenCommand())
            return TRUE;
    return FALSE;
}

BOOL CXTPPopupBar::ShowsHiddenCommands() const
{
    // Hidden commands show once the menu is expanded, or always when the command bars'
    // alwaysFullMenus option is set.
    return m_bExpanded || (m_pCommandBars && m_pCommandBars->GetOptions().alwaysFullMenus);
}

CRect CXTPPopupBar::ExpandRect() const
{
    // The strip is empty when nothing is hidden, when everything is already shown, or before the
    // window exists; mouse and drawing code treat an empty rect as no strip.
    if (ShowsHiddenCommands() || !HasHiddenCommands() || !m_hWnd)
        return CRect(0, 0, 0, 0);
    CRect client;
    GetClientRect(&client);
    // Inset 2 pixels from the border: a 100x200 client gives (2, 186, 98, 198).
    return CRect(client.left + 2, client.bottom - 2 - kExpandHeight, client.right - 2, client.bottom - 2);
}

CSize CXTPPopupBar::CalcDockingLayout(int, DWORD)
{
    // A screen DC measures text because this runs before the window is shown, and on the first
    // open before it exists.
    CClientDC screen(nullptr);
    int width = m_nWidth;
    for (int i = 0; i < GetControlCount(); ++i)
        if (GetControl(i)->IsVisible())
            width = std::max(width, static_cast<int>(GetControl(i)->GetSize(&screen).cx) + 4);
    // The width is the largest of m_nWidth, each visible control's width plus 4, and 60.
    width = std::max(width, 60);
    int y = TopMargin();
    for (int i = 0; i < GetControlCount(); ++i) {
        CXTPControl* control = GetControl(i);
        if (!control->IsVisible()) {
            // Hidden controls get an empty rect, so they take no space and cover no point.
            control->SetRect(CRect(0, 0, 0, 0));
            continue;
        }
        // The gap is added only when a row is already above, so a group start at the top gets no
        // separator.
        if (control->GetBeginGroup() && y > TopMargin())
            y += kMenuSeparator;
        control->SetRect(CRect(2, y, width - 2, y + kRowHeight));
        y += kRowHeight;
    }
    // Traced with TopMargin 2 and three visible controls, the third starting a group: rows at
    // 2..24 and 24..46, the gap moves y to 53, the third row is 53..75, the expand strip adds 12,
    // and the height returned is 89.
    if (!ShowsHiddenCommands() && HasHiddenCommands())
        y += kExpandHeight;
    return CSize(width, y + 2);
}

CSize CXTPPopupToolBar::CalcDockingLayout(int length, DWORD)
{
    CClientDC screen(nullptr);
    CSize total;
    // Wraps the controls at the fixed width when one was set, otherwise at the length the caller
    // offers.
    LayoutLine(&screen, m_nWidth > 0 ? m_nWidth : length, TRUE, total);
    return total;
}

BOOL CXTPPopupBar::Popup(CXTPControlPopup* owner, CPoint screenPt, const CRect& exclude)
{
    m_pOwnerControl = owner;
    CWnd* site = GetSite();
    // The window is created once on the first open and reused by later opens.
    if (!m_hWnd && !CreateBarWindow(nullptr, WS_POPUP | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0)))
        return FALSE;
    if (site)
        SetOwner(site);
    // Runs before measuring so that rebuilt recent-file and window lists are included in the size.
    OnUpdateCmdUI();
    CSize size = CalcDockingLayout(0, 0);
    int screenW = ::GetSystemMetrics(SM_CXSCREEN), screenH = ::GetSystemMetrics(SM_CYSCREEN);
    CPoint at = screenPt;
    // A bar that would run off the right is moved to end at exclude.left, clamped at 0. For
    // example, with a 1024-wide screen, at.x 900, width 200 and exclude.left 880, the bar lands at
    // 680.
    if (at.x + size.cx > screenW)
        at.x = std::max(0, exclude.left - static_cast<int>(size.cx));
    if (at.y + size.cy > screenH)
        at.y = std::max(0, exclude.top - static_cast<int>(size.cy));
    // SWP_NOACTIVATE leaves activation with the window that opened the drop-down.
    SetWindowPos(&CWnd::wndTop, at.x, at.y, size.cx, size.cy, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    m_bLayoutPending = FALSE;
    UiTestScript::NoteEvent("popup: " + std::to_string(GetControlCount()) + " controls at " + std::to_string(at.x) +
                            " " + std::to_string(at.y) + " size " + std::to_string(size.cx) + " " +
                            std::to_string(size.cy));
    NoteShownItems();
    // Registering with the parent drop-down lets the parent's ClosePopup close this one too, and
    // lets its rest timer replace it.
    if (owner)
        if (auto* parent = DYNAMIC_DOWNCAST(CXTPPopupBar, owner->GetParent()))
            parent->SetOpenChild(this);
    if (m_pCommandBars)
        m_pCommandBars->OnPopupOpened(this);
    return TRUE;
}

// A script's log names what the drop-down shows, a checked item with a leading "*".
void CXTPPopupBar::NoteShownItems() const
{
    std::string items;
    for (int i = 0; i < GetControlCount(); ++i)
        if (const CXTPControl* control = GetControl(i); control->IsVisible())
            items += std::string(items.empty() ? "" : " | ") + (control->GetChecked() ? "*" : "") +
                     static_cast<LPCTSTR>(control->GetCaption());
    UiTestScript::NoteEvent("popup items: " + items);
}

void CXTPPopupBar::ClosePopup()
{
    // Children close first, recursively, so the whole chain below this drop-down hides before it
    // does.
    if (m_pOpenChild)
        m_pOpenChild->ClosePopup();
    // The command bars are notified even if this bar was already hidden; the window state is reset
    // only when it was shown.
    if (m_pCommandBars)
        m_pCommandBars->OnPopupClosed(this);
    if (!IsOpen())
        return;
    ShowWindow(SW_HIDE);
    UiTestScript::NoteEvent("popup closed");
    KillTimer(kRestTimer);
    // Resets the rest tracking, the selection and the expansion so the next open starts collapsed
    // with no row selected.
    m_nResting = -1;
    SetSelected(-1);
    m_bExpanded = FALSE;
    if (m_pOwnerControl) {
        m_pOwnerControl->SetPressed(FALSE);
        if (auto* parent = DYNAMIC_DOWNCAST(CXTPPopupBar, m_pOwnerControl->GetParent()))
            parent->SetOpenChild(nullptr);
    }
}

void CXTPPopupBar::SetExpanded(BOOL expanded)
{
    // The flag is stored even while closed; when the bar is open it is re-measured and resized in
    // place without moving.
    m_bExpanded = expanded;
    if (!IsOpen())
        return;
    CSize size = CalcDockingLayout(0, 0);
    SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Invalidate(FALSE);
}

void CXTPPopupBar::OnUpdateCmdUI()
{
    // The lists are rebuilt before UpdateControls so the new entries also receive their update
    // pass.
    ExpandRecentFiles(*GetControls());
    ExpandDocumentList(*this);
    UpdateControls();
}

CRect CXTPPopupBar::TearOffRect() const
{
    if (!m_bTearOff || !m_hWnd)
        return CRect(0, 0, 0, 0);
    CRect client;
    GetClientRect(&client);
    // Sits at the top inside the 2-pixel border, as tall as kTearOffHeight, which TopMargin keeps
    // clear of rows.
    return CRect(client.left + 2, client.top + 2, client.right - 2, client.top + 2 + kTearOffHeight);
}

void CXTPPopupBar::OnLButtonDown(UINT flags, CPoint point)
{
    // A press in the tear-off strip hands the bar to the command bars and skips normal click
    // handling.
    if (TearOffRect().PtInRect(point) && m_pCommandBars) {
        m_pCommandBars->TearOffPopup(this);
        return;
    }
    CXTPCommandBar::OnLButtonDown(flags, point);
}

void CXTPPopupBar::DrawBar(CDC* dc)
{
    CXTPCommandBar::DrawBar(dc);
    CRect tear = TearOffRect();
    if (!tear.IsRectEmpty())
        XTPPaintManager()->DrawGripper(dc, CRect(tear.left + tear.Width() / 2 - 20, tear.top, tear.left + tear.Width() / 2 + 20,
                                                 tear.bottom),
                                       FALSE);
    CRect expand = ExpandRect();
    if (!expand.IsRectEmpty())
        XTPPaintManager()->DrawDropArrow(dc, expand, TRUE, FALSE);
}

void CXTPPopupBar::OnLButtonUp(UINT flags, CPoint point)
{
    // Releasing over the expand strip expands the bar instead of activating a control.
    if (ExpandRect().PtInRect(point)) {
        SetExpanded(TRUE);
        return;
    }
    CXTPCommandBar::OnLButtonUp(flags, point);
}

BOOL CXTPPopupBar::OnKeyboardKey(UINT vk)
{
    CXTPControl* selected = GetControl(m_nSelected);
    switch (vk) {
    case VK_UP:
    // Up and down move to the next visible control in that direction.
    case VK_DOWN: SetSelected(FindNextVisible(m_nSelected, vk == VK_DOWN ? 1 : -1)); return TRUE;
    case VK_RIGHT:
        // Right opens only a pop-up control that opens from its whole face; otherwise FALSE lets
        // the caller handle the key.
        if (auto* popup = DYNAMIC_DOWNCAST(CXTPControlPopup, selected); popup && popup->OpensOnWholeFace()) {
            ActivateControl(m_nSelected, TRUE);
            return TRUE;
        }
        return FALSE;
    case VK_LEFT:
        // Left only closes a sub-menu whose owner sits in another drop-down; keyboard handling
        // then passes to that parent bar.
        if (m_pOwnerControl && DYNAMIC_DOWNCAST(CXTPPopupBar, m_pOwnerControl->GetParent())) {
            CXTPCommandBar* parent = m_pOwnerControl->GetParent();
            ClosePopup();
            if (m_pCommandBars)
                m_pCommandBars->SetKeyboardBar(parent);
            return TRUE;
        }
        return FALSE;
    case VK_RETURN:
    case VK_SPACE: ActivateControl(m_nSelected, TRUE); return TRUE;
    default: return FALSE;
    }
}

void CXTPPopupBar::ActivateControl(int index, BOOL byKeyboard)
{
    CXTPControl* control = GetControl(index);
    // Missing or disabled controls are ignored, so Return on such a row does nothing.
    if (!control || !control->GetEnabled())
        return;
    SetSelected(index);
    CXTPCommandBar::ActivateControl(index, byKeyboard);
}

BOOL CXTPPopupToolBar::OnKeyboardKey(UINT vk)
{
    switch (vk) {
    case VK_LEFT:
    // Left and up step backward, and right and down step forward; other keys, including Return and
    // Space, fall through to the menu handling.
    case VK_UP: SetSelected(FindNextVisible(m_nSelected, -1)); return TRUE;
    case VK_RIGHT:
    case VK_DOWN: SetSelected(FindNextVisible(m_nSelected, 1)); return TRUE;
    default: return CXTPPopupBar::OnKeyboardKey(vk);
    }
}

void CXTPPopupBar::OnMouseMove(UINT flags, CPoint point)
{
    CXTPCommandBar::OnMouseMove(flags, point);
    // m_nResting holds the row under the pointer, and each move onto a different row restarts the
    // one-shot rest timer.
    int index = HitTestControl(point);
    if (index == m_nResting)
        return;
    m_nResting = index;
    if (index >= 0)
        SetTimer(kRestTimer, kRestDelay);
}

void CXTPPopupBar::OnTimer(UINT_PTR id)
{
    if (id != kRestTimer) {
        CXTPCommandBar::OnTimer(id);
        return;
    }
    // The timer fires once; the sub-menu opens only if the bar is still open and the rested row is
    // still the selected one.
    KillTimer(kRestTimer);
    if (IsOpen() && m_nResting >= 0 && m_nResting == m_nSelected)
        OpenRestingSubMenu();
}

void CXTPPopupBar::OpenRestingSubMenu()
{
    CXTPControl* control = GetControl(m_nResting);
    auto* popup = DYNAMIC_DOWNCAST(CXTPControlPopup, control);
    BOOL subMenu = popup && popup->OpensOnWholeFace() && popup->GetCommandBar() && control->GetEnabled();
    // An open child is closed when the rested row is not a usable sub-menu or belongs to a
    // different one; a child that already belongs to the rested row stays open.
    if (m_pOpenChild && (!subMenu || m_pOpenChild != popup->GetCommandBar()))
        m_pOpenChild->ClosePopup();
    if (subMenu)
        popup->OpenPopup(FALSE);
}

BEGIN_MESSAGE_MAP(CXTPPopupBar, CXTPCommandBar)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
END_MESSAGE_MAP()
