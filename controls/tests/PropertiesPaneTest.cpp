// The Properties dialog working for a view: docked in its host it follows the selection and
// applies edits live with an undo step each; modal on two objects of different kinds, OK
// applies the edited row to both as one undo step and Cancel puts back what a live edit did.
#include "View/tests/edit/EditViewFixture.h"

#include "controls/tests/PropertyRows.h"

#include "View/ChildHostWnd.h"
#include "controls/PropertiesDlg.h"
#include "objects/HyperDrawOb.h"
#include "objects/PropOb.h"
#include "objects/ViewSettings.h"
#include "objects/kinds/CircleGen.h"
#include "objects/kinds/PolyLineGen.h"
#include "platform/ui/MDIFrameWnd.h"
#include "platform/ui/TestHook.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Row id handed to EditRow; every test that edits it reads the result back through PenWidthOf, so
// values written here show up as the object's pen width.
constexpr UINT kLineWidth = 27174;

// Starts at -1 so that, if GetPenWidth leaves the out parameter untouched, the result never
// matches the widths 1, 3 or 4 that the tests expect.
int PenWidthOf(const CHyperOb* object)
{
    int width = -1;
    object->GetPenWidth(&width);
    return width;
}

// A modal dialog that plays one edit and then ends with the given button.
class ScriptedDialog : public CPropertiesDlg {
public:
    // The view is the parent, and MakeScripted is the factory that builds this class whenever the
    // view opens its modal form.
    ScriptedDialog(CWnd* parent) : CPropertiesDlg(ViewTemplate, parent) { }

    // Runs inside the modal loop. Once the base has filled the rows, it edits one row, records the
    // width the owner object already carries, and queues the closing button. The test then reads
    // these results after ShowInPlaceDialog returns.
    BOOL OnInitDialog() override
    {
        CPropertiesDlg::OnInitDialog();
        edited = EditRow(this, kLineWidth, "4");
        liveWidth = PenWidthOf(static_cast<CHyperOb*>(GetOwnerObject()));
        // Posted rather than sent, so the button command is handled only after OnInitDialog
        // returns and the modal loop starts pumping; the edit is therefore live before the dialog
        // ends.
        PostMessage(WM_COMMAND, s_button);
        return FALSE;
    }

    // Static because the dialog instance is created and destroyed inside the view's call. Tests
    // set s_button before that call and read edited and liveWidth after it. The values carry over
    // from one test to the next, so a test that needs a fresh edited flag must clear it first.
    static inline UINT s_button = IDOK;
    static inline BOOL edited = FALSE;
    static inline int liveWidth = 0;
};

// Ignores every argument but the view; the signature only has to match what
// SetPropertyDialogFactory accepts.
CViewPropertyDialog* MakeScripted(CHyperView* view, UINT, int, UINT)
{
    return new ScriptedDialog(view);
}

class PropertiesPaneTest : public EditViewTest {
protected:
    // The border spans (100,100)-(200,160) and the ellipse spans (300,100)-(380,180). The ellipse
    // is added last, so it sits on top in stacking order. Both are deselected, so each test starts
    // with an empty selection.
    void SetUp() override
    {
        EditViewTest::SetUp();
        border = AddBorder(CRect(100, 100, 200, 160));
        ellipse = new CCircleGen;
        CRect rect(300, 100, 380, 180);
        ellipse->Init(view, &rect, TRUE);
        ASSERT_TRUE(view->AddObject(ellipse, FALSE, TRUE));
        ellipse->Deselect(TRUE);
        view->ClearSelection(FALSE);
        RegisterPropertyDialogFactory();
    }
    // The flag goes back to 0, the docked form, before the base teardown runs. The settings stop
    // pointing at the host window before the host is destroyed, so no stale pointer outlives it.
    void TearDown() override
    {
        GetViewSettings().m_propertyDialogFlag = 0;
        EditViewTest::TearDown();
        GetViewSettings().m_propertyHostWnd = nullptr;
        host.reset();
    }

    // DockPane fills host and returns the dialog it docked there, or null; every test asserts the
    // result is non-null before using it.
    CPropertiesDlg* Dock() { return DockPane(view, main, host, 500); }

    // Makes the border the current object and the first member of the selection, so the pane's
    // owner object is the border while both objects are selected.
    void SelectBoth()
    {
        view->ClearSelection(FALSE);
        view->SetCurrentIndex(view->FindObjectIndex(border));
        border->Select(TRUE);
        ellipse->Select(FALSE);
        view->GetSelection().Add(border);
        view->GetSelection().Add(ellipse);
    }

    CHyperOb* border = nullptr;
    CHyperOb* ellipse = nullptr;
    std::unique_ptr<CChildHostWnd> host;
};

// A live edit adds exactly one undo step. Moving the selection moves the owner object. After Undo,
// the border is looked up again by the index taken beforehand, not through the border pointer.
TEST_F(PropertiesPaneTest, TheDockedListFollowsTheSelectionAndAppliesEditsLive)
{
    CPropertiesDlg* dialog = Dock();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetParent(), host.get());
    EXPECT_EQ(dialog->GetOwnerView(), view);

    view->SelectOnly(view->FindObjectIndex(border));
    EXPECT_EQ(dialog->GetOwnerObject(), border);
    const int steps = view->GetUndoCount();
    ASSERT_TRUE(EditRow(dialog, kLineWidth, "4"));
    EXPECT_EQ(PenWidthOf(border), 4) << "applied as soon as the editor closes";
    EXPECT_EQ(view->GetUndoCount(), steps + 1);

    view->SelectOnly(view->FindObjectIndex(ellipse));
    EXPECT_EQ(dialog->GetOwnerObject(), ellipse);
    const int borderIndex = view->FindObjectIndex(border);
    view->Undo();
    EXPECT_EQ(PenWidthOf(view->GetObjectAtIndex(borderIndex)), 1);
    EXPECT_NE(dialog->GetOwnerObject(), nullptr) << "the dialog shows the restored selection";
}

// NotifyChanged makes the pane reread the two-object selection. Entering the first object's own
// value writes nothing. Entering 50 moves both left edges, 100 to 50 and 300 to 50, in a single
// undo step.
TEST_F(PropertiesPaneTest, ARowThatDiffersIsWrittenToEveryObjectOnlyWhenChanged)
{
    CPropertiesDlg* dialog = Dock();
    ASSERT_NE(dialog, nullptr);
    SelectBoth();
    view->NotifyChanged(FALSE);
    const int steps = view->GetUndoCount();
    // Left: 100 for the border, 300 for the ellipse; the editor opens on the first.
    ASSERT_TRUE(EditRow(dialog, 27136, "100"));
    CRect rect;
    ellipse->GetRect(&rect, nullptr);
    EXPECT_EQ(rect.left, 300) << "leaving the row unchanged writes nothing";
    EXPECT_EQ(view->GetUndoCount(), steps) << "and takes no undo step";

    ASSERT_TRUE(EditRow(dialog, 27136, "50"));
    border->GetRect(&rect, nullptr);
    EXPECT_EQ(rect.left, 50);
    ellipse->GetRect(&rect, nullptr);
    EXPECT_EQ(rect.left, 50);
    EXPECT_EQ(view->GetUndoCount(), steps + 1);
}

// The object changed after the pane last read it, and the pane was not told: an edit of another
// row writes that row alone, so the change stays. Rows the edit changed in step are written too.
TEST_F(PropertiesPaneTest, AnEditWritesItsRowAndTheRowsItChangedInStepOnly)
{
    // Point 2 moves from (400,340) to (400,410) after the pane has read the figure, and the pane
    // is not notified. Editing the tooltip row then leaves every point where it is.
    auto* figure = new CPolyLineGen;
    figure->Init(view, nullptr, FALSE);
    const POINT open[] = {{300, 300}, {400, 300}, {400, 340}};
    figure->SetPoints(open, 3);
    ASSERT_TRUE(view->AddObject(figure, FALSE, TRUE));
    CPropertiesDlg* dialog = Dock();
    ASSERT_NE(dialog, nullptr);
    view->SelectOnly(view->FindObjectIndex(figure));
    figure->SetPoint(2, 400, 410);
    ASSERT_TRUE(EditRow(dialog, 27381, "tip"));
    EXPECT_EQ(figure->GetToolTipText(), CString("tip"));
    EXPECT_EQ(figure->GetPoint(2), CPoint(400, 410)) << "fitted to the frame the pane had shown";
    EXPECT_EQ(figure->GetPoint(0), CPoint(300, 300));

    view->SelectOnly(view->FindObjectIndex(ellipse));
    // The style is set straight on the object and then announced with NotifyChanged, so the pane
    // reads style 2. Setting width 3 also writes style 0, because that row changes in step with
    // the width.
    static_cast<CHyperDrawOb*>(ellipse)->PenStyle = 2;
    view->NotifyChanged(FALSE);
    ASSERT_TRUE(EditRow(dialog, kLineWidth, "3"));
    EXPECT_EQ(PenWidthOf(ellipse), 3);
    EXPECT_EQ(static_cast<CHyperDrawOb*>(ellipse)->PenStyle, 0) << "a wide line is drawn solid";
}

TEST_F(PropertiesPaneTest, DrillingFromTheMenuShowsOneMemberAtATime)
{
    CPropertiesDlg* dialog = Dock();
    ASSERT_NE(dialog, nullptr);
    SelectBoth();
    view->NotifyChanged(FALSE);
    ASSERT_EQ(dialog->GetOwnerObject(), border) << "the first of the selection";
    ASSERT_TRUE(dialog->IsMultiSelection());
    // Drill Multi is offered on a row whose values differ.
    ASSERT_TRUE(SelectRow(dialog, 27136));
    // The queued pick answers the context menu that the right click at client point (20,100)
    // opens, choosing the drill entry.
    UiTestHook::QueueMenuPick(CPropertiesDlg::DrillButton);
    dialog->SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(20, 100));
    Pump();
    EXPECT_TRUE(dialog->GetDrillMulti());
    EXPECT_FALSE(dialog->IsMultiSelection()) << "one member's own list";
    EXPECT_EQ(dialog->GetOwnerObject(), border);
    view->SendMessage(CPropertiesDlg::MsgPick, 1, 1);
    EXPECT_EQ(dialog->GetOwnerObject(), ellipse) << "the object combo picks the second member";
    EXPECT_EQ(view->GetSelection().GetSize(), 2) << "the selection stays as it was";
}

TEST_F(PropertiesPaneTest, ARenameShowsInTheObjectComboAtOnce)
{
    CPropertiesDlg* dialog = Dock();
    ASSERT_NE(dialog, nullptr);
    view->SelectOnly(view->FindObjectIndex(border));
    // The rename goes through the pane; no selection change follows, yet the combo's text already
    // shows the new name.
    ASSERT_TRUE(EditRow(dialog, 27142, "Gate"));
    EXPECT_EQ(border->GetCode(), CString("Gate"));
    CString shown;
    dialog->GetDlgItem(CPropertiesDlg::ObjectCombo)->GetWindowText(shown);
    EXPECT_EQ(shown, CString("Gate"));
}

// Returns the object combo as a CComboBox.
CComboBox* Chooser(CPropertiesDlg* dialog)
{
    return static_cast<CComboBox*>(dialog->GetDlgItem(CPropertiesDlg::ObjectCombo));
}

// The lines the closed chooser holds, the current one marked with '>'.
std::vector<std::string> HeldLines(CComboBox* combo)
{
    // For items ellipse, border and the page, with border current, the result is {"ellipse",
    // ">border", page}.
    std::vector<std::string> lines;
    for (int i = 0; i < combo->GetCount(); ++i) {
        CString text;
        combo->GetLBText(i, text);
        lines.push_back((i == combo->GetCurSel() ? ">" : "") + std::string(static_cast<LPCTSTR>(text)));
    }
    return lines;
}

// The chooser's lines as the user sees them in its open list.
std::vector<std::string> ChooserLines(CPropertiesDlg* dialog)
{
    CComboBox* combo = Chooser(dialog);
    // Dropping the list down makes the chooser fill every line before they are read. It is closed
    // again so the next call starts from a closed chooser.
    combo->ShowDropDown(TRUE);
    std::vector<std::string> lines = HeldLines(combo);
    combo->ShowDropDown(FALSE);
    return lines;
}

// On a large page the closed chooser holds only the line it shows; opening or entering it
// brings every line.
TEST_F(PropertiesPaneTest, ALargePagesChooserListsEveryObjectWhenOpenedOrEntered)
{
    CPropertiesDlg* dialog = Dock();
    ASSERT_NE(dialog, nullptr);
    // Adds LazyChooserLines extra borders on top of the two from SetUp, pushing the page past that
    // count.
    for (INT_PTR i = 0; i < CPropertiesDlg::LazyChooserLines; ++i)
        AddBorder(CRect(10, 10, 20, 20));
    // One line per object plus the page's own line, which comes last; N extra borders make N + 3
    // lines.
    const int lines = static_cast<int>(view->GetObjects().GetSize()) + 1;
    const std::string borderName(static_cast<LPCTSTR>(border->GetCode()));
    const std::string ellipseName(static_cast<LPCTSTR>(ellipse->GetCode()));
    view->SelectOnly(view->FindObjectIndex(border));
    EXPECT_EQ(HeldLines(Chooser(dialog)), (std::vector<std::string>{">" + borderName}));
    CString shown;
    Chooser(dialog)->GetWindowText(shown);
    EXPECT_EQ(std::string(static_cast<LPCTSTR>(shown)), borderName);

    const std::vector<std::string> opened = ChooserLines(dialog);
    ASSERT_EQ(static_cast<int>(opened.size()), lines);
    // The opened list is indexed by FindObjectIndex, so line i names the object at view index i.
    EXPECT_EQ(opened[view->FindObjectIndex(border)], ">" + borderName);
    EXPECT_EQ(opened[view->FindObjectIndex(ellipse)], ellipseName);

    // With nothing selected, the closed chooser drops back to one line: the page's line, marked
    // current.
    view->ClearSelection(FALSE);
    const std::vector<std::string> page = HeldLines(Chooser(dialog));
    ASSERT_EQ(page.size(), 1u);
    EXPECT_EQ(page[0], ">" + opened.back()) << "the page's line";

    view->SelectOnly(view->FindObjectIndex(ellipse));
    // Giving the combo focus fills it just as opening it does; the current mark follows the
    // selected ellipse.
    Chooser(dialog)->SetFocus();
    const std::vector<std::string> entered = HeldLines(Chooser(dialog));
    ASSERT_EQ(static_cast<int>(entered.size()), lines);
    EXPECT_EQ(entered[view->FindObjectIndex(ellipse)], ">" + ellipseName);
    // Choosing a line in the entered chooser picks that object.
    Chooser(dialog)->SetCurSel(view->FindObjectIndex(border));
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(CPropertiesDlg::ObjectCombo, CBN_SELCHANGE),
                        reinterpret_cast<LPARAM>(Chooser(dialog)->m_hWnd));
    Pump();
    EXPECT_EQ(view->GetCurrentObject(), border);
}

TEST_F(PropertiesPaneTest, TheObjectChooserFollowsRenamedAddedAndDeletedObjects)
{
    CPropertiesDlg* dialog = Dock();
    ASSERT_NE(dialog, nullptr);
    view->SelectOnly(view->FindObjectIndex(border));
    // The page's line is always the last one, so it is taken from the end of the opened list.
    const std::string page = ChooserLines(dialog).back();
    const std::string borderName(static_cast<LPCTSTR>(border->GetCode()));
    const std::string ellipseName(static_cast<LPCTSTR>(ellipse->GetCode()));
    // The chooser lists in stacking order: the ellipse, added last, is on top.
    EXPECT_EQ(ChooserLines(dialog), (std::vector<std::string>{ellipseName, ">" + borderName, page}));
    view->SelectOnly(view->FindObjectIndex(ellipse));
    EXPECT_EQ(ChooserLines(dialog), (std::vector<std::string>{">" + ellipseName, borderName, page}));

    // Renamed elsewhere than in the pane, as a script or the Objects list does it.
    border->Code = "Gate";
    view->SelectOnly(view->FindObjectIndex(border));
    EXPECT_EQ(ChooserLines(dialog), (std::vector<std::string>{ellipseName, ">Gate", page}));

    // The new border is added last, so it sits on top and becomes the first line.
    CHyperOb* added = AddBorder(CRect(10, 10, 60, 60));
    const std::string addedName(static_cast<LPCTSTR>(added->GetCode()));
    view->SelectOnly(view->FindObjectIndex(ellipse));
    EXPECT_EQ(ChooserLines(dialog), (std::vector<std::string>{addedName, ">" + ellipseName, "Gate", page}));

    ASSERT_TRUE(view->DeleteObject(view->FindObjectIndex(ellipse)));
    // Cleared because the object has just been removed from the view.
    ellipse = nullptr;
    view->SelectOnly(view->FindObjectIndex(added));
    EXPECT_EQ(ChooserLines(dialog), (std::vector<std::string>{">" + addedName, "Gate", page}));

    view->ClearSelection(FALSE);
    EXPECT_EQ(ChooserLines(dialog), (std::vector<std::string>{addedName, "Gate", ">" + page}));
}

TEST_F(PropertiesPaneTest, ASecondViewTakesOverTheDockedDialog)
{
    CPropertiesDlg* dialog = Dock();
    ASSERT_NE(dialog, nullptr);
    // Opening a second document creates a second view. Pump lets its activation run, and that
    // activation moves the single docked dialog over to the new view.
    auto* second = static_cast<CMyDoc*>(docTemplate->OpenDocumentFile(nullptr));
    ASSERT_NE(second, nullptr);
    Pump();
    POSITION pos = second->GetFirstViewPosition();
    CView* secondView = second->GetNextView(pos);
    EXPECT_EQ(dialog->GetOwnerView(), secondView);
    EXPECT_EQ(dynamic_cast<CPropertiesDlg*>(host->GetChild()), dialog) << "one dialog for every view";
    EXPECT_EQ(static_cast<CHyperView*>(secondView)->GetPropertyDialog(), dialog);
}

TEST_F(PropertiesPaneTest, BadInputInTheDockedListIsRefusedAndTheEditorStaysOpen)
{
    CPropertiesDlg* dialog = Dock();
    ASSERT_NE(dialog, nullptr);
    view->SelectOnly(view->FindObjectIndex(border));
    const int steps = view->GetUndoCount();
    // The value 200 lies outside 0 to 100. The queued IDOK answers the message box this raises, so
    // the edit returns with nothing written and no undo step taken.
    UiTestHook::QueueMessageBoxAnswer(IDOK);
    ASSERT_TRUE(EditRow(dialog, kLineWidth, "200"));
    EXPECT_EQ(UiTestHook::LastMessageBoxText(), "Please enter an integer between 0 and 100.");
    EXPECT_EQ(PenWidthOf(border), 1);
    EXPECT_EQ(view->GetUndoCount(), steps);
    ASSERT_NE(dialog->GetFocusControl(), nullptr) << "the editor stays open on the bad value";
    CString shown;
    dialog->GetFocusControl()->GetWindowText(shown);
    EXPECT_EQ(shown, CString("1")) << "the old value comes back into the editor";
}

// Flag 1 selects the modal form, and the factory swap makes the view build a ScriptedDialog.
// ShowInPlaceDialog runs the modal loop until the posted IDOK ends it.
TEST_F(PropertiesPaneTest, OkAppliesTheEditedRowToBothKindsAsOneUndoStep)
{
    SelectBoth();
    GetViewSettings().m_propertyDialogFlag = 1;
    SetPropertyDialogFactory(MakeScripted);
    ScriptedDialog::s_button = IDOK;
    const int steps = view->GetUndoCount();
    CRect before;
    ellipse->GetRect(&before, nullptr);
    view->ShowInPlaceDialog();
    EXPECT_TRUE(ScriptedDialog::edited);
    EXPECT_EQ(PenWidthOf(border), 4);
    EXPECT_EQ(PenWidthOf(ellipse), 4);
    CRect after;
    ellipse->GetRect(&after, nullptr);
    // The two left edges differed, 100 and 300. OK must not copy one object's left edge onto the
    // other.
    EXPECT_EQ(after, before) << "rows that differed and were not edited keep each object's value";
    ASSERT_EQ(view->GetUndoCount(), steps + 1);
    // One Undo brings every object back to width 1, which shows both writes were a single step.
    view->Undo();
    for (int i = 0; i < view->GetObjects().GetSize(); ++i)
        EXPECT_EQ(PenWidthOf(view->GetObjectAtIndex(i)), 1) << i;
}

// Inside the dialog the width already reads 4. Cancel restores 1 on both objects and leaves the
// undo count unchanged.
TEST_F(PropertiesPaneTest, CancelPutsBackWhatALiveEditChanged)
{
    SelectBoth();
    GetViewSettings().m_propertyDialogFlag = 1;
    SetPropertyDialogFactory(MakeScripted);
    ScriptedDialog::s_button = IDCANCEL;
    const int steps = view->GetUndoCount();
    view->ShowInPlaceDialog();
    EXPECT_TRUE(ScriptedDialog::edited);
    EXPECT_EQ(ScriptedDialog::liveWidth, 4) << "the edit showed on the object while the dialog ran";
    EXPECT_EQ(PenWidthOf(border), 1);
    EXPECT_EQ(PenWidthOf(ellipse), 1);
    EXPECT_EQ(view->GetUndoCount(), steps);
}

} // namespace

namespace {

// Switched to the modal form while the pane holds a dialog: Properties opens the form, the
// pane keeps its dialog, and activating the view opens nothing by itself.
TEST_F(PropertiesPaneTest, TheModalFormOpensOnPropertiesBesideADockedPaneAndNeverByItself)
{
    // The docked dialog hides OK and Cancel. ReleasePropertyDialog makes the view let go of it
    // before the test switches to the modal form.
    CPropertiesDlg* docked = Dock();
    ASSERT_NE(docked, nullptr);
    for (UINT id : {UINT(IDOK), UINT(IDCANCEL)})
        EXPECT_FALSE(docked->GetDlgItem(static_cast<int>(id))->IsWindowVisible()) << "the pane has no OK or Cancel";
    view->ReleasePropertyDialog();
    GetViewSettings().m_propertyDialogFlag = 1;
    SetPropertyDialogFactory(MakeScripted);
    ScriptedDialog::s_button = IDOK;
    ScriptedDialog::edited = FALSE;
    SelectBoth();
    view->OnActivateView(TRUE, view, nullptr);
    EXPECT_FALSE(ScriptedDialog::edited) << "activation leaves the modal form closed";

    // The view takes the pane's dialog again, then the user switches and asks for Properties.
    GetViewSettings().m_propertyDialogFlag = 0;
    // With flag 0, ShowInPlaceDialog hands the pane's existing dialog back to the view instead of
    // making a new one.
    view->ShowInPlaceDialog();
    ASSERT_EQ(host->GetChild(), docked);
    GetViewSettings().m_propertyDialogFlag = 1;
    // Asked twice, to show that each request opens a new modal form while the pane keeps its
    // docked dialog.
    for (int time = 0; time < 2; ++time) {
        ScriptedDialog::edited = FALSE;
        view->ShowSelectionProperties();
        EXPECT_TRUE(ScriptedDialog::edited) << "Properties opened the modal form, time " << time;
    }
    // Width 4 comes from the scripted edit confirmed with OK, applied through the modal form and
    // not through the pane.
    EXPECT_EQ(PenWidthOf(border), 4);
    EXPECT_EQ(host->GetChild(), docked) << "the pane keeps its dialog";
}

} // namespace
