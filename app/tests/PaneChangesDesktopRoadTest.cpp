// The docked Properties pane under a window manager, driven with the real mouse and keys: after
// any change of the selected objects, whatever made it, the pane's rows read what a fresh
// selection of the objects reads, down to which values they share; a time typed into the Alarm
// time row, or into its Date and Time chooser, is kept as typed and one the row can't read is
// refused with a message; a choice picked from a row's drop-down reaches the object before a
// save, also on a page saved under its name, and before a close. Changes made while the Markpane
// is in front show as soon as the Properties tab is clicked.
#include "app/tests/Commands.h"
#include "app/tests/DesktopInputRoadTest.h"
#include "app/tests/SavedPage.h"
#include "app/tests/SpellingDialog.h"

#include "View/MyView.h"
#include "objects/HyperDrawOb.h"
#include "objects/kinds/BorderOb.h"
#include "objects/kinds/StickyOb.h"
#include "platform/core/Time.h"

#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Named, as the unity batches join test files.
namespace pane_changes {

using e2e::At, e2e::kClose, e2e::kNew, e2e::kProperties, e2e::Menu;
using PaneChangesDesktopRoadTest = e2e::DesktopInputRoadTest;

// The rows of a box in the pane, counted from its code's row; names and value cells.
constexpr int kNameX = e2e::kPaneLeft + 45, kValueX = 870, kRowButtonX = 899, kRowHeight = 19, kCodeY = 184;
constexpr int RowY(int row) { return kCodeY + row * kRowHeight; }
constexpr int kShadowRow = 17, kBorderStyleRow = 23, kNoteTextRow = 23, kAlarmTimeRow = 20, kAlarmActiveRow = 21;
// The value column of the pane's rows on the program's picture of its main window, left of the
// row buttons.
const QRect kValues(754, 175, 125, 460);
// The tool bar's Save button in the main window.
const std::string kSaveButton = At(64, 37);

const std::string kBox = "xactivate main\n" + Menu(kNew) + Menu(CMyView::ToolRectangle) +
                         "drag view 70 70 130 130\nclick view 100 100\n" + Menu(kProperties);

void WriteSettings(const std::string& home, const std::string& lines)
{
    std::filesystem::create_directories(home + "/config/Korvane");
    std::ofstream(home + "/config/Korvane/Vantrel Q8.ini", std::ios::app) << lines;
}

// The Alarm time row taken with the keys, as a user moves to it before typing: its neighbour is
// clicked, its drop-down closed, and the row above is chosen.
const std::string kToAlarmTime = "xclick main " + At(kNameX, RowY(kAlarmActiveRow)) + "\nxkey escape\nxkey up\n";

#ifdef LEXIGARD_ENGLISH
// A sticky note written in its dialog with a misspelt word, selected, the pane open.
const std::string kNoteAt = "click view 500 400\nclick view 118 117\n";
const std::string kNote = "xactivate main\n" + Menu(kNew) + Menu(CMyView::ToolNote) +
                          "click view 120 120\nwait 300\nclick dialog 40 40\ntype a qick fox\n"
                          "click dialog 200 204\nwait 200\n" + kNoteAt + Menu(kProperties);
const std::string kSpellingChange = Menu(CMyView::CmdSpellCheck) + "wait 500\n" + e2e::kSpellingChange + "wait 500\n";
#endif

struct Change {
    const char* name;
    std::string setUp; // the object drawn and selected, the pane open
    std::string change;
    std::string reselect; // the object selected again, which fills the pane anew
};

// The pane's value column pictured after a change differs from the one of before and is what the
// objects selected again read.
void ExpectReadAnew(const char* name, const std::string& before, const std::string& changed, const std::string& again)
{
    const QImage shownBefore(QString::fromStdString(before)), afterChange(QString::fromStdString(changed)),
        afterReselect(QString::fromStdString(again));
    ASSERT_FALSE(shownBefore.isNull() || afterChange.isNull() || afterReselect.isNull()) << name;
    EXPECT_FALSE(e2e::Differences(shownBefore.copy(kValues), afterReselect.copy(kValues)).Empty())
        << name << ": the change changed no row";
    const e2e::PixelBox stale = e2e::Differences(afterChange.copy(kValues), afterReselect.copy(kValues));
    EXPECT_TRUE(stale.Empty()) << name << ": the pane read anew differs at " << stale.left << "," << stale.top
                               << "-" << stale.right << "," << stale.bottom;
}

TEST_F(PaneChangesDesktopRoadTest, AfterEveryKindOfChangeThePaneReadsWhatTheObjectHolds)
{
    std::ofstream(Path("linked.trn")) << "x";
    WriteSettings(home, "[Settings]\nAlarm.CheckDelay=1\nAlarm.Playsound=0\nDictionary.CheckAfterUpdate=0\n");
    // The box's edge: with an automatic background its inside lets the click through.
    const std::string reselectBox = "click view 400 300\nclick view 70 100\n";
    constexpr int kThreePoints = 27179, kAlignLeft = 60417, kSameSize = 60429;
    // Two boxes selected by their left edges, the first the one the others follow.
    const auto twoBoxes = [](const std::string& second, const std::string& secondEdge) {
        return "xactivate main\n" + Menu(kNew) + Menu(CMyView::ToolRectangle) + "drag view 70 70 130 130\n" +
               Menu(CMyView::ToolRectangle) + "drag view " + second + "\nclick view 400 300\nclick view 70 100\n" +
               "click view " + secondEdge + " shift\n" + Menu(kProperties);
    };
    std::vector<Change> changes = {
        // The boxes share Left from now on, and no longer share Bottom.
        {"align left", twoBoxes("200 160 300 220", "200 190"), Menu(kAlignLeft),
         "click view 400 300\nclick view 70 100\nclick view 70 190 shift\n"},
        {"make same size", twoBoxes("200 90 300 130", "200 110"), Menu(kSameSize),
         "click view 400 300\nclick view 70 100\nclick view 200 110 shift\n"},
        {"format menu", kBox, Menu(CMyView::CmdBackAutomatic), reselectBox},
        {"undo and redo", kBox, Menu(kThreePoints) + "key ctrl+z\nkey ctrl+y\n", reselectBox},
        {"drop", kBox, "drop view 100 100 " + Path("linked.trn") + "\n", reselectBox},
        // The chooser's OK sets the present moment: the alarm goes off at the next check.
        {"alarm going off", kBox,
         "xclick main " + At(kValueX, RowY(kAlarmTimeRow)) + "\nclick main " + At(kRowButtonX, RowY(kAlarmTimeRow)) +
             "\nwait 400\nclick dialog 162 391\nwait 1500\n",
         reselectBox},
    };
#ifdef LEXIGARD_ENGLISH
    UseEnglishDictionary("Dictionary.CheckAfterUpdate=0\nAlarm.CheckDelay=1\nAlarm.Playsound=0\n");
    changes.push_back({"spelling", "xactivate main\n" + Menu(kNew) + Menu(CMyView::ToolText) +
                                       "drag view 100 100 400 160\nwait 300\nxtype qick fox\n"
                                       "click view 500 400\nclick view 110 110\n" + Menu(kProperties),
                       kSpellingChange, "click view 500 400\nclick view 110 110\n"});
    changes.push_back({"spelling of a note", kNote, kSpellingChange, kNoteAt});
#endif
    for (const Change& c : changes) {
        const std::string changed = Path(std::string(c.name) + "-changed.png"),
                          again = Path(std::string(c.name) + "-again.png");
        Play(c.setUp + "snapshot main " + Path("before.png") + "\n" + c.change + "snapshot main " + changed + "\n" +
             c.reselect + "snapshot main " + again + "\nanswer 7\nquit\n");
        ExpectReadAnew(c.name, Path("before.png"), changed, again);
    }
}

#ifdef LEXIGARD_ENGLISH
// The note's Text row opens the note's dialog on what the note holds: a line added there after a
// spelling correction keeps the correction.
TEST_F(PaneChangesDesktopRoadTest, TheNoteDialogOfThePaneKeepsASpellingCorrection)
{
    UseEnglishDictionary("Dictionary.CheckAfterUpdate=0\n");
    Play(kNote + kSpellingChange + "xclick main " + At(kValueX, RowY(kNoteTextRow)) + "\nxclick main " +
         At(kRowButtonX, RowY(kNoteTextRow)) + "\nwait 300\nkey ctrl+end\ntype  jumps\nclick dialog 200 204\nwait 200\n" + Save("note.trn") + "answer 7\nquit\n");
    CMyView reader;
    ASSERT_TRUE(e2e::ReadSavedPage(Path("note.trn"), reader));
    ASSERT_EQ(reader.GetObjects().GetSize(), 1);
    const auto* note = dynamic_cast<const CStickyOb*>(reader.GetObjectAtIndex(0));
    ASSERT_TRUE(note);
    const CString text = note->GetNoteText();
    EXPECT_EQ(text.Left(11), CString(("A " + e2e::FirstSuggestion("qick") + " fox").c_str())) << text;
    EXPECT_NE(text.Find("jumps"), -1) << text;
}
#endif

// The alarm of the saved box: its time text and its switch.
struct SavedAlarm {
    CString time;
    int active = -1;
};

SavedAlarm AlarmIn(const std::string& path)
{
    CMyView reader;
    if (!e2e::ReadSavedPage(path, reader) || reader.GetObjects().GetSize() != 1)
        return {};
    const CHyperOb* box = reader.GetObjectAtIndex(0);
    return {box->GetAlarmTime(), box->GetAlarmActive()};
}

TEST_F(PaneChangesDesktopRoadTest, ATypedAlarmTimeIsKeptAsTypedAndAnUnreadableOneRefused)
{
    const char* message = "box: \"soon\" is neither a date and time";
    const e2e::Run run = PlayWatched(kBox + kToAlarmTime + "xtype 15.12.2030 08:40:01\nxkey return\nwaitfocus ListBox\n" +
                                         Save("typed.trn") + kToAlarmTime + "xtype soon\nlivebox\nxkey return\n" +
                                         "boxanswered\nxkey escape\n" + Save("refused.trn") + "answer 7\nquit\n",
                                     e2e::BoxAnswerer(message, "Return"));
    EXPECT_EQ(e2e::Count(run.log, message), 1u) << run.log;
    const SavedAlarm typed = AlarmIn(Path("typed.trn")), refused = AlarmIn(Path("refused.trn"));
    EXPECT_EQ(typed.time, "15.12.2030 08:40:01");
    EXPECT_EQ(typed.active, CHyperOb::AlarmOn);
    EXPECT_EQ(refused.time, typed.time) << "the refused text kept the old time";
    EXPECT_EQ(refused.active, CHyperOb::AlarmOn);
}

// The time typed with the real keys into the Date and Time chooser that a click on the Alarm time
// row's value opens is what Enter gives the row, which shows it as it shows the same text typed
// into it; the alarm waits for that time. The chooser starts at the present moment, which the
// program's clock holds still.
TEST_F(PaneChangesDesktopRoadTest, ATimeTypedIntoTheChooserIsTheAlarmsTimeAndTheAlarmWaits)
{
    WriteSettings(home, "[Settings]\nAlarm.CheckDelay=1\nAlarm.Playsound=0\nAlarm.Flashwindow=0\n");
    const std::string now = std::to_string(CTime(2026, 12, 24, 10, 0, 0).GetTime());
    const std::string typed = "24.12.2026 14:30:00";
    const std::string chosen = Path("chosen.png"), retyped = Path("retyped.png");
    Play("clock " + now + "\n" + kBox + "xclick main " + At(kValueX, RowY(kAlarmTimeRow)) + "\nxclick main " +
         At(kRowButtonX, RowY(kAlarmTimeRow)) + "\nwaitfocus SysDateTimePick32\nxtype 1430\nxkey Return\n" +
         "waitfocus ListBox\nwait 1500\nsnapshot main " + chosen + "\n" + Save("chosen.trn") + kToAlarmTime +
         "xtype " + typed + "\nxkey Return\nwaitfocus ListBox\nsnapshot main " + retyped + "\nanswer 7\nquit\n");
    const SavedAlarm alarm = AlarmIn(Path("chosen.trn"));
    EXPECT_EQ(alarm.time, CString(typed.c_str()));
    EXPECT_EQ(alarm.active, CHyperOb::AlarmOn) << "the alarm went off at once";
    const QImage afterChooser(QString::fromStdString(chosen)), afterTyping(QString::fromStdString(retyped));
    ASSERT_FALSE(afterChooser.isNull() || afterTyping.isNull());
    const QRect alarmRows(kValues.left(), RowY(kAlarmTimeRow) - kRowHeight / 2, kValues.width(), 2 * kRowHeight);
    const e2e::PixelBox differing = e2e::Differences(afterChooser.copy(alarmRows), afterTyping.copy(alarmRows));
    EXPECT_TRUE(differing.Empty()) << "the rows differ from those of the typed text at " << differing.left << ","
                                   << differing.top << "-" << differing.right << "," << differing.bottom;
}

const CHyperDrawOb* SavedBox(const std::string& path, CMyView& reader)
{
    if (!e2e::ReadSavedPage(path, reader) || reader.GetObjects().GetSize() != 1)
        return nullptr;
    return dynamic_cast<const CHyperDrawOb*>(reader.GetObjectAtIndex(0));
}

// The Markpane's tab and, while that pane is shown, the Properties pane's, below the docked panes.
const std::string kMarkpaneTab = At(790, 706), kPropertiesTab = At(664, 706);

// With the Markpane's tab in front, the selection is changed by the real keys: the Properties tab
// clicked afterwards shows at once what a fresh selection of the objects reads, not the rows of
// before the change nor an empty pane.
TEST_F(PaneChangesDesktopRoadTest, ThePropertiesTabShowsWhatChangedWhileTheMarkpaneWasInFront)
{
    const std::string reselectBox = "click view 400 300\nclick view 100 100\n";
    const std::string twoBoxes = "xactivate main\n" + Menu(kNew) + Menu(CMyView::ToolRectangle) +
                                 "drag view 70 70 130 130\n" + Menu(CMyView::ToolRectangle) +
                                 "drag view 200 70 300 130\nclick view 400 300\nclick view 100 100\n" +
                                 Menu(kProperties);
    const std::vector<Change> changes = {
        {"nudge", kBox, "xclick view 100 100\nxkey Right\n", reselectBox},
        {"select all and nudge", twoBoxes, "xclick view 400 300\nxkey ctrl+a\nxkey Right\n",
         "click view 400 300\nclick view 100 100\nclick view 250 100 shift\n"},
        {"undo", kBox + "key right\n", "xclick view 100 100\nxkey ctrl+z\n", reselectBox},
        // The page's rows; the second box clicked and left fills them anew.
        {"delete", twoBoxes, "xclick view 100 100\nxkey Delete\n", "click view 250 100\nclick view 400 300\n"},
    };
    for (const Change& c : changes) {
        const std::string shown = Path(std::string(c.name) + "-shown.png"),
                          again = Path(std::string(c.name) + "-again.png");
        Play(c.setUp + "snapshot main " + Path("before.png") + "\nxclick main " + kMarkpaneTab + "\n" + c.change +
             "xclick main " + kPropertiesTab + "\nsnapshot main " + shown + "\n" + c.reselect + "snapshot main " +
             again + "\nanswer 7\nquit\n");
        ExpectReadAnew(c.name, Path("before.png"), shown, again);
    }
}

// A row's second choice, picked with the mouse from its list.
std::string PickSecondChoice(int row)
{
    return "xclick main " + At(kValueX, RowY(row)) + "\nxclick main " + At(kValueX, RowY(row) + 23 + 16) + "\n";
}

// The shadow picked with the mouse from the row's list is saved by the tool bar's Save, which
// takes no focus from the pane.
TEST_F(PaneChangesDesktopRoadTest, AChoicePickedFromARowsListIsSavedByTheToolBarsSave)
{
    Play(kBox + PickSecondChoice(kShadowRow) + "file " + Path("picked.trn") + "\nxclick main " + kSaveButton +
         "\nwait 300\nanswer 7\nquit\n");
    CMyView reader;
    const CHyperDrawOb* box = SavedBox(Path("picked.trn"), reader);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->ShadowStyle, 1);
}

// On a page saved under its name the pick is a change while its row is still open: the tool
// bar's Save and Ctrl+S save it, and closing the page asks whether to.
TEST_F(PaneChangesDesktopRoadTest, AChoicePickedOnANamedPageIsSavedBySaveOrByClosing)
{
    const struct {
        const char* file;
        std::string save;
    } endings[] = {
        {"tool-bar.trn", "xclick main " + kSaveButton + "\nanswer 7\nquit\n"},
        {"ctrl-s.trn", "xkey ctrl+s\nanswer 7\nquit\n"},
        {"closed.trn", "answer 6\n" + Menu(kClose) + "answer 7\nquit\n"},
    };
    for (const auto& ending : endings) {
        Play(kBox + Save(ending.file) + PickSecondChoice(kBorderStyleRow) + ending.save);
        CMyView reader;
        const auto* box = dynamic_cast<const CBorderOb*>(SavedBox(Path(ending.file), reader));
        ASSERT_TRUE(box) << ending.file;
        EXPECT_EQ(box->BorderStyle, 1) << ending.file;
    }
}

} // namespace pane_changes
