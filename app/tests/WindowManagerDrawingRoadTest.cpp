// Drawing with the real mouse under a window manager: the X server's pointer, moved and pressed
// with xdotool at the page's place on the screen, draws as a user's hand does.
#include "app/tests/Commands.h"
#include "app/tests/DisplayWindows.h"
#include "app/tests/RoadTest.h"
#include "app/tests/SavedPage.h"
#include "app/tests/ScreenGrab.h"

#include "View/MyView.h"
#include "objects/kinds/LineOb.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using e2e::Menu;

class WindowManagerDrawingRoadTest : public e2e::ManagedRoadTest {
protected:
    // Plays the script; at each "windows" step `act` is handed the step's number while the
    // program waits in the step after it.
    e2e::Run PlayActing(const std::string& script, const std::function<void(size_t)>& act) const
    {
        return PlayWatched(script, e2e::ListingWatch([&](size_t index, const std::vector<e2e::ShownWindow>&) { act(index); }));
    }

    // Where the view's point (0, 0) is on the screen: the view's own picture, taken by the
    // program, is looked for in the display's.
    std::optional<CPoint> FindView(const std::string& viewShot) const
    {
        const QImage screen = e2e::GrabScreen();
        const QImage view = QImage(QString::fromStdString(viewShot)).convertToFormat(QImage::Format_RGB32);
        if (screen.isNull() || view.width() < kPatchAt + kPatchSize || view.height() < kPatchAt + kPatchSize)
            return std::nullopt;
        for (int y = 0; y + kPatchSize <= screen.height(); ++y)
            for (int x = 0; x + kPatchSize <= screen.width(); ++x)
                if (PatchAt(screen, view, x, y))
                    return CPoint(x - kPatchAt, y - kPatchAt);
        return std::nullopt;
    }

    // A drag of the left button from one page point to another, in small steps.
    static void MouseDrag(CPoint origin, POINT from, POINT to)
    {
        const std::string xdotool = "DISPLAY=" + e2e::DisplayName() + " xdotool ";
        e2e::MovePointer(origin.x + from.x, origin.y + from.y);
        e2e::Output(xdotool + "mousedown 1");
        e2e::MovePointerInSteps(origin.x + from.x, origin.y + from.y, origin.x + to.x, origin.y + to.y, 6);
        e2e::Output(xdotool + "mouseup 1");
    }

    // The part of the view looked for: the page around a rectangle's top-left corner.
    static constexpr int kPatchAt = 190, kPatchSize = 40;

private:
    static bool PatchAt(const QImage& screen, const QImage& view, int x, int y)
    {
        for (int dy = 0; dy < kPatchSize; ++dy)
            for (int dx = 0; dx < kPatchSize; ++dx)
                if (screen.pixel(x + dx, y + dy) != view.pixel(kPatchAt + dx, kPatchAt + dy))
                    return false;
        return true;
    }
};

// A saved line: where its two ends are and the names of what they are attached to.
struct SavedLine {
    CPoint ends[2];
    CString names[2];
};

std::vector<SavedLine> LinesIn(const std::string& path)
{
    std::vector<SavedLine> lines;
    CMyView reader;
    if (!e2e::ReadSavedPage(path, reader))
        return lines;
    for (INT_PTR i = 0; i < reader.GetObjects().GetSize(); ++i)
        if (auto* line = dynamic_cast<CLineOb*>(reader.GetObjectAtIndex(i)))
            lines.push_back({{line->m_ends.GetStartPoint(), line->m_ends.GetEndPoint()},
                             {line->m_ends.m_ends[0].code, line->m_ends.m_ends[1].code}});
    return lines;
}

// The name at the line's end on the point; "none" when neither end is there.
std::string NameAt(const SavedLine& line, CPoint point)
{
    for (int end = 0; end < 2; ++end)
        if (line.ends[end] == point)
            return std::string(line.names[end]);
    return "none";
}

// Four lines drawn from empty page onto the four snap points of a rectangle, each let go a
// little off its point as a hand does, are attached there: the file names the rectangle at
// those ends, and they follow it when it is dragged away.
TEST_F(WindowManagerDrawingRoadTest, LinesDrawnOntoSnapPointsAreAttachedAndFollowTheRectangle)
{
    struct Stroke {
        POINT from, release, snap;
    };
    // The rectangle is (200, 200, 360, 320); its snap points lie in the middle of its sides.
    const Stroke strokes[] = {
        {{280, 60}, {282, 198}, {280, 200}},
        {{480, 260}, {363, 262}, {360, 260}},
        {{280, 440}, {278, 322}, {280, 320}},
        {{60, 260}, {197, 258}, {200, 260}},
    };
    const std::string viewShot = Path("view.png");
    std::string script = "wait 300\n" + Menu(e2e::kNew) + Menu(CMyView::ToolRectangle) +
                         "drag view 200 200 360 320\nclick view 60 420\nwait 200\nsnapshot view " + viewShot + "\nwindows\nsync\n";
    for (size_t i = 0; i < std::size(strokes); ++i)
        script += Menu(CMyView::ToolLine) + "windows\nsync\n";
    script += Save("drawn.trn") + "windows\nsync\n" + Save("moved.trn") + "quit\n";

    std::optional<CPoint> origin;
    PlayActing(script, [&](size_t step) {
        if (step == 0) {
            e2e::WaitUntil([&] { return (origin = FindView(viewShot)).has_value(); }, "the page's picture on the screen");
            return;
        }
        ASSERT_TRUE(origin) << "the page is not on the screen";
        if (step <= std::size(strokes)) {
            const Stroke& s = strokes[step - 1];
            MouseDrag(*origin, s.from, s.release);
        } else {
            // The rectangle dragged 100 down by its inside.
            MouseDrag(*origin, {240, 240}, {240, 340});
        }
    });

    const std::vector<SavedLine> drawn = LinesIn(Path("drawn.trn"));
    ASSERT_EQ(drawn.size(), std::size(strokes));
    const std::vector<SavedLine> moved = LinesIn(Path("moved.trn"));
    ASSERT_EQ(moved.size(), std::size(strokes));
    // The page holds the lines top first: the last one drawn comes first.
    for (size_t i = 0; i < std::size(strokes); ++i) {
        const Stroke& s = strokes[std::size(strokes) - 1 - i];
        EXPECT_EQ(NameAt(drawn[i], s.snap), "Border1") << i;
        EXPECT_EQ(NameAt(drawn[i], s.from), "") << i;
        EXPECT_EQ(NameAt(moved[i], CPoint(s.snap) + CSize(0, 100)), "Border1") << i;
        EXPECT_EQ(NameAt(moved[i], s.from), "") << i;
    }
}

// The real mouse's clicks and drags may start where the pointer already is, and a hand that
// barely moves passes points it is at: a line drawn from the point just clicked is on the page,
// and a drag of two pixels plays too.
TEST_F(WindowManagerDrawingRoadTest, StrokesThatStartWhereThePointerIsAreDrawn)
{
    // The pause after the tool's pick keeps the press of the drag from making a double click.
    Play("wait 300\n" + Menu(e2e::kNew) + "xclick view 100 100\n" + Menu(CMyView::ToolLine, 600) +
         "xdrag view 100 100 300 100\n" + Menu(CMyView::ToolLine, 600) + "xdrag view 300 100 302 102\n" +
         Save("drawn.trn") + "quit\n");
    const std::vector<SavedLine> drawn = LinesIn(Path("drawn.trn"));
    ASSERT_FALSE(drawn.empty());
    const SavedLine& first = drawn.back();
    const CSize along = first.ends[1] - first.ends[0];
    EXPECT_EQ(std::abs(along.cx), 200);
    EXPECT_EQ(along.cy, 0);
}

} // namespace
