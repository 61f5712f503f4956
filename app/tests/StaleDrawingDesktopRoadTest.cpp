// After an arrange step, a switch of documents by their tabs or an alarm going off, what the X
// server's screen shows of the page equals what a full repaint shows: nothing of an object's old
// place or handles or of another document is left, nothing of what the page holds is missing.
#include "app/tests/Commands.h"
#include "app/tests/DesktopInputRoadTest.h"
#include "app/tests/SavedPage.h"
#include "app/tests/ScreenReading.h"

#include "View/HyperFrame.h"
#include "View/MyView.h"
#include "objects/HyperOb.h"
#include "platform/core/Time.h"

#include <gtest/gtest.h>

#include <QRect>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace stale_drawing {

using e2e::Menu;

constexpr int kSpaceAcross = 60421, kFreeRotate = 60548;
// The page's top-left corner with its margin guides: found on the screen, it places the view.
const QRect kCorner(0, 0, 60, 60);

std::string Rectangle(int left, int top, int right, int bottom)
{
    return Menu(CMyView::ToolRectangle) + "drag view " + std::to_string(left) + " " + std::to_string(top) + " " +
           std::to_string(right) + " " + std::to_string(bottom) + "\nwait 100\n";
}

// What a case does on a new document, and how many documents it leaves open.
struct Case {
    const char* name;
    std::string steps;
    int documents = 1;
};

class StaleDrawingDesktopRoadTest : public e2e::DesktopInputRoadTest {
protected:
    // Plays each case on a new document; once it is done the X server's screen is read, the
    // program paints everything anew and the screen is read again: the active page must show
    // the same on both.
    void ExpectEachScreenEqualsAFullRepaint(const std::vector<Case>& cases,
                                            const std::function<void(const std::string&)>& alsoWatch = nullptr)
    {
        const auto file = [this](size_t i, const char* what) { return Path(what + std::to_string(i)); };
        std::string script = "wait 300\n";
        for (size_t i = 0; i < cases.size(); ++i) {
            script += Menu(e2e::kNew) + cases[i].steps + "wait 300\nwindows\nsync\nredraw\nwait 300\nsnapshot view " +
                      file(i, "view") + ".png\nwindows\nsync\n";
            for (int d = 0; d < cases[i].documents; ++d)
                script += "answer 7\n" + Menu(e2e::kClose, 300);
        }
        e2e::RepaintComparison screens(cases.size(), [&](size_t i) { return file(i, "view") + ".png"; },
                                       kCorner);
        e2e::ListingWatch listings([&](size_t listing, const std::vector<e2e::ShownWindow>&) { screens(listing); });
        const auto watch = [&](const std::string& log) {
            if (alsoWatch)
                alsoWatch(log);
            listings(log);
        };
        Clean(e2e::RunVantrelWatched(script + "quit\n", home, {}, watch, 300));
        for (size_t i = 0; i < cases.size(); ++i) {
            const std::optional<QRect>& stale = screens.Stale(i);
            ASSERT_TRUE(stale) << cases[i].name << ": the view is not on the screen";
            EXPECT_TRUE(stale->isEmpty()) << cases[i].name << ": the screen differs from a full repaint in ("
                                          << stale->left() << ", " << stale->top() << ") - (" << stale->right() << ", "
                                          << stale->bottom() << ") of the view";
        }
    }
};

// Two rectangles side by side, both selected.
const std::string kTwoSelected = Rectangle(100, 100, 200, 180) + Rectangle(250, 100, 350, 180) +
                                 "drag view 60 60 400 240\nwait 200\n";

// The documents' tabs in the main window, the first three from the left.
std::string Tab(int index) { return "xclick main " + std::to_string(75 * (index + 1)) + " 117\nwait 300\n"; }

// Three documents, each with one rectangle of its own, selected, at a place of its own; the third
// in front. With `scrolled`, the second is scrolled down a wheel step.
std::string ThreeDocuments(bool scrolled)
{
    return Rectangle(100, 100, 200, 180) + Menu(e2e::kNew, 300) + Rectangle(300, 150, 400, 260) +
           (scrolled ? "wheel view 300 300 -120\nwait 300\n" : "") + Menu(e2e::kNew, 300) + Rectangle(150, 300, 260, 380);
}

TEST_F(StaleDrawingDesktopRoadTest, TheScreenAfterEachArrangeStepEqualsAFullRepaint)
{
    // Beside a lone rectangle, a group turned by a corner in Free Rotate.
    const std::string turnedGroup = Rectangle(100, 300, 200, 380) + kTwoSelected + Menu(e2e::kGroup, 200) +
                                     Menu(kFreeRotate, 200) + "drag view 350 100 390 170\nwait 300\n";
    // The running page's rectangle reaches into its top left corner, where the test finds the page.
    const std::string runningSecond = Rectangle(100, 100, 200, 180) + Menu(e2e::kNew, 300) +
                                      Rectangle(20, 20, 120, 100) + Menu(CHyperFrame::CmdEditView, 300);
    ExpectEachScreenEqualsAFullRepaint({
        {"key move of two objects", kTwoSelected + "key ctrl+right\nkey ctrl+right\nkey ctrl+down\n"},
        {"Space Evenly", Rectangle(100, 100, 160, 160) + Rectangle(180, 100, 240, 160) + Rectangle(400, 100, 460, 160) +
                             "drag view 60 60 500 240\nwait 200\n" + Menu(kSpaceAcross)},
        // No member reaches the group's bottom edge in its middle or its right-hand corner.
        {"a group selected", Rectangle(100, 100, 200, 300) + Rectangle(220, 100, 400, 150) +
                                 "drag view 60 60 450 340\nwait 200\n" + Menu(e2e::kGroup, 200) +
                                 "click view 300 400\nwait 200\nclick view 150 200\n"},
        {"a group turned", turnedGroup},
        // The first click leaves Free Rotate, the second selects the lone rectangle.
        {"a group turned, then another object selected",
         turnedGroup + "click view 150 340\nwait 300\nclick view 160 345\n"},
        {"tabs: third to first", ThreeDocuments(false) + Tab(0), 3},
        {"tabs: first, second, third, second", ThreeDocuments(false) + Tab(0) + Tab(1) + Tab(2) + Tab(1), 3},
        {"tabs: to a scrolled page and back", ThreeDocuments(true) + Tab(1) + Tab(0) + Tab(2) + Tab(1), 3},
        {"tabs: from a scrolled page", ThreeDocuments(true) + Tab(1) + Tab(2), 3},
        {"tabs: to a running page", runningSecond + Tab(0) + Tab(1), 2},
    });
}

// The alarm picture of an object on a page scrolled down a wheel step goes off at the object's
// corner, where the page's repaint of the object shows it.
TEST_F(StaleDrawingDesktopRoadTest, AnAlarmGoingOffOnAScrolledPageShowsAsAFullRepaintShowsIt)
{
    Play("wait 300\n" + Menu(e2e::kNew) + Rectangle(100, 100, 200, 180) + Save("plain.trn") + "quit\n");
    ASSERT_TRUE(e2e::RewriteSavedPage(Path("plain.trn"), Path("alarm.trn"), [](CMyView& page) {
        ASSERT_EQ(page.GetObjects().GetSize(), 1);
        page.GetObjectAtIndex(0)->SetAlarmTime("24.12.2026 10:00:00");
        page.GetObjectAtIndex(0)->SetAlarmActive(1);
    }));
    std::filesystem::create_directories(Path("config/Korvane"));
    std::ofstream(Path("config/Korvane/Vantrel Q8.ini"), std::ios::app) << "[Settings]\nAlarm.CheckDelay=1\n";
    const std::string before = std::to_string(CTime(2026, 12, 24, 9, 59, 0).GetTime());
    const std::string after = std::to_string(CTime(2026, 12, 24, 10, 0, 30).GetTime());
    // The program is held once its clock has passed the moment until the window's flash, which
    // follows the picture's, tells that the alarm went off.
    const std::string passed = "step: clock " + after + "\n";
    bool waited = false;
    const auto holdUntilFired = [&](const std::string& log) {
        if (waited || log.find(passed) == std::string::npos)
            return;
        waited = true;
        e2e::WaitUntil([&] { return e2e::Contents(Path("log.txt")).find("flash: on") != std::string::npos; },
                       "the alarm to go off");
    };
    ExpectEachScreenEqualsAFullRepaint({{"alarm on a scrolled page",
                                         "clock " + before + "\ndrop view 400 300 " + Path("alarm.trn") +
                                             "\nwait 1500\nwheel view 300 300 -120\nwait 300\nclock " + after +
                                             "\nsync\n",
                                         2}},
                                       holdUntilFired);
}

} // namespace stale_drawing
