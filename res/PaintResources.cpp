// The resources of the bitmap and icon editors and of the Edit Bitmap dialog: their dialog
// templates, the paint tool bar and the texts they show.
#include "res/ResourceParts.h"

#include "platform/core/StringTable.h"
#include "platform/ui/ControlTypes.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Resources.h"

namespace {

// Fills a template for a resizable popup with a caption and a system menu, with sizes in dialog
// units. Callers that need another frame overwrite style after the call, as the size and text
// dialogs do. The items are set by each caller after it gets the template.
DialogTemplate Sizable(const char* caption, short cx, short cy)
{
    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
    t.cx = cx;
    t.cy = cy;
    t.caption = caption;
    t.fontName = "MS Sans Serif";
    return t;
}

// kPaintButton is for the push buttons and kPaint for the bordered paint area. Both keep their
// controls in the tab order.
constexpr DWORD kPaintButton = WS_TABSTOP;
constexpr DWORD kPaint = WS_TABSTOP | WS_BORDER;
// Id of a 10 by 10 static in the lower right corner of each resizable editor. In the bitmap editor
// it sits at 470 − 10 = 460 and 300 − 10 = 290; in the icon editor at 460 and 200 − 10 = 190.
constexpr UINT kIdSizeGrip = 28023;

// Registers four templates under 28101 to 28104. Both editors reuse id 28004 for the paint area
// and 28005 for the static strip above it.
void RegisterEditorTemplates()
{
    DialogTemplate bitmap = Sizable("Bitmap Editor", 470, 300);
    // The vertical trackbar spans y 24 to 204. The 10%, 100% and 600% labels sit to its right, at
    // its top (26), a little below (50) and near its bottom (196).
    bitmap.items
        = {ShownItem("static", "", 28005, 0, 5, 4, 455, 16),
           ShownItem("MFCPaintCtrl", "", 28004, kPaint, 5, 24, 395, 270),
           ShownItem(TRACKBAR_CLASS, "", 28000, WS_TABSTOP | TBS_VERT | TBS_AUTOTICKS, 408, 24, 18, 180),
           ShownItem("static", "10%", 28001, 0, 428, 26, 30, 8),
           ShownItem("static", "100%", 28002, 0, 428, 50, 30, 8),
           ShownItem("static", "600%", 28003, 0, 428, 196, 30, 8),
           ShownItem("button", "OK", IDOK, kPaintButton | BS_DEFPUSHBUTTON, 408, 240, 52, 14),
           ShownItem("button", "Cancel", IDCANCEL, kPaintButton, 408, 260, 52, 14),
           ShownItem("static", "", kIdSizeGrip, 0, 460, 290, 10, 10)};
    RegisterDialogResource(28101, bitmap);

    DialogTemplate icon = Sizable("Icon Editor", 470, 200);
    icon.items = {ShownItem("static", "", 28005, 0, 5, 4, 455, 16),
                  ShownItem("MFCPaintCtrl", "", 28004, kPaint, 5, 24, 160, 160),
                  ShownItem("static", "", 28006, SS_BLACKFRAME, 200, 30, 32, 32),
                  ShownItem("button", "OK", IDOK, kPaintButton | BS_DEFPUSHBUTTON, 408, 150, 52, 14),
                  ShownItem("button", "Cancel", IDCANCEL, kPaintButton, 408, 170, 52, 14),
                  ShownItem("static", "", kIdSizeGrip, 0, 460, 190, 10, 10)};
    RegisterDialogResource(28102, icon);

    DialogTemplate size = Sizable("Bitmap Dimensionen", 180, 96);
    // Replaces the thick frame with a modal frame, so this dialog cannot be resized even though
    // Sizable builds it.
    size.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    // The Schema label uses 0xFFFF, the 16-bit form of the -1 that IDC_STATIC stands for. The
    // combobox height of 80 sets how far its list drops down, not its closed height.
    size.items
        = {ShownItem("static", "Width", 28007, 0, 7, 9, 40, 8),
           ShownItem("edit", "", 28008, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 50, 7, 50, 12),
           ShownItem("static", "Height", 28009, 0, 7, 25, 40, 8),
           ShownItem("edit", "", 28010, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 50, 23, 50, 12),
           ShownItem("static", "Schema", 0xFFFF, 0, 7, 43, 40, 8),
           ShownItem("combobox", "", 28012, WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, 50, 41, 70, 80),
           ShownItem("button", "Customize", 28011, WS_TABSTOP | BS_AUTOCHECKBOX, 7, 60, 100, 10),
           ShownItem("button", "OK", IDOK, kPaintButton | BS_DEFPUSHBUTTON, 123, 7, 50, 14),
           ShownItem("button", "Cancel", IDCANCEL, kPaintButton, 123, 24, 50, 14)};
    RegisterDialogResource(28103, size);

    DialogTemplate text = Sizable("Text Input", 200, 70);
    // A child window rather than a popup, so it sits inside its parent while keeping its caption,
    // sizing frame and system menu.
    text.style = WS_CHILD | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU;
    // Each check box with kToggle looks like a push button that stays pressed while checked. The
    // L, C, R and B, I, U buttons all use it.
    constexpr DWORD kToggle = WS_TABSTOP | BS_AUTOCHECKBOX | BS_PUSHLIKE;
    constexpr DWORD kText = WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL;
    // The three edit boxes share one rectangle and differ only in ES_LEFT, ES_CENTER and ES_RIGHT,
    // matching the L, C and R toggles above them.
    text.items = {ShownItem("button", "Font...", 28013, WS_TABSTOP, 4, 3, 40, 13),
                  ShownItem("button", "L", 28017, kToggle, 48, 3, 14, 13),
                  ShownItem("button", "C", 28018, kToggle, 62, 3, 14, 13),
                  ShownItem("button", "R", 28019, kToggle, 76, 3, 14, 13),
                  ShownItem("button", "B", 28020, kToggle, 96, 3, 14, 13),
                  ShownItem("button", "I", 28021, kToggle, 110, 3, 14, 13),
                  ShownItem("button", "U", 28022, kToggle, 124, 3, 14, 13),
                  ShownItem("edit", "", 28014, kText | ES_LEFT, 4, 20, 192, 46),
                  ShownItem("edit", "", 28015, kText | ES_CENTER, 4, 20, 192, 46),
                  ShownItem("edit", "", 28016, kText | ES_RIGHT, 4, 20, 192, 46)};
    RegisterDialogResource(28104, text);
}

void RegisterEditBitmapTemplate()
{
    DialogTemplate t = Sizable("Edit Bitmap", 260, 170);
    // The transparent colour combobox is owner drawn and sorted without CBS_HASSTRINGS. Its owner
    // must therefore draw each item, and it receives WM_COMPAREITEM whenever the list sorts.
    t.items = {ShownItem("static", "", 27687, SS_SUNKEN, 7, 7, 180, 120),
               ShownItem("button", "OK", IDOK, kPaintButton | BS_DEFPUSHBUTTON, 195, 7, 58, 14),
               ShownItem("button", "Cancel", IDCANCEL, kPaintButton, 195, 24, 58, 14),
               ShownItem("static", "", 27696, SS_ETCHEDHORZ, 195, 41, 58, 2),
               ShownItem("button", "Copy", 57634, kPaintButton, 195, 46, 58, 14),
               ShownItem("button", "Paste", 57637, kPaintButton, 195, 63, 58, 14),
               ShownItem("button", "Load...", 27678, kPaintButton, 195, 80, 58, 14),
               ShownItem("button", "Clear", 57632, kPaintButton, 195, 97, 58, 14),
               ShownItem("button", "Edit...", 27680, kPaintButton, 195, 114, 58, 14),
               ShownItem("button", "RLE", 27685, WS_TABSTOP | BS_AUTOCHECKBOX, 195, 133, 58, 10),
               ShownItem("button", "Link", 27686, WS_TABSTOP | BS_AUTOCHECKBOX, 195, 146, 58, 10),
               ShownItem("edit", "", 27688, WS_BORDER | ES_AUTOHSCROLL | ES_READONLY, 7, 132, 180, 12),
               ShownItem("static", "", 27722, SS_ETCHEDHORZ, 7, 146, 180, 2),
               ShownItem("static", "Transparent color:", 27723, 0, 7, 152, 70, 8),
               ShownItem("combobox", "", 27649,
                         WS_TABSTOP | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_SORT | WS_VSCROLL, 80, 150, 107, 120)};
    RegisterDialogResource(27914, t);
}

} // namespace

// Registers the editor templates and the Edit Bitmap template before the paint tool bar and its
// one string. Each step uses its own ids.
void RegisterPaintResources()
{
    RegisterEditorTemplates();
    RegisterEditBitmapTemplate();
    // The paint tool bar takes its buttons from its own table; its pictures come with the artwork.
    RegisterToolBarResource(28133, ToolBarTemplate{16, 15, {}});
    RegisterStringResource(26632, "(Bitmap)");
}
