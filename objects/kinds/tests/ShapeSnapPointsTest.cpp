// The graphic shape's own snap points: points with texts, carried in the object record by both
// the shape and the tool's shape, edited as a list with texts and drawn by the shape itself.
#include "objects/PropListValue.h"
#include "objects/kinds/ShapeGen.h"
#include "objects/kinds/tests/BorderGenBytes.h"
#include "objects/kinds/tests/KindTestKit.h"
#include "objects/tests/Colours.h"
#include "objects/tests/PageTestKit.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Points at the top middle (text "A") and the centre (no text).
void AddTwoPoints(CShapeOb& shape)
{
    // Mask bits 4 and 8 (0x10 and 0x100) become the two points, with positions 4 and 8. Anchor 0
    // is the position-4 point, since the loaded list's second anchor has position 8.
    shape.m_ownSnapPoints.SetPositionMask(0x110);
    // The cast relies on the shape's own list holding text-carrying items. Only the first point
    // gets a text; the second keeps an empty one, which the record writes as an empty short
    // string.
    static_cast<CAnchorItemEx*>(shape.m_ownSnapPoints.GetList().GetAnchor(0))->m_text = "A";
}

Bytes TextPoint(uint16_t position, uint16_t id, const char* text)
{
    // One stored point: a tag, its position, three dwords, its id, five words, an all-ones colour,
    // a flag dword, a zero byte for the name and then the text.
    return Concat({Dword(0xBACDCD02), Word(position), Dword(0), Dword(0), Dword(1), Word(id), // tag .. id
                   Word(0), Word(99), Word(0), Word(99), Word(0),                           // in, max, out, max, dG
                   Dword(0xFFFFFFFF), Dword(0), {0}, ShortString(text)});                  // colour, flag, name, text
}

Bytes TwoPointList()
{
    // Header for two points: the tag, the count 2, a word of 0xFFFF and a final 2. That 2 matches
    // the next id the loaded list reports after points with ids 0 and 1.
    return Concat({Dword(0xBACDCD00), Word(2), Word(0xFFFF), Word(2), TextPoint(4, 0, "A"), TextPoint(8, 1, "")});
}

Bytes EmptyList()
{
    // A shape with no points still writes this header with its counts at zero, so even an empty
    // list takes bytes in the record.
    return Concat({Dword(0xBACDCD00), Word(0), Word(0xFFFF), Word(0)});
}

Bytes RecordWith(const Bytes& list)
{
    // The list sits right after the border head. After it come a double, a zero byte, the tag text
    // "note" that GetTagText returns on load, and two zero bytes.
    return Concat({BorderGenHead("Shape1"), list, Double(0.0), {0}, ShortString("note"), {0, 0}});
}

// Runs for both shape classes. The record is checked first with no points and then with two, so
// both layouts of the list are pinned down.
template <typename Shape>
void ExpectRecordCarriesTheList()
{
    CTestPageView view;
    Shape shape;
    shape.Init(view, nullptr, FALSE);
    // Fills the shape so its head bytes equal BorderGenHead("Shape1"), which lets whole records be
    // compared.
    FillLikeTheHead(shape, "Shape1");
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { shape.SerializeRecord(ar); }), RecordWith(EmptyList()));
    AddTwoPoints(shape);
    const Bytes record = RecordWith(TwoPointList());
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { shape.SerializeRecord(ar); }), record);

    Shape loaded;
    loaded.Init(view, nullptr, FALSE);
    // LoadBytes returns the bytes consumed; matching the record size means reading stops exactly
    // at its end.
    EXPECT_EQ(LoadBytes(record, [&](CArchive& ar) { loaded.SerializeRecord(ar); }), record.size());
    // TRUE asks for the shape's own points.
    const CAnchorFmt& list = loaded.GetSnapPoints(TRUE)->GetList();
    ASSERT_EQ(list.GetSize(), 2);
    EXPECT_EQ(static_cast<CAnchorItemEx*>(list.GetAnchor(0))->m_text, CString("A"));
    EXPECT_EQ(list.GetAnchor(1)->m_position, 8);
    EXPECT_EQ(list.m_nextId, 2);
    EXPECT_EQ(loaded.GetTagText(), CString("note"));
}

TEST(ShapeSnapPoints, BothShapesCarryTheTextPointsInTheObjectRecord)
{
    ExpectRecordCarriesTheList<CShapeOb>();
    ExpectRecordCarriesTheList<CShapeGen>();
}

// A shape as the Graphic tool makes it, and one with points, read back and written again.
TEST(ShapeSnapPoints, DrawnAndPointedShapesRoundTripByteForByte)
{
    CTestPageView view;
    for (bool pointed : {false, true}) {
        CShapeGen shape;
        CRect rect(100, 100, 300, 200);
        // Init with a rectangle and TRUE makes the shape the way the tool does.
        shape.Init(view, &rect, TRUE);
        shape.Text = "Caption";
        if (pointed)
            AddTwoPoints(shape);
        const Bytes stored = Stored(shape);
        CShapeGen loaded;
        loaded.Init(view, nullptr, FALSE);
        // Serialize reads the whole object, not only its record.
        ASSERT_EQ(LoadBytes(stored, [&](CArchive& ar) { loaded.Serialize(ar); }), stored.size()) << pointed;
        EXPECT_EQ(loaded.Text, CString("Caption"));
        EXPECT_EQ(loaded.GetSnapPoints(TRUE)->GetCount(), pointed ? 2 : 0);
        // Writing the loaded shape again must give the same bytes, so nothing is dropped or
        // defaulted on load.
        EXPECT_EQ(Stored(loaded), stored) << pointed;
    }
}

TEST(ShapeSnapPoints, CutRecordsFailToLoad)
{
    CTestPageView view;
    CShapeGen shape;
    shape.Init(view, nullptr, FALSE);
    AddTwoPoints(shape);
    // Cuts the stored record at each listed place and expects every load to fail.
    ExpectCutRecordsFail(shape, {1, 40, 80});
}

TEST(ShapeSnapPoints, NewShapesHaveNoPointsAndCopiesTakeThem)
{
    CTestPageView view;
    CShapeGen shape;
    AddTwoPoints(shape);
    CRect rect(0, 0, 50, 50);
    // Init with a rectangle and TRUE drops points set before it, so new shapes start with none.
    shape.Init(view, &rect, TRUE);
    EXPECT_EQ(shape.GetSnapPoints(TRUE)->GetCount(), 0);

    AddTwoPoints(shape);
    // Points added after Init travel into the clone with their texts.
    std::unique_ptr<CHyperOb> copy(shape.Clone());
    const CAnchorFmt& copied = copy->GetSnapPoints(TRUE)->GetList();
    ASSERT_EQ(copied.GetSize(), 2);
    EXPECT_EQ(static_cast<CAnchorItemEx*>(copied.GetAnchor(0))->m_text, CString("A"));
}

TEST(ShapeSnapPoints, AnchorSnapsEditsTheTextPoints)
{
    CTestPageView view;
    CShapeGen shape;
    shape.Init(view, nullptr, FALSE);
    // The property id asks for the snap-point editor; the test stops if another editor type comes
    // back.
    std::unique_ptr<CPropOb> editor(shape.CreateProperty(CBitmapOb::AnchorSnapsId, TRUE));
    auto* points = dynamic_cast<CPropAnchorEx*>(editor.get());
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(points->m_kind, 23u);
    EXPECT_EQ(points->m_captionId, 27453u);

    CShapeGen source;
    AddTwoPoints(source);
    // Changes made in the editor's own copy reach the shape only when Apply runs.
    points->m_edited.CopyFrom(&source.m_ownSnapPoints.m_anchorsEx);
    points->Apply();
    ASSERT_EQ(shape.GetSnapPoints(TRUE)->GetCount(), 2);
    EXPECT_EQ(static_cast<CAnchorItemEx*>(shape.GetSnapPoints(TRUE)->GetList().GetAnchor(0))->m_text,
              CString("A"));
}

// The shape draws its points at half size and above unless the view draws them after it.
TEST(ShapeSnapPoints, TheShapeDrawsItsPointsWhenTheViewDoesNot)
{
    // The zoom limit is inclusive: 50 draws and 49 does not. A view that draws the marks itself
    // stops the shape from drawing them at any zoom.
    const struct {
        int zoom;
        BOOL viewDraws;
        bool drawn;
    } cases[] = {{100, FALSE, true}, {50, FALSE, true}, {49, FALSE, false}, {100, TRUE, false}};
    for (const auto& c : cases) {
        CTestPageView view;
        view.zoom = c.zoom;
        view.snapMarkFlag = c.viewDraws;
        CShapeOb shape;
        CRect rect(20, 20, 60, 60);
        shape.Init(view, &rect, FALSE);
        // Only bit 8, the centre point.
        shape.m_ownSnapPoints.SetPositionMask(1 << 8);
        Canvas canvas(80, 80);
        shape.Draw(&canvas.dc);
        // The plain square's outline in the default indicator colour: 16 pixels.
        EXPECT_EQ(canvas.Count(RGB(0, 0, 255)) == 16, c.drawn)
            << c.zoom << " " << c.viewDraws;
    }
}

}
