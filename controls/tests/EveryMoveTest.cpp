// Every way objects move, one or many, upright or turned, and the undo and redo of each: after
// each step the page holds what a drag of one object leaves. Each row starts from a page with
// an upright and a turned object of every kind that turns, a connector between two of them,
// one from a member of a group to a box outside it, one between the group's members lying
// outside the group, a line attached to a snap point, and pen ink with a highlighter over it.
// The group's members stand apart: no member reaches two corners of its frame.
#include "View/tests/edit/EditCommandFixture.h"
#include "View/tests/edit/PageInvariants.h"
#include "controls/tests/PropertyRows.h"

#include "View/ChildHostWnd.h"
#include "imaging/ExtDib.h"
#include "objects/SnapPointSet.h"
#include "objects/ViewSettings.h"
#include "objects/kinds/ArcGen.h"
#include "objects/kinds/BitmapGen.h"
#include "objects/kinds/PolyLineGen.h"
#include "objects/kinds/ShapeGen.h"
#include "objects/kinds/StrokeOb.h"
#include "platform/gdi/tests/Canvas.h"
#include "platform/ui/TestHook.h"
#include "platform/ui/MDIFrameWnd.h"

#include <climits>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr UINT kLeft = 27136, kBottom = 27139;
constexpr UINT kRotateAngle = 27049;
constexpr UINT kAlignLeft = 60417, kAlignRight = 60418, kAlignTop = 60419, kAlignBottom = 60420;
constexpr UINT kAlignHorzCenter = 60425, kAlignVertCenter = 60426;
constexpr UINT kCenterHorizontal = 60423, kCenterVertical = 60424;
constexpr UINT kSpaceAcross = 60421, kSpaceDown = 60422;
constexpr UINT kFreeRotate = 60548, kRotateRight = 60558, kUnrotate = 60557;

class EveryMoveTest;

struct Row {
    const char* name;
    std::function<void(EveryMoveTest&)> step;
    // A step that resizes objects is not held to their sizes.
    bool resizes = false;
};

void PrintTo(const Row& row, std::ostream* os)
{
    *os << row.name;
}

class EveryMoveTest : public EditCommandTest, public ::testing::WithParamInterface<Row> {
public:
    using EditCommandTest::Drag;
    using EditCommandTest::RectOf;
    using EditCommandTest::Run;
    using EditCommandTest::Select;

    void SetUp() override
    {
        EditCommandTest::SetUp();
        view->ShowGrid(FALSE);
        Add("Box", CRect(30, 30, 100, 80));
        Turned(Add("TurnedBox", CRect(200, 30, 270, 80)), 30.0);
        Add("G1", CRect(400, 360, 450, 400));
        Add("G2", CRect(480, 320, 530, 360));
        Add("Outside", CRect(300, 440, 350, 480));
        Place(new CArcGen, "Arc", CRect(30, 130, 100, 190));
        Turned(Place(new CArcGen, "TurnedArc", CRect(150, 130, 220, 190)), 40.0);
        Place(Picture(new CBitmapGen), "Picture", CRect(270, 130, 340, 180));
        Turned(Place(Picture(new CBitmapGen), "TurnedPicture", CRect(390, 130, 460, 180)), 30.0);
        Place(Picture(new CShapeGen), "Graphic", CRect(30, 250, 100, 300));
        Turned(Place(Picture(new CShapeGen), "TurnedGraphic", CRect(150, 250, 220, 300)), 25.0);
        Place(Stroke(CPoint(270, 250)), "Stroke", CRect(270, 250, 340, 300));
        Turned(Place(Stroke(CPoint(390, 250)), "TurnedStroke", CRect(390, 250, 460, 300)), 35.0);
        Place(HighlightedInk(CPoint(300, 30)), "Ink", CRect());

        Connect(PointOf("Box", 1), PointOf("TurnedBox", 3));
        Connect(PointOf("G1", 1), PointOf("Outside", 0));
        Connect(PointOf("G1", 2), PointOf("G2", 2));
        PickTool(CHyperView::ToolLine);
        Drag(CPoint(65, 8), PointOf("Box", 0));
        PickTool(CHyperView::ToolSelect);
        Select({"G1", "G2"});
        view->GroupSelection();
        view->ClearSelection(FALSE);
        RegisterPropertyDialogFactory();
        view->Invalidate();
        view->UpdateWindow();
        Pump();
    }

    void TearDown() override
    {
        GetViewSettings().m_propertyDialogFlag = 0;
        EditCommandTest::TearDown();
        GetViewSettings().m_propertyHostWnd = nullptr;
        host.reset();
    }

    // Where the object's own snap point of that id stands now.
    CPoint PointOf(const char* name, int id) const
    {
        POINT place = {INT_MIN, INT_MIN};
        Named(name)->ReadSnapPoints(TRUE)->GetPointPosition(&place, &id, nullptr, FALSE);
        return place;
    }

    // Each connector is drawn with its tool, which falls back to Select once it is placed.
    void Connect(CPoint from, CPoint to)
    {
        PickTool(CMyView::ToolConnector);
        Drag(from, to);
    }

    // A press in the middle of the object.
    CPoint Middle(const char* name) const { return RectOf(name).CenterPoint(); }

    // A press just outside the corner of the rectangle, on the round handle that turns it in
    // Free Rotate.
    static CPoint TurnHandle(const CRect& rect) { return CPoint(rect.right + 3, rect.top - 3); }

    CRect GroupRect() const
    {
        CRect rect;
        rect.UnionRect(RectOf("G1"), RectOf("G2"));
        return rect;
    }

    void Key(UINT key, UINT repeat) { view->HandleKeyDown(key, repeat); }

    void ShiftKey(UINT key, UINT repeat)
    {
        UiTestHook::KeyDown(VK_SHIFT);
        Pump();
        Key(key, repeat);
        UiTestHook::KeyUp(VK_SHIFT);
        Pump();
    }

    // The Properties pane docked beside the page, as the program shows it.
    CPropertiesDlg* Pane()
    {
        host = std::make_unique<CChildHostWnd>();
        EXPECT_TRUE(host->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(560, 0, 780, 500), main, 77));
        GetViewSettings().m_propertyHostWnd = host.get();
        view->ShowInPlaceDialog();
        view->NotifyChanged(FALSE);
        return dynamic_cast<CPropertiesDlg*>(host->GetChild());
    }

    void EditPaneRow(UINT row, const char* typed)
    {
        CPropertiesDlg* pane = Pane();
        ASSERT_NE(pane, nullptr);
        ASSERT_TRUE(EditRow(pane, row, typed));
        Pump();
    }

    // The ink drawn alone as the view draws it: the highlighter's band still covers the whole
    // pen stroke, and the stroke shows through it.
    void ExpectTheHighlighterMasksTheStroke(const char* name)
    {
        const CRect rect = RectOf(name);
        Canvas canvas(rect.right + 8, rect.bottom + 8);
        view->OnPrepareDC(&canvas.dc);
        Named(name)->Paint(&canvas.dc);
        const CRect band(canvas.Bounds(RGB(255, 255, 0))), stroke(canvas.Bounds(RGB(0, 0, 0)));
        ASSERT_FALSE(stroke.IsRectEmpty());
        EXPECT_GE(stroke.top, band.top) << "the stroke reaches above the highlight";
        EXPECT_LE(stroke.bottom, band.bottom) << "the stroke reaches below the highlight";
        EXPECT_EQ(canvas.Pixel(stroke.CenterPoint().x, band.CenterPoint().y), RGB(0, 0, 0))
            << "the highlight covers the stroke";
    }

private:
    static void Turned(CHyperOb* object, double angle)
    {
        object->SetRotateAngle(angle);
        object->UpdateLayout(TRUE, 0);
    }

    // Pixels of the size the object is placed at: a picture sized to fit takes its pixels' size
    // whenever it stands upright.
    template <class Kind> static Kind* Picture(Kind* object)
    {
        Canvas pixels(70, 50, RGB(200, 40, 160));
        pixels.dc.FillSolidRect(0, 0, 35, 25, RGB(20, 160, 60));
        CExtDib picture;
        EXPECT_TRUE(picture.CreateFromBitmap(&pixels.dc, &pixels.bitmap, 24, FALSE));
        picture.m_kind = CExtDib::Embedded;
        object->SetPicture(&picture);
        return object;
    }

    // A freehand stroke from the corner.
    CHyperOb* Stroke(CPoint corner)
    {
        auto* figure = new CPolyLineGen;
        figure->Init(view, nullptr, FALSE);
        POINT zigzag[] = {{0, 0}, {20, 40}, {40, 5}, {60, 45}, {70, 20}};
        for (POINT& point : zigzag)
            point = CPoint(point) + CSize(corner.x, corner.y);
        figure->SetPoints(zigzag, static_cast<int>(std::size(zigzag)));
        return figure;
    }

    // A black pen stroke 14 pixels long, down through the middle of a yellow highlighter's
    // band 32 pixels long and 23 high, stored from the corner as the ink layer stores it.
    CHyperOb* HighlightedInk(CPoint corner)
    {
        auto ink = InkDisp::Create();
        auto at = [&](int x, int y) {
            return POINT{(corner.x + x) * kInkSpacePerInch / 96, (corner.y + y) * kInkSpacePerInch / 96};
        };
        InkDrawingAttributes pen;
        pen.Width = pen.Height = 53.0f;
        ink->CreateStroke({at(16, 4), at(16, 18)})->SetDrawingAttributes(pen);
        InkDrawingAttributes highlighter = pen;
        highlighter.Color = RGB(255, 255, 0);
        highlighter.Width = 100.0f;
        highlighter.Height = 600.0f;
        highlighter.PenTip = InkPenTip::Rectangle;
        highlighter.RasterOperation = kInkMaskPen;
        ink->CreateStroke({at(0, 11), at(32, 11)})->SetDrawingAttributes(highlighter);
        auto* object = new CStrokeOb;
        object->Init(view, nullptr, FALSE);
        object->TakeStrokes(ink->Strokes());
        return object;
    }

    std::unique_ptr<CChildHostWnd> host;
};

std::string Faults(const std::vector<std::string>& faults)
{
    std::string text;
    for (const std::string& fault : faults)
        text += "\n  " + fault;
    return text;
}

TEST_P(EveryMoveTest, ThePageHoldsWhatADragOfOneObjectLeaves)
{
    const Row& row = GetParam();
    const PageRecord start = RecordPage(*view);
    ASSERT_EQ(Faults(PageFaults(*view, start, true)), "") << "the page as set up";
    const std::vector<BYTE> before = PageBytes();

    row.step(*this);
    EXPECT_EQ(Faults(PageFaults(*view, start, !row.resizes)), "") << "after the step";
    const std::vector<BYTE> after = PageBytes();
    EXPECT_NE(after, before) << "the step moved nothing";

    ASSERT_TRUE(Run(CHyperView::CmdUndo));
    EXPECT_EQ(Faults(PageFaults(*view, start, true)), "") << "after Undo";
    EXPECT_EQ(PageBytes(), before) << "Undo puts the page back";

    ASSERT_TRUE(Run(CHyperView::CmdRedo));
    EXPECT_EQ(Faults(PageFaults(*view, start, !row.resizes)), "") << "after Redo";
    EXPECT_EQ(PageBytes(), after) << "Redo makes the step again";
}

// Aligning along a column or a row, with objects from every row or column of the page.
void Align(EveryMoveTest& t, UINT command)
{
    const bool column = command == kAlignLeft || command == kAlignRight || command == kAlignVertCenter ||
                        command == kCenterHorizontal;
    if (column)
        t.Select({"TurnedArc", "Box", "TurnedStroke", "G1", "G2"});
    else
        t.Select({"TurnedArc", "Box", "Picture", "G1", "G2"});
    ASSERT_TRUE(t.Run(command));
}

// A side typed for a turned object is the side it then has, and the others stay where they
// were, within the pixel that the rounding of the turned points leaves a turned box.
void TypeSide(EveryMoveTest& t, const char* name, UINT side, LONG by)
{
    t.Select({name});
    CRect wanted = t.RectOf(name);
    LONG& edge = side == kLeft ? wanted.left : wanted.bottom;
    edge += by;
    t.EditPaneRow(side, std::to_string(edge).c_str());
    const CRect now = t.RectOf(name);
    for (LONG CRect::*at : {&CRect::left, &CRect::top, &CRect::right, &CRect::bottom})
        EXPECT_NEAR(now.*at, wanted.*at, 1) << name << ": " << testing::PrintToString(now);
}

void Space(EveryMoveTest& t, UINT command)
{
    t.Select({"Box", "TurnedArc", "TurnedBox", "Picture", "TurnedStroke"});
    ASSERT_TRUE(t.Run(command));
}

const Row kRows[] = {
    {"OneObjectDragged", [](EveryMoveTest& t) { t.Drag(t.Middle("Box"), t.Middle("Box") + CSize(0, 160)); }},
    {"TurnedStrokeNudged",
     [](EveryMoveTest& t) {
         t.Select({"TurnedStroke"});
         t.Key(VK_RIGHT, 30);
     }},
    {"SeveralDragged",
     [](EveryMoveTest& t) {
         t.Select({"Box", "TurnedBox", "TurnedArc", "TurnedPicture", "TurnedGraphic"});
         t.Drag(t.Middle("Box"), t.Middle("Box") + CSize(25, 60));
     }},
    {"ArrowOnOne",
     [](EveryMoveTest& t) {
         t.Select({"Box"});
         t.Key(VK_DOWN, 40);
     }},
    {"ArrowOnSeveral",
     [](EveryMoveTest& t) {
         t.Select({"Box", "TurnedBox", "TurnedArc", "TurnedPicture", "TurnedGraphic", "TurnedStroke"});
         t.Key(VK_RIGHT, 30);
     }},
    {"GroupDragged",
     [](EveryMoveTest& t) {
         t.Select({"G1", "G2"});
         t.Drag(t.Middle("G2"), t.Middle("G2") + CSize(40, -40));
     }},
    {"GroupNudged",
     [](EveryMoveTest& t) {
         t.Select({"G1", "G2"});
         t.Key(VK_DOWN, 40);
     }},
    {"AlignLeft", [](EveryMoveTest& t) { Align(t, kAlignLeft); }},
    {"AlignRight", [](EveryMoveTest& t) { Align(t, kAlignRight); }},
    {"AlignTop", [](EveryMoveTest& t) { Align(t, kAlignTop); }},
    {"AlignBottom", [](EveryMoveTest& t) { Align(t, kAlignBottom); }},
    {"AlignHorzCenter", [](EveryMoveTest& t) { Align(t, kAlignHorzCenter); }},
    {"AlignVertCenter", [](EveryMoveTest& t) { Align(t, kAlignVertCenter); }},
    {"CenterHorizontal", [](EveryMoveTest& t) { Align(t, kCenterHorizontal); }},
    {"CenterVertical", [](EveryMoveTest& t) { Align(t, kCenterVertical); }},
    {"SpaceAcross", [](EveryMoveTest& t) { Space(t, kSpaceAcross); }},
    {"SpaceDown", [](EveryMoveTest& t) { Space(t, kSpaceDown); }},
    {"FreeRotateOne",
     [](EveryMoveTest& t) {
         t.Select({"Box"});
         ASSERT_TRUE(t.Run(kFreeRotate));
         t.Drag(EveryMoveTest::TurnHandle(t.RectOf("Box")), t.Middle("Box") + CSize(60, 40));
     }},
    {"FreeRotateGroup",
     [](EveryMoveTest& t) {
         t.Select({"G1", "G2"});
         ASSERT_TRUE(t.Run(kFreeRotate));
         t.Drag(EveryMoveTest::TurnHandle(t.GroupRect()), t.GroupRect().CenterPoint() + CSize(40, 60));
     }},
    {"RotateRight",
     [](EveryMoveTest& t) {
         t.Select({"Box", "TurnedBox", "TurnedArc", "Picture"});
         ASSERT_TRUE(t.Run(kRotateRight));
     }},
    {"Unrotate",
     [](EveryMoveTest& t) {
         t.Select({"TurnedBox", "TurnedArc", "TurnedPicture", "TurnedGraphic", "TurnedStroke"});
         ASSERT_TRUE(t.Run(kUnrotate));
     }},
    {"GroupResizedByAHandle",
     [](EveryMoveTest& t) {
         t.Select({"G1", "G2"});
         t.Drag(t.GroupRect().BottomRight(), t.GroupRect().BottomRight() + CSize(20, 40));
     },
     true},
    {"InkResizedByACorner",
     [](EveryMoveTest& t) {
         t.Select({"Ink"});
         const CRect rect = t.RectOf("Ink");
         t.Drag(rect.BottomRight(), rect.BottomRight() + rect.Size());
         t.ExpectTheHighlighterMasksTheStroke("Ink");
     },
     true},
    {"InkMadeTallerWithShiftDown",
     [](EveryMoveTest& t) {
         t.Select({"Ink"});
         t.ShiftKey(VK_DOWN, 30);
         t.ExpectTheHighlighterMasksTheStroke("Ink");
     },
     true},
    {"InkMadeTallerInThePane",
     [](EveryMoveTest& t) {
         t.Select({"Ink"});
         t.EditPaneRow(kBottom, std::to_string(t.RectOf("Ink").bottom + 40).c_str());
         t.ExpectTheHighlighterMasksTheStroke("Ink");
     },
     true},
    {"PaneLeftOfOne",
     [](EveryMoveTest& t) {
         t.Select({"Box"});
         t.EditPaneRow(kLeft, "10");
     },
     true},
    {"PaneLeftOfTwo",
     [](EveryMoveTest& t) {
         t.Select({"Box", "Arc"});
         t.EditPaneRow(kLeft, "10");
     },
     true},
    {"PaneLeftOfTurnedBox", [](EveryMoveTest& t) { TypeSide(t, "TurnedBox", kLeft, -20); }, true},
    {"PaneLeftOfTurnedArc", [](EveryMoveTest& t) { TypeSide(t, "TurnedArc", kLeft, -20); }, true},
    {"PaneBottomOfTurnedArc", [](EveryMoveTest& t) { TypeSide(t, "TurnedArc", kBottom, 30); }, true},
    {"PaneLeftOfTurnedPicture", [](EveryMoveTest& t) { TypeSide(t, "TurnedPicture", kLeft, -20); }, true},
    {"PaneLeftOfTurnedGraphic", [](EveryMoveTest& t) { TypeSide(t, "TurnedGraphic", kLeft, 15); }, true},
    {"PaneLeftOfTurnedStroke", [](EveryMoveTest& t) { TypeSide(t, "TurnedStroke", kLeft, -20); }, true},
    {"PaneAngle",
     [](EveryMoveTest& t) {
         t.Select({"Box"});
         t.EditPaneRow(kRotateAngle, "50");
     }},
    {"PaneAngleBackToUprightBox",
     [](EveryMoveTest& t) {
         t.Select({"TurnedBox"});
         t.EditPaneRow(kRotateAngle, "0");
     }},
    {"PaneAngleBackToUprightPicture",
     [](EveryMoveTest& t) {
         t.Select({"TurnedPicture"});
         t.EditPaneRow(kRotateAngle, "0");
     }},
};

std::string RowName(const ::testing::TestParamInfo<Row>& info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(EveryWayObjectsMove, EveryMoveTest, ::testing::ValuesIn(kRows), RowName);

} // namespace
