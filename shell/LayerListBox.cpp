/*
 * An owner-drawn list of layers. Each row's text is the layer name behind kNamePrefix blanks that
 * make room for three icons. Rows are matched to layer items by name through the owning layers
 * dialog, which keeps the layer list in row order. Clicks on the icons toggle a layer's visibility
 * or lock and then have the dialog apply the change. Renaming, deleting and reordering are passed
 * on to the dialog. Until SetDialog is called, rows are drawn without icons and clicks change no
 * layer.
 */
#include "shell/LayerListBox.h"

#include "shell/LayersDlg.h"
#include "shell/VantrelApp.h"
#include "objects/LayerFmt.h"
#include "platform/gdi/SysColors.h"
#include "platform/ui/Resources.h"
#include "platform/ui/WinApp.h"

BEGIN_MESSAGE_MAP(CLayerListBox, CListBoxEx)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_KEYDOWN()
    ON_WM_SYSKEYDOWN()
END_MESSAGE_MAP()

namespace {

constexpr UINT kVisibleBitmap = 27963, kLockedBitmap = 27962, kNoticeBitmap = 288;
constexpr int kIconLeft = 4, kIconGap = 4;

// When the resource fails to load, the bitmap stays without a handle and DrawIcon skips it.
void LoadIcon(CBitmap& bitmap, CSize& size, UINT id)
{
    if (HBITMAP handle = LoadBitmapResource(id)) {
        bitmap.Attach(handle);
        BITMAP info{};
        bitmap.GetBitmap(&info);
        size = CSize(info.bmWidth, info.bmHeight);
    }
}

} // namespace

CLayerListBox::CLayerListBox()
{
    LoadIcon(m_visible.bitmap, m_visible.size, kVisibleBitmap);
    LoadIcon(m_locked.bitmap, m_locked.size, kLockedBitmap);
    LoadIcon(m_notice.bitmap, m_notice.size, kNoticeBitmap);
}

// A text that begins with exactly the prefix blanks loses them; any other text loses all its
// leading blanks instead.
CString CLayerListBox::GetRowName(int row) const
{
    CString text;
    GetText(row, text);
    const CString blanks(' ', kNamePrefix);
    return text.Left(kNamePrefix) == blanks ? text.Mid(kNamePrefix) : CString(text.TrimLeft());
}

void CLayerListBox::AddLayerRow(const CString& name) { AddString(CString(' ', kNamePrefix) + name); }

void CLayerListBox::SetRowName(int row, const CString& name) { SetRowText(row, CString(' ', kNamePrefix) + name); }

// The first layer with the row's name wins. The result is null without a dialog or layer list, for
// a row out of range, or for a name that no layer has.
CLayerItem* CLayerListBox::ItemOfRow(int row) const
{
    CLayerFmt* layers = m_pDialog ? m_pDialog->GetLayerList() : nullptr;
    if (!layers || row < 0 || row >= GetCount())
        return nullptr;
    const CString name = GetRowName(row);
    for (INT_PTR i = 0; i < layers->GetSize(); ++i)
        if (layers->GetLayerItem(i)->m_name == name)
            return layers->GetLayerItem(i);
    return nullptr;
}

// The icon is centred in the row: a row 20 pixels high and an icon 16 pixels high put the icon 2
// pixels below the row's top.
CRect CLayerListBox::VisibleIconRect(int row) const
{
    CRect rect;
    GetItemRect(row, &rect);
    const int top = rect.top + (rect.Height() - m_visible.size.cy) / 2;
    return CRect(CPoint(rect.left + kIconLeft, top), m_visible.size);
}

CRect CLayerListBox::LockIconRect(int row) const
{
    CRect rect;
    GetItemRect(row, &rect);
    const int top = rect.top + (rect.Height() - m_locked.size.cy) / 2;
    // The lock icon follows the visible icon plus the gap, the same place DrawItem uses.
    return CRect(CPoint(rect.left + kIconLeft + m_visible.size.cx + kIconGap, top), m_locked.size);
}

// With icons 16 pixels wide this gives 60; OnLButtonDblClk adds 4, so a double click from 64
// pixels to the right lands on the name, where DrawItem starts the text.
int CLayerListBox::IconsRight() const { return m_visible.size.cx + m_locked.size.cx + m_notice.size.cx + 12; }

// The bitmap is copied through a memory DC; the old bitmap is selected back so the icon is not
// left selected when the memory DC is deleted.
void CLayerListBox::DrawIcon(CDC* dc, const Icon& icon, int left, const CRect& row, BOOL shown) const
{
    if (!shown || !icon.bitmap.m_hObject)
        return;
    CDC memory;
    memory.CreateCompatibleDC(dc);
    CBitmap* old = memory.SelectObject(const_cast<CBitmap*>(&icon.bitmap));
    dc->BitBlt(left, row.top + (row.Height() - icon.size.cy) / 2, icon.size.cx, icon.size.cy, &memory, 0, 0, SRCCOPY);
    memory.SelectObject(old);
}

void CLayerListBox::DrawItem(LPDRAWITEMSTRUCT draw)
{
    // An itemID out of range, as for the focus of an empty list, draws nothing.
    const int row = static_cast<int>(draw->itemID);
    if (row < 0 || row >= GetCount())
        return;
    CDC* dc = CDC::FromHandle(draw->hDC);
    const CRect rect = draw->rcItem;
    const BOOL selected = (draw->itemState & ODS_SELECTED) != 0;
    // Filling sets the DC's background colour, so a row never takes its fill from the last one.
    dc->FillSolidRect(&rect, ::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    dc->SetTextColor(::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    if (draw->itemState & ODS_FOCUS)
        dc->DrawFocusRect(&rect);
    // A row with no matching layer gets no icons, but its name is still drawn.
    const CLayerItem* item = ItemOfRow(row);
    int left = rect.left + kIconLeft;
    DrawIcon(dc, m_visible, left, rect, item && item->m_visible);
    left += m_visible.size.cx + kIconGap;
    DrawIcon(dc, m_locked, left, rect, item && item->m_locked);
    left += m_locked.size.cx + kIconGap;
    DrawIcon(dc, m_notice, left, rect, item && item->IsNoticeLayer());
    left += m_notice.size.cx + kIconGap;
    CRect text(left, rect.top, rect.right, rect.bottom);
    dc->SetBkMode(TRANSPARENT);
    // Names made of language keys are kept as such in the document.
    dc->DrawText(CLayersDlg::ShownName(GetRowName(row)), &text, DT_SINGLELINE | DT_VCENTER);
}

void CLayerListBox::OnLButtonDown(UINT flags, CPoint point)
{
    BOOL changed = FALSE;
    // Every row is tested, so a click toggles only the icon it lands in. Only a visibility change
    // marks `changed`, which makes the dialog lay out the objects again; a lock change only marks
    // the document modified.
    for (int row = 0; row < GetCount() && m_pDialog; ++row) {
        CLayerItem* item = ItemOfRow(row);
        if (!item)
            continue;
        if (VisibleIconRect(row).PtInRect(point)) {
            item->m_visible = !item->m_visible;
            m_pDialog->SetModified();
            changed = TRUE;
        } else if (LockIconRect(row).PtInRect(point)) {
            item->m_locked = !item->m_locked;
            m_pDialog->SetModified();
        }
    }
    // The base sets the selection first, so the dialog then takes the clicked row as the selected
    // one.
    CListBoxEx::OnLButtonDown(flags, point);
    if (m_pDialog) {
        m_pDialog->RememberSelection();
        m_pDialog->ApplyLayerChange(changed);
    }
}

void CLayerListBox::OnLButtonDblClk(UINT, CPoint point)
{
    // Double clicks on the icons are ignored.
    if (!m_pDialog || !m_pDialog->GetLayerList() || point.x < IconsRight() + 4)
        return;
    const int row = RowAt(point);
    if (row < 0)
        return;
    if (CLayersDlg::IsStandardName(GetRowName(row))) {
        AfxMessageBox(GetLanguageText("Layer must not be edited!"), MB_OK);
        return;
    }
    EditRow(row);
}

// The name is edited as the user reads it, beside the row's icons.
void CLayerListBox::EditRow(int row)
{
    // Only one row is edited at a time; a negative edited row means no edit is open.
    if (m_bEditAllowed && m_nEditedRow < 0)
        ShowEdit(row, kEditIndent, CLayersDlg::ShownName(GetRowName(row)));
}

BOOL CLayerListBox::CanEditRow(int row) { return !CLayersDlg::IsStandardName(GetRowName(row)); }

// The rename is taken here; the base then only hides the edit, whose text is set back to the
// row's so that nothing else changes.
BOOL CLayerListBox::OnEndEditRow(int row, BOOL cancelled)
{
    if (!m_pDialog || row < 0)
        return FALSE;
    CString name;
    GetEditCtrl()->GetWindowText(name);
    // Its own name, also typed as the key it is stored as, changes nothing.
    const CString old = CLayersDlg::ShownName(GetRowName(row));
    // A cancelled edit, an empty name or an unchanged name renames nothing, but the row is still
    // selected and applied below.
    if (!cancelled && !name.IsEmpty() && CLayersDlg::ShownName(name) != old) {
        // Names are compared as shown to the user, so no two layers can end up showing the same
        // name.
        if (m_pDialog->IsNameUsed(name)) {
            CString text;
            text.Format("%s already created!", static_cast<LPCTSTR>(name));
            AfxMessageBox(text, MB_OK);
        } else
            m_pDialog->RenameLayer(row, name);
    }
    CString rowText;
    GetText(row, rowText);
    // The row already has its new name when the rename went through, so the edit shows the final
    // text.
    GetEditCtrl()->SetWindowText(rowText);
    SelectRow(row);
    m_pDialog->RememberSelection();
    m_pDialog->ApplyLayerChange(FALSE);
    return FALSE;
}

void CLayerListBox::Dropped(int srcIndex, CPoint pt)
{
    // The base moves the row first; the dialog then brings the layer list into the new row order.
    CListBoxEx::Dropped(srcIndex, pt);
    if (m_pDialog)
        m_pDialog->ReorderToRows();
}

void CLayerListBox::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    const int row = GetSelectedRow();
    if (key == VK_DOWN || key == VK_UP) {
        // Up and Down swap the selected row's name with its neighbour's instead of only moving the
        // selection: Down on row 2 swaps rows 2 and 3 and selects 3. At the first or last row, or
        // with nothing selected, the key does nothing and the base never sees it.
        const int other = key == VK_DOWN ? row + 1 : row - 1;
        if (row < 0 || other < 0 || other >= GetCount() || !m_pDialog)
            return;
        const CString name = GetRowName(row);
        SetRowName(row, GetRowName(other));
        SetRowName(other, name);
        SelectRow(other);
        m_pDialog->RememberSelection();
        m_pDialog->ReorderToRows();
        return;
    }
    if (key == VK_F2) {
        if (row >= 0 && CanEditRow(row))
            EditRow(row);
        return;
    }
    // Deleting goes through the dialog's command, so the same check and question apply as for the
    // toolbar button.
    if (key == VK_DELETE) {
        if (m_pDialog && row >= 0 && !CLayersDlg::IsStandardName(GetRowName(row)))
            m_pDialog->SendMessage(WM_COMMAND, CLayersDlg::CmdDeleteLayer);
        return;
    }
    CListBoxEx::OnKeyDown(key, repeat, flags);
}

// A row moved with Alt and an arrow key moves its layer, as a dragged row does.
void CLayerListBox::OnSysKeyDown(UINT key, UINT repeat, UINT flags)
{
    // The selection is taken before and after the base handles the key; the layers are reordered
    // only when it moved.
    const int row = GetSelectedRow();
    CListBoxEx::OnSysKeyDown(key, repeat, flags);
    if (m_pDialog && GetSelectedRow() != row)
        m_pDialog->ReorderToRows();
}
