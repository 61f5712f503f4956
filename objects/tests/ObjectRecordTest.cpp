/*
 * Tests the binary record a page object writes to an archive and reads back. StoreBytes turns an
 * object or value into a byte vector, and each test either compares it with a layout built from
 * Dword, Word, ShortString and Double pieces or feeds bytes through LoadBytes into a fresh object.
 * The cases cover the current layout, a turned object's frame, group records, untagged and older
 * tagged layouts, truncated input, a non-finite angle and class checks on object reads. LoadBytes
 * returns the number of bytes read, so comparing it with the input size shows that nothing was
 * left over.
 */
#include "ArchiveBytes.h"
#include "PageTestKit.h"

#include "objects/GroupInfo.h"
#include "objects/HyperTracker.h"

#include <gtest/gtest.h>

#include <memory>


namespace {

// The value is taken by copy so that the non-const Serialize can run on it; the bytes are what a
// record embeds for that field.
Bytes ValueBytes(CObValue value)
{
    return StoreBytes([&](CArchive& archive) { value.Serialize(archive); });
}

Bytes Record(const CHyperOb& object)
{
    // Serialize is non-const, so the const is cast away; only the storing direction is used here.
    return StoreBytes([&](CArchive& archive) { const_cast<CHyperOb&>(object).Serialize(archive); });
}

// A named object at (-5, 10, 40, 60) with a tool tip, an URL, layer 3 and tag text.
void Fill(CTestBoxOb& object)
{
    object.Init(nullptr, CRect(-5, 10, 40, 60), FALSE);
    object.Code = "Box1";
    object.SetToolTipText("tip");
    object.SetURL("u");
    object.CreationDate = "d";
    object.HelpContextID = 0x0102;
    object.LayerID = 3;
    object.SetTagText("t");
}

// Enable, Visible and InitializeEvent, in the order the current layout writes them after the help
// context id.
Bytes Tail(const CTestBoxOb& object)
{
    return Concat(
        { ValueBytes(object.Enable), ValueBytes(object.Visible), ValueBytes(object.InitializeEvent) });
}

TEST(ObjectRecord, TheCurrentLayoutByteForByte)
{
    CTestBoxOb object;
    Fill(object);
    // The rectangle is stored as four 16-bit words, so left -5 becomes 0xFFFB. With no rotation
    // the angle is a bare Double(0.0), and no frame rectangle follows it.
    Bytes expected = Concat({
        Dword(0xBACDCD08),
        ShortString("Box1"),
        Word(0xFFFB),
        Word(10),
        Word(40),
        Word(60),
        ValueBytes(object.PumpDataEvent),
        ValueBytes(object.ClickEvent),
        Dword(0),
        ShortString("tip"),
        ShortString("#ZUQA1#"),
        ShortString(""),
        ShortString("d"),
        ShortString(""),
        Dword(0),
        Dword(0),
        ShortString("u"),
        Dword(0x0102),
        Tail(object),
        Word(0xFFFF),
        { 0 },
        Word(3),
        Double(0.0),
        { 0 },
        ShortString("t"),
        { 0, 0 },
    });
    EXPECT_EQ(Record(object), expected);
}

TEST(ObjectRecord, ATurnedObjectStoresItsFrameAndReadsItBack)
{
    CTestBoxOb object;
    Fill(object);
    // A non-zero angle makes the record carry a frame block: the angle, the frame rectangle as
    // four words, and one zero byte.
    object.SetRotateAngle(-20.0);
    object.SetFrameRect(CRect(-5, 12, 38, 58));
    Bytes bytes = Record(object);
    Bytes frame = Concat({ Double(-20.0), Word(0xFFFB), Word(12), Word(38), Word(58), { 0 } });
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), frame.begin(), frame.end()), bytes.end());

    CTestBoxOb loaded;
    LoadBytes(bytes, [&](CArchive& archive) { loaded.Serialize(archive); });
    EXPECT_EQ(loaded.Code, "Box1");
    // The tracker keeps the plain rectangle and the rotation rectangle apart after loading.
    EXPECT_EQ(loaded.GetTracker()->m_rect, CRect(-5, 10, 40, 60));
    EXPECT_EQ(loaded.GetTracker()->m_rotationRect, CRect(-5, 12, 38, 58));
    EXPECT_DOUBLE_EQ(loaded.GetRotateAngle(), -20.0);
    EXPECT_EQ(loaded.LayerID, 3);
    EXPECT_EQ(loaded.GetTagText(), "t");
    EXPECT_EQ(loaded.GetURL(), "u");
    EXPECT_EQ(loaded.HelpContextID, 0x0102);
}

TEST(ObjectRecord, NegativeZeroWritesNoFrame)
{
    CTestBoxOb a, b;
    Fill(a);
    Fill(b);
    // -0.0 compares equal to zero, so no frame block is written and both records have the same
    // length.
    b.SetRotateAngle(-0.0);
    EXPECT_EQ(Record(a).size(), Record(b).size());
}

TEST(ObjectRecord, AGroupRecordTravelsWithItsHolder)
{
    CTestBoxOb object;
    Fill(object);
    object.GroupID = 4;
    auto* group = new CGroupInfo;
    group->GroupID = 4;
    group->m_rect.SetRect(1, 2, 3, 4);
    group->Code = "G";
    object.SetOwnGroupInfo(group);
    CTestBoxOb loaded;
    // The loaded object already holds a different group record; after loading, it must hold the
    // stored one.
    auto* stale = new CGroupInfo;
    loaded.SetOwnGroupInfo(stale);
    LoadBytes(Record(object), [&](CArchive& archive) { loaded.Serialize(archive); });
    ASSERT_NE(loaded.GetOwnGroupInfo(), nullptr);
    EXPECT_EQ(loaded.GroupID, 4);
    EXPECT_EQ(loaded.GetOwnGroupInfo()->Code, "G");
    EXPECT_EQ(loaded.GetOwnGroupInfo()->m_rect, CRect(1, 2, 3, 4));
}

TEST(ObjectRecord, AnUntaggedRecordIsJustTheRectangle)
{
    CTestBoxOb loaded;
    loaded.Code = "Kept";
    // The first word is 0xFFFB rather than a tag dword, so the reader takes the bytes as a bare
    // rectangle (-5, 2, 30, 40) and leaves the other fields as they were.
    Bytes bytes = Concat({ Word(0xFFFB), Word(2), Word(30), Word(40) });
    EXPECT_EQ(LoadBytes(bytes, [&](CArchive& archive) { loaded.Serialize(archive); }), bytes.size());
    EXPECT_EQ(loaded.Code, "Kept");
    EXPECT_EQ(loaded.GetTracker()->m_rect, CRect(-5, 2, 30, 40));
    EXPECT_EQ(loaded.GetTracker()->m_rotationRect, CRect(-5, 2, 30, 40));
}

TEST(ObjectRecord, AVersionTwoRecordKeepsTheConstructorsAlarmFields)
{
    CTestBoxOb source;
    // A version-two record ends after PumpDataEvent, so every later field must keep the value the
    // constructor gave it.
    Bytes bytes = Concat({ Dword(0xBACDCD02), ShortString("Old"), Word(1), Word(2), Word(3), Word(4),
        ValueBytes(source.PumpDataEvent) });
    CTestBoxOb loaded;
    // The constructor's creation date is captured before loading so the test can show that loading
    // left it alone.
    CString created = loaded.CreationDate.Text();
    EXPECT_EQ(LoadBytes(bytes, [&](CArchive& archive) { loaded.Serialize(archive); }), bytes.size());
    EXPECT_EQ(loaded.Code, "Old");
    EXPECT_EQ(loaded.CreationDate.Text(), created);
    EXPECT_TRUE(loaded.GetAlarmTime().IsEmpty());
    EXPECT_EQ(loaded.GetAlarmActive(), 0);
}

TEST(ObjectRecord, AVersionThreeRecordWithoutMarkerReadsItsUrl)
{
    CTestBoxOb source;
    // In this layout the URL follows the tool tip directly, with no marker string between them,
    // and the record ends after Visible.
    Bytes bytes = Concat({ Dword(0xBACDCD03), ShortString("Old"), Word(1), Word(2), Word(3), Word(4),
        ValueBytes(source.PumpDataEvent), ValueBytes(source.ClickEvent), Dword(27913), ShortString("tip"),
        ShortString("http://x"), Dword(5), ValueBytes(source.Enable), ValueBytes(source.Visible) });
    CTestBoxOb loaded;
    EXPECT_EQ(LoadBytes(bytes, [&](CArchive& archive) { loaded.Serialize(archive); }), bytes.size());
    EXPECT_EQ(loaded.GetURL(), "http://x");
    EXPECT_EQ(loaded.CursorPointer, 27913);
    EXPECT_EQ(loaded.HelpContextID, 5);
}

TEST(ObjectRecord, EveryTruncationFailsWithTheArchiveError)
{
    CTestBoxOb object;
    Fill(object);
    // A non-zero angle is set so that the frame block is also among the cut points.
    object.SetRotateAngle(30.0);
    Bytes bytes = Record(object);
    // Each prefix from 4 bytes up to one byte short must raise the archive exception rather than
    // yield a half-read object.
    for (size_t length = 4; length < bytes.size(); ++length) {
        Bytes cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
        CTestBoxOb loaded;
        EXPECT_TRUE(LoadThrowsArchiveException(cut, [&](CArchive& archive) { loaded.Serialize(archive); }))
            << length;
    }
}

TEST(ObjectRecord, ANonFiniteStoredAngleReadsAsUnturned)
{
    CTestBoxOb object;
    Fill(object);
    Bytes bytes = Record(object);
    // The angle is followed by the reserved count, the tag text "t" and two reserved bytes.
    auto at = bytes.end() - 13;
    // 13 bytes from the end is 8 for the angle, 1 for the reserved count, 2 for the tag text "t"
    // and 2 reserved.
    ASSERT_EQ(Bytes(at, at + 8), Double(0.0));
    Bytes nan = Double(std::numeric_limits<double>::quiet_NaN());
    std::copy(nan.begin(), nan.end(), at);
    // A NaN angle is not zero, so the reader expects the four-word frame rectangle next; eight
    // zero bytes are inserted to supply it.
    bytes.insert(at + 8, { 0, 0, 0, 0, 0, 0, 0, 0 });
    CTestBoxOb loaded;
    LoadBytes(bytes, [&](CArchive& archive) { loaded.Serialize(archive); });
    EXPECT_EQ(loaded.GetRotateAngle(), 0.0);
}

// A page object is read by class, and a stored object of another class is refused.
TEST(ObjectRecord, ReadingAnObjectTakesOnlyPageObjects)
{
    CHyperOb stored;
    stored.Init(nullptr, CRect(1, 2, 30, 40), FALSE);
    stored.Code = "Ob1";
    const Bytes object = StoreBytes([&](CArchive& ar) { ar.WriteObject(&stored); });
    CHyperOb* read = nullptr;
    EXPECT_EQ(LoadBytes(object, [&](CArchive& ar) { ar >> read; }), object.size());
    // Ownership is taken before the ASSERT so that the read object is freed even if the test stops
    // early.
    std::unique_ptr<CHyperOb> owned(read);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Code, CString("Ob1"));

    CGroupInfo group;
    const Bytes other = StoreBytes([&](CArchive& ar) { ar.WriteObject(&group); });
    // A CGroupInfo is a different class, so reading it into a CHyperOb pointer must throw; the
    // delete only runs if an object came back anyway.
    EXPECT_TRUE(LoadThrowsArchiveException(other, [&](CArchive& ar) {
        CHyperOb* wrong = nullptr;
        ar >> wrong;
        delete wrong;
    }));
}

} // namespace
