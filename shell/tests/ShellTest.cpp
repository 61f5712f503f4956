// The application shell started for real on the offscreen display: start-up and its failure
// paths, the frame's panes, routing and saved state, the text lookup, the tips file and the
// game started from the Info box.
#include "shell/AboutDlg.h"
#include "shell/AudioManager.h"
#include "shell/MainFrame.h"
#include "shell/NotesMgr.h"
#include "projects/ProjManager.h"
#include "projects/ProjManagerPane.h"
#include "projects/ProjOb.h"
#include "shell/Settings.h"
#include "shell/SplashDlg.h"
#include "shell/VantrelApp.h"

#include "UiFixture.h"
#include "View/HyperTextEdit.h"
#include "View/HyperView.h"
#include "View/MyView.h"
#include "objects/kinds/BorderOb.h"
#include "objects/kinds/TextGen.h"
#include "platform/sys/ShellLauncher.h"
#include "platform/media/Acm.h"
#include "platform/toolkit/XTPCommandBars.h"
#include "platform/toolkit/XTPControl.h"
#include "platform/toolkit/XTPToolBar.h"
#include "platform/sys/parlex/Parlex.h"
#include "platform/toolkit/XTPPaintManager.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/Document.h"
#include "res/ProgramResources.h"

#include <QApplication>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The grid command is used because both the view and the claiming audio manager handle it, which
// shows which of them receives it first.
constexpr UINT kClaimedCommand = CHyperView::CmdGrid;

// An audio manager that takes the grid command, which the view handles too.
class CClaimingAudioManager : public CAudioManager {
public:
    // Counts how often the command reached the audio manager, so a test can tell it was not left
    // to the view.
    void OnClaimed() { ++claimed; }
    int claimed = 0;
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CClaimingAudioManager, CAudioManager)
    ON_COMMAND(kClaimedCommand, OnClaimed)
END_MESSAGE_MAP()

class CTestApp : public CVantrelApp {
public:
    // Switches that a test sets in configure before InitInstance runs, to make OLE or frame
    // loading fail.
    BOOL oleWorks = TRUE;
    BOOL frameLoads = TRUE;
    CClaimingAudioManager* audio = nullptr;
    int shownWhileLoading = 0; // top-level windows shown while the frame loads

protected:
    BOOL InitOle() override { return oleWorks; }
    CMainFrame* LoadMainFrame() override
    {
        // Visible top-level windows are counted just before the frame loads, which is how the
        // splash test sees whether a splash was showing.
        for (HWND w = ::GetWindow(::GetDesktopWindow(), GW_CHILD); w; w = ::GetWindow(w, GW_HWNDNEXT))
            shownWhileLoading += ::IsWindowVisible(w) ? 1 : 0;
        if (!frameLoads)
            return nullptr;
        auto* frame = new CMainFrame;
        // The claiming audio manager is put into the frame before LoadFrame, and the test keeps a
        // pointer to reach it afterwards.
        frame->m_pAudioManager = audio = new CClaimingAudioManager;
        // A frame whose LoadFrame fails gives NULL, the same result as a frame that does not load
        // at all.
        return frame->LoadFrame(IdMainFrame, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE) ? frame : nullptr;
    }
};

class ShellTest : public UiTest {
protected:
    static void SetUpTestSuite()
    {
        UiTest::SetUpTestSuite();
        // Program resources are registered once for the whole suite, before any application object
        // starts.
        RegisterProgramResources();
    }
    void SetUp() override
    {
        UiTest::SetUp();
        char pattern[] = "/tmp/vantrel-shell-XXXXXX";
        // Each test gets its own temporary home; pointing XDG_CONFIG_HOME there makes the program
        // read and write the settings file named by ProfilePath inside it.
        m_home = mkdtemp(pattern);
        setenv("XDG_CONFIG_HOME", m_home.c_str(), 1);
        fs::create_directories(m_home + "/Korvane");
        // A start-up time of 0 gives the splash no round of waiting, so ordinary tests start
        // without one.
        WriteProfile("[Settings]\nStartUpTime=0\n[Tip]\nStartUp=0\n");
    }
    void TearDown() override
    {
        // The application is stopped before the folder is removed, so whatever it writes at exit
        // still lands in an existing folder.
        Stop();
        fs::remove_all(m_home);
        UiTest::TearDown();
    }
    std::string ProfilePath() const { return m_home + "/Korvane/Vantrel Q8.ini"; }
    void WriteProfile(const std::string& text) const { std::ofstream(ProfilePath()) << text; }
    std::string ReadProfile() const
    {
        std::ifstream in(ProfilePath());
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    BOOL Start()
    {
        m_app = std::make_unique<CTestApp>();
        // configure runs on the fresh app before InitInstance, so each test can change the
        // start-up steps first.
        configure(*m_app);
        return m_app->InitInstance();
    }
    void Stop()
    {
        if (!m_app)
            return;
        // The main window is destroyed and detached before ExitInstance, as a closing program
        // would have done.
        if (CWnd* main = m_app->m_pMainWnd; main && main->m_hWnd)
            main->DestroyWindow();
        m_app->m_pMainWnd = nullptr;
        m_app->ExitInstance();
        m_app.reset();
    }

    // Runs the program's loop until `done`, for at most three seconds: sooner than the latest the
    // program waits for a main window that never shows.
    static bool PumpUntil(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            UiTestHook::PumpPending();
            // Qt's event queue is processed as well as the program's pending messages, so windows
            // can become visible during the wait.
            QApplication::processEvents();
        }
        return done();
    }

    // By default configure leaves the test app unchanged.
    std::function<void(CTestApp&)> configure = [](CTestApp&) {};
    std::string m_home;
    std::unique_ptr<CTestApp> m_app;
};

TEST_F(ShellTest, StartUpRegistersThreeTemplatesAndBuildsTheFrame)
{
    ASSERT_TRUE(Start());
    std::vector<CString> filters;
    for (POSITION pos = m_app->GetFirstDocTemplatePosition(); pos;) {
        CString filter;
        // filterExt gives each template's file extension, so the list reads back the registration
        // order.
        m_app->GetNextDocTemplate(pos)->GetDocString(filter, CDocTemplate::filterExt);
        filters.push_back(filter);
    }
    EXPECT_EQ(filters, (std::vector<CString>{".trn", ".prj", ".cat"}));
    CMainFrame* frame = GetMainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(m_app->m_pMainWnd, frame);
    EXPECT_EQ(frame->GetPaneManager()->GetPaneCount(), 7);
    EXPECT_TRUE(frame->GetPaneManager()->FindPane(PaneLayers)->IsClosed());
    EXPECT_FALSE(frame->GetPaneManager()->FindPane(PaneCatalog)->IsClosed());
    EXPECT_EQ(frame->GetTheme(), 2);
    EXPECT_EQ(frame->GetCommandBars()->GetCount(), 13) << "the menu bar and twelve tool bars";
    EXPECT_EQ(m_app->GetOpenDocumentCount(), 0) << "no empty document at start";
}

// The splash shows while the frame loads when its time gives at least one round of waiting.
TEST_F(ShellTest, TheSplashShowsOnlyForAStartUpTimeOfARoundOrMore)
{
    const std::pair<const char*, int> cases[] = {{"0", 0}, {"9", 0}, {"20", 1}};
    for (const auto& [time, shown] : cases) {
        // Rounds are start-up time over 10: 0 and 9 both give 0 rounds (9 / 10 = 0), and 20 gives
        // 2, so only that case shows the splash.
        WriteProfile(std::string("[Settings]\nStartUpTime=") + time + "\n[Tip]\nStartUp=0\n");
        ASSERT_TRUE(Start()) << time;
        EXPECT_EQ(m_app->shownWhileLoading, shown) << time;
        Stop();
    }
}

TEST_F(ShellTest, TheSplashAndTheInfoBoxLinkToTheMakersWebAddress)
{
    // Both dialogs are created modeless only to read their link controls, then destroyed.
    CSplashDlg splash;
    ASSERT_TRUE(splash.Create(CSplashDlg::IDD, nullptr));
    EXPECT_STREQ(splash.m_link.GetUrl(), "https://www.korvane.example/");
    splash.DestroyWindow();
    CAboutDlg about;
    ASSERT_TRUE(about.Create(CAboutDlg::IDD, nullptr));
    EXPECT_STREQ(about.m_link.GetUrl(), "https://www.korvane.example/");
    about.DestroyWindow();
}

TEST_F(ShellTest, AnOleFailureShowsMessage101AndEndsStartUp)
{
    configure = [](CTestApp& app) { app.oleWorks = FALSE; };
    // An answer is queued first so that the message box returns at once instead of waiting for a
    // click.
    UiTestHook::QueueMessageBoxAnswer(IDOK);
    const int boxes = UiTestHook::MessageBoxCount();
    EXPECT_FALSE(Start());
    EXPECT_EQ(UiTestHook::MessageBoxCount(), boxes + 1);
    EXPECT_NE(UiTestHook::LastMessageBoxText().find("OLE initialization failed"), std::string::npos);
    // Once OLE fails, no main frame is made.
    EXPECT_EQ(GetMainFrame(), nullptr);
}

TEST_F(ShellTest, AFrameThatCannotLoadEndsStartUpWithoutAMessage)
{
    configure = [](CTestApp& app) { app.frameLoads = FALSE; };
    const int boxes = UiTestHook::MessageBoxCount();
    EXPECT_FALSE(Start());
    // An unchanged box count shows that a frame that does not load ends start-up silently.
    EXPECT_EQ(UiTestHook::MessageBoxCount(), boxes);
}

TEST_F(ShellTest, TheAudioManagerGetsACommandBeforeTheView)
{
    ASSERT_TRUE(Start());
    // OnFileNew opens a document, which gives the frame an active view for the command to reach.
    m_app->OnFileNew();
    CMainFrame* frame = GetMainFrame();
    auto* view = dynamic_cast<CHyperView*>(frame->GetActiveFrame()->GetActiveView());
    ASSERT_NE(view, nullptr);
    const BOOL gridBefore = view->IsGridVisible();
    frame->SendMessage(WM_COMMAND, kClaimedCommand);
    EXPECT_EQ(m_app->audio->claimed, 1);
    // The grid state is unchanged, so the view never handled the command the audio manager took.
    EXPECT_EQ(view->IsGridVisible(), gridBefore);
}

// The level meter's bands start full and begin to fall once the main window shows them, not
// while the window is still being made.
TEST_F(ShellTest, TheLevelMeterFallsFromFullOnceTheWindowShows)
{
    ASSERT_TRUE(Start());
    CPeakMeterWnd& meter = m_app->audio->GetMeter();
    ASSERT_TRUE(meter.GetSafeHwnd());
    // While InitInstance returns the meter is not yet falling and its first band is still full;
    // only pumping the loop until the window shows starts it.
    EXPECT_FALSE(meter.IsRunning()) << "falling before the window shows";
    EXPECT_EQ(meter.GetBands().at(0).value, 100);
    EXPECT_TRUE(PumpUntil([&] { return meter.IsRunning(); })) << "not falling once the window shows";
}

// A command of the menus or the bars ends the text edit on the active page before it acts, as a
// click elsewhere does; an edit command acts on the typed text instead: Delete clears the
// selected characters, not the object.
TEST_F(ShellTest, AMainFrameCommandEndsTheTextEditOnTheActivePageFirst)
{
    ASSERT_TRUE(Start());
    m_app->OnFileNew();
    CMainFrame* frame = GetMainFrame();
    auto* view = dynamic_cast<CHyperView*>(frame->GetActiveFrame()->GetActiveView());
    ASSERT_NE(view, nullptr);
    auto* text = new CTextGen;
    CRect rect(100, 100, 300, 160);
    text->Init(view, &rect, TRUE);
    text->Text = "Hello";
    ASSERT_TRUE(view->AddObject(text, FALSE, TRUE));
    CHyperTextEdit& edit = view->GetTextEdit();
    ASSERT_TRUE(edit.BeginEdit(0, 0, text, VK_DELETE));
    // All five characters of the text are selected.
    edit.SetSel(0, 5);
    // Delete acts on the edit: the selection is cleared, while the edit and the object both
    // remain.
    frame->SendMessage(WM_COMMAND, CHyperView::CmdDelete);
    EXPECT_TRUE(edit.IsEditing());
    EXPECT_EQ(view->GetObjects().GetSize(), 1) << "the object was not deleted";
    // Typed characters replace the cleared selection, giving the text Fox.
    for (char c : std::string("Fox"))
        edit.SendMessage(WM_CHAR, static_cast<BYTE>(c), 1);
    // A command that is not an edit command ends the edit first, and the typed text is stored in
    // the object.
    frame->SendMessage(WM_COMMAND, kClaimedCommand);
    EXPECT_FALSE(edit.IsEditing());
    EXPECT_EQ(text->Text, CString("Fox"));
}

TEST_F(ShellTest, ThemePanesAndDocumentFlagSurviveARestart)
{
    ASSERT_TRUE(Start());
    CMainFrame* frame = GetMainFrame();
    // 33958 is the command the theme table below maps to theme 1.
    frame->SendMessage(WM_COMMAND, 33958);
    frame->SendMessage(WM_COMMAND, 34043);
    EXPECT_EQ(frame->GetTheme(), 1);
    m_app->OnFileNew();
    frame->GetTabClientWnd()->SyncTabs();
    Stop();
    // Stop writes the settings, so the file read back here is what the next start loads.
    const std::string saved = ReadProfile();
    EXPECT_NE(saved.find("Theme=1"), std::string::npos) << saved;
    EXPECT_NE(saved.find("OpenLastDoc=1"), std::string::npos) << saved;

    // The second start reads the saved file and restores theme and pane state from it.
    ASSERT_TRUE(Start());
    frame = GetMainFrame();
    EXPECT_EQ(frame->GetTheme(), 1);
    EXPECT_EQ(frame->GetPaneManager()->GetCurrentTheme(), 1);
    EXPECT_TRUE(frame->GetPaneManager()->FindPane(PaneTasks)->IsClosed());
}

// Records what an update handler says.
struct CheckProbe : CCmdUI {
    // Stays -1 until a handler calls SetCheck, so a command without a check handler is told apart
    // from an unchecked one.
    int checked = -1;
    BOOL enabled = TRUE;
    void SetCheck(int check) override { checked = check; }
    void Enable(BOOL on) override { enabled = on; }
};

int CheckOf(CMainFrame* frame, UINT id)
{
    CheckProbe probe;
    probe.m_nID = id;
    // FALSE is DoUpdate's flag for not disabling a command that has no handler, so enabled changes
    // only through a handler.
    probe.DoUpdate(frame, FALSE);
    return probe.checked;
}

TEST_F(ShellTest, ThemeCommandsSwitchAllTargetsAndTheCheckFollows)
{
    ASSERT_TRUE(Start());
    CMainFrame* frame = GetMainFrame();
    struct Row {
        UINT command;
        int theme, docking, paint;
    };
    // Each row holds a command, then the frame theme, docking theme and paint theme it gives; the
    // three use different numbers, e.g. 33964 gives 2, 5 and 2.
    const Row rows[] = {{33967, 0, 1, 1}, {33958, 1, 1, 0}, {33964, 2, 5, 2}, {33966, 3, 6, 3}};
    for (const Row& row : rows) {
        frame->SendMessage(WM_COMMAND, row.command);
        EXPECT_EQ(frame->GetTheme(), row.theme) << row.command;
        EXPECT_EQ(frame->GetPaneManager()->GetCurrentTheme(), row.docking) << row.command;
        EXPECT_EQ(CXTPPaintManager::GetCurrentTheme(), row.paint) << row.command;
        // After each switch exactly the chosen theme's command is checked and the other three are
        // not.
        for (const Row& other : rows)
            EXPECT_EQ(CheckOf(frame, other.command), other.command == row.command ? 1 : 0) << row.command;
    }
}

TEST_F(ShellTest, WithoutADocumentPropertiesAreDisabledAndTheWishIsKept)
{
    ASSERT_TRUE(Start());
    CMainFrame* frame = GetMainFrame();
    frame->SendMessage(WM_COMMAND, 60416);
    EXPECT_TRUE(frame->GetShowProperties());
    CheckProbe probe;
    probe.m_nID = 33918;
    probe.DoUpdate(frame, FALSE);
    EXPECT_FALSE(probe.enabled);
    // The command is disabled but keeps its check and the stored wish, while the pane itself stays
    // closed with no document open.
    EXPECT_EQ(probe.checked, 1) << "it was open";
    EXPECT_TRUE(frame->GetPaneManager()->FindPane(PaneProperties)->IsClosed());
    EXPECT_TRUE(frame->GetShowProperties());
}

TEST_F(ShellTest, TogglingTheTabPositionTwiceReturnsToTheTop)
{
    ASSERT_TRUE(Start());
    CMainFrame* frame = GetMainFrame();
    // The same command toggles between bottom and top.
    frame->SendMessage(WM_COMMAND, 34031);
    EXPECT_EQ(frame->GetTabClientWnd()->GetTabPosition(), TabPositionBottom);
    frame->SendMessage(WM_COMMAND, 34031);
    EXPECT_EQ(frame->GetTabClientWnd()->GetTabPosition(), TabPositionTop);
}

// View > Toolbars lists the twelve tool bars in the order they are added; each entry shows
// whether its bar is shown and shows or hides it. Only the Format and ink input bars end with
// the button for controls that do not fit.
TEST_F(ShellTest, EveryToolBarHasAnEntryThatShowsOrHidesIt)
{
    ASSERT_TRUE(Start());
    CMainFrame* frame = GetMainFrame();
    struct Row {
        UINT bar;
        bool expandButton;
    };
    const Row rows[] = {{128, false},  {249, false}, {167, false}, {247, true},  {27908, false}, {28564, false},
                        {269, true},   {273, true},  {278, false}, {371, false}, {386, false},   {275, false}};
    // The table has to match the toolbar command range one for one, so a bar added to the range
    // without a row fails to compile.
    static_assert(std::size(rows) == CMainFrame::CmdToolBarLast - CMainFrame::CmdToolBarFirst + 1);
    // Toolbar entries are consecutive commands from CmdToolBarFirst, taken in the order of the
    // table.
    UINT command = CMainFrame::CmdToolBarFirst;
    for (const Row& row : rows) {
        CXTPToolBar* bar = frame->GetCommandBars()->GetToolBar(row.bar);
        ASSERT_NE(bar, nullptr) << row.bar;
        EXPECT_EQ((bar->GetBarFlags() & BarFlagShowExpandButton) != 0, row.expandButton) << row.bar;
        ASSERT_TRUE(bar->IsVisible()) << row.bar;
        EXPECT_EQ(CheckOf(frame, command), 1) << row.bar;
        frame->SendMessage(WM_COMMAND, command);
        EXPECT_FALSE(bar->IsVisible()) << row.bar;
        EXPECT_EQ(CheckOf(frame, command), 0) << row.bar;
        frame->SendMessage(WM_COMMAND, command);
        EXPECT_TRUE(bar->IsVisible()) << row.bar;
        ++command;
    }
    // Hiding and showing every tool bar leaves the menu bar visible throughout.
    EXPECT_TRUE(frame->GetCommandBars()->GetMenuBar()->IsVisible());
}

TEST_F(ShellTest, TheStatusBarEntryShowsOrHidesTheStatusBar)
{
    ASSERT_TRUE(Start());
    CMainFrame* frame = GetMainFrame();
    EXPECT_EQ(CheckOf(frame, ID_VIEW_STATUS_BAR), 1);
    frame->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR);
    EXPECT_FALSE(frame->GetStatusBar().IsWindowVisible());
    EXPECT_EQ(CheckOf(frame, ID_VIEW_STATUS_BAR), 0);
    frame->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR);
    EXPECT_TRUE(frame->GetStatusBar().IsWindowVisible());
}

// The root project is the project pane's active project; the program's current project is it.
TEST_F(ShellTest, TheRootProjectIsTheActiveProjectOfTheProjectPane)
{
    ASSERT_TRUE(Start());
    CMainFrame* frame = GetMainFrame();
    // With no project open the root project is NULL.
    EXPECT_EQ(frame->GetRootProject(), nullptr) << "none open";
    fs::create_directories(m_home + "/Plan");
    CProjOb written;
    written.m_name = "Plan";
    written.m_filePath = (m_home + "/Plan/Plan.prj").c_str();
    // A project file is written to disk first so OpenProject reads a real file.
    ASSERT_TRUE(written.SaveToFile(written.m_filePath));
    ASSERT_NE(frame->GetProjManagerPane(), nullptr);
    ASSERT_TRUE(frame->GetProjManagerPane()->GetManager()->OpenProject(written.m_filePath));
    CProjOb* root = frame->GetRootProject();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->m_name, CString("Plan"));
    EXPECT_EQ(m_app->GetCurrentProject(), root);
}

TEST_F(ShellTest, TheProgressDisplayShowsStepsAndHides)
{
    ASSERT_TRUE(Start());
    CMainFrame* frame = GetMainFrame();
    // The bar starts at 10 and each step adds 5, so one step gives position 15.
    frame->BeginProgress(10, 20, 5, 0);
    EXPECT_TRUE(frame->IsProgressShown());
    // The progress bar is the status bar's child with id 1.
    HWND bar = ::GetDlgItem(frame->GetStatusBar().m_hWnd, 1);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(::SendMessage(bar, PBM_GETPOS, 0, 0), 10);
    frame->StepProgress();
    EXPECT_EQ(::SendMessage(bar, PBM_GETPOS, 0, 0), 15);
    EXPECT_TRUE(::IsWindowVisible(bar));
    frame->EndProgress();
    EXPECT_FALSE(::IsWindowVisible(bar));
}

// The captions of the exports are language keys: the status bar shows their words.
TEST_F(ShellTest, TheProgressCaptionShowsTheLanguagesWordsForItsKey)
{
    ASSERT_TRUE(Start());
    const std::string language = m_home + "/Caption.lng";
    // The language file holds one key only, so only that caption is translated.
    std::ofstream(language) << "<Writing Html>=HTML wird geschrieben\n";
    ASSERT_EQ(Parlex_Init(language.c_str(), ""), PARLEX_LOADED);
    CMainFrame* frame = GetMainFrame();
    HWND caption = ::GetDlgItem(frame->GetStatusBar().m_hWnd, 0xFFFF);
    ASSERT_NE(caption, nullptr);
    // 159 and 153 have no entry in the file, so their own key text shows; 160's key is translated;
    // 0 leaves the caption empty.
    const std::pair<UINT, const char*> cases[] = {
        {159, "Writing Image"},
        {153, "Retrieving Object Information."},
        {160, "HTML wird geschrieben"},
        {0, ""},
    };
    for (const auto& [id, shown] : cases) {
        frame->BeginProgress(0, 30, 10, id);
        char text[128] = "";
        ::GetWindowText(caption, text, sizeof text);
        EXPECT_STREQ(text, shown) << id;
        frame->EndProgress();
    }
}

TEST_F(ShellTest, ADamagedSettingsFileIsReportedAndKeptUntilTheUserChangesASetting)
{
    // The third line is no key and value pair.
    const std::string damaged = "[Settings]\nStartUpTime=0\nthis line means nothing\n[Tip]\nStartUp=0\n";
    WriteProfile(damaged);
    UiTestHook::QueueMessageBoxAnswer(IDOK);
    const int boxes = UiTestHook::MessageBoxCount();
    ASSERT_TRUE(Start());
    EXPECT_EQ(UiTestHook::MessageBoxCount(), boxes + 1);
    // A theme change alone does not write over the damaged file, which the comparison after Stop
    // confirms.
    GetMainFrame()->SendMessage(WM_COMMAND, 33958);
    Stop();
    EXPECT_EQ(ReadProfile(), damaged);

    UiTestHook::QueueMessageBoxAnswer(IDOK);
    ASSERT_TRUE(Start());
    // Still damaged, the file is reported again at the next start.
    EXPECT_EQ(UiTestHook::MessageBoxCount(), boxes + 2) << "still damaged, so named again";
    // Changing a setting through the settings functions rewrites the file on Stop and drops the
    // line that meant nothing.
    SetAlarmFlashCount(5);
    Stop();
    EXPECT_NE(ReadProfile().find("Alarm.Flashcount=5"), std::string::npos);
    EXPECT_EQ(ReadProfile().find("this line means nothing"), std::string::npos);
}

TEST_F(ShellTest, TheNotesManagerFindsOnlyLiveObjectsOfOpenPages)
{
    ASSERT_TRUE(Start());
    m_app->OnFileNew();
    auto* view = dynamic_cast<CMyView*>(GetMainFrame()->GetActiveFrame()->GetActiveView());
    ASSERT_NE(view, nullptr);
    auto* border = new CBorderOb;
    // The border is put straight into the open page's object list, so the manager can find it by
    // its address.
    view->GetObjects().InsertAt(0, border);
    EXPECT_EQ(CNotesMgr::FindOpenObject(reinterpret_cast<WPARAM>(border)), border);
    CBorderOb stranger;
    // An object that lies in no open page is not found, even though it is a live border.
    EXPECT_EQ(CNotesMgr::FindOpenObject(reinterpret_cast<WPARAM>(&stranger)), nullptr);
    EXPECT_EQ(CNotesMgr::FindOpenObject(12345), nullptr);
    // reads is static so the lambda can reach it without a capture.
    static int reads = 0;
    CNotesMgr::SetNoteReader([](CHyperOb*) { ++reads; });
    // The refresh message carries the object's address in wParam.
    GetMainFrame()->SendMessage(CMainFrame::WM_NOTESREFRESH, reinterpret_cast<WPARAM>(border));
    EXPECT_EQ(reads, 0) << "a border is not a rich-text note";
    CNotesMgr::SetNoteReader(nullptr);
}

TEST_F(ShellTest, TheAudioBarsHostTheSliderAndMeterAndARightClickChoosesTheFormat)
{
    ASSERT_TRUE(Start());
    CMainFrame* frame = GetMainFrame();
    CAudioManager* manager = frame->GetAudioManager();
    CXTPToolBar* audio = frame->GetCommandBars()->GetToolBar(371);
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(manager->GetSlider().GetParent(), audio);
    // The meter's timer starts only once the window shows, so the test pumps until it runs.
    EXPECT_TRUE(PumpUntil([&] { return manager->GetMeter().IsRunning(); }));
    EXPECT_EQ(manager->GetMeter().GetBands().size(), 1u);
    const WaveFormatBlock before = manager->GetRecordingFormat();
    // The next format choice is answered with the first format, so the right click below ends with
    // a different recording format.
    AcmTestHook::QueueFormatChoice(0);
    audio->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_NE(manager->GetRecordingFormat(), before);
}

// Reset in Customize reloads a bar from its resource: the slider and the meter come back in
// their bars, each hosted by a custom control and bordered as at start-up.
TEST_F(ShellTest, ResettingTheAudioBarsHostsTheSliderAndMeterAgain)
{
    ASSERT_TRUE(Start());
    CMainFrame* frame = GetMainFrame();
    CAudioManager* manager = frame->GetAudioManager();
    // The slider takes the width of its channel picture.
    struct Case {
        UINT bar, id;
        CWnd* window;
        int width;
    };
    for (const Case& c : {Case{371, CAudioManager::CmdSlider, &manager->GetSlider(), 120},
                          Case{386, CAudioManager::MeterId, &manager->GetMeter(), 200}}) {
        CXTPToolBar* bar = frame->GetCommandBars()->GetToolBar(c.bar);
        ASSERT_NE(bar, nullptr) << c.bar;
        const HWND before = c.window->GetSafeHwnd();
        ASSERT_TRUE(bar->LoadToolBar(c.bar)) << c.bar;
        // RecalcLayout places the rehosted windows so their rectangles can be checked against
        // their controls.
        frame->GetCommandBars()->RecalcLayout();
        auto* custom = dynamic_cast<CXTPControlCustom*>(bar->GetControls()->FindControl(c.id));
        ASSERT_NE(custom, nullptr) << c.bar;
        EXPECT_EQ(custom->GetControl(), c.window) << c.bar;
        EXPECT_EQ(c.window->GetSafeHwnd(), before) << "the same window, with its state, comes back";
        EXPECT_EQ(c.window->GetParent(), bar) << c.bar;
        EXPECT_TRUE(c.window->IsWindowVisible()) << c.bar;
        CRect window;
        c.window->GetWindowRect(&window);
        bar->ScreenToClient(&window);
        // The window sits 3 pixels inside the left edge of its custom control.
        EXPECT_EQ(window.left, custom->GetRect().left + 3) << c.bar;
        EXPECT_EQ(window.Width(), c.width) << c.bar;
    }
    EXPECT_TRUE(PumpUntil([&] { return manager->GetMeter().IsRunning(); }));
}

TEST(LanguageTextTest, UnknownKeysComeBackAndLongTextsWhole)
{
    char pattern[] = "/tmp/vantrel-language-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    const std::string longText(300, 'x');
    std::ofstream(folder + "/Current.lng") << "Ab=" << longText << "\n";
    ASSERT_EQ(Parlex_Init((folder + "/Current.lng").c_str(), ""), PARLEX_LOADED);
    // A 300-character text comes back whole, not cut short.
    EXPECT_EQ(GetLanguageText("Ab"), CString(longText.c_str()));
    EXPECT_EQ(GetLanguageText("Unknown key"), CString("Unknown key"));
    // An empty key gives an empty text.
    EXPECT_EQ(GetLanguageText(""), CString());
    Parlex_Deinit((folder + "/lost.lng").c_str());
    fs::remove_all(folder);
}

TEST(SplashTest, TheLanguageFileChoosesTheNationalLogo)
{
    char pattern[] = "/tmp/vantrel-logo-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    // Only the first file maps the key to the plain logo name, which gives the national logo;
    // another name or no entry gives the default logo.
    const std::pair<const char*, UINT> cases[] = {
        {"IDB_KO_LARGE_LOGO_US=IDB_KO_LARGE_LOGO\n", CSplashDlg::NationalLogo},
        {"IDB_KO_LARGE_LOGO_US=IDB_KO_LARGE_LOGO_DE\n", CSplashDlg::DefaultLogo},
        {"", CSplashDlg::DefaultLogo},
    };
    for (auto [file, logo] : cases) {
        std::ofstream(folder + "/Current.lng", std::ios::trunc) << file;
        Parlex_Init((folder + "/Current.lng").c_str(), "");
        EXPECT_EQ(CSplashDlg::LogoId(), logo) << file;
        Parlex_Deinit((folder + "/lost.lng").c_str());
    }
    fs::remove_all(folder);
}

TEST(TipsFileTest, DefaultTipsAreWrittenOnlyWhenTheFileIsMissing)
{
    char pattern[] = "/tmp/vantrel-tips-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    const std::string path = folder + "/tips.txt";
    CVantrelApp::WriteDefaultTipsFile(path.c_str());
    std::ifstream in(path);
    int lines = 0;
    for (std::string line; std::getline(in, line);)
        ++lines;
    // A missing file gets the three default tips, one per line.
    EXPECT_EQ(lines, 3);
    std::ofstream(path, std::ios::trunc).close();
    // Once the file exists, even empty, a second call leaves it at zero bytes.
    CVantrelApp::WriteDefaultTipsFile(path.c_str());
    EXPECT_EQ(fs::file_size(path), 0u);
    fs::remove_all(folder);
}

TEST(GameTest, TheGameStartsFromItsFolderAndAMissingGameStartsNothing)
{
    char pattern[] = "/tmp/vantrel-game-XXXXXX";
    const std::string start = mkdtemp(pattern);
    char cwd[512];
    // The working folder is saved so it can be restored after the test changes it.
    const std::string previous = getcwd(cwd, sizeof cwd);
    std::vector<ShellLaunch> launches;
    // The launcher only records each launch, so no process is actually started.
    SetShellLauncher([&launches](const ShellLaunch& launch) {
        launches.push_back(launch);
        return kLaunchRunning;
    });
    ASSERT_EQ(chdir(start.c_str()), 0);
    // The start folder is taken from the working folder just changed to, which is where the game
    // is placed below.
    RememberStartFolder();
    const bool besideProgram = fs::exists(std::string(GetProgramFolder()) + "/Game/Stackwell");
    // If a game already lies beside the program it would be found there, so the no-game check runs
    // only without one.
    if (!besideProgram) {
        EXPECT_FALSE(StartGame());
        EXPECT_TRUE(launches.empty());
    }
    fs::create_directories(start + "/Game");
    std::ofstream(start + "/Game/Stackwell") << "#!/bin/sh\n";
    fs::permissions(start + "/Game/Stackwell", fs::perms::owner_all);
    EXPECT_TRUE(StartGame());
    ASSERT_FALSE(launches.empty());
    // The game is launched with its full path as the only argument and its own folder as the
    // working folder.
    EXPECT_EQ(launches.back().argv, std::vector<std::string>{start + "/Game/Stackwell"});
    EXPECT_EQ(launches.back().folder, start + "/Game");
    // The launcher is reset and the working folder restored so later tests are not affected.
    SetShellLauncher({});
    chdir(previous.c_str());
    fs::remove_all(start);
}

} // namespace
