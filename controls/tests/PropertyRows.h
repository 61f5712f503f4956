// Rows of the Properties dialog worked as the user works them.
#pragma once

#include "View/ChildHostWnd.h"
#include "View/HyperView.h"
#include "controls/PropertiesDlg.h"
#include "objects/PropOb.h"
#include "objects/ViewSettings.h"

#include <memory>

// Docks the view's Properties dialog in a new host window of the main window, as the pane holds it.
inline CPropertiesDlg* DockPane(CHyperView* view, CWnd* main, std::unique_ptr<CChildHostWnd>& host, int height)
{
    host = std::make_unique<CChildHostWnd>();
    if (!host->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(500, 0, 780, height), main, 77))
        return nullptr;
    GetViewSettings().m_propertyHostWnd = host.get();
    view->ShowInPlaceDialog();
    return dynamic_cast<CPropertiesDlg*>(host->GetChild());
}

// Selects the row of a property, as a click on its name does.
inline BOOL SelectRow(CPropertiesDlg* dialog, UINT propertyId)
{
    CPropListWnd* rows = dialog->GetListWnd();
    for (int row = 0; row < rows->GetCount(); ++row) {
        CPropOb* property = dialog->PropertyOfRow(static_cast<INT_PTR>(rows->GetItemData(row)));
        if (!property || property->GetNameId() != propertyId)
            continue;
        rows->SetCurSel(row);
        dialog->ExchangeProperty(FALSE);
        return TRUE;
    }
    return FALSE;
}

// Opens the editor of a row, types into it and leaves it, as the user does.
inline BOOL EditRow(CPropertiesDlg* dialog, UINT propertyId, const char* typed)
{
    CPropListWnd* rows = dialog->GetListWnd();
    if (SelectRow(dialog, propertyId)) {
        dialog->BeginEdit(TRUE);
        CWnd* edit = dialog->GetFocusControl();
        if (!edit)
            return FALSE;
        edit->SetWindowText(typed);
        rows->SetFocus();
        return TRUE;
    }
    return FALSE;
}
