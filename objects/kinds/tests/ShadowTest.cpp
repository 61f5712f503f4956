/*
 * Covers the soft shadow: its stored record and older versions, how CBitmapShadowOb appends it to
 * the bitmap record, the clamping and size limits applied during layout, the editors offered at
 * each display depth, the per-pixel blend, and painting. ShadowPaint draws a 20 by 20 red picture
 * stretched over (20, 20, 40, 40) on a 60 by 60 white canvas. Its Draw calls UpdateLayout before
 * drawing, so clamped values and the shadow bitmap come from that layout. Tests that replace the
 * display depth query set it back to nullptr afterwards, in the body or in TearDown.
 */
#include "objects/kinds/BitmapShadowOb.h"
#include "objects/kinds/DisplayDepth.h"
#include "objects/kinds/ShadowPixels.h"
#include "objects/kinds/tests/KindTestKit.h"
#include "objects/kinds/tests/PictureKit.h"
#include "objects/PropColor.h"
#include "objects/tests/Colours.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

Bytes ShadowRecord(CSoftShadowOb& shadow)
{
    return StoreBytes([&](CArchive& ar) { shadow.Serialize(ar); });
}

TEST(SoftShadowRecord, IsVersion2WithTenDwords)
{
    CSoftShadowOb shadow;
    shadow.OffsetX = -6;
    shadow.Soft = 1;
    shadow.InflateY = 2;
    // Fields not set here show the defaults: a blur of 4 by 4, colour 0x808080, opacity 100 and no
    // back colour (-1). The offset -6 is stored as the two's complement dword 0xFFFFFFFA.
    EXPECT_EQ(ShadowRecord(shadow), Concat({
        {0x02, 0xCD, 0xCD, 0xBA},                              // tag, version 2
        Dword(0xFFFFFFFA), Dword(0),                           // offset
        Dword(4), Dword(4),                                    // blur
        Dword(0), Dword(2),                                    // inflation
        Dword(0x808080), Dword(100), Dword(0xFFFFFFFF), Dword(1), // colour, opacity, back colour, soft
    }));
}

TEST(SoftShadowRecord, OlderRecordsLackBackColourAndSoft)
{
    // Eight dwords shared by all versions: an offset of 3 and 5, a blur of 2 and 2, no inflation,
    // the colour and opacity 50. A record without a tag has only these, version 1 adds the back
    // colour, and version 2 adds Soft.
    const Bytes common = Concat({Dword(3), Dword(5), Dword(2), Dword(2), Dword(0), Dword(0), Dword(0x112233), Dword(50)});
    const struct {
        Bytes record;
        COLORREF back;
        LONG soft;
    } cases[] = {
        {common, static_cast<COLORREF>(-1), 0},
        {Concat({{0x01, 0xCD, 0xCD, 0xBA}, common, Dword(0x00FF00)}), 0x00FF00, 0},
        {Concat({{0x02, 0xCD, 0xCD, 0xBA}, common, Dword(0x00FF00), Dword(1)}), 0x00FF00, 1},
    };
    for (const auto& c : cases) {
        CSoftShadowOb shadow;
        // Presetting 7 shows that the reader writes the defaults -1 and 0 for fields an older
        // record lacks, rather than leaving the old values.
        shadow.BackColor = 7;
        shadow.Soft = 7;
        EXPECT_EQ(LoadBytes(c.record, [&](CArchive& ar) { shadow.Serialize(ar); }), c.record.size());
        EXPECT_EQ(shadow.OffsetX, 3);
        EXPECT_EQ(shadow.OffsetY, 5);
        EXPECT_EQ(shadow.Color, 0x112233u);
        EXPECT_EQ(shadow.Opacity, 50);
        EXPECT_EQ(shadow.BackColor, c.back);
        EXPECT_EQ(shadow.Soft, c.soft);
    }
}

TEST(SoftShadowRecord, TheShadowedBitmapAppendsItToTheBitmapRecord)
{
    CTestPageView view;
    CBitmapShadowOb object;
    CRect rect(0, 0, 10, 10);
    object.Init(view, &rect, FALSE);
    object.GetShadow().OffsetY = 6;
    // The qualified call stores only the bitmap part, so the full record can be checked as that
    // part followed by the shadow record.
    const Bytes bitmapPart = StoreBytes([&](CArchive& ar) { object.CBitmapOb::Serialize(ar); });
    const Bytes bytes = Stored(object);
    EXPECT_EQ(bytes, Concat({bitmapPart, ShadowRecord(object.GetShadow())}));
    CBitmapShadowOb loaded;
    loaded.Init(view, nullptr, FALSE);
    EXPECT_EQ(LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }), bytes.size());
    EXPECT_EQ(loaded.GetShadow().OffsetY, 6);
    ExpectCutRecordsFail(object, {1, 4, 40});
}

TEST(ShadowParameters, BlurAndOpacityAreClampedAtTheNextLayout)
{
    const struct {
        LONG blur, opacity;
        LONG blurAfter, opacityAfter;
    } cases[] = {{0, 150, 1, 100}, {-3, -5, 1, 0}, {1, 0, 1, 0}, {5, 40, 5, 40}};
    CTestPageView view;
    for (const auto& c : cases) {
        CBitmapShadowOb object;
        object.Init(view, nullptr, FALSE);
        object.GetShadow().BlurX = c.blur;
        object.GetShadow().BlurY = c.blur;
        object.GetShadow().Opacity = c.opacity;
        object.UpdateLayout(FALSE, FALSE);
        EXPECT_EQ(object.GetShadow().BlurX, c.blurAfter) << c.blur;
        EXPECT_EQ(object.GetShadow().BlurY, c.blurAfter) << c.blur;
        EXPECT_EQ(object.GetShadow().Opacity, c.opacityAfter) << c.opacity;
        EXPECT_FALSE(object.HasShadowBitmap());
    }
}

// A blur or spread from a file may ask for a shadow of any size; past what a picture from
// outside may have, the object draws without one instead of blurring for seconds.
TEST(ShadowParameters, AShadowLargerThanAnyPictureIsNotDrawn)
{
    const struct {
        LONG blur, inflate;
        bool drawn;
    } cases[] = {{5, 0, true}, {100, 100, true}, {2048, 0, false}, {1, 3000, false}, {1 << 20, 1 << 20, false}};
    CTestPageView view;
    for (const auto& c : cases) {
        CBitmapShadowOb object;
        object.Init(view, nullptr, FALSE);
        object.GetShadow().Soft = 1;
        object.GetShadow().BlurX = object.GetShadow().BlurY = c.blur;
        object.GetShadow().InflateX = object.GetShadow().InflateY = c.inflate;
        object.UpdateLayout(TRUE, FALSE);
        EXPECT_EQ(object.HasShadowBitmap(), c.drawn) << c.blur << " " << c.inflate;
    }
}

// Offsets and spreads from a file at the ends of their range: the shadow's rectangle and the
// object's update area stay within GDI's reach instead of overflowing, and nothing is drawn.
TEST(ShadowParameters, OffsetsAndSpreadsAtTheEndsOfTheirRangeStayWithinReach)
{
    // Both ends of the 32-bit range plus a large negative value, used at once for the offsets and
    // spreads.
    const LONG extremes[] = {INT32_MAX, INT32_MIN, -(1 << 30)};
    CTestPageView view;
    for (LONG v : extremes) {
        CBitmapShadowOb object;
        object.Init(view, nullptr, FALSE);
        CSoftShadowOb& shadow = object.GetShadow();
        shadow.Soft = 1;
        shadow.OffsetX = shadow.OffsetY = shadow.InflateX = shadow.InflateY = v;
        object.UpdateLayout(TRUE, FALSE);
        EXPECT_FALSE(object.HasShadowBitmap()) << v;
        // The shadow rectangle of a 10 by 10 box placed at (v, v) must keep every side within 2^27
        // whatever v is.
        const CRect rect = shadow.GetShadowRect(CRect(-5, -5, 5, 5), CPoint(v, v));
        for (LONG side : {rect.left, rect.top, rect.right, rect.bottom})
            EXPECT_LE(std::abs(int64_t(side)), int64_t(1) << 27) << v;
        CRect update;
        // The update rectangle is not checked. The call has to complete for these extreme values.
        object.GetUpdateRect(&update, nullptr);
    }
}

TEST(ShadowParameters, ThePaletteDisplayOffersNoBlurEditors)
{
    CTestPageView view;
    CBitmapShadowOb object;
    object.Init(view, nullptr, FALSE);
    for (int bits : {32, 8}) {
        // A static local can be read by a lambda without a capture, and such a lambda converts to
        // the plain function the query setter takes.
        static int depth;
        depth = bits;
        SetDisplayDepthQuery([] { return depth; });
        CPropObArray list;
        object.CollectProperties(list, TRUE);
        std::vector<UINT> ids = PropertyNameIds(list);
        // At 32 bits the last seven property ids end with the shadow editors. At 8 bits only the
        // first four of them remain.
        const std::vector<UINT> tail(ids.end() - (bits == 32 ? 7 : 4), ids.end());
        const std::vector<UINT> expected = bits == 32 ? std::vector<UINT> {20120, 20121, 20122, 20102, 20123, 20124, 20125}
                                                      : std::vector<UINT> {20120, 20121, 20122, 20102};
        EXPECT_EQ(tail, expected) << bits;
        auto* back = FindProperty<CPropColor>(list, CSoftShadowOb::BackColorId);
        ASSERT_TRUE(back);
        // The back colour editor is the custom colour kind only at 32 bits.
        EXPECT_EQ(dynamic_cast<CPropCustColor*>(back) != nullptr, bits == 32) << bits;
    }
    SetDisplayDepthQuery(nullptr);
}

TEST(ShadowPixels, TheBlendMixesTheColourByTheMasksRedByteAndTheOpacity)
{
    // Pixels are in blue, green, red byte order, so the colour's blue 0x30 lands in byte 0 and the
    // mask's red byte is index 2. Results are truncated, not rounded: 123.7 gives 123.
    const struct {
        BYTE maskRed;
        float opacity;
        BYTE expected[3];
    } cases[] = {
        {255, 1.0f, {0x30, 0x20, 0x10}},
        {0, 1.0f, {200, 100, 50}},
        {255, 0.0f, {200, 100, 50}},
        // a = 0.5019608: 200 * 0.498 + 0.502 * 48 = 123.7, 100 * 0.498 + 16.06 = 65.86, 50 * 0.498 + 8.03 = 32.93
        {128, 1.0f, {123, 65, 32}},
        // a = 0.25: 150 + 12, 75 + 8, 37.5 + 4
        {255, 0.25f, {162, 83, 41}},
    };
    for (const auto& c : cases) {
        BYTE background[3] = {200, 100, 50};
        const BYTE mask[3] = {0, 0, c.maskRed};
        // The count 1 blends a single pixel.
        BlendShadowColor(background, mask, 1, RGB(0x10, 0x20, 0x30), c.opacity);
        EXPECT_EQ(background[0], c.expected[0]) << int(c.maskRed) << " " << c.opacity;
        EXPECT_EQ(background[1], c.expected[1]) << int(c.maskRed) << " " << c.opacity;
        EXPECT_EQ(background[2], c.expected[2]) << int(c.maskRed) << " " << c.opacity;
    }
}

// A shadowed 20 x 20 red bitmap at (20, 20) on a white 60 x 60 canvas, black shadow over a
// white background.
class ShadowPaint : public ::testing::Test {
protected:
    void SetUp() override
    {
        MakePlainPicture(picture, 20, 20, Red);
        CRect rect(20, 20, 40, 40);
        object.Init(view, &rect, FALSE);
        // Stretch layout makes the 20 by 20 picture fill the 20 by 20 rectangle exactly.
        object.Layout = CBitmapOb::LayoutStretch;
        object.SetPicture(&picture);
        object.GetShadow().Color = Black;
        object.GetShadow().BackColor = White;
    }
    void TearDown() override { SetDisplayDepthQuery(nullptr); }
    void Draw()
    {
        object.UpdateLayout(TRUE, FALSE);
        canvas.dc.FillSolidRect(0, 0, 60, 60, White);
        object.Draw(&canvas.dc);
    }
    // The shadow is black over a white background, so its greys have equal channels, and the red
    // channel alone serves as the grey level.
    int Grey(int x, int y) const { return GetRValue(canvas.Pixel(x, y)); }

    CTestPageView view;
    CExtDib picture;
    CBitmapShadowOb object;
    Canvas canvas {60, 60};
};

TEST_F(ShadowPaint, ANewShadowedBitmapShowsNoShadow)
{
    Draw();
    // A new object draws nothing beyond its own rectangle.
    EXPECT_EQ(canvas.Ink(), CRect(20, 20, 40, 40));
    EXPECT_FALSE(object.HasShadowBitmap());
}

TEST_F(ShadowPaint, SoftWithoutOffsetIsABlurredHaloAroundTheObject)
{
    object.GetShadow().Soft = 1;
    Draw();
    // All 400 picture pixels stay red, so the halo is drawn only outside the object.
    EXPECT_EQ(canvas.Count(Red), 400);
    // The box of twice the blur reaches the blur beyond the object on one side of each axis
    // and one less on the other (rows run bottom-up in the mask).
    EXPECT_EQ(canvas.Ink(), CRect(17, 16, 44, 43));
    // With the default blur of 4 the ink is 3 to the left, 4 above, 4 to the right and 3 below:
    // 17, 16, 44 and 43.
    for (int d = 1; d <= 3; ++d) {
        // Greys lighten away from the object, alike on opposite sides one pixel apart.
        EXPECT_LT(Grey(20 - d, 30), Grey(20 - d - 1, 30)) << d;
        EXPECT_EQ(canvas.Pixel(20 - d, 30), canvas.Pixel(40 + d, 30)) << d;
        EXPECT_EQ(canvas.Pixel(30, 19 - d), canvas.Pixel(30, 39 + d)) << d;
        EXPECT_EQ(GetGValue(canvas.Pixel(20 - d, 30)), Grey(20 - d, 30)) << "a grey";
    }
}

TEST_F(ShadowPaint, OpacityZeroLeavesOnlyTheShadowBackground)
{
    object.GetShadow().Soft = 1;
    // Opacity -5 clamps to 0, so the blend adds no black and the shadow area shows only its Green
    // background. The 3600 count, 60 by 60, proves there is no other colour.
    object.GetShadow().Opacity = -5;
    object.GetShadow().BackColor = Green;
    Draw();
    EXPECT_EQ(object.GetShadow().Opacity, 0);
    EXPECT_EQ(canvas.Pixel(18, 30), Green);
    EXPECT_EQ(canvas.Pixel(41, 41), Green);
    EXPECT_EQ(canvas.Count(Red) + canvas.Count(Green) + canvas.Count(White), 3600);
}

TEST_F(ShadowPaint, OnlyOpaquePixelsOfAKeyedPictureCastAShadow)
{
    // Left half keyed out; the shadow lies 10 to the right and 10 down.
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            pixels.push_back(x < 10 ? Green : Red);
    MakePicture(picture, 20, 20, pixels);
    // Green is the picture's key colour. Keyed pixels are neither drawn nor cast a shadow, so no
    // Green reaches the canvas.
    picture.m_colour = Green;
    object.SetPicture(&picture);
    object.GetShadow().OffsetX = 10;
    object.GetShadow().OffsetY = 10;
    Draw();
    EXPECT_EQ(canvas.Count(Green), 0);
    // Below the keyed half: under the red half's shadow only.
    EXPECT_EQ(canvas.Pixel(31, 45), White);
    EXPECT_LT(Grey(45, 45), 64);
    // Through the keyed half of a transparent object the shadow would show; here none lies there.
    EXPECT_EQ(canvas.Pixel(25, 25), White);
}

TEST_F(ShadowPaint, AnOpaqueObjectKeepsTheShadowOutOfItsRectangle)
{
    // Setting every 20th pixel keys out column 0 of each row.
    std::vector<COLORREF> pixels(400, Red);
    for (int i = 0; i < 400; i += 20)
        pixels[static_cast<size_t>(i)] = Green;
    MakePicture(picture, 20, 20, pixels);
    picture.m_colour = Green;
    object.SetPicture(&picture);
    object.GetShadow().Soft = 1;
    object.GetShadow().BlurX = object.GetShadow().BlurY = 2;
    object.GetShadow().InflateX = 4;
    // With BackColor -1 the keyed column shows the shadow underneath. With White the object's own
    // background fills it and hides the shadow.
    for (COLORREF back : {static_cast<COLORREF>(-1), White}) {
        object.BackColor = back;
        Draw();
        // The keyed column at the left edge shows what lies below the picture.
        const bool throughShadow = back == static_cast<COLORREF>(-1);
        EXPECT_EQ(canvas.Pixel(20, 30) != White, throughShadow) << std::hex << back;
    }
}

TEST_F(ShadowPaint, APaletteDisplayDrawsTheSharpFootprintAndKeepsTheBlur)
{
    // At depth 8 the shadow is sharp, and BlurX stays 0 rather than being raised to 1 as in the
    // clamping test.
    SetDisplayDepthQuery([] { return 8; });
    object.GetShadow().BlurX = 0;
    object.GetShadow().OffsetX = 5;
    object.GetShadow().OffsetY = 5;
    Draw();
    EXPECT_EQ(object.GetShadow().BlurX, 0);
    EXPECT_EQ(canvas.Count(Red) + canvas.Count(Black) + canvas.Count(White), 3600);
    // The offset of 5 moves the shadow to (25, 25, 45, 45), so the ink spans from 20 to 45.
    EXPECT_EQ(canvas.Ink(), CRect(20, 20, 45, 45));
    // The 20 x 20 shadow less the 15 x 15 the picture covers.
    EXPECT_EQ(canvas.Count(Black), 400 - 225);
}

// A turn gives the object a larger rectangle in the same layout that makes its shadow: the
// shadow drawn after it is the one every later layout draws.
TEST_F(ShadowPaint, ATurnedObjectsShadowTakesItsNewSizeInTheSameLayout)
{
    object.GetShadow().OffsetX = 4;
    object.GetShadow().OffsetY = 4;
    Draw();
    object.SetRotateAngle(45.0);
    // The draw just after the turn must already match the next one. A shadow left from the old
    // size would make the two differ.
    Draw();
    const std::vector<COLORREF> turned = canvas.Pixels();
    Draw();
    EXPECT_EQ(canvas.Pixels(), turned);
}

TEST_F(ShadowPaint, TheUpdateRectangleTakesInTheShadow)
{
    // The 4 in the bounds is the default blur seen in the record test, added beyond the offset:
    // the top must reach 20 - 6 - 4 = 10 and the right 40 + 6 + 4 = 50.
    object.GetShadow().OffsetX = 6;
    object.GetShadow().OffsetY = -6;
    object.UpdateLayout(FALSE, FALSE);
    CRect update;
    object.GetUpdateRect(&update, nullptr);
    EXPECT_LE(update.left, 20);
    EXPECT_LE(update.top, 20 - 6 - 4);
    EXPECT_GE(update.right, 40 + 6 + 4);
    EXPECT_GE(update.bottom, 40);
}

}
