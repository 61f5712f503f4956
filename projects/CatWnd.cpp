/*
 * Handles the catalogue window's creation, keys, mouse and focus. Creation builds the item font
 * and the two name editors, and sizes each view mode's cells from that font. Shortcut keys become
 * commands. A press on an entry selects it, and then turns into a drag or, on release, a rename.
 * Selecting scrolls the entry into view, and changing the catalogue, the view mode or the window's
 * position ends any open rename.
 */
#include "projects/CatWnd.h"

#include "projects/CatManager.h"
#include "projects/CatSettings.h"
#include "projects/Catalogue.h"
#include "projects/CatalogueOb.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/SysColors.h"
#include "platform/ui/Menu.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/EditBoxKeys.h"
#include "platform/ui/UiApi.h"
#include "platform/ui/WinApp.h"

#include <cstdlib>

IMPLEMENT_DYNCREATE(CCatWnd, CWnd)

BEGIN_MESSAGE_MAP(CCatWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_VSCROLL()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_RBUTTONDOWN()
    ON_WM_KILLFOCUS()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
    ON_WM_WINDOWPOSCHANGED()
    ON_MESSAGE(WM_SYSCOLORCHANGE, OnSysColorChange)
    ON_COMMAND(CmdCopy, OnCopy)
    ON_UPDATE_COMMAND_UI(CmdCopy, OnUpdateCopy)
    ON_COMMAND(CmdPaste, OnPaste)
    ON_UPDATE_COMMAND_UI(CmdPaste, OnUpdatePaste)
    ON_COMMAND(CmdRemove, OnRemove)
    ON_UPDATE_COMMAND_UI(CmdRemove, OnUpdateChange)
    ON_COMMAND_RANGE(CmdFirstView, CmdLastView, OnViewMode)
    ON_UPDATE_COMMAND_UI_RANGE(CmdFirstView, CmdLastView, OnUpdateViewMode)
    ON_COMMAND(CmdChangeIcon, OnChangeIcon)
    ON_UPDATE_COMMAND_UI(CmdChangeIcon, OnUpdateChange)
    ON_COMMAND(CmdEditIcon, OnEditIcon)
    ON_UPDATE_COMMAND_UI(CmdEditIcon, OnUpdateEditIcon)
END_MESSAGE_MAP()

namespace {

// The window's shortcuts for its entries.
constexpr KeyCommand kEntryKeys[] = {{'C', true, CCatWnd::CmdCopy},
                                     {'V', true, CCatWnd::CmdPaste},
                                     {VK_DELETE, false, CCatWnd::CmdRemove}};

// Keys the window keeps without a command of its own. Ctrl+A selects every entry there is to
// select, which is one at a time here; it must not select the page's objects behind the pane.
enum OwnKey : UINT { RenameKey = 1, SelectAllKey };
constexpr KeyCommand kOwnKeys[] = {{VK_F2, false, RenameKey}, {'A', true, SelectAllKey}};

} // namespace

// Asks for the key message when the pending key is one of the window's shortcuts, so the frame
// around it doesn't take the key first. Any other key keeps the default code.
UINT CCatWnd::OnGetDlgCode()
{
    const MSG* key = KeyOfDialogCode(GetCurrentMessage()->lParam);
    const bool claimed = key && (PressedKeyCommand(kEntryKeys, key->wParam) || PressedKeyCommand(kOwnKeys, key->wParam));
    return static_cast<UINT>(Default()) | (claimed ? DLGC_WANTMESSAGE : 0);
}

void CCatWnd::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    // Entry shortcuts are sent as commands, so they reach the same handlers as the menu. F2
    // renames. Ctrl+A and any other own key are swallowed and leave the selection as it is. Only
    // keys in neither table reach the default handler.
    if (const UINT command = PressedKeyCommand(kEntryKeys, key))
        SendMessage(WM_COMMAND, command);
    else if (const UINT own = PressedKeyCommand(kOwnKeys, key); own == RenameKey)
        RenameSelected();
    else if (!own)
        CWnd::OnKeyDown(key, repeat, flags);
}

CCatWnd::~CCatWnd()
{
    if (m_hWnd)
        DestroyWindow();
}

BOOL CCatWnd::Create(CWnd* parent, int width, int height, UINT id, DWORD style)
{
    // COLOR_WINDOW + 1 is the system-colour brush form, so the background follows the window
    // colour. CS_DBLCLKS lets double clicks arrive.
    LPCTSTR windowClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW),
                                              reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1)));
    return CWnd::Create(windowClass, "", style, CRect(0, 0, width, height), parent, id);
}

int CCatWnd::OnCreate(LPCREATESTRUCT cs)
{
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    // The parent must be the catalogue manager, and the settings must be set before creation;
    // otherwise creation fails with -1.
    m_manager = dynamic_cast<CCatManager*>(GetParent());
    if (!m_manager || !m_settings)
        return -1;
    ModifyStyleEx(0, WS_EX_CLIENTEDGE);
    m_itemFont.CreatePointFont(m_settings->m_itemFontSize, m_settings->m_itemFontFace);
    const DWORD editStyle = WS_CHILD | WS_BORDER | ES_CENTER;
    m_multiLineEdit.Create(editStyle | ES_MULTILINE | ES_AUTOVSCROLL, CRect(), this, MultiLineEditId);
    m_singleLineEdit.Create(editStyle | ES_AUTOHSCROLL, CRect(), this, SingleLineEditId);
    // Both editors use the item font, so the edited name matches the drawn one, and both report
    // back to this window.
    for (CCatNameEdit* edit : {&m_multiLineEdit, &m_singleLineEdit}) {
        edit->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_itemFont.GetSafeHandle()), FALSE);
        edit->SetOwnerWindow(this);
    }
    m_dropTarget.Register(this);
    CClientDC dc(this);
    CFont* old = dc.SelectObject(&m_itemFont);
    // The height of one line of item text, measured on a single character.
    m_textHeight = dc.GetTextExtent(".").cy;
    dc.SelectObject(old);
    CCatSettings& s = *m_settings;
    // A names-only cell holds one text line plus 4 pixels.
    s.m_cellHeight[NamesOnly] = m_textHeight + 4;
    // An icon cell stacks the text lines, two margins, three gaps and the icon, plus 4. For
    // example, 2 lines of 15, margins of 4, gaps of 2 and a 32-pixel icon give 30+8+4+6+32 = 80.
    // Larger heights from the settings are kept.
    const int h = s.m_textLines * m_textHeight + 2 * s.m_iconMargin + 4 + 3 * s.m_iconTextGap + s.m_iconSize;
    for (int mode : {IconsAndNames, SingleColumn})
        s.m_cellHeight[static_cast<size_t>(mode)] = std::max(s.m_cellHeight[static_cast<size_t>(mode)], h);
    m_viewMode = s.m_initialViewMode;
    return 0;
}

void CCatWnd::SetCatalogue(CCatalogue* catalogue)
{
    // Any open rename ends before the entries it refers to are replaced.
    EndRename();
    m_catalogue = catalogue;
    m_scroll = 0;
    RecalcLayout();
    SelectItem(-1);
    Invalidate();
}

void CCatWnd::SetViewMode(int mode)
{
    EndRename();
    // Modes outside 0..3 are clamped to the nearest of the four view modes.
    m_viewMode = std::clamp(mode, 0, 3);
    RecalcLayout();
    Invalidate();
}

// An entry that is selected is scrolled into view.
void CCatWnd::SelectItem(int index)
{
    // An index past the end, or no catalogue at all, becomes -1, which means no selection.
    if (!m_catalogue || index >= m_catalogue->GetCount())
        index = -1;
    m_selection = index;
    if (index >= 0 && m_hWnd) {
        CRect client;
        GetClientRect(&client);
        // Scrolls just far enough. A cell below the client area scrolls down by its overhang, and
        // one above it (negative top) scrolls up. For example, client bottom 300 and a cell from
        // 280 to 340 at scroll 100 scroll to 140.
        const CRect cell = GetItemRect(index, WholeCell);
        if (cell.bottom > client.bottom)
            ScrollTo(m_scroll + cell.bottom - client.bottom);
        else if (cell.top < 0)
            ScrollTo(m_scroll + cell.top);
    }
    if (m_hWnd)
        Invalidate();
}

BOOL CCatWnd::CanChange() const { return m_catalogue && !m_catalogue->IsReadOnly() && !m_catalogue->IsProtected(); }

void CCatWnd::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    // Layout needs entries, so without a catalogue only the repaint happens.
    if (m_catalogue)
        RecalcLayout();
    Invalidate();
}

void CCatWnd::OnKillFocus(CWnd* newWnd)
{
    CWnd::OnKillFocus(newWnd);
    Invalidate();
}

void CCatWnd::OnWindowPosChanged(WINDOWPOS* pos)
{
    // Moving or resizing ends any rename, since the editor was placed for the old layout.
    EndRename();
    CWnd::OnWindowPosChanged(pos);
}

LRESULT CCatWnd::OnSysColorChange(WPARAM, LPARAM)
{
    // Default() passes the change on first; then the settings reread the system colours.
    Default();
    if (m_settings)
        m_settings->ReadSystemColours();
    Invalidate();
    return 0;
}

// The name editor gets Copy and Paste while it has the focus.
BOOL CCatWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    // Only while the multi-line editor has the focus does it get the first try at a command.
    if (m_multiLineEdit.m_hWnd && ::GetFocus() == m_multiLineEdit.m_hWnd &&
        m_multiLineEdit.OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    return CWnd::OnCmdMsg(id, code, extra, handlerInfo);
}

int CCatWnd::ItemAt(CPoint point) const
{
    // Icon tiles are tested first, except in names-only mode. The name part is tried next unless
    // icons are shown alone. The result is -1 when no entry is hit.
    int index = m_viewMode != NamesOnly ? HitTestItem(point.x, point.y, IconTile) : -1;
    if (index < 0 && m_viewMode != IconsOnly)
        index = HitTestItem(point.x, point.y, NamePart);
    return index;
}

// A second click on the name of the selected entry renames it once the button is released
// without a drag.
void CCatWnd::OnLButtonDown(UINT, CPoint point)
{
    // Selection happens on the press, while the rename waits for the release so that a drag can
    // cancel it. A rename needs the entry to have been selected before, a changeable catalogue,
    // visible names and the press on the name.
    SetFocus();
    const int before = m_selection;
    const int index = ItemAt(point);
    SelectItem(index);
    m_renameOnRelease = index >= 0 && index == before && CanChange() &&
                        m_viewMode != IconsOnly && GetItemRect(index, NamePart).PtInRect(point);
    m_pressedItem = index;
    m_pressedAt = point;
    // Capture keeps moves and the release coming while the pointer is outside the window.
    if (index >= 0)
        SetCapture();
}

void CCatWnd::OnMouseMove(UINT flags, CPoint point)
{
    if (m_pressedItem < 0 || !(flags & MK_LBUTTON))
        return;
    // Moves of up to 4 pixels each way stay a click; anything further makes the press a drag and
    // drops the rename.
    if (std::abs(point.x - m_pressedAt.x) <= 4 && std::abs(point.y - m_pressedAt.y) <= 4)
        return;
    const int index = m_pressedItem;
    m_pressedItem = -1;
    m_renameOnRelease = FALSE;
    ::ReleaseCapture();
    // Capture is released before the drag starts.
    StartDrag(index);
}

void CCatWnd::OnLButtonUp(UINT, CPoint)
{
    // Capture was taken only when the press landed on an entry.
    if (m_pressedItem >= 0)
        ::ReleaseCapture();
    m_pressedItem = -1;
    // A drag clears m_renameOnRelease, so only a still click on the selected name renames it.
    if (m_renameOnRelease && m_selection >= 0)
        BeginRename(m_selection);
    m_renameOnRelease = FALSE;
}

void CCatWnd::OnRButtonDown(UINT, CPoint point)
{
    SetFocus();
    SelectItem(ItemAt(point));
    CMenu menu;
    // With no settings or no menu resource, the right click only selects.
    if (!m_settings || !menu.LoadMenu(m_settings->m_entryMenuId))
        return;
    CMenu* popup = menu.GetSubMenu(0);
    CPoint screen;
    ::GetCursorPos(&screen);
    if (popup)
        popup->TrackPopupMenu(TPM_RIGHTBUTTON, screen.x, screen.y, m_manager);
}
