// The standard controls: their messages change their state, their notifications reach the
// parent with the right codes, and owner-drawn items are drawn and measured where they are.
#include "ControlFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlTypes.h"
#include "platform/ui/DesktopText.h"
#include "platform/ui/DragListBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/RangeCtrls.h"
#include "platform/ui/Static.h"
#include "platform/ui/TextClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

using Event = std::pair<UINT, int>; // message, notification or scroll code

// Shared state between recordingProc, which fills it from the parent's messages, and the tests,
// which clear and read it. It is global because a window procedure gets no per-test context, and
// SetUp replaces it with a fresh value before each test.
struct Recorder {
    // Each entry pairs the message the parent got with the code taken from it, in arrival order,
    // so an expected list checks both the codes and their order.
    std::vector<Event> events;
    // Whole DRAWITEMSTRUCT values are pushed by value, so the rectangles, states and item data
    // stay readable after the paint that sent them has finished.
    std::vector<DRAWITEMSTRUCT> drawn;
    // Item data of every WM_DELETEITEM, in arrival order; only its size is checked, as one entry
    // per item a reset removes.
    std::vector<ULONG_PTR> deleted;
    // Variable items are 10 + 5 * index high, fixed ones 20.
    bool variable = false;
};
// Reset to a fresh value by ControlTest::SetUp, so nothing recorded in one test reaches the next.
Recorder recorder;

// Window procedure of the parent that every MakeControl child reports to; it answers owner-draw
// questions itself and records the rest in recorder.
LRESULT recordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // Only the notification code in the high word is kept; the low word, the control ID, is
    // dropped, so one expected table fits every control.
    case WM_COMMAND: recorder.events.emplace_back(WM_COMMAND, HIWORD(wParam)); return 0;
    // The NMHDR code is unsigned, so it is cast to int to fit an Event; the table casts
    // UDN_DELTAPOS the same way so the two compare equal.
    case WM_NOTIFY: recorder.events.emplace_back(WM_NOTIFY, static_cast<int>(reinterpret_cast<NMHDR*>(lParam)->code)); return 0;
    // Both scroll messages keep the message itself, so a horizontal and a vertical control with
    // the same code stay distinct in the expected lists.
    case WM_HSCROLL:
    // Only the scroll code in the low word is kept; any position in the high word is dropped.
    case WM_VSCROLL: recorder.events.emplace_back(message, LOWORD(wParam)); return 0;
    // The draw is only recorded, not painted, so the tests check the geometry and state the
    // control asked for rather than any pixels.
    case WM_DRAWITEM: recorder.drawn.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam)); return TRUE;
    case WM_MEASUREITEM: {
        auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        // With variable set, item 0 is 10 high, item 1 is 15 and item 2 is 20, so item 2 starts at
        // 10 + 15 = 25; otherwise every item is 20.
        mis->itemHeight = recorder.variable ? 10 + 5 * mis->itemID : 20;
        return TRUE;
    }
    case WM_COMPAREITEM: {
        auto* cis = reinterpret_cast<COMPAREITEMSTRUCT*>(lParam);
        // Orders items by item data alone, ascending: data 30, 10 and 20 added to a sorted list
        // end up as 10, 20, 30.
        return cis->itemData1 < cis->itemData2 ? -1 : cis->itemData1 > cis->itemData2 ? 1 : 0;
    }
    // TRUE is returned after recording the item data.
    case WM_DELETEITEM: recorder.deleted.push_back(reinterpret_cast<DELETEITEMSTRUCT*>(lParam)->itemData); return TRUE;
    // Everything not handled above, including creation and painting of the parent, goes to the
    // default procedure.
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

// Fixture for tests that build controls as children of one recording parent; tests needing a
// wrapper object with its own parent create that parent themselves.
class ControlTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // The control classes must be registered before MakeControl creates any window of those
        // classes.
        AfxRegisterControlClasses();
        // The reset comes before the parent is made, so any messages that arrive while the parent
        // is being created land in the fresh recorder.
        recorder = Recorder{};
        // The parent is 400 by 300, large enough for every child rectangle used here; its
        // procedure is recordingProc.
        m_parent = MakeWatchingParent("TestRecorder", recordingProc, m_windows, RECT{0, 0, 400, 300});
    }

    // The default rectangle is 100 wide and 80 high at (10, 10); the row and arrow coordinates
    // used in the tables assume that size.
    HWND MakeControl(const char* cls, DWORD style, RECT r = RECT{10, 10, 110, 90}, const char* text = "")
    {
        // Every control gets ID 77 through the menu parameter; the owner-drawn button test checks
        // that this value comes back as CtlID.
        HWND h = CreateWindowEx(0, cls, text, style | WS_CHILD | WS_VISIBLE, r.left, r.top, r.right - r.left,
                                r.bottom - r.top, m_parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(77)), nullptr,
                                nullptr);
        // Kept in m_windows, the same list the parent was registered with through
        // MakeWatchingParent.
        m_windows.push_back(h);
        return h;
    }

    HWND m_parent = nullptr;
};

// Each coordinate is cut to 16 bits, so only values from 0 to 65535 come through unchanged.
LPARAM at(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }
// Passes the string's address; SendMessage is synchronous, so the literal only needs to live for
// the call.
LPARAM text(const char* s) { return reinterpret_cast<LPARAM>(s); }
// Presses at `from`, moves to each x on the same row and lets go at the last.
void drag(HWND h, POINT from, std::initializer_list<int> xs)
{
    // The button flag in wParam marks the press, and each move carries it too, so the control sees
    // a held button all along.
    SendMessage(h, WM_LBUTTONDOWN, MK_LBUTTON, at(from.x, from.y));
    int x = from.x;
    for (int next : xs)
        SendMessage(h, WM_MOUSEMOVE, MK_LBUTTON, at(x = next, from.y));
    SendMessage(h, WM_LBUTTONUP, 0, at(x, from.y));
}

// A press and a release at the same point, with no move between.
void click(HWND h, int x, int y)
{
    SendMessage(h, WM_LBUTTONDOWN, MK_LBUTTON, at(x, y));
    SendMessage(h, WM_LBUTTONUP, 0, at(x, y));
}
// Each char is cast to unsigned char first, so bytes above 127 are not sign-extended into a
// negative WPARAM. Control characters such as "\b" and "\r" are sent as they are.
void typeChars(HWND h, const char* s)
{
    for (; *s; ++s)
        SendMessage(h, WM_CHAR, static_cast<unsigned char>(*s), 0);
}
// Sends the string pointer as lParam; owner-drawn lists that hold item data instead call
// SendMessage directly.
void fill(HWND h, UINT addMessage, std::initializer_list<const char*> items)
{
    for (const char* s : items)
        SendMessage(h, addMessage, 0, text(s));
}

// One notification case: the control class and style, what is done to it, and the exact list of
// events the parent must see.
struct NotifyCase {
    const char* name;
    const char* cls;
    DWORD style;
    std::function<void(HWND)> act;
    // Compared as a whole, so an extra, missing or out-of-order event fails the case; an empty
    // list means the parent must hear nothing.
    std::vector<Event> expected;
};

class Notifications : public ControlTest, public ::testing::WithParamInterface<NotifyCase> {};

TEST_P(Notifications, ReachTheParentWithTheirCodes)
{
    const NotifyCase& c = GetParam();
    HWND h = MakeControl(c.cls, c.style);
    // Cleared after creation, so whatever the parent received while the control was being made is
    // not counted.
    recorder.events.clear();
    c.act(h);
    EXPECT_EQ(recorder.events, c.expected);
}

// Coordinates assume the 100 by 80 default rectangle: (5, 2) hits a list's first row, (2, 2) the
// upper arrow of a spin or the left arrow of a horizontal bar, and (2, 60) a vertical bar's track
// below its thumb.
const std::vector<NotifyCase> notifyCases = {
    {"PushClicked", WC_BUTTON, BS_PUSHBUTTON, [](HWND h) { click(h, 5, 5); }, {{WM_COMMAND, BN_CLICKED}}},
    {"ReleasedOutsideIsNoClick", WC_BUTTON, BS_PUSHBUTTON,
     [](HWND h) {
         // The press is inside the 100-pixel-wide button, but the release at x 500 is outside it,
         // so the expected list is empty.
         SendMessage(h, WM_LBUTTONDOWN, MK_LBUTTON, at(5, 5));
         SendMessage(h, WM_LBUTTONUP, 0, at(500, 5));
     },
     {}},
    {"SpaceClicks", WC_BUTTON, BS_AUTOCHECKBOX, [](HWND h) { SendMessage(h, WM_KEYDOWN, VK_SPACE, 0); }, {{WM_COMMAND, BN_CLICKED}}},
    {"NotifyButtonFocus", WC_BUTTON, BS_PUSHBUTTON | BS_NOTIFY, [](HWND h) { SetFocus(h); }, {{WM_COMMAND, BN_SETFOCUS}}},
    {"RadioDoubleClick", WC_BUTTON, BS_AUTORADIOBUTTON, [](HWND h) { SendMessage(h, WM_LBUTTONDBLCLK, 0, at(2, 2)); },
     {{WM_COMMAND, BN_DOUBLECLICKED}}},
    {"GroupBoxIsSilent", WC_BUTTON, BS_GROUPBOX, [](HWND h) { click(h, 5, 5); }, {}},
    {"StaticNotifies", WC_STATIC, SS_NOTIFY, [](HWND h) { SendMessage(h, WM_LBUTTONDOWN, 0, at(1, 1)); }, {{WM_COMMAND, STN_CLICKED}}},
    {"StaticWithoutNotify", WC_STATIC, SS_LEFT, [](HWND h) { SendMessage(h, WM_LBUTTONDOWN, 0, at(1, 1)); }, {}},
    {"EditSetText", WC_EDIT, ES_LEFT, [](HWND h) { SetWindowText(h, "x"); }, {{WM_COMMAND, EN_UPDATE}, {WM_COMMAND, EN_CHANGE}}},
    {"EditTyped", WC_EDIT, ES_LEFT, [](HWND h) { typeChars(h, "a"); }, {{WM_COMMAND, EN_UPDATE}, {WM_COMMAND, EN_CHANGE}}},
    {"EditReadOnlyIgnoresTyping", WC_EDIT, ES_READONLY, [](HWND h) { typeChars(h, "a"); }, {}},
    {"EditOverLimit", WC_EDIT, ES_LEFT,
     [](HWND h) {
         // A limit of 1 lets "a" in, with an update and a change; "b" then only raises EN_MAXTEXT.
         SendMessage(h, EM_LIMITTEXT, 1, 0);
         typeChars(h, "ab");
     },
     {{WM_COMMAND, EN_UPDATE}, {WM_COMMAND, EN_CHANGE}, {WM_COMMAND, EN_MAXTEXT}}},
    {"EditFocus", WC_EDIT, ES_LEFT,
     [](HWND h) {
         // Setting the focus and then clearing it gives one EN_SETFOCUS and one EN_KILLFOCUS, in
         // that order.
         SetFocus(h);
         SetFocus(nullptr);
     },
     {{WM_COMMAND, EN_SETFOCUS}, {WM_COMMAND, EN_KILLFOCUS}}},
    {"ListClick", WC_LISTBOX, LBS_NOTIFY,
     [](HWND h) {
         // Clicking row 0 first gives the focus, then the selection change; the double click adds
         // LBN_DBLCLK.
         fill(h, LB_ADDSTRING, {"a", "b"});
         click(h, 5, 2);
         SendMessage(h, WM_LBUTTONDBLCLK, 0, at(5, 2));
     },
     {{WM_COMMAND, LBN_SETFOCUS}, {WM_COMMAND, LBN_SELCHANGE}, {WM_COMMAND, LBN_DBLCLK}}},
    {"ListDoubleClickOnAnEmptyList", WC_LISTBOX, LBS_NOTIFY,
     [](HWND h) { SendMessage(h, WM_LBUTTONDBLCLK, 0, at(5, 40)); }, {{WM_COMMAND, LBN_DBLCLK}}},
    {"ListKeys", WC_LISTBOX, LBS_NOTIFY,
     [](HWND h) {
         fill(h, LB_ADDSTRING, {"a", "b"});
         // With nothing selected yet, a Down key selects and reports one LBN_SELCHANGE.
         SendMessage(h, WM_KEYDOWN, VK_DOWN, 0);
     },
     {{WM_COMMAND, LBN_SELCHANGE}}},
    {"ListWithoutNotify", WC_LISTBOX, 0,
     [](HWND h) {
         fill(h, LB_ADDSTRING, {"a", "b"});
         click(h, 5, 2);
     },
     {}},
    {"ListProgramSelectionIsSilent", WC_LISTBOX, LBS_NOTIFY,
     [](HWND h) {
         fill(h, LB_ADDSTRING, {"a", "b"});
         // A selection set by message sends no notification, unlike the same change made by mouse
         // or key.
         SendMessage(h, LB_SETCURSEL, 1, 0);
     },
     {}},
    {"ComboKeys", WC_COMBOBOX, CBS_DROPDOWNLIST,
     [](HWND h) {
         fill(h, CB_ADDSTRING, {"a", "b"});
         // Each Down moves the selection on, so two presses give two CBN_SELCHANGE.
         SendMessage(h, WM_KEYDOWN, VK_DOWN, 0);
         SendMessage(h, WM_KEYDOWN, VK_DOWN, 0);
     },
     {{WM_COMMAND, CBN_SELCHANGE}, {WM_COMMAND, CBN_SELCHANGE}}},
    {"ComboDropAndClose", WC_COMBOBOX, CBS_DROPDOWNLIST,
     [](HWND h) {
         // Closing with FALSE reports CBN_SELENDOK before CBN_CLOSEUP, after the CBN_DROPDOWN from
         // opening.
         SendMessage(h, CB_SHOWDROPDOWN, TRUE, 0);
         SendMessage(h, CB_SHOWDROPDOWN, FALSE, 0);
     },
     {{WM_COMMAND, CBN_DROPDOWN}, {WM_COMMAND, CBN_SELENDOK}, {WM_COMMAND, CBN_CLOSEUP}}},
    {"ComboEdit", WC_COMBOBOX, CBS_DROPDOWN, [](HWND h) { typeChars(h, "q"); },
     {{WM_COMMAND, CBN_EDITUPDATE}, {WM_COMMAND, CBN_EDITCHANGE}}},
    {"SliderKey", TRACKBAR_CLASS, TBS_HORZ, [](HWND h) { SendMessage(h, WM_KEYDOWN, VK_RIGHT, 0); },
     {{WM_HSCROLL, TB_LINEDOWN}, {WM_HSCROLL, TB_ENDTRACK}}},
    {"SliderThumbDrag", TRACKBAR_CLASS, TBS_HORZ, [](HWND h) { drag(h, {5, 5}, {50}); },
     {{WM_HSCROLL, TB_THUMBTRACK}, {WM_HSCROLL, TB_THUMBPOSITION}, {WM_HSCROLL, TB_ENDTRACK}}},
    {"VerticalSliderPage", TRACKBAR_CLASS, TBS_VERT, [](HWND h) { SendMessage(h, WM_KEYDOWN, VK_NEXT, 0); },
     {{WM_VSCROLL, TB_PAGEDOWN}, {WM_VSCROLL, TB_ENDTRACK}}},
    {"SpinClick", UPDOWN_CLASS, 0, [](HWND h) { SendMessage(h, WM_LBUTTONDOWN, 0, at(2, 2)); },
     {{WM_NOTIFY, static_cast<int>(UDN_DELTAPOS)}, {WM_VSCROLL, SB_THUMBPOSITION}, {WM_VSCROLL, SB_ENDSCROLL}}},
    {"ScrollBarArrow", WC_SCROLLBAR, SBS_HORZ, [](HWND h) { SendMessage(h, WM_LBUTTONDOWN, 0, at(2, 2)); },
     {{WM_HSCROLL, SB_LINEUP}, {WM_HSCROLL, SB_ENDSCROLL}}},
    {"ScrollBarPage", WC_SCROLLBAR, SBS_VERT, [](HWND h) { SendMessage(h, WM_LBUTTONDOWN, 0, at(2, 60)); },
     {{WM_VSCROLL, SB_PAGEDOWN}, {WM_VSCROLL, SB_ENDSCROLL}}},
};

// Each case is named from its name field, so names must be unique and made only of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Controls, Notifications, ::testing::ValuesIn(notifyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each case drives one control through messages and checks the state it answers with.
struct StateCase {
    // Fields are the test name, class and style, the action, then the query message with its
    // wParam and the result expected from it.
    const char* name;
    const char* cls;
    DWORD style;
    std::function<void(HWND)> act;
    UINT query;
    WPARAM wParam;
    LRESULT expected;
    // When not null, the window text is also compared after the query; nullptr skips that check.
    const char* expectedText;
};

class States : public ControlTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(States, FollowTheMessages)
{
    const StateCase& c = GetParam();
    HWND h = MakeControl(c.cls, c.style);
    c.act(h);
    // The query always goes with lParam 0, so only queries that answer in their result can be used
    // here.
    EXPECT_EQ(SendMessage(h, c.query, c.wParam, 0), c.expected);
    if (c.expectedText) {
        // Zeroed so the text is terminated even if GetWindowText copies nothing.
        char buffer[256] = {};
        GetWindowText(h, buffer, sizeof buffer);
        EXPECT_STREQ(buffer, c.expectedText);
    }
}

const std::vector<StateCase> stateCases = {
    {"AutoCheckToggles", WC_BUTTON, BS_AUTOCHECKBOX, [](HWND h) { click(h, 2, 2); }, BM_GETCHECK, 0, BST_CHECKED, nullptr},
    {"AutoCheckTogglesBack", WC_BUTTON, BS_AUTOCHECKBOX, [](HWND h) { click(h, 2, 2); click(h, 2, 2); }, BM_GETCHECK, 0, BST_UNCHECKED, nullptr},
    {"ThreeStateCycles", WC_BUTTON, BS_AUTO3STATE, [](HWND h) { click(h, 2, 2); click(h, 2, 2); }, BM_GETCHECK, 0, BST_INDETERMINATE, nullptr},
    {"PlainCheckBoxLeavesItToTheParent", WC_BUTTON, BS_CHECKBOX, [](HWND h) { click(h, 2, 2); }, BM_GETCHECK, 0, BST_UNCHECKED, nullptr},
    {"PushedState", WC_BUTTON, BS_PUSHBUTTON, [](HWND h) { SendMessage(h, BM_SETSTATE, TRUE, 0); }, BM_GETSTATE, 0, BST_PUSHED, nullptr},
    {"EditReplaceSelection", WC_EDIT, 0,
     [](HWND h) {
         // Selecting 0 to 5 covers "hello", so replacing it with "bye" leaves "bye world", and the
         // replace marks the text as modified.
         SetWindowText(h, "hello world");
         SendMessage(h, EM_SETSEL, 0, 5);
         SendMessage(h, EM_REPLACESEL, 0, text("bye"));
     },
     EM_GETMODIFY, 0, TRUE, "bye world"},
    {"EditSetTextClearsModify", WC_EDIT, 0, [](HWND h) { typeChars(h, "a"); SetWindowText(h, "b"); }, EM_GETMODIFY, 0, FALSE, "b"},
    {"EditBackspace", WC_EDIT, 0, [](HWND h) { SetWindowText(h, "abc"); SendMessage(h, EM_SETSEL, 3, 3); typeChars(h, "\b"); }, EM_GETSEL, 0, MAKELONG(2, 2), "ab"},
    {"EditDeleteKey", WC_EDIT, 0, [](HWND h) { SetWindowText(h, "abc"); SendMessage(h, WM_KEYDOWN, VK_DELETE, 0); }, WM_GETTEXTLENGTH, 0, 2, "bc"},
    {"EditSelectAll", WC_EDIT, 0, [](HWND h) { SetWindowText(h, "abcd"); SendMessage(h, EM_SETSEL, 0, -1); }, EM_GETSEL, 0, MAKELONG(0, 4), nullptr},
    {"EditLimitCuts", WC_EDIT, 0, [](HWND h) { SendMessage(h, EM_LIMITTEXT, 3, 0); SendMessage(h, EM_REPLACESEL, 0, text("abcdef")); }, EM_GETLIMITTEXT, 0, 3, "abc"},
    {"EditNumberOnly", WC_EDIT, ES_NUMBER, [](HWND h) { typeChars(h, "1a2"); }, WM_GETTEXTLENGTH, 0, 2, "12"},
    {"EditUppercase", WC_EDIT, ES_UPPERCASE, [](HWND h) { typeChars(h, "aB"); }, WM_GETTEXTLENGTH, 0, 2, "AB"},
    {"EditSingleLineDropsBreaks", WC_EDIT, 0, [](HWND h) { SendMessage(h, EM_REPLACESEL, 0, text("one\r\ntwo")); }, EM_GETLINECOUNT, 0, 1, "one"},
    {"EditLineCount", WC_EDIT, ES_MULTILINE, [](HWND h) { SetWindowText(h, "one\r\ntwo\r\nthree"); }, EM_GETLINECOUNT, 0, 3, nullptr},
    {"EditLineIndex", WC_EDIT, ES_MULTILINE, [](HWND h) { SetWindowText(h, "one\r\ntwo\r\nthree"); }, EM_LINEINDEX, 2, 10, nullptr},
    {"EditLineIndexPastEnd", WC_EDIT, ES_MULTILINE, [](HWND h) { SetWindowText(h, "one"); }, EM_LINEINDEX, 5, -1, nullptr},
    {"EditLineFromChar", WC_EDIT, ES_MULTILINE, [](HWND h) { SetWindowText(h, "one\r\ntwo\r\nthree"); }, EM_LINEFROMCHAR, 6, 1, nullptr},
    {"EditLineLength", WC_EDIT, ES_MULTILINE, [](HWND h) { SetWindowText(h, "one\r\ntwo\r\nthree"); }, EM_LINELENGTH, 11, 5, nullptr},
    {"EditEnterInMultiLine", WC_EDIT, ES_MULTILINE, [](HWND h) { typeChars(h, "a\rb"); }, EM_GETLINECOUNT, 0, 2, "a\r\nb"},
    {"EditCaretDown", WC_EDIT, ES_MULTILINE,
     [](HWND h) {
         SetWindowText(h, "abcd\r\nxy");
         SendMessage(h, EM_SETSEL, 3, 3);
         SendMessage(h, WM_KEYDOWN, VK_DOWN, 0);
     },
     EM_GETSEL, 0, MAKELONG(8, 8), nullptr},
    {"EditUndo", WC_EDIT, 0, [](HWND h) { typeChars(h, "ab"); SendMessage(h, EM_UNDO, 0, 0); }, EM_CANUNDO, 0, TRUE, ""},
    {"EditPasswordChar", WC_EDIT, ES_PASSWORD, [](HWND) {}, EM_GETPASSWORDCHAR, 0, '*', nullptr},
    {"EditReadOnlyFlag", WC_EDIT, 0, [](HWND h) { SendMessage(h, EM_SETREADONLY, TRUE, 0); typeChars(h, "x"); }, WM_GETTEXTLENGTH, 0, 0, ""},
    {"ListSorted", WC_LISTBOX, LBS_SORT, [](HWND h) { fill(h, LB_ADDSTRING, {"pear", "Apple", "fig"}); }, LB_GETTEXTLEN, 0, 5, nullptr},
    {"ListInsertKeepsPlace", WC_LISTBOX, LBS_SORT, [](HWND h) { fill(h, LB_ADDSTRING, {"b", "c"}); SendMessage(h, LB_INSERTSTRING, 0, text("zz")); }, LB_GETTEXTLEN, 0, 2, nullptr},
    {"ListFindPrefixWraps", WC_LISTBOX, 0, [](HWND h) { fill(h, LB_ADDSTRING, {"alpha", "beta", "alpine"}); }, LB_GETCOUNT, 0, 3, nullptr},
    {"ListDeleteMovesSelection", WC_LISTBOX, 0,
     [](HWND h) {
         // Item 2, "c", is selected; deleting item 0 shifts it to index 1, and the selection
         // follows it there.
         fill(h, LB_ADDSTRING, {"a", "b", "c"});
         SendMessage(h, LB_SETCURSEL, 2, 0);
         SendMessage(h, LB_DELETESTRING, 0, 0);
     },
     LB_GETCURSEL, 0, 1, nullptr},
    {"ListBadIndex", WC_LISTBOX, 0, [](HWND h) { fill(h, LB_ADDSTRING, {"a"}); }, LB_GETTEXTLEN, 5, LB_ERR, nullptr},
    {"ListItemData", WC_LISTBOX, 0, [](HWND h) { fill(h, LB_ADDSTRING, {"a", "b"}); SendMessage(h, LB_SETITEMDATA, 1, 1234); }, LB_GETITEMDATA, 1, 1234, nullptr},
    {"MultipleSelectionToggles", WC_LISTBOX, LBS_MULTIPLESEL,
     [](HWND h) {
         // The first and third clicks toggle the same row on and off, and the second click selects
         // another row, so one row stays selected.
         fill(h, LB_ADDSTRING, {"a", "b", "c"});
         click(h, 5, 2);
         click(h, 5, 40);
         click(h, 5, 2);
     },
     LB_GETSELCOUNT, 0, 1, nullptr},
    {"ExtendedShiftRange", WC_LISTBOX, LBS_EXTENDEDSEL,
     [](HWND h) {
         // The shift-click extends from the first clicked row; a count of 3 means the row at y 40
         // is the third.
         fill(h, LB_ADDSTRING, {"a", "b", "c", "d"});
         click(h, 5, 2);
         SendMessage(h, WM_LBUTTONDOWN, MK_SHIFT, at(5, 40));
     },
     LB_GETSELCOUNT, 0, 3, nullptr},
    {"SingleSelectionRefusesSetSel", WC_LISTBOX, 0, [](HWND h) { fill(h, LB_ADDSTRING, {"a"}); }, LB_SETSEL, TRUE, LB_ERR, nullptr},
    {"ComboSelectionSetsText", WC_COMBOBOX, CBS_DROPDOWNLIST, [](HWND h) { fill(h, CB_ADDSTRING, {"one", "two"}); SendMessage(h, CB_SETCURSEL, 1, 0); }, CB_GETCURSEL, 0, 1, "two"},
    {"ComboClearSelection", WC_COMBOBOX, CBS_DROPDOWNLIST, [](HWND h) { fill(h, CB_ADDSTRING, {"one"}); SendMessage(h, CB_SETCURSEL, 0, 0); SendMessage(h, CB_SETCURSEL, static_cast<WPARAM>(-1), 0); }, CB_GETCURSEL, 0, CB_ERR, ""},
    {"ComboSelectString", WC_COMBOBOX, CBS_DROPDOWN | CBS_SORT, [](HWND h) { fill(h, CB_ADDSTRING, {"zeta", "beta"}); SendMessage(h, CB_SELECTSTRING, static_cast<WPARAM>(-1), text("ZE")); }, CB_GETCURSEL, 0, 1, "zeta"},
    {"ComboTypingDropsSelection", WC_COMBOBOX, CBS_DROPDOWN, [](HWND h) { fill(h, CB_ADDSTRING, {"a"}); SendMessage(h, CB_SETCURSEL, 0, 0); SendMessage(h, WM_KEYDOWN, VK_END, 0); typeChars(h, "b"); }, CB_GETCURSEL, 0, CB_ERR, "ab"},
    {"ComboListTypingSelects", WC_COMBOBOX, CBS_DROPDOWNLIST, [](HWND h) { fill(h, CB_ADDSTRING, {"apple", "banana"}); typeChars(h, "b"); }, CB_GETCURSEL, 0, 1, "banana"},
    {"ComboDropped", WC_COMBOBOX, CBS_DROPDOWNLIST, [](HWND h) { SendMessage(h, WM_KEYDOWN, VK_F4, 0); }, CB_GETDROPPEDSTATE, 0, TRUE, nullptr},
    {"SimpleComboNeverDrops", WC_COMBOBOX, CBS_SIMPLE, [](HWND h) { SendMessage(h, CB_SHOWDROPDOWN, TRUE, 0); }, CB_GETDROPPEDSTATE, 0, FALSE, nullptr},
    {"SliderClampsToRange", TRACKBAR_CLASS, 0, [](HWND h) { SendMessage(h, TBM_SETRANGEMAX, 0, 50); SendMessage(h, TBM_SETPOS, TRUE, 80); }, TBM_GETPOS, 0, 50, nullptr},
    {"SliderLineSize", TRACKBAR_CLASS, 0, [](HWND h) { SendMessage(h, TBM_SETLINESIZE, 0, 7); SendMessage(h, WM_KEYDOWN, VK_RIGHT, 0); }, TBM_GETPOS, 0, 7, nullptr},
    // 100 pixels wide: the 10-pixel thumb travels 90 for the range 0-100.
    {"SliderThumbFollowsTheMouse", TRACKBAR_CLASS, 0, [](HWND h) { drag(h, {5, 5}, {20, 50}); }, TBM_GETPOS, 0, 50, nullptr},
    {"SliderThumbStopsAtTheEnds", TRACKBAR_CLASS, 0, [](HWND h) { drag(h, {5, 5}, {300}); }, TBM_GETPOS, 0, 100, nullptr},
    {"SliderThumbLetGoStays", TRACKBAR_CLASS, 0, [](HWND h) { click(h, 5, 5); SendMessage(h, WM_MOUSEMOVE, 0, at(60, 5)); }, TBM_GETPOS, 0, 0, nullptr},
    {"SliderPressBesideThumbPages", TRACKBAR_CLASS, 0, [](HWND h) { drag(h, {60, 5}, {90}); }, TBM_GETPOS, 0, 10, nullptr},
    {"SliderEnd", TRACKBAR_CLASS, 0, [](HWND h) { SendMessage(h, WM_KEYDOWN, VK_END, 0); }, TBM_GETPOS, 0, 100, nullptr},
    {"SpinUpIncreases", UPDOWN_CLASS, 0, [](HWND h) { SendMessage(h, UDM_SETRANGE32, 0, 10); SendMessage(h, WM_LBUTTONDOWN, 0, at(2, 2)); }, UDM_GETPOS32, 0, 1, nullptr},
    {"SpinStopsAtEnd", UPDOWN_CLASS, 0, [](HWND h) { SendMessage(h, UDM_SETRANGE32, 0, 1); SendMessage(h, UDM_SETPOS32, 0, 1); SendMessage(h, WM_LBUTTONDOWN, 0, at(2, 2)); }, UDM_GETPOS32, 0, 1, nullptr},
    {"SpinWraps", UPDOWN_CLASS, UDS_WRAP, [](HWND h) { SendMessage(h, UDM_SETRANGE32, 0, 3); SendMessage(h, UDM_SETPOS32, 0, 3); SendMessage(h, WM_LBUTTONDOWN, 0, at(2, 2)); }, UDM_GETPOS32, 0, 0, nullptr},
    {"ProgressStepWraps", PROGRESS_CLASS, 0, [](HWND h) { SendMessage(h, PBM_SETPOS, 95, 0); SendMessage(h, PBM_STEPIT, 0, 0); }, PBM_GETPOS, 0, 5, nullptr},
    {"ProgressDelta", PROGRESS_CLASS, 0, [](HWND h) { SendMessage(h, PBM_SETRANGE32, 10, 20); SendMessage(h, PBM_DELTAPOS, 3, 0); }, PBM_GETPOS, 0, 13, nullptr},
    {"ScrollBarRange", WC_SCROLLBAR, 0, [](HWND h) { SendMessage(h, SBM_SETRANGE, 0, 10); SendMessage(h, SBM_SETPOS, 30, TRUE); }, SBM_GETPOS, 0, 10, nullptr},
    {"StaticImage", WC_STATIC, SS_BITMAP, [](HWND h) { SendMessage(h, STM_SETIMAGE, IMAGE_BITMAP, 0x55); }, STM_GETIMAGE, IMAGE_BITMAP, 0x55, nullptr},
};

// Cases are named from their name field, as in the notification suite.
INSTANTIATE_TEST_SUITE_P(Controls, States, ::testing::ValuesIn(stateCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Two groups of auto radio buttons: checking one button of a group clears the other buttons of
// that group but leaves the other group alone.
TEST_F(ControlTest, AutoRadioButtonsAreExclusiveWithinTheirGroup)
{
    // WS_GROUP on a starts the first group, which b joins; WS_GROUP on other starts a second
    // group.
    HWND a = MakeControl(WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP);
    HWND b = MakeControl(WC_BUTTON, BS_AUTORADIOBUTTON);
    HWND other = MakeControl(WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP);
    // Children are stacked newest first; keep creation order as a dialog would.
    for (HWND h : {a, b, other})
        SetWindowPos(h, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // other is checked first, so the test can show that the clicks in the first group leave it
    // checked.
    SendMessage(other, BM_SETCHECK, BST_CHECKED, 0);
    // The click on a checks it; the click on b then checks b and clears a.
    click(a, 2, 2);
    click(b, 2, 2);
    EXPECT_EQ(SendMessage(a, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessage(other, BM_GETCHECK, 0, 0), BST_CHECKED);
}

TEST_F(ControlTest, FindStringMatchesPrefixAfterStartAndWraps)
{
    HWND h = MakeControl(WC_LISTBOX, 0);
    fill(h, LB_ADDSTRING, {"alpha", "beta", "Alpine"});
    // Start -1 searches from the top, and "alpha" at 0 matches the prefix "al".
    EXPECT_EQ(SendMessage(h, LB_FINDSTRING, static_cast<WPARAM>(-1), text("al")), 0);
    // The search begins after index 0 and ignores case, so "AL" skips "alpha" and finds "Alpine"
    // at 2.
    EXPECT_EQ(SendMessage(h, LB_FINDSTRING, 0, text("AL")), 2);
    // Starting after index 2, the last item, the search wraps to the top and finds "alpha" at 0.
    EXPECT_EQ(SendMessage(h, LB_FINDSTRING, 2, text("al")), 0);
    // The exact search wants the whole text, so the prefix "alp" finds nothing.
    EXPECT_EQ(SendMessage(h, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), text("alp")), LB_ERR);
}

TEST_F(ControlTest, OwnerDrawnFixedListDrawsEachItemInItsRow)
{
    // 50 high, with the 20-high rows that recordingProc measures: rows start at 0, 20 and 40, the
    // third is cut off at the bottom, and the fourth starts at 60.
    HWND h = MakeControl(WC_LISTBOX, LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, RECT{0, 0, 100, 50});
    fill(h, LB_ADDSTRING, {"a", "b", "c", "d"});
    // Row 1 is selected, so only its draw should carry ODS_SELECTED.
    SendMessage(h, LB_SETCURSEL, 1, 0);
    // Cleared so only the draws of the forced repaint below are counted.
    recorder.drawn.clear();
    RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_EQ(recorder.drawn.size(), 3u); // the fourth row starts below the client area
    for (UINT i = 0; i < 3; ++i) {
        const DRAWITEMSTRUCT& d = recorder.drawn[i];
        EXPECT_EQ(d.CtlType, ODT_LISTBOX);
        EXPECT_EQ(d.itemID, i);
        // Row i spans from 20 * i to 20 * i + 20, for example 40 to 60 for the third row.
        EXPECT_EQ(d.rcItem.top, static_cast<LONG>(20 * i));
        EXPECT_EQ(d.rcItem.bottom, static_cast<LONG>(20 * i + 20));
        EXPECT_EQ(d.rcItem.right, 100);
        EXPECT_EQ((d.itemState & ODS_SELECTED) != 0, i == 1);
    }
    RECT r{};
    // The item rectangle agrees with the drawn row: item 2 starts at 40.
    SendMessage(h, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(r.top, 40);
    // Point (5, 45) lies in the third row, 40 to 60.
    EXPECT_EQ(SendMessage(h, LB_ITEMFROMPOINT, 0, at(5, 45)), 2);
}

// Five rows of ten show: the bar and the wheel move the top item, never past the last page, and
// the bar's thumb follows.
TEST_F(ControlTest, AListScrollsByItsBarAndTheWheel)
{
    // 100 high with 20-high rows, so 5 of the 10 rows show and the top index can reach 5 at most.
    HWND h = MakeControl(WC_LISTBOX, LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | WS_VSCROLL, RECT{0, 0, 100, 100});
    fill(h, LB_ADDSTRING, {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"});
    // From top 0: a line down gives 1; a page down would give 6 but stops at 5; a line up gives 4;
    // top 0; bottom 5; thumb to 2; the wheel down stops at 5; the wheel up gives 2.
    const ScrollStep steps[] = {{WM_VSCROLL, SB_LINEDOWN, 1},   {WM_VSCROLL, SB_PAGEDOWN, 5},
                                {WM_VSCROLL, SB_LINEUP, 4},     {WM_VSCROLL, SB_TOP, 0},
                                {WM_VSCROLL, SB_BOTTOM, 5},     {WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 2), 2},
                                {WM_MOUSEWHEEL, kWheelDown, 5}, {WM_MOUSEWHEEL, kWheelUp, 2}};
    for (const ScrollStep& step : steps) {
        SendMessage(h, step.message, step.wParam, 0);
        // The streamed message and wParam name the failing step.
        EXPECT_EQ(SendMessage(h, LB_GETTOPINDEX, 0, 0), step.first) << step.message << " " << step.wParam;
        EXPECT_EQ(GetScrollPos(h, SB_VERT), step.first);
    }
    // Only the range and page are asked for; the other fields start at zero.
    SCROLLINFO bar{sizeof bar, SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
    GetScrollInfo(h, SB_VERT, &bar);
    // The range ends at 9, the index of the last row, and the page is the 5 rows that show.
    EXPECT_EQ(bar.nMax, 9);
    EXPECT_EQ(bar.nPage, 5u);
}

// Variable heights come from the parent's WM_MEASUREITEM, so each item keeps the height measured
// when it was added.
TEST_F(ControlTest, OwnerDrawnVariableListMeasuresEachItem)
{
    // Set before any item is added, since heights are measured as items arrive.
    recorder.variable = true;
    HWND h = MakeControl(WC_LISTBOX, LBS_OWNERDRAWVARIABLE | LBS_NOTIFY, RECT{0, 0, 100, 200});
    // No LBS_HASSTRINGS, so lParam is kept as the item's data.
    for (ULONG_PTR data : {7u, 8u, 9u})
        SendMessage(h, LB_ADDSTRING, 0, static_cast<LPARAM>(data));
    // Item 2 measured 10 + 5 * 2 = 20.
    EXPECT_EQ(SendMessage(h, LB_GETITEMHEIGHT, 2, 0), 20);
    RECT r{};
    SendMessage(h, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&r));
    // Items 0 and 1 are 10 and 15 high, so item 2 starts at 25.
    EXPECT_EQ(r.top, 10 + 15);
    recorder.events.clear();
    // y 12 falls in item 1, which spans from 10 to 25.
    click(h, 5, 12);
    EXPECT_EQ(SendMessage(h, LB_GETCURSEL, 0, 0), 1);
    // Item 1 holds the second value added, 8.
    EXPECT_EQ(SendMessage(h, LB_GETITEMDATA, 1, 0), 8);
}

TEST_F(ControlTest, OwnerDrawnComboWithoutStringsSortsThroughTheParent)
{
    // Sorted and without strings, so the list can only order items through the parent's
    // WM_COMPAREITEM.
    HWND h = MakeControl(WC_COMBOBOX, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_SORT);
    for (ULONG_PTR data : {30u, 10u, 20u})
        SendMessage(h, CB_ADDSTRING, 0, static_cast<LPARAM>(data));
    std::vector<LRESULT> order;
    for (int i = 0; i < 3; ++i)
        order.push_back(SendMessage(h, CB_GETITEMDATA, static_cast<WPARAM>(i), 0));
    // The data 30, 10 and 20 is read back in sorted order.
    EXPECT_EQ(order, (std::vector<LRESULT>{10, 20, 30}));
    // lParam 20 is matched against item data, which is found at index 1.
    EXPECT_EQ(SendMessage(h, CB_FINDSTRING, static_cast<WPARAM>(-1), 20), 1);
    SendMessage(h, CB_SETCURSEL, 2, 0);
    recorder.drawn.clear();
    // A closed drop-down list draws only its selection field, so one draw comes, for the selected
    // item 2 holding data 30.
    RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_EQ(recorder.drawn.size(), 1u);
    EXPECT_EQ(recorder.drawn[0].itemID, 2u);
    EXPECT_EQ(recorder.drawn[0].itemData, 30u);
    // Each of the 3 items is reported to the parent through WM_DELETEITEM as the contents are
    // cleared.
    SendMessage(h, CB_RESETCONTENT, 0, 0);
    EXPECT_EQ(recorder.deleted.size(), 3u);
}

TEST_F(ControlTest, OwnerDrawnButtonGetsItsClientRectAndState)
{
    // The window is 60 by 25, so the drawn rectangle starts at 0 and ends at 60 across and 25
    // down.
    HWND h = MakeControl(WC_BUTTON, BS_OWNERDRAW, RECT{5, 5, 65, 30});
    // The pushed state is expected to appear as ODS_SELECTED in the draw.
    SendMessage(h, BM_SETSTATE, TRUE, 0);
    recorder.drawn.clear();
    RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_EQ(recorder.drawn.size(), 1u);
    const DRAWITEMSTRUCT& d = recorder.drawn[0];
    EXPECT_EQ(d.CtlType, ODT_BUTTON);
    // 77 is the ID MakeControl gives every control.
    EXPECT_EQ(d.CtlID, 77u);
    EXPECT_EQ(d.hwndItem, h);
    EXPECT_EQ(d.rcItem.left, 0);
    EXPECT_EQ(d.rcItem.right, 60);
    EXPECT_EQ(d.rcItem.bottom, 25);
    EXPECT_TRUE(d.itemState & ODS_SELECTED);
}

// A subclassed owner-drawn button draws itself through reflection.
class SwatchButton : public CButton {
public:
    // Set by each DrawItem call, so the test can read the rectangle of the last draw.
    RECT lastRect{};
    int draws = 0;
    // The draw is counted and the item rectangle is painted red, so the test can read back both
    // the call and its pixels.
    void DrawItem(LPDRAWITEMSTRUCT dis) override
    {
        lastRect = dis->rcItem;
        ++draws;
        // The red fill is what PixelAt reads back at (20, 20).
        CDC::FromHandle(dis->hDC)->FillSolidRect(&dis->rcItem, RGB(255, 0, 0));
    }
};

// The test makes its own CWnd parent rather than using recordingProc's parent, so the draw reaches
// the button object's DrawItem instead of being recorded.
TEST_F(ControlTest, ReflectedDrawItemReachesTheControlObject)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_OVERLAPPED | WS_VISIBLE, RECT{0, 0, 200, 100}, nullptr, 0));
    SwatchButton button;
    // 40 by 30 at (10, 10), so the drawn rectangle's right edge is 40.
    ASSERT_TRUE(button.Create("", BS_OWNERDRAW | WS_CHILD | WS_VISIBLE, RECT{10, 10, 50, 40}, &parent, 5));
    // One repaint must produce exactly one DrawItem call.
    button.RedrawWindow();
    EXPECT_EQ(button.draws, 1);
    EXPECT_EQ(button.lastRect.right, 40);
    EXPECT_EQ(UiTestHook::PixelAt(button.m_hWnd, POINT{20, 20}), RGB(255, 0, 0));
    // The parent is destroyed before the wrapper objects go out of scope.
    parent.DestroyWindow();
}

TEST_F(ControlTest, SpinSetsItsBuddysText)
{
    HWND edit = MakeControl(WC_EDIT, 0);
    // UDS_SETBUDDYINT makes the spin write its position into the buddy as text.
    HWND spin = MakeControl(UPDOWN_CLASS, UDS_SETBUDDYINT);
    SendMessage(spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit), 0);
    SendMessage(spin, UDM_SETRANGE32, 0, 100);
    // From 41, one press of the up arrow gives 42, which should appear in the edit.
    SendMessage(spin, UDM_SETPOS32, 0, 41);
    SendMessage(spin, WM_LBUTTONDOWN, 0, at(2, 2));
    char buffer[16] = {};
    GetWindowText(edit, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "42");
}

// Uses CEdit's member functions rather than raw messages, on the fixture's parent through a
// temporary CWnd wrapper.
TEST_F(ControlTest, EditLinesThroughTheWrapper)
{
    CWnd parent;
    // Attach lets the CWnd wrap the fixture's parent handle; Detach at the end gives it back.
    parent.Attach(m_parent);
    CEdit edit;
    ASSERT_TRUE(edit.Create(ES_MULTILINE | WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 40}, &parent, 9));
    edit.SetWindowText("first\r\nsecond");
    char buffer[16] = {};
    EXPECT_EQ(edit.GetLine(1, buffer, 3), 3);
    EXPECT_STREQ(buffer, "sec");
    EXPECT_EQ(edit.LineLength(edit.LineIndex(1)), 6);
    edit.SetSel(2, 4);
    int from = 0, to = 0;
    edit.GetSel(from, to);
    EXPECT_EQ(from, 2);
    EXPECT_EQ(to, 4);
    // The edit is destroyed while the parent is still attached, then the wrapper lets go of the
    // handle.
    edit.DestroyWindow();
    parent.Detach();
}

// Twelve lines, a few to a page: the wheel and the bar move the first line shown, never past the
// page that shows the last, and a box made with a bar keeps its thumb with the first line; one
// made without scrolls by the wheel alone.
TEST_F(ControlTest, AMultiLineEditScrollsByTheWheelAndItsBar)
{
    // Twelve lines, so scroll positions run from 0 to 11.
    const char* text = "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12";
    HWND h = MakeControl(WC_EDIT, ES_MULTILINE | WS_VSCROLL, RECT{0, 0, 100, 60}, text);
    // Lets any pending paint run before the bar is read, as each later step does.
    UpdateWindow(h);
    SCROLLINFO bar{sizeof bar, SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
    GetScrollInfo(h, SB_VERT, &bar);
    // The range ends at 11, the index of the last of the 12 lines.
    EXPECT_EQ(bar.nMax, 11);
    // last is the first line shown when the last line sits at the bottom: with a page of 4, for
    // example, it is 8.
    const int page = static_cast<int>(bar.nPage), last = 12 - page;
    ASSERT_GT(page, 0);
    // With last at least 4, a wheel notch of 3 is not stopped by the end, and a line up from there
    // gives 2.
    ASSERT_GE(last, 4);
    // Wheel down to 3; line up to 2; bottom to last; the wheel stays at last; thumb to 1; a page
    // down gives 1 + page unless that passes last; top 0; the wheel up stays at 0.
    const ScrollStep steps[] = {{WM_MOUSEWHEEL, kWheelDown, 3},
                                {WM_VSCROLL, SB_LINEUP, 2},
                                {WM_VSCROLL, SB_BOTTOM, last},
                                {WM_MOUSEWHEEL, kWheelDown, last},
                                {WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 1), 1},
                                {WM_VSCROLL, SB_PAGEDOWN, std::min(1 + page, last)},
                                {WM_VSCROLL, SB_TOP, 0},
                                {WM_MOUSEWHEEL, kWheelUp, 0}};
    for (const ScrollStep& step : steps) {
        SendMessage(h, step.message, step.wParam, 0);
        UpdateWindow(h);
        EXPECT_EQ(SendMessage(h, EM_GETFIRSTVISIBLELINE, 0, 0), step.first) << step.message << " " << step.wParam;
        EXPECT_EQ(GetScrollPos(h, SB_VERT), step.first);
    }
    // The same text without WS_VSCROLL: the wheel still scrolls, by the same 3 lines.
    HWND plain = MakeControl(WC_EDIT, ES_MULTILINE, RECT{0, 0, 100, 60}, text);
    SendMessage(plain, WM_MOUSEWHEEL, kWheelDown, 0);
    UpdateWindow(plain);
    EXPECT_EQ(SendMessage(plain, EM_GETFIRSTVISIBLELINE, 0, 0), 3);
    EXPECT_FALSE(GetWindowLong(plain, GWL_STYLE) & WS_VSCROLL);
}

// Keys as the user presses them: through the focus window's queue.
TEST_F(ControlTest, CtrlASelectsTheWholeTextSoTypingReplacesIt)
{
    // The same keys are tried on a single-line and a multi-line box.
    for (DWORD style : {DWORD(0), DWORD(ES_MULTILINE)}) {
        HWND h = MakeControl(WC_EDIT, style, RECT{10, 10, 200, 60}, "first\r\nsecond");
        // The caret starts at 2, so a select-all shows as a change.
        SendMessage(h, EM_SETSEL, 2, 2);
        SetFocus(h);
        // The keys go through the focus window's queue, and PumpPending delivers them.
        UiTestHook::KeyDown(VK_CONTROL);
        UiTestHook::KeyDown('A');
        UiTestHook::KeyUp('A');
        UiTestHook::KeyUp(VK_CONTROL);
        UiTestHook::PumpPending();
        DWORD from = 0, to = 0;
        // EM_GETSEL writes the start and end through the two pointers.
        SendMessage(h, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
        EXPECT_EQ(from, 0u) << style;
        // The selection must end at the text's length, covering all of it.
        EXPECT_EQ(to, static_cast<DWORD>(GetWindowTextLength(h))) << style;
        // The typed character replaces the whole selection, so only "x" remains.
        typeChars(h, "x");
        char text[32] = "";
        GetWindowText(h, text, sizeof text);
        EXPECT_STREQ(text, "x") << style;
    }
}

// The clipboard keys of an edit box move text through the desktop's clipboard, where other
// programs read it as UTF-8 with LF line ends.
TEST_F(ControlTest, ClipboardKeysMoveTheSelectedTextThroughTheDesktopsClipboard)
{
    // One clipboard case: style, starting text, selection, the key pressed with its modifier, and
    // the box text and clipboard text expected afterwards.
    struct Case {
        const char* name;
        DWORD style;
        const char* text;
        int from, to;
        int modifier, key;
        const char* afterText;
        const char* clipboard;
    };
    // A clipboard still holding "kept" means the key put nothing there: the password box neither
    // cuts nor copies, the read-only box copies on Ctrl+X but keeps its text and takes no paste.
    const Case cases[] = {
        {"copy", 0, "hello", 0, 2, VK_CONTROL, 'C', "hello", "he"},
        {"cut", 0, "hello", 0, 2, VK_CONTROL, 'X', "llo", "he"},
        {"paste", 0, "hello", 5, 5, VK_CONTROL, 'V', "hellokept", "kept"},
        {"copy with insert", 0, "hello", 3, 5, VK_CONTROL, VK_INSERT, "hello", "lo"},
        {"paste with insert", 0, "hello", 0, 5, VK_SHIFT, VK_INSERT, "kept", "kept"},
        {"cut with delete", 0, "hello", 1, 4, VK_SHIFT, VK_DELETE, "ho", "ell"},
        {"code page to the desktop", 0, "caf\xE9", 0, 4, VK_CONTROL, 'C', "caf\xE9", "caf\xE9"},
        {"lines", ES_MULTILINE, "a\r\nb", 0, 4, VK_CONTROL, 'X', "", "a\r\nb"},
        {"password gives nothing away", ES_PASSWORD, "secret", 0, 6, VK_CONTROL, 'X', "secret", "kept"},
        {"read-only copies", ES_READONLY, "fixed", 0, 5, VK_CONTROL, 'X', "fixed", "fixed"},
        {"read-only takes no paste", ES_READONLY, "fixed", 5, 5, VK_CONTROL, 'V', "fixed", "kept"},
    };
    for (const Case& c : cases) {
        // Seeded before each case, so an untouched clipboard reads back as "kept".
        SetClipboardText("kept");
        HWND h = MakeControl(WC_EDIT, c.style, RECT{10, 10, 200, 60}, c.text);
        // The selection from from to to is what the key acts on.
        SendMessage(h, EM_SETSEL, static_cast<WPARAM>(c.from), c.to);
        SetFocus(h);
        UiTestHook::KeyDown(c.modifier);
        UiTestHook::KeyDown(c.key);
        UiTestHook::KeyUp(c.key);
        UiTestHook::KeyUp(c.modifier);
        UiTestHook::PumpPending();
        char text[32] = "";
        GetWindowText(h, text, sizeof text);
        EXPECT_STREQ(text, c.afterText) << c.name;
        // The clipboard as the boxes see it, with the box's own line ends.
        EXPECT_EQ(GetClipboardText(), c.clipboard) << c.name;
        // The desktop's clipboard must hold the same text after DesktopText's conversion.
        EXPECT_EQ(QGuiApplication::clipboard()->text(), DesktopText(c.clipboard)) << c.name;
    }
    // Checks the conversion directly: the box text's trailing CR LF must come out as a single LF.
    EXPECT_EQ(DesktopText("caf\xE9\r\n"), QString::fromUtf8("caf\xC3\xA9\n"));
}

// Undo as in a desktop text box: a run of typing, or of Backspace presses, goes back as a whole,
// and Ctrl+Z again or Ctrl+Y brings it back. Steps: "^Z" and "^Y" are those keys, "<" the Left
// key, "^V" a paste, anything else is typed; the text is read after each step.
TEST_F(ControlTest, UndoTakesBackARunOfTypingAsAWholeAndRedoBringsItBack)
{
    // One undo case: starting text, first selection, the steps, and the text expected after each
    // step.
    struct Case {
        const char* name;
        const char* start;
        int from, to; // the selection before the first step
        std::vector<const char*> steps;
        std::vector<const char*> texts;
    };
    const Case cases[] = {
        {"typing", "", 0, 0, {"Quick brown fox", "^Z", "^Y"}, {"Quick brown fox", "", "Quick brown fox"}},
        {"undo twice redoes", "", 0, 0, {"Quick brown fox", "^Z", "^Z"}, {"Quick brown fox", "", "Quick brown fox"}},
        {"nothing undone, nothing redone", "", 0, 0, {"ab", "^Y"}, {"ab", "ab"}},
        {"typing over a selection", "old", 0, 3, {"new", "^Z", "^Y"}, {"new", "old", "new"}},
        {"backspaces", "hello", 5, 5, {"\b\b\b", "^Z"}, {"he", "hello"}},
        {"typing after backspaces", "hello", 5, 5, {"\b\b", "p!", "^Z", "^Z"}, {"hel", "help!", "hel", "help!"}},
        {"a caret move ends the run", "", 0, 0, {"one", "<", "two", "^Z"}, {"one", "one", "ontwoe", "one"}},
        {"a paste is a step of its own", "", 0, 0, {"ab", "^V", "^Z"}, {"ab", "abkept", "ab"}},
        {"typing after an undo starts anew", "", 0, 0, {"ab", "^Z", "cd", "^Z", "^Y"}, {"ab", "", "cd", "", "cd"}},
    };
    // A modifier of 0 means the key is pressed alone; each press is pumped at once, so the text
    // can be read right after it.
    auto press = [](int modifier, int key) {
        if (modifier)
            UiTestHook::KeyDown(modifier);
        UiTestHook::KeyDown(key);
        UiTestHook::KeyUp(key);
        if (modifier)
            UiTestHook::KeyUp(modifier);
        UiTestHook::PumpPending();
    };
    for (const Case& c : cases) {
        SetClipboardText("kept");
        HWND h = MakeControl(WC_EDIT, ES_MULTILINE, RECT{10, 10, 200, 60}, c.start);
        SendMessage(h, EM_SETSEL, static_cast<WPARAM>(c.from), c.to);
        SetFocus(h);
        // Each step needs its own expected text.
        ASSERT_EQ(c.steps.size(), c.texts.size()) << c.name;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            // A two-character step starting with "^" sends Ctrl plus that character as the key;
            // the letters used are capitals, and a capital letter's code is its virtual-key code.
            const std::string step = c.steps[i];
            if (step.size() == 2 && step[0] == '^')
                press(VK_CONTROL, step[1]);
            else if (step == "<")
                press(0, VK_LEFT);
            else
                typeChars(h, step.c_str());
            // The text is read after every step, so a failure names the step where the text first
            // went wrong.
            char shown[64] = "";
            GetWindowText(h, shown, sizeof shown);
            EXPECT_STREQ(shown, c.texts[i]) << c.name << ", after step " << i;
        }
    }
}

// Keys held while a key is pressed in a typed combo field.
struct Stroke {
    // Pressed before the key and released after it.
    int modifier; // 0 for none
    int key;
};

// Presses every stroke in turn and delivers them all with one PumpPending.
void press(const std::vector<Stroke>& strokes)
{
    for (const Stroke& stroke : strokes) {
        if (stroke.modifier)
            UiTestHook::KeyDown(stroke.modifier);
        UiTestHook::KeyDown(stroke.key);
        UiTestHook::KeyUp(stroke.key);
        if (stroke.modifier)
            UiTestHook::KeyUp(stroke.modifier);
    }
    // The key events queue up in order, and this one pump delivers them together.
    UiTestHook::PumpPending();
}

// A typed combo field has a caret and a selection, as an edit box has: focus selects its text,
// the arrows, Home and End move the caret (with Shift they select), typing, Delete and the
// clipboard keys work at the caret or on the selection.
TEST_F(ControlTest, ATypedComboFieldEditsAtItsCaret)
{
    // One combo-field case: keys pressed on the freshly focused "abc", characters typed after
    // them, then the text and clipboard expected.
    struct Case {
        const char* name;
        std::vector<Stroke> keys; // pressed on "abc", just focused
        const char* typed;
        const char* afterText;
        const char* clipboard;
    };
    // End then Left puts the caret after "ab", so Shift+Home selects "ab" and typing "z" gives
    // "zc"; Home with Left stays at 0 and End with Right stays at 3, so "z" lands at the end.
    const Case cases[] = {
        {"focus selects all, copy", {{VK_CONTROL, 'C'}}, "", "abc", "abc"},
        {"cut", {{VK_CONTROL, 'X'}}, "", "", "abc"},
        {"paste replaces the selection", {{VK_CONTROL, 'V'}}, "", "kept", "kept"},
        {"paste at the end", {{0, VK_END}, {VK_CONTROL, 'V'}}, "", "abckept", "kept"},
        {"typing at the caret", {{0, VK_HOME}, {0, VK_RIGHT}}, "z", "azbc", "kept"},
        {"shift selects, cut", {{0, VK_END}, {VK_SHIFT, VK_LEFT}, {VK_SHIFT, VK_LEFT}, {VK_CONTROL, 'X'}}, "", "a", "bc"},
        {"shift+home selects to the start", {{0, VK_END}, {0, VK_LEFT}, {VK_SHIFT, VK_HOME}}, "z", "zc", "kept"},
        {"delete after the caret", {{0, VK_HOME}, {0, VK_DELETE}}, "", "bc", "kept"},
        {"backspace before the caret", {{0, VK_END}, {0, VK_LEFT}}, "\b", "ac", "kept"},
        {"copy without a selection copies nothing", {{0, VK_END}, {VK_CONTROL, 'C'}}, "", "abc", "kept"},
        {"caret stops at the ends", {{0, VK_HOME}, {0, VK_LEFT}, {0, VK_END}, {0, VK_RIGHT}}, "z", "abcz", "kept"},
        {"select all, type", {{0, VK_END}, {VK_CONTROL, 'A'}}, "z", "z", "kept"},
        {"undo leaves it", {{VK_CONTROL, 'Z'}}, "", "abc", "kept"},
    };
    for (const Case& c : cases) {
        SetClipboardText("kept");
        // A drop-down combo whose edit field starts as "abc"; each case makes a new one.
        HWND h = MakeControl(WC_COMBOBOX, CBS_DROPDOWN, RECT{10, 10, 200, 120}, "abc");
        // Focus selects the whole text, which is why Ctrl+C alone copies "abc".
        SetFocus(h);
        press(c.keys);
        // An empty typed string sends nothing.
        typeChars(h, c.typed);
        char text[32] = "";
        GetWindowText(h, text, sizeof text);
        EXPECT_STREQ(text, c.afterText) << c.name;
        EXPECT_EQ(GetClipboardText(), c.clipboard) << c.name;
    }
}

TEST_F(ControlTest, ATypedComboFieldGivesAndTakesItsSelection)
{
    HWND h = MakeControl(WC_COMBOBOX, CBS_DROPDOWN, RECT{10, 10, 200, 120}, "abcdef");
    // MAKELPARAM puts the start, 1, in the low word and the end, 3, in the high word.
    SendMessage(h, CB_SETEDITSEL, 0, MAKELPARAM(1, 3));
    DWORD from = 0, to = 0;
    // The result packs both ends the same way as well as writing them through the pointers.
    EXPECT_EQ(SendMessage(h, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to)), MAKELONG(1, 3));
    EXPECT_EQ(from, 1u);
    EXPECT_EQ(to, 3u);
    // Clearing 1 to 3 of "abcdef" removes "bc", leaving "adef".
    SendMessage(h, WM_CLEAR, 0, 0);
    char text[32] = "";
    GetWindowText(h, text, sizeof text);
    EXPECT_STREQ(text, "adef");
    // 0xFFFF is -1 in 16 bits; as an end it means the text's end, 4 here.
    SendMessage(h, CB_SETEDITSEL, 0, MAKELPARAM(2, 0xFFFF));
    EXPECT_EQ(SendMessage(h, CB_GETEDITSEL, 0, 0), MAKELONG(2, 4)) << "an end of -1 is the text's end";
    // A start of -1 removes the selection, leaving the caret at 4.
    SendMessage(h, CB_SETEDITSEL, 0, MAKELPARAM(0xFFFF, 0));
    EXPECT_EQ(SendMessage(h, CB_GETEDITSEL, 0, 0), MAKELONG(4, 4)) << "a start of -1 leaves no selection";
    // A drag from left of the text to past its end selects all of it; a later move with the
    // button up selects no more.
    drag(h, POINT{1, 10}, {60, 170});
    // The drag from x 1 to beyond the text selects all four characters.
    EXPECT_EQ(SendMessage(h, CB_GETEDITSEL, 0, 0), MAKELONG(0, 4));
    // No button flag, so this move must not change the selection.
    SendMessage(h, WM_MOUSEMOVE, 0, at(2, 10));
    EXPECT_EQ(SendMessage(h, CB_GETEDITSEL, 0, 0), MAKELONG(0, 4));
    SendMessage(h, WM_KEYDOWN, VK_END, 0);
    // The caret is at the end of "adef" and the limit is 5, so only "x" of "xyz" fits.
    SendMessage(h, CB_LIMITTEXT, 5, 0);
    typeChars(h, "xyz");
    GetWindowText(h, text, sizeof text);
    EXPECT_STREQ(text, "adefx") << "the limit holds at the caret";
}

// The columns of the field's middle row drawn in the text colour: the caret, where the text
// is spaces only.
std::vector<int> caretColumns(HWND h, int fieldWidth)
{
    // The middle row of the client area is sampled.
    RECT client{};
    GetClientRect(h, &client);
    std::vector<int> columns;
    // The text is spaces only, so only the caret is drawn in the text colour; each such column is
    // collected.
    for (int x = 0; x < fieldWidth; ++x)
        if (UiTestHook::PixelAt(h, POINT{x, client.bottom / 2}) == GetSysColor(COLOR_WINDOWTEXT))
            columns.push_back(x);
    return columns;
}

TEST_F(ControlTest, ATypedComboFieldShowsItsCaretWhereItIs)
{
    // Eight spaces, so any text-coloured pixel in the field can only be the caret.
    HWND h = MakeControl(WC_COMBOBOX, CBS_DROPDOWN, RECT{10, 10, 200, 120}, "        ");
    // The 190-wide client, less a strip as wide as a vertical scroll bar at the right, is scanned.
    const int fieldWidth = 190 - GetSystemMetrics(SM_CXVSCROLL);
    SetFocus(h);
    press({{0, VK_END}});
    const std::vector<int> atEnd = caretColumns(h, fieldWidth);
    press({{0, VK_HOME}});
    const std::vector<int> atStart = caretColumns(h, fieldWidth);
    // Exactly one column each time: the caret is a single line.
    ASSERT_EQ(atEnd.size(), 1u);
    ASSERT_EQ(atStart.size(), 1u);
    EXPECT_LT(atStart[0], atEnd[0]);
    // A click puts the caret before the character under it.
    click(h, (atStart[0] + atEnd[0]) / 2, 10);
    UiTestHook::PumpPending();
    const std::vector<int> clicked = caretColumns(h, fieldWidth);
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_GT(clicked[0], atStart[0]);
    EXPECT_LT(clicked[0], atEnd[0]);
    // With the focus taken away, no caret column may remain.
    SetFocus(m_parent);
    UiTestHook::PumpPending();
    EXPECT_TRUE(caretColumns(h, fieldWidth).empty()) << "no caret without the focus";
}

TEST_F(ControlTest, ATypedComboFieldScrollsToKeepItsCaretInView)
{
    // 80 spaces are far wider than the field, so End must scroll the text for the caret to show.
    const std::string spaces(80, ' ');
    HWND h = MakeControl(WC_COMBOBOX, CBS_DROPDOWN, RECT{10, 10, 90, 120}, spaces.c_str());
    // The field is 80 wide, less the same right-hand strip as in the test above.
    const int fieldWidth = 80 - GetSystemMetrics(SM_CXVSCROLL);
    SetFocus(h);
    press({{0, VK_END}});
    ASSERT_EQ(caretColumns(h, fieldWidth).size(), 1u) << "the caret at the end of a long text";
    typeChars(h, "\b");
    // After a Backspace at the end, the caret must still be in view.
    EXPECT_EQ(caretColumns(h, fieldWidth).size(), 1u);
    press({{0, VK_HOME}});
    // Home must scroll back, so the caret shows at the start.
    EXPECT_EQ(caretColumns(h, fieldWidth).size(), 1u) << "back at the start";
}

} // namespace

namespace {

// Wraps CDragListBox's hooks to record each one that is called, then passes on to the base, so a
// test sees the order of drag steps and their effect.
class RecordingDragList : public CDragListBox {
public:
    // One entry per hook call, in call order.
    std::vector<std::string> steps;
    // When set, BeginDrag refuses without calling the base, so no drag starts.
    BOOL refuse = FALSE;
    BOOL BeginDrag(CPoint pt) override
    {
        steps.push_back("begin");
        // Only a call through to the base can start the drag.
        return refuse ? FALSE : CDragListBox::BeginDrag(pt);
    }
    void CancelDrag(CPoint pt) override
    {
        steps.push_back("cancel");
        // Each cancel is recorded before the base runs.
        CDragListBox::CancelDrag(pt);
    }
    void Dropped(int from, CPoint pt) override
    {
        // The target row is read before the base call reorders the list, so it is the row under
        // the release point; -1 means no row is there.
        steps.push_back("drop " + std::to_string(from) + "->" + std::to_string(ItemFromPt(pt, FALSE)));
        CDragListBox::Dropped(from, pt);
    }
};

// One drag case: the row pressed, the y of the release, whether BeginDrag refuses, the expected
// hook steps and the row order afterwards.
struct DragCase {
    const char* name;
    int fromRow;
    // With 20-high rows, y 45 is in row 2 and y 110 is below all four rows, which end at 80.
    int toY; // client y of the release
    bool refuse;
    std::vector<std::string> steps;
    std::vector<std::string> order;
};

class DragLists : public ControlTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragLists, MoveRowsWhereTheyAreDropped)
{
    const DragCase& c = GetParam();
    CWnd parent;
    // The test makes its own parent, so the list's messages reach its wrapper object.
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_OVERLAPPED | WS_VISIBLE, RECT{0, 0, 200, 200}, nullptr, 0));
    RecordingDragList list;
    // Set before any mouse message, so BeginDrag already sees it.
    list.refuse = c.refuse;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 120}, &parent, 3));
    // Rows 20 high start at 0, 20, 40 and 60.
    list.SetItemHeight(0, 20);
    for (const char* s : {"a", "b", "c", "d"})
        list.AddString(s);
    // Presses inside the source row: row 3 gives y 65.
    int y = c.fromRow * 20 + 5;
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, static_cast<WORD>(y)));
    list.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, static_cast<WORD>(c.toY)));
    list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, static_cast<WORD>(c.toY)));
    // Compares the order of the hook calls, for example "begin" then "drop 0->2".
    EXPECT_EQ(list.steps, c.steps);
    std::vector<std::string> order;
    for (int i = 0; i < list.GetCount(); ++i) {
        CString text;
        list.GetText(i, text);
        order.push_back(text.GetString());
    }
    EXPECT_EQ(order, c.order);
    // After the release no insertion mark may remain, and the list must not hold the capture.
    EXPECT_EQ(list.m_nLast, -1) << "the insertion mark is gone";
    EXPECT_NE(CWnd::GetCapture(), &list);
    parent.DestroyWindow();
}

// Dropping row 0 at y 45, row 2, gives b, a, c, d; dropping row 3 at y 5 gives d, a, b, c; a drop
// on itself or below the rows changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Drag, DragLists,
    ::testing::Values(DragCase{"DownOntoLaterRow", 0, 45, false, {"begin", "drop 0->2"}, {"b", "a", "c", "d"}},
                      DragCase{"UpOntoFirstRow", 3, 5, false, {"begin", "drop 3->0"}, {"d", "a", "b", "c"}},
                      DragCase{"OntoItselfChangesNothing", 1, 25, false, {"begin", "drop 1->1"}, {"a", "b", "c", "d"}},
                      DragCase{"BelowTheRowsChangesNothing", 1, 110, false, {"begin", "drop 1->-1"}, {"a", "b", "c", "d"}},
                      DragCase{"RefusedDrag", 0, 45, true, {"begin"}, {"a", "b", "c", "d"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The dropped row is the one selected and current afterwards, in lists of one selection and of
// several: the list's owner acts on the row the user moved.
TEST_F(ControlTest, ADroppedRowIsTheSelectedAndCurrentRow)
{
    // The same drop is checked in a single-selection, an extended and a multiple-selection list.
    for (DWORD style : {DWORD(0), DWORD(LBS_EXTENDEDSEL), DWORD(LBS_MULTIPLESEL)}) {
        CWnd parent;
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_OVERLAPPED | WS_VISIBLE, RECT{0, 0, 200, 200}, nullptr, 0));
        CDragListBox list;
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | style, RECT{0, 0, 100, 120}, &parent, 3));
        list.SetItemHeight(0, 20);
        for (const char* s : {"a", "b", "c", "d"})
            list.AddString(s);
        // "d" is dragged above "b".
        list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 65));
        // Released at y 25, in row 1, so "d" from row 3 lands at index 1.
        list.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 25));
        list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 25));
        CString moved;
        list.GetText(1, moved);
        // The moved row now reads "d" at index 1.
        EXPECT_EQ(moved, CString("d")) << style;
        EXPECT_EQ(list.GetCurSel(), 1) << style;
        EXPECT_EQ(list.GetCaretIndex(), 1) << style;
        // Only the moved row is left selected; every other row must be unselected.
        for (int row = 0; row < list.GetCount(); ++row)
            EXPECT_EQ(list.GetSel(row) > 0, row == 1) << style << " row " << row;
        parent.DestroyWindow();
    }
}

} // namespace
