// Words printed with the pen on the ink layer of the real program are read by Ink > Copy as
// Text: the dialog shows the text, the ink and the alternates of the word under the caret, a
// picked alternate replaces the word, and Copy puts the whole text on the clipboard.
#include "app/tests/Commands.h"
#include "app/tests/E2E.h"
#include "app/tests/PenScript.h"
#include "app/tests/PixelBox.h"
#include "app/tests/RoadTest.h"
#include "platform/ink/tests/PrintedStrokes.h"

#include <gtest/gtest.h>

#include <QImage>

#include <fstream>
#include <sstream>
#include <string>

namespace {

using e2e::kInkLayer, e2e::Menu, e2e::DarkPixels;

// Sends the command, then waits 1500 ms before the dialog is clicked or captured.
const std::string kCopyAsText = "menu 34017\nwait 1500\n";
// Places in the dialog, from its layout in dialog units (1.5 by 1.625 pixels each).
const std::string kCopyButton = "232 254";
const std::string kSecondWord = "48 17";
const std::string kSecondAlternate = "60 124";
// Rectangles are x, y, width, height: the ink display spans x 170..349 and the alternates list x
// 10..149, both y 99..232, so the two never overlap.
const QRect kInkDisplay(170, 99, 180, 134);
const QRect kAlternates(10, 99, 140, 134);

class CopyAsTextRoadTest : public e2e::RoadTest {
protected:
    // Turns the text into pen strokes placed at origin and appends each stroke's script steps in
    // order, so the strokes are played as drawn.
    std::string Printed(const std::string& text, POINT origin) const
    {
        std::string script;
        for (const auto& stroke : printed::Write(text, origin, 48))
            script += e2e::PenStroke(stroke);
        return script;
    }
    // Reads the whole file in binary mode, so the clipboard text is compared byte for byte; a
    // missing file yields an empty string.
    std::string Read(const char* name) const
    {
        std::ifstream file(Path(name), std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // Gives a null image when the snapshot is missing or unreadable, which the tests check before
    // reading pixels.
    QImage Shot(const char* name) const { return QImage(QString::fromStdString(Path(name))); }
};

TEST_F(CopyAsTextRoadTest, PrintedWordsAreReadCorrectedFromTheAlternatesAndCopied)
{
    // The first Copy records the text as read; clicking the second word moves the caret there, and
    // picking its second alternate changes that word before the second Copy. Answer 7 declines
    // saving at quit.
    Play("wait 300\nmenu 57600\nwait 200\n" + Menu(kInkLayer, 100) + Printed("THE RED INK", {60, 120}) +
         kCopyAsText +
         "snapshot dialog " + Path("first.png") + "\nclick dialog " + kCopyButton + "\nwait 100\nclipboard " +
         Path("read.txt") + "\nclick dialog " + kSecondWord + "\nwait 200\nsnapshot dialog " + Path("second.png") +
         "\nclick dialog " + kSecondAlternate + "\nwait 200\nclick dialog " + kCopyButton +
         "\nwait 100\nclipboard " + Path("corrected.txt") + "\nkey escape\nwait 200\nanswer 7\nquit\n");
    EXPECT_EQ(Read("read.txt"), "THE RED INK");
    const std::string corrected = Read("corrected.txt");
    // Only the middle word may change: the first and last words, with their spaces, must stay.
    EXPECT_EQ(corrected.substr(0, 4), "THE ");
    EXPECT_EQ(corrected.substr(corrected.size() - 4), " INK");
    EXPECT_NE(corrected, "THE RED INK") << "the picked alternate replaced the second word";

    const QImage first = Shot("first.png"), second = Shot("second.png");
    ASSERT_FALSE(first.isNull() || second.isNull());
    EXPECT_GT(DarkPixels(first, kInkDisplay, 128), 100) << "the ink of the first word shows";
    EXPECT_GT(DarkPixels(first, kAlternates, 128), 100) << "the first word's alternates are listed";
    EXPECT_GT(DarkPixels(second, kInkDisplay, 128), 100) << "the ink of the second word shows";
    // The ink display must change once the caret is on another word.
    EXPECT_NE(first.copy(kInkDisplay), second.copy(kInkDisplay));
}

TEST_F(CopyAsTextRoadTest, InkStoredOnThePageIsReadWholeOrTheSelectedObjectAlone)
{
    // Ends in "clipboard " so each use only appends the file to write.
    const std::string copy = "click dialog " + kCopyButton + "\nwait 100\nclipboard ";
    // The click at (500, 400) leaves nothing selected, so the whole page is read; the click at
    // (285, 150) selects one object, read alone.
    Play("wait 300\nmenu 57600\nwait 200\n" + Menu(kInkLayer, 100) + Printed("THE RED INK", {60, 120}) +
         Menu(kInkLayer, 100) + "menu 60447\n" +
         "click view 500 400\nwait 100\n" + kCopyAsText + copy + Path("all.txt") + "\nkey escape\nwait 200\n" +
         "click view 285 150\nwait 100\n" + kCopyAsText + copy + Path("one.txt") +
         "\nkey escape\nwait 200\nanswer 7\nquit\n");
    EXPECT_EQ(Read("all.txt"), "THE RED INK") << "nothing selected: all the ink of the page";
    EXPECT_EQ(Read("one.txt"), "RED");
}

TEST_F(CopyAsTextRoadTest, AnEmptyLayerShowsNoResults)
{
    Play("wait 300\nmenu 57600\nwait 200\n" + Menu(kInkLayer, 100) + kCopyAsText + "click dialog " +
         kCopyButton + "\nwait 100\nclipboard " + Path("read.txt") + "\nkey escape\nwait 200\nquit\n");
    EXPECT_EQ(Read("read.txt"), "No results!");
}

} // namespace
