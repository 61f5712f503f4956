// The flat icon button in its states and the two-state bitmap button, drawn on small
// windows and read back pixel by pixel.
#include "PictureKit.h"

#include "controls/FlatButton.h"
#include "controls/TwoStateButton.h"
#include "platform/ui/Resources.h"

namespace {

// Tests the flat icon button and the two-state bitmap button by drawing them on a parent window
// and reading pixels back. The suite setup registers solid-coloured icons and bitmaps under the
// ids below, so the colour read at a point tells which picture was drawn there. Each test creates
// its button inside the parent opened in SetUp, and TearDown destroys the buttons before the
// parent. At repaints a window and pumps pending messages before each read, so every read sees the
// latest state.
constexpr UINT IDI_GREEN = 9601, IDI_RED = 9602, IDB_OFF = 9603, IDB_ON = 9604, IDC_FLAT = 31, IDC_PIN = 32;
constexpr COLORREF kGreen = RGB(0, 160, 0), kRed = RGB(200, 0, 0), kOff = RGB(10, 20, 30), kOn = RGB(200, 210, 220);

class OwnerDrawnButtonsTest : public UiTest {
protected:
    // Runs once for the suite: the base setup comes first, then each picture is registered as a
    // 16-pixel icon or a 20 x 20 bitmap of a single colour.
    static void SetUpTestSuite()
    {
        UiTest::SetUpTestSuite();
        RegisterBinaryResource(ResourceKind::Icon, IDI_GREEN, MakeIco(16, kGreen));
        RegisterBinaryResource(ResourceKind::Icon, IDI_RED, MakeIco(16, kRed));
        RegisterBinaryResource(ResourceKind::Bitmap, IDB_OFF, SolidBmp(20, 20, kOff));
        RegisterBinaryResource(ResourceKind::Bitmap, IDB_ON, SolidBmp(20, 20, kOn));
    }
    void SetUp() override
    {
        UiTest::SetUp();
        ASSERT_TRUE(parent.Open());
        parent.SetActiveWindow();
    }
    void TearDown() override
    {
        // The child buttons go before their parent window.
        flat.DestroyWindow();
        pin.DestroyWindow();
        parent.DestroyWindow();
        UiTest::TearDown();
    }
    void MakeFlat(UINT hoverIcon)
    {
        // The client area is 80 x 30, which is where the far corner (79, 29) used by the tests
        // comes from.
        ASSERT_TRUE(flat.Create("Go", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 90, 40), &parent, IDC_FLAT));
        ASSERT_TRUE(flat.SetIcon(IDI_GREEN, hoverIcon, 16, 16));
    }
    // Coordinates are in wnd's client area; invalidating and pumping first makes a state change
    // made just before show up in the pixel read.
    COLORREF At(CWnd& wnd, int x, int y)
    {
        wnd.Invalidate();
        UiTestHook::PumpPending();
        return UiTestHook::PixelAt(wnd.GetSafeHwnd(), CPoint(x, y));
    }

    RecordingWindow parent;
    CFlatButton flat;
    CTwoStateButton pin;
};

// Read once at static initialisation, so every test compares against the system face colour as it
// was at start.
const COLORREF face = ::GetSysColor(COLOR_BTNFACE);

// The icon sits 3 pixels from the left, centred vertically: (3..18, 7..22) of 80 x 30.
TEST_F(OwnerDrawnButtonsTest, FlatButtonShowsItsEdgeOnlyWhenHoveredOrPressed)
{
    MakeFlat(0);
    EXPECT_EQ(At(flat, 0, 0), face);            // flat at rest
    EXPECT_EQ(At(flat, 79, 29), face);
    EXPECT_EQ(At(flat, 10, 14), kGreen);        // the icon
    EXPECT_EQ(At(flat, 60, 2), face);

    // The button sits at (10, 10) in its parent, so this is client point (50, 15), inside the
    // button but clear of the icon.
    UiTestHook::MouseMove(POINT{10 + 50, 10 + 15}); // hover: thin raised edge
    UiTestHook::PumpPending();
    ASSERT_TRUE(flat.IsMouseOver());
    EXPECT_EQ(At(flat, 0, 0), ::GetSysColor(COLOR_3DHILIGHT));
    EXPECT_EQ(At(flat, 79, 29), ::GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(At(flat, 10, 14), kGreen); // no second icon: the same icon

    flat.SendMessage(BM_SETSTATE, TRUE); // pressed: thin sunken edge, icon one pixel down-right
    EXPECT_EQ(At(flat, 0, 0), ::GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(At(flat, 79, 29), ::GetSysColor(COLOR_3DHILIGHT));
    // Pressing shifts the icon one pixel: its last pixel moves from (18, 22) to (19, 23), and its
    // first pixel (3, 7) no longer shows it.
    EXPECT_EQ(At(flat, 19, 23), kGreen);
    EXPECT_NE(At(flat, 3, 7), kGreen);
    flat.SendMessage(BM_SETSTATE, FALSE);

    UiTestHook::MouseMove(POINT{200, 150}); // leaving clears the hover
    UiTestHook::PumpPending();
    EXPECT_FALSE(flat.IsMouseOver());
    EXPECT_EQ(At(flat, 0, 0), face);
}

TEST_F(OwnerDrawnButtonsTest, FlatButtonSwapsToTheSecondIconAndEmbossesWhenDisabled)
{
    MakeFlat(IDI_RED);
    EXPECT_EQ(At(flat, 10, 14), kGreen);
    UiTestHook::MouseMove(POINT{10 + 50, 10 + 15});
    UiTestHook::PumpPending();
    EXPECT_EQ(At(flat, 10, 14), kRed);
    UiTestHook::MouseMove(POINT{200, 150});
    UiTestHook::PumpPending();
    // The mouse leaves first, so the pixel read after disabling shows neither icon because of
    // hover.
    flat.EnableWindow(FALSE);
    COLORREF disabled = At(flat, 10, 14);
    EXPECT_NE(disabled, kGreen);
    EXPECT_NE(disabled, kRed);
}

TEST_F(OwnerDrawnButtonsTest, PressingAndDraggingOffKeepsTheCaptureUntilRelease)
{
    MakeFlat(0);
    UiTestHook::MouseMove(POINT{60, 25});
    UiTestHook::PumpPending();
    UiTestHook::MouseDown(WM_LBUTTONDOWN, POINT{60, 25}, MK_LBUTTON);
    UiTestHook::PumpPending();
    ASSERT_TRUE(flat.IsMouseOver());
    // Dragging off with the button held keeps the capture on the button while the hover state is
    // cleared.
    UiTestHook::MouseMove(POINT{200, 150}, MK_LBUTTON);
    UiTestHook::PumpPending();
    EXPECT_EQ(CWnd::GetCapture(), &flat);
    EXPECT_FALSE(flat.IsMouseOver());
    UiTestHook::MouseUp(WM_LBUTTONUP, POINT{200, 150});
    UiTestHook::PumpPending();
    EXPECT_NE(CWnd::GetCapture(), &flat);
}

TEST_F(OwnerDrawnButtonsTest, FlatButtonResetsItsColoursToTheSystemOnes)
{
    MakeFlat(0);
    flat.ResetHoverBackground();
    flat.ResetNormalText(FALSE);
    EXPECT_EQ(flat.GetNormalBackground(), face);
    EXPECT_EQ(flat.GetHoverBackground(), face);
    EXPECT_EQ(flat.GetNormalText(), ::GetSysColor(COLOR_BTNTEXT));
    EXPECT_EQ(flat.GetHoverText(), ::GetSysColor(COLOR_BTNTEXT));
}

TEST_F(OwnerDrawnButtonsTest, TwoStateButtonFlipsItsBitmapOnEveryClick)
{
    ASSERT_TRUE(pin.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(100, 10, 120, 30), &parent, IDC_PIN));
    pin.StatePicture(FALSE).Attach(LoadBitmapResource(IDB_OFF));
    pin.StatePicture(TRUE).Attach(LoadBitmapResource(IDB_ON));
    // The state is read before each click, so clicks 0, 1 and 2 see off, on and off, and
    // GetTwoState is true only on odd ones.
    const COLORREF expected[] = {kOff, kOn, kOff};
    for (int click = 0; click < 3; ++click) {
        EXPECT_EQ(pin.GetTwoState(), click % 2 == 1) << click;
        EXPECT_EQ(At(pin, 10, 10), expected[click]) << click;
        pin.SendMessage(BM_CLICK);
        UiTestHook::PumpPending();
    }
}

} // namespace
