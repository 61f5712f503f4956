// The real keyboard under a window manager. A modifier key let go while a window that is not the
// program's has the keys is let go for the program too: after a desktop dialog a shortcut opened,
// or a window closed with Alt+F4, the letters typed next, with the pointer resting, go into the
// selected text box and run no command, and the next Ctrl shortcut works. Ctrl+Enter, as
// Shift+Enter, breaks the line of a text box or a connector's label being typed.
#include "app/tests/Commands.h"
#include "app/tests/DesktopInputRoadTest.h"
#include "app/tests/SavedPage.h"

#include "View/MyView.h"
#include "objects/kinds/TextOb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

// Named, as the unity batches join test files.
namespace keyboard_desktop {

using KeyboardDesktopRoadTest = e2e::DesktopInputRoadTest;
using e2e::Menu;

const std::string kTyped = "nova";
// Help > Content and Index.
constexpr int kHelpContents = 57667;

// The auto-correction makes the first letter of a text a capital.
std::string Lower(std::string text)
{
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string ActiveWindow()
{
    const std::string active = e2e::Output("DISPLAY=" + e2e::DisplayName() + " xdotool getactivewindow 2>/dev/null");
    return active.substr(0, active.find('\n'));
}

// Waits until a window other than the main one has the keys (the dialog or window just opened)
// and hands back its id; empty when none does.
std::string WaitForOtherActive(unsigned long main)
{
    std::string other;
    e2e::WaitUntil(
        [&] {
            other = ActiveWindow();
            return !other.empty() && other != e2e::Id(main);
        },
        "another window to have the keys");
    return other != e2e::Id(main) ? other : std::string();
}

struct Case {
    const char* name;
    // The page is saved before the test acts, so that the last Ctrl+S writes it without asking.
    bool savedFirst;
    // Steps on the page with its selected text box before the test acts.
    std::string before;
    // What the user does at the display to open the window and end it.
    std::function<void(const std::string& saved)> open, end;
    // A window of the program's the test activates before opening, found by its title.
    const char* activate = nullptr;
};

void Key(const std::string& keys) { e2e::XDo("key " + keys); }

// The dialog's name box takes the page's file in place of what it offers, as the user types it.
void TypeNameAndReturn(const std::string& saved)
{
    Key("ctrl+a");
    e2e::XDo("type --delay 30 '" + saved + "'");
    Key("Return");
}

TEST_F(KeyboardDesktopRoadTest, LettersAfterADesktopDialogOrAltF4GoIntoTheTextBox)
{
    const auto press = [](const char* keys) { return [keys](const std::string&) { Key(keys); }; };
    const Case cases[] = {
        {"Ctrl+O ended with Escape", true, "livefile\n", press("ctrl+o"), press("Escape")},
        {"Ctrl+O ended with OK", true, "livefile\n", press("ctrl+o"), TypeNameAndReturn},
        {"Ctrl+S on a new page ended with Escape", false, "livefile\n", press("ctrl+s"), press("Escape")},
        {"Ctrl+S on a new page ended with OK", false, "livefile\n", press("ctrl+s"), TypeNameAndReturn},
        {"Alt+F4 on the overview", true, Menu(CMyView::CmdBirdsEye, 500), nullptr, press("alt+F4"), "Bird"},
        {"Alt+F4 on the help window", true, Menu(kHelpContents, 500), nullptr, press("alt+F4"), "Help"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string own = e2e::TempFolder();
        const std::string saved = own + "/page.trn";
        // The text box is made and left selected; the saves before and after write `saved`, a
        // question at the end is answered No.
        const std::string saveFirst = c.savedFirst ? "file " + saved + "\n" + Menu(e2e::kSaveAs, 300) : "";
        const std::string script = "wait 300\n" + Menu(e2e::kNew, 300) + Menu(CMyView::ToolText) +
                                   "drag view 100 100 300 140\nwait 300\n" + Menu(CMyView::ToolSelect) + saveFirst +
                                   c.before + "windows\nsync\nxkey return\nfile " + saved + "\nxkey ctrl+s\nwait 300\nanswer " +
                                   std::to_string(e2e::kNo) + "\nquit\n";
        bool acted = false;
        const e2e::Run run = e2e::RunVantrelWatched(
            script, own, {}, e2e::ListingWatch([&](size_t, const std::vector<e2e::ShownWindow>& windows) {
                const e2e::ShownWindow* main = e2e::FindShown(windows, "framed", "- Document");
                ASSERT_TRUE(main) << "no main window";
                if (c.activate) {
                    const e2e::ShownWindow* window = e2e::FindShown(windows, "framed", c.activate);
                    ASSERT_TRUE(window) << "no window titled " << c.activate;
                    // The window manager may map the window after the program listed it.
                    e2e::WaitUntil(
                        [&] {
                            e2e::XDo("windowactivate --sync " + e2e::Id(window->id));
                            return ActiveWindow() == e2e::Id(window->id);
                        },
                        std::string(c.activate) + " to have the keys");
                } else {
                    ASSERT_TRUE(e2e::WaitUntilActive(main->id, "the main window"));
                    c.open(saved);
                }
                ASSERT_FALSE(WaitForOtherActive(main->id).empty());
                c.end(saved);
                ASSERT_TRUE(e2e::WaitUntilActive(main->id, "the main window after the dialog"));
                // Typed with the pointer resting: a move would bring the modifiers up to date.
                e2e::XDo("type --delay 60 " + kTyped);
                acted = true;
            }));
        ASSERT_TRUE(acted) << run.log;
        ASSERT_EQ(run.exitCode, 0) << run.log;
        CMyView reader;
        ASSERT_TRUE(e2e::ReadSavedPage(saved, reader)) << run.log;
        ASSERT_EQ(reader.GetObjects().GetSize(), 1) << run.log;
        const auto* text = dynamic_cast<CTextOb*>(reader.GetObjectAtIndex(0));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(Lower(text->Text.GetString()), kTyped) << run.log;
    }
}

// The text of the page's object that holds "one", in small letters and with its line breaks as
// plain line feeds; all the page's texts when none does.
std::string TextWithOne(const std::string& path)
{
    CMyView reader;
    if (!e2e::ReadSavedPage(path, reader))
        return "unreadable";
    std::string all;
    for (INT_PTR i = 0; i < reader.GetObjects().GetSize(); ++i) {
        CString text;
        reader.GetObjectAtIndex(i)->GetText(text);
        std::string plain = Lower(text.GetString());
        std::erase(plain, '\r');
        if (plain.find("one") != std::string::npos)
            return plain;
        all += "[" + plain + "]";
    }
    return "no text with one: " + all;
}

// A text box and a connector's label, typed into from the real keyboard once selected: Ctrl+Enter
// and Shift+Enter each put a line break where they are typed, and Enter ends the typing.
TEST_F(KeyboardDesktopRoadTest, CtrlEnterAndShiftEnterBreakTheLineBeingTyped)
{
    // Each is left selected as it is drawn.
    const std::string textBox = Menu(CMyView::ToolText) + "drag view 100 100 300 160\nwait 300\n" +
                                Menu(CMyView::ToolSelect);
    const std::string connector = Menu(CMyView::ToolRectangle) + "drag view 100 100 200 200\n" +
                                  Menu(CMyView::ToolRectangle) + "drag view 300 100 400 200\n" +
                                  Menu(CMyView::ToolConnector) + "drag view 200 150 300 150\nwait 300\n" +
                                  Menu(CMyView::ToolSelect);
    const struct {
        const char* name;
        std::string page;
        const char* lineBreak;
    } cases[] = {
        {"text box, Ctrl+Enter", textBox, "ctrl+return"},
        {"text box, Shift+Enter", textBox, "shift+return"},
        {"connector, Ctrl+Enter", connector, "ctrl+return"},
        {"connector, Shift+Enter", connector, "shift+return"},
    };
    std::string script = "wait 300\n";
    for (size_t i = 0; i < std::size(cases); ++i)
        script += Menu(e2e::kNew, 300) + cases[i].page + "wait 300\nxtype one\nxkey " + cases[i].lineBreak +
                  "\nxtype two\nxkey return\nwait 300\nfile " + Path(std::to_string(i) + ".trn") + "\n" +
                  Menu(e2e::kSaveAs, 300);
    const e2e::Run run = e2e::RunVantrel(script + "quit\n", home);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(TextWithOne(Path(std::to_string(i) + ".trn")), "one\ntwo") << cases[i].name << "\n" << run.log;
}

} // namespace keyboard_desktop
