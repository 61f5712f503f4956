// The in-place editors of the Properties dialog, its commands, context menu and window
// messages.
#include "controls/PropertiesDlg.h"

#include "View/HyperView.h"
#include "objects/HyperBaseOb.h"
#include "objects/HyperViewOb.h"
#include "objects/PropOb.h"
#include "objects/ViewSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Menu.h"

#include <algorithm>

namespace {

// The controls whose in-place editor is a combo box; the in-place text edit is handled apart from
// them.
BOOL IsComboEditor(UINT id)
{
    return id == CPropEditDlg::ChoiceControl || id == CPropEditDlg::UrlComboControl ||
           id == CPropEditDlg::ColourComboControl || id == CPropEditDlg::TypedComboControl;
}

} // namespace

CWnd* CPropertiesDlg::GetFocusControl()
{
    return m_activeEditor ? GetDlgItem(static_cast<int>(m_activeEditor)) : nullptr;
}

// Example: current row 5, top index 2, rows 18 pixels high, list top at 40 gives a top of 40 + 54
// + 1 = 95. When the list is empty, the height comes from GetRowHeight. The cell starts past the
// name column and ends at the client width, which leaves out the scroll bar.
CRect CPropertiesDlg::CellRectOfCurrentRow() const
{
    CRect client;
    m_listWnd.GetClientRect(&client);
    CRect list;
    m_listWnd.GetWindowRect(&list);
    ScreenToClient(&list);
    const int rowHeight = m_listWnd.GetCount() > 0 ? m_listWnd.GetItemHeight(0) : m_listWnd.GetRowHeight();
    const int top = (m_currentRow - m_listWnd.GetTopIndex()) * rowHeight + list.top + 1;
    return CRect(list.left + CPropListWnd::GetNameWidth() + 1, top, list.left + client.right, top + rowHeight);
}

// With keepWidth the editor keeps its own width and is only moved; either way it is shown above
// its siblings.
void CPropertiesDlg::PlaceEditorOverCell(CWnd* editor, const CRect& cell, BOOL keepWidth)
{
    CRect rect = cell;
    if (keepWidth) {
        CRect own;
        editor->GetWindowRect(&own);
        rect.right = rect.left + own.Width();
    }
    editor->SetWindowPos(&CWnd::wndTop, rect.left, rect.top, rect.Width(), rect.Height(), SWP_SHOWWINDOW);
}

UINT CPropertiesDlg::GetTextEditorId() const
{
    return m_activeEditor == EditControl ? EditControl : CPropEditDlg::GetTextEditorId();
}

void CPropertiesDlg::BeginEdit(BOOL dropDown, BOOL typed)
{
    // A current row scrolled above the top would get a negative top in CellRectOfCurrentRow, so
    // nothing opens.
    if (!m_current || !m_current->m_editable || m_currentRow < m_listWnd.GetTopIndex())
        return;
    CRect cell = CellRectOfCurrentRow();
    if (HitTestEditor(cell, m_valueText))
        return;
    // A key typed on a combo-button row opens the plain text editor instead of its button.
    const UINT id = typed && m_current->m_controlId == CPropOb::ComboButtonControl ? EditControl
                                                                                   : m_current->m_controlId;
    if (id == EditControl) {
        if (CWnd* edit = GetDlgItem(EditControl)) {
            // m_settingText stays set while the program writes the text, so the kill-focus and
            // selection handlers ignore that write.
            m_settingText = TRUE;
            PlaceEditorOverCell(edit, CRect(cell.left + 4, cell.top + 1, cell.right, cell.bottom - 1), FALSE);
            edit->SetWindowText(m_valueText);
            m_settingText = FALSE;
            m_activeEditor = EditControl;
            edit->SetFocus();
            edit->SendMessage(EM_SETSEL, 0, -1);
        }
    } else if (IsComboEditor(id)) {
        if (CWnd* combo = GetDlgItem(static_cast<int>(id))) {
            m_activeEditor = id;
            m_settingText = TRUE;
            UpdateData(FALSE);
            m_settingText = FALSE;
            // The line shown at opening is recorded, so ApplyPendingChoice can tell a real pick
            // from the initial state.
            m_shownChoice = static_cast<CComboBox*>(combo)->GetCurSel();
            PlaceEditorOverCell(combo, cell, id == ColourComboControl);
            combo->SetFocus();
            if (dropDown && (id == ChoiceControl || id == ColourComboControl))
                combo->SendMessage(CB_SHOWDROPDOWN, TRUE);
        }
    } else {
        // Any other control edits through EditPropValue, and the result is committed when the text
        // differs from the text before, unless the property asks to skip the refresh.
        m_editorRect = cell;
        ShowEditor();
        const CString before = m_valueText;
        EditPropValue();
        if (m_current && !m_current->SkipRefreshAfterEdit()) {
            OnPropertyListChanged(nullptr);
            CommitIfChanged(before);
        }
    }
    // Marking the row as tracked makes the drawing code leave out its text and button while the
    // editor covers them.
    if (m_activeEditor)
        m_listWnd.m_trackedRow = static_cast<INT_PTR>(m_listWnd.GetItemData(m_currentRow));
}

// An editor left without a change writes nothing, so a row that differs across the
// selection keeps each object's value and no empty undo step is taken.
void CPropertiesDlg::CommitIfChanged(const CString& before)
{
    if (!m_current || m_currentRow < 0)
        return;
    CString now;
    m_current->GetValueText(now);
    // m_listEdited is cleared on every call before the comparison, so a list edit counts once and
    // does not carry over to a later row.
    const BOOL listEdited = m_listEdited;
    m_listEdited = FALSE;
    if (now == before && !listEdited)
        return;
    MarkCurrentChanged();
    ApplyAndNotify();
    m_valueText = now;
    m_listWnd.Invalidate();
}

// The editor ends as when the rows take the keys, wherever the focus is: after a pick from the
// drop-down list it may be in no editor at all.
void CPropertiesDlg::EndEdit()
{
    if (m_activeEditor == EditControl)
        OnEditKillFocus();
    else if (IsComboEditor(m_activeEditor))
        OnChoiceKillFocus();
}

// A pick from a closed list is a finished choice: it reaches the object while its row stays open,
// so that Save and the question at a close see it. A typed value waits for its row to be left.
void CPropertiesDlg::ApplyPendingChoice()
{
    if (m_activeEditor != ChoiceControl && m_activeEditor != ColourComboControl)
        return;
    CComboBox* combo = GetEditorCombo(m_activeEditor);
    // Nothing is applied while the list is still dropped, when the line is the one already shown,
    // during a programmatic set, or while a store is running.
    if (!combo || combo->GetDroppedState() || combo->GetCurSel() == m_shownChoice || m_settingText || m_storing)
        return;
    // Updated before storing, so the same pick is not applied a second time.
    m_shownChoice = combo->GetCurSel();
    if (ExchangeProperty(TRUE))
        CommitIfChanged(m_valueText);
}

// The order matters: the editor hides, its value is committed, the rows redraw, and only then does
// the list take the focus.
void CPropertiesDlg::CloseEditor()
{
    HideEditor();
    CommitIfChanged(m_valueText);
    OnPropertyListChanged(nullptr);
    m_listWnd.SetFocus();
    m_tabPending = TRUE;
}

// A refusal shows once: its message box takes the focus from the editor while the value is
// checked, and that loss does not check it again.
BOOL CPropertiesDlg::ExchangeProperty(BOOL save)
{
    if (!save)
        return CPropEditDlg::ExchangeProperty(FALSE);
    // Only the outermost store clears m_storing, so a nested call, or a kill-focus raised by the
    // refusal's message box, finds the flag still set. Loading (save FALSE) is not guarded.
    const BOOL outer = !m_storing;
    m_storing = TRUE;
    const BOOL stored = CPropEditDlg::ExchangeProperty(TRUE);
    if (outer)
        m_storing = FALSE;
    return stored;
}

void CPropertiesDlg::OnEditKillFocus()
{
    if (m_activeEditor != EditControl || m_settingText || m_storing)
        return;
    // On refusal the last accepted text comes back, selected in full, and the editor keeps the
    // focus; the posted message runs after the current focus change has finished.
    if (!ExchangeProperty(TRUE)) {
        CWnd* edit = GetDlgItem(EditControl);
        m_settingText = TRUE;
        edit->SetWindowText(m_valueText);
        edit->SetFocus();
        edit->SendMessage(EM_SETSEL, 0, -1);
        edit->SendMessage(EM_SCROLLCARET);
        m_settingText = FALSE;
        PostMessage(MsgRefocusEditor);
        return;
    }
    CloseEditor();
}

// The focus change that ended the edit goes on after its refusal, to the window it was going to.
LRESULT CPropertiesDlg::OnRefocusEditor(WPARAM, LPARAM)
{
    // An editor hidden in the meantime does not get the focus.
    if (CWnd* editor = GetFocusControl(); editor && editor->IsWindowVisible())
        editor->SetFocus();
    return 0;
}

void CPropertiesDlg::OnChoiceKillFocus()
{
    if (!IsComboEditor(m_activeEditor) || m_settingText || m_storing)
        return;
    if (!ExchangeProperty(TRUE)) {
        if (CWnd* combo = GetDlgItem(static_cast<int>(m_activeEditor)))
            combo->SetFocus();
        PostMessage(MsgRefocusEditor);
        return;
    }
    CloseEditor();
}

void CPropertiesDlg::OnListSelChange()
{
    // Loads the new row's value before its editor opens. Both flags are cleared afterwards, so a
    // suppression covers one selection change only.
    ExchangeProperty(FALSE);
    if (!m_suppressEdit) {
        BeginEdit(TRUE);
        OnRowActivated();
    }
    m_suppressEdit = m_rightZone = FALSE;
}

void CPropertiesDlg::OnListDblClk()
{
    // A double click outside any row does nothing.
    if (m_listWnd.RowAtMessagePos() < 0)
        return;
    if (!m_activeEditor)
        BeginEdit(FALSE);
    if (!m_current || !IsComboEditor(m_current->m_controlId))
        return;
    CComboBox* combo = GetEditorCombo(m_current->m_controlId);
    if (!combo)
        return;
    const int count = combo->GetCount() < 2 ? 1 : combo->GetCount();
    combo->SetCurSel((combo->GetCurSel() + 1) % count);
    m_listWnd.SetFocus();
}

void CPropertiesDlg::OnChoiceSelChange()
{
    // Rows without m_arg ignore selection changes here.
    if (m_settingText || !m_current || !m_current->m_arg)
        return;
    if (ExchangeProperty(TRUE))
        CommitIfChanged(m_valueText);
}

void CPropertiesDlg::OnColourSelChange()
{
    OnChoiceSelChange();
    // Refreshes the rows so the swatch shows the new colour.
    OnPropertyListChanged(nullptr);
}

// A large page's chooser gets every line when the user opens or enters it.
void CPropertiesDlg::OnObjectComboOpening()
{
    auto* view = dynamic_cast<CHyperRunView*>(m_ownerView);
    if (!m_objectCombo.m_hWnd)
        return;
    // m_chooserFilled is FALSE when only the current line was loaded. m_comboBusy keeps
    // OnObjectSelChange quiet while the lines are refilled.
    if (!m_chooserFilled && view) {
        m_comboBusy = TRUE;
        FillChooser(ChooserEntriesOf(view->GetObjects(), view->GetPageObject()));
        m_comboBusy = FALSE;
    }
    FitChooserList();
}

// The chooser's list drops down tall enough for every line, as far as the screen has room.
void CPropertiesDlg::FitChooserList()
{
    const int count = m_objectCombo.GetCount();
    if (count <= 0)
        return;
    CRect box;
    m_objectCombo.GetWindowRect(&box);
    // The list grows by the smaller of its rows and the larger of the space above or below.
    // Example: 10 lines of 16 pixels give 162; a box spanning 100 to 122 on a 768-pixel screen has
    // room for 646, so the list grows by 162.
    const int rows = count * m_objectCombo.GetItemHeight(0) + 2;
    const int room = std::max<int>(box.top, ::GetSystemMetrics(SM_CYSCREEN) - box.bottom);
    m_objectCombo.SetWindowPos(nullptr, 0, 0, box.Width(), box.Height() + std::min(rows, room),
                               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CPropertiesDlg::OnObjectSelChange()
{
    if (m_comboBusy)
        return;
    // The edit in progress ends before the pick, so its value reaches the object that is being
    // left. The item data passes through int, so the page's -1 reaches the view as -1.
    EndEdit();
    const int selected = m_objectCombo.GetCurSel();
    if (selected >= 0)
        PostToView(MsgPick, 1, static_cast<LPARAM>(static_cast<int>(m_objectCombo.GetItemData(selected))));
}

void CPropertiesDlg::OnBrowseClicked()
{
    CRect button;
    // The browse button opens the context menu at its bottom-left corner.
    GetDlgItem(BrowseControl)->GetWindowRect(&button);
    ScreenToClient(&button);
    ShowContextMenu(CPoint(button.left, button.bottom));
}

// The menu's Drill Multi acts as a click on the drill button.
BOOL CPropertiesDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // lParam is 0 for a menu command, unlike a button click. The check is toggled before the base
    // class dispatches, so OnDrillClicked reads the new state.
    if (LOWORD(wParam) == DrillButton && lParam == 0 && m_drillButton.m_hWnd)
        m_drillButton.SetCheck(!m_drillButton.GetCheck());
    return CPropEditDlg::OnCommand(wParam, lParam);
}

void CPropertiesDlg::OnDrillClicked()
{
    SetDrillMulti(m_drillButton.GetCheck() != 0);
    // m_drillBusy is held for the whole call. Turning drill off pins the dialog while the view is
    // notified, then puts the former pin state back.
    m_drillBusy = TRUE;
    if (m_drill) {
        PostToView(MsgPick, 0, -1);
    } else {
        const BOOL wasPinned = m_pinned;
        SetPinState(TRUE);
        if (auto* view = dynamic_cast<CHyperView*>(m_ownerView))
            view->NotifyChanged(FALSE);
        SetPinState(wasPinned);
    }
    m_drillBusy = FALSE;
}

void CPropertiesDlg::OnDeleteCommand()
{
    // The modal form restores every value and ends with CmdDelete as DoModal's result; the
    // modeless form sends CmdClear to the view.
    if (m_modal) {
        RestoreAll();
        EndDialog(static_cast<int>(CmdDelete));
    } else if (m_ownerView && m_ownerView->m_hWnd) {
        m_ownerView->SendMessage(WM_COMMAND, CmdClear);
    }
}

void CPropertiesDlg::OnSaveAsDefault()
{
    // Saves as default only when the current value was stored.
    if (ExchangeProperty(TRUE))
        ApplyAndSaveDefault();
}

void CPropertiesDlg::OnClearDefault()
{
    if (CHyperBaseOb* owner = GetOwnerObject())
        owner->SerializeToFile(-1);
}

void CPropertiesDlg::OnSortCommand()
{
    SetSortFlag(!GetSortFlag());
    FillList();
}

void CPropertiesDlg::OnUpdateContextMenu(CMenu* menu)
{
    // Drill is enabled only on an editable current row that differs. Clear Default also needs
    // m_owner's SerializeToFile(-2) to return nonzero. Delete needs an owner object or a list of
    // owners.
    const int position = MapPropertyIndex(m_currentRow);
    const BOOL drill = m_current && m_current->m_editable && IsPropertyDifferent(position);
    CHyperBaseOb* owner = GetOwnerObject();
    menu->EnableMenuItem(DrillButton, drill ? MF_ENABLED : MF_GRAYED);
    menu->EnableMenuItem(CmdSaveAsDefault, m_owner ? MF_ENABLED : MF_GRAYED);
    menu->EnableMenuItem(CmdClearDefault, m_owner && m_owner->SerializeToFile(-2) ? MF_ENABLED : MF_GRAYED);
    menu->EnableMenuItem(CmdDelete, owner || m_owners ? MF_ENABLED : MF_GRAYED);
    menu->CheckMenuItem(CmdSort, GetSortFlag() ? MF_CHECKED : MF_UNCHECKED);
}

void CPropertiesDlg::ShowContextMenu(CPoint client)
{
    CMenu menu;
    if (!menu.LoadMenu(ContextMenu))
        return;
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup)
        return;
    OnUpdateContextMenu(popup);
    // The point arrives in client coordinates, and the menu's commands come back to this dialog.
    ClientToScreen(&client);
    popup->TrackPopupMenu(TPM_RIGHTBUTTON, client.x, client.y, this);
}

void CPropertiesDlg::OnLButtonDown(UINT flags, CPoint point)
{
    // The list takes the focus first, which ends any open editor. A click in the strip selects a
    // tab from its x offset within the strip, remembers that tab and refills the rows.
    if (m_tabStrip.m_hWnd) {
        m_listWnd.SetFocus();
        CRect strip;
        CPropTabStrip::ClientRectOnScreen(&m_tabStrip, &strip);
        CPoint screen = point;
        ClientToScreen(&screen);
        if (strip.PtInRect(screen)) {
            m_tabStrip.HitTest(screen.x - strip.left);
            SetLastTab(m_tabStrip.GetCurrent());
            FillList();
            return;
        }
    }
    CPropEditDlg::OnLButtonDown(flags, point);
}

void CPropertiesDlg::OnRButtonDown(UINT, CPoint point)
{
    m_listWnd.SetFocus();
    ShowContextMenu(point);
}

void CPropertiesDlg::OnSize(UINT type, int cx, int cy)
{
    // The focus leaves any child editor before the layout changes, so no editor is left at its old
    // cell.
    CWnd* focus = GetFocus();
    if (focus && focus != &m_listWnd && IsChild(focus) && m_listWnd.m_hWnd)
        m_listWnd.SetFocus();
    m_tabPending = FALSE;
    CPropEditDlg::OnSize(type, cx, cy);
}

void CPropertiesDlg::OnMove(int x, int)
{
    // Only a floating dialog at a positive x saves its left and top into the view settings.
    if (!m_hWnd || x <= 0 || m_inPane)
        return;
    CRect window;
    GetWindowRect(&window);
    GetViewSettings().m_propertyDialogState = window.left;
    GetViewSettings().m_flagC = window.top;
}

void CPropertiesDlg::OnWindowPosChanging(WINDOWPOS* pos)
{
    // In the pane the dialog is never activated, and a hide is turned into emptying, so the window
    // stays visible.
    if (!m_inPane)
        return;
    pos->flags |= SWP_NOACTIVATE;
    if (pos->flags & SWP_HIDEWINDOW) {
        pos->flags &= ~static_cast<UINT>(SWP_HIDEWINDOW);
        EmptyForHiddenPane();
    }
}

// A docked dialog that is hidden stays in its pane, empty.
void CPropertiesDlg::EmptyForHiddenPane()
{
    // The focus is remembered and given back afterwards, if its window still exists.
    CWnd* focus = GetFocus();
    DeleteProperties();
    FillList();
    if (m_objectCombo.m_hWnd) {
        m_objectCombo.ResetContent();
        m_objectCombo.EnableWindow(FALSE);
    }
    if (CWnd* drill = GetDlgItem(DrillButton))
        drill->EnableWindow(FALSE);
    if (focus && focus->m_hWnd)
        focus->SetFocus();
}

void CPropertiesDlg::OnClose()
{
    // Unpins before OK, so the close ends the pinned state too.
    SetPinState(FALSE);
    OnOK();
}

LRESULT CPropertiesDlg::OnStoreAndApply(WPARAM, LPARAM)
{
    if (ExchangeProperty(TRUE))
        ApplyAndNotify();
    return 0;
}

void CPropertiesDlg::RenameComboEntry()
{
    CComboBox* combo = m_objectCombo.m_hWnd ? &m_objectCombo : nullptr;
    const int selected = combo ? combo->GetCurSel() : -1;
    if (selected < 0 || !m_current)
        return;
    CString name;
    m_current->GetValueText(name);
    // An empty name shows as m_defaultObjectName.
    if (name.IsEmpty())
        name = m_defaultObjectName;
    m_comboBusy = TRUE;
    const DWORD_PTR data = combo->GetItemData(selected);
    // The cached entries are renamed as well, so a later FillChooser compares against the current
    // names.
    for (ChooserEntry& entry : m_chooserEntries)
        if (entry.data == data)
            entry.name = name;
    // The line is replaced at the same index with its data and selection restored, while
    // m_comboBusy blocks OnObjectSelChange.
    combo->DeleteString(static_cast<UINT>(selected));
    combo->InsertString(selected, name);
    combo->SetItemData(selected, data);
    combo->SetCurSel(selected);
    m_comboBusy = FALSE;
}
