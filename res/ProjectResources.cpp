// The resources of the project pane: its dialogs, the tree's context menus and its texts.
#include "res/ResourceParts.h"

#include "platform/core/StringTable.h"
#include "platform/ui/ControlTypes.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Resources.h"
#include "platform/ui/TreeCtrl.h"

namespace {

// Registers five dialog templates under their ids. All sizes and positions are in dialog units.
// The dialog-template test expects every item built with ShownItem here to carry WS_VISIBLE,
// because none of these dialogs is on its list of hidden items.
void RegisterProjectDialogs()
{
    // The edit box spans x 17 to 166 of the 186-unit width. Both buttons sit on the row at y 24
    // below it, and 17 + 72 + 4 = 93 is where Cancel starts.
    DialogTemplate password = ModalBox("Passwordcheck", 186, 45);
    password.items
        = {ShownItem("edit", "", 1105, WS_TABSTOP | WS_BORDER | ES_PASSWORD | ES_AUTOHSCROLL, 17, 7, 149, 14),
           ShownItem("button", "OK", 1107, WS_TABSTOP | BS_DEFPUSHBUTTON, 17, 24, 72, 14),
           ShownItem("button", "Cancel", 1108, WS_TABSTOP, 93, 24, 72, 14)};
    RegisterDialogResource(365, password);

    DialogTemplate newProject = ModalBox("<New Project>", 200, 80);
    // Labels take id 0xFFFF, the id of controls the dialog code never addresses. Each label lines
    // up with the edit box or combo box at x 60.
    newProject.items
        = {ShownItem("static", "<Name:>", 0xFFFF, 0, 7, 9, 50, 8),
           ShownItem("edit", "", 23071, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 60, 7, 133, 14),
           ShownItem("static", "<Projects:>", 0xFFFF, 0, 7, 29, 50, 8),
           ShownItem("combobox", "", 23072, WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, 60, 27, 133, 80),
           ShownItem("button", "<OK>", IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, 88, 59, 50, 14),
           ShownItem("button", "<Cancel>", IDCANCEL, WS_TABSTOP, 143, 59, 50, 14)};
    RegisterDialogResource(23011, newProject);

    DialogTemplate openProject = ModalBox("<Open Project>", 200, 60);
    // The combo box here reuses 23071, which is the name edit in New Project. Ids only need to be
    // unique within one dialog.
    openProject.items
        = {ShownItem("static", "<Project:>", 0xFFFF, 0, 7, 9, 50, 8),
           ShownItem("combobox", "", 23071, WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, 60, 7, 133, 80),
           ShownItem("button", "<Browse...>", 23070, WS_TABSTOP, 7, 39, 60, 14),
           ShownItem("button", "<OK>", IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, 88, 39, 50, 14),
           ShownItem("button", "<Cancel>", IDCANCEL, WS_TABSTOP, 143, 39, 50, 14)};
    RegisterDialogResource(23012, openProject);

    DialogTemplate confirm = ModalBox("<Confirm Remove>", 180, 52);
    // The check box shares id 23070 with the Browse button of Open Project. The two never sit in
    // the same dialog.
    confirm.items = {ShownItem("button", "<Delete selected file as well?>", 23070,
                               WS_TABSTOP | BS_AUTOCHECKBOX, 7, 7, 166, 12),
                     ShownItem("button", "<Yes>", IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, 68, 31, 50, 14),
                     ShownItem("button", "<No>", IDCANCEL, WS_TABSTOP, 123, 31, 50, 14)};
    RegisterDialogResource(23005, confirm);

    // Built by hand instead of with ModalBox, because it is a child with DS_CONTROL and no
    // caption, meant to sit inside another window. The tree fills the top 145 units, and the check
    // box takes 148 to 158 of the 160.
    DialogTemplate markers;
    markers.style = WS_CHILD | DS_CONTROL;
    markers.cx = 120;
    markers.cy = 160;
    markers.fontName = "MS Sans Serif";
    markers.items
        = {ShownItem(WC_TREEVIEW, "", 1090,
                     WS_TABSTOP | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_CHECKBOXES
                         | TVS_TRACKSELECT | TVS_FULLROWSELECT,
                     0, 0, 120, 145),
           ShownItem("button", "<Use as filter>", 1092, WS_TABSTOP | BS_AUTOCHECKBOX, 3, 148, 114, 10)};
    RegisterDialogResource(322, markers);
}

// Gives both context menus the same three sorting commands. It builds a fresh item on each call,
// so each menu owns its own copy.
MenuTemplateItem Sorting()
{
    return Popup("<Sorting...>", {Command(34025, "<None>"), Command(34026, "<By Name>"), Command(34027, "<By Date>")});
}

void RegisterProjectMenus()
{
    // Context menu 23006 is one popup. It shares its command ids with 23007 and with the menu-bar
    // Project menu, so one handler per id serves every place the command appears.
    RegisterMenuResource(
        23006,
        {Popup("Member", {Command(23025, "<Edit Object>"), Command(23026, "<View Object>"),
                          Command(23031, "<Run Object>"), Command(23037, "<Rename>"), Separator(),
                          Command(23023, "<Insert from File...>"), Command(23024, "<Remove>"), Separator(), Sorting(),
                          Separator(), Command(34035, "<Cut>"), Command(34036, "<Copy>"), Command(34034, "<Insert>"),
                          Separator(), Command(34039, "<Create Desktoplink>"), Separator(),
                          Command(34023, "<Delete Project>"), Command(23020, "<New Project...>"),
                          Command(34021, "<New Subproject>"), Command(23021, "<Open Project...>"),
                          Command(34022, "<Insert Project...>"), Command(23022, "<Close Project>")})});
    // The Project context menu adds an Icon sub-menu. Rename here uses 23037, the same id as
    // Rename in the Member menu.
    RegisterMenuResource(
        23007,
        {Popup("Project", {Command(23023, "<Insert from File...>"), Separator(), Sorting(), Separator(),
                           Popup("<Icon>", {Command(34040, "<Load Icon...>"), Command(34033, "<Edit Icon>")}),
                           Separator(), Command(34035, "<Cut>"), Command(34036, "<Copy>"), Command(34034, "<Insert>"),
                           Separator(), Command(34039, "<Create Desktoplink>"), Separator(),
                           Command(23020, "<New Project...>"), Command(34021, "<New Subproject>"),
                           Command(23021, "<Open Project...>"), Command(34022, "<Insert Project...>"),
                           Command(23037, "<Rename Project>"), Command(23022, "<Close Project>"),
                           Command(34023, "<Delete Project>")})});
}

} // namespace

// Returned to the menu-bar code instead of being registered here. The & marks each mnemonic.
// Sorting carries the ids 34025 to 34027 of Sorting(), but with mnemonic texts, so Sorting() is
// not reused.
MenuTemplateItem ProjectMenu()
{
    return Popup("&Project", {Command(23020, "&New Project..."), Command(23021, "&Open Project..."),
                              Command(34022, "&Insert Project..."), Command(23029, "&Save Project"),
                              Command(23022, "&Close Project"), Command(34023, "&Delete Project"), Separator(),
                              Command(34021, "New &Subproject"),
                              Command(23032, "New &Form"), Command(23023, "Insert from &File..."),
                              Command(23024, "&Remove"), Command(23026, "&View Object"),
                              Command(33856, "&Iterate through project's worksheet"), Separator(),
                              Command(34038, "Set &Password"), Command(23028, "Toggle F&olders"),
                              Popup("S&orting", {Command(34025, "&None"), Command(34026, "By &Name"),
                                                 Command(34027, "By &Date")})});
}

void RegisterProjectResources()
{
    // The file-filter text and its pattern are kept as two strings.
    RegisterStringResource(23051, "<Project Files (*.prj)>");
    RegisterStringResource(23052, "*.prj");
    // The trailing space is part of the string.
    RegisterStringResource(23055, "Project ");
    RegisterProjectDialogs();
    RegisterProjectMenus();
}
