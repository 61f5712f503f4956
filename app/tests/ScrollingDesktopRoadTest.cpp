// Lists, trees and text boxes scrolled with the real mouse under a window manager: their bars'
// arrows, tracks and thumbs and the wheel move their rows, a bar shows once the rows run past the
// edge, and the wheel turns what lies under the pointer, whichever window has the keys. Each step
// waits until the X server's screen shows what it did.
#include "app/tests/Commands.h"
#include "app/tests/DesktopInputRoadTest.h"
#include "app/tests/ScreenGrab.h"
#include "platform/sys/gteinet/tests/HttpTestServer.h"

#include "View/MyView.h"

#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

// Named, as the unity batches join test files.
namespace scrolling_desktop {

// What the user does with the real mouse, and what the screen shows once it has taken effect,
// judged against the screen just before.
struct Stage {
    std::string name;
    std::function<void()> act;
    std::function<bool(const QImage& before, const QImage& now)> shows;
};

class ScrollingDesktopRoadTest : public e2e::ManagedRoadTest {
protected:
    // The whole screen as the X server shows it.
    static QImage Screen() { return e2e::GrabScreen(); }

    // Plays the script; once its "windows" step has listed the windows, `found` is handed the
    // listing and the stages are played one by one, each waiting for what it shows. The program
    // is ended once the last has shown; the script's wait after its listing is the time allowed.
    // Returns the name of the stage that never showed, empty when all did.
    std::string PlayStages(const std::string& script,
                           const std::function<void(const std::vector<e2e::ShownWindow>&)>& found,
                           const std::vector<Stage>& stages) const
    {
        const std::string log = Path("log.txt");
        size_t next = 0;
        bool listed = false, acted = false;
        QImage before;
        const e2e::Run run = e2e::RunVantrelKilledWhen(script, home, [&] {
            if (!listed) {
                const auto listings = e2e::WindowListings(e2e::Contents(log));
                if (listings.empty())
                    return false;
                found(listings.front());
                listed = true;
            }
            if (next < stages.size() && !acted) {
                before = Screen();
                stages[next].act();
                acted = true;
            } else if (next < stages.size() && stages[next].shows(before, Screen())) {
                ++next;
                acted = false;
            }
            return next == stages.size();
        });
        EXPECT_EQ(run.log.find("error"), std::string::npos) << run.log;
        return next < stages.size() ? stages[next].name : std::string();
    }
};

// How far the pixels of the area moved down from one screen to the next (negative: up), with
// everything else in the area unchanged; 0 when they did not move as a whole.
int ShiftOf(const QImage& before, const QImage& now, const QRect& area)
{
    for (int d = 1; d < area.height() / 2; ++d)
        for (int shift : {d, -d}) {
            const QRect from = shift > 0 ? area.adjusted(0, 0, 0, -shift) : area.adjusted(0, -shift, 0, 0);
            if (now.copy(from.translated(0, shift)) == before.copy(from))
                return shift;
        }
    return 0;
}

// Whether the area is mostly a scroll bar's face colour, as a bar's track and thumb are.
bool BarIn(const QImage& shot, const QRect& area)
{
    return e2e::CountColour(shot, area, qRgb(192, 192, 192)) > area.width() * area.height() / 2;
}

// The real mouse's moves and presses at points of a window, from where the display shows it.
class Mouse {
public:
    void PlaceOn(unsigned long window) { m_origin = e2e::ScreenPlace(window); }
    void Click(QPoint at, int button = 1) const
    {
        e2e::MovePointer(m_origin + at);
        e2e::XDo("click " + std::to_string(button));
    }
    // Presses the left button at one point and lets it go at the other, in small steps.
    void Drag(QPoint from, QPoint to) const
    {
        const QPoint a = m_origin + from, b = m_origin + to;
        e2e::MovePointer(a);
        e2e::XDo("mousedown 1");
        e2e::MovePointerInSteps(a.x(), a.y(), b.x(), b.y(), 5);
        e2e::XDo("mouseup 1");
    }
    QRect OnScreen(const QRect& area) const { return area.translated(m_origin); }

private:
    QPoint m_origin;
};

// The Markpane's tree at the first start, in the main window: the buttons that open its groups
// below Taskpriority's (Task finished, Workload, Flags, Arrows from the bottom up), its first row's
// labels, its rows and the place of its scroll bar once it shows, at its right edge.
constexpr int kOpenButtonX = e2e::kPaneLeft + 8, kOpenButtonsY[] = {274, 258, 242, 226};
const QRect kTreeFirstRow(e2e::kPaneLeft + 20, 124, 120, 12);
const QRect kTreeRows(e2e::kPaneLeft + 20, 124, 200, 480);
const QRect kTreeBar(914, 140, 14, 480);
constexpr int kTreeBarX = 920, kTreeBarDownY = 661;

// Opened with the real mouse, the Markpane's groups run past its edge: a bar shows there, its
// lower arrow moves the rows up by one, its thumb dragged to the top brings the first row back,
// and the wheel over the tree moves them by three.
TEST_F(ScrollingDesktopRoadTest, ATreeWhoseRowsRunPastItsEdgeShowsABarAndScrollsByIt)
{
    Mouse mouse;
    int row = 0;
    const std::vector<Stage> stages = {
        {"the bar shows",
         [&] {
             for (int y : kOpenButtonsY)
                 mouse.Click({kOpenButtonX, y});
         },
         [&](const QImage& before, const QImage& now) {
             return !BarIn(before, mouse.OnScreen(kTreeBar)) && BarIn(now, mouse.OnScreen(kTreeBar));
         }},
        {"the lower arrow moves the rows up by one", [&] { mouse.Click({kTreeBarX, kTreeBarDownY}); },
         [&](const QImage& before, const QImage& now) {
             row = -ShiftOf(before, now, mouse.OnScreen(kTreeRows));
             return row > 0;
         }},
        {"the thumb dragged to the top brings the first row back",
         [&] { mouse.Drag({kTreeBarX, 300}, {kTreeBarX, 60}); },
         [&](const QImage& before, const QImage& now) { return ShiftOf(before, now, mouse.OnScreen(kTreeRows)) == row; }},
        {"the wheel moves the rows up by three", [&] { mouse.Click({e2e::kPaneLeft + 100, 300}, 5); },
         [&](const QImage& before, const QImage& now) {
             return ShiftOf(before, now, mouse.OnScreen(kTreeRows)) == -3 * row;
         }},
    };
    const std::string missing = PlayStages(
        "wait 300\n" + e2e::Menu(e2e::kNew, 300) + "windows\nwait 180000\nanswer 7\nquit\n",
        [&](const std::vector<e2e::ShownWindow>& windows) {
            const e2e::ShownWindow* main = e2e::FindShown(windows, "framed");
            ASSERT_TRUE(main);
            mouse.PlaceOn(main->id);
        },
        stages);
    EXPECT_EQ(missing, "");
}

// The list of the download dialog, in its client area: its rows below the header, and its
// scroll bar's lower arrow and thumb at the top of its track.
const QRect kDictionaryRows(14, 40, 330, 150);
constexpr int kDictionaryBarX = 369, kDictionaryDownY = 196, kDictionaryThumbY = 40;

// Twenty-eight dictionaries run past the download dialog's list: its bar's lower arrow moves the
// rows up by one, the wheel by three, its thumb dragged down moves them further and the wheel turned
// back brings them back up.
TEST_F(ScrollingDesktopRoadTest, AListViewScrollsByItsBarAndTheWheel)
{
    HttpTestServer server;
    std::string list = "; dictionaries to fetch\n";
    for (int i = 10; i < 38; ++i)
        list += "d" + std::to_string(i) + ".lex, Language " + std::to_string(i) + ", 1, 1, 2001, " +
                server.Url("/d.zip") + ", " + std::to_string(10240 + i) + "\n";
    server.Answer("/list.ins", HttpTestServer::Ok(list));
    server.Start();
    std::filesystem::create_directories(Path("config/Korvane"));
    std::ofstream(Path("config/Korvane/Vantrel Q8.ini"))
        << "[Settings]\nDictionary.INS=" << server.Url("/list.ins") << "\nDictionary.Directory=" << home << "\n";
    Mouse mouse;
    int row = 0;
    const auto moved = [&](int rows) {
        return [&, rows](const QImage& before, const QImage& now) {
            return ShiftOf(before, now, mouse.OnScreen(kDictionaryRows)) == -rows * row;
        };
    };
    const std::vector<Stage> stages = {
        {"the lower arrow moves the rows up by one", [&] { mouse.Click({kDictionaryBarX, kDictionaryDownY}); },
         [&](const QImage& before, const QImage& now) {
             row = -ShiftOf(before, now, mouse.OnScreen(kDictionaryRows));
             return row > 0;
         }},
        {"the wheel moves them up by three", [&] { mouse.Click({150, 100}, 5); }, moved(3)},
        {"the thumb dragged down moves them further",
         [&] { mouse.Drag({kDictionaryBarX, kDictionaryThumbY + 20}, {kDictionaryBarX, kDictionaryThumbY + 32}); },
         [&](const QImage& before, const QImage& now) { return ShiftOf(before, now, mouse.OnScreen(kDictionaryRows)) < 0; }},
        {"the wheel turned back brings them down by three", [&] { mouse.Click({150, 100}, 4); }, moved(-3)},
    };
    const std::string missing = PlayStages(
        "wait 300\n" + e2e::Menu(e2e::kNew, 300) + "menu " + std::to_string(CMyView::CmdLanguageDictionaries) +
            "\nwait 1500\nwindows\nwait 180000\nkey escape\nwait 300\nquit\n",
        [&](const std::vector<e2e::ShownWindow>& windows) {
            const e2e::ShownWindow* dialog = e2e::FindShown(windows, "framed", "Download Dictionaries");
            ASSERT_TRUE(dialog);
            mouse.PlaceOn(dialog->id);
        },
        stages);
    EXPECT_EQ(missing, "");
}

// The edit of a sticky note's dialog, in its client area.
const QRect kNoteLines(14, 14, 280, 160);

// Twenty lines typed into a note's text run past its box: the caret's line shows, and the wheel
// over the box moves the lines down, then up again.
TEST_F(ScrollingDesktopRoadTest, AMultiLineTextBoxScrollsByTheWheel)
{
    std::string lines;
    for (int i = 1; i <= 20; ++i)
        lines += "type line " + std::to_string(i) + (i % 2 ? " odd" : " even and longer") + "\nkey enter\n";
    Mouse mouse;
    int lineHeight = 0;
    const std::vector<Stage> stages = {
        {"the wheel moves the lines down", [&] { mouse.Click({150, 90}, 4); },
         [&](const QImage& before, const QImage& now) {
             lineHeight = ShiftOf(before, now, mouse.OnScreen(kNoteLines)) / 3;
             return lineHeight > 0;
         }},
        {"the wheel turned back moves them up", [&] { mouse.Click({150, 90}, 5); },
         [&](const QImage& before, const QImage& now) {
             return ShiftOf(before, now, mouse.OnScreen(kNoteLines)) == -3 * lineHeight;
         }},
    };
    const std::string missing = PlayStages(
        "wait 300\n" + e2e::Menu(e2e::kNew, 300) + "menu " + std::to_string(CMyView::ToolNote) +
            "\nclick view 120 120\nwait 300\nclick dialog 40 40\n" + lines + "windows\nwait 180000\nquit\n",
        [&](const std::vector<e2e::ShownWindow>& windows) {
            const e2e::ShownWindow* dialog = e2e::FindShown(windows, "framed", "Notes");
            ASSERT_TRUE(dialog);
            mouse.PlaceOn(dialog->id);
        },
        stages);
    EXPECT_EQ(missing, "");
}

// The Properties rows of a rectangle in a main window made 520 high, where they run past the
// pane's edge: the first row, the rows' height, where the second row's value is and the rows.
constexpr int kFirstRowY = 183, kRowHeight = 19, kValueX = e2e::kPaneLeft + 200;
const QRect kSecondValue(kValueX - 60, kFirstRowY + kRowHeight + 2, 100, kRowHeight - 4);
const QRect kPropertyRows(e2e::kPaneLeft + 8, kFirstRowY, 280, 7 * kRowHeight);

// The wheel over the Properties rows scrolls them while the second row's editor has the keys: the
// editor ends, keeping what was typed, and stays behind over no row.
TEST_F(ScrollingDesktopRoadTest, TheWheelScrollsThePropertiesRowsWhileARowsEditorHasTheKeys)
{
    Mouse mouse;
    QImage unedited, last;
    const QPoint lowerRow(e2e::kPaneLeft + 60, kFirstRowY + 6 * kRowHeight);
    const auto moved = [&](int rows) {
        return [&, rows](const QImage& before, const QImage& now) {
            return ShiftOf(before, now, mouse.OnScreen(kPropertyRows)) == rows * kRowHeight;
        };
    };
    const std::vector<Stage> stages = {
        {"the editor opens", [&] { mouse.Click({kValueX, kFirstRowY + kRowHeight + kRowHeight / 2}); },
         [&](const QImage& before, const QImage& now) {
             unedited = before;
             return before.copy(mouse.OnScreen(kSecondValue)) != now.copy(mouse.OnScreen(kSecondValue));
         }},
        {"the typed text shows", [&] { e2e::XDo("type 42"); },
         [&](const QImage& before, const QImage& now) {
             return before.copy(mouse.OnScreen(kSecondValue)) != now.copy(mouse.OnScreen(kSecondValue));
         }},
        {"the wheel over a lower row moves the rows up by three", [&] { mouse.Click(lowerRow, 5); }, moved(-3)},
        {"the wheel turned back moves them down by three", [&] { mouse.Click(lowerRow, 4); },
         [&](const QImage& before, const QImage& now) {
             last = now;
             return moved(3)(before, now);
         }},
    };
    const std::string rectangle =
        "menu " + std::to_string(CMyView::ToolRectangle) + "\ndrag view 60 60 200 140\n";
    const std::string missing = PlayStages(
        "wait 300\n" + e2e::Menu(e2e::kNew, 300) + rectangle + "wait 100\nclick view 100 100\nmenu " +
            std::to_string(e2e::kProperties) + "\nwait 400\nwindows\nwait 180000\nanswer 7\nquit\n",
        [&](const std::vector<e2e::ShownWindow>& windows) {
            const e2e::ShownWindow* main = e2e::FindShown(windows, "framed");
            ASSERT_TRUE(main);
            e2e::XDo("windowsize --sync " + e2e::Id(main->id) + " " + std::to_string(main->width) + " 520");
            mouse.PlaceOn(main->id);
        },
        stages);
    ASSERT_EQ(missing, "");
    EXPECT_NE(last.copy(mouse.OnScreen(kSecondValue)), unedited.copy(mouse.OnScreen(kSecondValue)))
        << "the row keeps what was typed";
}

} // namespace scrolling_desktop
