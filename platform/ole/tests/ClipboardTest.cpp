/*
 * Tests the layer that maps the Windows clipboard calls, registered formats and OLE data objects
 * onto the Qt clipboard: data put on one side is read back through the other, and MIME data set
 * directly through Qt stands for another program. Each test starts and ends with an empty Qt
 * clipboard and closes any session left open. Helpers turn bytes into global-memory blocks and
 * back, and one small DIB serves as the common picture.
 */
#include "QtApp.h"

#include "platform/core/File.h"
#include "platform/core/GlobalMemory.h"
#include "platform/gdi/Dib.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/Metafile.h"
#include "platform/ole/Clipboard.h"
#include "platform/ole/OleDataObject.h"
#include "platform/ole/OleDataSource.h"
#include "platform/ui/TestHook.h"
#include "platform/ui/UiApi.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// The caller owns the new block until a call that takes it, such as SetClipboardData or
// CacheGlobalData, succeeds.
HGLOBAL Block(const Bytes& bytes)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

// Takes the terminating zero along, as CF_TEXT holds it: "one" gives four bytes.
HGLOBAL TextBlock(const std::string& text) { return Block(Bytes(text.begin(), text.end() + 1)); }

// Reads as many bytes as GlobalSize reports, so a text block comes back with its terminator.
Bytes BytesOf(HGLOBAL block)
{
    auto* data = static_cast<const BYTE*>(GlobalLock(block));
    Bytes bytes(data, data + GlobalSize(block));
    GlobalUnlock(block);
    return bytes;
}

// A 2 x 2 bottom-up 24-bit DIB: blue, green in the bottom row; red, white on top.
Bytes SmallDib()
{
    // Each row is padded to four bytes, 2 pixels x 3 bytes = 6 plus 2, so 16 bytes of pixels
    // follow the 40-byte header, 56 in all.
    Bytes dib = {
        40, 0, 0, 0, // biSize
        2, 0, 0, 0,  // biWidth
        2, 0, 0, 0,  // biHeight
        1, 0, 24, 0, // biPlanes, biBitCount
        0, 0, 0, 0,  // biCompression BI_RGB
        16, 0, 0, 0, // biSizeImage
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0, 0,       // bottom row: blue, green, padding
        0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0,       // top row: red, white, padding
    };
    return dib;
}

class ClipboardTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureQtApplication(); }
    void SetUp() override { QGuiApplication::clipboard()->clear(); }
    void TearDown() override
    {
        CloseClipboard();
        QGuiApplication::clipboard()->clear();
    }
};

// Names match without regard to case, so the upper-case spelling gets the same number; registered
// numbers start at 0xC000 and the empty name gets 0. A name comes back with its length, cut to fit
// the buffer with its terminator (5 bytes hold 4 letters), and predefined formats have none.
TEST_F(ClipboardTest, RegisteredFormatsKeepTheirNumberAndName)
{
    UINT quillon = RegisterClipboardFormat("Quillon++ for MFC");
    EXPECT_GE(quillon, 0xC000u);
    EXPECT_EQ(RegisterClipboardFormatA("QUILLON++ FOR MFC"), quillon);
    EXPECT_NE(RegisterClipboardFormat("Catalogue Object"), quillon);
    EXPECT_EQ(RegisterClipboardFormat(""), 0u);

    char name[256];
    EXPECT_EQ(GetClipboardFormatNameA(quillon, name, sizeof name), 17);
    EXPECT_STREQ(name, "Quillon++ for MFC");
    EXPECT_EQ(GetClipboardFormatName(quillon, name, 5), 4);
    EXPECT_STREQ(name, "Quil");
    EXPECT_EQ(GetClipboardFormatName(CF_TEXT, name, sizeof name), 0);
}

// CF_BITMAP is not cached, yet it is offered and read as a GDI bitmap made from the DIB; no
// enhanced metafile is made from it.
TEST_F(ClipboardTest, PrivateFormatTextAndDibTravelBetweenDataObjects)
{
    UINT quillon = RegisterClipboardFormat("Quillon++ for MFC");
    const Bytes record = {0x01, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x07, 0x00};
    // Not deleted here: as in MFC, SetClipboard hands the source to the clipboard.
    auto* source = new COleDataSource;
    source->CacheGlobalData(static_cast<CLIPFORMAT>(quillon), Block(record));
    source->CacheGlobalData(CF_TEXT, TextBlock("caf\xE9"));
    source->CacheGlobalData(CF_DIB, Block(SmallDib()));
    source->SetClipboard();
    EXPECT_EQ(COleDataSource::GetClipboardOwner(), source);

    COleDataObject data;
    ASSERT_TRUE(data.AttachClipboard());
    for (UINT format : {quillon, CF_TEXT, CF_DIB, CF_BITMAP})
        EXPECT_TRUE(data.IsDataAvailable(static_cast<CLIPFORMAT>(format))) << format;
    EXPECT_FALSE(data.IsDataAvailable(CF_ENHMETAFILE));

    HGLOBAL got = data.GetGlobalData(static_cast<CLIPFORMAT>(quillon));
    EXPECT_EQ(BytesOf(got), record);
    GlobalFree(got);
    got = data.GetGlobalData(CF_DIB);
    EXPECT_EQ(BytesOf(got), SmallDib());
    GlobalFree(got);

    STGMEDIUM medium{};
    ASSERT_TRUE(data.GetData(CF_BITMAP, &medium));
    EXPECT_EQ(medium.tymed, TYMED_GDI);
    BITMAP info{};
    ASSERT_TRUE(GetObject(medium.hBitmap, sizeof info, &info));
    EXPECT_EQ(info.bmWidth, 2);
    EXPECT_EQ(info.bmHeight, 2);
    ReleaseStgMedium(&medium);
}

TEST_F(ClipboardTest, AnotherInstanceReadsThePrivateFormatByName)
{
    UINT quillon = RegisterClipboardFormat("Quillon++ for MFC");
    const Bytes record = {0x02, 0x00, 0xAB};
    auto* source = new COleDataSource;
    source->CacheGlobalData(static_cast<CLIPFORMAT>(quillon), Block(record));
    source->SetClipboard();

    // What another process sees: the MIME types and their bytes, nothing of our objects.
    const QMimeData* ours = QGuiApplication::clipboard()->mimeData();
    // Copying every MIME type into new QMimeData leaves our source behind, so the owner becomes
    // null and the read must find the format by its registered name alone.
    auto* copy = new QMimeData;
    for (const QString& type : ours->formats())
        copy->setData(type, ours->data(type));
    QGuiApplication::clipboard()->setMimeData(copy);
    EXPECT_EQ(COleDataSource::GetClipboardOwner(), nullptr);

    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE block = GetClipboardData(quillon);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(BytesOf(block), record);
}

// Qt text is UTF-8 with bare line feeds, and CF_TEXT gives Windows-1252 with CR LF: é and ï become
// one byte each, € becomes 0x80, and the newline becomes two bytes.
TEST_F(ClipboardTest, TextFromAnotherProgramReadsAsWindows1252)
{
    QGuiApplication::clipboard()->setText(QString::fromUtf8("café\nnaïve €5"));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE text = GetClipboardData(CF_TEXT);
    ASSERT_NE(text, nullptr);
    // Split so that the 5 is not read into the hex escape; 14 leaves out the terminator, which the
    // next line adds.
    const std::string expected("caf\xE9\r\nna\xEFve \x80" "5", 14);
    EXPECT_EQ(BytesOf(text), Bytes(expected.begin(), expected.end() + 1));
}

// The reverse: CR LF reads as a line feed, and the DIB's bottom-up rows become a top-down image,
// so pixel (0,0) is the top row's red and (1,1) the bottom row's green.
TEST_F(ClipboardTest, OurTextAndPicturesReachOtherPrograms)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_NE(SetClipboardData(CF_TEXT, TextBlock("caf\xE9\r\nline")), nullptr);
    EXPECT_NE(SetClipboardData(CF_DIB, Block(SmallDib())), nullptr);
    ASSERT_TRUE(CloseClipboard());

    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    EXPECT_EQ(mime->text(), QString::fromUtf8("café\nline"));
    ASSERT_TRUE(mime->hasImage());
    QImage image = qvariant_cast<QImage>(mime->imageData());
    ASSERT_EQ(image.size(), QSize(2, 2));
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(1, 1), qRgb(0, 255, 0));
}

// A file's name is the program's code page inside and the desktop's UTF-8 outside. A file copied
// in a file manager keeps its text on the clipboard, to be pasted as such.
TEST_F(ClipboardTest, FileNamesCrossInTheirOwnLetters)
{
    // The same path as code-page bytes and as a UTF-8 file URL.
    const std::string name = "/tmp/Gr\xFC\xDF" "e und mehr.txt";
    const QUrl url = QUrl::fromLocalFile(QString::fromUtf8("/tmp/Grüße und mehr.txt"));
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_NE(SetClipboardData(CF_HDROP, UiTestHook::MakeDrop({name})), nullptr);
    ASSERT_TRUE(CloseClipboard());
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->urls(), QList<QUrl>({url}));

    // A file manager's copy holds only URLs, yet CF_TEXT is offered as well, and CF_HDROP turns
    // the URL back into code-page bytes.
    auto* copied = new QMimeData;
    copied->setUrls({url});
    QGuiApplication::clipboard()->setMimeData(copied);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    ASSERT_TRUE(OpenClipboard(nullptr));
    auto drop = static_cast<HDROP>(GetClipboardData(CF_HDROP));
    ASSERT_NE(drop, nullptr);
    char got[MAX_PATH];
    // DragQueryFile returns the length without the terminator.
    EXPECT_EQ(DragQueryFile(drop, 0, got, sizeof got), name.size());
    EXPECT_EQ(std::string(got), name);
}

// A 3 x 1 image becomes a 24-bit DIB whose pixels are stored blue, green, red, so (10, 20, 30)
// reads 30, 20, 10; nine pixel bytes plus three of padding follow the 40-byte header, hence at
// least 52 bytes.
TEST_F(ClipboardTest, PicturesFromAnotherProgramReadAsPackedDibs)
{
    QImage image(3, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(10, 20, 30));
    image.setPixel(1, 0, qRgb(40, 50, 60));
    image.setPixel(2, 0, qRgb(70, 80, 90));
    QGuiApplication::clipboard()->setImage(image);

    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE dib = GetClipboardData(CF_DIB);
    ASSERT_NE(dib, nullptr);
    Bytes bytes = BytesOf(dib);
    ASSERT_GE(bytes.size(), 40u + 12u);
    BITMAPINFOHEADER header;
    std::memcpy(&header, bytes.data(), sizeof header);
    EXPECT_EQ(header.biWidth, 3);
    EXPECT_EQ(header.biHeight, 1);
    EXPECT_EQ(header.biBitCount, 24);
    // A 24-bit DIB has no palette, so the pixels start right after the header.
    const BYTE* bits = bytes.data() + header.biSize;
    EXPECT_EQ(Bytes(bits, bits + 9), (Bytes{30, 20, 10, 60, 50, 40, 90, 80, 70}));
}

// Writes need an open session that the same opener has emptied, a second open fails while one is
// held, and a second close fails. GetPriorityClipboardFormat returns the first listed format
// present, or -1 when formats exist but none of those listed.
TEST_F(ClipboardTest, TheSessionRulesHold)
{
    EXPECT_EQ(SetClipboardData(CF_TEXT, nullptr), nullptr) << "not open";
    EXPECT_FALSE(EmptyClipboard());
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_FALSE(OpenClipboard(nullptr));
    HGLOBAL text = TextBlock("x");
    EXPECT_EQ(SetClipboardData(CF_TEXT, text), nullptr) << "not emptied by this opener";
    GlobalFree(text);
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_EQ(CountClipboardFormats(), 0);
    SetClipboardData(CF_TEXT, TextBlock("one"));
    UINT formats[] = {CF_DIB, CF_TEXT};
    EXPECT_EQ(GetPriorityClipboardFormat(formats, 2), static_cast<int>(CF_TEXT));
    EXPECT_EQ(GetPriorityClipboardFormat(formats, 1), -1);
    EXPECT_EQ(EnumClipboardFormats(0), CF_TEXT);
    EXPECT_EQ(EnumClipboardFormats(CF_TEXT), 0u);
    EXPECT_TRUE(CloseClipboard());
    EXPECT_FALSE(CloseClipboard());
}

// Counts WM_RENDERFORMAT messages; the test that uses it resets it first.
int renders = 0;

// Renders on demand by setting data for the format named in wParam, with each rendering numbered,
// and marks WM_DESTROYCLIPBOARD in the window title so the test can see it.
LRESULT RenderingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_RENDERFORMAT) {
        ++renders;
        SetClipboardData(static_cast<UINT>(wParam), TextBlock("rendered " + std::to_string(renders)));
        return 0;
    }
    if (message == WM_DESTROYCLIPBOARD) {
        SetWindowText(hwnd, "destroyed");
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// A null handle promises the format for later. The first read through Qt sends WM_RENDERFORMAT,
// and the rendered block is kept, so a second read still gives "rendered 1". Emptying the
// clipboard from another opener tells the old owner through WM_DESTROYCLIPBOARD.
TEST_F(ClipboardTest, OwnerRendersADelayedFormatWhenAskedAndHearsWhenReplaced)
{
    renders = 0;
    WNDCLASS wc{};
    wc.lpfnWndProc = RenderingProc;
    wc.lpszClassName = "ClipOwner";
    RegisterClass(&wc);
    HWND owner = CreateWindowEx(0, "ClipOwner", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(owner, nullptr);

    ASSERT_TRUE(OpenClipboard(owner));
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_EQ(SetClipboardData(CF_TEXT, nullptr), nullptr);
    ASSERT_TRUE(CloseClipboard());
    EXPECT_EQ(GetClipboardOwner(), owner);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));

    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString("rendered 1"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString("rendered 1")) << "rendered once";

    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_TRUE(CloseClipboard());
    char title[32] = "";
    GetWindowText(owner, title, sizeof title);
    EXPECT_STREQ(title, "destroyed");
    DestroyWindow(owner);
}

// Counts every render request but renders only CF_TEXT.
class CountingSource : public COleDataSource {
public:
    BOOL OnRenderGlobalData(LPFORMATETC format, HGLOBAL* phGlobal) override
    {
        ++renders;
        if (format->cfFormat != CF_TEXT)
            return FALSE;
        *phGlobal = TextBlock("late");
        return TRUE;
    }
    int renders = 0;
};

// Offering a delayed format renders nothing; reading the data renders it once.
TEST_F(ClipboardTest, DataSourceRendersDelayedDataOnlyWhenAsked)
{
    auto* source = new CountingSource;
    source->DelayRenderData(CF_TEXT);
    source->SetClipboard();
    COleDataObject data;
    data.AttachClipboard();
    EXPECT_TRUE(data.IsDataAvailable(CF_TEXT));
    EXPECT_EQ(source->renders, 0);
    CFile* file = data.GetFileData(CF_TEXT);
    ASSERT_NE(file, nullptr);
    char text[8] = "";
    // Five bytes, "late" and its terminator; the zeroed buffer keeps the string ended.
    EXPECT_EQ(file->Read(text, sizeof text), 5u);
    EXPECT_STREQ(text, "late");
    delete file;
    EXPECT_EQ(source->renders, 1);
}

// The block offered on the clipboard as a packed picture; whether it reads as a bitmap.
bool ReadsAsBitmap(const Bytes& dib)
{
    // Passes the DIB through a data source and asks for CF_BITMAP, which has to be built from it;
    // false when that is refused.
    auto* source = new COleDataSource;
    source->CacheGlobalData(CF_DIB, Block(dib));
    source->SetClipboard();
    COleDataObject data;
    data.AttachClipboard();
    STGMEDIUM medium{};
    if (!data.GetData(CF_BITMAP, &medium))
        return false;
    ReleaseStgMedium(&medium);
    return true;
}

// Cutting the last four bytes leaves the top row short of its padded eight. The raw CF_DIB bytes
// still pass, but neither a bitmap nor image/bmp is made from them.
TEST_F(ClipboardTest, DibsThatClaimMoreThanTheyHoldAreRefused)
{
    Bytes dib = SmallDib();
    dib.resize(dib.size() - 4); // the top row is cut short
    EXPECT_FALSE(ReadsAsBitmap(dib));
    COleDataObject data;
    data.AttachClipboard();
    HGLOBAL raw = data.GetGlobalData(CF_DIB);
    EXPECT_EQ(BytesOf(raw), dib) << "the bytes themselves pass unchanged";
    GlobalFree(raw);
    EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->data("image/bmp").size() > 0);
}

// Pictures of runs that ask for more than a page takes, or for far more pixels than their runs
// could cover, are refused before any bitmap is made; small ones may end their runs at once.
TEST_F(ClipboardTest, PicturesOfRunsAskingForHugeBitmapsAreRefused)
{
    struct Case {
        LONG side;
        DWORD runBytes;
        bool reads;
    };
    // A side of 2048 is refused with 16384 run bytes and read with 32768, so the check weighs
    // pixels against the bytes of runs; 256 square reads with only the end code.
    for (const Case& c : {Case {16384, 1, false}, Case {8192, 2, false}, Case {2048, 16384, false},
                          Case {2048, 32768, true}, Case {256, 2, true}}) {
        // One palette entry and biSizeImage equal to the run bytes; the zero-filled runs end with
        // the bytes 0, 1.
        const BITMAPINFOHEADER header {sizeof header, c.side, c.side, 1, 8, BI_RLE8, c.runBytes, 0, 0, 1, 0};
        Bytes dib(sizeof header + sizeof(RGBQUAD) + c.runBytes, 0);
        std::memcpy(dib.data(), &header, sizeof header);
        dib.back() = 1; // end of picture
        EXPECT_EQ(ReadsAsBitmap(dib), c.reads) << c.side << " " << c.runBytes;
    }
}

// A header longer than the usual 40 bytes but too short to hold bit-field masks is followed by
// them, as the DIB reader takes it: a block that ends inside them is refused.
TEST_F(ClipboardTest, MasksAfterAShortHeaderCountAsPartOfThePicture)
{
    // A 48-byte header with BI_BITFIELDS is followed by three 4-byte masks and then the one 32-bit
    // pixel: 48 + 12 + 4 = 64 reads, while 59 ends inside the masks.
    for (size_t size : {64u, 59u}) {
        Bytes dib(size, 0);
        const BITMAPINFOHEADER header{48, 1, 1, 1, 32, BI_BITFIELDS, 4, 0, 0, 0, 0};
        std::memcpy(dib.data(), &header, sizeof header);
        EXPECT_EQ(ReadsAsBitmap(dib), size == 64u) << size;
    }
}

TEST_F(ClipboardTest, PalettesWithMoreEntriesThanBytesAreRefused)
{
    // Version 0x300 and a count of 16, little-endian, followed by only one four-byte entry.
    Bytes palette = {0x00, 0x03, 0x10, 0x00, 1, 2, 3, 0}; // claims 16 entries, holds one
    auto* source = new COleDataSource;
    source->CacheGlobalData(CF_PALETTE, Block(palette));
    source->SetClipboard();
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_EQ(GetClipboardData(CF_PALETTE), nullptr);
}

// An enhanced metafile round-trips byte for byte through a data object, and no DIB is offered back
// to ourselves, but Qt, standing for other programs, gets it drawn as an image whose corner is
// red.
TEST_F(ClipboardTest, MetafilesTravelWholeAndReachOtherProgramsAsPictures)
{
    CMetaFileDC recorder;
    RECT frame = {0, 0, 1000, 500}; // 10 x 5 mm
    ASSERT_TRUE(recorder.CreateEnhanced(nullptr, nullptr, &frame, "SelectionMeta"));
    CBrush red(RGB(255, 0, 0));
    RECT box = {0, 0, 20, 10};
    recorder.FillRect(&box, &red);
    HENHMETAFILE metafile = recorder.CloseEnhanced();
    ASSERT_NE(metafile, nullptr);
    // The call with a null buffer returns the size, and the second one copies the bytes.
    UINT size = GetEnhMetaFileBits(metafile, 0, nullptr);
    Bytes original(size);
    GetEnhMetaFileBits(metafile, size, original.data());

    STGMEDIUM medium{};
    medium.tymed = TYMED_ENHMF;
    medium.hEnhMetaFile = metafile;
    auto* source = new COleDataSource;
    source->CacheData(CF_ENHMETAFILE, &medium);
    source->SetClipboard();

    COleDataObject data;
    data.AttachClipboard();
    EXPECT_FALSE(data.IsDataAvailable(CF_DIB)) << "no picture is made up for ourselves";
    STGMEDIUM got{};
    ASSERT_TRUE(data.GetData(CF_ENHMETAFILE, &got));
    EXPECT_EQ(got.tymed, TYMED_ENHMF);
    Bytes copy(GetEnhMetaFileBits(got.hEnhMetaFile, 0, nullptr));
    GetEnhMetaFileBits(got.hEnhMetaFile, static_cast<UINT>(copy.size()), copy.data());
    EXPECT_EQ(copy, original);
    ReleaseStgMedium(&got);

    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(mime->hasImage());
    QImage image = qvariant_cast<QImage>(mime->imageData());
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixel(1, 1), qRgb(255, 0, 0));
}

} // namespace
