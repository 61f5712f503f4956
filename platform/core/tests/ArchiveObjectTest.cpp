/*
 * Checks the byte layout the archive gives object graphs and how it reads them back. Covered are
 * new-class records, object and class indexes, back references, null, the big index form and the
 * cause raised for each kind of bad stream. Most tests store objects through StoreBytes, compare
 * the exact bytes, and then load those same bytes through LoadBytes. Objects are made with new and
 * by loading, and the fixture deletes every tracked one after each test.
 */
#include "ArchiveBytes.h"
#include "TestClasses.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Builds a new-class record: the 0xFFFF tag, the schema as a little-endian word, then the name
// length as a word and the name bytes. The length word's high byte is always zero, so it fits
// every name used here, all shorter than 256 bytes.
Bytes NewClass(WORD schema, const std::string& name)
{
    return Cat({{0xFF, 0xFF, LOBYTE(schema), HIBYTE(schema), static_cast<BYTE>(name.size()), 0x00}, Text(name)});
}

class ArchiveObjects : public ::testing::Test {
protected:
    // Loading creates objects that no test deletes itself, so clearing every tracked object here
    // keeps the live count at zero at the start of the next test.
    void TearDown() override
    {
        CTestTracked::DeleteAll();
    }
};

// A node written twice, a null, two classes, the second node pointing back at the first.
TEST_F(ArchiveObjects, GraphIsWrittenWithClassRecordsAndBackReferences)
{
    // Index 0 means null, and indexes count up in order of first appearance: CTestNode's class is
    // 1, A is 2, CTestLeaf's class is 3, the leaf is 4 and B is 5. A node writes its value as a
    // DWORD and then its child inline, so the leaf's class record sits inside A's record.
    auto* pLeaf = new CTestLeaf("x");
    auto* pA = new CTestNode(1, pLeaf);
    auto* pB = new CTestNode(2, pA);
    auto* pLeaf2 = new CTestLeaf("yz");
    const Bytes bytes = StoreBytes([&](CArchive& ar) {
        ar << pA << pA << static_cast<CObject*>(nullptr) << pB << pLeaf2;
    });
    const Bytes expected = Cat({
        NewClass(1, "CTestNode"),       // class 1
        {0x01, 0x00, 0x00, 0x00},       // A (object 2): value
        NewClass(2, "CTestLeaf"),       // class 3
        {0x01, 'x'},                    // leaf (object 4)
        {0x02, 0x00},                   // A again
        {0x00, 0x00},                   // null
        {0x01, 0x80},                   // class 1: B (object 5)
        {0x02, 0x00, 0x00, 0x00},       // B: value
        {0x02, 0x00},                   // B's child: A
        {0x03, 0x80, 0x02, 'y', 'z'},   // class 3: second leaf
    });
    EXPECT_EQ(bytes, expected);
    // Clears the stored graph so that the live count at the end holds only what loading created:
    // A, its leaf, B and the second leaf, four in all.
    CTestTracked::DeleteAll();

    LoadBytes(expected, [](CArchive& ar) {
        CObject *p1, *p2, *p3, *p4, *p5;
        ar >> p1 >> p2 >> p3 >> p4 >> p5;
        auto* pA = DYNAMIC_DOWNCAST(CTestNode, p1);
        auto* pB = DYNAMIC_DOWNCAST(CTestNode, p4);
        auto* pLeaf2 = DYNAMIC_DOWNCAST(CTestLeaf, p5);
        ASSERT_TRUE(pA != nullptr && pB != nullptr && pLeaf2 != nullptr);
        EXPECT_EQ(p2, p1);
        EXPECT_EQ(p3, nullptr);
        EXPECT_EQ(pA->m_value, 1);
        EXPECT_EQ(static_cast<CTestLeaf*>(pA->m_pChild)->m_name, "x");
        EXPECT_EQ(pB->m_value, 2);
        EXPECT_EQ(pB->m_pChild, pA);
        EXPECT_EQ(pLeaf2->m_name, "yz");
    });
    EXPECT_EQ(CTestTracked::Live().size(), 4u);
}

// Indexes from 0x7FFF on are written as 0x7FFF and a DWORD; classes set bit 31 in it.
TEST_F(ArchiveObjects, IndexesPast0x7FFEUseTheBigForm)
{
    // Leaves take object indexes 2 to 0x8001 after class 1, so leaves[i] is object i + 2.
    // CTestNode's class then gets 0x8002, and the two nodes get 0x8003 and 0x8004.
    constexpr DWORD kLeaves = 0x8000; // objects 2 .. 0x8001 after class 1
    std::vector<CTestLeaf*> leaves;
    for (DWORD i = 0; i < kLeaves; ++i)
        leaves.push_back(new CTestLeaf);
    auto* pNode1 = new CTestNode(7, nullptr);
    auto* pNode2 = new CTestNode(8, nullptr);
    const Bytes bytes = StoreBytes([&](CArchive& ar) {
        for (CTestLeaf* pLeaf : leaves)
            ar << pLeaf;
        // Index 0x7FFE still fits a plain word. 0x7FFF is the escape, written as 0x7FFF followed
        // by DWORD 0x00007FFF. 0x8001 becomes 0x7FFF followed by 01 80 00 00. The second node's
        // class reference is 0x8002 with bit 31 set, so it is written as 02 80 00 80.
        ar << leaves[0x7FFE - 2] << leaves[0x7FFF - 2] << leaves[0x8001 - 2];
        ar << pNode1 << pNode2; // class 0x8002, objects 0x8003 and 0x8004
    });
    const Bytes tail = Cat({
        {0xFE, 0x7F},
        {0xFF, 0x7F, 0xFF, 0x7F, 0x00, 0x00},
        {0xFF, 0x7F, 0x01, 0x80, 0x00, 0x00},
        NewClass(1, "CTestNode"), {0x07, 0x00, 0x00, 0x00, 0x00, 0x00},
        {0xFF, 0x7F, 0x02, 0x80, 0x00, 0x80}, {0x08, 0x00, 0x00, 0x00, 0x00, 0x00},
    });
    ASSERT_GT(bytes.size(), tail.size());
    // Only the tail is compared, because the head holds 0x8000 leaf records whose layout the first
    // test already fixes.
    EXPECT_EQ(Bytes(bytes.end() - static_cast<long>(tail.size()), bytes.end()), tail);
    CTestTracked::DeleteAll();

    LoadBytes(bytes, [&](CArchive& ar) {
        std::vector<CObject*> loaded(kLeaves);
        for (CObject*& p : loaded)
            ar >> p;
        CObject *pRef1, *pRef2, *pRef3, *pNode1, *pNode2;
        ar >> pRef1 >> pRef2 >> pRef3 >> pNode1 >> pNode2;
        EXPECT_EQ(pRef1, loaded[0x7FFE - 2]);
        EXPECT_EQ(pRef2, loaded[0x7FFF - 2]);
        EXPECT_EQ(pRef3, loaded[0x8001 - 2]);
        ASSERT_TRUE(pNode2->IsKindOf(RUNTIME_CLASS(CTestNode)));
        EXPECT_EQ(static_cast<CTestNode*>(pNode2)->m_value, 8);
    });
}

// Objects side by side in memory and objects apart, written once and then again in reverse:
// each second write names the object's own index, across the growth of the stored-object table.
TEST_F(ArchiveObjects, ObjectsWrittenAgainAreNamedByTheirOwnIndex)
{
    // The vector's leaves lie next to each other in memory, while the new ones lie wherever the
    // heap puts them, and the two kinds alternate in order. All 6000 indexes stay below 0x7FFF, so
    // each back reference is a plain word.
    constexpr size_t kEach = 3000;
    std::vector<CTestLeaf> neighbours(kEach);
    std::vector<CObject*> order;
    for (CTestLeaf& leaf : neighbours) {
        order.push_back(&leaf);
        order.push_back(new CTestLeaf);
    }
    const Bytes bytes = StoreBytes([&](CArchive& ar) {
        for (const CObject* pOb : order)
            ar << pOb;
        for (auto it = order.rbegin(); it != order.rend(); ++it)
            ar << *it;
    });
    Bytes tail;
    // Counts i down from order.size() - 1 to 0, which matches the reversed second pass. Object i
    // was written with index i + 2.
    for (size_t i = order.size(); i-- > 0;) {
        const auto index = static_cast<WORD>(i + 2); // after class 1
        tail.insert(tail.end(), {LOBYTE(index), HIBYTE(index)});
    }
    ASSERT_GT(bytes.size(), tail.size());
    EXPECT_EQ(Bytes(bytes.end() - static_cast<long>(tail.size()), bytes.end()), tail);
}

// Making room for objects ahead, at the start, midway or for fewer than come, changes no byte:
// every object keeps its index and every second write still names it.
TEST_F(ArchiveObjects, RoomMadeAheadChangesNoByte)
{
    constexpr size_t kCount = 5000;
    std::vector<CTestLeaf> leaves(kCount);
    // ReserveObjects is called just before object reserveAt is written. With reserveAt equal to
    // kCount the call never happens, which gives the plain baseline.
    const auto store = [&](size_t reserveAt, DWORD room) {
        return StoreBytes([&](CArchive& ar) {
            for (size_t i = 0; i < kCount; ++i) {
                if (i == reserveAt)
                    ar.ReserveObjects(room);
                ar << &leaves[i];
            }
            for (size_t i = kCount; i-- > 0;)
                ar << &leaves[i];
        });
    };
    const Bytes plain = store(kCount, 0);
    struct Case { size_t at; DWORD room; };
    // The cases reserve at the start, after one object, midway and before the last, for the whole
    // count, for fewer than come, for exactly one and for zero.
    const Case cases[] = {{0, kCount}, {0, 10}, {1, kCount}, {kCount / 2, kCount}, {kCount - 1, 1}, {0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(store(c.at, c.room), plain) << c.at << " " << c.room;
    // ReserveObjects on a loading archive raises readOnly, even with a byte left to read.
    EXPECT_EQ(ArchiveCause([] { LoadBytes({0}, [](CArchive& ar) { ar.ReserveObjects(3); }); }),
              CArchiveException::readOnly);
}

TEST_F(ArchiveObjects, BadStreamsRaiseTheirCause)
{
    // A complete CTestLeaf record with schema 2, class index 1 and object index 2, holding an
    // empty name. Several cases follow it with a bad reference.
    const Bytes leaf = Cat({NewClass(2, "CTestLeaf"), {0x00}});
    struct Case { const char* name; Bytes bytes; const CRuntimeClass* pRequested; int cause; };
    // A schema other than the class's own raises badSchema. A name that matches no class, is 64
    // bytes long, holds a NUL or names a class that cannot be created raises badClass, as does a
    // class other than the requested one. References to indexes never given out, or to a class
    // where an object is meant and the reverse, raise badIndex. A name or fields cut short raise
    // endOfFile.
    const Case cases[] = {
        {"schema differs", Cat({NewClass(5, "CTestLeaf"), {0x00}}), nullptr, CArchiveException::badSchema},
        {"unknown class", Cat({NewClass(0, "CNoSuchClass"), {0x00}}), nullptr, CArchiveException::badClass},
        {"class that cannot be created", NewClass(0xFFFF, "CTestDynamicOnly"), nullptr, CArchiveException::badClass},
        {"name of 64 bytes", NewClass(2, std::string(64, 'C')), nullptr, CArchiveException::badClass},
        {"name with a NUL", NewClass(2, std::string("CTestLeaf\0x", 11)), nullptr, CArchiveException::badClass},
        {"other class than requested", leaf, RUNTIME_CLASS(CTestNode), CArchiveException::badClass},
        {"class index never defined", {0x05, 0x80}, nullptr, CArchiveException::badIndex},
        {"object index never defined", {0x03, 0x00}, nullptr, CArchiveException::badIndex},
        {"big object index never defined", {0xFF, 0x7F, 0x00, 0x00, 0x01, 0x00}, nullptr, CArchiveException::badIndex},
        {"object index naming a class", Cat({leaf, {0x01, 0x00}}), nullptr, CArchiveException::badIndex},
        {"class index naming an object", Cat({leaf, {0x02, 0x80}}), nullptr, CArchiveException::badIndex},
        {"truncated class name", {0xFF, 0xFF, 0x02, 0x00, 0x09, 0x00, 'C', 'T'}, nullptr, CArchiveException::endOfFile},
        {"truncated fields", Cat({NewClass(2, "CTestLeaf"), {0x03, 'a'}}), nullptr, CArchiveException::endOfFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ArchiveCause([&] {
                      LoadBytes(c.bytes, [&](CArchive& ar) {
                          // Reads objects until something throws. Every case ends in an exception,
                          // so the loop never ends by itself.
                          for (;;)
                              ar.ReadObject(c.pRequested);
                      });
                  }),
                  c.cause);
        // Objects built before the failure, such as the leaf in the index cases, are still
        // tracked, so they are deleted before the next case.
        CTestTracked::DeleteAll();
    }
}

TEST_F(ArchiveObjects, RequestedBaseClassAcceptsDerivedObjects)
{
    auto* pSpecial = new CTestSpecialLeaf;
    pSpecial->m_name = "s";
    const Bytes bytes = StoreBytes([&](CArchive& ar) { ar << pSpecial; });
    CTestTracked::DeleteAll();
    LoadBytes(bytes, [](CArchive& ar) {
        // Reading into a CTestLeaf pointer requests CTestLeaf. The stored object's own class,
        // CTestSpecialLeaf, is still the one created, and its name field is loaded.
        CTestLeaf* pLeaf = nullptr;
        ar >> pLeaf;
        ASSERT_NE(pLeaf, nullptr);
        EXPECT_STREQ(pLeaf->GetRuntimeClass()->m_lpszClassName, "CTestSpecialLeaf");
        EXPECT_EQ(pLeaf->m_name, "s");
    });
}

// Every cut of a valid stream ends in endOfFile, and nothing half-read stays alive
// beyond what the reader already received.
TEST_F(ArchiveObjects, EveryTruncationRaisesEndOfFileWithoutLeaks)
{
    auto* pA = new CTestNode(1, new CTestLeaf("abc"));
    // Stores node A with its leaf "abc", then a second node whose child is a back reference to A.
    // The second node is written straight from new and freed only through DeleteAll.
    const Bytes bytes = StoreBytes([&](CArchive& ar) { ar << pA << new CTestNode(2, pA); });
    CTestTracked::DeleteAll();
    // Cut 0 gives an empty stream, so nothing is received and no object may be alive. The largest
    // cut drops only the final byte.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        SCOPED_TRACE(cut);
        std::vector<CObject*> received;
        EXPECT_EQ(ArchiveCause([&] {
                      LoadBytes(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(cut)), [&](CArchive& ar) {
                          for (;;)
                              received.push_back(ar.ReadObject(nullptr));
                      });
                  }),
                  CArchiveException::endOfFile);
        // Only the first node and its leaf can be complete.
        EXPECT_LE(CTestTracked::Live().size(), received.empty() ? 0u : 2u);
        CTestTracked::DeleteAll();
    }
}

TEST_F(ArchiveObjects, VersionableSchemaLoadsOlderRecords)
{
    // Schema 1 records hold only the first word, while schema 3 records also hold the second. Both
    // are in the CTestVersioned class format, with value 0x1234 read little-endian as 34 12.
    const Bytes older = Cat({NewClass(1, "CTestVersioned"), {0x34, 0x12}});
    const Bytes current = Cat({NewClass(3, "CTestVersioned"), {0x34, 0x12, 0x78, 0x56}});
    auto* pStored = new CTestVersioned;
    pStored->m_first = 0x1234;
    pStored->m_second = 0x5678;
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { ar << pStored; }), current);

    struct Case { const Bytes& bytes; UINT schema; WORD second; };
    for (const Case& c : {Case{older, 1, 0}, Case{current, 3, 0x5678}}) {
        LoadBytes(c.bytes, [&](CArchive& ar) {
            auto* pLoaded = static_cast<CTestVersioned*>(ar.ReadObject(RUNTIME_CLASS(CTestVersioned)));
            EXPECT_EQ(pLoaded->m_loadedSchema, c.schema);
            EXPECT_EQ(pLoaded->m_first, 0x1234);
            EXPECT_EQ(pLoaded->m_second, c.second);
            // Once ReadObject has returned, the archive's object schema reads as UINT(-1) again.
            // Only code running while the object loads sees 1 or 3.
            EXPECT_EQ(ar.GetObjectSchema(), static_cast<UINT>(-1));
        });
    }
}

TEST_F(ArchiveObjects, ClassesAloneAndMappedObjects)
{
    CTestLeaf outside("o");
    const Bytes bytes = StoreBytes([&](CArchive& ar) {
        // WriteClass gives CTestLeaf its record and index 1, so SerializeClass then writes only
        // the reference 0x8001. MapObject gives the outside object index 2 without writing
        // anything, so storing it emits just that index.
        ar.WriteClass(RUNTIME_CLASS(CTestLeaf));
        ar.SerializeClass(RUNTIME_CLASS(CTestLeaf));
        ar.MapObject(&outside);
        ar << &outside;
    });
    EXPECT_EQ(bytes, Cat({NewClass(2, "CTestLeaf"), {0x01, 0x80}, {0x02, 0x00}}));

    LoadBytes(bytes, [&](CArchive& ar) {
        UINT schema = 0;
        // ReadClass returns the class and writes the stored schema, 2, through its pointer.
        EXPECT_EQ(ar.ReadClass(nullptr, &schema), RUNTIME_CLASS(CTestLeaf));
        EXPECT_EQ(schema, 2u);
        ar.SerializeClass(RUNTIME_CLASS(CTestLeaf));
        EXPECT_EQ(ar.GetObjectSchema(), 2u);
        // Mapping the object on load gives it the same index 2, so ReadObject hands back that very
        // object instead of creating a new one.
        ar.MapObject(&outside);
        EXPECT_EQ(ar.ReadObject(RUNTIME_CLASS(CTestLeaf)), &outside);
    });
}

TEST_F(ArchiveObjects, ClassesThatCannotBeStoredAreRefused)
{
    CTestDynamicOnly object;
    // The refusal comes while storing, so no bytes for such a class are ever produced.
    EXPECT_EQ(ArchiveCause([&] { StoreBytes([&](CArchive& ar) { ar << &object; }); }), CArchiveException::badClass);
}

} // namespace
