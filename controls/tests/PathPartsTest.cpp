// The small shared helpers: lower-cased file and folder parts of paths, the four parts of a
// path, line figures drawn from a table, and the object-insert tool tables.
#include "../../platform/ui/tests/UiFixture.h"

#include "View/HyperRunView.h"
#include "controls/PathParts.h"
#include "objects/kinds/ConnectOb.h"
#include "objects/kinds/HiliteOb.h"
#include "objects/kinds/LineOb.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiObject.h"

#include <string>
#include <utility>
#include <vector>

namespace {

// One path with the file part and the folder part it is expected to give, both already
// lower-cased.
struct PathCase {
    const char* path;
    const char* file;
    const char* folder;
};

TEST(PathPartsTest, FileAndFolderPartsAreCutAtTheLastSeparatorOfEitherKindAndLowerCased)
{
    // The cut is at the last separator of either kind, and a colon counts as one: "A:FILE" gives
    // folder "a" and file "file". Separators left at the cut are dropped, so "\\\\" before
    // "Notes.trn" still leaves "c:\\data", "/Bell.WAV" leaves an empty folder, and "C:\\" leaves
    // folder "c:" and an empty file.
    const PathCase cases[] = {
        {"C:\\Data\\Report.TXT", "report.txt", "c:\\data"},
        {"A:FILE", "file", "a"},
        {"Report.TXT", "report.txt", ""},
        {"C:\\", "", "c:"},
        {"C:\\Data\\\\Notes.trn", "notes.trn", "c:\\data"},
        {"", "", ""},
        {"/home/ann/Pictures/Pic.BMP", "pic.bmp", "/home/ann/pictures"},
        {"/Bell.WAV", "bell.wav", ""},
        {"/home/ann//Notes.trn", "notes.trn", "/home/ann"},
        {"C:\\Data/Mixed\\Pic.BMP", "pic.bmp", "c:\\data/mixed"},
    };
    // Each path is checked for both parts, and the path is streamed with a failure so the case
    // that failed can be told apart.
    for (const PathCase& c : cases) {
        EXPECT_EQ(GetLowerFileName(c.path), CString(c.file)) << c.path;
        EXPECT_EQ(GetLowerFolderName(c.path), CString(c.folder)) << c.path;
    }
}

TEST(PathPartsTest, APathSplitsIntoItsFourPartsAndNoPathLeavesThemEmpty)
{
    // Unlike the lower-casing helpers, the parts keep their case. The directory keeps both of its
    // backslashes, and the extension keeps its dot.
    CPathParts parts("C:\\Data\\Report.txt");
    EXPECT_STREQ(parts.m_drive, "C:");
    EXPECT_STREQ(parts.m_dir, "\\Data\\");
    EXPECT_STREQ(parts.m_fname, "Report");
    EXPECT_STREQ(parts.m_ext, ".txt");
    // Built with no path, every part is an empty string rather than left unset.
    CPathParts none;
    EXPECT_STREQ(none.m_drive, "");
    EXPECT_STREQ(none.m_fname, "");
}

// Draws into a 16 x 16 memory bitmap painted white first, so that each row of pixels can be
// compared as a short string.
class LineFigureTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(16, 16, 1, 32, nullptr);
        // The bitmap that the new DC started with is kept so that TearDown can select it back
        // before the members are destroyed.
        oldBitmap = dc.SelectObject(&bitmap);
        CBrush white(RGB(255, 255, 255));
        const CRect all(0, 0, 16, 16);
        dc.FillRect(&all, &white);
    }
    void TearDown() override
    {
        dc.SelectObject(oldBitmap);
        UiTest::TearDown();
    }
    // Maps each pixel of row y to a character: '.' for white, 'r' for red, 'k' for the button text
    // colour and '?' for anything else. Ink from the caller's green pen would therefore show as
    // '?'.
    std::string Row(int y)
    {
        std::string row;
        for (int x = 0; x < 16; ++x) {
            const COLORREF c = dc.GetPixel(x, y);
            row += c == RGB(255, 255, 255) ? '.' : c == RGB(255, 0, 0) ? 'r' : c == ::GetSysColor(COLOR_BTNTEXT) ? 'k' : '?';
        }
        return row;
    }

    CDC dc;
    CBitmap bitmap;
    CBitmap* oldBitmap = nullptr;
};

TEST_F(LineFigureTest, SegmentsAreMovedByBothOffsetsAndTakeTheColourEntries)
{
    // Offset (1, 2) and a figure at (2, 3): the first line is drawn in the button text colour,
    // the second in red.
    const int table[] = {1, 2, 0, 0, 4, 0, -1, static_cast<int>(RGB(255, 0, 0)), 0, 2, 4, 2, 0, -1};
    // A green pen is selected first so the test can see that the figure draws in its own colours,
    // not in the caller's pen, and that this pen is selected again afterwards.
    CPen pen(PS_SOLID, 1, RGB(0, 255, 0));
    dc.SelectObject(&pen);
    DrawLineFigure(&dc, 2, 3, table);
    // The origin is (2 + 1, 3 + 2) = (3, 5), so the first line covers four pixels of row 5 from
    // column 3. The red line lies two rows lower, on row 7, and row 6 between them stays white.
    EXPECT_EQ(Row(5), "...kkkk.........");
    EXPECT_EQ(Row(7), "...rrrr.........");
    EXPECT_EQ(Row(6), "................");
    EXPECT_EQ(dc.GetCurrentPen()->m_hObject, pen.m_hObject) << "the caller's pen is selected again";
}

TEST_F(LineFigureTest, ATableThatEndsAtOnceDrawsNothing)
{
    // This table holds an offset and then the end straight away, with no segment in it.
    const int table[] = {0, 0, 0, -1};
    CPen pen(PS_SOLID, 1, RGB(0, 255, 0));
    dc.SelectObject(&pen);
    DrawLineFigure(&dc, 4, 4, table);
    // Every row of the bitmap must still be white.
    for (int y = 0; y < 16; ++y)
        EXPECT_EQ(Row(y), "................") << y;
    EXPECT_EQ(dc.GetCurrentPen()->m_hObject, pen.m_hObject);
}

// Records each (tool id, class) pair passed to SetToolClass in call order, so the test can check
// what RegisterObjectClasses registers.
class CRecordingView : public CHyperRunView {
public:
    std::vector<std::pair<UINT, CRuntimeClass*>> registered;
    void SetToolClass(UINT toolId, CRuntimeClass* runtimeClass) override { registered.emplace_back(toolId, runtimeClass); }
};

TEST(PathPartsTest, TheToolTablesNameTheInsertCommandsAndTheirClasses)
{
    const DWORD* commands = GetObjectToolCommands();
    ASSERT_EQ(commands[0], 17u);
    EXPECT_EQ(commands[1], 60447u);
    EXPECT_EQ(commands[17], 37701u);
    // 60472 is also the id that RegisterObjectClasses pairs with CLineOb below.
    EXPECT_TRUE(IsPolylineToolCommand(60472));
    EXPECT_FALSE(IsPolylineToolCommand(60479));
    CRecordingView view;
    RegisterObjectClasses(&view);
    // Eleven registrations in all: the connect class comes first, the line class third and the
    // hilite class last.
    ASSERT_EQ(view.registered.size(), 11u);
    EXPECT_EQ(view.registered.front(), std::make_pair(60481u, RUNTIME_CLASS(CConnectOb)));
    EXPECT_EQ(view.registered[2], std::make_pair(60472u, RUNTIME_CLASS(CLineOb)));
    EXPECT_EQ(view.registered.back(), std::make_pair(60480u, RUNTIME_CLASS(CHiliteOb)));
}

} // namespace
