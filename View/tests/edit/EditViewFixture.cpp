/*
 * Sets up and tears down a running program with one document window for the editing view tests,
 * and gives them input, page and object helpers. SetUp points the configuration folder at a fresh
 * temporary folder, registers the document template and the main frame, then opens a document and
 * keeps its view, frame and document. Mouse and key input is posted to the view and takes effect
 * only once Pump runs the pending messages. PageBytes and LoadPage save and load the page through
 * the view's own Serialize, so tests can compare whole pages byte for byte.
 */
#include "EditViewFixture.h"

#include "objects/kinds/BorderGen.h"
#include "res/ProgramResources.h"
#include "res/texts/ObjectTexts.h"
#include "platform/core/Archive.h"
#include "platform/core/MemFile.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/MDIFrameWnd.h"
#include "platform/ui/WinApp.h"

#include <cstdlib>
#include <filesystem>

#include <unistd.h>

namespace {

constexpr UINT IDR_TEST_DOCUMENT = 129;
constexpr UINT IDR_TEST_MAIN = 128;

class CTestMainFrame : public CMDIFrameWnd {
    DECLARE_DYNCREATE(CTestMainFrame)
};
IMPLEMENT_DYNCREATE(CTestMainFrame, CMDIFrameWnd)

} // namespace

void EditViewTest::SetUp()
{
    UiTest::SetUp();
    RegisterProgramStrings();
    RegisterPropertyTexts();
    // The folder name carries the process id, so test runs going on at the same time each get
    // their own folder.
    folder = (std::filesystem::temp_directory_path() / ("vantrel-editview-" + std::to_string(::getpid()))).string();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // Settings the program writes go under the temporary folder, which TearDown removes.
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    app = new CWinApp("EditView");
    docTemplate = new CMultiDocTemplate(IDR_TEST_DOCUMENT, RUNTIME_CLASS(CMyDoc), RUNTIME_CLASS(CMyFrame),
                                        ViewClass());
    app->AddDocTemplate(docTemplate);
    main = new CTestMainFrame;
    ASSERT_TRUE(main->LoadFrame(IDR_TEST_MAIN));
    // A fixed frame size of 800 by 600 keeps device coordinates the same from run to run.
    main->MoveWindow(0, 0, 800, 600);
    main->ShowWindow(SW_SHOW);
    app->m_pMainWnd = main;
    doc = static_cast<CMyDoc*>(docTemplate->OpenDocumentFile(nullptr));
    ASSERT_NE(doc, nullptr);
    POSITION pos = doc->GetFirstViewPosition();
    view = static_cast<CMyView*>(doc->GetNextView(pos));
    ASSERT_NE(view, nullptr);
    frame = static_cast<CMyFrame*>(view->GetParentFrame());
    ASSERT_NE(frame, nullptr);
    view->SetFocus();
    // Runs the messages that opening the document and setting focus left queued, before the test
    // begins.
    Pump();
}

void EditViewTest::TearDown()
{
    // Messages still queued from the test run before the windows they are for are destroyed.
    Pump();
    if (app->m_pMainWnd)
        app->m_pMainWnd->DestroyWindow();
    delete app;
    std::filesystem::remove_all(folder);
    UiTest::TearDown();
}

void EditViewTest::PickTool(UINT toolId)
{
    frame->SendMessage(WM_COMMAND, toolId);
}

// A right button's release opens the context menu whenever an earlier test has registered the
// program's menus: it closes again without a choice, as no user is there to close it.
void EditViewTest::Post(UINT message, POINT at, UINT keys)
{
    if (message == WM_RBUTTONUP)
        UiTestHook::QueueMenuPick(0);
    ::PostMessage(view->m_hWnd, message, keys, MAKELPARAM(static_cast<WORD>(at.x), static_cast<WORD>(at.y)));
}

void EditViewTest::PostKey(UINT vk)
{
    ::PostMessage(view->m_hWnd, WM_KEYDOWN, vk, 1);
}

void EditViewTest::Drag(POINT from, POINT to, int steps)
{
    Post(WM_LBUTTONDOWN, from, MK_LBUTTON);
    for (int i = 1; i <= steps; ++i)
        Post(WM_MOUSEMOVE, {from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps}, MK_LBUTTON);
    Post(WM_LBUTTONUP, to);
    Pump();
}

void EditViewTest::Click(POINT at)
{
    Post(WM_LBUTTONDOWN, at, MK_LBUTTON);
    Post(WM_LBUTTONUP, at);
    Pump();
}

void EditViewTest::RightClick(POINT at)
{
    Post(WM_RBUTTONDOWN, at, MK_RBUTTON);
    Post(WM_RBUTTONUP, at);
    Pump();
}

void EditViewTest::Pump()
{
    UiTestHook::PumpPending();
}

CHyperOb* EditViewTest::AddBorder(const CRect& rect)
{
    auto* border = new CBorderGen;
    border->Init(view, &rect, TRUE);
    EXPECT_TRUE(view->AddObject(border, FALSE, TRUE));
    // Added objects come selected, as pasted ones do; these start unselected.
    border->Deselect(TRUE);
    return border;
}

CHyperOb* EditViewTest::Object(int index) const
{
    return view->GetObjectAtIndex(index);
}

int EditViewTest::ObjectCount() const
{
    return static_cast<int>(view->GetObjects().GetSize());
}

CRect EditViewTest::RectOf(int index) const
{
    CRect rect;
    Object(index)->GetRect(&rect, nullptr);
    return rect;
}

CString EditViewTest::NameOf(int index) const
{
    return Object(index)->GetCode();
}

UINT EditViewTest::CurrentTool() const
{
    return frame->GetCurrentTool();
}

std::vector<BYTE> EditViewTest::PageBytes()
{
    CMemFile file;
    {
        // The archive sits in its own scope so that it is closed and its buffer flushed into the
        // file before the length is read.
        CArchive archive(&file, CArchive::store);
        view->Serialize(archive);
    }
    const auto length = static_cast<size_t>(file.GetLength());
    // Detach hands the buffer over to the caller, so it is copied into the vector and then
    // released with free.
    BYTE* data = file.Detach();
    std::vector<BYTE> bytes(data, data + length);
    std::free(data);
    return bytes;
}

void EditViewTest::LoadPage(const std::vector<BYTE>& bytes)
{
    // The memory file works on the buffer it is given, so it gets a copy and the caller's bytes
    // stay as they are.
    std::vector<BYTE> copy = bytes;
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    CArchive archive(&file, CArchive::load);
    view->Serialize(archive);
}
