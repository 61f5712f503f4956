// The editable drag list: in-place editing with its keys, new rows, Alt and the arrows, and
// no drag while a row is edited.
#include "shell/ListBoxEx.h"

#include "UiFixture.h"

#include <string>
#include <vector>

namespace {

// Each case gets a visible 240 by 200 parent holding a 200 by 150 list with control id 9, already
// filled.
class ListBoxExTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        ASSERT_TRUE(parent.CreateEx(0, PlainClass(), "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 240, 200, nullptr,
                                    nullptr));
        ASSERT_TRUE(list.Create(0, CRect(0, 0, 200, 150), &parent, 9));
        Fill();
    }
    // Rows one, two and three with data 10, 20 and 30.
    void Fill()
    {
        list.ResetContent();
        for (const char* text : {"one", "two", "three"}) {
            const int row = list.AddString(text);
            // The data (row + 1) * 10 gives 10, 20 and 30, so after a move or edit the data shows
            // which original row a text belongs to.
            list.SetItemData(row, static_cast<DWORD_PTR>((row + 1) * 10));
        }
    }
    void TearDown() override
    {
        list.DestroyWindow();
        parent.DestroyWindow();
        UiTest::TearDown();
    }
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        for (int i = 0; i < list.GetCount(); ++i) {
            CString text;
            list.GetText(i, text);
            rows.emplace_back(text);
        }
        return rows;
    }
    // The key comes as from the message loop, which lets the edit see it first.
    void Type(LPCTSTR text, UINT key)
    {
        CEdit* edit = list.GetEditCtrl();
        edit->SetWindowText(text);
        MSG msg{edit->m_hWnd, WM_KEYDOWN, key, 0, 0, {}};
        // If the edit's PreTranslateMessage does not handle the key, it is sent to the edit
        // directly as WM_KEYDOWN.
        if (!edit->PreTranslateMessage(&msg))
            edit->SendMessage(WM_KEYDOWN, key);
    }

    CWnd parent;
    CListBoxEx list;
};

TEST_F(ListBoxExTest, TheListAndItsEditAreMadeWithTheirStyles)
{
    // All bits of kListStyles must be set. The edit exists as a window at once but stays hidden
    // until an edit begins.
    EXPECT_EQ(list.GetStyle() & CListBoxEx::kListStyles, CListBoxEx::kListStyles);
    ASSERT_NE(list.GetEditCtrl(), nullptr);
    EXPECT_NE(list.GetEditCtrl()->m_hWnd, nullptr);
    EXPECT_FALSE(list.GetEditCtrl()->IsWindowVisible());
}

TEST_F(ListBoxExTest, EditsEndByTheirKeys)
{
    struct Case {
        const char* name;
        int row; // -1: a new row
        const char* typed;
        UINT key;
        std::vector<std::string> rows;
    };
    // Traced cases: Escape restores the old text only while the text is not empty; an emptied row
    // goes whichever key ends the edit. A new row is appended on Return and dropped when left
    // empty.
    const Case cases[] = {
        {"return takes the text", 1, "TWO", VK_RETURN, {"one", "TWO", "three"}},
        {"escape keeps the old text", 1, "TWO", VK_ESCAPE, {"one", "two", "three"}},
        {"an empty text removes the row", 0, "", VK_RETURN, {"two", "three"}},
        {"an emptied row goes also on escape", 2, "", VK_ESCAPE, {"one", "two"}},
        {"a new row is appended", -1, "four", VK_RETURN, {"one", "two", "three", "four"}},
        {"a new row left empty goes again", -1, "", VK_ESCAPE, {"one", "two", "three"}},
    };
    for (const Case& c : cases) {
        Fill();
        if (c.row < 0)
            list.BeginNewRow();
        else
            list.BeginEdit(c.row);
        EXPECT_TRUE(list.GetEditCtrl()->IsWindowVisible()) << c.name;
        Type(c.typed, c.key);
        EXPECT_EQ(Rows(), c.rows) << c.name;
        // After any ending, no row is being edited and the editor is hidden.
        EXPECT_EQ(list.GetEditedRow(), -1) << c.name;
        EXPECT_FALSE(list.GetEditCtrl()->IsWindowVisible()) << c.name;
    }
}

TEST_F(ListBoxExTest, ACommittedRowKeepsItsDataAndTheFocusLeavingCommits)
{
    list.BeginEdit(1);
    list.GetEditCtrl()->SetWindowText("deux");
    // Moving focus to the parent commits the typed text. The row keeps its data, 20, and stays
    // selected.
    parent.SetFocus();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"one", "deux", "three"}));
    EXPECT_EQ(list.GetItemData(1), 20u);
    EXPECT_EQ(list.GetSelectedRow(), 1);
}

// The wheel turned over the open editor reaches the list: the edit ends with its text taken, as
// a click elsewhere ends it, and the rows scroll.
TEST_F(ListBoxExTest, TheWheelOverTheEditorEndsTheEditAndScrollsTheList)
{
    // Twenty more rows give the list room to scroll, so GetTopIndex can rise above 0.
    for (int i = 0; i < 20; ++i)
        list.AddString("more");
    list.BeginEdit(1);
    list.GetEditCtrl()->SetWindowText("deux");
    // One wheel notch downward, sent to the editor rather than to the list.
    list.GetEditCtrl()->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    EXPECT_EQ(list.GetEditedRow(), -1);
    EXPECT_FALSE(list.GetEditCtrl()->IsWindowVisible());
    EXPECT_EQ(Rows()[1], "deux");
    EXPECT_GT(list.GetTopIndex(), 0);
}

TEST_F(ListBoxExTest, AltAndTheArrowsMoveTheSelectedRowWithinTheList)
{
    struct Case {
        int selected;
        UINT key;
        std::vector<std::string> rows;
        int selectedAfter;
    };
    // Traced cases: a row at either end stays put and keeps its selection. Otherwise the row swaps
    // with its neighbour and the selection moves with it, so Alt+Down on row 0 gives two, one,
    // three with row 1 selected.
    const Case cases[] = {
        {0, VK_UP, {"one", "two", "three"}, 0},
        {0, VK_LEFT, {"one", "two", "three"}, 0},
        {2, VK_DOWN, {"one", "two", "three"}, 2},
        {0, VK_DOWN, {"two", "one", "three"}, 1},
        {1, VK_RIGHT, {"one", "three", "two"}, 2},
        {2, VK_UP, {"one", "three", "two"}, 1},
    };
    for (const Case& c : cases) {
        Fill();
        list.SelectRow(c.selected);
        list.SendMessage(WM_SYSKEYDOWN, c.key);
        EXPECT_EQ(Rows(), c.rows) << c.selected << " " << c.key;
        EXPECT_EQ(list.GetSelectedRow(), c.selectedAfter) << c.selected << " " << c.key;
    }
    Fill();
    // With dragging turned off, Alt and an arrow no longer move rows.
    list.AllowDragging(FALSE);
    list.SelectRow(0);
    list.SendMessage(WM_SYSKEYDOWN, VK_DOWN);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"one", "two", "three"}));
}

TEST_F(ListBoxExTest, SwappingKeepsEachRowsData)
{
    // Swapping rows 0 and 2 moves their data with their text, 30 and 10.
    list.SwapRows(0, 2);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"three", "two", "one"}));
    EXPECT_EQ(list.GetItemData(0), 30u);
    EXPECT_EQ(list.GetItemData(2), 10u);
}

TEST_F(ListBoxExTest, NoDragStartsWhileARowIsEdited)
{
    // A drag can start on an idle list but not during an edit. After the edit ends, turning
    // dragging off refuses the drag again.
    EXPECT_TRUE(list.BeginDrag(CPoint(5, 5)));
    list.BeginEdit(0);
    EXPECT_FALSE(list.BeginDrag(CPoint(5, 5)));
    Type("one", VK_RETURN);
    list.AllowDragging(FALSE);
    EXPECT_FALSE(list.BeginDrag(CPoint(5, 5)));
}

TEST_F(ListBoxExTest, F2EditsTheClickedRowAndDeleteRemovesIt)
{
    CRect row;
    list.GetItemRect(2, &row);
    // A click near the top left of row 2 makes it the current row; F2 then edits that row.
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(row.left + 3, row.top + 2));
    list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(row.left + 3, row.top + 2));
    EXPECT_EQ(list.GetCurrentRow(), 2);
    list.SendMessage(WM_KEYDOWN, VK_F2);
    EXPECT_EQ(list.GetEditedRow(), 2);
    Type("drei", VK_RETURN);
    // Delete removes the current row, now "drei", leaving one and two.
    list.SendMessage(WM_KEYDOWN, VK_DELETE);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"one", "two"}));
}

} // namespace
