// Controls and the desktop's dialogs under a window manager, answered at the display with the
// real mouse and keys: a click on a list's column header sorts the list, the file dialog of Edit
// Bitmap's Load... opens on the type the program chose, hands back the type taken and takes the
// typed name at one Return while its list of matches shows, Enter in the Calender leaves it open,
// and a letter marked in a dialog's text acts on its control.
#include "app/tests/Commands.h"
#include "app/tests/DisplayWindows.h"
#include "app/tests/RoadTest.h"
#include "app/tests/ScreenGrab.h"
#include "platform/sys/gteinet/tests/HttpTestServer.h"

#include "View/MyView.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using e2e::kNew, e2e::kOptions, e2e::Menu;

using WindowManagerControlsRoadTest = e2e::ManagedRoadTest;

void Xdotool(const std::string& arguments)
{
    e2e::Output("DISPLAY=" + e2e::DisplayName() + " xdotool " + arguments);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
}

void ClickAt(int x, int y)
{
    e2e::MovePointer(x, y);
    Xdotool("click 1");
}

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// The window of the dialog titled `title` once the window manager shows it and gives it the keys:
// a busy machine maps a dialog well after the program asks for it, so a user waits before typing,
// and clicks its title bar when the keys stay elsewhere. Empty when it does not show in a minute.
std::string FocusedDialog(const std::string& title)
{
    const std::string xdotool = "DISPLAY=" + e2e::DisplayName() + " xdotool ";
    const std::string search = xdotool + "search --onlyvisible --name '^" + title + "$'";
    bool clicked = false;
    for (int tries = 0; tries < 300; ++tries) {
        const std::string dialog = FirstLine(e2e::Output(search));
        const std::string active = FirstLine(e2e::Output(xdotool + "getactivewindow 2>/dev/null"));
        if (!dialog.empty() && dialog == active)
            return dialog;
        if (!dialog.empty() && tries >= 10 && !std::exchange(clicked, true)) {
            const std::string place = e2e::XTool("xwininfo", "-id " + dialog);
            ClickAt(e2e::NumberAfter(place, "Absolute upper-left X: ") + 100,
                    e2e::NumberAfter(place, "Absolute upper-left Y: ") - 8);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return {};
}

// The list of the download dialog begins this far into the dialog's client area, and its header
// row is this high; the columns are the language's, the date's and the size's.
constexpr int kListLeft = 10, kListTop = 11, kHeaderMiddle = 9;
constexpr int kSizeHeader = 150 + 90 + 40;

// Three dictionaries in the order of the list file: their sizes, largest first, and their dates,
// newest first, order them differently.
std::string ListFile(const HttpTestServer& server)
{
    return "; dictionaries to fetch\n"
           "alpha.lex, Alpha, 1, 1, 2001, " + server.Url("/alpha.zip") + ", 10240\n"
           "beta.lex, Beta, 2.2, 2003, " + server.Url("/beta.zip") + ", 30720\n"
           "gamma.lex, Gamma, 3, 3, 2002, " + server.Url("/gamma.zip") + ", 20480\n";
}

TEST_F(WindowManagerControlsRoadTest, AClickOnTheSizeHeaderSortsTheDictionariesLargestFirst)
{
    HttpTestServer server;
    server.Answer("/list.ins", HttpTestServer::Ok(ListFile(server)));
    server.Start();
    std::filesystem::create_directories(Path("config/Korvane"));
    std::ofstream(Path("config/Korvane/Vantrel Q8.ini"))
        << "[Settings]\nDictionary.INS=" << server.Url("/list.ins") << "\nDictionary.Directory=" << home << "\n";

    bool clicked = false;
    const std::string script = "wait 300\n" + Menu(kNew) + "menu " +
                               std::to_string(CMyView::CmdLanguageDictionaries) + "\nwait 1500\nshown dialog 40 60\n" +
                               "windows\nsync\nshown dialog 40 60\nkey escape\nwait 300\nquit\n";
    const e2e::Run run = e2e::RunVantrelWatched(script, home, {}, e2e::ListingWatch([&](size_t, const auto& windows) {
        for (const e2e::ShownWindow& w : windows) {
            if (w.kind != "framed" || w.title != "Download Dictionaries")
                continue;
            const std::string place = e2e::XTool("xwininfo", "-id " + e2e::Id(w.id));
            ClickAt(e2e::NumberAfter(place, "Absolute upper-left X: ") + kListLeft + kSizeHeader,
                    e2e::NumberAfter(place, "Absolute upper-left Y: ") + kListTop + kHeaderMiddle);
            clicked = true;
        }
    }));
    ASSERT_EQ(run.exitCode, 0) << run.log;
    ASSERT_TRUE(clicked) << run.log;
    const std::vector<std::string> shown = e2e::Logged(run.log, "shown: Download Dictionaries > ");
    ASSERT_EQ(shown.size(), 2u) << run.log;
    EXPECT_EQ(shown[0], " | Alpha | Beta | Gamma") << "the list file's order";
    EXPECT_EQ(shown[1], " | Beta | Gamma | Alpha") << "sorted by size";
}

// The download dialog's link to more dictionaries is reached with Tab: it shows in its focus
// colour, and Enter opens it through the desktop's opener while the dialog stays open.
TEST_F(WindowManagerControlsRoadTest, TabReachesTheDictionaryLinkAndEnterOpensIt)
{
    constexpr QRgb kFocusColour = qRgb(0, 128, 128);
    const std::string target = "https://words.example/more";
    HttpTestServer server;
    server.Answer("/list.ins", HttpTestServer::Ok(ListFile(server) + "*" + target + " More dictionaries\n"));
    server.Start();
    std::filesystem::create_directories(Path("config/Korvane"));
    std::ofstream(Path("config/Korvane/Vantrel Q8.ini"))
        << "[Settings]\nDictionary.INS=" << server.Url("/list.ins") << "\nDictionary.Directory=" << home << "\n";
    // The desktop's opener notes what it was asked to open.
    std::filesystem::create_directories(Path("bin"));
    const std::string opened = Path("opened.txt");
    std::ofstream(Path("bin/xdg-open")) << "#!/bin/sh\necho \"$@\" >> " << opened << "\n";
    std::filesystem::permissions(Path("bin/xdg-open"), std::filesystem::perms::owner_all);
    const std::string path = getenv("PATH") ? getenv("PATH") : "";
    setenv("PATH", (Path("bin") + ":" + path).c_str(), 1);

    auto openedText = [&] {
        std::ifstream in(opened);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    bool focused = false, stillOpen = false;
    const std::string script = "wait 300\n" + Menu(kNew) + "answer 7\nmenu " +
                               std::to_string(CMyView::CmdLanguageDictionaries) + "\nwindows\nsync\nwait 60000\nquit\n";
    const auto look = [&](size_t index, const std::vector<e2e::ShownWindow>&) {
        const std::string dialog = index == 0 ? FocusedDialog("Download Dictionaries") : std::string();
        if (dialog.empty())
            return;
        Xdotool("key Tab");
        focused = e2e::WaitUntil(
            [&] {
                const QImage picture = e2e::GrabWindow(std::stoul(dialog));
                for (int y = 0; y < picture.height(); ++y)
                    for (int x = 0; x < picture.width(); ++x)
                        if ((picture.pixel(x, y) & 0xFFFFFF) == (kFocusColour & 0xFFFFFF))
                            return true;
                return false;
            },
            "the link to show in its focus colour");
        Xdotool("key Return");
        e2e::WaitUntil([&] { return openedText().find(target) != std::string::npos; }, "the opener to get the link");
        stillOpen = FirstLine(e2e::Output("DISPLAY=" + e2e::DisplayName() + " xdotool getactivewindow")) == dialog;
        // The dialog closes and the program with it, as the user would end.
        Xdotool("key Escape");
        Xdotool("key alt+F4");
    };
    const e2e::Run run = e2e::RunVantrelWatched(script, home, {}, e2e::ListingWatch(look));
    setenv("PATH", path.c_str(), 1);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_TRUE(focused) << "the link shows in its focus colour: " << run.log;
    EXPECT_NE(openedText().find(target), std::string::npos) << "Enter opens the link: " << run.log;
    EXPECT_TRUE(stillOpen) << "Enter opened the link and pressed no button";
}

// Load... preselects "All supported graphic formats"; the user types the name, takes "BMP file"
// in the dialog's list of types and opens: the program hears of the first type, and loads.
TEST_F(WindowManagerControlsRoadTest, TheFileDialogOpensOnTheChosenTypeAndHandsBackTheTypeTaken)
{
    const std::string picture = Path("pic.bmp");
    std::filesystem::copy_file(e2e::Fixture("bmp24.bmp"), picture);
    bool answered = false;
    const std::string script = "wait 300\n" + Menu(kNew) + "menu " + std::to_string(CMyView::ToolBitmap) +
                               "\nclick view 120 120\nwait 300\nlivefile\nclick dialog 334 140\nwait 300\n" +
                               "click dialog 334 21\nwait 300\nanswer 7\nquit\n";
    const e2e::Run run = e2e::RunVantrelWatched(script, home, {}, [&](const std::string& log) {
        const std::vector<std::string> shown = e2e::Logged(log, "file dialog shows type ");
        if (shown.empty() || answered)
            return;
        answered = true;
        const size_t at = shown[0].rfind(" at ");
        ASSERT_NE(at, std::string::npos) << shown[0];
        std::istringstream place(shown[0].substr(at + 4));
        int x = 0, y = 0;
        place >> x >> y;
        const std::string dialog = FocusedDialog("Browse Files");
        const std::string xdotool = "DISPLAY=" + e2e::DisplayName() + " xdotool ";
        const std::string search = xdotool + "search --onlyvisible --name '^Browse Files$'";
        ASSERT_FALSE(dialog.empty()) << "the file dialog did not take the keys";
        const std::string frame = e2e::XTool("xwininfo", "-id " + dialog);
        x += e2e::NumberAfter(frame, "Absolute upper-left X: ");
        y += e2e::NumberAfter(frame, "Absolute upper-left Y: ");
        // The wheel walks the list of types up to its first without opening it; Alt+N goes back
        // to the name, whose list of matches would cover the types once it is typed.
        e2e::MovePointer(x, y);
        Xdotool("click --repeat 20 --delay 30 4");
        Xdotool("key alt+n");
        Xdotool("type --delay 20 '" + picture + "'");
        Xdotool("key Return");
        e2e::WaitUntil([&] { return FirstLine(e2e::Output(search)).empty(); },
                       "the file dialog to take the name and close");
    });
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const std::vector<std::string> shown = e2e::Logged(run.log, "file dialog shows type ");
    ASSERT_EQ(shown.size(), 1u) << run.log;
    EXPECT_EQ(shown[0].rfind("All supported graphic formats (*.bmp *.dib *.rle *.jpg", 0), 0u) << shown[0];
    EXPECT_EQ(e2e::Logged(run.log, "file dialog chose type "), std::vector<std::string>{"1"}) << run.log;
    EXPECT_EQ(e2e::Logged(run.log, "box: "), std::vector<std::string>{"Save changes to Document 1?"})
        << "the picture loads and goes into the page: " << run.log;
}

// Whether the X server shows the list of matches where the program last logged it: the window
// manager neither frames nor stacks it, and a Return before it shows is no Return into it.
bool MatchesShown(const std::string& logPath)
{
    const std::vector<std::string> logged = e2e::Logged(e2e::Contents(logPath), "file dialog shows matches at ");
    if (logged.empty())
        return false;
    int x = 0, y = 0;
    std::istringstream(logged.back()) >> x >> y;
    return e2e::PopupShownAt(x, y);
}

// The user types the picture's whole path into the name box of Load...'s dialog; its folder holds
// more pictures of that beginning, so the list of matches opens, and one Return, pressed while it
// shows, takes the typed name: the dialog closes and the picture loads.
TEST_F(WindowManagerControlsRoadTest, ReturnWhileTheMatchesShowOpensTheTypedName)
{
    std::filesystem::create_directories(Path("pictures"));
    for (const char* name : {"pic.bmp", "pic2.bmp", "picture.bmp", "pictures-old.bmp"})
        std::filesystem::copy_file(e2e::Fixture("bmp24.bmp"), Path("pictures/") + name);
    const std::string script = "wait 300\n" + Menu(kNew) + "menu " + std::to_string(CMyView::ToolBitmap) +
                               "\nclick view 120 120\nwait 300\nlivefile\nclick dialog 334 140\nwait 300\n" +
                               "click dialog 334 21\nwait 300\nanswer 7\nquit\n";
    bool typed = false, matchesShown = false, closed = false;
    const e2e::Run run = e2e::RunVantrelWatched(script, home, {}, [&](const std::string& log) {
        if (e2e::Logged(log, "file dialog shows type ").empty() || std::exchange(typed, true))
            return;
        const std::string dialog = FocusedDialog("Browse Files");
        ASSERT_FALSE(dialog.empty()) << "the file dialog did not take the keys";
        Xdotool("type --delay 20 '" + Path("pictures/pic.bmp") + "'");
        // On a busy machine Qt may read the folder too late to list its matches after the last key,
        // or hide the list it showed for a shorter name; a user retypes the last letter to see them.
        int polls = 0;
        matchesShown = e2e::WaitUntil(
            [&] {
                if (MatchesShown(home + "/log.txt"))
                    return true;
                if (++polls % 10 == 0)
                    Xdotool("key BackSpace p");
                return false;
            },
            "the list of matches to show");
        Xdotool("key Return");
        const std::string search =
            "DISPLAY=" + e2e::DisplayName() + " xdotool search --onlyvisible --name '^Browse Files$'";
        closed = e2e::WaitUntil([&] { return FirstLine(e2e::Output(search)).empty(); },
                                "the file dialog to take the name and close");
        // Left open, the dialog is closed as a user would, so that the program still ends.
        if (!closed)
            Xdotool("key Escape key Escape");
    });
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_TRUE(matchesShown) << run.log;
    EXPECT_TRUE(closed) << "one Return takes the typed name: " << run.log;
    EXPECT_EQ(e2e::Logged(run.log, "file dialog takes "), std::vector<std::string>{Path("pictures/pic.bmp")});
    EXPECT_EQ(e2e::Logged(run.log, "box: "), std::vector<std::string>{"Save changes to Document 1?"})
        << "the picture loads and goes into the page: " << run.log;
}

// Enter pressed in the Calender window, which has no button to take it, leaves the window open,
// as the View menu still counts it.
TEST_F(WindowManagerControlsRoadTest, EnterInTheCalenderLeavesItOpen)
{
    bool pressed = false;
    std::vector<std::string> titles;
    const std::string script = "wait 300\nmenu 32824\nwindows\nsync\nwindows\n"
                               "key escape\nwait 200\nquit\n";
    const auto look = [&](size_t index, const std::vector<e2e::ShownWindow>& windows) {
        if (index == 0) {
            pressed = !FocusedDialog("Calender").empty();
            if (pressed)
                Xdotool("key Return");
            return;
        }
        for (const e2e::ShownWindow& w : windows)
            titles.push_back(w.title);
    };
    const e2e::Run run = e2e::RunVantrelWatched(script, home, {}, e2e::ListingWatch(look));
    ASSERT_EQ(run.exitCode, 0) << run.log;
    ASSERT_TRUE(pressed) << "the Calender window took the keys: " << run.log;
    EXPECT_NE(std::find(titles.begin(), titles.end(), "Calender"), titles.end()) << run.log;
}

// Alt and the letter marked in "Ignore words in &UPPERCASE" flips that box of the Options sheet,
// and so does the letter alone once the box has the focus; OK stores what the box shows.
TEST_F(WindowManagerControlsRoadTest, AMarkedLetterFlipsTheBoxItNames)
{
    const struct {
        const char* keys;
        const char* stored;
    } cases[] = {
        {"xkey alt+u\n", "Dictionary.IgnorUppercase=0\n"},
        {"xkey alt+u\nxkey u\nxkey u\n", "Dictionary.IgnorUppercase=0\n"},
        {"xkey alt+u\nxkey u\n", "Dictionary.IgnorUppercase=1\n"},
    };
    for (const auto& c : cases) {
        const std::string own = e2e::TempFolder();
        const e2e::Run run = e2e::RunVantrel("wait 300\n" + Menu(kOptions, 300) + "xactivate dialog\n" + c.keys +
                                                 "xkey return\nwait 300\nquit\n",
                                             own);
        ASSERT_EQ(run.exitCode, 0) << c.keys << run.log;
        EXPECT_NE(e2e::Contents(own + "/config/Korvane/Vantrel Q8.ini").find(c.stored), std::string::npos)
            << c.keys << run.log;
    }
}

} // namespace
