/*
 * A modal dialog for editing a toolbar. It asks the bar's parent, through TBN_GETBUTTONINFO, which
 * buttons it offers, and shows those offers and the bar's present buttons in two list boxes. Each
 * button click or double-click inserts, deletes or moves a button on the bar and then rebuilds
 * both lists from the bar. Inserts and deletes are first put to the parent with TBN_QUERYINSERT or
 * TBN_QUERYDELETE, and each finished edit is reported with TBN_TOOLBARCHANGE. The TBN_BEGINADJUST
 * sent at start is matched by one TBN_ENDADJUST when the window is destroyed.
 */
#include "platform/ui/ToolBarCustomizeDlg.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CToolBarCustomizeDlg, CDialog)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// A bar owner that answers TRUE for every index would keep the dialog asking for ever.
constexpr int kMaxOffers = 1024;
// This is the item data of the available list's first row. Read back through INT_PTR it is -1,
// which AddButton takes as a separator rather than an index into m_available.
constexpr DWORD_PTR kSeparatorOffer = static_cast<DWORD_PTR>(-1);

DialogItemTemplate Item(const char* cls, const char* text, UINT id, DWORD style, short x, short y, short cx, short cy)
{
    return DialogItemTemplate{cls, text, id, style | WS_CHILD | WS_VISIBLE, 0, x, y, cx, cy};
}

TBBUTTON Separator()
{
    TBBUTTON button{};
    // For a separator, iBitmap gives its width in pixels.
    button.iBitmap = 8;
    button.fsStyle = static_cast<BYTE>(TBSTYLE_SEP);
    return button;
}

} // namespace

CToolBarCustomizeDlg::CToolBarCustomizeDlg(CToolBar& bar) : m_bar(bar) {}

// Close carries IDCANCEL. OnCommand does not handle that id, so a click on it reaches
// CDialog::OnCommand like any other unhandled command.
DialogTemplate CToolBarCustomizeDlg::Template()
{
    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
    t.cx = 350;
    t.cy = 140;
    t.caption = "Customize Toolbar";
    const DWORD list = LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP;
    t.items = {
        Item("static", "A&vailable toolbar buttons:", 0xFFFF, 0, 7, 7, 110, 9),
        Item("listbox", "", kAvailableList, list, 7, 18, 110, 115),
        Item("button", "&Add ->", kAdd, WS_TABSTOP, 122, 45, 55, 14),
        Item("button", "<- &Remove", kRemove, WS_TABSTOP, 122, 63, 55, 14),
        Item("static", "&Toolbar buttons:", 0xFFFF, 0, 182, 7, 110, 9),
        Item("listbox", "", kCurrentList, list, 182, 18, 110, 115),
        Item("button", "&Close", IDCANCEL, BS_DEFPUSHBUTTON | WS_TABSTOP, 297, 18, 46, 14),
        Item("button", "R&eset", kReset, WS_TABSTOP, 297, 36, 46, 14),
        Item("button", "&Help", kHelp, WS_TABSTOP, 297, 54, 46, 14),
        Item("button", "Move &Up", kMoveUp, WS_TABSTOP, 297, 90, 46, 14),
        Item("button", "Move &Down", kMoveDown, WS_TABSTOP, 297, 108, 46, 14),
    };
    return t;
}

BOOL CToolBarCustomizeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The lists are subclassed so the dialog can reach them as list objects, including
    // RowAtMessagePos for double-clicks.
    m_availableList.SubclassDlgItem(kAvailableList, this);
    m_currentList.SubclassDlgItem(kCurrentList, this);
    NMTOOLBAR info{};
    m_bar.NotifyParent(TBN_BEGINADJUST, info);
    // Set only after TBN_BEGINADJUST has gone out, so OnDestroy sends the matching end only in
    // that case.
    m_adjusting = TRUE;
    // This must come before Fill, because Fill and TextOf read m_available.
    AskForButtons();
    Fill();
    return TRUE;
}

void CToolBarCustomizeDlg::OnDestroy()
{
    if (m_adjusting) {
        // Cleared before the notification, so the end of the adjustment is reported only once.
        m_adjusting = FALSE;
        NMTOOLBAR info{};
        m_bar.NotifyParent(TBN_ENDADJUST, info);
    }
    CDialog::OnDestroy();
}

void CToolBarCustomizeDlg::AskForButtons()
{
    m_available.clear();
    // Asks for index 0, 1, 2 and so on until the parent answers FALSE, with at most kMaxOffers
    // questions.
    for (int i = 0; i < kMaxOffers; ++i) {
        char text[128] = {};
        NMTOOLBAR info{};
        info.iItem = i;
        info.pszText = text;
        info.cchText = static_cast<int>(sizeof text);
        if (!m_bar.NotifyParent(TBN_GETBUTTONINFO, info))
            break;
        // The text stays terminated even when the parent filled all 128 bytes.
        text[sizeof text - 1] = '\0';
        m_available.push_back(Offer{info.tbButton, text});
    }
}

// A separator reads "Separator". Any other button reads as the offer with the same command id, or
// else as its id in digits; for example, a button with command 40001 that no offer holds shows
// "40001".
CString CToolBarCustomizeDlg::TextOf(const TBBUTTON& button) const
{
    if (button.fsStyle & TBSTYLE_SEP)
        return "Separator";
    for (const Offer& offer : m_available)
        if (offer.button.idCommand == button.idCommand)
            return offer.text;
    CString text;
    text.Format("%d", button.idCommand);
    return text;
}

// Offers already on the bar are not offered twice; a separator always is.
void CToolBarCustomizeDlg::Fill()
{
    // The bar list's selection is kept across the refill. Before that list exists, or with nothing
    // selected (-1), it is 0.
    const int keepCurrent = std::max(m_currentList.m_hWnd ? m_currentList.GetCurSel() : 0, 0);
    m_availableList.ResetContent();
    m_currentList.ResetContent();
    m_availableList.SetItemData(m_availableList.AddString("Separator"), kSeparatorOffer);
    // Item data is the index into m_available, so each row stays tied to its offer even when rows
    // are skipped. Example: offers 0, 1 and 2, with 1 already on the bar, give rows Separator
    // (-1), offer 0 (0) and offer 2 (2).
    for (size_t i = 0; i < m_available.size(); ++i)
        if (m_bar.CommandToIndex(static_cast<UINT>(m_available[i].button.idCommand)) < 0)
            m_availableList.SetItemData(m_availableList.AddString(m_available[i].text), i);
    for (int i = 0; i < m_bar.GetCount(); ++i) {
        TBBUTTON button{};
        m_bar.GetButton(i, &button);
        m_currentList.AddString(TextOf(button));
    }
    m_availableList.SetCurSel(0);
    // The kept selection is clamped to the last row: a kept 5 with 3 rows gives 2. With an empty
    // bar the clamp gives -1, which selects nothing.
    m_currentList.SetCurSel(std::min(keepCurrent, m_currentList.GetCount() - 1));
}

// Rebuilding from the bar after each edit also takes a just-added offer out of the available list.
void CToolBarCustomizeDlg::Changed()
{
    NMTOOLBAR info{};
    m_bar.NotifyParent(TBN_TOOLBARCHANGE, info);
    Fill();
}

BOOL CToolBarCustomizeDlg::AddButton(int available, int before)
{
    // A negative offer is accepted and means a separator. Equal to the button count, before
    // appends at the end.
    if (available >= static_cast<int>(m_available.size()) || before < 0 || before > m_bar.GetCount())
        return FALSE;
    NMTOOLBAR info{};
    info.iItem = before;
    info.tbButton = available < 0 ? Separator() : m_available[static_cast<size_t>(available)].button;
    // If the parent refuses, or the insert fails, FALSE is returned and no change is reported.
    if (!m_bar.NotifyParent(TBN_QUERYINSERT, info) || !m_bar.InsertButton(before, info.tbButton))
        return FALSE;
    Changed();
    // Fill has just rebuilt the list, so the new button's row is selected only now.
    m_currentList.SetCurSel(before);
    return TRUE;
}

BOOL CToolBarCustomizeDlg::RemoveButton(int index)
{
    NMTOOLBAR info{};
    info.iItem = index;
    // An index with no button fails at GetButton, before the parent is asked.
    if (!m_bar.GetButton(index, &info.tbButton) || !m_bar.NotifyParent(TBN_QUERYDELETE, info) ||
        !m_bar.DeleteButton(index))
        return FALSE;
    Changed();
    return TRUE;
}

BOOL CToolBarCustomizeDlg::MoveButton(int from, int to)
{
    TBBUTTON button{};
    // The from index is checked by GetButton and the to index against the count; a move onto its
    // own place is refused.
    if (to < 0 || to >= m_bar.GetCount() || !m_bar.GetButton(from, &button) || from == to)
        return FALSE;
    NMTOOLBAR info{};
    info.iItem = from;
    // A move is not put to the parent. It is framed as a drag, with TBN_BEGINDRAG at the old index
    // and TBN_ENDDRAG at the new one. Deleting and then inserting leaves the button at `to` in the
    // final bar: moving index 1 to 2 in A B C gives A C, then A C B.
    m_bar.NotifyParent(TBN_BEGINDRAG, info);
    m_bar.DeleteButton(from);
    m_bar.InsertButton(to, button);
    info.iItem = to;
    m_bar.NotifyParent(TBN_ENDDRAG, info);
    Changed();
    m_currentList.SetCurSel(to);
    return TRUE;
}

void CToolBarCustomizeDlg::Reset()
{
    NMTOOLBAR info{};
    // The parent restores the bar itself. Only the lists are refilled, and no TBN_TOOLBARCHANGE
    // follows.
    m_bar.NotifyParent(TBN_RESET, info);
    Fill();
}

BOOL CToolBarCustomizeDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    const bool list = id == kAvailableList || id == kCurrentList;
    // The lists act on a double-click and the buttons on a click. Any other notification goes to
    // CDialog.
    if (code != (list ? LBN_DBLCLK : BN_CLICKED))
        return CDialog::OnCommand(wParam, lParam);
    // A double-click below a list's last row picks no button.
    if (list && (id == kAvailableList ? m_availableList : m_currentList).RowAtMessagePos() < 0)
        return TRUE;
    const int current = m_currentList.GetCurSel();
    switch (id) {
    case kAvailableList:
    case kAdd: {
        const int offer = m_availableList.GetCurSel();
        if (offer >= 0)
            AddButton(static_cast<int>(static_cast<INT_PTR>(m_availableList.GetItemData(offer))), std::max(current, 0));
        return TRUE;
    }
    case kCurrentList:
    case kRemove: RemoveButton(current); return TRUE;
    case kMoveUp: MoveButton(current, current - 1); return TRUE;
    case kMoveDown: MoveButton(current, current + 1); return TRUE;
    case kReset: Reset(); return TRUE;
    case kHelp: {
        NMTOOLBAR info{};
        m_bar.NotifyParent(TBN_CUSTHELP, info);
        return TRUE;
    }
    default: return CDialog::OnCommand(wParam, lParam);
    }
}
