/*
 * Implements the customizable tool bar through reflected customize-dialog notifications. These
 * feed the dialog its buttons from m_table and take a snapshot into m_snapshot when it opens, for
 * Reset to return to. After each change the frame layout is recomputed and the buttons are written
 * to the profile under m_key. SaveState and RestoreState keep the buttons as one binary profile
 * value encoded by EncodeToolBarButtons, and RestoreState accepts that value only if every
 * non-separator command is in m_table. CCoolComboBar moves its child windows onto their buttons
 * before the base class handles a change.
 */
#include "controls/CustToolBar.h"

#include "controls/ToolBarState.h"
#include "platform/ui/LanguageTexts.h"
#include "platform/ui/WinApp.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CCustToolBar, CToolBar)

BEGIN_MESSAGE_MAP(CCustToolBar, CToolBar)
    ON_NOTIFY_REFLECT(TBN_BEGINADJUST, OnBeginAdjust)
    ON_NOTIFY_REFLECT(TBN_ENDADJUST, OnEndAdjust)
    ON_NOTIFY_REFLECT(TBN_GETBUTTONINFO, OnGetButtonInfo)
    ON_NOTIFY_REFLECT(TBN_QUERYINSERT, OnQueryChange)
    ON_NOTIFY_REFLECT(TBN_QUERYDELETE, OnQueryChange)
    ON_NOTIFY_REFLECT(TBN_BEGINDRAG, OnDrag)
    ON_NOTIFY_REFLECT(TBN_ENDDRAG, OnDrag)
    ON_NOTIFY_REFLECT(TBN_RESET, OnReset)
    ON_NOTIFY_REFLECT(TBN_TOOLBARCHANGE, OnChange)
    ON_NOTIFY_REFLECT(TBN_CUSTHELP, OnHelp)
    ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

namespace {

// The value name under the bar's profile section; the section itself is the key passed in.
constexpr LPCTSTR kButtonsEntry = "Buttons";

} // namespace

CString CCustToolBar::ButtonText(UINT command)
{
    CString full, part;
    LoadLanguageString(command, full);
    // AfxExtractSubString splits at newlines, so "a\nb\nc" gives "c"; when the third part is
    // missing or empty the second is used.
    AfxExtractSubString(part, full, 2);
    if (part.IsEmpty())
        AfxExtractSubString(part, full, 1);
    return part;
}

bool CCustToolBar::Offers(int command) const
{
    return std::any_of(m_table.begin(), m_table.end(), [command](const TBBUTTON& b) { return b.idCommand == command; });
}

void CCustToolBar::SaveState(LPCTSTR key)
{
    CWinApp* app = AfxGetApp();
    if (!app || !key || !*key)
        return;
    // The whole current button list is written as one binary value, replacing any earlier one.
    std::vector<BYTE> record = EncodeToolBarButtons(TakeSnapshot());
    app->WriteProfileBinary(key, kButtonsEntry, record.data(), static_cast<UINT>(record.size()));
}

BOOL CCustToolBar::RestoreState(LPCTSTR key)
{
    CWinApp* app = AfxGetApp();
    if (!app || !key || !*key)
        return FALSE;
    LPBYTE data = nullptr;
    UINT size = 0;
    if (!app->GetProfileBinary(key, kButtonsEntry, &data, &size))
        return FALSE;
    std::vector<TBBUTTON> buttons;
    const BOOL read = DecodeToolBarButtons(data, size, buttons);
    // GetProfileBinary allocates the buffer with new[], so it is freed here whatever the decoding
    // gave.
    delete[] data;
    if (!read)
        return FALSE;
    // Checked before any button is removed, so a record naming an unknown command leaves the bar
    // as it was.
    for (const TBBUTTON& b : buttons)
        if (!(b.fsStyle & TBSTYLE_SEP) && !Offers(b.idCommand))
            return FALSE;
    RestoreButtons(buttons);
    return TRUE;
}

void CCustToolBar::UpdateLayout()
{
    // A docked bar's size may change with its buttons, so the frame lays out its bars again.
    if (CWnd* parent = GetParent(); parent && parent->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
        static_cast<CFrameWnd*>(parent)->RecalcLayout();
    if (m_hWnd)
        Invalidate();
}

std::vector<TBBUTTON> CCustToolBar::TakeSnapshot() const
{
    std::vector<TBBUTTON> buttons(static_cast<size_t>(GetCount()));
    for (int i = 0; i < GetCount(); ++i)
        GetButton(i, &buttons[static_cast<size_t>(i)]);
    return buttons;
}

void CCustToolBar::RestoreButtons(const std::vector<TBBUTTON>& buttons)
{
    // Deleting from the end keeps the remaining indexes valid while the bar empties.
    while (GetCount() > 0)
        DeleteButton(GetCount() - 1);
    for (const TBBUTTON& b : buttons)
        InsertButton(GetCount(), b);
}

void CCustToolBar::OnToolBarChange()
{
    UpdateLayout();
    // An empty key means changes are not stored.
    if (!m_key.IsEmpty())
        SaveState(m_key);
}

void CCustToolBar::OnBeginAdjust(NMHDR*, LRESULT* result)
{
    // Taken when the dialog opens so that Reset can bring back this state.
    m_snapshot = TakeSnapshot();
    *result = 0;
}

void CCustToolBar::OnEndAdjust(NMHDR*, LRESULT* result)
{
    m_snapshot.clear();
    *result = 0;
}

void CCustToolBar::OnGetButtonInfo(NMHDR* header, LRESULT* result)
{
    auto* info = reinterpret_cast<NMTOOLBAR*>(header);
    *result = FALSE;
    // The dialog asks for items 0, 1, 2 and so on until this returns FALSE, so the table's size
    // ends its list of available buttons.
    if (info->iItem < 0 || info->iItem >= static_cast<int>(m_table.size()))
        return;
    info->tbButton = m_table[static_cast<size_t>(info->iItem)];
    if (info->pszText && info->cchText > 0) {
        const CString text = ButtonText(static_cast<UINT>(info->tbButton.idCommand));
        // The text is cut to fit the dialog's buffer of cchText characters and always terminated.
        std::strncpy(info->pszText, text, static_cast<size_t>(info->cchText) - 1);
        info->pszText[info->cchText - 1] = '\0';
    }
    *result = TRUE;
}

// Every insertion and deletion the dialog asks about is allowed.
void CCustToolBar::OnQueryChange(NMHDR*, LRESULT* result) { *result = TRUE; }

void CCustToolBar::OnDrag(NMHDR*, LRESULT* result) { *result = 0; }

void CCustToolBar::OnReset(NMHDR*, LRESULT* result)
{
    // GetKeyState is negative while the key is held: Ctrl+Reset gives every button of the table,
    // plain Reset the buttons as they were when the dialog opened.
    RestoreButtons(::GetKeyState(VK_CONTROL) < 0 ? m_table : m_snapshot);
    OnToolBarChange();
    *result = TRUE;
}

void CCustToolBar::OnChange(NMHDR*, LRESULT* result)
{
    OnToolBarChange();
    *result = 0;
}

void CCustToolBar::OnHelp(NMHDR*, LRESULT* result)
{
    AfxMessageBox("Help not implemented!");
    *result = 0;
}

void CCustToolBar::OnRButtonDown(UINT, CPoint)
{
    // The default handling runs before the customize dialog opens.
    Default();
    SendMessage(TB_CUSTOMIZE);
}

IMPLEMENT_DYNAMIC(CCoolComboBar, CCustToolBar)

BEGIN_MESSAGE_MAP(CCoolComboBar, CCustToolBar)
    ON_WM_WINDOWPOSCHANGED()
END_MESSAGE_MAP()

void CCoolComboBar::PlaceChildren()
{
    // GetNextWindow walks the siblings of the first child; the parent check keeps only this bar's
    // own children.
    for (CWnd* child = GetWindow(GW_CHILD); child; child = child->GetNextWindow()) {
        if (child->GetParent() != this)
            continue;
        // Children whose id matches no button's command are left where they are.
        const int index = CommandToIndex(static_cast<UINT>(child->GetDlgCtrlID()));
        if (index < 0)
            continue;
        CRect rect;
        GetItemRect(index, &rect);
        // Only the position changes; the child keeps its size.
        child->SetWindowPos(nullptr, rect.left, rect.top, 0, 0,
                            SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
        child->ShowWindow(SW_SHOW);
    }
}

void CCoolComboBar::OnToolBarChange()
{
    // Children are moved first so they already sit on their buttons when the base class redraws
    // and saves.
    PlaceChildren();
    CCustToolBar::OnToolBarChange();
}

void CCoolComboBar::OnWindowPosChanged(WINDOWPOS*)
{
    Default();
    // After a move or resize the whole bar and its children are invalidated, erased and painted at
    // once.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}
