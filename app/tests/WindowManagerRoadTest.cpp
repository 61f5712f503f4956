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
#include "objects/kinds/TextOb.h"
#include "projects/Catalogue.h"
#include "projects/CatalogueOb.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using e2e::kInfo, e2e::kNew, e2e::kOptions, e2e::kProperties, e2e::kSaveAs, e2e::Menu;
using e2e::ShownWindow;

// The File item of the menu bar, tool-bar buttons with a short and a longer tip and, once a page
// is open, the font size box, in the main window.
const std::string kFileMenu = "main 18 12";
const std::string kNewButton = "main 18 38";
const std::string kInfoButton = "main 200 38";
const std::string kSizeBox = "main 180 65";
// The Edit item of the menu bar while a page is open, in the main window.
constexpr int kEditMenuX = 49, kEditMenuY = 12;

using WindowManagerRoadTest = e2e::ManagedRoadTest;

const ShownWindow* Find(const std::vector<ShownWindow>& windows, const std::string& kind, const std::string& cls = "")
{
    for (const ShownWindow& w : windows)
        if (w.kind == kind && (cls.empty() || w.cls == cls))
            return &w;
    return nullptr;
}

// Real input on the display, as a person gives it.
void XDo(const std::string& arguments, int thenWaitMs = 300)
{
    e2e::Output("DISPLAY=" + e2e::DisplayName() + " xdotool " + arguments);
    std::this_thread::sleep_for(std::chrono::milliseconds(thenWaitMs));
}

// A click of the real mouse at a point of the window, counted from its top left corner.
void ClickIn(unsigned long id, int x, int y)
{
    const std::string place = e2e::XTool("xwininfo", "-id " + e2e::Id(id));
    e2e::MovePointer(e2e::NumberAfter(place, "Absolute upper-left X: ") + x,
                     e2e::NumberAfter(place, "Absolute upper-left Y: ") + y);
    XDo("click 1");
}

// A menu, a drop-down or a picker; tool tips come and go with the mouse.
const ShownWindow* OpenMenu(const std::vector<ShownWindow>& windows)
{
    for (const ShownWindow& w : windows)
        if (w.kind == "popup" && w.cls != "tooltips_class32")
            return &w;
    return nullptr;
}

// A property of the window as xprop prints it: "NAME(TYPE) = value, value".
std::string Property(unsigned long id, const std::string& name)
{
    return e2e::XTool("xprop", "-id " + e2e::Id(id) + " " + name);
}

// The numbers of a printed property, decimal or hexadecimal; none when it is not set.
std::vector<unsigned long> Numbers(const std::string& property)
{
    std::vector<unsigned long> numbers;
    const size_t equals = property.find('=');
    std::istringstream values(equals == std::string::npos ? std::string() : property.substr(equals + 1));
    for (std::string value; std::getline(values, value, ',');)
        numbers.push_back(std::stoul(value, nullptr, 0));
    return numbers;
}

// Each listing holds the framed main window and the pop-up the step before opened; the second
// tip is shown at its own size, not the first one's.
TEST_F(WindowManagerRoadTest, MenusDropDownsAndTipsAreUnframedPopUpsAsLargeAsTheirContent)
{
    const std::string look = "wait 500\nwindows\nsync\n";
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
    const std::string script = "wait 300\nmenu " + std::to_string(kInfo) + "\nwait 500\nwindows\nsync\n" +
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
        e2e::MovePointer(x, y);
        XDo("click 1", 600);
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

// Typing in a text box, the Edit menu opened with a click of the real mouse and Escape: the
// menu closes at once and the text being typed stays, with the edit going on.
TEST_F(WindowManagerRoadTest, EscapeInAClickedMenuClosesItAndKeepsTheTextBeingTyped)
{
    const std::string script = "wait 300\n" + Menu(kNew) + Menu(CMyView::ToolText) +
                               "drag view 100 100 300 160\nwait 200\ntype Hello wor\nwindows\nsync\n"
                               "windows\nsync\ntype ld\nkey enter\nwait 200\n" + Save("typed.trn") + "quit\n";
    bool escaped = false;
    PlayWatched(script, e2e::ListingWatch([&](size_t index, const std::vector<ShownWindow>& windows) {
        const ShownWindow* main = Find(windows, "framed");
        ASSERT_TRUE(main);
        if (index == 0) {
            ClickIn(main->id, kEditMenuX, kEditMenuY);
            XDo("key Escape", 500);
            return;
        }
        EXPECT_FALSE(OpenMenu(windows)) << "Escape left the menu open";
        escaped = true;
    }));
    EXPECT_TRUE(escaped);
    CMyView page;
    ASSERT_TRUE(e2e::ReadSavedPage(Path("typed.trn"), page));
    ASSERT_EQ(page.GetObjects().GetSize(), 1);
    const auto* text = dynamic_cast<const CTextOb*>(page.GetObjectAtIndex(0));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Text, CString("Hello world"));
}

// With the keyboard in a cell of the Properties pane, Alt+F opens File, X twice moves to Exit
// and Enter chooses it: the program ends before the script's next step.
TEST_F(WindowManagerRoadTest, AltFXXEnterFromAPropertiesCellQuits)
{
    const std::string script = "wait 300\n" + Menu(kNew) + Menu(CMyView::ToolRectangle) +
                               "drag view 70 70 130 130\nwait 100\nclick view 100 100\n" + Menu(kProperties) +
                               "wait 400\nclick main 870 190\nwait 300\nanswer 7\nwindows\nsync\nwait 3000\n"
                               "wait 11\nkey escape\nkey escape\nwait 200\nanswer 7\nquit\n";
    bool typed = false;
    const e2e::Run run = PlayWatched(script, e2e::ListingWatch([&](size_t, const std::vector<ShownWindow>&) {
        for (const char* key : {"alt+f", "x", "x", "Return"})
            XDo(std::string("key ") + key);
        typed = true;
    }));
    EXPECT_TRUE(typed);
    EXPECT_EQ(run.log.find("step: wait 11"), std::string::npos) << "Exit was not chosen: " << run.log;
}

// A catalogue's entry clicked with the real mouse keeps the keys: Ctrl+A selects none of the
// page's objects, and F2 renames the entry with the name typed.
TEST_F(WindowManagerRoadTest, CtrlAAndF2InTheCatalogueActOnItsEntries)
{
    std::filesystem::create_directories(Path("cats"));
    std::filesystem::create_directories(Path("config/Korvane"));
    std::ofstream(Path("config/Korvane/Vantrel Q8.ini")) << "[Settings]\nCatalog.Directory=" << Path("cats") << "\n";
    // Two rectangles, the second one selected, and the first in a new catalogue.
    const std::string script = "wait 300\n" + Menu(kNew) + Menu(CMyView::ToolRectangle) +
                               "drag view 100 100 200 160\nwait 100\nfile " + Path("cats/mine.cat") + "\nmenu 60685\n" +
                               Menu(CMyView::ToolRectangle) + "drag view 250 100 350 160\nmenu 33968\nwait 300\n"
                               "screenshot " + Path("before.png") + "\nwindows\nsync\n"
                               "screenshot " + Path("after.png") + "\nanswer 7\nquit\n";
    bool typed = false;
    PlayWatched(script, e2e::ListingWatch([&](size_t, const std::vector<ShownWindow>& windows) {
        const ShownWindow* main = Find(windows, "framed");
        ASSERT_TRUE(main);
        ClickIn(main->id, e2e::kFirstEntryX, e2e::kFirstEntryY);
        for (const char* keys : {"key ctrl+a", "key F2", "key ctrl+a", "type Renamed", "key Return"})
            XDo(keys);
        typed = true;
    }));
    EXPECT_TRUE(typed);
    CCatalogue catalogue;
    ASSERT_EQ(catalogue.Load(Path("cats/mine.cat").c_str()), 0);
    ASSERT_EQ(catalogue.GetCount(), 1);
    EXPECT_EQ(catalogue.GetEntry(0)->GetName(), CString("Renamed"));
    // The page left of the pane shows the same selection: the first rectangle got no handles.
    const QRect page(0, 150, e2e::kPaneLeft - 20, 300);
    const QImage before = QImage(QString::fromStdString(Path("before.png"))).copy(page);
    const QImage after = QImage(QString::fromStdString(Path("after.png"))).copy(page);
    ASSERT_FALSE(before.isNull() || after.isNull());
    EXPECT_TRUE(before == after) << "Ctrl+A selected the page's objects";
}

// Info is a dialog without minimise and maximise boxes: the display is told so, and the window
// manager offers neither, nor a size other than its own.
TEST_F(WindowManagerRoadTest, ADialogWithoutMinimiseAndMaximiseBoxesIsOfferedNeither)
{
    bool looked = false;
    PlayWatched("wait 300\n" + Menu(kInfo) + "wait 500\nwindows\nsync\nkey escape\nwait 300\nquit\n",
                e2e::ListingWatch([&](size_t, const std::vector<ShownWindow>& windows) {
                    const ShownWindow* dialog = nullptr;
                    for (const ShownWindow& w : windows)
                        if (w.kind == "framed" && (!dialog || w.width * w.height < dialog->width * dialog->height))
                            dialog = &w;
                    ASSERT_TRUE(dialog);
                    const std::string type = Property(dialog->id, "_NET_WM_WINDOW_TYPE");
                    EXPECT_EQ(type.find("= _NET_WM_WINDOW_TYPE_DIALOG"), type.find('=')) << type;
                    // Flags, functions, decorations: minimise and maximise are in neither.
                    const std::string motif = Property(dialog->id, "_MOTIF_WM_HINTS");
                    const std::vector<unsigned long> hints = Numbers(motif);
                    ASSERT_GE(hints.size(), 3u) << motif;
                    EXPECT_EQ(hints[1] & 0x19, 0u) << "functions: " << motif;
                    EXPECT_EQ(hints[2] & 0x61, 0u) << "decorations: " << motif;
                    const std::string actions = Property(dialog->id, "_NET_WM_ALLOWED_ACTIONS");
                    for (const char* action : {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT",
                                               "_NET_WM_ACTION_RESIZE"})
                        EXPECT_EQ(actions.find(action), std::string::npos) << actions;
                    EXPECT_NE(actions.find("_NET_WM_ACTION_CLOSE"), std::string::npos) << actions;
                    looked = true;
                }));
    EXPECT_TRUE(looked);
}

// Stackwell places its window at the screen's top left corner: once the window manager has
// framed it, the frame, title bar and all, lies inside the screen.
TEST_F(WindowManagerRoadTest, StackwellsFrameIsInsideTheScreen)
{
    const std::string game = (std::filesystem::path(VANTREL_PROGRAM).parent_path() / "Stackwell").string();
    std::string place;
    std::vector<unsigned long> extents;
    const auto frameInside = [&] {
        return extents.size() == 4 &&
               e2e::NumberAfter(place, "Absolute upper-left X: ") >= static_cast<int>(extents[0]) &&
               e2e::NumberAfter(place, "Absolute upper-left Y: ") >= static_cast<int>(extents[2]);
    };
    const e2e::Run run = e2e::RunProgramWatched(
        game, "windows\nsync\nquit\n", home, e2e::ListingWatch([&](size_t, const std::vector<ShownWindow>& windows) {
            const ShownWindow* shown = Find(windows, "framed");
            ASSERT_TRUE(shown) << "Stackwell's window did not show";
            e2e::WaitUntil(
                [&] {
                    extents = Numbers(Property(shown->id, "_NET_FRAME_EXTENTS"));
                    place = e2e::XTool("xwininfo", "-id " + e2e::Id(shown->id));
                    return frameInside();
                },
                "Stackwell's window framed with its frame inside the screen");
        }));
    EXPECT_EQ(run.exitCode, 0) << run.log;
    ASSERT_EQ(extents.size(), 4u) << "the window manager did not frame it";
    EXPECT_TRUE(frameInside()) << place;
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
             form.advancedTab + "\nsnapshot " + window + " " + advanced + "\nxclick " + window + " " +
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

// In the modal form BtnText's field is open when the real mouse presses the row's button: the
// text the button sets is the one the field shows and the object keeps after OK.
TEST_F(WindowManagerRoadTest, WhatBtnTextsButtonSetsIsWhatTheObjectKeepsAfterTheModalFormsOk)
{
    const std::string saved = Path("button.trn");
    const e2e::Run run = Play(kGraphicShape + kModalProperties + "menu " + std::to_string(kProperties) +
                              "\nwait 500\nxclick dialog 240 43\nwait 300\nxclick dialog 225 81\nwait 300\n"
                              "xclick dialog 294 81\nwait 300\nxkey return\nwait 300\nfile " + saved + "\nmenu " +
                              std::to_string(kSaveAs) + "\nwait 300\nquit\n");
    EXPECT_NE(run.log.find("box: Trapezoid"), std::string::npos) << "the button shows the old text: " << run.log;
    CMyView reader;
    ASSERT_TRUE(e2e::ReadSavedPage(saved, reader));
    ASSERT_EQ(reader.GetObjects().GetSize(), 1);
    auto* shape = dynamic_cast<CShapeOb*>(reader.GetObjectAtIndex(0));
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->ButtonText, CString("AutoShape")) << run.log;
}

} // namespace
