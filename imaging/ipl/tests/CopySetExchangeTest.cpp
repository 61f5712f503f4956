/*
 * Tests copy, set, exchange and the bitwise operations against per-pixel references over depths,
 * data orders, regions and channels of interest, masks and tiled images. It also checks the status
 * and context reported for refused arguments. TestImage hides whether an image is plain or tiled.
 * RefRegion reduces a header's ROI to the rectangle and channels a reference uses, and referenceOp
 * writes the expected destination, and for exchange the expected source, from them. ROIs and masks
 * are attached to headers and detached before their owners go away, and a ReportRecorder collects
 * the error reports each check reads.
 */
#include "imaging/ipl/IplCopy.h"
#include "imaging/ipl/IplLogic.h"
#include "imaging/ipl/tests/ImageFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

using namespace ipltest;

namespace {

// A plain or tiled test image behind one accessor.
struct TestImage {
    ImagePtr plain;
    std::unique_ptr<TiledImage> tiled;
    // Kept here so the header's roi pointer stays valid as long as this object; setRoi points the
    // header at it.
    IplROI roi{};

    // Tiled images use 8 x 16 tiles; alpha is forwarded to whichever image is built.
    TestImage(int nChannels, int depth, int w, int h, int order, bool tiles, int alpha = 0)
    {
        if (tiles)
            tiled = std::make_unique<TiledImage>(nChannels, depth, w, h, 8, 16, order, alpha);
        else
            plain = makeImage(nChannels, depth, w, h, order, iplAlignDword, alpha);
    }
    ~TestImage()
    {
        // The header's roi may point into this object, so it is cleared before the member goes
        // away.
        if (get())
            get()->roi = nullptr;
    }
    IplImage* get() const { return tiled ? tiled->get() : plain.get(); }
    uint32_t at(int x, int y, int c) const { return tiled ? tiled->at(x, y, c) : ipltest::at(plain.get(), x, y, c); }
    void set(int x, int y, int c, uint32_t v) { tiled ? tiled->set(x, y, c, v) : ipltest::set(plain.get(), x, y, c, v); }
    // Each sample is the seeded pattern cut to the depth's bit width, so it is representable and
    // snapshots compare exactly.
    void fill(int seed)
    {
        for (int y = 0; y < get()->height; ++y)
            for (int x = 0; x < get()->width; ++x)
                for (int c = 0; c < get()->nChannels; ++c)
                    set(x, y, c, pattern(x, y, c, seed) & maskOfDepth(get()->depth));
    }
    void setRoi(std::optional<IplROI> r)
    {
        // An empty optional leaves the image without a region.
        if (!r)
            return;
        roi = *r;
        get()->roi = &roi;
    }
    // Samples of the whole image, ignoring any ROI, in row, column, channel order; index() gives
    // positions in this vector.
    std::vector<uint32_t> snapshot() const
    {
        std::vector<uint32_t> all;
        for (int y = 0; y < get()->height; ++y)
            for (int x = 0; x < get()->width; ++x)
                for (int c = 0; c < get()->nChannels; ++c)
                    all.push_back(at(x, y, c));
        return all;
    }
    size_t index(int x, int y, int c) const
    {
        // Example: width 31 and 3 channels put sample (2, 1, channel 1) at (1 * 31 + 2) * 3 + 1 =
        // 100.
        return (static_cast<size_t>(y) * get()->width + x) * get()->nChannels + c;
    }
};

// Region and channels of one image as the reference sees them.
struct RefRegion {
    int x, y, w, h, first, count;
};

RefRegion refRegion(const IplImage* image)
{
    // Without a ROI the region is the whole image, and a non-zero alphaChannel drops the last
    // channel from the count.
    RefRegion r{0, 0, image->width, image->height, 0, image->nChannels - (image->alphaChannel ? 1 : 0)};
    if (image->roi) {
        r.x = image->roi->xOffset;
        r.y = image->roi->yOffset;
        // The ROI size is clipped to the image: a 30-wide ROI at x 3 in a 27-wide image gives
        // width 24.
        r.w = std::min(image->roi->width, image->width - r.x);
        r.h = std::min(image->roi->height, image->height - r.y);
        // A non-zero coi selects that single channel, 1-based, so coi 2 means channel index 1.
        if (image->roi->coi) {
            r.first = image->roi->coi - 1;
            r.count = 1;
        }
    }
    return r;
}

struct CopyCase {
    int depth;
    int order;
    int nChannels;
    std::optional<IplROI> srcRoi;
    std::optional<IplROI> dstRoi;
    bool mask;
    bool srcTiled;
    bool dstTiled;
};

std::vector<CopyCase> copyCases()
{
    std::vector<CopyCase> cases;
    const int depths[] = {iplDepth1u, iplDepth8u, iplDepth8s, iplDepth16u, iplDepth16s, iplDepth32s, iplDepth32f};
    for (int depth : depths) {
        // 1-bit images get one channel, all other depths three.
        int channels = depth == iplDepth1u ? 1 : 3;
        for (int order : {iplDataOrderPixel, iplDataOrderPlane}) {
            for (bool mask : {false, true}) {
                cases.push_back({depth, order, channels, std::nullopt, std::nullopt, mask, false, false});
                // Source 13 x 9 against destination 20 x 7, so the reference copies the common 13
                // x 7.
                cases.push_back({depth, order, channels, IplROI{0, 3, 2, 13, 9}, IplROI{0, 1, 5, 20, 7}, mask, false, false});
                cases.push_back({depth, order, channels, IplROI{0, 5, 1, 9, 30}, std::nullopt, mask, true, false});
                cases.push_back({depth, order, channels, std::nullopt, IplROI{0, 7, 3, 11, 20}, mask, false, true});
                cases.push_back({depth, order, channels, IplROI{0, 2, 9, 19, 14}, IplROI{0, 9, 1, 17, 21}, mask, true, true});
                // Channels of interest differ, so source channel 1 goes to destination channel 2
                // only.
                if (channels == 3)
                    cases.push_back({depth, order, channels, IplROI{2, 1, 1, 9, 9}, IplROI{3, 4, 4, 9, 9}, mask, false, false});
            }
        }
    }
    return cases;
}

// Sets the reference destination from the source where the mask (if any) allows.
void referenceOp(const TestImage& src, const TestImage& dst, const TestImage* mask, std::vector<uint32_t>& expected,
                 std::vector<uint32_t>* expectedSrc)
{
    RefRegion s = refRegion(src.get()), d = refRegion(dst.get());
    // The common area is the smallest width and height among the regions, anchored at each
    // region's own origin.
    int w = std::min(s.w, d.w), h = std::min(s.h, d.h);
    if (mask) {
        RefRegion m = refRegion(mask->get());
        w = std::min(w, m.w);
        h = std::min(h, m.h);
    }
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            // The mask is read at (i, j) from its own top-left corner.
            if (mask && !mask->at(i, j, 0))
                continue;
            for (int k = 0; k < d.count; ++k) {
                expected[dst.index(d.x + i, d.y + j, d.first + k)] = src.at(s.x + i, s.y + j, s.first + k);
                // Both expectations read the untouched images, so the swap is modelled without any
                // effect of write order.
                if (expectedSrc)
                    (*expectedSrc)[src.index(s.x + i, s.y + j, s.first + k)] = dst.at(d.x + i, d.y + j, d.first + k);
            }
        }
}

class CopyAndExchange : public testing::TestWithParam<bool> {};

TEST_P(CopyAndExchange, MatchPerPixelReferenceOnAllDepthsRoisMasksAndTiles)
{
    // true runs exchange, false runs copy; for copy expectedSrc stays the snapshot, which checks
    // that the source is left alone.
    bool exchange = GetParam();
    for (const auto& c : copyCases()) {
        SCOPED_TRACE(testing::Message() << "depth " << c.depth << " order " << c.order << " mask " << c.mask
                                        << " tiles " << c.srcTiled << c.dstTiled << " roi " << c.srcRoi.has_value());
        // Sizes differ (29 x 37, 31 x 33, mask 26 x 30), so whole-image cases are clipped to 29 x
        // 33 and, with the mask, to 26 x 30.
        TestImage src(c.nChannels, c.depth, 29, 37, c.order, c.srcTiled);
        TestImage dst(c.nChannels, c.depth, 31, 33, c.order, c.dstTiled);
        TestImage mask(1, iplDepth1u, 26, 30, iplDataOrderPixel, false);
        src.fill(1);
        dst.fill(2);
        mask.fill(3);
        src.setRoi(c.srcRoi);
        dst.setRoi(c.dstRoi);
        // Only the source header carries the mask.
        if (c.mask)
            src.get()->maskImage = mask.get();
        std::vector<uint32_t> expected = dst.snapshot();
        std::vector<uint32_t> expectedSrc = src.snapshot();
        referenceOp(src, dst, c.mask ? &mask : nullptr, expected, exchange ? &expectedSrc : nullptr);
        ReportRecorder recorder;
        exchange ? iplExchange(src.get(), dst.get()) : iplCopy(src.get(), dst.get());
        // Detached at once, because mask is destroyed before src and src's header must not point
        // at it.
        src.get()->maskImage = nullptr;
        EXPECT_FALSE(recorder.any()) << recorder.lastContext();
        EXPECT_EQ(firstDifference(dst.snapshot(), expected), "");
        EXPECT_EQ(firstDifference(src.snapshot(), expectedSrc), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Ipl, CopyAndExchange, testing::Values(false, true));

TEST(Copy, TwoMasksCombineAndTiledEqualsUntiled)
{
    for (int order : {iplDataOrderPixel, iplDataOrderPlane}) {
        // Each order runs the same masked copy on plain and tiled pairs, and the two results must
        // match.
        TestImage plainSrc(3, iplDepth16u, 40, 35, order, false), plainDst(3, iplDepth16u, 40, 35, order, false);
        TestImage tiledSrc(3, iplDepth16u, 40, 35, order, true), tiledDst(3, iplDepth16u, 40, 35, order, true);
        TestImage maskA(1, iplDepth1u, 40, 35, iplDataOrderPixel, false), maskB(1, iplDepth1u, 33, 35, iplDataOrderPixel, false);
        maskA.fill(5);
        maskB.fill(6);
        // maskB's 30 x 30 ROI starts at column 2 of a 33-wide mask.
        maskB.setRoi(IplROI{0, 2, 0, 30, 30});
        for (auto* image : {&plainSrc, &tiledSrc}) image->fill(1);
        for (auto* image : {&plainDst, &tiledDst}) image->fill(2);
        for (auto pair : {std::make_pair(&plainSrc, &plainDst), std::make_pair(&tiledSrc, &tiledDst)}) {
            pair.first->get()->maskImage = maskA.get();
            pair.second->get()->maskImage = maskB.get();
            iplCopy(pair.first->get(), pair.second->get());
            pair.first->get()->maskImage = pair.second->get()->maskImage = nullptr;
        }
        EXPECT_EQ(plainDst.snapshot(), tiledDst.snapshot());
        int copied = 0;
        for (int y = 0; y < 35; ++y)
            for (int x = 0; x < 40; ++x) {
                // A pixel is copied only where both masks are set, maskB read through its ROI
                // offset: pixel (5, 4) needs maskA(5, 4) and maskB(7, 4).
                bool gate = x < 30 && y < 30 && maskA.at(x, y, 0) && maskB.at(x + 2, y, 0);
                copied += gate;
                // Only channel 1 is checked: the seed-1 pattern where copied, else the
                // destination's seed-2 pattern, cut to 16 bits.
                uint32_t expected = pattern(x, y, 1, gate ? 1 : 2) & 0xFFFF;
                EXPECT_EQ(plainDst.at(x, y, 1), expected);
            }
        // Requires enough gated pixels that the comparison is meaningful.
        EXPECT_GT(copied, 100);
    }
}

TEST(Copy, Refusals)
{
    ImagePtr a = makeImage(1, iplDepth8u, 4, 4);
    ImagePtr b16 = makeImage(1, iplDepth16u, 4, 4);
    b16->origin = iplOriginBl;
    ImagePtr plane = makeImage(1, iplDepth8u, 4, 4, iplDataOrderPlane);
    ImagePtr rgb = makeImage(3, iplDepth8u, 4, 4);
    ImagePtr rgbPlane = makeImage(3, iplDepth8u, 4, 4, iplDataOrderPlane);
    {
        // One call reports both the depth and the origin mismatch, in that order.
        ReportRecorder recorder;
        iplCopy(a.get(), b16.get());
        ASSERT_EQ(recorder.all().size(), 2u);
        EXPECT_EQ(recorder.all()[0].context, "srcImage->depth != dstImage->depth");
        EXPECT_EQ(recorder.all()[1].context, "srcImage->origin != dstImage->origin");
    }
    {
        ReportRecorder recorder;
        fillPattern(a.get());
        // A one-channel copy between pixel and plane order is accepted, while three channels in
        // different orders are refused.
        iplCopy(a.get(), plane.get());
        EXPECT_FALSE(recorder.any());
        EXPECT_EQ(at(plane.get(), 3, 3, 0), at(a.get(), 3, 3, 0));
        iplCopy(rgb.get(), rgbPlane.get());
        EXPECT_EQ(recorder.lastContext(), "srcImage->dataOrder != dstImage->dataOrder");
    }
    {
        ReportRecorder recorder;
        // Copying an image onto itself reports nothing; only the null source is reported, with
        // status -9.
        iplCopy(a.get(), a.get());
        iplCopy(nullptr, a.get());
        ASSERT_EQ(recorder.all().size(), 1u);
        EXPECT_EQ(recorder.lastStatus(), -9);
        EXPECT_EQ(recorder.lastContext(), "Incorrect Image");
    }
    {
        // A channel of interest on the source alone is refused with status -2.
        IplROI roi{2, 0, 0, 4, 4};
        rgb->roi = &roi;
        ImagePtr other = makeImage(3, iplDepth8u, 4, 4);
        ReportRecorder recorder;
        iplCopy(rgb.get(), other.get());
        rgb->roi = nullptr;
        EXPECT_EQ(recorder.lastStatus(), -2);
        EXPECT_EQ(recorder.lastContext(), "srcImage COI != dstImage COI");
    }
    {
        TestImage src(1, iplDepth8u, 20, 20, iplDataOrderPixel, true);
        TestImage dst(1, iplDepth8u, 20, 20, iplDataOrderPixel, true);
        // A failing source tile fetch is reported, and every destination tile fetched is still
        // released.
        src.tiled->failFetch = true;
        ReportRecorder recorder;
        iplCopy(src.get(), dst.get());
        EXPECT_EQ(recorder.lastStatus(), -2);
        EXPECT_EQ(recorder.lastContext(), "Error get tile to read");
        EXPECT_EQ(dst.tiled->fetches, dst.tiled->releases);
    }
}

TEST(Copy, StaleErrorStatusDoesNotStopACopy)
{
    ImagePtr a = makeImage(1, iplDepth8u, 4, 4);
    ImagePtr b = makeImage(1, iplDepth8u, 4, 4);
    fillPattern(a.get());
    // A status left at -5 beforehand must not stop the copy; it is reset to 0 afterwards so later
    // tests start clear.
    iplSetErrorStatus(-5);
    iplCopy(a.get(), b.get());
    EXPECT_EQ(std::vector<char>(a->imageData, a->imageData + 16), std::vector<char>(b->imageData, b->imageData + 16));
    iplSetErrorStatus(0);
}

struct SetCase {
    int depth;
    int value;
    // The raw sample expected after iplSet. For example, 300 saturates to 255 for 8u and -200 to
    // 0x80, the 8s minimum as a byte. -7 is stored as 0xFFFFFFF9, and on 1u, 5 becomes 1 and -1
    // becomes 0.
    uint32_t stored;
};

TEST(Set, ClampsPerDepthHonoursRoiMaskAndTiles)
{
    const SetCase cases[] = {
        {iplDepth8u, 300, 255}, {iplDepth8u, -3, 0}, {iplDepth8s, -200, 0x80}, {iplDepth8s, 100, 100},
        {iplDepth16u, 70000, 65535}, {iplDepth16s, -40000, 0x8000}, {iplDepth32s, -7, 0xFFFFFFF9},
        {iplDepth1u, 5, 1}, {iplDepth1u, -1, 0},
    };
    for (const auto& c : cases) {
        for (bool tiles : {false, true}) {
            for (bool masked : {false, true}) {
                int channels = c.depth == iplDepth1u ? 1 : 3;
                TestImage image(channels, c.depth, 27, 35, iplDataOrderPixel, tiles);
                TestImage mask(1, iplDepth1u, 20, 20, iplDataOrderPixel, false);
                image.fill(4);
                mask.fill(7);
                // With coi 2 only channel index 1 is set, over x 3..26 and y 4..33 once the 30 x
                // 30 region is clipped to the 27 x 35 image.
                image.setRoi(IplROI{channels == 3 ? 2 : 0, 3, 4, 30, 30});
                std::vector<uint32_t> expected = image.snapshot();
                for (int y = 4; y < 34; ++y)
                    for (int x = 3; x < 27; ++x) {
                        // The mask is read from the region's origin: pixel (x, y) uses mask (x -
                        // 3, y - 4), and the 20 x 20 mask limits the masked area.
                        if (masked && (x - 3 >= 20 || y - 4 >= 20 || !mask.at(x - 3, y - 4, 0)))
                            continue;
                        expected[image.index(x, y, channels == 3 ? 1 : 0)] = c.stored;
                    }
                if (masked)
                    image.get()->maskImage = mask.get();
                ReportRecorder recorder;
                iplSet(image.get(), c.value);
                image.get()->maskImage = nullptr;
                EXPECT_FALSE(recorder.any());
                EXPECT_EQ(firstDifference(image.snapshot(), expected), "") << c.depth << " " << c.value << " " << tiles << masked;
            }
        }
    }
}

TEST(Set, FloatFillsAndWrongFillRefusals)
{
    // A 4 x 3 single-channel float image with its own allocation.
    ImagePtr floats(iplCreateImageHeader(1, 0, iplDepth32f, "GRAY", "G", 0, 0, 4, 3, 2, nullptr, nullptr, 0, nullptr));
    iplAllocateImageFP(floats.get(), 0, 0);
    ImagePtr bytes = makeImage(1, iplDepth8u, 3, 2);
    ReportRecorder recorder;
    iplSetFP(floats.get(), -2.25f);
    EXPECT_FALSE(recorder.any());
    EXPECT_EQ(floats->depth, iplDepth32f);
    float v;
    // Offset 4 is the second float of the first row.
    std::memcpy(&v, floats->imageData + 4, 4);
    EXPECT_EQ(v, -2.25f);
    // The byte image given to iplSetFP is refused with status -17; each wrong pairing names the
    // function to use.
    iplSetFP(bytes.get(), 1.0f);
    EXPECT_EQ(recorder.lastStatus(), -17);
    EXPECT_EQ(recorder.lastContext(), "You should use iplSet for this image");
    iplSet(floats.get(), 1);
    EXPECT_EQ(recorder.lastContext(), "You should use iplSetFP for this image");
    iplSetFP(nullptr, 1.0f);
    EXPECT_EQ(recorder.lastContext(), "dstImage==0");
}

TEST(Set, MaskedOneBitClearLeavesMaskAlone)
{
    ImagePtr image = makeImage(1, iplDepth1u, 19, 3);
    ImagePtr mask = makeImage(1, iplDepth1u, 19, 3);
    // With a mask, setting 0 clears only the bits under set mask bits, leaves the rest at 1, and
    // the mask's bytes stay as they were.
    iplSet(image.get(), 1);
    fillPattern(mask.get());
    std::vector<char> maskBefore(mask->imageData, mask->imageData + mask->imageSize);
    image->maskImage = mask.get();
    iplSet(image.get(), 0);
    image->maskImage = nullptr;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 19; ++x)
            EXPECT_EQ(at(image.get(), x, y, 0), at(mask.get(), x, y, 0) ? 0u : 1u);
    EXPECT_EQ(std::vector<char>(mask->imageData, mask->imageData + mask->imageSize), maskBefore);
}

TEST(Exchange, SixteenBitRegionsSwapOnlyThosePixels)
{
    ImagePtr a = makeImage(1, iplDepth16u, 6, 5);
    ImagePtr b = makeImage(1, iplDepth16u, 7, 4);
    fillPattern(a.get(), 1);
    fillPattern(b.get(), 2);
    // a's 3 x 2 region at (1, 2) swaps with b's at (4, 0): an inside pixel a(x, y) receives b(x +
    // 3, y - 2).
    IplROI ra{0, 1, 2, 3, 2}, rb{0, 4, 0, 3, 2};
    a->roi = &ra;
    b->roi = &rb;
    iplExchange(a.get(), b.get());
    a->roi = b->roi = nullptr;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x) {
            bool inside = x >= 1 && x < 4 && y >= 2 && y < 4;
            uint32_t expected = inside ? pattern(x + 3, y - 2, 0, 2) : pattern(x, y, 0, 1);
            EXPECT_EQ(at(a.get(), x, y, 0), expected & 0xFFFF);
        }
}

TEST(Logic, AndOrXorSAgainstReference)
{
    struct Case { int depth; int order; int value; };
    // The order field is used directly as the data order. On 1u only the constant's low bit is
    // used, so 2 becomes 0 and XorS copies the bits unchanged.
    const Case cases[] = {{iplDepth8u, 0, 0x1234}, {iplDepth16s, 1, 0x1234}, {iplDepth32s, 0, -5}, {iplDepth1u, 0, 1},
                          {iplDepth1u, 0, 2}};
    for (const auto& c : cases) {
        for (bool tiles : {false, true}) {
            int channels = c.depth == iplDepth1u ? 1 : 3;
            TestImage a(channels, c.depth, 21, 19, c.order, tiles), b(channels, c.depth, 21, 19, c.order, false);
            TestImage d(channels, c.depth, 21, 19, c.order, tiles);
            a.fill(1);
            b.fill(2);
            d.fill(3);
            // Only the destination has a ROI, so sources are read from their origins over 15 x 15.
            d.setRoi(IplROI{0, 3, 2, 15, 15});
            std::vector<uint32_t> expectedAnd = d.snapshot(), expectedOr = d.snapshot(), expectedXor = d.snapshot();
            uint32_t mask = maskOfDepth(c.depth);
            // For the other depths the constant is cut to the sample width: 0x1234 becomes 0x34
            // for 8u.
            uint32_t constant = c.depth == iplDepth1u ? (c.value & 1) : static_cast<uint32_t>(c.value) & mask;
            for (int y = 0; y < 15; ++y)
                for (int x = 0; x < 15; ++x)
                    for (int k = 0; k < channels; ++k) {
                        size_t i = d.index(x + 3, y + 2, k);
                        expectedAnd[i] = a.at(x, y, k) & b.at(x, y, k);
                        expectedOr[i] = a.at(x, y, k) | b.at(x, y, k);
                        expectedXor[i] = a.at(x, y, k) ^ constant;
                    }
            ReportRecorder recorder;
            iplAnd(a.get(), b.get(), d.get());
            EXPECT_EQ(firstDifference(d.snapshot(), expectedAnd), "") << c.depth << tiles;
            iplOr(a.get(), b.get(), d.get());
            EXPECT_EQ(firstDifference(d.snapshot(), expectedOr), "") << c.depth << tiles;
            iplXorS(a.get(), d.get(), c.value);
            EXPECT_EQ(firstDifference(d.snapshot(), expectedXor), "") << c.depth << tiles;
            EXPECT_FALSE(recorder.any()) << recorder.lastContext();
        }
    }
}

TEST(Logic, RefusalsAndAlphaStaysUntouched)
{
    // Four channels with the fourth set as alpha: XorS must leave channel 3 at the destination's
    // own pattern while channel 0 is xored.
    ImagePtr a = makeImage(4, iplDepth8u, 5, 5, iplDataOrderPixel, 4, 4);
    ImagePtr d = makeImage(4, iplDepth8u, 5, 5, iplDataOrderPixel, 4, 4);
    fillPattern(a.get(), 1);
    fillPattern(d.get(), 2);
    iplXorS(a.get(), d.get(), 0xFF);
    for (int x = 0; x < 5; ++x) {
        EXPECT_EQ(at(d.get(), x, 1, 3), pattern(x, 1, 3, 2) & 0xFF);
        EXPECT_EQ(at(d.get(), x, 1, 0), (pattern(x, 1, 0, 1) & 0xFF) ^ 0xFF);
    }
    ImagePtr rgb = makeImage(3, iplDepth8u, 5, 5);
    ImagePtr b16 = makeImage(3, iplDepth16u, 5, 5);
    IplROI coi{2, 0, 0, 5, 5};
    struct Case { IplImage* a; IplImage* b; const char* context; };
    ImagePtr f(iplCreateImageHeader(3, 0, iplDepth32f, "RGB", "BGR", 0, 0, 4, 5, 5, nullptr, nullptr, 0, nullptr));
    iplAllocateImageFP(f.get(), 0, 0);
    const Case cases[] = {
        {b16.get(), rgb.get(), "(srcImageA->depth != dstImage->depth)"},
        {rgb.get(), b16.get(), "(srcImageB->depth != dstImage->depth)"},
        {f.get(), f.get(), "This function does not support depth 32F"},
    };
    for (const auto& c : cases) {
        ReportRecorder recorder;
        // The destination is f only in the float case, else rgb, so just the named mismatch
        // differs.
        iplAnd(c.a, c.b, c.a == f.get() ? f.get() : rgb.get());
        EXPECT_EQ(recorder.lastContext(), c.context);
    }
    ImagePtr other = makeImage(3, iplDepth8u, 5, 5);
    // A channel of interest on one source gives it one channel against the destination's three.
    other->roi = &coi;
    ReportRecorder recorder;
    iplOr(other.get(), rgb.get(), rgb.get());
    other->roi = nullptr;
    EXPECT_EQ(recorder.lastContext(), "(nChSrcA != nChDst)");
}

} // namespace

namespace {

TEST(Logic, MaskAreaOrderAndTileEdgeCases)
{
    ImagePtr a = makeImage(1, iplDepth8u, 12, 22), b = makeImage(1, iplDepth8u, 12, 22);
    ImagePtr d = makeImage(1, iplDepth8u, 12, 22);
    fillPattern(a.get(), 1);
    fillPattern(b.get(), 2);
    std::memset(d->imageData, 0x11, static_cast<size_t>(d->imageSize));
    // a's 10 x 10 ROI and d's 6 x 20 ROI at (2, 1) leave a 6 x 10 written area, so rows 11 and
    // below keep 0x11.
    IplROI ra{0, 0, 0, 10, 10}, rd{0, 2, 1, 6, 20};
    a->roi = &ra;
    d->roi = &rd;
    iplAnd(a.get(), b.get(), d.get());
    a->roi = d->roi = nullptr;
    int written = 0;
    for (int y = 0; y < 22; ++y)
        for (int x = 0; x < 12; ++x)
            written += at(d.get(), x, y, 0) != 0x11u && x >= 2 && x < 8 && y >= 1 && y < 11;
    EXPECT_GT(written, 40);
    for (int y = 11; y < 22; ++y)
        EXPECT_EQ(at(d.get(), 4, y, 0), 0x11u);
    // Destination (3, 2) is region offset (1, 1), read from a's and b's (1, 1).
    EXPECT_EQ(at(d.get(), 3, 2, 0), at(a.get(), 1, 1, 0) & at(b.get(), 1, 1, 0));

    ImagePtr maskA = makeImage(1, iplDepth1u, 8, 8), maskB = makeImage(1, iplDepth1u, 8, 8);
    // This ROI starts at column 9 of an 8-wide mask, so the masked region is empty: iplOr writes
    // nothing and reports nothing.
    IplROI outside{0, 9, 0, 4, 4};
    maskB->roi = &outside;
    a->maskImage = maskA.get();
    d->maskImage = maskB.get();
    std::vector<char> before(d->imageData, d->imageData + d->imageSize);
    {
        ReportRecorder recorder;
        iplOr(a.get(), b.get(), d.get());
        EXPECT_FALSE(recorder.any());
    }
    a->maskImage = d->maskImage = nullptr;
    maskB->roi = nullptr;
    EXPECT_EQ(std::vector<char>(d->imageData, d->imageData + d->imageSize), before);

    // 1-bit images in different data orders are accepted by XorS.
    ImagePtr bitsPixel = makeImage(1, iplDepth1u, 9, 2), bitsPlane = makeImage(1, iplDepth1u, 9, 2, iplDataOrderPlane);
    fillPattern(bitsPixel.get());
    {
        ReportRecorder recorder;
        iplXorS(bitsPixel.get(), bitsPlane.get(), 1);
        EXPECT_FALSE(recorder.any());
    }
    EXPECT_EQ(at(bitsPlane.get(), 8, 1, 0), at(bitsPixel.get(), 8, 1, 0) ^ 1u);

    ImagePtr wa = makeImage(3, iplDepth8u, 5, 2), wb = makeImage(3, iplDepth8u, 5, 2), wd = makeImage(3, iplDepth8u, 5, 2);
    // Three channels over 5 pixels fill 15 bytes, so byte 15 lies in row 0's padding and is still
    // combined.
    wa->imageData[15] = 0x3C;
    wb->imageData[15] = 0x0F;
    iplAnd(wa.get(), wb.get(), wd.get());
    EXPECT_EQ(wd->imageData[15], 0x0C) << "whole buffers include the row padding";

    TiledImage tiled(1, iplDepth8u, 16, 16, 8, 8);
    // A failing destination tile fetch is reported with the null-tile-data context.
    tiled.failFetch = true;
    ImagePtr plain = makeImage(1, iplDepth8u, 16, 16);
    ReportRecorder recorder;
    iplXorS(plain.get(), tiled.get(), 3);
    EXPECT_EQ(recorder.lastContext(), "(dstImage->tileInfo->tileData == ((void*)(0)))");
}

TEST(Logic, ATileStillSetAfterItsHandBackStopsTheWalk)
{
    enum Kept { Dst, A, B };
    const struct {
        const char* op;
        Kept kept;
        const char* context;
    } cases[] = {
        {"and", Dst, "(dstImage->tileInfo->tileData != ((void*)(0)))"},
        {"or", A, "(srcImageA->tileInfo->tileData != ((void*)(0)))"},
        {"or", B, "(srcImageB->tileInfo->tileData != ((void*)(0)))"},
        {"xors", A, "(srcImage->tileInfo->tileData != ((void*)(0)))"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.context);
        // Four 8 x 8 tiles each; every source pixel is 0xFF, so each piece done turns 0 into 0xFF.
        TiledImage a(1, iplDepth8u, 16, 16, 8, 8), b(1, iplDepth8u, 16, 16, 8, 8), d(1, iplDepth8u, 16, 16, 8, 8);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                a.set(x, y, 0, 0xFF), b.set(x, y, 0, 0xFF);
        TiledImage* kept[] = {&d, &a, &b};
        // One image keeps its tile data set after hand-back; the walk then stops with status -5
        // after the first 8 x 8 piece.
        kept[c.kept]->keepOnRelease = true;
        ReportRecorder recorder;
        if (c.op == std::string("and"))
            iplAnd(a.get(), b.get(), d.get());
        else if (c.op == std::string("or"))
            iplOr(a.get(), b.get(), d.get());
        else
            iplXorS(a.get(), d.get(), 0);
        EXPECT_EQ(recorder.lastStatus(), -5);
        EXPECT_EQ(recorder.lastContext(), c.context);
        EXPECT_EQ(d.at(7, 7, 0), 0xFFu) << "the first piece is done";
        EXPECT_EQ(d.at(8, 0, 0), 0u) << "no piece after it";
        EXPECT_EQ(d.at(0, 8, 0), 0u);
        // Fetches and releases still balance when the walk stops early.
        EXPECT_EQ(d.fetches, d.releases);
    }
}

} // namespace

namespace {

// A tile is fetched once for each band that crosses it: the walk keeps it until it passes its end.
TEST(Logic, TheWalkKeepsATileUntilItPassesItsEnd)
{
    // Expected fetch counts on 32 x 32 images. In the first case there are 16 destination tiles
    // and one source tile, fetched once per band of 8 rows, that is four times.
    const struct {
        int srcTileW, srcTileH, dstTileW, dstTileH;
        int srcFetches, dstFetches;
    } cases[] = {
        {32, 32, 8, 8, 4, 16},  // one source tile, kept along each band of four pieces
        {16, 8, 8, 16, 8, 16},  // a source tile spans two pieces; bands are the source's eight rows
        {8, 8, 32, 32, 16, 4},  // the destination's one tile is kept along each band
    };
    auto value = [](int x, int y) { return static_cast<uint32_t>((x + 32 * y) & 0xFF); };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.srcTileW << "x" << c.srcTileH << " " << c.dstTileW << "x" << c.dstTileH);
        TiledImage a(1, iplDepth8u, 32, 32, c.srcTileW, c.srcTileH), d(1, iplDepth8u, 32, 32, c.dstTileW, c.dstTileH);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                a.set(x, y, 0, value(x, y));
        ReportRecorder recorder;
        iplXorS(a.get(), d.get(), 0x5A);
        ASSERT_FALSE(recorder.any()) << recorder.lastContext();
        EXPECT_EQ(a.fetches, c.srcFetches);
        EXPECT_EQ(d.fetches, c.dstFetches);
        EXPECT_EQ(a.releases, a.fetches);
        EXPECT_EQ(d.releases, d.fetches);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                ASSERT_EQ(d.at(x, y, 0), value(x, y) ^ 0x5Au) << x << "," << y;
    }
}

} // namespace
