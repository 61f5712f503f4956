// The focus comes back where it was after a modal dialog, under a window manager with the real
// keyboard and mouse: the icon editor's Escape undoes its last change after its size dialog
// closed, however that dialog ended, and the editor stays open; the page's arrow keys move the
// selected object again once the question before closing it was cancelled.
#include "app/tests/Commands.h"
#include "app/tests/DesktopInputRoadTest.h"
#include "app/tests/SavedPage.h"

#include "View/MyView.h"

#include <gtest/gtest.h>

#include <QImage>

#include <string>
#include <vector>

// Named, as the unity batches join test files.
namespace focus_desktop {

// The picture area of the icon editor and its tool bar's Resize button, in the editor; the
// Cancel button of the size dialog, in that dialog.
const QRect kCanvas(15, 75, 225, 218);
constexpr const char* kMiddlePixel = "131 189";
constexpr const char* kResize = "201 26";
constexpr const char* kSizeCancel = "221 52";

class FocusDesktopRoadTest : public e2e::WithCatalogueFolder<e2e::ManagedRoadTest> {
protected:
    // A rectangle goes into a new catalogue, and its entry's icon opens in the icon editor.
    std::string IconEditor() const
    {
        return "wait 300\nmenu 57600\nmenu " + std::to_string(CMyView::ToolRectangle) +
               "\ndrag view 100 100 200 160\nwait 200\nfile " + Path("cats/mine.cat") +
               "\nmenu 60685\nwait 300\nmenu 33968\nwait 300\nclick main " + e2e::kFirstEntry + "\nwait 200\npick " +
               std::to_string(e2e::kEditEntryIcon) + "\nrclick main " + e2e::kFirstEntry + "\nwait 500\n";
    }
};

QImage CanvasOf(const std::string& shot) { return QImage(QString::fromStdString(shot)).copy(kCanvas); }

TEST_F(FocusDesktopRoadTest, EscapeAfterTheSizeDialogUndoesTheIconEditorsLastChange)
{
    struct Ending {
        const char* name;
        std::string steps;
        int escapes; // OK resizes, a change of its own that the first Escape undoes
    };
    const Ending endings[] = {
        {"OK", "xkey return\n", 2},
        {"Cancel", std::string("xclick dialog ") + kSizeCancel + "\n", 1},
        {"Escape", "xkey escape\n", 1},
    };
    for (const Ending& ending : endings) {
        const std::string before = Path("before.png"), dot = Path("dot.png"), after = Path("after.png");
        std::string script = IconEditor() + "snapshot dialog " + before + "\nxclick dialog " + kMiddlePixel +
                             "\nsnapshot dialog " + dot + "\nxclick dialog " + kResize + "\nwait 500\n" +
                             ending.steps + "wait 300\n";
        for (int i = 0; i < ending.escapes; ++i)
            script += "xkey escape\nwait 300\n";
        script += "snapshot dialog " + after + "\nwindows\nclick dialog " + e2e::kIconEditorCancel + "\nwait 300\nanswer 7\nquit\n";
        const e2e::Run run = Play(script);
        ASSERT_EQ(run.exitCode, 0) << ending.name << ": " << run.log;
        const std::vector<std::vector<e2e::ShownWindow>> listings = e2e::WindowListings(run.log);
        ASSERT_FALSE(listings.empty()) << ending.name;
        EXPECT_NE(e2e::FindShown(listings.back(), "framed", "Icon Editor"), nullptr)
            << ending.name << ": the editor closed";
        EXPECT_GT(e2e::DifferingPixels(CanvasOf(before), CanvasOf(dot)), 0) << ending.name << ": no dot was drawn";
        EXPECT_EQ(e2e::DifferingPixels(CanvasOf(before), CanvasOf(after)), 0) << ending.name << ": the dot stayed";
    }
}

// The question before closing a changed page, cancelled with the real Escape key, hands the keys
// back to the page: the Right arrow moves the selected object a point further, as it did before.
TEST_F(FocusDesktopRoadTest, TheArrowsMoveTheSelectedObjectAfterTheCloseQuestionIsCancelled)
{
    const std::string question = "box: Save changes to before.trn?";
    const e2e::Run run = PlayWatched(
        "xactivate main\n" + e2e::Menu(e2e::kNew, 300) + e2e::Menu(CMyView::ToolRectangle) +
            "drag view 70 70 130 130\nxclick view 100 100\n" + Save("before.trn") + "xkey right\nlivebox\n" +
            e2e::Menu(e2e::kClose) + "boxanswered\nxactivate main\nxkey right\n" + Save("after.trn") + "quit\n",
        e2e::BoxAnswerer(question, "Escape"));
    ASSERT_EQ(e2e::Count(run.log, question), 1u) << run.log;
    const std::vector<e2e::SavedObject> before = e2e::SavedObjectsIn(Path("before.trn"));
    const std::vector<e2e::SavedObject> after = e2e::SavedObjectsIn(Path("after.trn"));
    ASSERT_EQ(before.size(), 1u) << run.log;
    ASSERT_EQ(after.size(), 1u) << run.log;
    EXPECT_EQ(after[0].rect.left, before[0].rect.left + 2) << "a Right arrow was lost: " << run.log;
}

} // namespace focus_desktop
