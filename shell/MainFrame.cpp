/*
 * Builds and runs the program's main MDI frame. It holds a status bar with a progress bar and
 * caption, a menu bar, the tool bars listed in kToolBars, and the docking panes listed in
 * kPaneOrder, each hosting a window made here or by its manager. OnCreate builds these in order
 * and then loads the saved bar state and settings; OnDestroy saves them back through
 * SaveFrameState. Commands go first to the audio and notes managers, then to each pane window,
 * then to the tab client, and last to the frame's own map. m_bShowProperties and m_bShowLayerPane
 * record whether the user wants those panes, and are kept by the pane notifications, ShowPane and
 * HidePane.
 */
#include "shell/MainFrame.h"

#include "shell/AudioManager.h"
#include "shell/CalendarDlg.h"
#include "shell/LayersPane.h"
#include "shell/LinksPane.h"
#include "shell/TaskPanelPane.h"
#include "shell/NotesMgr.h"
#include "shell/SelectLanguageDlg.h"
#include "shell/Settings.h"
#include "shell/VantrelApp.h"
#include "View/CatView.h"
#include "projects/CatManager.h"
#include "projects/CatManagerPane.h"
#include "projects/CatalogueFolder.h"
#include "projects/CatalogueOb.h"
#include "projects/ItemPropsPane.h"
#include "projects/ProjManagerPane.h"
#include "View/ChildHostWnd.h"
#include "View/HyperFrame.h"
#include "View/ToolbarPreviewView.h"
#include "View/ViewPropertyDialog.h"
#include "objects/ViewSettings.h"
#include "platform/gdi/Dc.h"
#include "platform/sys/Shell.h"
#include "platform/sys/snarel/Snarel.h"
#include "platform/toolkit/XTPCommandBars.h"
#include "platform/toolkit/XTPIconStore.h"
#include "platform/toolkit/XTPPaintManager.h"
#include "platform/toolkit/XTPToolBar.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TestScript.h"

#include <algorithm>

#include <unistd.h>

IMPLEMENT_DYNCREATE(CMainFrame, CXTPMDIFrameWnd)

namespace {

// Whether a bar ends with the button that lists the controls that do not fit.
enum class ExpandButton { Default, Shown, Hidden };

// One tool bar: its title (translated when the bar is made), where it docks, the resource it
// loads, and its expand button.
struct ToolBarRow {
    LPCTSTR title;
    BarDockPosition position;
    UINT resourceId;
    ExpandButton expand;
};

// The order is fixed: command CmdToolBarFirst + i toggles row i, and kPlacements names rows by
// index.
constexpr ToolBarRow kToolBars[] = {
    {"Standard", BarTop, 128, ExpandButton::Default},     {"View", BarTop, 249, ExpandButton::Default},
    {"Object", BarLeft, 167, ExpandButton::Hidden},       {"Format", BarTop, 247, ExpandButton::Shown},
    {"Layout", BarTop, 27908, ExpandButton::Hidden},      {"Layer", BarLeft, 28564, ExpandButton::Hidden},
    {"InkInput", BarLeft, 269, ExpandButton::Shown},      {"Ink", BarLeft, 273, ExpandButton::Shown},
    {"Ample", BarLeft, 278, ExpandButton::Hidden},        {"Audio", BarTop, 371, ExpandButton::Hidden},
    {"Peak Meter", BarTop, 386, ExpandButton::Hidden},    {"Pens", BarLeft, 275, ExpandButton::Hidden},
};

struct PaneRow {
    UINT id;
    LPCTSTR title;
};

// In icon order.
constexpr PaneRow kPanes[] = {
    {PaneCatalog, "Catalog Manager\nCatalog"},
    {PaneProject, "Project Manager\nProject"},
    {PaneProperties, "Properties\nProperties"},
    {PaneLayers, "Layers\nLayers"},
    {PaneMark, "Markpane\nMarkpane"},
    {PaneTasks, "Tasks\nTasks"},
    {PaneLearning, "Learning Center\nLearning Center"},
};

// First-start arrangement: a bar docked beside (right of) or below another, by table index.
struct Placement {
    // Index into kToolBars of the bar to place.
    int bar;
    // Index of the bar it goes next to.
    int other;
    // true adds the other bar's width to its offset, false adds its height, as for bars docked at
    // the left.
    bool beside;
};

// Entries run in order, so a bar placed by an earlier entry, such as InkInput, can be the anchor
// of a later one, such as Ink.
constexpr Placement kPlacements[] = {
    {1, 0, true}, {4, 3, true}, {10, 9, true},                                  // View, Layout, Peak Meter
    {6, 2, false}, {7, 6, false}, {11, 7, false}, {8, 11, false}, {5, 8, false}, // InkInput .. Layer
};

constexpr UINT kPaneIcons = 199;
constexpr UINT kPaneToolBarIcons[] = {28584, 23008, 28567, 1006, 28585, 275, 371};

constexpr UINT kHiddenCommands[] = {57606, 57639, 57872, 59393, 60433, 60579, 60451, 60463, 32825,
                                    32801, 33891, 57650, 57651, 57649, 33888, 33889, 33890, 28615,
                                    28616, 28617, 28618, 28624, 28619, 28620, 28621, 28622, 28623};

constexpr ThemeRow kThemes[] = {
    {33967, 1, 0, 1},
    {33958, 1, 0, 0},
    {33964, 5, 2, 2},
    {33966, 6, 1, 3},
};

// Both the bar options and the bar state are read in LoadFrameState and written in SaveFrameState
// under this key.
constexpr LPCTSTR kBarState = "CommandBars\\Default\\";
constexpr LPCTSTR kLayoutName = "Default";
constexpr UINT CmdCloseAll = 34032, CmdTogglePosition = 34031;

// Only these panes have a window class of their own. The rest get a plain CWnd, unless a manager
// made their window first.
std::unique_ptr<CWnd> NewPaneWindow(UINT paneId)
{
    if (paneId == PaneTasks)
        return std::make_unique<CTaskPanelPane>();
    if (paneId == PaneLearning)
        return std::make_unique<CLinksPane>();
    if (paneId == PaneLayers)
        return std::make_unique<CLayersPane>();
    if (paneId == PaneProperties)
        return std::make_unique<CChildHostWnd>();
    return std::make_unique<CWnd>();
}

// The pane's position in kPaneOrder, which also indexes m_paneWindows; -1 for an id not in it.
int PaneIndex(UINT paneId)
{
    for (size_t i = 0; i < CMainFrame::kPaneOrder.size(); ++i)
        if (CMainFrame::kPaneOrder[i] == paneId)
            return static_cast<int>(i);
    return -1;
}

// Ends every dialog that runs its own loop in front of the main window; TRUE when there was one.
BOOL CancelRunningDialogs(HWND main)
{
    BOOL cancelled = FALSE;
    // Both the top-level windows, from the first in Z order, and the frame's own children are
    // walked. Only windows with a permanent MFC object can be recognised as dialogs.
    for (HWND first : {::GetWindow(main, GW_HWNDFIRST), ::GetWindow(main, GW_CHILD)})
        for (HWND w = first; w; w = ::GetWindow(w, GW_HWNDNEXT)) {
            auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(w));
            // WF_MODALLOOP marks a dialog inside its modal loop; EndDialog with IDCANCEL lets that
            // loop return.
            if (w != main && dialog && (dialog->m_nFlags & WF_MODALLOOP)) {
                dialog->EndDialog(IDCANCEL);
                cancelled = TRUE;
            }
        }
    return cancelled;
}

// The panes' first width, before the user sizes them: the Properties grid then shows a shape's
// longest name and value side by side in a window's own font instead of cutting them.
int FirstPaneWidth()
{
    // The list's place in the pane, the splitter and the text's paddings, the scroll bar.
    constexpr int Chrome = 48;
    // Measured on the screen, which has a window's font: the frame's own DC would have its
    // window-sized picture made and filled before the frame takes its size.
    CClientDC dc(nullptr);
    int name = 0;
    // The wider of the two longest property names in the screen font.
    for (const char* longName : {"Background Colour", "Foreground Colour"})
        name = std::max(name, dc.GetTextExtent(longName).cx);
    // A creation date and time, the longest value.
    const int value = dc.GetTextExtent("00.00.0000 00:00:00").cx;
    // Example: names measuring 110 pixels and a value measuring 120 give 278; the result is at
    // least 200 in any case.
    return std::max(200, name + value + Chrome);
}

} // namespace

BEGIN_MESSAGE_MAP(CMainFrame, CXTPMDIFrameWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_COMMAND(23038, OnViewCatalog)
    ON_UPDATE_COMMAND_UI(23038, OnUpdateViewCatalog)
    ON_COMMAND(CmdToggleCatalogLock, OnToggleCatalogLock)
    ON_UPDATE_COMMAND_UI(CmdToggleCatalogLock, OnUpdateToggleCatalogLock)
    ON_COMMAND_RANGE(33968, 33969, OnShowPaneCommand)
    ON_COMMAND_RANGE(28573, 28574, OnShowPaneCommand)
    ON_COMMAND_RANGE(28567, 28569, OnLayoutSplitButton)
    ON_UPDATE_COMMAND_UI_RANGE(28567, 28569, OnUpdateLayoutSplitButton)
    ON_COMMAND_RANGE(60416, 60416, OnShowPaneCommand)
    ON_COMMAND(23033, OnViewProjectManager)
    ON_UPDATE_COMMAND_UI(23033, OnUpdateTogglePane)
    ON_COMMAND(33918, OnViewProperties)
    ON_UPDATE_COMMAND_UI(33918, OnUpdateViewProperties)
    ON_UPDATE_COMMAND_UI(60441, OnUpdateLayersManager)
    ON_COMMAND(34042, OnViewLearningCenter)
    ON_UPDATE_COMMAND_UI(34042, OnUpdateTogglePane)
    ON_COMMAND(34043, OnViewTaskpane)
    ON_UPDATE_COMMAND_UI(34043, OnUpdateTogglePane)
    ON_COMMAND(34037, OnViewMark)
    ON_UPDATE_COMMAND_UI(34037, OnUpdateTogglePane)
    ON_COMMAND(CmdIterateWorksheet, OnIterateWorksheet)
    ON_UPDATE_COMMAND_UI(CmdIterateWorksheet, OnUpdateIterateWorksheet)
    ON_COMMAND_RANGE(CmdToolBarFirst, CmdToolBarLast, OnToggleToolBar)
    ON_UPDATE_COMMAND_UI_RANGE(CmdToolBarFirst, CmdToolBarLast, OnUpdateToggleToolBar)
    ON_COMMAND_RANGE(33967, 33967, OnTheme)
    ON_COMMAND_RANGE(33958, 33958, OnTheme)
    ON_COMMAND_RANGE(33964, 33964, OnTheme)
    ON_COMMAND_RANGE(33966, 33966, OnTheme)
    ON_UPDATE_COMMAND_UI(33967, OnUpdateTheme)
    ON_UPDATE_COMMAND_UI(33958, OnUpdateTheme)
    ON_UPDATE_COMMAND_UI(33964, OnUpdateTheme)
    ON_UPDATE_COMMAND_UI(33966, OnUpdateTheme)
    ON_COMMAND(33888, OnSupport)
    ON_COMMAND(33889, OnUpdateCenter)
    ON_COMMAND(33890, OnHomepage)
    ON_COMMAND(57667, OnHelpContents)
    ON_COMMAND(57670, OnHelpContents)
    ON_COMMAND(CmdTogglePosition, OnToggleTabPosition)
    ON_COMMAND(CmdCloseAll, OnCloseAll)
    ON_COMMAND(35001, OnCustomize)
    ON_COMMAND(32804, OnOptions)
    ON_COMMAND(CSelectLanguageDlg::CmdSelectLanguage, OnSelectLanguage)
    ON_COMMAND(32824, OnCalendar)
    ON_UPDATE_COMMAND_UI(32824, OnUpdateCalendar)
    ON_MESSAGE(WM_TABCONTEXTMENU, OnTabContextMenu)
    ON_MESSAGE(WM_NOTESREFRESH, OnNotesRefresh)
    ON_MESSAGE(WM_DOCKINGPANENOTIFY, OnDockingPaneNotify)
    ON_MESSAGE(WM_XTP_CREATECOMMANDBAR, OnCreateCommandBar)
    ON_MESSAGE(WM_XTP_CREATECONTROL, OnCreateControl)
END_MESSAGE_MAP()

CMainFrame::CMainFrame() { SetHook(static_cast<DWORD>(gettid()), static_cast<DWORD>(getpid())); }

CMainFrame::~CMainFrame()
{
    // Releases the hook set by the constructor, the audio and the notes manager; the global main
    // frame is cleared only while it still points at this frame.
    UnHook();
    ReleaseAudio();
    delete m_pNotesMgr;
    if (GetMainFrame() == this)
        SetMainFrame(nullptr);
}

// Themes 1 to 3 pick their own row, and any other value, 0 included, picks row 0; ThemeOf(5) gives
// kThemes[0].
const ThemeRow& CMainFrame::ThemeOf(int theme) { return kThemes[theme >= 1 && theme <= 3 ? theme : 0]; }

int CMainFrame::OnCreate(LPCREATESTRUCT cs)
{
    if (CXTPMDIFrameWnd::OnCreate(cs) == -1)
        return -1;
    EnableDocking(CBRS_ALIGN_ANY | CBRS_FLOAT_MULTI);
    static const UINT indicators[] = {ID_SEPARATOR};
    // The status bar has a single indicator pane; that pane's rectangle places the progress bar
    // and its caption, which are children of the status bar.
    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicators(indicators, 1))
        return -1;
    if (!m_pAudioManager)
        m_pAudioManager = new CAudioManager;
    if (!m_pNotesMgr)
        m_pNotesMgr = new CNotesMgr;
    CRect pane;
    m_wndStatusBar.GetItemRect(0, &pane);
    m_wndProgress.Create(WS_CHILD, pane, &m_wndStatusBar, 1);
    m_wndProgressCaption.Create("", WS_CHILD, pane, &m_wndStatusBar, 0xFFFF);
    // The caption uses the status bar's font.
    m_wndProgressCaption.SendMessage(WM_SETFONT, m_wndStatusBar.SendMessage(WM_GETFONT));
    // Bars come before the panes, and LoadFrameState runs last, so the saved state applies to bars
    // and panes that already exist.
    if (!CreateBars())
        return -1;
    CreateAudioControls();
    InstallScriptedMenuPicks();
    m_wndTabClient.Attach(this);
    CreatePanes();
    LoadFrameState();
    return 0;
}

BOOL CMainFrame::CreateBars()
{
    // Theme 1 applies while the bars are made; LoadFrameState applies the saved theme afterwards.
    CXTPPaintManager::SetTheme(1);
    CXTPCommandBars* bars = InitCommandBars();
    bars->EnableDocking();
    // The menu bar stands for the frame's menu, also while a document window is active.
    HMENU frameMenu = ::GetMenu(m_hWnd);
    CXTPMenuBar* menuBar = bars->SetMenu(GetLanguageText("Menu Bar"), CVantrelApp::IdMainFrame);
    if (!menuBar)
        return FALSE;
    menuBar->SetBarFlags(BarFlagSubMenuIds);
    // The old menu handle, read before the menu bar replaced it, is destroyed only once the menu
    // bar exists; a failed SetMenu keeps it.
    if (frameMenu)
        ::DestroyMenu(frameMenu);
    for (const ToolBarRow& row : kToolBars) {
        CXTPToolBar* bar = bars->Add(GetLanguageText(row.title), row.position);
        if (!bar || !bar->LoadToolBar(row.resourceId))
            return FALSE;
        // Default leaves the bar's flags as loaded; Shown passes BarFlagShowExpandButton in the
        // first argument and Hidden in the second.
        if (row.expand != ExpandButton::Default)
            bar->SetBarFlags(row.expand == ExpandButton::Shown ? BarFlagShowExpandButton : 0,
                             row.expand == ExpandButton::Hidden ? BarFlagShowExpandButton : 0);
    }
    // Runs once all bars are loaded, since each placement needs both of its bars.
    ArrangeToolBars();
    for (UINT id : kPaneToolBarIcons)
        bars->GetIconStore()->SetIcons(id);
    bars->HideCommands(kHiddenCommands, static_cast<int>(std::size(kHiddenCommands)));
    return TRUE;
}

// Command ids CmdToolBarFirst to CmdToolBarLast map one to one onto kToolBars, so a new bar needs
// a new id or this fails to compile.
static_assert(CMainFrame::CmdToolBarLast - CMainFrame::CmdToolBarFirst + 1 == std::size(kToolBars));

CXTPToolBar* CMainFrame::ToolBarOfCommand(UINT id) const
{
    CXTPCommandBars* bars = GetCommandBars();
    // Example: CmdToolBarFirst + 3 gives the bar loaded from resource 247, the Format bar; ids
    // outside the range give null.
    return bars && id >= CmdToolBarFirst && id <= CmdToolBarLast ? bars->GetToolBar(kToolBars[id - CmdToolBarFirst].resourceId)
                                                                 : nullptr;
}

void CMainFrame::OnToggleToolBar(UINT id)
{
    if (CXTPToolBar* bar = ToolBarOfCommand(id))
        bar->SetVisible(!bar->IsVisible());
}

void CMainFrame::OnUpdateToggleToolBar(CCmdUI* cmdUI)
{
    CXTPToolBar* bar = ToolBarOfCommand(cmdUI->m_nID);
    // Disabled when the bar is not found, checked while it is visible.
    cmdUI->Enable(bar != nullptr);
    cmdUI->SetCheck(bar && bar->IsVisible() ? 1 : 0);
}

void CMainFrame::ArrangeToolBars()
{
    CXTPCommandBars* bars = GetCommandBars();
    for (const Placement& place : kPlacements) {
        // The layout is recalculated before each placement, so the anchor's rectangle reflects the
        // docking done by earlier entries.
        RecalcLayout();
        CXTPToolBar* bar = bars->GetToolBar(kToolBars[place.bar].resourceId);
        CXTPToolBar* other = bars->GetToolBar(kToolBars[place.other].resourceId);
        if (!bar || !other)
            continue;
        CRect rect;
        other->GetWindowRect(&rect);
        // Example: View beside Standard, with Standard at offset 0 and 300 pixels wide, is docked
        // at offset 300 in Standard's row.
        const int offset = other->m_nOffset + (place.beside ? rect.Width() : rect.Height());
        bars->DockToolBar(bar, other->GetPosition(), other->m_nRow, offset);
    }
}

void CMainFrame::CreatePanes()
{
    m_paneManager.InstallDockingPanes(this);
    m_paneManager.SetTheme(1);
    // The project manager code fills the Project and Mark slots, and CreateCataloguePane fills the
    // Catalog slot; the loop below then makes only the windows still missing.
    CreateProjectPanes(m_paneWindows[static_cast<size_t>(PaneIndex(PaneProject))],
                       m_paneWindows[static_cast<size_t>(PaneIndex(PaneMark))]);
    CreateCataloguePane();
    CXTPDockingPane* first = nullptr;
    // Every pane starts docked at the right, at the width FirstPaneWidth computes and a height of
    // 100.
    const CRect paneRect(0, 0, FirstPaneWidth(), 100);
    for (size_t i = 0; i < kPaneOrder.size(); ++i) {
        CXTPDockingPane* pane = m_paneManager.CreatePane(kPaneOrder[i], paneRect, PaneDockRight);
        if (!m_paneWindows[i]) {
            m_paneWindows[i] = NewPaneWindow(kPaneOrder[i]);
            const BOOL properties = kPaneOrder[i] == PaneProperties;
            // The Properties window is created with no class name and the others as STATIC
            // windows; all start as hidden children until a pane attaches them.
            m_paneWindows[i]->Create(properties ? nullptr : "STATIC", "", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                                     CRect(), this, 0);
        }
        // Every pane after the first is attached as a tab to the first, so without a saved layout
        // they form one tabbed group.
        if (first)
            m_paneManager.AttachAsTab(pane, first);
        else
            first = pane;
    }
    // Property dialogs are hosted in the Properties pane window, and whether they are modal comes
    // from the settings.
    GetViewSettings().m_propertyHostWnd = GetPaneWindow(PaneProperties);
    GetViewSettings().m_propertyDialogFlag = GetPropertiesModal();
    InstallPropertyPane();
    m_pLayout.reset(m_paneManager.NewLayout());
    // A saved layout replaces the default arrangement; without one the default stays.
    if (m_pLayout->Load(kLayoutName))
        m_paneManager.ApplyLayout(m_pLayout.get());
    m_paneManager.ReadLayout(m_pLayout.get());
    // Titles are set after the layout is applied, so each pane shows its translated title whatever
    // the layout loaded.
    for (const PaneRow& row : kPanes)
        if (CXTPDockingPane* pane = m_paneManager.FindPane(row.id))
            pane->SetTitle(GetLanguageText(row.title));
    // The Layers pane starts closed whatever the layout says; the Layers Manager command opens it
    // for an edited page.
    m_paneManager.ClosePane(PaneLayers);
    UINT ids[std::size(kPanes)];
    for (size_t i = 0; i < std::size(kPanes); ++i)
        ids[i] = kPanes[i].id;
    // The ids follow kPanes, whose order matches the icons in the kPaneIcons strip.
    m_paneManager.SetIcons(kPaneIcons, ids, static_cast<int>(std::size(ids)), RGB(0, 255, 0));
}

// The catalogues live in the folder of the settings; pages offer their objects as entries.
void CMainFrame::CreateCataloguePane()
{
    // These hooks are set before the pane is made; the pane shower finds the frame through
    // GetMainFrame only when it is called.
    SetCatalogueFolderSource(GetCatalogFolder);
    CCatView::SetEntryMaker(CCatalogueOb::OfferFromPage);
    CCatManager::SetPaneShower([] {
        if (CMainFrame* frame = GetMainFrame())
            frame->ShowCatalogPane();
    });
    auto& window = m_paneWindows[static_cast<size_t>(PaneIndex(PaneCatalog))];
    // A window made by an earlier call is kept.
    if (window)
        return;
    auto pane = std::make_unique<CCatManagerPane>();
    // A pane that fails to create is dropped, and the slot stays empty for the pane loop to fill
    // with a plain window.
    if (pane->Create(AfxRegisterWndClass(0), "", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(), this, 0))
        window = std::move(pane);
}

CCatManager* CMainFrame::GetCatManager() const
{
    CCatManagerPane* pane = GetCatalogPane();
    return pane ? pane->GetCatManager() : nullptr;
}

void CMainFrame::LoadFrameState()
{
    GetCommandBars()->LoadOptions(kBarState);
    GetCommandBars()->LoadBarState(kBarState, FALSE);
    // The theme and both pane wishes come from the program settings.
    SetTheme(GetSettingInt(Setting::Theme));
    m_bShowLayerPane = GetSettingInt(Setting::ShowLayerPane) != 0;
    m_bShowProperties = GetSettingInt(Setting::ShowProperties) != 0;
}

// Kept as the user left it; a settings file held since start-up refuses these writes.
void CMainFrame::SaveFrameState()
{
    CWinApp* app = AfxGetApp();
    // Documents open when the close began still count after OnClose closed them, through
    // m_bClosedWithDocuments.
    const BOOL documents = m_bClosedWithDocuments || m_wndTabClient.GetItemCount() > 0;
    app->WriteProfileInt("Settings", "OpenLastDoc", documents ? 1 : 0);
    app->WriteProfileInt("Settings", "Theme", m_nTheme);
    // The pane wishes are written before the panes are closed below, since those closes can clear
    // the flags through the pane notifications.
    app->WriteProfileInt("Settings", "ShowLayerPane", m_bShowLayerPane);
    app->WriteProfileInt("Settings", "ShowProperties", m_bShowProperties);
    if (m_pLayout) {
        // Layers and Properties are saved closed in the layout, so neither reopens from it at the
        // next start; their own settings decide instead.
        m_paneManager.ClosePane(PaneLayers);
        m_paneManager.ClosePane(PaneProperties);
        m_paneManager.ReadLayout(m_pLayout.get());
        m_pLayout->Save(kLayoutName);
        // Released once saved, so the layout is saved a single time.
        m_pLayout.reset();
    }
    GetCommandBars()->SaveOptions(kBarState);
    GetCommandBars()->SaveBarState(kBarState);
}

// Closing the program closes its documents before the window goes; whether there were any is
// noted first, so that the most recent one comes back at the next start.
void CMainFrame::OnClose()
{
    // Closing under a running dialog would destroy the windows whose code waits for it: the
    // dialogs are cancelled and the close comes back once their callers have returned.
    if (CancelRunningDialogs(m_hWnd)) {
        PostMessage(WM_CLOSE);
        return;
    }
    // Noted before the base class closes the documents, after which the count is 0.
    m_bClosedWithDocuments = AfxGetApp()->GetOpenDocumentCount() > 0;
    CXTPMDIFrameWnd::OnClose();
}

void CMainFrame::OnDestroy()
{
    // The calendar window is destroyed before the frame saves its state.
    if (m_pCalendar && m_pCalendar->m_hWnd)
        m_pCalendar->DestroyWindow();
    m_wndTabClient.SyncTabs();
    SaveFrameState();
    // Cleared only while it still names the Properties window, so views stop using a window that
    // is about to be destroyed.
    if (GetViewSettings().m_propertyHostWnd == GetPaneWindow(PaneProperties))
        GetViewSettings().m_propertyHostWnd = nullptr;
    CXTPMDIFrameWnd::OnDestroy();
    m_wndTabClient.Detach();
}

BOOL CMainFrame::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    // Managers come first: a command the audio or notes manager handles reaches neither the panes
    // nor the frame.
    CCmdTarget* managers[] = {m_pAudioManager, m_pNotesMgr};
    for (CCmdTarget* target : managers)
        if (target && target->OnCmdMsg(id, code, extra, handlerInfo))
            return TRUE;
    // Each pane window sees every routed command, update requests included; the Layers pane uses
    // this to follow the active page.
    for (const auto& window : m_paneWindows)
        if (window && window->OnCmdMsg(id, code, extra, handlerInfo))
            return TRUE;
    if (m_wndTabClient.m_hWnd && m_wndTabClient.OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    return CXTPMDIFrameWnd::OnCmdMsg(id, code, extra, handlerInfo);
}

// A command of the menus, the bars or a shortcut first ends the in-place text edit on the
// active page and the Properties pane's row editor as a click elsewhere does, so that saving,
// printing or closing takes the typed text; the edit commands go to the page's edit itself.
BOOL CMainFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Control notifications (lParam set) and commands during a modal state pass straight on.
    if (lParam || InModalState())
        return CXTPMDIFrameWnd::OnCommand(wParam, lParam);
    auto* host = dynamic_cast<CChildHostWnd*>(GetPaneWindow(PaneProperties));
    if (auto* properties = host ? dynamic_cast<CViewPropertyDialog*>(host->GetChild()) : nullptr)
        properties->EndEdit();
    auto* child = dynamic_cast<CHyperFrame*>(MDIGetActive());
    // A command the active page's text edit takes goes no further.
    if (child && child->OfferCommandToTextEdits(LOWORD(wParam)))
        return TRUE;
    return CXTPMDIFrameWnd::OnCommand(wParam, lParam);
}

LRESULT CMainFrame::OnDockingPaneNotify(WPARAM action, LPARAM lParam)
{
    auto* pane = reinterpret_cast<CXTPDockingPane*>(lParam);
    if (!pane)
        return 0;
    if (action == PaneAction_Showing) {
        // A pane that already hosts a window is left as it is.
        if (pane->GetHostedWindow())
            return TRUE;
        CWnd* window = GetPaneWindow(pane->GetID());
        // Panel panes and the Layers pane attach themselves, the Layers pane for the active edited
        // page; any other window is attached directly.
        if (auto* panel = dynamic_cast<CPanelPane*>(window))
            panel->AttachToPane(pane);
        else if (auto* layers = dynamic_cast<CLayersPane*>(window))
            layers->AttachToPane(pane, nullptr);
        else if (window)
            pane->Attach(window);
        // Showing a pane sets the wish for Properties or Layers only when that pane is the one
        // shown; closing below clears only the closing pane's wish.
        m_bShowProperties = m_bShowProperties || pane->GetID() == PaneProperties;
        m_bShowLayerPane = m_bShowLayerPane || pane->GetID() == PaneLayers;
        ApplyPaneTheme();
        return TRUE;
    }
    if (action == PaneAction_Closing) {
        m_bShowProperties = m_bShowProperties && pane->GetID() != PaneProperties;
        m_bShowLayerPane = m_bShowLayerPane && pane->GetID() != PaneLayers;
    }
    return 0;
}

void CMainFrame::ApplyPaneTheme()
{
    const int theme = m_paneManager.GetCurrentTheme();
    for (UINT id : {PaneCatalog, PaneProject, PaneProperties}) {
        CWnd* window = GetPaneWindow(id);
        if (!window || !window->m_hWnd)
            continue;
        // Themes 0 and 2 add a border, theme 1 adds a static edge, and any other theme removes
        // both; only the Catalog, Project and Properties windows change.
        if (theme == 0 || theme == 2)
            window->ModifyStyle(0, WS_BORDER, SWP_FRAMECHANGED);
        else if (theme == 1)
            window->ModifyStyleEx(0, WS_EX_STATICEDGE, SWP_FRAMECHANGED);
        else {
            window->ModifyStyle(WS_BORDER, 0, SWP_FRAMECHANGED);
            window->ModifyStyleEx(WS_EX_STATICEDGE, 0, SWP_FRAMECHANGED);
        }
    }
}

CWnd* CMainFrame::GetPaneWindow(UINT paneId) const
{
    int index = PaneIndex(paneId);
    return index < 0 ? nullptr : m_paneWindows[static_cast<size_t>(index)].get();
}

CCatManagerPane* CMainFrame::GetCatalogPane() const
{
    return dynamic_cast<CCatManagerPane*>(GetPaneWindow(PaneCatalog));
}

CProjManagerPane* CMainFrame::GetProjManagerPane() const
{
    return dynamic_cast<CProjManagerPane*>(GetPaneWindow(PaneProject));
}

CLayersPane* CMainFrame::GetLayersPane() const { return dynamic_cast<CLayersPane*>(GetPaneWindow(PaneLayers)); }

CItemPropsPane* CMainFrame::GetItemPropsPane() const
{
    return dynamic_cast<CItemPropsPane*>(GetPaneWindow(PaneMark));
}

CTaskPanelPane* CMainFrame::GetTaskPanelPane() const
{
    return dynamic_cast<CTaskPanelPane*>(GetPaneWindow(PaneTasks));
}

// The toolkit asks for a pane's window only the first time; showing the pane again must still
// note the wish for the Properties and Layers panes.
void CMainFrame::ShowPane(UINT paneId)
{
    m_paneManager.ShowPane(paneId);
    m_bShowProperties = m_bShowProperties || paneId == PaneProperties;
    m_bShowLayerPane = m_bShowLayerPane || paneId == PaneLayers;
}

void CMainFrame::HidePane(UINT paneId)
{
    // The wishes are saved and restored around the close, so hiding a pane in code leaves what is
    // saved at exit unchanged.
    const BOOL properties = m_bShowProperties, layers = m_bShowLayerPane;
    m_paneManager.ClosePane(paneId);
    m_bShowProperties = properties;
    m_bShowLayerPane = layers;
}

BOOL CMainFrame::IsPaneOpen(UINT paneId) const
{
    CXTPDockingPane* pane = m_paneManager.FindPane(paneId);
    return pane && !pane->IsClosed();
}

void CMainFrame::TogglePane(UINT paneId)
{
    if (IsPaneOpen(paneId))
        m_paneManager.ClosePane(paneId);
    else
        ShowPane(paneId);
}

namespace {

bool BarHolds(const CXTPCommandBar* bar, UINT command)
{
    // Searches the bar's controls and, recursively, each control's sub-bar, so commands inside
    // drop-downs are found.
    const CXTPControlList* controls = bar ? bar->GetControls() : nullptr;
    for (int i = 0; controls && i < controls->GetCount(); ++i) {
        const CXTPControl* control = controls->GetAt(i);
        if (control->GetID() == command || BarHolds(control->GetCommandBar(), command))
            return true;
    }
    return false;
}

// A command that only a tool bar offers is picked by pressing its button, when enabled.
bool PressButton(CXTPCommandBar* bar, unsigned command)
{
    CXTPControl* control = bar && bar->GetControls() ? bar->GetControls()->FindControl(command) : nullptr;
    if (!control || !control->GetEnabled())
        return false;
    control->OnExecute();
    return true;
}

bool PressToolBarButton(CXTPCommandBars* bars, unsigned command)
{
    // The first bar that holds an enabled button for the command wins.
    for (int i = 0; i < bars->GetCount(); ++i)
        if (PressButton(bars->GetAt(i), command))
            return true;
    return false;
}

// A scripted menu pick: the command goes to the frame as from its drop-down.
bool PickFromMenuBar(unsigned command)
{
    CMainFrame* frame = GetMainFrame();
    // Print preview offers its commands on a bar of its own.
    auto* preview = frame ? dynamic_cast<CToolbarPreviewView*>(frame->GetDlgItem(AFX_IDW_PANE_FIRST)) : nullptr;
    if (preview)
        return PressButton(&preview->GetCommandBar(), command);
    CXTPCommandBars* bars = frame ? frame->GetCommandBars() : nullptr;
    if (!bars)
        return false;
    // A command that no menu holds is pressed on a tool bar instead; the pick fails when no bar
    // has it enabled.
    if (!BarHolds(bars->GetMenuBar(), command))
        return PressToolBarButton(bars, command);
    // Posted rather than run here, so the pick returns before the command runs.
    frame->PostMessage(WM_COMMAND, command);
    return true;
}

} // namespace

// From here on, scripted menu picks go through PickFromMenuBar.
void CMainFrame::InstallScriptedMenuPicks() { UiTestScript::SetMenuCommandPicker(PickFromMenuBar); }
