// Child frames: the autosave copy, ruler units, the place of a new frame, the current tool,
// edit and run mode, and the open-frame list.
#include "ViewTestKit.h"

#include "View/AutoSaveCopy.h"
#include "View/ChildHostWnd.h"
#include "View/HyperFrame.h"
#include "objects/HyperFrameOb.h"
#include "objects/HyperViewOb.h"
#include "objects/ShellServices.h"
#include "objects/ViewSettings.h"
#include "platform/core/File.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/ControlBar.h"
#include "platform/ui/TestHook.h"

#include <cerrno>
#include <chrono>

namespace {

// The cases expect a tilde before the last path component, whether the separator is a slash or a
// backslash, so "C:\plans\week.trn" becomes "C:\plans\~week.trn". A bare name gets the tilde at
// its front, and an empty path maps to an empty path.
TEST(AutoSavePath, ATildeGoesBeforeTheFileName)
{
    // A frame that was never created is enough here; the mapping is checked with no window or
    // document.
    CHyperFrame frame;
    struct Case {
        const char* path;
        const char* autosave;
    };
    const Case cases[] = {
        {"/home/ann/plans/week.trn", "/home/ann/plans/~week.trn"},
        {"C:\\plans\\week.trn", "C:\\plans\\~week.trn"},
        {"week.trn", "~week.trn"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frame.GetAutoSavePath(c.path), c.autosave) << c.path;
}

// Only the exact pair (-1, -1) means no saved position and places the frame at the origin. The
// pair (-1, 5) has a single -1 and is used as given. In every case the incoming 99,99 is replaced.
TEST(NewFramePlace, TheLastSavedPositionOrTheOrigin)
{
    struct Case {
        POINT saved;
        POINT placed;
    };
    const Case cases[] = {{{-1, -1}, {0, 0}}, {{30, 40}, {30, 40}}, {{-1, 5}, {-1, 5}}};
    for (const Case& c : cases) {
        // The saved position lives in the shared view settings, so each case sets it before
        // building a new frame.
        GetViewSettings().m_nextFramePosition = c.saved;
        CHyperRunFrame frame;
        CREATESTRUCT cs{};
        cs.x = 99;
        cs.y = 99;
        // PreCreateWindow is called directly, without creating a window, and its choice is read
        // back from cs.x and cs.y.
        frame.PreCreateWindow(cs);
        EXPECT_EQ(CPoint(cs.x, cs.y), CPoint(c.placed)) << c.saved.x << "," << c.saved.y;
    }
    // Restores the no-position value; otherwise the last case's (-1, 5) would carry into later
    // tests that create frames.
    GetViewSettings().m_nextFramePosition = {-1, -1};
}

// Each test starts with one new document, its view and frame, and one red swatch "First". A first
// save therefore holds one object, and each Edit adds one more.
class FrameTest : public ViewAppTest {
protected:
    void SetUp() override
    {
        ViewAppTest::SetUp();
        document = NewDocument();
        ASSERT_NE(document, nullptr);
        view = ViewOf(document);
        frame = FrameOf(document);
        // Object counts below start from this swatch: a save followed by Edit gives 2 objects in
        // the autosave copy.
        AddSwatch(*view, {10, 10, 50, 50}, RGB(255, 0, 0), "First");
    }
    void TearDown() override
    {
        // Clears any injected write fault so that a test which stops early does not make later
        // file writes fail.
        AfxSetFileWriteFault(nullptr);
        ViewAppTest::TearDown();
    }

    // Adds one blue swatch and sets the modified flag. The tests below show the autosave timer
    // writes nothing for an unmodified document.
    void Edit()
    {
        AddSwatch(*view, {0, 0, 5, 5}, RGB(0, 0, 255), "More");
        document->SetModifiedFlag();
    }
    // SendMessage runs the frame's autosave handler before it returns, so no real timer has to
    // elapse.
    void TimerFires() { frame->SendMessage(WM_TIMER, CHyperFrame::AutoSaveTimer); }
    // Reads a saved file in its stored order: a title string, one frame object, then the page's
    // objects into a scratch view. Returns -1 if the file cannot be opened, otherwise the number
    // of objects on the page.
    int ObjectsIn(const std::string& path)
    {
        CTestPageView reader;
        CFile file;
        if (!file.Open(path.c_str(), CFile::modeRead))
            return -1;
        CArchive archive(&file, CArchive::load);
        CString title;
        archive >> title;
        // The frame object sits between the title and the page, so it is read and deleted before
        // the view's Serialize starts on the page data.
        delete archive.ReadObject(RUNTIME_CLASS(CHyperFrameOb));
        reader.Serialize(archive);
        return reader.GetObjectCount();
    }
    // Routes a CN_UPDATE_COMMAND_UI for the id through the frame's command handling and returns
    // the recorder, holding whatever enabled and checked state the handler set.
    UpdateRecorder Update(UINT id)
    {
        UpdateRecorder ui;
        ui.m_nID = id;
        frame->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr);
        return ui;
    }

    CMyDoc* document = nullptr;
    CTestPageView* view = nullptr;
    CMyFrame* frame = nullptr;
};

// The autosave writes ~week.trn beside the file, holding 2 objects (First plus the Edit). The
// saved file's bytes, the document's path, its modified flag and the recent-file list all stay as
// they were. A real save afterwards removes the copy.
TEST_F(FrameTest, AutosaveWritesItsOwnCopyAndLeavesTheDocumentAlone)
{
    const std::string path = PathOf("week.trn");
    ASSERT_TRUE(document->DoSave(path.c_str()));
    const Bytes saved = ReadFileBytes(path);
    // Taken before the autosave, so the checks below show the copy was not added to the
    // recent-file list.
    const CString recentBefore = (*m_app->m_pRecentFileList)[0];
    Edit();
    TimerFires();
    EXPECT_EQ(FilesInFolder(), (std::vector<std::string>{"week.trn", "~week.trn"}));
    EXPECT_EQ(ObjectsIn(PathOf("~week.trn")), 2);
    EXPECT_EQ(ReadFileBytes(path), saved);
    EXPECT_EQ(document->GetPathName(), path.c_str());
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ((*m_app->m_pRecentFileList)[0], recentBefore);
    EXPECT_EQ(m_app->m_pRecentFileList->GetSize(), 1);
    // The views are told of the copy's path as a save, so savedPaths ends with ~week.trn.
    EXPECT_EQ(view->savedPaths.back(), PathOf("~week.trn"));
    // A real save to the same path deletes the autosave copy, leaving only week.trn in the folder.
    ASSERT_TRUE(document->DoSave(path.c_str()));
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"week.trn"});
    EXPECT_EQ(ObjectsIn(path), 2);
}

// A modified document with no path writes nothing into the folder. Right after a save the document
// is no longer modified, so the timer again adds nothing.
TEST_F(FrameTest, OnlyAModifiedDocumentWithANameIsAutosaved)
{
    document->SetModifiedFlag();
    TimerFires();
    EXPECT_TRUE(FilesInFolder().empty());
    ASSERT_TRUE(document->DoSave(PathOf("week.trn").c_str()));
    TimerFires();
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"week.trn"});
}

// An injected ENOSPC write fault on ~week makes the first autosave fail. One error box is shown,
// and no further autosave happens until a real save succeeds.
TEST_F(FrameTest, AFailedAutosaveIsReportedOnceAndWaitsForARealSave)
{
    const std::string path = PathOf("week.trn");
    ASSERT_TRUE(document->DoSave(path.c_str()));
    Edit();
    CFileWriteFault fault{"~week", 10, ENOSPC};
    AfxSetFileWriteFault(&fault);
    // One OK answer is queued for the single error box. The second tick must show no box, and the
    // third tick, after the fault is cleared, still writes no copy.
    UiTestHook::QueueMessageBoxAnswer(IDOK);
    TimerFires();
    TimerFires();
    EXPECT_EQ(UiTestHook::MessageBoxCount(), 1);
    EXPECT_TRUE(document->IsModified());
    AfxSetFileWriteFault(nullptr);
    TimerFires();
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"week.trn"});
    // The real save turns autosave back on: after the next edit the copy appears, and the box
    // count is still 1.
    ASSERT_TRUE(document->DoSave(path.c_str()));
    Edit();
    TimerFires();
    EXPECT_EQ(FilesInFolder(), (std::vector<std::string>{"week.trn", "~week.trn"}));
    EXPECT_EQ(UiTestHook::MessageBoxCount(), 1);
}

// For each AutoSave profile value, a hand-made ~plan.trn is checked after closing. With 120 the
// close deletes it; with 0 or -5 it is left in place.
TEST_F(FrameTest, ClosingRemovesTheAutosaveCopyWhileAutosaveIsOn)
{
    for (int seconds : {120, 0, -5}) {
        // Each pass writes the setting first, then builds, saves and closes a fresh document under
        // it.
        m_app->WriteProfileInt("Settings", "AutoSave", seconds);
        CMyDoc* other = NewDocument();
        const std::string path = PathOf("plan.trn");
        ASSERT_TRUE(other->DoSave(path.c_str()));
        // Written by hand rather than by an autosave, so whether it exists afterwards depends only
        // on the close.
        WriteFileBytes(PathOf("~plan.trn"), {1, 2, 3});
        other->OnCloseDocument();
        EXPECT_EQ(std::filesystem::exists(PathOf("~plan.trn")), seconds <= 0) << seconds;
    }
}

// What a crash leaves: the autosave copy of the document, written and then left behind.
class RecoveryTest : public FrameTest {
protected:
    // Overrides only the autosave folder, so copies of documents without a path go into a
    // subfolder of the test folder.
    class FolderServices : public CShellServices {
    public:
        CString GetAutoSaveFolder() const override { return folder; }
        CString folder;
    };

    void SetUp() override
    {
        FrameTest::SetUp();
        // The subfolder is created before the services point at it, since copies are written into
        // it.
        std::filesystem::create_directories(PathOf("Autosave"));
        services.folder = PathOf("Autosave").c_str();
        SetShellServices(&services);
    }
    // The services are removed before the base tear-down, so no later test sees a pointer to this
    // fixture's member.
    void TearDown() override
    {
        SetShellServices(nullptr);
        FrameTest::TearDown();
    }

    // No copies left, and a new document for the fixture's tear-down.
    void StartAfresh()
    {
        // The fixture's document pointers are replaced because earlier steps closed the document
        // they pointed at.
        for (const CString& left : LeftUnsavedCopies())
            CFile::Remove(left);
        document = NewDocument();
        view = ViewOf(document);
        frame = FrameOf(document);
    }

    // week.trn with one object and a copy with two, as a killed program leaves them.
    void CrashWithCopy()
    {
        ASSERT_TRUE(document->DoSave(PathOf("week.trn").c_str()));
        Edit();
        TimerFires();
        // A close while autosave is on deletes the copy. Its bytes are therefore read first and
        // written back after the close, to leave what a killed program would.
        const Bytes copy = ReadFileBytes(PathOf("~week.trn"));
        document->OnCloseDocument();
        WriteFileBytes(PathOf("~week.trn"), copy);
    }
    // Queues the answer to the recovery question, then opens the file through the document
    // template.
    CMyDoc* Open(const char* name, int answer)
    {
        UiTestHook::QueueMessageBoxAnswer(answer);
        return static_cast<CMyDoc*>(m_template->OpenDocumentFile(PathOf(name).c_str()));
    }
    // The copy a document without a path leaves in the autosave folder.
    std::string CrashUnsaved()
    {
        Edit();
        TimerFires();
        const std::vector<CString> copies = LeftUnsavedCopies();
        EXPECT_EQ(copies.size(), 1u);
        if (copies.empty())
            return std::string();
        const std::string copy = static_cast<LPCTSTR>(copies[0]);
        const Bytes bytes = ReadFileBytes(copy);
        document->OnCloseDocument();
        WriteFileBytes(copy, bytes);
        return copy;
    }

    FolderServices services;
};

// Accepting loads the copy's two objects under the original path and marks the document modified.
// Both files stay until DoSave, which writes 2 objects to week.trn and removes the copy.
TEST_F(RecoveryTest, OpeningOffersANewerAutosaveCopy)
{
    CrashWithCopy();
    CMyDoc* taken = Open("week.trn", IDYES);
    ASSERT_NE(taken, nullptr);
    EXPECT_NE(UiTestHook::LastMessageBoxText().find("autosave copy"), std::string::npos);
    EXPECT_EQ(ViewOf(taken)->GetObjectCount(), 2) << "the copy's page";
    EXPECT_TRUE(taken->IsModified());
    EXPECT_EQ(taken->GetPathName(), PathOf("week.trn").c_str());
    EXPECT_EQ(ObjectsIn(PathOf("week.trn")), 1) << "both files are kept until a save";
    EXPECT_EQ(ObjectsIn(PathOf("~week.trn")), 2);
    ASSERT_TRUE(taken->DoSave(PathOf("week.trn").c_str()));
    EXPECT_EQ(ObjectsIn(PathOf("week.trn")), 2);
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"week.trn"});
}

// Declining loads week.trn's single object. While the declined copy exists, an autosave tick and a
// close both leave it byte for byte, and the next open asks again. Only a real save removes it.
TEST_F(RecoveryTest, ADeclinedCopyStaysUntilTheNextSave)
{
    CrashWithCopy();
    const Bytes copy = ReadFileBytes(PathOf("~week.trn"));
    CMyDoc* declined = Open("week.trn", IDNO);
    ASSERT_NE(declined, nullptr);
    EXPECT_EQ(ViewOf(declined)->GetObjectCount(), 1);
    EXPECT_FALSE(declined->IsModified());
    AddSwatch(*ViewOf(declined), {0, 0, 5, 5}, RGB(0, 0, 255), "Later");
    declined->SetModifiedFlag();
    FrameOf(declined)->SendMessage(WM_TIMER, CHyperFrame::AutoSaveTimer);
    EXPECT_EQ(ReadFileBytes(PathOf("~week.trn")), copy) << "no autosave over the kept copy";
    declined->SetModifiedFlag(FALSE);
    declined->OnCloseDocument();
    EXPECT_EQ(ReadFileBytes(PathOf("~week.trn")), copy) << "closing keeps it";

    CMyDoc* again = Open("week.trn", IDNO);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(UiTestHook::MessageBoxCount(), 2) << "offered again";
    ASSERT_TRUE(again->DoSave(PathOf("week.trn").c_str()));
    EXPECT_FALSE(std::filesystem::exists(PathOf("~week.trn")));
}

// The copy's time stamp is set relative to week.trn. A copy 60 s older, or an empty copy, is not
// offered; a copy 60 s newer is. Each case answers IDNO, so week.trn's one object is loaded.
TEST_F(RecoveryTest, OnlyACopyAsNewAsTheDocumentIsOffered)
{
    struct Case {
        const char* name;
        std::chrono::seconds age;
        bool empty;
        int offers;
    };
    const Case cases[] = {
        {"older copy", std::chrono::seconds(-60), false, 0},
        {"empty copy", std::chrono::seconds(0), true, 0},
        {"newer copy", std::chrono::seconds(60), false, 1},
    };
    CrashWithCopy();
    const Bytes copy = ReadFileBytes(PathOf("~week.trn"));
    for (const Case& c : cases) {
        // Resets the box count so each case counts only its own offers.
        UiTestHook::Reset();
        WriteFileBytes(PathOf("~week.trn"), c.empty ? Bytes{} : copy);
        std::filesystem::last_write_time(PathOf("~week.trn"),
                                         std::filesystem::last_write_time(PathOf("week.trn")) + c.age);
        CMyDoc* opened = Open("week.trn", IDNO);
        ASSERT_NE(opened, nullptr) << c.name;
        EXPECT_EQ(UiTestHook::MessageBoxCount(), c.offers) << c.name;
        EXPECT_EQ(ViewOf(opened)->GetObjectCount(), 1) << c.name;
        opened->OnCloseDocument();
    }
    // The copy is still there after the last case and the fixture's document was closed by
    // CrashWithCopy, so both are dealt with here.
    StartAfresh();
}

// With no path, the timer writes into the autosave folder, and the frame reports that file as its
// autosave path. A second tick rewrites the same file (2 objects, then 3), and saving under a name
// removes it.
TEST_F(RecoveryTest, ADocumentWithoutAPathKeepsItsCopyInTheAutosaveFolder)
{
    Edit();
    TimerFires();
    const std::vector<CString> copies = LeftUnsavedCopies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ObjectsIn(static_cast<LPCTSTR>(copies[0])), 2);
    EXPECT_EQ(frame->GetAutoSavePath(), copies[0]);
    EXPECT_TRUE(document->GetPathName().IsEmpty());
    EXPECT_TRUE(document->IsModified());
    Edit();
    TimerFires();
    EXPECT_EQ(LeftUnsavedCopies(), copies) << "the same copy, written again";
    EXPECT_EQ(ObjectsIn(static_cast<LPCTSTR>(copies[0])), 3);
    ASSERT_TRUE(document->DoSave(PathOf("named.trn").c_str()));
    EXPECT_TRUE(LeftUnsavedCopies().empty());
}

TEST_F(RecoveryTest, CopiesOfAProgramStillRunningAreNotLeftBehind)
{
    const std::string running = PathOf("Autosave/~unsaved-20260101-120000-1-1.trn");
    const std::string ended = PathOf("Autosave/~unsaved-20260101-120000-4194000-1.trn");
    const std::string empty = PathOf("Autosave/~unsaved-20260101-120000-4194000-2.trn");
    // Of these three files, only the non-empty one named ended is listed. running has the same
    // bytes and is not listed, and neither is the empty file.
    WriteFileBytes(running, {1, 2, 3});
    WriteFileBytes(ended, {1, 2, 3});
    WriteFileBytes(empty, {});
    EXPECT_EQ(LeftUnsavedCopies(), std::vector<CString>{ended.c_str()});
    // Removed by hand because this test does not call StartAfresh.
    for (const std::string& path : {running, ended, empty})
        std::filesystem::remove(path);
}

// Yes opens the copy and keeps it, No deletes it without opening, and Cancel keeps it without
// opening.
TEST_F(RecoveryTest, LeftCopiesAreOfferedAtStartUp)
{
    struct Case {
        int answer;
        BOOL opened;
        BOOL kept;
    };
    // Closed first so that no document is open when the offer runs, as the assert on
    // GetFirstDocPosition checks.
    document->OnCloseDocument();
    for (const Case& c : {Case{IDYES, TRUE, TRUE}, Case{IDNO, FALSE, FALSE}, Case{IDCANCEL, FALSE, TRUE}}) {
        document = NewDocument();
        frame = FrameOf(document);
        view = ViewOf(document);
        // CrashUnsaved closes the document it edited, so the template holds no documents before
        // OfferUnsavedCopies.
        const std::string copy = CrashUnsaved();
        ASSERT_FALSE(copy.empty());
        ASSERT_EQ(m_template->GetFirstDocPosition(), nullptr);
        UiTestHook::QueueMessageBoxAnswer(c.answer);
        OfferUnsavedCopies();
        EXPECT_EQ(std::filesystem::exists(copy), static_cast<bool>(c.kept)) << c.answer;
        POSITION pos = m_template->GetFirstDocPosition();
        CDocument* opened = pos ? m_template->GetNextDoc(pos) : nullptr;
        EXPECT_EQ(opened != nullptr, static_cast<bool>(c.opened)) << c.answer;
        if (!opened)
            continue;
        // The opened copy has no path and is modified, and a save under a name deletes the copy.
        EXPECT_TRUE(opened->GetPathName().IsEmpty());
        EXPECT_TRUE(opened->IsModified());
        EXPECT_EQ(ViewOf(opened)->GetObjectCount(), 1) << "the object added before the crash";
        EXPECT_EQ(FrameOf(opened)->GetAutoSavePath(), copy.c_str()) << "autosaves go on in the copy";
        ASSERT_TRUE(opened->DoSave(PathOf("rescued.trn").c_str()));
        EXPECT_FALSE(std::filesystem::exists(copy));
        opened->OnCloseDocument();
    }
    // The IDCANCEL pass leaves its copy behind and closed the fixture's document, so StartAfresh
    // removes the copy and supplies a live document.
    StartAfresh();
}

// A save is reported to every view, not only to the saved document's own: the other document's
// view also receives a.trn.
TEST_F(FrameTest, EveryOpenViewHearsOfASave)
{
    CMyDoc* other = NewDocument();
    ASSERT_TRUE(document->DoSave(PathOf("a.trn").c_str()));
    EXPECT_EQ(view->savedPaths, std::vector<std::string>{PathOf("a.trn")});
    EXPECT_EQ(ViewOf(other)->savedPaths, std::vector<std::string>{PathOf("a.trn")});
}

// wParam 1 stores 100 and wParam 0 stores 254. Any other value, 7 here, stores 100 as 1 does.
TEST_F(FrameTest, RulerUnitsAreStoredInTheProfile)
{
    struct Case {
        WPARAM wParam;
        int units;
    };
    for (const Case& c : {Case{1, 100}, Case{0, 254}, Case{7, 100}}) {
        frame->SendMessage(CHyperFrame::WM_TOOL_OR_UNITS, c.wParam, 0);
        EXPECT_EQ(static_cast<int>(m_app->GetProfileInt("Settings", "RulerUnits", -1)), c.units) << c.wParam;
    }
}

// SelectTool returns whether it took the id. Refused ids (12345, 60528) leave the previous tool
// current. A WM_COMMAND with a tool id selects it in edit mode and is ignored once the view leaves
// edit mode.
TEST_F(FrameTest, ToolsAreChosenFromTheFramesListInEditMode)
{
    EXPECT_EQ(frame->GetCurrentTool(), CHyperFrame::ToolSelect);
    struct Case {
        UINT id;
        BOOL taken;
        UINT current;
    };
    const Case cases[] = {{60451, TRUE, 60451}, {12345, FALSE, 60451}, {60500, TRUE, 60500},
                          {60527, TRUE, 60527}, {60528, FALSE, 60527}, {60447, TRUE, 60447}};
    for (const Case& c : cases) {
        EXPECT_EQ(frame->SelectTool(c.id), c.taken) << c.id;
        EXPECT_EQ(frame->GetCurrentTool(), c.current) << c.id;
    }
    frame->SendMessage(WM_COMMAND, 33807);
    EXPECT_EQ(frame->GetCurrentTool(), 33807u);
    view->m_editMode = FALSE;
    frame->SendMessage(WM_COMMAND, 60451);
    EXPECT_EQ(frame->GetCurrentTool(), 33807u);
}

// The current tool 60447 is enabled and checked. 33807 is disabled until the view registers a
// class for it, while 34052 and 37701 are enabled without one. Leaving edit mode disables both
// 60447 and 33807.
TEST_F(FrameTest, AToolIsUsableInEditModeWhenItHasAClassOrNeedsNone)
{
    frame->SelectTool(60447);
    struct Case {
        UINT id;
        int enabled;
        int checked;
    };
    const Case cases[] = {{60447, TRUE, TRUE}, {33807, FALSE, FALSE}, {34052, TRUE, FALSE}, {37701, TRUE, FALSE}};
    for (const Case& c : cases) {
        UpdateRecorder ui = Update(c.id);
        EXPECT_EQ(ui.enabled, c.enabled) << c.id;
        EXPECT_EQ(ui.checked, c.checked) << c.id;
    }
    view->SetToolClass(33807, RUNTIME_CLASS(CSwatchOb));
    EXPECT_EQ(Update(33807).enabled, TRUE);
    view->m_editMode = FALSE;
    EXPECT_EQ(Update(60447).enabled, FALSE);
    EXPECT_EQ(Update(33807).enabled, FALSE);
}

// The command toggles the view's edit mode, and its check mark follows the new state.
TEST_F(FrameTest, EditViewSwitchesEveryViewOfTheFrame)
{
    EXPECT_EQ(Update(CHyperFrame::CmdEditView).checked, TRUE);
    frame->SendMessage(WM_COMMAND, CHyperFrame::CmdEditView);
    EXPECT_FALSE(view->IsEditMode());
    EXPECT_EQ(Update(CHyperFrame::CmdEditView).checked, FALSE);
    frame->SendMessage(WM_COMMAND, CHyperFrame::CmdEditView);
    EXPECT_TRUE(view->IsEditMode());
}

// A frame enters the list when created, and another ActivateFrame does not count it again. Each
// new frame raises the counter by one, and a destroyed frame leaves the list.
TEST_F(FrameTest, FramesEnterTheOpenListOnceAndLeaveItWhenDestroyed)
{
    const CObArray& frames = GetViewSettings().m_openFrames;
    const int counter = GetViewSettings().m_frameCounter;
    // Compares by pointer, so a frame counts as listed only if that exact window object is in the
    // array.
    auto listed = [&](CWnd* wnd) {
        for (INT_PTR i = 0; i < frames.GetSize(); ++i) {
            if (frames[i] == wnd)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(listed(frame));
    frame->ActivateFrame();
    EXPECT_EQ(GetViewSettings().m_frameCounter, counter);
    CMyDoc* other = NewDocument();
    CMyFrame* otherFrame = FrameOf(other);
    EXPECT_EQ(GetViewSettings().m_frameCounter, counter + 1);
    other->OnCloseDocument();
    EXPECT_FALSE(listed(otherFrame));
    EXPECT_TRUE(listed(frame));
}

// The title comes from the frame object: after Title is set, SetTitle's argument is dropped and
// GetTitle returns "Plan".
TEST_F(FrameTest, TheFrameObjectGoesFirstAndKnowsItsView)
{
    CHyperFrameOb* frameObject = frame->GetFrameObject();
    ASSERT_NE(frameObject, nullptr);
    EXPECT_EQ(frameObject->GetView(), view);
    EXPECT_NE(frameObject->GetParentFrame(), nullptr);
    frameObject->Title = "Plan";
    document->SetTitle("ignored");
    EXPECT_EQ(document->GetTitle(), "Plan");
}

// A point inside the 10..50 swatch (32,32) asks help for its context 11. A point outside every
// object (202,202) asks for the page's 99. With the page's id at 0, no request is made and the
// count stays the same.
TEST_F(FrameTest, HelpOnAPointNamesTheObjectUnderItOrThePage)
{
    view->GetObjectAtIndex(0)->HelpContextID = 11;
    view->GetPageObject()->HelpContextID = 99;
    struct Case {
        CPoint client;
        DWORD_PTR helpId;
    };
    for (const Case& c : {Case{{32, 32}, 11}, Case{{202, 202}, 99}}) {
        // HELPINFO carries screen coordinates, so the client point is converted first.
        CPoint screen = c.client;
        view->ClientToScreen(&screen);
        HELPINFO info{sizeof(HELPINFO), 1, 0, nullptr, 0, screen};
        frame->SendMessage(WM_HELPINFO, 0, reinterpret_cast<LPARAM>(&info));
        ASSERT_FALSE(m_app->helpRequests.empty());
        EXPECT_EQ(m_app->helpRequests.back(), (std::pair<DWORD_PTR, UINT>{c.helpId, 1})) << c.client.x;
    }
    view->GetPageObject()->HelpContextID = 0;
    const size_t asked = m_app->helpRequests.size();
    CPoint screen(202, 202);
    view->ClientToScreen(&screen);
    HELPINFO info{sizeof(HELPINFO), 1, 0, nullptr, 0, screen};
    frame->SendMessage(WM_HELPINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(m_app->helpRequests.size(), asked);
}

// WM_GETWINDOWNUMBER answers what GetWindowNumber returns. Command 803 makes it 0x1000006 and
// checks 803 but not 804; command 808 makes it 0xFFFFFF and checks 808.
TEST_F(FrameTest, TheWindowNumberAnswersItsMessageAndCommands)
{
    EXPECT_EQ(static_cast<UINT>(frame->SendMessage(CMDIChildWndEx::WM_GETWINDOWNUMBER)), frame->GetWindowNumber());
    frame->SendMessage(WM_COMMAND, 803);
    EXPECT_EQ(frame->SendMessage(CMDIChildWndEx::WM_GETWINDOWNUMBER), 0x1000006);
    EXPECT_EQ(Update(803).checked, TRUE);
    EXPECT_EQ(Update(804).checked, FALSE);
    frame->SendMessage(WM_COMMAND, 808);
    EXPECT_EQ(frame->SendMessage(CMDIChildWndEx::WM_GETWINDOWNUMBER), 0xFFFFFF);
    EXPECT_EQ(Update(808).checked, TRUE);
}

// Whatever show command is passed, ActivateFrame leaves the frame maximised and never iconic.
TEST_F(FrameTest, AChildFrameIsAlwaysShownMaximised)
{
    for (int show : {SW_SHOWNORMAL, SW_SHOWMINIMIZED, SW_RESTORE}) {
        frame->ActivateFrame(show);
        EXPECT_TRUE(frame->IsZoomed()) << show;
        EXPECT_FALSE(frame->IsIconic()) << show;
    }
}

// The main frame's tool bar, recording what the frames tell it.
class CRecordingToolBar : public CToolBar {
public:
    // The frames use one message for both: with wParam 1, lParam points to a RECT; with any other
    // wParam, lParam is the tool id itself.
    LRESULT OnToolOrSize(WPARAM wParam, LPARAM lParam)
    {
        if (wParam == 1)
            sizes.push_back(*reinterpret_cast<const RECT*>(lParam));
        else
            tools.push_back(static_cast<UINT>(lParam));
        return 0;
    }
    std::vector<UINT> tools;
    std::vector<CRect> sizes;
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CRecordingToolBar, CToolBar)
    ON_MESSAGE(CHyperFrame::WM_TOOL_OR_UNITS, OnToolOrSize)
END_MESSAGE_MAP()

class ToolBarFrameTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        // Created after the base SetUp, as a child of the main frame with ToolBarId, so the
        // document's frame already exists when the bar starts listening.
        ASSERT_TRUE(toolBar.Create(m_main, WS_CHILD | WS_VISIBLE | CBRS_TOP, CHyperFrame::ToolBarId));
    }
    CRecordingToolBar toolBar;
};

TEST_F(ToolBarFrameTest, TheToolBarHearsTheCurrentTool)
{
    // Messages from the fixture's set-up are delivered and then dropped, so only the two
    // selections below are counted. The second pump is needed because they arrive only when
    // pumped.
    UiTestHook::PumpPending();
    toolBar.tools.clear();
    frame->SelectTool(60451);
    frame->SelectTool(60447);
    UiTestHook::PumpPending();
    EXPECT_EQ(toolBar.tools, (std::vector<UINT>{60451, 60447}));
}

// In plain units the page reports 0,0,655,800. In grid-cell mode with a step of 20 by 30 (low word
// 20, high word 30), 655/20 truncates to 32 and 800/30 to 26, counted from 1. A zero step still
// reports something, making three entries.
TEST_F(ToolBarFrameTest, ThePageSizeIsShownInUnitsOrGridCells)
{
    view->GetPageObject()->SetScrollWidth(655);
    view->GetPageObject()->SetScrollHeight(800);
    frame->ShowPageSize();
    view->m_pageFlags = CHyperRunView::GridCellMode;
    view->m_gridStep = MAKELONG(20, 30);
    frame->ShowPageSize();
    ASSERT_EQ(toolBar.sizes.size(), 2u);
    EXPECT_TRUE(toolBar.sizes[0] == CRect(0, 0, 655, 800));
    EXPECT_TRUE(toolBar.sizes[1] == CRect(1, 1, 32, 26));
    view->m_gridStep = 0;
    frame->ShowPageSize();
    EXPECT_EQ(toolBar.sizes.size(), 3u);
}

} // namespace

// A form in a window of its own fills the window and leaves behind the code and the Tag it
// closed with.
namespace {

// A 300x200 top-level host gets a page view created at 10x10, and SetView hands the view to the
// host.
class FormHostWndTest : public ViewAppTest {
protected:
    void SetUp() override
    {
        ViewAppTest::SetUp();
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), "Form", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                  RECT{0, 0, 300, 200}, nullptr, 0));
        view = new CTestPageView;
        view->CreatePageObject();
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &host, 1, nullptr));
        host.SetView(view);
    }
    void TearDown() override
    {
        // The result test may already have closed the host, so only a live window is destroyed.
        if (host.m_hWnd)
            host.DestroyWindow();
        ViewAppTest::TearDown();
    }
    // Drains the thread's queue so that posted messages, such as a close, are handled before the
    // checks.
    static void Pump()
    {
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
    }

    CFormHostWnd host;
    CTestPageView* view = nullptr;
};

// After each resize, the view's window rectangle in host client coordinates equals the client
// area, both when growing and when shrinking.
TEST_F(FormHostWndTest, TheFormFillsTheWindowAsItIsResized)
{
    for (SIZE size : {SIZE{400, 260}, SIZE{150, 120}}) {
        host.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
        CRect client, placed;
        host.GetClientRect(&client);
        view->GetWindowRect(&placed);
        host.ScreenToClient(&placed);
        EXPECT_EQ(placed, client) << size.cx;
    }
}

// WM_FORM_RESULT takes the code in wParam. lParam 0 only records the code, while lParam 1 also
// closes the host. The Tag set beforehand is kept as the result, a BSTR "done".
TEST_F(FormHostWndTest, AResultCodeClosesTheWindowOnlyWhenAskedAndTheTagIsKept)
{
    COleVariant tag("done");
    view->GetPageObject()->SetTag(tag);
    host.SendMessage(CFormHostWnd::WM_FORM_RESULT, 7, 0);
    Pump();
    EXPECT_EQ(host.GetResultCode(), 7u);
    ASSERT_TRUE(::IsWindow(host.m_hWnd)) << "a code alone leaves the form open";

    host.SendMessage(CFormHostWnd::WM_FORM_RESULT, 2, 1);
    Pump();
    EXPECT_EQ(host.GetResultCode(), 2u);
    EXPECT_FALSE(host.m_hWnd && ::IsWindow(host.m_hWnd)) << "closed";
    ASSERT_EQ(host.GetResult().vt, VT_BSTR);
    EXPECT_STREQ(host.GetResult().bstrVal, "done");
}

} // namespace
