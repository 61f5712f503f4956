// The Layers pane over a new page: adding ordinary and notice layers, the standard layers'
// protection, renaming, hiding and locking, deleting, and keys that reorder.
#include "shell/LayersDlg.h"
#include "shell/LayersPane.h"

#include "AppFixture.h"
#include "View/HyperFrame.h"
#include "View/MyView.h"
#include "objects/HyperViewOb.h"
#include "objects/LayerFmt.h"
#include "objects/kinds/BorderOb.h"
#include "platform/toolkit/XTPControl.h"
#include "platform/toolkit/XTPIconStore.h"
#include "platform/ui/Document.h"

#include <vector>

namespace {

// Each case starts from a new document with the layers manager opened through the frame's command.
// The fixture keeps the view, the dialog and the page's layer list, so a step done in the dialog
// can be checked on the page.
class LayersTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The new document's page is the one whose layers every case works on.
        app->OnFileNew();
        view = dynamic_cast<CMyView*>(frame->GetActiveFrame()->GetActiveView());
        ASSERT_NE(view, nullptr);
        // The pane has a dialog only after this command, which is why the next line asserts
        // GetDialog is not null.
        frame->SendMessage(WM_COMMAND, CLayersPane::CmdLayersManager);
        dialog = frame->GetLayersPane()->GetDialog();
        ASSERT_NE(dialog, nullptr);
        layers = view->GetPageObject()->GetLayerList();
        // This compares pointers, so the dialog edits the page's own layer list and Entries can
        // check what the dialog did.
        ASSERT_EQ(dialog->GetLayerList(), layers);
        // Clearing the flag here means a later Modified() reflects only the steps the case itself
        // takes.
        view->GetDocument()->SetModifiedFlag(FALSE);
    }
    // Reads the names as the list box shows them, top row first.
    std::vector<std::string> Rows()
    {
        std::vector<std::string> rows;
        for (int i = 0; i < dialog->GetListBox().GetCount(); ++i)
            rows.emplace_back(dialog->GetListBox().GetRowName(i));
        return rows;
    }
    // Reads m_name of every layer in list order. Comparing it with Rows checks that the page's
    // list and the shown rows agree in both names and order.
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        for (INT_PTR i = 0; i < layers->GetSize(); ++i)
            names.emplace_back(layers->GetLayerItem(i)->m_name);
        return names;
    }
    // As a click on the button.
    void Command(UINT id) { dialog->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED)); }
    // Builds a point at the given x on the vertical middle of the row's rectangle, for clicks on a
    // row's text or icons.
    CPoint RowPoint(int row, int x)
    {
        CRect rect;
        dialog->GetListBox().GetItemRect(row, &rect);
        return CPoint(x, rect.CenterPoint().y);
    }
    // Sends a button press and release at the same point straight to the list box, with no mouse
    // movement between them.
    void Click(CPoint point)
    {
        dialog->GetListBox().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
        dialog->GetListBox().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
    }
    // Renames a row by double click and typing; answers a message box if one comes.
    void Rename(int row, LPCTSTR name)
    {
        // The double click lands at x 120 on the row. If the editor does not become visible, as
        // when the row may not be renamed, nothing is typed and any box is answered from the
        // queue.
        const CPoint point = RowPoint(row, 120);
        dialog->GetListBox().SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(point.x, point.y));
        if (CEdit* edit = dialog->GetListBox().GetEditCtrl(); edit->IsWindowVisible()) {
            edit->SetWindowText(name);
            // Return goes through PreTranslateMessage, as it would from the message loop, so the
            // edit ends and takes the typed name.
            MSG msg{edit->m_hWnd, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
            edit->PreTranslateMessage(&msg);
        }
    }
    BOOL Modified() const { return view->GetDocument()->IsModified(); }

    CMyView* view = nullptr;
    CLayersDlg* dialog = nullptr;
    CLayerFmt* layers = nullptr;
};

// A new page has exactly these two rows, in this order. The pane is shown, and its tool bar holds
// three controls in the order add, add notice, delete, each with an icon in the store.
TEST_F(LayersTest, ANewPageShowsItsTwoStandardLayers)
{
    EXPECT_EQ(Rows(), (std::vector<std::string>{"<Standard>", "<Standard Noticelayer>"}));
    EXPECT_TRUE(frame->GetShowLayerPane());
    EXPECT_FALSE(frame->GetPaneManager()->FindPane(PaneLayers)->IsClosed());
    CXTPToolBar& bar = dialog->GetToolBar();
    ASSERT_TRUE(bar.IsWindowVisible());
    ASSERT_EQ(bar.GetControlCount(), 3);
    const UINT commands[] = {CLayersDlg::CmdAddLayer, CLayersDlg::CmdAddNoticeLayer, CLayersDlg::CmdDeleteLayer};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(bar.GetControl(i)->GetID(), commands[i]);
        EXPECT_TRUE(bar.GetCommandBars()->GetIconStore()->HasIcon(commands[i])) << commands[i];
    }
    CRect barRect, listRect;
    bar.GetWindowRect(&barRect);
    dialog->GetListBox().GetWindowRect(&listRect);
    // The bar's bottom edge must not reach below the list's top edge in screen coordinates.
    EXPECT_LE(barRect.bottom, listRect.top) << "the bar covers the list";
}

// Adding is always offered; deleting only while a layer other than the standard ones is chosen.
TEST_F(LayersTest, TheToolBarOffersDeleteOnlyForALayerThatIsNotStandard)
{
    CXTPToolBar& bar = dialog->GetToolBar();
    // WM_IDLEUPDATECMDUI is sent first so the update handlers refresh each control's state before
    // GetEnabled reads it.
    auto enabled = [&](UINT id) {
        dialog->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
        return bar.GetControls()->FindControl(id)->GetEnabled();
    };
    // A third layer is added so that row 2 exists for the last check, which expects Delete to be
    // enabled there.
    Command(CLayersDlg::CmdAddLayer);
    for (int row : {0, 1}) {
        dialog->GetListBox().SelectRow(row);
        EXPECT_TRUE(enabled(CLayersDlg::CmdAddLayer)) << row;
        EXPECT_TRUE(enabled(CLayersDlg::CmdAddNoticeLayer)) << row;
        EXPECT_FALSE(enabled(CLayersDlg::CmdDeleteLayer)) << row;
    }
    dialog->GetListBox().SelectRow(2);
    EXPECT_TRUE(enabled(CLayersDlg::CmdDeleteLayer));
}

TEST_F(LayersTest, LayersAndNoticeLayersTakeTheNextNumberFromOneCounter)
{
    // Worked example: with the counter at 3, the notice layer gets id 21003 and the name
    // "<Layer>21003", and the ordinary layer added next gets 4. Both kinds therefore draw from,
    // and advance, the same counter.
    layers->SetNextLayerNumber(3);
    Command(CLayersDlg::CmdAddNoticeLayer);
    Command(CLayersDlg::CmdAddLayer);
    ASSERT_EQ(layers->GetSize(), 4);
    EXPECT_EQ(layers->GetLayerItem(2)->GetId(), 21003);
    EXPECT_EQ(std::string(layers->GetLayerItem(2)->m_name), "<Layer>21003");
    EXPECT_EQ(layers->GetLayerItem(3)->GetId(), 4);
    EXPECT_TRUE(layers->GetLayerItem(3)->m_visible);
    EXPECT_FALSE(layers->GetLayerItem(3)->m_locked);
    // Rows and Entries match, so the new layers appear in the list in page order.
    EXPECT_EQ(Rows(), Entries());
    EXPECT_TRUE(Modified());
}

TEST_F(LayersTest, TheStandardLayersCanBeNeitherRenamedNorDeleted)
{
    // On each standard row, deleting by tool bar and by key must show no box, and renaming must
    // show the refusal text.
    for (int row : {0, 1}) {
        dialog->GetListBox().SelectRow(row);
        const int boxes = UiTestHook::MessageBoxCount();
        Command(CLayersDlg::CmdDeleteLayer);
        EXPECT_EQ(UiTestHook::MessageBoxCount(), boxes) << "the tool bar offers no Delete for a standard layer";
        dialog->GetListBox().SendMessage(WM_KEYDOWN, VK_DELETE);
        EXPECT_EQ(UiTestHook::MessageBoxCount(), boxes) << "the Delete key leaves a standard layer alone";
        // The answer is queued before Rename so the refusal box closes without blocking the case.
        UiTestHook::QueueMessageBoxAnswer(IDOK);
        Rename(row, "Other");
        EXPECT_NE(UiTestHook::LastMessageBoxText().find("Layer must not be edited!"), std::string::npos);
    }
    EXPECT_EQ(Rows(), (std::vector<std::string>{"<Standard>", "<Standard Noticelayer>"}));
    // Nothing was changed, so the flag cleared in SetUp stays clear.
    EXPECT_FALSE(Modified());
}

TEST_F(LayersTest, RenamingRefusesANameInUseAndIgnoresTheOldName)
{
    // Two layers are added so rows 2 and 3 exist; row 3's name serves as a name that is already in
    // use.
    Command(CLayersDlg::CmdAddLayer);
    Command(CLayersDlg::CmdAddLayer);
    const std::string other = Rows()[3];
    const int boxes = UiTestHook::MessageBoxCount();
    // Renaming row 2 to its current name raises no box.
    Rename(2, Rows()[2].c_str());
    EXPECT_EQ(UiTestHook::MessageBoxCount(), boxes) << "its own name changes nothing";
    UiTestHook::QueueMessageBoxAnswer(IDOK);
    Rename(2, other.c_str());
    EXPECT_EQ(UiTestHook::LastMessageBoxText(), other + " already created!");
    // Names are told apart as they are shown: the standard layer's key reads as its text.
    const CString shownStandard = CLayersDlg::ShownName(layers->GetLayerItem(0)->m_name);
    UiTestHook::QueueMessageBoxAnswer(IDOK);
    Rename(2, shownStandard);
    EXPECT_EQ(UiTestHook::LastMessageBoxText(), std::string(shownStandard) + " already created!");
    EXPECT_EQ(Entries()[2], Rows()[2]);
    EXPECT_NE(Entries()[2], std::string(shownStandard));
    // The refused attempts are not what Modified must prove, so the flag is cleared before the one
    // rename that succeeds.
    view->GetDocument()->SetModifiedFlag(FALSE);
    Rename(2, "Sketches");
    EXPECT_EQ(Rows()[2], "Sketches");
    EXPECT_EQ(Entries()[2], "Sketches");
    EXPECT_TRUE(Modified());
}

TEST_F(LayersTest, HidingOrLockingTheCurrentLayerFallsBackToSelect)
{
    // The parent frame is cast to CHyperFrame so the current tool can be read.
    auto* frameWnd = dynamic_cast<CHyperFrame*>(view->GetParentFrame());
    ASSERT_NE(frameWnd, nullptr);
    // A border object is put on layer 0 at the front of the view's objects, so a change to the
    // layer's state shows in the object.
    auto* border = new CBorderOb;
    border->SetView(view);
    border->LayerID = layers->GetLayerItem(0)->GetId();
    view->GetObjects().InsertAt(0, border);
    const CListBoxEx& list = dialog->GetListBox();
    // Each case pairs a name with a member pointer to an icon-rectangle function, so one set of
    // steps runs for both the hide and the lock icon.
    struct Case {
        const char* name;
        CRect (CLayerListBox::*icon)(int) const;
    };
    for (const Case& c : {Case{"hide", &CLayerListBox::VisibleIconRect}, Case{"lock", &CLayerListBox::LockIconRect}}) {
        // The rectangle tool is chosen before each click so that a fall back to the select tool
        // can be seen.
        frameWnd->SendMessage(WM_COMMAND, CMyView::ToolRectangle);
        ASSERT_EQ(frameWnd->GetCurrentTool(), CMyView::ToolRectangle);
        Click((dialog->GetListBox().*c.icon)(0).CenterPoint());
        EXPECT_EQ(frameWnd->GetCurrentTool(), CHyperView::ToolSelect) << c.name;
        EXPECT_TRUE(Modified()) << c.name;
        // In both the hide and the lock case, the border reports itself locked.
        EXPECT_TRUE(border->IsLocked()) << c.name;
        // A second click on the same icon turns it back, so the lock case starts from a visible
        // layer and the loop ends with layer 0 visible and unlocked.
        Click((dialog->GetListBox().*c.icon)(0).CenterPoint());
    }
    // Clicks on the icons leave row 0 selected.
    EXPECT_EQ(list.GetSelectedRow(), 0);
    Click(dialog->GetListBox().VisibleIconRect(0).CenterPoint());
    // One click on the visible icon hides layer 0, and the border then reports itself not visible.
    EXPECT_FALSE(border->IsVisible()) << "objects of a hidden layer are neither drawn nor hit";
}

TEST_F(LayersTest, DeletingALayerMovesItsObjectsToTheStandardLayer)
{
    Command(CLayersDlg::CmdAddLayer);
    // The id of the added layer, in row 2, is read before it is deleted, and the border is placed
    // on that layer.
    const int id = layers->GetLayerItem(2)->GetId();
    auto* border = new CBorderOb;
    border->SetView(view);
    border->LayerID = id;
    view->GetObjects().InsertAt(0, border);
    dialog->GetListBox().SelectRow(2);
    // Answering No to the question leaves all three layers in place.
    UiTestHook::QueueMessageBoxAnswer(IDNO);
    Command(CLayersDlg::CmdDeleteLayer);
    EXPECT_EQ(layers->GetSize(), 3);
    // Answering Yes deletes the layer. Its border moves to layer 0 and the selection falls back to
    // row 0.
    UiTestHook::QueueMessageBoxAnswer(IDYES);
    Command(CLayersDlg::CmdDeleteLayer);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"<Standard>", "<Standard Noticelayer>"}));
    EXPECT_EQ(Entries(), Rows());
    EXPECT_EQ(border->LayerID, layers->GetLayerItem(0)->GetId());
    EXPECT_EQ(dialog->GetListBox().GetSelectedRow(), 0);
}

TEST_F(LayersTest, ArrowKeysReorderRowsAndTheListFollows)
{
    // The added layer lands in row 2, below both standard rows.
    Command(CLayersDlg::CmdAddLayer);
    const std::string added = Rows()[2];
    dialog->GetListBox().SelectRow(2);
    // Plain Up on row 2 moves the added layer above the notice layer. The selection follows to row
    // 1, and that row's layer becomes the current layer.
    dialog->GetListBox().SendMessage(WM_KEYDOWN, VK_UP);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"<Standard>", added, "<Standard Noticelayer>"}));
    EXPECT_EQ(Entries(), Rows());
    EXPECT_EQ(dialog->GetListBox().GetSelectedRow(), 1);
    EXPECT_EQ(layers->GetCurrentLayerId(), layers->GetLayerItem(1)->GetId()) << "the selected row is the current layer";
    dialog->GetListBox().SelectRow(0);
    // Up on row 0 changes nothing, so the standard layer stays first.
    dialog->GetListBox().SendMessage(WM_KEYDOWN, VK_UP);
    EXPECT_EQ(Entries(), Rows());
    EXPECT_EQ(Rows()[0], "<Standard>");
}

// Alt and an arrow move the row; the page's layers take the rows' order, as after a drag.
TEST_F(LayersTest, AltArrowKeysMoveThePagesLayersWithTheRows)
{
    Command(CLayersDlg::CmdAddLayer);
    const std::string added = Rows()[2];
    // The two orders a three-row list can take once the added layer moves.
    const std::vector<std::string> up{"<Standard>", added, "<Standard Noticelayer>"};
    const std::vector<std::string> down{"<Standard>", "<Standard Noticelayer>", added};
    const struct {
        UINT key;
        int from;
        std::vector<std::string> rows;
    } cases[] = {{VK_UP, 2, up}, {VK_DOWN, 1, down}, {VK_LEFT, 2, up}, {VK_RIGHT, 1, down}};
    for (const auto& c : cases) {
        dialog->GetListBox().SelectRow(c.from);
        // The flag is cleared in each case so Modified proves that case's own move.
        view->GetDocument()->SetModifiedFlag(FALSE);
        dialog->GetListBox().SendMessage(WM_SYSKEYDOWN, c.key);
        EXPECT_EQ(Rows(), c.rows) << c.key;
        EXPECT_EQ(Entries(), Rows()) << c.key;
        EXPECT_TRUE(Modified()) << c.key;
    }
    // A row at the end stays, and nothing changes.
    view->GetDocument()->SetModifiedFlag(FALSE);
    // The moved layer is now last, so Alt+Down leaves the page's order and the flag unchanged.
    dialog->GetListBox().SendMessage(WM_SYSKEYDOWN, VK_DOWN);
    EXPECT_EQ(Entries(), down);
    EXPECT_FALSE(Modified());
}

} // namespace
