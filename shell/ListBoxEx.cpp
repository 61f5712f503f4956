/*
 * Extends the drag list box with in-place editing of a row through an owned CInPlaceEdit,
 * reordering with Alt and the arrow keys, and owner drawing. An edit starts in BeginEdit, which
 * lays the edit over the row in ShowEdit. It ends through OnEditMessage, which receives the edit's
 * registered notifications and calls EndEditOnce. EndEditOnce asks the overridable OnEndEditRow
 * whether to take the text, then EndEdit writes the text back or drops it. m_nEditedRow holds the
 * open edit's row or -1, and drags and a second BeginEdit wait for it to be -1; scrolling first
 * tries to end the edit. m_nCurrentRow is the row last clicked or edited, which F2 and Delete act
 * on.
 */
#include "shell/ListBoxEx.h"

#include "controls/InsertDragListBox.h"

#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/SysColors.h"
#include "platform/ui/EditBoxKeys.h"
#include "platform/ui/UiApi.h"
#include "platform/ui/WindowDC.h"

#include <vector>

IMPLEMENT_DYNCREATE(CListBoxEx, CDragListBox)

namespace {
// Registered when the program starts, as the edit's owners expect it.
const UINT g_editMessage = InPlaceCtrl::NotifyMessage();
} // namespace

BEGIN_MESSAGE_MAP(CListBoxEx, CDragListBox)
    ON_WM_CREATE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_KEYDOWN()
    ON_WM_SYSKEYDOWN()
    ON_WM_GETDLGCODE()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_REGISTERED_MESSAGE(g_editMessage, OnEditMessage)
END_MESSAGE_MAP()

namespace {

constexpr UINT kEditId = 1;
constexpr DWORD kEditFrameStyle = 0x4000;

CString RowText(const CListBox& box, int row)
{
    CString text;
    box.GetText(row, text);
    return text;
}

} // namespace

CListBoxEx::CListBoxEx() = default;
CListBoxEx::~CListBoxEx() = default;

// The defaults let every row be edited, take every edit's text, and do nothing on the edit's click
// notifications.
BOOL CListBoxEx::CanEditRow(int) { return TRUE; }
BOOL CListBoxEx::OnEndEditRow(int, BOOL) { return TRUE; }
LRESULT CListBoxEx::OnEditNotify(int) { return 0; }

BOOL CListBoxEx::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= kListStyles;
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    return CDragListBox::PreCreateWindow(cs);
}

void CListBoxEx::PreSubclassWindow()
{
    CDragListBox::PreSubclassWindow();
    // A list made from a dialog template gets the same styles as a created one, and its own edit.
    ModifyStyle(0, kListStyles);
    ModifyStyleEx(0, WS_EX_CLIENTEDGE);
    CreateEdit();
}

int CListBoxEx::OnCreate(LPCREATESTRUCT cs)
{
    if (CDragListBox::OnCreate(cs) == -1)
        return -1;
    // CreateEdit runs on both creation paths; its guard keeps a list from making a second edit.
    CreateEdit();
    return 0;
}

void CListBoxEx::CreateEdit()
{
    if (m_pEdit)
        return;
    m_pEdit = std::make_unique<CInPlaceEdit>();
    m_pEdit->Create(m_dwEditStyle | WS_CHILD | WS_BORDER, CRect(), this, kEditId);
    // The edit uses the list's font, so its text lines up with the row's.
    m_pEdit->SendMessage(WM_SETFONT, SendMessage(WM_GETFONT));
}

void CListBoxEx::MeasureItem(LPMEASUREITEMSTRUCT measure)
{
    CClientDC dc(this);
    TEXTMETRIC metrics{};
    dc.GetTextMetrics(&metrics);
    // Every row is one text line high in the list's DC font, external leading included.
    measure->itemHeight = static_cast<UINT>(metrics.tmHeight + metrics.tmExternalLeading);
}

void CListBoxEx::SelectRow(int row)
{
    // The whole selection is cleared first, since the list allows several selected rows.
    SetSel(-1, FALSE);
    SetSel(row, TRUE);
    SetCaretIndex(row);
}

int CListBoxEx::RowAt(CPoint client) const
{
    CPoint screen = client;
    ClientToScreen(&screen);
    // ItemFromPt takes screen coordinates, so the client point is converted first.
    return ItemFromPt(screen, FALSE);
}

void CListBoxEx::BeginEdit(int row)
{
    // No edit starts while editing is off, while one is already open, or before the edit window
    // exists.
    if (!m_bEditAllowed || m_nEditedRow >= 0 || !m_pEdit || !m_pEdit->m_hWnd)
        return;
    if (row == -1)
        row = m_nCurrentRow;
    if (row < 0)
        return;
    // A row past the end, as from BeginNewRow, appends an empty row to edit.
    if (row >= GetCount())
        row = AddString("");
    ShowEdit(row, 0, RowText(*this, row));
}

void CListBoxEx::ShowEdit(int row, int indent, const CString& text)
{
    SelectRow(row);
    m_nCurrentRow = m_nEditedRow = row;
    GetItemRect(row, &m_itemRect);
    m_editRect = m_itemRect;
    m_itemRect.left += indent;
    // The edit sits 5 pixels in from each side and 2 pixels beyond the row above and below.
    // Example: row (0,20,100,36) with indent 0 gives the edit (5,18,95,38).
    m_itemRect.DeflateRect(5, -2);
    if (m_dwEditStyle & kEditFrameStyle)
        m_editRect.DeflateRect(5, -2);
    m_pEdit->SetWindowText(text);
    m_pEdit->ShowAt(m_itemRect);
}

// An empty text removes the row, also when the edit was cancelled.
void CListBoxEx::EndEdit(BOOL cancel)
{
    if (m_nEditedRow < 0)
        return;
    const int row = m_nEditedRow;
    // Cleared before the edit is hidden, so a nested call to EndEdit during the hide returns at
    // once.
    m_nEditedRow = -1;
    m_pEdit->ShowWindow(SW_HIDE);
    CString text;
    m_pEdit->GetWindowText(text);
    // An empty text also removes a new row whose edit was cancelled, so BeginNewRow leaves no
    // blank row behind.
    if (text.IsEmpty())
        DeleteString(static_cast<UINT>(row));
    else if (!cancel) {
        SetRowText(row, text);
        SelectRow(row);
    }
    Invalidate();
}

void CListBoxEx::SetRowText(int row, LPCTSTR text)
{
    if (row < 0 || row >= GetCount())
        return;
    // Deleting and inserting the row loses its item data, so the data is saved and put back;
    // redraw is held off in between.
    const DWORD_PTR data = GetItemData(row);
    SetRedraw(FALSE);
    DeleteString(static_cast<UINT>(row));
    InsertString(row, text);
    SetItemData(row, data);
    SetRedraw(TRUE);
}

void CListBoxEx::SwapRows(int a, int b)
{
    if (a < 0 || b < 0 || a >= GetCount() || b >= GetCount() || a == b)
        return;
    const CString textA = RowText(*this, a), textB = RowText(*this, b);
    const DWORD_PTR dataA = GetItemData(a), dataB = GetItemData(b);
    // SetRowText keeps each row's own data, so the data is swapped explicitly after the texts.
    SetRowText(a, textB);
    SetItemData(a, dataB);
    SetRowText(b, textA);
    SetItemData(b, dataA);
}

void CListBoxEx::MoveUp(int row)
{
    if (row <= 0 || row >= GetCount())
        return;
    SwapRows(row, row - 1);
    // The moved row stays selected, so repeated Alt and arrow presses keep moving it.
    SelectRow(row - 1);
}

void CListBoxEx::MoveDown(int row)
{
    if (row < 0 || row >= GetCount() - 1)
        return;
    SwapRows(row, row + 1);
    SelectRow(row + 1);
}

// No drag starts while an edit is open or while dragging is off.
BOOL CListBoxEx::BeginDrag(CPoint) { return m_nEditedRow < 0 && m_bDragAllowed; }

void CListBoxEx::DrawInsert(int row)
{
    if (row == m_nLast)
        return;
    // Inverting the old mark a second time erases it before the new one is drawn; m_nLast holds
    // the marked row.
    DrawInsertMark(m_nLast);
    m_nLast = row;
    DrawInsertMark(row);
}

// Inverted, so that drawing the same mark again takes it away.
void CListBoxEx::DrawInsertMark(int row)
{
    CRect rect;
    if (row < 0 || GetItemRect(row, &rect) == LB_ERR)
        return;
    InvertInsertionBar(*this, rect, 5, 3);
}

void CListBoxEx::DrawItem(LPDRAWITEMSTRUCT draw)
{
    // Rows outside the list are skipped, and so are draw actions that are neither a full draw nor
    // a selection change.
    if (static_cast<int>(draw->itemID) < 0 || static_cast<int>(draw->itemID) >= GetCount() ||
        !(draw->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)))
        return;
    CDC* dc = CDC::FromHandle(draw->hDC);
    const int row = static_cast<int>(draw->itemID);
    const BOOL selected = (draw->itemState & ODS_SELECTED) != 0;
    CRect rect = draw->rcItem;
    dc->FillSolidRect(&rect, ::GetSysColor(selected ? COLOR_ACTIVECAPTION : COLOR_WINDOW));
    dc->SetTextColor(::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    dc->SetBkMode(TRANSPARENT);
    // A row whose item data is kLastItemData shows a fixed text instead of its own.
    const CString text = GetItemData(row) == kLastItemData ? CString("--- Last Item") : RowText(*this, row);
    CRect textRect = rect;
    textRect.left += 8;
    dc->DrawText(text, &textRect, DT_SINGLELINE | DT_VCENTER);
    if (selected)
        dc->DrawFocusRect(&rect);
}

void CListBoxEx::OnLButtonDown(UINT flags, CPoint point)
{
    // The row under the click becomes the current row before the base handler starts any drag.
    m_nCurrentRow = RowAt(point);
    CDragListBox::OnLButtonDown(flags, point);
}

void CListBoxEx::OnLButtonDblClk(UINT, CPoint point)
{
    // Default runs first, so the click selects as usual before the edit opens.
    Default();
    const int row = RowAt(point);
    if (m_bEditAllowed && row >= 0 && CanEditRow(row))
        BeginEdit(row);
}

UINT CListBoxEx::OnGetDlgCode()
{
    const MSG* key = KeyOfDialogCode(GetCurrentMessage()->lParam);
    // Only plain Delete and F2 are claimed; with Ctrl held they go on as usual.
    const bool ours = key && key->message == WM_KEYDOWN && (key->wParam == VK_DELETE || key->wParam == VK_F2) &&
                      ::GetKeyState(VK_CONTROL) >= 0;
    return static_cast<UINT>(Default()) | (ours ? DLGC_WANTMESSAGE : 0);
}

void CListBoxEx::OnKeyDown(UINT key, UINT, UINT)
{
    // The base key handling runs first. F2 and Delete then act on the current row, the one last
    // clicked or edited, not on a row reached with the arrow keys.
    Default();
    if (key == VK_F2 && m_bEditAllowed && m_nCurrentRow >= 0 && CanEditRow(m_nCurrentRow))
        BeginEdit(m_nCurrentRow);
    else if (key == VK_DELETE && m_nCurrentRow >= 0 && m_nCurrentRow < GetCount())
        DeleteString(static_cast<UINT>(m_nCurrentRow));
}

void CListBoxEx::OnSysKeyDown(UINT key, UINT, UINT)
{
    // When dragging is allowed, Alt with Up or Left moves the selected row up, and Alt with Down
    // or Right moves it down.
    if (m_bDragAllowed && (key == VK_UP || key == VK_LEFT))
        MoveUp(GetSelectedRow());
    else if (m_bDragAllowed && (key == VK_DOWN || key == VK_RIGHT))
        MoveDown(GetSelectedRow());
    Default();
}

// Taking the focus ends an open edit as a click elsewhere does; the rows move only once it has
// ended, so that the edit never stays over a row it does not belong to.
BOOL CListBoxEx::EditEndsForScroll()
{
    if (m_nEditedRow >= 0)
        SetFocus();
    return m_nEditedRow < 0;
}

void CListBoxEx::OnVScroll(UINT code, UINT pos, CScrollBar* bar)
{
    if (EditEndsForScroll())
        CDragListBox::OnVScroll(code, pos, bar);
}

BOOL CListBoxEx::OnMouseWheel(UINT flags, short delta, CPoint point)
{
    // While the edit stays open the wheel is reported as handled, so the rows do not move.
    return EditEndsForScroll() ? CDragListBox::OnMouseWheel(flags, delta, point) : TRUE;
}

// The edit ends once however it ends: a message box the owner shows while it takes the text
// takes the focus from the edit, and that loss is no second end.
void CListBoxEx::EndEditOnce(BOOL cancelled)
{
    // m_bEnding holds back key and focus-loss notifications while OnEndEditRow runs.
    m_bEnding = TRUE;
    // Only a result above 0 takes the text. Any other result ends the edit as cancelled, which
    // keeps the row's old text unless the edit is empty.
    const BOOL taken = OnEndEditRow(m_nEditedRow, cancelled) > 0;
    m_bEnding = FALSE;
    EndEdit(cancelled || !taken);
}

LRESULT CListBoxEx::OnEditMessage(WPARAM, LPARAM lParam)
{
    const auto* record = reinterpret_cast<const InPlaceCtrlNotify*>(lParam);
    if (!record)
        return 1;
    // While the owner takes the text, only click notifications pass; the others return 0 and are
    // dropped.
    if (m_bEnding && record->code != InPlaceCtrl::CodeClicked)
        return 0;
    switch (record->code) {
    case InPlaceCtrl::CodeKey:
        // Escape cancels; any other key the edit reports ends the edit and offers its text.
        EndEditOnce(record->value == VK_ESCAPE);
        return 1;
    case InPlaceCtrl::CodeFocusLost:
        // A focus-loss report that names the edit's own window ends nothing.
        if (m_pEdit && reinterpret_cast<HWND>(record->value) == m_pEdit->m_hWnd)
            return 0;
        EndEditOnce(FALSE);
        return 1;
    // A click notification leaves the edit open and goes to OnEditNotify with the edited row.
    case InPlaceCtrl::CodeClicked: OnEditNotify(m_nEditedRow); return 0;
    default: return 1;
    }
}
