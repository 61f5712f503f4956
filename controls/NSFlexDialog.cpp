/*
 * A dialog whose controls a CFlexLayout moves and sizes as the dialog is resized. OnInitDialog
 * records the starting window size as the minimum tracking size and gives the layout its starting
 * client size. OK and Apply both validate the data and then call Apply with the construction
 * flags. The Apply button is enabled only while the dialog is marked modified.
 */
#include "controls/NSFlexDialog.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CNSFlexDialog, CDialog)

BEGIN_MESSAGE_MAP(CNSFlexDialog, CDialog)
    ON_COMMAND(ID_FLEX_APPLY, OnApply)
    ON_WM_SIZE()
    ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

CNSFlexDialog::CNSFlexDialog(UINT idTemplate, CWnd* parent, UINT flags)
    : CDialog(idTemplate, parent), m_layout(std::make_unique<CFlexLayout>(this)), m_flags(flags)
{
}

void CNSFlexDialog::AddFlexControl(UINT controlId, const CFlexHorzConstraint& horz, const CFlexVertConstraint& vert)
{
    m_layout->Add(controlId, horz, vert);
}

BOOL CNSFlexDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    CRect window;
    GetWindowRect(&window);
    // The starting window size becomes the minimum drag size unless CapMinTrackSize lowers it.
    m_minWidth = window.Width();
    m_minHeight = window.Height();
    CRect client;
    GetClientRect(&client);
    m_layout->SetInitialClientSize(client.Width(), client.Height());
    SetModified(FALSE);
    return TRUE;
}

BOOL CNSFlexDialog::Apply(UINT)
{
    // Accepts by default; OK closes the dialog and Apply clears the modified state only when this
    // returns TRUE.
    return TRUE;
}

void CNSFlexDialog::OnOK()
{
    if (UpdateData(TRUE) && Apply(m_flags))
        EndDialog(IDOK);
}

void CNSFlexDialog::OnApply()
{
    if (UpdateData(TRUE) && Apply(m_flags))
        SetModified(FALSE);
}

void CNSFlexDialog::SetModified(BOOL modified)
{
    m_modified = modified;
    if (CWnd* apply = GetDlgItem(ID_FLEX_APPLY))
        apply->EnableWindow(modified);
}

void CNSFlexDialog::OnSize(UINT type, int cx, int cy)
{
    Default();
    // A minimized window reports a zero size, so no layout is done then.
    if (type != SIZE_MINIMIZED)
        m_layout->Relayout(cx, cy);
}

void CNSFlexDialog::CapMinTrackSize(CSize most)
{
    // This can only lower the minimum: a minimum of 400 with most 300 gives 300.
    m_minWidth = std::min(m_minWidth, static_cast<int>(most.cx));
    m_minHeight = std::min(m_minHeight, static_cast<int>(most.cy));
}

void CNSFlexDialog::OnGetMinMaxInfo(MINMAXINFO* info)
{
    Default();
    info->ptMinTrackSize.x = m_minWidth;
    info->ptMinTrackSize.y = m_minHeight;
}
