/*
 * Runs the dialog that lists a view's visible objects in tab order. The user can reorder them,
 * edit each one's code, open its properties or delete it. SelectCurrent fills the list.
 * SyncCurrent(FALSE) loads the current row into the code field through LoadRow, and every
 * keystroke goes back through OnCodeChange, SyncCurrent(TRUE) and StoreCode. Moves change the list
 * and the view's object array together, and only within one group: objects that stay in front, or
 * the others. The m_busy flag stops reloading and typing from feeding each other. The row
 * numbering lives in the view's m_listPickPos and m_listPickLast fields.
 */
#include "controls/TabOrderDlg.h"

#include "View/HyperView.h"
#include "View/ObjectListDialog.h"
#include "View/ViewPropertyDialog.h"
#include "objects/HyperOb.h"
#include "objects/PropOb.h"
#include "objects/ScriptText.h"
#include "objects/SnapPointSet.h"
#include "platform/gdi/Dc.h"
#include "platform/ui/DataExchange.h"

#include <memory>

namespace {

// What the Properties dialog answers when the user deletes the object from it.
constexpr INT_PTR kResultDelete = 27675;
// Id of a control laid out together with the code field, stretched across and moved down with it.
constexpr UINT kCodeGroupId = 27720;

// The view supplies both the objects and the dialog's parent window; RegisterTabOrderDialog
// installs this as the object-list runner.
INT_PTR RunTabOrderDialog(CHyperView* view)
{
    CTabOrderDlg dialog(view, CTabOrderDlg::TemplateId, view);
    return dialog.DoModal();
}

} // namespace

BEGIN_MESSAGE_MAP(CTabOrderDlg, CListEditDlg)
    ON_EN_CHANGE(CodeId, OnCodeChange)
    ON_BN_CLICKED(PropertiesId, OnProperties)
    ON_LBN_DBLCLK(ListId, OnListDblClk)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CTabOrderDlg::CTabOrderDlg(CHyperView* view, UINT templateId, CWnd* parent)
    : CListEditDlg(templateId, parent), m_view(view)
{
    // The buttons and separator keep their height and shift sideways as the dialog is resized.
    for (UINT id : {UINT(IDOK), UINT(IDCANCEL), SeparatorId, UpId, DownId, PropertiesId, DeleteId})
        AddFlexControl(id, CFlexHorzConstraint::Move, CFlexVertConstraint::Fixed);
    // Only the list grows in both directions; the code field below it grows across and follows the
    // bottom.
    AddFlexControl(ListId, CFlexHorzConstraint::Stretch, CFlexVertConstraint::Stretch);
    AddFlexControl(kCodeGroupId, CFlexHorzConstraint::Stretch, CFlexVertConstraint::Move);
    AddFlexControl(CodeId, CFlexHorzConstraint::Stretch, CFlexVertConstraint::Move);
}

BOOL CTabOrderDlg::InitControls()
{
    // Subclassing puts the character filter between the user and the edit control, so at most
    // CodeLimit printable characters get in.
    m_codeEdit.SubclassDlgItem(CodeId, this);
    m_codeEdit.SetKind(CCharFilterEdit::MakeKind(CCharFilterEdit::ClassPrintable, CodeLimit));
    return TRUE;
}

// Counts the stay-in-front objects at the start of the array, stopping at the first that is not.
// For an empty view the count is 0.
int CTabOrderDlg::CountFrontObjects() const
{
    const CHyperObArray& objects = m_view->GetObjects();
    int count = 0;
    while (count < objects.GetSize() && m_view->GetObjectAtIndex(count)->m_stayInFront)
        ++count;
    return count;
}

CHyperOb* CTabOrderDlg::GetRowObject(int row) const
{
    return static_cast<CHyperOb*>(m_list.GetRecord(row));
}

// The front group first, each group from the back of the array to its front.
void CTabOrderDlg::SelectCurrent()
{
    // Example: array F0, F1, N2, N3 with F0 and F1 staying in front gives m_frontCount 2 and rows
    // F1, F0, N3, N2. Hidden objects get no row.
    m_frontCount = CountFrontObjects();
    const int count = static_cast<int>(m_view->GetObjects().GetSize());
    auto addVisible = [this](int from, int to) {
        for (int i = from; i >= to; --i)
            if (CHyperOb* object = m_view->GetObjectAtIndex(i); object->IsVisible())
                m_list.AddRecord(object);
    };
    addVisible(m_frontCount - 1, 0);
    addVisible(count - 1, m_frontCount);
    // With nothing current, the first row's object becomes the view's selection, so m_current
    // finds a row.
    if (!m_view->GetCurrentObject() && m_list.GetCount() > 0)
        m_view->SelectOnly(m_view->FindObjectIndex(GetRowObject(0)));
    m_current = m_list.FindRecord(m_view->GetCurrentObject());
    CListEditDlg::SelectCurrent();
}

BOOL CTabOrderDlg::CanMoveRows(int from, int to) const
{
    // A missing row at either end refuses the move. Comparing the flags as booleans lets any
    // nonzero value count as in front.
    const CHyperOb* a = GetRowObject(from);
    const CHyperOb* b = GetRowObject(to);
    return a && b && (a->m_stayInFront != 0) == (b->m_stayInFront != 0);
}

void CTabOrderDlg::MoveItem(int row, int delta)
{
    // Both objects are read before the base class reorders the list, while the rows still hold
    // them.
    CHyperOb* moved = GetRowObject(row);
    CHyperOb* holder = GetRowObject(row + delta);
    if (delta != 0 && !CanMoveRows(row, row + delta))
        return;
    CListEditDlg::MoveItem(row, delta);
    if (delta == 0)
        return;
    // Because the list runs opposite to the array, moving a row down puts the object nearer the
    // array's front. Example: rows F1 (index 1), F0 (index 0); moving row 0 down removes index 1
    // and inserts at 0, so F1 becomes index 0.
    const int from = m_view->FindObjectIndex(moved);
    const int to = m_view->FindObjectIndex(holder);
    if (from < 0 || to < 0)
        return;
    m_view->GetObjects().RemoveAt(from);
    m_view->GetObjects().InsertAt(to, moved);
    m_view->SetCurrentIndex(to);
    m_view->Invalidate();
}

BOOL CTabOrderDlg::OnDeleteItem(int row)
{
    // FALSE keeps the row when the object is not in the view or the view refuses to delete it.
    CHyperOb* object = GetRowObject(row);
    const int index = m_view->FindObjectIndex(object);
    if (!object || index < 0)
        return FALSE;
    object->UpdateLayout(0, 0);
    m_view->ClearSelection(FALSE);
    if (!m_view->DeleteObject(index))
        return FALSE;
    m_view->SetCurrentIndex(-1);
    m_view->NotifyChanged(TRUE);
    // The deleted object may have been one of the front ones, and MarkTabPosition depends on this
    // count.
    m_frontCount = CountFrontObjects();
    return TRUE;
}

void CTabOrderDlg::DeleteAllItems()
{
    // The list window may not exist yet when this is called.
    if (m_list.m_hWnd)
        m_list.ResetContent();
}

void CTabOrderDlg::DoDataExchange(CDataExchange* dx)
{
    CListEditDlg::DoDataExchange(dx);
    DDX_Text(dx, CodeId, m_code);
}

// Only identifier characters; a code another object has gets a number appended.
void CTabOrderDlg::StoreCode(CHyperOb* object)
{
    CString code = m_code;
    StripNonIdentChars(code);
    if (!object || code.IsEmpty() || code == object->Code)
        return;
    object->Code = code;
    object->MakeUniqueCode(code, 1);
}

BOOL CTabOrderDlg::SyncCurrent(BOOL save)
{
    // A failed base save stores no code and returns FALSE, which keeps OnOK from closing the
    // dialog.
    if (save) {
        if (!CListEditDlg::SyncCurrent(TRUE))
            return FALSE;
        StoreCode(GetRowObject(m_current));
        return TRUE;
    }
    CListEditDlg::SyncCurrent(FALSE);
    LoadRow(GetRowObject(m_current));
    return TRUE;
}

void CTabOrderDlg::LoadRow(CHyperOb* object)
{
    // Selecting the object makes it the view's current one, which MarkTabPosition reads through
    // GetCurrentIndex.
    if (object && object != m_view->GetCurrentObject())
        m_view->SelectOnly(m_view->FindObjectIndex(object));
    m_code = object ? object->GetCode() : CString();
    // While OnCodeChange is running, m_code is refreshed but the field is not rewritten, so the
    // user's typing and caret stay as they are.
    if (m_busy)
        return;
    EnableControls(object);
    MarkTabPosition(object);
    // Filling the code field is no typing of the user's.
    m_busy = TRUE;
    UpdateData(FALSE);
    m_busy = FALSE;
}

void CTabOrderDlg::EnableControls(CHyperOb* object)
{
    // The up and down rules match CanMoveRows. The last front row cannot go down onto an ordinary
    // row, and the first ordinary row cannot go up onto a front one.
    const int last = m_list.GetCount() - 1;
    const BOOL front = object && object->m_stayInFront;
    const CHyperOb* next = GetRowObject(m_current + 1);
    const CHyperOb* previous = GetRowObject(m_current - 1);
    const CSnapPointSet* points = object ? object->GetSnapPoints(FALSE) : nullptr;
    // An object whose snap points have connections keeps its code: the field is disabled for it.
    const BOOL connected = points && points->HasConnections();
    GetDlgItem(CodeId)->EnableWindow(object && !connected);
    GetDlgItem(PropertiesId)->EnableWindow(object != nullptr);
    GetDlgItem(DownId)->EnableWindow(m_current >= 0 && m_current < last && !(front && next && !next->m_stayInFront));
    GetDlgItem(UpId)->EnableWindow(m_current > 0 && !(object && !front && previous && previous->m_stayInFront));
    GetDlgItem(DeleteId)->EnableWindow(object && !m_view->HasSelection());
}

// The view numbers the front objects while one of them is current.
void CTabOrderDlg::MarkTabPosition(CHyperOb* object)
{
    if (!object || !object->m_stayInFront) {
        ClearTabMarking();
        return;
    }
    // Example: with m_frontCount 3, the object at array index 0 sits in the third front row, and 3
    // - 0 - 1 gives position 2.
    m_view->m_listPickPos = m_frontCount - m_view->GetCurrentIndex() - 1;
    m_view->m_listPickLast = m_frontCount - 1;
    m_view->Invalidate();
}

void CTabOrderDlg::ClearTabMarking()
{
    m_view->m_listPickPos = -1;
    m_view->m_listPickLast = -1;
    m_view->Invalidate();
}

// A typed code reaches the object, and its row, at once; the field keeps what the user is typing.
void CTabOrderDlg::OnCodeChange()
{
    // Ignores the EN_CHANGE that UpdateData(FALSE) raises itself, and any that arrives before the
    // list exists.
    if (m_busy || !m_list.m_hWnd)
        return;
    m_busy = TRUE;
    // The code is stored on the object as soon as it is typed, so Cancel does not take it back;
    // moves and deletes are likewise applied at once.
    if (SyncCurrent(TRUE))
        SyncCurrent(FALSE);
    m_busy = FALSE;
    CRect row;
    // Only the current row is repainted to show the new code.
    if (m_current >= 0 && m_list.GetItemRect(m_current, &row) != LB_ERR)
        m_list.InvalidateRect(&row);
}

// Only a double-click on the current row opens it: one below the last row opens nothing.
void CTabOrderDlg::OnListDblClk()
{
    const int row = GetListBox()->RowAtMessagePos();
    if (row >= 0 && row == m_current)
        OnProperties();
}

void CTabOrderDlg::OnProperties()
{
    CHyperOb* object = GetRowObject(m_current);
    // A disabled Properties button or a properties dialog already open on the view blocks a second
    // one.
    if (!object || !GetDlgItem(PropertiesId)->IsWindowEnabled() || m_view->m_propertyDialogShown)
        return;
    std::unique_ptr<CViewPropertyDialog> dialog(m_view->CreatePropertyDialog());
    if (!dialog)
        return;
    m_view->m_propertyDialogShown = TRUE;
    auto* list = new CPropObArray;
    object->CollectProperties(*list, TRUE);
    CString type;
    m_view->GetObjectTypeName(type, object);
    dialog->SetProperties(list, object, type);
    // An object with no properties counts as cancelled, and no dialog is shown.
    const INT_PTR result = list->GetSize() > 0 ? dialog->RunModal() : IDCANCEL;
    dialog->DeleteProperties();
    m_view->m_propertyDialogShown = FALSE;
    // After OK the layout is refreshed before the row is reloaded. A delete answer removes the row
    // and loads whichever row is current next.
    if (result == IDOK) {
        object->UpdateLayout(1, 0);
        SyncCurrent(FALSE);
    } else if (result == kResultDelete) {
        DeleteRow(m_current);
        SyncCurrent(FALSE);
    }
}

void CTabOrderDlg::OnOK()
{
    if (!SyncCurrent(TRUE))
        return;
    // The view stops numbering front objects once the dialog closes either way.
    ClearTabMarking();
    CNSFlexDialog::OnOK();
}

void CTabOrderDlg::OnCancel()
{
    ClearTabMarking();
    CDialog::OnCancel();
}

void CTabOrderDlg::OnSize(UINT type, int cx, int cy)
{
    CFlexSizeDialog::OnSize(type, cx, cy);
    // A height of zero (minimized) skips the repaint; otherwise the right-aligned type names
    // follow the new width.
    if (m_list.m_hWnd && cy > 0)
        m_list.Invalidate();
}

void CTabOrderDlg::CObjectList::SetListFont(const LOGFONT& font)
{
    CInsertDragListBox::SetListFont(font);
    LOGFONT bold = font;
    bold.lfWeight = FW_BOLD;
    // Freeing the old bold font first lets this run more than once without piling up fonts.
    m_extraFont.DeleteObject();
    m_extraFont.CreateFontIndirect(&bold);
}

// The code in blue on the left, the kind of object in bold on the right.
void CTabOrderDlg::CObjectList::DrawItemContent(CDC* dc, const CRect& rect, CObject* record)
{
    auto* object = static_cast<CHyperOb*>(record);
    const COLORREF oldColour = dc->SetTextColor(RGB(0, 0, 255));
    const UINT oldAlign = dc->SetTextAlign(TA_LEFT | TA_TOP);
    dc->TextOut(rect.left + 4, rect.top, object->GetCode());
    dc->SetTextColor(oldColour);
    // An object without a view shows only its code.
    if (object->GetView()) {
        CString type;
        object->GetView()->GetObjectTypeName(type, object);
        CFont* oldFont = dc->SelectObject(&m_extraFont);
        dc->SetTextAlign(TA_RIGHT | TA_TOP);
        dc->TextOut(rect.right - 6, rect.top, type);
        dc->SelectObject(oldFont);
    }
    dc->SetTextAlign(oldAlign);
}

void RegisterTabOrderDialog()
{
    SetObjectListRunner(RunTabOrderDialog);
}
