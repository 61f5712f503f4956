/*
 * Checks how CDib and CExtDib read pictures from disk. A file whose name ends in .bmp, in any
 * letter case, is kept exactly as stored. Other names go through the decoders into a screen
 * bitmap. Bad or unknown bytes leave no image. Each test writes its input into its own temporary
 * directory through the fixture's Put, then reads it through CFile and CDib::Read or through
 * CExtDib::Load. Later tests cover resources named with a leading star, the host's bitmap folder,
 * the linked record of SerializeEx, and the message box text that UiTestHook captures when Load is
 * asked to report.
 */
#include "BmpBytes.h"

#include "imaging/BadBitmapReport.h"
#include "imaging/ExtDib.h"
#include "imaging/PictureRefusal.h"
#include "imaging/ImagingHost.h"
#include "platform/core/File.h"
#include "platform/gdi/tests/Canvas.h"
#include "platform/gdi/tests/IconFiles.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/Resources.h"
#include "platform/ui/TestHook.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

namespace {

class DibReadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The directory name joins the random seed and the test's own name, so tests never share
        // files. A test named UnknownFormatFails run with seed 5 writes under
        // dibread-5-UnknownFormatFails. TearDown then removes the whole tree.
        m_dir = std::filesystem::temp_directory_path() /
                ("dibread-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::string Put(const char* name, const Bytes& bytes) const
    {
        std::string path = (m_dir / name).string();
        // The temporary ofstream is closed at the end of this statement, so the file is complete
        // on disk before the returned path is opened.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    }

    std::filesystem::path m_dir;
};

// Opens the path read-only and hands the CFile to CDib::Read with a null second argument. When the
// open fails it returns FALSE and the dib is left untouched.
BOOL ReadFile(CDib& dib, const std::string& path)
{
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead))
        return FALSE;
    return dib.Read(&file, nullptr);
}

TEST_F(DibReadTest, BmpFilesAreKeptByteForByteWhateverTheCase)
{
    // Three spellings of the same extension show that the .bmp check ignores case. Each must store
    // exactly DibRecord of the original file, so nothing was decoded or rewritten.
    for (const char* name : {"plain.bmp", "UPPER.BMP", "Mixed.Bmp"}) {
        CDib dib;
        ASSERT_TRUE(ReadFile(dib, Put(name, Bmp8()))) << name;
        EXPECT_EQ(Bmp8().size(), dib.GetSize());
        const Bytes stored = StoreBytes([&](CArchive& ar) { dib.Serialize(ar); });
        EXPECT_EQ(DibRecord(Bmp8()), stored) << name;
    }
}

TEST_F(DibReadTest, BadBmpFilesFailAndLeaveNoImage)
{
    Bytes truncated = Bmp24();
    truncated.resize(60);
    Bytes notBmp = Bmp24();
    notBmp[0] = 'X';
    // Each bad input is read into a dib that already holds a 1-bit image. Size 0 afterwards shows
    // that a failed read clears the old image instead of keeping it. The inputs are a cut file, a
    // file with a wrong first byte, and an empty file.
    for (const Bytes& bytes : {truncated, notBmp, Bytes{}}) {
        CDib dib;
        LoadBytes(DibRecord(Bmp1()), [&](CArchive& ar) { dib.Serialize(ar); });
        EXPECT_FALSE(ReadFile(dib, Put("bad.bmp", bytes)));
        EXPECT_EQ(0u, dib.GetSize());
    }
}

TEST_F(DibReadTest, ThirtyTwoBitFilesWithTheMasksInALongHeaderAreKeptByteForByte)
{
    // 108 and 124 are the sizes of the longer info headers that carry the colour masks inside the
    // header itself.
    for (uint32_t headerSize : {108u, 124u}) {
        const Bytes bmp = MaskedBmp32(headerSize);
        CDib dib;
        ASSERT_TRUE(ReadFile(dib, Put("masked.bmp", bmp))) << headerSize;
        EXPECT_EQ(DibRecord(bmp), StoreBytes([&](CArchive& ar) { dib.Serialize(ar); })) << headerSize;
        Bytes cut = bmp;
        cut.resize(bmp.size() - 1);
        // The same dib is read again. A file one byte short of its last pixel must be refused.
        EXPECT_FALSE(ReadFile(dib, Put("cut.bmp", cut))) << headerSize << ": the last pixel is cut";
        Bytes early = bmp;
        // Offset 10 is the pixel offset in the file header. Only its low byte is written, pointing
        // the pixels four bytes before the end of the info header; for a 108-byte header that is
        // 14 + 108 - 4 = 118.
        early[10] = BYTE(14 + headerSize - 4);
        EXPECT_FALSE(ReadFile(dib, Put("early.bmp", early))) << headerSize << ": pixels inside the header";
    }
}

TEST_F(DibReadTest, OtherFormatsGoThroughTheDecoders)
{
    CDib dib;
    // A BMP under another name is decoded into a bitmap of the screen, not kept as it is.
    ASSERT_TRUE(ReadFile(dib, Put("picture.pic", Bmp8())));
    // The decoded picture keeps its 4 x 2 size but takes the screen's bit count.
    EXPECT_EQ(CSize(4, 2), dib.GetDimensions());
    // The expected size is the 14-byte file header, a 40-byte info header, no colour table, and
    // two rows at the screen depth. At 32 bits that is 54 + 16 * 2 = 86.
    EXPECT_EQ(DWORD(14 + 40) + DibRowBytes(4, WORD(dib.GetBitCount())) * 2, dib.GetSize());
    Canvas canvas(4, 2);
    // Drawing into a 4 x 2 canvas checks the decoded pixels themselves, not only the size.
    dib.Draw(&canvas.dc, 0, 0);
    EXPECT_EQ("rgb.\n.bgr\n", canvas.Art());
}

TEST_F(DibReadTest, UnknownFormatFails)
{
    CDib dib;
    // 100 bytes of 0x5A under a .png name match no decoder, so the read fails and the dib stays
    // empty.
    EXPECT_FALSE(ReadFile(dib, Put("noise.png", Bytes(100, 0x5A))));
    EXPECT_EQ(0u, dib.GetSize());
}

TEST_F(DibReadTest, ExtDibLoadsFilesAndResources)
{
    // A name starting with a star loads a registered resource, by number or by name. 31002 is
    // never registered, and Named is registered only after its first attempt, so both of those
    // loads fail. m_name keeps the name as given, star included.
    RegisterBinaryResource(ResourceKind::Bitmap, 31001, Bmp1());
    CExtDib resource;
    ASSERT_TRUE(resource.Load("*31001", CExtDib::Embedded, FALSE));
    EXPECT_EQ(1u, resource.GetBitCount());
    EXPECT_EQ(CString("*31001"), resource.m_name);
    EXPECT_FALSE(resource.Load("*31002", CExtDib::Embedded, FALSE));
    EXPECT_FALSE(resource.Load("*Named", CExtDib::Embedded, FALSE));
    RegisterBinaryResource(ResourceKind::Bitmap, "Named", Bmp24());
    ASSERT_TRUE(resource.Load("*Named", CExtDib::Embedded, FALSE));
    EXPECT_EQ(24u, resource.GetBitCount());
    EXPECT_EQ(CString("*Named"), resource.m_name);

    CExtDib file;
    std::string path = Put("linked.bmp", Bmp24());
    ASSERT_TRUE(file.Load(path.c_str(), CExtDib::Linked, FALSE));
    // 70 bytes is the whole Bmp24 file: 54 header bytes plus two 2-pixel rows of 6 bytes, each
    // padded to 8.
    EXPECT_EQ(70u, file.GetSize());
    EXPECT_EQ(UINT(CExtDib::Linked), file.m_kind);

    CExtDib missing;
    // A missing linked file fails with an empty image when no report is asked for. Kind and name
    // are still recorded, unlike the reporting case further down, where the kind falls back to
    // None.
    EXPECT_FALSE(missing.Load((path + ".gone").c_str(), CExtDib::Linked, FALSE));
    EXPECT_EQ(0u, missing.GetSize());
    EXPECT_EQ(UINT(CExtDib::Linked), missing.m_kind);
    EXPECT_EQ(CString((path + ".gone").c_str()), missing.m_name);
}

// The shell's bitmap folder is looked in before the name as it stands.
class BitmapFolderShell : public CImagingHost {
public:
    explicit BitmapFolderShell(std::string folder) : m_folder(std::move(folder)) {}
    // The folder string becomes a CString on every call.
    CString GetBitmapFolder() const override { return m_folder.c_str(); }

private:
    std::string m_folder;
};

TEST_F(DibReadTest, ExtDibLooksInTheBitmapFolderFirst)
{
    std::filesystem::create_directories(m_dir / "Bitmap");
    std::ofstream(m_dir / "Bitmap" / "logo.bmp", std::ios::binary)
        .write(reinterpret_cast<const char*>(Bmp8().data()), std::streamsize(Bmp8().size()));
    BitmapFolderShell shell((m_dir / "Bitmap").string());
    // The host is cleared before the first assertion. A failing ASSERT returns from the test, and
    // could otherwise leave the host pointing at this local shell.
    SetImagingHost(&shell);
    CExtDib dib;
    // The bare name exists only inside the Bitmap folder, so success shows the folder was
    // searched. m_name still holds the bare name.
    BOOL loaded = dib.Load("logo.bmp", CExtDib::Linked, FALSE);
    SetImagingHost(nullptr);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(Bmp8().size(), dib.GetSize());
    EXPECT_EQ(CString("logo.bmp"), dib.m_name);
}

TEST_F(DibReadTest, LinkedRecordReloadsItsFile)
{
    std::string path = Put("linked.bmp", Bmp8());
    // A linked record: tag, kind 3, the path as a short string, a zero byte, the all-ones colour,
    // and no image record. Loading reloads the pixels from the file. Storing, even with the image
    // asked for, writes these same bytes again.
    const Bytes record = Concat({Dword(0xBACDCD00), Word(3), ShortString(path.c_str()), {0}, Dword(0xFFFFFFFF)});
    CExtDib dib;
    LoadBytes(record, [&](CArchive& ar) { dib.SerializeEx(ar, TRUE); });
    EXPECT_EQ(Bmp8().size(), dib.GetSize());
    EXPECT_EQ(record, StoreBytes([&](CArchive& ar) { dib.SerializeEx(ar, TRUE); }));
}

}  // namespace

namespace {

// A missing file with reporting asked for raises no box and resets the kind to None. A bad file
// raises one box naming the path and the reason, and also leaves the kind None. The same bad file
// without reporting returns TRUE with an empty image and kind Linked.
TEST_F(DibReadTest, MissingFileFailsQuietlyAndABadOneIsReportedWhenAsked)
{
    UiTestHook::Reset();
    CExtDib dib;
    EXPECT_FALSE(dib.Load((m_dir / "gone.bmp").string().c_str(), CExtDib::Linked, TRUE));
    EXPECT_EQ(0, UiTestHook::MessageBoxCount());
    EXPECT_EQ(UINT(CExtDib::None), dib.m_kind);

    // One answer is queued for the single box the bad file brings up.
    UiTestHook::QueueMessageBoxAnswer(IDOK);
    const std::string path = Put("bad.bmp", Bytes(40, 0x42));
    EXPECT_FALSE(dib.Load(path.c_str(), CExtDib::Linked, TRUE));
    EXPECT_EQ(1, UiTestHook::MessageBoxCount());
    EXPECT_EQ(path + "\nNot a picture that can be read (bad bitmap format);\nUnable to load bitmap file.",
              UiTestHook::LastMessageBoxText());
    EXPECT_EQ(UINT(CExtDib::None), dib.m_kind);

    CExtDib quiet;
    EXPECT_TRUE(quiet.Load(path.c_str(), CExtDib::Linked, FALSE));
    EXPECT_EQ(0u, quiet.GetSize());
    EXPECT_EQ(UINT(CExtDib::Linked), quiet.m_kind);
}

// A picture that is not taken is reported with the reason: a 2 KB icon whose 1 x 1 entry hides a
// 4096 x 4096 PNG (refused before it is decoded), a bitmap header asking for more pixels than a
// page takes, and bytes that are no picture.
TEST_F(DibReadTest, ARefusedPictureIsReportedWithWhyItWasRefused)
{
    const struct {
        const char* name;
        Bytes bytes;
        const char* reason;
    } cases[] = {
        {"large.ico", IcoFileOf({{LargeMonochrome(4096), true, 1, 1}}),
         "The picture is too large: 4096 x 4096 pixels, more than 1 x 1"},
        {"huge.bmp", Concat({FileHeader(62, 62), InfoHeader(9000, -9000, 1), {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0}}),
         "The picture is too large: 9000 x 9000 pixels, more than 8192 x 8192"},
        {"wide.bmp", Concat({FileHeader(62, 62), InfoHeader(70000, 1000, 1), {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0}}),
         "The picture is too large: 70000 x 1000 pixels, more than 8192 x 8192"},
        {"junk.ico", Bytes{0, 0, 1, 0, 1, 0}, "Not a picture that can be read (bad bitmap format)"},
        {"cut.bmp", Bytes{'B', 'M', 1, 2}, "Not a picture that can be read (bad bitmap format)"},
    };
    // The hook is reset and one answer is queued for every case, so each case must raise exactly
    // one box.
    for (const auto& c : cases) {
        UiTestHook::Reset();
        UiTestHook::QueueMessageBoxAnswer(IDOK);
        const std::string path = Put(c.name, c.bytes);
        CExtDib dib;
        EXPECT_FALSE(dib.Load(path.c_str(), CExtDib::Linked, TRUE)) << c.name;
        EXPECT_EQ(1, UiTestHook::MessageBoxCount()) << c.name;
        EXPECT_EQ(path + "\n" + c.reason + ";\nUnable to load bitmap file.", UiTestHook::LastMessageBoxText());
        EXPECT_EQ(0u, dib.GetSize()) << c.name;
    }
}

// A file that can't be opened is named as not found when it is not there.
TEST_F(DibReadTest, AFileThatIsNotThereIsReportedAsNotFound)
{
    const std::string path = (m_dir / "gone.ico").string();
    // OpenRefusal sorts a path that cannot be taken: an absent file gives NotFound and the text
    // File not found. An existing one-byte file gives Unreadable.
    const PictureRefusal why = OpenRefusal(path.c_str());
    EXPECT_EQ(why.reason, PictureRefusal::Reason::NotFound);
    EXPECT_EQ(std::string(BadBitmapText(path.c_str(), why)), path + "\nFile not found;\nUnable to load bitmap file.");
    EXPECT_EQ(OpenRefusal(Put("there.ico", Bytes{1}).c_str()).reason, PictureRefusal::Reason::Unreadable);
}

TEST(ExtDibSelect, EmptyPictureShowsThePlaceholder)
{
    // The placeholder resource here is the 3 x 2 Bmp1, so an empty CExtDib must select a bitmap of
    // that size.
    RegisterBinaryResource(ResourceKind::Bitmap, CExtDib::IdbPlaceholder, Bmp1());
    CExtDib dib;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CSize size;
    CBitmap* previous = dib.SelectIntoDC(&dc, &size);
    ASSERT_NE(nullptr, previous);
    EXPECT_EQ(CSize(3, 2), size);
    EXPECT_EQ(RGB(0, 0, 0), dc.GetPixel(0, 0));
    // The bitmap that was selected before is put back. The placeholder bitmap that SelectObject
    // hands back is then deleted.
    dc.SelectObject(previous)->DeleteObject();
}

}  // namespace
