// Project icons made from images of any size, and the key colour of loaded icons.
#include "ProjTestKit.h"

#include "projects/ProjOb.h"
#include "imaging/Dib.h"
#include "imaging/tests/BmpBytes.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/Icon.h"
#include "platform/gdi/tests/IconFiles.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Fills a 32-bit bitmap through a memory DC and converts it into a 24-bit CDib of the same size.
std::unique_ptr<CDib> SolidImage(int width, int height, COLORREF colour)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(width, height, 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    CBrush brush(colour);
    const CRect all(0, 0, width, height);
    dc.FillRect(&all, &brush);
    // The filled bitmap is selected out of the DC again before it is converted.
    dc.SelectObject(old);
    auto dib = std::make_unique<CDib>();
    dib->CreateFromBitmap(&dc, &bitmap, 24, FALSE);
    return dib;
}

// Whether each pixel of the icon is transparent, from its mask.
std::vector<bool> Transparency(HICON icon)
{
    // GetIconInfo gives the caller its own mask and colour bitmaps, which are deleted at the end.
    // A non-black mask pixel counts as transparent.
    ICONINFO info {};
    EXPECT_TRUE(GetIconInfo(icon, &info));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* old = dc.SelectObject(CBitmap::FromHandle(info.hbmMask));
    std::vector<bool> clear;
    // Only the top-left 16 x 16 pixels are sampled, in rows, so pixel (x, y) sits at index y * 16
    // + x.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            clear.push_back(dc.GetPixel(x, y) != RGB(0, 0, 0));
    dc.SelectObject(old);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return clear;
}

} // namespace

class ProjIconTest : public ProjTest {};

TEST_F(ProjIconTest, ASmallImageIsCentredWithAClearBorder)
{
    CProjOb project;
    project.SetIconFromImage(*SolidImage(12, 12, RGB(0, 0, 255)), nullptr, 16);
    const std::vector<bool> clear = Transparency(project.m_hIcon);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // A 12 x 12 image centred in 16 x 16 leaves (16 - 12) / 2 = 2 clear pixels on each
            // side, so columns and rows 0, 1, 14 and 15 are clear.
            const bool border = x < 2 || y < 2 || x >= 14 || y >= 14;
            EXPECT_EQ(clear[static_cast<size_t>(y * 16 + x)], border) << x << "," << y;
        }
}

TEST_F(ProjIconTest, ALargeImageIsScaledWithoutTransparency)
{
    CProjOb project;
    // A 40 x 30 image is larger than the icon, so it is scaled to fill all 16 x 16 pixels, and no
    // pixel may be clear.
    project.SetIconFromImage(*SolidImage(40, 30, RGB(0, 128, 0)), nullptr, 16);
    for (bool clear : Transparency(project.m_hIcon))
        EXPECT_FALSE(clear);
    EXPECT_EQ(project.m_iconImage->GetWidth(), 16);
    EXPECT_EQ(project.m_iconImage->GetHeight(), 16);
}

TEST_F(ProjIconTest, TheKeyColourIsTheFirstUnusedAfterBlackElseTheLeastUsed)
{
    std::array<int, 16> uses {};
    // Each array entry counts how often one of 16 palette colours is used. With no uses at all,
    // the key colour is white.
    EXPECT_EQ(ChooseIconKeyColour(uses), RGB(255, 255, 255));
    uses[1] = 3;
    EXPECT_EQ(ChooseIconKeyColour(uses), RGB(128, 128, 128));
    uses.fill(5);
    // When every colour is used, the least-used one wins. Entries 6 and 9 tie at 2 here, and the
    // result is (128, 128, 0).
    uses[6] = 2;
    uses[9] = 2;
    EXPECT_EQ(ChooseIconKeyColour(uses), RGB(128, 128, 0));
    uses.fill(5);
    // With all 16 colours used equally often, the key colour is black.
    EXPECT_EQ(ChooseIconKeyColour(uses), RGB(0, 0, 0));
}

TEST_F(ProjIconTest, AnIconFileKeepsItsClearPartsWhite)
{
    projtest::WriteBytes(Path("red.ico"), IcoRedLowerHalf());

    CProjOb project;
    ASSERT_TRUE(project.LoadIconFile(CPath("red.ico")));
    const CDib& image = *project.m_iconImage;
    ASSERT_EQ(image.GetBitCount(), 24u);
    auto pixel = [&image](int x, int y) {
        // The rows are stored bottom-up, and each row of 16 pixels at 3 bytes takes 48 bytes, with
        // no padding since 48 is a multiple of 4. The bytes are in blue, green, red order.
        const BYTE* p = image.GetBits() + (15 - y) * 48 + x * 3;
        return RGB(p[2], p[1], p[0]);
    };
    // (3, 2) lies in the clear upper half and must be white; (3, 12) lies in the red lower half.
    EXPECT_EQ(pixel(3, 2), RGB(255, 255, 255));
    EXPECT_EQ(pixel(3, 12), RGB(255, 0, 0));
    for (bool clear : Transparency(project.m_hIcon))
        EXPECT_FALSE(clear);
}

// An icon file without a 16 x 16 picture gives its 32 x 32 one shrunk, not its top-left corner.
TEST_F(ProjIconTest, AnIconFileWithoutASmallPictureIsShrunk)
{
    // The file holds only a 32 x 32 picture of four coloured quadrants.
    projtest::WriteBytes(Path("large.ico"), IcoFileOf({{Quadrants(32)}}));
    CProjOb project;
    ASSERT_TRUE(project.LoadIconFile(CPath("large.ico")));
    const CDib& image = *project.m_iconImage;
    ASSERT_EQ(16, image.GetWidth());
    ASSERT_EQ(16, image.GetHeight());
    auto pixel = [&image](int x, int y) {
        const BYTE* p = image.GetBits() + (15 - y) * 48 + x * 3;
        return RGB(p[2], p[1], p[0]);
    };
    // Shrunk to 16 x 16, each quadrant covers 8 x 8 pixels, so points at 3 and 12 each fall well
    // inside one quadrant.
    EXPECT_EQ(RGB(255, 0, 0), pixel(3, 3));
    EXPECT_EQ(RGB(0, 255, 0), pixel(12, 3));
    EXPECT_EQ(RGB(0, 0, 255), pixel(3, 12));
    EXPECT_EQ(RGB(255, 255, 0), pixel(12, 12));
}
