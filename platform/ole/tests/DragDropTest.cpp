/*
 * Tests that a drag reaches a registered COleDropTarget, both through OleTestHook's scripted drag
 * calls and through Qt drag events sent to the widget that shows the top window. The fixture
 * builds three nested windows, registers a TextTarget on the middle one and caches one text block
 * in a data source. TextTarget logs each callback and records what the drop brought, so each test
 * checks both the returned effects and the order of calls. TearDown undoes SetUp: it resets the
 * hook, revokes and detaches the target, destroys the top window and releases the source.
 */
#include "QtApp.h"

#include "platform/core/GlobalMemory.h"
#include "platform/ole/OleDataObject.h"
#include "platform/ole/OleDropTarget.h"
#include "platform/ole/OleTestHook.h"
#include "platform/ui/TestHook.h"
#include "platform/ui/UiApi.h"
#include "platform/ui/View.h"
#include "platform/ui/Wnd.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// Allocates a movable global block holding the text and its terminating NUL; the returned block is
// handed to CacheGlobalData by the callers here.
HGLOBAL DropTextBlock(const std::string& text)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    return block;
}

// Reads the offered CF_TEXT as a C string and frees the block it was given, treating it as the
// caller's; without text it yields an empty string.
std::string TextOf(COleDataObject* data)
{
    HGLOBAL block = data->GetGlobalData(CF_TEXT);
    std::string text = block ? static_cast<const char*>(GlobalLock(block)) : "";
    GlobalUnlock(block);
    GlobalFree(block);
    return text;
}

// Collects every name in an offered CF_HDROP: index 0xFFFFFFFF asks DragQueryFile for the count,
// each name is read into a MAX_PATH buffer, and DragFinish releases the handle.
std::vector<std::string> FilesOf(COleDataObject* data)
{
    std::vector<std::string> files;
    auto drop = static_cast<HDROP>(data->GetGlobalData(CF_HDROP));
    // The null check comes first, so an absent file list gives an empty vector without querying a
    // null handle.
    for (UINT i = 0; drop && i < DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0); ++i) {
        char name[MAX_PATH];
        DragQueryFile(drop, i, name, sizeof name);
        files.emplace_back(name);
    }
    if (drop)
        DragFinish(drop);
    return files;
}

// Takes text and files: a copy while CONTROL is held, else a move; writes down every call.
class TextTarget : public COleDropTarget {
public:
    DROPEFFECT OnDragEnter(CWnd* wnd, COleDataObject* data, DWORD keys, CPoint point) override
    {
        log += "enter ";
        return Effect(wnd, data, keys, point);
    }
    DROPEFFECT OnDragOver(CWnd* wnd, COleDataObject* data, DWORD keys, CPoint point) override
    {
        log += "over ";
        return Effect(wnd, data, keys, point);
    }
    void OnDragLeave(CWnd*) override { log += "leave "; }
    BOOL OnDrop(CWnd*, COleDataObject* data, DROPEFFECT effect, CPoint point) override
    {
        log += "drop ";
        dropped = TextOf(data);
        offeredText = data->IsDataAvailable(CF_TEXT) != FALSE;
        files = FilesOf(data);
        droppedAt = point;
        droppedEffect = effect;
        return TRUE;
    }

    // Each callback appends its name and a space, so a test compares the whole sequence at once,
    // e.g. "enter over drop ".
    std::string log;
    std::string dropped;
    bool offeredText = false;
    std::vector<std::string> files;
    CPoint droppedAt;
    DROPEFFECT droppedEffect = DROPEFFECT_NONE;

private:
    // Refuses data that offers neither text nor a file list; otherwise the CONTROL bit chooses,
    // e.g. MK_LBUTTON | MK_CONTROL gives COPY and MK_LBUTTON alone gives MOVE.
    DROPEFFECT Effect(CWnd*, COleDataObject* data, DWORD keys, CPoint)
    {
        if (!data->IsDataAvailable(CF_TEXT) && !data->IsDataAvailable(CF_HDROP))
            return DROPEFFECT_NONE;
        return (keys & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
    }
};

class DragDropTest : public ::testing::Test {
protected:
    // Runs once per suite: the Qt application must exist before any window is made, and
    // "DropPlain" is registered with DefWindowProc so the windows do nothing of their own.
    static void SetUpTestSuite()
    {
        EnsureQtApplication();
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "DropPlain";
        RegisterClass(&wc);
    }

    void SetUp() override
    {
        // Top covers screen (100,100) to (400,300); the child sits at (20,10) in it, and the
        // grandchild at (50,40) in the child, i.e. screen (170,150) to (200,180).
        top = CreateWindowEx(0, "DropPlain", "", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr,
                             nullptr, nullptr);
        child = CreateWindowEx(0, "DropPlain", "", WS_CHILD | WS_VISIBLE, 20, 10, 100, 80, top, nullptr, nullptr,
                               nullptr);
        grandchild = CreateWindowEx(0, "DropPlain", "", WS_CHILD | WS_VISIBLE, 50, 40, 30, 30, child, nullptr,
                                    nullptr, nullptr);
        // Only the child is registered, so top and grandchild have no target of their own.
        ASSERT_TRUE(wnd.Attach(child));
        ASSERT_TRUE(target.Register(&wnd));
        source = new COleDataSource;
        source->CacheGlobalData(CF_TEXT, DropTextBlock("!60451"));
    }

    void TearDown() override
    {
        OleTestHook::Reset();
        target.Revoke();
        wnd.Detach();
        DestroyWindow(top);
        source->ExternalRelease();
    }

    HWND top = nullptr;
    HWND child = nullptr;
    HWND grandchild = nullptr;
    CWnd wnd;
    TextTarget target;
    COleDataSource* source = nullptr;
    // The child's client area starts at (120, 110) on the screen.
    const POINT inside{130, 115};
    // (300,250) lies inside top but outside the child, which spans x 120 to 220 and y 110 to 190.
    const POINT outside{300, 250};
};

TEST_F(DragDropTest, DragEntersMovesAndDropsWithTheEffectOfTheKeys)
{
    // -1 is what the hook returns when no registered target lies under the point; top has none.
    EXPECT_EQ(OleTestHook::DragEnter(source, outside, MK_LBUTTON), -1);
    // This first DragOver to reach the child enters the target, so it logs "enter", and only the
    // second logs "over".
    EXPECT_EQ(OleTestHook::DragOver(inside, MK_LBUTTON), static_cast<int>(DROPEFFECT_MOVE));
    EXPECT_EQ(OleTestHook::DragOver(inside, MK_LBUTTON | MK_CONTROL), static_cast<int>(DROPEFFECT_COPY));
    // The drop point is given in screen terms and arrives in the child's client terms: (140-120,
    // 125-110) = (20,15).
    EXPECT_EQ(OleTestHook::Drop({140, 125}, MK_CONTROL), static_cast<int>(DROPEFFECT_COPY));
    EXPECT_EQ(target.log, "enter over drop ");
    EXPECT_EQ(target.dropped, "!60451");
    EXPECT_EQ(target.droppedAt, CPoint(20, 15));
    EXPECT_EQ(target.droppedEffect, DROPEFFECT_COPY);
}

TEST_F(DragDropTest, LeavingTheWindowTellsTheTarget)
{
    EXPECT_EQ(OleTestHook::DragEnter(source, inside, 0), static_cast<int>(DROPEFFECT_MOVE));
    // Moving off the child calls OnDragLeave; the later drop outside finds no target, so no "drop"
    // is logged.
    EXPECT_EQ(OleTestHook::DragOver(outside, 0), -1);
    EXPECT_EQ(OleTestHook::Drop(outside, 0), -1);
    EXPECT_EQ(target.log, "enter leave ");
    EXPECT_TRUE(target.dropped.empty());
}

TEST_F(DragDropTest, ChildWindowsHandTheDragToTheirRegisteredParent)
{
    // The grandchild is unregistered, so the drag goes to the child, its registered parent, and
    // the point is made relative to the child: (175-120, 155-110) = (55,45).
    POINT overGrandchild{175, 155};
    ASSERT_EQ(WindowFromPoint(overGrandchild), grandchild);
    EXPECT_EQ(OleTestHook::DragEnter(source, overGrandchild, 0), static_cast<int>(DROPEFFECT_MOVE));
    EXPECT_EQ(OleTestHook::Drop(overGrandchild, 0), static_cast<int>(DROPEFFECT_MOVE));
    EXPECT_EQ(target.droppedAt, CPoint(55, 45));
}

TEST_F(DragDropTest, TheSourceLimitsTheEffect)
{
    struct Case {
        DWORD allowed;
        DWORD keys;
        int effect;
    };
    // Each row gives the source's allowed effects and the keys; the target asks MOVE without
    // CONTROL and COPY with it. Where that is not allowed, the allowed effect comes back, e.g.
    // COPY-only with no keys gives COPY, and MOVE-only with CONTROL gives MOVE.
    constexpr Case cases[] = {
        {DROPEFFECT_COPY, 0, DROPEFFECT_COPY},
        {DROPEFFECT_MOVE, MK_CONTROL, DROPEFFECT_MOVE},
        {DROPEFFECT_LINK, 0, DROPEFFECT_LINK},
        {DROPEFFECT_COPY | DROPEFFECT_MOVE, 0, DROPEFFECT_MOVE},
        {DROPEFFECT_NONE, 0, DROPEFFECT_NONE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OleTestHook::DragEnter(source, inside, c.keys, c.allowed), c.effect) << c.allowed;
        // Ends each drag so the next DragEnter starts a new one.
        OleTestHook::DragLeave();
    }
}

TEST_F(DragDropTest, DataTheTargetRefusesIsNotDropped)
{
    auto* pictures = new COleDataSource;
    // Only CF_DIB is offered, so Effect refuses it; the drop then reaches OnDragLeave instead of
    // OnDrop, hence "enter leave ".
    pictures->CacheGlobalData(CF_DIB, DropTextBlock("not text"));
    EXPECT_EQ(OleTestHook::DragEnter(pictures, inside, 0), static_cast<int>(DROPEFFECT_NONE));
    EXPECT_EQ(OleTestHook::Drop(inside, 0), static_cast<int>(DROPEFFECT_NONE));
    EXPECT_EQ(target.log, "enter leave ");
    pictures->ExternalRelease();
}

TEST_F(DragDropTest, DoDragDropFollowsAQueuedDrop)
{
    // The queued drop lets DoDragDrop finish without a display: CONTROL at the child gives COPY,
    // which the source allows.
    OleTestHook::QueueDrop(inside, MK_CONTROL);
    EXPECT_EQ(source->DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE), DROPEFFECT_COPY);
    EXPECT_EQ(target.dropped, "!60451");
    EXPECT_EQ(source->DoDragDrop(DROPEFFECT_COPY), DROPEFFECT_NONE) << "nothing queued, no display";
}

TEST_F(DragDropTest, ARevokedTargetTakesNoMore)
{
    EXPECT_EQ(OleTestHook::DragEnter(source, inside, 0), static_cast<int>(DROPEFFECT_MOVE));
    target.Revoke();
    // After Revoke the drop finds no target, and the revoked target is not told to leave, so the
    // log keeps only "enter ".
    EXPECT_EQ(OleTestHook::Drop(inside, 0), -1);
    EXPECT_EQ(target.log, "enter ");
    EXPECT_FALSE(target.Register(nullptr));
}

TEST_F(DragDropTest, DroppedFilesReadThroughTheFilesHandle)
{
    auto* files = new COleDataSource;
    files->CacheGlobalData(CF_HDROP, UiTestHook::MakeDrop({"/tmp/a.trn", "/tmp/b c.prj"}));
    COleDataObject data;
    data.AttachSource(files->MakeClipSource());
    auto drop = static_cast<HDROP>(data.GetGlobalData(CF_HDROP));
    ASSERT_NE(drop, nullptr);
    ASSERT_EQ(DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0), 2u);
    char name[MAX_PATH];
    // 12 is the length of "/tmp/b c.prj" without its NUL.
    EXPECT_EQ(DragQueryFile(drop, 1, name, sizeof name), 12u);
    EXPECT_STREQ(name, "/tmp/b c.prj");
    DragFinish(drop);
    data.Release();
    files->ExternalRelease();
}

TEST_F(DragDropTest, DropHandlesThatAreNotBlocksHoldNoFiles)
{
    int notABlock = 0;
    // A pointer that is not a global block yields a count of 0.
    EXPECT_EQ(DragQueryFile(reinterpret_cast<HDROP>(&notABlock), 0xFFFFFFFF, nullptr, 0), 0u);
    HGLOBAL truncated = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 24);
    auto* bytes = static_cast<BYTE*>(GlobalLock(truncated));
    // The first field sets the names' offset to 20, where "abcd" fills the block's last four bytes
    // with no terminator, so the list is refused and counts 0.
    bytes[0] = 20;
    std::memcpy(bytes + 20, "abcd", 4); // a name without its NUL
    GlobalUnlock(truncated);
    EXPECT_EQ(DragQueryFile(static_cast<HDROP>(truncated), 0xFFFFFFFF, nullptr, 0), 0u);
    GlobalFree(truncated);
}

// The desktop's widget that shows the top window.
QWidget* HostOfTop()
{
    // Pending work is pumped so the top window's widget exists; it is found by geometry equal to
    // the top window's screen rectangle.
    UiTestHook::PumpPending();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->geometry() == QRect(100, 100, 300, 200))
            return w;
    return nullptr;
}

TEST_F(DragDropTest, DragsFromTheDisplayReachTheTarget)
{
    QWidget* host = HostOfTop();
    ASSERT_NE(host, nullptr);
    QMimeData mime;
    mime.setText("!60451");
    Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;

    // Event points are in the host widget's terms, so (30,15) is screen (130,115), inside the
    // child.
    QDragEnterEvent enter(QPoint(30, 15), actions, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(host, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDragMoveEvent move(QPoint(30, 15), actions, &mime, Qt::LeftButton, Qt::ControlModifier);
    QCoreApplication::sendEvent(host, &move);
    EXPECT_TRUE(move.isAccepted());
    EXPECT_EQ(move.dropAction(), Qt::CopyAction);
    // (40,25) in the host is screen (140,125), which the child sees as (20,15).
    QDropEvent drop(QPointF(40, 25), actions, &mime, Qt::LeftButton, Qt::ControlModifier);
    QCoreApplication::sendEvent(host, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
    EXPECT_EQ(target.dropped, "!60451");
    EXPECT_EQ(target.droppedAt, CPoint(20, 15));

    // (250,150) in the host is screen (350,250), outside the child and over no target.
    QDragEnterEvent away(QPoint(250, 150), actions, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(host, &away);
    QDragMoveEvent outside(QPoint(250, 150), actions, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(host, &outside);
    EXPECT_FALSE(outside.isAccepted()) << "no target and no files there";
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(host, &leave);
}

// Text from another program that comes in beside the target is taken once it gets there: the
// window takes the enter, or the display would tell it no more of the drag.
TEST_F(DragDropTest, ADragThatComesInBesideTheTargetReachesIt)
{
    QWidget* host = HostOfTop();
    ASSERT_NE(host, nullptr);
    QMimeData mime;
    mime.setText("!60451");
    QDragEnterEvent enter(QPoint(250, 150), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(host, &enter);
    // The enter is accepted though nothing takes the drag there; a refused enter would end the
    // display's drag for this widget.
    EXPECT_TRUE(enter.isAccepted());
    QDragMoveEvent beside(QPoint(250, 150), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(host, &beside);
    EXPECT_FALSE(beside.isAccepted()) << "nothing takes it there";
    QDragMoveEvent over(QPoint(30, 15), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(host, &over);
    EXPECT_TRUE(over.isAccepted());
    QDropEvent drop(QPointF(30, 15), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(host, &drop);
    EXPECT_EQ(target.dropped, "!60451");
}

// File managers offer the dragged files' list as text beside them; the target gets the files
// alone, by their names in the program's code page. Other text stays text.
TEST_F(DragDropTest, FilesDraggedFromTheDesktopArriveAsFilesNotAsTheirText)
{
    const QByteArray notes = "file:///tmp/My%20Notes.txt", greeting = "file:///tmp/Gr%C3%BC%C3%9Fe.txt";
    const std::vector<std::string> both = {"/tmp/My Notes.txt", "/tmp/Gr\xFC\xDF" "e.txt"};
    struct Case {
        const char* what;
        std::vector<std::pair<QString, QByteArray>> offered;
        std::string text;
        std::vector<std::string> files;
    };
    // Files come only from file URLs in text/uri-list. Plain text that only repeats those files,
    // as URLs or as paths, is dropped; other text is kept, a non-file URL stays text, and a name
    // the program's code page cannot hold is left out while the others arrive.
    const Case cases[] = {
        {"file manager, URLs as text",
         {{"text/uri-list", notes + "\r\n" + greeting + "\r\n"}, {"text/plain", notes + "\n" + greeting}},
         "", both},
        {"file manager, paths as text",
         {{"text/uri-list", notes + "\r\n" + greeting + "\r\n"},
          {"text/plain", QString::fromUtf8("/tmp/My Notes.txt\n/tmp/Grüße.txt\n").toUtf8()}},
         "", both},
        {"URLs alone", {{"text/uri-list", notes + "\r\n" + greeting + "\r\n"}}, "", both},
        {"an editor's text", {{"text/plain", "file:///tmp/My%20Notes.txt says hello"}},
         "file:///tmp/My%20Notes.txt says hello", {}},
        {"a web address", {{"text/uri-list", "https://example.org/a b\r\n"}, {"text/plain", "https://example.org/a b"}},
         "https://example.org/a b", {}},
        {"a name the program cannot hold",
         {{"text/uri-list", "file:///tmp/%D0%9E%D1%82%D1%87%D1%91%D1%82.txt\r\n" + notes + "\r\n"}}, "",
         {"/tmp/My Notes.txt"}},
        {"a file with words of its own", {{"text/uri-list", notes + "\r\n"}, {"text/plain", "read this"}},
         "read this", {"/tmp/My Notes.txt"}},
    };
    QWidget* host = HostOfTop();
    ASSERT_NE(host, nullptr);
    for (const Case& c : cases) {
        QMimeData mime;
        for (const auto& [type, data] : c.offered)
            mime.setData(type, data);
        QDragEnterEvent enter(QPoint(30, 15), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(host, &enter);
        QDropEvent drop(QPointF(30, 15), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(host, &drop);
        EXPECT_TRUE(drop.isAccepted()) << c.what;
        // When no text is expected, CF_TEXT must not even be offered, not just be empty.
        EXPECT_EQ(target.offeredText, !c.text.empty()) << c.what;
        EXPECT_EQ(target.dropped, c.text) << c.what;
        EXPECT_EQ(target.files, c.files) << c.what;
    }
}

// A registered view decides by itself unless the target is told otherwise.
class DropView : public CView {
public:
    void OnDraw(CDC*) override { }
    // Always answers LINK, so any LINK seen below comes from the view rather than from a key rule
    // in the target.
    DWORD OnDragEnter(COleDataObject*, DWORD, CPoint) override { return DROPEFFECT_LINK; }
    DWORD OnDragOver(COleDataObject*, DWORD, CPoint) override { return DROPEFFECT_LINK; }
    BOOL OnDrop(COleDataObject* data, DWORD, CPoint) override
    {
        text = TextOf(data);
        return TRUE;
    }
    std::string text;
};

TEST_F(DragDropTest, TheDefaultTargetAsksTheView)
{
    DropView view;
    ASSERT_TRUE(view.Attach(grandchild));
    COleDropTarget plain;
    // A plain COleDropTarget registered on a view passes each callback to the view's handlers.
    ASSERT_TRUE(plain.Register(&view));
    POINT overGrandchild{175, 155};
    // The grandchild itself holds the view here, so the drag stops there rather than at the
    // registered child.
    EXPECT_EQ(OleTestHook::DragEnter(source, overGrandchild, 0), static_cast<int>(DROPEFFECT_LINK));
    EXPECT_EQ(OleTestHook::Drop(overGrandchild, 0), static_cast<int>(DROPEFFECT_LINK));
    EXPECT_EQ(view.text, "!60451");
    plain.Revoke();
    view.Detach();
}

} // namespace
