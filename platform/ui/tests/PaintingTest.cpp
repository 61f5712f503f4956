// Paint requests: update regions, erasing, synchronous redraws, carets and centring.
#include "UiFixture.h"

#include "platform/gdi/Dc.h"
#include "platform/ui/WindowTable.h"
#include "platform/ui/Wnd.h"

#include <QWidget>

#include <vector>

namespace {

struct PaintRecord {
    RECT rcPaint;
    BOOL fErase;
};

class CCountingWnd : public CWnd {
public:
    std::vector<PaintRecord> paints;
    int erases = 0;
    BOOL eraseHandled = TRUE;
    // BeginPaint fills ps with the area due for painting. The record keeps rcPaint and fErase as
    // BeginPaint reported them, so a test can check what one paint covered and whether the
    // background was still unerased.
    void OnPaint()
    {
        PAINTSTRUCT ps;
        BeginPaint(&ps);
        paints.push_back(PaintRecord{ps.rcPaint, ps.fErase});
        EndPaint(&ps);
    }
    // The return value is what the paint later sees: EraseRequestsSendEraseBackgroundOnce shows
    // that returning FALSE leaves fErase TRUE in the paint that follows.
    BOOL OnEraseBkgnd(CDC*)
    {
        ++erases;
        return eraseHandled;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CCountingWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

// Paints its client area in one colour.
class CSolidWnd : public CWnd {
public:
    // Tests look for RGB(0, 160, 0) on the screen as the sign that a holder painted its own area.
    COLORREF colour = RGB(0, 160, 0);
    void OnPaint()
    {
        // The fill covers only PaintRect, so a pixel shows this colour only where a paint was due.
        CPaintDC dc(this);
        const RECT area = dc.PaintRect();
        dc.FillSolidRect(&area, colour);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CSolidWnd, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

class PaintingTest : public UiTest {
protected:
    // top is 300 by 300, and the child sits at (10,10)-(110,110) inside it. Pumping lets the
    // paints from creation run, and clearing the records afterwards makes each test count from
    // zero.
    void SetUp() override
    {
        UiTest::SetUp();
        top = MakeWindow(WS_OVERLAPPED | WS_VISIBLE, {0, 0, 300, 300});
        ASSERT_TRUE(child.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 110), CWnd::FromHandle(top), 1));
        UiTestHook::PumpPending();
        child.paints.clear();
        child.erases = 0;
    }
    void TearDown() override
    {
        child.DestroyWindow();
        UiTest::TearDown();
    }
    HWND top = nullptr;
    CCountingWnd child;
};

// CRect's right and bottom are exclusive, while QRegion takes a width and height. For example,
// (10,10,40,40) becomes x 10, y 10, 30 by 30.
QRegion RegionOf(const CRect& rect)
{
    return QRegion(rect.left, rect.top, rect.Width(), rect.Height());
}

} // namespace

TEST_F(PaintingTest, InvalidAreasUniteIntoOnePaint)
{
    // Two areas asked for without erasing give one paint over their bounding box. (0,0,10,10) and
    // (20,30,40,50) give (0,0,40,50), and no erase message is sent.
    child.InvalidateRect(CRect(0, 0, 10, 10), FALSE);
    child.InvalidateRect(CRect(20, 30, 40, 50), FALSE);
    UiTestHook::PumpPending();
    ASSERT_EQ(child.paints.size(), 1u);
    EXPECT_EQ(CRect(child.paints[0].rcPaint), CRect(0, 0, 40, 50));
    EXPECT_EQ(child.erases, 0);
}

// An area asked for again adds nothing, but one asked for after the paint or a validation took
// it, or took part of it, is painted again; the last request to erase counts though its area was
// already due.
TEST_F(PaintingTest, AnAreaAskedForAgainIsPaintedOnceAndAgainAfterItWasTaken)
{
    const CRect area(10, 10, 40, 40);
    const CRect inside(20, 20, 30, 30);
    // The between function runs between the first request and the second. due is the update region
    // expected after the second request, and erases is the count of erase messages expected from
    // the pump that follows.
    struct Case {
        const char* how;
        void (*between)(CCountingWnd&);
        CRect again;
        BOOL eraseAgain;
        QRegion due;
        int erases;
    };
    // In the partly validated case, (10,10,40,25) is taken from (10,10,40,40), which leaves
    // (10,25,40,40); asking for the whole area again restores it. In the validated case, nothing
    // is left, so only the inside part is due.
    const Case cases[] = {
        {"asked again", [](CCountingWnd&) {}, area, FALSE, RegionOf(area), 0},
        {"a part asked again with erasing", [](CCountingWnd&) {}, inside, TRUE, RegionOf(area), 1},
        {"validated, then a part asked", [](CCountingWnd& w) { w.ValidateRect(nullptr); }, inside, FALSE,
         RegionOf(inside), 0},
        {"partly validated, then asked again", [](CCountingWnd& w) { w.ValidateRect(CRect(10, 10, 40, 25)); },
         area, FALSE, RegionOf(area), 0},
        {"painted, then asked again", [](CCountingWnd& w) {
             UiTestHook::PumpPending();
             w.paints.clear();
         },
         area, FALSE, RegionOf(area), 0},
    };
    for (const Case& c : cases) {
        child.InvalidateRect(area, FALSE);
        c.between(child);
        child.InvalidateRect(c.again, c.eraseAgain);
        // ui::Find gives the window table's entry for the handle, and its update field is the
        // region still waiting to be painted.
        EXPECT_EQ(ui::Find(child.m_hWnd)->update, c.due) << c.how;
        // The count is reset here so that it covers only the pump below, not a pump a case ran in
        // between.
        child.erases = 0;
        UiTestHook::PumpPending();
        ASSERT_EQ(child.paints.size(), 1u) << c.how;
        // QRect's right() and bottom() are inclusive, so 1 is added to each to compare with a
        // CRect. For example, inside gives right() 29, which becomes 30.
        const QRect due = c.due.boundingRect();
        EXPECT_EQ(CRect(child.paints[0].rcPaint), CRect(due.left(), due.top(), due.right() + 1, due.bottom() + 1))
            << c.how;
        EXPECT_EQ(child.erases, c.erases) << c.how;
        child.paints.clear();
    }
}

TEST_F(PaintingTest, EraseRequestsSendEraseBackgroundOnce)
{
    struct Case {
        BOOL handled;
        BOOL fErase; // what the paint sees: TRUE when the background still needs erasing
    };
    // When the erase is handled, the paint sees no erasing still needed. When it is not handled,
    // fErase stays TRUE.
    const Case cases[] = {{TRUE, FALSE}, {FALSE, TRUE}};
    for (const Case& c : cases) {
        child.paints.clear();
        child.erases = 0;
        child.eraseHandled = c.handled;
        // The second erase request comes before any pump, so both requests together must still
        // yield exactly one erase message.
        child.Invalidate(TRUE);
        child.Invalidate(TRUE);
        UiTestHook::PumpPending();
        EXPECT_EQ(child.erases, 1);
        ASSERT_EQ(child.paints.size(), 1u);
        EXPECT_EQ(child.paints[0].fErase, c.fErase);
    }
}

TEST_F(PaintingTest, RedrawNowPaintsWithoutTheQueue)
{
    // RDW_UPDATENOW paints before RedrawWindow returns, so the paint is counted with no pump.
    child.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    EXPECT_EQ(child.paints.size(), 1u);
    child.Invalidate();
    // RDW_VALIDATE takes away the area the line above asked for, so the following pump finds
    // nothing to paint.
    child.RedrawWindow(nullptr, nullptr, RDW_VALIDATE);
    UiTestHook::PumpPending();
    EXPECT_EQ(child.paints.size(), 1u) << "validated areas are not painted";
    child.Invalidate();
    // UpdateWindow paints the due area at once, again without the queue.
    child.UpdateWindow();
    EXPECT_EQ(child.paints.size(), 2u);
}

TEST_F(PaintingTest, CaretFollowsItsWindow)
{
    child.CreateSolidCaret(2, 12);
    CWnd::SetCaretPos(CPoint(5, 7));
    EXPECT_EQ(CWnd::GetCaretPos(), CPoint(5, 7));
    child.ShowCaret();
    child.HideCaret();
    // The first DestroyCaret removes the caret. With none left, a second DestroyCaret and
    // GetCaretPos both report failure.
    EXPECT_TRUE(DestroyCaret());
    EXPECT_FALSE(DestroyCaret());
    POINT p{};
    EXPECT_FALSE(GetCaretPos(&p));
}

TEST_F(PaintingTest, CenterWindowCentresOnTheParent)
{
    // The 100 by 100 child is centred in the 300 by 300 parent at (300 - 100) / 2 = 100 on each
    // axis.
    child.CenterWindow();
    CRect r;
    child.GetWindowRect(&r);
    EXPECT_EQ(r, CRect(100, 100, 200, 200));
}

// The screen shows each child over its parent, and a window not yet painted as a blank.
TEST_F(PaintingTest, ChildrenShowOverTheirParentAndUnpaintedWindowsAsBlanks)
{
    {
        // A client DC draws straight into the window's picture with no paint message. Each scope
        // ends the DC before pixels are read.
        CClientDC dc(CWnd::FromHandle(top));
        dc.FillSolidRect(0, 0, 300, 300, RGB(255, 0, 0));
    }
    {
        CClientDC dc(&child);
        dc.FillSolidRect(0, 0, 100, 100, RGB(0, 0, 255));
    }
    CWnd fresh;
    // fresh is never drawn on, so top's pixel (160,160), which lies inside it, must read white.
    ASSERT_TRUE(fresh.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(150, 150, 200, 200), CWnd::FromHandle(top), 2));
    EXPECT_EQ(UiTestHook::PixelAt(top, {5, 5}), RGB(255, 0, 0));
    EXPECT_EQ(UiTestHook::PixelAt(top, {60, 60}), RGB(0, 0, 255));
    // The child spans 10 to 109 in top, so 109 is its last blue pixel and 110 is already the
    // parent's red.
    EXPECT_EQ(UiTestHook::PixelAt(top, {109, 109}), RGB(0, 0, 255));
    EXPECT_EQ(UiTestHook::PixelAt(top, {110, 110}), RGB(255, 0, 0));
    EXPECT_EQ(UiTestHook::PixelAt(top, {160, 160}), RGB(255, 255, 255));
    fresh.DestroyWindow();
}

TEST_F(PaintingTest, AWindowMadeAtTheSizeOfOneThatWentShowsNoneOfItsPicture)
{
    // Each round leaves a blue 50 by 50 window behind when it is destroyed. The fresh window of
    // the same size must still start white apart from the one pixel drawn on it.
    for (int round = 0; round < 2; ++round) {
        CWnd gone;
        ASSERT_TRUE(gone.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(150, 150, 200, 200), CWnd::FromHandle(top), 2));
        {
            CClientDC dc(&gone);
            dc.FillSolidRect(0, 0, 50, 50, RGB(0, 0, 255));
        }
        ASSERT_EQ(UiTestHook::PixelAt(top, {160, 160}), RGB(0, 0, 255));
        gone.DestroyWindow();
    }
    CWnd fresh;
    ASSERT_TRUE(fresh.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(150, 150, 200, 200), CWnd::FromHandle(top), 2));
    {
        CClientDC dc(&fresh);
        // Pixel (0,0) of fresh is pixel (150,150) of top.
        dc.SetPixel(0, 0, RGB(0, 255, 0));
    }
    EXPECT_EQ(UiTestHook::PixelAt(top, {150, 150}), RGB(0, 255, 0));
    EXPECT_EQ(UiTestHook::PixelAt(top, {160, 160}), RGB(255, 255, 255));
    EXPECT_EQ(UiTestHook::PixelAt(top, {199, 199}), RGB(255, 255, 255));
    fresh.DestroyWindow();
}

// A window's picture of many pages is mapped apart from the heap, and a later one of its size
// takes it over: both show white where nothing is drawn.
TEST_F(PaintingTest, AWindowSizedPictureShowsWhiteUntilDrawnOn)
{
    for (int round = 0; round < 2; ++round) {
        CWnd wide;
        const CRect area(0, 0, 640, 480);
        ASSERT_TRUE(wide.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, area, CWnd::FromHandle(top), 3));
        // This is read before anything is drawn, so it checks that the picture starts white in
        // both rounds.
        EXPECT_EQ(UiTestHook::PixelAt(top, {120, 120}), RGB(255, 255, 255)) << round;
        {
            CClientDC dc(&wide);
            // The fill spans 100 to 149 in top, so (120,120) is blue while (5,5) and (299,299)
            // stay white.
            dc.FillSolidRect(100, 100, 50, 50, RGB(0, 0, 255));
        }
        EXPECT_EQ(UiTestHook::PixelAt(top, {5, 5}), RGB(255, 255, 255)) << round;
        EXPECT_EQ(UiTestHook::PixelAt(top, {120, 120}), RGB(0, 0, 255)) << round;
        EXPECT_EQ(UiTestHook::PixelAt(top, {299, 299}), RGB(255, 255, 255)) << round;
        wide.DestroyWindow();
    }
}

// A child that a sibling in front covers whole shows nothing, so it is not painted; what it
// was asked to paint waits until it comes out, whichever way it does.
TEST_F(PaintingTest, ACoveredChildPaintsOnlyOnceItComesOut)
{
    struct Case {
        const char* how;
        void (*uncover)(CWnd& front, CWnd& covered);
    };
    const Case cases[] = {
        {"the front one hides", [](CWnd& front, CWnd&) { front.ShowWindow(SW_HIDE); }},
        {"the front one moves away",
         [](CWnd& front, CWnd&) { front.SetWindowPos(nullptr, 150, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE); }},
        {"it comes to the front",
         [](CWnd&, CWnd& covered) { covered.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE); }},
    };
    for (const Case& c : cases) {
        CWnd front;
        // front's (0,0)-(200,200) contains the whole child (10,10)-(110,110), and the next line
        // puts front above it in the z-order.
        ASSERT_TRUE(front.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), CWnd::FromHandle(top), 4));
        front.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        UiTestHook::PumpPending();
        child.paints.clear();
        // The request is made while the child is covered, so the pump must not paint it.
        child.Invalidate(FALSE);
        UiTestHook::PumpPending();
        EXPECT_TRUE(child.paints.empty()) << c.how;
        c.uncover(front, child);
        UiTestHook::PumpPending();
        ASSERT_EQ(child.paints.size(), 1u) << c.how;
        // Once uncovered, the child gets one paint for its whole 100 by 100 client area.
        EXPECT_EQ(CRect(child.paints[0].rcPaint), CRect(0, 0, 100, 100)) << c.how;
        front.DestroyWindow();
    }
}

// A dialog of the desktop's own runs the desktop's loop, not ours: what waits to be painted is
// painted before it shows, so the user sees the page as it is behind the question.
TEST_F(PaintingTest, ADesktopDialogFindsEverythingPainted)
{
    child.Invalidate(FALSE);
    QWidget dialog;
    // The pending paint runs inside PrepareNativeDialog, before any pump.
    ui::PrepareNativeDialog(dialog, top);
    ASSERT_EQ(child.paints.size(), 1u);
    EXPECT_EQ(CRect(child.paints[0].rcPaint), CRect(0, 0, 100, 100));
    UiTestHook::PumpPending();
    EXPECT_EQ(child.paints.size(), 1u) << "nothing is left waiting";
}

// A framed window's client pixels lie inside the picture of the whole window: drawing the
// frame again leaves them as they were.
TEST_F(PaintingTest, DrawingTheFrameAgainKeepsTheClientPicture)
{
    CWnd framed;
    // WS_BORDER and WS_VSCROLL give the window a frame and a scroll bar, so its client area is
    // smaller than 100 by 100.
    ASSERT_TRUE(framed.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL, CRect(150, 150, 250, 250),
                              CWnd::FromHandle(top), 5));
    UiTestHook::PumpPending();
    {
        CClientDC dc(&framed);
        // The fill asks for more than the client area. The checks at (150,150) and beside the
        // client show that only client pixels turned blue.
        dc.FillSolidRect(0, 0, 200, 200, RGB(0, 0, 255));
    }
    // SWP_FRAMECHANGED makes the frame be drawn again. The checks below show that the client's
    // blue survives it.
    framed.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    UiTestHook::PumpPending();
    CRect client;
    framed.GetClientRect(&client);
    // The client rectangle is taken to screen coordinates and then into top's, because PixelAt
    // reads in top's client coordinates.
    framed.ClientToScreen(&client);
    CWnd::FromHandle(top)->ScreenToClient(&client);
    EXPECT_EQ(UiTestHook::PixelAt(top, client.TopLeft()), RGB(0, 0, 255));
    EXPECT_EQ(UiTestHook::PixelAt(top, {client.right - 1, client.bottom - 1}), RGB(0, 0, 255));
    EXPECT_NE(UiTestHook::PixelAt(top, {150, 150}), RGB(0, 0, 255));
    // client.right + 2 lies in the scroll bar, which must not show the client's blue.
    EXPECT_NE(UiTestHook::PixelAt(top, {client.right + 2, client.top + 40}), RGB(0, 0, 255));
    framed.DestroyWindow();
}

// A window its children cover whole shows nothing of its own and holds no picture; where a
// child goes, it paints what the child covered.
TEST_F(PaintingTest, AWindowCoveredByItsChildrenPaintsWhereTheyGo)
{
    struct Case {
        const char* how;
        void (*uncover)(CWnd& cover);
    };
    const Case cases[] = {
        {"the child hides", [](CWnd& cover) { cover.ShowWindow(SW_HIDE); }},
        {"the child moves away", [](CWnd& cover) { cover.MoveWindow(60, 60, 40, 40); }},
        {"the child shrinks", [](CWnd& cover) { cover.MoveWindow(0, 0, 40, 40); }},
        {"the child goes", [](CWnd& cover) { cover.DestroyWindow(); }},
    };
    for (const Case& c : cases) {
        CSolidWnd holder, cover;
        // holder keeps the default green, and cover paints blue over all of holder's 100 by 100
        // client.
        cover.colour = RGB(0, 0, 255);
        ASSERT_TRUE(holder.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(150, 150, 250, 250), CWnd::FromHandle(top), 6));
        ASSERT_TRUE(cover.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), &holder, 7));
        UiTestHook::PumpPending();
        // clientImage is holder's picture of its own client. It stays null while cover hides all
        // of it.
        EXPECT_TRUE(ui::Find(holder.m_hWnd)->clientImage.isNull()) << c.how;
        EXPECT_EQ(UiTestHook::PixelAt(top, {160, 160}), RGB(0, 0, 255)) << c.how;
        c.uncover(cover);
        UiTestHook::PumpPending();
        // (200,200) and (245,155) are holder's (50,50) and (95,5). In every case both lie outside
        // what cover still covers, so they must show holder's own green.
        EXPECT_EQ(UiTestHook::PixelAt(top, {200, 200}), RGB(0, 160, 0)) << c.how;
        EXPECT_EQ(UiTestHook::PixelAt(top, {245, 155}), RGB(0, 160, 0)) << c.how;
        holder.DestroyWindow();
    }
}

// What lay under a child was never drawn: scrolled out from under it, it is painted anew.
TEST_F(PaintingTest, ScrollingBringsNothingOutFromUnderAChild)
{
    CSolidWnd holder, strip;
    strip.colour = RGB(0, 0, 255);
    ASSERT_TRUE(holder.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(150, 150, 250, 250), CWnd::FromHandle(top), 6));
    // The strip covers the top 30 rows of holder, so holder never drew them.
    ASSERT_TRUE(strip.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 30), &holder, 7));
    UiTestHook::PumpPending();
    const CRect whole(0, 0, 100, 100);
    // The whole client moves down 40. Holder's (50,55) would take what lay at (50,15), under the
    // strip, so it must be painted green anew, while the strip itself still shows blue at (50,10).
    holder.ScrollWindow(0, 40, &whole, &whole);
    UiTestHook::PumpPending();
    EXPECT_EQ(UiTestHook::PixelAt(top, {200, 150 + 55}), RGB(0, 160, 0));
    EXPECT_EQ(UiTestHook::PixelAt(top, {200, 150 + 10}), RGB(0, 0, 255));
    holder.DestroyWindow();
}
