// Pen ink played into the real program: a pen, a marker and a highlighter draw on the ink
// layer, switching it off stores stroke objects, the eraser takes one away and undo brings it
// back, the ink is saved again unchanged after reopening, and a signature written in the
// signature dialog lands on the page as ink.
#include "app/tests/Commands.h"
#include "app/tests/E2E.h"
#include "app/tests/RoadTest.h"
#include "app/tests/SavedPage.h"

#include "View/MyView.h"
#include "objects/HyperViewOb.h"
#include "objects/LayerFmt.h"
#include "objects/kinds/StrokeOb.h"
#include "objects/tests/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using e2e::kInkLayer, e2e::Menu;

// One ink stroke as read back from a saved page. It holds the drawing colour, width and height,
// and the layer id of the stroke object that carries it. It also holds the stroke's shape measured
// from its first point, and that first point itself, so shape and placement can be compared
// separately.
struct SavedStroke {
    COLORREF color = 0;
    float width = 0, height = 0;
    int layer = -1;
    std::vector<std::pair<LONG, LONG>> points;
    POINT first{0, 0};
};

// The points measured from the first, so ink placed elsewhere compares by its shape.
std::vector<std::pair<LONG, LONG>> Outline(const std::vector<POINT>& points)
{
    // For the points (10,20) and (15,22) the shape is (0,0) and (5,2). An empty input gives an
    // empty shape, and front() is only read inside the loop, so it is never read on empty input.
    std::vector<std::pair<LONG, LONG>> shape;
    for (const POINT& p : points)
        shape.emplace_back(p.x - points.front().x, p.y - points.front().y);
    return shape;
}

// Everything ReadInk gathers from one saved page. read stays false when the page could not be
// read, and noticeLayer stays -1 when there is no page object or layer list.
struct SavedInk {
    bool read = false;
    int noticeLayer = -1;
    std::vector<SavedStroke> strokes;
    int strokeObjects = 0;
    // The stroke objects' records, stored again as read.
    Bytes records;
};

SavedInk ReadInk(const std::string& path)
{
    SavedInk page;
    // A fresh view serves only as the reader that the saved file is loaded into.
    CMyView reader;
    page.read = e2e::ReadSavedPage(path, reader);
    // The layer list is reached only when a page object exists. noticeLayer becomes the id of the
    // layer at m_currentNoticeIndex, and the tests compare each stroke's layer against it.
    if (const CLayerFmt* layers = reader.GetPageObject() ? reader.GetPageObject()->GetLayerList() : nullptr)
        page.noticeLayer = layers->GetLayerItem(layers->m_currentNoticeIndex)->GetId();
    // Only objects that are stroke objects and carry ink are counted or read, so a rectangle or
    // other object on the page is skipped.
    for (INT_PTR i = 0; i < reader.GetObjects().GetSize(); ++i) {
        auto* object = dynamic_cast<CStrokeOb*>(reader.GetObjectAtIndex(i));
        if (!object || !object->GetInk())
            continue;
        ++page.strokeObjects;
        // Records are appended in object order. Two pages therefore match in records only when the
        // same stroke objects come in the same order with the same stored bytes.
        const Bytes record = Stored(*object);
        page.records.insert(page.records.end(), record.begin(), record.end());
        // One stroke object may hold several strokes, so strokes.size() can exceed strokeObjects,
        // which is why the tests check both counts.
        const InkStrokes strokes = object->GetInk()->Strokes();
        for (const auto& stroke : strokes.All())
            page.strokes.push_back({stroke->DrawingAttributes().Color, stroke->DrawingAttributes().Width,
                                    stroke->DrawingAttributes().Height, object->LayerID,
                                    Outline(stroke->Points()), stroke->Points().front()});
    }
    return page;
}

// Where a picture shows pure blue that the one before did not.
QRect NewBlue(const QImage& before, const QImage& after)
{
    // The box starts empty and grows by union with each qualifying pixel, and it stays empty when
    // no new blue appears. Only the area both pictures share is scanned.
    QRect box;
    for (int y = 0; y < std::min(before.height(), after.height()); ++y)
        for (int x = 0; x < std::min(before.width(), after.width()); ++x)
            if ((after.pixel(x, y) & 0xFFFFFF) == 0x0000FF && (before.pixel(x, y) & 0xFFFFFF) != 0x0000FF)
                box |= QRect(x, y, 1, 1);
    return box;
}

bool HasColor(const SavedInk& page, COLORREF color)
{
    for (const SavedStroke& s : page.strokes)
        if (s.color == color)
            return true;
    return false;
}

class InkRoadTest : public e2e::RoadTest {};

TEST_F(InkRoadTest, PenMarkerAndHighlighterInkIsStoredErasedWithUndoAndSavedAgainUnchanged)
{
    // The ink layer menu is used around each inking phase. Strokes drawn while it is on become
    // stored stroke objects once it is used again, which is why stored.png and drawn.trn follow
    // the second use and erased.trn follows the fourth. reopened.trn is saved after drawn.trn is
    // handed to the program again.
    const std::string script = "wait 300\nmenu 57600\nwait 200\nscreenshot " + Path("empty.png") + "\n" +
                               Menu(kInkLayer) + "menu 33990\ndrag view 100 100 300 100\n"   // blue pen
                               "menu 33995\ndrag view 100 200 300 200\n"   // red marker
                               "menu 34002\ndrag view 100 300 300 300\n" + // yellow highlighter
                               "wait 200\nscreenshot " + Path("inking.png") + "\n" + Menu(kInkLayer) +
                               "wait 200\n" + "screenshot " + Path("stored.png") + "\n" + Save("drawn.trn") +
                               Menu(kInkLayer) +
                               "menu 33986\ndrag view 200 170 200 230\n" + // the eraser over the marker
                               Menu(kInkLayer) + "wait 100\n" + Save("erased.trn") +
                               "key ctrl+z\nwait 100\n" +
                               Save("undone.trn") + "menu 57602\nfile " + Path("drawn.trn") +
                               "\nmenu 57601\nwait 300\n" + Save("reopened.trn") + "quit\n";
    e2e::Run run = e2e::RunVantrel(script, home);
    // The run must end with exit code 0 and its log must hold no "error" anywhere before any saved
    // page is read.
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(run.log.find("error"), std::string::npos) << run.log;

    const SavedInk drawn = ReadInk(Path("drawn.trn"));
    ASSERT_TRUE(drawn.read);
    // Three lines drawn 100 apart must give three stroke objects, not one object holding three
    // strokes.
    ASSERT_EQ(drawn.strokeObjects, 3) << "each stroke lies apart: one stroke object each";
    ASSERT_EQ(drawn.strokes.size(), 3u);
    for (const SavedStroke& s : drawn.strokes) {
        EXPECT_EQ(s.layer, drawn.noticeLayer);
        // Each tool is told apart by its colour: the blue pen has width 10, the red marker width
        // 60, and the yellow highlighter is checked by its height of 600. Any other colour fails
        // the test.
        if (s.color == RGB(0, 0, 255))
            EXPECT_EQ(s.width, 10.0f);
        else if (s.color == RGB(255, 0, 0))
            EXPECT_EQ(s.width, 60.0f);
        else if (s.color == RGB(255, 255, 0))
            EXPECT_EQ(s.height, 600.0f);
        else
            ADD_FAILURE() << "unexpected colour " << s.color;
    }

    // The blue pen's line shows in the same place on the layer and as a stroke object.
    const QImage empty(QString::fromStdString(Path("empty.png")));
    const QImage inking(QString::fromStdString(Path("inking.png"))), stored(QString::fromStdString(Path("stored.png")));
    ASSERT_FALSE(empty.isNull() || inking.isNull() || stored.isNull());
    // onLayer is the new blue while inking, and onPage is the new blue after the ink was stored.
    // The drag ran 200 across and 0 down, so the box is about 200 wide and at most 4 high. The
    // stored stroke must lie within a pixel of where it was drawn.
    const QRect onLayer = NewBlue(empty, inking), onPage = NewBlue(empty, stored);
    EXPECT_NEAR(onLayer.width(), 200, 4);
    EXPECT_LE(onLayer.height(), 4);
    EXPECT_NEAR(onPage.left(), onLayer.left(), 1);
    EXPECT_NEAR(onPage.top(), onLayer.top(), 1);
    EXPECT_NEAR(onPage.width(), onLayer.width(), 2);

    const SavedInk erased = ReadInk(Path("erased.trn"));
    // The eraser's drag from y 170 to 230 at x 200 crosses only the marker's line at y 200, so two
    // objects are left.
    EXPECT_EQ(erased.strokeObjects, 2);
    EXPECT_FALSE(HasColor(erased, RGB(255, 0, 0))) << "the marker stroke was erased";

    // Undo, pressed after erased.trn was saved, must bring back the red marker stroke as a third
    // object.
    const SavedInk undone = ReadInk(Path("undone.trn"));
    EXPECT_EQ(undone.strokeObjects, 3);
    EXPECT_TRUE(HasColor(undone, RGB(255, 0, 0)));

    const SavedInk reopened = ReadInk(Path("reopened.trn"));
    ASSERT_EQ(reopened.strokeObjects, 3);
    // Only the stroke objects' records are compared, not the whole file.
    EXPECT_EQ(reopened.records, drawn.records) << "ink reopened and saved again is byte for byte the same";
}

TEST_F(InkRoadTest, InkPickedWithTheSelectionToolIsDeletedWithTheDeleteKey)
{
    // No tool is chosen before drawing, so both strokes use the layer's starting ink. The next
    // drag, from (80,80) to (220,140), covers only the first stroke (y 100 to 120), leaving the
    // one at y 300 to 320.
    const std::string script = "wait 300\nmenu 57600\n" + Menu(kInkLayer) + "drag view 100 100 200 120\n"
                               "drag view 100 300 200 320\n"
                               "menu 33987\ndrag view 80 80 220 140\nkey delete\nwait 100\n" +
                               Menu(kInkLayer) + "wait 100\n" + Save("picked.trn") + "quit\n";
    e2e::Run run = e2e::RunVantrel(script, home);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(run.log.find("error"), std::string::npos) << run.log;

    const SavedInk picked = ReadInk(Path("picked.trn"));
    ASSERT_TRUE(picked.read);
    ASSERT_EQ(picked.strokeObjects, 1) << "only the stroke outside the picked area is left";
    EXPECT_EQ(picked.strokes[0].color, RGB(255, 0, 0)) << "the layer starts with the red pen";
}

TEST_F(InkRoadTest, ASignatureWrittenInTheSignatureDialogIsPutOnThePageAsInk)
{
    // The signature is a single drag in the dialog, confirmed with Enter. It must land as one
    // stroke on the current notice layer.
    const std::string script = "wait 300\nmenu 57600\nmenu 271\nwait 300\n"
                               "drag dialog 60 40 200 80\nkey enter\nwait 200\n" +
                               Save("signed.trn") + "quit\n";
    e2e::Run run = e2e::RunVantrel(script, home);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(run.log.find("error"), std::string::npos) << run.log;

    const SavedInk signed_ = ReadInk(Path("signed.trn"));
    ASSERT_TRUE(signed_.read);
    ASSERT_EQ(signed_.strokeObjects, 1);
    ASSERT_EQ(signed_.strokes.size(), 1u);
    EXPECT_EQ(signed_.strokes[0].layer, signed_.noticeLayer);
}

// The Properties pane follows the placed signature as it follows any object just placed: it
// shows the signature's properties, not the page's.
TEST_F(InkRoadTest, ThePropertiesPaneShowsTheSignatureJustPlaced)
{
    // Each use of this step reports what the pane in the main window shows. The three reports are
    // taken before anything is placed, just after the signature is placed, and after Ctrl+A
    // selects the page's only object.
    const std::string pane = "shown main 700 139\n";
    const std::string script = "wait 300\nmenu 57600\nclick view 400 300\n" + Menu(e2e::kProperties, 400) + pane +
                               "menu 271\nwait 300\ndrag dialog 60 40 200 80\nkey enter\nwait 400\n" + pane +
                               "click view 400 300\nwait 300\nkey ctrl+a\nwait 400\n" + pane + "answer 7\nquit\n";
    e2e::Run run = e2e::RunVantrel(script, home);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const std::vector<std::string> shown = e2e::Logged(run.log, "shown: ");
    ASSERT_EQ(shown.size(), 3u) << run.log;
    EXPECT_NE(shown[0].find("Form"), std::string::npos) << "the page before: " << shown[0];
    EXPECT_EQ(shown[1], shown[2]) << "the placed signature, as when it is selected";
}

TEST_F(InkRoadTest, InkCopiedWithThePageSelectionIsPastedAsInkHereAndInAnotherDocument)
{
    // Ten bytes written as a file, which the later clipdata step puts on the clipboard in the ink
    // format. The test expects exactly one message refusing them.
    std::ofstream(Path("damaged.ink"), std::ios::binary) << std::string("VINK\x01\x00\xFF\xFF\xFF\x7F", 10);
    // Each paste is wrapped in uses of the ink layer menu, so the pasted ink is stored as stroke
    // objects before the next save.
    const std::string paste = Menu(kInkLayer) + "key ctrl+v\nwait 100\n" + Menu(kInkLayer) + "wait 100\n";
    const std::string script = "wait 300\nmenu 57600\n" + Menu(kInkLayer) +
                               "menu 33990\ndrag view 100 150 300 190\n" + Menu(kInkLayer) +
                               "menu 60447\nclick view 200 170\nkey ctrl+c\nwait 100\n" + Save("copied.trn") +
                               paste + Save("here.trn") + "menu 57600\nwait 300\n" + paste + Save("there.trn") +
                               "menu " + std::to_string(CMyView::ToolRectangle) +
                               "\ndrag view 300 300 400 380\nwait 100\nkey ctrl+c\nwait 100\n" + paste +
                               Save("drawing.trn") + "clipdata " + Path("damaged.ink") + " Vantrel Ink\n" + paste +
                               Save("damaged.trn") + "quit\n";
    e2e::Run run = e2e::RunVantrel(script, home);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(run.log.find("error"), std::string::npos) << run.log;

    const SavedInk copied = ReadInk(Path("copied.trn"));
    ASSERT_EQ(copied.strokes.size(), 1u);
    const SavedStroke& line = copied.strokes[0];
    const SavedInk here = ReadInk(Path("here.trn")), there = ReadInk(Path("there.trn"));
    ASSERT_EQ(here.strokes.size(), 2u) << "the ink stored before and the pasted ink\n" << run.log;
    // The pasted ink lands at the window's top, so of the two strokes the pasted one has the
    // smaller first y. For example, a line drawn from y 150 is matched by a pasted stroke starting
    // higher up.
    const bool firstIsPasted = here.strokes[0].first.y < here.strokes[1].first.y;  // at the window's top
    // points holds shapes relative to the first point, so the pasted copy matches the original
    // even though it lies elsewhere.
    EXPECT_EQ(here.strokes[firstIsPasted ? 0 : 1].points, line.points) << "pasted with the same points";
    EXPECT_LT(here.strokes[firstIsPasted ? 0 : 1].first.y, line.first.y);
    ASSERT_EQ(there.strokes.size(), 1u);
    EXPECT_EQ(there.strokes[0].points, line.points);
    EXPECT_EQ(there.strokes[0].color, line.color);
    EXPECT_EQ(there.strokes[0].width, line.width);
    EXPECT_EQ(there.strokes[0].layer, there.noticeLayer);

    // drawing.trn is the second document. It must still hold only the one pasted stroke after the
    // rectangle was copied and pasted.
    EXPECT_EQ(ReadInk(Path("drawing.trn")).strokes.size(), 1u) << "a copied rectangle carries no ink to paste";
    // Exactly one "box:" line may appear, and it must be the unreadable-ink message. The search
    // from box + 1 must find no second one.
    const size_t box = run.log.find("box:");
    ASSERT_NE(box, std::string::npos) << run.log;
    EXPECT_EQ(run.log.substr(box, run.log.find('\n', box) - box), "box: The ink on the clipboard cannot be read.")
        << "the damaged ink is the only thing reported\n" << run.log;
    EXPECT_EQ(run.log.find("box:", box + 1), std::string::npos) << run.log;
    const SavedInk damaged = ReadInk(Path("damaged.trn"));
    // The failed paste must add nothing, so the document keeps only the one stroke pasted into it
    // earlier.
    EXPECT_EQ(damaged.strokes.size(), 1u) << "nothing was pasted";
}

} // namespace
