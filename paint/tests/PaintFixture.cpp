/*
 * Sets up and drives the paint fixtures. A parent window gets an 8 x 8 24-bit canvas at 400 %
 * zoom, with pending messages pumped so the control is ready. Mouse helpers turn image pixels into
 * screen points through At. Drag pumps after each step, while TrackDrag queues everything for the
 * tracker's own loop. The art helpers write and compare pixels by character. The dialog fixture
 * adds resources once per suite and a driver window per test.
 */
#include "PaintFixture.h"

#include "res/ResourceParts.h"

void PaintTest::SetUp()
{
    UiTest::SetUp();
    ASSERT_TRUE(parent.Open(RECT{0, 0, 300, 240}));
    ASSERT_TRUE(ctrl.Create(CPntCtrl::ClassName, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 280, 220), &parent, CtrlId));
    ASSERT_TRUE(ctrl.CreateImage(8, 8, 1, 24));
    ctrl.SetZoomPercent(Zoom);
    // Pumping lets the messages from creation and zoom arrive before the test starts.
    UiTestHook::PumpPending();
}

void PaintTest::TearDown()
{
    ctrl.DestroyWindow();
    parent.DestroyWindow();
    UiTest::TearDown();
}

POINT PaintTest::At(const CPntCtrl& paint, int x, int y)
{
    // Half a zoomed pixel: at 400 % this is 2, which puts the point in the middle of the 4 x 4
    // screen square of the pixel.
    const int inside = paint.GetZoomPercent() / 200;
    CPoint client = paint.ImageToClient(CPoint(x, y)) + CPoint(inside, inside);
    paint.ClientToScreen(&client);
    return client;
}

void PaintTest::Drag(const CPntCtrl& paint, const std::vector<CPoint>& points, UINT keys)
{
    UiTestHook::MouseDown(WM_LBUTTONDOWN, At(paint, points.front().x, points.front().y), MK_LBUTTON | keys);
    UiTestHook::PumpPending();
    for (size_t i = 1; i < points.size(); ++i) {
        UiTestHook::MouseMove(At(paint, points[i].x, points[i].y), MK_LBUTTON | keys);
        UiTestHook::PumpPending();
    }
    UiTestHook::MouseUp(WM_LBUTTONUP, At(paint, points.back().x, points.back().y), keys);
    UiTestHook::PumpPending();
}

void PaintTest::Click(int x, int y, UINT button)
{
    const UINT key = button == WM_RBUTTONDOWN ? MK_RBUTTON : MK_LBUTTON;
    UiTestHook::MouseDown(button, At(x, y), key);
    // Each button-up message is one above its button-down message, for both the left and the right
    // button.
    UiTestHook::MouseUp(button + 1, At(x, y));
    UiTestHook::PumpPending();
}

void PaintTest::TrackDrag(CPoint from, CPoint to, UINT keys)
{
    UiTestHook::MouseDown(WM_LBUTTONDOWN, At(from.x, from.y), MK_LBUTTON | keys);
    // No pumping between the messages, so the tracker's modal loop reads all three itself.
    UiTestHook::MouseMove(At(to.x, to.y), MK_LBUTTON | keys);
    UiTestHook::MouseUp(WM_LBUTTONUP, At(to.x, to.y), keys);
    UiTestHook::PumpPending();
}

void PaintTest::Paint(const std::vector<std::string>& art)
{
    for (size_t y = 0; y < art.size(); ++y)
        for (size_t x = 0; x < art[y].size(); ++x)
            if (ArtColour(art[y][x]) != CLR_INVALID)
                ctrl.GetCanvas().SetPixel(int(x), int(y), 1, ArtColour(art[y][x]));
}

std::string PaintTest::Differences(const std::vector<std::string>& art)
{
    std::string report;
    CDIBSection& canvas = ctrl.GetCanvas();
    for (size_t y = 0; y < art.size(); ++y) {
        std::string row;
        bool differs = false;
        for (size_t x = 0; x < art[y].size(); ++x) {
            const COLORREF want = ArtColour(art[y][x]);
            const COLORREF got = canvas.GetPixel(int(x), int(y)) & 0xFFFFFF;
            char shown = '?';
            // Each canvas pixel is shown as the art character of its colour, or as '?' when no
            // character matches.
            for (char c : std::string("#.rb"))
                if (ArtColour(c) == got)
                    shown = c;
            row += shown;
            // A row is reported only when a checked character differs; unchecked characters never
            // count.
            differs |= want != CLR_INVALID && want != got;
        }
        if (differs)
            report += "row " + std::to_string(y) + ": " + row + " want " + art[y] + "\n";
    }
    return report;
}

std::vector<COLORREF> PaintTest::Pixels()
{
    std::vector<COLORREF> pixels;
    CDIBSection& canvas = ctrl.GetCanvas();
    // Row-major order, top row first, with the top byte of each pixel masked off.
    for (int y = 0; y < canvas.GetHeight(); ++y)
        for (int x = 0; x < canvas.GetWidth(); ++x)
            pixels.push_back(canvas.GetPixel(x, y) & 0xFFFFFF);
    return pixels;
}

void PaintTest::Fill(COLORREF colour) { ctrl.GetCanvas().FillSolid(colour); }

void PaintDialogTest::SetUpTestSuite()
{
    PaintTest::SetUpTestSuite();
    // The dialogs' resources are registered once for the whole suite.
    RegisterPaintResources();
}

void PaintDialogTest::SetUp()
{
    PaintTest::SetUp();
    ASSERT_TRUE(driver.Open());
}

void PaintDialogTest::TearDown()
{
    driver.DestroyWindow();
    PaintTest::TearDown();
}

void PaintDialogTest::Press(UINT button)
{
    // Sends the button to whatever window is active; when no window is active, it does nothing.
    if (HWND active = ::GetActiveWindow())
        ::SendMessage(active, WM_COMMAND, button, 0);
}
