// The ink layer of the editing view: each tool's strokes, storing them as stroke objects on
// the notice layer in one undoable step, erasing, regrouping, zoom, the command states, ink
// on the clipboard and events that arrive off the user-interface thread.
#include "EditViewFixture.h"

#include "objects/HyperViewOb.h"
#include "objects/LayerFmt.h"
#include "objects/kinds/StrokeOb.h"
#include "platform/ink/InkClipboard.h"
#include "platform/ole/Clipboard.h"
#include "platform/ink/InkOverlay.h"
#include "platform/ink/tests/PrintedStrokes.h"
#include "platform/ui/Edit.h"
#include "platform/ui/tests/UpdateRecorder.h"
#include "platform/ui/WinApp.h"

#include <thread>

namespace {

// The same command switches the ink layer on and off, so LayerOn and LayerOff both send it and
// differ only in the state they then assert.
constexpr UINT kLayer = CNotesView::CmdEnableInkLayer;

// Helpers run commands and drags through the view's own window messages, read the overlay's
// strokes and the page's stroke objects, and query command states the way the menus would.
class NotesViewTest : public EditViewTest {
protected:
    void Command(UINT id)
    {
        // The view may post follow-up work to itself while it handles a command. Pumping
        // afterwards lets that work run before the test looks at the result.
        view->SendMessage(WM_COMMAND, id);
        Pump();
    }
    UpdateRecorder Update(UINT id)
    {
        // The recorder keeps what the view's update handler set for this one id. A field the
        // handler never touches keeps the recorder's default, which the Copy check near the end of
        // the tool-command test reads as -1.
        UpdateRecorder ui;
        ui.m_nID = id;
        ui.DoUpdate(view, FALSE);
        return ui;
    }
    void LayerOn()
    {
        // An ASSERT inside a void helper ends only the helper, so a test calling LayerOn carries
        // on even if the layer failed to switch. Gtest still reports the failure.
        Command(kLayer);
        ASSERT_TRUE(view->IsInkEnabled());
    }
    void LayerOff()
    {
        Command(kLayer);
        ASSERT_FALSE(view->IsInkEnabled());
    }
    // Reads the overlay's strokes at the moment of the call, so each check after a drag or command
    // calls it again.
    InkStrokes Ink() { return view->GetInkOverlay().Ink()->Strokes(); }
    int NoticeLayer() const
    {
        // Stroke objects stored when the layer goes off are expected to carry this id: the id of
        // the layer at the page's current notice index.
        const CLayerFmt* layers = view->GetPageObject()->GetLayerList();
        return layers->GetLayerItem(layers->m_currentNoticeIndex)->GetId();
    }
    std::vector<CStrokeOb*> StrokeObjects() const
    {
        // Keeps page order and skips every object that is not a stroke object, so borders and
        // other kinds on the same layer never show up here.
        std::vector<CStrokeOb*> found;
        for (int i = 0; i < ObjectCount(); ++i)
            if (auto* stroke = dynamic_cast<CStrokeOb*>(Object(i)))
                found.push_back(stroke);
        return found;
    }
};

TEST_F(NotesViewTest, EachToolDrawsStrokesWithItsColourSizeTipAndRasterOperation)
{
    struct Case {
        UINT id;
        COLORREF color;
        float width, height;
        InkPenTip tip;
        int rop;
    };
    // Each row is a tool command id with the pen it must give. Pens are 10 wide with a ball tip.
    // Markers are 60. Highlighters are 100 by 600 with a rectangle tip and the mask raster
    // operation.
    const Case cases[] = {
        {33989, RGB(255, 0, 0), 10, 10, InkPenTip::Ball, kInkCopyPen},
        {33990, RGB(0, 0, 255), 10, 10, InkPenTip::Ball, kInkCopyPen},
        {33991, RGB(0, 128, 0), 10, 10, InkPenTip::Ball, kInkCopyPen},
        {33992, RGB(0, 0, 0), 10, 10, InkPenTip::Ball, kInkCopyPen},
        {34001, RGB(255, 0, 255), 100, 600, InkPenTip::Rectangle, kInkMaskPen},
        {33995, RGB(255, 0, 0), 60, 60, InkPenTip::Ball, kInkCopyPen},  // a marker after a highlighter
        {33994, RGB(0, 0, 255), 60, 60, InkPenTip::Ball, kInkCopyPen},
        {33996, RGB(0, 128, 0), 60, 60, InkPenTip::Ball, kInkCopyPen},
        {33993, RGB(0, 0, 0), 60, 60, InkPenTip::Ball, kInkCopyPen},
        {33998, RGB(0, 255, 255), 100, 600, InkPenTip::Rectangle, kInkMaskPen},
        {33999, RGB(0, 255, 0), 100, 600, InkPenTip::Rectangle, kInkMaskPen},
        {34002, RGB(255, 255, 0), 100, 600, InkPenTip::Rectangle, kInkMaskPen},
    };
    LayerOn();
    // Each stroke starts 30 units below the last and spans only 10, so no two strokes touch.
    int y = 20;
    for (const Case& c : cases) {
        Command(c.id);
        EXPECT_EQ(view->GetCurrentInkTool(), c.id);
        Drag({50, y}, {250, y + 10});
        y += 30;
        const InkStrokes strokes = Ink();
        // The newest stroke is the last item, so each row checks the stroke its own drag just
        // made.
        const std::shared_ptr<InkStrokeDisp> stroke = strokes.Item(strokes.Count() - 1);
        const InkDrawingAttributes& pen = stroke->DrawingAttributes();
        EXPECT_EQ(pen.Color, c.color) << c.id;
        EXPECT_EQ(pen.Width, c.width) << c.id;
        EXPECT_EQ(pen.Height, c.height) << c.id;
        EXPECT_EQ(pen.PenTip, c.tip) << c.id;
        EXPECT_EQ(pen.RasterOperation, c.rop) << c.id;
        EXPECT_TRUE(stroke->ExtendedProperties().DoesPropertyExist(CStrokeOb::TagProperty)) << c.id;
        // A freshly drawn stroke already carries the tag property, and its group property reads
        // -1.
        EXPECT_EQ(std::get<int32_t>(*stroke->ExtendedProperties().Item(CStrokeOb::GroupProperty)), -1) << c.id;
    }
    // One stroke per drag: twelve rows must leave exactly twelve strokes, so no tool merged, split
    // or removed earlier ink.
    EXPECT_EQ(Ink().Count(), std::size(cases));
}

TEST_F(NotesViewTest, SwitchingOffStoresTheInkOnTheNoticeLayerInOneUndoStep)
{
    LayerOn();
    Command(33990);
    Drag({100, 100}, {200, 150});
    ASSERT_EQ(Ink().Count(), 1u);
    // Counted after drawing, so the check below sees only the step that switching the layer off
    // adds.
    const int undoBefore = view->GetUndoCount();
    LayerOff();

    ASSERT_EQ(ObjectCount(), 1);
    auto* stroke = dynamic_cast<CStrokeOb*>(Object(0));
    ASSERT_NE(stroke, nullptr);
    EXPECT_EQ(stroke->LayerID, NoticeLayer());
    EXPECT_EQ(stroke->GetInk()->StrokeCount(), 1u);
    // At zoom 100 the stored object's rectangle matches the drag's ends, 100,100 to 200,150,
    // within one unit.
    const CRect rect = RectOf(0);
    EXPECT_NEAR(rect.left, 100, 1);
    EXPECT_NEAR(rect.top, 100, 1);
    EXPECT_NEAR(rect.right, 200, 1);
    EXPECT_NEAR(rect.bottom, 150, 1);
    EXPECT_EQ(Ink().Count(), 0u) << "the overlay is empty while the layer is off";
    EXPECT_EQ(view->GetUndoCount(), undoBefore + 1);
    EXPECT_TRUE(doc->IsModified());

    // Undoing that one step removes the stroke object again.
    view->Undo();
    EXPECT_EQ(ObjectCount(), 0);
}

TEST_F(NotesViewTest, ErasedInkLeavesThePageAndUndoBringsItBack)
{
    LayerOn();
    // Two horizontal strokes, at y 50 and y 300, both spanning x 50 to 150.
    Drag({50, 50}, {150, 50});
    Drag({50, 300}, {150, 300});
    LayerOff();
    ASSERT_EQ(StrokeObjects().size(), 2u);

    LayerOn();
    // Switching on again loads the strokes of the page's stroke objects back into the overlay.
    EXPECT_EQ(Ink().Count(), 2u) << "the layer takes the strokes of its stroke objects back";
    Command(CNotesView::CmdInkEraser);
    EXPECT_EQ(view->GetInkOverlay().GetEditingMode(), InkOverlayEditingMode::Delete);
    // This vertical eraser drag at x 100 runs from y 20 to 80, so it crosses only the stroke at y
    // 50.
    Drag({100, 20}, {100, 80});
    EXPECT_EQ(Ink().Count(), 1u);
    LayerOff();
    ASSERT_EQ(StrokeObjects().size(), 1u);
    CRect kept;
    // GetRect fills the rectangle passed in and returns a pointer to it. The remaining object's
    // top must be near 300, so the surviving stroke is the lower one.
    EXPECT_NEAR(StrokeObjects()[0]->GetRect(&kept, nullptr)->top, 300, 2) << "the other stroke stays";

    view->Undo();
    EXPECT_EQ(StrokeObjects().size(), 2u);
}

TEST_F(NotesViewTest, RegroupingReusesStrokeObjectsInPageOrderAndRemovesTheRest)
{
    LayerOn();
    // Stored as two separate stroke objects, since the strokes at y 50 and y 400 do not touch.
    Drag({50, 50}, {100, 50});
    Drag({50, 400}, {100, 400});
    LayerOff();
    std::vector<CStrokeOb*> before = StrokeObjects();
    ASSERT_EQ(before.size(), 2u);

    LayerOn();
    // A vertical stroke at x 75 from y 50 to 400 crosses both earlier strokes, which span x 50 to
    // 100. The three become one drawing of three strokes.
    Drag({75, 50}, {75, 400});  // joins both into one drawing
    LayerOff();
    std::vector<CStrokeOb*> after = StrokeObjects();
    ASSERT_EQ(after.size(), 1u);
    // Either earlier object may be the one reused; the other must be gone from the page.
    EXPECT_TRUE(after[0] == before[0] || after[0] == before[1]);
    EXPECT_EQ(after[0]->GetInk()->StrokeCount(), 3u);
}

TEST_F(NotesViewTest, OtherObjectsOnTheNoticeLayerAreNeitherTakenNorRemoved)
{
    CHyperOb* border = AddBorder(CRect(300, 300, 400, 400));
    // Moving the border onto the notice layer checks that switching the layer on or off only deals
    // with stroke objects.
    border->LayerID = NoticeLayer();
    LayerOn();
    EXPECT_EQ(Ink().Count(), 0u);
    EXPECT_TRUE(view->GetStrokeObjects().empty());
    Drag({50, 50}, {100, 60});
    LayerOff();
    // Two objects: the untouched border and the single new stroke object.
    ASSERT_EQ(ObjectCount(), 2);
    EXPECT_EQ(StrokeObjects().size(), 1u);
    EXPECT_NE(view->FindObjectIndex(border), -1);
}

TEST_F(NotesViewTest, ZoomScalesInkAndPensOnceAndKeepsTheInkOverItsPagePoints)
{
    LayerOn();
    Drag({100, 100}, {200, 100});
    const RECT box100 = Ink().GetBoundingBox();
    // Doubling the zoom scales the default pen, 10 to 20, and every stroke already drawn. The
    // bounding box roughly doubles, within 30 ink units.
    view->SetZoom(200);
    EXPECT_EQ(view->GetInkOverlay().DefaultDrawingAttributes().Width, 20.0f);
    EXPECT_EQ(Ink().Item(0)->DrawingAttributes().Width, 20.0f);
    const RECT box200 = Ink().GetBoundingBox();
    EXPECT_NEAR(box200.left, 2 * box100.left, 30);
    EXPECT_NEAR(box200.right, 2 * box100.right, 30);

    // Picking the red pen while zoomed gives 20, the zoomed width, not 40.
    Command(33989);
    EXPECT_EQ(view->GetInkOverlay().DefaultDrawingAttributes().Width, 20.0f) << "the red pen is not scaled twice";
    // Setting the zoom already in force changes nothing.
    view->SetZoom(200);
    EXPECT_EQ(Ink().Item(0)->DrawingAttributes().Width, 20.0f) << "the same zoom changes nothing";
    // Going back to 100 restores width 10 and the original position.
    view->SetZoom(100);
    EXPECT_EQ(view->GetInkOverlay().DefaultDrawingAttributes().Width, 10.0f);
    EXPECT_NEAR(Ink().GetBoundingBox().left, box100.left, 30);
}

// A stroke highlighted and stored, then its object made twice as large: the layer shows the
// highlighter twice as tall over the stroke, as the page did, and gives the object back its size.
TEST_F(NotesViewTest, AResizedObjectsInkGoesOnTheLayerAsThePageShowsItAndComesBackAtItsSize)
{
    LayerOn();
    // A black pen stroke 18 units tall, x 100 from y 91 to 109. Then a highlighter 600 tall is
    // drawn across it, so both end up in one stored object.
    Command(33992);
    Drag({100, 91}, {100, 109});
    Command(34002);
    Drag({80, 100}, {120, 100});
    LayerOff();
    ASSERT_EQ(ObjectCount(), 1);
    CRect twice = RectOf(0);
    // Keeps the top-left corner and doubles the width and height.
    twice.right = twice.left + 2 * twice.Width();
    twice.bottom = twice.top + 2 * twice.Height();
    Object(0)->SetRect(twice);
    Object(0)->UpdateLayout(TRUE, FALSE);

    LayerOn();
    ASSERT_EQ(Ink().Count(), 2u);
    const InkStrokeDisp& pen = *Ink().Item(0);
    const InkStrokeDisp& highlighter = *Ink().Item(1);
    // The highlighter's 600 doubles with the object to about 1200.
    EXPECT_NEAR(highlighter.DrawingAttributes().Height, 1200.0f, 60.0f);
    // Only the pen stroke's points are compared, so its pen width does not count against the
    // highlighter's band.
    const RECT band = highlighter.GetBoundingBox(), stroke = pen.GetBoundingBox(InkBoundingBoxMode::PointsOnly);
    EXPECT_GE(stroke.top, band.top) << "the stroke reaches above the highlight";
    EXPECT_LE(stroke.bottom, band.bottom) << "the stroke reaches below the highlight";
    LayerOff();
    ASSERT_EQ(ObjectCount(), 1);
    const CRect back = RectOf(0);
    // Storing again must not bring back the old size: the object stays at its doubled rectangle.
    EXPECT_NEAR(back.left, twice.left, 1);
    EXPECT_NEAR(back.top, twice.top, 1);
    EXPECT_NEAR(back.right, twice.right, 1);
    EXPECT_NEAR(back.bottom, twice.bottom, 1);
}

TEST_F(NotesViewTest, InkDrawnOnAZoomedScrolledPageIsStoredAtItsPagePlace)
{
    view->SetZoom(200);
    Pump();
    // The scroll is given in pixels at zoom 200, so 40 pixels are 20 page units.
    view->OnScrollBy(CSize(0, 40));
    LayerOn();
    Drag({100, 100}, {300, 160});
    LayerOff();
    ASSERT_EQ(ObjectCount(), 1);
    const CRect rect = RectOf(0);
    // Pixels are divided by two after adding the scroll to y. x runs 100 to 300, giving 50 to 150.
    // y runs (100+40)/2 = 70 to (160+40)/2 = 100.
    EXPECT_NEAR(rect.left, 50, 1);
    EXPECT_NEAR(rect.top, 70, 1);
    EXPECT_NEAR(rect.right, 150, 1);
    EXPECT_NEAR(rect.bottom, 100, 1);
}

TEST_F(NotesViewTest, ToolCommandsAreEnabledOnlyWithTheLayerAndChecksFollowTheMode)
{
    // With the layer off, every ink tool command is disabled, including both pen ids.
    for (UINT id : {CNotesView::CmdInkStroke, CNotesView::CmdInkEraser, CNotesView::CmdInkSelectionTool,
                    CNotesView::CmdInkDelete, UINT(33989), UINT(34002)})
        EXPECT_EQ(Update(id).enabled, FALSE) << id;
    // The red pen is the tool in force before any other is picked, and its check shows even while
    // disabled.
    EXPECT_EQ(Update(33989).checked, TRUE) << "checks follow the tool with the layer off";

    LayerOn();
    EXPECT_EQ(Update(kLayer).checked, TRUE);
    Command(33995);
    EXPECT_EQ(Update(33995).enabled, TRUE);
    EXPECT_EQ(Update(33995).checked, TRUE);
    // Only the picked tool is checked; picking the marker clears the pen's check.
    EXPECT_EQ(Update(33989).checked, FALSE);
    Command(CNotesView::CmdInkSelectionTool);
    EXPECT_EQ(Update(CNotesView::CmdInkSelectionTool).checked, TRUE);
    EXPECT_EQ(Update(33995).checked, FALSE);
    // With no ink selected, the update handler leaves Copy's enabled state untouched rather than
    // setting it.
    EXPECT_EQ(Update(ID_EDIT_COPY).enabled, -1) << "an empty ink selection leaves Copy alone";
}

TEST_F(NotesViewTest, StrokeAfterTheEraserAndThePenTurnedBackInkWithTheLastPen)
{
    LayerOn();
    // Picks a highlighter, then the eraser, then the plain ink command. Ink mode must come back
    // with the highlighter's 600 height rather than a default pen.
    Command(33998);
    Command(CNotesView::CmdInkEraser);
    Command(CNotesView::CmdInkStroke);
    EXPECT_EQ(view->GetEditingMode(), CNotesView::ModeInk);
    EXPECT_EQ(view->GetInkOverlay().DefaultDrawingAttributes().Height, 600.0f);

    // The cursor coming into range moves to pen-eraser mode and checks the eraser command.
    view->OnCursorInRange(TRUE);
    EXPECT_EQ(view->GetEditingMode(), CNotesView::ModePenEraser);
    EXPECT_EQ(Update(CNotesView::CmdInkEraser).checked, TRUE);
    // Leaving range moves to the after-eraser ink mode, with the stroke command checked and the
    // last pen's colour.
    view->OnCursorInRange(FALSE);
    EXPECT_EQ(view->GetEditingMode(), CNotesView::ModeInkAfterEraser);
    EXPECT_EQ(Update(CNotesView::CmdInkStroke).checked, TRUE);
    EXPECT_EQ(view->GetInkOverlay().DefaultDrawingAttributes().Color, RGB(0, 255, 255));
}

TEST_F(NotesViewTest, EventsFromAnotherThreadChangeTheViewOnlyOnItsOwnThread)
{
    LayerOn();
    // The lambda runs on the other thread and only hands the call to the view. Joining makes sure
    // that hand-off has returned before the first check.
    std::thread raiser([&] { view->RunOnUiThread([&] { view->OnCursorInRange(TRUE); }); });
    raiser.join();
    EXPECT_EQ(view->GetEditingMode(), CNotesView::ModeInk) << "nothing changed before the view's thread ran";
    // The queued call runs only once the view's thread pumps its messages.
    Pump();
    EXPECT_EQ(view->GetEditingMode(), CNotesView::ModePenEraser);
}

TEST_F(NotesViewTest, CopiedInkPastesAtTheWindowsTopLeftAsTheNewSelection)
{
    LayerOn();
    Drag({200, 200}, {260, 230});
    Command(CNotesView::CmdInkSelectionTool);
    // A selection drag from 150,150 to 300,300 takes in the one stroke, which lies within 200,200
    // to 260,230.
    Drag({150, 150}, {300, 300});
    ASSERT_EQ(view->GetInkOverlay().Selection().Count(), 1u);
    EXPECT_EQ(Update(ID_EDIT_COPY).enabled, TRUE);
    Command(ID_EDIT_COPY);
    Command(ID_EDIT_PASTE);
    ASSERT_EQ(Ink().Count(), 2u);
    const InkStrokes& selection = view->GetInkOverlay().Selection();
    ASSERT_EQ(selection.Count(), 1u);
    // The pasted copy becomes the new selection, with its bounding box at the window's top-left,
    // 0,0 in ink space.
    EXPECT_EQ(selection.GetBoundingBox().left, 0);
    EXPECT_EQ(selection.GetBoundingBox().top, 0);

    Command(CHyperView::CmdDelete);
    EXPECT_EQ(Ink().Count(), 1u) << "Delete takes the selected ink";

    // After Delete, the same selection drag picks up the original stroke for Cut.
    Drag({150, 150}, {300, 300});
    ASSERT_EQ(view->GetInkOverlay().Selection().Count(), 1u);
    Command(ID_EDIT_CUT);
    EXPECT_EQ(Ink().Count(), 0u) << "Cut takes the selected ink";
    Command(ID_EDIT_PASTE);
    EXPECT_EQ(Ink().Count(), 1u) << "and puts it on the clipboard";
}

TEST_F(NotesViewTest, ALockedNoticeLayerDisablesTheLayerCommandAndSwitchesTheLayerOff)
{
    LayerOn();
    Drag({50, 50}, {100, 60});
    CLayerFmt* layers = view->GetPageObject()->GetLayerList();
    // Locks the notice layer directly, without a command. The following update query alone must
    // disable the layer command, switch the layer off and store the ink.
    layers->GetLayerItem(layers->m_currentNoticeIndex)->m_locked = 1;
    EXPECT_EQ(Update(kLayer).enabled, FALSE);
    EXPECT_FALSE(view->IsInkEnabled());
    EXPECT_EQ(StrokeObjects().size(), 1u) << "the ink was stored on the way out";
}

TEST_F(NotesViewTest, AScrollThatEndsBetweenStepsGoesBackToTheStepBelowWithTheInk)
{
    view->SetZoom(200);
    Pump();
    LayerOn();
    Drag({100, 100}, {200, 100});
    const RECT before = Ink().GetBoundingBox();
    // There must be room to scroll past 35 pixels for the grid snap below to be seen.
    ASSERT_GT(view->GetScrollLimit(SB_VERT), 60);
    view->OnScrollBy(CSize(0, 35));
    ASSERT_EQ(view->GetScrollPos(SB_VERT), 35);
    // Ending the scroll snaps back to the step below: 35 pixels fall between 20 and 40, so the
    // view settles on 20.
    view->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
    EXPECT_EQ(view->GetScrollPos(SB_VERT), 20) << "the grid step of 10 is 20 pixels at 200 %";
    POINT moved{0, 20};
    // Converts the 20-pixel shift to ink space in place. The ink must then sit exactly that far
    // higher than before the scroll.
    view->GetInkOverlay().Renderer().PixelToInkSpace(nullptr, moved);
    EXPECT_EQ(Ink().GetBoundingBox().top, before.top - moved.y) << "the ink moved with the page";
}

TEST_F(NotesViewTest, InkDrawnWithTheLayerOnMarksTheDocumentAndGoesIntoTheStoredPage)
{
    doc->SetModifiedFlag(FALSE);
    LayerOn();
    Drag({50, 50}, {150, 80});
    EXPECT_TRUE(doc->IsModified());
    // Captured with the layer still on, so the page bytes must already hold the ink as a stroke
    // object.
    const std::vector<BYTE> stored = PageBytes();
    EXPECT_TRUE(view->IsInkEnabled()) << "the layer stays on";
    EXPECT_EQ(Ink().Count(), 1u);

    LayerOff();
    // Undoing the store leaves the page with no stroke object, so finding one after LoadPage shows
    // it came from the saved bytes.
    view->Undo();
    ASSERT_TRUE(StrokeObjects().empty());
    LayerOn();
    LoadPage(stored);
    EXPECT_EQ(StrokeObjects().size(), 1u);
    EXPECT_EQ(Ink().Count(), 1u) << "the layer shows the ink of the page read";
}

TEST_F(NotesViewTest, PickingTheSelectToolSwitchesTheLayerOff)
{
    LayerOn();
    Drag({50, 50}, {100, 60});
    // Picking the select tool switches the layer off and stores the ink as switching off would.
    PickTool(CHyperView::ToolSelect);
    EXPECT_FALSE(view->IsInkEnabled());
    EXPECT_EQ(StrokeObjects().size(), 1u);
}

// With an edit box on the page in the focus, Copy follows its selection and Paste the text on
// the clipboard.
TEST_F(NotesViewTest, CopyAndPasteFollowAnEditBoxThatHasTheFocus)
{
    CEdit edit;
    // A child edit box of the view, given the focus, decides Copy and Paste instead of the ink or
    // the page.
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 200, 40), view, 4321));
    edit.SetWindowText("hello");
    edit.SetFocus();
    edit.SetSel(0, 0);
    EXPECT_EQ(Update(ID_EDIT_COPY).enabled, FALSE) << "nothing selected";
    // The clipboard is emptied only if it could be opened, so the Paste check relies on that
    // succeeding.
    if (::OpenClipboard(view->m_hWnd)) {
        ::EmptyClipboard();
        ::CloseClipboard();
    }
    EXPECT_EQ(Update(ID_EDIT_PASTE).enabled, FALSE) << "no text to paste";
    edit.SetSel(0, 3);
    EXPECT_EQ(Update(ID_EDIT_COPY).enabled, TRUE);
    // WM_COPY puts the three selected characters on the clipboard, which is what enables Paste.
    edit.SendMessage(WM_COPY);
    EXPECT_EQ(Update(ID_EDIT_PASTE).enabled, TRUE);
    // Destroyed before the test ends so the window goes before the CEdit object on the stack.
    edit.DestroyWindow();
}

} // namespace

namespace {

class GestureTest : public NotesViewTest {
protected:
    // The command the view posted to itself, 0 for none.
    UINT PostedCommand()
    {
        MSG msg;
        // Removes at most one WM_COMMAND posted to the view's window, so it never runs and the
        // next case starts without it. The command id is in the low word of wParam.
        if (!PeekMessage(&msg, view->m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE))
            return 0;
        return LOWORD(msg.wParam);
    }
};

// A gesture with nothing to act on (no selection to cut or copy, no ink to paste, or a flick or
// semicircle drawn with nothing selected) stays as ink.
TEST_F(GestureTest, GesturesAskForCutCopyOrPasteAndStayInkWithNothingToActOn)
{
    using G = InkApplicationGesture;
    constexpr auto Strong = InkRecognitionConfidence::Strong;
    struct Case {
        G gesture;
        InkRecognitionConfidence confidence;
        bool selected;
        bool inkCopied;
        bool cancel;
        UINT command;
    };
    // Each row gives a gesture, its confidence, whether the ink is selected, whether ink is on the
    // clipboard, the cancel flag the view must leave and the command it must post, 0 for none.
    const Case cases[] = {
        {G::Curlicue, Strong, true, false, false, 57635},      {G::LeftRight, Strong, true, false, false, 57635},
        {G::Curlicue, Strong, false, false, true, 0},          {G::DoubleCurlicue, Strong, true, false, false, 57634},
        {G::RightLeft, Strong, true, false, false, 57634},     {G::RightLeft, Strong, false, false, true, 0},
        {G::DoubleCircle, Strong, false, false, true, 0},      {G::ChevronUp, Strong, false, false, true, 0},
        {G::ChevronDown, Strong, true, false, true, 0},        {G::UpDown, Strong, false, true, true, 0},
        {G::DownUp, Strong, true, true, false, 0},             {G::NoGesture, Strong, true, true, true, 0},
        {G::SemicircleLeft, Strong, true, false, false, 0},    {G::SemicircleRight, Strong, false, true, true, 0},
        {G::DoubleCircle, Strong, false, true, false, 57637},  {G::ChevronUp, Strong, false, true, false, 57637},
        {G::ChevronDown, Strong, true, true, false, 57637},
        {G::Curlicue, InkRecognitionConfidence::Poor, true, false, false, 0},
    };
    LayerOn();
    Drag({100, 100}, {200, 100});
    ASSERT_EQ(Ink().Count(), 1u);
    // An empty stroke collection over the overlay's ink, used both as the gesture's strokes and as
    // an empty selection.
    const InkStrokes none(view->GetInkOverlay().Ink());
    for (const Case& c : cases) {
        // Each case starts from its own clipboard: the current ink copied, or an emptied
        // clipboard.
        if (c.inkCopied)
            ASSERT_TRUE(InkClipboardCopy(view->m_hWnd, Ink()));
        else if (::OpenClipboard(view->m_hWnd)) {
            ::EmptyClipboard();
            ::CloseClipboard();
        }
        view->GetInkOverlay().SetSelection(c.selected ? Ink() : none);
        // Starts from the opposite of the expected value, so the check proves the view wrote the
        // flag.
        bool cancel = !c.cancel;
        EXPECT_TRUE(view->OnInkGesture(none, {{c.gesture, c.confidence}}, cancel));
        EXPECT_EQ(cancel, c.cancel) << std::hex << static_cast<int>(c.gesture);
        EXPECT_EQ(PostedCommand(), c.command) << std::hex << static_cast<int>(c.gesture);
    }
    bool cancel = false;
    // With no recognised gesture at all, the view reports that it did not handle the event.
    EXPECT_FALSE(view->OnInkGesture(none, {}, cancel)) << "no gestures at all";
    EXPECT_EQ(Ink().Count(), 1u) << "no gesture took ink away";
}

TEST_F(GestureTest, AScratchOutTakesTheInkMostlyUnderItAndNothingElse)
{
    LayerOn();
    Drag({100, 100}, {200, 100});
    Drag({100, 300}, {200, 300});
    // This third stroke spans x 150 to 400 at y 200, so only its left end lies inside the box of
    // the scratch-out drawn next.
    Drag({150, 200}, {400, 200});  // only a fifth of it lies under the scratch-out
    ASSERT_EQ(Ink().Count(), 3u);
    // The scratch-out's own stroke, over the first line and a little of the third.
    view->GetInkOverlay().SetEditingMode(InkOverlayEditingMode::Ink);
    Drag({90, 80}, {210, 210});
    InkStrokes scratch(view->GetInkOverlay().Ink());
    // The newest stroke, at index 3, is the scratch-out's own stroke.
    scratch.Add(Ink().Item(3));
    bool cancel = true;
    EXPECT_TRUE(view->OnInkGesture(scratch, {{InkApplicationGesture::Scratchout, InkRecognitionConfidence::Strong}},
                                   cancel));
    EXPECT_FALSE(cancel);
    // Three strokes remain: the second line, the third and the scratch-out stroke. Only the first
    // line was removed.
    EXPECT_EQ(Ink().Count(), 3u) << "the first line went, the scratch-out's stroke is the collector's to drop";
    EXPECT_TRUE(Ink().Contains(scratch.Item(0)->ID()));

    InkStrokes nothing(view->GetInkOverlay().Ink());
    // After the first line went, index 0 holds the line at y 300. It now serves as a scratch-out
    // stroke that covers no ink but itself.
    nothing.Add(Ink().Item(0));
    view->GetInkOverlay().Ink()->DeleteStrokes(&scratch);
    cancel = false;
    EXPECT_TRUE(view->OnInkGesture(nothing, {{InkApplicationGesture::Scratchout, InkRecognitionConfidence::Strong}},
                                   cancel));
    EXPECT_TRUE(cancel) << "a scratch-out over no other ink stays ink";
}

TEST_F(GestureTest, SelectingALetterOfAPrintedWordSelectsTheWholeWord)
{
    LayerOn();
    auto ink = view->GetInkOverlay().Ink();
    // Two printed words 600 high: THE from x 1000 and RED from x 3200. first marks where RED's
    // strokes begin.
    for (const auto& stroke : printed::Write("THE", {1000, 1000}, 600))
        ink->CreateStroke(stroke);
    const size_t first = ink->StrokeCount();
    for (const auto& stroke : printed::Write("RED", {3200, 1000}, 600))
        ink->CreateStroke(stroke);
    InkStrokes letter(ink);
    // A single stroke of the second word is selected.
    letter.Add(Ink().Item(first + 2));
    view->GetInkOverlay().SetSelection(letter);
    const InkStrokes& selected = view->GetInkOverlay().Selection();
    // The selection grows to every stroke of RED, all lying right of x 3000, and to none of THE's.
    EXPECT_EQ(selected.Count(), ink->StrokeCount() - first) << "every stroke of the second word";
    for (const auto& stroke : selected.All())
        EXPECT_GE(stroke->GetBoundingBox(InkBoundingBoxMode::PointsOnly).left, 3000);

    // Setting an empty collection leaves the selection empty, with no word grown around it.
    view->GetInkOverlay().SetSelection(InkStrokes(ink));
    EXPECT_EQ(view->GetInkOverlay().Selection().Count(), 0u) << "an emptied selection stays empty";
}

TEST_F(GestureTest, AScratchOutOverALetterOfAPrintedWordTakesTheWholeWord)
{
    LayerOn();
    auto ink = view->GetInkOverlay().Ink();
    for (const auto& stroke : printed::Write("THE", {1000, 1000}, 600))
        ink->CreateStroke(stroke);
    // kept counts THE's strokes, which stay at the start of the stroke order.
    const size_t kept = ink->StrokeCount();
    for (const auto& stroke : printed::Write("RED", {3200, 1000}, 600))
        ink->CreateStroke(stroke);
    // A zigzag over the middle letter of the second word.
    InkStrokes scratch(ink);
    // The zigzag spans x 3750 to 4250, inside the second word only.
    scratch.Add(ink->CreateStroke({{3750, 950}, {4250, 1100}, {3750, 1250}, {4250, 1400}, {3750, 1550}, {4250, 1650}}));
    bool cancel = true;
    EXPECT_TRUE(view->OnInkGesture(scratch, {{InkApplicationGesture::Scratchout, InkRecognitionConfidence::Strong}},
                                   cancel));
    EXPECT_FALSE(cancel);
    // All of RED went, while THE's strokes and the zigzag stay, so the count is THE's strokes plus
    // one.
    ASSERT_EQ(ink->StrokeCount(), kept + 1) << "the second word went, the first and the scratch-out stay";
    for (size_t i = 0; i < kept; ++i)
        EXPECT_LE(Ink().Item(i)->GetBoundingBox(InkBoundingBoxMode::PointsOnly).right, 3000);
}

} // namespace
