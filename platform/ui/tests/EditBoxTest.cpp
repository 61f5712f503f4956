// Edit boxes as the program relies on them: the messages, styles and notifications its dialogs
// and editors use, and how a box lays out its text: word wrap (where rows break, what the line
// messages answer, the caret, selection and drawing following the rows), alignment, and
// scrolling by the wheel and by a change of size.
#include "ControlFixture.h"

#include "platform/gdi/SysColors.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/ControlTypes.h"
#include "platform/ui/EditRows.h"

#include <functional>
#include <string>
#include <vector>

namespace {

struct RowCase {
    const char* name;
    const char* text;
    int width; // 0: no wrap; each character is one pixel wide
    std::vector<int> starts;
};

class RowBreaks : public ::testing::TestWithParam<RowCase> {};

TEST_P(RowBreaks, FallAfterSpacesOrInsideLongWords)
{
    const RowCase& c = GetParam();
    EXPECT_EQ(ctl::EditRowStarts(c.text, c.width, [](unsigned char) { return 1; }), c.starts);
}

const std::vector<RowCase> rowCases = {
    {"Empty", "", 5, {0}},
    {"NoWrapKeepsLines", "aaa bbb ccc\r\ndd", 0, {0, 13}},
    {"FitsWhole", "aaa bb", 6, {0}},
    {"BreaksAfterTheSpace", "aaa bbb", 5, {0, 4}},
    {"SpacesHangPastTheEdge", "aaa     bbb", 3, {0, 8}},
    {"SeveralWordsToARow", "a b c d", 3, {0, 4}},
    {"LongWordBreaksWhereFull", "abcdefgh", 3, {0, 3, 6}},
    {"LongWordAfterAShortOne", "ab cdefgh", 4, {0, 3, 7}},
    {"LineBreaksStay", "aa bb\r\ncc dd", 3, {0, 3, 7, 10}},
    {"EmptyLastLine", "a\r\n", 3, {0, 3}},
    {"EmptyLinesBetween", "a\r\n\r\nb", 3, {0, 3, 5}},
    {"WidthOfOne", "ab", 1, {0, 1}},
};

INSTANTIATE_TEST_SUITE_P(Edit, RowBreaks, ::testing::ValuesIn(rowCases),
                         [](const auto& info) { return std::string(info.param.name); });

int wheelsAtParent = 0;
std::vector<int> editNotes; // EN_ codes the parent heard

LRESULT wheelCountingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    wheelsAtParent += message == WM_MOUSEWHEEL;
    if (message == WM_COMMAND)
        editNotes.push_back(HIWORD(wParam));
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class EditLayoutTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        AfxRegisterControlClasses();
        wheelsAtParent = 0;
        editNotes.clear();
        m_parent = MakeWatchingParent("EditLayoutParent", wheelCountingProc, m_windows, RECT{0, 0, 300, 300});
    }

    HWND MakeControl(const char* cls, DWORD style, RECT r, const char* text = "")
    {
        HWND h = CreateWindowEx(0, cls, text, style | WS_CHILD | WS_VISIBLE, r.left, r.top, r.right - r.left,
                                r.bottom - r.top, m_parent, nullptr, nullptr, nullptr);
        m_windows.push_back(h);
        return h;
    }

    HWND m_parent = nullptr;
};

constexpr const char* kWords = "alpha beta gamma delta epsilon zeta eta theta";

// A narrow box made with each style: the box wraps only when it is multi-line and scrolls
// nowhere sideways; the line messages count rows then.
TEST_F(EditLayoutTest, OnlyAMultiLineBoxThatDoesNotScrollSidewaysWraps)
{
    const struct {
        const char* name;
        DWORD style;
        bool wraps;
    } cases[] = {
        {"multi-line", ES_MULTILINE, true},
        {"multi-line, scrolls sideways", ES_MULTILINE | ES_AUTOHSCROLL, false},
        {"multi-line with a horizontal bar", ES_MULTILINE | WS_HSCROLL, false},
        {"single line", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HWND h = MakeControl(WC_EDIT, c.style, RECT{0, 0, 80, 200}, kWords);
        const auto rows = static_cast<int>(SendMessage(h, EM_GETLINECOUNT, 0, 0));
        if (!c.wraps) {
            EXPECT_EQ(rows, 1);
            continue;
        }
        ASSERT_GT(rows, 2);
        const std::string text = kWords;
        for (int row = 1; row < rows; ++row) {
            const auto start = static_cast<size_t>(SendMessage(h, EM_LINEINDEX, static_cast<WPARAM>(row), 0));
            EXPECT_EQ(text[start - 1], ' ') << "row " << row << " starts a word";
            EXPECT_EQ(SendMessage(h, EM_LINEFROMCHAR, start, 0), row);
        }
        char buffer[64] = {};
        *reinterpret_cast<WORD*>(buffer) = sizeof buffer - 1;
        const auto length = SendMessage(h, EM_GETLINE, 0, reinterpret_cast<LPARAM>(buffer));
        EXPECT_EQ(std::string(buffer, static_cast<size_t>(length)), text.substr(0, static_cast<size_t>(SendMessage(h, EM_LINEINDEX, 1, 0))));
    }
}

// Typed past the right edge, the text goes on on the next row with the caret; the rows follow
// a narrower box.
TEST_F(EditLayoutTest, TheCaretFollowsTypingOntoTheNextRow)
{
    HWND h = MakeControl(WC_EDIT, ES_MULTILINE, RECT{0, 0, 80, 200});
    for (const char* c = kWords; *c; ++c)
        SendMessage(h, WM_CHAR, static_cast<unsigned char>(*c), 0);
    const auto caretRow = [&] { return SendMessage(h, EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0); };
    const LRESULT rows = SendMessage(h, EM_GETLINECOUNT, 0, 0);
    EXPECT_EQ(caretRow(), rows - 1);
    SendMessage(h, WM_KEYDOWN, VK_HOME, 0);
    DWORD from = 0;
    SendMessage(h, EM_GETSEL, reinterpret_cast<WPARAM>(&from), 0);
    EXPECT_EQ(static_cast<LRESULT>(from), SendMessage(h, EM_LINEINDEX, static_cast<WPARAM>(rows - 1), 0))
        << "Home goes to the start of the row shown";
    SendMessage(h, WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(caretRow(), rows - 2);
    MoveWindow(h, 0, 0, 40, 200, TRUE);
    EXPECT_GT(SendMessage(h, EM_GETLINECOUNT, 0, 0), rows);
}

// The second row shows its letters, and a selection running over both rows highlights both.
TEST_F(EditLayoutTest, TheSecondRowIsDrawnWithItsSelection)
{
    HWND h = MakeControl(WC_EDIT, ES_MULTILINE | ES_NOHIDESEL, RECT{0, 0, 80, 60}, kWords);
    const auto second = static_cast<int>(SendMessage(h, EM_LINEINDEX, 1, 0));
    ASSERT_GT(second, 0);
    SendMessage(h, EM_SETSEL, 0, second + 2);
    UpdateWindow(h);
    const auto count = [&](int top, int bottom, COLORREF colour) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < 80; ++x)
                n += UiTestHook::PixelAt(h, POINT{x, y}) == colour;
        return n;
    };
    const int height = ctl::LineHeight(h);
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    EXPECT_GT(count(1, 1 + height, highlight), 0) << "the first row is selected";
    EXPECT_GT(count(1 + height, 1 + 2 * height, highlight), 0) << "the selection goes on on the second row";
    SendMessage(h, EM_SETSEL, 0, 0);
    UpdateWindow(h);
    EXPECT_GT(count(1 + height, 1 + 2 * height, GetSysColor(COLOR_WINDOWTEXT)), 5) << "letters on the second row";
}

// Scrolled to its end and then made tall enough for every line, a box shows its first line
// again: no line stays above it with a bar that has no thumb to reach it.
TEST_F(EditLayoutTest, AnEnlargedBoxScrollsBackToShowItsFirstLine)
{
    const char* text = "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8";
    HWND h = MakeControl(WC_EDIT, ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL, RECT{0, 0, 100, 50}, text);
    SendMessage(h, WM_VSCROLL, SB_BOTTOM, 0);
    ASSERT_GT(SendMessage(h, EM_GETFIRSTVISIBLELINE, 0, 0), 2);
    const int height = ctl::LineHeight(h);
    MoveWindow(h, 0, 0, 100, 4 + 6 * height, TRUE);
    EXPECT_EQ(SendMessage(h, EM_GETFIRSTVISIBLELINE, 0, 0), 2) << "as far back as the taller page leaves room";
    MoveWindow(h, 0, 0, 100, 4 + 10 * height, TRUE);
    EXPECT_EQ(SendMessage(h, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
}

// Each row sits where the box's alignment puts it, and a click finds the letter it hits there.
TEST_F(EditLayoutTest, RowsFollowTheBoxAlignment)
{
    const struct {
        const char* name;
        DWORD style;
        int from, to; // where the letters' left edge lies, in a box 100 wide
        int past;     // a point right of the letters; -1: none
    } cases[] = {
        {"left", ES_MULTILINE, 0, 10, 90},
        {"centred", ES_MULTILINE | ES_CENTER, 35, 50, 90},
        {"right", ES_MULTILINE | ES_RIGHT, 65, 100, -1},
        {"centred single line", ES_CENTER, 35, 50, 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HWND h = MakeControl(WC_EDIT, c.style, RECT{0, 0, 100, 40}, "WW");
        UpdateWindow(h);
        const int y = 1 + ctl::LineHeight(h) / 2;
        int left = -1;
        for (int x = 0; x < 100 && left < 0; ++x)
            if (UiTestHook::PixelAt(h, POINT{x, y}) == GetSysColor(COLOR_WINDOWTEXT))
                left = x;
        EXPECT_GE(left, c.from);
        EXPECT_LE(left, c.to);
        SendMessage(h, WM_LBUTTONDOWN, 0, MAKELPARAM(left + 2, y));
        DWORD caret = 0;
        SendMessage(h, EM_GETSEL, reinterpret_cast<WPARAM>(&caret), 0);
        EXPECT_EQ(caret, 0u) << "a click on the first letter";
        if (c.past < 0)
            continue;
        SendMessage(h, WM_LBUTTONDOWN, 0, MAKELPARAM(c.past, y));
        SendMessage(h, EM_GETSEL, reinterpret_cast<WPARAM>(&caret), 0);
        EXPECT_EQ(caret, 2u) << "a click past the letters";
    }
}

// The wheel scrolls a box that has lines out of sight; one whose lines all show, such as an
// in-place name editor, hands it to its parent, which scrolls instead.
TEST_F(EditLayoutTest, TheWheelOverABoxWithNothingToScrollReachesItsParent)
{
    const struct {
        const char* name;
        DWORD style;
        const char* text;
        int scrolledTo, atParent;
    } cases[] = {
        {"lines out of sight", ES_MULTILINE, "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10", 3, 0},
        {"one line, multi-line", ES_MULTILINE | ES_AUTOHSCROLL, "name", 0, 1},
        {"single line", 0, "name", 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        wheelsAtParent = 0;
        HWND h = MakeControl(WC_EDIT, c.style, RECT{0, 0, 100, 40}, c.text);
        SendMessage(h, WM_MOUSEWHEEL, kWheelDown, 0);
        EXPECT_EQ(SendMessage(h, EM_GETFIRSTVISIBLELINE, 0, 0), c.scrolledTo);
        EXPECT_EQ(wheelsAtParent, c.atParent);
    }
}

struct EditRule {
    const char* name;
    DWORD style;
    const char* text;
    std::function<void(HWND)> act;
    UINT query;
    WPARAM wParam;
    LRESULT expected;
};

const std::vector<EditRule> editRules = {
    // Selections as the spelling check, the in-place editors and the find fields set them.
    {"SelectAll", 0, "hello", [](HWND h) { SendMessage(h, EM_SETSEL, 0, -1); }, EM_GETSEL, 0, MAKELONG(0, 5)},
    {"CaretOnly", 0, "hello", [](HWND h) { SendMessage(h, EM_SETSEL, 2, 2); }, EM_GETSEL, 0, MAKELONG(2, 2)},
    {"BackwardsRangeIsOrdered", 0, "hello", [](HWND h) { SendMessage(h, EM_SETSEL, 4, 1); }, EM_GETSEL, 0, MAKELONG(1, 4)},
    {"MinusOneDropsTheSelection", 0, "hello",
     [](HWND h) { SendMessage(h, EM_SETSEL, 0, 3); SendMessage(h, EM_SETSEL, static_cast<WPARAM>(-1), 0); }, EM_GETSEL, 0,
     MAKELONG(3, 3)},
    {"PastTheEndIsTheEnd", 0, "hello", [](HWND h) { SendMessage(h, EM_SETSEL, 9, 20); }, EM_GETSEL, 0, MAKELONG(5, 5)},
    {"ReplaceSelMarksModified", 0, "hello",
     [](HWND h) { SendMessage(h, EM_SETSEL, 0, 1); SendMessage(h, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("J")); },
     EM_GETMODIFY, 0, TRUE},
    {"SetModifyClears", 0, "", [](HWND h) { SendMessage(h, WM_CHAR, 'a', 0); SendMessage(h, EM_SETMODIFY, FALSE, 0); },
     EM_GETMODIFY, 0, FALSE},
    {"LimitRefusesMore", 0, "", [](HWND h) { SendMessage(h, EM_LIMITTEXT, 2, 0); for (char c : std::string("abc")) SendMessage(h, WM_CHAR, static_cast<WPARAM>(c), 0); },
     WM_GETTEXTLENGTH, 0, 2},
    {"ReadOnlyTakesNoTyping", 0, "a", [](HWND h) { SendMessage(h, EM_SETREADONLY, TRUE, 0); SendMessage(h, WM_CHAR, 'b', 0); },
     WM_GETTEXTLENGTH, 0, 1},
    {"MarginsAsSet", 0, "", [](HWND h) { SendMessage(h, EM_SETMARGINS, EC_LEFTMARGIN, MAKELONG(2, 0)); }, EM_GETMARGINS, 0,
     MAKELONG(2, 0)},
    // Lines as the note and label editors read them.
    {"LineOfTheCaret", ES_MULTILINE, "ab\r\ncd", [](HWND h) { SendMessage(h, EM_SETSEL, 5, 5); }, EM_LINEFROMCHAR,
     static_cast<WPARAM>(-1), 1},
    {"StartOfTheCaretsLine", ES_MULTILINE, "ab\r\ncd", [](HWND h) { SendMessage(h, EM_SETSEL, 5, 5); }, EM_LINEINDEX,
     static_cast<WPARAM>(-1), 4},
    {"EnterBreaksTheLine", ES_MULTILINE, "", [](HWND h) { SendMessage(h, WM_CHAR, '\r', 0); }, WM_GETTEXTLENGTH, 0, 2},
    {"SingleLineTakesNoBreak", 0, "", [](HWND h) { SendMessage(h, WM_CHAR, '\r', 0); }, WM_GETTEXTLENGTH, 0, 0},
    {"ScrollCaretShowsItsLine", ES_MULTILINE, "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9",
     [](HWND h) { SendMessage(h, EM_SETSEL, 24, 24); SendMessage(h, EM_SCROLLCARET, 0, 0); }, EM_GETFIRSTVISIBLELINE, 0,
     8},
    // A box that wants Enter takes every key a dialog would otherwise take, but Escape.
    {"WantReturnWantsAllKeys", ES_MULTILINE | ES_WANTRETURN, "", [](HWND) {}, WM_GETDLGCODE, 0,
     DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_WANTALLKEYS},
    {"PlainBoxLeavesEnterToTheDialog", ES_MULTILINE, "", [](HWND) {}, WM_GETDLGCODE, 0,
     DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS},
};

class EditRules : public EditLayoutTest, public ::testing::WithParamInterface<EditRule> {};

TEST_P(EditRules, HoldAsTheProgramUsesThem)
{
    const EditRule& r = GetParam();
    HWND h = MakeControl(WC_EDIT, r.style, RECT{0, 0, 100, 20}, r.text);
    r.act(h);
    EXPECT_EQ(SendMessage(h, r.query, r.wParam, 0), r.expected);
}

INSTANTIATE_TEST_SUITE_P(Edit, EditRules, ::testing::ValuesIn(editRules),
                         [](const auto& info) { return std::string(info.param.name); });

// What the parent hears: a change for typing and for a new text alike, and the focus coming and
// going, which the spelling and auto-correction fields follow.
TEST_F(EditLayoutTest, TheParentHearsChangesAndTheFocus)
{
    HWND h = MakeControl(WC_EDIT, 0, RECT{0, 0, 100, 20});
    const struct {
        const char* name;
        std::function<void()> act;
        std::vector<int> heard;
    } steps[] = {
        {"typed", [&] { SendMessage(h, WM_CHAR, 'a', 0); }, {EN_UPDATE, EN_CHANGE}},
        {"text set", [&] { SetWindowText(h, "new"); }, {EN_UPDATE, EN_CHANGE}},
        {"focus taken", [&] { SetFocus(h); }, {EN_SETFOCUS}},
        {"focus lost", [&] { SetFocus(m_parent); }, {EN_KILLFOCUS}},
    };
    for (const auto& step : steps) {
        editNotes.clear();
        step.act();
        EXPECT_EQ(editNotes, step.heard) << step.name;
    }
}

} // namespace
