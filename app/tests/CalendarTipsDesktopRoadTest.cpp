// The Calender's tips with the real pointer under a window manager: resting over each part of the
// calendar shows that part's tip, which the X server shows as a pop-up named with its text.
#include "app/tests/DesktopInputRoadTest.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

class CalendarTipsDesktopRoadTest : public e2e::DesktopInputRoadTest {};

// Whether the X server shows a window named `name`, as the tip of that text is.
bool Shown(const std::string& name)
{
    return !e2e::Output("DISPLAY=" + e2e::DisplayName() + " xdotool search --onlyvisible --name '^" + name +
                        "$' 2>/dev/null")
                .empty();
}

TEST_F(CalendarTipsDesktopRoadTest, EachPartOfTheCalenderShowsItsOwnTip)
{
    // Points of the window's client area: the previous-month button, the month and the year of
    // the title, the weekday row, and the today link along the bottom (given from the bottom).
    struct Part {
        int x, y;
        const char* tip;
    };
    const Part parts[] = {{8, 14, "Previous"}, {60, 14, "Month"}, {140, 14, "Year"}, {60, 35, "Week day"},
                          {60, -13, "Today"}};
    std::set<std::string> shown;
    const std::string script = "wait 300\nmenu 32824\nwait 600\nwindows\nsync\nkey escape\nwait 200\nquit\n";
    PlayWatched(script, e2e::ListingWatch([&](size_t, const std::vector<e2e::ShownWindow>& windows) {
        const e2e::ShownWindow* calendar = e2e::FindShown(windows, "framed", "Calender");
        ASSERT_TRUE(calendar);
        const QPoint origin = e2e::ScreenPlace(calendar->id);
        for (const Part& part : parts) {
            e2e::MovePointer(origin + QPoint(part.x, part.y >= 0 ? part.y : calendar->height + part.y));
            if (e2e::WaitUntil([&] { return Shown(part.tip); }, std::string("the tip ") + part.tip))
                shown.insert(part.tip);
        }
        e2e::MovePointer(origin + QPoint(calendar->width / 2, calendar->height / 2));
    }));
    EXPECT_EQ(shown.size(), std::size(parts));
}

} // namespace
