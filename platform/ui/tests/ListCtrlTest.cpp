// The report list view: sorted insertion, item text and data, single selection with its
// notifications, clicks and keys, scrolling into view and the drawn rows.
#include "ControlFixture.h"

#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/ImageList.h"
#include "platform/ui/ListCtrl.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// One record for each WM_NOTIFY the list sends to its parent: the code, item, new state and
// subitem.
struct Sent {
    UINT code;
    int item;
    UINT newState;
    int subItem;
};
// Shared by all tests; SetUp and Build clear it, so each check sees only the notifications sent by
// the steps that follow.
std::vector<Sent> sent;

// Reads every WM_NOTIFY as an NMLISTVIEW, including NM_CLICK and NM_RCLICK, whose item field the
// tests then check.
LRESULT listParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_NOTIFY)
        return DefWindowProc(hwnd, message, wParam, lParam);
    const auto* nm = reinterpret_cast<const NMLISTVIEW*>(lParam);
    sent.push_back(Sent{nm->hdr.code, nm->iItem, nm->uNewState, nm->iSubItem});
    return 0;
}

// Single selection, ascending order and no header row, so insertion order becomes alphabetical and
// rows start at the top of the client area.
constexpr DWORD kListStyle = LVS_REPORT | LVS_SINGLESEL | LVS_SORTASCENDING | LVS_NOCOLUMNHEADER | WS_CHILD | WS_VISIBLE;

class ListCtrlTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        sent.clear();
        // Every test gets a fresh 300 by 200 parent; TearDown detaches the wrapper again after the
        // list is destroyed.
        m_parent.Attach(MakeWatchingParent("ListParent", listParentProc, m_windows, RECT{0, 0, 300, 200}));
    }
    void TearDown() override
    {
        // Destroys the list before the parent is detached.
        list.DestroyWindow();
        m_parent.Detach();
        UiTest::TearDown();
    }
    // Creates the list with id 21 and one 100-pixel column, then appends each word at the end; a
    // sort style overrides that position.
    void Build(DWORD style, std::vector<const char*> words, RECT rect = RECT{0, 0, 120, 80})
    {
        ASSERT_TRUE(list.Create(style, rect, &m_parent, 21));
        list.InsertColumn(0, "Word", LVCFMT_LEFT, 100);
        for (const char* w : words)
            list.InsertItem(list.GetItemCount(), w);
        // The insertions' notifications are dropped so that tests count only their own.
        sent.clear();
    }
    // Twenty-six rows, "aa" to "zz": more than a page.
    void BuildAlphabet()
    {
        // The strings must outlive the pointers in texts, so both vectors live until Build has
        // inserted them.
        std::vector<std::string> words;
        for (char c = 'a'; c <= 'z'; ++c)
            words.push_back(std::string(2, c));
        std::vector<const char*> texts;
        for (const auto& w : words)
            texts.push_back(w.c_str());
        Build(kListStyle, texts);
    }
    // Returns the centre of an item's label, used as a click point; EXPECT rather than ASSERT is
    // used because gtest's fatal assertions need a function returning void.
    POINT Centre(int item)
    {
        RECT r{};
        EXPECT_TRUE(list.GetItemRect(item, &r, LVIR_LABEL));
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // Walks the selected positions, so the indexes come back in list order.
    std::vector<int> Selected()
    {
        std::vector<int> items;
        for (POSITION pos = list.GetFirstSelectedItemPosition(); pos;)
            items.push_back(list.GetNextSelectedItem(pos));
        return items;
    }
    std::vector<UINT> Codes()
    {
        std::vector<UINT> codes;
        for (const Sent& s : sent)
            codes.push_back(s.code);
        return codes;
    }

    CWnd m_parent;
    CListCtrl list;
};

// Packs client coordinates into a mouse message's lParam; each is cut to its low 16 bits.
LPARAM at(POINT p) { return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)); }

TEST_F(ListCtrlTest, InsertionFollowsTheSortStyle)
{
    // Ascending order ignores case, "apple" before "Fig" before "pear"; descending reverses it;
    // without a sort style the items stay in insertion order.
    const struct {
        DWORD sort;
        std::vector<std::string> order;
    } cases[] = {{LVS_SORTASCENDING, {"apple", "Fig", "pear"}},
                 {LVS_SORTDESCENDING, {"pear", "Fig", "apple"}},
                 {0, {"pear", "apple", "Fig"}}};
    for (const auto& c : cases) {
        Build(LVS_REPORT | WS_CHILD | c.sort, {"pear", "apple", "Fig"});
        ASSERT_EQ(list.GetItemCount(), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(std::string(list.GetItemText(i, 0)), c.order[static_cast<size_t>(i)]) << c.sort;
        // Destroyed at the end of each pass so the next Build can create the list again with the
        // same id.
        list.DestroyWindow();
    }
}

TEST_F(ListCtrlTest, ItemsKeepSubItemsDataAndAreFound)
{
    // After sorting, the order is alpha, beta, gamma, so item 1 is "beta" and item 2 is "gamma".
    Build(kListStyle, {"beta", "alpha", "gamma"});
    // Subitem 2 is stored although there is only one column; subitem 1, never set, reads as empty.
    EXPECT_TRUE(list.SetItemText(1, 2, "third"));
    EXPECT_TRUE(list.SetItemData(2, 77));
    EXPECT_EQ(std::string(list.GetItemText(1, 2)), "third");
    EXPECT_EQ(std::string(list.GetItemText(1, 1)), "");
    EXPECT_EQ(list.GetItemData(2), 77u);
    // Index 3 is one past the last of three items, so this fails.
    EXPECT_FALSE(list.SetItemText(3, 0, "none"));
    char small[4] = {};
    // A 4-character buffer takes 3 characters and the terminator, and the count copied, 3, is
    // returned.
    EXPECT_EQ(list.GetItemText(2, 0, small, sizeof small), 3);
    EXPECT_STREQ(small, "gam");

    // An exact string search ignores case ("BETA" finds 1) but needs LVFI_PARTIAL to match a
    // prefix. LVFI_PARAM finds item 2 by its data 77. A start of 0 searches only after item 0, so
    // "alpha" there is not found.
    const struct {
        UINT flags;
        const char* text;
        LPARAM data;
        int start;
        int found;
    } finds[] = {{LVFI_STRING, "BETA", 0, -1, 1},  {LVFI_STRING, "bet", 0, -1, -1},
                 {LVFI_PARTIAL | LVFI_STRING, "bet", 0, -1, 1}, {LVFI_PARAM, nullptr, 77, -1, 2},
                 {LVFI_STRING, "alpha", 0, 0, -1}};
    for (const auto& f : finds) {
        LVFINDINFO info{f.flags, f.text, f.data, {}, 0};
        EXPECT_EQ(list.FindItem(&info, f.start), f.found) << (f.text ? f.text : "data");
    }
    EXPECT_TRUE(list.DeleteItem(0));
    // Deleting "alpha" moves "beta" up to index 0 with its subitem text.
    EXPECT_EQ(std::string(list.GetItemText(0, 2)), "third");
    // Index 5 is past the end, so deleting it fails.
    EXPECT_FALSE(list.DeleteItem(5));
    EXPECT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(list.GetItemCount(), 0);
}

TEST_F(ListCtrlTest, SingleSelectionMovesAndEveryChangeIsReported)
{
    Build(kListStyle, {"a", "b", "c"});
    list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    sent.clear();
    // With LVS_SINGLESEL, selecting item 2 takes both selection and focus from item 0.
    list.SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_EQ(Selected(), std::vector<int>{2});
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 2);
    EXPECT_EQ(list.GetItemState(0, LVIS_SELECTED | LVIS_FOCUSED), 0u);
    ASSERT_EQ(sent.size(), 2u) << "item 0 loses both states in one change, item 2 gains them";
    EXPECT_EQ(sent[0].item, 0);
    EXPECT_EQ(sent[0].newState, 0u);
    EXPECT_EQ(sent[1].item, 2);
    EXPECT_EQ(sent[1].newState, LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_EQ(Codes(), (std::vector<UINT>{LVN_ITEMCHANGED, LVN_ITEMCHANGED}));

    sent.clear();
    // Setting a state the item already has sends nothing.
    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_TRUE(sent.empty()) << "no change, no notification";
}

TEST_F(ListCtrlTest, MultipleSelectionKeepsOthers)
{
    // Without LVS_SINGLESEL, selecting item 2 leaves item 0 selected.
    Build(LVS_REPORT | WS_CHILD, {"a", "b", "c"});
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(Selected(), (std::vector<int>{0, 2}));
    EXPECT_EQ(list.GetSelectedCount(), 2u);
    // Index -1 applies the change to every item.
    list.SetItemState(-1, 0, LVIS_SELECTED);
    EXPECT_TRUE(Selected().empty());
}

TEST_F(ListCtrlTest, ClicksSelectAndNotify)
{
    Build(kListStyle, {"a", "b", "c"});
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at(Centre(1)));
    EXPECT_EQ(Selected(), std::vector<int>{1});
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().code, NM_CLICK);
    EXPECT_EQ(sent.back().item, 1);
    // The selection change is reported before the click itself.
    EXPECT_EQ(sent.front().code, LVN_ITEMCHANGED);

    sent.clear();
    list.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, at(Centre(1)));
    // The item is already selected, so a double click sends NM_DBLCLK alone, with no change
    // notice.
    ASSERT_EQ(Codes(), std::vector<UINT>{NM_DBLCLK});
    EXPECT_EQ(sent.back().item, 1);

    sent.clear();
    // The point (10, 75) is taken as lying below the three rows.
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 75));
    EXPECT_TRUE(Selected().empty()) << "a click on no item clears the selection";
    EXPECT_EQ(sent.back().code, NM_CLICK);
    EXPECT_EQ(sent.back().item, -1);
}

// A right click takes the keys as a left click does and selects the item under it; one of
// several selected items keeps them all, and empty space clears them.
TEST_F(ListCtrlTest, RightClicksTakeTheFocusAndSelectAsTheDesktopDoes)
{
    // Without LVS_SINGLESEL, items 0 and 2 can both be selected.
    Build(LVS_REPORT | LVS_NOCOLUMNHEADER | WS_CHILD | WS_VISIBLE, {"a", "b", "c"});
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    const struct {
        POINT at;
        int item;
        std::vector<int> selected;
    } cases[] = {{Centre(2), 2, {0, 2}}, {Centre(1), 1, {1}}, {POINT{10, 75}, -1, {}}};
    for (const auto& c : cases) {
        // Focus is moved to the parent first, so each case shows that the right click takes the
        // focus.
        m_parent.SetFocus();
        sent.clear();
        list.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, at(c.at));
        EXPECT_EQ(::GetFocus(), list.m_hWnd) << c.item;
        EXPECT_EQ(Selected(), c.selected) << c.item;
        ASSERT_FALSE(sent.empty()) << c.item;
        EXPECT_EQ(sent.back().code, NM_RCLICK);
        EXPECT_EQ(sent.back().item, c.item);
    }
}

// A header button is clicked when the mouse is let go over the button it pressed; the items
// and their selection are left alone.
TEST_F(ListCtrlTest, HeaderClicksReportTheirColumn)
{
    // With columns 0 to 60 and 60 to 100, a press and release over the same column reports that
    // column. A release over the other column, a point right of 100, or headers that are not
    // buttons (LVS_NOSORTHEADER) report nothing.
    const struct {
        const char* name;
        DWORD style;
        int pressX, releaseX;
        std::vector<int> clicked;
    } cases[] = {{"FirstColumn", 0, 30, 50, {0}},
                 {"SecondColumn", 0, 70, 90, {1}},
                 {"LetGoOverAnotherColumn", 0, 30, 70, {}},
                 {"RightOfTheLastColumn", 0, 110, 110, {}},
                 {"NotButtons", LVS_NOSORTHEADER, 70, 70, {}}};
    for (const auto& c : cases) {
        Build(LVS_REPORT | LVS_SINGLESEL | WS_CHILD | WS_VISIBLE | c.style, {"a", "b"});
        // Column 0 is narrowed to 60 before the 40-pixel column is added, so the header spans 0 to
        // 60 and 60 to 100.
        list.SetColumnWidth(0, 60);
        list.InsertColumn(1, "Note", LVCFMT_LEFT, 40);
        list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
        sent.clear();
        // y = 5 lies in the header row, which this style shows.
        list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.pressX, 5));
        list.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(c.releaseX, 5));
        list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(c.releaseX, 5));
        std::vector<int> clicked;
        for (const Sent& s : sent) {
            EXPECT_EQ(s.code, LVN_COLUMNCLICK) << c.name;
            EXPECT_EQ(s.item, -1) << c.name;
            clicked.push_back(s.subItem);
        }
        EXPECT_EQ(clicked, c.clicked) << c.name;
        EXPECT_EQ(Selected(), std::vector<int>{1}) << c.name;
        EXPECT_EQ(::GetCapture(), nullptr) << c.name;
        list.DestroyWindow();
    }
}

TEST_F(ListCtrlTest, ArrowKeysMoveTheSelection)
{
    Build(kListStyle, {"a", "b", "c", "d"});
    list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    const struct {
        WPARAM key;
        int expected;
    } steps[] = {{VK_DOWN, 2}, {VK_DOWN, 3}, {VK_DOWN, 3}, {VK_UP, 2}, {VK_HOME, 0}, {VK_UP, 0}, {VK_END, 3}};
    for (const auto& s : steps) {
        list.SendMessage(WM_KEYDOWN, s.key, 0);
        EXPECT_EQ(Selected(), std::vector<int>{s.expected}) << s.key;
        EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), s.expected);
    }
}

TEST_F(ListCtrlTest, CheckBoxesToggleByClickOrSpaceAndShiftTheLabel)
{
    Build(kListStyle, {"a", "b", "c"});
    RECT plain{};
    list.GetItemRect(1, &plain, LVIR_LABEL);
    // The check box is placed before the label, so the label rectangle moves right.
    list.SetExtendedStyle(LVS_EX_CHECKBOXES);
    RECT checked{};
    list.GetItemRect(1, &checked, LVIR_LABEL);
    EXPECT_GT(checked.left, plain.left) << "the box stands before the label";
    EXPECT_FALSE(list.GetCheck(1));
    list.SetCheck(1);
    EXPECT_TRUE(list.GetCheck(1));
    EXPECT_FALSE(list.GetCheck(0));
    // x = 3 is taken as lying on the box of row 1; the click turns off the check set just before.
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, Centre(1).y));
    EXPECT_FALSE(list.GetCheck(1)) << "a click on the box toggles it";
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at(Centre(2)));
    EXPECT_FALSE(list.GetCheck(2)) << "a click on the label only selects";
    // Space toggles the focused item, which the preceding click on item 2's label made item 2.
    list.SendMessage(WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_TRUE(list.GetCheck(2)) << "space toggles the focused item";
    EXPECT_EQ(Selected(), std::vector<int>{2});
}

TEST_F(ListCtrlTest, EnsureVisibleScrollsAndHitTestFollows)
{
    BuildAlphabet();
    EXPECT_EQ(list.GetTopIndex(), 0);
    // Twenty-six rows do not fit in 80 pixels, so row 20 needs a scroll; afterwards it lies in
    // [top, top + rows per page).
    EXPECT_TRUE(list.EnsureVisible(20, FALSE));
    int top = list.GetTopIndex();
    EXPECT_GT(top, 0);
    EXPECT_LE(top, 20);
    EXPECT_LT(20, top + list.GetCountPerPage());
    UINT flags = 0;
    // Hit testing follows the scroll: the centre of row 20's label hits row 20 on its label.
    EXPECT_EQ(list.HitTest(CPoint(Centre(20)), &flags), 20);
    EXPECT_EQ(flags, LVHT_ONITEMLABEL);
    LVHITTESTINFO info{Centre(top), 0, 0, 0};
    EXPECT_EQ(list.HitTest(&info), top);
    // Row 40 does not exist, so this fails.
    EXPECT_FALSE(list.EnsureVisible(40, FALSE));
}

// The bar shows once the rows run past the edge and goes when they fit; the bar and the wheel move
// the first row shown, never past the page that shows the last, and the thumb follows.
TEST_F(ListCtrlTest, TheListScrollsByItsBarAndTheWheel)
{
    BuildAlphabet();
    list.UpdateWindow();
    ASSERT_TRUE(list.GetStyle() & WS_VSCROLL);
    // last is the top index of the page that shows row 25; for example, 4 rows per page give 22.
    const int page = list.GetCountPerPage(), last = 26 - page;
    // At least 3 rows per page keep the wheel-up target, page - 2, above 0, so that step is not
    // cut off at the top.
    ASSERT_GE(page, 3);
    SCROLLINFO bar{sizeof bar, SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
    list.GetScrollInfo(SB_VERT, &bar);
    // Twenty-six rows give a range of 0 to 25, and the page size is the number of rows shown at
    // once.
    EXPECT_EQ(bar.nMax, 25);
    EXPECT_EQ(bar.nPage, static_cast<UINT>(page));
    // With 4 rows per page: line down gives 1; page down gives 5; a wheel notch up moves 3 rows,
    // to 2; the bottom is 22; wheel down there stays at 22; the thumb position 4 goes in the high
    // word; top gives 0; wheel up at the top stays at 0.
    const ScrollStep steps[] = {{WM_VSCROLL, SB_LINEDOWN, 1},       {WM_VSCROLL, SB_PAGEDOWN, 1 + page},
                                {WM_MOUSEWHEEL, kWheelUp, page - 2}, {WM_VSCROLL, SB_BOTTOM, last},
                                {WM_MOUSEWHEEL, kWheelDown, last},   {WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 4), 4},
                                {WM_VSCROLL, SB_TOP, 0},             {WM_MOUSEWHEEL, kWheelUp, 0}};
    for (const ScrollStep& step : steps) {
        list.SendMessage(step.message, step.wParam, 0);
        list.UpdateWindow();
        EXPECT_EQ(list.GetTopIndex(), step.first) << step.message << " " << step.wParam;
        EXPECT_EQ(list.GetScrollPos(SB_VERT), step.first);
    }
    // After scrolling to the bottom, emptying the list and adding one row, the top returns to 0
    // and the bar hides.
    list.SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
    list.DeleteAllItems();
    list.InsertItem(0, "zz");
    list.UpdateWindow();
    EXPECT_EQ(list.GetTopIndex(), 0);
    EXPECT_FALSE(list.GetStyle() & WS_VSCROLL);
}

TEST_F(ListCtrlTest, SelectedRowIsHighlighted)
{
    const struct {
        DWORD exStyle;
        int x;
        COLORREF expected;
    } cases[] = {{LVS_EX_FULLROWSELECT, 80, ::GetSysColor(COLOR_HIGHLIGHT)},
                 {LVS_EX_FULLROWSELECT, 110, ::GetSysColor(COLOR_WINDOW)},
                 {0, 30, ::GetSysColor(COLOR_HIGHLIGHT)},
                 {0, 80, ::GetSysColor(COLOR_WINDOW)}};
    for (const auto& c : cases) {
        Build(kListStyle, {"one", "two", "three"});
        list.SetColumnWidth(0, 60);
        list.InsertColumn(1, "Note", LVCFMT_LEFT, 40);
        list.SetExtendedStyle(c.exStyle);
        list.SetFocus();
        list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
        list.UpdateWindow();
        POINT row1 = Centre(1), row0 = Centre(0);
        EXPECT_EQ(UiTestHook::PixelAt(list.m_hWnd, POINT{c.x, row1.y}), c.expected) << c.exStyle << " " << c.x;
        // Row 0 is not selected, so it keeps the window colour at the same x.
        EXPECT_EQ(UiTestHook::PixelAt(list.m_hWnd, POINT{c.x, row0.y}), ::GetSysColor(COLOR_WINDOW));
        list.DestroyWindow();
    }
}

TEST_F(ListCtrlTest, ImagesAreDrawnWithTheirMask)
{
    // Two 15-pixel images: solid red, and all mask colour.
    std::vector<DWORD> bits(30 * 15, 0);
    // The strip is 30 by 15: the left 15 columns are filled and the right 15 stay 0, the mask
    // colour given to Add, so the second image is fully masked.
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 15; ++x)
            bits[static_cast<size_t>(y * 30 + x)] = 0x00FF0000;
    CBitmap strip;
    ASSERT_TRUE(strip.CreateBitmap(30, 15, 1, 32, bits.data()));
    CImageList images;
    ASSERT_TRUE(images.Create(15, 15, ILC_COLOR24 | ILC_MASK, 2, 0));
    // Add splits the 30-wide strip into two 15-wide images and returns 0, the index of the first.
    ASSERT_EQ(images.Add(&strip, RGB(0, 0, 0)), 0);
    ASSERT_TRUE(list.Create(LVS_REPORT | LVS_SINGLESEL | LVS_NOCOLUMNHEADER | WS_CHILD | WS_VISIBLE, RECT{0, 0, 120, 80}, &m_parent, 22));
    list.InsertColumn(0, "", LVCFMT_LEFT, 100);
    list.SetImageList(&images, LVSIL_SMALL);
    EXPECT_EQ(list.GetImageList(LVSIL_SMALL), &images);
    list.InsertItem(0, "red", 0);
    list.InsertItem(1, "clear", 1);
    list.UpdateWindow();
    RECT icon{};
    ASSERT_TRUE(list.GetItemRect(0, &icon, LVIR_ICON));
    EXPECT_GE(icon.right - icon.left, 15);
    POINT inside{icon.left + 7, icon.top + 7};
    EXPECT_EQ(UiTestHook::PixelAt(list.m_hWnd, inside), RGB(255, 0, 0));
    // One icon height further down is taken to be inside row 1's fully masked icon, so the
    // background shows there.
    POINT below{inside.x, inside.y + (icon.bottom - icon.top)};
    EXPECT_EQ(UiTestHook::PixelAt(list.m_hWnd, below), ::GetSysColor(COLOR_WINDOW));

    // A highlighted full row keeps its images on top.
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    list.SetFocus();
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    list.UpdateWindow();
    EXPECT_EQ(UiTestHook::PixelAt(list.m_hWnd, inside), RGB(255, 0, 0));
    // Single selection moves the highlight to row 1, and its masked pixels show the highlight
    // colour.
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    list.UpdateWindow();
    EXPECT_EQ(UiTestHook::PixelAt(list.m_hWnd, below), ::GetSysColor(COLOR_HIGHLIGHT)) << "masked pixels show the highlight";
    list.DestroyWindow();
}

TEST_F(ListCtrlTest, ColumnsAutosizeToTheirText)
{
    Build(LVS_REPORT | WS_CHILD | WS_VISIBLE, {"x", "a much longer word"});
    int narrow = list.GetColumnWidth(0);
    EXPECT_TRUE(list.SetColumnWidth(0, LVSCW_AUTOSIZE));
    // Autosize widens the column to fit "a much longer word", past 50 pixels.
    EXPECT_NE(list.GetColumnWidth(0), narrow);
    EXPECT_GT(list.GetColumnWidth(0), 50);
    // Column 3 does not exist, so this fails.
    EXPECT_FALSE(list.SetColumnWidth(3, 40));
}

TEST_F(ListCtrlTest, CreatedByClassNameAndSubclassed)
{
    // Registers the control classes so that WC_LISTVIEW can be created by name.
    AfxRegisterControlClasses();
    HWND h = CreateWindowEx(0, WC_LISTVIEW, "", kListStyle, 0, 0, 100, 60, m_parent.m_hWnd, reinterpret_cast<HMENU>(30), nullptr, nullptr);
    ASSERT_NE(h, nullptr);
    CListCtrl wrapper;
    // Finds the window by its id 30 under the parent and attaches the wrapper, so CListCtrl calls
    // act on it.
    ASSERT_TRUE(wrapper.SubclassDlgItem(30, &m_parent));
    EXPECT_EQ(wrapper.InsertItem(0, "word"), 0);
    EXPECT_EQ(wrapper.GetItemCount(), 1);
    wrapper.DestroyWindow();
}

} // namespace

// A report list asked for grid lines draws them under each row and right of each column, in
// its empty part too; one not asked draws none.
TEST_F(ListCtrlTest, GridLinesRunUnderRowsAndBesideColumns)
{
    // Grid lines are checked against COLOR_BTNFACE; the second pass, with no extended style,
    // expects none of the points to have that colour.
    const COLORREF grid = ::GetSysColor(COLOR_BTNFACE);
    for (DWORD exStyle : {DWORD(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT), DWORD(0)}) {
        SCOPED_TRACE(exStyle);
        // A list 100 pixels high leaves empty space below the two rows, where lines must still
        // run.
        Build(kListStyle, {"one", "two"}, RECT{0, 0, 120, 100});
        list.SetColumnWidth(0, 60);
        list.InsertColumn(1, "Note", LVCFMT_LEFT, 40);
        list.SetExtendedStyle(exStyle);
        list.UpdateWindow();
        CRect first, second;
        ASSERT_TRUE(list.GetItemRect(0, &first, LVIR_BOUNDS));
        ASSERT_TRUE(list.GetItemRect(1, &second, LVIR_BOUNDS));
        const bool lines = exStyle != 0;
        // The row height places the points under the empty third row and below the rows.
        const int height = first.Height();
        const struct {
            const char* where;
            POINT at;
        } points[] = {
            {"under the first row", {30, first.bottom - 1}},
            {"under the second row", {90, second.bottom - 1}},
            {"under the empty third row", {30, second.bottom + height - 1}},
            {"right of the first column", {59, first.top + 3}},
            {"right of the second column, below the rows", {99, second.bottom + height + 2}},
        };
        for (const auto& p : points)
            EXPECT_EQ(UiTestHook::PixelAt(list.m_hWnd, p.at) == grid, lines) << p.where;
        // A point inside a cell is never the grid colour, in either pass.
        EXPECT_NE(UiTestHook::PixelAt(list.m_hWnd, POINT{30, first.top + 2}), grid) << "inside a cell";
        list.DestroyWindow();
    }
}

namespace {

// A named action on a fresh "aa" to "zz" list, a query of the result and the number it must
// return.
struct ListRule {
    const char* name;
    std::function<void(CListCtrl&)> act;
    std::function<int(CListCtrl&)> query;
    int expected;
};

// Counts the notifications with this code whose new state holds every bit of newState; each match
// adds the bool's 1.
int noticesOf(UINT code, UINT newState)
{
    int n = 0;
    for (const Sent& s : sent)
        n += s.code == code && (s.newState & newState) == newState;
    return n;
}

// What the auto-correction lists and the exceptions list rely on, on "aa" to "zz": the
// first selected entry, scrolling an added entry into view, the change notice, the styles.
const std::vector<ListRule> listRules = {
    {"NoSelectionNoEntry", [](CListCtrl&) {}, [](CListCtrl& l) { return l.GetNextItem(-1, LVNI_SELECTED); }, -1},
    {"FirstSelectedEntry", [](CListCtrl& l) { l.SetItemState(4, LVIS_SELECTED, LVIS_SELECTED); },
     [](CListCtrl& l) { return l.GetNextItem(-1, LVNI_SELECTED); }, 4},
    {"NextSelectedAfterOne", [](CListCtrl& l) { l.SetItemState(4, LVIS_SELECTED, LVIS_SELECTED); },
     [](CListCtrl& l) { return l.GetNextItem(4, LVNI_SELECTED); }, -1},
    {"SelectionIsTold", [](CListCtrl& l) { l.SetItemState(4, LVIS_SELECTED, LVIS_SELECTED); },
     [](CListCtrl&) { return noticesOf(LVN_ITEMCHANGED, LVIS_SELECTED); }, 1},
    {"SingleSelectionMoves",
     [](CListCtrl& l) { l.SetItemState(4, LVIS_SELECTED, LVIS_SELECTED); l.SetItemState(9, LVIS_SELECTED, LVIS_SELECTED); },
     [](CListCtrl& l) { return static_cast<int>(l.GetSelectedCount()) * 100 + l.GetNextItem(-1, LVNI_SELECTED); }, 109},
    {"EnsureVisibleScrollsDown", [](CListCtrl& l) { l.EnsureVisible(20, FALSE); },
     [](CListCtrl& l) { return l.GetTopIndex() <= 20 && 20 < l.GetTopIndex() + l.GetCountPerPage(); }, 1},
    {"EnsureVisibleOfAShownRowStays", [](CListCtrl& l) { l.EnsureVisible(1, FALSE); },
     [](CListCtrl& l) { return l.GetTopIndex(); }, 0},
    {"DeletingTheSelectedLeavesNone",
     [](CListCtrl& l) { l.SetItemState(4, LVIS_SELECTED, LVIS_SELECTED); l.DeleteItem(4); },
     [](CListCtrl& l) { return l.GetNextItem(-1, LVNI_SELECTED); }, -1},
    {"ExtendedStylesKept", [](CListCtrl& l) { l.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT); },
     [](CListCtrl& l) { return static_cast<int>(l.GetExtendedStyle()); }, LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT},
};

} // namespace

TEST_F(ListCtrlTest, EveryRuleTheProgramReliesOnHolds)
{
    for (const ListRule& rule : listRules) {
        // Names the rule in any failure inside the loop.
        SCOPED_TRACE(rule.name);
        // Each rule gets a new list, destroyed at the end of its pass. Build clears the notices,
        // so SelectionIsTold counts only its own selection.
        BuildAlphabet();
        rule.act(list);
        // Queries fold their result into one int: SingleSelectionMoves gives count times 100 plus
        // the first selected item, 1 × 100 + 9 = 109. EnsureVisibleScrollsDown returns its
        // condition as 1.
        EXPECT_EQ(rule.query(list), rule.expected);
        list.DestroyWindow();
    }
}
