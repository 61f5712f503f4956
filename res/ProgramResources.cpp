/*
 * Builds the program's strings, menu bars, context and drop-down menus and shortcut keys in code,
 * and registers each under a numeric id. RegisterProgramResources is the entry point: it registers
 * the strings first, then the menus and keys built here, then calls the other resource parts'
 * registration functions in a fixed sequence. Menus are put together from small builder functions
 * that return fresh MenuTemplateItem values. One builder can thus feed several bars, as ViewMenu,
 * ProjectMenu, CatalogMenu, ToolsMenu and HelpMenu do for both the frame and the document bars.
 * Command ids tie the parts together: one number names a menu command, its prompt and tool tip in
 * kStrings and, for some, a shortcut key.
 */
#include "res/ProgramResources.h"
#include "res/ResourceParts.h"
#include "res/texts/ObjectTexts.h"

#include "View/HyperView.h"
#include "View/HyperFrame.h"
#include "View/HyperTextEdit.h"
#include "View/MyView.h"
#include "projects/CatManager.h"
#include "projects/CatWnd.h"
#include "View/NotesView.h"
#include "View/RulerBar.h"
#include "shell/SelectLanguageDlg.h"
#include "platform/core/StringTable.h"
#include "platform/ui/Resources.h"
#include "platform/ui/WinApp.h"

#include <vector>

namespace {

// One row of kStrings: a resource id and the text registered under it.
struct StringEntry {
    UINT id;
    const char* text;
};

// A text with a newline follows the MFC command-string form: status bar prompt before the newline
// and tool tip after it, as in "Select objects\nSelect". The three document type rows follow MFC's
// document template form, whose newline-separated fields include the file filter and its
// extension. UndoNudge and UndoMoveResize both show "Move/Resize".
constexpr StringEntry kStrings[] = {
    {IDR_MAINFRAME, "Vantrel Q8"},
    {IDR_DOCUMENT, "VantrelQ8\nDocument \n\nVantrel Q8 Files (*.trn)\n.trn\nVantrelQ8.Document\nKorvane\xAE Vantrel Q8 Document"},
    {130, "VantrelQ8\nDocument \n\nVantrel Q8 Projects (*.prj)\n.prj\nVantrelQ8.Project\nKorvane\xAE Vantrel Q8 Project"},
    {131, "VantrelQ8\nDocument \n\nVantrel Q8 Catalogs (*.cat)\n.cat\nVantrelQ8.Catalog\nKorvane\xAE Vantrel Q8 Catalog"},
    {101, "<OLE initialization failed. Make sure that the OLE libraries are the correct version.>"},
    {140, "https://www.korvane.example/support"},
    {141, "https://www.korvane.example/update"},
    {142, "https://www.korvane.example/"},
    {143, "https://www.korvane.example/"},
    {148, "https://www.korvane.example/dictionaries/dictionaries.ins"},
    {164, "https://www.korvane.example/dictionaries/themes.ins"},
    {AFX_IDS_IDLEMESSAGE, "Ready"},
    // The last filter of the file dialogs that offer every file.
    {AFX_IDS_ALLFILTER, "All Files (*.*)"},
    // The Customize sheet's own categories.
    {9314, "New Menu"}, {9337, "All Commands"}, {9350, "Built-in Menus"},
    {CHyperView::ToolSelect, "Select objects\nSelect"},
    {CMyView::ToolRectangle, "Insert a rectangle\nRectangle"},
    {CMyView::ToolFreehand, "Freehand\nFreehand"},
    {CHyperView::UndoEditPoints, "Edit Points"},
    {CHyperView::UndoImport, "Import"},
    {CHyperView::UndoTabOrder, "Tab Order"},
    {CHyperView::UndoInsert, "Insert"},
    {CHyperView::UndoNudge, "Move/Resize"},
    {CHyperView::UndoMoveResize, "Move/Resize"},
    {CHyperView::UndoZOrder, "Z-Order"},
    {CHyperView::UndoProperties, "Properties"},
    {CHyperView::UndoDelete, "Delete"},
    {CHyperView::UndoRotate, "Rotate"},
    {CHyperView::DuplicateNamesText, "Duplicate %s have been found:"},
    {CHyperView::ObjectCodesText, "object code(s)"},
    {CHyperView::FixNamesQuestion, "\n\nDo you want to automatically fix the conflicting items?"},
    {27009, "Grid spacing must be even"},
    {26624, "<N/A>"},
    {146, "<Options>"},
    {149, "<Language>"},
    {144, "<Could not open the dictionary files. Please check the files %1 and %2.>"},
    {145, "<Spelling check is complete.>"},
    {8100, "<Next>"},
    {8101, "<Previous>"},
    {8102, "<Month>"},
    {8103, "<Year>"},
    {8104, "<Resizable Calender>"},
    {8105, "<Now Here>"},
    {8106, "<Calendar>"},
    {8107, "<Week day>"},
    {8108, "<Week number>"},
    {8109, "<Date from next month>"},
    {8110, "<Date from previous month>"},
    {8111, "<Month>"},
    {8112, "<Today>"},
    {1088, "<Add new layer\nAdd new layer>"},
    {1089, "<Add new noticelayer\nAdd new noticelayer>"},
    {1032, "<Delete selected layer\nDelete selected layer>"},
    {157, "https://www.korvane.example/"},
    {27042, "No hatch\nNone"},
    {27301, "No shadow\nNone"},
    // Catalogues.
    {28591, "New Catalog"},
    {28595, "Icon Files (*.ico, *.exe, *.dll, *.bmp)"},
    {28596, "*.ico;*.exe;*.dll;*.bmp"},
    {28597, "MS Sans Serif"},
    {28598, "Small Fonts"},
    {CCatWnd::CmdCopy, "Copy selected catalog item\nCopy Item"},
    {CCatWnd::CmdPaste, "Paste the clipboard contents into the catalog\nPaste Item"},
    {CCatWnd::CmdRemove, "Remove selected item from the catalog\nRemove Item"},
    {60675, "Display both icons and names\nIcons and Names"},
    {60676, "Display only icons\nIcons Only"},
    {60677, "Display only names\nNames Only"},
    {60678, "Display one column of items\nSingle column"},
    {CCatManager::CmdNew, "Create a new catalog\nNew Catalog"},
    {CCatManager::CmdOpen, "Open an existing catalog\nOpen Catalog"},
    {CCatManager::CmdClose, "Close the active catalog\nClose Catalog"},
    {CCatWnd::CmdChangeIcon, "Change icon\nChange Icon"},
    {CCatManager::CmdActivate, "Activate this catalog\nActivate Catalog"},
    {CCatWnd::CmdEditIcon, "Edit icon\nEdit Icon"},
    {CCatView::CmdAddToCatalog, "Add selected object(s) to catalog\nAdd To Catalog"},
    // The ink layer's commands.
    {CNotesView::CmdEnableInkLayer, "<Enable/Disable Inklayer\nEnable/Disable Inklayer>"},
    {CNotesView::CmdInkStroke, "<Stroke\nStroke>"},
    {CNotesView::CmdInkEraser, "<Eraser\nEraser>"},
    {CNotesView::CmdInkSelectionTool, "<Selection Tool\nSelection Tool>"},
    {CNotesView::CmdInkDelete, "<Delete\nDelete>"},
    {CHyperView::UndoAligning, "Aligning"},
    {CHyperView::UndoSpacing, "Spacing"},
    {CHyperView::UndoGroup, "Group/Ungroup"},
    {27232, "Group"},
    {28566, "Select zoom level\nZoom In or Out"},
    {28570, "Resize selected objects to have the same size as the selected object\nMake Same Size"},
    {28571, "Bring to front or send to back\nTo Front or Back"},
    {256, "Rotate\nRotate"},
    // Freehand drawing, formatting, in-place text editing and the rulers.
    {CFreeHandView::CmdFreehand, "Add polyline using freehand method\nFreehand"},
    {CHyperTextEdit::UndoTextEdit, "Text Edit"},
    {CHyperTextEdit::SpellCompleteText, "Spelling check is complete."},
    {CRulerBar::CmdInches, "Set units to inches\nInches"},
    {CRulerBar::CmdCentimetres, "Set units to centimeter\nCentimeter"},
};

// The main frame's command that locks or unlocks the active catalogue.
constexpr UINT kToggleCatalogLock = 33842;
// The main frame's command that shows the catalogue pane.
constexpr UINT kShowCatalogManager = 33968;

// The three commands shared by the catalogue header menu and the Catalog submenu of the item menu.
// CatalogMenu repeats them at its top.
std::vector<MenuTemplateItem> CatalogHeaderItems()
{
    return {Command(CCatManager::CmdNew, "&New"), Command(CCatManager::CmdOpen, "&Open..."),
            Command(CCatManager::CmdClose, "&Close")};
}

// The Catalog popup of both menu bars: the three header commands, Add To Catalog, the lock toggle
// and the manager pane.
std::vector<MenuTemplateItem> CatalogMenu()
{
    return {Command(CCatManager::CmdNew, "&New"), Command(CCatManager::CmdOpen, "&Open..."),
            Command(CCatManager::CmdClose, "&Close"), Separator(),
            Command(CCatView::CmdAddToCatalog, "&Add To Catalog"), Command(kToggleCatalogLock, "&Lock"), Separator(),
            Command(kShowCatalogManager, "Catalog &Manager")};
}

// The entry menu of the catalogue window and the menu of the catalogue headers.
void RegisterCatalogueMenus()
{
    // Item menu of the catalogue window. Its View submenu uses 60675 to 60677, the ids whose
    // prompts are in kStrings, and its last entry nests the header commands.
    RegisterMenuResource(28580,
                         {Popup("Item", {Command(CCatWnd::CmdCopy, "&Copy"), Command(CCatWnd::CmdPaste, "&Paste"),
                                         Command(CCatWnd::CmdRemove, "&Remove"), Separator(),
                                         Popup("&View", {Command(60675, "Icons and &Names"),
                                                         Command(60676, "&Icons Only"),
                                                         Command(60677, "&Names Only")}),
                                         Popup("I&con", {Command(CCatWnd::CmdChangeIcon, "&Change Icon"),
                                                         Command(CCatWnd::CmdEditIcon, "&Edit Icon")}),
                                         Separator(), Popup("C&atalog", CatalogHeaderItems())})});
    // The header menu puts Activate and a separator ahead of the three shared commands.
    std::vector<MenuTemplateItem> header = {Command(CCatManager::CmdActivate, "&Activate"), Separator()};
    // Each element of the temporary vector is moved into header. The range-for keeps that
    // temporary alive for the whole loop, so the moves stay valid.
    for (MenuTemplateItem& item : CatalogHeaderItems())
        header.push_back(std::move(item));
    RegisterMenuResource(28581, {Popup("Catalog", header)});
}

// The formatting commands of the selection.
MenuTemplateItem FormatMenu()
{
    // Hatch None and Shadow None use 27042 and 27301, whose kStrings rows supply the tool tip
    // "None". The colour entries run colour, automatic, more colours, first for the foreground and
    // then for the background.
    return Popup("F&ormat",
                 {Command(CHyperFmtView::CmdBold, "&Bold"), Command(CHyperFmtView::CmdItalic, "&Italic"), Separator(),
                  Command(60582, "&Left"), Command(60583, "&Center"), Command(60584, "&Right"), Separator(),
                  Popup("Line &Width", {Command(27176, "None"), Command(27177, "1 Point"), Command(27178, "2 Point"),
                                        Command(27179, "3 Point"), Command(27180, "4 Point"),
                                        Command(27181, "5 Point")}),
                  Popup("Line &Style", {Command(27169, "Solid (-----)"), Command(27170, "Dash (- - -)"),
                                        Command(27171, "Dot (.....)"), Command(27172, "Dash-dot (-.-.-)"),
                                        Command(27173, "Dash-Dot-Dot (- * *)")}),
                  Popup("&Arrowhead Type", {Command(27186, "None (-----)"), Command(27187, "Right (---->>)"),
                                            Command(27188, "Left (<<----)"), Command(27189, "Both (<<--->>)")}),
                  SubMenu(28619, "&Hatch Style", {Command(27042, "None"), Command(27043, "Horizontal"), Command(27044, "Vertical"),
                                         Command(27045, "Diagonal"), Command(27046, "Diagonal Reverse"),
                                         Command(27047, "Cross"), Command(27048, "Diagonal Cross")}),
                  SubMenu(28620, "S&hadow Style", {Command(27301, "None"), Command(27302, "Top Left"), Command(27303, "Top Right"),
                                          Command(27304, "Bottom Left"), Command(27305, "Bottom Right")}),
                  Separator(), Command(CHyperFmtView::CmdForeColor, "&Foreground Colour"),
                  Command(CHyperFmtView::CmdForeAutomatic, "Automatic Foreground"),
                  Command(CHyperFmtView::CmdForeMoreColors, "More Foreground Colors..."),
                  Command(CHyperFmtView::CmdBackColor, "Bac&kground Colour"),
                  Command(CHyperFmtView::CmdBackAutomatic, "Automatic Background"),
                  Command(CHyperFmtView::CmdBackMoreColors, "More Background Colors...")});
}

// The arrangement commands of the editing view.
MenuTemplateItem ArrangeMenu()
{
    // The Order submenu repeats the commands of the main view's OrderMenu. The zoom entries 60561,
    // 60562 and 60564 carry the same ids as the View context menu's zoom commands.
    return Popup("&Arrange",
                 {SubMenu(28621, "&Align", {Command(60417, "&Left"), Command(60418, "&Right"), Command(60419, "&Top"),
                                   Command(60420, "&Bottom"), Command(60425, "&Horz. Center"),
                                   Command(60426, "&Vert. Center")}),
                  Popup("Make &Same Size", {Command(60427, "&Width"), Command(60428, "&Height"), Command(60429, "&Both")}),
                  SubMenu(28622, "&Center in View", {Command(60423, "&Horizontal"), Command(60424, "&Vertical")}),
                  Popup("S&pace Evenly", {Command(60421, "&Across"), Command(60422, "&Down")}),
                  Popup("&Order", {Command(CHyperView::CmdToFront, "Bring to &Front"),
                                   Command(CHyperView::CmdToBack, "Send to &Back"),
                                   Command(CHyperView::CmdForward, "Bring F&orward"),
                                   Command(CHyperView::CmdBackward, "Send Back&ward")}),
                  Separator(), Command(60565, "&Group"), Command(60566, "&Ungroup"), Command(60567, "&Regroup"),
                  Separator(), Command(60548, "&Free Rotate"), Command(60558, "Rotate Righ&t"),
                  Command(60557, "U&nrotate"), Command(60597, "&Edit Points"), Command(60598, "Open/C&lose"),
                  Separator(),
                  Command(CHyperView::CmdObjects, "&Objects..."), Command(60443, "S&nap Points"),
                  Command(CHyperView::CmdRoute, "Rou&te"), Command(60561, "Zoom &In"), Command(60562, "Zoom O&ut"),
                  Command(60564, "&Zoom 1:1")});
}

// A command per tool bar (35100 up, in the order the main frame adds them), then the status bar.
MenuTemplateItem ToolBarsMenu()
{
    // Twelve names, so the loop gives 35100 to Standard through 35111 to Pens. Inserting a name
    // shifts the id of every name after it.
    constexpr const char* kBars[] = {"Standard", "View",  "Object", "Format", "Layout", "Layer",
                                     "InkInput", "Ink",   "Ample",  "Audio",  "Peak Meter", "Pens"};
    std::vector<MenuTemplateItem> items;
    UINT id = 35100;
    for (const char* bar : kBars)
        items.push_back(Command(id++, bar));
    items.push_back(Separator());
    // The status bar follows a separator and uses MFC's status bar command rather than a number
    // from the 35100 range.
    items.push_back(Command(ID_VIEW_STATUS_BAR, "&Status Bar"));
    // Unlike Popup, SubMenu also carries the id 28624 alongside its items.
    return SubMenu(28624, "&Toolbars", std::move(items));
}

MenuTemplateItem ViewMenu()
{
    // The Themes submenu lists four visual styles whose ids, from 33958 to 33967, are not in menu
    // order. Layers Manager reuses 60441, the id of the main view's Layers command.
    return Popup("&View", {SubMenu(28618, "T&hemes", {Command(33967, "Office 2000"), Command(33958, "Office XP"),
                                          Command(33964, "Office 2003"), Command(33966, "Windows XP")}),
                        ToolBarsMenu(), Command(35001, "C&ustomize..."), Command(32804, "&Options..."), Command(CSelectLanguageDlg::CmdSelectLanguage, "Dictionary &Language..."), Command(32824, "Ca&lender"), Separator(),
                        Command(CHyperFrame::CmdEditView, "&Edit View"), Command(CHyperView::CmdGrid, "&Grid"),
                        Command(CHyperView::CmdGridSettings, "Grid &Settings..."),
                        Command(CHyperFrame::CmdRuler, "R&uler"), Command(CMyView::CmdBirdsEye, "&Bird's-Eye View"),
                        Separator(),
                        Command(23038, "&Catalog"), Command(23033, "&Project Manager"),
                        Command(33918, "P&roperties..."), Command(60441, "&Layers Manager"),
                        Command(34042, "L&earning Center"), Command(34043, "&Taskpane"), Command(34037, "&Mark...")});
}

// Shared by both bars. Support, Update and Homepage use the consecutive ids 33888, 33889 and
// 33890.
MenuTemplateItem HelpMenu()
{
    return Popup("&Help", {Command(57667, "&Content and Index"), Command(33881, "&Tips and Tricks"), Separator(),
                        Command(33888, "&Support"), Command(33889, "&Update"), Command(33890, "&Homepage"),
                        Separator(), Command(ID_APP_ABOUT, "&Info")});
}

// The menu of every document type: the frame's commands and those of the page.
std::vector<MenuTemplateItem> DocumentMenu()
{
    // The text after a tab only displays the shortcut. Ctrl+N, O, S, Z, Y, X, C, V, A and Del work
    // only because RegisterAccelerators lists the same keys, so the two must change together.
    // "Recent File" under ID_FILE_MRU_FILE1 is the slot MFC fills with the recent file list.
    return {
        Popup("&File", {Command(ID_FILE_NEW, "&New\tCtrl+N"), Command(ID_FILE_OPEN, "&Open...\tCtrl+O"),
                        Command(ID_FILE_CLOSE, "&Close"), Command(ID_FILE_SAVE, "&Save\tCtrl+S"),
                        Command(ID_FILE_SAVE_AS, "Save &As..."), Command(33854, "Save A&ll"), Separator(),
                        Command(ID_FILE_PRINT_PREVIEW, "Print Pre&view"), Command(ID_FILE_PRINT, "&Print..."),
                        ExportMenu(), MailMenuCommand(), Separator(),
                        Command(57606, "Print Set&up..."), Separator(), Command(ID_FILE_MRU_FILE1, "Recent File"),
                        Separator(), Command(ID_APP_EXIT, "E&xit")}),
        Popup("&Edit", {Command(CHyperView::CmdUndo, "&Undo\tCtrl+Z"), Command(CHyperView::CmdRedo, "&Redo\tCtrl+Y"),
                        Separator(), Command(CHyperView::CmdCut, "Cu&t\tCtrl+X"),
                        Command(CHyperView::CmdCopy, "&Copy\tCtrl+C"), Command(CHyperView::CmdPaste, "&Paste\tCtrl+V"),
                        Command(CHyperOleView::CmdPasteSpecial, "Paste &Special..."),
                        Command(CHyperView::CmdDelete, "&Delete\tDel"), Separator(),
                        Command(CHyperView::CmdSelectAll, "Select &All\tCtrl+A"), Separator(),
                        Command(CHyperView::CmdProperties, "P&roperties..."),
                        Command(CHyperOleView::CmdObjectProperties, "&Object Properties...")}),
        ArrangeMenu(),
        ViewMenu(),
        Popup("&Insert", {Command(CHyperView::ToolSelect, "&Select"), Command(CMyView::ToolRectangle, "&Rectangle"),
                          Command(CMyView::ToolFrame, "&Frame"), Command(CMyView::ToolText, "&Text"),
                          Command(CMyView::ToolEllipse, "&Ellipse"), Command(CMyView::ToolArc, "&Arc"),
                          Command(CMyView::ToolLine, "&Line"),
                          Command(CMyView::ToolPolyline, "&Polyline"), Command(CMyView::ToolFreehand, "Free&hand"),
                          Command(CMyView::ToolConnector, "&Connector"), Command(CMyView::ToolBitmap, "&Bitmap"),
                          Command(CMyView::ToolHilite, "&Hilite"), Command(CMyView::ToolGraphic, "&Graphic"),
                          Command(CHyperView::CmdGraphics, "Gra&phics"),
                          Command(CMyView::ToolNote, "&Note"), Command(CMyView::ToolSoundNote, "&Sound Note"),
                          Command(CMyView::ToolRTFNote, "R&TF Note"), Command(CMyView::ToolOleObject, "&OLE Object"),
                          Command(CHyperOleView::CmdInsertObject, "New Em&bedded Object..."),
                          Separator(), Command(CFreeHandView::CmdFreehand, "Freehand &Drawing")}),
        ProjectMenu(),
        Popup("&Catalog", CatalogMenu()),
        // The ink layer.
        Popup("In&k", {Command(CNotesView::CmdEnableInkLayer, "&Enable/Disable Inklayer"), Separator(),
                       Command(CNotesView::CmdInkStroke, "&Stroke"), Command(CNotesView::CmdInkEraser, "&Eraser"),
                       Command(CNotesView::CmdInkSelectionTool, "Se&lection Tool"),
                       Command(CNotesView::CmdInkDelete, "&Delete"), Separator(),
                       Popup("&Pen", {Command(33989, "Red"), Command(33990, "Blue"), Command(33991, "Green"),
                                      Command(33992, "Black")}),
                       Popup("&Marker", {Command(33995, "Red"), Command(33994, "Blue"), Command(33996, "Green"),
                                         Command(33993, "Black")}),
                       Popup("&Highlighter", {Command(34001, "Pink"), Command(33998, "Turquoise"),
                                              Command(33999, "Green"), Command(34002, "Yellow")}),
                       Separator(), Command(CNotesView::CmdCopyAsText, "Copy as &Text"),
                       Command(CNotesView::CmdSignatureDialog, "Si&gnature..."),
                       Command(CNotesView::CmdSignatureChecker, "Signature &Checker")}),
        FormatMenu(), ToolsMenu(),
        Popup("&Window", {Command(34032, "&Close All"), Command(34031, "&Toggle Position"),
                          Command(ID_WINDOW_CASCADE, "&Cascade"), Command(ID_WINDOW_TILE_HORZ, "&Tile")}),
        HelpMenu(),
    };
}

// Without a document the frame's menu holds what works on none.
std::vector<MenuTemplateItem> FrameMenu()
{
    // Keeps only menus that need no document: File without Close, Save or Print, then View,
    // Project, Catalog, Tools and Help. Edit, Arrange, Insert, Ink, Format and Window appear only
    // in DocumentMenu.
    return {
        Popup("&File", {Command(ID_FILE_NEW, "&New\tCtrl+N"), Command(ID_FILE_OPEN, "&Open...\tCtrl+O"), Separator(),
                        Command(57606, "Print Set&up..."), Separator(), Command(ID_FILE_MRU_FILE1, "Recent File"),
                        Separator(), Command(ID_APP_EXIT, "E&xit")}),
        ViewMenu(), ProjectMenu(), Popup("&Catalog", CatalogMenu()), ToolsMenu(), HelpMenu(),
    };
}

void RegisterMenus()
{
    RegisterMenuResource(IDR_MAINFRAME, FrameMenu());
    // The three document types get identical menu bars, with DocumentMenu building a new vector
    // for each.
    for (UINT documentType : {IDR_DOCUMENT, IDR_PROJECT, IDR_CATALOG})
        RegisterMenuResource(documentType, DocumentMenu());
    // Ids 28566 and 28571 also carry the prompts "Select zoom level" and "Bring to front or send
    // to back" in kStrings. These two menus list zoom and ordering commands under those ids.
    RegisterMenuResource(28566, {Command(60561, "Zoom &In"), Command(60562, "Zoom &Out"), Command(60564, "Zoom &1:1")});
    RegisterMenuResource(28571, {Command(60439, "Bring to &Front"), Command(60440, "Send to &Back")});
    // The ruler's context menu. Inches and Centimeters share their ids with the ruler prompts in
    // kStrings.
    RegisterMenuResource(CRulerBar::MenuId, {Popup("Ruler", {Command(CRulerBar::CmdInches, "Inches"),
                                                             Command(CRulerBar::CmdCentimetres, "Centimeters"),
                                                             Command(CRulerBar::CmdZoomSwitch, "Zoom")})});
    // 34032 is the same Close All command as in DocumentMenu's Window popup.
    RegisterMenuResource(290, {Popup("Tab", {Command(ID_FILE_SAVE, "&Save"), Command(ID_FILE_CLOSE, "&Close"),
                                             Separator(), Command(34032, "Close &All")})});
    RegisterCatalogueMenus();
    RegisterDropDownMenus();
}

void RegisterAccelerators()
{
    // FVIRTKEY makes each key a virtual-key code, and a letter's code is its upper-case character,
    // so 'N' with FCONTROL is Ctrl+N.
    const BYTE ctrl = FVIRTKEY | FCONTROL;
    // ACCEL's command field is a WORD, hence each cast. Delete is the only key without Ctrl.
    std::vector<ACCEL> keys = {
        {ctrl, 'N', static_cast<WORD>(ID_FILE_NEW)},
        {ctrl, 'O', static_cast<WORD>(ID_FILE_OPEN)},
        {ctrl, 'S', static_cast<WORD>(ID_FILE_SAVE)},
        {ctrl, 'Z', static_cast<WORD>(CHyperView::CmdUndo)},
        {ctrl, 'Y', static_cast<WORD>(CHyperView::CmdRedo)},
        {FVIRTKEY, VK_DELETE, static_cast<WORD>(CHyperView::CmdDelete)},
        {ctrl, 'X', static_cast<WORD>(CHyperView::CmdCut)},
        {ctrl, 'C', static_cast<WORD>(CHyperView::CmdCopy)},
        {ctrl, 'V', static_cast<WORD>(CHyperView::CmdPaste)},
        {ctrl, 'A', static_cast<WORD>(CHyperView::CmdSelectAll)},
    };
    // Both calls take the same vector, so the main frame and the document keep identical
    // shortcuts.
    RegisterAcceleratorResource(IDR_MAINFRAME, keys);
    RegisterAcceleratorResource(IDR_DOCUMENT, keys);
}

} // namespace

// RegisterProgramResources calls this first, so these texts are registered before any menu, tool
// bar or dialog.
void RegisterProgramStrings()
{
    RegisterCommandTexts();
    for (const StringEntry& entry : kStrings)
        RegisterStringResource(entry.id, entry.text);
    RegisterObjectTexts();
}

// Fifteen calls in a fixed order. The menu bars built here call ToolsMenu directly, so
// RegisterMainViewResources adds only that part's context menus and texts, and its late position
// does not affect the menu bars.
void RegisterProgramResources()
{
    RegisterProgramStrings();
    RegisterMenus();
    RegisterAccelerators();
    RegisterToolBars();
    RegisterPictures();
    RegisterDialogs();
    RegisterProjectResources();
    RegisterListEditResources();
    RegisterSpellResources();
    // Registers the preview texts, the preview command bar and the dialog bar that holds it.
    RegisterPreviewResources();
    RegisterPropertyTexts();
    // Registers the bitmap and icon editor templates, the Edit Bitmap dialog, the paint tool bar
    // and its bitmap caption.
    RegisterPaintResources();
    RegisterOleResources();
    RegisterMainViewResources();
    RegisterExportResources();
}
