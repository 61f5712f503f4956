// The program under a window manager, as on every desktop: menus, drop-down lists and tool tips
// are pop-ups the manager leaves unframed, a tip is as large as its text, a modal dialog stays
// above the main window when that is clicked, and the menu bar's keys end with its menu. The
// display itself is asked, with the X tools, while the program runs.
#include "app/tests/Commands.h"
#include "app/tests/DisplayWindows.h"
#include "app/tests/PixelBox.h"
#include "app/tests/RoadTest.h"
#include "app/tests/SavedPage.h"

#include "View/MyView.h"
#include "objects/kinds/ShapeOb.h"

#include <gtest/gtest.h>

#include <QImage>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

using e2e::kInfo, e2e::kNew, e2e::kOptions, e2e::kProperties, e2e::kSaveAs;
using e2e::ShownWindow;

// The File item of the menu bar, tool-bar buttons with a short and a longer tip and, once a page
// is open, the font size box, in the main window.
const std::string kFileMenu = "main 18 12";
const std::string kNewButton = "main 18 38";
const std::string kInfoButton = "main 200 38";
const std::string kSizeBox = "main 180 65";

class WindowManagerRoadTest : public e2e::RoadTest {
protected:
    void SetUp() override
    {
        e2e::RoadTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (!e2e::WindowManagerRuns())
            GTEST_SKIP() << "runs under a window manager alone (VANTREL_E2E_WINDOW_MANAGER)";
    }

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

// Stackwell at its fastest level, beside the program, in the folder `home`; the steps take
// pictures of its window.
e2e::Run PlayStackwell(const std::string& home, const std::string& steps)
{
    constexpr int kFastestLevel = 40005;
    const std::string program = (std::filesystem::path(VANTREL_PROGRAM).parent_path() / "Stackwell").string();
    e2e::Run run = e2e::RunProgram(program, "wait 300\nmenu " + std::to_string(kFastestLevel) + "\n" + steps + "quit\n",
                                   home);
    EXPECT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(run.log.find("error"), std::string::npos) << run.log;
    return run;
}

// Two pictures of the game window six drops apart, named "<look>-1.png" and "-2.png", after the
// step and a moment to settle.
std::string TwoLooksAfter(const std::string& step, const std::string& look)
{
    return step + "\nwait 500\nsnapshot main " + look + "-1.png\nwait 600\nsnapshot main " + look + "-2.png\n";
}

// Pixels that changed between the two looks: the falling piece moves them.
int Changed(const std::string& look)
{
    const QImage first(QString::fromStdString(look + "-1.png"));
    const QImage second(QString::fromStdString(look + "-2.png"));
    EXPECT_FALSE(first.isNull() || second.isNull()) << look;
    return e2e::DifferingPixels(first, second);
}

// The yellow letters of "Paused..." in the middle of the playing field, below the menu bar.
bool ShowsPaused(const std::string& look)
{
    const QImage image(QString::fromStdString(look + "-1.png"));
    int letters = 0;
    for (int y = 160; y < 195; ++y)
        for (int x = 70; x < 170; ++x) {
            const QRgb c = image.valid(x, y) ? image.pixel(x, y) : 0;
            letters += qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) < 100;
        }
    return letters > 20;
}

TEST_F(WindowManagerRoadTest, AnotherProgramsWindowActivatedPausesStackwellUntilItIsActiveAgain)
{
    PlayStackwell(home, TwoLooksAfter("wait 500", Path("playing")) + TwoLooksAfter("xactivate other", Path("other")) +
                            TwoLooksAfter("xactivate main", Path("again")));
    EXPECT_GT(Changed(Path("playing")), 0);
    EXPECT_FALSE(ShowsPaused(Path("playing")));
    EXPECT_EQ(Changed(Path("other")), 0) << "the piece fell while another program was active";
    EXPECT_TRUE(ShowsPaused(Path("other")));
    EXPECT_GT(Changed(Path("again")), 0) << "the game did not go on";
    EXPECT_FALSE(ShowsPaused(Path("again")));
}

// Minimised, the game neither falls nor draws; restored and active, it goes on.
TEST_F(WindowManagerRoadTest, MinimisedStackwellStandsStillAndRestoredItGoesOn)
{
    PlayStackwell(home, TwoLooksAfter("xminimize main", Path("minimised")) +
                            TwoLooksAfter("xactivate main", Path("restored")));
    EXPECT_EQ(Changed(Path("minimised")), 0) << "the piece fell while the window was minimised";
    EXPECT_GT(Changed(Path("restored")), 0) << "the game did not go on";
    EXPECT_FALSE(ShowsPaused(Path("restored")));
}

// Where the Properties grid shows a graphic shape's pages: its window, the "Advanced" tab, the
// BtnText row's value, and an area of the name column below the second page's three rows.
struct PropertiesForm {
    const char* name;
    std::string opening; // steps that show the grid
    const char* window;
    std::string advancedTab, buttonTextValue;
    QRect belowThirdRow;
};

// A new page with a graphic shape, left without a picture: OK in the Edit Bitmap dialog.
const std::string kGraphicShape = "wait 300\nmenu " + std::to_string(kNew) + "\nmenu " +
                                   std::to_string(CMyView::ToolGraphic) +
                                   "\ndrag view 100 100 300 200\nwait 300\nclick dialog 334 21\nwait 300\n";

// The Extras tab of Options, its check box for the modal form, then OK.
const std::string kModalProperties = "menu " + std::to_string(kOptions) +
                                     "\nwait 300\nclick dialog 385 18\nwait 200\nclick dialog 32 84\n"
                                     "click dialog 302 338\nwait 300\n";

// The docked grid and the modal form show the second page at a click of the real mouse on its
// tab, and BtnText, a row of that page alone, takes a text typed there; Enter keeps it, and
// ends the modal form as its OK does.
TEST_F(WindowManagerRoadTest, TheAdvancedTabShowsAGraphicShapesSecondPageWhoseBtnTextIsEdited)
{
    const std::string properties = "menu " + std::to_string(kProperties) + "\nwait 500\n";
    const PropertiesForm forms[] = {
        {"docked", properties, "main", e2e::At(e2e::kPaneLeft + 240, 165), e2e::At(e2e::kPaneLeft + 190, 202),
         e2e::Area(e2e::kPaneLeft + 8, 240, e2e::kPaneLeft + 120, 420)},
        {"modal", kModalProperties + properties, "dialog", "240 43", "225 81", e2e::Area(12, 115, 120, 280)},
    };
    for (const PropertiesForm& form : forms) {
        SCOPED_TRACE(form.name);
        const std::string window = form.window;
        const std::string normal = Path(std::string(form.name) + "-normal.png");
        const std::string advanced = Path(std::string(form.name) + "-advanced.png");
        const std::string saved = Path(std::string(form.name) + ".trn");
        Play(kGraphicShape + form.opening + "snapshot " + window + " " + normal + "\nxclick " + window + " " +
             form.advancedTab + "\nwait 400\nsnapshot " + window + " " + advanced + "\nxclick " + window + " " +
             form.buttonTextValue + "\nwait 300\nxkey ctrl+a\nxtype Kite\nxkey return\nwait 300\nfile " +
             saved + "\nmenu " + std::to_string(kSaveAs) + "\nwait 300\nquit\n");
        EXPECT_GT(e2e::DarkPixels(QImage(QString::fromStdString(normal)), form.belowThirdRow, 96), 200)
            << "the first page has rows there";
        EXPECT_EQ(e2e::DarkPixels(QImage(QString::fromStdString(advanced)), form.belowThirdRow, 96), 0)
            << "the second page has three rows";
        CMyView reader;
        ASSERT_TRUE(e2e::ReadSavedPage(saved, reader));
        ASSERT_EQ(reader.GetObjects().GetSize(), 1);
        auto* shape = dynamic_cast<CShapeOb*>(reader.GetObjectAtIndex(0));
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->ButtonText, CString("Kite"));
    }
}

} // namespace
