/*
 * Wraps list box messages for CListBox and adds hit tests that turn a screen point, or the
 * position of the message being handled, into a row index. Create registers the control classes
 * before it creates the window. Notifications reflected from the parent are offered to
 * AfxOwnerDrawChildNotify first, and only the ones it doesn't handle reach CWnd.
 */
#include "platform/ui/ListBox.h"

#include "platform/ui/OwnerDraw.h"
#include "platform/ui/UiApi.h"

#include <vector>

IMPLEMENT_DYNAMIC(CListBox, CWnd)

BOOL CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    AfxRegisterControlClasses();
    return CWnd::Create(WC_LISTBOX, "", style, rect, parent, id);
}

void AfxItemText(HWND hwnd, UINT lengthMessage, UINT textMessage, int index, CString& text)
{
    auto length = static_cast<int>(::SendMessage(hwnd, lengthMessage, static_cast<WPARAM>(index), 0));
    // A negative length, as LB_ERR for a bad index, leaves text empty instead of sizing a buffer
    // from it.
    if (length < 0) {
        text.Empty();
        return;
    }
    // Room past the length holds the terminator and a pointer-sized value, since a list without
    // strings can copy item data instead of text.
    std::vector<char> buffer(static_cast<size_t>(length) + sizeof(ULONG_PTR) + 1);
    ::SendMessage(hwnd, textMessage, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data()));
    text = buffer.data();
}

void CListBox::GetText(int index, CString& text) const
{
    AfxItemText(m_hWnd, LB_GETTEXTLEN, LB_GETTEXT, index, text);
}

UINT CListBox::ItemFromPoint(CPoint pt, BOOL& outside) const
{
    auto hit = static_cast<DWORD>(::SendMessage(m_hWnd, LB_ITEMFROMPOINT, 0, MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y))));
    // LB_ITEMFROMPOINT packs the index in the low word and the outside flag in the high word.
    outside = HIWORD(hit) != 0;
    return LOWORD(hit);
}

int CListBox::RowAtScreenPoint(CPoint screen) const
{
    CPoint point = screen;
    ScreenToClient(&point);
    CRect client;
    GetClientRect(&client);
    // Points outside the client area are rejected first, because the list box procedure looks only
    // at y and would still name a row for them.
    if (!client.PtInRect(point))
        return -1;
    BOOL outside = FALSE;
    const UINT row = ItemFromPoint(point, outside);
    return outside ? -1 : static_cast<int>(row);
}

int CListBox::RowAtMessagePos() const
{
    const DWORD position = ::GetMessagePos();
    return RowAtScreenPoint(CPoint(GET_X_LPARAM(position), GET_Y_LPARAM(position)));
}

void CListBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
int CListBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
void CListBox::DeleteItem(LPDELETEITEMSTRUCT) {}

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (AfxOwnerDrawChildNotify(*this, message, lParam, result))
        return TRUE;
    return CWnd::OnChildNotify(message, wParam, lParam, result);
}
