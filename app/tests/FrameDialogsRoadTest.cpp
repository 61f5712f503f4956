// The main frame and a few of its dialogs end to end: the document tab's own menu, task panels
// in the theme's colours, the Edit Bitmap dialog following its window's size, the Properties
// pin's two pictures, the JPEG preview's zoom pictures and the bitmap editor's hover frame.
#include "app/tests/E2E.h"
#include "app/tests/RoadTest.h"

#include "View/MyView.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

class FrameDialogsRoadTest : public e2e::RoadTest {
protected:
    QImage Picture(const char* name) const { return QImage(QString::fromStdString(Path(name))); }
};

// How many pixels of the area have exactly that colour.
int CountColour(const QImage& image, const QRect& area, QRgb colour)
{
    int count = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return count;
}

int CountWhere(const QImage& image, const QRect& area, bool (*hit)(QRgb))
{
    int count = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += hit(image.pixel(x, y));
    return count;
}

// The dark of the icon theme's glyphs.
constexpr QRgb kGlyph = qRgb(0x23, 0x26, 0x29);

const std::string kNewRectangle = "wait 300\nmenu 57600\nmenu " + std::to_string(CMyView::ToolRectangle) +
                                  "\ndrag view 60 60 160 120\nwait 300\n";

// A right click on the document's tab offers that document's menu, not the empty row's.
TEST_F(FrameDialogsRoadTest, ARightClickOnATabShowsTheTabMenu)
{
    const e2e::Run run = Play("wait 300\nmenu 57600\nwait 300\nmenushot " + Path("menu.png") +
                              "\nrclick main 75 117\nwait 300\nquit\n");
    EXPECT_NE(run.log.find("menu: [&Save] [&Close] [Close &All]"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("&Toggle Position"), std::string::npos) << run.log;
}

// Each theme paints the Tasks and Learning Center panels in its own colours.
TEST_F(FrameDialogsRoadTest, TheThemeColoursTheTaskPanels)
{
    const struct {
        UINT command;
        QRgb back;
    } cases[] = {{33966, qRgb(123, 162, 231)}, {33964, qRgb(196, 218, 250)}, {33967, qRgb(212, 208, 200)}};
    std::string script = "wait 300\n";
    for (const auto& c : cases) {
        const std::string id = std::to_string(c.command);
        script += "menu " + id + "\nmenu 34043\nmenu 34043\nwait 300\nscreenshot " + Path(("tasks" + id + ".png").c_str()) +
                  "\nmenu 34042\nmenu 34042\nwait 300\nscreenshot " + Path(("links" + id + ".png").c_str()) + "\n";
    }
    Play(script + "quit\n");
    for (const auto& c : cases)
        for (const char* pane : {"tasks", "links"}) {
            const std::string name = pane + std::to_string(c.command) + ".png";
            const QImage shot = Picture(name.c_str());
            ASSERT_FALSE(shot.isNull()) << name;
            EXPECT_EQ(shot.pixel(e2e::kPaneLeft + 150, 600) & 0xFFFFFF, c.back & 0xFFFFFF) << name;
        }
}

// The preview grows with the window and the buttons keep to its right edge.
TEST_F(FrameDialogsRoadTest, TheEditBitmapDialogFollowsItsWindowsSize)
{
    Play("wait 300\nmenu 57600\nmenu " + std::to_string(CMyView::ToolBitmap) +
         "\nclick view 100 100\nwait 300\nsize dialog 700 560\nwait 300\nsnapshot dialog " + Path("big.png") +
         "\nkey escape\nwait 300\nanswer 7\nquit\n");
    const QImage big = Picture("big.png");
    ASSERT_FALSE(big.isNull());
    ASSERT_GE(big.width(), 650);
    const int w = big.width(), h = big.height();
    EXPECT_EQ(big.pixel(w - 150, h - 100) & 0xFFFFFF, 0xFFFFFFu) << "the preview fills the grown window";
    const auto dark = [](QRgb p) { return qGray(p) < 80; };
    EXPECT_GT(CountWhere(big, QRect(w - 90, 0, 90, 60), dark), 20) << "OK and Cancel at the right edge";
}

// The pin shows the loose pin until it is clicked, then the pinned one, and back. The form takes
// the docked pane's width; at a width of its own the pin stands where the clicks go.
TEST_F(FrameDialogsRoadTest, ThePropertiesPinShowsItsTwoPictures)
{
    std::filesystem::create_directories(Path("config/Korvane"));
    std::ofstream(Path("config/Korvane/Vantrel Q8.ini"), std::ios::app) << "[Settings]\nProperties.Modal=1\n";
    Play(kNewRectangle + "click view 100 90\nwait 200\nmenu " + std::to_string(CHyperView::CmdProperties) +
         "\nwait 500\nsize dialog 180 373\nwait 300\nsnapshot dialog " + Path("loose.png") + "\nclick dialog 163 17\nwait 300\nsnapshot dialog " +
         Path("pinned.png") + "\nclick dialog 163 17\nwait 300\nsnapshot dialog " + Path("again.png") +
         "\nkey escape\nwait 300\nanswer 7\nquit\n");
    const QRect pin(150, 5, 28, 26);
    const auto red = [](QRgb p) { return qRed(p) > 200 && qGreen(p) < 120 && qBlue(p) < 130; };
    for (const char* name : {"loose.png", "pinned.png", "again.png"}) {
        const QImage shot = Picture(name);
        ASSERT_FALSE(shot.isNull()) << name;
        const bool pinned = std::string(name) == "pinned.png";
        EXPECT_GT(CountColour(shot, pin, kGlyph), 8) << name << ": a pin picture";
        EXPECT_EQ(CountWhere(shot, pin, red) > 3, !pinned) << name << ": the loose pin is struck through";
    }
}

// Both zoom buttons of the JPEG quality previews carry their pictures.
TEST_F(FrameDialogsRoadTest, TheJpegZoomButtonsShowTheirPictures)
{
    Play(kNewRectangle + "file " + Path("site.html") + "\nmenu " + std::to_string(CMyView::CmdSaveAsWebsite) +
         "\nwait 500\nclick dialog 228 75\nwait 800\nsnapshot dialog " + Path("jpeg.png") +
         "\nkey escape\nwait 200\nkey escape\nwait 200\nanswer 7\nquit\n");
    const QImage shot = Picture("jpeg.png");
    ASSERT_FALSE(shot.isNull());
    EXPECT_GT(CountColour(shot, QRect(10, 195, 70, 40), kGlyph), 40) << "Zoom Up";
    EXPECT_GT(CountColour(shot, QRect(125, 195, 70, 40), kGlyph), 40) << "Zoom Down";
}

// A button the pointer rested on loses its frame once the pointer has left the bar.
TEST_F(FrameDialogsRoadTest, TheBitmapEditorsToolBarDropsTheHoverFrame)
{
    Play("wait 300\nmenu 57600\nmenu " + std::to_string(CMyView::ToolBitmap) +
         "\nclick view 100 100\nwait 300\nclick dialog 335 195\nwait 800\nclick dialog 220 20\nwait 800\n"
         "move dialog 225 26\nwait 700\nsnapshot screen " + Path("rest.png") +
         "\nmove dialog 300 250\nwait 600\nsnapshot screen " + Path("left.png") +
         "\nkey escape\nwait 300\nkey escape\nwait 300\nanswer 7\nquit\n");
    // The Select Area button of the editor's bar, below the bar's top line.
    const QRect button(362, 184, 30, 24);
    const QImage rest = Picture("rest.png"), left = Picture("left.png");
    ASSERT_FALSE(rest.isNull());
    ASSERT_FALSE(left.isNull());
    EXPECT_GT(CountColour(rest, button, qRgb(255, 255, 255)), 15) << "hovered";
    EXPECT_EQ(CountColour(left, button, qRgb(255, 255, 255)), 0) << "left";
}

} // namespace
