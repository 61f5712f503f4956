// The list a drop-down combo box drops: a pop-up window below the box that the mouse works;
// a simple box's list, always shown below its field.
#include "ControlFixture.h"

#include "platform/ui/ControlTypes.h"

#include <string>
#include <vector>

namespace {

// Notification codes, taken from the high word of each WM_COMMAND the parent receives, in arrival
// order; this one vector is shared by every test and every child control, so it is cleared in
// SetUp and again just before each step whose codes are checked.
std::vector<int> codes;

LRESULT parentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND)
        codes.push_back(HIWORD(wParam));
    // After recording, the message still goes to DefWindowProc, so the parent otherwise behaves as
    // a plain window.
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class ComboListTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        AfxRegisterControlClasses();
        // Cleared here because the vector outlives each test and would otherwise carry over codes
        // from the one before.
        codes.clear();
        parent = MakeWatchingParent("ComboListParent", parentProc, m_windows, RECT{100, 100, 400, 400});
        combo = CreateWindowEx(0, WC_COMBOBOX, "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 10, 10, 150, 200, parent,
                               reinterpret_cast<HMENU>(7), nullptr, nullptr);
        for (const char* item : {"one", "two", "three"})
            SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        // Pumped so that creation and the added items are fully handled before any test reads a
        // rectangle or a pixel.
        UiTestHook::PumpPending();
    }

    // Press and release at one screen point, then pump, so whatever the click causes (dropping,
    // closing, notifications) has already happened when this returns.
    void Click(POINT screen)
    {
        UiTestHook::MouseDown(WM_LBUTTONDOWN, screen, MK_LBUTTON);
        UiTestHook::MouseUp(WM_LBUTTONUP, screen);
        UiTestHook::PumpPending();
    }

    RECT BoxRect() const
    {
        RECT r{};
        GetWindowRect(combo, &r);
        return r;
    }

    POINT FieldPoint() const
    {
        const RECT box = BoxRect();
        // A point 20 pixels in from the box's left edge and halfway down, inside the field and
        // away from the arrow at the right edge.
        return POINT{box.left + 20, (box.top + box.bottom) / 2};
    }

    // Clicks the box; the list it drops holds the mouse.
    HWND Drop()
    {
        Click(FieldPoint());
        // GetCapture returns null if nothing dropped, which is why the tests assert on the result
        // before they use it as the list.
        return GetCapture();
    }

    // The screen point in the middle of a row of the dropped list.
    POINT RowPoint(HWND list, int row) const
    {
        RECT client{};
        GetClientRect(list, &client);
        // The y coordinate is 4 pixels into the row: with an item height of 16, row 1 maps to
        // client y 20. The x coordinate is the middle of the list's client width.
        POINT at{client.right / 2, row * static_cast<int>(SendMessage(combo, CB_GETITEMHEIGHT, 0, 0)) + 4};
        ClientToScreen(list, &at);
        return at;
    }

    HWND parent = nullptr;
    HWND combo = nullptr;
};

TEST_F(ComboListTest, AClickDropsAListBelowTheBoxAndAClickOnAnItemChoosesIt)
{
    const RECT box = BoxRect();
    HWND list = Drop();
    ASSERT_TRUE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
    ASSERT_NE(list, nullptr);
    char cls[32] = "";
    GetClassName(list, cls, sizeof cls);
    EXPECT_STREQ(cls, "ComboLBox");
    RECT shown{};
    GetWindowRect(list, &shown);
    EXPECT_EQ(shown.top, box.bottom);
    EXPECT_EQ(shown.left, box.left);
    EXPECT_TRUE(IsWindowVisible(list));
    // Every item is drawn, none highlighted before one is chosen.
    UiTestHook::PumpPending();
    RECT client{};
    GetClientRect(list, &client);
    // Near the right edge of row 0, away from its left-aligned text; nothing is selected yet, so
    // no highlight should appear there.
    EXPECT_EQ(UiTestHook::PixelAt(list, POINT{client.right - 3, 4}), GetSysColor(COLOR_WINDOW));

    codes.clear();
    // Row 1 holds "two", because the box has no sort style and CB_ADDSTRING keeps the items in the
    // order they were added.
    Click(RowPoint(list, 1));
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 1);
    EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_FALSE(IsWindow(list));
    EXPECT_EQ(GetCapture(), nullptr);
    char text[16] = "";
    GetWindowText(combo, text, sizeof text);
    EXPECT_STREQ(text, "two");
    EXPECT_EQ(codes, (std::vector<int>{CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
}

TEST_F(ComboListTest, TheChosenItemIsHighlightedWhenTheListDropsAgain)
{
    SendMessage(combo, CB_SETCURSEL, 2, 0);
    HWND list = Drop();
    ASSERT_NE(list, nullptr);
    UiTestHook::PumpPending();
    POINT row = RowPoint(list, 2);
    ScreenToClient(list, &row);
    // Sampled 40 pixels to the right of the row's middle point, inside the highlighted band.
    EXPECT_EQ(UiTestHook::PixelAt(list, POINT{row.x + 40, row.y}), GetSysColor(COLOR_HIGHLIGHT));
}

TEST_F(ComboListTest, APressOutsideTheListClosesItAndKeepsTheChoice)
{
    SendMessage(combo, CB_SETCURSEL, 0, 0);
    const RECT box = BoxRect();
    HWND list = Drop();
    ASSERT_NE(list, nullptr);
    // Pressed to the right of and below the box, away from its field.
    Click(POINT{box.right + 100, box.bottom + 150});
    EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_FALSE(IsWindow(list));
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 0);
}

TEST_F(ComboListTest, TheBoxItselfClosesItsOpenListAgain)
{
    ASSERT_NE(Drop(), nullptr);
    // A second click on the field while the list is open should close it and release the capture
    // that Drop relied on.
    Click(FieldPoint());
    EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(GetCapture(), nullptr);
}

// A simple box shows its items below its field without dropping anything; the chosen item is
// marked, and a click on a row chooses that item.
TEST_F(ComboListTest, ASimpleBoxShowsItsListAndAClickOnARowChoosesIt)
{
    HWND simple = CreateWindowEx(0, WC_COMBOBOX, "", WS_CHILD | WS_VISIBLE | CBS_SIMPLE, 200, 10, 90, 150, parent,
                                 reinterpret_cast<HMENU>(8), nullptr, nullptr);
    for (const char* item : {"one", "two", "three", "four"})
        SendMessage(simple, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    SendMessage(simple, CB_SETCURSEL, 1, 0);
    UiTestHook::PumpPending();
    const int height = static_cast<int>(SendMessage(simple, CB_GETITEMHEIGHT, 0, 0));
    // Traced: with an item height of 16, firstRow is 25, so rowPixel(1) samples y 25 + 16 + 8 =
    // 49.
    const int firstRow = height + 6 + 2 + 1;
    auto rowPixel = [&](int row) { return UiTestHook::PixelAt(simple, POINT{60, firstRow + row * height + height / 2}); };
    EXPECT_EQ(rowPixel(1), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(rowPixel(3), GetSysColor(COLOR_WINDOW)) << "the list ends below the field";
    EXPECT_FALSE(SendMessage(simple, CB_GETDROPPEDSTATE, 0, 0));

    codes.clear();
    // The middle of row 2 ("three"), taken at x 40 rather than the 60 that rowPixel uses.
    POINT row = {40, firstRow + 2 * height + height / 2};
    ClientToScreen(simple, &row);
    Click(row);
    EXPECT_EQ(SendMessage(simple, CB_GETCURSEL, 0, 0), 2);
    char text[16] = "";
    GetWindowText(simple, text, sizeof text);
    EXPECT_STREQ(text, "three");
    // CBN_SETFOCUS comes first because the click focuses the box; nothing drops, so neither
    // CBN_SELENDOK nor CBN_CLOSEUP is expected.
    EXPECT_EQ(codes, (std::vector<int>{CBN_SETFOCUS, CBN_SELCHANGE}));
    EXPECT_EQ(GetCapture(), nullptr) << "nothing dropped";
    EXPECT_EQ(rowPixel(2), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(rowPixel(1), GetSysColor(COLOR_WINDOW));
}

} // namespace

TEST_F(ComboListTest, ScrollStylesOfATemplateLeaveTheArrowAtTheBoxsRightEdge)
{
    const DWORD styles[] = {0, WS_VSCROLL, WS_VSCROLL | WS_HSCROLL};
    for (DWORD extra : styles) {
        HWND box = CreateWindowEx(0, WC_COMBOBOX, "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | extra, 10, 60, 150, 200,
                                  parent, reinterpret_cast<HMENU>(8), nullptr, nullptr);
        UiTestHook::PumpPending();
        RECT window{}, client{};
        GetWindowRect(box, &window);
        GetClientRect(box, &client);
        const LONG width = window.right - window.left, middle = client.bottom / 2;
        // The client width equals the window width, so none of the scroll styles takes space from
        // the box.
        EXPECT_EQ(client.right, width) << extra;
        // 8 pixels in from the right edge lies on the arrow, while 24 pixels in must still be
        // field.
        EXPECT_EQ(UiTestHook::PixelAt(box, POINT{width - 8, middle}), GetSysColor(COLOR_BTNTEXT)) << "the arrow " << extra;
        EXPECT_EQ(UiTestHook::PixelAt(box, POINT{width - 24, middle}), GetSysColor(COLOR_WINDOW))
            << "the field reaches the button " << extra;
        // Each box is destroyed so the next style is tried on a fresh box at the same place and
        // with the same id.
        DestroyWindow(box);
    }
}

// Disabled, a box of each kind shows grey letters on the face colour; enabled again, dark
// letters on the window colour.
TEST_F(ComboListTest, ADisabledBoxLooksDisabled)
{
    // The DWORD casts give the initializer list a single element type.
    for (DWORD kind : {DWORD(CBS_DROPDOWNLIST), DWORD(CBS_DROPDOWN)}) {
        SCOPED_TRACE(kind);
        HWND box = CreateWindowEx(0, WC_COMBOBOX, "", WS_CHILD | WS_VISIBLE | kind, 10, 60, 150, 200, parent, nullptr,
                                  nullptr, nullptr);
        // A single item of wide letters, selected, so that the field has text with enough pixels
        // to count.
        SendMessage(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("WWWW"));
        SendMessage(box, CB_SETCURSEL, 0, 0);
        const auto count = [&](COLORREF colour) {
            // Repaints now, so the pixels reflect the enabled state that was just set.
            UpdateWindow(box);
            int n = 0;
            // Counts over 58 by 16, or 928, pixels starting at (2,2); the thresholds of 5 and 100
            // are small beside that.
            for (int y = 2; y < 18; ++y)
                for (int x = 2; x < 60; ++x)
                    n += UiTestHook::PixelAt(box, POINT{x, y}) == colour;
            return n;
        };
        EnableWindow(box, FALSE);
        EXPECT_GT(count(GetSysColor(COLOR_GRAYTEXT)), 5);
        EXPECT_EQ(count(GetSysColor(COLOR_WINDOWTEXT)), 0);
        EXPECT_GT(count(GetSysColor(COLOR_BTNFACE)), 100);
        EnableWindow(box, TRUE);
        EXPECT_EQ(count(GetSysColor(COLOR_GRAYTEXT)), 0);
        EXPECT_GT(count(GetSysColor(COLOR_WINDOWTEXT)), 5);
        DestroyWindow(box);
    }
}
