// Renaming an entry in place over its name.
#include "projects/CatWnd.h"

#include "projects/CatManager.h"
#include "projects/Catalogue.h"
#include "projects/CatalogueOb.h"

void CCatWnd::BeginRename(int index)
{
    if (!m_catalogue || index < 0 || index >= m_catalogue->GetCount())
        return;
    // The names-only view edits in the single-line edit and every other view in the multi-line
    // one, placed exactly over the name part of the entry's rectangle and brought to the top.
    CCatNameEdit& edit = m_viewMode == NamesOnly ? m_singleLineEdit : m_multiLineEdit;
    const CRect name = GetItemRect(index, NamePart);
    edit.SetWindowPos(&wndTop, name.left, name.top, name.Width(), name.Height(), SWP_SHOWWINDOW);
    edit.SetWindowText(m_catalogue->GetEntry(index)->GetName());
    edit.Start();
}

// As a second click on its name would, where names are shown and may change.
void CCatWnd::RenameSelected()
{
    if (m_selection >= 0 && CanChange() && m_viewMode != IconsOnly)
        BeginRename(m_selection);
}

BOOL CCatWnd::IsRenaming() const
{
    // An edit not yet created has no handle, so visibility is asked only after checking m_hWnd;
    // either edit showing counts as renaming.
    return (m_multiLineEdit.m_hWnd && m_multiLineEdit.IsWindowVisible()) ||
           (m_singleLineEdit.m_hWnd && m_singleLineEdit.IsWindowVisible());
}

void CCatWnd::EndRename()
{
    // Focus goes back to the window only while an edit is shown.
    if (IsRenaming())
        SetFocus();
}

void CCatWnd::OnNameEditDone(const CString& text, BOOL cancelled)
{
    // The current selection, not the index BeginRename was given, names the entry that takes the
    // text.
    const int index = m_selection;
    if (cancelled || index < 0 || !CanChange())
        return;
    CString name = text;
    name.Trim();
    // The trimmed name is set through the manager's undoable change; the lambda's TRUE accepts the
    // change.
    m_manager->ChangeWithUndo([&](CCatalogue& catalogue) {
        catalogue.GetEntry(index)->SetName(name);
        return TRUE;
    });
    Invalidate();
}
