// The shell's panes end to end: the Tasks pane opens a note template, the Learning Center
// opens a link with the desktop's handler, the status bar shows the selected object's place
// and size, and the Options sheet writes its settings on OK.
#include "app/tests/E2E.h"
#include "app/tests/PixelBox.h"
#include "app/tests/RoadTest.h"
#include "app/tests/SavedPage.h"

#include "View/MyView.h"
#include "objects/HyperViewOb.h"
#include "objects/LayerFmt.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using e2e::DarkPixels, e2e::Area;

std::string ReadText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ShellPanesRoadTest : public e2e::RoadTest {
protected:
    // Runs after the base class's SetUp and gives up when it skipped or failed, so no folders,
    // files or PATH change are made for a test that will not run.
    void SetUp() override
    {
        e2e::RoadTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // These folders must exist first, since std::ofstream does not create missing folders and
        // the writes below would silently produce nothing.
        std::filesystem::create_directories(home + "/config/Korvane");
        std::filesystem::create_directories(home + "/web");
        std::filesystem::create_directories(home + "/notes");
        std::filesystem::create_directories(home + "/bin");
        std::ofstream(home + "/config/Korvane/Vantrel Q8.ini")
            << "[Settings]\nStartUpTime=0\nWeb.Directory=" << home << "/web\nNotes.Directory=" << home << "/notes\n";
        std::ofstream(home + "/web/urls.txt") << "1\n\"Start\",\"https://learn.example/\",2\n"
                                                 "\"Intro\",\"intro.html\",0\n\"Tour\",\"tour.html\",1\n";
        // The desktop's handler: notes what it was asked to open.
        std::ofstream(home + "/bin/xdg-open") << "#!/bin/sh\necho \"$@\" >> " << home << "/opened.txt\n";
        // owner_all includes the execute bit, without which the shell script could not be started
        // as xdg-open.
        std::filesystem::permissions(home + "/bin/xdg-open", std::filesystem::perms::owner_all);
        // getenv returns null when PATH is unset, which std::string cannot take; an empty string
        // is kept instead.
        path = getenv("PATH") ? getenv("PATH") : "";
        // Prepending home/bin makes the fake xdg-open win the PATH lookup, so opened links land in
        // opened.txt instead of a real browser.
        setenv("PATH", (home + "/bin:" + path).c_str(), 1);
    }
    // Puts back the PATH saved in SetUp so later tests in the same process do not find the fake
    // handler.
    void TearDown() override
    {
        if (!home.empty())
            setenv("PATH", path.c_str(), 1);
    }

    std::string path;
};

// The first run draws one rectangle and writes it to notes/Meeting.trn inside Notes.Directory; the
// second run picks it from the Tasks pane at kTemplateBox, saves the result and checks it holds
// that one object.
TEST_F(ShellPanesRoadTest, TemplatesLinksAndTheSelectedObjectsPlaceAreReachable)
{
    const std::string make = "wait 300\nmenu 57600\nmenu " + std::to_string(CMyView::ToolRectangle) +
                             "\ndrag view 60 60 160 120\nwait 200\nfile " + Path("notes/Meeting.trn") +
                             "\nmenu 57604\nquit\n";
    e2e::Run made = e2e::RunVantrel(make, home);
    ASSERT_EQ(made.exitCode, 0) << made.log;

    const std::string script = "wait 300\nmenu 57600\nmenu " + std::to_string(CMyView::ToolRectangle) +
                               "\ndrag view 60 60 160 120\nwait 200\n"
                               "menu 34042\nmenu 34042\nwait 200\nscreenshot " + Path("links.png") +
                               "\nclick main " + e2e::kSecondLink + "\nwait 300\n"
                               "menu 34043\nmenu 34043\nwait 200\nscreenshot " + Path("tasks.png") +
                               "\nclick main " + e2e::kTemplateBox + "\nkey down\nwait 500\n"
                               "file " + Path("from-template.trn") + "\nmenu 57604\n"
                               "answer 7\nquit\n";
    e2e::Run run = e2e::RunVantrel(script, home);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(run.log.find("error"), std::string::npos) << run.log;

    // An exact match also shows the handler ran just once: each call appends one line, so a second
    // link opened would add another.
    EXPECT_EQ(ReadText(Path("opened.txt")), "https://learn.example/tour.html\n");

    // A separate view reads the saved file back, so the object count comes from disk, not from the
    // running program.
    CMyView reader;
    ASSERT_TRUE(e2e::ReadSavedPage(Path("from-template.trn"), reader)) << "the template opened as a document";
    EXPECT_EQ(reader.GetObjects().GetSize(), 1);

    for (const char* shot : {"links.png", "tasks.png"}) {
        QImage image(QString::fromStdString(Path(shot)));
        ASSERT_FALSE(image.isNull()) << shot;
        const int w = image.width(), h = image.height();
        // The strip is the status bar's right end; for a 1024 by 768 shot it starts at x 854 and y
        // 749, where the place and size of the selected rectangle are drawn.
        EXPECT_GT(DarkPixels(image, Area(w - 170, h - 19, w - 2, h - 1), 100), 20)
            << shot << ": position and size panes";
        EXPECT_GT(DarkPixels(image, Area(e2e::kPaneLeft, 130, w - 8, 200), 100), 20)
            << shot << ": the pane's links";
    }
}

// The Layers pane's tool bar buttons and the first row's visibility icon.
const std::string kAddLayer = e2e::At(e2e::kPaneLeft + 18, 134);
const std::string kAddNoticeLayer = e2e::At(e2e::kPaneLeft + 40, 134);
// The tool bar's strip and the note-sheet yellow of its Add New Noticelayer picture.
const QRect kLayersToolBar(e2e::kPaneLeft - 4, 120, 100, 30);
constexpr QRgb kNoteSheet = qRgb(0xFD, 0xF6, 0xA3);
const std::string kFirstRowVisible = e2e::At(e2e::kPaneLeft + 14, 159);

TEST_F(ShellPanesRoadTest, TheLayersPaneAddsLayersAndHidesTheirObjects)
{
    const std::string script = "wait 300\nmenu 57600\nmenu " + std::to_string(CMyView::ToolRectangle) +
                               "\ndrag view 60 60 260 160\nmenu 60441\nwait 300\nscreenshot " + Path("shown.png") +
                               "\nclick main " + kAddLayer + "\nclick main " + kAddNoticeLayer +
                               "\nclick main " + kFirstRowVisible + "\nwait 300\nscreenshot " + Path("hidden.png") +
                               "\nfile " + Path("layers.trn") + "\nmenu 57604\nquit\n";
    e2e::Run run = e2e::RunVantrel(script, home);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(run.log.find("error"), std::string::npos) << run.log;

    CMyView reader;
    ASSERT_TRUE(e2e::ReadSavedPage(Path("layers.trn"), reader));
    const CLayerFmt* layers = reader.GetPageObject()->GetLayerList();
    ASSERT_NE(layers, nullptr);
    // Two standard layers plus the added layer and the Noticelayer give four; the deletion test
    // below leaves two after adding one and removing it.
    ASSERT_EQ(layers->GetSize(), 4);
    // Layer 0 is the first row, whose visibility icon was clicked before saving.
    EXPECT_FALSE(layers->GetLayerItem(0)->m_visible);
    // Ids at or above CLayerItem::NoticeBase mark Noticelayers, so the ordinary added layer lies
    // below it and the Noticelayer above.
    EXPECT_LT(layers->GetLayerItem(2)->GetId(), CLayerItem::NoticeBase);
    EXPECT_GE(layers->GetLayerItem(3)->GetId(), CLayerItem::NoticeBase);

    // The rectangle's outline is drawn only while its layer shows; the area holds the page's
    // top left wherever the bars and rulers put it.
    const QImage shown(QString::fromStdString(Path("shown.png"))), hidden(QString::fromStdString(Path("hidden.png")));
    ASSERT_FALSE(shown.isNull());
    ASSERT_FALSE(hidden.isNull());
    const QRect page = Area(40, 140, 460, 360);
    // The rectangle's outline must account for more than 300 dark pixels that vanish once its
    // layer is hidden.
    EXPECT_GT(DarkPixels(shown, page, 100) - DarkPixels(hidden, page, 100), 300);

    int noteSheet = 0;
    for (int y = kLayersToolBar.top(); y <= kLayersToolBar.bottom(); ++y)
        for (int x = kLayersToolBar.left(); x <= kLayersToolBar.right(); ++x)
            noteSheet += (shown.pixel(x, y) & 0xFFFFFF) == (kNoteSheet & 0xFFFFFF);
    EXPECT_GT(noteSheet, 8) << "the pane shows no tool bar pictures";
}

// With a rectangle selected on the page, Delete in the layer list deletes the list's layer
// after its question, and the rectangle stays.
TEST_F(ShellPanesRoadTest, DeleteInTheLayerListDeletesTheLayerNotThePagesObject)
{
    // The row that the added layer takes in the list; the two standard layers fill the rows above
    // it.
    const std::string thirdRow = e2e::At(e2e::kPaneLeft + 90, 191);
    // "answer 6" stands before "key delete" so the answer is already queued when the delete
    // question opens.
    const e2e::Run run = e2e::RunVantrel("wait 300\nmenu 57600\nmenu " + std::to_string(CMyView::ToolRectangle) +
                                             "\ndrag view 60 60 260 160\nmenu 60441\nwait 300\nclick main " + kAddLayer +
                                             "\nwait 200\nclick main " + thirdRow + "\nwait 200\nanswer 6\nkey delete\n"
                                             "wait 300\nfile " + Path("layers.trn") + "\nmenu 57604\nquit\n",
                                         home);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    // The logged box shows the question was asked before anything was deleted.
    EXPECT_NE(run.log.find("box: Delete "), std::string::npos) << "the question first: " << run.log;
    CMyView reader;
    ASSERT_TRUE(e2e::ReadSavedPage(Path("layers.trn"), reader));
    EXPECT_EQ(reader.GetObjects().GetSize(), 1) << "the rectangle stays";
    const CLayerFmt* layers = reader.GetPageObject()->GetLayerList();
    ASSERT_NE(layers, nullptr);
    // The added layer is gone while the rectangle on it was not deleted with it.
    EXPECT_EQ(layers->GetSize(), 2) << "only the standard layers are left";
}

// The Info box's link under the box's own layout: "www.korvane.example" at 76,58 dialog units.
// It opens the maker's web address, whatever text it shows.
TEST_F(ShellPanesRoadTest, TheInfoBoxLinkOpensTheHomePage)
{
    // 120, 97 is where the link at 76,58 dialog units lands in the box's client area.
    e2e::Run run = e2e::RunVantrel("wait 300\nmenu 57664\nwait 300\nclick dialog 120 97\nwait 300\n"
                                   "key escape\nwait 100\nquit\n",
                                   home);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    // No message box may appear, so a failed open cannot pass unnoticed.
    EXPECT_EQ(run.log.find("box:"), std::string::npos) << run.log;
    EXPECT_EQ(ReadText(Path("opened.txt")), "https://www.korvane.example/\n") << "the maker's web address";
}

// The logo stands left of the product name, in the box's own blue.
TEST_F(ShellPanesRoadTest, TheInfoBoxShowsTheLogo)
{
    const std::string shot = Path("info.png");
    e2e::Run run = e2e::RunVantrel("wait 300\nmenu 57664\nwait 300\nsnapshot dialog " + shot +
                                       "\nkey escape\nwait 100\nquit\n",
                                   home);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const QImage box(QString::fromStdString(shot));
    ASSERT_FALSE(box.isNull());
    // Left third, top two thirds of the snapshot: a 360 by 240 box gives a 120 by 160 area, of
    // which more than 1500 pixels must be the logo's blue.
    const QRect left(0, 0, box.width() / 3, box.height() * 2 / 3);
    EXPECT_GT(e2e::CountColour(box, left, qRgb(0x1E, 0x5A, 0xA0)), 1500);
}

// A links picture cut short is named to the user once, however often the pane is shown.
TEST_F(ShellPanesRoadTest, ADamagedLinksPictureIsToldToTheUserOnce)
{
    // The length 14 is passed explicitly because the header holds zero bytes, which would end a
    // plain C string early.
    std::ofstream(home + "/web/icons.bmp", std::ios::binary) << std::string("BM\x40\0\0\0\0\0\0\0\x36\0\0\0", 14);
    // The pane is shown three times so that a repeated warning would show up as more than one
    // logged box.
    e2e::Run run = e2e::RunVantrel("wait 300\nmenu 34042\nwait 300\nmenu 34042\nmenu 34042\nwait 300\nquit\n",
                                   home);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(e2e::Logged(run.log, "box: The picture file of the links is damaged").size(), 1u) << run.log;
}

TEST_F(ShellPanesRoadTest, TheCalenderOpensFromTheMenuAndKeepsItsPlace)
{
    e2e::Run run = e2e::RunVantrel("wait 300\nmenu 32824\nwait 300\nmenu 32824\nmenu 32824\nwait 200\nquit\n", home);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const std::string settings = ReadText(home + "/config/Korvane/Vantrel Q8.ini");
    for (const char* key : {"Calender.Left=", "Calender.Top=", "Calender.Width=", "Calender.Height="})
        EXPECT_NE(settings.find(key), std::string::npos) << key << "\n" << settings;
    // Width 0 would mean the place was written without a real size.
    EXPECT_EQ(settings.find("Calender.Width=0\n"), std::string::npos) << settings;
}

TEST_F(ShellPanesRoadTest, OptionsWritesItsSettingsOnOkOnly)
{
    const std::string config = home + "/config/Korvane/Vantrel Q8.ini";
    // Cancelling runs first: the accepted run writes the keys into the same file, after which
    // their absence could no longer be tested.
    e2e::Run cancelled = e2e::RunVantrel("wait 300\nmenu 32804\nwait 300\nkey escape\nwait 100\nquit\n", home);
    ASSERT_EQ(cancelled.exitCode, 0) << cancelled.log;
    EXPECT_EQ(ReadText(config).find("Dictionary.AllwaysSuggest"), std::string::npos);
    e2e::Run accepted = e2e::RunVantrel("wait 300\nmenu 32804\nwait 300\nkey return\nwait 100\nquit\n", home);
    ASSERT_EQ(accepted.exitCode, 0) << accepted.log;
    const std::string settings = ReadText(config);
    EXPECT_NE(settings.find("Dictionary.AllwaysSuggest"), std::string::npos) << settings;
    EXPECT_NE(settings.find("Alarm.Flashcount"), std::string::npos) << settings;
}

} // namespace
