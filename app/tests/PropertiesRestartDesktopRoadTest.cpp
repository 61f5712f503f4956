// The Properties pane shown again at a restart while View > Options' "Edit properties in a
// dialog" is on: the option chooses the form the Properties command opens, and the pane holds
// the page's rows as it does with the option off.
#include "app/tests/Commands.h"
#include "app/tests/DesktopInputRoadTest.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>

#include <fstream>
#include <string>
#include <vector>

// Named, as the unity batches join test files.
namespace properties_restart {

using PropertiesRestartDesktopRoadTest = e2e::DesktopInputRoadTest;

// The names of the pane's first rows in the main window.
const QRect kRowNames(e2e::kPaneLeft + 8, 175, 90, 150);

TEST_F(PropertiesRestartDesktopRoadTest, WithPropertiesEditedInADialogThePaneHoldsThePagesRows)
{
    // The page saved comes back at the restart, the pane beside it.
    Play("wait 300\n" + e2e::Menu(e2e::kNew, 300) + e2e::Menu(e2e::kProperties, 300) + Save("page.trn") + "quit\n");
    const std::string settings = Path("config/Korvane/Vantrel Q8.ini");
    std::string text = e2e::Contents(settings);
    const size_t shown = text.find("ShowProperties=1\n");
    ASSERT_NE(shown, std::string::npos) << text;
    std::ofstream(settings) << text.insert(shown, "Properties.Modal=1\n");
    QImage pane;
    PlayWatched("windows\nsync\nanswer 7\nquit\n",
                e2e::ListingWatch([&](size_t, const std::vector<e2e::ShownWindow>& windows) {
                    const e2e::ShownWindow* main = e2e::FindShown(windows, "framed");
                    ASSERT_TRUE(main);
                    pane = e2e::WaitUntilShown(
                        main->id, [](const QImage& shot) { return e2e::DarkIn(shot, kRowNames); },
                        "the Properties pane's rows");
                }));
    ASSERT_FALSE(pane.isNull());
    EXPECT_TRUE(e2e::DarkIn(pane, kRowNames)) << "the pane is empty";
}

} // namespace properties_restart
