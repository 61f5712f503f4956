// The stroke object: the group its strokes name, its rectangle, pen sizes that follow the
// zoom, filtering by tag, its stored record and drawing its ink onto its rectangle.
#include "objects/kinds/StrokeOb.h"
#include "objects/kinds/tests/KindTestKit.h"
#include "objects/tests/PageTestKit.h"
#include "platform/ink/InkDataObject.h"
#include "platform/ole/OleDataSource.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

// Ink units per screen pixel at 96 pixels per inch, with 2540 ink units to the inch. That is about
// 26.46, so 100 pixels become 2645 ink units once truncated.
constexpr float kInkPerPixel = 2540.0f / 96.0f;

// A stroke from ink point to ink point, with an optional group and tag.
std::shared_ptr<InkStrokeDisp> AddStroke(InkDisp& ink, POINT from, POINT to, std::optional<int32_t> group = {},
                                         const char* tag = nullptr, float width = 53.0f)
{
    auto stroke = ink.CreateStroke({from, to});
    // The pen is blue so drawing tests can find the ink by colour.
    InkDrawingAttributes pen;
    pen.Width = pen.Height = width;
    pen.Color = RGB(0, 0, 255);
    stroke->SetDrawingAttributes(pen);
    // Group and tag go in as extended properties only when given, so strokes without them carry no
    // such property at all.
    if (group)
        stroke->ExtendedProperties().Add(CStrokeOb::GroupProperty, *group);
    if (tag)
        stroke->ExtendedProperties().Add(CStrokeOb::TagProperty, std::string(tag));
    return stroke;
}

class StrokeObTest : public ::testing::Test {
protected:
    // Every test starts from an object on the page with no rectangle.
    void SetUp() override { object.Init(page, nullptr, FALSE); }

    CTestPageView page;
    CStrokeOb object;
    std::shared_ptr<InkDisp> ink = InkDisp::Create();
};

TEST_F(StrokeObTest, TheGroupMostStrokesNameWinsAndTiesGoToTheSmallerValue)
{
    struct Case {
        std::vector<std::optional<int32_t>> groups;
        int expected;
    };
    // Worked cases: 5,5,7,7,9 ties 5 and 7 at two each, and 5 wins as the smaller. 9,7,7 gives 7.
    // Strokes with no group give -1. One grouped stroke among ungrouped ones decides alone.
    const Case cases[] = {
        {{5, 5, 7, 7, 9}, 5},
        {{9, 7, 7}, 7},
        {{std::nullopt, std::nullopt}, -1},
        {{std::nullopt, 3}, 3},
    };
    for (const Case& c : cases) {
        auto source = InkDisp::Create();
        for (size_t i = 0; i < c.groups.size(); ++i)
            AddStroke(*source, {LONG(i) * 100, 0}, {LONG(i) * 100 + 50, 50}, c.groups[i]);
        // The same object takes each case's strokes in turn.
        ASSERT_TRUE(object.TakeStrokes(source->Strokes()));
        EXPECT_EQ(object.GroupID, c.expected);
        const InkStrokes taken = object.GetInk()->Strokes();
        // Every grouped stroke is rewritten to the winning group rather than keeping its own.
        for (size_t i = 0; i < c.groups.size(); ++i) {
            const auto* value = taken.Item(i)->ExtendedProperties().Item(CStrokeOb::GroupProperty);
            if (c.groups[i])
                EXPECT_EQ(std::get<int32_t>(*value), c.expected);
            else
                EXPECT_EQ(value, nullptr) << "a stroke without a group stays without one";
        }
    }
}

TEST_F(StrokeObTest, TheRectangleCoversTheInkAndIsAtLeastTwoUnitsEachWay)
{
    // A 1-unit pen adds almost nothing, so the rectangle is the ink's extent in pixels: 100 x 50.
    AddStroke(*ink, {0, 0}, {LONG(100 * kInkPerPixel), LONG(50 * kInkPerPixel)}, {}, nullptr, 1.0f);
    ASSERT_TRUE(object.TakeStrokes(ink->Strokes()));
    CRect rect;
    EXPECT_EQ(*object.GetRect(&rect, nullptr), CRect(0, 0, 100, 50));

    auto dot = InkDisp::Create();
    // A single point at 2645 ink units, about pixel 100, drawn with a zero-width pen has no
    // extent. The rectangle is widened to 2 x 2 from that corner.
    auto stroke = dot->CreateStroke({{2645, 2645}});
    InkDrawingAttributes thin;
    thin.Width = thin.Height = 0.0f;
    stroke->SetDrawingAttributes(thin);
    ASSERT_TRUE(object.TakeStrokes(dot->Strokes()));
    EXPECT_EQ(*object.GetRect(&rect, nullptr), CRect(100, 100, 102, 102));
}

TEST_F(StrokeObTest, PenSizesFollowTheZoomFromTheirOwnSizesOnce)
{
    // Width 53 is the pen's own size, the one it has at zoom 100.
    AddStroke(*ink, {0, 0}, {1000, 1000}, {}, nullptr, 53.0f);
    object.TakeStrokes(ink->Strokes());
    Canvas canvas(60, 60);
    auto width = [&] { return object.GetInk()->Strokes().Item(0)->DrawingAttributes().Width; };

    // Each Draw scales the pens to the page zoom: 53 x 200 / 100 = 106.
    page.zoom = 200;
    object.Draw(&canvas.dc);
    EXPECT_EQ(width(), 106.0f);
    object.Draw(&canvas.dc);
    EXPECT_EQ(width(), 106.0f) << "drawing again at the same zoom changes nothing";
    page.zoom = 10;
    // 53 x 10 / 100 = 5.3, which is stored as 5.
    object.Draw(&canvas.dc);
    EXPECT_EQ(width(), 5.0f);
    // Back at 100 the width is 53, not 5 x 10 = 50. Each rescale starts from the sizes the strokes
    // were taken with, not the last drawn ones. GetPenSizeZoom keeps the zoom last applied.
    page.zoom = 100;
    object.Draw(&canvas.dc);
    EXPECT_EQ(width(), 53.0f) << "10 % and back gives the first size again";
    EXPECT_EQ(object.GetPenSizeZoom(), 100);
}

TEST_F(StrokeObTest, FilteringKeepsTheTaggedStrokesAndAnEmptyListKeepsAll)
{
    AddStroke(*ink, {0, 0}, {100, 100}, {}, "a");
    AddStroke(*ink, {200, 0}, {300, 100}, {}, "b");
    AddStroke(*ink, {400, 0}, {500, 100});
    const std::vector<std::string> onlyB{"b"}, none;
    // Only strokes whose tag is in the list stay, so the untagged stroke goes as well.
    object.SetInkFiltered(*ink, &onlyB);
    ASSERT_EQ(object.GetInk()->StrokeCount(), 1u);
    EXPECT_EQ(std::get<std::string>(*object.GetInk()->Strokes().Item(0)->ExtendedProperties().Item(CStrokeOb::TagProperty)),
              "b");
    // An empty list does no filtering: all three strokes stay, untagged ones included.
    object.SetInkFiltered(*ink, &none);
    EXPECT_EQ(object.GetInk()->StrokeCount(), 3u);
}

TEST_F(StrokeObTest, NullStrokesAreRefused)
{
    // Each setter returns FALSE on a null stroke or null strokes and leaves the object without
    // ink.
    EXPECT_FALSE(object.TakeStroke(nullptr));
    EXPECT_FALSE(object.SetInkStroke(ink, nullptr));
    EXPECT_FALSE(object.SetInkStrokes(ink, nullptr));
    EXPECT_EQ(object.GetInk(), nullptr);
}

TEST_F(StrokeObTest, TheRecordFollowsThePageObjectWithZoomInkAndLayer)
{
    AddStroke(*ink, {0, 0}, {500, 300}, 4);
    object.TakeStrokes(ink->Strokes());
    object.LayerID = 21000;
    // Drawing at 150 sets the pen-size zoom that the record then stores.
    page.zoom = 150;
    Canvas canvas(40, 40);
    object.Draw(&canvas.dc);
    const std::vector<BYTE> inkBytes = object.GetInk()->Save();

    CStrokeOb base;
    base.Init(page, nullptr, FALSE);
    // The base record comes from a fresh object given this one's base values. The expected bytes
    // are that shared part plus the fields listed after it.
    static_cast<CHyperOb&>(base).CopyFrom(&object);
    const Bytes baseRecord = StoreBytes([&](CArchive& ar) { base.CHyperOb::Serialize(ar); });
    const Bytes expected = Concat({baseRecord,
                                   Dword(150),                  // pen-size zoom
                                   Dword(uint32_t(inkBytes.size())), // ink size
                                   Bytes(inkBytes.begin(), inkBytes.end()),
                                   Dword(21000)});              // layer
    // Layout: base record, pen-size zoom, ink byte count, the ink's saved bytes, then the layer.
    EXPECT_EQ(Stored(object), expected);

    CStrokeOb loaded;
    LoadBytes(expected, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.GetPenSizeZoom(), 150);
    EXPECT_EQ(loaded.LayerID, 21000);
    ASSERT_NE(loaded.GetInk(), nullptr);
    EXPECT_EQ(loaded.GetInk()->Save(), inkBytes);
    EXPECT_EQ(Stored(loaded), expected) << "a stored record reads back byte for byte";
}

TEST_F(StrokeObTest, AnEmptyInkLoadsAndCutOrDamagedRecordsFail)
{
    const Bytes baseRecord = StoreBytes([&](CArchive& ar) { object.CHyperOb::Serialize(ar); });
    CStrokeOb empty;
    // A zero ink size still leaves an ink, with no strokes, rather than none.
    LoadBytes(Concat({baseRecord, Dword(100), Dword(0), Dword(21000)}), [&](CArchive& ar) { empty.Serialize(ar); });
    ASSERT_NE(empty.GetInk(), nullptr);
    EXPECT_EQ(empty.GetInk()->StrokeCount(), 0u);

    AddStroke(*ink, {0, 0}, {500, 300});
    object.TakeStrokes(ink->Strokes());
    // Cuts the stored record at each listed place and expects every load to fail.
    ExpectCutRecordsFail(object, {1, 4, 5, 20});
    // A size larger than the bytes that follow must throw an archive exception instead of reading
    // on.
    Bytes claimsTooMuch = Concat({baseRecord, Dword(100), Dword(0x7FFFFFFF), Dword(21000)});
    CStrokeOb loaded;
    EXPECT_TRUE(LoadThrowsArchiveException(claimsTooMuch, [&](CArchive& ar) { loaded.Serialize(ar); }));
    // Four bytes that are not saved ink throw too, even though the size matches.
    Bytes garbage = Concat({baseRecord, Dword(100), Dword(4), Bytes{'V', 'I', 'N', 'X'}, Dword(21000)});
    EXPECT_TRUE(LoadThrowsArchiveException(garbage, [&](CArchive& ar) { loaded.Serialize(ar); }));
}

TEST_F(StrokeObTest, InkIsDrawnOntoTheRectangleAndDrawingLeavesTheStoredInkAlone)
{
    // A horizontal blue line 40 pixels long and 2 thick.
    AddStroke(*ink, {0, LONG(10 * kInkPerPixel)}, {LONG(40 * kInkPerPixel), LONG(10 * kInkPerPixel)}, {}, nullptr,
              2 * kInkPerPixel);
    object.TakeStrokes(ink->Strokes());
    CRect taken;
    object.GetRect(&taken, nullptr);
    // Twice as wide and three times as high as the ink's own rectangle, placed at (10, 10).
    const CRect stretched(10, 10, 10 + 2 * taken.Width(), 10 + 3 * taken.Height());
    object.SetRect(stretched);
    const std::vector<BYTE> before = object.GetInk()->Save();
    Canvas canvas(100, 60);
    object.Draw(&canvas.dc);
    // Blue bounds must lie within 1 pixel of the stretched rectangle on every side. With a pen 2
    // pixels thick, the height matches only if the pen grows with the stretch.
    const CRect blue = ColorBounds(canvas, 100, 60, RGB(0, 0, 255));
    EXPECT_NEAR(blue.left, stretched.left, 1);
    EXPECT_NEAR(blue.right, stretched.right, 1);
    EXPECT_NEAR(blue.top, stretched.top, 1);
    EXPECT_NEAR(blue.bottom, stretched.bottom, 1) << "the pen stretches with the ink";
    // Whatever scaling Draw applies, the saved ink must stay byte for byte as before.
    EXPECT_EQ(object.GetInk()->Save(), before);
}

// A black pen stroke written down through a yellow highlighter's band, which is taller than the
// stroke as a highlight over a word is: 32 x 23 pixels at 100 %.
void AddHighlightedStroke(InkDisp& ink)
{
    // Turns pixel positions into ink units.
    auto at = [](double x, double y) { return POINT{LONG(x * kInkPerPixel), LONG(y * kInkPerPixel)}; };
    // A pen from y 5 to y 19 at x 20: 14 pixels tall and 2 thick.
    auto pen = AddStroke(ink, at(20, 5), at(20, 19), {}, nullptr, 2 * kInkPerPixel);
    InkDrawingAttributes black = pen->DrawingAttributes();
    black.Color = RGB(0, 0, 0);
    pen->SetDrawingAttributes(black);
    // The highlighter runs along y 12 from x 4 to x 36. Its 600-unit height is about 22.7 pixels,
    // which covers the pen's span from 5 to 19.
    auto highlighter = ink.CreateStroke({at(4, 12), at(36, 12)});
    InkDrawingAttributes yellow;
    yellow.Color = RGB(255, 255, 0);
    yellow.Width = 100.0f;
    yellow.Height = 600.0f;
    yellow.PenTip = InkPenTip::Rectangle;
    // A mask pen ANDs its colour with what lies below, so black under yellow stays black.
    yellow.RasterOperation = kInkMaskPen;
    highlighter->SetDrawingAttributes(yellow);
}

TEST_F(StrokeObTest, AHighlighterKeepsMaskingItsStrokeWhenTheObjectIsResizedOrZoomed)
{
    struct Case {
        const char* name;
        int zoom;
        double across, down;  // the new size over the size the ink was taken at
    };
    const Case cases[] = {
        {"as taken", 100, 1, 1},         {"twice the size by a corner", 100, 2, 2},
        {"three times as high", 100, 1, 3}, {"twice as wide", 100, 2, 1},
        {"shrunk to half", 100, 0.5, 0.5}, {"zoomed to 200 %", 200, 1, 1},
        {"zoomed to 50 % and enlarged", 50, 2, 2},
    };
    for (const Case& c : cases) {
        CStrokeOb highlighted;
        highlighted.Init(page, nullptr, FALSE);
        auto source = InkDisp::Create();
        AddHighlightedStroke(*source);
        ASSERT_TRUE(highlighted.TakeStrokes(source->Strokes()));
        CRect rect;
        highlighted.GetRect(&rect, nullptr);
        // Scales the taken rectangle from its top-left corner by the case's factors.
        rect.right = rect.left + LONG(rect.Width() * c.across);
        rect.bottom = rect.top + LONG(rect.Height() * c.down);
        highlighted.SetRect(rect);
        // The page zoom and the DC's mapping agree, both at zoom / 100.
        page.zoom = c.zoom;
        Canvas canvas(120, 120);
        canvas.dc.SetMapMode(MM_ANISOTROPIC);
        canvas.dc.SetWindowExt(100, 100);
        canvas.dc.SetViewportExt(c.zoom, c.zoom);
        highlighted.Draw(&canvas.dc);
        // Put back because every case shares the page.
        page.zoom = 100;

        CRect device = rect;
        // The rectangle in device pixels, against which the band's height is compared.
        canvas.dc.LPtoDP(&device);
        const CRect band = ColorBounds(canvas, 120, 120, RGB(255, 255, 0));
        const CRect stroke = ColorBounds(canvas, 120, 120, RGB(0, 0, 0));
        ASSERT_FALSE(stroke.IsRectEmpty()) << c.name;
        EXPECT_GE(stroke.top, band.top) << c.name << ": the stroke reaches above the highlight";
        EXPECT_LE(stroke.bottom, band.bottom) << c.name << ": the stroke reaches below the highlight";
        // At the pen's x and the band's middle the pixel must be black, as the mask pen leaves it.
        EXPECT_EQ(canvas.Pixel(stroke.CenterPoint().x, band.CenterPoint().y), RGB(0, 0, 0))
            << c.name << ": the highlight covers the stroke instead of masking it";
        // The highlighter is taller than the pen, so the band sets the rectangle's height and must
        // still fill it after scaling.
        EXPECT_NEAR(band.Height(), device.Height(), 2) << c.name << ": the highlight fills the rectangle's height";
    }
}

TEST_F(StrokeObTest, ACopyStandsWhereAndAsLargeAsTheObjectAndDrawsTheSame)
{
    AddHighlightedStroke(*ink);
    ASSERT_TRUE(object.TakeStrokes(ink->Strokes()));
    object.SetRect(CRect(30, 20, 94, 80));  // moved and resized since the ink was taken
    page.zoom = 150;                         // and copied at another zoom
    std::unique_ptr<CHyperOb> copy(object.Clone());
    page.zoom = 100;
    CRect rect, copied;
    // The copy's rectangle equals the moved and resized one, not the one the ink was taken at.
    EXPECT_EQ(*copy->GetRect(&copied, nullptr), *object.GetRect(&rect, nullptr));

    Canvas original(100, 90), other(100, 90);
    object.Draw(&original.dc);
    copy->Draw(&other.dc);
    // Same pixels on equal canvases, so the copy carries the ink's scaling too.
    EXPECT_EQ(other.Art(), original.Art());
}

TEST_F(StrokeObTest, NothingIsDrawnWhileTheInkLayerShowsTheStrokes)
{
    class InkPage : public CTestPageView {
    public:
        BOOL IsInkEnabled() const override { return TRUE; }
    } inkPage;
    CStrokeOb onInk;
    onInk.Init(inkPage, nullptr, FALSE);
    AddStroke(*ink, {0, 0}, {1000, 1000});
    onInk.TakeStrokes(ink->Strokes());
    Canvas canvas(60, 60);
    onInk.Draw(&canvas.dc);
    // No blue at all: while the ink layer shows the strokes, Draw leaves them out.
    EXPECT_TRUE(ColorBounds(canvas, 60, 60, RGB(0, 0, 255)).IsRectEmpty());
}

TEST_F(StrokeObTest, GroupMembersDrawEachOtherOnlyOnce)
{
    auto inkA = InkDisp::Create(), inkB = InkDisp::Create();
    AddStroke(*inkA, {0, 0}, {500, 500}, 3);
    AddStroke(*inkB, {800, 0}, {1300, 500}, 3);
    CStrokeOb other;
    other.Init(page, nullptr, FALSE);
    object.TakeStrokes(inkA->Strokes());
    other.TakeStrokes(inkB->Strokes());
    // Both objects share group 3 and sit on the page.
    page.objects = {&object, &other};
    Canvas canvas(60, 30);
    object.Draw(&canvas.dc);  // ends, and draws the other member too
    EXPECT_FALSE(ColorBounds(canvas, 60, 30, RGB(0, 0, 255)).IsRectEmpty());
    // Cleared so the page keeps no pointer to the local object once it goes out of scope.
    page.objects.clear();
}

TEST_F(StrokeObTest, CopyingToADataSourceCachesAllTheStrokesAsInk)
{
    AddStroke(*ink, {100, 200}, {900, 700}, 4);
    AddStroke(*ink, {-300, 50}, {20, 20});
    ASSERT_TRUE(object.TakeStrokes(ink->Strokes()));
    COleDataSource source;
    object.CopyToDataSource(&source);
    // Only the ink format is offered.
    ASSERT_EQ(source.OfferedFormats(), std::vector<UINT>{InkClipboardFormat()});
    std::vector<BYTE> block;
    ASSERT_TRUE(source.RenderBytes(InkClipboardFormat(), block));
    EXPECT_EQ(block, object.GetInk()->Save()) << "the strokes as the object holds them, ids and properties too";

    CStrokeOb empty;
    // ResetInk leaves an ink with no strokes, while the next object never gets one. Neither offers
    // any format.
    empty.ResetInk();
    COleDataSource none;
    empty.CopyToDataSource(&none);
    CStrokeOb never;
    never.CopyToDataSource(&none);
    EXPECT_TRUE(none.OfferedFormats().empty()) << "no strokes, no ink format";
}

} // namespace

namespace {

TEST(StrokeObRemoval, RemoveFromViewTakesTheObjectOffItsPageOnce)
{
    CTestPageView page;
    CStrokeOb stroke;
    stroke.Init(page, nullptr, FALSE);
    page.objects.push_back(&stroke);
    // The first removal succeeds and is recorded on the page. The second returns FALSE because the
    // object is no longer on it.
    EXPECT_TRUE(stroke.RemoveFromView());
    EXPECT_TRUE(page.objects.empty());
    EXPECT_EQ(page.removed, std::vector<CHyperBaseOb*> {&stroke});
    EXPECT_FALSE(stroke.RemoveFromView());
}

} // namespace
