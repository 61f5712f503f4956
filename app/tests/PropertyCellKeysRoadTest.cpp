// Keys typed into a value cell of the Properties pane edit the cell's text: Ctrl+A selects the
// text, not every object of the page, Delete clears it instead of deleting the object, Ctrl+Z
// undoes the last typing, and the clipboard keys copy, cut and paste text, not objects.
#include "app/tests/Commands.h"
#include "app/tests/E2E.h"
#include "app/tests/PixelBox.h"
#include "app/tests/RoadTest.h"
#include "app/tests/SavedPage.h"

#include "View/MyView.h"
#include "objects/HyperOb.h"

#include <gtest/gtest.h>

#include <QImage>

#include <string>
#include <vector>

namespace {

using e2e::kNew, e2e::kProperties;

// The value cell of the pane's Top row while one box is selected.
constexpr const char* kTopCell = "870 247";

std::vector<CRect> SavedRects(const std::string& path)
{
    std::vector<CRect> rects;
    CMyView reader;
    if (!e2e::ReadSavedPage(path, reader))
        return rects;
    for (INT_PTR i = 0; i < reader.GetObjects().GetSize(); ++i) {
        CRect rect;
        reader.GetObjectAtIndex(i)->GetRect(&rect, nullptr);
        rects.push_back(rect);
    }
    return rects;
}

using PropertyCellKeysRoadTest = e2e::RoadTest;

TEST_F(PropertyCellKeysRoadTest, EditKeysInAValueCellEditItsTextOnly)
{
    struct Case {
        const char* name;
        const char* keys; // the caret is at the end of the cell's text, nothing selected
        LONG top;
    };
    const Case cases[] = {
        {"select all", "key ctrl+a\ntype 40\n", 40},
        {"delete", "key home\nkey shift+end\nkey delete\ntype 50\n", 50},
        // Undo takes back the typing as a whole, the replaced text with it.
        {"undo", "key ctrl+a\ntype 45\nkey ctrl+z\n", 70},
    };
    for (const Case& c : cases) {
        const std::string file = std::string(c.name) + ".trn";
        const e2e::Run run =
            Play("wait 300\nmenu " + std::to_string(kNew) + "\nmenu " + std::to_string(CMyView::ToolRectangle) +
                 "\ndrag view 70 70 130 130\nwait 100\nmenu " + std::to_string(CMyView::ToolRectangle) +
                 "\ndrag view 200 70 260 130\nwait 100\nclick view 100 100\nmenu " + std::to_string(kProperties) +
                 "\nwait 400\nclick main " + kTopCell + "\nwait 200\nkey end\n" + c.keys + "key return\nwait 300\n" +
                 Save(file.c_str()) + "answer 7\nquit\n");
        ASSERT_EQ(run.exitCode, 0) << c.name << run.log;
        const std::vector<CRect> rects = SavedRects(Path(file));
        ASSERT_EQ(rects.size(), 2u) << c.name << ": an object was deleted";
        // The page keeps the box drawn last first.
        EXPECT_EQ(rects[1], CRect(70, c.top, 130, 130)) << c.name;
        EXPECT_EQ(rects[0], CRect(200, 70, 260, 130)) << c.name << ": the other object changed";
    }
}

} // namespace

namespace {

using TextOf = const CString& (CHyperOb::*)() const;

struct Tip {
    size_t objects = 0;
    CString text; // of the box drawn first
};

Tip SavedTip(const std::string& path, TextOf field = &CHyperOb::GetToolTipText)
{
    Tip tip;
    CMyView reader;
    if (!e2e::ReadSavedPage(path, reader))
        return tip;
    tip.objects = static_cast<size_t>(reader.GetObjects().GetSize());
    if (tip.objects > 0)
        tip.text = (reader.GetObjectAtIndex(reader.GetObjects().GetSize() - 1)->*field)();
    return tip;
}

// The clipboard keys in the Tool Tip Text cell (a text box) and the URL cell (a typed combo
// field) copy, cut and paste its selection, to and from other programs too, and leave the
// page's objects alone.
TEST_F(PropertyCellKeysRoadTest, ClipboardKeysInAValueCellWorkOnItsText)
{
    // The value cells of the Tool Tip Text and URL rows while one box is selected.
    constexpr const char* kTipCell = "860 279";
    constexpr const char* kUrlCell = "860 298";
    struct Case {
        const char* name;
        const char* cell;
        const char* keys;
        const char* text;
        const char* clipboard; // what another program would paste afterwards
    };
    const Case cases[] = {
        {"copy, paste", kTipCell, "type ab\nkey ctrl+a\nkey ctrl+c\nkey end\nkey ctrl+v\n", "abab", "ab"},
        {"cut, paste", kTipCell, "type ab\nkey ctrl+a\nkey ctrl+x\ntype c\nkey ctrl+v\n", "cab", "ab"},
        {"insert keys", kTipCell, "type ab\nkey ctrl+a\nkey ctrl+insert\nkey end\nkey shift+insert\n", "abab", "ab"},
        {"shift delete", kTipCell, "type abc\nkey shift+left\nkey shift+delete\nkey home\nkey shift+insert\n", "cab",
         "c"},
        {"from another program", kTipCell, "cliptext xy\nkey ctrl+v\n", "xy", "xy"},
        {"combo copy, paste", kUrlCell, "type ab\nkey ctrl+a\nkey ctrl+c\nkey end\nkey ctrl+v\n", "abab", "ab"},
        {"combo cut, paste", kUrlCell, "type ab\nkey ctrl+a\nkey ctrl+x\ntype c\nkey ctrl+v\n", "cab", "ab"},
        {"combo select all, delete", kUrlCell, "type ab\nkey ctrl+a\nkey delete\nkey ctrl+z\ntype c\n", "c", ""},
    };
    for (const Case& c : cases) {
        const std::string file = std::string(c.name) + ".trn", clip = std::string(c.name) + ".txt";
        Play("wait 300\nmenu " + std::to_string(kNew) + "\nmenu " + std::to_string(CMyView::ToolRectangle) +
             "\ndrag view 70 70 130 130\nwait 100\nmenu " + std::to_string(CMyView::ToolRectangle) +
             "\ndrag view 200 70 260 130\nwait 100\nclick view 100 100\nmenu " + std::to_string(kProperties) +
             "\nwait 400\nclick main " + c.cell + "\nwait 200\n" + c.keys + "key return\nwait 300\nclipboard " +
             Path(clip) + "\n" + Save(file.c_str()) + "answer 7\nquit\n");
        const Tip tip = SavedTip(Path(file), c.cell == kTipCell ? &CHyperOb::GetToolTipText : &CHyperOb::GetURL);
        EXPECT_EQ(tip.objects, 2u) << c.name << ": the keys cut, pasted or deleted objects";
        EXPECT_EQ(tip.text, CString(c.text)) << c.name;
        EXPECT_EQ(e2e::Contents(Path(clip)), c.clipboard) << c.name;
    }
}

// Edit > Cut or Delete, picked while a cell of the selected object is being edited, takes the
// object away; the cell's editor closes without writing to it.
TEST_F(PropertyCellKeysRoadTest, CuttingOrDeletingTheObjectWhileItsCellIsEditedLeavesTheRestAlone)
{
    constexpr int kCut = 57635, kDelete = 57632;
    for (const int command : {kCut, kDelete}) {
        const std::string file = std::to_string(command) + ".trn";
        Play("wait 300\nmenu " + std::to_string(kNew) + "\nmenu " + std::to_string(CMyView::ToolRectangle) +
             "\ndrag view 70 70 130 130\nwait 100\nmenu " + std::to_string(CMyView::ToolRectangle) +
             "\ndrag view 200 70 260 130\nwait 100\nclick view 100 100\nmenu " + std::to_string(kProperties) +
             "\nwait 400\nclick main 860 279\nwait 200\ntype ab\nmenu " + std::to_string(command) +
             "\nwait 300\nkey return\nwait 300\n" + Save(file.c_str()) + "answer 7\nquit\n");
        const std::vector<CRect> rects = SavedRects(Path(file));
        ASSERT_EQ(rects.size(), 1u) << command;
        EXPECT_EQ(rects[0], CRect(200, 70, 260, 130)) << command;
        EXPECT_EQ(SavedTip(Path(file)).text, CString()) << command;
    }
}

// Delete pressed on a row of the list, not in its cell, opens the row's editor; the page's
// selected box stays.
TEST_F(PropertyCellKeysRoadTest, DeleteOnARowStaysInTheList)
{
    const e2e::Run run =
        Play("wait 300\nmenu " + std::to_string(kNew) + "\nmenu " + std::to_string(CMyView::ToolRectangle) +
             "\ndrag view 70 70 130 130\nwait 100\nmenu " + std::to_string(kProperties) +
             "\nwait 400\nclick main 680 247\nwait 200\nkey delete\nwait 200\nkey escape\nwait 300\n" +
             Save("deleted.trn") + "answer 7\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const std::vector<CRect> rects = SavedRects(Path("deleted.trn"));
    ASSERT_EQ(rects.size(), 1u) << run.log;
    EXPECT_EQ(rects[0].top, 70);
}

} // namespace

namespace {

// Pixels of a one-pixel column of the picture, from top to bottom, in the text colour.
int BlackInColumn(const QImage& image, int x, int top, int bottom)
{
    return e2e::CountColour(image, QRect(x, top, 1, bottom - top + 1), qRgb(0, 0, 0));
}

// The URL cell, a typed list field, has a caret of its own: it shows where typing goes, the
// arrows move it and a click puts it before the character under the pointer.
TEST_F(PropertyCellKeysRoadTest, ATypedListFieldShowsItsCaretAndEditsThere)
{
    constexpr const char* kUrlCell = "860 298";
    Play("wait 300\nmenu " + std::to_string(kNew) + "\nmenu " + std::to_string(CMyView::ToolRectangle) +
         "\ndrag view 70 70 130 130\nwait 100\nclick view 100 100\nmenu " + std::to_string(kProperties) +
         "\nwait 400\nclick main " + kUrlCell + "\nwait 200\ntype abcd\nwait 100\nsnapshot main " + Path("end.png") +
         "\nkey left\nkey left\nwait 100\nsnapshot main " + Path("middle.png") + "\ntype z\nclick main 752 298\ntype y\nkey return\nwait 300\n" +
         Save("caret.trn") + "answer 7\nquit\n");
    EXPECT_EQ(SavedTip(Path("caret.trn"), &CHyperOb::GetURL).text, CString("yabzcd"));
    // The Properties pane alone: the tool bars' level meter may move between the two pictures.
    const QRect pane(605, 105, 325, 600);
    const QImage end = QImage(QString::fromStdString(Path("end.png"))).copy(pane);
    const QImage middle = QImage(QString::fromStdString(Path("middle.png"))).copy(pane);
    ASSERT_FALSE(end.isNull());
    ASSERT_FALSE(middle.isNull());
    // Only the caret moved: from behind "d" to behind "b".
    const e2e::PixelBox moved = e2e::Differences(end, middle);
    ASSERT_FALSE(moved.Empty()) << "the caret did not move, or shows nowhere";
    EXPECT_LT(moved.right - moved.left, 40);
    EXPECT_LT(moved.bottom - moved.top, 24);
    EXPECT_GT(BlackInColumn(end, moved.right, moved.top, moved.bottom),
              BlackInColumn(middle, moved.right, moved.top, moved.bottom));
    EXPECT_GT(BlackInColumn(middle, moved.left, moved.top, moved.bottom),
              BlackInColumn(end, moved.left, moved.top, moved.bottom));
}

} // namespace
