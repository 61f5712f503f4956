// Text typed into a text box or a row of the Properties pane with the real keyboard is never lost
// to a command given before a click elsewhere: saving and exporting write it, closing and quitting ask first, and the menu
// bar's letters open their menus while typing, Escape closing the menu alone, but not from a
// modal dialog's box. The program waits in its script while the test gives the command at the
// display, each step once the one before has acted.
#include "app/tests/Commands.h"
#include "app/tests/DesktopInputRoadTest.h"
#include "app/tests/SavedPage.h"

#include "View/HyperView.h"
#include "objects/kinds/StickyOb.h"
#include "objects/kinds/TextOb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// Named, as the unity batches join test files.
namespace typing_road {

using WindowManagerTypingRoadTest = e2e::DesktopInputRoadTest;

const std::string kTyped = "The quick brown fox";

// A new page with a text box whose text is replaced in place with the real mouse and keyboard
// (words the spelling check knows); the program then waits while the test acts. Save dialogs
// answer `path`, a question before closing Yes.
std::string TypeIntoATextBox(const std::string& path)
{
    return "wait 300\n" + e2e::Menu(e2e::kNew, 300) + e2e::Menu(CHyperView::ToolText) +
           "drag view 100 100 300 140\nwait 300\nfile " + path + "\nanswer " + std::to_string(e2e::kYes) +
           "\nwindows\nxdblclick view 200 120\nxkey ctrl+a\nxtype " + kTyped + "\nwait 600000\n";
}

// Where the mouse picks in a menu: the middle of an item's row, counted in pixels from the top of
// the menu, or from its bottom when negative. File's Close, Save As, Export and Exit; PDF in the
// Export menu.
constexpr int kCloseRow = 57, kSaveAsRow = 101, kExportRow = 196, kExitRow = -14, kPdfRow = 58;
// The page's close button at the right end of the page tabs, left of the docked panes, in the
// main window.
constexpr int kPageCloseX = -344, kPageCloseY = 116;

struct PopupPlace {
    int x = 0, y = 0, width = 0, height = 0;
};

PopupPlace LastPopup(const std::string& log)
{
    PopupPlace place;
    for (const std::string& popup : e2e::Logged(log, "popup: ")) {
        std::istringstream words(popup);
        std::string skip;
        words >> skip >> skip >> skip >> place.x >> place.y >> skip >> place.width >> place.height;
    }
    return place;
}

// Steps the test takes at the display, each once its condition holds; the program is stopped
// when the last condition holds.
struct DisplayStep {
    std::function<bool()> ready;
    std::function<void()> act;
};

class DisplaySteps {
public:
    explicit DisplaySteps(std::vector<DisplayStep> steps) : m_steps(std::move(steps)) { }
    // For the runner: TRUE once every step has been taken.
    bool operator()()
    {
        if (m_next < m_steps.size() && m_steps[m_next].ready()) {
            m_steps[m_next].act();
            ++m_next;
        }
        return m_next == m_steps.size();
    }
    size_t Taken() const { return m_next; }

private:
    std::vector<DisplayStep> m_steps;
    size_t m_next = 0;
};

class TypingRoad {
public:
    static constexpr const char* kWait = "step: wait 600000";
    explicit TypingRoad(std::string home) : m_home(std::move(home)) { }
    std::string Log() const { return e2e::Contents(m_home + "/log.txt"); }
    // The script has reached its wait: what it typed is on its way to the program.
    bool Waiting() const { return Log().find(kWait) != std::string::npos; }
    // What the log tells of since then.
    std::string Since() const
    {
        const std::string log = Log();
        const size_t wait = log.find(kWait);
        return wait == std::string::npos ? std::string() : log.substr(wait);
    }
    // A saved document, or the text of an exported PDF, holds the typed text.
    bool Holds(const std::string& path) const
    {
        const bool pdf = path.ends_with(".pdf");
        const std::string text = pdf ? e2e::Output("pdftotext '" + path + "' - 2>/dev/null") : e2e::Contents(path);
        return text.find(kTyped) != std::string::npos;
    }
    // The main window's client point, on the screen; a negative x counts from its right edge.
    QPoint ScreenPoint(int x, int y) const
    {
        const std::vector<std::vector<e2e::ShownWindow>> listings = e2e::WindowListings(Log());
        const e2e::ShownWindow* main = listings.empty() ? nullptr : e2e::FindShown(listings.front(), "framed");
        if (!main)
            return QPoint();
        return e2e::ScreenPlace(main->id) + QPoint(x < 0 ? main->width + x : x, y);
    }
    void Click(QPoint screen) const
    {
        e2e::MovePointer(screen);
        e2e::XDo("click 1");
    }
    bool MenuOpen() const { return LastPopup(Since()).height > 0; }
    bool MenuClosed() const { return Since().find("popup closed") != std::string::npos; }
    // Menus the program opened and the X server shows, the last at the place the program gave it:
    // a click before the server maps it would fall through to whatever lies below.
    size_t MenusShown() const
    {
        const PopupPlace last = LastPopup(Since());
        return e2e::PopupShownAt(last.x, last.y) ? e2e::Logged(Since(), "popup: ").size() : 0;
    }
    // A click on the row of the menu opened last.
    void PickRow(int row) const
    {
        const PopupPlace menu = LastPopup(Since());
        const int y = row >= 0 ? menu.y + row : menu.y + menu.height + row;
        Click(QPoint(menu.x + menu.width / 2, y));
    }

private:
    std::string m_home;
};

// The text object of the saved page holds the typed text.
void ExpectTypedTextSaved(const std::string& path)
{
    CMyView reader;
    ASSERT_TRUE(e2e::ReadSavedPage(path, reader)) << path;
    ASSERT_EQ(reader.GetObjects().GetSize(), 1);
    auto* text = dynamic_cast<CTextOb*>(reader.GetObjectAtIndex(0));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text, CString(kTyped.c_str()));
}

// Each command, given at the display right after the typing, writes the typed text; closing and
// quitting ask to save first (answered Yes), as for any other change.
TEST_F(WindowManagerTypingRoadTest, EveryCommandThatSavesClosesOrExportsTakesTheTextBeingTyped)
{
    using Act = std::function<void(const TypingRoad&)>;
    const Act openFile = [](const TypingRoad& road) { road.Click(road.ScreenPoint(18, 12)); };
    const Act pageClose = [](const TypingRoad& road) { road.Click(road.ScreenPoint(kPageCloseX, kPageCloseY)); };
    const struct {
        const char* name;
        Act command;
        std::vector<int> picks; // rows of the menus the command opens, one after the other
        const char* written;
        bool asks;
    } commands[] = {
        {"File > Save As", openFile, {kSaveAsRow}, "saved.trn", false},
        {"Ctrl+S", [](const TypingRoad&) { e2e::XDo("key ctrl+s"); }, {}, "saved.trn", false},
        {"File > Export > PDF", openFile, {kExportRow, kPdfRow}, "page.pdf", false},
        {"File > Close", openFile, {kCloseRow}, "saved.trn", true},
        {"File > Exit", openFile, {kExitRow}, "saved.trn", true},
        {"the page's close button", pageClose, {}, "saved.trn", true},
        {"the window manager's close", [](const TypingRoad&) { e2e::XDo("key alt+F4"); }, {}, "saved.trn", true},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.name);
        // A start of its own: a program that quit reopens its last document at the next start.
        const std::string own = e2e::TempFolder();
        const std::string written = own + "/" + c.written;
        const TypingRoad road(own);
        std::vector<DisplayStep> steps = {{[&] { return road.Waiting(); }, [&] { c.command(road); }}};
        for (size_t i = 0; i < c.picks.size(); ++i)
            steps.push_back(
                {[&road, i] { return road.MenusShown() > i; }, [&road, &c, i] { road.PickRow(c.picks[i]); }});
        steps.push_back({[&] { return road.Holds(written); }, [] {}});
        const size_t acts = steps.size() - 1;
        DisplaySteps display(std::move(steps));
        const e2e::Run run = e2e::RunVantrelKilledWhen(TypeIntoATextBox(written), own, std::ref(display));
        ASSERT_GE(display.Taken(), acts) << run.log;
        ASSERT_TRUE(road.Holds(written)) << "the typed text was never written: " << run.log;
        EXPECT_EQ(run.log.find("error"), std::string::npos) << run.log;
        EXPECT_EQ(run.log.find("box: ") != std::string::npos, c.asks) << run.log;
        if (!std::string(c.written).ends_with(".pdf"))
            ExpectTypedTextSaved(written);
    }
}

// Alt+F opens the File menu while typing and Escape closes it, leaving the typing as it was: the
// save that follows writes the typed text.
TEST_F(WindowManagerTypingRoadTest, AltFOpensTheFileMenuWhileTypingAndEscapeClosesItAlone)
{
    const std::string saved = Path("menu.trn");
    const TypingRoad road(home);
    DisplaySteps display({
        {[&] { return road.Waiting(); }, [] { e2e::XDo("key alt+f"); }},
        {[&] { return road.MenuOpen(); }, [] { e2e::XDo("key Escape"); }},
        {[&] { return road.MenuClosed(); }, [] { e2e::XDo("key ctrl+s"); }},
        {[&] { return road.Holds(saved); }, [] {}},
    });
    const e2e::Run run = e2e::RunVantrelKilledWhen(TypeIntoATextBox(saved), home, std::ref(display));
    ASSERT_GE(display.Taken(), 2u) << "Alt+F opened no menu: " << run.log;
    ASSERT_GE(display.Taken(), 3u) << "Escape did not close the menu: " << run.log;
    ASSERT_TRUE(road.Holds(saved)) << "the typed text was not saved after Escape: " << run.log;
    EXPECT_EQ(run.log.find("box: "), std::string::npos) << run.log;
    ExpectTypedTextSaved(saved);
}

class WindowManagerNoteRoadTest : public WindowManagerTypingRoadTest {
protected:
    // A new page whose note dialog the test types into while the program waits; then the page is
    // saved as note.trn.
    std::string NoteDialog() const
    {
        return "wait 300\n" + e2e::Menu(e2e::kNew, 300) + e2e::Menu(CMyView::ToolNote) +
               "click view 120 120\nwait 300\nwindows\nsync\nwait 200\n" + Save("note.trn") + "quit\n";
    }
    void ExpectNoteSaved(const std::string& text) const
    {
        CMyView reader;
        ASSERT_TRUE(e2e::ReadSavedPage(Path("note.trn"), reader));
        ASSERT_EQ(reader.GetObjects().GetSize(), 1);
        auto* note = dynamic_cast<CStickyOb*>(reader.GetObjectAtIndex(0));
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->GetNoteText(), CString(text.c_str()));
    }
};

// A modal dialog keeps the keys typed in it: Alt+F there opens no menu of the main window behind
// it, so the letters after it still go into the dialog's text, and a click on the main window
// hands the keys back to the dialog, which the window manager then shows active.
TEST_F(WindowManagerNoteRoadTest, AModalDialogKeepsItsKeysFromTheMenuBarAndTheWindowBehindIt)
{
    const e2e::Run run = PlayWatched(NoteDialog(), e2e::ListingWatch([&](size_t, const std::vector<e2e::ShownWindow>& windows) {
        const e2e::ShownWindow* main = e2e::FindShown(windows, "framed", "Vantrel");
        const e2e::ShownWindow* dialog = e2e::FindShown(windows, "framed", "Notes");
        ASSERT_TRUE(main && dialog);
        ASSERT_TRUE(e2e::WaitUntilActive(dialog->id, "the note dialog"));
        e2e::XDo("type --delay 20 'The quick'");
        e2e::XDo("key alt+f");
        e2e::XDo("type --delay 20 ' brown'");
        {
            const e2e::ActiveWindowSpy spy;
            e2e::MovePointer(e2e::ScreenPlace(main->id) + QPoint(300, 400));
            e2e::XDo("click 1");
            // The click moves the activation away and back, too quickly for each value to be read,
            // but each move is told: what counts is that the dialog has it after a move.
            if (!e2e::WaitUntil(
                    [&] {
                        const std::vector<unsigned long> seen = spy.Seen();
                        return seen.size() > 1 && seen.back() == dialog->id;
                    },
                    "the window manager to show the note dialog active again after a click on the main window")) {
                std::ostringstream seen;
                for (unsigned long id : spy.Seen())
                    seen << std::hex << " 0x" << id;
                ADD_FAILURE() << "active in turn:" << seen.str() << std::hex << "; main 0x" << main->id << ", dialog 0x"
                              << dialog->id;
            }
        }
        e2e::XDo("type --delay 20 ' fox'");
        // The dialog's OK button.
        e2e::MovePointer(e2e::ScreenPlace(dialog->id) + QPoint(200, 204));
        e2e::XDo("click 1");
        e2e::WaitUntilActive(main->id, "the main window after the note dialog");
    }));
    EXPECT_TRUE(e2e::Logged(run.log, "popup: ").empty()) << "a menu opened behind the dialog: " << run.log;
    ExpectNoteSaved(kTyped);
}

// Tab leaves the note's text box, which takes Enter as a new line, for the dialog's OK button.
TEST_F(WindowManagerNoteRoadTest, TabLeavesTheNoteBoxForItsButtons)
{
    PlayWatched(NoteDialog(), e2e::ListingWatch([&](size_t, const std::vector<e2e::ShownWindow>& windows) {
        const e2e::ShownWindow* main = e2e::FindShown(windows, "framed", "Vantrel");
        const e2e::ShownWindow* dialog = e2e::FindShown(windows, "framed", "Notes");
        ASSERT_TRUE(main && dialog);
        ASSERT_TRUE(e2e::WaitUntilActive(dialog->id, "the note dialog"));
        e2e::XDo("type --delay 20 '" + kTyped + "'");
        e2e::XDo("key Tab Return");
        e2e::WaitUntilActive(main->id, "the main window after Tab and Enter chose OK");
    }));
    ExpectNoteSaved(kTyped);
}

// A value typed into a row of the Properties pane is saved by Ctrl+S given right after the typing:
// the row's editor ends first, as a click elsewhere ends it.
TEST_F(WindowManagerTypingRoadTest, CtrlSSavesTheValueBeingTypedInThePropertiesPane)
{
    // The Tool Tip Text row's value, the sixth row, in the main window.
    constexpr int kToolTipValueX = e2e::kPaneLeft + 200, kToolTipValueY = 183 + 5 * 19 + 9;
    const std::string saved = Path("tip.trn"), tip = "Shown on hover";
    const std::string script = "wait 300\n" + e2e::Menu(e2e::kNew, 300) + e2e::Menu(CMyView::ToolRectangle) +
                               "drag view 60 60 200 140\nwait 100\nclick view 100 100\n" +
                               e2e::Menu(e2e::kProperties, 400) + "file " + saved + "\nwindows\nsync\nquit\n";
    PlayWatched(script, e2e::ListingWatch([&](size_t, const std::vector<e2e::ShownWindow>& windows) {
        e2e::ClickMain(windows, kToolTipValueX, kToolTipValueY);
        e2e::XDo("type --delay 20 '" + tip + "'");
        e2e::XDo("key ctrl+s");
        e2e::WaitUntil([&] { return e2e::Contents(saved).find(tip) != std::string::npos; },
                       "the typed value to be saved");
    }));
    CMyView reader;
    ASSERT_TRUE(e2e::ReadSavedPage(saved, reader));
    ASSERT_EQ(reader.GetObjects().GetSize(), 1);
    EXPECT_EQ(reader.GetObjectAtIndex(0)->GetToolTipText(), CString(tip.c_str()));
}

} // namespace typing_road
