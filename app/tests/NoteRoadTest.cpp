// Notes and embedded objects end to end in the real program: a sticky note written in its
// dialog, a sound note recorded from the in-memory sound card, a rich-text note edited in
// Scribbet, and a file embedded as an OLE object, each saved and reopened.
#include "app/tests/Commands.h"
#include "app/tests/E2E.h"
#include "app/tests/RoadTest.h"
#include "app/tests/SavedPage.h"

#include "View/MyView.h"
#include "objects/kinds/HyperOleItem.h"
#include "objects/kinds/HyperOleOb.h"
#include "objects/kinds/RTFOb.h"
#include "objects/kinds/SoundOb.h"
#include "objects/kinds/StickyOb.h"

#include "platform/ui/tests/BmpBytes.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

using e2e::kNew, e2e::kOpen, e2e::kClose, e2e::kSaveAs, e2e::kRecord, e2e::kStop;

// Menu command sent right after Stop in the sound test, so the recording is played back before the
// page is saved.
constexpr int kPlay = 34050;

// Tests here set environment variables and may put their own folder first in PATH; TearDown takes
// both back so the next test starts without them.
class NoteRoadTest : public e2e::RoadTest {
protected:
    void SetUp() override
    {
        e2e::RoadTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
    }
    // Each variable any test here may set is removed, whether or not this test set it; PATH is put
    // back only when a test saved it into path first.
    void TearDown() override
    {
        for (const char* name : {"VANTREL_TEST_SOUND", "SCRIBBET_TEST_SCRIPT", "SCRIBBET_TEST_LOG", "TMPDIR"})
            unsetenv(name);
        if (!path.empty())
            setenv("PATH", path.c_str(), 1);
    }

    // One script line: Step("menu", 34050) gives "menu 34050\n".
    static std::string Step(const char* verb, int id) { return std::string(verb) + " " + std::to_string(id) + "\n"; }
    // The file line names the document's path ahead of the Save As command that takes it, the same
    // order Reopen uses before Open.
    std::string SaveAs(const char* name) const { return "file " + Path(name) + "\n" + Step("menu", kSaveAs); }
    // Closes the document and opens the saved file again; each test then saves this reopened copy
    // under a second name, so the checks on both files show what survives the round trip.
    std::string Reopen(const char* name) const
    {
        return Step("menu", kClose) + "file " + Path(name) + "\n" + Step("menu", kOpen) + "wait 300\n";
    }

    // The one object of a saved page, of the kind asked for.
    template <class Kind>
    std::unique_ptr<CMyView> ReadOnly(const char* name, Kind** object)
    {
        // The reader owns the objects it reads, so it is returned even on failure and the caller
        // keeps it alive for as long as it uses *object.
        auto reader = std::make_unique<CMyView>();
        *object = nullptr;
        // *object stays null when the file cannot be read, when it holds anything but exactly one
        // object, or, through the dynamic_cast, when that one object is not a Kind.
        if (!e2e::ReadSavedPage(Path(name), *reader) || reader->GetObjects().GetSize() != 1)
            return reader;
        *object = dynamic_cast<Kind*>(reader->GetObjectAtIndex(0));
        return reader;
    }

    // PATH as it was before a test put its own bin folder first; empty when no test changed it,
    // and then TearDown leaves PATH alone.
    std::string path;
};

TEST_F(NoteRoadTest, AStickyNoteKeepsTheTextWrittenInItsDialog)
{
    // Fresh settings: the dialog's spelling finds the dictionary the program comes with.
    std::string script = "wait 300\n" + Step("menu", kNew) + Step("menu", CMyView::ToolNote) +
                         "click view 120 120\nwait 300\nclick dialog 40 40\n"
                         "type first line\nkey enter\ntype second line\n"
                         // The OK button of the note dialog.
                         "click dialog 200 204\nwait 200\n" +
                         SaveAs("note.trn") + Reopen("note.trn") + SaveAs("note-reopened.trn") + "quit\n";
    e2e::Run run = e2e::RunVantrel(script, home);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    // A log line starting with "box:" reports a message the program showed, and none is expected
    // here.
    EXPECT_EQ(run.log.find("box:"), std::string::npos) << run.log;
    for (const char* file : {"note.trn", "note-reopened.trn"}) {
        CStickyOb* note = nullptr;
        auto page = ReadOnly(file, &note);
        ASSERT_NE(note, nullptr) << file;
        // The runtime class name is checked as well as the C++ type: it is CStickyGen, not the
        // type's own name.
        EXPECT_STREQ(note->GetRuntimeClass()->m_lpszClassName, "CStickyGen");
        CString text = note->GetNoteText();
        // Carriage returns are dropped so that "\r\n" and "\n" line ends compare the same.
        text.Replace("\r", "");
        EXPECT_EQ(text, CString("First line\nsecond line")) << file << ": the sentence start is capitalised as typed";
        CRect rect;
        note->GetRect(&rect, nullptr);
        // The note is placed as a 16 by 14 rectangle, both before and after the round trip.
        EXPECT_EQ(rect.Size(), CSize(16, 14)) << file;
    }
}

TEST_F(NoteRoadTest, ASoundNoteRecordsPlaysAndKeepsItsSamples)
{
    // Switches the program to the in-memory sound card, whose recording the checks below compare
    // with a fixed sine wave; TearDown removes the variable again.
    setenv("VANTREL_TEST_SOUND", "1", 1);
    std::string script = "wait 300\n" + Step("menu", kNew) + Step("menu", CMyView::ToolSoundNote) +
                         "click view 120 120\nwait 300\n" + Step("menu", kRecord) + "wait 700\n" +
                         Step("menu", kStop) + "wait 300\n" + Step("menu", kPlay) + "wait 500\n" +
                         SaveAs("sound.trn") + Reopen("sound.trn") + SaveAs("sound-reopened.trn") + "quit\n";
    e2e::Run run = e2e::RunVantrel(script, home);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(run.log.find("box:"), std::string::npos) << run.log;
    for (const char* file : {"sound.trn", "sound-reopened.trn"}) {
        CSoundOb* note = nullptr;
        auto page = ReadOnly(file, &note);
        ASSERT_NE(note, nullptr) << file;
        const CWave& wave = note->GetWave();
        // 22050 frames: one second at the 22050 frames per second that the expected sine below
        // assumes.
        ASSERT_EQ(wave.GetFrameCount(), 22050u) << file;
        EXPECT_EQ(wave.GetFormat().nChannels, 2) << file;
        // Every 997th frame is checked, 23 frames from 0 to 21934, spread over the whole second
        // rather than one stretch of it.
        for (DWORD i = 0; i < wave.GetFrameCount(); i += 997) {
            short left = 0;
            // A frame is 4 bytes, two 16-bit channels with the left first, so frame i's left
            // sample starts at byte i * 4.
            std::memcpy(&left, wave.GetData() + i * 4, 2);
            // A 440 Hz sine of amplitude 12000, truncated toward zero by the short conversion; at
            // frame 0 it is 0, and the comparison is exact, so the recording must hold these very
            // values.
            EXPECT_EQ(left, short(12000 * std::sin(2 * M_PI * 440 * i / 22050.0))) << file << " frame " << i;
        }
    }
}

TEST_F(NoteRoadTest, ARichTextNoteIsEditedInScribbetAndReadBack)
{
    // Scribbet's own steps: type into its edit, then Save.
    std::ofstream(Path("scribbet.txt")) << "wait 500\nclick main 60 60\ntype edited text\nclick main 232 239\n";
    setenv("SCRIBBET_TEST_SCRIPT", Path("scribbet.txt").c_str(), 1);
    setenv("SCRIBBET_TEST_LOG", Path("scribbet-log.txt").c_str(), 1);
    // TMPDIR points at the test's home, so the temporary file made for Scribbet lands where the
    // check below looks for it.
    setenv("TMPDIR", home.c_str(), 1);
    // The long wait leaves Scribbet time to run its own script and save before the page is saved.
    std::string script = "wait 300\n" + Step("menu", kNew) + Step("menu", CMyView::ToolRTFNote) +
                         "click view 120 120\nwait 12000\n" + SaveAs("rtf.trn") + Reopen("rtf.trn") +
                         SaveAs("rtf-reopened.trn") + "quit\n";
    e2e::Run run = e2e::RunVantrel(script, home);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(run.log.find("box:"), std::string::npos) << run.log;
    EXPECT_FALSE(std::filesystem::exists(Path("Vantrelobject1"))) << "the temporary file is deleted";
    for (const char* file : {"rtf.trn", "rtf-reopened.trn"}) {
        CRTFOb* note = nullptr;
        auto page = ReadOnly(file, &note);
        ASSERT_NE(note, nullptr) << file;
        CString rich = note->GetRichText();
        // Rich text opens with the RTF group, e.g. "{\rtf1...", and the edited words must sit
        // somewhere inside it.
        EXPECT_EQ(rich.Left(5), CString("{\\rtf")) << file;
        EXPECT_GE(rich.Find("edited text"), 0) << file << ": " << LPCTSTR(rich);
    }
}

TEST_F(NoteRoadTest, AnEmbeddedFileShowsItsPictureOpensWithTheDesktopAndIsKept)
{
    // A 40 by 30 solid red bitmap; its bytes are compared later with what the saved object holds.
    const std::vector<BYTE> picture = SolidBmp(40, 30, RGB(255, 0, 0));
    std::ofstream(Path("red.bmp"), std::ios::binary).write(reinterpret_cast<const char*>(picture.data()),
                                                          std::streamsize(picture.size()));
    // The desktop's handler, standing in: it notes what it was asked to open.
    std::filesystem::create_directories(Path("bin"));
    // A shell script named xdg-open that appends its first argument to opened.txt, so the double
    // click's request can be read back.
    std::ofstream(Path("bin/xdg-open")) << "#!/bin/sh\necho \"$1\" >> " << Path("opened.txt") << "\n";
    // owner_all includes the execute bit the script needs to run.
    std::filesystem::permissions(Path("bin/xdg-open"), std::filesystem::perms::owner_all);
    // Saved for TearDown, which restores it.
    path = std::getenv("PATH");
    // bin goes first, so this xdg-open is found before any installed one.
    setenv("PATH", (Path("bin") + ":" + path).c_str(), 1);

    // The file line gives the path the OLE tool embeds when the view is clicked; the screenshot is
    // taken before the double click opens the file.
    std::string script = "wait 300\n" + Step("menu", kNew) + "file " + Path("red.bmp") + "\n" +
                         Step("menu", CMyView::ToolOleObject) + "click view 100 100\nwait 300\n" +
                         "screenshot " + Path("ole.png") + "\ndblclick view 105 85\nwait 1500\n" + SaveAs("ole.trn") +
                         Reopen("ole.trn") + SaveAs("ole-reopened.trn") + "quit\n";
    e2e::Run run = e2e::RunVantrel(script, home);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(run.log.find("box:"), std::string::npos) << run.log;

    QImage shot(QString::fromStdString(Path("ole.png")));
    int red = 0;
    // Counts the pixels whose colour, with alpha masked off, is pure red.
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            red += (shot.pixel(x, y) & 0xFFFFFF) == 0xFF0000;
    // 600 is half of the picture's 1200 pixels, so a preview showing at least half of it passes.
    EXPECT_GE(red, 30 * 20) << "the preview of the picture";

    std::ifstream opened(Path("opened.txt"));
    std::string first;
    std::getline(opened, first);
    // Only the first line the handler wrote is checked, and it must name the embedded file.
    EXPECT_NE(first.find("red.bmp"), std::string::npos) << first;

    for (const char* file : {"ole.trn", "ole-reopened.trn"}) {
        CHyperOleOb* object = nullptr;
        auto page = ReadOnly(file, &object);
        ASSERT_NE(object, nullptr) << file;
        ASSERT_NE(object->GetOleItem(), nullptr) << file;
        // The stored bytes equal the bitmap written above, unchanged through save and reopen.
        EXPECT_EQ(object->GetOleItem()->GetFileData(), picture) << file;
        // Only the last seven characters are compared, so a folder in front of the name is
        // allowed.
        EXPECT_EQ(object->GetOleItem()->GetFileName().Right(7), CString("red.bmp")) << file;
    }
}

}  // namespace
