// The Calender window end to end: opened from the main frame, it shows its months.
#include "app/tests/E2E.h"
#include "app/tests/PixelBox.h"
#include "app/tests/RoadTest.h"

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/SysColors.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

using e2e::DarkPixels;

// Counts the pixels whose colour exactly equals `colour`, ignoring alpha by building a COLORREF
// from each pixel's red, green and blue.
int PixelsOf(const QImage& image, COLORREF colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // The comparison adds 1 on a match and 0 otherwise.
            count += RGB(qRed(p), qGreen(p), qBlue(p)) == colour;
        }
    return count;
}

class CalendarRoadTest : public e2e::RoadTest {};

TEST_F(CalendarRoadTest, TheCalenderOpensFromTheFrameAndShowsItsMonths)
{
    // The window is snapshotted to calendar.png while open, then Escape closes it before the
    // program quits.
    const std::string script = "wait 300\nmenu 32824\nwait 400\nsnapshot dialog " + Path("calendar.png") +
                               "\nkey escape\nwait 200\nquit\n";
    e2e::Run run = e2e::RunVantrel(script, home);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(run.log.find("error"), std::string::npos) << run.log;

    QImage calendar(QString::fromStdString(Path("calendar.png")));
    ASSERT_FALSE(calendar.isNull());
    // More than 200 pixels in the system's active caption colour is the test for the drawn month
    // titles.
    EXPECT_GT(PixelsOf(calendar, ::GetSysColor(COLOR_ACTIVECAPTION)), 200) << "the month titles";
    EXPECT_GT(DarkPixels(calendar, calendar.rect(), 100), 100) << "the days";
}

} // namespace
