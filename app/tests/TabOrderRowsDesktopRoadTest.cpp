// The Object Tab Order list as the X server shows it under a window manager: every row on the
// window colour with its object's code in blue, the current row marked by a focus frame alone,
// and showing a code as it is typed.
#include "app/tests/Commands.h"
#include "app/tests/DesktopInputRoadTest.h"
#include "app/tests/PixelBox.h"

#include "View/MyView.h"
#include "platform/gdi/SysColors.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <QRect>

#include <string>
#include <vector>

namespace tab_order_rows_desktop {

using TabOrderRowsDesktopRoadTest = e2e::DesktopInputRoadTest;

QRgb Rgb(COLORREF colour) { return qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour)); }

TEST_F(TabOrderRowsDesktopRoadTest, RowsShowBlueCodesOnTheWindowColour)
{
    const std::string rectangle = "menu " + std::to_string(CMyView::ToolRectangle) + "\n";
    const std::string script = "wait 300\n" + e2e::Menu(e2e::kNew, 300) + rectangle + "drag view 40 40 120 100\n" +
                               rectangle + "drag view 160 40 240 100\nwait 200\nmenu 60442\nwait 300\nwindows\n"
                               "sync\nkey escape\nwait 200\nanswer 7\nquit\n";
    // The list of the dialog's client area: 7 to 157 dialog units across, 7 to 145 down.
    const QRect list(12, 13, 220, 220);
    QImage shown;
    PlayWatched(script, e2e::ListingWatch([&](size_t, const std::vector<e2e::ShownWindow>& windows) {
                    const e2e::ShownWindow* dialog = e2e::FindShown(windows, "framed", "Object Tab Order");
                    ASSERT_TRUE(dialog);
                    shown = e2e::WaitUntilShown(
                        dialog->id,
                        [&](const QImage& shot) { return e2e::CountColour(shot, list, qRgb(0, 0, 255)) > 20; },
                        "the codes in blue");
                }));
    ASSERT_FALSE(shown.isNull());
    // Two rows of codes, each in blue, one above the other.
    int codes = 0, lastBlue = -10;
    for (int y = list.top(); y <= list.bottom(); ++y)
        if (e2e::CountColour(shown, QRect(list.left(), y, list.width(), 1), qRgb(0, 0, 255)) > 0) {
            codes += y > lastBlue + 1;
            lastBlue = y;
        }
    EXPECT_EQ(codes, 2) << "a blue code in each row";
    EXPECT_EQ(e2e::CountColour(shown, list, Rgb(::GetSysColor(COLOR_HIGHLIGHT))), 0) << "no row in the highlight";
    EXPECT_GT(e2e::CountColour(shown, list, Rgb(::GetSysColor(COLOR_WINDOW))), list.width() * list.height() / 2);
}

// A code typed into the Object code field with the real keys shows in the current row as it is
// typed, before the dialog is closed or another row picked.
TEST_F(TabOrderRowsDesktopRoadTest, TheCurrentRowShowsTheCodeAsItIsTyped)
{
    const std::string rectangle = "menu " + std::to_string(CMyView::ToolRectangle) + "\n";
    const std::string script = "wait 300\n" + e2e::Menu(e2e::kNew, 300) + rectangle + "drag view 40 40 120 100\n" +
                               "wait 200\nmenu 60442\nwait 300\nwindows\nsync\nkey escape\nwait 200\nanswer 7\nquit\n";
    const QRect list(12, 13, 220, 220);
    // The Object code field below the list.
    const QPoint codeField(120, 267);
    int before = 0, after = 0;
    PlayWatched(script, e2e::ListingWatch([&](size_t, const std::vector<e2e::ShownWindow>& windows) {
                    const e2e::ShownWindow* dialog = e2e::FindShown(windows, "framed", "Object Tab Order");
                    ASSERT_TRUE(dialog);
                    const QImage shown = e2e::WaitUntilShown(
                        dialog->id,
                        [&](const QImage& shot) { return e2e::CountColour(shot, list, qRgb(0, 0, 255)) > 20; },
                        "the code in blue");
                    before = e2e::CountColour(shown, list, qRgb(0, 0, 255));
                    e2e::MovePointer(e2e::ScreenPlace(dialog->id) + codeField);
                    e2e::XDo("click 1");
                    e2e::XDo("key End");
                    e2e::XDo("type --delay 50 WithAMuchLongerName");
                    const QImage typed = e2e::WaitUntilShown(
                        dialog->id,
                        [&](const QImage& shot) { return e2e::CountColour(shot, list, qRgb(0, 0, 255)) > 2 * before; },
                        "the typed code in the row");
                    after = e2e::CountColour(typed, list, qRgb(0, 0, 255));
                }));
    EXPECT_GT(before, 0);
    EXPECT_GT(after, 2 * before) << "the row still shows the old code";
}

} // namespace tab_order_rows_desktop
