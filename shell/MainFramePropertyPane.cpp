/*
 * Registers the property dialog, tab-order dialog and colour chooser, and gives the property host
 * a callback that shows the Properties pane when the main window is a CMainFrame.
 */
#include "shell/MainFrame.h"

#include "View/ViewPropertyDialog.h"
#include "controls/HyperColorDlg.h"
#include "controls/PropertiesDlg.h"
#include "controls/TabOrderDlg.h"
#include "platform/ui/WinApp.h"

void CMainFrame::InstallPropertyPane()
{
    RegisterPropertyDialogFactory();
    RegisterTabOrderDialog();
    RegisterColourChooser();
    SetPropertyHostShower([] {
        if (auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd()))
            frame->ShowPropertiesPane();
    });
}
