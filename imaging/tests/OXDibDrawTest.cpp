/*
 * Checks that a COXDIB read from in-memory BMP records paints, converts to and from device
 * bitmaps, selects into a DC and writes files. Most tests read a record through LoadBytes, paint
 * onto a Canvas and compare Canvas::Art(), a text with one character per pixel and one line per
 * row. Drawing cases give a destination and a source rectangle, so each expected text shows both
 * the part taken from the source image and how it is stretched.
 */
#include "BmpBytes.h"

#include "imaging/OXDib.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/tests/Canvas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

// ASSERT_TRUE inside the lambda returns only from the lambda, so a failed read is recorded but the
// calling test goes on.
void ReadRecordOrFail(COXDIB& dib, const Bytes& bytes)
{
    LoadBytes(bytes, [&](CArchive& ar) { ASSERT_TRUE(dib.Read(ar)); });
}

Bytes FileBytes(const std::string& path)
{
    // A file that cannot be opened yields empty Bytes, because the stream gives no characters.
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses keep the line from being parsed as a function declaration.
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(OXDibPaint, DrawsTheSourcePartIntoTheDestination)
{
    struct Case {
        CRect dest;
        CRect src;
        const char* art;
    };
    // Source row 0 is red and green, row 1 starts blue. Case 4 maps the 2 x 2 source onto 4 x 4,
    // doubling each pixel. Case 5 maps the 1 x 2 left column onto 4 x 2, widening it four times
    // but keeping its height.
    const Case cases[] = {
        {CRect(1, 1, 3, 3), CRect(0, 0, 2, 2), "....\n.rg.\n.b..\n....\n"},
        {CRect(0, 0, 1, 1), CRect(1, 0, 2, 1), "g...\n....\n....\n....\n"},
        {CRect(2, 3, 4, 4), CRect(0, 1, 2, 2), "....\n....\n....\n..b.\n"},
        {CRect(0, 0, 4, 4), CRect(0, 0, 2, 2), "rrgg\nrrgg\nbb..\nbb..\n"},
        {CRect(0, 0, 4, 2), CRect(0, 0, 1, 2), "rrrr\nbbbb\n....\n....\n"},
    };
    COXDIB dib;
    ReadRecordOrFail(dib, Bmp24());
    for (const Case& c : cases) {
        Canvas canvas(4, 4);
        // Paint reports success with a nonzero result.
        EXPECT_NE(0, dib.Paint(&canvas.dc, c.dest, c.src));
        EXPECT_EQ(c.art, canvas.Art()) << c.art;
    }
}

TEST(OXDibPaint, MappedDcStretchesEvenAtEqualSizes)
{
    COXDIB dib;
    ReadRecordOrFail(dib, Bmp24());
    Canvas canvas(4, 4);
    // With window extent 1 and viewport extent 2, one logical unit is two device pixels, so the
    // logical 2 x 2 destination covers 4 x 4 pixels and each pixel is doubled.
    canvas.dc.SetMapMode(MM_ANISOTROPIC);
    canvas.dc.SetWindowExt(1, 1);
    canvas.dc.SetViewportExt(2, 2);
    dib.Paint(&canvas.dc, CRect(0, 0, 2, 2), CRect(0, 0, 2, 2));
    EXPECT_EQ("rrgg\nrrgg\nbb..\nbb..\n", canvas.Art());
}

TEST(OXDibPaint, PaletteImageDrawsItsColours)
{
    COXDIB dib;
    ReadRecordOrFail(dib, Bmp8());
    Canvas canvas(4, 2);
    dib.Paint(&canvas.dc, CRect(0, 0, 4, 2), CRect(0, 0, 4, 2));
    EXPECT_EQ("rgb.\n.bgr\n", canvas.Art());
}

// Sets two pixels on a device bitmap, turns it into a 24-bit DIB, makes a new bitmap from it and
// blits that into a black canvas to see the same two pixels.
TEST(OXDibConvert, DeviceBitmapRoundTrip)
{
    Canvas canvas(3, 2);
    canvas.dc.SetPixel(0, 0, RGB(255, 0, 0));
    canvas.dc.SetPixel(2, 1, RGB(0, 0, 255));
    CBitmap* current = canvas.dc.GetCurrentBitmap();
    COXDIB dib;
    ASSERT_NE(nullptr, dib.BitmapToDIB(static_cast<HBITMAP>(current->GetSafeHandle())));
    EXPECT_EQ(CSize(3, 2), dib.GetSize());
    EXPECT_EQ(24, dib.GetBitCount());

    Canvas target(3, 2, RGB(0, 0, 0));
    std::unique_ptr<CBitmap> made(dib.MakeBitmap(&target.dc));
    ASSERT_NE(nullptr, made);
    CDC memory;
    memory.CreateCompatibleDC(&target.dc);
    // The old bitmap is selected back before the scope ends, so the made bitmap is no longer
    // selected in the memory DC when the unique_ptr deletes it.
    CBitmap* old = memory.SelectObject(made.get());
    target.dc.BitBlt(0, 0, 3, 2, &memory, 0, 0, SRCCOPY);
    memory.SelectObject(old);
    EXPECT_EQ("r..\n..b\n", target.Art());
}

TEST(OXDibConvert, EmptyDibGivesNothing)
{
    COXDIB dib;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    EXPECT_EQ(nullptr, dib.MakeBitmap(&dc));
    EXPECT_EQ(nullptr, dib.BitmapToDIB(nullptr));
    CSize size(3, 3);
    // Besides returning null, SelectIntoDC clears the size it was given, from 3 x 3 to 0 x 0.
    EXPECT_EQ(nullptr, dib.SelectIntoDC(&dc, &size));
    EXPECT_EQ(CSize(0, 0), size);
    EXPECT_EQ(0, dib.Paint(&dc, CRect(0, 0, 1, 1), CRect(0, 0, 1, 1)));
    EXPECT_FALSE(dib.Write("/tmp/never-written.bmp"));
}

TEST(OXDibConvert, SelectIntoDcShowsTheImage)
{
    COXDIB dib;
    ReadRecordOrFail(dib, Bmp1());
    dib.SetMonoColours(RGB(255, 0, 0), RGB(0, 255, 0));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CSize size;
    // The mono colours set above do not show in the selected bitmap, whose pixels read back black
    // and white, yet GetMonoColours still returns them.
    CBitmap* previous = dib.SelectIntoDC(&dc, &size);
    ASSERT_NE(nullptr, previous);
    EXPECT_EQ(CSize(3, 2), size);
    EXPECT_EQ(RGB(0, 0, 0), dc.GetPixel(0, 0));
    EXPECT_EQ(RGB(255, 255, 255), dc.GetPixel(1, 0));
    // The bitmap SelectIntoDC made is selected out and deleted by the test.
    dc.SelectObject(previous)->DeleteObject();
    COLORREF c0 = 0;
    COLORREF c1 = 0;
    dib.GetMonoColours(c0, c1);
    EXPECT_EQ(RGB(255, 0, 0), c0);
    EXPECT_EQ(RGB(0, 255, 0), c1);
}

TEST(OXDibFile, WriteReplacesTheFileWhole)
{
    // The directory name carries the random seed, so runs with different seeds do not share a
    // file.
    auto dir = std::filesystem::temp_directory_path() / ("oxdib-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "out.bmp").string();
    // The old content is longer than nothing; the exact comparison below shows Write leaves none
    // of it.
    std::ofstream(path) << "an older, longer file that must go entirely";
    COXDIB dib;
    ReadRecordOrFail(dib, Bmp8());
    EXPECT_TRUE(dib.Write(path.c_str()));
    EXPECT_EQ(Bmp8(), FileBytes(path));
    EXPECT_FALSE(dib.Write((dir / "missing" / "out.bmp").string().c_str()));

    COXDIB core;
    // A 12-byte core header for 2 x 1 at 24 bits: a 6-byte row padded to 8 bytes. Such a block
    // cannot be written, and the earlier file must survive the failed attempt.
    core.Attach(BlockOf(Concat({Dword(12), Word(2), Word(1), Word(1), Word(24), Bytes(8, 0)})));
    EXPECT_FALSE(core.Write(path.c_str()));
    EXPECT_EQ(Bmp8(), FileBytes(path));  // the good file stays
    std::filesystem::remove_all(dir);
}

}  // namespace
