// The container played into the real program: text and a picture that another program put on
// the clipboard are pasted as a text and a bitmap object and copied on into a second document;
// a file is embedded with Insert Object and opened with a double click by the desktop's
// handler; and an Alt-drag takes a rectangle from one document window into the other.
#include "app/tests/Commands.h"
#include "app/tests/E2E.h"
#include "app/tests/PixelBox.h"
#include "app/tests/RoadTest.h"
#include "app/tests/SavedPage.h"

#include "View/HyperOleView.h"
#include "View/MyView.h"
#include "objects/HyperOb.h"
#include "objects/kinds/BitmapOb.h"
#include "objects/kinds/HyperOleItem.h"
#include "objects/kinds/HyperOleOb.h"
#include "platform/ole/OleVerbMenu.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using e2e::kNew, e2e::kCopy, e2e::Menu, e2e::Count;

// Menu command ids that the scripts send in menu steps.
constexpr int kEditView = 60415;
constexpr int kPaste = 57637, kSaveAll = 33854, kTileHorizontally = 57651;

// A 24-bit picture of width x height pixels, all one colour, as a .bmp file.
void WriteBmp(const std::string& path, int width, int height)
{
    // BMP rows are padded to a multiple of 4 bytes: width 8 gives 24 bytes, width 5 gives 15
    // rounded up to 16.
    const int stride = (width * 3 + 3) / 4 * 4;
    // For picture.bmp, 8 by 6, this is 24 * 6 = 144 bytes.
    const uint32_t pixels = static_cast<uint32_t>(stride * height);
    // A 14-byte file header and a 40-byte info header come first; the fields that are not set
    // below, such as compression, stay zero.
    std::vector<uint8_t> file(54 + pixels, 0);
    // Writes a value little-endian, lowest byte first, as BMP headers store numbers.
    auto put32 = [&file](size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i)
            file[at + i] = static_cast<uint8_t>(value >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    // Total file size, 54 + 144 = 198 for the 8 by 6 picture.
    put32(2, static_cast<uint32_t>(file.size()));
    // Offset of the pixels, right after the two headers.
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(width));
    // A positive height stores rows bottom-up, which changes nothing here since every row is the
    // same.
    put32(22, static_cast<uint32_t>(height));
    // One colour plane and 24 bits per pixel, at offsets 26 and 28.
    file[26] = 1;
    file[28] = 24;
    put32(34, pixels);
    // Every pixel byte and padding byte is 0xC0, so each pixel is the same grey.
    for (size_t i = 54; i < file.size(); ++i)
        file[i] = 0xC0;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                                 static_cast<std::streamsize>(file.size()));
}

// The objects of a saved page, read back with the program's own reader.
struct OlePage {
    // reader is declared before read, so it already exists when read's initializer fills it;
    // objects returned by Find and FindClass belong to it and live as long as the OlePage.
    std::unique_ptr<CMyView> reader = std::make_unique<CMyView>();
    // False when ReadSavedPage failed.
    bool read = false;

    explicit OlePage(const std::string& path) : read(e2e::ReadSavedPage(path, *reader)) { }
    int Count() const { return static_cast<int>(reader->GetObjects().GetSize()); }
    template <class Kind>
    Kind* Find() const
    {
        // Returns the first object of that kind, or nullptr; Find<CHyperOb>() thus returns the
        // first object of any kind.
        for (int i = 0; i < Count(); ++i)
            if (auto* object = dynamic_cast<Kind*>(reader->GetObjectAtIndex(i)))
                return object;
        return nullptr;
    }
    CHyperOb* FindClass(const char* className) const
    {
        // Matches the runtime class name exactly, e.g. "CTextGen", for kinds whose type is not
        // included here.
        for (int i = 0; i < Count(); ++i)
            if (CString(reader->GetObjectAtIndex(i)->GetRuntimeClass()->m_lpszClassName) == className)
                return reader->GetObjectAtIndex(i);
        return nullptr;
    }
};

class OleRoadTest : public e2e::RoadTest {
protected:
    // PATH is restored before the base TearDown runs, and only when InstallDesktopHandler saved
    // it.
    void TearDown() override
    {
        if (!m_path.empty())
            setenv("PATH", m_path.c_str(), 1);
        e2e::RoadTest::TearDown();
    }

    // The desktop's handler is a script that notes what it was asked to open.
    void InstallDesktopHandler()
    {
        std::filesystem::create_directories(Path("bin"));
        const std::string handler = Path("bin/xdg-open");
        std::ofstream(handler) << "#!/bin/sh\necho \"$1\" >> " << Path("opened.txt") << "\n";
        // owner_all includes the execute bit the script needs.
        std::filesystem::permissions(handler, std::filesystem::perms::owner_all);
        // Falls back to /usr/bin:/bin when PATH is unset, so the new PATH still holds the usual
        // folders after bin.
        m_path = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
        setenv("PATH", (Path("bin") + ":" + m_path).c_str(), 1);
    }

    // PATH from before InstallDesktopHandler; empty when that was never called.
    std::string m_path;
};

TEST_F(OleRoadTest, TextAndPicturesOfOtherProgramsAndEmbeddedFilesComeOnThePage)
{
    // An 8 by 6 grey picture for clipimage to put on the clipboard.
    WriteBmp(Path("picture.bmp"), 8, 6);
    std::ofstream(Path("note.txt")) << "a note kept in the page";
    InstallDesktopHandler();
    // cliptext and clipimage fill the clipboard as another program would, and each is pasted at
    // once; ctrl+a then selects both for Copy into a new document; a third document embeds
    // note.txt, which the double click at (20, 20) opens.
    const std::string script =
        "wait 300\n" + Menu(kNew, 150) + "cliptext Hello from elsewhere\n" + Menu(kPaste, 150) +
        "clipimage " + Path("picture.bmp") + "\n" + Menu(kPaste, 150) + Save("pasted.trn") + "wait 150\n" +
        // Both go on into a second document in the program's own format.
        "key ctrl+a\nwait 100\n" + Menu(kCopy, 150) + Menu(kNew, 150) + "wait 200\n" + Menu(kPaste, 150) +
        Save("copied.trn") + "wait 150\n" + Menu(kNew, 150) + "wait 200\nfile " + Path("note.txt") + "\n" +
        Menu(CHyperOleView::CmdInsertObject, 150) + "dblclick view 20 20\nwait 1000\n" +
        Save("embedded.trn") + "wait 150\nquit\n";
    e2e::Run run = e2e::RunVantrel(script, home);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    // No line of the log may contain "error".
    EXPECT_EQ(run.log.find("error"), std::string::npos) << run.log;

    for (const char* name : {"pasted.trn", "copied.trn"}) {
        OlePage page(Path(name));
        ASSERT_TRUE(page.read) << name << "\n" << run.log;
        // Exactly two objects per page: the pasted text and the pasted picture.
        EXPECT_EQ(page.Count(), 2) << name;
        CHyperOb* text = page.FindClass("CTextGen");
        ASSERT_NE(text, nullptr) << name;
        CString words;
        text->GetText(words);
        EXPECT_EQ(words, "Hello from elsewhere") << name;
        auto* bitmap = page.Find<CBitmapOb>();
        ASSERT_NE(bitmap, nullptr) << name;
        // The bitmap keeps WriteBmp's 8 by 6 size through paste, copy and save.
        EXPECT_EQ(bitmap->GetPicture().GetDimensions(), CSize(8, 6)) << name;
    }

    OlePage embedded(Path("embedded.trn"));
    ASSERT_TRUE(embedded.read) << run.log;
    auto* object = embedded.Find<CHyperOleOb>();
    ASSERT_NE(object, nullptr) << run.log;
    ASSERT_NE(object->GetOleItem(), nullptr);
    // The stored name is the bare file name, with no folder.
    EXPECT_EQ(object->GetOleItem()->GetFileName(), "note.txt");
    const std::vector<BYTE>& data = object->GetOleItem()->GetFileData();
    EXPECT_EQ(std::string(data.begin(), data.end()), "a note kept in the page");
    std::ifstream opened(Path("opened.txt"));
    // Reads opened.txt whole, every request the handler noted.
    const std::string asked((std::istreambuf_iterator<char>(opened)), {});
    EXPECT_NE(asked.find("note.txt"), std::string::npos) << "the double click opens the file: " << asked << run.log;
}

// The second window lies below the first once they are tiled: the drag goes up into it.
TEST_F(OleRoadTest, AnAltDragMovesTheSelectionIntoAnotherDocumentWindow)
{
    // Two new documents are tiled and a rectangle is drawn in the active one, then dragged with
    // Alt from its middle (150, 70) to y -120, above the view and into the other window.
    const std::string script = "wait 300\n" + Menu(kNew, 150) + Menu(kNew, 150) +
                               Menu(kTileHorizontally, 150) +
                               Menu(CMyView::ToolRectangle, 150) + "drag view 100 40 200 100\nwait 150\n" +
                               "drag view 150 70 150 -120 alt\nwait 300\n" + "screenshot " + Path("tiled.png") +
                               "\nfile " + Path("first.trn") + "\nfile " + Path("second.trn") + "\n" +
                               Menu(kSaveAll, 150) + "wait 300\nquit\n";
    // Save All takes the two file lines in turn; the checks below expect first.trn to hold the
    // upper window's document and second.trn the lower one's.
    e2e::Run run = e2e::RunVantrel(script, home);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(run.log.find("error"), std::string::npos) << run.log;
    OlePage first(Path("first.trn"));
    OlePage second(Path("second.trn"));
    ASSERT_TRUE(first.read) << run.log;
    ASSERT_TRUE(second.read) << run.log;
    EXPECT_EQ(first.Count(), 1) << "the rectangle arrived in the upper window";
    EXPECT_EQ(second.Count(), 0) << "and left the lower one";
    ASSERT_NE(first.Find<CHyperOb>(), nullptr);
    CRect rect;
    first.Find<CHyperOb>()->GetRect(&rect, nullptr);
    // The rectangle keeps the 100 by 60 size of its drag from (100, 40) to (200, 100).
    EXPECT_EQ(rect.Size(), CSize(100, 60));
}

// The embedded file sits at the page's top left, 100 x 67 units, in both modes.
TEST_F(OleRoadTest, ARightClickOffersTheVerbsAndRunModeFramesTheClickedObject)
{
    std::ofstream(Path("note.txt")) << "a note kept in the page";
    InstallDesktopHandler();
    // The pick line names the menu item to choose once the right click opens the verb menu.
    const std::string openVerb = "pick " + std::to_string(ID_OLE_VERB_FIRST) + "\nrclick view 40 40\nwait 500\n";
    // The verb runs once in edit mode; kEditView then switches to run mode, where a click on the
    // object is shot framed, a click off it is shot plain, and the verb runs again.
    const std::string script = "wait 300\n" + Menu(kNew, 150) + "wait 200\nfile " + Path("note.txt") + "\n" +
                               Menu(CHyperOleView::CmdInsertObject, 150) + openVerb + Menu(kEditView, 150) +
                               "click view 40 40\nwait 300\nsnapshot view " + Path("framed.png") +
                               "\nclick view 400 300\nwait 300\nsnapshot view " + Path("plain.png") + "\n" +
                               openVerb + "answer 7\nquit\n";
    const e2e::Run run = Play(script);
    // Two picks of the Open verb, one from each mode's menu.
    EXPECT_EQ(Count(run.log, "picked: Open "), 2u) << "the verb menu offered the verb twice: " << run.log;

    std::ifstream opened(Path("opened.txt"));
    const std::string asked((std::istreambuf_iterator<char>(opened)), {});
    // opened.txt gets one line per request, so two lines mean the verb ran both times.
    EXPECT_EQ(std::count(asked.begin(), asked.end(), '\n'), 2) << "the verb ran from both modes' menus: " << asked;
    EXPECT_NE(asked.find("note.txt"), std::string::npos) << asked;
    const QImage framed(QString::fromStdString(Path("framed.png")));
    const QImage plain(QString::fromStdString(Path("plain.png")));
    ASSERT_FALSE(framed.isNull());
    ASSERT_EQ(framed.size(), plain.size());
    // The box around every pixel that differs between the two shots, which is the frame alone.
    const e2e::PixelBox frame = e2e::Differences(framed, plain);
    ASSERT_FALSE(frame.Empty()) << "the clicked object shows its frame";
    // Width and height count both edge pixels, hence the + 1: 100 by 67, the object's size given
    // above the test.
    EXPECT_EQ(frame.right - frame.left + 1, 100);
    EXPECT_EQ(frame.bottom - frame.top + 1, 67);
    const QPoint inside = frame.Centre();
    // On the frame's left edge, at the centre's height, the pixel is black: white turned by
    // inversion.
    EXPECT_EQ(framed.pixel(frame.left, inside.y()), qRgb(0, 0, 0)) << "white inverted along the edge";
    EXPECT_EQ(framed.pixel(inside), plain.pixel(inside)) << "inside the frame nothing changes";
}

TEST_F(OleRoadTest, BackInEditModeTheObjectClickedInRunModeShowsNoHandles)
{
    std::ofstream(Path("note.txt")) << "a note kept in the page";
    InstallDesktopHandler();
    const std::string script = "wait 300\n" + Menu(kNew, 150) + "wait 200\nfile " + Path("note.txt") + "\n" +
                               Menu(CHyperOleView::CmdInsertObject, 150) + "snapshot view " +
                               Path("inserted.png") + "\n" +
                               Menu(kEditView, 150) + "pick " + std::to_string(ID_OLE_VERB_FIRST) +
                               "\nrclick view 40 40\nwait 500\n" + Menu(kEditView, 150) +
                               "wait 300\nsnapshot view " + Path("edit.png") + "\nanswer 7\nquit\n";
    Play(script);
    const QImage inserted(QString::fromStdString(Path("inserted.png")));
    const QImage edit(QString::fromStdString(Path("edit.png")));
    ASSERT_FALSE(inserted.isNull());
    ASSERT_FALSE(edit.isNull());
    // Cyan marks selection handles in these shots, as the first assertion shows on the newly
    // inserted, selected object.
    constexpr QRgb handle = qRgb(0, 255, 255);
    ASSERT_FALSE(e2e::BoxOf(inserted, handle).Empty()) << "the new object is selected";
    // After the switch to run mode, the verb, and the switch back to edit mode, no cyan or green
    // handle pixels remain.
    EXPECT_TRUE(e2e::BoxOf(edit, handle).Empty()) << "nothing is selected after run mode";
    EXPECT_TRUE(e2e::BoxOf(edit, qRgb(0, 255, 0)).Empty()) << "nothing is selected after run mode";
}

} // namespace
