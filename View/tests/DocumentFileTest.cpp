// The document file from its first byte to its last, saving safely, titles, the recent-file
// list, temporary copies, run mode, and files that cannot be read.
#include "DocumentBytes.h"
#include "ViewTestKit.h"

#include "View/DocumentRules.h"
#include "View/Thumbnail.h"
#include "imaging/Dib.h"
#include "objects/HyperFrameOb.h"
#include "objects/HyperViewOb.h"
#include "objects/ViewSettings.h"
#include "platform/core/File.h"
#include "platform/core/MemFile.h"
#include "platform/ole/OleInit.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/TestHook.h"

#include <cerrno>
#include <fstream>
#include <memory>

namespace {

// Sends id's update-command-UI query through the target's command routing, as the framework does
// before it shows a menu, and returns the recorder so a test can read what the handlers set on it,
// such as enabled.
UpdateRecorder Update(CCmdTarget* target, UINT id)
{
    UpdateRecorder ui;
    ui.m_nID = id;
    target->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr);
    return ui;
}

// Each test starts with a new untitled document whose frame object is titled "Week". Its page
// holds two swatches: red "Bottom", added first, and blue "Top" over it. The document is marked
// modified, so a save has something to write.
class DocumentFileTest : public ViewAppTest {
protected:
    void SetUp() override
    {
        ViewAppTest::SetUp();
        document = NewDocument();
        ASSERT_NE(document, nullptr);
        view = ViewOf(document);
        frame = FrameOf(document);
        // The document's title follows this frame object title, so each file and title check below
        // expects "Week".
        frame->GetFrameObject()->Title = "Week";
        // Bottom is added first, but the saved file lists objects from the top of the stacking
        // order down, so Top's record comes before Bottom's.
        bottom = AddSwatch(*view, {10, 20, 110, 70}, RGB(255, 0, 0), "Bottom");
        top = AddSwatch(*view, {40, 30, 90, 120}, RGB(0, 0, 255), "Top");
        document->SetModifiedFlag();
    }
    void TearDown() override
    {
        // The write fault and the thumbnail switch are global, so they are reset here; otherwise a
        // failing test would carry them into the next one.
        AfxSetFileWriteFault(nullptr);
        GetViewSettings().m_thumbnailSwitch = 0;
        ViewAppTest::TearDown();
    }

    // Saves through DoSave under name in the test folder. A failure is recorded without stopping
    // the test, and the full path is returned so the bytes can be read back.
    std::string SaveAs(const char* name)
    {
        const std::string path = PathOf(name);
        EXPECT_TRUE(document->DoSave(path.c_str()));
        return path;
    }

    CMyDoc* document = nullptr;
    CTestPageView* view = nullptr;
    CMyFrame* frame = nullptr;
    CSwatchOb* bottom = nullptr;
    CSwatchOb* top = nullptr;
};

// The program does not end while a document is open: each one holds it until it closes.
TEST_F(DocumentFileTest, OpenDocumentsHoldTheProgram)
{
    // A second document opens beside the fixture's, so two documents hold the program at once.
    CMyDoc* second = NewDocument();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(AfxOleCanExitApp());
    second->OnCloseDocument();
    EXPECT_FALSE(AfxOleCanExitApp()) << "the first document still holds it";
    // Closes everything without asking. The fixture's pointer is cleared because the document it
    // named no longer exists.
    m_app->CloseAllDocuments(FALSE);
    document = nullptr;
    EXPECT_TRUE(AfxOleCanExitApp());
}

TEST_F(DocumentFileTest, TheFileIsTheFrameRecordThenThePageRecord)
{
    // The archive numbers classes and objects as it meets them: the frame object's class is 1, the
    // frame object 2, CSwatchOb 3 and Top 4. Bottom therefore names its class as 0x8000 plus 3,
    // and CHyperViewOb, met last, is written as a new class.
    const Bytes expected = Concat({
        ShortString("Week"),                              // frame title
        NewClass("CGenFrameOb", 0), Stored(*frame->GetFrameObject()), // the program frame's kind
        Dword(0xBACDCD01), ShortString(""),               // page record, version 1
        Dword(6), Word(0), Dword(0x000A000A),             // grid and snap, grid step 10 x 10
        Dword(10), Dword(10), Dword(10), Dword(10),       // margins
        Bytes(16 * 4, 0),                                 // custom colours
        Word(2),                                          // two objects
        Dword(0), NewClass("CSwatchOb", 1), Stored(*top), // the top of the stacking order first
        Dword(0), Word(0x8003), Stored(*bottom),          // class index 3: the frame object's class is 1
        Dword(0), NewClass("CHyperViewOb", 0), Stored(*view->GetPageObject()),
    });
    EXPECT_EQ(ReadFileBytes(SaveAs("week.trn")), expected);
}

TEST_F(DocumentFileTest, ASavedDocumentOpensWithItsPage)
{
    // An unusual scroll width shows that the page object's own fields survive the round trip, not
    // only the objects on the page.
    view->GetPageObject()->SetScrollWidth(777);
    const std::string path = SaveAs("week.trn");
    document->OnCloseDocument();
    auto* reopened = static_cast<CMyDoc*>(m_app->OpenDocumentFile(path.c_str()));
    ASSERT_NE(reopened, nullptr);
    CTestPageView* loaded = ViewOf(reopened);
    ASSERT_EQ(loaded->GetObjectCount(), 2);
    EXPECT_EQ(loaded->GetObjectAtIndex(0)->Code, "Top");
    EXPECT_EQ(loaded->GetObjectAtIndex(1)->Code, "Bottom");
    EXPECT_EQ(loaded->GetPageObject()->GetScrollWidth(), 777);
    EXPECT_EQ(FrameOf(reopened)->GetFrameObject()->Title, "Week");
    EXPECT_EQ(reopened->GetTitle(), "Week");
    EXPECT_EQ(reopened->GetPathName(), path.c_str());
    EXPECT_FALSE(reopened->IsModified());
    // The page record comes back byte for byte.
    ASSERT_TRUE(reopened->DoSave(PathOf("again.trn").c_str()));
    // The frame record in front differs in position only by what precedes it, so both files are
    // compared from the page record's tag to their end.
    const Bytes pageTag = Dword(0xBACDCD01);
    auto pageRecord = [&](const Bytes& file) {
        return Bytes(std::search(file.begin(), file.end(), pageTag.begin(), pageTag.end()), file.end());
    };
    EXPECT_EQ(pageRecord(ReadFileBytes(PathOf("again.trn"))), pageRecord(ReadFileBytes(path)));
}

// The records are read from the file as they are parsed: no copy of the whole file is held
// beside the objects it makes.
TEST_F(DocumentFileTest, AStoredDocumentIsReadStraightFromItsFile)
{
    const std::string path = SaveAs("week.trn");
    const Bytes stored = ReadFileBytes(path);
    CFileException error;
    std::unique_ptr<CFile> reading(document->GetFile(path.c_str(), CFile::modeRead, &error));
    ASSERT_NE(reading, nullptr);
    // GetFile must hand back the file itself, not a memory file holding a copy of its bytes.
    EXPECT_EQ(dynamic_cast<CMemFile*>(reading.get()), nullptr);
    // One byte more than the file holds is requested, so the count returned proves the read stops
    // at the file's end. The spare byte is dropped before the comparison.
    Bytes read(stored.size() + 1);
    ASSERT_EQ(reading->Read(read.data(), static_cast<UINT>(read.size())), stored.size());
    read.pop_back();
    EXPECT_EQ(read, stored);
}

TEST_F(DocumentFileTest, AOneViewDocumentEndsWithItsThumbnailWhenAsked)
{
    // The same document is saved without and then with the thumbnail switch, so the second file
    // must be the first with a trailer appended.
    const Bytes plain = ReadFileBytes(SaveAs("plain.trn"));
    GetViewSettings().m_thumbnailSwitch = 1;
    const Bytes withThumbnail = ReadFileBytes(SaveAs("thumb.trn"));
    ASSERT_GT(withThumbnail.size(), plain.size() + 8);
    EXPECT_EQ(Bytes(withThumbnail.begin(), withThumbnail.begin() + static_cast<long>(plain.size())), plain);
    const Bytes trailer(withThumbnail.begin() + static_cast<long>(plain.size()), withThumbnail.end());
    // The trailer's last eight bytes are the picture record's length and a closing mark.
    // Everything before those eight bytes is the picture record.
    const size_t length = trailer.size() - 8;
    EXPECT_EQ(Bytes(trailer.end() - 8, trailer.end()), Concat({Dword(static_cast<uint32_t>(length)), Dword(0xA2DF9B33)}));
    const Bytes dibRecord(trailer.begin(), trailer.begin() + static_cast<long>(length));
    // The record opens with a two-byte word and then a length that counts only what follows those
    // six bytes.
    EXPECT_EQ(Bytes(dibRecord.begin(), dibRecord.begin() + 6), Concat({Word(0x4142), Dword(static_cast<uint32_t>(length - 6))}));
    CDib picture;
    LoadBytes(dibRecord, [&](CArchive& ar) { picture.Serialize(ar); });
    // The thumbnail is 4 bits per pixel at 650 x 800 pixels, whatever the page's window size.
    EXPECT_EQ(picture.GetBitCount(), 4u);
    EXPECT_EQ(picture.GetDimensions(), CSize(650, 800));
    // Packed as run lengths (the header's compression field), far below the 260,000 bytes of
    // plain rows, and read back by the picture decoder as the page was drawn.
    EXPECT_EQ(Bytes(dibRecord.begin() + 6 + 14 + 16, dibRecord.begin() + 6 + 14 + 20), Dword(BI_RLE4));
    EXPECT_TRUE(picture.UsesCompression());
    // A tenth of the plain size is 650 * 800 / 2 / 10 = 26,000 bytes; the packed record must stay
    // under that.
    EXPECT_LT(length, 650u * 800u / 2u / 10u);
    // The picture is drawn into a screen-compatible 650 x 800 bitmap so that single pixels can be
    // sampled.
    CDC screen;
    screen.Attach(::GetDC(nullptr));
    CDC drawn;
    drawn.CreateCompatibleDC(&screen);
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 650, 800));
    CBitmap* old = drawn.SelectObject(&bitmap);
    ASSERT_TRUE(picture.Draw(&drawn, 0, 0));
    // (15,25) lies only in Bottom (x 10..110, y 20..70). (60,60) lies in both swatches and must
    // show Top. (100,100) is past Top's right edge of 90 and below Bottom's bottom edge of 70, so
    // it samples the page like (600,700).
    EXPECT_EQ(drawn.GetPixel(15, 25), RGB(255, 0, 0)) << "the bottom swatch";
    EXPECT_EQ(drawn.GetPixel(60, 60), RGB(0, 0, 255)) << "the top swatch over it";
    EXPECT_EQ(drawn.GetPixel(100, 100), drawn.GetPixel(600, 700)) << "the page around them";
    EXPECT_NE(drawn.GetPixel(100, 100), RGB(0, 0, 255));
    drawn.SelectObject(old);
    ::ReleaseDC(nullptr, screen.Detach());
}

// Files saved before thumbnails were packed end with plain rows; both kinds open as their page.
TEST_F(DocumentFileTest, ADocumentEndingWithAThumbnailOpensWithItsOnePage)
{
    // An older-style file is built by hand. It holds the plain save, then a record of unpacked
    // 4-bit rows taken from a 65 x 80 bitmap, then that record's length and the same closing mark
    // the packed save ends with.
    const Bytes plain = ReadFileBytes(SaveAs("plain.trn"));
    GetViewSettings().m_thumbnailSwitch = 1;
    const std::string packed = SaveAs("packed.trn");
    GetViewSettings().m_thumbnailSwitch = 0;
    CDC screen;
    screen.Attach(::GetDC(nullptr));
    CDC memory;
    memory.CreateCompatibleDC(&screen);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, 65, 80);
    CBitmap* old = memory.SelectObject(&bitmap);
    // The rows are taken while the bitmap is still selected; only then does the DC get its old
    // bitmap back.
    CDib rows(&memory, 4, FALSE);
    memory.SelectObject(old);
    ::ReleaseDC(nullptr, screen.Detach());
    ASSERT_FALSE(rows.UsesCompression());
    const Bytes record = StoreBytes([&](CArchive& ar) { rows.Serialize(ar); });
    const std::string older = PathOf("older.trn");
    WriteFileBytes(older, Concat({plain, record, Dword(static_cast<uint32_t>(record.size())), Dword(0xA2DF9B33)}));
    document->OnCloseDocument();
    // Both files must open as one view holding both swatches, so the trailer is never read as a
    // further page record.
    for (const std::string& path : {packed, older}) {
        CDocument* opened = m_app->OpenDocumentFile(path.c_str());
        ASSERT_NE(opened, nullptr) << path;
        // GetNextView moves pos past the first view; a null pos afterwards means there is no
        // second view.
        POSITION pos = opened->GetFirstViewPosition();
        opened->GetNextView(pos);
        EXPECT_EQ(pos, nullptr) << path << ": no further page";
        EXPECT_EQ(ViewOf(opened)->GetObjectCount(), 2) << path;
        opened->OnCloseDocument();
    }
}

TEST_F(DocumentFileTest, ASecondViewOfTheDocumentWritesNoThumbnail)
{
    const Bytes plain = ReadFileBytes(SaveAs("plain.trn"));
    // A second frame on the same document gives it two views before the thumbnail switch is turned
    // on.
    CFrameWnd* second = m_template->CreateNewFrame(document, frame);
    ASSERT_NE(second, nullptr);
    m_template->InitialUpdateFrame(second, document);
    GetViewSettings().m_thumbnailSwitch = 1;
    const Bytes twoViews = ReadFileBytes(SaveAs("two.trn"));
    // The second view writes a page record of its own and nothing follows it.
    ASSERT_GT(twoViews.size(), plain.size());
    // The second view's page record follows the first, so the one-view save is an exact prefix of
    // this file.
    EXPECT_EQ(Bytes(twoViews.begin(), twoViews.begin() + static_cast<long>(plain.size())), plain);
    // The file does not end with the thumbnail's closing mark, so no trailer follows the second
    // record.
    EXPECT_NE(Bytes(twoViews.end() - 4, twoViews.end()), Dword(0xA2DF9B33));
}

TEST_F(DocumentFileTest, SaveKeepsTheOldFileWhenAnyWriteFails)
{
    const std::string path = SaveAs("keep.trn");
    const Bytes before = ReadFileBytes(path);
    AddSwatch(*view, {0, 0, 5, 5}, RGB(0, 255, 0), "Third");
    document->SetModifiedFlag();
    // Each budget is passed to the faked disk, which then fails with ENOSPC. The values range from
    // nothing up to one less than the old file's size.
    for (ULONGLONG budget : {0ull, 1ull, 40ull, 500ull, before.size() - 1ull}) {
        CFileWriteFault fault{m_folder.c_str(), budget, ENOSPC};
        AfxSetFileWriteFault(&fault);
        // Each failed save shows one message box, which is answered OK in advance so the test does
        // not wait.
        UiTestHook::QueueMessageBoxAnswer(IDOK);
        const int shown = UiTestHook::MessageBoxCount();
        EXPECT_FALSE(document->DoSave(path.c_str())) << budget;
        EXPECT_EQ(UiTestHook::MessageBoxCount(), shown + 1) << budget;
        // The old file keeps every byte, no other file is left in the folder, and the document
        // stays modified, so nothing is lost.
        EXPECT_EQ(ReadFileBytes(path), before) << budget;
        EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"keep.trn"}) << budget;
        EXPECT_TRUE(document->IsModified()) << budget;
    }
    // With the fault removed, the same save goes through, and the file grows by the third swatch.
    AfxSetFileWriteFault(nullptr);
    EXPECT_TRUE(document->DoSave(path.c_str()));
    EXPECT_GT(ReadFileBytes(path).size(), before.size());
}

TEST_F(DocumentFileTest, TheTitleIsAlwaysTheFrameObjectsTitle)
{
    // SetTitle has no lasting effect: the frame object's title wins both before and after a save
    // under another file name.
    document->SetTitle("something else");
    EXPECT_EQ(document->GetTitle(), "Week");
    SaveAs("other name.trn");
    EXPECT_EQ(document->GetTitle(), "Week");
}

TEST_F(DocumentFileTest, CopiesWithATildeNeverEnterTheRecentList)
{
    struct Case {
        const char* name;
        BOOL listed;
    };
    // A tilde anywhere in the file name keeps the path out of the recent-file list. Only the plain
    // name must become the list's first entry.
    const Case cases[] = {{"~week.trn", FALSE}, {"~DSL0001.trn", FALSE}, {"a~b.trn", FALSE}, {"week.trn", TRUE}};
    for (const Case& c : cases) {
        const std::string path = PathOf(c.name);
        document->SetPathName(path.c_str(), TRUE);
        const CRecentFileList& recent = *m_app->m_pRecentFileList;
        // The list's operator[] is not const, hence the cast. An empty list counts as not listed.
        EXPECT_EQ(recent.GetSize() > 0 && const_cast<CRecentFileList&>(recent)[0] == path.c_str(), c.listed) << c.name;
    }
}

TEST_F(DocumentFileTest, ClosingATemporaryCopyDeletesItsFile)
{
    // Names beginning with ~DSL, in either case, are temporary copies whose file is deleted when
    // the document closes.
    for (const char* name : {"~DSL1.trn", "~dsl2.trn"}) {
        CMyDoc* copy = NewDocument();
        const std::string path = PathOf(name);
        WriteFileBytes(path, {1, 2, 3});
        copy->SetPathName(path.c_str(), FALSE);
        copy->OnCloseDocument();
        EXPECT_FALSE(std::filesystem::exists(path)) << name;
    }
    // A temporary name whose file was never written must also close without trouble.
    CMyDoc* gone = NewDocument();
    gone->SetPathName(PathOf("~DSL3.trn").c_str(), FALSE);
    gone->OnCloseDocument();
    // DSL4 has no tilde, so it is an ordinary file and survives closing.
    const std::string kept = SaveAs("DSL4.trn");
    document->OnCloseDocument();
    EXPECT_TRUE(std::filesystem::exists(kept));
}

TEST_F(DocumentFileTest, RunModeSavesNothingAndAsksNothing)
{
    view->m_editMode = FALSE;
    // In run mode the Save query reports -1 and Save As is disabled. The Save command then writes
    // no file, and SaveModified lets the document close without a prompt.
    EXPECT_EQ(Update(document, ID_FILE_SAVE).enabled, -1);
    EXPECT_EQ(Update(document, ID_FILE_SAVE_AS).enabled, FALSE);
    CDocument* asDocument = document;
    asDocument->OnCmdMsg(ID_FILE_SAVE, CN_COMMAND, nullptr, nullptr);
    EXPECT_TRUE(FilesInFolder().empty());
    EXPECT_TRUE(document->SaveModified());
    EXPECT_EQ(UiTestHook::MessageBoxCount(), 0);
    // Back in edit mode, Save follows the modified flag while Save As stays enabled.
    view->m_editMode = TRUE;
    EXPECT_EQ(Update(document, ID_FILE_SAVE).enabled, TRUE);
    document->SetModifiedFlag(FALSE);
    EXPECT_EQ(Update(document, ID_FILE_SAVE_AS).enabled, TRUE);
    EXPECT_EQ(Update(document, ID_FILE_SAVE).enabled, FALSE);
}

TEST_F(DocumentFileTest, AReadOnlyDocumentOutsideEditModeStaysUnmodified)
{
    document->SetModifiedFlag(FALSE);
    frame->SetReadOnly(TRUE);
    // Outside edit mode, a read-only frame's document ignores SetModifiedFlag(TRUE). In edit mode
    // the same call takes effect.
    view->m_editMode = FALSE;
    document->SetModifiedFlag(TRUE);
    EXPECT_FALSE(document->IsModified());
    view->m_editMode = TRUE;
    document->SetModifiedFlag(TRUE);
    EXPECT_TRUE(document->IsModified());
}

// A damaged file shows the framework's message or, when a page broke off, opens what was read
// under no name; either way the other documents stay as they were.
TEST_F(DocumentFileTest, DamagedFilesOpenWithAMessageAndLeaveTheRestRunning)
{
    const Bytes good = ReadFileBytes(SaveAs("good.trn"));
    Bytes flipped = good;
    // Every 97th byte from offset 40 onward is XORed with 0x5A. This damages the file throughout
    // while its first 40 bytes stay intact.
    for (size_t i = 40; i < flipped.size(); i += 97)
        flipped[i] ^= 0x5A;
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // The cases cover a cut after three bytes, cuts at a third and at three quarters of the file,
    // scattered damage, and a file in another format.
    const Case cases[] = {
        {"empty-title.trn", Bytes(good.begin(), good.begin() + 3)},
        {"no-page.trn", Bytes(good.begin(), good.begin() + static_cast<long>(good.size() / 3))},
        {"half.trn", Bytes(good.begin(), good.begin() + static_cast<long>(good.size() * 3 / 4))},
        {"flipped.trn", flipped},
        {"foreign.trn", {'%', 'P', 'D', 'F', '-', '1', '.', '4', '\n', 0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        const std::string path = PathOf(c.name);
        WriteFileBytes(path, c.bytes);
        UiTestHook::QueueMessageBoxAnswer(IDOK);
        const int shown = UiTestHook::MessageBoxCount();
        auto* opened = static_cast<CMyDoc*>(m_app->OpenDocumentFile(path.c_str()));
        // Each open must show exactly one message. A document that does open has no path, so a
        // later save cannot overwrite the damaged file.
        EXPECT_EQ(UiTestHook::MessageBoxCount(), shown + 1) << c.name;
        if (opened) {
            EXPECT_TRUE(opened->GetPathName().IsEmpty()) << c.name;
            opened->OnCloseDocument();
        }
        // The damaged file is never rewritten, and the fixture's document keeps its two swatches.
        EXPECT_EQ(ReadFileBytes(path), c.bytes) << c.name;
        EXPECT_EQ(view->GetObjectCount(), 2) << c.name;
    }
    UiTestHook::QueueMessageBoxAnswer(IDOK);
    // A missing file opens nothing and leaves only the fixture's document open.
    EXPECT_EQ(m_app->OpenDocumentFile(PathOf("absent.trn").c_str()), nullptr);
    EXPECT_EQ(m_app->GetOpenDocumentCount(), 1);
}

TEST_F(DocumentFileTest, ADocumentReadInPartIsSavedUnderANewName)
{
    const Bytes good = ReadFileBytes(SaveAs("good.trn"));
    const std::string path = PathOf("cut.trn");
    // Cut inside the second object: the top object and a fresh page object are what is read.
    const Bytes cut(good.begin(), good.end() - static_cast<long>(Stored(*view->GetPageObject()).size()) - 40);
    WriteFileBytes(path, cut);
    UiTestHook::QueueMessageBoxAnswer(IDOK);
    auto* opened = static_cast<CMyDoc*>(m_app->OpenDocumentFile(path.c_str()));
    ASSERT_NE(opened, nullptr);
    // The partial read is reported with a single message, answered by the OK queued above.
    EXPECT_EQ(UiTestHook::MessageBoxCount(), 1);
    ASSERT_EQ(ViewOf(opened)->GetObjectCount(), 1);
    EXPECT_EQ(ViewOf(opened)->GetObjectAtIndex(0)->Code, "Top");
    // With no path name, the Save below must ask for a new name through the file dialog, which
    // answers rescued.trn.
    EXPECT_TRUE(opened->GetPathName().IsEmpty());
    UiTestHook::QueueFileDialogAnswer(PathOf("rescued.trn"));
    opened->SetModifiedFlag();
    CDocument* asDocument = opened;
    asDocument->OnCmdMsg(ID_FILE_SAVE, CN_COMMAND, nullptr, nullptr);
    // The cut file is left as it was, and the document takes the rescued copy's path.
    EXPECT_EQ(ReadFileBytes(path), cut);
    EXPECT_EQ(opened->GetPathName(), PathOf("rescued.trn").c_str());
}

// Save As works in the document folder of the view settings, made when missing, and comes
// back to the folder it started in.
TEST_F(DocumentFileTest, SaveAsWritesInTheDocumentFolderAndReturns)
{
    const std::filesystem::path documents = m_folder / "documents";
    // The folder set here does not exist yet. The dialog answers with a bare file name, so where
    // the file lands depends on the folder Save As switches to.
    GetViewSettings().m_documentFolder = documents.c_str();
    const std::filesystem::path before = std::filesystem::current_path();
    UiTestHook::QueueFileDialogAnswer("plan.trn");
    CDocument* asDocument = document;
    asDocument->OnCmdMsg(ID_FILE_SAVE_AS, CN_COMMAND, nullptr, nullptr);
    // The setting is cleared before the checks so that a failed check cannot leave it set for
    // later tests.
    GetViewSettings().m_documentFolder.Empty();
    EXPECT_EQ(std::filesystem::current_path(), before);
    EXPECT_TRUE(std::filesystem::exists(documents / "plan.trn"));
    EXPECT_EQ(document->GetTitle(), "Week");
    EXPECT_FALSE(document->IsModified());
}

TEST_F(DocumentFileTest, CloseClosesTheDocumentsWindow)
{
    document->SetModifiedFlag(FALSE);
    CDocument* asDocument = document;
    // Close does not destroy the document at once: the count drops only after the pending messages
    // are pumped.
    asDocument->OnCmdMsg(ID_FILE_CLOSE, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(m_app->GetOpenDocumentCount(), 1);
    UiTestHook::PumpPending();
    EXPECT_EQ(m_app->GetOpenDocumentCount(), 0);
}

} // namespace
