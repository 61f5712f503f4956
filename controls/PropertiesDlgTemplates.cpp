// The templates of the Properties dialogs and their context menu, and the factory through
// which the editing views make them.
#include "controls/PropertiesDlg.h"

#include "View/MyView.h"
#include "controls/CatPropertiesDlg.h"
#include "controls/MyPropertiesDlg.h"
#include "platform/ui/Resources.h"

namespace {

// All three dialog ids share this one template, measured in dialog units. The six editor controls
// share the rectangle at (60,40) and sit on top of each other over the list. Each combo box height
// of 100 covers its dropped-down list as well as the closed box.
DialogTemplate PropertiesTemplate()
{
    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
    t.cx = 120;
    t.cy = 230;
    t.caption = "Properties";
    const DWORD combo = WS_VSCROLL | WS_TABSTOP;
    // Push-like auto checkboxes flip their checked state on each click, so "1:1" and "PIN" stay
    // pressed while they are on.
    const DWORD toggle = BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP;
    t.items = {
        ShownItem("combobox", "", CPropertiesDlg::ObjectCombo, CBS_DROPDOWNLIST | combo, 4, 4, 74, 100),
        ShownItem("button", "1:1", CPropertiesDlg::DrillButton, toggle, 80, 4, 17, 13),
        ShownItem("button", "PIN", CPropertiesDlg::PinButton, toggle, 99, 4, 17, 13),
        ShownItem("static", "TABS", CPropertiesDlg::TabStrip, SS_LEFT, 4, 20, 112, 12),
        ShownItem("listbox", "", CPropEditDlg::ListControl,
                  LBS_OWNERDRAWFIXED | LBS_SORT | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER
                      | WS_TABSTOP,
                  4, 32, 112, 172),
        ShownItem("edit", "", CPropEditDlg::EditControl, ES_AUTOHSCROLL, 60, 40, 60, 11),
        ShownItem("combobox", "", CPropEditDlg::ChoiceControl, CBS_DROPDOWNLIST | combo, 60, 40, 60, 100),
        ShownItem("combobox", "", CPropEditDlg::ColourComboControl,
                  CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_SORT | combo, 60, 40, 60, 100),
        ShownItem("combobox", "", CPropEditDlg::UrlComboControl, CBS_DROPDOWN | CBS_AUTOHSCROLL | combo, 60,
                  40, 60, 100),
        ShownItem("edit", "", CPropEditDlg::SecondEditControl, ES_AUTOHSCROLL, 60, 40, 60, 11),
        ShownItem("combobox", "", CPropEditDlg::TypedComboControl, CBS_DROPDOWN | CBS_AUTOHSCROLL | combo, 60, 40,
                  60, 100),
        ShownItem("button", "...", CPropEditDlg::BrowseControl, WS_TABSTOP, 4, 210, 20, 14),
        ShownItem("button", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 40, 210, 36, 14),
        ShownItem("button", "Cancel", IDCANCEL, WS_TABSTOP, 80, 210, 36, 14),
    };
    return t;
}

// Builds a plain text menu command with no submenu.
MenuTemplateItem Command(UINT id, const char* text)
{
    return {MF_STRING, id, text, {}};
}

// The main view edits through its own layer of the dialog.
CViewPropertyDialog* MakePropertyDialog(CHyperView* view, UINT templateId, int tabs, UINT firstTabId)
{
    // The casts are tried in order, and the first match decides the class. A CMyView dialog
    // ignores templateId, tabs and firstTabId and gets no SetTabs call.
    if (dynamic_cast<CMyView*>(view))
        return new CMyPropertiesDlg(view);
    // A catalogue page edits with its own layer of the dialog, other OLE views with theirs.
    CPropertiesDlg* dialog = nullptr;
    if (dynamic_cast<CCatView*>(view))
        dialog = new CCatPropertiesDlg(templateId, view);
    else if (dynamic_cast<CHyperOleView*>(view))
        dialog = new CHyperOlePropertiesDlg(templateId, view);
    else
        dialog = new CPropertiesDlg(templateId, view);
    // Every dialog that is not a CMyView one gets its tabs set here before the caller receives it.
    // The caller owns the new object.
    dialog->SetTabs(tabs, firstTabId);
    return dialog;
}

} // namespace

void RegisterPropertyDialogTemplates()
{
    // The same template is registered under three ids. An id that already has a resource keeps it.
    for (UINT id : {CPropertiesDlg::ViewTemplate, CPropertiesDlg::ListTemplate, 27930u})
        if (!FindDialogResource(id))
            RegisterDialogResource(id, PropertiesTemplate());
    // The context menu is registered only once, so a second call leaves an existing menu as it is.
    if (FindMenuResource(CPropertiesDlg::ContextMenu))
        return;
    // A single popup holds the commands. Its first item reuses the DrillButton control id as its
    // command id.
    RegisterMenuResource(CPropertiesDlg::ContextMenu,
                         {{MF_POPUP, 0, "Properties",
                           {Command(CPropertiesDlg::DrillButton, "Drill Multi"),
                            Command(CPropertiesDlg::CmdSaveAsDefault, "Save As Default"),
                            Command(CPropertiesDlg::CmdClearDefault, "Clear Default"),
                            Command(CPropertiesDlg::CmdDelete, "Delete"), {MF_SEPARATOR, 0, "", {}},
                            Command(CPropertiesDlg::CmdSort, "Sort")}}});
}

// The templates go in before the factory is installed, so the ids it may be asked for already
// resolve.
void RegisterPropertyDialogFactory()
{
    RegisterPropertyDialogTemplates();
    SetPropertyDialogFactory(MakePropertyDialog);
}
