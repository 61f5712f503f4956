// The flat tool bar: flat faces with edges only on hot and checked buttons, the hot edge
// leaving with the mouse, and the parent's custom drawing.
#include "PictureKit.h"

#include "controls/ToolBarEx.h"
#include "platform/ui/Resources.h"
#include "platform/ui/TreeCtrl.h"
#include "platform/ui/WinApp.h"

#include <QThread>

#include <utility>

namespace {

// The separator sits between green and blue, so the blue button is item 3.
constexpr UINT IDR_BAR = 9801, ID_RED = 100, ID_GREEN = 101, ID_BLUE = 102;
constexpr COLORREF kRed = RGB(220, 0, 0), kGreen = RGB(0, 200, 0), kBlue = RGB(0, 0, 230);

// Asks for item notifications and skips the blue button's default drawing.
class DrawingParent : public RecordingWindow {
protected:
    // Only NM_CUSTOMDRAW is handled here. The pointer is read only after WM_NOTIFY has been
    // checked. At prepaint the parent asks for per-item notifications, and at item prepaint it
    // skips the default drawing only for ID_BLUE.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        auto* draw = reinterpret_cast<NMCUSTOMDRAW*>(lParam);
        if (message != WM_NOTIFY || draw->hdr.code != NM_CUSTOMDRAW)
            return RecordingWindow::WindowProc(message, wParam, lParam);
        if (draw->dwDrawStage == CDDS_PREPAINT)
            return CDRF_NOTIFYITEMDRAW;
        return draw->dwDrawStage == CDDS_ITEMPREPAINT && draw->dwItemSpec == ID_BLUE ? CDRF_SKIPDEFAULT : CDRF_DODEFAULT;
    }
};

class ToolBarExTest : public UiTest {
protected:
    static void SetUpTestSuite()
    {
        UiTest::SetUpTestSuite();
        // Buttons hold 16 by 15 pictures taken in order from the bitmap below.
        RegisterToolBarResource(IDR_BAR, ToolBarTemplate{16, 15, {ID_RED, ID_GREEN, ID_SEPARATOR, ID_BLUE}});
        const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
        // Three 16-pixel cells give red, green and blue. Columns 0 and 1 of each cell and rows 0
        // and 1 are face. For example, x 20 is cell 1, column 4, which is green, while x 17 is
        // column 1, which is face.
        RegisterBinaryResource(ResourceKind::Bitmap, IDR_BAR, MakeBmp(48, 15, [face](int x, int y) {
            if (x % 16 < 2 || y < 2)
                return face; // the face colour is the mask
            return x < 16 ? kRed : x < 32 ? kGreen : kBlue;
        }));
    }
    void SetUp() override
    {
        UiTest::SetUp();
        ASSERT_TRUE(parent.Open());
        ASSERT_TRUE(bar.Create(&parent, WS_CHILD | WS_VISIBLE | CBRS_TOP));
        ASSERT_TRUE(bar.LoadToolBar(IDR_BAR));
        // A 200 by 30 bar leaves room for the three buttons, the separator and a client area of
        // known size.
        bar.MoveWindow(0, 0, 200, 30);
    }
    void TearDown() override
    {
        bar.DestroyWindow();
        parent.DestroyWindow();
        UiTest::TearDown();
    }
    COLORREF At(int x, int y)
    {
        // Invalidating and pumping first means the pixel shows the bar's current state, not an old
        // paint.
        bar.Invalidate();
        UiTestHook::PumpPending();
        return UiTestHook::PixelAt(bar.GetSafeHwnd(), CPoint(x, y));
    }
    CRect Item(int index)
    {
        CRect r;
        bar.GetItemRect(index, &r);
        return r;
    }
    POINT Screen(int x, int y)
    {
        CPoint p(x, y);
        bar.ClientToScreen(&p);
        return p;
    }
    // Where the client area starts inside the window.
    CPoint ClientOrigin()
    {
        // The result is nonzero along the axis where the gripper or offset takes non-client room.
        // A top-aligned flat bar gives (10, 0).
        CRect window;
        bar.GetWindowRect(&window);
        const POINT client = Screen(0, 0);
        return CPoint(client.x - window.left, client.y - window.top);
    }
    // A pixel in window coordinates, the non-client area included.
    COLORREF WindowAt(int x, int y)
    {
        const CPoint origin = ClientOrigin();
        // Subtracting the origin turns window coordinates into client ones, which are negative
        // inside the non-client band.
        return At(x - origin.x, y - origin.y);
    }

    DrawingParent parent;
    CToolBarEx bar;
};

TEST_F(ToolBarExTest, ButtonsAreFlatUntilTheMouseRestsOnOne)
{
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const CRect red = Item(0), green = Item(1);
    const CPoint offset = bar.GetImageOffset();
    // Adding 8 past the image offset lands well inside the picture, clear of its two masked
    // columns and rows.
    EXPECT_EQ(At(red.left + offset.x + 8, red.top + offset.y + 8), kRed);
    EXPECT_EQ(At(green.left + offset.x + 8, green.top + offset.y + 8), kGreen);
    EXPECT_EQ(At(red.left, red.top), face);

    // Resting on green raises it: highlight at the top left and shadow at the bottom right. The
    // red button stays flat.
    UiTestHook::MouseMove(Screen(green.left + 5, green.top + 5));
    UiTestHook::PumpPending();
    EXPECT_EQ(bar.GetHotIndex(), 1);
    EXPECT_EQ(At(green.left, green.top), ::GetSysColor(COLOR_3DHILIGHT));
    EXPECT_EQ(At(green.right - 1, green.bottom - 1), ::GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(At(red.left, red.top), face);

    // Resting: the timer keeps the highlight while the cursor stays on the button.
    QThread::msleep(300);
    UiTestHook::PumpPending();
    EXPECT_EQ(bar.GetHotIndex(), 1);
}

// Also after the pointer rested on the button past the timer's first tick.
TEST_F(ToolBarExTest, LeavingTheBarClearsTheHighlightWithoutAnotherMove)
{
    const CRect green = Item(1);
    // A rest of 0 ms leaves before the timer ticks, while 600 ms leaves after it.
    for (const int restMs : {0, 600}) {
        UiTestHook::MouseMove(Screen(green.left + 5, green.top + 5));
        UiTestHook::PumpPending();
        QThread::msleep(restMs);
        UiTestHook::PumpPending();
        ASSERT_EQ(bar.GetHotIndex(), 1) << restMs;
        const POINT away = Screen(150, 150);
        ::SetCursorPos(away.x, away.y); // without a move message to the bar
        QThread::msleep(300);
        UiTestHook::PumpPending();
        EXPECT_EQ(bar.GetHotIndex(), -1) << restMs;
        EXPECT_EQ(At(green.left, green.top), ::GetSysColor(COLOR_BTNFACE)) << restMs;
    }
}

TEST_F(ToolBarExTest, CheckedButtonsAreSunkenOnTheLightColour)
{
    bar.SetButtonStyle(0, bar.GetButtonStyle(0) | TBBS_CHECKED);
    const CRect red = Item(0);
    // A checked button is sunken, with shadow at the top left and highlight at the bottom right.
    // Its inside is the light colour, or the highlight when light equals face.
    EXPECT_EQ(At(red.left, red.top), ::GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(At(red.right - 1, red.bottom - 1), ::GetSysColor(COLOR_3DHILIGHT));
    COLORREF light = ::GetSysColor(COLOR_3DLIGHT);
    if (light == ::GetSysColor(COLOR_BTNFACE))
        light = ::GetSysColor(COLOR_3DHILIGHT);
    EXPECT_EQ(At(red.left + 3, red.top + 3), light);
    const CPoint offset = bar.GetImageOffset();
    EXPECT_EQ(At(red.left + offset.x + 3, red.top + offset.y + 3), kRed); // one pixel down and right
}

TEST_F(ToolBarExTest, AParentSkippingAButtonLeavesItUnpainted)
{
    const CRect blue = Item(3);
    const CPoint offset = bar.GetImageOffset();
    // The parent returned CDRF_SKIPDEFAULT for blue only, so green is still drawn.
    EXPECT_NE(At(blue.left + offset.x + 8, blue.top + offset.y + 8), kBlue);
    const CRect green = Item(1);
    EXPECT_EQ(At(green.left + offset.x + 8, green.top + offset.y + 8), kGreen);
}

TEST_F(ToolBarExTest, TheGripperShowsTwoRaisedStripsBeforeTheButtons)
{
    const COLORREF highlight = ::GetSysColor(COLOR_3DHILIGHT), shadow = ::GetSysColor(COLOR_BTNSHADOW);
    struct Case {
        DWORD align;
        bool across;
    };
    // Alignment 0 behaves like a vertical bar, with the offset moved to the top.
    for (const Case c : {Case{CBRS_ALIGN_TOP, true}, Case{CBRS_ALIGN_LEFT, false}, Case{0, false}}) {
        bar.SetBarStyle((bar.GetBarStyle() & ~CBRS_ALIGN_ANY) | c.align);
        // SWP_FRAMECHANGED makes the bar work out its non-client area again for the new alignment.
        bar.SetWindowPos(nullptr, 0, 0, 200, 60, SWP_NOZORDER | SWP_FRAMECHANGED);
        UiTestHook::PumpPending();
        EXPECT_EQ(ClientOrigin(), c.across ? CPoint(10, 0) : CPoint(0, 10)) << c.align;
        // Along a strip: window x (or y) 4..6 is the first, 7..9 the second; the middle of the other axis.
        auto at = [&](int along, int middle) { return c.across ? WindowAt(along, middle) : WindowAt(middle, along); };
        // The middle of the other axis is half the bar's 60 height when horizontal, or half its
        // 200 width when vertical.
        const int middle = c.across ? 30 : 100;
        const std::pair<int, COLORREF> expected[] = {
            {3, ::GetSysColor(COLOR_BTNFACE)}, {4, highlight}, {6, shadow}, {7, highlight}, {9, shadow}};
        for (const auto& [along, colour] : expected)
            EXPECT_EQ(at(along, middle), colour) << c.align << " at " << along;
        EXPECT_EQ(at(5, 2), ::GetSysColor(COLOR_BTNFACE)) << "4 pixels clear of the edge";
    }
}

TEST_F(ToolBarExTest, APlainBarKeepsTheOffsetButDrawsNoGripper)
{
    struct Case {
        DWORD align;
        CPoint origin;
    };
    // A plain bar keeps an offset of 4 at the left when bottom-aligned, or 6 at the top when
    // right-aligned, but shows no highlight strip in it.
    for (const Case c : {Case{CBRS_ALIGN_BOTTOM, CPoint(4, 0)}, Case{CBRS_ALIGN_RIGHT, CPoint(0, 6)}}) {
        bar.SetBarStyle((bar.GetBarStyle() & ~CBRS_ALIGN_ANY) | c.align);
        bar.SetFlat(FALSE);
        UiTestHook::PumpPending();
        EXPECT_EQ(ClientOrigin(), c.origin) << c.align;
        EXPECT_NE(WindowAt(c.origin.x ? 2 : 50, c.origin.y ? 2 : 15), ::GetSysColor(COLOR_3DHILIGHT)) << c.align;
        // Turned back on so that the next case and TearDown start from a flat bar.
        bar.SetFlat(TRUE);
    }
}

TEST_F(ToolBarExTest, TheLayoutMakesRoomForTheOffset)
{
    bar.SetFlat(FALSE);
    // The horizontal size is measured both plain and flat.
    const CSize plain = bar.CalcFixedLayout(FALSE, TRUE);
    bar.SetFlat(TRUE);
    const CSize flat = bar.CalcFixedLayout(FALSE, TRUE);
    // A flat bar is 6 pixels wider: 10 past the gripper against 4 plain. Heights match.
    EXPECT_EQ(flat - plain, CSize(6, 0)); // 4 pixels plain, 10 past the gripper
    EXPECT_EQ(plain.cy, flat.cy);
}

TEST_F(ToolBarExTest, NewSizesRecentreThePictures)
{
    // Centring gives (30 - 16) / 2 = 7 and (31 - 15) / 2 = 8.
    bar.SetSizes(CSize(30, 31), CSize(16, 15));
    EXPECT_EQ(bar.GetImageOffset(), CPoint(7, 8));
    const CRect green = Item(1);
    EXPECT_EQ(green.Width(), 30);
    // Two pixels past the offset clears the masked margin. One pixel past still lies in it.
    EXPECT_EQ(At(green.left + 7 + 2, green.top + 8 + 2), kGreen);
    EXPECT_EQ(At(green.left + 7 + 1, green.top + 8 + 1), ::GetSysColor(COLOR_BTNFACE)); // the masked margin
}

TEST_F(ToolBarExTest, WithButtonTextsThePicturesKeepToTheTop)
{
    bar.SetButtonText(0, "Red");
    // At forces a paint, which lays the bar out with its text before the offset is read.
    At(0, 0);
    EXPECT_EQ(bar.GetImageOffset(), CPoint(3, 0));
}

TEST_F(ToolBarExTest, HotButtonsAreRaisedAndCheckedHotOnesSunkenOnTheFace)
{
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE), highlight = ::GetSysColor(COLOR_3DHILIGHT),
                   shadow = ::GetSysColor(COLOR_BTNSHADOW);
    bar.SetButtonStyle(1, bar.GetButtonStyle(1) | TBBS_CHECKED);
    const CRect green = Item(1);
    UiTestHook::MouseMove(Screen(green.left + 5, green.top + 5));
    UiTestHook::PumpPending();
    ASSERT_EQ(bar.GetHotIndex(), 1);
    EXPECT_EQ(At(green.left, green.top), shadow);
    EXPECT_EQ(At(green.right - 1, green.bottom - 1), highlight);
    // Hot and checked together show sunken edges on plain face, with no light fill.
    EXPECT_EQ(At(green.left + 1, green.top + 1), face); // no inner frame, no light fill under the mouse
    EXPECT_EQ(At(green.left + 3, green.top + 3), face);
}

TEST_F(ToolBarExTest, DisabledButtonsAreEmbossedAndNeverHot)
{
    bar.SetButtonStyle(0, bar.GetButtonStyle(0) | TBBS_DISABLED);
    const CRect red = Item(0);
    const CPoint offset = bar.GetImageOffset();
    // A disabled picture is drawn in the 3D shadow colour. Column 16 lies one past its last
    // column, where only the highlight copy reaches.
    EXPECT_EQ(At(red.left + offset.x + 8, red.top + offset.y + 8), ::GetSysColor(COLOR_3DSHADOW));
    // The highlight copy one pixel right and down shows past the picture's last column.
    EXPECT_EQ(At(red.left + offset.x + 16, red.top + offset.y + 8), ::GetSysColor(COLOR_3DHILIGHT));
    UiTestHook::MouseMove(Screen(red.left + 5, red.top + 5));
    UiTestHook::PumpPending();
    // Hovering leaves a disabled button unhot, and its edge stays face.
    EXPECT_EQ(bar.GetHotIndex(), -1);
    EXPECT_EQ(At(red.left, red.top), ::GetSysColor(COLOR_BTNFACE));
}

// Docked and floating in a real frame: the gripper goes with the bar into its small frame.
TEST_F(ToolBarExTest, AFloatingBarDrawsNoGripperAndKeepsItsButtonsWhole)
{
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 600, 400)));
    frame->EnableDocking(CBRS_ALIGN_ANY);
    CToolBarEx docked;
    ASSERT_TRUE(docked.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
    ASSERT_TRUE(docked.LoadToolBar(IDR_BAR));
    docked.EnableDocking(CBRS_ALIGN_ANY);
    const auto clientOrigin = [&] {
        CRect window;
        docked.GetWindowRect(&window);
        CPoint client(0, 0);
        docked.ClientToScreen(&client);
        return client - window.TopLeft();
    };
    const auto windowAt = [&](int x, int y) {
        docked.Invalidate();
        UiTestHook::PumpPending();
        const CSize origin = clientOrigin();
        return UiTestHook::PixelAt(docked.GetSafeHwnd(), CPoint(x - origin.cx, y - origin.cy));
    };
    frame->DockControlBar(&docked, AFX_IDW_DOCKBAR_LEFT);
    UiTestHook::PumpPending();
    // Docked on the left, the gripper runs across the top, so the client starts 10 down, and
    // window (8, 4) is the first strip's highlight.
    EXPECT_EQ(clientOrigin(), CSize(0, 10));
    EXPECT_EQ(windowAt(8, 4), ::GetSysColor(COLOR_3DHILIGHT));

    frame->FloatControlBar(&docked, CPoint(300, 200));
    UiTestHook::PumpPending();
    ASSERT_TRUE(docked.IsFloating());
    // Floating shrinks the top offset to 6 and drops the gripper.
    EXPECT_EQ(clientOrigin(), CSize(0, 6));
    EXPECT_EQ(windowAt(8, 4), ::GetSysColor(COLOR_BTNFACE));
    CRect window, last;
    docked.GetWindowRect(&window);
    docked.GetItemRect(docked.GetCount() - 1, &last);
    // The floating window must be tall enough for the offset plus the last button's bottom.
    EXPECT_GE(window.Height(), 6 + last.bottom) << "the offset does not cut the buttons off";
    frame->DestroyWindow();
}

TEST(ToolBarExColours, CheckedButtonsUseTheHighlightWhenTheLightIsTheFace)
{
    struct Case {
        COLORREF face, highlight, light, checked;
    };
    // The light colour is used unless it equals the face, in which case the highlight is used. In
    // the last case everything is black, so the highlight is black too.
    const Case cases[] = {{RGB(192, 192, 192), RGB(255, 255, 255), RGB(223, 223, 223), RGB(223, 223, 223)},
                          {RGB(192, 192, 192), RGB(255, 255, 255), RGB(192, 192, 192), RGB(255, 255, 255)},
                          {RGB(0, 0, 0), RGB(0, 0, 0), RGB(0, 0, 0), RGB(0, 0, 0)}};
    for (const Case& c : cases)
        EXPECT_EQ(CToolBarEx::CheckedColour(c.face, c.highlight, c.light), c.checked);
}

} // namespace
