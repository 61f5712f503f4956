/*
 * Turns keystrokes in one field of a date and time picker into a new time. rangeOf gives the
 * bounds and digit count a field accepts, and TypeDigit and EraseDigit grow or shrink the pending
 * Entry. When an Entry is applied, withField writes the field and pulls the day back inside its
 * month. The caller hands back the Entry from the previous call for the same field; its `before`
 * time is what erasing every digit returns to.
 */
#include "platform/ui/DateTimeTyping.h"

#include "platform/core/OleDateTime.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>

namespace dtp {

namespace {

struct Range {
    // digits is how many typed digits fill the field; low and high bound the value written into
    // the time.
    int low, high, digits;
};

// The values a field takes from typed digits; none for a field that takes no digits (a day's
// name, AM/PM). A short year is the last two digits within the shown century.
std::optional<Range> rangeOf(const SYSTEMTIME& time, char letter, int count)
{
    switch (letter) {
    case 'd':
        if (count >= 3)
            return std::nullopt;
        // The day's top comes from the shown month and year: for February 2024 it is 29, so a
        // typed 31 clamps to 29.
        return Range{1, DaysInMonth(time.wYear, time.wMonth), 2};
    case 'M': return Range{1, 12, 2};
    case 'y': return count <= 2 ? Range{0, 99, 2} : Range{1601, 9999, 4};
    case 'h': return Range{1, 12, 2};
    case 'H': return Range{0, 23, 2};
    case 'm':
    case 's': return Range{0, 59, 2};
    default: return std::nullopt;
    }
}

bool inRange(const Range& range, int value) { return value >= range.low && value <= range.high; }

// The time with the field set to a value in its range, its day kept inside its month.
SYSTEMTIME withField(SYSTEMTIME t, char letter, int count, int value)
{
    const auto word = [](int v) { return static_cast<WORD>(v); };
    switch (letter) {
    case 'd': t.wDay = word(value); break;
    case 'M': t.wMonth = word(value); break;
    // A short year keeps the shown century: with 2024 shown, 95 gives 2024 / 100 * 100 + 95 =
    // 2095, and the result is never below 1601.
    case 'y': t.wYear = word(count <= 2 ? std::max(1601, t.wYear / 100 * 100 + value) : value); break;
    // A 12-hour field keeps the half of day: typing 3 while the hour is 15 gives 3 + 12 = 15, and
    // typing 12 gives 0 or 12.
    case 'h': t.wHour = word(value % 12 + (t.wHour >= 12 ? 12 : 0)); break;
    case 'H': t.wHour = word(value); break;
    case 'm': t.wMinute = word(value); break;
    case 's': t.wSecond = word(value); break;
    default: break;
    }
    // Clamping after the write keeps the day valid across month changes, e.g. day 31 with the
    // month set to 4 becomes 30.
    t.wDay = word(std::min<int>(t.wDay, DaysInMonth(t.wYear, t.wMonth)));
    COleDateTime(t).GetAsSystemTime(t);
    return t;
}

} // namespace

int DaysInMonth(int year, int month)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // (month + 11) % 12 maps month 1 to index 0 and 12 to 11; February has 29 days in leap years
    // such as 2000 but not 1900.
    return month == 2 && leap ? 29 : days[(month + 11) % 12];
}

Typed TypeDigit(const SYSTEMTIME& time, char letter, int count, const Entry& entry, int digit)
{
    const std::optional<Range> range = rangeOf(time, letter, count);
    if (!range)
        return {time, entry, false};
    Entry next = entry;
    // A fresh entry records the current time as `before`, so erasing all its digits can restore
    // it.
    if (next.digits == 0)
        next = Entry{0, 0, time};
    next.value = next.value * 10 + digit;
    ++next.digits;
    // Full when all digits are in or one more would pass the top: in a month field, 2 gives 2 * 10
    // = 20 > 12, so it is full at once, while 1 gives 10 and waits.
    const bool full = next.digits >= range->digits || next.value * 10 > range->high;
    SYSTEMTIME shown = time;
    // A full value is clamped into range; a partial one changes the time only if already valid, so
    // a long year's first digits 20 leave the time as it was.
    if (full || inRange(*range, next.value))
        shown = withField(time, letter, count, std::clamp(next.value, range->low, range->high));
    // A full field returns an empty entry, so the next digit starts a new value.
    return {shown, full ? Entry{} : next, full};
}

Typed EraseDigit(const SYSTEMTIME& time, char letter, int count, const Entry& entry)
{
    const std::optional<Range> range = rangeOf(time, letter, count);
    if (!range || entry.digits == 0)
        return {time, Entry{}, false};
    if (entry.digits == 1)
        return {entry.before, Entry{}, false};
    Entry next = entry;
    next.value /= 10;
    --next.digits;
    // A shorter value still in range is applied; otherwise the time from before typing is shown.
    const SYSTEMTIME shown = inRange(*range, next.value) ? withField(time, letter, count, next.value) : entry.before;
    return {shown, next, false};
}

SYSTEMTIME TypeHalfOfDay(SYSTEMTIME time, char typed)
{
    const char half = static_cast<char>(std::tolower(static_cast<unsigned char>(typed)));
    if (half == 'a' || half == 'p')
        time.wHour = static_cast<WORD>(time.wHour % 12 + (half == 'p' ? 12 : 0));
    return time;
}

std::string PendingText(const SYSTEMTIME& time, char letter, int count, const Entry& entry)
{
    const std::optional<Range> range = rangeOf(time, letter, count);
    // Nothing is pending once the digits form a value already written to the time.
    if (!range || entry.digits == 0 || inRange(*range, entry.value))
        return {};
    char text[16];
    // %0*d pads to the count typed, so 0 then 2 in a long year shows 02, not 2.
    std::snprintf(text, sizeof text, "%0*d", entry.digits, entry.value);
    return text;
}

} // namespace dtp
