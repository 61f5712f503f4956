/*
 * Checks catalogue entries and catalogues without a window: how an entry stores clipboard and
 * named data blocks, offers them to an OLE data source and is rebuilt from a global block, how
 * pictures, masks, icon handles and icon files become its square icon, and how edits clear the
 * saved offsets of only the parts they touch. Pictures are built in memory as BMP bytes, by
 * SolidDib or the shared helpers, and handed in through an archive, a memory file or a packed DIB.
 * Masks are compared as text art, '#' opaque and '.' transparent, with Rows building the expected
 * lines. The catalogue tests cover reordering, copying and picking a new icon through a file
 * dialog answered by the test hook.
 */
#include "CatalogueTestKit.h"

#include "imaging/Dib.h"
#include "imaging/PictureRefusal.h"
#include "imaging/tests/BmpBytes.h"
#include "platform/core/MemFile.h"
#include "platform/gdi/Icon.h"
#include "platform/gdi/tests/Canvas.h"
#include "platform/gdi/tests/IconFiles.h"
#include "platform/ole/OleDataObject.h"
#include "platform/ole/OleDataSource.h"
#include "platform/ui/TestHook.h"

#include <gtest/gtest.h>

namespace {

// A plain-coloured 24-bit picture.
void SolidDib(CDib& dib, int width, int height, COLORREF colour)
{
    // Each row is padded to a multiple of 4 bytes: 33 pixels take 99 bytes and a stride of 100.
    const int stride = (width * 3 + 3) & ~3;
    Bytes pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            pixels.insert(pixels.end(), {GetBValue(colour), GetGValue(colour), GetRValue(colour)});
        pixels.resize(pixels.size() + static_cast<size_t>(stride - width * 3));
    }
    const uint32_t size = static_cast<uint32_t>(pixels.size());
    // The pixels start at byte 54, right after the 14-byte file header and the 40-byte info
    // header.
    const Bytes image = Concat({FileHeader(54 + size, 54), InfoHeader(width, height, 24, 0, size), pixels});
    // The bytes reach the picture through CDib::Serialize on a loading archive.
    LoadBytes(DibRecord(image), [&](CArchive& ar) { dib.Serialize(ar); });
}

// The mask drawn as text: '#' opaque, '.' transparent.
std::string MaskArt(const CCatalogueOb& entry)
{
    // Only called with entries that have an icon mask.
    const CDib* mask = entry.GetIconMask();
    Canvas canvas(mask->GetWidth(), mask->GetHeight());
    mask->Draw(&canvas.dc, 0, 0);
    return canvas.Art();
}

std::string Rows(int count, const std::string& row)
{
    std::string art;
    // Repeats the row count times, each copy ending in a newline.
    for (int i = 0; i < count; ++i)
        art += row + "\n";
    return art;
}

TEST(CatalogueOb, ClipboardDataKeepsItsFormatAndBytes)
{
    CCatalogueOb entry;
    const UINT named = RegisterClipboardFormatA("Vantrel Test Format");
    // The blocks are freed right after being added, so the later reads show that the entry keeps
    // its own copy of the bytes.
    HGLOBAL text = GlobalBlock("abc"), privateBlock = GlobalBlock(std::string("\x01\x02", 2)), again = GlobalBlock("x");
    entry.AddClipboardData(CF_TEXT, text);
    entry.AddClipboardData(named, privateBlock);
    entry.AddClipboardData(CF_TEXT, again);
    GlobalFree(text);
    GlobalFree(privateBlock);
    GlobalFree(again);

    // Only the first block of a format is kept; the second CF_TEXT block is dropped.
    ASSERT_EQ(entry.GetFormatCount(), 2) << "a second block of a format is not taken";
    EXPECT_EQ(entry.GetFormatId(0), CF_TEXT);
    // A standard format has no name; a registered one keeps its name, and its id is kept in the
    // low 16 bits.
    EXPECT_EQ(entry.GetFormatName(0), "");
    EXPECT_EQ(entry.GetData(0), Bytes({'a', 'b', 'c'}));
    EXPECT_EQ(entry.GetFormatId(1), named & 0xFFFF);
    EXPECT_EQ(entry.GetFormatName(1), "Vantrel Test Format");
    // An entry never saved has offset 0 for its parts.
    EXPECT_EQ(entry.GetPartOffset(CCatalogueOb::DataPart), 0u);
}

TEST(CatalogueOb, NamedDataReplacesItsFormerBlockAtTheEnd)
{
    CCatalogueOb entry;
    entry.AddNamedData("First", "1", 1);
    entry.AddNamedData("Second", "2", 1);
    // A name already present loses its old block and gets the new one appended, so Second moves to
    // 0 and First to 1.
    entry.AddNamedData("First", "33", 2);
    ASSERT_EQ(entry.GetFormatCount(), 2);
    EXPECT_EQ(entry.FindFormat("Second"), 0);
    EXPECT_EQ(entry.FindFormat("First"), 1);
    EXPECT_EQ(entry.GetData(1), Bytes({'3', '3'}));
    // Names match case-sensitively.
    EXPECT_EQ(entry.FindFormat("first"), -1);
    EXPECT_EQ(entry.RemoveFormat("Second"), 0);
    // RemoveFormat returns 0 when it removes a block and -1 when the name is absent.
    EXPECT_EQ(entry.RemoveFormat("Second"), -1);
    EXPECT_FALSE(entry.IsPropertyObject());
    // Any block under PropertyFormatName marks the entry as the property object.
    entry.AddNamedData(CCatalogueOb::PropertyFormatName, "", 1);
    EXPECT_TRUE(entry.IsPropertyObject());
}

// The receiver sees the whole entry first, then each stored representation; a named format
// goes under the number its name has here, whatever number was stored.
TEST(CatalogueOb, ADataSourceOffersTheEntryAndEveryRepresentation)
{
    CCatalogueOb entry;
    entry.SetName("Both");
    HGLOBAL text = GlobalBlock("words");
    entry.AddClipboardData(CF_TEXT, text);
    GlobalFree(text);
    entry.AddNamedData("Vantrel Other Format", "zz", 2);

    COleDataSource source;
    entry.CacheInDataSource(&source);
    // CacheInDataSource offers the whole entry first, then PutAllFormats adds each stored block in
    // order.
    entry.PutAllFormats(&source);
    const std::vector<UINT> offered = source.OfferedFormats();
    ASSERT_EQ(offered.size(), 3u);
    EXPECT_EQ(offered[0], CatalogueObjectFormat());
    EXPECT_EQ(offered[1], CF_TEXT);
    EXPECT_EQ(offered[2], RegisterClipboardFormatA("Vantrel Other Format"));

    COleDataObject data;
    data.AttachSource(source.MakeClipSource());
    HGLOBAL block = data.GetGlobalData(static_cast<CLIPFORMAT>(CatalogueObjectFormat()));
    ASSERT_NE(block, nullptr);
    // FromGlobal builds a new entry that the caller deletes; the block can be freed at once since
    // the copy holds its own bytes.
    CCatalogueOb* copy = CCatalogueOb::FromGlobal(block);
    GlobalFree(block);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetName(), "Both");
    EXPECT_EQ(copy->GetData(0), Bytes({'w', 'o', 'r', 'd', 's'}));
    EXPECT_EQ(copy->GetFormatName(1), "Vantrel Other Format");
    delete copy;
}

TEST(CatalogueOb, ABlockThatIsNoEntryGivesNothing)
{
    const std::string entryStart("\xFF\xFF\x01\x00\x0C\x00" "CCatalogueOb" "\x00\x00\x00\x00\x00\x00\x00", 25);
    const std::string emptyDib("\xFF\xFF\x01\x00\x04\x00" "CDib" "\x42\x41\x00\x00\x00\x00", 16);
    const std::string maskIsTheImage = entryStart + emptyDib + std::string("\x04\x00", 2);
    // An empty block and three malformed ones each give nullptr, so there is nothing to delete.
    for (const std::string& bytes : {std::string(), std::string("\xFF\xFF\x01\x00\x04\x00" "CDib", 10),
                                     std::string("\xFF\xFF\x01\x00\x0C\x00" "CCatalogueOb\x05\x00", 20),
                                     maskIsTheImage}) {
        HGLOBAL block = GlobalBlock(bytes);
        EXPECT_EQ(CCatalogueOb::FromGlobal(block), nullptr);
        GlobalFree(block);
    }
}

TEST(CatalogueOb, ASmallPictureSitsInTheMiddleOfATransparentSquare)
{
    CDib picture;
    SolidDib(picture, 16, 16, RGB(255, 0, 0));
    CCatalogueOb entry;
    // A 16-pixel picture in a 32 square is centred with 8 transparent pixels on every side: (32 −
    // 16) / 2 = 8.
    entry.SetIconFromDib(&picture, nullptr, 32);
    ASSERT_NE(entry.GetIconImage(), nullptr);
    EXPECT_EQ(entry.GetIconImage()->GetBitCount(), 24u);
    EXPECT_EQ(entry.GetIconMask()->GetBitCount(), 1u);
    const std::string transparent(32, '.');
    const std::string middle = std::string(8, '.') + std::string(16, '#') + std::string(8, '.');
    EXPECT_EQ(MaskArt(entry), Rows(8, transparent) + Rows(16, middle) + Rows(8, transparent));

    Canvas canvas(40, 40, RGB(0, 0, 255));
    // Drawn at (4, 4), red covers x and y 12 to 27, and the blue background stays wherever the
    // mask is clear.
    entry.DrawIcon(&canvas.dc, 4, 4, 32);
    EXPECT_EQ(canvas.Pixel(4 + 8, 4 + 8), RGB(255, 0, 0));
    EXPECT_EQ(canvas.Pixel(4 + 23, 4 + 23), RGB(255, 0, 0));
    EXPECT_EQ(canvas.Pixel(4 + 7, 4 + 7), RGB(0, 0, 255)) << "transparent parts keep what was there";
    EXPECT_EQ(canvas.Pixel(4 + 24, 4 + 8), RGB(0, 0, 255));
}

TEST(CatalogueOb, ALargePictureIsSqueezedIntoAnOpaqueSquare)
{
    CDib picture;
    SolidDib(picture, 33, 10, RGB(0, 255, 0));
    CCatalogueOb entry;
    // A 33 × 10 picture is wider than the 32 square, so it is stretched over the whole square:
    // every mask pixel is opaque and the green reaches both corners.
    entry.SetIconFromDib(&picture, nullptr, 32);
    EXPECT_EQ(MaskArt(entry), Rows(32, std::string(32, '#')));
    Canvas canvas(32, 32);
    entry.GetIconImage()->Draw(&canvas.dc, 0, 0);
    EXPECT_EQ(canvas.Pixel(0, 0), RGB(0, 255, 0));
    EXPECT_EQ(canvas.Pixel(31, 31), RGB(0, 255, 0));
}

TEST(CatalogueOb, AMaskOfAnotherSizeIsIgnored)
{
    CDib picture, mask;
    SolidDib(picture, 4, 4, RGB(255, 0, 0));
    SolidDib(mask, 3, 4, RGB(255, 255, 255));
    CCatalogueOb entry;
    // The 3-wide mask does not match the 4-wide picture, so the picture is used as if it had no
    // mask: 4 opaque pixels centred in 8, two clear on each side.
    entry.SetIconFromDib(&picture, &mask, 8);
    EXPECT_EQ(MaskArt(entry), Rows(2, "........") + Rows(4, "..####..") + Rows(2, "........"));
}

TEST(CatalogueOb, IconHandlesNeedBothPictureAndMask)
{
    CCatalogueOb empty;
    // An entry without an icon gives no handle.
    EXPECT_EQ(empty.CreateIcon(), nullptr);

    CDib picture;
    SolidDib(picture, 32, 32, RGB(255, 0, 0));
    CCatalogueOb entry;
    entry.SetIconFromDib(&picture, nullptr, 32);
    HICON icon = entry.CreateIcon();
    ASSERT_NE(icon, nullptr);
    CCatalogueOb fromHandle;
    // Turning the handle back into pictures gives a 32-pixel image with a fully opaque mask, like
    // the original.
    fromHandle.SetIconFromHandle(icon);
    DestroyIcon(icon);
    ASSERT_NE(fromHandle.GetIconImage(), nullptr);
    EXPECT_EQ(fromHandle.GetIconImage()->GetWidth(), 32);
    EXPECT_EQ(MaskArt(fromHandle), Rows(32, std::string(32, '#')));
    // A null handle clears the icon.
    fromHandle.SetIconFromHandle(nullptr);
    EXPECT_EQ(fromHandle.GetIconImage(), nullptr);
}

TEST(CatalogueOb, ChangesClearTheOffsetsOfTheirPartsOnly)
{
    TempFolder folder;
    CCatalogue catalogue;
    catalogue.InsertEntry(0, TextEntry("A", "x"));
    catalogue.SetPath(folder.File("a.cat").c_str());
    // After a save every part has an offset, so nothing is unsaved.
    ASSERT_EQ(catalogue.Save(10), 0);
    CCatalogueOb* entry = catalogue.GetEntry(0);
    EXPECT_FALSE(entry->HasUnsavedParts());
    // Renaming clears only the name's offset; the data keeps its place in the file.
    entry->SetName("B");
    EXPECT_EQ(entry->GetPartOffset(CCatalogueOb::NamePart), 0u);
    EXPECT_NE(entry->GetPartOffset(CCatalogueOb::DataPart), 0u);
    CDib picture;
    SolidDib(picture, 2, 2, RGB(0, 0, 0));
    // A new icon clears the image and mask offsets but still not the data's.
    entry->SetIconFromDib(&picture, nullptr, 4);
    EXPECT_EQ(entry->GetPartOffset(CCatalogueOb::ImagePart), 0u);
    EXPECT_EQ(entry->GetPartOffset(CCatalogueOb::MaskPart), 0u);
    EXPECT_NE(entry->GetPartOffset(CCatalogueOb::DataPart), 0u);
    // Saving again writes the cleared parts, and a reload shows the new name and the 4-pixel icon.
    ASSERT_EQ(catalogue.Save(10), 0);
    CCatalogue reloaded;
    ASSERT_EQ(reloaded.Load(folder.File("a.cat").c_str()), 0);
    EXPECT_EQ(reloaded.GetEntry(0)->GetName(), "B");
    ASSERT_NE(reloaded.GetEntry(0)->GetIconImage(), nullptr);
    EXPECT_EQ(reloaded.GetEntry(0)->GetIconImage()->GetWidth(), 4);
}

TEST(Catalogue, MoveEntryPlacesTheEntryBeforeTheTarget)
{
    struct Case {
        int to, from;
        const char* order;
    };
    // MoveEntry(to, from) puts the entry at from before the one that was at to: (0, 2) gives CAB,
    // (3, 0) moves A to the end, (1, 1) and (2, 1) leave B where it is, and a target past the
    // count, 5, changes nothing.
    const Case cases[] = {{0, 2, "CAB"}, {3, 0, "BCA"}, {1, 1, "ABC"}, {2, 1, "ABC"}, {5, 0, "ABC"}};
    for (const Case& c : cases) {
        CCatalogue catalogue;
        for (const char* name : {"A", "B", "C"})
            catalogue.InsertEntry(catalogue.GetCount(), TextEntry(name, name));
        catalogue.MoveEntry(c.to, c.from);
        std::string order;
        for (int i = 0; i < catalogue.GetCount(); ++i)
            order += catalogue.GetEntry(i)->GetName();
        EXPECT_EQ(order, c.order) << c.to << " " << c.from;
    }
}

TEST(Catalogue, ACopyHoldsItsOwnEntries)
{
    CCatalogue original;
    original.InsertEntry(0, TextEntry("A", "one"));
    original.SetPath("/somewhere/x.cat");
    original.SetProtected(TRUE);
    CCatalogue copy;
    copy.InsertEntry(0, TextEntry("Gone", "g"));
    // CopyFrom discards the copy's own entries and copies the original's, so renaming the
    // original's entry later leaves the copy's alone.
    copy.CopyFrom(original);
    original.GetEntry(0)->SetName("Changed");
    ASSERT_EQ(copy.GetCount(), 1);
    EXPECT_EQ(copy.GetEntry(0)->GetName(), "A");
    EXPECT_EQ(copy.GetEntry(0)->GetData(0), Bytes({'o', 'n', 'e'}));
    EXPECT_EQ(copy.GetPath(), "/somewhere/x.cat");
    // Path and protection are copied too, and the copy has a property entry.
    EXPECT_TRUE(copy.IsProtected());
    EXPECT_TRUE(copy.GetPropertyEntry()->IsPropertyObject());
}

} // namespace

namespace {

TEST(Catalogue, ANewIconComesFromAPictureFileAndACancelledChoiceChangesNothing)
{
    TempFolder folder;
    WriteFileBytes(folder.File("red.bmp"), Bmp24());
    CCatalogue catalogue;
    catalogue.InsertEntry(0, TextEntry("A", "x"));

    UiTestHook::QueueFileDialogAnswer("");
    // A cancelled file dialog returns -1 and leaves the entry without an icon.
    EXPECT_EQ(catalogue.ChangeEntryIcon(0, 32), -1);
    EXPECT_EQ(catalogue.GetEntry(0)->GetIconImage(), nullptr);

    UiTestHook::QueueFileDialogAnswer(folder.File("red.bmp"));
    ASSERT_EQ(catalogue.ChangeEntryIcon(0, 32), 0);
    const CCatalogueOb& entry = *catalogue.GetEntry(0);
    ASSERT_NE(entry.GetIconImage(), nullptr);
    EXPECT_EQ(entry.GetIconImage()->GetWidth(), 32);
    // The expected mask is an opaque 2 × 2 block centred with 15 clear pixels on each side: (32 −
    // 2) / 2 = 15.
    EXPECT_EQ(MaskArt(entry), Rows(15, std::string(32, '.')) + Rows(2, std::string(15, '.') + "##" + std::string(15, '.')) +
                                  Rows(15, std::string(32, '.')));

    // An icon file keeps its clear parts clear.
    WriteFileBytes(folder.File("red.ico"), IcoRedLowerHalf());
    UiTestHook::QueueFileDialogAnswer(folder.File("red.ico"));
    ASSERT_EQ(catalogue.ChangeEntryIcon(0, 16), 0);
    // At size 16 the upper 8 rows stay clear and the lower 8 are opaque.
    EXPECT_EQ(MaskArt(*catalogue.GetEntry(0)), Rows(8, std::string(16, '.')) + Rows(8, std::string(16, '#')));

    // A file that is no picture or one too large to take says why and changes nothing.
    WriteFileBytes(folder.File("junk.ico"), {1, 2, 3});
    // The icon's directory entry gives 1 × 1 while its picture is 4096 square, and that entry size
    // is the limit reported.
    WriteFileBytes(folder.File("huge.ico"), IcoFileOf({{LargeMonochrome(4096), true, 1, 1}}));
    const std::pair<const char*, const char*> refusals[] = {
        {"junk.ico", "Not a picture that can be read (bad bitmap format)"},
        {"huge.ico", "The picture is too large: 4096 x 4096 pixels, more than 1 x 1"}};
    for (const auto& [name, reason] : refusals) {
        const int shown = UiTestHook::MessageBoxCount();
        UiTestHook::QueueFileDialogAnswer(folder.File(name));
        UiTestHook::QueueMessageBoxAnswer(IDOK);
        EXPECT_EQ(catalogue.ChangeEntryIcon(0, 32), -1) << name;
        EXPECT_EQ(UiTestHook::MessageBoxCount(), shown + 1) << name;
        // The message names the file, the reason and a fixed closing line; the icon loaded before
        // stays, still 16 wide.
        EXPECT_EQ(UiTestHook::LastMessageBoxText(),
                  std::string(folder.File(name)) + "\n" + reason + ";\nUnable to load bitmap file.");
        EXPECT_EQ(catalogue.GetEntry(0)->GetIconImage()->GetWidth(), 16) << name;
    }
}

TEST(CatalogueOb, ABitmapAskingForAHugePictureIsRefusedUnread)
{
    // RLE8: one end-of-picture code stands for every pixel of the header's size.
    const Bytes palette(256 * 4, 0), codes = {0, 1};
    // The pixel codes start after both headers and the 256-colour palette: 54 + 1024 = 1078.
    const uint32_t offset = 54 + static_cast<uint32_t>(palette.size());
    const struct {
        int32_t width, height;
    } kSizes[] = {{4097, 4096}, {-4096, 4097}, {4096, -8192}, {30000, 8000}};
    for (const auto& size : kSizes) {
        Bytes bmp = Concat({FileHeader(offset + 2, offset), InfoHeader(size.width, size.height, 8, 1, 2), palette, codes});
        CMemFile file(bmp.data(), static_cast<UINT>(bmp.size()));
        file.SetFilePath("huge.bmp");
        CCatalogueOb entry;
        PictureRefusal why;
        // The refusal fills in the reason, the asked-for size and the limit.
        EXPECT_FALSE(entry.LoadIconFile(&file, 32, &why)) << size.width << " x " << size.height;
        EXPECT_EQ(entry.GetIconImage(), nullptr);
        EXPECT_EQ(why.reason, PictureRefusal::Reason::TooLarge);
        EXPECT_EQ(why.size, CSize(std::abs(size.width), std::abs(size.height)));
        EXPECT_EQ(why.limit, CSize(4096, 4096));
    }
}

TEST(CatalogueOb, APastedBitmapAskingForAHugePictureIsRefusedUnread)
{
    const Bytes palette(256 * 4, 0), codes = {0, 1};
    const struct {
        int32_t width, height;
        bool taken;
    } kCases[] = {{2, 2, true}, {4097, 4096, false}, {-4096, 4097, false}, {30000, 8000, false}};
    for (const auto& c : kCases) {
        const Bytes packed = Concat({InfoHeader(c.width, c.height, 8, 1, 2), palette, codes});
        CCatalogueOb entry;
        EXPECT_EQ(entry.LoadIconPackedDib(packed.data(), packed.size(), 32), c.taken) << c.width << " x " << c.height;
        EXPECT_EQ(entry.GetIconImage() != nullptr, c.taken);
    }
}

// An icon file's picture takes the entry's size whatever its own; one whose PNG is larger than
// its directory entry says is refused before it is decoded.
TEST(CatalogueOb, AnIconFilePictureIsScaledToTheEntrysSize)
{
    QImage rightClear = Quadrants(16);
    for (int y = 0; y < 16; ++y)
        for (int x = 8; x < 16; ++x)
            rightClear.setPixel(x, y, 0);
    const struct {
        const char* name;
        IconPicture picture;
        bool taken;
    } kCases[] = {
        {"bitmap", {rightClear}, true},
        {"PNG", {rightClear, true}, true},
        {"PNG larger than its entry", {LargeMonochrome(4096), true, 1, 1}, false},
    };
    for (const auto& c : kCases) {
        Bytes ico = IcoFileOf({c.picture});
        CMemFile file(ico.data(), static_cast<UINT>(ico.size()));
        file.SetFilePath("icon.ico");
        CCatalogueOb entry;
        // The 16-pixel picture is scaled to 32, so each half of the mask becomes 16 columns.
        ASSERT_EQ(entry.LoadIconFile(&file, 32), c.taken) << c.name;
        if (!c.taken) {
            EXPECT_EQ(entry.GetIconImage(), nullptr) << c.name;
            continue;
        }
        EXPECT_EQ(entry.GetIconImage()->GetWidth(), 32) << c.name;
        EXPECT_EQ(MaskArt(entry), Rows(32, std::string(16, '#') + std::string(16, '.'))) << c.name;
    }
}

} // namespace
