// Inserting objects with a tool: the rectangle the drag gives, the default size of a click,
// naming, layers, stacking, and the bad paths (Escape, leaving the window, a tool command
// while a drag runs) that must leave the page as it was.
#include "EditViewFixture.h"

#include "objects/HyperViewOb.h"
#include "objects/LayerFmt.h"
#include "objects/kinds/BorderGen.h"
#include "objects/kinds/RectGen.h"

#include <string>

namespace {

constexpr UINT kRectangle = CMyView::ToolRectangle;
constexpr UINT kSelect = CHyperView::ToolSelect;

// The rectangle tool inserts a CBorderGen. After the drag it is given the first name of its kind,
// takes the current layer and index 0, and is left selected. The drag records exactly one undo
// step, and the view goes back to ToolSelect.
TEST_F(EditViewTest, ADragWithTheRectangleToolInsertsANamedSelectedBorderAndFallsBackToSelect)
{
    PickTool(kRectangle);
    ASSERT_EQ(CurrentTool(), kRectangle);
    // Both corners lie on the grid step of 10, so snapping leaves them as they are and the
    // rectangle equals the drag.
    Drag({100, 100}, {300, 200});

    ASSERT_EQ(ObjectCount(), 1);
    EXPECT_EQ(Object(0)->GetRuntimeClass()->m_lpszClassName, CString("CBorderGen"));
    EXPECT_EQ(RectOf(0), CRect(100, 100, 300, 200));
    EXPECT_EQ(NameOf(0), CString("Border1"));
    EXPECT_EQ(Object(0)->LayerID, view->GetPageObject()->GetLayerList()->GetCurrentLayerId());
    // Index 0 is where the newest object stands in the list, which is why later tests read the
    // latest insertion as Object(0).
    EXPECT_EQ(view->GetCurrentIndex(), 0);
    EXPECT_TRUE(Object(0)->IsSelected());
    EXPECT_EQ(view->GetUndoCount(), 1);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(CurrentTool(), kSelect);
}

TEST_F(EditViewTest, TheFrameToolInsertsAFrameLabelledWithItsName)
{
    PickTool(CMyView::ToolFrame);
    Drag({100, 100}, {300, 200});
    ASSERT_EQ(ObjectCount(), 1);
    // The cast is checked before use, so a wrong class fails the test instead of crashing on
    // GetText.
    auto* frameObject = dynamic_cast<CRectGen*>(Object(0));
    ASSERT_NE(frameObject, nullptr);
    EXPECT_EQ(NameOf(0), CString("Frame1"));
    CString label;
    // A frame's text is set to its own name when it is created, so the label and NameOf(0) both
    // read Frame1.
    EXPECT_TRUE(frameObject->GetText(label));
    EXPECT_EQ(label, CString("Frame1"));
    EXPECT_EQ(CurrentTool(), kSelect);
}

TEST_F(EditViewTest, AClickOrATinyDragGivesTheDefaultSizeCentredOnThePressAndSnapped)
{
    // Worked cases. (55,47) centred at 80 x 80 gives (15,7)-(95,87), which snaps to
    // (20,10)-(100,90). A drag of 2 x 1 from (100,100) still counts as a click, giving
    // (60,60)-(140,140). (3,3) would give (-37,-37), so the margin pushes it to (10,10)-(90,90).
    struct Case {
        POINT press;
        POINT release;
        CRect expected;
    };
    // 80 x 80 by default, the grid step is 10 and the page margins keep 10 units free.
    const Case cases[] = {
        {{55, 47}, {55, 47}, CRect(20, 10, 100, 90)},
        {{100, 100}, {102, 101}, CRect(60, 60, 140, 140)},
        {{3, 3}, {3, 3}, CRect(10, 10, 90, 90)},
    };
    // Each case empties the page and resets the current index, so ObjectCount() and RectOf(0) see
    // only that case's object.
    for (const Case& c : cases) {
        view->GetObjects().DeleteAll();
        view->SetCurrentIndex(-1);
        PickTool(kRectangle);
        Drag(c.press, c.release, 1);
        ASSERT_EQ(ObjectCount(), 1) << c.press.x;
        EXPECT_EQ(RectOf(0), c.expected) << c.press.x << "," << c.press.y;
        EXPECT_EQ(CurrentTool(), kSelect);
    }
}

TEST_F(EditViewTest, EscapeDuringTheDragInsertsNothingAndRecordsNoStep)
{
    PickTool(kRectangle);
    Post(WM_LBUTTONDOWN, {100, 100}, MK_LBUTTON);
    Post(WM_MOUSEMOVE, {150, 150}, MK_LBUTTON);
    Post(WM_MOUSEMOVE, {200, 180}, MK_LBUTTON);
    // Escape is queued between the moves and the button-up, so it arrives while the drag is still
    // running. Pump then handles the whole sequence in order.
    PostKey(VK_ESCAPE);
    Post(WM_LBUTTONUP, {200, 180});
    Pump();
    EXPECT_EQ(ObjectCount(), 0);
    EXPECT_EQ(view->GetUndoCount(), 0);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(CurrentTool(), kSelect);
}

// The drag ends far left of and below the window. Insertion must still happen, with the rectangle
// kept inside the page. Only left and top are checked, because those are the sides the pointer
// left through.
TEST_F(EditViewTest, ADragThatLeavesTheWindowEndsWithAnObjectOnThePage)
{
    PickTool(kRectangle);
    Post(WM_LBUTTONDOWN, {100, 100}, MK_LBUTTON);
    Post(WM_MOUSEMOVE, {-400, 250}, MK_LBUTTON);
    Post(WM_MOUSEMOVE, {-900, 4000}, MK_LBUTTON);
    Post(WM_LBUTTONUP, {-900, 4000});
    Pump();
    ASSERT_EQ(ObjectCount(), 1);
    CRect page;
    view->GetPageRect(&page, TRUE);
    CRect rect = RectOf(0);
    EXPECT_GE(rect.left, page.left);
    EXPECT_GE(rect.top, page.top);
    EXPECT_EQ(view->GetUndoCount(), 1);
}

TEST_F(EditViewTest, AToolCommandDuringADragDoesNotStartASecondInsertion)
{
    PickTool(kRectangle);
    Post(WM_LBUTTONDOWN, {100, 100}, MK_LBUTTON);
    Post(WM_MOUSEMOVE, {200, 150}, MK_LBUTTON);
    ::PostMessage(frame->m_hWnd, WM_COMMAND, kRectangle, 0);
    Post(WM_MOUSEMOVE, {300, 200}, MK_LBUTTON);
    Post(WM_LBUTTONUP, {300, 200});
    Pump();
    ASSERT_EQ(ObjectCount(), 1);
    EXPECT_EQ(RectOf(0), CRect(100, 100, 300, 200));
    EXPECT_EQ(view->GetUndoCount(), 1);
    EXPECT_EQ(CurrentTool(), kSelect);
}

// Two drags name Border1 then Border2, and the newer one stands at index 0. Reloading the saved
// bytes restarts the counter, which then skips names on the page, so the next insertion becomes
// Border3.
TEST_F(EditViewTest, NamesCountPerKindAndALoadedPageStartsAgainSkippingNamesInUse)
{
    for (int i = 0; i < 2; ++i) {
        PickTool(kRectangle);
        Drag({100 + 100 * i, 300}, {180 + 100 * i, 380});
    }
    ASSERT_EQ(ObjectCount(), 2);
    EXPECT_EQ(NameOf(1), CString("Border1"));
    EXPECT_EQ(NameOf(0), CString("Border2"));

    LoadPage(PageBytes());
    ASSERT_EQ(ObjectCount(), 2);
    PickTool(kRectangle);
    Drag({400, 100}, {480, 180});
    ASSERT_EQ(ObjectCount(), 3);
    EXPECT_EQ(NameOf(0), CString("Border3"));
}

TEST_F(EditViewTest, LoadingNamesObjectsThatHaveNoNameAndMarksTheDocumentModified)
{
    // A name that is empty or only blanks counts as missing. The object already called Border1
    // keeps that name, and the two others take the next free numbers.
    AddBorder(CRect(10, 10, 60, 60))->Code = "";
    AddBorder(CRect(100, 10, 160, 60))->Code = " \t";
    AddBorder(CRect(200, 10, 260, 60))->Code = "Border1";
    const std::vector<BYTE> page = PageBytes();
    // Clearing the flag first shows that it is the load itself that marks the document modified.
    doc->SetModifiedFlag(FALSE);
    LoadPage(page);
    ASSERT_EQ(ObjectCount(), 3);
    EXPECT_EQ(NameOf(0), CString("Border1"));
    EXPECT_EQ(NameOf(1), CString("Border2"));
    EXPECT_EQ(NameOf(2), CString("Border3"));
    EXPECT_TRUE(doc->IsModified());

    // A second load of a page whose objects all have names must leave the flag unset.
    doc->SetModifiedFlag(FALSE);
    LoadPage(PageBytes());
    EXPECT_FALSE(doc->IsModified()) << "a page whose objects all have names loads unchanged";
}

TEST_F(EditViewTest, APageOfManyUnnamedObjectsNamesThemAllInOrder)
{
    constexpr int kCount = 400;
    for (int i = 0; i < kCount; ++i)
        AddBorder(CRect(i, 10, i + 20, 60))->Code = i == 7 ? "Border5" : "";
    LoadPage(PageBytes());
    ASSERT_EQ(ObjectCount(), kCount);
    int n = 0;
    for (int i = 0; i < kCount; ++i) {
        if (NameOf(i) == CString("Border5"))
            continue;
        // Worked: n runs 1, 2, 3, 4 and then jumps from 4 to 6, so the object after the fourth
        // unnamed one is Border6. The object holding Border5 is skipped by its name, not by its
        // index.
        n += n == 4 ? 2 : 1;  // the fifth name is taken
        EXPECT_EQ(NameOf(i), CString(("Border" + std::to_string(n)).c_str())) << i;
    }
}

TEST_F(EditViewTest, ClassesShowTheShortNameOfTheirTool)
{
    CString text;
    // A class with a tool shows the tool's short name; CBorderOb has none, so its class name comes
    // through unchanged.
    view->GetClassDisplayName(text, RUNTIME_CLASS(CBorderGen));
    EXPECT_EQ(text, CString("Rectangle"));
    view->GetClassDisplayName(text, RUNTIME_CLASS(CBorderOb));
    EXPECT_EQ(text, CString("CBorderOb"));
}

TEST_F(EditViewTest, MakingALockedLayerCurrentDropsTheSelectionAndTheTool)
{
    CLayerFmt* layers = view->GetPageObject()->GetLayerList();
    AddBorder(CRect(100, 100, 200, 200));
    Click({150, 150});
    ASSERT_EQ(view->GetCurrentIndex(), 0);
    PickTool(kRectangle);
    // This picks a layer other than the current one: index 1 when the current is 0, otherwise 0.
    // The page needs at least two layers.
    const int index = layers->GetCurrentIndex() == 0 ? 1 : 0;
    layers->GetLayerItem(index)->m_locked = 1;
    // The view is sent message 0x8211 with the locked layer's id in lParam. The checks that follow
    // show this makes that layer current and clears the selection and the tool.
    view->SendMessage(0x8211, 0, layers->GetLayerItem(index)->GetId());
    EXPECT_EQ(layers->GetCurrentIndex(), index);
    EXPECT_EQ(view->GetCurrentIndex(), -1);
    EXPECT_FALSE(Object(0)->IsSelected());
    EXPECT_EQ(CurrentTool(), kSelect);
    EXPECT_FALSE(view->IsCurrentLayerEditable());
}

TEST_F(EditViewTest, ANewObjectStandsBelowObjectsThatStayInFront)
{
    CHyperOb* front = AddBorder(CRect(10, 10, 60, 60));
    // The stay-in-front object is put at index 0 explicitly before the second border is added.
    front->m_stayInFront = TRUE;
    view->GetObjects().RemoveAt(0);
    view->GetObjects().InsertAt(0, front);
    AddBorder(CRect(100, 100, 160, 160));
    ASSERT_EQ(ObjectCount(), 2);
    EXPECT_EQ(Object(0), front);

    PickTool(kRectangle);
    Drag({200, 200}, {300, 300});
    ASSERT_EQ(ObjectCount(), 3);
    // The dragged border goes in below the stay-in-front object, at index 1, and the current index
    // follows it there.
    EXPECT_EQ(Object(0), front);
    EXPECT_EQ(RectOf(1), CRect(200, 200, 300, 300));
    EXPECT_EQ(view->GetCurrentIndex(), 1);
}

TEST_F(EditViewTest, ObjectsGoToTheCurrentLayerUnlessTheirOwnIsANoticeLayer)
{
    CLayerFmt* layers = view->GetPageObject()->GetLayerList();
    const int current = layers->GetCurrentLayerId();
    int noticeIndex = -1;
    // The loop stops at the first notice layer found.
    for (INT_PTR i = 0; i < layers->GetSize() && noticeIndex < 0; ++i)
        if (layers->GetLayerItem(i)->IsNoticeLayer())
            noticeIndex = static_cast<int>(i);
    ASSERT_GE(noticeIndex, 0) << "a new page has a notice layer";
    // The notice layer must not be current; otherwise the first border would land on it and the
    // default-layer check would prove nothing.
    ASSERT_NE(noticeIndex, layers->GetCurrentIndex());
    const int notice = layers->GetLayerItem(noticeIndex)->GetId();

    CHyperOb* ordinary = AddBorder(CRect(10, 10, 60, 60));
    EXPECT_EQ(ordinary->LayerID, current);
    auto* pasted = new CBorderGen;
    const CRect place(100, 100, 150, 150);
    pasted->Init(view, &place, TRUE);
    // A LayerID set before AddObject survives when it names a notice layer; the ordinary border
    // above instead got the current layer.
    pasted->LayerID = notice;
    ASSERT_TRUE(view->AddObject(pasted, FALSE, TRUE));
    EXPECT_EQ(pasted->LayerID, notice);

    layers->SetCurrentIndex(noticeIndex);
    PickTool(kRectangle);
    Drag({200, 200}, {300, 300});
    EXPECT_EQ(Object(0)->LayerID, notice);
}

TEST_F(EditViewTest, AnObjectOfAtMostOneUnitIsRefusedWithoutAStep)
{
    auto* dot = new CBorderGen;
    // The rectangle is 1 x 1. AddObject refuses it with FALSE, adds nothing and records no undo
    // step.
    const CRect tiny(5, 5, 6, 6);
    dot->Init(view, &tiny, TRUE);
    dot->SetRect(tiny);
    EXPECT_FALSE(view->AddObject(dot, TRUE, FALSE));
    EXPECT_EQ(ObjectCount(), 0);
    EXPECT_EQ(view->GetUndoCount(), 0);
}

TEST_F(EditViewTest, DeletingKeepsTheCurrentIndexOnItsObject)
{
    for (int i = 0; i < 3; ++i)
        AddBorder(CRect(10 + 60 * i, 10, 60 + 60 * i, 60));
    CHyperOb* current = Object(2);
    view->SetCurrentIndex(2);
    // Deleting an object before the current one moves the index down from 2 to 1, so it keeps
    // pointing at the same object. Deleting the current object sets the index to -1. Indices out
    // of range, 5 and -1, return FALSE.
    ASSERT_TRUE(view->DeleteObject(0));
    EXPECT_EQ(view->GetCurrentIndex(), 1);
    EXPECT_EQ(view->GetCurrentObject(), current);
    ASSERT_TRUE(view->DeleteObject(1));
    EXPECT_EQ(view->GetCurrentIndex(), -1);
    EXPECT_FALSE(view->DeleteObject(5));
    EXPECT_FALSE(view->DeleteObject(-1));
}

} // namespace
