// The list editors' resources: the object tab order and snap points dialogs and the names of
// the snap-point positions.
#include "res/ResourceParts.h"

#include "platform/core/StringTable.h"
#include "platform/ui/ControlTypes.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Resources.h"

namespace {

constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
constexpr DWORD kListButton = kShown | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kListEditBox = kShown | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kListCheck = kShown | WS_TABSTOP | BS_AUTOCHECKBOX;
// The list draws its own fixed-height rows and reports clicks. It keeps exactly the height it is
// given.
constexpr DWORD kDragList
    = kShown | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT;

// Nine names, registered in this order as strings 27442 to 27450.
constexpr const char* kPositionNames[] = {"<top Left>", "<top Right>", "<bottom Right>", "<bottom Left>", "<top>",
                                          "<right>",    "<bottom>",    "<left>",         "<middle>"};
constexpr UINT kFirstPositionName = 27442;

// A resizable popup with a thick frame and no modal frame, drawn in MS Sans Serif.
DialogTemplate Resizable(const char* caption, short cx, short cy, std::vector<DialogItemTemplate> items)
{
    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
    t.cx = cx;
    t.cy = cy;
    t.caption = caption;
    t.fontName = "MS Sans Serif";
    t.items = std::move(items);
    return t;
}

// Properties and Form... lack WS_VISIBLE, so they stay hidden until code shows them. The etched
// static, 2 units high, is the separator line between the button groups.
DialogTemplate TabOrderDialog()
{
    return Resizable("<Object Tab Order>", 222, 186,
                     {
                         {"listbox", "", 27668, kDragList, 0, 7, 7, 150, 138},
                         {"button", "<OK>", IDOK, kListButton | BS_DEFPUSHBUTTON, 0, 165, 7, 50, 14},
                         {"button", "<Cancel>", IDCANCEL, kListButton, 0, 165, 24, 50, 14},
                         {"static", "", 27729, kShown | SS_ETCHEDHORZ, 0, 165, 44, 50, 2},
                         {"button", "<Up>", 27682, kListButton, 0, 165, 52, 50, 14},
                         {"button", "<Down>", 27683, kListButton, 0, 165, 69, 50, 14},
                         {"button", "<Delete>", 27675, kListButton, 0, 165, 86, 50, 14},
                         {"button", "<Properties>", 27652, WS_CHILD | WS_TABSTOP, 0, 165, 103, 50, 14},
                         {"button", "<Form...>", 27737, WS_CHILD | WS_TABSTOP, 0, 165, 120, 50, 14},
                         {"button", "<Object code>", 27720, kShown | BS_GROUPBOX, 0, 7, 150, 150, 29},
                         {"edit", "", 27669, kListEditBox, 0, 13, 161, 138, 12},
                     });
}

// The list and the Delete, Up and Down buttons reuse the tab order dialog's ids 27668, 27675,
// 27682 and 27683.
std::vector<DialogItemTemplate> SnapPointsControls()
{
    return {
        {"listbox", "", 27668, kDragList, 0, 7, 7, 190, 100},
        {"button", "<OK>", IDOK, kListButton | BS_DEFPUSHBUTTON, 0, 205, 7, 50, 14},
        {"button", "<Cancel>", IDCANCEL, kListButton, 0, 205, 24, 50, 14},
        {"static", "", 27696, kShown | SS_ETCHEDHORZ, 0, 205, 44, 50, 2},
        {"button", "<Add>", 27681, kListButton, 0, 205, 52, 50, 14},
        {"button", "<Delete>", 27675, kListButton, 0, 205, 69, 50, 14},
        {"button", "<Up>", 27682, kListButton, 0, 205, 86, 50, 14},
        {"button", "<Down>", 27683, kListButton, 0, 205, 103, 50, 14},
        {"static", "<Type>:", 27719, kShown, 0, 7, 115, 40, 9},
        {"combobox", "", 27672, kShown | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, 50, 113, 147, 100},
        {"static", "dX:", 27721, kShown, 0, 7, 132, 20, 9},
        {"edit", "", 27670, kListEditBox, 0, 30, 130, 30, 12},
        {"static", "dY:", 27742, kShown, 0, 66, 132, 16, 9},
        {"edit", "", 27740, kListEditBox, 0, 84, 130, 30, 12},
        {"button", "<by pixel>", 27741, kListCheck, 0, 122, 130, 75, 12},
        {"static", "<Max. snapped in>:", 27747, kShown, 0, 7, 149, 70, 9},
        {"edit", "", 27748, kListEditBox, 0, 80, 147, 30, 12},
        {"static", "<Out>:", 27743, kShown, 0, 118, 149, 20, 9},
        {"edit", "", 27744, kListEditBox, 0, 140, 147, 30, 12},
        {"static", "<Tip>:", 27750, kShown, 0, 7, 166, 40, 9},
        {"edit", "", 27751, kListEditBox, 0, 50, 164, 147, 12},
        {"button", "<Use grid offset>/<Snap point colour>:", 27749, kListCheck, 0, 7, 181, 190, 12},
        {"static", "dG:", 27745, kShown, 0, 7, 198, 20, 9},
        {"edit", "", 27746, kListEditBox, 0, 30, 196, 30, 12},
        {"combobox", "", 27673,
         kShown | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_SORT, 0, 66, 196, 80,
         100},
    };
}

// The plain variant is 222 units tall.
DialogTemplate SnapPointsDialog()
{
    return Resizable("<Snap Points>", 262, 222, SnapPointsControls());
}

// The same with a field for each point's text.
DialogTemplate SnapPointsWithLabelDialog()
{
    // The Label row goes below the last shared row, which ends at 196 + 12 = 208. The dialog grows
    // by 17 units, from 222 to 239.
    std::vector<DialogItemTemplate> items = SnapPointsControls();
    items.push_back({"static", "<Label>:", 27752, kShown, 0, 7, 215, 40, 9});
    items.push_back({"edit", "", 27753, kListEditBox, 0, 50, 213, 147, 12});
    return Resizable("<Snap Points>", 262, 239, std::move(items));
}

} // namespace

void RegisterListEditResources()
{
    RegisterDialogResource(27922, TabOrderDialog());
    RegisterDialogResource(27961, SnapPointsDialog());
    RegisterDialogResource(8080, SnapPointsWithLabelDialog());
    // The count of 9 matches kPositionNames, so "<middle>" gets id 27442 + 8 = 27450.
    for (UINT i = 0; i < 9; ++i)
        RegisterStringResource(kFirstPositionName + i, kPositionNames[i]);
}
