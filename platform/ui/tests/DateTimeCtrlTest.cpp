// The date and time picker: pictures, the style's own formats, field stepping by keys with
// its notification, typed digits, the drop-down state and rejected values.
#include "ControlFixture.h"

#include "platform/ui/DateTimeCtrl.h"

#include <string>
#include <vector>

namespace {

std::vector<UINT> pickerCodes;
// Holds the time from the latest DTN_DATETIMECHANGE. It is not reset between cases, so a case may
// compare against it only when that case produced a change notice of its own.
SYSTEMTIME lastChange{};

// Window procedure of the picker's parent. Messages other than WM_NOTIFY go to DefWindowProc.
// Every notification code is appended in arrival order, and 0 is returned.
LRESULT pickerParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_NOTIFY)
        return DefWindowProc(hwnd, message, wParam, lParam);
    const auto* nm = reinterpret_cast<const NMHDR*>(lParam);
    pickerCodes.push_back(nm->code);
    // Only a change notice carries an NMDATETIMECHANGE, so the header is cast to that type only
    // for this code.
    if (nm->code == DTN_DATETIMECHANGE)
        lastChange = reinterpret_cast<const NMDATETIMECHANGE*>(lParam)->st;
    return 0;
}

// Builds a SYSTEMTIME from the given parts. The zero-initialised struct leaves wDayOfWeek and
// wMilliseconds at 0, and any omitted time parts stay 0. For example, when(2024, 3, 5) is midnight
// on that day.
SYSTEMTIME when(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    SYSTEMTIME t{};
    t.wYear = static_cast<WORD>(year);
    t.wMonth = static_cast<WORD>(month);
    t.wDay = static_cast<WORD>(day);
    t.wHour = static_cast<WORD>(hour);
    t.wMinute = static_cast<WORD>(minute);
    t.wSecond = static_cast<WORD>(second);
    return t;
}

class DateTimeCtrlTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // Clears the codes left by an earlier test before the parent that records them exists.
        pickerCodes.clear();
        m_parent.Attach(MakeWatchingParent("PickerParent", pickerParentProc, m_windows, RECT{0, 0, 300, 200}));
    }
    // The picker is destroyed while its parent is still attached. Only then is the parent handle
    // released from m_parent and the base teardown run.
    void TearDown() override
    {
        picker.DestroyWindow();
        m_parent.Detach();
        UiTest::TearDown();
    }
    // Creates the picker as child 31 of the parent, 160 by 24 pixels, and gives it a start value.
    // The codes are cleared afterwards, so notices caused by creation or SetTime never reach a
    // case's checks.
    void Build(DWORD style, const SYSTEMTIME& t)
    {
        ASSERT_TRUE(picker.Create(style | WS_CHILD | WS_VISIBLE, RECT{0, 0, 160, 24}, &m_parent, 31));
        ASSERT_TRUE(picker.SetTime(&t));
        pickerCodes.clear();
    }
    // Reads the text the picker shows now. The narrow std::string is built straight from the
    // CString's LPCTSTR.
    std::string Shown()
    {
        CString text;
        picker.GetWindowText(text);
        return std::string(static_cast<LPCTSTR>(text));
    }

    CWnd m_parent;
    CDateTimeCtrl picker;
};

// At 2024-03-05 14:07:09, a Tuesday, each picture must give its text. "h" drops the leading zero
// and "t" gives one letter. Quoted text is copied as it stands. A doubled quote gives one quote,
// whether inside quotes ("'it''s'") or between fields ("yy''MM"). An unclosed quote runs to the
// end of the picture ("'open" gives "open").
TEST(DateTimePicture, FieldsAndQuotedText)
{
    SYSTEMTIME t{};
    COleDateTime(2024, 3, 5, 14, 7, 9).GetAsSystemTime(t);
    const struct {
        const char* picture;
        const char* text;
    } cases[] = {{"dd/MM/yyyy", "05/03/2024"},  {"d MMM yy", "5 Mar 24"},   {"dddd, MMMM d", "Tuesday, March 5"},
                 {"ddd", "Tue"},                {"hh:mm:ss tt", "02:07:09 PM"}, {"H'h'mm", "14h07"},
                 {"h t", "2 P"},                {"'it''s' yyyy", "it's 2024"}, {"yy''MM", "24'03"}, {"'open", "open"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatDateTimePicture(t, c.picture), c.text) << c.picture;
}

// With no format set, the style picks the text. Short date gives "3/5/2024", long date "Tuesday,
// March 05, 2024", and time "2:07:09 PM". DTS_UPDOWN, having no date-format bit, shows the short
// date. A format string set afterwards overrides the style.
TEST_F(DateTimeCtrlTest, StyleAndFormatChooseTheShownText)
{
    const struct {
        DWORD style;
        const char* format;
        const char* text;
    } cases[] = {{DTS_SHORTDATEFORMAT, nullptr, "3/5/2024"},
                 {DTS_LONGDATEFORMAT, nullptr, "Tuesday, March 05, 2024"},
                 {DTS_TIMEFORMAT, nullptr, "2:07:09 PM"},
                 {DTS_UPDOWN, nullptr, "3/5/2024"},
                 {DTS_SHORTDATEFORMAT, "yyyy-MM-dd HH:mm", "2024-03-05 14:07"}};
    for (const auto& c : cases) {
        Build(c.style, when(2024, 3, 5, 14, 7, 9));
        if (c.format) {
            EXPECT_TRUE(picker.SetFormat(c.format));
        }
        EXPECT_EQ(Shown(), c.text) << c.style;
        // Each case gets a fresh control, because Build creates child 31 anew.
        picker.DestroyWindow();
    }
    // Setting a format and then a null one must bring back the style's own short date.
    Build(DTS_SHORTDATEFORMAT, when(2024, 3, 5));
    picker.SetFormat("yyyy");
    picker.SetFormat(nullptr);
    EXPECT_EQ(Shown(), "3/5/2024") << "null goes back to the style's format";
}

// Each case traces a field step. Up on the month turns 3/5 into 4/5. Right then Down twice turns
// day 5 into 3. Up on January 31 gives February 29, since the day is cut to the month's length in
// leap 2024. Up on day 31 of December wraps to 1 without changing the month. A year step from
// 2024-02-29 gives 2025-02-28. Up on minute 59 wraps to 0 and leaves hour 23. Up on the AM/PM
// field turns 9:30 into 21:30.
TEST_F(DateTimeCtrlTest, KeysStepTheCurrentFieldAndNotify)
{
    const struct {
        const char* picture;
        SYSTEMTIME start;
        std::vector<WPARAM> keys;
        SYSTEMTIME end;
    } cases[] = {
        {"M/d/yyyy", when(2024, 3, 5), {VK_UP}, when(2024, 4, 5)},
        {"M/d/yyyy", when(2024, 3, 5), {VK_RIGHT, VK_DOWN, VK_DOWN}, when(2024, 3, 3)},
        {"M/d/yyyy", when(2024, 1, 31), {VK_UP}, when(2024, 2, 29)},
        {"M/d/yyyy", when(2024, 12, 31), {VK_RIGHT, VK_UP}, when(2024, 12, 1)},
        {"d/M/yyyy", when(2024, 2, 29), {VK_RIGHT, VK_RIGHT, VK_UP}, when(2025, 2, 28)},
        {"HH:mm", when(2024, 3, 5, 23, 59), {VK_RIGHT, VK_UP}, when(2024, 3, 5, 23, 0)},
        {"h:mm tt", when(2024, 3, 5, 9, 30), {VK_RIGHT, VK_RIGHT, VK_UP}, when(2024, 3, 5, 21, 30)},
    };
    for (const auto& c : cases) {
        // Style 0 is the short-date style; the picture set next replaces its text.
        Build(0, c.start);
        picker.SetFormat(c.picture);
        for (WPARAM k : c.keys)
            picker.SendMessage(WM_KEYDOWN, k, 0);
        SYSTEMTIME now{};
        ASSERT_EQ(picker.GetTime(&now), GDT_VALID);
        EXPECT_EQ(now.wYear, c.end.wYear) << c.picture;
        EXPECT_EQ(now.wMonth, c.end.wMonth) << c.picture;
        EXPECT_EQ(now.wDay, c.end.wDay) << c.picture;
        EXPECT_EQ(now.wHour, c.end.wHour) << c.picture;
        EXPECT_EQ(now.wMinute, c.end.wMinute) << c.picture;
        // Every case must be heard at least once, and nothing but change notices may reach the
        // parent.
        EXPECT_FALSE(pickerCodes.empty());
        for (UINT code : pickerCodes)
            EXPECT_EQ(code, DTN_DATETIMECHANGE);
        EXPECT_EQ(lastChange.wDay, c.end.wDay);
        picker.DestroyWindow();
    }
}

// Typed characters as the desktop control takes them: digits fill the field with the caret and
// move on once it is full; a separator moves on unless a full field just did; Backspace takes
// back a digit; A and P choose the half of the day; no value out of range is ever taken.
TEST_F(DateTimeCtrlTest, TypedDigitsFillTheFieldWithTheCaret)
{
    const struct {
        const char* picture;
        SYSTEMTIME start;
        const char* typed;
        SYSTEMTIME end;
        const char* shown;
        // Worked traces: "77" cannot begin a valid two-digit hour, so 7 fills the hour and the
        // next 7 goes to the minutes. "29" gives hour 23. "00" for a day gives 1. "31/2/2023"
        // leaves the day at 28. "::59x" skips two fields and ignores x. "::a" turns 20:40 into
        // 8:40. With "yy", 99 is taken as 2099. A lone day digit counts at once, while "20" in a
        // four-digit year only shows and is never heard.
        bool heard; // the owner was told of a value; digits that are not yet one only show
    } cases[] = {
        {"HH:mm:ss", when(2030, 12, 15, 8, 40, 1), "1430", when(2030, 12, 15, 14, 30, 1), "14:30:01", true},
        {"HH:mm:ss", when(2030, 12, 15, 8, 40, 1), "14:30:00", when(2030, 12, 15, 14, 30, 0), "14:30:00", true},
        {"HH:mm:ss", when(2030, 12, 15, 8, 40, 1), "2:5", when(2030, 12, 15, 2, 5, 1), "02:05:01", true},
        {"HH:mm:ss", when(2030, 12, 15, 8, 40, 1), "77", when(2030, 12, 15, 7, 7, 1), "07:07:01", true},
        {"HH:mm:ss", when(2030, 12, 15, 8, 40, 1), "29", when(2030, 12, 15, 23, 40, 1), "23:40:01", true},
        {"HH:mm:ss", when(2030, 12, 15, 8, 40, 1), "1\b", when(2030, 12, 15, 8, 40, 1), "08:40:01", true},
        {"HH:mm:ss", when(2030, 12, 15, 8, 40, 1), "\b\b", when(2030, 12, 15, 8, 40, 1), "08:40:01", false},
        {"HH:mm:ss", when(2030, 12, 15, 8, 40, 1), "::59x", when(2030, 12, 15, 8, 40, 59), "08:40:59", true},
        {"h:mm:ss tt", when(2030, 12, 15, 8, 40, 1), "11:15:00p", when(2030, 12, 15, 23, 15, 0), "11:15:00 PM", true},
        {"h:mm tt", when(2030, 12, 15, 20, 40), "12", when(2030, 12, 15, 12, 40), "12:40 PM", true},
        {"h:mm tt", when(2030, 12, 15, 20, 40), "::a", when(2030, 12, 15, 8, 40), "8:40 AM", true},
        {"d/M/yyyy", when(2024, 3, 5), "31/2/2023", when(2023, 2, 28), "28/2/2023", true},
        {"dd.MM.yyyy", when(2024, 3, 5), "00", when(2024, 3, 1), "01.03.2024", true},
        {"dd.MM.yyyy", when(2024, 3, 5), "4", when(2024, 3, 4), "04.03.2024", true},
        {"M/d/yyyy", when(2024, 3, 5), "//20", when(2024, 3, 5), "3/5/20", false},
        {"M/d/yyyy", when(2024, 3, 5), "//203\b", when(2024, 3, 5), "3/5/20", false},
        {"M/d/yy", when(2024, 3, 5), "//99", when(2099, 3, 5), "3/5/99", true},
    };
    for (const auto& c : cases) {
        Build(0, c.start);
        picker.SetFormat(c.picture);
        // Each character goes in as WM_CHAR, including '\b' for Backspace.
        for (const char* typed = c.typed; *typed; ++typed)
            picker.SendMessage(WM_CHAR, static_cast<WPARAM>(*typed), 0);
        SYSTEMTIME now{};
        ASSERT_EQ(picker.GetTime(&now), GDT_VALID);
        const std::string what = std::string(c.picture) + " typed " + c.typed;
        // The values are compared as COleDateTime, so seconds count too: "14:30:00" must reset the
        // second from 1 to 0.
        EXPECT_EQ(COleDateTime(now), COleDateTime(c.end)) << what;
        EXPECT_EQ(Shown(), c.shown) << what;
        // A case is heard when any notification reached the parent, and only then is the notified
        // value compared.
        EXPECT_EQ(!pickerCodes.empty(), c.heard) << what;
        if (!pickerCodes.empty()) {
            EXPECT_EQ(COleDateTime(lastChange), COleDateTime(c.end)) << what;
        }
        picker.DestroyWindow();
    }
}

// Digits that are not yet a value are dropped when the caret leaves their field, by a key or a
// click on another field, or when the picker loses the keys.
TEST_F(DateTimeCtrlTest, DigitsNotYetAValueAreDroppedWhenTheCaretLeaves)
{
    // The year holds 2024. One typed '2' shows as "2" without changing the value, and Right drops
    // it back to 2024.
    Build(0, when(2024, 3, 5));
    picker.SetFormat("yyyy-MM-dd");
    picker.SetFocus();
    picker.SendMessage(WM_CHAR, '2', 0);
    EXPECT_EQ(Shown(), "2-03-05");
    picker.SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(Shown(), "2024-03-05");
    // The month accepts 1 then 2 as 12, and that value is kept.
    picker.SendMessage(WM_CHAR, '1', 0);
    picker.SendMessage(WM_CHAR, '2', 0);
    EXPECT_EQ(Shown(), "2024-12-05") << "the month after the Right arrow";
    // A click at x 3 lands on the leftmost field, the year. The '2' typed there is lost when the
    // parent takes the focus.
    picker.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 12));
    picker.SendMessage(WM_CHAR, '2', 0);
    m_parent.SetFocus();
    EXPECT_EQ(Shown(), "2024-12-05");
    // After the focus returns, four digits make the year 1999, so the caret stayed on the year the
    // click chose.
    picker.SetFocus();
    picker.SendMessage(WM_CHAR, '1', 0);
    picker.SendMessage(WM_CHAR, '9', 0);
    picker.SendMessage(WM_CHAR, '9', 0);
    picker.SendMessage(WM_CHAR, '9', 0);
    EXPECT_EQ(Shown(), "1999-12-05") << "the click put the caret on the year";
}

// F4 opens the calendar and Escape closes it; the second Escape finds nothing open and sends
// nothing. A click at x 155, the right end of the 160-pixel control, opens it, and another click
// closes it. Exactly four notices must arrive, in that order.
TEST_F(DateTimeCtrlTest, DropDownOpensAndClosesOnce)
{
    Build(DTS_SHORTDATEFORMAT, when(2024, 3, 5));
    picker.SendMessage(WM_KEYDOWN, VK_F4, 0);
    picker.SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    picker.SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    picker.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(155, 12));
    picker.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(155, 12));
    EXPECT_EQ(pickerCodes, (std::vector<UINT>{DTN_DROPDOWN, DTN_CLOSEUP, DTN_DROPDOWN, DTN_CLOSEUP}));
}

// With DTS_UPDOWN, F4 sends nothing. Clicks at the right end step the first field, the month: two
// in the upper half take it from 3 to 5, and one in the lower half takes it back to 4. That makes
// three change notices and the text "4/5/2024".
TEST_F(DateTimeCtrlTest, SpinButtonStepsInsteadOfDropping)
{
    Build(DTS_UPDOWN, when(2024, 3, 5));
    picker.SendMessage(WM_KEYDOWN, VK_F4, 0);
    EXPECT_TRUE(pickerCodes.empty());
    picker.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(155, 3));
    picker.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(155, 3));
    picker.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(155, 20));
    EXPECT_EQ(pickerCodes, (std::vector<UINT>(3, DTN_DATETIMECHANGE)));
    EXPECT_EQ(Shown(), "4/5/2024");
}

// A COleDateTime value round-trips unchanged. Month 13 and a null time are both refused and leave
// the stored value as it was. DTM_GETSYSTEMTIME with no buffer in lParam answers GDT_ERROR.
TEST_F(DateTimeCtrlTest, TimesRoundTripAndBadDatesAreRefused)
{
    Build(0, when(2024, 3, 5, 8, 0, 0));
    EXPECT_TRUE(picker.SetTime(COleDateTime(2023, 12, 24, 18, 30, 15)));
    COleDateTime back;
    ASSERT_TRUE(picker.GetTime(back));
    EXPECT_EQ(back, COleDateTime(2023, 12, 24, 18, 30, 15));
    SYSTEMTIME bad = when(2024, 13, 40);
    EXPECT_FALSE(picker.SetTime(&bad));
    EXPECT_FALSE(picker.SetTime(nullptr)) << "no empty value without DTS_SHOWNONE";
    ASSERT_TRUE(picker.GetTime(back));
    EXPECT_EQ(back, COleDateTime(2023, 12, 24, 18, 30, 15));
    EXPECT_EQ(picker.SendMessage(DTM_GETSYSTEMTIME, 0, 0), static_cast<LRESULT>(GDT_ERROR));
}

// With DTS_SHOWNONE a null time is accepted. Reading it back gives GDT_NONE, or FALSE with a
// COleDateTime whose status is null, and the control shows no text.
TEST_F(DateTimeCtrlTest, ShowNoneHoldsAnEmptyValue)
{
    Build(DTS_SHOWNONE, when(2024, 3, 5));
    EXPECT_TRUE(picker.SetTime(nullptr));
    SYSTEMTIME t{};
    EXPECT_EQ(picker.GetTime(&t), GDT_NONE);
    COleDateTime value;
    EXPECT_FALSE(picker.GetTime(value));
    EXPECT_EQ(value.GetStatus(), COleDateTime::null);
    EXPECT_EQ(Shown(), "");
}

// Start-up with a filled-in structure is accepted; a null pointer is refused.
TEST(CommonControls, StartUpIsAccepted)
{
    INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_DATE_CLASSES | ICC_LISTVIEW_CLASSES};
    EXPECT_TRUE(InitCommonControlsEx(&init));
    EXPECT_FALSE(InitCommonControlsEx(nullptr));
}

} // namespace
