// The bitmap editor's tool bar with the real pointer under a window manager: resting on a
// button shows its tip, and the tip goes as soon as the pointer leaves the bar for the picture.
#include "app/tests/Commands.h"
#include "app/tests/DesktopInputRoadTest.h"

#include "View/MyView.h"

#include <gtest/gtest.h>

#include <QPoint>

#include <string>
#include <vector>

// Named, as the unity batches join test files.
namespace paint_bar_tips_desktop {

using PaintBarTipsDesktopRoadTest = e2e::DesktopInputRoadTest;

// In the bitmap editor's client area: the Add Text button, a point of the picture, and Cancel.
const QPoint kAddText(294, 27), kInPicture(305, 314);
constexpr const char* kEditorCancel = "651 433";

// Whether the X server shows a window named `name`, as the tip of that text is.
bool Shown(const std::string& name)
{
    return !e2e::Output("DISPLAY=" + e2e::DisplayName() + " xdotool search --onlyvisible --name '^" + name +
                        "$' 2>/dev/null")
                .empty();
}

TEST_F(PaintBarTipsDesktopRoadTest, AButtonsTipGoesAsThePointerLeavesTheBar)
{
    const std::string script = "wait 300\n" + e2e::Menu(e2e::kNew) + e2e::Menu(CMyView::ToolBitmap) + "file " +
                               e2e::Fixture("bmp24.bmp") +
                               "\nclick view 100 100\nwait 300\nclick dialog 334 140\nwait 300\n"
                               "click dialog 298 245\nclick dialog 336 196\nwait 800\nwindows\nsync\nclick dialog " +
                               kEditorCancel + "\nwait 500\nclick dialog 334 21\nwait 300\nanswer 7\nquit\n";
    bool shown = false, gone = false;
    PlayWatched(script, e2e::ListingWatch([&](size_t, const std::vector<e2e::ShownWindow>& windows) {
                    const e2e::ShownWindow* editor = e2e::FindShown(windows, "framed", "Bitmap Editor");
                    ASSERT_TRUE(editor);
                    const QPoint origin = e2e::ScreenPlace(editor->id);
                    e2e::MovePointer(origin + kAddText);
                    shown = e2e::WaitUntil([] { return Shown("Add Text"); }, "the button's tip");
                    e2e::MovePointer(origin + kInPicture);
                    // Left alone, the tip would stay its five seconds.
                    gone = e2e::WaitUntil([] { return !Shown("Add Text"); }, "the tip to go", 2);
                }));
    EXPECT_TRUE(shown);
    EXPECT_TRUE(gone) << "the tip stayed after the pointer left the bar";
}

} // namespace paint_bar_tips_desktop
