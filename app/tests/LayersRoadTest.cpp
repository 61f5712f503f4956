// The Layers pane end to end: names are edited and asked about as the user reads them, a name
// another layer shows is refused, and the rows keep working after an undo replaced the page.
#include "app/tests/E2E.h"
#include "app/tests/RoadTest.h"
#include "app/tests/SavedPage.h"

#include "View/MyView.h"
#include "objects/HyperViewOb.h"
#include "objects/LayerFmt.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using e2e::At;

// The Layers pane's tool bar, and its rows: the two standard layers, then the added ones.
const std::string kOpenLayers = "wait 300\nmenu 57600\nmenu 60441\nwait 300\n";
const std::string kAddLayer = At(e2e::kPaneLeft + 18, 134);
const std::string kDeleteLayer = At(e2e::kPaneLeft + 71, 134);
constexpr int kRowName = e2e::kPaneLeft + 100, kFirstRow = 159, kRowHeight = 16;
std::string RowName(int row) { return At(kRowName, kFirstRow + row * kRowHeight); }
std::string RowVisible(int row) { return At(e2e::kPaneLeft + 14, kFirstRow + row * kRowHeight); }

class LayersRoadTest : public e2e::RoadTest {
protected:
    // The layers of the page saved under that name.
    const CLayerFmt* SavedLayers(const char* name)
    {
        if (!e2e::ReadSavedPage(Path(name), reader) || !reader.GetPageObject())
            return nullptr;
        return reader.GetPageObject()->GetLayerList();
    }

    CMyView reader;
};

// The rename box shows the name as the row does; a name the standard layer shows is taken.
TEST_F(LayersRoadTest, RenamingTakesTheShownNameAndRefusesOneAnotherLayerShows)
{
    const e2e::Run run = Play(kOpenLayers + "click main " + kAddLayer + "\nwait 200\ndblclick main " + RowName(2) +
                              "\nwait 300\nkey ctrl+c\nclipboard " + Path("box.txt") +
                              "\nkey ctrl+a\ntype Standard\nkey return\n"
                              "wait 300\ndblclick main " + RowName(2) + "\nwait 300\nkey ctrl+a\ntype Roadmap\n"
                              "key return\nwait 300\nclick main " + RowName(2) + "\nanswer 7\nclick main " +
                              kDeleteLayer + "\nwait 300\n" + Save("layers.trn") + "quit\n");
    EXPECT_NE(run.log.find("box: Standard already created!"), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("box: Delete Roadmap?"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("<Layer>"), std::string::npos) << run.log;
    EXPECT_EQ(e2e::Contents(Path("box.txt")), "Layer2") << "the rename box holds the shown name";

    const CLayerFmt* layers = SavedLayers("layers.trn");
    ASSERT_NE(layers, nullptr);
    ASSERT_EQ(layers->GetSize(), 3);
    EXPECT_EQ(layers->GetLayerItem(0)->m_name, CString("<Standard>")) << "stored names stay keys";
    EXPECT_EQ(layers->GetLayerItem(2)->m_name, CString("Roadmap"));
}

// An undo puts a copy of the page in place; the pane's rows then act on the copy's layers.
TEST_F(LayersRoadTest, AfterAnUndoTheRowsStillSwitchTheirLayers)
{
    Play(kOpenLayers + "menu " + std::to_string(CMyView::ToolRectangle) +
         "\ndrag view 60 60 160 120\nwait 200\nkey ctrl+z\nwait 300\nclick main " + RowVisible(0) +
         "\nwait 300\n" + Save("undone.trn") + "quit\n");
    const CLayerFmt* layers = SavedLayers("undone.trn");
    ASSERT_NE(layers, nullptr);
    ASSERT_GE(layers->GetSize(), 1);
    EXPECT_FALSE(layers->GetLayerItem(0)->m_visible) << "the click hid the standard layer of the page shown";
}

} // namespace
