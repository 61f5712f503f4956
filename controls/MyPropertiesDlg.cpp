/*
 * Extends the property dialog in two ways. Text properties whose name id is listed get a row
 * button, and blob properties are edited in a small dialog. Pressing the row button shows the
 * current text, sets it to a fixed word, applies it, and refreshes any open edit field. For the
 * open blob row, ExchangePropValue copies the value into m_blobRun on load and back on save.
 * CBlobRunDlg edits m_blobRun from a dialog template that is built in code and registered the
 * first time it is needed.
 */
#include "controls/MyPropertiesDlg.h"

#include "objects/PropText.h"
#include "platform/ui/Resources.h"
#include "platform/ui/WinApp.h"

namespace {

constexpr LPCTSTR ButtonPressedText = "AutoShape";

// The early return means the template is registered only once, however many dialogs are created.
void RegisterBlobRunTemplate()
{
    if (FindDialogResource(CBlobRunDlg::Template))
        return;
    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    t.cx = 180;
    t.cy = 70;
    t.caption = "Blob";
    const DWORD visible = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    t.items = {
        {"edit", "", CBlobRunDlg::FirstEdit, visible | WS_BORDER | ES_AUTOHSCROLL, 0, 7, 7, 166, 14},
        {"edit", "", CBlobRunDlg::SecondEdit, visible | WS_BORDER | ES_AUTOHSCROLL, 0, 7, 27, 166, 14},
        {"button", "OK", IDOK, visible | BS_DEFPUSHBUTTON, 0, 70, 49, 50, 14},
        {"button", "Cancel", IDCANCEL, visible, 0, 123, 49, 50, 14},
    };
    RegisterDialogResource(CBlobRunDlg::Template, t);
}

} // namespace

CMyPropertiesDlg::CMyPropertiesDlg(CWnd* parent) : CAnchorSnapsPropDlg(Template, parent)
{
    SetTabs(2, FirstTabId);
    // Only text properties whose name id is in this list get the row button.
    m_textButtonIds.Add(ButtonTextId);
}

BOOL CMyPropertiesDlg::IsTextButtonProperty(const CPropOb* property) const
{
    if (!property || EditKindOf(property) != KindText)
        return FALSE;
    for (INT_PTR i = 0; i < m_textButtonIds.GetSize(); ++i)
        if (m_textButtonIds.GetAt(i) == property->GetNameId())
            return TRUE;
    return FALSE;
}

// The edit field leaves room for the row's button.
BOOL CMyPropertiesDlg::HitTestEditor(const CRect& cell, const CString& valueText)
{
    // The method declines rows that are not text-button rows, and rows already shown as browse
    // rows; it returns FALSE for them.
    if (!IsTextButtonProperty(m_current) || m_current->m_controlId == BrowseControl)
        return FALSE;
    CWnd* edit = GetDlgItem(EditControl);
    if (!edit)
        return FALSE;
    // The flag is raised around SetWindowText, marking that the text is being set by code.
    m_settingText = TRUE;
    // The edit field is inset 4 pixels on the left and stops 17 pixels short on the right; a cell
    // from 0 to 200 gives an edit from 4 to 183.
    PlaceEditorOverCell(edit, CRect(cell.left + 4, cell.top + 1, cell.right - 17, cell.bottom - 1), FALSE);
    edit->SetWindowText(valueText);
    m_settingText = FALSE;
    m_activeEditor = EditControl;
    edit->SetFocus();
    edit->SendMessage(EM_SETSEL, 0, -1);
    return TRUE;
}

void CMyPropertiesDlg::DrawRowButton(CDC* dc, INT_PTR data, const CRect& row)
{
    CPropOb* property = PropertyOfRow(data);
    if (!IsTextButtonProperty(property)) {
        CPropertiesDlg::DrawRowButton(dc, data, row);
        return;
    }
    // The control id is swapped to BrowseControl so the base class draws this row as a browse row,
    // and it is restored afterwards.
    const UINT own = property->m_controlId;
    property->m_controlId = BrowseControl;
    CPropertiesDlg::DrawRowButton(dc, data, row);
    property->m_controlId = own;
}

// The button of a text row shows the text, then sets it to its fixed word.
void CMyPropertiesDlg::OnRowActivated()
{
    if (!m_rightZone || !IsTextButtonProperty(m_current))
        return;
    auto* text = static_cast<CPropStr*>(m_current);
    AfxMessageBox(text->m_edited);
    text->m_edited = ButtonPressedText;
    // The property is marked changed before it is applied.
    MarkCurrentChanged();
    ApplyAndNotify();
    // The row's open field shows the new text, or it would write the old one back when left.
    m_current->GetValueText(m_valueText);
    if (CWnd* edit = m_activeEditor == EditControl ? GetDlgItem(EditControl) : nullptr) {
        m_settingText = TRUE;
        edit->SetWindowText(m_valueText);
        edit->SendMessage(EM_SETSEL, 0, -1);
        m_settingText = FALSE;
    }
    OnPropertyListChanged(nullptr);
}

void CMyPropertiesDlg::ExchangePropValue(BOOL save)
{
    CAnchorSnapsPropDlg::ExchangePropValue(save);
    // On load, the dialog remembers the blob property and copies its value into m_blobRun. On
    // save, the value is written back only if a blob property was loaded and the current row is
    // still a blob row.
    if (!save && EditKindOf(m_current) == CPropBlob::BlobKind) {
        m_blobProperty = static_cast<CPropBlob*>(m_current);
        m_blobRun = m_blobProperty->m_edited;
    } else if (save && m_blobProperty && EditKindOf(m_current) == CPropBlob::BlobKind) {
        m_blobProperty->m_edited = m_blobRun;
    }
}

void CMyPropertiesDlg::EditPropValue()
{
    CAnchorSnapsPropDlg::EditPropValue();
    const int kind = EditKindOf(m_current);
    if (kind == KindText) {
        // Editing a text row acts like a press of its row button.
        m_rightZone = TRUE;
        OnRowActivated();
    } else if (kind == CPropBlob::BlobKind) {
        EditBlobRun();
    }
}

void CMyPropertiesDlg::EditBlobRun()
{
    CBlobRunDlg dialog(&m_blobRun, this);
    dialog.DoModal();
    // This runs after Cancel too, in which case m_blobRun is unchanged.
    ExchangeProperty(TRUE);
}

CBlobRunDlg::CBlobRunDlg(CBlobRun* target, CWnd* parent)
    : CDialog(Template, parent), m_first(target->first), m_second(target->second), m_target(target)
{
    RegisterBlobRunTemplate();
}

void CBlobRunDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, FirstEdit, m_first);
    DDX_Text(dx, SecondEdit, m_second);
}

void CBlobRunDlg::OnOK()
{
    // Invalid input fails UpdateData and keeps the dialog open.
    if (!UpdateData(TRUE))
        return;
    m_target->first = m_first;
    m_target->second = m_second;
    EndDialog(IDOK);
}
