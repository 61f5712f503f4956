// Document files written by hand in the stored layout: Rectangle-tool boxes, one editing view
// per page record, damaged further records, the frame's size and new documents' titles.
#include "ViewTestKit.h"

#include "objects/GenFrameOb.h"
#include "objects/HyperViewOb.h"
#include "objects/SnapPointSet.h"
#include "objects/kinds/BorderGen.h"
#include "View/tests/DocumentBytes.h"
#include "platform/ui/TestHook.h"

#include <algorithm>
#include <cstdio>

namespace {

// Returns every view of document, in the order the document lists them, each cast to the test page
// view.
std::vector<CTestPageView*> ViewsOf(CDocument* document)
{
    std::vector<CTestPageView*> views;
    for (POSITION pos = document->GetFirstViewPosition(); pos;)
        views.push_back(static_cast<CTestPageView*>(document->GetNextView(pos)));
    return views;
}

// Counts the occurrences of part in file, overlapping ones included, because the search resumes
// one byte after each match.
size_t CountOf(const Bytes& file, const Bytes& part)
{
    size_t count = 0;
    for (auto at = file.begin(); (at = std::search(at, file.end(), part.begin(), part.end())) != file.end(); ++at)
        ++count;
    return count;
}

// Opens and writes files in the test folder, so each test can build a file byte by byte and open
// it as the user would.
class DocumentPagesTest : public ViewAppTest {
protected:
    CMyDoc* Open(const std::string& path)
    {
        return static_cast<CMyDoc*>(m_app->OpenDocumentFile(path.c_str()));
    }
    std::string Write(const char* name, const Bytes& bytes)
    {
        const std::string path = PathOf(name);
        WriteFileBytes(path, bytes);
        return path;
    }
};

// Checks that a view holds exactly one Rectangle-tool box with the given code, a green fill and
// the tag text "note".
void ExpectBox(CTestPageView* view, const char* code)
{
    ASSERT_EQ(view->GetObjectCount(), 1) << code;
    auto* box = dynamic_cast<CBorderGen*>(view->GetObjectAtIndex(0));
    ASSERT_NE(box, nullptr) << code;
    EXPECT_EQ(box->Code, CString(code));
    EXPECT_EQ(box->BackColor, RGB(0, 255, 0)) << code;
    EXPECT_EQ(box->GetTagText(), CString("note")) << code;
    // Opening a box makes no snap-point set of its own; reading its points needs none, and they
    // are where the set made on request puts them.
    EXPECT_EQ(box->FindSnapPoints(TRUE), nullptr) << code;
    // Reading the points yields four of them without making the box's own set, which
    // FindSnapPoints showed was still absent.
    const CSnapPointSet* read = box->ReadSnapPoints(FALSE);
    ASSERT_EQ(read->GetCount(), 4) << code;
    POINT readPoints[4];
    COLORREF colour = 0;
    for (int i = 0; i < 4; ++i) {
        int index = i;
        // Each point starts at -1,-1, so a point that is never written shows up in the comparison
        // below.
        readPoints[i] = {-1, -1};
        read->GetPointPosition(&readPoints[i], &index, &colour, TRUE);
        EXPECT_EQ(index, i) << code;
    }
    // GetSnapPoints makes the set that FindSnapPoints then returns. Its four points must match
    // those read without it, index by index.
    const CSnapPointSet* made = box->GetSnapPoints(FALSE);
    EXPECT_EQ(box->FindSnapPoints(TRUE), made) << code;
    ASSERT_EQ(made->GetCount(), 4) << code;
    for (int i = 0; i < 4; ++i) {
        POINT point{-1, -1};
        int index = i;
        made->GetPointPosition(&point, &index, &colour, TRUE);
        EXPECT_EQ(CPoint(point), CPoint(readPoints[i])) << code << " point " << i;
    }
}

TEST_F(DocumentPagesTest, AHandWrittenBoxOpensWithItsFillAndTheRecordsAfterIt)
{
    // The frame record followed by page 1, with nothing after it, opens without any message and
    // under its own path.
    CMyDoc* opened = Open(Write("box.trn", Concat({FrameRecord(), FirstPage()})));
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(UiTestHook::MessageBoxCount(), 0);
    ExpectBox(ViewOf(opened), "A");
    EXPECT_EQ(ViewOf(opened)->GetPageObject()->GetColor(), RGB(255, 255, 255));
    EXPECT_FALSE(opened->GetPathName().IsEmpty());
}

TEST_F(DocumentPagesTest, EveryPageRecordGetsAViewAndIsSavedBackInOrder)
{
    // Two page records give two views, each in a child frame of its own.
    CMyDoc* opened = Open(Write("two.trn", Concat({FrameRecord(), FirstPage(), SecondPage()})));
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(UiTestHook::MessageBoxCount(), 0);
    std::vector<CTestPageView*> views = ViewsOf(opened);
    ASSERT_EQ(views.size(), 2u);
    EXPECT_NE(views[0]->GetParentFrame(), views[1]->GetParentFrame()) << "a child frame of its own";
    ExpectBox(views[0], "A");
    ExpectBox(views[1], "B");

    // After a save, each box is written once with A before B, and the page record head appears
    // twice.
    ASSERT_TRUE(opened->DoSave(PathOf("saved.trn").c_str()));
    const Bytes saved = ReadFileBytes(PathOf("saved.trn"));
    const Bytes a = BorderGenRecord("A");
    const Bytes b = BorderGenRecord("B", 200);
    EXPECT_EQ(CountOf(saved, a), 1u);
    EXPECT_EQ(CountOf(saved, b), 1u);
    EXPECT_LT(std::search(saved.begin(), saved.end(), a.begin(), a.end()),
              std::search(saved.begin(), saved.end(), b.begin(), b.end()));
    const Bytes pageHead = Concat({Dword(0xBACDCD01), ShortString(""), Dword(6), Word(0), Dword(0x000A000A)});
    EXPECT_EQ(CountOf(saved, pageHead), 2u) << "two page records";

    // The saved file opens again with both views, and the second view still holds B.
    opened->OnCloseDocument();
    CMyDoc* again = Open(PathOf("saved.trn"));
    ASSERT_NE(again, nullptr);
    ASSERT_EQ(ViewsOf(again).size(), 2u);
    ExpectBox(ViewsOf(again)[1], "B");
}

TEST_F(DocumentPagesTest, DamagedFurtherRecordsOpenWhatWasReadAndLeaveTheFileAlone)
{
    const Bytes second = SecondPage();
    Bytes tooMany = second;
    // The object count sits at offset 95: tag 4, empty short string 1, flags 4, word 2, grid 4,
    // margins 16 and custom colours 64.
    tooMany[4 + 1 + 4 + 2 + 4 + 16 + 64] = 5; // the object count: five, where one follows
    // Page 1's single box is followed by 24 bytes that belong to no object.
    const Bytes firstWithGarbage = PageRecord(1, Concat({Dword(0), NewClass("CBorderGen"), BorderGenRecord("A"),
                                                         Bytes(24, 0xEE)}));
    struct Case {
        const char* name;
        Bytes bytes;
        size_t views;
    };
    // A second page that is cut short, or that claims more objects than follow, still gets its
    // view. Garbage after a box, or stray bytes after the pages, gives no second view.
    const Case cases[] = {
        {"truncated second page", Concat({FrameRecord(), FirstPage(), Bytes(second.begin(), second.end() - 9)}), 2},
        {"count beyond the file", Concat({FrameRecord(), FirstPage(), tooMany}), 2},
        {"garbage after a box", Concat({FrameRecord(), firstWithGarbage}), 1},
        {"stray bytes after the pages", Concat({FrameRecord(), FirstPage(), Bytes(3, 0x01)}), 1},
    };
    for (const Case& c : cases) {
        const std::string path = Write("damaged.trn", c.bytes);
        UiTestHook::QueueMessageBoxAnswer(IDOK);
        const int shown = UiTestHook::MessageBoxCount();
        CMyDoc* opened = Open(path);
        ASSERT_NE(opened, nullptr) << c.name;
        EXPECT_EQ(UiTestHook::MessageBoxCount(), shown + 1) << c.name;
        std::vector<CTestPageView*> views = ViewsOf(opened);
        ASSERT_EQ(views.size(), c.views) << c.name;
        ExpectBox(views[0], "A");
        // The partly read document has no path, so Save asks for a name and the damaged file stays
        // exactly as written.
        EXPECT_TRUE(opened->GetPathName().IsEmpty()) << c.name;
        opened->SetModifiedFlag();
        UiTestHook::QueueFileDialogAnswer(PathOf("rescued.trn"));
        CDocument* asDocument = opened;
        asDocument->OnCmdMsg(ID_FILE_SAVE, CN_COMMAND, nullptr, nullptr);
        EXPECT_EQ(ReadFileBytes(path), c.bytes) << c.name;
        EXPECT_EQ(opened->GetPathName(), PathOf("rescued.trn").c_str()) << c.name;
        opened->OnCloseDocument();
    }
}

TEST_F(DocumentPagesTest, OpeningAndSavingKeepsTheFramesSize)
{
    // Five rounds of open and save must keep the 100 x 100 frame, both on the frame object and in
    // each saved file.
    std::string path = Write("size.trn", Concat({FrameRecord(), FirstPage()}));
    for (int round = 0; round < 5; ++round) {
        CMyDoc* opened = Open(path);
        ASSERT_NE(opened, nullptr) << round;
        EXPECT_EQ(FrameOf(opened)->GetFrameObject()->GetWidth(), 100) << round;
        EXPECT_EQ(FrameOf(opened)->GetFrameObject()->GetHeight(), 100) << round;
        // Each round saves to a new file, and the next round opens that file.
        path = PathOf(("size" + std::to_string(round) + ".trn").c_str());
        ASSERT_TRUE(opened->DoSave(path.c_str()));
        opened->OnCloseDocument();
        EXPECT_EQ(StoredFrameSize(ReadFileBytes(path)), std::make_pair(100, 100)) << round;
    }
}

TEST_F(DocumentPagesTest, AResizeByTheUserStoresTheNewClientSize)
{
    CMyDoc* opened = Open(Write("size.trn", Concat({FrameRecord(), FirstPage()})));
    ASSERT_NE(opened, nullptr);
    CMyFrame* frame = FrameOf(opened);
    // The frame is restored first so that SetWindowPos resizes it. The frame object then holds the
    // client area rather than the outer 300 x 200.
    frame->ShowWindow(SW_RESTORE);
    frame->SetWindowPos(nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
    CRect client;
    frame->GetClientRect(&client);
    EXPECT_EQ(FrameOf(opened)->GetFrameObject()->GetWidth(), client.Width());
    EXPECT_EQ(FrameOf(opened)->GetFrameObject()->GetHeight(), client.Height());
    ASSERT_TRUE(opened->DoSave(PathOf("resized.trn").c_str()));
    EXPECT_EQ(StoredFrameSize(ReadFileBytes(PathOf("resized.trn"))), std::make_pair(client.Width(), client.Height()));
}

TEST_F(DocumentPagesTest, NewDocumentsAreNumberedAndOpenedOnesAreNot)
{
    // The number is read from the title rather than assumed. The next new document must take the
    // number after it, and opening a file in between uses up no number.
    CMyDoc* first = NewDocument();
    ASSERT_NE(first, nullptr);
    int n = 0;
    ASSERT_EQ(std::sscanf(first->GetTitle(), "Document %d", &n), 1) << first->GetTitle().GetString();
    EXPECT_EQ(FrameOf(first)->GetFrameObject()->Title, first->GetTitle());
    ASSERT_NE(Open(Write("box.trn", Concat({FrameRecord(), FirstPage()}))), nullptr);
    CMyDoc* second = NewDocument();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetTitle(), CString("Document ") + std::to_string(n + 1).c_str());
    EXPECT_EQ(FrameOf(second)->GetFrameObject()->Title, second->GetTitle());
}

// A file keeps the title it was saved with; one saved in an earlier run may show the number
// this run would give next.
TEST_F(DocumentPagesTest, ANewDocumentSkipsTheNumberAReopenedFileShows)
{
    CMyDoc* first = NewDocument();
    ASSERT_NE(first, nullptr);
    int n = 0;
    ASSERT_EQ(std::sscanf(first->GetTitle(), "Document %d", &n), 1) << first->GetTitle().GetString();
    const CString next = CString("Document ") + std::to_string(n + 1).c_str();
    // This document takes the title the next new document would get and is saved under it. Once
    // that file is reopened, a fresh document skips to n + 2.
    FrameOf(first)->GetFrameObject()->Title = next;
    ASSERT_TRUE(first->DoSave(PathOf("earlier.trn").c_str()));
    first->OnCloseDocument();
    CMyDoc* reopened = Open(PathOf("earlier.trn"));
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetTitle(), next);
    CMyDoc* fresh = NewDocument();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->GetTitle(), CString("Document ") + std::to_string(n + 2).c_str());
}

} // namespace
