/*
 * Checks the versioned record that CExtDib::SerializeEx writes and reads. The record holds a tag,
 * a kind word, the name as a short string, a zero byte, a colour DWORD and, for in-place and
 * embedded pictures when the image is wanted, a CDib record. A linked kind reloads its file
 * instead. Records without the tag are read in the older layout, which has no colour. Later tests
 * show how CopyFrom shares pixels, and how IsEqual and IsDifferent weigh kind, name, colour and
 * image.
 */
#include "BmpBytes.h"

#include "imaging/ExtDib.h"
#include "platform/core/VersionTag.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The tag that opens each versioned record.
const Bytes kTag = Dword(0xBACDCD00);

Bytes StoreExt(CExtDib& dib, BOOL withImage)
{
    return StoreBytes([&](CArchive& ar) { dib.SerializeEx(ar, withImage); });
}

// Returns how many bytes the load consumed, so tests can check that a record is read exactly to
// its end.
size_t LoadExt(CExtDib& dib, const Bytes& record, BOOL withImage = TRUE)
{
    return LoadBytes(record, [&](CArchive& ar) { dib.SerializeEx(ar, withImage); });
}

void LoadEmbedded(CExtDib& dib, COLORREF colour)
{
    LoadExt(dib, Concat({kTag, Word(2), ShortString("pic.bmp"), {0}, Dword(colour), DibRecord(Bmp24())}));
}

TEST(ExtDibRecord, StoresEachKindInTheVersionedLayout)
{
    struct Case {
        UINT kind;
        BOOL withImage;
        Bytes expected;
    };
    // None stores an empty name, the all-ones colour and no image. Linked writes no image even
    // when one is asked for. Embedded drops its image only because withImage is FALSE.
    const Case cases[] = {
        {CExtDib::None, TRUE, Concat({kTag, Word(0), ShortString(""), {0}, Dword(0xFFFFFFFF)})},
        {CExtDib::InPlace, TRUE, Concat({kTag, Word(1), ShortString("a.bmp"), {0}, Dword(0xFF00FF), DibRecord(Bmp24())})},
        {CExtDib::Embedded, FALSE, Concat({kTag, Word(2), ShortString("a.bmp"), {0}, Dword(0xFF00FF)})},
        {CExtDib::Linked, TRUE, Concat({kTag, Word(3), ShortString("a.bmp"), {0}, Dword(0xFF00FF)})},
    };
    for (const Case& c : cases) {
        CExtDib dib;
        LoadBytes(DibRecord(Bmp24()), [&](CArchive& ar) { dib.Serialize(ar); });
        // The kind is set after the image is loaded, so every case starts from the same 70-byte
        // picture. Only None keeps the default name and colour.
        dib.m_kind = c.kind;
        if (c.kind != CExtDib::None) {
            dib.m_name = "a.bmp";
            dib.m_colour = 0xFF00FF;
        }
        EXPECT_EQ(c.expected, StoreExt(dib, c.withImage)) << c.kind;
    }
}

TEST(ExtDibRecord, ReadsTheVersionedRecordBack)
{
    CExtDib dib;
    LoadEmbedded(dib, 0x00FF00);
    EXPECT_EQ(UINT(CExtDib::Embedded), dib.m_kind);
    EXPECT_EQ(CString("pic.bmp"), dib.m_name);
    EXPECT_EQ(0x00FF00u, dib.m_colour);
    EXPECT_TRUE(dib.HasTransparentColour());
    EXPECT_EQ(70u, dib.GetSize());
}

TEST(ExtDibRecord, OldRecordHasNoTagAndNoColour)
{
    CExtDib dib;
    // The old layout opens directly with the kind word and has no colour, yet the whole record,
    // image included, is consumed.
    const Bytes record = Concat({Word(1), ShortString("old.bmp"), {0}, DibRecord(Bmp24())});
    EXPECT_EQ(record.size(), LoadExt(dib, record));
    EXPECT_EQ(UINT(CExtDib::InPlace), dib.m_kind);
    EXPECT_EQ(CString("old.bmp"), dib.m_name);
    EXPECT_EQ(CExtDib::NoColour, dib.m_colour);
    EXPECT_FALSE(dib.HasTransparentColour());
    EXPECT_EQ(70u, dib.GetSize());
}

TEST(ExtDibRecord, TagWithTheClassHashIsATag)
{
    // With its low byte cleared, as in the fixed tag, the class-name hash is also accepted as a
    // tag.
    DWORD hashed = CVersionTag::HashClassName("CExtDib") & 0xFFFFFF00;
    CExtDib dib;
    LoadExt(dib, Concat({Dword(hashed), Word(0), ShortString("x"), {0}, Dword(0x123456)}));
    EXPECT_EQ(0x123456u, dib.m_colour);
}

TEST(ExtDibRecord, WithoutImageLeavesTheImageRecordUnread)
{
    CExtDib dib;
    const Bytes head = Concat({kTag, Word(2), ShortString("pic.bmp"), {0}, Dword(0)});
    // Without the image, only the head is consumed and the CDib record after it stays unread.
    EXPECT_EQ(head.size(), LoadExt(dib, Concat({head, DibRecord(Bmp24())}), FALSE));
    EXPECT_EQ(0u, dib.GetSize());
}

TEST(ExtDibRecord, LinkedFileThatIsMissingKeepsKindAndName)
{
    CExtDib dib;
    const Bytes record = Concat({kTag, Word(3), ShortString("/nonexistent/missing.bmp"), {0}, Dword(0xFFFFFFFF)});
    EXPECT_EQ(record.size(), LoadExt(dib, record));
    EXPECT_EQ(UINT(CExtDib::Linked), dib.m_kind);
    EXPECT_EQ(CString("/nonexistent/missing.bmp"), dib.m_name);
    EXPECT_EQ(0u, dib.GetSize());
}

TEST(ExtDibRecord, UnknownKindsThrow)
{
    // Any kind above 3 throws. 47821 is checked as a large value.
    for (uint16_t kind : {4, 47821}) {
        CExtDib dib;
        const Bytes record = Concat({kTag, Word(kind), ShortString("pic.bmp"), {0}, Dword(0)});
        EXPECT_TRUE(LoadThrowsArchiveException(record, [&](CArchive& ar) { dib.SerializeEx(ar, TRUE); })) << kind;
    }
}

TEST(ExtDibRecord, TruncatedRecordsThrow)
{
    const Bytes record = Concat({kTag, Word(1), ShortString("pic.bmp"), {0}, Dword(0), DibRecord(Bmp24())});
    // Every prefix shorter than the whole record throws, whichever field it cuts into.
    for (size_t length = 0; length < record.size(); ++length) {
        CExtDib dib;
        Bytes cut(record.begin(), record.begin() + std::ptrdiff_t(length));
        EXPECT_TRUE(LoadThrowsArchiveException(cut, [&](CArchive& ar) { dib.SerializeEx(ar, TRUE); })) << length;
    }
}

TEST(ExtDib, CopyAndCompare)
{
    CExtDib source;
    LoadEmbedded(source, 0x0000FF);
    CExtDib copy;
    copy.CopyFrom(source);
    EXPECT_TRUE(copy.IsEqual(source));
    EXPECT_FALSE(copy.IsDifferent(source));
    // The copy shares the pixels until one of the two changes them.
    EXPECT_EQ(source.GetBlock(), copy.GetBlock());

    struct Change {
        const char* what;
        void (*apply)(CExtDib&);
    };
    // Each change alone must make the copy differ. The name case shows that names are compared
    // with case.
    const Change changes[] = {
        {"colour", [](CExtDib& d) { d.m_colour = 0; }},
        {"name case", [](CExtDib& d) { d.m_name = "PIC.bmp"; }},
        {"kind", [](CExtDib& d) { d.m_kind = CExtDib::InPlace; }},
        {"pixels", [](CExtDib& d) { d.GetBits()[0] ^= 1; }},
        {"no image", [](CExtDib& d) { d.Free(); }},
    };
    for (const Change& change : changes) {
        CExtDib other;
        other.CopyFrom(source);
        change.apply(other);
        EXPECT_TRUE(other.IsDifferent(source)) << change.what;
    }
}

TEST(ExtDib, CopyingFromItselfKeepsThePicture)
{
    CExtDib picture;
    LoadEmbedded(picture, 0x0000FF);
    CExtDib before;
    before.CopyFrom(picture);
    const CExtDib& self = picture;
    // Copying from itself through a const reference must not free the image before reading it.
    picture.CopyFrom(self);
    EXPECT_NE(0u, picture.GetSize());
    EXPECT_TRUE(picture.IsEqual(before));
}

TEST(ExtDib, KindNoneComparesWithoutImagesAndCopiesNone)
{
    CExtDib source;
    LoadEmbedded(source, 0x0000FF);
    // With kind None the copy takes no image, and since images are not compared, the empty copy
    // still equals the source.
    source.m_kind = CExtDib::None;
    CExtDib copy;
    copy.CopyFrom(source);
    EXPECT_EQ(0u, copy.GetSize());
    EXPECT_TRUE(copy.IsEqual(source));
}

}  // namespace
