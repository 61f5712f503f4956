// The paint tool bar's colour pickers as a first-time user meets them: the face shows the
// colour as a block, the arrow beside it opens the colour table, and the colour chosen there is
// what the tools draw; in the icon editor that colour is opaque unless it is the transparent one.
#include "PaintFixture.h"

#include "controls/CoolComboNotify.h"
#include "imaging/Dib.h"
#include "paint/PntIconEditDlg.h"
#include "paint/PntToolBar.h"

#include <memory>

namespace {

// Red in the pickers' own 40 colours, which a true-colour picture offers.
constexpr int kOwnRed = 16;

// Puts a paint tool bar, bound to the fixture's control, along the bottom of the fixture's parent;
// the tests work the bar's pickers and read the colours back from the control.
class ColourPickTest : public PaintDialogTest {
protected:
    void SetUp() override
    {
        PaintDialogTest::SetUp();
        // The parent is widened and the bar placed at y 230, 900 by 40, so the whole bar lies
        // inside the 900 by 300 parent and every picker can be clicked.
        parent.MoveWindow(0, 0, 900, 300);
        ASSERT_TRUE(bar.Create(&parent, &ctrl, CPntToolBar::BitmapId, WS_CHILD | WS_VISIBLE));
        bar.MoveWindow(0, 230, 900, 40);
        // UpdateButtons brings the pickers in line with the control before any test reads them,
        // and the pump lets the bar lay itself out and paint.
        bar.UpdateButtons();
        UiTestHook::PumpPending();
    }
    void TearDown() override
    {
        // The bar goes first because it was created on the fixture's parent with the fixture's
        // control, which the base teardown takes down.
        bar.DestroyWindow();
        PaintDialogTest::TearDown();
    }

    CPntToolBar bar;
};

// A click on the picker's arrow, then the entry `index` of the table it opened, reached with
// the arrow keys.
void ChooseFromTable(CColourPicker& picker, int index)
{
    CRect face;
    picker.GetClientRect(&face);
    // The point is 4 pixels in from the face's right edge and half way down, where the arrow lies;
    // it is turned into screen coordinates because the hook's mouse calls take screen points
    // throughout these tests.
    CPoint at(face.Width() - 4, face.Height() / 2);
    picker.ClientToScreen(&at);
    UiTestHook::MouseDown(WM_LBUTTONDOWN, at, MK_LBUTTON);
    UiTestHook::MouseUp(WM_LBUTTONUP, at);
    UiTestHook::PumpPending();
    CWnd* table = picker.GetPopup();
    ASSERT_NE(table, nullptr) << "the arrow opens the colour table";
    // Down comes first, then one Right per step: for kOwnRed that is 16 Right presses before
    // Return chooses the entry.
    table->SendMessage(WM_KEYDOWN, VK_DOWN);
    for (int i = 0; i < index; ++i)
        table->SendMessage(WM_KEYDOWN, VK_RIGHT);
    table->SendMessage(WM_KEYDOWN, VK_RETURN);
    // The pump lets the choice reach the control before the caller reads its colours.
    UiTestHook::PumpPending();
}

// Rows of the picker's face that show the colour.
int RowsShowing(CWnd& picker, COLORREF colour)
{
    // Invalidating and pumping makes the face repaint now, so the pixels read below show its
    // current colour.
    picker.Invalidate();
    UiTestHook::PumpPending();
    CRect face;
    picker.GetClientRect(&face);
    int rows = 0;
    // A row counts once if any pixel on it matches in its low 24 bits, so a strip 1 pixel high
    // gives 1 however wide it is; the tests' threshold of 8 rows tells a block from a strip.
    for (int y = 0; y < face.Height(); ++y) {
        bool shown = false;
        for (int x = 0; x < face.Width() && !shown; ++x)
            shown = (UiTestHook::PixelAt(picker.GetSafeHwnd(), CPoint(x, y)) & 0xFFFFFF) == colour;
        rows += shown;
    }
    return rows;
}

TEST_F(ColourPickTest, TheForegroundColourChosenInTheTableIsWhatEachToolDraws)
{
    struct Case {
        const char* name;
        int mode;
        std::vector<CPoint> path;
        CPoint drawn;
    };
    // On the blank white 8 by 8 picture the flood fill at (3,3) fills everything, so the corner
    // (0,7) turns red only in that case; the other tools leave it white.
    const Case cases[] = {{"pencil", CPntCtrl::ModePencil, {{1, 1}, {4, 1}}, {2, 1}},
                          {"line", CPntCtrl::ModeLine, {{1, 5}, {6, 5}}, {3, 5}},
                          {"flood fill", CPntCtrl::ModeFill, {{3, 3}}, {7, 7}},
                          {"filled rectangle", CPntCtrl::ModeFilledRect, {{2, 2}, {5, 6}}, {3, 4}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(ctrl.CreateImage(8, 8, 1, 24));
        // Both colours start black, so any red found afterwards can only come from the table
        // choice.
        ctrl.SetForegroundColour(kBlack);
        ctrl.SetFillColour(kBlack);
        bar.UpdateButtons();
        ChooseFromTable(bar.GetForegroundPicker(), kOwnRed);
        // A choice in the foreground table sets the fill colour as well.
        EXPECT_EQ(ctrl.GetForegroundColour(), kRed);
        EXPECT_EQ(ctrl.GetFillColour(), kRed);
        ctrl.SetMode(c.mode);
        Drag(c.path);
        EXPECT_EQ(ctrl.GetCanvas().GetPixel(c.drawn.x, c.drawn.y) & 0xFFFFFF, kRed);
        EXPECT_EQ(ctrl.GetCanvas().GetPixel(0, 7) & 0xFFFFFF, c.mode == CPntCtrl::ModeFill ? kRed : kWhite);
    }
}

TEST_F(ColourPickTest, EachColourFaceShowsItsColourAsABlockNotAStrip)
{
    ctrl.SetForegroundColour(kBlue);
    // The colours are set on the control directly; UpdateButtons has to carry them to both faces.
    ctrl.SetTransparencyColour(kRed);
    ctrl.EnableTransparency(TRUE);
    bar.UpdateButtons();
    EXPECT_GE(RowsShowing(bar.GetForegroundPicker(), kBlue), 8);
    EXPECT_GE(RowsShowing(bar.GetTransparencyPicker(), kRed), 8);
}

TEST_F(ColourPickTest, TheTransparencyTableSetsTheTransparentColour)
{
    ctrl.EnableTransparency(TRUE);
    bar.UpdateButtons();
    ChooseFromTable(bar.GetTransparencyPicker(), kOwnRed);
    EXPECT_EQ(ctrl.GetTransparencyColour(), kRed);
}

// The pixel of a picture the editor handed back.
COLORREF PixelOf(const CDib& dib, int x, int y)
{
    // A control with no window loads the picture only so that its canvas can be read, in the same
    // colour form as the other checks.
    CPntCtrl holder;
    holder.SetImage(&dib);
    return holder.GetCanvas().GetPixel(x, y) & 0xFFFFFF;
}

TEST_F(ColourPickTest, TheIconEditorsPenDrawsOpaqueColourAndTheTransparentColourSeeThrough)
{
    CPntIconEditDlg editor(&parent);
    CPntCtrl source;
    // The source is a 32 by 32 blue picture; its mask is black with the top 4 rows white, and the
    // checks below read white in the mask as see-through.
    ASSERT_TRUE(source.CreateImage(32, 32, 1, 24));
    source.GetCanvas().FillSolid(kBlue);
    CDib image, mask;
    ASSERT_TRUE(source.GetImage(&image));
    source.GetCanvas().FillSolid(kBlack);
    source.GetCanvas().FillRect(CRect(0, 0, 32, 4), kWhite);
    ASSERT_TRUE(source.GetImage(&mask));
    ASSERT_TRUE(editor.SetIcon(&image, &mask));
    // SetIcon chose a transparency colour for the masked rows; it must exist and differ from red,
    // so a red stroke can be told from a see-through one.
    const COLORREF key = editor.GetPaintCtrl().GetTransparencyColour();
    ASSERT_NE(key, CPntCtrl::NoColour);
    ASSERT_NE(key, kRed);

    // These steps run while the editor's modal loop is going; the last one ends it with OK.
    driver.steps = {[&] {
        CPntCtrl& paint = editor.GetPaintCtrl();
        CPntToolBar& tools = editor.GetToolBar();
        ASSERT_EQ(paint.GetMode(), CPntCtrl::ModePencil);
        ChooseFromTable(tools.GetForegroundPicker(), kOwnRed);
        Drag(paint, {{5, 10}, {8, 10}});
        // Choosing the key colour through the foreground picker makes the next stroke draw in it,
        // and the editor keeps that stroke see-through in the mask.
        SendCoolComboNotify(&tools, &tools.GetForegroundPicker(), 52795, CCN_SELECT, key);
        Drag(paint, {{5, 20}, {8, 20}});
        editor.EndDialog(IDOK);
    }};
    driver.Start();
    ASSERT_EQ(editor.DoModal(), IDOK);

    CDib edited, editedMask;
    ASSERT_TRUE(editor.GetPaintCtrl().GetImage(&edited));
    ASSERT_TRUE(editor.GetPaintCtrl().GetMask(&editedMask));
    // (6,10) is the red stroke, opaque; (6,20) is the key-coloured stroke, see-through; (6,1) lies
    // in the masked top rows; (20,20) is untouched blue, opaque.
    struct Case {
        CPoint at;
        COLORREF colour, mask;
    } cases[] = {{{6, 10}, kRed, kBlack}, {{6, 20}, key, kWhite}, {{6, 1}, key, kWhite}, {{20, 20}, kBlue, kBlack}};
    for (const Case& c : cases) {
        EXPECT_EQ(PixelOf(edited, c.at.x, c.at.y), c.colour) << c.at.x << "," << c.at.y;
        EXPECT_EQ(PixelOf(editedMask, c.at.x, c.at.y), c.mask) << c.at.x << "," << c.at.y;
    }
}

} // namespace
