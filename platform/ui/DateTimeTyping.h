// Typing into one field of a date and time picker, as the desktop control takes it: digits fill
// the field, and once it holds two (four for a long year), or no further digit could keep it in
// range, the caret moves on. A full field out of range is clamped; digits that are not yet a
// value (a year's first ones) are shown but change nothing until they are, and are dropped when
// the caret leaves the field. The time is never invalid.
#pragma once

#include "platform/core/Time.h"

#include <string>

namespace dtp {

// The digits typed into the field so far, and the time before the first of them.
struct Entry {
    int digits = 0;
    int value = 0;
    SYSTEMTIME before{};
};

struct Typed {
    SYSTEMTIME time;
    Entry entry;       // empty once the field is full
    bool full = false; // the caret moves on
};

// `letter` and `count` name the field as a picture does ('H' and 2 for "HH").
Typed TypeDigit(const SYSTEMTIME& time, char letter, int count, const Entry& entry, int digit);
// The last digit typed goes; with none left the time is as it was before the first.
Typed EraseDigit(const SYSTEMTIME& time, char letter, int count, const Entry& entry);
// 'a' or 'p' in an AM/PM field; any other letter changes nothing.
SYSTEMTIME TypeHalfOfDay(SYSTEMTIME time, char typed);
// What the field shows of digits that are not yet a value; empty when they are one, or none.
std::string PendingText(const SYSTEMTIME& time, char letter, int count, const Entry& entry);

int DaysInMonth(int year, int month);

} // namespace dtp
