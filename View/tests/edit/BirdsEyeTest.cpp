// The bird's-eye window over a worksheet: its size, the box it keeps in step with the view both
// ways, keys and mouse on the box, the page it draws, and how it closes.
#include "EditViewFixture.h"

#include "View/BirdsEyeWnd.h"
#include "objects/HyperViewOb.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace {

// Fixture helpers that open the overview, post mouse messages to it, and pump the message loop
// until the deferred work they start has run.
class BirdsEyeTest : public EditViewTest {
protected:
    // The page at 200 %, scrolled to its top-left corner, and its overview.
    CBirdsEyeWnd* Open()
    {
        const POINT corner{0, 0};
        view->SetZoom(200, &corner);
        view->SendMessage(WM_COMMAND, CMyView::CmdBirdsEye);
        Pump();
        // Yields nullptr unless exactly one overview is open for the view, so a command that
        // opened none, or an overview left over from earlier, fails the caller's ASSERT_NE.
        const std::vector<CBirdsEyeWnd*> open = CBirdsEyeWnd::OpenFor(view);
        return open.size() == 1 ? open[0] : nullptr;
    }
    // Posted, not sent, so the messages queue in order and act only when the test pumps; each
    // coordinate is cut to its low 16 bits before packing, which keeps a negative value in
    // two's-complement form.
    void PostTo(CWnd* wnd, UINT message, POINT at, UINT keys = 0)
    {
        ::PostMessage(wnd->m_hWnd, message, keys, MAKELPARAM(static_cast<WORD>(at.x), static_cast<WORD>(at.y)));
    }
    // Presses at a point of the overview, moves by the offset and lets go there.
    void DragBox(CBirdsEyeWnd* overview, POINT from, SIZE by)
    {
        const POINT to{from.x + by.cx, from.y + by.cy};
        PostTo(overview, WM_LBUTTONDOWN, from, MK_LBUTTON);
        // Moves through the midpoint before the end, so the drag goes through an in-between place
        // instead of jumping; from (10, 20) by (20, 0) it passes (20, 20) on its way to (30, 20).
        PostTo(overview, WM_MOUSEMOVE, {(from.x + to.x) / 2, (from.y + to.y) / 2}, MK_LBUTTON);
        PostTo(overview, WM_MOUSEMOVE, to, MK_LBUTTON);
        // The release carries no MK_LBUTTON, since the button is up by then.
        PostTo(overview, WM_LBUTTONUP, to);
        Pump();
    }
    // Pumps until the condition holds or a long while has passed.
    template <typename Condition>
    bool PumpUntil(Condition condition)
    {
        // The steady clock gives a ten-second deadline that changes to the wall clock cannot
        // shorten or stretch.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition() && std::chrono::steady_clock::now() < end)
            WaitAndPump(10);
        // Checks once more after the loop, so a condition that came true in the last pump still
        // yields true; false means only that the deadline passed.
        return condition();
    }
    void WaitAndPump(int milliseconds)
    {
        // Sleeping first lets timers come due, so the pump that follows delivers their messages; a
        // pump alone would handle only what is already queued.
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        Pump();
    }
    // What the view shows, in page units.
    CRect Shown() const
    {
        CRect shown;
        view->GetClientRect(&shown);
        // The client rectangle is in device pixels; converting it through the view's mapping gives
        // page units at the current zoom and scroll.
        view->DeviceToLogicalRect(&shown, nullptr);
        return shown;
    }
};

TEST(BirdsEyeBox, AClampedBoxStaysOnThePage)
{
    struct Case {
        CRect box;
        CRect clamped;
    };
    // A page of 100 x 80 overview pixels.
    const Case cases[] = {
        {{10, 10, 30, 30}, {10, 10, 30, 30}},   {{-5, 10, 15, 30}, {0, 10, 20, 30}},
        {{10, -7, 30, 13}, {10, 0, 30, 20}},    {{90, 70, 110, 90}, {80, 60, 100, 80}},
        {{0, 0, 101, 20}, {0, 0, 99, 20}},      {{20, 10, 40, 95}, {20, 0, 40, 79}},
        {{30, 30, 10, 10}, {10, 10, 30, 30}},
    };
    // Worked cases: {-5,10,15,30} is 20 wide and moves right by 5 to {0,10,20,30}; a box 101 wide
    // is cut to right 99, and one 85 tall to top 0, bottom 79; the reversed {30,30,10,10} comes
    // back ordered.
    for (const Case& c : cases)
        EXPECT_EQ(CBirdsEyeWnd::ClampBox(c.box, 100, 80), c.clamped) << c.box.left << "," << c.box.top;
}

TEST(BirdsEyeBox, AResizedBoxKeepsItsProportions)
{
    struct Case {
        const char* name;
        CRect box;
        CRect kept;
    };
    // A 2:1 box, so a change of width alone sets the height to half of it, and a change of height
    // alone sets the width to twice it.
    const CRect old(0, 0, 40, 20);
    const Case cases[] = {
        {"wider grows taller", {0, 0, 60, 20}, {0, 0, 60, 30}},
        {"narrower grows lower", {0, 0, 20, 20}, {0, 0, 20, 10}},
        {"taller grows wider", {0, 0, 40, 30}, {0, 0, 60, 30}},
        {"moved stays as it is", {5, 5, 45, 25}, {5, 5, 45, 25}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CBirdsEyeWnd::KeepProportions(c.box, old), c.kept) << c.name;
    EXPECT_EQ(CBirdsEyeWnd::KeepProportions(CRect(0, 0, 10, 10), CRect(0, 0, 0, 0)), CRect(0, 0, 10, 10))
        << "a box without width or height has no proportions to keep";
}

TEST_F(BirdsEyeTest, ANewOverviewOpensAt200By200AndRemembersASizeOfThePagesProportions)
{
    // A zero size counts as none remembered, so the overview opens at its 200 x 200 default.
    view->m_birdsEyeSize = SIZE{0, 0};
    CBirdsEyeWnd* overview = Open();
    ASSERT_NE(overview, nullptr);
    CRect client;
    overview->GetClientRect(&client);
    EXPECT_EQ(client.Size(), CSize(200, 200));
    const CSize page = overview->GetPageSize();
    ASSERT_EQ(page, CSize(view->GetPageObject()->GetScrollWidth(), view->GetPageObject()->GetScrollHeight()));
    // The whole page must fit in 200 x 200, so the smaller ratio wins; a 1000 x 800 page gives
    // min(0.2, 0.25) = 0.2 and a remembered size of 200 x 160.
    const double scale = std::min(200.0 / page.cx, 200.0 / page.cy);
    EXPECT_DOUBLE_EQ(overview->GetScale(), scale);
    // Half a pixel of slack, for the remembered size rounded to whole pixels.
    EXPECT_NEAR(view->m_birdsEyeSize.cx, page.cx * scale, 0.5);
    EXPECT_NEAR(view->m_birdsEyeSize.cy, page.cy * scale, 0.5);
}

TEST_F(BirdsEyeTest, TheBoxOutlinesWhatTheViewShows)
{
    CBirdsEyeWnd* overview = Open();
    ASSERT_NE(overview, nullptr);
    const CRect shown = Shown();
    const double scale = overview->GetScale();
    // The box is in overview pixels, page units times the scale; one pixel of slack covers the
    // rounding.
    EXPECT_NEAR(overview->GetBox().left, shown.left * scale, 1);
    EXPECT_NEAR(overview->GetBox().right, shown.right * scale, 1);
    EXPECT_NEAR(overview->GetBox().bottom, shown.bottom * scale, 1);
}

TEST_F(BirdsEyeTest, TenRightArrowsMoveTheBoxTenPixelsAndTheViewFollowsOnceTheKeysPause)
{
    CBirdsEyeWnd* overview = Open();
    ASSERT_NE(overview, nullptr);
    const CRect before = overview->GetBox();
    for (int i = 0; i < 10; ++i)
        ::PostMessage(overview->m_hWnd, WM_KEYDOWN, VK_RIGHT, 1);
    Pump();
    EXPECT_EQ(overview->GetBox().left, before.left + 10);
    EXPECT_EQ(view->GetDeviceScrollPosition(), CPoint(0, 0)) << "the view waits for the pause";
    // 180 ms is long enough for the key pause to pass and the view to follow the box.
    WaitAndPump(180);
    // Overview pixels divided by the scale give page units, and the zoom turns those into device
    // pixels; at scale 0.2 and 200 %, 10 pixels are 50 page units, or 100 device pixels.
    const int expected = static_cast<int>(std::lround(10 / overview->GetScale() * view->GetZoom() / 100));
    // Two grid steps of slack, since the view may place its scroll position on the grid.
    EXPECT_NEAR(view->GetDeviceScrollPosition().x, expected, view->GetGridStepX() * 2);
    EXPECT_EQ(view->GetDeviceScrollPosition().y, 0);
    EXPECT_EQ(view->GetZoom(), 200);
    // Once the view has scrolled, the box stays within a pixel of where the keys put it.
    EXPECT_NEAR(overview->GetBox().left, before.left + 10, 1);
}

// The view puts its own scroll positions on the grid at these zooms; the overview's steps are
// finer, and each arrow press moves the box, and the view after it, by one pixel.
TEST_F(BirdsEyeTest, WithTheGridOnOneArrowPressMovesTheBoxOnePixelAtEveryZoom)
{
    struct Arrow {
        UINT key;
        CSize by;
    };
    const Arrow arrows[] = {{VK_LEFT, {-1, 0}}, {VK_RIGHT, {1, 0}}, {VK_UP, {0, -1}}, {VK_DOWN, {0, 1}}};
    view->SetSnapToGrid(TRUE);
    // A grid step above one pixel makes a one-pixel move of the box finer than any step the view
    // snaps to.
    ASSERT_GT(view->GetGridStepX(), 1);
    for (int zoom : {100, 150, 200, 300})
        for (const Arrow& arrow : arrows) {
            // Halfway along the ways the view can scroll, so that it can go either way.
            CRect client;
            view->GetClientRect(&client);
            // Scrollable range in device pixels is page size times zoom over 100, less the client
            // size; half of it is the middle, so a 1000-wide page at 150 % in a 600-wide client
            // gives (1500 - 600) / 2 = 450.
            const POINT middle{(view->GetPageObject()->GetScrollWidth() * zoom / 100 - client.Width()) / 2,
                               (view->GetPageObject()->GetScrollHeight() * zoom / 100 - client.Height()) / 2};
            // Over 100 pixels of room on every side, so an arrow press in any direction has
            // somewhere to go.
            ASSERT_GT(middle.x, 100);
            ASSERT_GT(middle.y, 100);
            view->SetZoom(zoom, &middle);
            view->SendMessage(WM_COMMAND, CMyView::CmdBirdsEye);
            Pump();
            ASSERT_EQ(CBirdsEyeWnd::OpenFor(view).size(), 1u);
            CBirdsEyeWnd* overview = CBirdsEyeWnd::OpenFor(view)[0];
            const CRect before = overview->GetBox();
            const CPoint scrolled = view->GetDeviceScrollPosition();
            ::PostMessage(overview->m_hWnd, WM_KEYDOWN, arrow.key, 1);
            // Waits for the deferred scroll rather than sleeping a fixed time, and fails only
            // after the ten-second deadline.
            EXPECT_TRUE(PumpUntil([&] { return view->GetDeviceScrollPosition() != scrolled; }))
                << zoom << " % key " << arrow.key << ": the view did not move";
            // The box has moved by exactly one pixel, whatever grid position the view settled on.
            EXPECT_EQ(overview->GetBox().TopLeft(), before.TopLeft() + arrow.by) << zoom << " % key " << arrow.key;
            EXPECT_EQ(view->GetZoom(), zoom);
            overview->DestroyWindow();
        }
}

TEST_F(BirdsEyeTest, WideningTheBoxByItsRightEdgeMakesItTallerAndZoomsOutAtOnce)
{
    CBirdsEyeWnd* overview = Open();
    ASSERT_NE(overview, nullptr);
    const CRect before = overview->GetBox();
    // Grabs the box on its right edge, halfway down, and pulls it 20 pixels right.
    DragBox(overview, CPoint(before.right, before.CenterPoint().y), CSize(20, 0));
    EXPECT_LT(view->GetZoom(), 200) << "no pause is waited for";
    const CRect after = overview->GetBox();
    EXPECT_GT(after.Width(), before.Width());
    // The height-to-width ratio stays within 0.05 of what it was.
    EXPECT_NEAR(double(after.Height()) / after.Width(), double(before.Height()) / before.Width(), 0.05);
}

TEST_F(BirdsEyeTest, ABoxDraggedPastThePagesEndStaysOnThePage)
{
    CBirdsEyeWnd* overview = Open();
    ASSERT_NE(overview, nullptr);
    const CRect before = overview->GetBox();
    DragBox(overview, before.CenterPoint(), CSize(1000, 1000));
    // Page size in overview pixels, rounded as the box's own edges are.
    const CSize page(static_cast<int>(std::lround(overview->GetPageSize().cx * overview->GetScale())),
                     static_cast<int>(std::lround(overview->GetPageSize().cy * overview->GetScale())));
    EXPECT_LE(overview->GetBox().right, page.cx);
    EXPECT_LE(overview->GetBox().bottom, page.cy);
    // Only the position is clamped; the box's size does not change.
    EXPECT_EQ(overview->GetBox().Size(), before.Size());
    WaitAndPump(180);
    CRect client;
    view->GetClientRect(&client);
    const CPoint end = view->GetDeviceScrollPosition();
    EXPECT_GT(end.x, 0);
    EXPECT_GT(end.y, 0);
    // The page is 200 % here, so its height in device pixels is twice its scroll height.
    EXPECT_LE(end.y + client.Height(), view->GetPageObject()->GetScrollHeight() * 2);
}

TEST_F(BirdsEyeTest, ScrollingTheViewMovesTheBox)
{
    CBirdsEyeWnd* overview = Open();
    ASSERT_NE(overview, nullptr);
    const POINT position{200, 160};
    view->SetZoom(200, &position);
    // Leaves time for the overview to learn of the scroll and move its box.
    WaitAndPump(300);
    const CRect shown = Shown();
    // Makes sure the view really scrolled, so the box check below is not passing at zero.
    EXPECT_GT(shown.left, 0);
    EXPECT_NEAR(overview->GetBox().left, shown.left * overview->GetScale(), 1);
    EXPECT_NEAR(overview->GetBox().top, shown.top * overview->GetScale(), 1);
}

TEST_F(BirdsEyeTest, TheOverviewDrawsThePageObjectsAndLeavesTheViewsZoomAndScrollAlone)
{
    CHyperOb* border = AddBorder(CRect(100, 100, 200, 200));
    border->BackColor = RGB(255, 0, 0);
    CBirdsEyeWnd* overview = Open();
    ASSERT_NE(overview, nullptr);
    // The paint is forced now, so the pixels read below are those of the finished drawing.
    overview->Invalidate(TRUE);
    overview->UpdateWindow();
    Pump();
    const double scale = overview->GetScale();
    // Page (150, 150) is inside the red border and (250, 150) is right of its edge at 200; both
    // are mapped into overview pixels by the scale.
    const POINT inside{static_cast<int>(150 * scale), static_cast<int>(150 * scale)};
    const POINT outside{static_cast<int>(250 * scale), static_cast<int>(150 * scale)};
    EXPECT_EQ(UiTestHook::PixelAt(overview->m_hWnd, inside), RGB(255, 0, 0));
    EXPECT_NE(UiTestHook::PixelAt(overview->m_hWnd, outside), RGB(255, 0, 0));
    // Drawing the page into the overview must leave the view at the 200 % and top-left that Open
    // set.
    EXPECT_EQ(view->GetZoom(), 200);
    EXPECT_EQ(view->GetDeviceScrollPosition(), CPoint(0, 0));
}

TEST_F(BirdsEyeTest, EscapeAndF4CloseTheOverview)
{
    for (UINT key : {VK_ESCAPE, VK_F4}) {
        CBirdsEyeWnd* overview = Open();
        ASSERT_NE(overview, nullptr);
        // The message is built by hand and handed straight to PreTranslateMessage, and a TRUE
        // return means the overview kept it.
        MSG msg{overview->m_hWnd, WM_KEYDOWN, key, 0, 0, {}};
        EXPECT_TRUE(overview->PreTranslateMessage(&msg));
        Pump();
        EXPECT_TRUE(CBirdsEyeWnd::OpenFor(view).empty()) << key;
    }
}

TEST_F(BirdsEyeTest, ClosingTheDocumentClosesItsOverviews)
{
    ASSERT_NE(Open(), nullptr);
    // A second command opens a second overview for the same view.
    view->SendMessage(WM_COMMAND, CMyView::CmdBirdsEye);
    ASSERT_EQ(CBirdsEyeWnd::OpenFor(view).size(), 2u);
    // The pointer is kept only so that OpenFor can be asked after the view has gone; it is not
    // dereferenced.
    const CHyperView* gone = view;
    UiTestHook::QueueMessageBoxAnswer(IDNO); // not saved, should it ask
    frame->SendMessage(WM_CLOSE);
    Pump();
    EXPECT_TRUE(CBirdsEyeWnd::OpenFor(gone).empty());
}

} // namespace
