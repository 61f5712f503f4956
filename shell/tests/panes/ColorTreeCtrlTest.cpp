// The owner-drawn tree's items on small pictures: own colours, selection with and without the
// focus, a disabled tree, and bold text wider than the system's rectangle.
#include "projects/ColorTreeCtrl.h"

#include "UiFixture.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/SysColors.h"

namespace {

// Fixture with a visible 240x160 parent holding a 200x120 tree (id 7) with two root items, Alpha
// and Beta; Render paints the tree into a memory bitmap and Count reads pixels back from that
// bitmap, so each Count must follow a Render that reflects the state under test.
class ColorTreeCtrlTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        ASSERT_TRUE(parent.CreateEx(0, PlainClass(), "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 240, 160, nullptr,
                                    nullptr));
        ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASLINES, CRect(0, 0, 200, 120), &parent, 7));
        first = tree.InsertItem("Alpha");
        second = tree.InsertItem("Beta");
    }
    void TearDown() override
    {
        // The tree is destroyed before its parent, and both are destroyed before the base teardown
        // runs.
        tree.DestroyWindow();
        parent.DestroyWindow();
        UiTest::TearDown();
    }
    // The tree as it paints: its background, then the items.
    void Render()
    {
        CRect client;
        tree.GetClientRect(&client);
        // Dropping the previous DC and bitmap lets one test call Render several times, each time
        // on a fresh 32-bit bitmap sized to the current client rectangle.
        memory.DeleteDC();
        bitmap.DeleteObject();
        memory.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(client.Width(), client.Height(), 1, 32, nullptr);
        memory.SelectObject(&bitmap);
        // The back colour is filled first because DrawItems paints only the items, so any pixel no
        // item covers keeps the tree's background; the disabled-tree test relies on that.
        memory.FillSolidRect(&client, tree.GetBackColor());
        tree.DrawItems(&memory, client);
    }
    CRect TextRect(HTREEITEM item) const
    {
        CRect rect;
        // TRUE asks for the rectangle of the item's text alone rather than its whole row, so the
        // counts look only at label pixels.
        tree.GetItemRect(item, &rect, TRUE);
        return rect;
    }
    int Count(const CRect& rect, COLORREF color)
    {
        // Counts pixels in the rectangle that exactly equal the colour; the checks compare the
        // count to zero or to half the rectangle's area.
        int found = 0;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                found += memory.GetPixel(x, y) == color;
        return found;
    }

    CWnd parent;
    CColorTreeCtrl tree;
    HTREEITEM first = nullptr, second = nullptr;
    CDC memory;
    CBitmap bitmap;
};

TEST_F(ColorTreeCtrlTest, AnItemColourShowsUnlessTheItemIsSelected)
{
    tree.SetItemColor(first, RGB(255, 0, 0));
    Render();
    EXPECT_GT(Count(TextRect(first), RGB(255, 0, 0)), 0);
    EXPECT_EQ(Count(TextRect(second), RGB(255, 0, 0)), 0);
    // Once selected, the item's own red must vanish from its label, because the selection colours
    // replace it.
    tree.SelectItem(first);
    Render();
    EXPECT_EQ(Count(TextRect(first), RGB(255, 0, 0)), 0);
}

TEST_F(ColorTreeCtrlTest, SelectionUsesHighlightWithFocusAndFaceColourWithout)
{
    tree.SelectItem(second);
    // Moving focus to the parent makes the tree draw its selection in the unfocused style.
    parent.SetFocus();
    Render();
    const CRect rect = TextRect(second);
    // More than half the label must be face colour: for a 40x16 rectangle that means over 320 of
    // its 640 pixels.
    EXPECT_GT(Count(rect, ::GetSysColor(COLOR_3DFACE)), rect.Width() * rect.Height() / 2);
    EXPECT_GT(Count(rect, ::GetSysColor(COLOR_BTNTEXT)), 0);
    tree.SetFocus();
    // The highlight checks below mean nothing unless the tree really holds the focus, so the test
    // stops here if it does not.
    ASSERT_EQ(CWnd::GetFocus(), &tree);
    Render();
    EXPECT_GT(Count(rect, ::GetSysColor(COLOR_HIGHLIGHT)), rect.Width() * rect.Height() / 2);
    EXPECT_GT(Count(rect, ::GetSysColor(COLOR_HIGHLIGHTTEXT)), 0);
}

TEST_F(ColorTreeCtrlTest, ADisabledTreeShowsGreyTextOnTheFaceColour)
{
    tree.EnableWindow(FALSE);
    // Disabling the tree alone switches its back colour to the face colour, with no call to set
    // it.
    EXPECT_EQ(tree.GetBackColor(), ::GetSysColor(COLOR_3DFACE));
    Render();
    const CRect rect = TextRect(first);
    EXPECT_GT(Count(rect, ::GetSysColor(COLOR_GRAYTEXT)), 0);
    EXPECT_EQ(Count(rect, ::GetSysColor(COLOR_WINDOWTEXT)), 0);
    // No window-colour pixel may remain inside the label, so the usual background is fully
    // replaced.
    EXPECT_EQ(Count(rect, ::GetSysColor(COLOR_WINDOW)), 0);
    // TVM_SETBKCOLOR carries the colour in lParam; once set, it beats the disabled face colour.
    tree.SendMessage(TVM_SETBKCOLOR, 0, RGB(0, 0, 200));
    EXPECT_EQ(tree.GetBackColor(), RGB(0, 0, 200)) << "the tree's own colour wins";
}

TEST_F(ColorTreeCtrlTest, ABoldSelectedItemInItsOwnFontIsCoveredInFull)
{
    HTREEITEM wide = tree.InsertItem("WWWWWWWW");
    LOGFONT font{};
    ::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    // A negative height asks for a character height of 20 logical units, which makes the text
    // large enough to overrun the system's rectangle.
    font.lfHeight = -20;
    tree.SetItemFont(wide, font);
    tree.SetItemBold(wide);
    tree.SelectItem(wide);
    tree.SetFocus();
    Render();
    const CRect rect = TextRect(wide);
    const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
    CDC probe;
    probe.CreateCompatibleDC(nullptr);
    // The probe measures the same font in bold, which is how the item is drawn, to learn the true
    // width of the label.
    font.lfWeight = FW_BOLD;
    CFont bold;
    bold.CreateFontIndirect(&font);
    probe.SelectObject(&bold);
    const int boldWidth = probe.GetTextExtent(CString("WWWWWWWW")).cx;
    // This precondition makes sure the bold text really is wider than GetItemRect's rectangle;
    // without it the pixel check below would prove nothing.
    ASSERT_GT(boldWidth, rect.Width()) << "bold text is wider than the system's rectangle";
    const int y = rect.top + 1; // above the glyphs
    // The pixel boldWidth columns right of the label's left edge lies outside the system's
    // rectangle, so it is highlighted only if the selection is stretched to cover the bold text.
    EXPECT_EQ(memory.GetPixel(rect.left + boldWidth, y), highlight) << "the selection covers the whole text";
}

// While an item is dragged over Beta, Beta shows in the selection colours, its letters light on
// the highlight, so the user sees where the drop goes.
TEST_F(ColorTreeCtrlTest, TheDropTargetShowsInTheSelectionColours)
{
    tree.SetFocus();
    // The drop-target state is separate from the selection, and no item is selected here.
    tree.SelectDropTarget(second);
    Render();
    const CRect rect = TextRect(second);
    EXPECT_GT(Count(rect, ::GetSysColor(COLOR_HIGHLIGHT)), rect.Width() * rect.Height() / 2);
    EXPECT_GT(Count(rect, ::GetSysColor(COLOR_HIGHLIGHTTEXT)), 0);
    // Alpha must show no highlight, so only the drop target is drawn this way.
    EXPECT_EQ(Count(TextRect(first), ::GetSysColor(COLOR_HIGHLIGHT)), 0);
    // Passing nullptr clears the drop target, after which Beta must lose the highlight.
    tree.SelectDropTarget(nullptr);
    Render();
    EXPECT_EQ(Count(rect, ::GetSysColor(COLOR_HIGHLIGHT)), 0);
}

} // namespace
