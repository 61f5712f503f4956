// Files let go over a window reach the nearest window under the point that accepts them, with
// the drop point in its client coordinates.
#include "UiFixture.h"

#include "platform/core/GlobalMemory.h"
#include "platform/ui/DroppedFiles.h"
#include "platform/ui/TestHook.h"
#include "platform/ui/WindowTable.h"
#include "platform/ui/Wnd.h"

#include <string>
#include <vector>

namespace {

class CDropCatcher : public CWnd {
public:
    void OnDropFiles(HDROP drop)
    {
        ++drops;
        // placed holds what DragQueryPoint answers. The tests expect TRUE for a posted drop and
        // FALSE for a damaged block, where the point is left as it was.
        placed = ::DragQueryPoint(drop, &point);
        // The buffer takes only names under 64 bytes; the first names the tests drop are all
        // shorter.
        char name[64] = {};
        ::DragQueryFile(drop, 0, name, sizeof name);
        first = name;
        ::DragFinish(drop);
    }
    int drops = 0;
    BOOL placed = FALSE;
    POINT point{};
    std::string first;
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CDropCatcher, CWnd)
    ON_WM_DROPFILES()
END_MESSAGE_MAP()

class DropFilesTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // The three windows nest: top's client holds child at (50,40), and child's client holds
        // inner at (10,10). Client points convert through these offsets.
        ASSERT_TRUE(top.CreateEx(0, AfxRegisterWndClass(0), "", WS_OVERLAPPED | WS_VISIBLE, 10, 20, 300, 200, nullptr,
                                 nullptr));
        ASSERT_TRUE(child.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(50, 40, 250, 140), &top, 7));
        ASSERT_TRUE(inner.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(10, 10, 60, 60), &child, 8));
    }
    void TearDown() override
    {
        // Destroying top also destroys its child windows, so child and inner need no teardown of
        // their own.
        top.DestroyWindow();
        UiTest::TearDown();
    }
    // Converts a client point of wnd to screen coordinates, which is the form PostDroppedFiles
    // takes.
    POINT Screen(CWnd& wnd, POINT client)
    {
        ::ClientToScreen(wnd.m_hWnd, &client);
        return client;
    }

    CDropCatcher top, child, inner;
};

TEST_F(DropFilesTest, TheDropGoesToTheNearestWindowThatAcceptsFilesWithItsClientPoint)
{
    // Of the three windows, only child accepts files.
    child.DragAcceptFiles(TRUE);
    // Over the inner window, which does not take files: its parent does.
    ui::PostDroppedFiles(top.m_hWnd, Screen(inner, {5, 6}), {"/tmp/a.trn", "/tmp/b.bmp"});
    UiTestHook::PumpPending();
    EXPECT_EQ(child.drops, 1);
    EXPECT_EQ(inner.drops + top.drops, 0);
    EXPECT_TRUE(child.placed);
    // inner lies at (10,10) in child's client, so inner's (5,6) arrives in child's client
    // coordinates as (15,16).
    EXPECT_EQ(child.point.x, 15);
    EXPECT_EQ(child.point.y, 16);
    EXPECT_EQ(child.first, "/tmp/a.trn");
}

TEST_F(DropFilesTest, WithoutAWindowThatAcceptsFilesTheFallbackTakesTheDrop)
{
    // No window has accepted files here, so the drop falls back to top, the window named in the
    // post.
    ui::PostDroppedFiles(top.m_hWnd, Screen(inner, {5, 6}), {"/tmp/a.trn"});
    UiTestHook::PumpPending();
    EXPECT_EQ(top.drops, 1);
    EXPECT_EQ(child.drops + inner.drops, 0);
}

TEST_F(DropFilesTest, ADamagedDropBlockHasNoPoint)
{
    // An 8-byte block is too small to be a drop header, so DragQueryPoint must refuse it and leave
    // point alone.
    HGLOBAL tiny = GlobalAlloc(GMEM_MOVEABLE, 8);
    POINT point{1, 1};
    EXPECT_FALSE(::DragQueryPoint(static_cast<HDROP>(tiny), &point));
    EXPECT_EQ(point.x, 1);
    GlobalFree(tiny);
}

// Paths here may be far longer than the 260 bytes of the buffers the drop calls were made for.
TEST_F(DropFilesTest, DroppedNamesComeWholeWhateverTheirLength)
{
    // This name is 1014 characters long.
    const std::string deep = "/home/ann/" + std::string(300, 'd') + "/" + std::string(700, 'f') + ".trn";
    HDROP drop = UiTestHook::MakeDrop({deep, "/tmp/b.bmp", "x"});
    const std::vector<CString> names = DroppedFileNames(drop);
    ::DragFinish(drop);
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(std::string(names[0]), deep);
    EXPECT_EQ(names[1], CString("/tmp/b.bmp"));
    EXPECT_EQ(names[2], CString("x"));
    // A null drop gives an empty list, not a failure.
    EXPECT_TRUE(DroppedFileNames(nullptr).empty());
}

} // namespace
