/*
 * Routes the main frame's menu and toolbar commands: pane toggles and shows looked up in small
 * command-to-pane tables, the catalogue lock, themes, help and web pages, MDI tab handling, the
 * customise and options sheets, the modeless calendar and the status-bar progress display. Many
 * commands pair an On handler with an OnUpdate handler that sets enable and check state from the
 * same frame state. The first WM_PAINT runs FirstPaint once, which opens the command-line or most
 * recent document before the window shows and batches the settings writes that opening causes. The
 * progress bar needs BeginProgress or LayoutProgress first, then StepProgress per item, then
 * EndProgress.
 */
#include "shell/MainFrame.h"

#include "shell/CalendarDlg.h"
#include "shell/NotesMgr.h"
#include "shell/PropOptions.h"
#include "shell/PanelPane.h"
#include "shell/SelectLanguageDlg.h"
#include "shell/TaskPanelPane.h"
#include "shell/Settings.h"
#include "shell/VantrelApp.h"
#include "projects/CatManager.h"
#include "objects/ViewSettings.h"
#include "platform/toolkit/XTPCommandBars.h"
#include "platform/toolkit/XTPCustomizeSheet.h"
#include "platform/toolkit/XTPPaintManager.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/FirstPaintExit.h"
#include "platform/ui/Help.h"
#include "platform/ui/LanguageTexts.h"
#include "platform/ui/MDIChildWnd.h"
#include "platform/ui/View.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WebAddress.h"
#include "platform/ui/WinApp.h"
#include "platform/sys/Profile.h"

#include <memory>

namespace {

// String-table ids whose text OpenUrlResource loads as the web address to open.
constexpr UINT kSupportPage = 140, kUpdatePage = 141, kHomePage = 142;
// Menu resource whose first submenu OnTabContextMenu shows over a clicked tab.
constexpr UINT kTabMenu = 290;
// Ids given to the two items of the menu built when a right click misses every tab.
constexpr UINT CmdCloseAll = 34032, CmdTogglePosition = 34031;
// String-table ids for the titles OnCustomize passes to the commands page.
constexpr UINT kNewMenuText = 9314, kAllCommandsText = 9337, kBuiltInMenusText = 9350;

// One row of a lookup table; PaneOf returns pane for the row whose command matches.
struct PaneCommand {
    UINT command;
    UINT pane;
};

// Commands that toggle a pane, and commands that only show one.
constexpr PaneCommand kToggles[] = {
    {23033, PaneProject}, {34042, PaneLearning}, {34043, PaneTasks}, {34037, PaneMark}};
// Two commands can show the same pane; OnShowPaneCommand maps each through this table.
constexpr PaneCommand kShows[] = {{33968, PaneCatalog}, {28573, PaneCatalog}, {33969, PaneProject},
                                  {28574, PaneProject}, {60416, PaneProperties}};

// Linear search where the first matching row wins; an unlisted command yields 0, which callers
// pass on as a pane id as it is.
UINT PaneOf(std::span<const PaneCommand> table, UINT command)
{
    for (const PaneCommand& row : table)
        if (row.command == command)
            return row.pane;
    return 0;
}

// The Layout bar's Align, Center and Space buttons do the first command of their menus.
constexpr PaneCommand kSplitButtonDefaults[] = {{28567, 60417}, {28568, 60423}, {28569, 60421}};

// Set by FirstPaint before it does anything else, so the messages it dispatches cannot start it a
// second time; one flag serves the whole program.
BOOL firstPaintDone = FALSE;

} // namespace

// Null when no MDI child is active; otherwise the child's active view, which can itself be null.
CView* CMainFrame::ActiveDocumentView() const
{
    CMDIChildWnd* child = MDIGetActive();
    return child ? child->GetActiveView() : nullptr;
}

// Sends the button's default command to the active view as WM_COMMAND, so the view's own handler
// does the work; with no document nothing happens.
void CMainFrame::OnLayoutSplitButton(UINT id)
{
    if (CView* view = ActiveDocumentView())
        view->SendMessage(WM_COMMAND, PaneOf(kSplitButtonDefaults, id));
}

void CMainFrame::OnUpdateLayoutSplitButton(CCmdUI* cmdUI)
{
    CView* view = ActiveDocumentView();
    const UINT button = cmdUI->m_nID;
    // The id is swapped so the view's update handler judges the menu command: button 28567 is
    // updated as command 60417, and with no view the button is disabled.
    cmdUI->m_nID = PaneOf(kSplitButtonDefaults, button);
    if (view)
        cmdUI->DoUpdate(view, TRUE);
    else
        cmdUI->Enable(FALSE);
    // The button's id is put back so the CCmdUI again names the item it came from.
    cmdUI->m_nID = button;
}

void OpenUrl(LPCTSTR url) { OpenWebAddress(url); }

// Loads the address from the string table; an id without a string opens nothing. The Options
// sheet's download buttons use this too.
void OpenUrlResource(UINT stringId)
{
    CString url;
    if (url.LoadString(stringId))
        OpenUrl(url);
}

// A pane that exists and is open is closed; a missing or closed one goes through ShowCatalogPane.
void CMainFrame::OnViewCatalog()
{
    CXTPDockingPane* pane = m_paneManager.FindPane(PaneCatalog);
    if (pane && !pane->IsClosed())
        m_paneManager.ClosePane(pane);
    else
        ShowCatalogPane();
}

void CMainFrame::OnUpdateViewCatalog(CCmdUI* cmdUI)
{
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(IsPaneOpen(PaneCatalog));
}

// Flips the lock of the active catalogue; does nothing without a manager or an active catalogue.
void CMainFrame::OnToggleCatalogLock()
{
    CCatManager* manager = GetCatManager();
    if (!manager || !manager->GetActiveCatalogue())
        return;
    const int index = manager->GetActiveIndex();
    if (manager->IsCatalogueLocked(index))
        manager->UnlockCatalogue(index);
    else
        manager->LockCatalogue(index);
}

void CMainFrame::OnUpdateToggleCatalogLock(CCmdUI* cmdUI)
{
    CCatManager* manager = GetCatManager();
    // Enabled only for an active catalogue that is not untitled; the check mark appears only when
    // enabled and the catalogue is locked.
    const BOOL current = manager && manager->GetActiveCatalogue() && !manager->IsUntitled(manager->GetActiveIndex());
    cmdUI->Enable(current);
    cmdUI->SetCheck(current && manager->IsCatalogueLocked(manager->GetActiveIndex()));
}

void CMainFrame::OnViewProjectManager() { TogglePane(PaneProject); }
void CMainFrame::OnViewLearningCenter() { TogglePane(PaneLearning); }
void CMainFrame::OnViewTaskpane() { TogglePane(PaneTasks); }
void CMainFrame::OnViewMark() { TogglePane(PaneMark); }
void CMainFrame::OnViewProperties() { TogglePane(PaneProperties); }

// Shared by the kToggles commands: the check follows whether the command's pane is open, and a
// command missing from the table asks about pane 0.
void CMainFrame::OnUpdateTogglePane(CCmdUI* cmdUI)
{
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(IsPaneOpen(PaneOf(kToggles, cmdUI->m_nID)));
}

void CMainFrame::OnShowPaneCommand(UINT id) { ShowPane(PaneOf(kShows, id)); }

// Reached only without an active document: the pane closes but the wish to see it stays.
void CMainFrame::OnUpdateViewProperties(CCmdUI* cmdUI)
{
    // The state is read before HidePane; read afterwards, the check mark would always come out
    // cleared.
    const BOOL wasOpen = IsPaneOpen(PaneProperties);
    HidePane(PaneProperties);
    cmdUI->Enable(FALSE);
    cmdUI->SetCheck(wasOpen);
}

void CMainFrame::OnUpdateLayersManager(CCmdUI* cmdUI)
{
    // Same pattern as the Properties pane, and the task panel's Layers and Properties links are
    // hidden as well.
    const BOOL wasOpen = IsPaneOpen(PaneLayers);
    HidePane(PaneLayers);
    cmdUI->Enable(FALSE);
    cmdUI->SetCheck(wasOpen);
    ShowTaskPanelLinks(FALSE, FALSE);
}

// Does nothing when the task panel pane has not been made.
void CMainFrame::ShowTaskPanelLinks(BOOL layers, BOOL properties)
{
    if (CTaskPanelPane* tasks = GetTaskPanelPane()) {
        tasks->ShowLayersManagerLink(layers);
        tasks->ShowPropertiesPaneLink(properties);
    }
}

// Compares the command with the first four entries of kThemeCommands; a match selects that theme
// number.
void CMainFrame::OnTheme(UINT id)
{
    for (int theme = 0; theme < 4; ++theme)
        if (kThemeCommands[theme] == id)
            SetTheme(theme);
}

void CMainFrame::SetTheme(int theme)
{
    // m_nTheme records the position of the row ThemeOf returned, counted from row 0, rather than
    // the number passed in.
    const ThemeRow& row = ThemeOf(theme);
    m_nTheme = static_cast<int>(&row - &ThemeOf(0));
    m_paneManager.SetTheme(row.dockingTheme);
    // Only these two panes' task panels are themed here; a pane window that is missing or not a
    // CPanelPane is skipped.
    for (UINT id : {PaneTasks, PaneLearning})
        if (auto* panel = dynamic_cast<CPanelPane*>(GetPaneWindow(id)))
            panel->GetTaskPanel().SetTheme(row.taskPanelTheme);
    // Global paint theme, then the frame's pane theme, layout, command bars and a redraw including
    // children, so no part keeps the old look.
    CXTPPaintManager::SetTheme(row.paintTheme);
    ApplyPaneTheme();
    RecalcLayout();
    if (GetCommandBars())
        GetCommandBars()->RedrawCommandBars();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// Checks the item whose command is the one stored for the current theme index.
void CMainFrame::OnUpdateTheme(CCmdUI* cmdUI) { cmdUI->SetCheck(kThemeCommands[m_nTheme] == cmdUI->m_nID); }

void CMainFrame::OnSupport() { OpenUrlResource(kSupportPage); }
void CMainFrame::OnUpdateCenter() { OpenUrlResource(kUpdatePage); }
void CMainFrame::OnHomepage() { OpenUrlResource(kHomePage); }

void CMainFrame::OnHelpContents()
{
    HtmlHelp(m_hWnd, GetHelpFile(), HH_DISPLAY_TOC, 0);
}

// Top becomes bottom; any other position becomes top.
void CMainFrame::OnToggleTabPosition()
{
    m_wndTabClient.SetTabPosition(m_wndTabClient.GetTabPosition() == TabPositionTop ? TabPositionBottom
                                                                                     : TabPositionTop);
    m_wndTabClient.Refresh();
}

// Each changed document is offered for saving first; Cancel on any of them keeps all open.
void CMainFrame::OnCloseAll()
{
    CWinApp* app = AfxGetApp();
    // SaveAllModified returns FALSE on Cancel; the FALSE passed to CloseAllDocuments says the
    // session is not ending.
    if (app->SaveAllModified())
        app->CloseAllDocuments(FALSE);
}

void CMainFrame::OnCustomize()
{
    // The pages are locals in the same scope as DoModal, so they outlive the modal sheet that
    // holds pointers to them.
    CXTPCustomizeSheet sheet(GetCommandBars());
    // The documents' menu holds every command; the frame's only those that need no document.
    CXTPKeyboardPage keyboard(&sheet);
    keyboard.AddCategories(CVantrelApp::IdDocument);
    sheet.AddPage(&keyboard);
    CXTPOptionsPage options(&sheet);
    sheet.AddPage(&options);
    CXTPCommandsPage* commands = sheet.GetCommandsPage();
    commands->AddCategories(CVantrelApp::IdDocument);
    // Loads a string-table entry; a missing id gives an empty title.
    auto text = [](UINT id) {
        CString loaded;
        loaded.LoadString(id);
        return loaded;
    };
    commands->AddAllCommands(text(kAllCommandsText));
    commands->AddBuiltInMenus(CVantrelApp::IdDocument, text(kBuiltInMenusText));
    commands->AddNewMenu(text(kNewMenuText));
    sheet.DoModal();
}

void CMainFrame::OnOptions()
{
    // The sheet loads the settings in its constructor and saves them itself on OK.
    CPropOptions sheet(CPropOptions::kCaption, nullptr, 0);
    if (sheet.DoModal() == IDOK)
        GetViewSettings().m_propertyDialogFlag = GetPropertiesModal();
}

void CMainFrame::OnSelectLanguage() { CSelectLanguageDlg(this).DoModal(); }

// Toggles the modeless calendar: an existing window is destroyed and the object kept until the
// next open replaces it.
void CMainFrame::OnCalendar()
{
    if (m_pCalendar && m_pCalendar->m_hWnd) {
        m_pCalendar->DestroyWindow();
        return;
    }
    // A new object each time; assigning it deletes any earlier object, whose window is already
    // gone.
    m_pCalendar = std::make_unique<CCalendarDlg>(this);
    if (m_pCalendar->CDialog::Create(CCalendarDlg::IDD, this))
        m_pCalendar->ShowWindow(SW_SHOW);
}

// Checked while the calendar window exists, so closing it any other way also clears the check.
void CMainFrame::OnUpdateCalendar(CCmdUI* cmdUI) { cmdUI->SetCheck(m_pCalendar && m_pCalendar->m_hWnd); }

LRESULT CMainFrame::OnTabContextMenu(WPARAM message, LPARAM lParam)
{
    // Only a right-button release shows a menu; FALSE reports the message as not handled.
    if (message != WM_RBUTTONUP)
        return FALSE;
    CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    // A hit on a tab gives that tab's child window.
    if (HWND child = m_wndTabClient.HitTest(point)) {
        // Capture is released and the tab's document activated before the menu opens, so its
        // commands act on the tab that was clicked.
        ReleaseCapture();
        ::SendMessage(m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), 0);
        m_wndTabClient.Refresh();
        CMenu menu;
        if (menu.LoadMenu(kTabMenu) && menu.GetSubMenu(0))
            GetCommandBars()->TrackPopupMenu(menu.GetSubMenu(0), TPM_RIGHTBUTTON, point.x, point.y, this);
        // Refreshed again once the menu closes, as its commands may have changed the tabs.
        m_wndTabClient.Refresh();
        return TRUE;
    }
    // A miss on the tabs still shows the small frame menu, but only while the tab row takes up
    // space.
    if (!m_wndTabClient.GetRowRect().IsRectEmpty()) {
        CMenu menu;
        menu.CreatePopupMenu();
        menu.AppendMenu(MF_STRING, CmdCloseAll, "&Close All");
        menu.AppendMenu(MF_STRING, CmdTogglePosition, "&Toggle Position");
        GetCommandBars()->TrackPopupMenu(&menu, TPM_RIGHTBUTTON, point.x, point.y, this);
        return TRUE;
    }
    return FALSE;
}

LRESULT CMainFrame::OnNotesRefresh(WPARAM object, LPARAM ignored)
{
    // Both message parameters go on unchanged; without a notes manager the message is dropped and
    // 0 is returned all the same.
    if (m_pNotesMgr)
        m_pNotesMgr->RefreshNote(object, ignored);
    return 0;
}

void CMainFrame::OnPaint()
{
    {
        // The paint DC is released at the end of this block, ending the paint before FirstPaint
        // dispatches other messages and opens documents.
        CPaintDC dc(this);
    }
    if (!firstPaintDone)
        FirstPaint();
}

// The command line's open or print request runs now that the frame has painted, before its
// picture goes to the display, so that the first picture carries the document; without one the
// most recent document comes back when the settings ask for it.
void CMainFrame::FirstPaint()
{
    // Set first: the message loop below may deliver another WM_PAINT, which must not run this
    // again.
    firstPaintDone = TRUE;
    // Held through the whole open and released only after the command state is refreshed.
    ui::HoldFirstPaintExit(true);
    // What the open changes in the settings (the recent files, a pane's size) goes to disk in one
    // write once the window shows: each write waits for the disk, and the picture need not.
    auto settingsWrite = std::make_shared<CProfileBatch>(AfxGetApp()->GetProfile());
    // The callback owns the only other reference; resetting it after the window shows ends the
    // batch.
    ui::AfterMainWindowShows([settingsWrite]() mutable { settingsWrite.reset(); });
    MSG msg;
    // Messages already queued are handled before the document opens.
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    // The open runs with the program folder as current folder, so relative paths on the command
    // line resolve against it.
    SetCurrentFolder(GetProgramFolder());
    CWinApp* app = AfxGetApp();
    CCommandLineInfo cmdInfo;
    app->ParseCommandLine(cmdInfo);
    // Only a real shell command such as open or print is processed; New and no command both fall
    // through, so no untitled document is made, and a non-zero OpenLastDoc sends CmdOpenRecent
    // instead.
    if (cmdInfo.m_nShellCommand != CCommandLineInfo::FileNew && cmdInfo.m_nShellCommand != CCommandLineInfo::FileNothing)
        app->ProcessShellCommand(cmdInfo);
    else if (GetSettingInt(Setting::OpenLastDoc) != 0)
        SendMessage(WM_COMMAND, CmdOpenRecent);
    // The bars show what the open made of the commands in the same picture, not one idle later.
    SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    ui::HoldFirstPaintExit(false);
}

// A caption id of 0 leaves the caption empty; otherwise the text comes through the language
// strings.
void CMainFrame::BeginProgress(int low, int high, int step, UINT captionId)
{
    CString caption;
    if (captionId)
        LoadLanguageString(captionId, caption);
    LayoutProgress(low, high, step, caption);
}

// Lays caption and bar into status pane 0. Example: pane from 0 to 300, caption 60 wide, border 1:
// caption at x 2 with width 60, bar at x 62 with width 238.
void CMainFrame::LayoutProgress(int low, int high, int step, const CString& caption)
{
    CClientDC dc(&m_wndProgress);
    const int width = dc.GetTextExtent(caption).cx;
    CRect r;
    m_wndStatusBar.GetItemRect(0, &r);
    const int b = GetSystemMetrics(SM_CXBORDER);
    m_wndProgress.MoveWindow(r.left + width + 2 * b, r.top, r.right - (r.left + width + 2 * b), r.Height());
    m_wndProgressCaption.MoveWindow(r.left + 2 * b, r.top + b, width, r.bottom - r.top - b);
    // Range, step and a reset to low, so each run starts empty whatever the previous one reached.
    m_wndProgress.SetRange32(low, high);
    m_wndProgress.SetStep(step);
    m_wndProgress.SetPos(low);
    m_wndProgress.ShowWindow(SW_SHOWNA);
    m_wndProgressCaption.ShowWindow(SW_SHOWNA);
    m_wndProgressCaption.SetWindowText(caption);
    m_bProgressShown = TRUE;
}

// One step per item; the caption is shown again at each step.
void CMainFrame::StepProgress()
{
    m_wndProgress.StepIt();
    m_wndProgressCaption.ShowWindow(SW_SHOWNA);
}

// Hides both and clears m_bProgressShown; range and position stay until the next LayoutProgress.
void CMainFrame::EndProgress()
{
    m_wndProgress.ShowWindow(SW_HIDE);
    m_wndProgressCaption.ShowWindow(SW_HIDE);
    m_bProgressShown = FALSE;
}
