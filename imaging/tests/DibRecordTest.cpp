/*
 * Checks the archive record of a CDib and the shared pixel block behind it. The record is a
 * two-byte tag, a 32-bit size and the image bytes. Under CDib::PackedTag the bytes pass through
 * the routine set with SetPackRoutine on both load and store. A record the dib cannot use is
 * skipped in full. A cut or corrupt record throws the archive exception, and either clears the dib
 * or keeps the image it held before. Later tests show that CopyFrom shares one block until a
 * writer takes its own, and that ShareIfSame only adopts a block with equal bytes.
 */
#include "BmpBytes.h"

#include "imaging/Dib.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

// Packs by inverting every byte; a stand-in with the routine's calling convention.
BOOL InvertingPacker(int, const BYTE* in, DWORD inSize, BYTE** out, DWORD* outSize)
{
    *out = static_cast<BYTE*>(std::malloc(inSize));
    // Inverting is its own inverse, so one routine both unpacks a record on load and repacks it on
    // store, giving back the stored bytes.
    for (DWORD i = 0; i < inSize; ++i)
        (*out)[i] = BYTE(~in[i]);
    *outSize = inSize;
    return TRUE;
}

// Leaves both outputs untouched and reports failure, so storing must fall back to the plain
// record.
BOOL FailingPacker(int, const BYTE*, DWORD, BYTE**, DWORD*)
{
    return FALSE;
}

// Takes its argument by value and complements every byte of that copy.
Bytes Inverted(Bytes bytes)
{
    for (auto& b : bytes)
        b = uint8_t(~b);
    return bytes;
}

void LoadDibRecord(CDib& dib, const Bytes& record)
{
    LoadBytes(record, [&](CArchive& ar) { dib.Serialize(ar); });
}

Bytes StoreDib(CDib& dib)
{
    return StoreBytes([&](CArchive& ar) { dib.Serialize(ar); });
}

TEST(DibRecord, PlainImageReadsAndWritesByteForByte)
{
    CDib dib;
    LoadDibRecord(dib, DibRecord(Bmp24()));
    // 70 = 14 + 40 + two rows of 8 bytes. The bits start 54 bytes into the block because a 24-bit
    // image carries no colour table.
    EXPECT_EQ(70u, dib.GetSize());
    EXPECT_EQ(2, dib.GetWidth());
    EXPECT_EQ(2, dib.GetHeight());
    EXPECT_EQ(24u, dib.GetBitCount());
    EXPECT_EQ(dib.GetBlock() + 54, dib.GetBits());
    EXPECT_FALSE(dib.UsesCompression());
    EXPECT_EQ(DibRecord(Bmp24()), StoreDib(dib));
}

TEST(DibRecord, EmptyBitmapIsTagAndZeroSize)
{
    CDib dib;
    // An empty dib still writes the plain tag, followed by a zero 32-bit size and no image bytes.
    EXPECT_EQ(Bytes({0x42, 0x41, 0, 0, 0, 0}), StoreDib(dib));
}

TEST(DibRecord, SizeZeroEmptiesAFilledBitmap)
{
    CDib dib;
    LoadDibRecord(dib, DibRecord(Bmp24()));
    // Loading a zero-size record frees the image held before, so GetBits becomes null.
    LoadDibRecord(dib, Bytes({0x42, 0x41, 0, 0, 0, 0}));
    EXPECT_EQ(0u, dib.GetSize());
    EXPECT_EQ(nullptr, dib.GetBits());
    EXPECT_EQ(Bytes({0x42, 0x41, 0, 0, 0, 0}), StoreDib(dib));
}

TEST(DibRecord, PackedRecordGoesThroughTheRoutine)
{
    CDib dib;
    dib.SetPackRoutine(InvertingPacker);
    // The record holds the inverted bytes under the packed tag. The routine restores the 70
    // original bytes, the dib remembers that it is packed, and storing inverts them again.
    LoadDibRecord(dib, DibRecord(Inverted(Bmp24()), CDib::PackedTag));
    ASSERT_EQ(70u, dib.GetSize());
    EXPECT_EQ(0, std::memcmp(dib.GetBlock(), Bmp24().data(), 70));
    EXPECT_TRUE(dib.UsesCompression());
    EXPECT_EQ(DibRecord(Inverted(Bmp24()), CDib::PackedTag), StoreDib(dib));
}

TEST(DibRecord, FailedPackingStoresThePlainImage)
{
    CDib dib;
    LoadDibRecord(dib, DibRecord(Bmp24()));
    dib.SetPackRoutine(FailingPacker);
    EXPECT_EQ(DibRecord(Bmp24()), StoreDib(dib));
}

TEST(DibRecord, RecordsItCannotUseAreSkippedInStep)
{
    // The first record has an unknown tag. The second is packed, but this dib has no routine set.
    // Serialize must still consume exactly the record, so the word after it reads back as 0xBEEF.
    const Bytes unknown = Concat({DibRecord(Bmp24(), 0x1234), Word(0xBEEF)});
    const Bytes packed = Concat({DibRecord(Bmp24(), CDib::PackedTag), Word(0xBEEF)});
    for (const Bytes& record : {unknown, packed}) {
        CDib dib;
        LoadDibRecord(dib, DibRecord(Bmp1()));
        WORD after = 0;
        LoadBytes(record, [&](CArchive& ar) {
            dib.Serialize(ar);
            ar >> after;
        });
        EXPECT_EQ(0xBEEF, after);
        EXPECT_EQ(1u, dib.GetBitCount());  // the old image stays
    }
}

TEST(DibRecord, EveryTruncationThrowsTheArchiveException)
{
    const Bytes record = DibRecord(Bmp24());
    // Every prefix, from no bytes up to one byte short of the whole record, must throw and leave
    // the dib empty.
    for (size_t length = 0; length < record.size(); ++length) {
        CDib dib;
        Bytes cut(record.begin(), record.begin() + std::ptrdiff_t(length));
        EXPECT_TRUE(LoadThrowsArchiveException(cut, [&](CArchive& ar) { dib.Serialize(ar); })) << length;
        EXPECT_EQ(0u, dib.GetSize());
    }
}

TEST(DibRecord, CorruptImagesThrowAndKeepTheOldImage)
{
    struct Case {
        const char* name;
        size_t offset;  // into the image
        Bytes value;
    };
    // Offsets follow the file layout: 10 is the pixel offset, 14 the header size, 18 the width, 22
    // the height, 28 the bit count and 46 the colour count. Width 3 at 24 bits needs rows of 9
    // bytes padded to 12, so 24 bytes against the 16 present. 0x80000000 is the most negative
    // 32-bit height.
    const Case cases[] = {
        {"magic", 0, {'X', 'X'}},
        {"pixel offset past the end", 10, Dword(71)},
        {"pixel offset inside the header", 10, Dword(40)},
        {"header size", 14, Dword(12)},
        {"bit count", 28, Word(7)},
        {"colour count", 46, Dword(300)},
        {"width", 18, Dword(0)},
        {"rows longer than the bits", 18, Dword(3)},
        {"height", 22, Dword(0x80000000u)},
    };
    for (const Case& c : cases) {
        Bytes image = Bmp24();
        std::copy(c.value.begin(), c.value.end(), image.begin() + std::ptrdiff_t(c.offset));
        CDib dib;
        // The dib first holds the 1-bit image, so a bit count of 1 afterwards shows the old image
        // survived the throw.
        LoadDibRecord(dib, DibRecord(Bmp1()));
        EXPECT_TRUE(LoadThrowsArchiveException(DibRecord(image), [&](CArchive& ar) { dib.Serialize(ar); }))
            << c.name;
        EXPECT_EQ(1u, dib.GetBitCount()) << c.name;
    }
}

TEST(DibRecord, ExtractionOperatorReadsTheObject)
{
    CDib dib;
    LoadDibRecord(dib, DibRecord(Bmp8()));
    // Storing through a CObject pointer writes the class with the object. Reading into a CDib
    // pointer then creates a new object, which this test owns and deletes.
    const Bytes stored = StoreBytes([&](CArchive& ar) { ar << static_cast<const CObject*>(&dib); });
    CDib* loaded = nullptr;
    LoadBytes(stored, [&](CArchive& ar) { ar >> loaded; });
    ASSERT_NE(nullptr, loaded);
    EXPECT_EQ(dib.GetSize(), loaded->GetSize());
    EXPECT_EQ(0, std::memcmp(dib.GetBlock(), loaded->GetBlock(), dib.GetSize()));
    delete loaded;
}

TEST(Dib, AccessorsAndMonoColours)
{
    CDib mono;
    LoadDibRecord(mono, DibRecord(Bmp1()));
    // Both colours start at 1, so a zero left unwritten by GetMonoColours cannot pass.
    COLORREF c0 = 1;
    COLORREF c1 = 1;
    ASSERT_TRUE(mono.GetMonoColours(&c0, &c1));
    EXPECT_EQ(0u, c0);
    EXPECT_EQ(0x00FFFFFFu, c1);
    mono.SetMonoColours(0x112233, 0x445566);
    mono.GetMonoColours(&c0, &c1);
    EXPECT_EQ(0x112233u, c0);
    EXPECT_EQ(0x445566u, c1);

    CDib colour;
    LoadDibRecord(colour, DibRecord(Bmp8()));
    // For an 8-bit image GetMonoColours reports FALSE, and SetMonoColours leaves the colour table
    // as it was.
    EXPECT_FALSE(colour.GetMonoColours(&c0, &c1));
    colour.SetMonoColours(0x112233, 0x445566);
    BITMAPINFO info{};
    colour.GetBitmapInfo(&info);
    EXPECT_EQ(4, info.bmiHeader.biWidth);
    EXPECT_EQ(0xFF, info.bmiColors[0].rgbRed);  // the table is untouched
    EXPECT_EQ(CSize(4, 2), colour.GetDimensions());

    CDib empty;
    // An empty dib does not write the header, so the preset width of 99 survives.
    BITMAPINFOHEADER header{};
    header.biWidth = 99;
    empty.GetBitmapInfoHeader(&header);
    EXPECT_EQ(99, header.biWidth);
}

// Copies share one block: whichever of them changes takes a block of its own first, and the
// others keep their bytes.
TEST(Dib, CopiesShareTheBlockUntilOneChanges)
{
    CDib source;
    LoadDibRecord(source, DibRecord(Bmp8()));
    source.SetPackRoutine(InvertingPacker);
    const Bytes image(source.GetBlock(), source.GetBlock() + source.GetSize());
    CDib copy;
    copy.CopyFrom(&source);
    const CDib& seen = copy;
    ASSERT_EQ(source.GetSize(), copy.GetSize());
    EXPECT_EQ(source.GetBlock(), copy.GetBlock());
    // The bits follow 14 + 40 header bytes and 16 bytes of colour table, four 4-byte entries.
    // Reading through a const reference keeps the block shared.
    EXPECT_EQ(copy.GetBlock() + 14 + 40 + 16, seen.GetBits());
    EXPECT_EQ(8u, copy.GetBitCount());
    // The pack routine set on the source travels with the copy.
    EXPECT_TRUE(copy.UsesCompression());

    // Asking for writable bits makes the copy take a block of its own first. The source's bytes
    // stay as they were.
    BYTE* bits = copy.GetBits();
    ASSERT_NE(nullptr, bits);
    bits[0] = 0x5A;
    EXPECT_NE(source.GetBlock(), copy.GetBlock());
    EXPECT_EQ(copy.GetBlock() + 14 + 40 + 16, bits);
    EXPECT_EQ(image, Bytes(source.GetBlock(), source.GetBlock() + source.GetSize()));
    Bytes changed = image;
    changed[14 + 40 + 16] = 0x5A;
    EXPECT_EQ(changed, Bytes(copy.GetBlock(), copy.GetBlock() + copy.GetSize()));
    EXPECT_EQ(8u, copy.GetBitCount());

    CDib mono, monoCopy;
    LoadDibRecord(mono, DibRecord(Bmp1()));
    monoCopy.CopyFrom(&mono);
    // Changing the mono colours is a write too, so the source keeps black and white.
    monoCopy.SetMonoColours(0x112233, 0x445566);
    COLORREF c0 = 1, c1 = 1;
    mono.GetMonoColours(&c0, &c1);
    EXPECT_EQ(0u, c0);
    EXPECT_EQ(0x00FFFFFFu, c1);
    monoCopy.GetMonoColours(&c0, &c1);
    EXPECT_EQ(0x112233u, c0);

    CDib empty;
    // Copying from an empty dib empties the copy, and the block the source holds is not touched.
    copy.CopyFrom(&empty);
    EXPECT_EQ(0u, copy.GetSize());
    EXPECT_EQ(image, Bytes(source.GetBlock(), source.GetBlock() + source.GetSize()));
}

// A picture takes another's block only when it holds the same bytes, and then frees its own.
TEST(Dib, ShareIfSameTakesOnlyAnEqualBlock)
{
    CDib first, same, other;
    LoadDibRecord(first, DibRecord(Bmp8()));
    LoadDibRecord(same, DibRecord(Bmp8()));
    LoadDibRecord(other, DibRecord(Bmp24()));
    ASSERT_NE(first.GetBlock(), same.GetBlock());
    // Refused cases: a block with different bytes, a null block, and a copy that differs by one
    // bit in the fourth pixel byte. Only same, which holds equal bytes, takes the first dib's
    // block.
    EXPECT_FALSE(other.ShareIfSame(first.GetSharedBlock()));
    EXPECT_FALSE(same.ShareIfSame(nullptr));
    CDib changed;
    changed.CopyFrom(&same);
    changed.GetBits()[3] ^= 1;
    EXPECT_FALSE(changed.ShareIfSame(first.GetSharedBlock()));
    EXPECT_NE(first.GetBlock(), changed.GetBlock());
    EXPECT_TRUE(same.ShareIfSame(first.GetSharedBlock()));
    EXPECT_EQ(first.GetBlock(), same.GetBlock());
    EXPECT_EQ(first.GetBlock() + 14 + 40 + 16, static_cast<const CDib&>(same).GetBits());
    EXPECT_EQ(CSize(4, 2), same.GetDimensions());
}

}  // namespace
