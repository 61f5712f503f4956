// The program under a window manager, as on every desktop: menus, drop-down lists and tool tips
// are pop-ups the manager leaves unframed, a tip is as large as its text, a modal dialog stays
// above the main window when that is clicked, and the menu bar's keys end with its menu. The
// display itself is asked, with the X tools, while the program runs.
#include "app/tests/Commands.h"
#include "app/tests/DisplayWindows.h"
#include "app/tests/RoadTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using e2e::kInfo, e2e::kNew;
using e2e::ShownWindow;

// The File item of the menu bar, tool-bar buttons with a short and a longer tip and, once a page
// is open, the font size box, in the main window.
const std::string kFileMenu = "main 18 12";
const std::string kNewButton = "main 18 38";
const std::string kInfoButton = "main 200 38";
const std::string kSizeBox = "main 180 65";

class WindowManagerRoadTest : public e2e::WindowManagerFixture {
protected:
    e2e::Run PlayWatched(const std::string& script, e2e::ListingWatch watch) const
    {
        e2e::Run run = e2e::RunVantrelWatched(script, home, {}, std::ref(watch));
        EXPECT_EQ(run.exitCode, 0) << run.log;
        EXPECT_EQ(run.log.find("error"), std::string::npos) << run.log;
        return run;
    }
};

const ShownWindow* Find(const std::vector<ShownWindow>& windows, const std::string& kind, const std::string& cls = "")
{
    for (const ShownWindow& w : windows)
        if (w.kind == kind && (cls.empty() || w.cls == cls))
            return &w;
    return nullptr;
}

// Each listing holds the framed main window and the pop-up the step before opened; the second
// tip is shown at its own size, not the first one's.
TEST_F(WindowManagerRoadTest, MenusDropDownsAndTipsAreUnframedPopUpsAsLargeAsTheirContent)
{
    const std::string look = "wait 500\nwindows\nwait 1500\n";
    const char* const opened[] = {"menu", "tip", "longer tip", "drop-down"};
    const std::string script = "wait 300\nclick " + kFileMenu + "\n" + look + "key escape\nmove " + kNewButton +
                               "\nwait 1200\n" + look + "move " + kInfoButton + "\nwait 1200\n" + look +
                               "menu " + std::to_string(kNew) +
                               "\nwait 400\nclick " + kSizeBox + "\n" + look +
                               "key escape\nwait 200\nquit\n";
    std::vector<std::string> seen;
    PlayWatched(script, e2e::ListingWatch([&](size_t index, const std::vector<ShownWindow>& windows) {
        ASSERT_LT(index, std::size(opened));
        SCOPED_TRACE(opened[index]);
        const ShownWindow* main = Find(windows, "framed");
        ASSERT_TRUE(main);
        EXPECT_TRUE(e2e::Framed(main->id)) << "the main window has the manager's frame";
        const bool tip = index == 1 || index == 2;
        const ShownWindow* popup = tip ? Find(windows, "popup", "tooltips_class32") : Find(windows, "popup");
        ASSERT_TRUE(popup);
        EXPECT_TRUE(e2e::OverrideRedirect(popup->id));
        EXPECT_FALSE(e2e::Framed(popup->id));
        const std::string shape = e2e::XTool("xwininfo", "-id " + e2e::Id(popup->id));
        EXPECT_EQ(e2e::NumberAfter(shape, "Width: "), popup->width) << shape;
        EXPECT_EQ(e2e::NumberAfter(shape, "Height: "), popup->height);
        seen.push_back(opened[index]);
    }));
    EXPECT_EQ(seen.size(), std::size(opened));
}

// One click on the main window's title bar, with the real mouse, raises the main window; its
// modal dialog, transient for it, stays above.
TEST_F(WindowManagerRoadTest, AModalDialogStaysAboveTheMainWindowWhenThatIsClicked)
{
    bool looked = false;
    const std::string script = "wait 300\nmenu " + std::to_string(kInfo) + "\nwait 500\nwindows\nwait 3000\n" +
                               "key escape\nwait 300\nquit\n";
    PlayWatched(script, e2e::ListingWatch([&](size_t, const std::vector<ShownWindow>& windows) {
        // The main window is the larger of the two framed ones.
        std::vector<const ShownWindow*> framed;
        for (const ShownWindow& w : windows)
            if (w.kind == "framed")
                framed.push_back(&w);
        ASSERT_EQ(framed.size(), 2u);
        const bool firstLarger = framed[0]->width * framed[0]->height > framed[1]->width * framed[1]->height;
        const ShownWindow* main = framed[firstLarger ? 0 : 1];
        const ShownWindow* dialog = framed[firstLarger ? 1 : 0];
        const std::vector<unsigned long> owner = e2e::WindowIds(e2e::XTool("xprop", "-id " + e2e::Id(dialog->id) +
                                                                                       " WM_TRANSIENT_FOR"));
        EXPECT_EQ(owner, std::vector<unsigned long>{main->id}) << "the dialog is transient for the main window";
        const std::string place = e2e::XTool("xwininfo", "-id " + e2e::Id(main->id));
        const int x = e2e::NumberAfter(place, "Absolute upper-left X: ") + 200;
        const int y = e2e::NumberAfter(place, "Absolute upper-left Y: ") - 8;
        e2e::Output("DISPLAY=" + e2e::DisplayName() + " xdotool mousemove --sync " + std::to_string(x) + " " +
                    std::to_string(y) + " click 1");
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        const std::vector<unsigned long> stack = e2e::WindowIds(e2e::XTool("xprop", "-root _NET_CLIENT_LIST_STACKING"));
        ASSERT_GE(e2e::IndexOf(stack, main->id), 0);
        EXPECT_GT(e2e::IndexOf(stack, dialog->id), e2e::IndexOf(stack, main->id)) << "the dialog went behind";
        looked = true;
    }));
    EXPECT_TRUE(looked);
}

// Escape closes a menu the mouse opened and leaves the menu bar: Ctrl+O is the shortcut
// again, not the letter of the Format menu.
TEST_F(WindowManagerRoadTest, CtrlOAfterAnEscapedMenuOpensTheOpenDialog)
{
    const e2e::Run run = Play("wait 300\nclick " + kFileMenu + "\nwait 300\nkey escape\nwait 200\nfile \nkey ctrl+o\n" +
                              "wait 600\nquit\n");
    const size_t escaped = run.log.find("step: key escape");
    ASSERT_NE(escaped, std::string::npos);
    EXPECT_NE(run.log.find("file dialog opens at", escaped), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("popup: ", escaped), std::string::npos) << "a menu opened: " << run.log;
}

} // namespace
