// The container layer of the page: text and pictures of other programs pasted and dropped,
// embedded objects inserted, opened, scaled and copied between documents, and the snap
// feedback of a single line dragged over the page.
#include "EditCommandFixture.h"

#include "View/HyperOleViewScale.h"
#include "View/ObjectsFormat.h"
#include "objects/SnapPointSet.h"
#include "objects/kinds/BitmapOb.h"
#include "objects/kinds/HyperOleItem.h"
#include "objects/kinds/HyperOleOb.h"
#include "objects/kinds/LineGen.h"
#include "platform/core/GlobalMemory.h"
#include "platform/ole/Clipboard.h"
#include "platform/ole/OleDataSource.h"
#include "platform/ole/OleTestHook.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/TestHook.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <cstring>
#include <fstream>

namespace {

std::vector<std::string>& OpenedPaths()
{
    // Function-local static shared by every test, so SetUp clears it and each test sees only its
    // own opens.
    static std::vector<std::string> paths;
    return paths;
}

bool RecordOpen(const char* path)
{
    // Used as the desktop opener: records the path and reports success.
    OpenedPaths().push_back(path);
    return true;
}

class OleViewTest : public EditCommandTest {
protected:
    void SetUp() override
    {
        EditCommandTest::SetUp();
        OpenedPaths().clear();
        // The previous opener is kept so TearDown can put it back.
        previousOpener = OleTestHook::SetDesktopOpener(RecordOpen);
        // Clears the Qt clipboard so nothing left by an earlier test gets pasted.
        QGuiApplication::clipboard()->clear();
    }

    void TearDown() override
    {
        // Restores the opener before resetting the hooks and tearing down the base fixture.
        OleTestHook::SetDesktopOpener(previousOpener);
        OleTestHook::Reset();
        UiTestHook::Reset();
        EditCommandTest::TearDown();
    }

    // Content as another program offers it.
    static void OfferForeign(const QString& text, const QImage& image)
    {
        // Qt's clipboard takes ownership of the mime data. Empty text or a null image is left out,
        // so a case offers text only, a picture only or both.
        auto* mime = new QMimeData;
        if (!text.isEmpty())
            mime->setText(text);
        if (!image.isNull())
            mime->setImageData(image);
        QGuiApplication::clipboard()->setMimeData(mime);
    }

    // Embeds a file through Insert Object; the new object or NULL.
    CHyperOleOb* InsertFile(const std::string& name, const std::string& content)
    {
        const std::string path = folder + "/" + name;
        std::ofstream(path, std::ios::binary) << content;
        // Queues the file dialog's answer so the Insert Object command picks this file without a
        // dialog being shown.
        UiTestHook::QueueFileDialogAnswer(path);
        view->SendMessage(WM_COMMAND, CHyperOleView::CmdInsertObject);
        // Reads the object at index 0, so it returns null when the page is empty or that object is
        // not an embedded object.
        return ObjectCount() ? dynamic_cast<CHyperOleOb*>(Object(0)) : nullptr;
    }

    CPoint Screen(POINT client) const
    {
        // The OLE drag hooks take screen coordinates, while the tests think in client points.
        CPoint point = client;
        view->ClientToScreen(&point);
        return point;
    }

    static CString TextOf(CHyperOb* object)
    {
        CString text;
        object->GetText(text);
        return text;
    }

    OleTestHook::DesktopOpener previousOpener = nullptr;
};

TEST_F(OleViewTest, TextAndPicturesOfOtherProgramsArePastedAsObjects)
{
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    struct Case {
        const char* name;
        QString text;
        QImage image;
        std::vector<std::string> classes;
    };
    const Case cases[] = {
        {"text", "Hello there", QImage(), {"CTextGen"}},
        {"picture", "", picture, {"CBitmapGen"}},
        {"both", "Caption", picture, {"CTextGen", "CBitmapGen"}},
    };
    for (const Case& c : cases) {
        // Clears the objects, the current index and the selection, so each case counts only what
        // its own paste made.
        view->GetObjects().DeleteAll();
        view->SetCurrentIndex(-1);
        view->GetSelection().RemoveAll();
        OfferForeign(c.text, c.image);
        ASSERT_TRUE(Run(CHyperView::CmdPaste)) << c.name;
        ASSERT_EQ(ObjectCount(), static_cast<int>(c.classes.size())) << c.name;
        for (int i = 0; i < ObjectCount(); ++i) {
            CHyperOb* object = Object(i);
            const std::string className = object->GetRuntimeClass()->m_lpszClassName;
            // Compares runtime class names in any order, since a paste of both text and a picture
            // may add them either way round.
            EXPECT_NE(std::find(c.classes.begin(), c.classes.end(), className), c.classes.end()) << c.name;
            if (auto* bitmap = dynamic_cast<CBitmapOb*>(object))
                EXPECT_EQ(bitmap->GetPicture().GetDimensions(), CSize(20, 10)) << c.name;
            else
                EXPECT_EQ(TextOf(object), CString(c.text.toUtf8().constData())) << c.name;
        }
    }
    // Undoes the last paste, the two-object case, in one step.
    view->Undo();
    EXPECT_EQ(ObjectCount(), 0) << "one paste is one undo step";
}

TEST_F(OleViewTest, DroppedTextLinksTheObjectUnderItOrBecomesATextObject)
{
    Add("A", CRect(100, 100, 200, 160));
    const char text[] = "https://example.org/page";
    struct Case {
        POINT at;
        int objects;
        const char* link;
    };
    // A drop at 150,130 lands inside A, so it sets A's URL and adds nothing. A drop at 400,300
    // lands on empty page, so it adds a text object and leaves A's URL empty.
    const Case cases[] = {{{150, 130}, 1, text}, {{400, 300}, 2, ""}};
    for (const Case& c : cases) {
        // A's URL is cleared before each case, so the second case shows its drop set no link.
        Named("A")->SetURL(CString());
        auto* source = new COleDataSource;
        // sizeof text includes the terminating zero, so the cached CF_TEXT block ends with it.
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof text);
        std::memcpy(GlobalLock(block), text, sizeof text);
        GlobalUnlock(block);
        source->CacheGlobalData(CF_TEXT, block);
        OleTestHook::DragEnter(source, Screen(c.at), 0);
        OleTestHook::Drop(Screen(c.at), 0);
        // Drops the test's reference once the drop is done.
        source->InternalRelease();
        Pump();
        EXPECT_EQ(ObjectCount(), c.objects);
        EXPECT_EQ(Named("A")->GetURL(), CString(c.link));
    }
    EXPECT_EQ(TextOf(Object(0)), CString(text));
}

// Runs that could fill a picture of 8193 x 8192 pixels, one more row than pasted pictures may have.
std::vector<BYTE> TooLargePicture()
{
    // A 40-byte header plus a colour table of two 4-byte entries, which is where the 48 below
    // comes from. Width 8193 and height 8192 sit at the start, planes and bit count at offset 12.
    std::vector<BYTE> dib(40 + 8);
    const int32_t header[] = {40, 8193, 8192};
    std::memcpy(dib.data(), header, sizeof header);
    const uint16_t planesAndBits[] = {1, 8};
    std::memcpy(dib.data() + 12, planesAndBits, sizeof planesAndBits);
    std::vector<BYTE> row;
    for (int i = 0; i < 32; ++i)
        row.insert(row.end(), {255, 1});
    // 32 runs of 255 plus one of 33 give 32 × 255 + 33 = 8193 pixels per row. The {0, 0} ending
    // the row is the RLE8 end-of-line mark.
    row.insert(row.end(), {33, 1, 0, 0});
    for (int y = 0; y < 8192; ++y)
        dib.insert(dib.end(), row.begin(), row.end());
    // The RLE8 end-of-bitmap mark.
    dib.insert(dib.end(), {0, 1});
    // Compression 1 is RLE8. The size field counts the run bytes after the 48-byte header and
    // colour table.
    const uint32_t compressionAndSize[] = {1, static_cast<uint32_t>(dib.size() - 48)};
    std::memcpy(dib.data() + 16, compressionAndSize, sizeof compressionAndSize);
    const uint32_t colours = 2;
    std::memcpy(dib.data() + 32, &colours, sizeof colours);
    return dib;
}

TEST_F(OleViewTest, AnUnreadablePictureIsReportedAndAddsNothing)
{
    struct Case {
        const char* name;
        std::vector<BYTE> dib;
    };
    const Case cases[] = {
        {"truncated", {40, 0, 0, 0, 16, 0, 0, 0, 16, 0, 0, 0, 1, 0, 24, 0}},
        {"too large", TooLargePicture()},
    };
    for (const Case& c : cases) {
        auto* source = new COleDataSource;
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, c.dib.size());
        std::memcpy(GlobalLock(block), c.dib.data(), c.dib.size());
        GlobalUnlock(block);
        source->CacheGlobalData(CF_DIB, block);
        // The picture goes on the system clipboard so the view's own paste reads it.
        source->SetClipboard();
        // Answers the expected message box, and the count checks that exactly one appears per
        // case.
        UiTestHook::QueueMessageBoxAnswer(IDOK);
        const int boxes = UiTestHook::MessageBoxCount();
        view->SendMessage(WM_COMMAND, CHyperView::CmdPaste);
        EXPECT_EQ(UiTestHook::MessageBoxCount(), boxes + 1) << c.name;
        EXPECT_EQ(ObjectCount(), 0) << c.name;
        EXPECT_EQ(view->GetUndoCount(), 0) << c.name;
    }
}

TEST_F(OleViewTest, InsertObjectEmbedsTheChosenFileAndADoubleClickOpensIt)
{
    CHyperOleOb* object = InsertFile("notes.txt", "some notes");
    ASSERT_NE(object, nullptr);
    ASSERT_NE(object->GetOleItem(), nullptr);
    EXPECT_EQ(object->GetOleItem()->GetFileName(), "notes.txt");
    EXPECT_EQ(object->GetOleItem()->GetDocument(), doc);
    // The type text stops before any dot or blank, as the type-text test lays down.
    EXPECT_EQ(object->TypeName.FindOneOf(". "), -1);
    CRect rect = RectOf(0);
    EXPECT_GT(rect.Width(), 1);
    EXPECT_EQ(view->GetCurrentObject(), object);
    EXPECT_EQ(view->GetUndoCount(), 1);

    // A plain double click and one with Ctrl must each open the embedded file once.
    for (UINT keys : {0u, static_cast<UINT>(MK_CONTROL)}) {
        OpenedPaths().clear();
        view->SendMessage(WM_LBUTTONDBLCLK, keys, MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y));
        ASSERT_EQ(OpenedPaths().size(), 1u) << keys;
        EXPECT_NE(OpenedPaths()[0].find("notes.txt"), std::string::npos);
    }
}

TEST_F(OleViewTest, CancelledInsertObjectAddsNothing)
{
    // An empty answer is a cancelled dialog.
    UiTestHook::QueueFileDialogAnswer("");
    view->SendMessage(WM_COMMAND, CHyperOleView::CmdInsertObject);
    EXPECT_EQ(ObjectCount(), 0);
    EXPECT_EQ(view->GetUndoCount(), 0);
}

TEST_F(OleViewTest, TheTypeTextIsTheServerNameUpToItsFirstDotOrBlank)
{
    struct Case {
        const char* userType;
        const char* typeText;
    };
    const Case cases[] = {{"Paint Shop", "Paint"},     {"Word.Document", "Word"}, {"Package", "Package"},
                          {"Quick-Note 2", "QuickNote"}, {".hidden", ""},         {"", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(CHyperOleView::TypeTextFrom(c.userType), CString(c.typeText)) << c.userType;
}

TEST_F(OleViewTest, ScalingTakesTheNaturalSizeTimesThePercentage)
{
    QImage picture(96, 48, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const std::string path = folder + "/picture.png";
    ASSERT_TRUE(picture.save(QString::fromStdString(path)));
    UiTestHook::QueueFileDialogAnswer(path);
    view->SendMessage(WM_COMMAND, CHyperOleView::CmdInsertObject);
    ASSERT_EQ(ObjectCount(), 1);
    auto* object = dynamic_cast<CHyperOleOb*>(Object(0));
    ASSERT_NE(object, nullptr);
    // The size right after inserting is the natural size. Being wider than tall shows the
    // picture's proportions were kept.
    const CSize natural = RectOf(0).Size();
    ASSERT_GT(natural.cx, natural.cy);
    const CPoint corner = RectOf(0).TopLeft();
    struct Case {
        int percent;
        CSize size;
    };
    const Case cases[] = {{200, CSize(natural.cx * 2, natural.cy * 2)},
                          {50, CSize(natural.cx / 2, natural.cy / 2)},
                          {100, natural}};
    for (const Case& c : cases) {
        // Each case first sets an unrelated 17 by 83 size, so the result must come from the
        // natural size and not the current one.
        object->SetRect(CRect(corner, CSize(17, 83)));
        COleScaleDialog dialog(object->GetOleItem(), CHyperOleView::MinScale, CHyperOleView::MaxScale);
        EXPECT_TRUE(dialog.OnApplyScale(object->GetOleItem(), c.percent, FALSE));
        EXPECT_EQ(RectOf(0).Size(), c.size) << c.percent;
        EXPECT_EQ(RectOf(0).TopLeft(), corner) << c.percent;
    }
}

TEST_F(OleViewTest, AnEmbeddedObjectTravelsToAnotherDocumentWithItsFile)
{
    // Built with an explicit length so the zero byte stays in the file data compared after the
    // paste.
    CHyperOleOb* object = InsertFile("data.bin", std::string("\x01\x02\x00\x03", 4));
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(Run(CHyperView::CmdCopy));
    EXPECT_TRUE(IsClipboardFormatAvailable(CHyperView::GetPrivateFormat()));
    EXPECT_TRUE(IsClipboardFormatAvailable(RegisterClipboardFormat(CF_EMBEDDEDPACKAGE_NAME)))
        << "other containers take the embedded file itself";

    CMyView* other = OpenSecondView();
    other->SendMessage(WM_COMMAND, CHyperView::CmdPaste);
    ASSERT_EQ(other->GetObjects().GetSize(), 1);
    auto* pasted = dynamic_cast<CHyperOleOb*>(other->GetObjectAtIndex(0));
    ASSERT_NE(pasted, nullptr);
    ASSERT_NE(pasted->GetOleItem(), nullptr);
    EXPECT_EQ(pasted->GetOleItem()->GetFileData(), object->GetOleItem()->GetFileData());
    EXPECT_EQ(pasted->TypeName, object->TypeName);
}

TEST_F(OleViewTest, ObjectPropertiesIsOfferedOnlyForOneSelectedEmbeddedObject)
{
    EXPECT_FALSE(Enabled(CHyperOleView::CmdObjectProperties));
    Add("A", CRect(300, 300, 340, 340));
    // A selected border alone must not enable the command.
    Select({"A"});
    EXPECT_FALSE(Enabled(CHyperOleView::CmdObjectProperties)) << "a border is no embedded object";
    ASSERT_NE(InsertFile("notes.txt", "x"), nullptr);
    EXPECT_TRUE(Enabled(CHyperOleView::CmdObjectProperties));
    // Adds both objects to the selection, so two are selected.
    view->GetSelection().Add(Object(0));
    view->GetSelection().Add(Named("A"));
    EXPECT_FALSE(Enabled(CHyperOleView::CmdObjectProperties)) << "not with two selected";
}

// A single line or connector dragged over a snap point marks it; several objects do not.
TEST_F(OleViewTest, OneDraggedLineShowsTheSnapFeedback)
{
    Add("A", CRect(100, 100, 200, 160));
    CSnapPointSet* points = Named("A")->GetSnapPoints(FALSE);
    ASSERT_NE(points, nullptr);
    ASSERT_GT(points->GetCount(), 0);
    CPoint snap;
    int id = 0;
    COLORREF color = 0;
    // Takes the position of A's first snap point, where the drag below goes over.
    ASSERT_TRUE(points->GetPointPosition(&snap, &id, &color, TRUE));

    CLineGen line;
    line.Init(view, CRect(0, 0, 40, 30), TRUE);
    CLineGen second;
    second.Init(view, CRect(50, 0, 90, 30), TRUE);
    struct Case {
        std::vector<const CHyperOb*> objects;
        BOOL shown;
    };
    const Case cases[] = {{{&line}, TRUE}, {{&line, &second}, FALSE}};
    for (const Case& c : cases) {
        auto* source = new COleDataSource;
        // Each case drags the listed objects in the view's private format.
        source->CacheGlobalData(static_cast<CLIPFORMAT>(CHyperView::GetPrivateFormat()), SaveObjectsToGlobal(c.objects));
        OleTestHook::DragEnter(source, Screen({400, 400}), 0);
        EXPECT_EQ(view->m_singleEndDrag, c.shown);
        OleTestHook::DragOver(Screen(snap), 0);
        EXPECT_EQ(view->m_snapMarkerShown, c.shown);
        OleTestHook::DragLeave();
        // Leaving the view clears both flags whatever the case set.
        EXPECT_FALSE(view->m_snapMarkerShown);
        EXPECT_FALSE(view->m_singleEndDrag);
        source->InternalRelease();
    }
}

TEST_F(OleViewTest, AltClickOnTheSelectionDragsItToAnotherView)
{
    Add("A", CRect(100, 100, 150, 140));
    Select({"A"});
    CMyView* other = OpenSecondView();
    CPoint target(300, 200);
    other->ClientToScreen(&target);
    // The queued drop lands in the other view with Ctrl held, so the objects are copied and A
    // stays in the first view.
    OleTestHook::QueueDrop(target, MK_CONTROL);
    UiTestHook::KeyDown(VK_MENU);
    Post(WM_LBUTTONDOWN, {120, 120}, MK_LBUTTON);
    Post(WM_LBUTTONUP, {120, 120});
    UiTestHook::KeyUp(VK_MENU);
    Pump();
    EXPECT_EQ(ObjectCount(), 1) << "Ctrl copies";
    EXPECT_EQ(other->GetObjects().GetSize(), 1);
}

} // namespace
