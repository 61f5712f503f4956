// The object tracker's loops driven by synthetic input in-process: moves, the eight resize
// handles, grid, proportions, 45-degree line ends, minimum sizes, cancelling, rubber bands,
// rotation and auto-scrolling; and its feedback on pixels.
#include "objects/HyperTracker.h"
#include "objects/SelectionFrameOb.h"
#include "objects/ViewSettings.h"
#include "objects/tests/PageTestKit.h"
#include "platform/core/Arrays.h"
#include "platform/core/String.h"
#include "platform/gdi/tests/Canvas.h"
#include "platform/ui/TestHook.h"
#include "platform/ui/UiApi.h"
#include "platform/ui/Wnd.h"

#include <chrono>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace {

// The view answers of a page being edited: grid, cell mode, zoom both ways, tips.
class TrackHost : public CTestPageView {
public:
    // One field serves as the grid step on both axes.
    int GetGridStepX() const override { return grid; }
    int GetGridStepY() const override { return grid; }
    BOOL IsCellMode() const override { return cellMode; }
    int GetFlagsLow() const override { return flagsLow; }
    BOOL HasEmptySelection() const override { return emptySelection; }
    // The scroll offset is added in device units before the 100 / zoom scaling. For example, at
    // zoom 200 with no scroll window, (140, 120) becomes (70, 60). MulDiv rounds the result.
    void DeviceToLogicalPoints(POINT* points, int count) const override
    {
        for (int i = 0; i < count; ++i) {
            if (scrolled) {
                points[i].x += scrolled->GetScrollPos(SB_HORZ);
                points[i].y += scrolled->GetScrollPos(SB_VERT);
            }
            points[i].x = MulDiv(points[i].x, 100, zoom);
            points[i].y = MulDiv(points[i].y, 100, zoom);
        }
    }
    // This undoes DeviceToLogicalPoints in the reverse order: scale first through the base view,
    // then take off the scroll offset.
    void LogicalToDevice(POINT* points, int count) const override
    {
        CTestPageView::LogicalToDevice(points, count);
        for (int i = 0; scrolled && i < count; ++i) {
            points[i].x -= scrolled->GetScrollPos(SB_HORZ);
            points[i].y -= scrolled->GetScrollPos(SB_VERT);
        }
    }
    // Every tip text is kept, so a test can check the last angle shown after the loop ends.
    void ShowAngleTip(const CString& text, POINT, SIZE) override { tips.push_back(std::string(text)); }
    void HideAngleTip() override { ++tipsHidden; }

    int grid = 1;
    BOOL cellMode = FALSE;
    int flagsLow = 0;
    BOOL emptySelection = FALSE;
    std::vector<std::string> tips;
    int tipsHidden = 0;
    // The window whose scroll position shifts the page, when there is one.
    CWnd* scrolled = nullptr;
};

// Scrolls ten pixels a line.
class CScrollingWnd : public CWnd {
public:
    LRESULT OnHScrollLine(WPARAM code, LPARAM) { return ScrollLine(SB_HORZ, code); }
    LRESULT OnVScrollLine(WPARAM code, LPARAM) { return ScrollLine(SB_VERT, code); }
    LRESULT ScrollLine(int bar, WPARAM code)
    {
        // Only SB_LINEDOWN steps forward; any other code steps back 10. Posted WM_HSCROLL and
        // WM_VSCROLL messages are routed here through the message map.
        SetScrollPos(bar, GetScrollPos(bar) + (LOWORD(code) == SB_LINEDOWN ? 10 : -10), FALSE);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

// A window that is a page view too.
class CPageWnd : public CWnd, public TrackHost {
};

BEGIN_MESSAGE_MAP(CScrollingWnd, CWnd)
    ON_MESSAGE(WM_HSCROLL, OnHScrollLine)
    ON_MESSAGE(WM_VSCROLL, OnVScrollLine)
END_MESSAGE_MAP()

// A kind whose picture stays upright when it turns, so its handles resize it turned.
class CUprightPictureOb : public CTestBoxOb {
public:
    // Used only to tell the tracker that the picture stays upright while the object is turned.
    BOOL TurnsWithRotation() const override { return FALSE; }
};

// A line: two end handles, top-left and bottom-right.
class CTestLineOb : public CTestBoxOb {
public:
    CTestLineOb() { m_keepsDirection = TRUE; }
    int GetHandleLayout() const override { return 0; }
};

struct Step {
    // x and y are client coordinates and are turned into screen points by Screen. For mouse steps,
    // keys are extra MK_ flags.
    enum Kind { Move, Up, Escape, RightDown, AltDown, AltUp, Quit, Post } kind;
    int x = 0;
    int y = 0;
    UINT keys = 0;
};

class TrackerTest;
// These are globals because the timer callbacks are lambdas with no capture, turned into plain
// function pointers, so they cannot reach the fixture any other way.
TrackerTest* g_running = nullptr;
std::vector<Step> g_pending;
// Tests that need a second timer use DriveTimer + 1, so the two never replace each other.
constexpr UINT_PTR DriveTimer = 77;

class TrackerTest : public ::testing::Test {
public:
    void SetUp() override
    {
        UiTestHook::Reset();
        // The window is a visible 400 by 300 overlapped window at (100, 100), so client points map
        // to real screen positions for the synthetic input.
        ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), "page", WS_OVERLAPPED | WS_VISIBLE, 100, 100,
                                 400, 300, nullptr, nullptr));
        wnd.SetFocus();
        // Pumping here handles the creation and focus messages before any test starts a loop.
        UiTestHook::PumpPending();
    }
    void TearDown() override
    {
        wnd.KillTimer(DriveTimer);
        wnd.DestroyWindow();
        UiTestHook::PumpPending();
        MSG msg;
        // Drains any WM_QUIT left by the quit test, so that it cannot end the message loop of a
        // later test.
        while (PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        UiTestHook::Reset();
    }
    POINT Screen(int x, int y)
    {
        POINT p{x, y};
        // The test hook takes screen points, while the steps are written in client coordinates.
        wnd.ClientToScreen(&p);
        return p;
    }
    // The input arrives once the loop runs and holds the capture, so that points outside
    // the window still reach it.
    void Drive(const std::vector<Step>& steps)
    {
        // Drive must be called before Track. The steps are copied into g_pending, so a temporary
        // list is enough.
        g_running = this;
        g_pending = steps;
        // A one-shot 1 ms timer fires only when a loop dispatches messages, so the input is posted
        // from inside the tracker's own loop.
        wnd.SetTimer(DriveTimer, 1, [](HWND hwnd, UINT, UINT_PTR id, DWORD) {
            KillTimer(hwnd, id);
            g_running->Post(g_pending);
        });
    }
    void Post(const std::vector<Step>& steps)
    {
        for (const Step& s : steps) {
            switch (s.kind) {
            // Each move carries MK_LBUTTON, so the tracker sees the button still held during the
            // drag.
            case Step::Move: UiTestHook::MouseMove(Screen(s.x, s.y), MK_LBUTTON | s.keys); break;
            case Step::Up: UiTestHook::MouseUp(WM_LBUTTONUP, Screen(s.x, s.y), s.keys); break;
            case Step::Escape: UiTestHook::KeyDown(VK_ESCAPE); break;
            case Step::RightDown: UiTestHook::MouseDown(WM_RBUTTONDOWN, Screen(s.x, s.y), MK_RBUTTON); break;
            case Step::AltDown: UiTestHook::KeyDown(VK_MENU); break;
            case Step::AltUp: UiTestHook::KeyUp(VK_MENU); break;
            // The exit code 5 is what the quit test later reads back from the reposted WM_QUIT.
            case Step::Quit: PostQuitMessage(5); break;
            // The message in `keys`, with `x` as its wParam.
            case Step::Post: wnd.PostMessage(s.keys, static_cast<WPARAM>(s.x)); break;
            }
        }
    }
    // A selected object on (40, 40, 100, 80).
    template <typename Kind = CTestBoxOb>
    std::unique_ptr<Kind> Selected(CRect rect = CRect(40, 40, 100, 80))
    {
        auto object = std::make_unique<Kind>();
        // Init is given the host view and the rectangle. Selecting the object afterwards is what
        // gives it handles to press.
        object->Init(host, &rect, FALSE);
        object->Select(TRUE);
        return object;
    }

    TrackHost host;
    CScrollingWnd wnd;
};

constexpr UINT Shift = MK_SHIFT;
constexpr UINT Ctrl = MK_CONTROL;

// Handle centres of the rectangle (40, 40, 100, 80) at 100 %.
constexpr POINT handleAt[9] = {{37, 37}, {102, 37}, {102, 82}, {37, 82}, {69, 37}, {102, 59}, {69, 82}, {37, 59}, {70, 60}};

TEST_F(TrackerTest, MovesAndEveryHandleFollowTheMouseWithAndWithoutGrid)
{
    struct Case {
        int handle;
        int grid;
        POINT by;
        UINT keys;
        CRect expected;
    };
    // With grid 10, a move of (13, 7) takes the corner to (53, 47), which rounds to (50, 50). With
    // Shift, the bottom-right corner moved by (30, 0) gives width 90, so the height becomes 60 and
    // the bottom 100. Dragging the left middle by -30 also widens to 90 but keeps the top, so the
    // bottom moves to 100.
    const Case cases[] = {
        {8, 1, {10, 15}, 0, {50, 55, 110, 95}},
        {0, 1, {10, 5}, 0, {50, 45, 100, 80}},
        {1, 1, {10, 5}, 0, {40, 45, 110, 80}},
        {2, 1, {10, 5}, 0, {40, 40, 110, 85}},
        {3, 1, {10, 5}, 0, {50, 40, 100, 85}},
        {4, 1, {10, 5}, 0, {40, 45, 100, 80}},
        {5, 1, {10, 5}, 0, {40, 40, 110, 80}},
        {6, 1, {10, 5}, 0, {40, 40, 100, 85}},
        {7, 1, {10, 5}, 0, {50, 40, 100, 80}},
        {8, 10, {13, 7}, 0, {50, 50, 110, 90}},
        {0, 10, {13, 7}, 0, {50, 50, 100, 80}},
        {1, 10, {13, 7}, 0, {40, 50, 110, 80}},
        {2, 10, {13, 7}, 0, {40, 40, 110, 90}},
        {3, 10, {13, 7}, 0, {50, 40, 100, 90}},
        {4, 10, {13, 7}, 0, {40, 50, 100, 80}},
        {5, 10, {13, 7}, 0, {40, 40, 110, 80}},
        {6, 10, {13, 7}, 0, {40, 40, 100, 90}},
        {7, 10, {13, 7}, 0, {50, 40, 100, 80}},
        {8, 10, {-13, -7}, 0, {30, 30, 90, 70}},
        // Negative page coordinates round to the nearer line too: -14 to -10, -15 to -20.
        {8, 10, {-54, -55}, 0, {-10, -20, 50, 20}},
        // Ctrl is the view's (a copy); the tracker drags the same.
        {2, 10, {13, 7}, Ctrl, {40, 40, 110, 90}},
        // Shift keeps the proportions of the start rectangle (3 : 2).
        {2, 1, {30, 0}, Shift, {40, 40, 130, 100}},
        {0, 1, {-30, 0}, Shift, {10, 20, 100, 80}},
        {4, 1, {0, -20}, Shift, {40, 20, 130, 80}},
        {7, 1, {-30, 0}, Shift, {10, 40, 100, 100}},
        {8, 1, {10, 10}, Shift, {50, 50, 110, 90}},
    };
    for (const Case& c : cases) {
        host.grid = c.grid;
        auto object = Selected();
        POINT from = handleAt[c.handle];
        // The release is at the same point as the move, so the rectangle at release is the one
        // checked.
        Drive({{Step::Move, from.x + c.by.x, from.y + c.by.y, c.keys}, {Step::Up, from.x + c.by.x, from.y + c.by.y, c.keys}});
        CHyperObTracker* tracker = object->GetTracker();
        EXPECT_TRUE(tracker->Track(&wnd, from)) << "handle " << c.handle << " grid " << c.grid;
        EXPECT_EQ(tracker->m_rect, c.expected) << "handle " << c.handle << " grid " << c.grid << " keys " << c.keys;
        // The tracker records which handle the press hit, so a moved object can be told from a
        // resized one.
        EXPECT_EQ(tracker->m_trackedHandle, c.handle);
        // The tracker must release the capture on every path out of its loop.
        EXPECT_EQ(GetCapture(), nullptr);
    }
}

TEST_F(TrackerTest, AltDragsOffTheGrid)
{
    host.grid = 10;
    auto object = Selected();
    // From handle 2 at (102, 82), the point (115, 89) is a change of (13, 7). The result, 113 and
    // 87, is kept exactly, while grid 10 would have rounded it to 110 and 90.
    Drive({{Step::AltDown}, {Step::Move, 115, 89}, {Step::Up, 115, 89}, {Step::AltUp}});
    ASSERT_TRUE(object->GetTracker()->Track(&wnd, handleAt[2]));
    EXPECT_EQ(object->GetTracker()->m_rect, CRect(40, 40, 113, 87));
    UiTestHook::PumpPending();
}

TEST_F(TrackerTest, SizesStopAtTheMinimum)
{
    struct Case {
        int handle;
        POINT to;
        CRect expected;
    };
    // Each case drags far past the fixed edge. The result stops at 10 units in the dragged
    // dimension, measured from the edge that does not move.
    const Case cases[] = {
        {2, {-50, -50}, {40, 40, 50, 50}},
        {0, {200, 200}, {90, 70, 100, 80}},
        {5, {0, 59}, {40, 40, 50, 80}},
        {4, {69, 250}, {40, 70, 100, 80}},
    };
    for (const Case& c : cases) {
        auto object = Selected();
        Drive({{Step::Move, c.to.x, c.to.y}, {Step::Up, c.to.x, c.to.y}});
        ASSERT_TRUE(object->GetTracker()->Track(&wnd, handleAt[c.handle])) << c.handle;
        EXPECT_EQ(object->GetTracker()->m_rect, c.expected) << c.handle;
    }
}

TEST_F(TrackerTest, NothingChangesWhenTheDragIsCancelledOrGoesNowhere)
{
    const struct {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"escape", {{Step::Move, 90, 90}, {Step::Escape}}},
        {"right button", {{Step::Move, 90, 90}, {Step::RightDown, 90, 90}}},
        {"click", {{Step::Up, 70, 60}}},
        {"back where it began", {{Step::Move, 90, 90}, {Step::Move, 70, 60}, {Step::Up, 70, 60}}},
    };
    for (const auto& c : cases) {
        auto object = Selected();
        Drive(c.steps);
        EXPECT_FALSE(object->GetTracker()->Track(&wnd, CPoint(70, 60))) << c.name;
        EXPECT_EQ(object->GetTracker()->m_rect, CRect(40, 40, 100, 80)) << c.name;
        EXPECT_EQ(GetCapture(), nullptr) << c.name;
        UiTestHook::PumpPending();
    }
}

TEST_F(TrackerTest, AMissedPressAndABusyCaptureChangeNothing)
{
    auto object = Selected();
    // The press at (300, 200) misses the object, so Track returns at once without starting a loop.
    // No input is driven here.
    EXPECT_FALSE(object->GetTracker()->Track(&wnd, CPoint(300, 200)));
    EXPECT_EQ(object->GetTracker()->m_rect, CRect(40, 40, 100, 80));

    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, AfxRegisterWndClass(0), "other", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 10, 10, nullptr,
                               nullptr));
    // Another window already holds the capture, so neither Track nor TrackRotate may start.
    other.SetCapture();
    EXPECT_FALSE(object->GetTracker()->Track(&wnd, CPoint(70, 60)));
    EXPECT_EQ(object->GetTracker()->m_rect, CRect(40, 40, 100, 80));
    EXPECT_FALSE(object->GetTracker()->TrackRotate(&wnd, CPoint(70, 60)));
    ReleaseCapture();
    other.DestroyWindow();
}

TEST_F(TrackerTest, ADragThatLeavesTheWindowStillEndsWhereTheMouseWasLetGo)
{
    auto object = Selected();
    Drive({{Step::Move, -40, -20}, {Step::Move, 500, 400}, {Step::Up, 500, 400}});
    ASSERT_TRUE(object->GetTracker()->Track(&wnd, CPoint(70, 60)));
    // The centre is pressed at (70, 60) and released at (500, 400), a change of (430, 340). The
    // object therefore lands at (470, 380) with its size kept.
    EXPECT_EQ(object->GetTracker()->m_rect, CRect(470, 380, 530, 420));
}

TEST_F(TrackerTest, QuittingDuringADragCancelsItAndHandsTheQuitBack)
{
    auto object = Selected();
    Drive({{Step::Move, 90, 90}, {Step::Quit}});
    EXPECT_FALSE(object->GetTracker()->Track(&wnd, CPoint(70, 60)));
    EXPECT_EQ(object->GetTracker()->m_rect, CRect(40, 40, 100, 80));
    MSG msg;
    // The tracker posts the quit again after ending, with the same exit code.
    ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 5u);
}

// A close handled inside the loop would free the window under it: the drag is cancelled and the
// close comes back once the loop has ended.
TEST_F(TrackerTest, ClosingDuringADragCancelsItAndHandsTheCloseBack)
{
    const struct {
        UINT message;
        WPARAM wParam;
    } closes[] = {{WM_CLOSE, 0}, {WM_SYSCOMMAND, SC_CLOSE}};
    for (const auto& close : closes) {
        auto object = Selected();
        // For Step::Post the message travels in keys and its wParam in x.
        Drive({{Step::Move, 90, 90}, {Step::Post, static_cast<int>(close.wParam), 0, close.message}});
        EXPECT_FALSE(object->GetTracker()->Track(&wnd, CPoint(70, 60))) << close.message;
        EXPECT_EQ(object->GetTracker()->m_rect, CRect(40, 40, 100, 80)) << close.message;
        // The window still existing shows that the close was not handled inside the loop.
        ASSERT_TRUE(::IsWindow(wnd.m_hWnd)) << close.message;
        MSG msg;
        ASSERT_TRUE(PeekMessage(&msg, wnd.m_hWnd, close.message, close.message, PM_REMOVE)) << close.message;
        EXPECT_EQ(msg.wParam, close.wParam);
    }
}

TEST_F(TrackerTest, TheRectangleComesBackInPageUnitsAtAnyZoom)
{
    host.zoom = 200;
    auto object = Selected();
    Drive({{Step::Move, 160, 140}, {Step::Up, 160, 140}});
    // At zoom 200, the press (140, 120) and the release (160, 140) are the page points (70, 60)
    // and (80, 70). The object therefore moves by (10, 10) in page units.
    ASSERT_TRUE(object->GetTracker()->Track(&wnd, CPoint(140, 120)));
    EXPECT_EQ(object->GetTracker()->m_rect, CRect(50, 50, 110, 90));
}

TEST_F(TrackerTest, TurnedObjectsMoveByTheirHandlesUnlessTheirPictureStaysUpright)
{
    auto turned = Selected();
    turned->SetRotateAngle(30.0);
    // Handle 2 moved by (10, 10) moves the turned object by exactly that offset, with no resize.
    Drive({{Step::Move, 112, 92}, {Step::Up, 112, 92}});
    ASSERT_TRUE(turned->GetTracker()->Track(&wnd, handleAt[2]));
    EXPECT_EQ(turned->GetTracker()->m_rect, CRect(50, 50, 110, 90)) << "a corner moves a turned object";

    auto upright = Selected<CUprightPictureOb>();
    upright->SetRotateAngle(30.0);
    // The upright picture is resized instead. A change of (30, 0) gives width 90, and the 3 : 2
    // ratio makes the height 60.
    Drive({{Step::Move, 132, 82}, {Step::Up, 132, 82}});
    ASSERT_TRUE(upright->GetTracker()->Track(&wnd, handleAt[2]));
    EXPECT_EQ(upright->GetTracker()->m_rect, CRect(40, 40, 130, 100)) << "proportions kept without Shift";
}

TEST_F(TrackerTest, ShiftPutsALineEndOnTheNearest45Degrees)
{
    auto line = Selected<CTestLineOb>(CRect(40, 40, 100, 60));
    // The bottom-right end at (100, 60) is dragged to 30 degrees from (40, 40).
    Drive({{Step::Move, 142, 100, Shift}, {Step::Up, 142, 100, Shift}});
    // The press at (102, 62) is the end handle. The move of (40, 38) puts the end at (140, 98),
    // which is (100, 58) from (40, 40). That snaps to (100, 100), so the end lands at (140, 140).
    ASSERT_TRUE(line->GetTracker()->Track(&wnd, CPoint(102, 62)));
    CRect r = line->GetTracker()->m_rect;
    EXPECT_EQ(r, CRect(40, 40, 140, 140)) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
}

TEST_F(TrackerTest, LineEndsSnapByTheirSector)
{
    const struct {
        POINT dragged;
        POINT expected;
    } cases[] = {
        {{100, 58}, {100, 100}},   // 30 degrees: the horizontal offset is kept
        {{100, 18}, {100, 0}},     // 10 degrees: horizontal
        {{50, 100}, {100, 100}},   // 63 degrees
        {{0, 100}, {0, 100}},      // straight down
        {{-50, 100}, {-100, 100}}, // 117 degrees
        {{-100, 50}, {-100, 100}}, // 153 degrees
        {{-100, -50}, {-100, -100}},
        {{-50, -100}, {-100, -100}},
        {{50, -100}, {100, -100}}, // 297 degrees: the larger, vertical offset is kept
        {{100, -50}, {100, -100}}, // 333 degrees
        {{100, -10}, {100, 0}},
    };
    for (const auto& c : cases) {
        // In the expected values, an offset close to an axis loses its small part, as in (100, 18)
        // to (100, 0). Other offsets become a diagonal whose two parts both take the larger
        // magnitude, keeping their signs, as in (50, -100) to (100, -100).
        POINT result = SnapTo45Degrees(POINT{0, 0}, c.dragged);
        EXPECT_EQ(result.x, c.expected.x) << c.dragged.x << "," << c.dragged.y;
        EXPECT_EQ(result.y, c.expected.y) << c.dragged.x << "," << c.dragged.y;
    }
}

TEST_F(TrackerTest, CellModeCentresObjectsOnLinesOrInCells)
{
    host.grid = 10;
    host.cellMode = TRUE;
    auto object = Selected();
    const struct {
        CRect rect;
        CRect expected;
    } cases[] = {
        {{3, 3, 23, 13}, {0, 0, 20, 10}},
        {{12, 14, 42, 44}, {10, 10, 40, 40}},
        {{-12, -14, 18, 16}, {-10, -10, 20, 20}},
    };
    for (const auto& c : cases) {
        CRect rect = c.rect;
        // 8 is the move handle. In every case the width and height stay as given, and only the
        // position is moved onto the grid.
        object->GetTracker()->SnapMoveToGrid(8, &rect);
        EXPECT_EQ(rect, c.expected) << c.rect.left << "," << c.rect.top;
    }
}

TEST_F(TrackerTest, ANewObjectSnapsItsFirstCornerToo)
{
    host.grid = 10;
    auto object = std::make_unique<CTestBoxOb>();
    // A null rectangle with TRUE gives an object that does not yet exist on the page, so it is
    // created with a rubber band.
    object->Init(host, nullptr, TRUE);
    CHyperObTracker* tracker = object->GetTracker();
    Drive({{Step::Move, 87, 94}, {Step::Up, 87, 94}});
    ASSERT_TRUE(tracker->TrackRubberBand(&wnd, CPoint(23, 27)));
    // The press (23, 27) snaps to (20, 30), and the release (87, 94) snaps to (90, 90).
    EXPECT_EQ(tracker->m_rect, CRect(20, 30, 90, 90));
    EXPECT_TRUE(tracker->m_dragShown);
}

TEST_F(TrackerTest, AClickWithoutADragCentresTheDefaultSizeOnTheClick)
{
    auto object = std::make_unique<CTestBoxOb>();
    object->Init(host, nullptr, TRUE);
    CRect rect(0, 0, 80, 80);
    object->SetRect(rect);
    CHyperObTracker* tracker = object->GetTracker();
    Drive({{Step::Up, 150, 100}});
    EXPECT_FALSE(tracker->TrackRubberBand(&wnd, CPoint(150, 100)));
    // With no drag, the 80 by 80 size from SetRect is centred on (150, 100), giving (110, 60, 190,
    // 140).
    EXPECT_EQ(tracker->m_rect, CRect(110, 60, 190, 140));
    EXPECT_FALSE(tracker->m_dragShown);

    host.zoom = 200;
    Drive({{Step::Up, 300, 200}});
    // The previous call replaced m_rect, so the default size is put back before the zoomed click.
    tracker->m_rect = rect;
    EXPECT_FALSE(tracker->TrackRubberBand(&wnd, CPoint(300, 200)));
    EXPECT_EQ(tracker->m_rect, CRect(110, 60, 190, 140)) << "the click is taken in page units";
}

TEST_F(TrackerTest, ARubberBandWithoutObjectStaysInDeviceUnits)
{
    host.zoom = 200;
    CHyperTracker band;
    Drive({{Step::Move, 60, 40}, {Step::Up, 60, 40}});
    // A CHyperTracker with no object has no page view to convert through, so the band stays in
    // window pixels even at zoom 200.
    ASSERT_TRUE(band.TrackRubberBand(&wnd, CPoint(10, 10)));
    EXPECT_EQ(band.m_rect, CRect(10, 10, 60, 40));
}

TEST_F(TrackerTest, RotationFollowsTheMouseAboutTheCentreAndShowsTheAngle)
{
    struct Case {
        const char* name;
        std::vector<Step> steps;
        BOOL result;
        double angle;
        const char* lastTip;
    };
    // The centre is (70, 60); the press is straight right of it. The grid plays no part.
    const Case cases[] = {
        {"quarter turn", {{Step::Move, 70, 100}, {Step::Up, 70, 100}}, TRUE, 90.0, "{ +90.00\xB0 }"},
        {"back the other way", {{Step::Move, 70, 20}, {Step::Up, 70, 20}}, TRUE, -90.0, "{ -90.00\xB0 }"},
        {"past the far side", {{Step::Move, 30, 59}, {Step::Up, 30, 59}}, TRUE, -178.567, "{ -178.57\xB0 }"},
        {"escape", {{Step::Move, 70, 100}, {Step::Escape}}, FALSE, 0.0, "{ +90.00\xB0 }"},
        {"no turn", {{Step::Up, 110, 60}}, FALSE, 0.0, "{  0.00\xB0 }"},
    };
    for (int grid : {1, 10}) {
        for (const Case& c : cases) {
            host.grid = grid;
            host.tips.clear();
            auto object = Selected();
            object->SetRotateAngle(0.0);
            Drive(c.steps);
            CHyperObTracker* tracker = object->GetTracker();
            EXPECT_EQ(tracker->TrackRotate(&wnd, CPoint(110, 60)), c.result) << c.name;
            // Running every case with grid 1 and grid 10 shows that the grid does not affect
            // rotation.
            EXPECT_NEAR(tracker->RotateAngle, c.angle, 0.01) << c.name;
            ASSERT_FALSE(host.tips.empty()) << c.name;
            EXPECT_EQ(host.tips.back(), c.lastTip) << c.name;
            // The tip must be hidden on every path out of the loop, including cancel and no turn.
            EXPECT_GT(host.tipsHidden, 0) << c.name;
            EXPECT_EQ(GetCapture(), nullptr) << c.name;
            UiTestHook::PumpPending();
        }
    }
}

TEST_F(TrackerTest, TheTipTextCarriesSignAndTwoDecimals)
{
    // A positive angle gets a plus sign and zero gets a space. Rounding to two decimals can carry,
    // so -179.996 shows as -180.00.
    EXPECT_EQ(std::string(FormatRotationTip(12.5)), "{ +12.50\xB0 }");
    EXPECT_EQ(std::string(FormatRotationTip(-179.996)), "{ -180.00\xB0 }");
    EXPECT_EQ(std::string(FormatRotationTip(0.0)), "{  0.00\xB0 }");
}

TEST_F(TrackerTest, AutoScrollStartsAtTheEdgeAndRunsFasterFartherOut)
{
    // Both bars get the range 0 to 1000, page 100 and position 500, so each can scroll either way.
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 1000, 100, 500, 0};
    wnd.SetScrollInfo(SB_HORZ, &info, FALSE);
    wnd.SetScrollInfo(SB_VERT, &info, FALSE);
    CRect client;
    wnd.GetClientRect(&client);
    struct Case {
        const char* name;
        POINT at;
        int scrollsIn6Ticks;
        int dx;
        int dy;
    };
    // Points 15 and 3 pixels inside the edge never scroll, while the edge pixel itself does.
    // Farther out, more of the six ticks scroll: 2 on the edge, 3 at 20 pixels past, 6 at 40
    // pixels past. dx and dy give the direction.
    const Case cases[] = {
        {"middle", {client.Width() / 2, client.Height() / 2}, 0, 0, 0},
        {"15 from the bottom", {client.Width() / 2, client.bottom - 15}, 0, 0, 0},
        {"3 from the left", {3, client.Height() / 2}, 0, 0, 0},
        {"on the bottom row", {client.Width() / 2, client.bottom - 1}, 2, 0, 1},
        {"on the left column", {0, client.Height() / 2}, 2, -1, 0},
        {"20 past the bottom", {client.Width() / 2, client.bottom + 20}, 3, 0, 1},
        {"40 past the right", {client.right + 40, client.Height() / 2}, 6, 1, 0},
    };
    CHyperTracker tracker;
    for (const Case& c : cases) {
        POINT screen = Screen(c.at.x, c.at.y);
        SetCursorPos(screen.x, screen.y);
        int scrolls = 0;
        int dx = 0;
        int dy = 0;
        for (int tick = 0; tick < 6; ++tick) {
            int x, y;
            if (tracker.AutoScrollTest(&wnd, &x, &y)) {
                ++scrolls;
                dx = x;
                dy = y;
            }
        }
        EXPECT_EQ(scrolls, c.scrollsIn6Ticks) << c.name;
        EXPECT_EQ(dx, c.dx) << c.name;
        EXPECT_EQ(dy, c.dy) << c.name;
    }
    // At position 0 nothing remains to the left, so a pointer past the left edge must not ask for
    // a scroll.
    info.nPos = 0;
    wnd.SetScrollInfo(SB_HORZ, &info, FALSE);
    POINT left = Screen(-20, client.Height() / 2);
    SetCursorPos(left.x, left.y);
    int dx = 0;
    int dy = 0;
    EXPECT_FALSE(tracker.AutoScrollTest(&wnd, &dx, &dy)) << "nothing further left to show";
}

TEST_F(TrackerTest, ScrollingDuringAResizeKeepsTheFixedCornerOnItsPagePoint)
{
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 1000, 100, 0, 0};
    wnd.SetScrollInfo(SB_HORZ, &info, FALSE);
    host.scrolled = &wnd;
    auto object = Selected();
    CRect client;
    wnd.GetClientRect(&client);
    // outsideX and deadline are static so that the captureless timer lambda can read them.
    static int outsideX;
    outsideX = client.right + 20;
    Drive({{Step::Move, outsideX, 60}});
    // The release waits for the first scroll step, however late a busy machine lets the tracker's
    // timer run; the deadline only keeps a broken scroll from hanging the test.
    static std::chrono::steady_clock::time_point deadline;
    deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    wnd.SetTimer(DriveTimer + 1, 20, [](HWND hwnd, UINT, UINT_PTR id, DWORD) {
        if (GetScrollPos(hwnd, SB_HORZ) == 0 && std::chrono::steady_clock::now() < deadline)
            return;
        KillTimer(hwnd, id);
        g_running->Post({{Step::Up, outsideX, 60}});
    });
    // Handle 5 is the right middle at (102, 59), 2 units right of the edge at 100.
    ASSERT_TRUE(object->GetTracker()->Track(&wnd, handleAt[5]));
    int scrolled = wnd.GetScrollPos(SB_HORZ);
    EXPECT_GT(scrolled, 0);
    // The right edge follows the pointer less those 2 units, plus the page distance scrolled at
    // zoom 100.
    EXPECT_EQ(object->GetTracker()->m_rect, CRect(40, 40, outsideX - 2 + scrolled, 80));
    host.scrolled = nullptr;
}

// The box around the points of an outline.
CRect Bounds(const std::vector<POINT>& points)
{
    // The box starts inverted, so the first point sets every side. An empty list returns the
    // inverted box unchanged.
    CRect bounds(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    for (const POINT& p : points) {
        bounds.left = std::min(bounds.left, p.x);
        bounds.top = std::min(bounds.top, p.y);
        bounds.right = std::max(bounds.right, p.x);
        bounds.bottom = std::max(bounds.bottom, p.y);
    }
    return bounds;
}

TEST_F(TrackerTest, AfterAScrollTheMovedOutlineIsWhereTheObjectWillLand)
{
    CRect client;
    wnd.GetClientRect(&client);
    struct Case {
        const char* name;
        int bar;
        POINT out;  // past the edge, where the window scrolls
        int startPos;
    };
    const Case cases[] = {
        {"down", SB_VERT, {70, client.bottom + 20}, 0},
        {"up", SB_VERT, {70, -20}, 500},
        {"right", SB_HORZ, {client.right + 20, 60}, 0},
    };
    host.scrolled = &wnd;
    for (const Case& c : cases) {
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 1000, 100, 0, 0};
        wnd.SetScrollInfo(SB_HORZ, &info, FALSE);
        wnd.SetScrollInfo(SB_VERT, &info, FALSE);
        wnd.SetScrollPos(c.bar, c.startPos, FALSE);
        const CSize start(wnd.GetScrollPos(SB_HORZ), wnd.GetScrollPos(SB_VERT));
        // Placing the object at (40, 40) plus the start scroll keeps it at client (40, 40)
        // whatever the bar's starting position.
        auto object = Selected(CRect(CPoint(40, 40) + start, CSize(60, 40)));
        object->BuildOutline();
        static CHyperObTracker* tracker;
        static int bar, startPos, phase;
        static CRect shown;
        static std::chrono::steady_clock::time_point deadline;
        tracker = object->GetTracker();
        bar = c.bar;
        startPos = c.startPos;
        phase = 0;
        shown.SetRectEmpty();
        deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        Drive({{Step::Move, c.out.x, c.out.y}});
        // Back into the window after the first scroll; the outline is read once the tracker has
        // taken that move, and the button let go after that. The deadline only keeps a broken
        // tracker from hanging the test.
        wnd.SetTimer(DriveTimer + 1, 20, [](HWND hwnd, UINT, UINT_PTR id, DWORD) {
            const BOOL late = std::chrono::steady_clock::now() >= deadline;
            if (phase == 0 && (GetScrollPos(hwnd, bar) != startPos || late)) {
                phase = 1;
                g_running->Post({{Step::Move, 150, 150}});
            } else if (phase == 1 && (tracker->m_rect.TopLeft() == CPoint(120, 130) || late)) {
                KillTimer(hwnd, id);
                shown = Bounds(tracker->m_feedback);
                g_running->Post({{Step::Up, 150, 150}});
            }
        });
        ASSERT_TRUE(tracker->Track(&wnd, handleAt[8])) << c.name;
        EXPECT_EQ(shown, CRect(120, 130, 180, 170))
            << c.name << ": the outline is under the pointer, not at " << shown.left << "," << shown.top;
        const CSize scrolled(wnd.GetScrollPos(SB_HORZ), wnd.GetScrollPos(SB_VERT));
        EXPECT_NE(scrolled, start) << c.name;
        // The landing rectangle is the client rectangle seen under the pointer, shifted by the
        // scroll offset into page units.
        EXPECT_EQ(tracker->m_rect, CRect(CPoint(120, 130) + scrolled, CSize(60, 40))) << c.name << ": it lands there";
    }
    host.scrolled = nullptr;
}

TEST_F(TrackerTest, TheScrollPeriodGrowsWithTheGridSizeAndZoom)
{
    const struct {
        int flagsLow;
        int zoom;
        UINT period;
    } cases[] = {{0, 100, 30}, {20, 100, 30}, {40, 100, 60}, {40, 200, 120}, {400, 50, 300}};
    for (const auto& c : cases) {
        host.flagsLow = c.flagsLow;
        host.zoom = c.zoom;
        auto object = Selected();
        EXPECT_EQ(object->GetTracker()->GetAutoScrollPeriod(&wnd), c.period) << c.flagsLow << " at " << c.zoom;
    }
    CHyperTracker band;
    EXPECT_EQ(band.GetAutoScrollPeriod(&wnd), 30u) << "a plain window";
    CPageWnd page;
    page.flagsLow = 40;
    page.zoom = 200;
    // CPageWnd is both a window and a page view, so the plain tracker finds the grid and zoom
    // through the window itself.
    EXPECT_EQ(band.GetAutoScrollPeriod(&page), 120u) << "a page view's window";
}

TEST(TrackerFeedback, InvertingTheOutlineTwiceRestoresThePixels)
{
    Canvas canvas(40, 40);
    // The OutlineBreak pair ends one polyline and starts the next one.
    const POINT points[] = {{5, 5}, {30, 5}, {30, 30}, {CHyperTracker::OutlineBreak, CHyperTracker::OutlineBreak},
                            {5, 20}, {15, 20}};
    CHyperTracker::FillOutlineRgn(&canvas.dc, points, 6);
    CRect ink = canvas.Ink();
    EXPECT_LE(ink.left, 5);
    EXPECT_GE(ink.right, 30);
    // (20, 25) lies inside the triangle, so the outline is only stroked, not filled.
    EXPECT_EQ(canvas.Pixel(20, 25), RGB(255, 255, 255)) << "only the outline is inverted";
    int second = 0;
    for (int x = 7; x < 14; ++x)
        for (int y = 18; y < 23; ++y)
            second += canvas.Pixel(x, y) != RGB(255, 255, 255);
    EXPECT_GT(second, 0) << "the second polyline is drawn";
    CHyperTracker::FillOutlineRgn(&canvas.dc, points, 6);
    // Drawing the same outline again must restore every pixel. An empty canvas gives the inverted
    // box (40, 40, 0, 0) from Ink.
    EXPECT_EQ(canvas.Ink(), CRect(40, 40, 0, 0));
}

// Five parts on the canvas, an odd number, united in pairs: two cross and one reaches off the
// canvas; a sixth lies wholly off it. Each pixel a part covers is inverted once, as when each part is drawn
// alone, and nothing else.
TEST(TrackerFeedback, ManyPartsInvertTheUnionOfTheirOutlines)
{
    constexpr POINT Break = {CHyperTracker::OutlineBreak, CHyperTracker::OutlineBreak};
    const std::vector<std::vector<POINT>> parts = {
        {{4, 4}, {30, 4}, {30, 30}}, {{10, 2}, {10, 36}}, {{20, 20}, {60, 20}},
        {{-80, -80}, {-40, -80}, {-40, -40}}, {{2, 34}, {36, 34}}, {{25, 10}, {25, 38}}};
    std::vector<POINT> points;
    // alone holds the inked pixels of each part drawn by itself on its own canvas. Parts that
    // cross therefore still show as inked here.
    std::vector<COLORREF> alone(40 * 40, RGB(255, 255, 255));
    for (const std::vector<POINT>& part : parts) {
        if (!points.empty())
            points.push_back(Break);
        points.insert(points.end(), part.begin(), part.end());
        Canvas single(40, 40);
        CHyperTracker::FillOutlineRgn(&single.dc, part.data(), static_cast<int>(part.size()));
        const std::vector<COLORREF> pixels = single.Pixels();
        for (size_t i = 0; i < pixels.size(); ++i)
            if (pixels[i] != RGB(255, 255, 255))
                alone[i] = pixels[i];
    }
    Canvas canvas(40, 40);
    CHyperTracker::FillOutlineRgn(&canvas.dc, points.data(), static_cast<int>(points.size()));
    // The combined draw must match pixel for pixel, so no pixel may be inverted twice where parts
    // overlap.
    EXPECT_EQ(canvas.Pixels(), alone);
    const auto inked = [&](int x, int y) {
        int count = 0;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                count += canvas.Pixel(x + dx, y + dy) != RGB(255, 255, 255);
        return count;
    };
    EXPECT_GT(inked(10, 4), 0) << "where two parts cross";
    EXPECT_GT(inked(37, 20), 0) << "the part reaching off the canvas";
}

TEST(TrackerFeedback, ABandLeavesOnlyItsLatestFrameAndNothingOnceDone)
{
    Canvas canvas(40, 40);
    CHyperTracker band;
    CRect first(5, 5, 20, 20);
    CRect second(10, 10, 30, 30);
    band.DrawTrackerRect(&first, nullptr, &canvas.dc, nullptr);
    // m_bErase redraws the previous frame to take it off before the next one is drawn.
    band.m_bErase = TRUE;
    band.DrawTrackerRect(&first, nullptr, &canvas.dc, nullptr);
    band.m_bErase = FALSE;
    band.DrawTrackerRect(&second, nullptr, &canvas.dc, nullptr);
    EXPECT_EQ(canvas.Ink(), CRect(10, 10, 30, 30)) << "the first frame is gone";
    // With m_bFinalErase also set, the last frame is taken off and nothing new is drawn.
    band.m_bErase = band.m_bFinalErase = TRUE;
    band.DrawTrackerRect(&second, nullptr, &canvas.dc, nullptr);
    EXPECT_EQ(canvas.Ink(), CRect(40, 40, 0, 0));
}

TEST(TrackerFeedback, TheOutlineIsScaledOntoTheTrackedRectangle)
{
    CTestPageView host;
    CTestBoxOb object;
    CRect rect(10, 10, 30, 30);
    object.Init(host, &rect, TRUE);
    CHyperObTracker* tracker = object.GetTracker();
    // m_rectLast gives the rectangle the stored outline belongs to. The outline is stretched from
    // 20 by 20 onto the 40 by 20 tracked rectangle.
    tracker->m_rectLast = rect;
    Canvas canvas(60, 40);
    CRect tracked(10, 10, 50, 30);
    tracker->DrawTrackerRect(&tracked, nullptr, &canvas.dc, nullptr);
    CRect ink = canvas.Ink();
    EXPECT_NEAR(ink.left, 10, 2);
    EXPECT_NEAR(ink.right, 50, 2);
    EXPECT_NEAR(ink.bottom, 30, 2);
    tracker->m_bErase = TRUE;
    tracker->DrawTrackerRect(&tracked, nullptr, &canvas.dc, nullptr);
    EXPECT_EQ(canvas.Ink(), CRect(60, 40, 0, 0)) << "erasing draws the stored outline again";
}

TEST(TrackerFeedback, AMovedSelectionShowsEachMembersOutlineAndNotItsFrame)
{
    CTestPageView host;
    CTestBoxOb first, second;
    CRect firstRect(5, 5, 15, 15), secondRect(25, 20, 40, 30);
    first.Init(host, &firstRect, TRUE);
    second.Init(host, &secondRect, TRUE);
    CObArray members;
    members.Add(&first);
    members.Add(&second);
    CSelectionFrameOb frame(members);
    CRect frameRect(5, 5, 40, 30);
    frame.Init(host, &frameRect, FALSE);
    CHyperObTracker* tracker = frame.GetTracker();
    // The frame's last rectangle is its start, so each member outline is drawn shifted by (5, 5).
    tracker->m_rectLast = frameRect;
    Canvas canvas(50, 40);
    CRect moved = frameRect + CPoint(5, 5);
    tracker->DrawTrackerRect(&moved, nullptr, &canvas.dc, nullptr);
    const CRect ink = canvas.Ink();
    EXPECT_NEAR(ink.left, 10, 1);
    EXPECT_NEAR(ink.top, 10, 1);
    EXPECT_NEAR(ink.right, 45, 1);
    EXPECT_NEAR(ink.bottom, 35, 1);
    const auto inked = [&](CRect area) {
        int count = 0;
        for (int x = area.left; x < area.right; ++x)
            for (int y = area.top; y < area.bottom; ++y)
                count += canvas.Pixel(x, y) != RGB(255, 255, 255);
        return count;
    };
    EXPECT_GT(inked(CRect(29, 27, 32, 33)), 0) << "the second member's left side";
    EXPECT_EQ(inked(CRect(23, 8, 28, 13)), 0) << "the frame between the members is not drawn";
    EXPECT_EQ(inked(CRect(13, 13, 18, 18)), 0) << "inside the first member";
    tracker->m_bErase = tracker->m_bFinalErase = TRUE;
    tracker->DrawTrackerRect(&moved, nullptr, &canvas.dc, nullptr);
    EXPECT_EQ(CRect(canvas.Ink()), CRect(50, 40, 0, 0));
    // Emptying the member list lets the test check that an empty selection yields no points and
    // leaves the pointer null.
    members.RemoveAll();
    POINT* points = nullptr;
    EXPECT_EQ(frame.GetRotatedPoints(&points), 0) << "an empty selection";
    EXPECT_EQ(points, nullptr);
}

} // namespace
