// The main view in the real program: every insert tool of the page, alarms that go off at their
// moment, files dropped on the page and on objects, and the spelling check of a whole page with
// the English dictionary, notes included.
#include "app/tests/Commands.h"
#include "app/tests/E2E.h"
#include "app/tests/PixelBox.h"
#include "app/tests/RoadTest.h"
#include "app/tests/SavedPage.h"
#include "app/tests/SpellingDialog.h"

#include "View/MyView.h"
#include "objects/HyperOb.h"
#include "objects/HyperViewOb.h"
#include "objects/kinds/BitmapOb.h"
#include "objects/kinds/LineOb.h"
#include "objects/kinds/ShapeOb.h"
#include "objects/kinds/StickyOb.h"
#include "objects/kinds/TextOb.h"
#include "platform/core/Exception.h"
#include "platform/core/Time.h"
#include "platform/ui/tests/BmpBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

namespace {

using e2e::kNew, e2e::Menu, e2e::Count, e2e::kSpellingChange, e2e::PixelBox, e2e::Differences;

constexpr int kSpellCheck = CMyView::CmdSpellCheck;
// The Change button of the spelling dialog, in its client area.

time_t LocalTime(int year, int month, int day, int hour, int minute, int second)
{
    return CTime(year, month, day, hour, minute, second).GetTime();
}

// A tenth of a second of silence as a wave file.
void WriteWave(const std::string& path)
{
    const DWORD samples = 2205, data = samples * 2;
    std::ofstream out(path, std::ios::binary);
    auto dword = [&out](DWORD v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto word = [&out](WORD v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    dword(36 + data);
    out << "WAVEfmt ";
    dword(16);
    word(1);
    word(1);
    dword(22050);
    dword(44100);
    word(2);
    word(16);
    out << "data";
    dword(data);
    out << std::string(data, '\0');
}

class MainViewRoadTest : public e2e::RoadTest {
protected:
    void TearDown() override
    {
        for (const char* name : {"VANTREL_TEST_SOUND", "SCRIBBET_TEST_SCRIPT", "TMPDIR"})
            unsetenv(name);
    }

    e2e::Run Play(const std::string& script, int seconds = 120)
    {
        e2e::Run run = e2e::RunVantrel(script, home, seconds);
        EXPECT_EQ(run.exitCode, 0) << run.log;
        EXPECT_EQ(run.log.find("error"), std::string::npos) << run.log;
        return run;
    }

    std::unique_ptr<CMyView> Read(const std::string& name)
    {
        auto reader = std::make_unique<CMyView>();
        try {
            EXPECT_TRUE(e2e::ReadSavedPage(Path(name), *reader)) << name;
        } catch (CException* error) {
            char text[256] = {};
            error->GetErrorMessage(text, sizeof text);
            error->Delete();
            ADD_FAILURE() << name << ": " << text;
        }
        return reader;
    }

    // Reads a saved page, lets `change` alter its objects and writes it under another name
    // the way the program stores a document.
    void Rewrite(const std::string& from, const std::string& to, const std::function<void(CMyView&)>& change)
    {
        ASSERT_TRUE(e2e::RewriteSavedPage(Path(from), Path(to), change)) << from;
    }
};

// Each tool of the page's registry inserts its own kind, and the tool goes back to Select: the
// click on empty space after the insertion adds nothing.
TEST_F(MainViewRoadTest, EveryInsertToolCreatesItsKindAndFallsBackToSelect)
{
    const std::vector<BYTE> picture = SolidBmp(30, 20, RGB(0, 128, 0));
    std::ofstream(Path("green.bmp"), std::ios::binary)
        .write(reinterpret_cast<const char*>(picture.data()), std::streamsize(picture.size()));
    std::ofstream(Path("scribbet.txt")) << "wait 300\nquit\n";
    setenv("SCRIBBET_TEST_SCRIPT", Path("scribbet.txt").c_str(), 1);
    setenv("TMPDIR", home.c_str(), 1);
    const struct {
        UINT tool;
        std::string steps;
        const char* kind;
    } tools[] = {
        // A connector joins two objects: two rectangles come first.
        {CMyView::ToolConnector,
         Menu(CMyView::ToolRectangle) + "drag view 100 100 200 200\n" + Menu(CMyView::ToolRectangle) +
             "drag view 300 100 400 200\n" + Menu(CMyView::ToolConnector) + "drag view 200 150 300 150\n",
         "CConnectGen"},
        // A shape opens the Edit Bitmap dialog for its picture; OK keeps it without one.
        {CMyView::ToolGraphic, "drag view 100 100 300 200\nwait 300\nclick dialog 334 21\nwait 200\n", "CShapeGen"},
        {CMyView::ToolText, "drag view 100 100 300 160\nwait 200\ntype hello\nkey enter\n", "CTextGen"},
        {CMyView::ToolNote, "click view 120 120\nwait 300\nclick dialog 200 204\nwait 200\n", "CStickyGen"},
        {CMyView::ToolRTFNote, "click view 120 120\nwait 1500\n", "CRTFGen"},
        {CMyView::ToolSoundNote, "click view 120 120\n", "CSoundGen"},
        {CMyView::ToolHilite, "drag view 100 100 300 200\n", "CHiliteGen"},
        {CMyView::ToolLine, "drag view 100 100 300 200\n", "CLineGen"},
        {CMyView::ToolFreehand, "down view 100 100\nmove view 200 120\nmove view 250 200\nup view 260 210\n",
         "CPolyLineGen"},
        {CMyView::ToolPolyline, "drag view 100 100 300 200\nkey escape\n", "CLineGen"},
        {CMyView::ToolRectangle, "drag view 100 100 300 200\n", "CBorderGen"},
        {CMyView::ToolEllipse, "drag view 100 100 300 200\n", "CCircleGen"},
        {CMyView::ToolArc, "drag view 100 100 300 200\n", "CArcGen"},
        {CMyView::ToolBitmap, "file " + Path("green.bmp") + "\nclick view 120 120\n" + e2e::kLoadPicture, "CBitmapGen"},
        {CMyView::ToolOleObject, "file " + Path("green.bmp") + "\nclick view 120 120\n", "CHyperOleGen"},
        {CMyView::ToolFrame, "drag view 100 100 300 200\n", "CRectGen"},
    };
    std::string script = "wait 300\n";
    for (const auto& t : tools) {
        // A file dialog that the tool does not open must not answer a later one.
        const bool asksFile = t.steps.rfind("file ", 0) == 0;
        const std::string steps = asksFile ? t.steps.substr(0, t.steps.find('\n') + 1) + Menu(t.tool) +
                                                 t.steps.substr(t.steps.find('\n') + 1)
                                           : Menu(t.tool) + t.steps;
        script += Menu(kNew) + steps + "wait 200\nclick view 600 400\nwait 100\n" +
                  Save(("tool-" + std::to_string(t.tool) + ".trn").c_str());
    }
    Play(script + "quit\n", 240);
    for (const auto& t : tools) {
        const std::string name = "tool-" + std::to_string(t.tool) + ".trn";
        std::unique_ptr<CMyView> page = Read(name);
        // The connector's page holds its two rectangles too.
        const INT_PTR others = t.tool == CMyView::ToolConnector ? 2 : 0;
        int ofKind = 0;
        for (INT_PTR i = 0; i < page->GetObjects().GetSize(); ++i)
            ofKind += CString(page->GetObjectAtIndex(i)->GetRuntimeClass()->m_lpszClassName) == t.kind;
        EXPECT_GE(ofKind, 1) << name;
        if (t.tool != CMyView::ToolPolyline) {
            EXPECT_EQ(page->GetObjects().GetSize(), 1 + others) << name << ": the tool went back to Select";
        }
    }
}

// A polyline continued by clicks ends at a click on a tool bar: the click adds no corner at the
// page's corner, and the next click in the page starts nothing of it.
TEST_F(MainViewRoadTest, AClickOnAToolBarEndsAPolylineWithoutACornerAtThePagesEdge)
{
    Play("wait 300\n" + Menu(kNew) + Menu(CMyView::ToolPolyline) + "drag view 100 100 300 200\nwait 200\n" +
         "move main 18 123\nclick main 18 123\nwait 200\nclick view 400 300\nwait 200\nkey escape\nwait 200\n" + Save("line.trn") +
         "quit\n");
    std::unique_ptr<CMyView> page = Read("line.trn");
    ASSERT_EQ(page->GetObjects().GetSize(), 1) << "the polyline gained corners";
    CRect first;
    page->GetObjectAtIndex(0)->GetRect(&first, nullptr);
    EXPECT_GT(first.left, 50);
    EXPECT_GT(first.top, 50);
}

// The alarm goes off when the program's clock reaches it, flashes the window three times, plays
// the object's sound once and is over; the page came in as a file dropped on the page.
TEST_F(MainViewRoadTest, AnAlarmGoesOffAtItsMomentOnceAndADroppedPageOpens)
{
    setenv("VANTREL_TEST_SOUND", "1", 1);
    WriteWave(Path("bell.wav"));
    const std::vector<BYTE> picture = SolidBmp(20, 10, RGB(0, 0, 255));
    std::ofstream(Path("blue.bmp"), std::ios::binary)
        .write(reinterpret_cast<const char*>(picture.data()), std::streamsize(picture.size()));
    std::ofstream(Path("notes.txt")) << "notes\n";
    // A rectangle, a file dropped on it and a picture dropped beside it.
    Play("wait 300\n" + Menu(kNew) + Menu(CMyView::ToolRectangle) + "drag view 100 100 300 200\nwait 200\n" +
         "drop view 200 150 " + Path("notes.txt") + "\nwait 200\n" + "drop view 500 350 " + Path("blue.bmp") +
         "\nwait 300\n" + Save("plain.trn") + "quit\n");
    std::unique_ptr<CMyView> plain = Read("plain.trn");
    ASSERT_EQ(plain->GetObjects().GetSize(), 2);
    CHyperOb* border = nullptr;
    CBitmapOb* bitmap = nullptr;
    for (INT_PTR i = 0; i < 2; ++i) {
        CHyperOb* object = plain->GetObjectAtIndex(i);
        bitmap = bitmap ? bitmap : dynamic_cast<CBitmapOb*>(object);
        border = !dynamic_cast<CBitmapOb*>(object) ? object : border;
    }
    ASSERT_NE(border, nullptr);
    ASSERT_NE(bitmap, nullptr) << "the dropped picture";
    EXPECT_EQ(border->GetURL(), CString(("file://" + Path("notes.txt")).c_str()));
    EXPECT_EQ(bitmap->GetPicture().GetDimensions(), CSize(20, 10));

    Rewrite("plain.trn", "alarm.trn", [this](CMyView& page) {
        for (INT_PTR i = 0; i < page.GetObjects().GetSize(); ++i) {
            CHyperOb* object = page.GetObjectAtIndex(i);
            if (dynamic_cast<CBitmapOb*>(object))
                continue;
            object->SetAlarmTime("24.12.2026 10:00:00");
            object->SetAlarmSound(Path("bell.wav").c_str());
            object->SetAlarmActive(1);
        }
    });
    std::ofstream(Path("config/Korvane/Vantrel Q8.ini"), std::ios::app) << "[Settings]\nAlarm.CheckDelay=1\n";
    const std::string before = std::to_string(LocalTime(2026, 12, 24, 9, 59, 0));
    const std::string after = std::to_string(LocalTime(2026, 12, 24, 10, 0, 30));
    e2e::Run run = Play("clock " + before + "\nwait 300\n" + Menu(kNew) + "drop view 400 300 " + Path("alarm.trn") +
                        "\nwait 1500\nscreenshot " + Path("quiet.png") + "\nsnapshot view " + Path("quiet-view.png") +
                        "\nclock " + after + "\nwait 3000\nsnapshot view " + Path("fired-view.png") + "\n" +
                        Save("fired.trn") + "quit\n");
    // The rectangle shows the alarm picture at its top left corner once its alarm went off.
    const QImage quiet(Path("quiet-view.png").c_str()), signalled(Path("fired-view.png").c_str());
    ASSERT_FALSE(quiet.isNull() || signalled.isNull());
    const PixelBox changed = Differences(quiet.copy(100, 100, 16, 16), signalled.copy(100, 100, 16, 16));
    EXPECT_FALSE(changed.Empty()) << "no alarm picture on the rectangle";
    const std::string sound = "sound: " + Path("bell.wav") + " played";
    EXPECT_EQ(Count(run.log, sound), 1u) << run.log;
    EXPECT_EQ(Count(run.log, "flash: on"), 6u) << run.log;
    EXPECT_EQ(Count(run.log, "flash: off"), 1u) << run.log;
    EXPECT_LT(run.log.find("quiet.png"), run.log.find(sound)) << "nothing went off before its moment";
    std::unique_ptr<CMyView> fired = Read("fired.trn");
    ASSERT_EQ(fired->GetObjects().GetSize(), 2) << "the dropped page was opened and saved";
    for (INT_PTR i = 0; i < 2; ++i) {
        const CHyperOb* object = fired->GetObjectAtIndex(i);
        if (!object->GetAlarmTime().IsEmpty()) {
            EXPECT_EQ(object->GetAlarmActive(), 2) << "over";
        }
    }
}

// A member of a group whose alarm goes off marks the whole group: the alarm picture shows at
// the group's top left corner, not at the member's own.
TEST_F(MainViewRoadTest, TheAlarmPictureOfAGroupedObjectShowsOnTheGroupsCorner)
{
    Play("wait 300\n" + Menu(kNew) + Menu(CMyView::ToolRectangle) + "drag view 100 100 200 160\nwait 100\n" +
         Menu(CMyView::ToolRectangle) + "drag view 300 250 400 300\nwait 100\nkey ctrl+a\n" + Menu(e2e::kGroup, 100) +
         Save("group.trn") + "quit\n");
    Rewrite("group.trn", "alarm.trn", [](CMyView& page) {
        ASSERT_EQ(page.GetObjects().GetSize(), 2);
        for (INT_PTR i = 0; i < 2; ++i) {
            CHyperOb* object = page.GetObjectAtIndex(i);
            ASSERT_GE(object->GroupID, 0) << "grouped";
            CRect rect;
            object->GetRect(&rect, nullptr);
            if (rect.left < 300)
                continue;
            object->SetAlarmTime("24.12.2026 10:00:00");
            object->SetAlarmActive(1);
        }
    });
    std::ofstream(Path("config/Korvane/Vantrel Q8.ini"), std::ios::app) << "[Settings]\nAlarm.CheckDelay=1\n";
    const std::string before = std::to_string(LocalTime(2026, 12, 24, 9, 59, 0));
    const std::string after = std::to_string(LocalTime(2026, 12, 24, 10, 0, 30));
    Play("clock " + before + "\nwait 300\n" + Menu(kNew) + "drop view 400 300 " + Path("alarm.trn") +
         "\nwait 1500\nsnapshot view " + Path("quiet.png") + "\nclock " + after + "\nwait 3000\nsnapshot view " +
         Path("fired.png") + "\nanswer 7\nquit\n");
    const QImage quiet(Path("quiet.png").c_str()), fired(Path("fired.png").c_str());
    ASSERT_FALSE(quiet.isNull() || fired.isNull());
    const auto corner = [&](int x, int y) { return Differences(quiet.copy(x, y, 16, 16), fired.copy(x, y, 16, 16)); };
    EXPECT_FALSE(corner(100, 100).Empty()) << "no alarm picture on the group's corner";
    EXPECT_TRUE(corner(300, 250).Empty()) << "the picture sits on the member's own corner";
}

// A selected line shows which of its ends holds on to a box: the handle on the end attached to
// the box's left middle (200, 130) is drawn in the flagged colour, the free end's is not.
TEST_F(MainViewRoadTest, SelectingALineMarksTheHandleOnItsAttachedEnd)
{
    Play("wait 300\n" + Menu(kNew) + Menu(CMyView::ToolRectangle) + "drag view 200 100 300 160\nwait 100\n" +
         Menu(CMyView::ToolLine) + "drag view 100 130 200 130\nwait 100\n" + Save("plain.trn") + "quit\n");
    Rewrite("plain.trn", "attached.trn", [](CMyView& page) {
        CHyperOb* box = nullptr;
        CLineOb* line = nullptr;
        for (INT_PTR i = 0; i < page.GetObjects().GetSize(); ++i) {
            CHyperOb* object = page.GetObjectAtIndex(i);
            line = line ? line : dynamic_cast<CLineOb*>(object);
            box = dynamic_cast<CLineOb*>(object) ? box : object;
        }
        ASSERT_TRUE(box && line);
        // The box's snap points are its four edge middles, ids 0 to 3 from the top round.
        const int end = line->m_ends.GetStartPoint().x > line->m_ends.GetEndPoint().x ? 0 : 1;
        line->m_ends.m_ends[end] = {box->Code, 3};
    });
    const std::string shot = Path("selected.png");
    Play("wait 300\n" + Menu(kNew) + "drop view 400 300 " + Path("attached.trn") + "\nwait 1000\n" +
         "click view 150 130\nwait 300\nsnapshot view " + shot + "\nanswer 7\nquit\n");
    const QImage selected(shot.c_str());
    ASSERT_FALSE(selected.isNull());
    const auto red = [&](int x, int y) { return e2e::RedRows(selected, QRect(x - 8, y - 8, 17, 17)); };
    EXPECT_GT(red(200, 130), 2) << "the attached end's handle is not marked";
    EXPECT_EQ(red(100, 130), 0) << "the free end's handle is marked";
}

// The check walks the page from the top: the two correct texts pass, the check stops at the
// unknown word of the last text, which the user then overtypes; the note's text goes through
// the Notes window, where the user takes the suggestion.
TEST_F(MainViewRoadTest, TheSpellingCheckWalksEveryTextOfThePageWithTheEnglishDictionary)
{
    const std::string script =
        "wait 300\n" + Menu(kNew) + Menu(CMyView::ToolText) +
        "drag view 100 300 300 340\nwait 200\ntype a smple text\nkey enter\nwait 200\n" + Menu(CMyView::ToolNote) +
        "click view 500 120\nwait 300\nclick dialog 40 40\ntype I recieve letters\nclick dialog 200 204\nwait 200\n" +
        Menu(CMyView::ToolText) +
        "drag view 100 200 300 240\nwait 200\ntype good morning\nkey enter\nwait 200\n" + Menu(CMyView::ToolText) +
        "drag view 100 100 300 140\nwait 200\ntype hello world\nkey enter\nwait 200\nclick view 500 450\n" +
        // Change each unknown word to the first suggestion: the note's, then the first text's.
        Menu(kSpellCheck) + "wait 500\n" + kSpellingChange + "wait 500\n" + kSpellingChange + "wait 500\n" +
        Save("checked.trn") + "quit\n";
    // The English dictionary that comes with the program; texts are checked by the page's check
    // only, not again after each edit.
    std::filesystem::create_directories(Path("config/Korvane"));
    std::ofstream(Path("config/Korvane/Vantrel Q8.ini")) << "[Settings]\nDictionary.CheckAfterUpdate=0\n";
    e2e::Run run = Play(script);
    EXPECT_EQ(Count(run.log, "box: Spelling check is complete."), 1u) << run.log;
    std::unique_ptr<CMyView> page = Read("checked.trn");
    std::vector<std::string> texts;
    CString note;
    for (INT_PTR i = 0; i < page->GetObjects().GetSize(); ++i) {
        CHyperOb* object = page->GetObjectAtIndex(i);
        if (auto* sticky = dynamic_cast<CStickyOb*>(object))
            note = sticky->GetNoteText();
        else if (auto* text = dynamic_cast<CTextOb*>(object))
            texts.push_back(static_cast<const char*>(text->Text));
    }
    std::sort(texts.begin(), texts.end());
    // Auto-correction starts each text with a capital.
    const std::vector<std::string> expected = {"A sample text", "Good morning", "Hello world"};
    EXPECT_EQ(texts, expected) << "the unknown word of the text was changed to the dictionary's suggestion";
    EXPECT_EQ(note.Find("recieve"), -1) << static_cast<const char*>(note);
    EXPECT_EQ(note.Left(2), CString("I ")) << static_cast<const char*>(note);
}

} // namespace

// F1 over an object opens the help page of the object's help context; over the page, the
// page's own context has no page of its own and the help opens at its contents.
TEST_F(MainViewRoadTest, FOneOverAnObjectOpensTheHelpPageOfItsContext)
{
    Play("wait 300\n" + Menu(kNew) + Menu(CMyView::ToolRectangle) + "drag view 100 100 300 200\nwait 200\n" +
         Save("plain.trn") + "quit\n");
    Rewrite("plain.trn", "helped.trn", [](CMyView& page) {
        page.GetObjectAtIndex(0)->HelpContextID = 4242;
        page.GetPageObject()->HelpContextID = 4243;
    });
    // The topic page of the context, among the help pages of a program folder of this test's own.
    const std::string program = e2e::OwnProgramFolder(home);
    std::ofstream(std::filesystem::path(program).parent_path() / "Help" / "4242.html")
        << "<html><head><title>Help on the labelled box</title></head><body>Box</body></html>\n";
    const e2e::Run run = e2e::RunVantrelCopy(program,
                                             "wait 300\n" + Menu(kNew) + "drop view 400 300 " + Path("helped.trn") +
                                                 "\nwait 500\nclick view 200 150\nwait 200\nkey f1\nwait 500\n"
                                                 "shown dialog 5 5\nclick view 500 400\nwait 200\nkey f1\nwait 500\n"
                                                 "shown dialog 5 5\nanswer 7\nquit\n",
                                             home, 120);
    EXPECT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(run.log.find("error"), std::string::npos) << run.log;
    const std::vector<std::string> shown = e2e::Logged(run.log, "shown: ");
    ASSERT_EQ(shown.size(), 2u) << run.log;
    EXPECT_EQ(shown[0].rfind("Help on the labelled box", 0), 0u) << shown[0];
    EXPECT_EQ(shown[1].find("labelled box"), std::string::npos) << "the page's context opened the contents: " << shown[1];
    EXPECT_EQ(run.log.find("box:"), std::string::npos) << run.log;
}

// A graphic shape drawn with the Graphic tool, its caption written in place, given snap points
// with texts, opens whole and is saved back byte for byte: the shape stays with its caption and
// draws its points.
TEST_F(MainViewRoadTest, AGraphicShapeWithSnapPointsOpensWholeAndSavesBackUnchanged)
{
    // OK in the Edit Bitmap dialog that the new shape opens keeps the shape without a picture;
    // it then takes the size of the missing-picture sign at its top left corner.
    Play("wait 300\n" + Menu(kNew) + Menu(CMyView::ToolGraphic) +
         "drag view 100 100 300 200\nwait 300\nclick dialog 334 21\nwait 300\nclick view 400 300\nwait 200\n" +
         "dblclick view 112 112\nwait 300\nkey ctrl+a\ntype Hello\nclick view 400 300\nwait 200\n" +
         "snapshot view " + Path("drawn.png") + "\n" + Save("drawn.trn") + "quit\n");
    CString caption;
    Rewrite("drawn.trn", "pointed.trn", [&caption](CMyView& page) {
        ASSERT_EQ(page.GetObjects().GetSize(), 1);
        auto* shape = dynamic_cast<CShapeOb*>(page.GetObjectAtIndex(0));
        ASSERT_NE(shape, nullptr) << page.GetObjectAtIndex(0)->GetRuntimeClass()->m_lpszClassName;
        caption = shape->Text;
        // The top middle with a text, the centre without.
        shape->m_ownSnapPoints.SetPositionMask(0x110);
        static_cast<CAnchorItemEx*>(shape->m_ownSnapPoints.GetList().GetAnchor(0))->m_text = "Top";
    });
    EXPECT_EQ(caption, CString("Hello")) << "the caption written in place";

    const e2e::Run run = Play("wait 300\nfile " + Path("pointed.trn") + "\n" + Menu(e2e::kOpen) + "wait 500\n" +
                              "snapshot view " + Path("pointed.png") + "\n" + Save("resaved.trn") + "quit\n");
    EXPECT_EQ(run.log.find("box:"), std::string::npos) << "the file opens without a complaint: " << run.log;
    const std::string given = e2e::Contents(Path("pointed.trn"));
    ASSERT_FALSE(given.empty());
    EXPECT_TRUE(e2e::Contents(Path("resaved.trn")) == given) << "the saved copy differs from the file opened";

    std::unique_ptr<CMyView> resaved = Read("resaved.trn");
    ASSERT_EQ(resaved->GetObjects().GetSize(), 1);
    auto* shape = dynamic_cast<CShapeOb*>(resaved->GetObjectAtIndex(0));
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->Text, caption);
    const CAnchorFmt& points = shape->GetSnapPoints(TRUE)->GetList();
    ASSERT_EQ(points.GetSize(), 2);
    EXPECT_EQ(static_cast<CAnchorItemEx*>(points.GetAnchor(0))->m_text, CString("Top"));

    // The point's text shows above the shape's top edge, where the drawn shape had none.
    const QImage drawn(Path("drawn.png").c_str()), pointed(Path("pointed.png").c_str());
    ASSERT_FALSE(drawn.isNull() || pointed.isNull());
    ASSERT_TRUE(e2e::BoxOf(drawn, e2e::kHandle).Empty()) << "the drawn shape was left selected";
    CRect rect;
    shape->GetRect(&rect, nullptr);
    const QRect top(rect.CenterPoint().x - 30, rect.top - 12, 60, 24);
    EXPECT_FALSE(Differences(drawn.copy(top), pointed.copy(top)).Empty()) << "no snap-point text on the shape";
}
