// The list editors with the real mouse and keys under a window manager: a double-click on an
// empty Snap Points list adds a point as Add does; in Object Tab Order one below the rows changes
// nothing; Alt+Down and Alt+Up open
// and close the point type's drop-down as F4 does.
#include "app/tests/Commands.h"
#include "app/tests/DesktopInputRoadTest.h"
#include "app/tests/SavedPage.h"

#include "View/MyView.h"
#include "View/tests/DocumentBytes.h"
#include "objects/AnchorFmt.h"
#include "objects/HyperOb.h"
#include "objects/kinds/tests/BorderGenBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

// Named, as the unity batches join test files.
namespace list_editors_desktop {

using e2e::kNew, e2e::kOpen, e2e::kProperties, e2e::Menu;
using ListEditorsDesktopRoadTest = e2e::DesktopInputRoadTest;

constexpr int kObjects = 60442;
// The Anchor Snaps row of the docked Properties pane while a plain border is selected.
constexpr const char* kAnchorSnapsRow = "870 430";
// In the Snap Points dialog's client area: a point of the list below where its rows would be,
// and the point type's drop-down box.
constexpr const char* kSnapListBelowRows = "100 150";
constexpr const char* kTypeBox = "150 190";
// In the Object Tab Order dialog's client area: the first row, a point below both rows and the
// object code field.
constexpr const char* kFirstTabRow = "60 20";
constexpr const char* kTabListBelowRows = "100 200";
constexpr const char* kCodeField = "100 270";

// A page of one plain border at (10, 20, 110, 80) holding the given snap-point list record.
std::string BorderPage(const std::string& path, const Bytes& snapList)
{
    const Bytes border = Concat({BorderGenHead("Border1"), snapList, BorderGenTail()});
    const Bytes file = Concat({FrameRecord(), PageRecord(1, Concat({Dword(0), NewClass("CBorderOb"), border,
                                                                     PageObject(NewClass("CHyperViewOb"))}))});
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    return path;
}

// An empty list whose next point gets number 1.
Bytes EmptySnapList() { return Concat({Dword(0xBACDCD00), Word(1), Word(0xFFFF), Word(0)}); }

// The page open, its border selected, the Properties pane docked and the border's Snap Points
// dialog opened from it.
std::string OpenSnapPoints(const std::string& page)
{
    return "wait 300\nfile " + page + "\n" + Menu(kOpen, 400) + "click view 60 50\n" + Menu(kProperties, 400) +
           "click main " + kAnchorSnapsRow + "\nwait 300\n";
}

// How many snap points the first object of a saved page has; -1 when it has no list.
int SnapPointCount(const std::string& path)
{
    CMyView reader;
    if (!e2e::ReadSavedPage(path, reader) || reader.GetObjects().GetSize() == 0)
        return -1;
    const CAnchorFmt* list = reader.GetObjectAtIndex(0)->GetSnapPointList(FALSE);
    return list ? static_cast<int>(list->GetSize()) : -1;
}

// How many windows of the kind each "windows" step of the log listed.
std::vector<size_t> KindCounts(const std::string& log, const std::string& kind)
{
    std::vector<size_t> counts;
    for (const std::vector<e2e::ShownWindow>& listing : e2e::WindowListings(log))
        counts.push_back(static_cast<size_t>(std::count_if(
            listing.begin(), listing.end(), [&](const e2e::ShownWindow& w) { return w.kind == kind; })));
    return counts;
}

TEST_F(ListEditorsDesktopRoadTest, ADoubleClickOnAnEmptySnapPointsListAddsAPoint)
{
    const std::string page = BorderPage(Path("empty.trn"), EmptySnapList());
    Play(OpenSnapPoints(page) + Save("before.trn") + "xdblclick dialog " + kSnapListBelowRows +
         "\nkey return\nwait 300\n" + Save("added.trn") + "answer 7\nquit\n");
    EXPECT_EQ(SnapPointCount(Path("before.trn")), 0);
    EXPECT_EQ(SnapPointCount(Path("added.trn")), 1) << "the double-click added a point";
}

// The docked Properties pane shows the current object, so a double-click on a row opens no dialog
// of its own: it makes the row current, as the code field shows. One below the rows changes
// nothing: the last row current before stays so, and no window opens.
TEST_F(ListEditorsDesktopRoadTest, ATabOrderDoubleClickBelowTheRowsChangesNothing)
{
    const std::string rectangle = Menu(CMyView::ToolRectangle);
    const std::string code = std::string("\nshown dialog ") + kCodeField + "\n";
    const e2e::Run run = Play("wait 300\n" + Menu(kNew, 300) + rectangle + "drag view 40 40 120 100\n" + rectangle +
                              "drag view 160 40 240 100\n" + Menu(kObjects, 300) + "xdblclick dialog " +
                              kTabListBelowRows + "\nwindows" + code + "xdblclick dialog " + kFirstTabRow +
                              "\nwindows" + code + "key escape\nwait 200\nanswer 7\nquit\n");
    const std::vector<size_t> framed = KindCounts(run.log, "framed");
    EXPECT_EQ(framed, (std::vector<size_t>{2, 2})) << "the main window and the dialog alone: " << run.log;
    EXPECT_EQ(e2e::Logged(run.log, "shown: Object Tab Order > "), (std::vector<std::string>{"Border2", "Border1"}))
        << run.log;
}

// A click on the box drops its list; Alt+Up closes it, Alt+Down opens it again and Alt+Up closes it.
TEST_F(ListEditorsDesktopRoadTest, AltDownAndAltUpOpenAndCloseTheTypeDropDown)
{
    const std::string page = BorderPage(Path("points.trn"), EarlierSnapList());
    const e2e::Run run = Play(OpenSnapPoints(page) + "xclick dialog " + kTypeBox +
                              "\nwindows\nxkey alt+Up\nwindows\nxkey alt+Down\nwindows\nxkey alt+Up\nwindows\n"
                              "key escape\nwait 200\nanswer 7\nquit\n");
    EXPECT_EQ(KindCounts(run.log, "popup"), (std::vector<size_t>{1, 0, 1, 0})) << run.log;
}

} // namespace list_editors_desktop
