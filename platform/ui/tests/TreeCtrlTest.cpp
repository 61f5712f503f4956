// The tree control: structure, navigation over visible items, states and check boxes,
// notifications with their codes, custom draw rectangles, label editing and dragging.
#include "ControlFixture.h"

#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/ImageList.h"
#include "platform/gdi/SysColors.h"
#include "platform/ui/TreeCtrl.h"

#include <algorithm>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Shared by the parent's window procedure and the tests. Custom draw goes into drawStages as stage
// plus rectangle, and every other notification code goes into codes in arrival order. The
// remaining fields choose what the procedure answers, or hold what the last label edit delivered.
struct TreeRecorder {
    std::vector<UINT> codes;
    std::vector<std::pair<DWORD, RECT>> drawStages;
    // Answer for CDDS_PREPAINT only; itemAnswer serves every later stage. With both left at
    // CDRF_DODEFAULT the tree asks nothing beyond the first stage, which NoItemStagesUnlessAsked
    // counts as one entry.
    LRESULT prePaintAnswer = CDRF_DODEFAULT;
    LRESULT itemAnswer = CDRF_DODEFAULT;
    // Returned as the LRESULT of TVN_SELCHANGING and TVN_ITEMEXPANDING respectively: true becomes
    // 1 and makes the tree refuse the change.
    bool refuseSelection = false;
    bool refuseExpansion = false;
    // Returned for TVN_ENDLABELEDIT: false keeps the item's old text, as the second edit in
    // LabelEditingAcceptsOrCancels shows.
    bool acceptLabel = true;
    std::string lastLabel;
    // Set when the edit ended with no text at all (Escape), so a cancelled edit can be told from
    // an accepted empty label.
    bool labelWasNull = false;
};
// A single global because treeParentProc is a plain window procedure with no context of its own;
// SetUp replaces it with a fresh value before each test.
TreeRecorder rec;

// Window procedure of the tree's parent: anything but WM_NOTIFY goes to DefWindowProc. Custom draw
// is kept apart from codes, so the exact code lists in TreeNotifications are not disturbed by
// painting.
LRESULT treeParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_NOTIFY)
        return DefWindowProc(hwnd, message, wParam, lParam);
    auto* nm = reinterpret_cast<NMHDR*>(lParam);
    if (nm->code == NM_CUSTOMDRAW) {
        auto* cd = reinterpret_cast<NMTVCUSTOMDRAW*>(lParam);
        // Recorded before answering, so drawStages keeps the order in which the tree asked, which
        // CustomDrawGetsEachVisibleRow indexes into.
        rec.drawStages.emplace_back(cd->nmcd.dwDrawStage, cd->nmcd.rc);
        return cd->nmcd.dwDrawStage == CDDS_PREPAINT ? rec.prePaintAnswer : rec.itemAnswer;
    }
    rec.codes.push_back(nm->code);
    switch (nm->code) {
    // A bool converts to 0 or 1, so refusal is the answer 1 and acceptance 0.
    case TVN_SELCHANGING: return rec.refuseSelection;
    case TVN_ITEMEXPANDING: return rec.refuseExpansion;
    case TVN_ENDLABELEDIT: {
        auto* info = reinterpret_cast<NMTVDISPINFO*>(lParam);
        // pszText must be checked before it is copied, since a std::string cannot be built from a
        // null pointer.
        rec.labelWasNull = info->item.pszText == nullptr;
        rec.lastLabel = info->item.pszText ? info->item.pszText : "";
        return rec.acceptLabel;
    }
    // All other codes, TVN_DELETEITEM and NM_CLICK among them, are only recorded and answered 0.
    default: return 0;
    }
}

// Each test first calls Build to make the tree under a 300 by 200 parent, then drives it and reads
// back rec and the tree's answers.
class TreeTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // Clears codes, draw stages and answers left by an earlier test, so refusals never carry
        // over.
        rec = TreeRecorder{};
        // The parent's handle is attached to m_parent so the tree can be created as its child;
        // TearDown detaches it again rather than destroying it.
        m_parent.Attach(MakeWatchingParent("TreeParent", treeParentProc, m_windows, RECT{0, 0, 300, 200}));
    }
    void TearDown() override
    {
        // The tree goes first, while its parent's window still exists.
        tree.DestroyWindow();
        m_parent.Detach();
        UiTest::TearDown();
    }

    // fruit (apple, pear (williams)), veg (leek)
    void Build(DWORD style = TVS_HASBUTTONS | TVS_LINESATROOT)
    {
        // 100 pixels of height with 16-pixel rows give six whole rows per page (100 / 16 = 6.25).
        // The scrolling tests and the custom draw rectangles at 16 * i depend on these two
        // numbers.
        ASSERT_TRUE(tree.Create(style | WS_CHILD | WS_VISIBLE, RECT{0, 0, 200, 100}, &m_parent, 12));
        tree.SetItemHeight(16);
        // Each InsertItem without a position appends at the end of its parent's children, root
        // when no parent is given. All items start collapsed.
        fruit = tree.InsertItem("fruit");
        apple = tree.InsertItem("apple", fruit);
        pear = tree.InsertItem("pear", fruit);
        williams = tree.InsertItem("williams", pear);
        veg = tree.InsertItem("veg");
        leek = tree.InsertItem("leek", veg);
        // Drops anything the insertions produced, so a test sees only the codes caused by its own
        // actions.
        rec.codes.clear();
    }

    // Walks from the top row shown through GetNextVisibleItem, so children of collapsed items are
    // skipped and a scrolled tree starts at its first shown row.
    std::vector<CString> VisibleTexts()
    {
        std::vector<CString> out;
        for (HTREEITEM i = tree.GetFirstVisibleItem(); i; i = tree.GetNextVisibleItem(i))
            out.push_back(tree.GetItemText(i));
        return out;
    }

    CWnd m_parent;
    CTreeCtrl tree;
    // Zero until Build fills them; tests that call Build with another style still get the same six
    // items.
    HTREEITEM fruit{}, apple{}, pear{}, williams{}, veg{}, leek{};
};

TEST_F(TreeTest, StructureAndSiblingNavigation)
{
    Build();
    EXPECT_EQ(tree.GetCount(), 6u);
    EXPECT_EQ(tree.GetRootItem(), fruit);
    EXPECT_EQ(tree.GetNextSiblingItem(fruit), veg);
    EXPECT_EQ(tree.GetPrevSiblingItem(veg), fruit);
    EXPECT_EQ(tree.GetChildItem(pear), williams);
    EXPECT_EQ(tree.GetParentItem(williams), pear);
    EXPECT_EQ(tree.GetParentItem(fruit), nullptr);
    EXPECT_TRUE(tree.ItemHasChildren(fruit));
    EXPECT_FALSE(tree.ItemHasChildren(apple));
    // TVI_FIRST puts aardvark ahead of fruit, making it the new root item.
    HTREEITEM first = tree.InsertItem("aardvark", TVI_ROOT, TVI_FIRST);
    EXPECT_EQ(tree.GetRootItem(), first);
    // TVI_SORT places banana alphabetically among fruit's children, between apple and pear. The
    // next insertion after apple then slips cherry between apple and banana.
    HTREEITEM sorted = tree.InsertItem("banana", fruit, TVI_SORT);
    EXPECT_EQ(tree.GetNextSiblingItem(apple), sorted);
    HTREEITEM after = tree.InsertItem("cherry", fruit, apple);
    EXPECT_EQ(tree.GetPrevSiblingItem(after), apple);
}

TEST_F(TreeTest, VisibleNavigationFollowsExpansion)
{
    Build();
    EXPECT_EQ(VisibleTexts(), (std::vector<CString>{"fruit", "veg"}));
    tree.Expand(fruit, TVE_EXPAND);
    tree.Expand(pear, TVE_EXPAND);
    EXPECT_EQ(VisibleTexts(), (std::vector<CString>{"fruit", "apple", "pear", "williams", "veg"}));
    EXPECT_EQ(tree.GetPrevVisibleItem(veg), williams);
    // fruit is expanded, so the toggle collapses it. pear stays expanded but hidden, and williams
    // then has no visible neighbours.
    tree.Expand(fruit, TVE_TOGGLE);
    EXPECT_EQ(VisibleTexts(), (std::vector<CString>{"fruit", "veg"}));
    EXPECT_EQ(tree.GetNextVisibleItem(williams), nullptr) << "hidden items have no visible neighbours";
    // EnsureVisible expands veg, leek's parent, which the next line checks.
    EXPECT_TRUE(tree.EnsureVisible(leek));
    EXPECT_TRUE(tree.GetItemState(veg, TVIS_EXPANDED));
}

TEST_F(TreeTest, DeletingForgetsTheSubtree)
{
    Build();
    tree.SelectItem(williams);
    // Deleting pear takes williams with it: two TVN_DELETEITEM codes, and the selection on
    // williams is gone.
    EXPECT_TRUE(tree.DeleteItem(pear));
    EXPECT_EQ(tree.GetCount(), 4u);
    EXPECT_EQ(tree.GetSelectedItem(), nullptr);
    EXPECT_FALSE(tree.DeleteItem(williams)) << "a deleted handle is refused";
    // A handle that was deleted answers an empty text.
    EXPECT_EQ(tree.GetItemText(williams), CString());
    std::vector<UINT> deletes(rec.codes.begin(), rec.codes.end());
    EXPECT_EQ(std::count(deletes.begin(), deletes.end(), TVN_DELETEITEM), 2);
    tree.DeleteAllItems();
    EXPECT_EQ(tree.GetCount(), 0u);
    EXPECT_EQ(tree.GetRootItem(), nullptr);
}

TEST_F(TreeTest, ItemAttributesAndCheckBoxes)
{
    Build(TVS_CHECKBOXES | TVS_HASBUTTONS);
    tree.SetItemData(apple, 77);
    tree.SetItemImage(apple, 3, 4);
    tree.SetItemText(apple, "crab apple");
    tree.SetItemState(apple, TVIS_BOLD, TVIS_BOLD);
    int image = 0, selected = 0;
    EXPECT_TRUE(tree.GetItemImage(apple, image, selected));
    EXPECT_EQ(image, 3);
    EXPECT_EQ(selected, 4);
    EXPECT_EQ(tree.GetItemData(apple), 77u);
    EXPECT_EQ(tree.GetItemText(apple), CString("crab apple"));
    EXPECT_EQ(tree.GetItemState(apple, TVIS_BOLD), TVIS_BOLD);
    EXPECT_FALSE(tree.GetCheck(apple));
    tree.SetCheck(apple);
    EXPECT_TRUE(tree.GetCheck(apple));
    // A click on the check box toggles it.
    tree.Expand(fruit, TVE_EXPAND);
    CRect row;
    ASSERT_TRUE(tree.GetItemRect(veg, &row, FALSE));
    UINT flags = 0;
    int x = 0;
    // The comma operator runs HitTest first and then tests its flags; x walks right along veg's
    // row until the point lies on the state icon (the check box).
    while (x < 100 && (tree.HitTest(CPoint(x, row.top + 4), &flags), !(flags & TVHT_ONITEMSTATEICON)))
        ++x;
    ASSERT_LT(x, 100);
    // A button press sent straight to the tree, at the check box found above, toggles the check.
    tree.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(row.top + 4)));
    EXPECT_TRUE(tree.GetCheck(veg));
}

// One parameter of TreeNotifications. name becomes the test's name, act runs on a freshly built
// tree, and codes is the exact sequence expected in rec.codes.
struct TreeAction {
    const char* name;
    std::function<void(CTreeCtrl&, HTREEITEM fruit, HTREEITEM veg)> act;
    std::vector<UINT> codes;
};

class TreeNotifications : public TreeTest, public ::testing::WithParamInterface<TreeAction> {};

// Whole vectors are compared, so an extra code, a missing one or a change of order all fail.
TEST_P(TreeNotifications, ReachTheParent)
{
    Build();
    GetParam().act(tree, fruit, veg);
    EXPECT_EQ(rec.codes, GetParam().codes);
}

// Scans the item's full row, three pixels below its top, from the left until HitTest reports a
// wanted flag, and returns that point packed as an LPARAM. When no point matches it returns 0, the
// point (0, 0).
LPARAM rowPoint(CTreeCtrl& tree, HTREEITEM item, UINT wanted)
{
    CRect row;
    tree.GetItemRect(item, &row, FALSE);
    UINT flags = 0;
    for (int x = 0; x < row.right; ++x)
        if (tree.HitTest(CPoint(x, row.top + 3), &flags), flags & wanted)
            return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(row.top + 3));
    return 0;
}

const std::vector<TreeAction> treeActions = {
    {"Select", [](CTreeCtrl& t, HTREEITEM, HTREEITEM veg) { t.SelectItem(veg); }, {TVN_SELCHANGING, TVN_SELCHANGED}},
    {"SelectSameAgainIsSilent", [](CTreeCtrl& t, HTREEITEM, HTREEITEM veg) { t.SelectItem(veg); rec.codes.clear(); t.SelectItem(veg); }, {}},
    {"Expand", [](CTreeCtrl& t, HTREEITEM fruit, HTREEITEM) { t.Expand(fruit, TVE_EXPAND); }, {TVN_ITEMEXPANDING, TVN_ITEMEXPANDED}},
    {"ClickOnLabel",
     [](CTreeCtrl& t, HTREEITEM, HTREEITEM veg) { t.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, rowPoint(t, veg, TVHT_ONITEMLABEL)); },
     {NM_SETFOCUS, NM_CLICK, TVN_SELCHANGING, TVN_SELCHANGED}},
    {"ClickOnButton",
     [](CTreeCtrl& t, HTREEITEM fruit, HTREEITEM) {
         // Focus is taken first and its codes cleared, so the button click is expected to bring
         // only the expansion pair, with no selection change.
         t.SetFocus();
         rec.codes.clear();
         t.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, rowPoint(t, fruit, TVHT_ONITEMBUTTON));
     },
     {TVN_ITEMEXPANDING, TVN_ITEMEXPANDED}},
    {"DoubleClickToggles",
     [](CTreeCtrl& t, HTREEITEM fruit, HTREEITEM) { t.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, rowPoint(t, fruit, TVHT_ONITEMLABEL)); },
     {NM_DBLCLK, TVN_ITEMEXPANDING, TVN_ITEMEXPANDED}},
    {"RightClickTakesTheFocus", [](CTreeCtrl& t, HTREEITEM, HTREEITEM) { t.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, 0); },
     {NM_SETFOCUS, NM_RCLICK}},
    {"KeyDown",
     [](CTreeCtrl& t, HTREEITEM fruit, HTREEITEM) {
         // fruit is selected first, so Down moves the caret to veg. TVN_KEYDOWN precedes the
         // selection pair.
         t.SelectItem(fruit);
         rec.codes.clear();
         t.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
     },
     {TVN_KEYDOWN, TVN_SELCHANGING, TVN_SELCHANGED}},
    {"KeyRightExpands",
     [](CTreeCtrl& t, HTREEITEM fruit, HTREEITEM) {
         t.SelectItem(fruit);
         rec.codes.clear();
         t.SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
     },
     {TVN_KEYDOWN, TVN_ITEMEXPANDING, TVN_ITEMEXPANDED}},
    {"DragStarts",
     [](CTreeCtrl& t, HTREEITEM, HTREEITEM veg) {
         // Adding to the packed LPARAM raises only x while x stays small: at + 30 is 30 pixels
         // right of the press on the same row. Only TVN_BEGINDRAG is expected once the moves pass
         // the drag distance.
         LPARAM at = rowPoint(t, veg, TVHT_ONITEMLABEL);
         t.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
         rec.codes.clear();
         t.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, at + 2);
         t.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, at + 20);
         t.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, at + 30);
     },
     {TVN_BEGINDRAG}},
};

// Names each instance after its action, for example
// Tree/TreeNotifications.ReachTheParent/DragStarts.
INSTANTIATE_TEST_SUITE_P(Tree, TreeNotifications, ::testing::ValuesIn(treeActions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TreeTest, TheParentCanRefuseSelectionAndExpansion)
{
    Build();
    rec.refuseSelection = true;
    // Nothing was selected before, so the refused change leaves no selection at all.
    EXPECT_FALSE(tree.SelectItem(veg));
    EXPECT_EQ(tree.GetSelectedItem(), nullptr);
    rec.refuseExpansion = true;
    EXPECT_FALSE(tree.Expand(fruit, TVE_EXPAND));
    EXPECT_FALSE(tree.GetItemState(fruit, TVIS_EXPANDED));
}

TEST_F(TreeTest, CollapsingMovesTheSelectionUp)
{
    Build();
    tree.Expand(fruit, TVE_EXPAND);
    tree.Expand(pear, TVE_EXPAND);
    tree.SelectItem(williams);
    // williams is hidden by the collapse, so the selection moves up to fruit, its collapsed
    // ancestor.
    tree.Expand(fruit, TVE_COLLAPSE);
    EXPECT_EQ(tree.GetSelectedItem(), fruit);
}

TEST_F(TreeTest, CustomDrawGetsEachVisibleRow)
{
    Build();
    tree.Expand(fruit, TVE_EXPAND);
    // CDRF_NOTIFYITEMDRAW asks for each row's stages and CDRF_NOTIFYPOSTPAINT for the closing one;
    // the item answer asks for each row's post-paint as well.
    rec.prePaintAnswer = CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
    rec.itemAnswer = CDRF_NOTIFYPOSTPAINT;
    rec.drawStages.clear();
    tree.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // fruit, apple, pear, veg: pre- and post-paint each, inside the whole-control stages.
    ASSERT_EQ(rec.drawStages.size(), 2u + 2 * 4);
    EXPECT_EQ(rec.drawStages.front().first, CDDS_PREPAINT);
    EXPECT_EQ(rec.drawStages.front().second.right, 200);
    EXPECT_EQ(rec.drawStages.back().first, CDDS_POSTPAINT);
    for (int i = 0; i < 4; ++i) {
        // Row i's pre-paint sits at index 1 + 2 * i. For pear, i = 2: index 5, top 32, bottom 48.
        const auto& pre = rec.drawStages[static_cast<size_t>(1 + 2 * i)];
        EXPECT_EQ(pre.first, CDDS_ITEMPREPAINT);
        EXPECT_EQ(pre.second.top, 16 * i);
        EXPECT_EQ(pre.second.bottom, 16 * i + 16);
        EXPECT_EQ(rec.drawStages[static_cast<size_t>(2 + 2 * i)].first, CDDS_ITEMPOSTPAINT);
    }
}

// The same label, plain and bold: the bold one is drawn heavier and its rectangle holds it.
TEST_F(TreeTest, BoldItemsAreDrawnAndMeasuredBold)
{
    Build();
    // Both labels are appended after veg, so collapsed they take rows three and four and lie at
    // the same indent.
    HTREEITEM plain = tree.InsertItem("Harvest"), bold = tree.InsertItem("Harvest");
    tree.SetItemState(bold, TVIS_BOLD, TVIS_BOLD);
    CRect plainRect, boldRect;
    ASSERT_TRUE(tree.GetItemRect(plain, &plainRect, TRUE));
    ASSERT_TRUE(tree.GetItemRect(bold, &boldRect, TRUE));
    EXPECT_EQ(boldRect.left, plainRect.left);
    EXPECT_GT(boldRect.Width(), plainRect.Width());

    // Painting into a 200 by 100 32-bit bitmap lets the test read back pixels without depending on
    // the screen.
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(200, 100, 1, 32, nullptr);
    memory.SelectObject(&bitmap);
    // WM_PAINT with a device context in wParam makes the tree paint into that context instead of
    // its window.
    auto paint = [&] { tree.SendMessage(WM_PAINT, reinterpret_cast<WPARAM>(memory.m_hDC), 0); };
    // Counts window-text pixels in the rectangle's rows, always out to boldRect.right. Both labels
    // are measured over the same, wider span, so a plain label is not cut short.
    auto inkIn = [&](const CRect& rect) {
        int ink = 0;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < boldRect.right; ++x)
                ink += memory.GetPixel(x, y) == ::GetSysColor(COLOR_WINDOWTEXT);
        return ink;
    };
    paint();
    const int plainInk = inkIn(plainRect), boldInk = inkIn(boldRect);
    EXPECT_GT(plainInk, 20);
    // Bold must carry over a fifth more ink: with 100 plain pixels it needs more than 120.
    EXPECT_GT(boldInk, plainInk + plainInk / 5);
    tree.SetItemState(bold, 0, TVIS_BOLD);
    paint();
    // The same text with the bold state cleared must draw exactly the same ink as the plain label.
    EXPECT_EQ(inkIn(boldRect), inkIn(plainRect)) << "plain again once the state is cleared";
}

TEST_F(TreeTest, NoItemStagesUnlessAsked)
{
    Build();
    rec.drawStages.clear();
    tree.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // With default answers the tree asks once, at CDDS_PREPAINT, and asks nothing per row.
    ASSERT_EQ(rec.drawStages.size(), 1u);
    EXPECT_EQ(rec.drawStages[0].first, CDDS_PREPAINT);
}

// Twelve rows, six to a page: the bar and the wheel move the first row shown, never past the last
// page, the bar's thumb follows, and a label being edited ends where it stands.
TEST_F(TreeTest, TheTreeScrollsByItsBarAndTheWheel)
{
    // Expanding fruit, pear and veg shows six rows; r1 to r6 add six more, twelve in all, against
    // a six-row page.
    Build(TVS_EDITLABELS | TVS_HASBUTTONS | WS_VSCROLL);
    for (HTREEITEM item : {fruit, pear, veg})
        tree.Expand(item, TVE_EXPAND);
    for (const char* text : {"r1", "r2", "r3", "r4", "r5", "r6"})
        tree.InsertItem(text);
    CEdit* edit = tree.EditLabel(apple);
    ASSERT_NE(edit, nullptr);
    edit->SetWindowText("crab apple");
    struct Step {
        UINT message;
        WPARAM wParam;
        const char* first;
    };
    // Rows are indexed from fruit 0 to r6 11, and the last page starts at index 6, r1. The line
    // down goes from 0 to 1 (apple, already relabelled). The page down would reach 7 but stops at
    // 6. The wheel notch up goes back three rows to williams (3). SB_TOP, SB_BOTTOM and a thumb at
    // 2 give fruit, r1 and pear.
    const Step steps[] = {{WM_VSCROLL, SB_LINEDOWN, "crab apple"}, {WM_VSCROLL, SB_PAGEDOWN, "r1"},
                          {WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), "williams"},
                          {WM_VSCROLL, SB_TOP, "fruit"},      {WM_VSCROLL, SB_BOTTOM, "r1"},
                          {WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 2), "pear"}};
    for (const Step& step : steps) {
        tree.SendMessage(step.message, step.wParam, 0);
        tree.UpdateWindow();
        EXPECT_EQ(tree.GetItemText(tree.GetFirstVisibleItem()), CString(step.first)) << step.message;
    }
    // The first scroll ended the edit with its typed text kept, because acceptLabel is still true.
    EXPECT_EQ(tree.GetEditControl(), nullptr);
    EXPECT_EQ(tree.GetItemText(apple), CString("crab apple"));
    SCROLLINFO bar{sizeof bar, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
    ::GetScrollInfo(tree.m_hWnd, SB_VERT, &bar);
    // nMax is the row count less one (12 - 1), the page is six rows, and the position follows the
    // last thumb step.
    EXPECT_EQ(bar.nMax, 11);
    EXPECT_EQ(bar.nPage, 6u);
    EXPECT_EQ(bar.nPos, 2);
}

// A tree made without a bar shows one once its rows run past its edge, and loses it when they fit
// again, going back to its first row.
TEST_F(TreeTest, TheBarShowsWhileTheRowsRunPastTheEdge)
{
    Build();
    const auto barShown = [this] {
        tree.UpdateWindow();
        return (tree.GetStyle() & WS_VSCROLL) != 0;
    };
    for (HTREEITEM item : {fruit, pear, veg})
        tree.Expand(item, TVE_EXPAND);
    // Exactly six rows fit the six-row page, so no bar is shown yet.
    EXPECT_FALSE(barShown()) << "six rows fill the page";
    tree.InsertItem("r1");
    tree.InsertItem("r2");
    ASSERT_TRUE(barShown());
    SCROLLINFO bar{sizeof bar, SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
    tree.GetScrollInfo(SB_VERT, &bar);
    // Eight rows: nMax 8 - 1 = 7. SB_BOTTOM then puts row 8 - 6 = 2, pear, at the top.
    EXPECT_EQ(bar.nMax, 7);
    EXPECT_EQ(bar.nPage, 6u);
    tree.SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(tree.GetItemText(tree.GetFirstVisibleItem()), CString("pear"));
    // Collapsed, the tree shows fruit, veg, leek, r1 and r2: five rows fit, so the bar goes and
    // fruit is the top row again.
    tree.Expand(fruit, TVE_COLLAPSE);
    EXPECT_FALSE(barShown());
    EXPECT_EQ(tree.GetFirstVisibleItem(), fruit);
}

TEST_F(TreeTest, LabelEditingAcceptsOrCancels)
{
    Build(TVS_EDITLABELS | TVS_HASBUTTONS);
    CEdit* edit = tree.EditLabel(veg);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(tree.GetEditControl(), edit);
    EXPECT_EQ(::GetFocus(), edit->m_hWnd);
    edit->SetWindowText("greens");
    // Return ends the edit and sends the typed text in TVN_ENDLABELEDIT; the tree keeps it only if
    // the parent answers true.
    edit->SendMessage(WM_KEYDOWN, VK_RETURN);
    EXPECT_EQ(tree.GetEditControl(), nullptr);
    EXPECT_EQ(rec.lastLabel, "greens");
    EXPECT_EQ(tree.GetItemText(veg), CString("greens"));

    rec.acceptLabel = false;
    edit = tree.EditLabel(veg);
    ASSERT_NE(edit, nullptr);
    edit->SetWindowText("refused");
    edit->SendMessage(WM_KEYDOWN, VK_RETURN);
    EXPECT_EQ(tree.GetItemText(veg), CString("greens"));

    rec.acceptLabel = true;
    edit = tree.EditLabel(veg);
    ASSERT_NE(edit, nullptr);
    edit->SetWindowText("escaped");
    // Escape ends the edit with a null text, and the label stays as it was.
    edit->SendMessage(WM_KEYDOWN, VK_ESCAPE);
    EXPECT_TRUE(rec.labelWasNull);
    EXPECT_EQ(tree.GetItemText(veg), CString("greens"));
    // Each EditLabel call sent one TVN_BEGINLABELEDIT, whether the edit was later kept or not.
    EXPECT_EQ(std::count(rec.codes.begin(), rec.codes.end(), TVN_BEGINLABELEDIT), 3);
}

TEST_F(TreeTest, DeletingTheEditedItemEndsTheEdit)
{
    Build(TVS_EDITLABELS);
    ASSERT_NE(tree.EditLabel(leek), nullptr);
    // Deleting veg also deletes leek, whose label is being edited, and that ends the edit.
    tree.DeleteItem(veg);
    EXPECT_EQ(tree.GetEditControl(), nullptr);
}

TEST_F(TreeTest, HitTestAndDragImage)
{
    Build();
    UINT flags = 0;
    // x 150 is in fruit's row (y 0 to 16) but right of its label, so the flag is TVHT_ONITEMRIGHT.
    EXPECT_EQ(tree.HitTest(CPoint(150, 5), &flags), fruit);
    EXPECT_EQ(flags, TVHT_ONITEMRIGHT);
    // Collapsed, only two rows are shown, so y 90 in the client area hits no item.
    EXPECT_EQ(tree.HitTest(CPoint(5, 90), &flags), nullptr);
    EXPECT_EQ(flags, TVHT_NOWHERE);
    tree.HitTest(CPoint(5, 500), &flags);
    EXPECT_EQ(flags, TVHT_BELOW);
    CImageList* image = tree.CreateDragImage(veg);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetImageCount(), 1);
    // The caller owns the returned image list and deletes it.
    delete image;
    EXPECT_EQ(tree.CreateDragImage(nullptr), nullptr);
}

TEST_F(TreeTest, SortChildrenByCallback)
{
    Build();
    HTREEITEM a = tree.InsertItem("x", veg);
    tree.SetItemData(a, 1);
    tree.SetItemData(leek, 5);
    // The callback gets each item's data: 1 - 5 = -4 places the new item before leek.
    TVSORTCB sort{veg, [](LPARAM x, LPARAM y, LPARAM) { return static_cast<int>(x - y); }, 0};
    EXPECT_TRUE(tree.SortChildrenCB(&sort));
    EXPECT_EQ(tree.GetChildItem(veg), a);
}

TEST_F(TreeTest, TreeMessagesReachTheItems)
{
    Build();
    CImageList images;
    images.Create(16, 16, ILC_MASK, 2, 0);
    EXPECT_EQ(tree.SendMessage(TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(images.GetSafeHandle())), 0);
    EXPECT_EQ(tree.SendMessage(TVM_GETIMAGELIST, TVSIL_NORMAL), reinterpret_cast<LRESULT>(images.GetSafeHandle()));
    // -1 is the answer while the tree uses the system colour.
    EXPECT_EQ(tree.SendMessage(TVM_GETBKCOLOR), -1) << "system colours until one is set";
    tree.SendMessage(TVM_SETBKCOLOR, 0, RGB(1, 2, 3));
    EXPECT_EQ(tree.SendMessage(TVM_GETBKCOLOR), static_cast<LRESULT>(RGB(1, 2, 3)));
    EXPECT_EQ(tree.SendMessage(TVM_GETNEXTITEM, TVGN_ROOT), reinterpret_cast<LRESULT>(fruit));
    EXPECT_TRUE(tree.SendMessage(TVM_SELECTITEM, TVGN_DROPHILITE, reinterpret_cast<LPARAM>(veg)));
    EXPECT_EQ(tree.GetDropHilightItem(), veg);
    // Deleting leek, a child of veg, leaves veg's drop highlight in place, and the count drops
    // from 6 to 5.
    EXPECT_TRUE(tree.SendMessage(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(leek)));
    EXPECT_EQ(tree.SendMessage(TVM_GETCOUNT), 5);
    EXPECT_EQ(tree.GetDropHilightItem(), veg);
}

TEST_F(TreeTest, TreeMessagesWorkWithoutATreeObject)
{
    AfxRegisterControlClasses();
    // A tree window made without any CTreeCtrl wrapping it still answers tree messages, here with
    // an empty tree.
    HWND plain = CreateWindowEx(0, WC_TREEVIEW, "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, m_parent.m_hWnd, nullptr,
                                nullptr, nullptr);
    m_windows.push_back(plain);
    EXPECT_EQ(SendMessage(plain, TVM_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(SendMessage(plain, TVM_GETNEXTITEM, TVGN_ROOT, 0), 0);
    // After the messages no permanent wrapper object remains for the window.
    EXPECT_EQ(CWnd::FromHandlePermanent(plain), nullptr) << "the borrowed object is gone again";
}

} // namespace

namespace {

// What the tree answers and draws while one item is the drop target: the mark is the item's
// state, moves with the target and goes when the target is cleared or the item deleted.
struct DropStep {
    const char* name;
    std::function<void(CTreeCtrl&, HTREEITEM apple, HTREEITEM veg)> act;
    // Nonzero means the step expects that item to report TVIS_DROPHILITED.
    int markedApple; // TVIS_DROPHILITED answered for apple
    int markedVeg;
};

} // namespace

TEST_F(TreeTest, TheDropTargetIsAStateOfItsItem)
{
    Build();
    tree.Expand(fruit, TVE_EXPAND);
    // The steps act on one tree in turn, so each expectation includes the effect of the steps
    // before it.
    const DropStep steps[] = {
        {"none yet", [](CTreeCtrl&, HTREEITEM, HTREEITEM) {}, 0, 0},
        {"apple marked", [](CTreeCtrl& t, HTREEITEM a, HTREEITEM) { t.SelectDropTarget(a); }, 1, 0},
        {"moved to veg", [](CTreeCtrl& t, HTREEITEM, HTREEITEM v) { t.SelectDropTarget(v); }, 0, 1},
        {"by message", [](CTreeCtrl& t, HTREEITEM a, HTREEITEM) {
             t.SendMessage(TVM_SELECTITEM, TVGN_DROPHILITE, reinterpret_cast<LPARAM>(a)); }, 1, 0},
        {"cleared", [](CTreeCtrl& t, HTREEITEM, HTREEITEM) { t.SelectDropTarget(nullptr); }, 0, 0},
    };
    for (const DropStep& step : steps) {
        SCOPED_TRACE(step.name);
        step.act(tree, apple, veg);
        EXPECT_EQ(tree.GetItemState(apple, TVIS_DROPHILITED), step.markedApple ? TVIS_DROPHILITED : 0u);
        EXPECT_EQ(tree.GetItemState(veg, TVIS_DROPHILITED), step.markedVeg ? TVIS_DROPHILITED : 0u);
        // The state mask asks for both drop and selection bits; only the drop bit is compared, and
        // it must match what GetItemState answered.
        TVITEM item{TVIF_STATE, apple, 0, TVIS_DROPHILITED | TVIS_SELECTED, nullptr, 0, 0, 0, 0, 0};
        ASSERT_TRUE(tree.GetItem(&item));
        EXPECT_EQ(item.state & TVIS_DROPHILITED, step.markedApple ? TVIS_DROPHILITED : 0u);
        // The item expected from GetDropHilightItem is apple when apple is marked, else veg when
        // veg is marked, else null.
        EXPECT_EQ(tree.GetDropHilightItem(), step.markedApple ? apple : step.markedVeg ? veg : nullptr);
    }
}

// Painted with the selection on fruit and the drop target on veg: veg alone shows the
// highlight, so the user sees where the item goes.
TEST_F(TreeTest, TheDropTargetAloneIsDrawnHighlighted)
{
    Build();
    tree.SelectItem(fruit);
    // Focus and a selection on fruit would draw fruit highlighted; the drop target on veg must
    // take that highlight away.
    tree.SetFocus();
    tree.SelectDropTarget(veg);
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(200, 100, 1, 32, nullptr);
    memory.SelectObject(&bitmap);
    tree.SendMessage(WM_PAINT, reinterpret_cast<WPARAM>(memory.m_hDC), 0);
    const auto highlighted = [&](HTREEITEM item) {
        CRect label;
        tree.GetItemRect(item, &label, TRUE);
        // Samples two pixels inside the label's right edge at mid height, where the highlight fill
        // shows between the letters.
        return memory.GetPixel(label.right - 2, label.CenterPoint().y) == ::GetSysColor(COLOR_HIGHLIGHT);
    };
    EXPECT_TRUE(highlighted(veg));
    EXPECT_FALSE(highlighted(fruit));
    tree.SelectDropTarget(nullptr);
    tree.SendMessage(WM_PAINT, reinterpret_cast<WPARAM>(memory.m_hDC), 0);
    // Once the target is cleared, fruit's selection is drawn highlighted again.
    EXPECT_TRUE(highlighted(fruit));
    EXPECT_FALSE(highlighted(veg));
}

// The picture of a dragged item holds its icon left of its label; what lies around the
// letters is the list's see-through colour.
TEST_F(TreeTest, TheDragImageShowsTheIconAndTheLabel)
{
    Build();
    CImageList icons;
    icons.Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 0);
    CBitmap red;
    red.CreateBitmap(16, 16, 1, 32, nullptr);
    {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap* old = dc.SelectObject(&red);
        dc.FillSolidRect(0, 0, 16, 16, RGB(255, 0, 0));
        dc.SelectObject(old);
    }
    // Black marks the see-through colour, and none of the red icon is black, so the whole icon
    // stays opaque.
    icons.Add(&red, RGB(0, 0, 0));
    tree.SetImageList(&icons, TVSIL_NORMAL);
    CRect label;
    tree.GetItemRect(veg, &label, TRUE);
    std::unique_ptr<CImageList> image(tree.CreateDragImage(veg));
    ASSERT_NE(image, nullptr);
    int width = 0, height = 0;
    ASSERT_TRUE(ImageList_GetIconSize(image->GetSafeHandle(), &width, &height));
    // The picture is the 16-pixel icon followed by the label's width.
    EXPECT_EQ(width, 16 + label.Width());
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(width, height, 1, 32, nullptr);
    memory.SelectObject(&bitmap);
    // Green is filled first, so every pixel the transparent draw leaves alone stays green.
    memory.FillSolidRect(0, 0, width, height, RGB(0, 255, 0));
    ImageList_Draw(image->GetSafeHandle(), 0, memory.m_hDC, 0, 0, ILD_TRANSPARENT);
    EXPECT_EQ(memory.GetPixel(8, height / 2), RGB(255, 0, 0)) << "the icon";
    EXPECT_EQ(memory.GetPixel(width - 1, 0), RGB(0, 255, 0)) << "no box around the label";
    int letters = 0;
    // Counts window-text pixels to the right of the icon; more than five shows letters were drawn.
    for (int x = 16; x < width; ++x)
        for (int y = 0; y < height; ++y)
            letters += memory.GetPixel(x, y) == ::GetSysColor(COLOR_WINDOWTEXT);
    EXPECT_GT(letters, 5);
}

namespace {

// The tree's items, as the rules below see them. An item a rule expects is told as its
// distance from the item found, 0 when they are the same.
struct TreeItems {
    HTREEITEM fruit, apple, pear, williams, veg, leek;
};

// One checked behaviour: Build uses style, act runs on the fresh tree, and query's LRESULT must
// equal expected.
struct TreeRule {
    const char* name;
    DWORD style;
    std::function<void(CTreeCtrl&, const TreeItems&)> act;
    std::function<LRESULT(CTreeCtrl&, const TreeItems&)> query;
    LRESULT expected;
};

// Counts how often a code was heard since Build cleared rec.codes.
// ExpandingTheExpandedTellsNothing expects 1 after two expansions, because the second expansion
// sends nothing.
LRESULT heardCode(UINT code) { return std::count(rec.codes.begin(), rec.codes.end(), code); }
// Turns a handle into a number, so a query can answer the difference of two handles or a null
// handle as 0.
LRESULT asResult(HTREEITEM item) { return reinterpret_cast<LRESULT>(item); }

// CheckBoxesStartUnchecked expects state image 1, the unchecked box. The rules that read
// TVGN_CARET expect a single selection that moves, and a drop target that leaves the caret in
// place.
constexpr DWORD kPlainTree = TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT;

// The messages, styles, states and notifications the project, marker and catalogue trees rely
// on, each as the desktop's tree answers it.
const std::vector<TreeRule> treeRules = {
    {"CaretSelects", kPlainTree, [](CTreeCtrl& t, const TreeItems& i) { t.Select(i.veg, TVGN_CARET); },
     [](CTreeCtrl& t, const TreeItems& i) { return LRESULT(t.GetItemState(i.veg, TVIS_SELECTED)); }, TVIS_SELECTED},
    {"CaretMoveIsTold", kPlainTree, [](CTreeCtrl& t, const TreeItems& i) { t.Select(i.veg, TVGN_CARET); },
     [](CTreeCtrl&, const TreeItems&) { return heardCode(TVN_SELCHANGED); }, 1},
    {"CaretMovesTheSelectionOff", kPlainTree,
     [](CTreeCtrl& t, const TreeItems& i) { t.Select(i.veg, TVGN_CARET); t.Select(i.fruit, TVGN_CARET); },
     [](CTreeCtrl& t, const TreeItems& i) { return LRESULT(t.GetItemState(i.veg, TVIS_SELECTED)); }, 0},
    {"ToggleExpands", kPlainTree, [](CTreeCtrl& t, const TreeItems& i) { t.Expand(i.fruit, TVE_TOGGLE); },
     [](CTreeCtrl& t, const TreeItems& i) { return LRESULT(t.GetItemState(i.fruit, TVIS_EXPANDED)); }, TVIS_EXPANDED},
    {"ToggleTwiceCollapses", kPlainTree,
     [](CTreeCtrl& t, const TreeItems& i) { t.Expand(i.fruit, TVE_TOGGLE); t.Expand(i.fruit, TVE_TOGGLE); },
     [](CTreeCtrl& t, const TreeItems& i) { return LRESULT(t.GetItemState(i.fruit, TVIS_EXPANDED)); }, 0},
    {"ExpansionIsTold", kPlainTree, [](CTreeCtrl& t, const TreeItems& i) { t.Expand(i.fruit, TVE_EXPAND); },
     [](CTreeCtrl&, const TreeItems&) { return heardCode(TVN_ITEMEXPANDED); }, 1},
    {"ExpandingTheExpandedTellsNothing", kPlainTree,
     [](CTreeCtrl& t, const TreeItems& i) { t.Expand(i.fruit, TVE_EXPAND); t.Expand(i.fruit, TVE_EXPAND); },
     [](CTreeCtrl&, const TreeItems&) { return heardCode(TVN_ITEMEXPANDED); }, 1},
    {"BoldIsState", kPlainTree, [](CTreeCtrl& t, const TreeItems& i) { t.SetItemState(i.leek, TVIS_BOLD, TVIS_BOLD); },
     [](CTreeCtrl& t, const TreeItems& i) { return LRESULT(t.GetItemState(i.leek, TVIS_BOLD)); }, TVIS_BOLD},
    {"NextVisibleSkipsACollapsedBranch", kPlainTree, [](CTreeCtrl&, const TreeItems&) {},
     [](CTreeCtrl& t, const TreeItems& i) { return asResult(t.GetNextVisibleItem(i.fruit)) - asResult(i.veg); }, 0},
    {"NextVisibleEntersAnExpandedBranch", kPlainTree, [](CTreeCtrl& t, const TreeItems& i) { t.Expand(i.fruit, TVE_EXPAND); },
     [](CTreeCtrl& t, const TreeItems& i) { return asResult(t.GetNextVisibleItem(i.fruit)) - asResult(i.apple); }, 0},
    {"FirstVisibleScrolls", kPlainTree,
     [](CTreeCtrl& t, const TreeItems& i) { t.Expand(i.fruit, TVE_EXPAND); t.Select(i.pear, TVGN_FIRSTVISIBLE); },
     [](CTreeCtrl& t, const TreeItems& i) { return asResult(t.GetFirstVisibleItem()) - asResult(i.pear); }, 0},
    {"NoOwnBackground", kPlainTree, [](CTreeCtrl&, const TreeItems&) {},
     [](CTreeCtrl& t, const TreeItems&) { return t.SendMessage(TVM_GETBKCOLOR); }, -1},
    {"NoOwnTextColour", kPlainTree, [](CTreeCtrl&, const TreeItems&) {},
     [](CTreeCtrl& t, const TreeItems&) { return t.SendMessage(TVM_GETTEXTCOLOR); }, -1},
    {"CheckBoxesStartUnchecked", kPlainTree | TVS_CHECKBOXES, [](CTreeCtrl&, const TreeItems&) {},
     [](CTreeCtrl& t, const TreeItems& i) { return LRESULT(t.GetItemState(i.leek, TVIS_STATEIMAGEMASK)); },
     INDEXTOSTATEIMAGEMASK(1)},
    {"DropTargetByMessage", kPlainTree,
     [](CTreeCtrl& t, const TreeItems& i) { t.SendMessage(TVM_SELECTITEM, TVGN_DROPHILITE, asResult(i.veg)); },
     [](CTreeCtrl& t, const TreeItems& i) { return LRESULT(t.GetItemState(i.veg, TVIS_DROPHILITED)); },
     TVIS_DROPHILITED},
    {"DropTargetLeavesTheCaret", kPlainTree,
     [](CTreeCtrl& t, const TreeItems& i) { t.Select(i.fruit, TVGN_CARET); t.SelectDropTarget(i.veg); },
     [](CTreeCtrl& t, const TreeItems& i) { return asResult(t.GetSelectedItem()) - asResult(i.fruit); }, 0},
    {"DeletingTheDropTargetClearsIt", kPlainTree,
     [](CTreeCtrl& t, const TreeItems& i) { t.SelectDropTarget(i.veg); t.DeleteItem(i.veg); },
     [](CTreeCtrl& t, const TreeItems&) { return asResult(t.GetDropHilightItem()); }, 0},
    {"DeleteByMessageTellsTheParent", kPlainTree,
     [](CTreeCtrl& t, const TreeItems& i) { t.SendMessage(TVM_DELETEITEM, 0, asResult(i.leek)); },
     [](CTreeCtrl&, const TreeItems&) { return heardCode(TVN_DELETEITEM); }, 1},
};

} // namespace

// Each rule gets a new tree from Build and destroys it at the end, so the next Create starts
// clean. rec keeps its default answers, since no rule changes them.
TEST_F(TreeTest, EveryRuleTheProgramReliesOnHolds)
{
    for (const TreeRule& rule : treeRules) {
        SCOPED_TRACE(rule.name);
        Build(rule.style);
        const TreeItems items{fruit, apple, pear, williams, veg, leek};
        rule.act(tree, items);
        EXPECT_EQ(rule.query(tree, items), rule.expected);
        tree.DestroyWindow();
    }
}
