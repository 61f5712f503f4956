/*
 * Tests the compression preview window. Pictures are built as BMP bytes and read into a COXDIB,
 * which is handed to the preview. The first group checks the preview's default state, the static
 * FitRect and ZoomSource geometry, rendering at a chosen quality, and the progress calls sent to
 * an installed imaging host. A failed render with no picture shows one message box, which the
 * tests answer through the UI test hook. The fixture group creates a real parent window with the
 * preview as a 20 x 10 child, pumps painting, and samples screen pixels.
 */
#include "BmpBytes.h"

#include "imaging/CompressPreviewWnd.h"
#include "imaging/ImagingHost.h"
#include "platform/gdi/tests/Canvas.h"
#include "platform/ui/TestHook.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Runs COXDIB::Read over an archive built from the given bytes and returns the loaded picture.
COXDIB ReadRecord(const Bytes& bytes)
{
    COXDIB dib;
    LoadBytes(bytes, [&](CArchive& ar) { dib.Read(ar); });
    return dib;
}

// 16 x 16 at 24 bits, one colour.
Bytes Flat24(BYTE blue, BYTE green, BYTE red)
{
    Bytes pixels;
    for (int i = 0; i < 16 * 16; ++i)
        pixels.insert(pixels.end(), {blue, green, red});
    // 768 is 16 * 16 * 3. Each row is 48 bytes, a multiple of 4, so the rows need no padding.
    return Concat({FileHeader(14 + 40 + 768, 54), InfoHeader(16, 16, 24, 0, 768), pixels});
}

TEST(CompressPreview, FreshPreviewShowsThePictureUnchanged)
{
    CCompressPreviewWnd preview;
    preview.SetPicture(ReadRecord(Bmp8()));
    EXPECT_EQ(CSize(4, 2), preview.GetResult().GetSize());
    EXPECT_EQ(100, preview.GetQuality());
    EXPECT_EQ(1, preview.GetZoom());
}

TEST(CompressPreview, PictureFitsTheClientKeepingItsShape)
{
    struct Case {
        CSize picture;
        CRect client;
        CRect fit;
    };
    // The first case scales 200 x 100 to 100 x 50 and centres it at 25..75. The third shows the
    // result can reach outside the client: 50 x 50 in 100 x 60 becomes 100 x 100 at -20..80. An
    // empty picture gives an empty rectangle at the origin, not at the client's corner.
    const Case cases[] = {
        {CSize(200, 100), CRect(0, 0, 100, 100), CRect(0, 25, 100, 75)},
        {CSize(100, 200), CRect(0, 0, 100, 100), CRect(25, 0, 75, 100)},
        {CSize(50, 50), CRect(0, 0, 100, 60), CRect(0, -20, 100, 80)},
        {CSize(3, 1), CRect(10, 10, 20, 20), CRect(10, 13, 20, 16)},
        {CSize(0, 0), CRect(0, 0, 10, 10), CRect(0, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        CRect fit = CCompressPreviewWnd::FitRect(c.picture, c.client);
        EXPECT_EQ(c.fit, fit) << c.picture.cx << "x" << c.picture.cy;
    }
}

TEST(CompressPreview, ZoomShowsTheCentralPart)
{
    // Zoom 4 keeps the central half of each side: 8 x 6 becomes 4 x 3 starting at (2, 1). Zoom 1
    // keeps the whole picture.
    EXPECT_EQ(CRect(0, 0, 8, 6), CCompressPreviewWnd::ZoomSource(CSize(8, 6), 1));
    EXPECT_EQ(CRect(2, 1, 6, 4), CCompressPreviewWnd::ZoomSource(CSize(8, 6), 4));
    EXPECT_EQ(CRect(25, 25, 75, 75), CCompressPreviewWnd::ZoomSource(CSize(100, 100), 4));
}

TEST(CompressPreview, RenderingCompressesAndShowsTheResult)
{
    CCompressPreviewWnd preview;
    preview.SetPicture(ReadRecord(Flat24(0x20, 0x80, 0xE0)));
    EXPECT_EQ(0, preview.RenderPreview(75));  // a flat 16 x 16 picture stays below 1 KB
    EXPECT_EQ(75, preview.GetQuality());
    const COXDIB& result = preview.GetResult();
    ASSERT_EQ(CSize(16, 16), result.GetSize());
    Canvas canvas(1, 1);
    // Copies the centre source pixel (8, 8) onto a 1 x 1 canvas. The tolerance of 6 allows for
    // lossy compression at quality 75.
    const_cast<COXDIB&>(result).Paint(&canvas.dc, CRect(0, 0, 1, 1), CRect(8, 8, 9, 9));
    COLORREF c = canvas.dc.GetPixel(0, 0);
    EXPECT_NEAR(0xE0, GetRValue(c), 6);
    EXPECT_NEAR(0x80, GetGValue(c), 6);
    EXPECT_NEAR(0x20, GetBValue(c), 6);
}

// Records the status-bar progress the preview drives.
class ProgressLog : public CImagingHost {
public:
    // Installs itself as the imaging host for its lifetime and uninstalls in the destructor, so
    // later tests see no stale host.
    ProgressLog() { SetImagingHost(this); }
    ~ProgressLog() override { SetImagingHost(nullptr); }
    void StepProgress() override { steps += "step "; }
    void EndProgress() override { steps += "end "; }
    std::string steps;
};

TEST(CompressPreview, RenderingStepsAndEndsTheProgressWhetherItWorksOrNot)
{
    UiTestHook::Reset();
    // One queued IDOK answers the message box raised by the empty render; the successful render
    // must raise none.
    UiTestHook::QueueMessageBoxAnswer(IDOK);
    ProgressLog progress;
    CCompressPreviewWnd preview;
    preview.SetPicture(ReadRecord(Flat24(0x20, 0x80, 0xE0)));
    preview.RenderPreview(75);
    EXPECT_EQ(progress.steps, "step end ");
    CCompressPreviewWnd empty;
    empty.RenderPreview(75);
    EXPECT_EQ(progress.steps, "step end step end ") << "a failed render ends the progress too";
    EXPECT_EQ(1, UiTestHook::MessageBoxCount());
}

TEST(CompressPreview, NothingToCompressKeepsThePicture)
{
    UiTestHook::Reset();
    UiTestHook::QueueMessageBoxAnswer(IDOK);
    CCompressPreviewWnd preview;
    // With no picture, rendering returns 0, shows one message box, and leaves the result empty.
    EXPECT_EQ(0, preview.RenderPreview(50));
    EXPECT_TRUE(preview.GetResult().IsEmpty());
    EXPECT_EQ(1, UiTestHook::MessageBoxCount());
}

}  // namespace

namespace {

class CompressPreviewWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASS wc{};
        // The class is registered only when it does not already exist, because SetUp runs once for
        // each test in the same process.
        if (!GetClassInfo(nullptr, "PreviewHost", &wc)) {
            wc.lpfnWndProc = DefWindowProc;
            wc.lpszClassName = "PreviewHost";
            RegisterClass(&wc);
        }
        top = CreateWindowEx(0, "PreviewHost", "", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                             nullptr, nullptr);
        ASSERT_NE(nullptr, top);
        ASSERT_TRUE(
            preview.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 10), CWnd::FromHandle(top), 1));
        // The 4 x 2 picture in a 20 x 10 child makes each source pixel a 5 x 5 block.
        preview.SetPicture(ReadRecord(Bmp8()));
    }
    void TearDown() override
    {
        preview.DestroyWindow();
        DestroyWindow(top);
    }
    std::string Row(int y)
    {
        std::string s;
        // x = 2, 7, 12, 17 hits the middle of each 5-pixel column. Any colour not listed maps to
        // '?'.
        for (int x = 2; x < 20; x += 5) {
            COLORREF c = UiTestHook::PixelAt(preview.GetSafeHwnd(), POINT{x, y});
            s += c == RGB(255, 0, 0) ? 'r' : c == RGB(0, 255, 0) ? 'g' : c == RGB(0, 0, 255) ? 'b'
                 : c == RGB(255, 255, 255) ? '.' : '?';
        }
        return s;
    }
    HWND top = nullptr;
    CCompressPreviewWnd preview;
};

TEST_F(CompressPreviewWindow, PaintsThePictureFittedIntoTheWindow)
{
    UiTestHook::PumpPending();
    // Row 2 lies in the top picture row, with indexes 0 1 2 3; row 7 lies in the bottom row, with
    // 3 2 1 0.
    EXPECT_EQ("rgb.", Row(2));
    EXPECT_EQ(".bgr", Row(7));
}

TEST_F(CompressPreviewWindow, ZoomFourShowsTheCentralHalfOfEachSide)
{
    preview.SetZoom(4);
    UiTestHook::PumpPending();
    // Zoom 4 shows source columns 1 and 2 of the top row, each spread over ten pixels, so both
    // sampled window rows read the same.
    EXPECT_EQ("ggbb", Row(2));
    EXPECT_EQ("ggbb", Row(7));
}

}  // namespace
