// Catalogues end to end: two objects of a page go into a new catalogue, the program closes and
// starts again with the catalogue open, and the entry dragged onto a page brings both objects
// back with their fields. A locked catalogue takes nothing.
#include "app/tests/Commands.h"
#include "app/tests/E2E.h"
#include "app/tests/RoadTest.h"
#include "app/tests/SavedPage.h"

#include "View/MyView.h"
#include "View/ObjectsFormat.h"
#include "objects/HyperOb.h"
#include "projects/Catalogue.h"
#include "projects/CatalogueOb.h"
#include "imaging/Dib.h"
#include "imaging/tests/BmpBytes.h"
#include "platform/core/GlobalMemory.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

using e2e::kNew, e2e::kSaveAs, e2e::kFirstEntry;

constexpr int kAddToCatalog = 60685, kShowCatalogs = 33968, kLock = 33842;
// Where the first entry's tile of the catalogue pane lies in the main window, and a point on the page.
const std::string kFirstEntryToPage = "drag main " + kFirstEntry + " 400 400\n";
// The pictures of the pane's command bar: three buttons, a separator, three more.
constexpr int kFirstButtonLeft = e2e::kPaneLeft + 12, kButtonTop = 126, kButtonStep = 23, kSeparatorWidth = 6;
const std::string kOpenCatalogButton = e2e::At(kFirstButtonLeft + kButtonStep + 8, kButtonTop + 8);

struct Shape {
    CString className;
    CRect rect;
    CString name;
};

class CatalogueRoadTest : public e2e::CatalogueFolderRoadTest {
protected:
    // A rectangle and an ellipse, both selected, go into a new catalogue saved as cats/mine.cat.
    e2e::Run AddTwoObjectsToANewCatalogue()
    {
        return e2e::RunVantrel("wait 300\nmenu " + std::to_string(kNew) + "\n"
                               "menu " + std::to_string(CMyView::ToolRectangle) +
                               "\ndrag view 100 100 200 160\n"
                               "menu " + std::to_string(CMyView::ToolEllipse) +
                               "\ndrag view 250 120 330 200\n"
                               "drag view 80 80 360 230\nwait 200\n"
                               "file " + Path("cats/mine.cat") + "\nmenu " + std::to_string(kAddToCatalog) + "\n"
                               "wait 300\nanswer 7\nquit\n",
                               home);
    }

    static std::vector<Shape> ShapesOf(CHyperView& view)
    {
        std::vector<Shape> shapes;
        for (INT_PTR i = 0; i < view.GetObjects().GetSize(); ++i) {
            CHyperOb* object = view.GetObjectAtIndex(i);
            Shape shape{object->GetRuntimeClass()->m_lpszClassName, {}, object->GetCode()};
            object->GetRect(&shape.rect, nullptr);
            shapes.push_back(shape);
        }
        return shapes;
    }

};

// The objects an entry carries in the page's private format.
std::vector<std::unique_ptr<CHyperOb>> ObjectsOf(const CCatalogueOb& entry)
{
    const int i = entry.FindFormat("Quillon++ for MFC");
    if (i < 0)
        return {};
    const std::vector<BYTE>& bytes = entry.GetData(i);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    auto objects = LoadObjectsFromGlobal(block);
    GlobalFree(block);
    return objects;
}

TEST_F(CatalogueRoadTest, SelectedObjectsGoIntoACatalogueAndComeBackOnAPageAfterARestart)
{
    e2e::Run added = AddTwoObjectsToANewCatalogue();
    ASSERT_EQ(added.exitCode, 0) << added.log;
    EXPECT_EQ(added.log.find("error"), std::string::npos) << added.log;

    CCatalogue catalogue;
    ASSERT_EQ(catalogue.Load(Path("cats/mine.cat").c_str()), 0) << added.log;
    ASSERT_EQ(catalogue.GetCount(), 1);
    const CCatalogueOb& entry = *catalogue.GetEntry(0);
    EXPECT_EQ(entry.GetName(), "Ellipse1") << "named after the first object in page order";
    ASSERT_NE(entry.GetIconImage(), nullptr);
    EXPECT_EQ(entry.GetIconImage()->GetWidth(), 32);
    EXPECT_EQ(ObjectsOf(entry).size(), 2u);
    std::ifstream list(Path("cats/Current.bak"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(list), {}), ".\\mine.cat\n");

    e2e::Run dropped = e2e::RunVantrel("wait 300\nmenu " + std::to_string(kNew) + "\nmenu " +
                                           std::to_string(kShowCatalogs) + "\nwait 300\n" + kFirstEntryToPage +
                                           "wait 300\nfile " + Path("dropped.trn") + "\nmenu " +
                                           std::to_string(kSaveAs) + "\nquit\n",
                                       home);
    ASSERT_EQ(dropped.exitCode, 0) << dropped.log;
    CMyView page;
    ASSERT_TRUE(e2e::ReadSavedPage(Path("dropped.trn"), page)) << dropped.log;
    const std::vector<Shape> shapes = ShapesOf(page);
    ASSERT_EQ(shapes.size(), 2u) << dropped.log;
    const Shape& ellipse = shapes[0].className == "CCircleGen" ? shapes[0] : shapes[1];
    const Shape& border = shapes[0].className == "CBorderGen" ? shapes[0] : shapes[1];
    EXPECT_EQ(ellipse.className, "CCircleGen");
    EXPECT_EQ(border.className, "CBorderGen");
    EXPECT_EQ(ellipse.name, "Ellipse1");
    EXPECT_EQ(border.name, "Border1");
    EXPECT_EQ(border.rect.Size(), CSize(100, 60));
    EXPECT_EQ(ellipse.rect.Size(), CSize(80, 80));
    EXPECT_EQ(ellipse.rect.TopLeft() - border.rect.TopLeft(), CSize(150, 20)) << "they keep their places";
    EXPECT_NE(border.rect.TopLeft(), CPoint(100, 100)) << "placed where they were dropped";
}

TEST_F(CatalogueRoadTest, ALockedCatalogueRefusesChanges)
{
    ASSERT_EQ(AddTwoObjectsToANewCatalogue().exitCode, 0);
    std::ifstream in(Path("cats/mine.cat"), std::ios::binary);
    const std::string before((std::istreambuf_iterator<char>(in)), {});

    e2e::Run locked = e2e::RunVantrel("wait 300\nmenu " + std::to_string(kNew) + "\nmenu " +
                                          std::to_string(kShowCatalogs) + "\nmenu " + std::to_string(kLock) +
                                          "\nmenu " + std::to_string(CMyView::ToolRectangle) +
                                          "\ndrag view 100 100 200 160\n"
                                          "menu " + std::to_string(kAddToCatalog) + "\nclick main " +
                                          kFirstEntry + "\n"
                                          "key delete\nwait 200\n"
                                          "answer 7\nquit\n",
                                      home);
    EXPECT_EQ(locked.exitCode, 0) << locked.log;
    std::ifstream after(Path("cats/mine.cat"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(after), {}), before);
    CCatalogue catalogue;
    ASSERT_EQ(catalogue.Load(Path("cats/mine.cat").c_str()), 0);
    EXPECT_TRUE(catalogue.IsReadOnly());
    EXPECT_EQ(catalogue.GetCount(), 1);
}

TEST_F(CatalogueRoadTest, TheClipboardKeysInTheCatalogueActOnItsEntries)
{
    // With an object selected on the page, Ctrl+C and Ctrl+V over the catalogue copy its entry.
    ASSERT_EQ(AddTwoObjectsToANewCatalogue().exitCode, 0);
    Play("wait 300\nmenu " + std::to_string(kNew) + "\nmenu " + std::to_string(kShowCatalogs) + "\nmenu " +
         std::to_string(CMyView::ToolRectangle) + "\ndrag view 100 100 200 160\nwait 100\nclick main " + kFirstEntry +
         "\nwait 200\nkey ctrl+c\nwait 100\nkey ctrl+v\nwait 300\nfile " + Path("page.trn") + "\nmenu " +
         std::to_string(kSaveAs) + "\nquit\n");
    CCatalogue catalogue;
    ASSERT_EQ(catalogue.Load(Path("cats/mine.cat").c_str()), 0);
    EXPECT_EQ(catalogue.GetCount(), 2);
    CMyView page;
    ASSERT_TRUE(e2e::ReadSavedPage(Path("page.trn"), page));
    EXPECT_EQ(page.GetObjects().GetSize(), 1) << "the page's object was neither copied nor pasted";
}

// The pane's command bar lies across its top with a picture for each of its six buttons; its
// Open Catalog button opens the file the chooser takes.
TEST_F(CatalogueRoadTest, TheCatalogPaneBarOffersItsSixButtons)
{
    CCatalogue shelf;
    shelf.SetPath(Path("cats/shelf.cat").c_str());
    ASSERT_EQ(shelf.Save(10), 0);
    std::filesystem::remove(Path("cats/Current.bak"));

    e2e::Run run = e2e::RunVantrel("wait 300\nmenu " + std::to_string(kShowCatalogs) + "\nwait 300\nscreenshot " +
                                       Path("bar.png") + "\nfile " + Path("cats/shelf.cat") + "\nclick main " +
                                       kOpenCatalogButton + "\nwait 300\nquit\n",
                                   home);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    std::ifstream list(Path("cats/Current.bak"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(list), {}), ".\\shelf.cat\n") << run.log;

    const QImage bar(QString::fromStdString(Path("bar.png")));
    ASSERT_FALSE(bar.isNull());
    // The red pictures are light: count what stands out from the bar's own colour.
    const QColor face = bar.pixelColor(kFirstButtonLeft - 4, kButtonTop + 8);
    for (int button = 0; button < 6; ++button) {
        const int left = kFirstButtonLeft + button * kButtonStep + (button >= 3 ? kSeparatorWidth : 0);
        int drawn = 0;
        for (int y = kButtonTop; y < kButtonTop + 16; ++y)
            for (int x = left; x < left + 16; ++x) {
                const QColor pixel = bar.pixelColor(x, y);
                drawn += std::abs(pixel.red() - face.red()) + std::abs(pixel.green() - face.green()) +
                             std::abs(pixel.blue() - face.blue()) > 150;
            }
        EXPECT_GT(drawn, 12) << "no picture on button " << button;
    }
}

// A submenu pictured as the entry menu opened it: how many dark pixels each of its equal rows
// holds in the mark column at its left and in its text.
struct RowInk {
    int mark = 0;
    int text = 0;
};

std::vector<RowInk> InkOfRows(const QImage& menu, int rows)
{
    constexpr int kBorder = 2, kMarkColumn = 22;
    std::vector<RowInk> ink(static_cast<size_t>(rows));
    for (int y = kBorder; y < menu.height() - kBorder; ++y)
        for (int x = kBorder; x < menu.width() - kBorder; ++x) {
            if (qGray(menu.pixel(x, y)) >= 100)
                continue;
            RowInk& row = ink[static_cast<size_t>(std::min(rows - 1, (y - kBorder) * rows / (menu.height() - 2 * kBorder)))];
            ++(x < kMarkColumn ? row.mark : row.text);
        }
    return ink;
}

// The entry menu's View submenu marks the window's mode, and on a locked catalogue its Icon
// submenu offers no change.
TEST_F(CatalogueRoadTest, TheEntryMenusSubmenusShowTheModeAndRefuseIconChangesWhenLocked)
{
    ASSERT_EQ(AddTwoObjectsToANewCatalogue().exitCode, 0);
    const std::string empty = e2e::At(e2e::kPaneLeft + 150, 500);
    const e2e::Run run =
        Play("wait 300\nmenu " + std::to_string(kShowCatalogs) + "\nwait 300\nclick main " + kFirstEntry +
             "\nmenushot " + Path("names.png") + "\npick 60676\nrclick main " + kFirstEntry + "\nwait 300\n"
             "menushot " + Path("icons.png") + "\npick 60675\nrclick main " + empty + "\nwait 300\n"
             "menu " + std::to_string(kLock) + "\nclick main " + kFirstEntry + "\nwait 200\nmenushot " +
             Path("locked.png") + "\npick 60682\nrclick main " + kFirstEntry + "\nwait 300\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.log;

    const struct {
        const char* picture;
        size_t marked;
    } views[] = {{"names-1.png", 0}, {"icons-1.png", 1}};
    for (const auto& view : views) {
        const QImage menu(QString::fromStdString(Path(view.picture)));
        ASSERT_FALSE(menu.isNull()) << view.picture << run.log;
        const std::vector<RowInk> rows = InkOfRows(menu, 3);
        for (size_t row = 0; row < rows.size(); ++row) {
            EXPECT_EQ(rows[row].mark > 10, row == view.marked) << view.picture << " row " << row;
            EXPECT_GT(rows[row].text, 40) << view.picture << " row " << row << " is offered";
        }
    }
    const QImage icon(QString::fromStdString(Path("locked-1.png")));
    ASSERT_FALSE(icon.isNull()) << run.log;
    for (const RowInk& row : InkOfRows(icon, 2))
        EXPECT_LT(row.text, 5) << "Change Icon and Edit Icon are grey";
    CCatalogue catalogue;
    ASSERT_EQ(catalogue.Load(Path("cats/mine.cat").c_str()), 0);
    EXPECT_TRUE(catalogue.IsReadOnly());
}

// A slow double click on the selected entry's name opens the name editor with the whole name
// selected: its second click lands in the editor and typing replaces the name.
TEST_F(CatalogueRoadTest, TypingAfterASlowDoubleClickOnTheNameReplacesIt)
{
    ASSERT_EQ(AddTwoObjectsToANewCatalogue().exitCode, 0);
    const std::string name = e2e::At(e2e::kFirstEntryX, e2e::kFirstEntryY + 28);
    const e2e::Run run = Play("wait 300\nmenu " + std::to_string(kShowCatalogs) + "\nwait 300\nclick main " +
                              kFirstEntry + "\nwait 800\nclick main " + name + "\nclick main " + name +
                              "\ntype Box\nwait 100\nshown main " + name + "\nscreenshot " + Path("typed.png") +
                              "\nkey enter\nwait 300\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const std::vector<std::string> shown = e2e::Logged(run.log, "shown: ");
    ASSERT_EQ(shown.size(), 1u) << run.log;
    EXPECT_NE(shown[0].find("> Box"), std::string::npos) << shown[0];
    CCatalogue catalogue;
    ASSERT_EQ(catalogue.Load(Path("cats/mine.cat").c_str()), 0);
    ASSERT_EQ(catalogue.GetCount(), 1);
    EXPECT_EQ(catalogue.GetEntry(0)->GetName(), "Box");
}

} // namespace

namespace {

// Change Icon from an icon file: the entry shows the icon's red half, and its clear half lets
// the tile's own colour through.
TEST_F(CatalogueRoadTest, AnIconFileGivesTheEntryItsPictureWithItsClearPartsClear)
{
    ASSERT_EQ(AddTwoObjectsToANewCatalogue().exitCode, 0);
    const Bytes icon = IcoRedLowerHalf();
    std::ofstream(Path("half.ico"), std::ios::binary).write(reinterpret_cast<const char*>(icon.data()),
                                                           static_cast<std::streamsize>(icon.size()));
    Play("wait 300\nmenu " + std::to_string(kShowCatalogs) + "\nwait 300\nclick main " + kFirstEntry + "\nfile " +
         Path("half.ico") + "\npick 60682\nrclick main " + kFirstEntry + "\nwait 300\nclick main " +
         e2e::At(e2e::kPaneLeft + 150, 500) + "\nwait 300\nscreenshot " + Path("icon.png") + "\nquit\n");
    const QImage shot(QString::fromStdString(Path("icon.png")));
    ASSERT_FALSE(shot.isNull());
    const QRect tile(e2e::kFirstEntryX - 30, e2e::kFirstEntryY - 30, 60, 60);
    int left = tile.right(), right = tile.left(), top = tile.bottom(), bottom = tile.top();
    for (int y = tile.top(); y <= tile.bottom(); ++y)
        for (int x = tile.left(); x <= tile.right(); ++x)
            if (shot.pixel(x, y) == qRgb(255, 0, 0)) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    ASSERT_LT(left, right) << "the red half is shown";
    // The tile's face, between its outer and inner frames beside the icon.
    const QRgb tileColour = shot.pixel(left - 2, top);
    for (int y = top - (bottom - top + 1); y < top; ++y)
        for (int x = left; x <= right; ++x)
            ASSERT_EQ(shot.pixel(x, y), tileColour) << x << "," << y << " of the clear half";
}

} // namespace
