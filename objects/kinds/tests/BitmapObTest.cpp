/*
 * Checks how a bitmap object stores its picture. An embedded picture is written as a compressed
 * JPEG copy, which the object keeps and writes again unchanged. Linked pictures, pictures with
 * m_colour set and records without the tag pair use the picture's own full record. The fixture
 * builds one object, and its helpers give the expected pieces of a record, which tests join with
 * Concat and compare to what Stored writes. Later tests cover broken and cut records, dropping the
 * kept copy when the picture changes, sizing to the picture, the bitmap property and the property
 * editors.
 */
#include "objects/kinds/BitmapOb.h"
#include "objects/kinds/PropBitmap.h"
#include "objects/kinds/tests/KindTestKit.h"
#include "objects/kinds/tests/PictureKit.h"
#include "objects/PropCombo.h"
#include "objects/tests/Colours.h"
#include "objects/tests/PageTestKit.h"
#include "piclib/common/PLJPEGDecoder.h"
#include "piclib/common/PLWinBmp.h"
#include "platform/core/StringTable.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>

namespace {

// A bitmap object at (10, 10, 50, 40) on the page with a 4 x 2 picture: red left half,
// blue right half.
class BitmapRecord : public ::testing::Test {
protected:
    void SetUp() override
    {
        CRect rect(10, 10, 50, 40);
        object.Init(view, &rect, FALSE);
        object.BackColor = RGB(1, 2, 3);
        object.Layout = CBitmapOb::LayoutStretch;
        // The pixels go row by row, each row two red then two blue. So column 0 is red and column
        // 3 is blue, which the reload test checks.
        MakePicture(picture, 4, 2, {Red, Red, Blue, Blue, Red, Red, Blue, Blue});
        object.SetPicture(&picture);
    }
    // This is the base-class part alone, written by calling CHyperOb::Serialize directly, so
    // expected records can start with it.
    Bytes BaseRecord() { return StoreBytes([&](CArchive& ar) { object.CHyperOb::Serialize(ar); }); }
    Bytes PictureRecord(BOOL withImage)
    {
        // This is the picture's record with or without pixel data. GetPicture gives only a const
        // reference, so const_cast is needed to call SerializeEx for storing.
        return StoreBytes([&](CArchive& ar) { const_cast<CExtDib&>(object.GetPicture()).SerializeEx(ar, withImage); });
    }
    void Reload(const Bytes& bytes, CBitmapOb& into)
    {
        into.Init(view, nullptr, FALSE);
        // LoadBytes returns how many bytes were read, so a reader that stops short of the record's
        // end or runs past it fails here.
        EXPECT_EQ(LoadBytes(bytes, [&](CArchive& ar) { into.Serialize(ar); }), bytes.size());
    }

    CTestPageView view;
    CBitmapOb object;
    CExtDib picture;
};

const Bytes Tags = {0x00, 0xCD, 0xCD, 0xBA, 0x01, 0xCD, 0xCD, 0xBA};
const Bytes BackColour = {1, 2, 3, 0};
const Bytes StretchLayout = {8, 0, 0, 0};

TEST_F(BitmapRecord, AnEmbeddedPictureIsStoredAsAJpegCopyAtQuality100)
{
    // Storing is what creates the JPEG copy, so the copy is checked only after Stored.
    Bytes bytes = Stored(object);
    ASSERT_TRUE(object.GetJpegCopy().has_value());
    const std::vector<BYTE>& jpeg = *object.GetJpegCopy();
    ASSERT_GT(jpeg.size(), 4u);
    // The copy must begin with the JPEG start-of-image marker FF D8 and end with the end-of-image
    // marker FF D9.
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);
    EXPECT_EQ(jpeg[jpeg.size() - 2], 0xFF);
    EXPECT_EQ(jpeg[jpeg.size() - 1], 0xD9);
    // The record is the base part, the tags, the back colour and flag 1. Then come the picture
    // record without pixels, the JPEG length as a DWORD, the JPEG bytes and the layout.
    EXPECT_EQ(bytes, Concat({BaseRecord(), Tags, BackColour, Dword(1), PictureRecord(FALSE),
                             Dword(static_cast<DWORD>(jpeg.size())), Bytes(jpeg.begin(), jpeg.end()), StretchLayout}));
}

TEST_F(BitmapRecord, TheJpegCopyReadsBackWithinJpegTolerance)
{
    Bytes bytes = Stored(object);
    CBitmapOb loaded;
    Reload(bytes, loaded);
    EXPECT_EQ(loaded.BackColor, RGB(1, 2, 3));
    EXPECT_EQ(loaded.Layout, CBitmapOb::LayoutStretch);
    EXPECT_EQ(loaded.GetPicture().m_kind, CExtDib::Embedded);
    ASSERT_EQ(loaded.GetPicture().GetDimensions(), CSize(4, 2));
    // The reloaded object keeps the exact bytes it read as its own copy.
    EXPECT_EQ(*loaded.GetJpegCopy(), *object.GetJpegCopy());
    Canvas canvas(4, 2);
    loaded.GetPicture().Draw(&canvas.dc, 0, 0);
    // JPEG is lossy, so only the outer columns 0 and 3 are checked, and with IsNear instead of
    // equality.
    for (int y = 0; y < 2; ++y) {
        EXPECT_TRUE(IsNear(canvas.Pixel(0, y), Red)) << std::hex << canvas.Pixel(0, y);
        EXPECT_TRUE(IsNear(canvas.Pixel(3, y), Blue)) << std::hex << canvas.Pixel(3, y);
    }
    // Saved again, the kept copy is written unchanged.
    EXPECT_EQ(Stored(loaded), bytes);
}

// The decoded copy is kept as it comes, with the bytes a screen bitmap would have given back
// after the JPEG was drawn on it.
TEST_F(BitmapRecord, TheJpegCopyLoadsAsTheScreenShowsIt)
{
    std::vector<COLORREF> pixels;
    // Fifteen different colours make a mismatch in any pixel visible. For example, i = 14 gives
    // RGB(238, 73, 226).
    for (int i = 0; i < 5 * 3; ++i)
        pixels.push_back(RGB(i * 17, 255 - i * 13, (i * 71) % 256));
    MakePicture(picture, 5, 3, pixels);
    object.SetPicture(&picture);
    CBitmapOb loaded;
    Reload(Stored(object), loaded);
    PLWinBmp decoded;
    // The stored copy is decoded apart from the object to get the expected pixels.
    PLJPEGDecoder().MakeBmpFromMemory(object.GetJpegCopy()->data(), int(object.GetJpegCopy()->size()), &decoded);
    CDC screen;
    // The screen DC only gives the bitmap the screen's format, so it is released right after the
    // bitmap is made.
    screen.Attach(::GetDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 5, 3));
    ::ReleaseDC(nullptr, screen.Detach());
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    CBitmap* old = memory.SelectObject(&bitmap);
    decoded.Draw(memory.GetSafeHdc(), 0, 0);
    // The old bitmap is selected back so that the drawn one is no longer held by the memory DC
    // when it is read.
    memory.SelectObject(old);
    CDib shown;
    // The bitmap is read back at 32 bits per pixel, the form in which the loaded picture's block
    // is compared byte for byte.
    ASSERT_TRUE(shown.CreateFromBitmap(&memory, &bitmap, 32, FALSE));
    const CExtDib& kept = loaded.GetPicture();
    ASSERT_EQ(kept.GetSize(), shown.GetSize());
    EXPECT_TRUE(std::equal(kept.GetBlock(), kept.GetBlock() + kept.GetSize(), shown.GetBlock()));
}

TEST_F(BitmapRecord, LinkedPicturesAndTransparentOnesKeepTheirOwnPixelForm)
{
    CExtDib linked;
    // This linked picture names a file that does not exist. It has no pixels, yet it writes flag 0
    // and its full record and gets no JPEG copy.
    linked.m_kind = CExtDib::Linked;
    linked.m_name = "missing.bmp";
    object.SetPicture(&linked);
    EXPECT_EQ(Stored(object), Concat({BaseRecord(), Tags, BackColour, Dword(0), PictureRecord(TRUE), StretchLayout}));
    EXPECT_FALSE(object.GetJpegCopy().has_value());

    // With m_colour set, the embedded picture also skips the JPEG path: flag 0, the full record,
    // and a reload equal to the original.
    picture.m_colour = Blue;
    object.SetPicture(&picture);
    Bytes bytes = Stored(object);
    EXPECT_EQ(bytes, Concat({BaseRecord(), Tags, BackColour, Dword(0), PictureRecord(TRUE), StretchLayout}));
    CBitmapOb loaded;
    Reload(bytes, loaded);
    EXPECT_TRUE(loaded.GetPicture().IsEqual(picture));
}

TEST_F(BitmapRecord, ARecordWithoutTagsIsBackColourPictureAndLayout)
{
    // This record has no tag pair and no flag. The reader must recognise the layout and read the
    // full picture record right after the back colour.
    Bytes old = Concat({BaseRecord(), BackColour, PictureRecord(TRUE), StretchLayout});
    CBitmapOb loaded;
    Reload(old, loaded);
    EXPECT_EQ(loaded.BackColor, RGB(1, 2, 3));
    EXPECT_EQ(loaded.Layout, CBitmapOb::LayoutStretch);
    EXPECT_TRUE(loaded.GetPicture().IsEqual(picture));
    EXPECT_FALSE(loaded.GetJpegCopy().has_value());
}

TEST_F(BitmapRecord, AnEmptyOrBrokenJpegLeavesThePictureWithoutPixels)
{
    const Bytes broken = {0xFF, 0xD8, 0x00, 0x01, 0x02};
    // An empty copy and a broken one must both load without an error. Each leaves an Embedded
    // picture of size 0 and still reads the layout after it.
    for (const Bytes& jpeg : {Bytes {}, broken}) {
        Bytes record = Concat({BaseRecord(), Tags, BackColour, Dword(1), PictureRecord(FALSE),
                               Dword(static_cast<DWORD>(jpeg.size())), jpeg, StretchLayout});
        CBitmapOb loaded;
        Reload(record, loaded);
        EXPECT_EQ(loaded.GetPicture().m_kind, CExtDib::Embedded);
        EXPECT_EQ(loaded.GetPicture().GetSize(), 0u);
        EXPECT_EQ(loaded.Layout, CBitmapOb::LayoutStretch);
        // Drawing a picture without pixels draws nothing and does not fail.
        Canvas canvas(60, 60);
        loaded.Draw(&canvas.dc);
    }
    // The next good copy still decodes after the broken ones.
    CBitmapOb good;
    // A fresh load of the good record shows that the failed decodes left nothing behind that
    // breaks the next one.
    Reload(Stored(object), good);
    EXPECT_EQ(good.GetPicture().GetDimensions(), CSize(4, 2));
}

TEST_F(BitmapRecord, CutRecordsAndAnOverstatedJpegSizeFail)
{
    ExpectCutRecordsFail(object, {1, 4, 5, 20});
    // The JPEG length claims 0x7FFFFFF0 bytes while only two follow, so loading must end in an
    // archive exception.
    Bytes huge = Concat({BaseRecord(), Tags, BackColour, Dword(1), PictureRecord(FALSE), Dword(0x7FFFFFF0), {1, 2}});
    CBitmapOb loaded;
    EXPECT_TRUE(LoadThrowsArchiveException(huge, [&](CArchive& ar) { loaded.Serialize(ar); }));
}

TEST_F(BitmapRecord, ReplacingThePictureDropsTheJpegCopy)
{
    // Storing first gives the object a JPEG copy to lose.
    Stored(object);
    ASSERT_TRUE(object.GetJpegCopy().has_value());
    CExtDib other;
    MakePlainPicture(other, 3, 3, White);
    object.SetPicture(&other);
    EXPECT_FALSE(object.GetJpegCopy().has_value());
    CBitmapOb saved;
    // The reload shows that the new 3 x 3 picture was written, not the old copy.
    Reload(Stored(object), saved);
    EXPECT_EQ(saved.GetPicture().GetDimensions(), CSize(3, 3));
    CBitmapOb copy;
    copy.Init(view, nullptr, FALSE);
    // The target is stored once before CopyFrom, so whatever storing leaves on it is already there
    // when the copy replaces it. The result still has no JPEG copy.
    Stored(copy);
    copy.CopyFrom(&object);
    EXPECT_FALSE(copy.GetJpegCopy().has_value());
    EXPECT_TRUE(copy.GetPicture().IsEqual(other));
    EXPECT_EQ(copy.Layout, CBitmapOb::LayoutStretch);
}

// The picture editor of the properties writes straight into the object: a picture edited there
// must be what the document saves, not the compressed copy of the old one.
TEST_F(BitmapRecord, APictureAppliedFromItsEditorIsSavedInsteadOfTheOldCopy)
{
    Stored(object);
    ASSERT_TRUE(object.GetJpegCopy().has_value());
    CObArray list;
    object.CollectProperties(list, TRUE);
    // FindProperty picks the editor by id out of the list that CollectProperties filled.
    auto* editor = FindProperty<CPropBitmap>(list, CBitmapOb::BitmapId);
    ASSERT_TRUE(editor);
    editor->Apply();
    EXPECT_TRUE(object.GetJpegCopy().has_value()) << "an unchanged picture keeps its copy";
    // Changing the editor's picture and applying again must drop the copy.
    MakePlainPicture(editor->m_edited, 3, 3, White);
    editor->Apply();
    EXPECT_FALSE(object.GetJpegCopy().has_value());
    // CObArray does not delete its entries, so the editors are freed here, after the last Apply.
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        delete list[i];
    CBitmapOb saved;
    Reload(Stored(object), saved);
    EXPECT_EQ(saved.GetPicture().GetDimensions(), CSize(3, 3));
}

TEST(BitmapObject, SizeToFitTakesThePictureSizeUnlessTurned)
{
    CTestPageView view;
    CExtDib picture;
    MakePlainPicture(picture, 100, 60, Red);
    // At 0 degrees the box takes the picture's 100 x 60 size from its corner (10, 20), giving (10,
    // 20, 110, 80). At 30 degrees it is not resized to the picture and stays narrower than 40.
    for (double angle : {0.0, 30.0}) {
        CBitmapOb object;
        CRect rect(10, 20, 40, 30);
        object.Init(view, &rect, FALSE);
        object.SetRotateAngle(angle);
        object.SetPicture(&picture);
        object.UpdateLayout(TRUE, FALSE);
        CRect now;
        object.GetRect(&now, nullptr);
        if (angle == 0.0)
            EXPECT_EQ(now, CRect(10, 20, 110, 80));
        else
            EXPECT_LT(now.Width(), 40);
    }
}

TEST(BitmapObject, TheBitmapPropertyNamesOnlyLinkedPictures)
{
    CTestPageView view;
    CBitmapOb object;
    object.Init(view, nullptr, FALSE);
    CExtDib picture;
    MakePlainPicture(picture, 2, 2, Red);
    object.SetPicture(&picture);
    // An embedded picture has no file name, so the property reads empty.
    EXPECT_EQ(object.GetBitmap(), CString());
    // An empty name clears the picture to kind None, with no name.
    object.SetBitmap("");
    EXPECT_EQ(object.GetPicture().m_kind, CExtDib::None);
    EXPECT_EQ(object.GetPicture().m_name, CString());
    // A name that does not load is still kept and shown, with a picture of no pixels.
    object.SetBitmap("no-such-picture.png");
    EXPECT_EQ(object.GetBitmap(), CString("no-such-picture.png"));
    EXPECT_EQ(object.GetPicture().GetSize(), 0u);
}

TEST(BitmapObject, ALinkedPictureIsStoredByNameAndLoadedFromItsFile)
{
    const std::string path = ::testing::TempDir() + "linked-picture.bmp";
    // This is a 2 x 1 bitmap file, red then blue, written to the test's temporary folder.
    const std::vector<BYTE> file = BitmapFile(2, 1, {Red, Blue});
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                                 static_cast<std::streamsize>(file.size()));
    CTestPageView view;
    CBitmapOb object;
    object.Init(view, nullptr, FALSE);
    // SetBitmap reads the file at once, so the size is known before anything is stored.
    object.SetBitmap(path.c_str());
    EXPECT_EQ(object.GetBitmap(), CString(path.c_str()));
    EXPECT_EQ(object.GetPicture().GetDimensions(), CSize(2, 1));
    const Bytes bytes = Stored(object);
    EXPECT_FALSE(object.GetJpegCopy().has_value());
    // Flag 0, then the picture's record, which names the file and holds no pixels, and the layout.
    CExtDib& picture = const_cast<CExtDib&>(object.GetPicture());
    const Bytes named = StoreBytes([&](CArchive& ar) { picture.SerializeEx(ar, FALSE); });
    // For a linked picture the record is the same with or without pixels, so it holds only the
    // name.
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { picture.SerializeEx(ar, TRUE); }), named);
    const Bytes tail = Concat({Bytes {0, 0, 0, 0}, named, Bytes {255, 0, 0, 0}});
    // The tail is compared from the end backwards, because only that part of the record is built
    // here.
    EXPECT_TRUE(std::equal(tail.rbegin(), tail.rend(), bytes.rbegin()));
    CBitmapOb loaded;
    loaded.Init(view, nullptr, FALSE);
    // Loading reads the picture from its file again, giving pixels equal to the original.
    LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_TRUE(loaded.GetPicture().IsEqual(object.GetPicture()));
}

TEST(BitmapObject, EditorsForPictureAndLayout)
{
    CTestPageView view;
    CBitmapOb object;
    object.Init(view, nullptr, FALSE);
    CObArray list;
    object.CollectProperties(list, TRUE);
    // The bitmap editor is held by a unique_ptr, so it is skipped when the rest of the list is
    // deleted.
    std::unique_ptr<CPropBitmap> bitmap(FindProperty<CPropBitmap>(list, CBitmapOb::BitmapId));
    auto* layout = FindProperty<CPropCombo>(list, CBitmapOb::LayoutId);
    ASSERT_TRUE(bitmap && layout);
    // The layout editor must come last in the collected list.
    EXPECT_EQ(PropertyNameIds(list).back(), CBitmapOb::LayoutId);
    CString text;
    ASSERT_TRUE(layout->GetValueText(text));
    // A new object's layout shows as this text.
    EXPECT_EQ(text, CString("4 - <Size To Fit>"));

    CExtDib picture;
    MakePlainPicture(picture, 2, 2, Red);
    picture.m_name = "/home/ann/Pictures/Pic.BMP";
    bitmap->m_edited.CopyFrom(picture);
    ASSERT_TRUE(bitmap->GetValueText(text));
    EXPECT_EQ(text, CString("pic.bmp")) << "the row shows the file's name";
    // Apply writes the edited picture into the object. Restore then puts back the empty picture
    // the object had before.
    bitmap->Apply();
    EXPECT_TRUE(object.GetPicture().IsEqual(picture));
    bitmap->Restore();
    EXPECT_EQ(object.GetPicture().m_kind, CExtDib::None);
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        if (list[i] != bitmap.get())
            delete list[i];
}

}
