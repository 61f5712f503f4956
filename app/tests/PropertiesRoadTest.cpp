// Property editing in the real program: the docked Properties pane follows the selection,
// a common property of two objects of different kinds is edited in place, Enter applies it
// to both, and one undo puts both back. What the program wrote is read back with its own reader.
#include "app/tests/Commands.h"
#include "app/tests/E2E.h"
#include "app/tests/PixelBox.h"
#include "app/tests/RoadTest.h"
#include "app/tests/SavedPage.h"

#include "View/MyView.h"
#include "objects/HyperOb.h"
#include "objects/ShellServices.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using e2e::kNew, e2e::kSaveAs, e2e::kProperties;

using Saved = e2e::SavedObject;

class PropertiesRoadTest : public e2e::RoadTest {};

TEST_F(PropertiesRoadTest, ACommonPropertyOfTwoKindsIsEditedInThePaneAndUndoneInOneStep)
{
    const std::string script =
        "wait 300\nmenu " + std::to_string(kNew) + "\n"
        "menu " + std::to_string(CMyView::ToolRectangle) + "\ndrag view 60 60 200 140\nwait 100\n"
        "menu " + std::to_string(CMyView::ToolEllipse) + "\ndrag view 240 60 340 160\nwait 100\n"
        // One border selected, its properties in the pane through the Edit menu.
        "click view 100 100\nmenu " + std::to_string(kProperties) + "\nwait 400\n"
        "screenshot " + Path("border.png") + "\n"
        // Both objects: the pane follows the selection and shows what they share.
        "drag view 40 40 400 200\nwait 400\n"
        "screenshot " + Path("multi.png") + "\n"
        // The value cell of the Line width row.
        "click main 860 431\nwait 200\ntype 3\nkey return\nwait 300\n"
        "screenshot " + Path("applied.png") + "\n"
        "file " + Path("applied.trn") + "\nmenu " + std::to_string(kSaveAs) + "\n"
        "key ctrl+z\nwait 200\n"
        "file " + Path("undone.trn") + "\nmenu " + std::to_string(kSaveAs) + "\n"
        "quit\n";
    e2e::Run run = e2e::RunVantrel(script, home);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(run.log.find("error"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("box:"), std::string::npos) << run.log;

    const std::vector<Saved> applied = e2e::SavedObjectsIn(Path("applied.trn"));
    ASSERT_EQ(applied.size(), 2u);
    for (const Saved& object : applied)
        EXPECT_EQ(object.penWidth, 3) << object.className;
    const std::vector<Saved> undone = e2e::SavedObjectsIn(Path("undone.trn"));
    ASSERT_EQ(undone.size(), 2u);
    for (size_t i = 0; i < undone.size(); ++i) {
        EXPECT_EQ(undone[i].penWidth, 1) << undone[i].className;
        EXPECT_EQ(undone[i].rect, applied[i].rect) << "only the edited property changed";
        EXPECT_EQ(undone[i].className, applied[i].className);
    }
    EXPECT_NE(applied[0].className, applied[1].className);

    // The pane's grid is drawn on the window colour where the catalogue pane is grey.
    for (const char* shot : {"border.png", "multi.png", "applied.png"}) {
        QImage image(QString::fromStdString(Path(shot)));
        ASSERT_FALSE(image.isNull()) << shot;
        EXPECT_EQ(image.pixel(900, 600) & 0xFFFFFF, 0xFFFFFFu) << shot;
    }
}

} // namespace

namespace {

// The docked pane: the right quarter of the main window, below the tool bars.
QImage ThePane(const std::string& path)
{
    const QImage image(QString::fromStdString(path));
    return image.isNull() ? image : image.copy(image.width() * 3 / 4, 110, image.width() / 4, image.height() - 110);
}

} // namespace

// After a drag, a resize or an arrow key the pane shows the object's new rectangle at once, the
// same as when the object is selected again.
TEST_F(PropertiesRoadTest, ThePaneFollowsAMoveAResizeAndANudgeOfTheSelection)
{
    struct Case {
        const char* name;
        const char* change;
        const char* inside; // a point of the object where it ends
    };
    const Case cases[] = {
        {"move", "drag view 100 100 200 170\nwait 300\n", "200 170"},
        {"resize", "drag view 130 130 230 190\nwait 300\n", "160 160"},
        {"nudge", "key right\nkey down\nwait 300\n", "100 100"},
    };
    for (const Case& c : cases) {
        const std::string changed = Path(std::string(c.name) + "-changed.png"),
                          again = Path(std::string(c.name) + "-again.png");
        // The resize drags the box's bottom-right handle, the move grabs it in the middle.
        const std::string draw = "menu " + std::to_string(CMyView::ToolRectangle) + "\ndrag view 70 70 130 130\nwait 100\n";
        const std::string reselect = "click view 400 300\nclick view " + std::string(c.inside) + "\n";
        Play("wait 300\nmenu " + std::to_string(kNew) + "\n" + draw + "click view 100 100\nmenu " +
             std::to_string(kProperties) + "\nwait 400\n" + c.change + "snapshot main " + changed + "\n" + reselect +
             "wait 400\nsnapshot main " + again + "\nanswer 7\nquit\n");
        const QImage afterChange = ThePane(changed), afterReselect = ThePane(again);
        ASSERT_FALSE(afterChange.isNull() || afterReselect.isNull()) << c.name;
        const e2e::PixelBox stale = e2e::Differences(afterChange, afterReselect);
        EXPECT_TRUE(stale.Empty()) << c.name << ": the pane changed when the object was selected again, at "
                                   << stale.left << "," << stale.top << "-" << stale.right << "," << stale.bottom;
    }
}

// A new angle typed into a line's Rotate Angle row turns the line about its middle.
TEST_F(PropertiesRoadTest, TheRotateAngleRowOfALineTurnsIt)
{
    const std::string turned = Path("turned.png");
    // The value cell of the line's Rotate Angle row.
    Play("wait 300\nmenu " + std::to_string(kNew) + "\nmenu " + std::to_string(CMyView::ToolLine) +
         "\ndrag view 100 100 300 100\nwait 100\nclick view 200 100\nmenu " + std::to_string(kProperties) +
         "\nwait 400\nclick main 870 374\nwait 200\ntype 45\nkey return\nwait 300\n"
         "snapshot view " + turned + "\nfile " + Path("turned.trn") + "\nmenu " +
         std::to_string(kSaveAs) + "\nquit\n");
    const std::vector<Saved> saved = e2e::SavedObjectsIn(Path("turned.trn"));
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].rect, CRect(129, 29, 271, 171)) << "turned by 45 degrees about (200, 100)";
    const QImage page(QString::fromStdString(turned));
    ASSERT_FALSE(page.isNull());
    EXPECT_TRUE(e2e::Dark(page, 150, 49, 160) || e2e::Dark(page, 150, 50, 160) || e2e::Dark(page, 150, 51, 160))
        << "on the turned line";
    EXPECT_FALSE(e2e::Dark(page, 150, 100, 160)) << "where the line lay";
}

// A colour picked from the pane's own pop-up shows in its row at once, not only once the object
// is selected again.
TEST_F(PropertiesRoadTest, AColourPickedFromThePanesPopUpShowsInItsRowAtOnce)
{
    const std::string picked = Path("picked.png"), again = Path("again.png");
    // The Background row's value cell, its "..." button and the pop-up's red square.
    Play("wait 300\nmenu " + std::to_string(kNew) + "\nmenu " + std::to_string(CMyView::ToolRectangle) +
         "\ndrag view 70 70 130 130\nwait 100\nclick view 100 100\nmenu " + std::to_string(kProperties) +
         "\nwait 400\nclick main 870 317\nwait 300\nclick main 899 317\nwait 400\nclick dialog 103 36\nwait 400\n"
         "snapshot main " + picked + "\nclick view 400 300\nclick view 100 100\nwait 400\nsnapshot main " + again +
         "\nanswer 7\nquit\n");
    const QImage afterPick = ThePane(picked), afterReselect = ThePane(again);
    ASSERT_FALSE(afterPick.isNull() || afterReselect.isNull());
    const int swatch = e2e::CountColour(afterReselect, qRgb(255, 0, 0));
    EXPECT_GT(swatch, 20) << "the object did not take the colour";
    EXPECT_EQ(e2e::CountColour(afterPick, qRgb(255, 0, 0)), swatch) << "the row kept the old colour";
}

// The Date and Time chooser opens as a dialog of its own over the main window; its OK reaches
// the pane that asked, whose row then shows the time and whose Alarm active row shows the alarm
// switched on at once, as it reads when the object is selected again.
TEST_F(PropertiesRoadTest, OkInTheDateAndTimeChooserFillsTheAlarmTimeRow)
{
    // The alarm check must not end the alarm between the two looks.
    std::filesystem::create_directories(Path("config/Korvane"));
    std::ofstream(Path("config/Korvane/Vantrel Q8.ini")) << "[Settings]\nAlarm.CheckDelay=3600\n";
    const std::string chosen = Path("chosen.png"), again = Path("again.png");
    // The Alarm time row's value cell, its "..." button and the chooser's OK.
    const e2e::Run run =
        Play("wait 300\nmenu " + std::to_string(kNew) + "\nmenu " + std::to_string(CMyView::ToolRectangle) +
             "\ndrag view 70 70 130 130\nwait 100\nclick view 100 100\nmenu " + std::to_string(kProperties) +
             "\nwait 400\nclick main 870 564\nwait 300\nclick main 899 564\nwait 400\nclick dialog 162 391\n"
             "wait 400\nsnapshot main " + chosen + "\nclick view 400 300\nclick view 100 100\nwait 400\n"
             "snapshot main " + again + "\n" + Save("alarm.trn") + "quit\n");
    const QImage shot = QImage(QString::fromStdString(chosen)).convertToFormat(QImage::Format_RGB32);
    const QImage reselected = QImage(QString::fromStdString(again)).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(shot.isNull() || reselected.isNull());
    EXPECT_GT(e2e::DarkPixels(shot, QRect(754, 557, 130, 14), 100), 20) << "the row shows no time";
    const QRect alarmActive(754, 576, 130, 14);
    EXPECT_TRUE(e2e::Differences(shot.copy(alarmActive), reselected.copy(alarmActive)).Empty())
        << "the Alarm active row still reads Off";
    CMyView reader;
    ASSERT_TRUE(e2e::ReadSavedPage(Path("alarm.trn"), reader)) << run.log;
    ASSERT_EQ(reader.GetObjects().GetSize(), 1);
    const CHyperOb* object = reader.GetObjectAtIndex(0);
    COleDateTime when;
    EXPECT_TRUE(ParseDateTime(object->GetAlarmTime(), when)) << object->GetAlarmTime();
    // The chooser starts at the present moment, so the alarm may be over by the save.
    EXPECT_NE(object->GetAlarmActive(), 0) << "the alarm switches on with its time";
}

// The Alarm sound row shows the chosen file's name in lower case, not the folders above it.
TEST_F(PropertiesRoadTest, TheAlarmSoundRowShowsTheFilesNameAlone)
{
    std::filesystem::create_directories(Path("Sounds"));
    std::ofstream(Path("Sounds/Bell.WAV")) << "RIFF";
    const std::string chosen = Path("sound.png");
    // The Alarm sound row's value cell and its "..." button, a row above the Alarm time row.
    Play("wait 300\nmenu " + std::to_string(kNew) + "\nmenu " + std::to_string(CMyView::ToolRectangle) +
         "\ndrag view 70 70 130 130\nwait 100\nclick view 100 100\nmenu " + std::to_string(kProperties) +
         "\nwait 400\nfile " + Path("Sounds/Bell.WAV") + "\nclick main 870 545\nwait 300\nclick main 899 545\n"
         "wait 400\nclick main 870 526\nwait 300\nsnapshot main " + chosen + "\nanswer 7\nquit\n");
    const QImage shot = QImage(QString::fromStdString(chosen)).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(shot.isNull());
    EXPECT_GT(e2e::DarkPixels(shot, QRect(754, 538, 50, 14), 100), 20) << "the row shows no name";
    EXPECT_EQ(e2e::DarkPixels(shot, QRect(810, 538, 70, 14), 100), 0) << "the row shows more than \"bell.wav\"";
}

// A box saved as the default with its alarm set lends the next new box its look only: the first
// box of a new page is named Border1 and has no alarm.
TEST_F(PropertiesRoadTest, ADefaultGivesANewBoxItsLookButNotItsNameOrAlarm)
{
    const std::string named = Path("named.png"), fresh = Path("fresh.png");
    // The Alarm time row's value cell, its "..." button and the chooser's OK; the Code row.
    const std::string chooseAlarm = "click main 870 564\nwait 300\nclick main 899 564\nwait 400\nclick dialog 162 391\n";
    const std::string rectangle = "menu " + std::to_string(CMyView::ToolRectangle) + "\n";
    Play("wait 300\nmenu " + std::to_string(kNew) + "\n" + rectangle + "drag view 60 60 200 140\nwait 100\n" + rectangle +
         "drag view 240 60 340 160\nwait 100\nclick view 100 100\nmenu " + std::to_string(kProperties) +
         "\nwait 400\nsnapshot main " + named + "\nclick view 290 110\nwait 300\n" + chooseAlarm +
         "wait 400\npick 27676\nrclick main 870 184\nwait 300\nmenu " + std::to_string(kNew) + "\n" + rectangle +
         "drag view 60 60 200 140\nwait 100\nclick view 100 100\nwait 400\nsnapshot main " + fresh + "\n" +
         Save("fresh.trn") + "answer 7\nquit\n");
    const QImage first = QImage(QString::fromStdString(named)).convertToFormat(QImage::Format_RGB32);
    const QImage next = QImage(QString::fromStdString(fresh)).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(first.isNull() || next.isNull());
    const QRect code(754, 177, 130, 14), alarmTime(754, 557, 130, 14);
    EXPECT_TRUE(e2e::Differences(first.copy(code), next.copy(code)).Empty()) << "the new box is not named Border1";
    EXPECT_EQ(e2e::DarkPixels(next, alarmTime, 100), 0) << "the new box took the saved alarm time";
    CMyView reader;
    ASSERT_TRUE(e2e::ReadSavedPage(Path("fresh.trn"), reader));
    ASSERT_EQ(reader.GetObjects().GetSize(), 1);
    const CHyperOb* box = reader.GetObjectAtIndex(0);
    EXPECT_EQ(box->Code, CString("Border1"));
    EXPECT_EQ(box->GetAlarmActive(), 0);
    EXPECT_TRUE(box->GetAlarmTime().IsEmpty());
}

// A Code longer than 40 characters is refused with a message, as a taken one is.
TEST_F(PropertiesRoadTest, AnOverlongCodeIsRefusedWithAMessage)
{
    const e2e::Run run =
        Play("wait 300\nmenu " + std::to_string(kNew) + "\nmenu " + std::to_string(CMyView::ToolRectangle) +
             "\ndrag view 70 70 130 130\nwait 100\nclick view 100 100\nmenu " + std::to_string(kProperties) +
             "\nwait 400\nclick main 870 184\nwait 200\ntype " + std::string(41, 'a') +
             "\nkey return\nwait 300\nkey escape\nwait 200\nanswer 7\nquit\n");
    EXPECT_EQ(e2e::Count(run.log, "box: Please enter no more than 40 characters."), 1u) << run.log;
}

namespace {

constexpr QRgb kGrid = qRgb(192, 192, 192);
// Rows or columns of a picture: first, and one past the last.
using Span = std::pair<int, int>;

// The rows of the docked grid: the bands between its grey row lines, each line with the
// cells' colours above and below it.
std::vector<Span> GridRows(const QImage& shot)
{
    auto line = [&](int y) {
        int points = 0;
        for (int x = shot.width() / 2; x < shot.width(); ++x)
            points += shot.pixel(x, y) == kGrid && shot.pixel(x, y - 1) != kGrid &&
                      shot.pixel(x, y + 1) != kGrid;
        return points > 150;
    };
    std::vector<Span> rows;
    int last = -1;
    for (int y = 1; y + 1 < shot.height(); ++y) {
        if (!line(y))
            continue;
        if (last >= 0 && y - last < 40)
            rows.emplace_back(last + 1, y);
        last = y;
    }
    return rows;
}

// The name and value cells' columns, read right to left along a row beside the scroll bar's
// track: the pane's margin, the list's border, the grey scroll bar, the value cell, the grey
// splitter, the name cell and the list's border.
std::pair<Span, Span> GridCells(const QImage& shot, const Span& row)
{
    auto grey = [&](int x) {
        for (int y = row.first; y < row.second; ++y)
            if (shot.pixel(x, y) != kGrid)
                return false;
        return true;
    };
    int x = shot.width() - 1;
    auto past = [&](bool greyRun) {
        while (x > 0 && grey(x) == greyRun)
            --x;
        return x + 1;
    };
    past(true);
    past(false);
    const int valueRight = past(true), valueLeft = past(false), nameRight = past(true);
    return {{past(false) + 1, nameRight}, {valueLeft, valueRight}};
}

// Whether anything but the cell's own colour lies in the cell from column `from` to its right edge.
bool Ink(const QImage& shot, const Span& row, const Span& cell, int from)
{
    const QRgb back = shot.pixel(cell.first, (row.first + row.second) / 2);
    for (int y = row.first; y < row.second; ++y)
        for (int x = from; x < cell.second; ++x)
            if (shot.pixel(x, y) != back)
                return true;
    return false;
}

} // namespace

// A new user's first look at a shape's properties: the docked grid shows every name and value
// whole, none of them cut at the splitter or at the scroll bar.
TEST_F(PropertiesRoadTest, AtTheFirstStartTheGridShowsEveryNameAndValueWhole)
{
    const std::string shot = Path("grid.png");
    Play("wait 300\nmenu " + std::to_string(kNew) + "\nmenu " + std::to_string(CMyView::ToolRectangle) +
         "\ndrag view 70 70 130 130\nwait 100\nclick view 100 100\nmenu " + std::to_string(kProperties) +
         "\nwait 400\nsnapshot main " + shot + "\nanswer 7\nquit\n");
    const QImage image = QImage(QString::fromStdString(shot)).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(image.isNull());
    const std::vector<Span> rows = GridRows(image);
    ASSERT_GE(rows.size(), 20u) << "a rectangle's rows below the first";
    const auto [name, value] = GridCells(image, rows[rows.size() / 2]);
    ASSERT_GT(name.second - name.first, 40);
    ASSERT_GT(value.second - value.first, 40);
    for (const Span& row : rows) {
        EXPECT_TRUE(Ink(image, row, name, name.first)) << "the row at " << row.first << " shows its name";
        // A text cut by its cell reaches the cell's last two columns.
        for (const auto& [cell, what] : {std::pair{name, "name"}, {value, "value"}})
            EXPECT_FALSE(Ink(image, row, cell, cell.second - 2))
                << "the " << what << " at " << row.first << " is cut";
    }
}

namespace {

// Dark pixels of the pane's property rows below its tab header: text where rows are shown.
int RowTextIn(const std::string& path)
{
    const QImage pane = ThePane(path);
    return pane.isNull() ? -1 : e2e::DarkPixels(pane, e2e::Area(4, 125, pane.width() - 24, 300), 96);
}

} // namespace

// View > Edit View switches the page to run mode: the docked pane then shows no properties of
// the page, and switching back to editing fills it again.
TEST_F(PropertiesRoadTest, ThePaneShowsNoPropertiesWhileThePageRuns)
{
    constexpr int kEditView = 60415;
    Play("wait 300\nmenu " + std::to_string(kNew) + "\nmenu " + std::to_string(CMyView::ToolRectangle) +
         "\ndrag view 70 70 130 130\nwait 100\ndblclick view 100 100\nwait 400\nsnapshot main " + Path("editing.png") +
         "\nmenu " + std::to_string(kEditView) + "\nwait 400\nsnapshot main " + Path("running.png") + "\nmenu " +
         std::to_string(kEditView) + "\nwait 400\nsnapshot main " + Path("again.png") + "\nanswer 7\nquit\n");
    EXPECT_GT(RowTextIn(Path("editing.png")), 200) << "the box's properties";
    EXPECT_EQ(RowTextIn(Path("running.png")), 0) << "no rows while the page runs";
    EXPECT_GT(RowTextIn(Path("again.png")), 200) << "the page's properties again";
}

// While the page runs, View > Properties... shows no empty pane: it only changes whether the pane
// comes back when the page is edited again, and its check shows that.
TEST_F(PropertiesRoadTest, ViewPropertiesWhileThePageRunsKeepsThePaneForEditing)
{
    constexpr int kEditView = 60415, kViewProperties = 33918;
    const std::string edit = "menu " + std::to_string(kEditView) + "\nwait 400\n";
    const std::string toggle = "menu " + std::to_string(kViewProperties) + "\nwait 400\n";
    Play("wait 300\nmenu " + std::to_string(kNew) + "\nclick view 400 300\nmenu " + std::to_string(kProperties) +
         "\nwait 400\n" + edit + toggle + "snapshot main " + Path("off.png") + "\n" + edit + "snapshot main " +
         Path("edited.png") + "\n" + edit + toggle + "snapshot main " + Path("on.png") + "\n" + edit + "snapshot main " +
         Path("again.png") + "\nanswer 7\nquit\n");
    EXPECT_EQ(RowTextIn(Path("off.png")), 0) << "no pane while the page runs";
    EXPECT_EQ(RowTextIn(Path("edited.png")), 0) << "the user closed it";
    EXPECT_EQ(RowTextIn(Path("on.png")), 0) << "still none while the page runs";
    EXPECT_GT(RowTextIn(Path("again.png")), 200) << "the page's properties once it is edited";
}

// The pane that a running document closed comes back, filled, when the user goes to another
// document that is being edited.
TEST_F(PropertiesRoadTest, ThePaneComesBackOnADocumentBeingEdited)
{
    constexpr int kEditView = 60415, kFirstTabX = 75, kTabY = 117;
    Play("wait 300\n" + e2e::Menu(kNew, 300) + "click view 400 300\nmenu " + std::to_string(kProperties) +
         "\nwait 400\n" + e2e::Menu(kNew, 400) + "menu " + std::to_string(kEditView) + "\nwait 400\nsnapshot main " +
         Path("running.png") + "\nclick main " + std::to_string(kFirstTabX) + " " + std::to_string(kTabY) +
         "\nwait 400\nsnapshot main " + Path("editing.png") + "\nanswer 7\nanswer 7\nquit\n");
    EXPECT_EQ(RowTextIn(Path("running.png")), 0) << "no pane while the page runs";
    EXPECT_GT(RowTextIn(Path("editing.png")), 200) << "the first page's properties";
}

// The page's own rows, the drag-enter event's among them, all show their names.
TEST_F(PropertiesRoadTest, EveryRowOfThePageShowsItsName)
{
    const std::string shot = Path("page.png");
    Play("wait 300\nmenu " + std::to_string(kNew) + "\nclick view 400 300\nmenu " + std::to_string(kProperties) +
         "\nwait 400\nsnapshot main " + shot + "\nanswer 7\nquit\n");
    const QImage image = QImage(QString::fromStdString(shot)).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(image.isNull());
    const std::vector<Span> rows = GridRows(image);
    ASSERT_GE(rows.size(), 11u) << "the page's rows below the first";
    const Span name = GridCells(image, rows[rows.size() / 2]).first;
    ASSERT_GT(name.second - name.first, 40);
    for (const Span& row : rows)
        EXPECT_TRUE(Ink(image, row, name, name.first)) << "the row at " << row.first << " shows its name";
}

// A box's Hatch Style drops down "None" and the six hatches.
TEST_F(PropertiesRoadTest, HatchStyleOffersNoHatchAndTheSixHatches)
{
    const std::string closed = Path("closed.png"), open = Path("open.png");
    // The value cell of the box's Hatch Style row.
    Play("wait 300\nmenu " + std::to_string(kNew) + "\nmenu " + std::to_string(CMyView::ToolRectangle) +
         "\ndrag view 70 70 130 130\nwait 100\nclick view 100 100\nmenu " + std::to_string(kProperties) +
         "\nwait 400\nsnapshot screen " + closed + "\nclick main 870 494\nwait 400\nsnapshot screen " + open +
         "\nkey escape\nwait 200\nanswer 7\nquit\n");
    const QImage before = QImage(QString::fromStdString(closed)).convertToFormat(QImage::Format_RGB32);
    const QImage after = QImage(QString::fromStdString(open)).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(before.isNull() || after.isNull());
    // The list's first item is highlighted like the cell above it: the lowest highlight that
    // was not there before marks the list's column and its first line.
    constexpr QRgb kHighlight = qRgb(0, 0, 128);
    int bottom = -1, left = 0, right = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (after.pixel(x, y) == kHighlight && before.pixel(x, y) != kHighlight) {
                if (y > bottom)
                    left = x;
                bottom = y;
                right = x;
            }
    ASSERT_GE(bottom, 0) << "nothing opened";
    // The other lines of text it put below that one, down to where the pane shows unchanged.
    int lines = 1, unchangedRows = 0;
    bool inLine = false;
    for (int y = bottom + 1; y < after.height() && unchangedRows < 8; ++y) {
        bool ink = false, changed = false;
        for (int x = left + 2; x <= right - 2; ++x) {
            const bool differs = after.pixel(x, y) != before.pixel(x, y);
            changed = changed || differs;
            ink = ink || (differs && e2e::Dark(after, x, y, 100));
        }
        unchangedRows = changed ? 0 : unchangedRows + 1;
        lines += ink && !inLine;
        inLine = ink;
    }
    EXPECT_EQ(lines, 7) << "the list below " << bottom;
}
