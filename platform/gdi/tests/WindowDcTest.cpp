/*
 * Checks that window DCs reach a window's surface through hooks that the tests install with
 * SetWindowDcHooks. Acquire hands out a surface DC over the shared image, and Release counts each
 * return and deletes the DC. Client and paint DCs acquire in their constructors and release when
 * their scope ends. Other tests attach a surface DC directly and compare each changed pixel with
 * the dirty rectangle recorded in the DC's state.
 */
#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiState.h"

#include <gtest/gtest.h>

namespace {

// A stand-in for the window layer: one window whose client area is a 20 x 10 image.
QImage* g_surface = nullptr;
// Counts calls to Release, so the first test can check that each window DC gave back its handle
// exactly once.
int g_released = 0;

HDC Acquire(CWnd*, int kind, RECT* paintRect)
{
    // Only kind 2 fills the paint rectangle. The paint-DC check relies on this to see a right edge
    // of 20.
    if (kind == 2)
        *paintRect = {0, 0, 20, 10};
    return gdi::CreateSurfaceDc(g_surface, gdi::DcKind::Window);
}

void Release(CWnd*, HDC hdc, int)
{
    ++g_released;
    DeleteDC(hdc);
}

TEST(WindowDcs, ClientAndPaintDcsDrawIntoTheWindowSurface)
{
    QImage surface(20, 10, QImage::Format_RGB32);
    surface.fill(qRgb(255, 255, 255));
    g_surface = &surface;
    SetWindowDcHooks({Acquire, Release});
    {
        CClientDC dc(nullptr);
        EXPECT_EQ(20, dc.GetDeviceCaps(HORZRES));
        dc.FillSolidRect(0, 0, 5, 5, RGB(255, 0, 0));
    }
    {
        CPaintDC dc(nullptr);
        EXPECT_EQ(20, dc.PaintRect().right);
        dc.SetPixel(19, 9, RGB(0, 0, 255));
    }
    // Two DCs were each released as their blocks closed, so the count is 2 before any pixel is
    // read.
    EXPECT_EQ(2, g_released);
    EXPECT_EQ(qRgb(255, 0, 0), surface.pixel(4, 4));
    EXPECT_EQ(qRgb(0, 0, 255), surface.pixel(19, 9));
    // Empty hooks detach the window layer, so the later CWindowDC gets no surface from Acquire.
    SetWindowDcHooks({});
    g_surface = nullptr;
    CWindowDC nowhere(nullptr);  // without a window layer the DC draws nowhere, harmlessly
    EXPECT_TRUE(nowhere.Rectangle(0, 0, 10, 10));
    // With no surface behind the DC, reading a pixel yields CLR_INVALID.
    EXPECT_EQ(CLR_INVALID, nowhere.GetPixel(1, 1));
}


// What a window's DC drew is known as a rectangle, so only that part goes to the display: each
// pixel a call changes lies inside it, and a call that draws little leaves the rest out.
TEST(WindowDcs, EveryDrawnPixelLiesInTheDirtyArea)
{
    struct Case {
        const char* name;
        void (*draw)(CDC& dc);
    };
    static const POINT diagonal[] = {{20, 10}, {70, 60}}, level[] = {{10, 50}, {90, 50}, {90, 80}};
    const Case cases[] = {
        {"diagonal line", [](CDC& dc) { dc.Polyline(diagonal, 2); }},
        {"level and upright line", [](CDC& dc) { dc.Polyline(level, 3); }},
        {"wide rectangle",
         [](CDC& dc) {
             CPen pen(PS_SOLID, 3, RGB(0, 0, 0));
             dc.SelectObject(&pen);
             dc.Rectangle(30, 20, 60, 50);
             dc.SelectStockObject(BLACK_PEN);
         }},
        {"inverted rectangle", [](CDC& dc) { dc.InvertRect(CRect(100, 10, 116, 26)); }},
        {"focus frame", [](CDC& dc) { dc.DrawFocusRect(CRect(120, 40, 170, 70)); }},
        {"pattern clipped to a region",
         [](CDC& dc) {
             CRgn band;
             band.CreateRectRgn(40, 30, 80, 33);
             dc.SelectClipRgn(&band);
             // DSTINVERT covers the whole surface, but the clip region leaves only the 40 × 3
             // band, or 120 pixels, to change.
             dc.PatBlt(0, 0, 200, 100, DSTINVERT);
             dc.SelectClipRgn(nullptr);
         }},
        {"text", [](CDC& dc) { dc.TextOut(50, 40, CString("Band")); }},
        {"one pixel", [](CDC& dc) { dc.SetPixel(150, 90, RGB(0, 0, 255)); }},
    };
    for (const Case& c : cases) {
        QImage surface(200, 100, QImage::Format_RGB32);
        surface.fill(qRgb(255, 255, 255));
        const QImage before = surface.copy();
        CDC dc;
        dc.Attach(gdi::CreateSurfaceDc(&surface, gdi::DcKind::Window));
        c.draw(dc);
        // The dirty rectangle is read from the state that LookupDc keeps for this handle, after
        // drawing and before the DC is deleted.
        const QRect dirty = gdi::LookupDc(dc.GetSafeHdc())->dirty;
        int changed = 0;
        for (int y = 0; y < surface.height(); ++y)
            for (int x = 0; x < surface.width(); ++x)
                if (surface.pixel(x, y) != before.pixel(x, y)) {
                    ++changed;
                    EXPECT_TRUE(dirty.contains(x, y)) << c.name << " drew " << x << "," << y << " outside the dirty area";
                }
        EXPECT_GT(changed, 0) << c.name;
        // The dirty area must stay under a quarter of the 200 × 100 surface, which is 5000 pixels,
        // so no call can simply mark everything dirty.
        EXPECT_LT(dirty.width() * dirty.height(), surface.width() * surface.height() / 4) << c.name;
        ::DeleteDC(dc.Detach());
    }
}

TEST(WindowDcs, MeasuringLeavesNothingDirty)
{
    QImage surface(40, 20, QImage::Format_RGB32);
    CDC dc;
    dc.Attach(gdi::CreateSurfaceDc(&surface, gdi::DcKind::Window));
    TEXTMETRIC metrics{};
    EXPECT_TRUE(dc.GetTextMetrics(&metrics));
    EXPECT_GT(dc.GetTextExtent(CString("Band")).cx, 0);
    // Reading metrics and measuring extents must not grow the dirty area at all.
    EXPECT_TRUE(gdi::LookupDc(dc.GetSafeHdc())->dirty.isEmpty());
    ::DeleteDC(dc.Detach());
}

}  // namespace
