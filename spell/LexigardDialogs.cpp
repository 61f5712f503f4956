/*
 * Builds the library's dialog templates and text table in code and registers them with the window
 * layer under the ids from the header. Each template is described in dialog units through two
 * helpers: item makes every control visible, and dialog gives every window the same modal popup
 * style and font. RegisterLexigardDialogs does the registration once per process. LexigardText and
 * PrepareLexigardDialogs call it first, so texts and templates exist before any dialog or message
 * uses them.
 */
#include "spell/LexigardDialogs.h"

#include "platform/core/StringTable.h"
#include "platform/ui/ControlTypes.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DisplayConnection.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/Resources.h"

namespace {

struct TextRow {
    LexigardString id;
    const char* text;
};

// Each row becomes a string resource under its id; propPageGeneral takes its caption from the
// first row, so that row must stay first.
constexpr TextRow kTexts[] = {
    {IDS_PAGE_GENERAL, "General"},
    {IDS_REOPEN_FOR_NEW, "To see new dictionaries, reopen this dialog box."},
    {IDS_NO_INTERNET_SESSION, "Cannot create Internet session. Make sure that you have WINET.DLL in your system directory."},
    {IDS_NO_CONNECTION, "Unable to connect to server. Please check your Internet settings.\n"
                        "The server may be down or unreachable. Please try later again."},
    {IDS_CANNOT_CREATE_FILE, "Cannot create file: %s"},
    {IDS_CONNECTING, "Connecting"},
    {IDS_WAITING_FOR_REPLY, "Waiting for replay"},
    {IDS_COLUMN_LANGUAGE, "Language Name"},
    {IDS_COLUMN_DATE, "Date"},
    {IDS_COLUMN_SIZE, "Size"},
    {IDS_DOWNLOAD_FAILED, "Error downloading dictionaries from network. Aborting download process. \n"
                          "Please connect again or try later while server is busy."},
    {IDS_NO_DOWNLOAD_LIBRARY, "Cannot load GTEINET.DLL file. The file missing or has been deleted.\n"
                              "Please install the product again."},
    {IDS_NO_UNZIP_LIBRARY, "Cannot load GWDUNZ32.DLL. File is missing or has been deleted. Please re-install the product."},
    {IDS_CANNOT_UNZIP, "Error unzipping file(s). Please be sure that the Internet connection is not interrupted."},
    {IDS_BROWSE_CUSTOM, "Browse Custom Dictionaries"},
    {IDS_CUSTOM_FILTER, "Custom Dictionaries (*.dic)|*.dic|All Files (*.*)|*.*|"},
};

// Modal popup with title bar and system menu, shared by every template through dialog.
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kButton = WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kCheck = WS_TABSTOP | BS_AUTOCHECKBOX;

// Position x, y and size cx, cy are in dialog units.
DialogItemTemplate item(
    const char* kind, const char* text, int id, DWORD style, short x, short y, short cx, short cy)
{
    // WS_VISIBLE is added to every control, and the extended style is 0.
    return DialogItemTemplate { kind, text, static_cast<UINT>(id), style | WS_VISIBLE, 0, x, y, cx, cy };
}

// Width and height are in dialog units; the caption is the window title.
DialogTemplate dialog(const char* caption, short cx, short cy, std::vector<DialogItemTemplate> items)
{
    DialogTemplate t;
    t.style = kDialogStyle;
    t.cx = cx;
    t.cy = cy;
    t.caption = caption;
    t.fontName = "Sans";
    t.items = std::move(items);
    return t;
}

DialogTemplate spell()
{
    // The window is 250 by 110 units, with the action buttons stacked in a column at x 190.
    return dialog("Spelling", 250, 110,
        {
            item("static", "Not in Dictionar&y:", -1, SS_LEFT, 7, 7, 70, 8),
            item("edit", "", IDC_NOT_IN_DICTIONARY, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 80, 5, 100, 12),
            item("static", "Change To:", -1, SS_LEFT, 7, 24, 70, 8),
            item("combobox", "", IDC_CHANGE_TO, WS_TABSTOP | CBS_DROPDOWN | ES_AUTOHSCROLL, 80, 22, 100, 70),
            item("button", "&Ignore", IDC_IGNORE, kButton | BS_DEFPUSHBUTTON, 190, 5, 53, 14),
            item("button", "I&gnore All", IDC_IGNORE_ALL, kButton, 190, 22, 53, 14),
            item("button", "&Change", IDC_CHANGE, kButton, 190, 39, 53, 14),
            item("button", "Change A&ll", IDC_CHANGE_ALL, kButton, 190, 56, 53, 14),
            item("button", "&Add", IDC_ADD, kButton, 190, 73, 53, 14),
            item("button", "&Suggest", IDC_SUGGEST, kButton, 7, 90, 53, 14),
            item("button", "&Options...", IDC_OPTIONS, kButton, 67, 90, 53, 14),
            item("button", "Cancel", IDCANCEL, kButton, 190, 90, 53, 14),
        });
}

// Three checkboxes stacked 13 units apart, with OK and Cancel side by side below them.
DialogTemplate spellOptionsDynamic()
{
    return dialog("Options", 160, 70,
        {
            item("button", "Always &Suggest", IDC_DYNAMIC_ALWAYS_SUGGEST, kCheck, 7, 7, 140, 10),
            item(
                "button", "Ignore Words in &UPPERCASE", IDC_DYNAMIC_IGNORE_UPPERCASE, kCheck, 7, 20, 140, 10),
            item("button", "Ignore Words with &Numbers", IDC_DYNAMIC_IGNORE_NUMBERS, kCheck, 7, 33, 140, 10),
            item("button", "OK", IDOK, kButton | BS_DEFPUSHBUTTON, 30, 50, 50, 14),
            item("button", "Cancel", IDCANCEL, kButton, 90, 50, 50, 14),
        });
}

DialogTemplate spellOptions(bool internet)
{
    std::vector<DialogItemTemplate> items {
        item("static", "Main dictionary file:", -1, SS_LEFT, 7, 7, 100, 8),
        item("combobox", "", IDC_MAIN_FILE, WS_TABSTOP | CBS_DROPDOWNLIST, 7, 17, 200, 80),
        item("static", "Custom dictionary file:", -1, SS_LEFT, 7, 35, 100, 8),
        item("edit", "", IDC_CUSTOM_FILE, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 7, 45, 180, 12),
        item("button", "...", IDC_BROWSE, kButton, 190, 45, 17, 12),
        item("button", "Always suggest", IDC_ALWAYS_SUGGEST, kCheck, 7, 65, 150, 10),
        item("button", "Words in &UPPERCASE", IDC_IGNORE_UPPERCASE, kCheck, 7, 78, 150, 10),
        item("button", "Word with num&bers", IDC_IGNORE_NUMBERS, kCheck, 7, 91, 150, 10),
        item("button", "OK", IDOK, kButton | BS_DEFPUSHBUTTON, 100, 130, 50, 14),
        item("button", "Cancel", IDCANCEL, kButton, 157, 130, 50, 14),
    };
    // The internet variant fills the free row at y 108, between the last checkbox at 91 and the
    // buttons at 130.
    if (internet)
        items.push_back(item("button", "Download additional dictionaries from Internet...", IDC_DOWNLOAD_MORE,
            kButton, 7, 108, 200, 14));
    return dialog("Spell Checker Options", 214, 151, std::move(items));
}

// The list takes most of the window; the empty static below it is the control CDownloadDialog
// attaches its web link to.
DialogTemplate downloadDictionaries()
{
    return dialog("Download Dictionaries", 260, 170,
        {
            item(WC_LISTVIEW, "", IDC_DICTIONARY_LIST,
                WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS, 7, 7, 246, 120),
            item("static", "", IDC_WEB_LINK, SS_LEFT | SS_NOTIFY | WS_TABSTOP, 7, 132, 246, 10),
            item("button", "&Download", IDC_DOWNLOAD_START, kButton | BS_DEFPUSHBUTTON, 146, 149, 50, 14),
            item("button", "Close", IDCANCEL, kButton, 203, 149, 50, 14),
        });
}

DialogTemplate download()
{
    // The animation control plays kDownloadClip on its own; the bar's range is set when the dialog
    // initialises.
    return dialog("Download", 220, 70,
        {
            item("static", "", IDC_PROGRESS_ADDRESS, SS_LEFT, 7, 7, 178, 8),
            item("static", "", IDC_PROGRESS_STATE, SS_LEFT, 7, 20, 178, 8),
            item(ANIMATE_CLASS, kDownloadClip, IDC_PROGRESS_ANIMATION, ACS_CENTER | ACS_TRANSPARENT | ACS_AUTOPLAY, 189, 4,
                24, 26),
            item(PROGRESS_CLASS, "", IDC_PROGRESS_BAR, WS_BORDER, 7, 33, 206, 10),
            item("button", "Cancel", IDCANCEL, kButton, 85, 50, 50, 14),
        });
}

// The same three options as the dynamic options dialog, under the page's own control ids.
DialogTemplate propPageGeneral()
{
    DialogTemplate page = dialog(kTexts[0].text, 160, 50,
        {
            item("button", "Always &Suggest", IDC_PAGE_ALWAYS_SUGGEST, kCheck, 7, 7, 146, 10),
            item("button", "Ignore Words in &UPPERCASE", IDC_PAGE_IGNORE_UPPERCASE, kCheck, 7, 20, 146, 10),
            item("button", "Ignore Words with &Numbers", IDC_PAGE_IGNORE_NUMBERS, kCheck, 7, 33, 146, 10),
        });
    // A child control style replaces the popup style, so the page can sit inside another window.
    page.style = WS_CHILD | DS_CONTROL;
    return page;
}

} // namespace

CString LexigardText(LexigardString id)
{
    // The string table is filled by the registration, so it must run before LoadString.
    RegisterLexigardDialogs();
    CString text;
    text.LoadString(id);
    return text;
}

void RegisterLexigardDialogs()
{
    // A function-local static is initialised exactly once, even with concurrent callers, so each
    // template and text is registered a single time; the lambda's result is not used.
    static const bool registered = [] {
        RegisterDialogResource(IDD_SPELL, spell());
        RegisterDialogResource(IDD_SPELL_OPTIONS_DYNAMIC, spellOptionsDynamic());
        // The plain and internet option dialogs come from one builder and differ only in the
        // download button.
        RegisterDialogResource(IDD_SPELL_OPTIONS, spellOptions(false));
        RegisterDialogResource(IDD_SPELL_OPTIONS_INTERNET, spellOptions(true));
        RegisterDialogResource(IDD_DOWNLOAD_DICTIONARIES, downloadDictionaries());
        RegisterDialogResource(IDD_DOWNLOAD, download());
        RegisterDialogResource(IDD_PROPPAGE_GENERAL, propPageGeneral());
        for (const TextRow& row : kTexts)
            RegisterStringResource(row.id, row.text);
        return true;
    }();
    (void)registered;
}

bool PrepareLexigardDialogs()
{
    RegisterLexigardDialogs();
    // A display is sought only after registration; false means no dialog can be shown.
    return AfxEnsureDisplay() != FALSE;
}
