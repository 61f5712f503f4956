// The view's side of property editing and its bookkeeping: the lists of a multi-selection,
// how often a selection change refills the properties dialog, groups kept whole, named and
// renumbered, and the zoom to a rectangle.
#include "EditViewFixture.h"

#include "View/ViewPropertyDialog.h"
#include "objects/GroupInfo.h"
#include "objects/HyperDrawOb.h"
#include "objects/HyperViewOb.h"
#include "objects/PropBasic.h"
#include "objects/PropColor.h"
#include "objects/PropNumber.h"
#include "objects/PropOb.h"
#include "objects/kinds/CircleGen.h"
#include "platform/ui/TestHook.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

// The name ids of the property rows the tests look up with Position.
constexpr UINT kLeft = 27136;
constexpr UINT kTop = 27138;
constexpr UINT kCode = 27142;
constexpr UINT kRotateAngle = 27049;
constexpr UINT kHatchStyle = 27041;
constexpr UINT kLineWidth = 27174;

// A dialog that only counts how often the view fills it; it owns what it is given.
class CountingDialog : public CViewPropertyDialog {
public:
    // Frees whatever list, lists and flags the dialog still holds when it goes.
    ~CountingDialog() override { DeleteProperties(); }

    // The window is a member that is never created, and CreateDialogWindow reports success without
    // making one. RunModal returns IDCANCEL at once, so the view can drive this dialog with no
    // window on screen.
    CWnd* GetDialogWindow() override { return &window; }
    BOOL CreateDialogWindow(CWnd*) override { return TRUE; }
    INT_PTR RunModal() override { return IDCANCEL; }
    void SetOwnerView(CWnd* view) override { owner = view; }
    CWnd* GetOwnerView() const override { return owner; }
    void SetModal(BOOL) override { }
    // Takes ownership of the single list and frees any multi lists held before.
    void SetProperties(CPropObArray* list, CHyperBaseOb*, LPCTSTR) override { Take(list, nullptr, nullptr); }
    // Takes ownership of the lists and of the flags array that goes with them, and frees a single
    // list held before.
    void SetMultiProperties(CPropListArray* newLists, BOOL* newFlags, CHyperObArray*, LPCTSTR) override
    {
        Take(nullptr, newLists, newFlags);
    }
    void SetPropertiesEx(CPropObArray* list, CHyperBaseOb*, CHyperBaseOb*, LPCTSTR) override
    {
        Take(list, nullptr, nullptr);
    }
    void DeleteProperties() override { Take(nullptr, nullptr, nullptr); }
    void ResetProperties(CPropObArray*) override { }
    CHyperBaseOb* GetOwnerObject() const override { return nullptr; }
    // The dialog counts as idle while it holds neither a single list nor multi lists.
    BOOL IsIdle() const override { return !single && !lists; }
    void SetCaptionText(const CString& text) override { caption = text; }
    CString GetCaptionText() const override { return caption; }
    void FillObjectCombo(const CObArray&, CHyperBaseOb*, int, BOOL) override { }
    void AddGroupEntry(int, BOOL) override { }
    // Each refill the view asks for is counted here; the tests read this count as the number of
    // fills.
    void RefreshPropertyList() override { ++fills; }
    void ReloadValues() override { }
    BOOL GetPinState() const override { return TRUE; }
    void SetPinState(BOOL) override { }
    BOOL GetDrillMulti() const override { return FALSE; }
    void SetDrillMulti(BOOL) override { }

    int fills = 0;
    CWnd window;
    CWnd* owner = nullptr;
    CString caption;
    CPropObArray* single = nullptr;
    CPropListArray* lists = nullptr;
    BOOL* flags = nullptr;

private:
    // Frees all three before storing the new ones, so each setter replaces everything. After any
    // call, at most one of single and lists is set. The flags are an array, so delete[] frees
    // them.
    void Take(CPropObArray* list, CPropListArray* newLists, BOOL* newFlags)
    {
        delete single;
        delete lists;
        delete[] flags;
        single = list;
        lists = newLists;
        flags = newFlags;
    }
};

class PropertiesTest : public EditViewTest {
protected:
    void SetUp() override
    {
        EditViewTest::SetUp();
        // A border 100 by 60 at (100, 100) and an ellipse 80 by 80 at (300, 100) do not overlap.
        // Both are deselected, so each test starts with an empty selection.
        border = AddBorder(CRect(100, 100, 200, 160));
        ellipse = new CCircleGen;
        CRect rect(300, 100, 380, 180);
        ellipse->Init(view, &rect, TRUE);
        ASSERT_TRUE(view->AddObject(ellipse, FALSE, TRUE));
        ellipse->Deselect(TRUE);
        view->ClearSelection(FALSE);
    }

    void TearDown() override
    {
        // The view holds only a borrowed pointer to the fixture's dialog. Clearing it before the
        // base teardown leaves the view nothing to reach while it is taken down.
        view->m_propertyDialog = nullptr;
        EditViewTest::TearDown();
    }

    void SelectPair(CHyperOb* first, CHyperOb* second)
    {
        // Builds the selection by hand: the first object becomes the current index and is selected
        // first, then the second. Both are added in that order, so the first stands at index 0.
        view->ClearSelection(FALSE);
        view->SetCurrentIndex(view->FindObjectIndex(first));
        first->Select(TRUE);
        second->Select(FALSE);
        view->GetSelection().Add(first);
        view->GetSelection().Add(second);
    }

    void SelectBoth() { SelectPair(border, ellipse); }

    CountingDialog* InstallDialog()
    {
        // Each call replaces the fixture's dialog and frees the one before. The view is then
        // pointed at the new one, whose count starts at zero.
        dialog = std::make_unique<CountingDialog>();
        view->m_propertyDialog = dialog.get();
        return dialog.get();
    }

    CHyperOb* border = nullptr;
    CHyperOb* ellipse = nullptr;
    std::unique_ptr<CountingDialog> dialog;
};

// Linear search for the first row with the id; -1 when the list lacks it, which the tests catch
// with ASSERT_GE.
INT_PTR Position(const CPropObArray& list, UINT id)
{
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        if (list.GetProp(i)->GetNameId() == id)
            return i;
    return -1;
}

TEST_F(PropertiesTest, TwoKindsShareOnlyTheirCommonPropertiesInOneOrder)
{
    SelectBoth();
    CPropListArray lists;
    // The caller owns the returned flags array, one flag per row of the first list. CompleteLists
    // then builds the other objects' lists.
    std::unique_ptr<BOOL[]> flags(view->BuildSelectionPropertyLists(&lists));
    lists.CompleteLists();
    ASSERT_EQ(lists.GetSize(), 2);
    const CPropObArray& first = *lists.GetList(0);
    const CPropObArray& second = *lists.GetList(1);
    ASSERT_EQ(first.GetSize(), second.GetSize());
    CPropObArray borderOnly;
    border->CollectProperties(borderOnly, TRUE);
    EXPECT_LT(first.GetSize(), borderOnly.GetSize()) << "the border's own properties are left out";
    for (INT_PTR i = 0; i < first.GetSize(); ++i) {
        EXPECT_EQ(first.GetProp(i)->GetNameId(), second.GetProp(i)->GetNameId()) << i;
        EXPECT_EQ(dynamic_cast<CPropBasic*>(first.GetProp(i)), nullptr) << "no event script in a multi-selection";
    }
    const INT_PTR left = Position(first, kLeft);
    const INT_PTR width = Position(first, kLineWidth);
    const INT_PTR code = Position(first, kCode);
    ASSERT_GE(left, 0);
    ASSERT_GE(width, 0);
    ASSERT_GE(code, 0);
    // The flags are indexed by row position in the first list: left differs (100 against 300),
    // while the pen width is shared.
    EXPECT_FALSE(flags[left]) << "the objects start at different places";
    EXPECT_TRUE(flags[width]) << "both draw with a pen of 1";
    EXPECT_FALSE(first.GetProp(code)->m_editable) << "one name cannot go to two objects";
}

// The rows each object of a selection holds, with whether its value is the first object's.
std::map<UINT, BOOL> RowsOf(CHyperView* view)
{
    // Only the first list is read, and it is not completed; the flags come from the build alone.
    CPropListArray lists;
    std::unique_ptr<BOOL[]> flags(view->BuildSelectionPropertyLists(&lists));
    std::map<UINT, BOOL> rows;
    for (INT_PTR j = 0; j < lists.GetList(0)->GetSize(); ++j)
        rows.emplace(lists.GetList(0)->GetProp(j)->GetNameId(), flags[j]);
    return rows;
}

// Every further object narrows the rows and clears the flags of the values it holds otherwise,
// wherever it stands in the selection: one that lacks rows before or after one that differs.
TEST_F(PropertiesTest, EveryObjectOfTheSelectionNarrowsTheRowsAndTheirFlags)
{
    // A second border with pen width 3 makes the width row differ. The ellipse's own rows are the
    // set that every shown row must lie in.
    CHyperOb* wide = AddBorder(CRect(100, 300, 200, 360));
    static_cast<CHyperDrawOb*>(wide)->PenWidth = 3;
    CPropObArray ellipseOwn;
    ellipse->CollectProperties(ellipseOwn, TRUE);
    const std::vector<CHyperOb*> orders[] = {{border, ellipse, wide}, {border, wide, ellipse}};
    std::map<UINT, BOOL> shown[2];
    for (int order = 0; order < 2; ++order) {
        view->ClearSelection(FALSE);
        // The selection is filled directly, with no current index set, so only the order in the
        // array changes between the two runs.
        for (CHyperOb* object : orders[order])
            view->GetSelection().Add(object);
        shown[order] = RowsOf(view);
        for (const auto& [id, same] : shown[order])
            EXPECT_GE(Position(ellipseOwn, id), 0) << "a row the ellipse lacks stayed: " << id;
        // Traced through the rows: left is 100, 300, 100 and top is 100, 100, 300, so both differ.
        // Width is 1, 1, 3 and differs. Hatch and rotation are equal in all three.
        const std::pair<UINT, BOOL> expected[] = {
            {kLeft, FALSE}, {kTop, FALSE}, {kLineWidth, FALSE}, {kHatchStyle, TRUE}, {kRotateAngle, TRUE}};
        for (const auto& [id, same] : expected) {
            ASSERT_TRUE(shown[order].count(id)) << order << " row " << id;
            EXPECT_EQ(shown[order][id], same) << order << " row " << id;
        }
    }
    EXPECT_EQ(shown[0], shown[1]) << "the same rows and flags in either order";
}

// Showing a selection needs the first object's editors alone: the others' are made, compared
// and deleted, and their objects hold no more than before until a value is written to them.
TEST_F(PropertiesTest, TheOtherObjectsListsWaitForAValueAndTheObjectsHoldNothingMeanwhile)
{
    SelectBoth();
    const CHyperOb::EditorRoom before = ellipse->GetEditorRoom();
    ASSERT_FALSE(before.rare || before.date) << "a new ellipse holds none";
    // The creation date's text is taken so that building the lists can be shown to leave it
    // unchanged.
    const CString created = ellipse->CreationDate.Text();
    CPropListArray lists;
    std::unique_ptr<BOOL[]> flags(view->BuildSelectionPropertyLists(&lists));
    // Before completion only the first object's list exists.
    EXPECT_EQ(lists.GetSize(), 1);
    EXPECT_FALSE(ellipse->GetEditorRoom().rare);
    EXPECT_FALSE(ellipse->GetEditorRoom().date);
    EXPECT_EQ(ellipse->CreationDate.Text(), created);

    // Completion builds the ellipse's list to the same length, and only then does the ellipse hold
    // editor room.
    lists.CompleteLists();
    ASSERT_EQ(lists.GetSize(), 2);
    EXPECT_EQ(lists.GetList(1)->GetSize(), lists.GetList(0)->GetSize());
    EXPECT_TRUE(ellipse->GetEditorRoom().rare) << "its editors point into it now";
}

// A linked editor the first list loses must not be reached through its partner later.
TEST_F(PropertiesTest, EditingARowWhosePartnerWasLeftOutTouchesNoFreedEditor)
{
    SelectBoth();
    CPropListArray lists;
    std::unique_ptr<BOOL[]> flags(view->BuildSelectionPropertyLists(&lists));
    lists.CompleteLists();
    // A width above 1 asks the linked style editor to go solid.
    int widths = 0;
    // Writes width 3 into each list's width row and reports the change. The count confirms that
    // every list held such a row and was reached.
    for (INT_PTR k = 0; k < lists.GetSize(); ++k) {
        auto* width = dynamic_cast<CLinePropWidth*>(lists.GetList(k)->GetProp(Position(*lists.GetList(k), kLineWidth)));
        ASSERT_NE(width, nullptr);
        width->m_edited = 3;
        width->OnValueChanged();
        ++widths;
    }
    EXPECT_EQ(widths, 2);
}

TEST_F(PropertiesTest, ASelectionChangeRefillsTheDialogOncePerBracket)
{
    struct Case {
        const char* what;
        BOOL force;
        int reports;
        bool changeSelection;
        int fills;
    };
    // Traced: two reports with a change give one fill. A changed selection with no report gives
    // none. A report with the same selection gives none unless forced, which gives one. Forced
    // with no report gives none.
    const Case cases[] = {
        {"two reports of a change", FALSE, 2, true, 1},
        {"nothing reported", FALSE, 0, true, 0},
        {"reported, selection as it was", FALSE, 1, false, 0},
        {"forced, selection as it was", TRUE, 1, false, 1},
        {"forced, nothing reported", TRUE, 0, false, 0},
    };
    for (const Case& c : cases) {
        // The selection is cleared before the new dialog is installed, because clearing refills
        // the dialog. That fill goes to the old dialog and stays out of this case's count.
        view->ClearSelection(FALSE);
        CountingDialog* counter = InstallDialog();
        view->BeginUpdate(c.force);
        if (c.changeSelection) {
            view->SetCurrentIndex(view->FindObjectIndex(ellipse));
            ellipse->Select(TRUE);
        }
        for (int i = 0; i < c.reports; ++i)
            view->NotifyChanged(FALSE);
        EXPECT_EQ(counter->fills, 0) << c.what << ": nothing before the bracket ends";
        view->EndUpdate();
        EXPECT_EQ(counter->fills, c.fills) << c.what;
    }
    CountingDialog* counter = InstallDialog();
    view->NotifyChanged(FALSE);
    view->NotifyChanged(FALSE);
    EXPECT_EQ(counter->fills, 2) << "outside a bracket every report refills";
}

TEST_F(PropertiesTest, ThePropertiesFollowTheSelectionIntoTheDialog)
{
    CountingDialog* counter = InstallDialog();
    // Selecting a single object hands the dialog a single list, with the left row among its rows.
    view->SelectOnly(view->FindObjectIndex(border));
    ASSERT_NE(counter->single, nullptr);
    EXPECT_GE(Position(*counter->single, kLeft), 0);
    SelectBoth();
    // The pair was selected by hand, so the report is what hands the dialog the multi lists;
    // completing them gives one list per object.
    view->NotifyChanged(FALSE);
    ASSERT_NE(counter->lists, nullptr);
    counter->lists->CompleteLists();
    EXPECT_EQ(counter->lists->GetSize(), 2);
    view->ClearSelection(FALSE);
    ASSERT_NE(counter->single, nullptr) << "the page's own properties";
    EXPECT_EQ(counter->lists, nullptr);
}

TEST_F(PropertiesTest, GroupsGetFreshIdsAndUniqueNames)
{
    CHyperOb* third = AddBorder(CRect(100, 300, 150, 350));
    CHyperOb* fourth = AddBorder(CRect(200, 300, 250, 350));
    CObArray first;
    first.Add(border);
    first.Add(ellipse);
    CObArray second;
    second.Add(third);
    second.Add(fourth);
    view->GroupObjects(first, FALSE);
    view->GroupObjects(second, FALSE);
    ASSERT_NE(border->GetOwnGroupInfo(), nullptr) << "the first member holds the record";
    ASSERT_NE(third->GetOwnGroupInfo(), nullptr);
    EXPECT_EQ(ellipse->GroupID, border->GroupID);
    EXPECT_NE(third->GroupID, border->GroupID);
    EXPECT_EQ(border->GetOwnGroupInfo()->Code, CString("Group") + std::to_string(border->GroupID).c_str());
    EXPECT_EQ(third->GetOwnGroupInfo()->Code, CString("Group") + std::to_string(third->GroupID).c_str());
    // The group rectangle is the union of the border (100, 100, 200, 160) and the ellipse (300,
    // 100, 380, 180): (100, 100, 380, 180).
    EXPECT_EQ(border->GetOwnGroupInfo()->m_rect, CRect(100, 100, 380, 180));
}

TEST_F(PropertiesTest, ClickingOneMemberSelectsTheWholeGroupWithItsHolderFirst)
{
    CObArray members;
    members.Add(border);
    members.Add(ellipse);
    view->GroupObjects(members, FALSE);
    // The point (340, 140) lies inside the ellipse only, yet the selection is the whole group with
    // the border first. The point (600, 500) hits nothing and clears it.
    Click({340, 140});
    ASSERT_EQ(view->GetSelection().GetSize(), 2);
    EXPECT_EQ(view->GetCurrentObject(), border) << "the holder is primary";
    EXPECT_EQ(view->GetSelection().GetAt(0), border);
    EXPECT_TRUE(ellipse->IsSelected());
    Click({600, 500});
    EXPECT_FALSE(border->IsSelected());
    EXPECT_FALSE(ellipse->IsSelected());
}

TEST_F(PropertiesTest, PastingTheSameGroupTwiceGivesTwoGroups)
{
    CObArray members;
    members.Add(border);
    members.Add(ellipse);
    view->GroupObjects(members, FALSE);
    const int original = border->GroupID;
    std::vector<int> pasted;
    for (int round = 0; round < 2; ++round) {
        view->ClearSelection(FALSE);
        // Each round clones the original pair, which still carries the original group id, so
        // renumbering must give a new id each round. The clones keep the holder's group record.
        CHyperOb* holder = border->Clone();
        CHyperOb* member = ellipse->Clone();
        for (CHyperOb* copy : {holder, member}) {
            copy->SetView(view);
            ASSERT_TRUE(view->AddObject(copy, FALSE, TRUE));
        }
        ASSERT_NE(holder->GetOwnGroupInfo(), nullptr);
        view->ClearSelection(FALSE);
        SelectPair(holder, member);
        CObArray pastedObjects;
        pastedObjects.Add(holder);
        pastedObjects.Add(member);
        view->RenumberPastedGroups(pastedObjects);
        EXPECT_EQ(holder->GroupID, member->GroupID);
        EXPECT_EQ(holder->GetOwnGroupInfo()->GroupID, holder->GroupID);
        EXPECT_EQ(holder->GetOwnGroupInfo()->Code, CString("Group") + std::to_string(holder->GroupID).c_str());
        pasted.push_back(holder->GroupID);
    }
    EXPECT_NE(pasted[0], original);
    EXPECT_NE(pasted[1], original);
    EXPECT_NE(pasted[0], pasted[1]);
}

TEST_F(PropertiesTest, DrillingIntoTheGroupShowsTheHoldersSharedPropertiesAndTheGroupsOwn)
{
    CObArray members;
    members.Add(border);
    members.Add(ellipse);
    view->GroupObjects(members, FALSE);
    SelectBoth();
    CountingDialog* counter = InstallDialog();
    // With 2 the dialog gets one list: the holder's rows for those ids it can create, in the
    // listed order, followed by the group record's own rows. With 1 it gets as many rows as the
    // ellipse has of its own.
    view->ShowObjectProperties(2);
    ASSERT_NE(counter->single, nullptr);
    // The holder lends those of these it has, in this order.
    std::vector<UINT> lent;
    for (UINT id : {27381u, 27390u, 27474u, 27477u, 27472u, 27473u, 27380u})
        if (std::unique_ptr<CPropOb> property{border->CreateProperty(id, TRUE)})
            lent.push_back(id);
    ASSERT_FALSE(lent.empty());
    CPropObArray own;
    border->GetOwnGroupInfo()->CollectProperties(own, TRUE);
    ASSERT_EQ(counter->single->GetSize(), static_cast<INT_PTR>(lent.size()) + own.GetSize());
    for (size_t i = 0; i < lent.size(); ++i)
        EXPECT_EQ(counter->single->GetProp(static_cast<INT_PTR>(i))->GetNameId(), lent[i]) << i;
    for (INT_PTR i = 0; i < own.GetSize(); ++i)
        EXPECT_EQ(counter->single->GetProp(static_cast<INT_PTR>(lent.size()) + i)->GetNameId(), own.GetProp(i)->GetNameId());

    view->ShowObjectProperties(1);
    ASSERT_NE(counter->single, nullptr);
    CPropObArray ellipseOwn;
    ellipse->CollectProperties(ellipseOwn, TRUE);
    EXPECT_EQ(counter->single->GetSize(), ellipseOwn.GetSize()) << "one member alone";
}

TEST_F(PropertiesTest, DuplicateNamesAreFixedOnlyWhenTheUserSaysYesAndSelectedEitherWay)
{
    // Both objects get the same name each round. After No the names stay equal, after Yes they
    // differ, and either way both end selected with the border current.
    for (int answer : {IDNO, IDYES}) {
        border->Code = "Twin";
        ellipse->Code = "Twin";
        CObArray twins;
        twins.Add(border);
        twins.Add(ellipse);
        UiTestHook::QueueMessageBoxAnswer(answer);
        view->ReportNameConflicts("\nTwin", twins);
        EXPECT_NE(UiTestHook::LastMessageBoxText().find("\nTwin"), std::string::npos);
        EXPECT_EQ(border->GetCode() != ellipse->GetCode(), answer == IDYES) << answer;
        EXPECT_EQ(view->GetCurrentObject(), border);
        EXPECT_EQ(view->GetSelection().GetSize(), 2);
        EXPECT_TRUE(ellipse->IsSelected());
    }
}

TEST_F(PropertiesTest, TheDefaultsOfNewObjectsAreOfferedByTheObjectDefaultsSwitch)
{
    const UINT ids[] = {27158, 27154, 27155, 27041, 27050, 27160, 27168, 27174, 27185};
    for (BOOL defaults : {FALSE, TRUE}) {
        view->m_useObjectDefaults = defaults;
        for (UINT id : ids) {
            std::unique_ptr<CPropOb> property(view->CreateFormatProperty(id));
            // These two ids are offered whatever the switch says; the rest only while it is on,
            // and the name row (kCode) never.
            const bool always = id == 27158 || id == 27154;
            EXPECT_EQ(property != nullptr, defaults || always) << id << " defaults " << defaults;
        }
    }
    EXPECT_EQ(view->CreateFormatProperty(27142), nullptr);
    // The background edits the page's colour while the switch is off, the default while on.
    view->m_useObjectDefaults = FALSE;
    // With the switch off, this editor writes the page object's colour.
    std::unique_ptr<CPropOb> page(view->CreateFormatProperty(27154));
    static_cast<CPropColor*>(page.get())->m_edited = RGB(1, 2, 3);
    page->Apply();
    EXPECT_EQ(view->GetPageObject()->Color, RGB(1, 2, 3));
    view->m_useObjectDefaults = TRUE;
    std::unique_ptr<CPropOb> width(view->CreateFormatProperty(27174));
    // With the switch on, the width editor writes the view's default pen width, and the 40 written
    // ends as 10.
    static_cast<CPropInt*>(width.get())->m_edited = 40;
    width->Apply();
    EXPECT_EQ(view->m_defaultPenWidth, 10) << "a default pen is 1 to 10 wide";
}

TEST_F(PropertiesTest, ZoomToTheClientRectangleStaysAtOneHundred)
{
    CRect client;
    view->GetClientRect(&client);
    view->ZoomToRect(client, nullptr);
    EXPECT_EQ(view->GetZoom(), 100);
    const double twice = 2.0;
    view->ZoomToRect(CRect(0, 0, 100, 100), &twice);
    EXPECT_EQ(view->GetZoom(), 200) << "floor(2 x 100 + 3) = 203, down to a multiple of 5";
}

TEST_F(PropertiesTest, TheFirstZoomOfAnUnmappedPageIsAnUndoStep)
{
    // A page with no scroll bars set: the first zoom sets them and records one undo step.
    view->GetPageObject()->ScrollBars = 0;
    const int before = view->GetUndoCount();
    view->SetZoom(150, nullptr);
    EXPECT_EQ(view->GetUndoCount(), before + 1);
    EXPECT_NE(view->GetPageObject()->ScrollBars, 0);
    EXPECT_EQ(view->GetZoom(), 150);
}

} // namespace
