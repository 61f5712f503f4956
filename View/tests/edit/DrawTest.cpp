// Drawing of the editing view, looked at by pixels: grid points by zoom, guide lines, handles
// above every object; and the grid settings dialog's checks.
#include "EditViewFixture.h"

#include "View/GridSettingsDlg.h"
#include "objects/SnapPointSet.h"
#include "objects/kinds/BorderOb.h"
#include "res/ProgramResources.h"
#include "platform/gdi/tests/Canvas.h"

#include <algorithm>
#include <vector>

namespace {

// Pixel colours the checks look for: grid points and black edges, guide lines, and a selected
// object's handles.
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kPrimaryHandle = RGB(0, 255, 255);

class DrawTest : public EditViewTest {
protected:
    // Forces a full repaint and runs its messages before reading, so the pixel shows the view's
    // current state.
    COLORREF Pixel(int x, int y)
    {
        view->Invalidate();
        view->UpdateWindow();
        Pump();
        return UiTestHook::PixelAt(view->m_hWnd, {x, y});
    }

    // Counts the pixels of one colour in row y from x = from to x = to, both ends included, after
    // a full repaint.
    int CountInRow(int y, int from, int to, COLORREF color)
    {
        view->Invalidate();
        view->UpdateWindow();
        Pump();
        int count = 0;
        for (int x = from; x <= to; ++x)
            count += UiTestHook::PixelAt(view->m_hWnd, {x, y}) == color;
        return count;
    }
};

// With a grid of 10, zoom 100 puts grid points 10 pixels apart and zoom 50 puts them 5 apart, so
// both draw; zoom 25 puts them 2.5 apart, so the point at device (25, 25) stays blank.
TEST_F(DrawTest, GridPointsShowOnlyWhenTheyAreFivePixelsApart)
{
    struct Case {
        int zoom;
        POINT device;
        bool black;
    };
    // Page point (100, 100) on a grid of 10.
    const Case cases[] = {{100, {100, 100}, true}, {50, {50, 50}, true}, {25, {25, 25}, false}};
    for (const Case& c : cases) {
        view->m_zoom = c.zoom;
        EXPECT_EQ(Pixel(c.device.x, c.device.y) == kBlack, c.black) << c.zoom;
    }
    view->m_zoom = 100;
    // Back at zoom 100, where the point would show, hiding the grid has to blank it.
    view->ShowGrid(FALSE);
    EXPECT_NE(Pixel(100, 100), kBlack);
}

TEST_F(DrawTest, TheGridCommandTurnsGridAndSnappingOnAndOffTogether)
{
    view->m_pageFlags = CHyperView::FlagShowGrid | CHyperView::FlagSnapGrid | CHyperView::FlagSnapCenter;
    view->SendMessage(WM_COMMAND, CHyperView::CmdGrid);
    // The first press clears both the show-grid and the snap-to-grid flags and leaves the
    // snap-center flag as it was.
    EXPECT_EQ(view->m_pageFlags, CHyperView::FlagSnapCenter);
    EXPECT_EQ(view->GetGridStepX(), 1) << "no snapping without the grid";
    EXPECT_TRUE(doc->IsModified());
    // The second press turns showing and snapping back on together, and the step returns to 10.
    view->SendMessage(WM_COMMAND, CHyperView::CmdGrid);
    EXPECT_TRUE(view->IsGridVisible());
    EXPECT_TRUE(view->IsSnapToGrid());
    EXPECT_EQ(view->GetGridStepX(), 10);
}

TEST_F(DrawTest, AGuideDistanceOfZeroDrawsNoGuideLine)
{
    // A top guide 30 from the edge draws in row 30 only; row 20, above it, stays free of blue. The
    // counted range starts at x = 41, clear of the left guide at 10.
    view->m_margins = CRect(10, 30, 10, 10);
    EXPECT_GT(CountInRow(30, 41, 89, kBlue), 0);
    EXPECT_EQ(CountInRow(20, 41, 89, kBlue), 0);
    // With a top distance of 0 no line is drawn at all, neither at 30 nor at the page edge in row
    // 0.
    view->m_margins = CRect(10, 0, 10, 10);
    EXPECT_EQ(CountInRow(30, 41, 89, kBlue), 0);
    EXPECT_EQ(CountInRow(0, 41, 89, kBlue), 0);
}

TEST_F(DrawTest, HandlesOfALowerObjectAreDrawnAboveTheObjectsOnTop)
{
    view->ShowGrid(FALSE);
    CHyperOb* lower = AddBorder(CRect(100, 100, 300, 250));
    AddBorder(CRect(250, 200, 350, 300));
    // New objects go in at index 0, so the lower border, added first, is now at index 1.
    view->SetCurrentIndex(1);
    lower->Select(TRUE);
    // The bottom-right handle of the lower object lies inside the upper one.
    EXPECT_EQ(Pixel(303, 253), kPrimaryHandle);
    lower->Deselect(TRUE);
    view->SetCurrentIndex(-1);
    // With nothing selected, the same pixel shows the upper border again.
    EXPECT_NE(Pixel(303, 253), kPrimaryHandle);
}

// Objects wholly under opaque ones are left out of drawing; the page must look as if every
// object had been painted bottom first with its snap squares.
TEST_F(DrawTest, ObjectsUnderOpaqueOnesLeaveThePageAsPaintingEveryObjectWould)
{
    view->ShowGrid(FALSE);
    // The page is emptied so that only the objects made below take part.
    view->GetObjects().DeleteAll();
    uint32_t seed = 7;
    // A linear congruential generator with a fixed seed, so each run builds the same page; the
    // shift by 8 drops the low bits, whose short cycles would repeat patterns.
    auto next = [&seed](int range) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(range));
    };
    for (int i = 0; i < 60; ++i) {
        const int x = 4 + next(150), y = 4 + next(100), w = 8 + next(60), h = 8 + next(50);
        auto* border = static_cast<CBorderOb*>(AddBorder(CRect(x, y, x + w, y + h)));
        // Every seventh border (i = 0, 7, 14, …) gets the value -1 in place of a colour; the rest
        // get a random colour.
        border->SetBackColor(i % 7 == 0 ? static_cast<COLORREF>(-1) : RGB(next(256), next(256), next(256)));
        border->SetForeColor(RGB(next(128), 0, next(128)));
        // Every eleventh border also gets a diagonal-cross hatch.
        if (i % 11 == 0)
            border->SetHatchStyle(HS_DIAGCROSS);
    }
    // The left snap square of a box one pixel inside the one above reaches out past it, at every
    // offset to the cells the cover is kept in.
    for (int j = 0; j < 8; ++j) {
        // The x positions come out as 230, 283, 336, 389, 234, 287, 340 and 393, and each has a
        // different remainder when divided by 8.
        const int x = 230 + 52 * (j % 4) + j, y = 190 + 70 * (j / 4);
        AddBorder(CRect(x + 1, y + 4, x + 39, y + 20));
        // The green outer box is added after the inner one, so it lies above it, one pixel past it
        // on the left.
        AddBorder(CRect(x, y, x + 40, y + 48))->SetBackColor(RGB(10, 200, 10));
    }
    for (int zoom : {50, 100, 200}) {
        view->SetZoom(zoom);
        Canvas drawn(440, 340), painted(440, 340);
        // One canvas goes through the view's own drawing; the other gets every object painted from
        // the highest index down, so the bottom of the stack is painted first.
        view->OnPrepareDC(&drawn.dc);
        view->OnDraw(&drawn.dc);
        view->OnPrepareDC(&painted.dc);
        for (int i = ObjectCount() - 1; i >= 0; --i) {
            Object(i)->Paint(&painted.dc);
            if (CSnapPointSet* points = zoom >= 50 ? Object(i)->GetSnapPoints(FALSE) : nullptr)
                points->DrawSnapIndicators(&painted.dc, TRUE);
        }
        const std::vector<COLORREF> mine = drawn.Pixels(), all = painted.Pixels();
        ASSERT_EQ(mine.size(), all.size());
        // The offset of the first differing pixel equals the size only when the two canvases match
        // in every pixel.
        EXPECT_EQ(std::mismatch(mine.begin(), mine.end(), all.begin()).first - mine.begin(),
                  static_cast<std::ptrdiff_t>(mine.size()))
            << "first differing pixel at zoom " << zoom;
    }
}

// Counts how often it is drawn.
class CCountingOb : public CHyperOb {
    DECLARE_DYNCREATE(CCountingOb)
public:
    void Draw(CDC*) override { ++draws; }
    int draws = 0;
};
IMPLEMENT_DYNCREATE(CCountingOb, CHyperOb)

// A press repaints the old and the new selection's areas: what lies between them is not drawn.
TEST_F(DrawTest, APaintOfScatteredAreasDrawsOnlyTheObjectsMeetingThem)
{
    view->ShowGrid(FALSE);
    std::vector<CCountingOb*> row;
    for (int left : {20, 200, 380}) {
        auto* object = new CCountingOb;
        const CRect rect(left, 50, left + 40, 90);
        object->Init(view, &rect, FALSE);
        view->GetObjects().Add(object);
        row.push_back(object);
    }
    // A first full paint draws every object once; the counters are then reset so only the next
    // paint is counted.
    Pixel(0, 0);
    for (CCountingOb* object : row)
        object->draws = 0;
    // The two rectangles cover only the first and the third object; their bounding box would also
    // cover the middle one at x 200, which therefore must not be drawn.
    view->InvalidateRect(CRect(10, 40, 70, 100));
    view->InvalidateRect(CRect(370, 40, 430, 100));
    view->UpdateWindow();
    EXPECT_EQ(row[0]->draws, 1);
    EXPECT_EQ(row[1]->draws, 0);
    EXPECT_EQ(row[2]->draws, 1);
}

// A line tool's stand-in: any kind registered for the Line tool makes the view look for snap
// points under the mouse.
class CProbeLineOb : public CHyperOb {
    // Dynamic creation lets the view make an object of this kind from the runtime class it is
    // given for the tool.
    DECLARE_DYNCREATE(CProbeLineOb)
};
IMPLEMENT_DYNCREATE(CProbeLineOb, CHyperOb)

TEST_F(DrawTest, TheLineToolShowsTheSnapMarkerNearAFreeSnapPointAndStartsThere)
{
    auto* target = new CBorderOb;
    const CRect place(200, 200, 280, 280);
    target->Init(view, &place, TRUE);
    ASSERT_TRUE(view->AddObject(target, FALSE, TRUE));
    // Deselected, so the snap point is a free one on an unselected object rather than one of its
    // handles.
    target->Deselect(TRUE);
    CSnapPointSet* points = target->GetSnapPoints(FALSE);
    ASSERT_NE(points, nullptr);
    ASSERT_GT(points->GetCount(), 0);
    CPoint snap;
    int id = 0;
    COLORREF color = 0;
    // Reads where the first of the target's snap points lies; snap holds it in page coordinates.
    ASSERT_TRUE(points->GetPointPosition(&snap, &id, &color, TRUE));

    view->SetToolClass(CHyperView::ToolLine, RUNTIME_CLASS(CProbeLineOb));
    PickTool(CHyperView::ToolLine);
    Post(WM_MOUSEMOVE, {snap.x + 30, snap.y + 30});
    Pump();
    // At 30 pixels off on both axes the mouse is too far from the point for the marker.
    EXPECT_FALSE(view->m_snapMarkerShown);
    Post(WM_MOUSEMOVE, {snap.x + 5, snap.y - 6});
    Pump();
    // At 5 across and 6 up the point is caught, and the marker sits on the point itself rather
    // than at the mouse.
    ASSERT_TRUE(view->m_snapMarkerShown);
    EXPECT_EQ(CPoint(view->m_snapMarkerPoint), snap);

    Drag({snap.x + 5, snap.y - 6}, {snap.x + 105, snap.y + 94});
    ASSERT_EQ(ObjectCount(), 2);
    // The drag goes down and to the right from the caught point, so the new line's top-left corner
    // is its start; it is at index 0, above the target.
    EXPECT_EQ(RectOf(0).TopLeft(), snap) << "the line starts on the snap point";
    EXPECT_FALSE(view->m_snapMarkerShown);
}

class GridDialogTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // The dialog's refusal message is taken from the program's strings.
        RegisterProgramStrings();
    }

    // Opens the dialog modelessly, types the values and presses OK.
    bool Apply(CGridSettingsDlg& dialog, const char* width, const char* height, bool snap)
    {
        EXPECT_TRUE(dialog.Create(CGridSettingsDlg::IDD));
        dialog.SetDlgItemText(CGridSettingsDlg::IDC_WIDTH, width);
        dialog.SetDlgItemText(CGridSettingsDlg::IDC_HEIGHT, height);
        dialog.CheckDlgButton(CGridSettingsDlg::IDC_SNAP_GRID, snap ? BST_CHECKED : BST_UNCHECKED);
        // Any message box the dialog opens is answered with OK, and a change in the count of boxes
        // shown tells that OnOK refused the values.
        UiTestHook::QueueMessageBoxAnswer(IDOK);
        const int boxes = UiTestHook::MessageBoxCount();
        dialog.OnOK();
        const bool refused = UiTestHook::MessageBoxCount() != boxes;
        dialog.DestroyWindow();
        return !refused;
    }
};

TEST_F(GridDialogTest, OddSpacingIsRefusedHeightFirstAndNothingChanges)
{
    struct Case {
        const char* width;
        const char* height;
        bool accepted;
    };
    // 11 and 13 are odd; 1 and 1002 are refused as well, though 1002 is even.
    const Case cases[] = {{"20", "30", true}, {"11", "30", false}, {"20", "13", false}, {"1", "30", false},
                          {"1002", "30", false}};
    for (const Case& c : cases) {
        DWORD flags = 0x6;
        // The steps word keeps the height in the high 16 bits and the width in the low ones, as
        // the accepted case's (30 << 16) | 20 shows, so this is 10 by 10.
        DWORD steps = 0x000A000A;
        CGridSettingsDlg dialog(&flags, &steps, nullptr);
        EXPECT_EQ(Apply(dialog, c.width, c.height, true), c.accepted) << c.width << "x" << c.height;
        if (c.accepted)
            EXPECT_EQ(steps, (30u << 16) | 20u);
        else
            EXPECT_EQ(steps, 0x000A000Au) << c.width << "x" << c.height;
    }
    DWORD flags = 0x6;
    DWORD steps = 0x000A000A;
    CGridSettingsDlg dialog(&flags, &steps, nullptr);
    Apply(dialog, "11", "13", true);
    EXPECT_EQ(UiTestHook::LastMessageBoxText(), "Grid spacing must be even");
}

TEST_F(GridDialogTest, TheFlagsWordKeepsOnlyTheThreeSwitchesAndGuidesAreWrittenBack)
{
    // Bits outside 0x2 and 0x8 are set on purpose, so the check shows OnOK dropping them.
    DWORD flags = 0xFFFF00F0 | 0x2 | 0x8;
    DWORD steps = 0x000A000A;
    int guides[4] = {10, 10, 10, 10};
    CGridSettingsDlg dialog(&flags, &steps, guides);
    ASSERT_TRUE(dialog.Create(CGridSettingsDlg::IDD));
    // The field after the left guide's writes into guides[1]; guides[0] keeps its 10.
    dialog.SetDlgItemText(CGridSettingsDlg::IDC_GUIDE_LEFT + 1, "0");
    dialog.CheckDlgButton(CGridSettingsDlg::IDC_SNAP_GRID, BST_UNCHECKED);
    dialog.OnOK();
    dialog.DestroyWindow();
    EXPECT_EQ(flags, 0x2u | 0x8u);
    EXPECT_EQ(guides[1], 0);
    EXPECT_EQ(guides[0], 10);
}

TEST_F(GridDialogTest, SnapToCenterFollowsSnapToGrid)
{
    DWORD flags = 0x2;
    DWORD steps = 0x000A000A;
    CGridSettingsDlg dialog(&flags, &steps, nullptr);
    ASSERT_TRUE(dialog.Create(CGridSettingsDlg::IDD));
    HWND center = ::GetDlgItem(dialog.m_hWnd, CGridSettingsDlg::IDC_SNAP_CENTER);
    // While snap to grid starts unchecked, the snap-to-center box is disabled.
    EXPECT_FALSE(::IsWindowEnabled(center));
    dialog.CheckDlgButton(CGridSettingsDlg::IDC_SNAP_GRID, BST_CHECKED);
    // Checking the box alone does not enable the other; the click notice the dialog reacts to is
    // sent by hand.
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CGridSettingsDlg::IDC_SNAP_GRID, BN_CLICKED), 0);
    EXPECT_TRUE(::IsWindowEnabled(center));
    // With no guides array given, the left guide field stays disabled.
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dialog.m_hWnd, CGridSettingsDlg::IDC_GUIDE_LEFT)));
    dialog.DestroyWindow();
}

} // namespace
