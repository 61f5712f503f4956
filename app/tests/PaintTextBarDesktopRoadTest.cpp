// The text tool's bar in the bitmap editor, opened with the real mouse twice: the second time it
// stands where it stood the first time, inside the picture's area, as the screen shows. Typed
// with the real keys, its text breaks into lines, and the colour chosen in its font dialog
// becomes the pen's colour.
#include "app/tests/Commands.h"
#include "app/tests/DesktopInputRoadTest.h"
#include "app/tests/PixelBox.h"

#include "View/MyView.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <vector>
#include <string>

// Named, as the unity batches join test files.
namespace paint_text_bar {

using PaintTextBarDesktopRoadTest = e2e::DesktopInputRoadTest;

// In the bitmap editor: the Add Text button, a point of the picture's area, and Cancel; in the
// Edit Bitmap dialog its Edit... button.
constexpr const char* kAddText = "294 27";
constexpr const char* kInPicture = "305 314";
constexpr const char* kEditorCancel = "651 433";
constexpr const char* kEditButton = "336 196";
// The bar's caption while it has the keys.
constexpr QRgb kCaption = qRgb(0, 0, 128);

// The box around the rows of the screen that hold a long run of the caption's colour: the bar's
// caption, not the few letters of that colour elsewhere.
e2e::PixelBox CaptionOf(const std::string& path)
{
    const QImage shot(QString::fromStdString(path));
    e2e::PixelBox caption;
    for (int y = 0; y < shot.height(); ++y) {
        int start = 0;
        for (int x = 0, run = 0; x <= shot.width(); ++x) {
            if (x < shot.width() && (shot.pixel(x, y) & 0xFFFFFF) == (kCaption & 0xFFFFFF)) {
                start = run++ == 0 ? x : start;
                continue;
            }
            if (run >= 100) {
                caption.left = std::min(caption.left, start);
                caption.right = std::max(caption.right, x - 1);
                caption.top = std::min(caption.top, y);
                caption.bottom = std::max(caption.bottom, y);
            }
            run = 0;
        }
    }
    return caption;
}

TEST_F(PaintTextBarDesktopRoadTest, TheTextBarOpensAgainWhereItStoodInsideThePicturesArea)
{
    const auto textBar = [this](const char* shot) {
        return std::string("xclick dialog ") + kAddText + "\nwait 300\nxclick dialog " + kInPicture +
               "\nwait 800\nsnapshot screen " + Path(shot) + "\nclick dialog " + kEditorCancel + "\nwait 500\n";
    };
    Play("wait 300\nmenu " + std::to_string(e2e::kNew) + "\nmenu " + std::to_string(CMyView::ToolBitmap) + "\nfile " +
         e2e::Fixture("bmp24.bmp") + "\nclick view 100 100\nwait 300\nclick dialog 334 140\nwait 300\n"
         "click dialog 298 245\nclick dialog " + kEditButton + "\nwait 800\n" + textBar("first.png") +
         "click dialog " + kEditButton + "\nwait 800\n" + textBar("second.png") + "click dialog 334 21\nwait 300\n"
         "answer 7\nquit\n");
    const e2e::PixelBox first = CaptionOf(Path("first.png"));
    const e2e::PixelBox second = CaptionOf(Path("second.png"));
    ASSERT_FALSE(first.Empty()) << "the bar did not show";
    ASSERT_FALSE(second.Empty()) << "the bar did not show the second time";
    EXPECT_EQ(second.left, first.left);
    EXPECT_EQ(second.top, first.top);
    EXPECT_EQ(second.right - second.left, first.right - first.left) << "the whole caption shows";
}

// The text bar's Font... button and its text box, in the bitmap editor.
constexpr const char* kFontButton = "189 241";
const QRect kTextBox(165, 262, 255, 66);
constexpr QRgb kFuchsia = qRgb(255, 0, 255);

// The rows of the area that hold dark pixels, counted as runs: the lines of text shown.
int TextLinesIn(const QImage& shot, const QRect& area)
{
    int lines = 0;
    bool inLine = false;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const bool dark = e2e::DarkIn(shot, QRect(area.left(), y, area.width(), 1));
        lines += dark && !inLine;
        inLine = dark;
    }
    return lines;
}

// The font dialog, once it has the keys: its colour list (Alt+C) is set to Fuchsia by its first
// letter, and Enter takes it.
class FontDialogAnswer {
public:
    void operator()(const std::string& log)
    {
        if (m_answered || log.find(std::string("step: xclick dialog ") + kFontButton) == std::string::npos)
            return;
        m_answered = true;
        const std::string xdotool = "DISPLAY=" + e2e::DisplayName() + " xdotool ";
        if (e2e::WaitUntil([&] { return e2e::Output(xdotool + "getactivewindow getwindowname 2>/dev/null") == "Select Font\n"; },
                           "the font dialog to have the keys"))
            for (const char* key : {"alt+c", "f", "Return"})
                e2e::XDo("key " + std::string(key));
    }

private:
    bool m_answered = false;
};

TEST_F(PaintTextBarDesktopRoadTest, TypedLinesBreakAndTheFontDialogsColourBecomesThePensColour)
{
    const std::string script =
        "wait 300\nmenu " + std::to_string(e2e::kNew) + "\nmenu " + std::to_string(CMyView::ToolBitmap) + "\nfile " +
        e2e::Fixture("bmp24.bmp") + "\nclick view 100 100\nwait 300\nclick dialog 334 140\nwait 300\n"
        "click dialog 298 245\nclick dialog " + kEditButton + "\nwait 800\nxclick dialog " + kAddText +
        "\nwait 300\nxclick dialog " + kInPicture + "\nwaitfocus Edit\nxtype ab\nxkey return\nxtype cd\n"
        "xkey ctrl+return\nxtype ef\nwindows\nsync\nlivefont\nxclick dialog " + kFontButton +
        "\nwindows\nsync\nclick dialog " + kEditorCancel + "\nwait 500\nclick dialog 334 21\nwait 300\nanswer 7\nquit\n";
    int lines = 0, fuchsia = 0;
    FontDialogAnswer answer;
    e2e::ListingWatch listings([&](size_t index, const std::vector<e2e::ShownWindow>& windows) {
        const e2e::ShownWindow* editor = e2e::FindShown(windows, "framed", "Bitmap Editor");
        ASSERT_TRUE(editor);
        if (index == 0) {
            e2e::WaitUntilShown(editor->id, [&](const QImage& shot) { return (lines = TextLinesIn(shot, kTextBox)) == 3; },
                                "three lines in the text bar");
            return;
        }
        e2e::WaitUntilShown(editor->id, [&](const QImage& shot) { return (fuchsia = e2e::CountColour(shot, kFuchsia)) > 0; },
                            "the pen's colour to show fuchsia");
    });
    PlayWatched(script, [&](const std::string& log) {
        answer(log);
        listings(log);
    });
    EXPECT_EQ(lines, 3) << "Enter and Ctrl+Enter break the line";
    EXPECT_GT(fuchsia, 0) << "the colour chosen in the font dialog is not the pen's";
}

} // namespace paint_text_bar
