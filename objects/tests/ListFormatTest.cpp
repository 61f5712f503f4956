/*
 * Checks list formats that store a 16-bit item count followed by their items: layer lists with
 * their version tags, next-number and lock-others fields, and local, choice and anchor lists.
 * Store tests pin the exact bytes, then load them back and compare with IsEqual, while the layout
 * test feeds older byte layouts through Serialize and checks the repairs made on load. Other tests
 * cover lookups by id, copying, clamping, a count too large for its word, taking items from a list
 * box, and truncated input at every length.
 */
#include "objects/AnchorFmt.h"
#include "objects/ChoiceFmt.h"
#include "objects/LayerFmt.h"
#include "objects/LocalFmt.h"
#include "objects/PropControls.h"
#include "objects/tests/ArchiveBytes.h"
#include "platform/core/StringTable.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Leading dword of the layout the table below labels version 1; the version 0 row differs only in
// this tag and in lacking the lock-others byte.
const Bytes LayerTag1 = Dword(0xBACDCD01);

class ListFormatTest : public ::testing::Test {};

// The tests hand the returned pointer to AddItem and never delete it themselves. Visible defaults
// to 1 and locked to 0, the Dword(1), Dword(0) pair stored after each ordinary name.
CLayerItem* Layer(int id, const char* name, int visible = 1, int locked = 0)
{
    auto* layer = new CLayerItem(id, name);
    layer->m_visible = visible;
    layer->m_locked = locked;
    return layer;
}

TEST_F(ListFormatTest, NewPageLayersStoreByteForByte)
{
    CLayerFmt layers;
    layers.AddDefaultLayers();
    layers.SetLockOthers(1);
    ASSERT_EQ(layers.GetNextLayerNumber(), 2);
    // Order as asserted: tag, a zero word, next number 2, one lock-others byte, count 2, then per
    // layer its id word, name, visible dword and locked dword.
    Bytes expected = Concat({LayerTag1, Word(0), Word(2), {1}, Word(2),
                             Word(0), ShortString("<Standard>"), Dword(1), Dword(0),
                             Word(21001), ShortString("<Standard Noticelayer>"), Dword(1), Dword(0)});
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { layers.Serialize(ar); }), expected);

    CLayerFmt loaded;
    // LoadBytes returns how many bytes Serialize read, so matching the size shows the loader stops
    // exactly at the record's end.
    EXPECT_EQ(LoadBytes(expected, [&](CArchive& ar) { loaded.Serialize(ar); }), expected.size());
    EXPECT_TRUE(loaded.IsEqual(&layers));
    EXPECT_EQ(loaded.GetNextLayerNumber(), 2);
    EXPECT_EQ(loaded.GetLockOthers(), 1);
    EXPECT_EQ(loaded.GetLayerItem(1)->GetId(), 21001);
}

struct LayerLayout {
    const char* name;
    Bytes bytes;
    int nextAfterLoad;
    int lockOthers;
    std::vector<int> ids;
};

TEST_F(ListFormatTest, EveryLayerLayoutLoadsAndGainsANoticeLayerWhenItHasNone)
{
    const Bytes twoOrdinary = Concat({Word(2), Word(0), ShortString("A"), Dword(1), Dword(0),
                                      Word(1), ShortString("B"), Dword(0), Dword(1)});
    // In every row the added notice id is 21000 plus the next number in force before it, and the
    // next number then rises by one. The untagged row is raised to 2 above ids 0 and 1, gains
    // 21002 and ends at 3; version 0 stores 5, gains 21005 and ends at 6. The leading word 7 never
    // survives, since the current index is 0 after each load.
    const LayerLayout layouts[] = {
        // The oldest layout has no next number: it is raised above the stored ids.
        {"untagged", Concat({Word(7), twoOrdinary}), 3, 0, {0, 1, 21002}},
        {"version 0", Concat({Dword(0xBACDCD00), Word(7), Word(5), twoOrdinary}), 6, 0, {0, 1, 21005}},
        {"version 1", Concat({LayerTag1, Word(7), Word(5), {1}, twoOrdinary}), 6, 1, {0, 1, 21005}},
        {"stored next below the ids", Concat({LayerTag1, Word(0), Word(1), {0}, twoOrdinary}), 3, 0, {0, 1, 21002}},
        {"with a notice layer",
         Concat({LayerTag1, Word(0), Word(4), {0}, Word(1), Word(21003), ShortString("N"), Dword(1), Dword(0)}),
         4, 0, {21003}},
    };
    for (const LayerLayout& layout : layouts) {
        CLayerFmt layers;
        EXPECT_EQ(LoadBytes(layout.bytes, [&](CArchive& ar) { layers.Serialize(ar); }), layout.bytes.size())
            << layout.name;
        EXPECT_EQ(layers.GetNextLayerNumber(), layout.nextAfterLoad) << layout.name;
        EXPECT_EQ(layers.GetLockOthers(), layout.lockOthers) << layout.name;
        EXPECT_EQ(layers.GetCurrentIndex(), 0) << layout.name;
        // ASSERT ends the whole test before GetLayerItem could index past a list of the wrong
        // size.
        ASSERT_EQ(layers.GetSize(), static_cast<INT_PTR>(layout.ids.size())) << layout.name;
        for (size_t i = 0; i < layout.ids.size(); ++i)
            EXPECT_EQ(layers.GetLayerItem(static_cast<INT_PTR>(i))->GetId(), layout.ids[i]) << layout.name;
    }
}

TEST_F(ListFormatTest, LayerQueriesByIdAndLocking)
{
    CLayerFmt layers;
    layers.AddItem(Layer(0, "A"));
    layers.AddItem(Layer(3, "B", 0, 1));
    layers.AddItem(Layer(21000, "N"));
    layers.SetCurrentIndex(1);

    EXPECT_EQ(layers.GetCurrentLayerId(), 3);
    // An id of -1 selects the current layer, index 1 here.
    EXPECT_EQ(layers.GetLayer(-1), layers.GetLayerItem(1));
    EXPECT_EQ(layers.GetLayer(0), layers.GetLayerItem(0));
    EXPECT_EQ(layers.GetLayer(21000), layers.GetLayerItem(2));
    // An unknown id gives null and index -1, yet IsLayerVisible treats it as visible.
    EXPECT_EQ(layers.GetLayer(5), nullptr);
    EXPECT_EQ(layers.FindLayerIndex(5), -1);
    EXPECT_FALSE(layers.IsLayerVisible(3));
    EXPECT_TRUE(layers.IsLayerVisible(5));
    EXPECT_TRUE(layers.IsLayerLocked(3));
    EXPECT_FALSE(layers.IsLayerLocked(21000));

    // Locking the others locks every layer but the current one, whatever its own flag.
    layers.SetLockOthers(1);
    EXPECT_FALSE(layers.IsLayerLocked(3));
    EXPECT_TRUE(layers.IsLayerLocked(0));
    EXPECT_TRUE(layers.IsLayerLocked(21000));
}

TEST_F(ListFormatTest, CompareCopyAndClear)
{
    CLayerFmt a;
    a.AddItem(Layer(0, "A"));
    a.AddItem(Layer(21000, "N"));
    CLayerFmt b;
    b.AddItem(Layer(4, "A"));
    b.AddItem(Layer(21007, "N"));
    // The ids differ (0 against 4, 21000 against 21007) yet the lists compare equal; names and
    // lock state do count.
    EXPECT_TRUE(a.IsEqual(&b)) << "ids are not compared";
    b.GetLayerItem(1)->m_name = "n";
    EXPECT_FALSE(a.IsEqual(&b)) << "names compare case-sensitively";
    b.GetLayerItem(1)->m_name = "N";
    b.GetLayerItem(1)->m_locked = 1;
    EXPECT_FALSE(a.IsEqual(&b));

    a.SetNextLayerNumber(9);
    a.SetLockOthers(1);
    // CopyFrom also takes the next number and lock-others flag, and gives the copy separate item
    // objects.
    b.CopyFrom(&a);
    EXPECT_TRUE(b.IsEqual(&a));
    EXPECT_EQ(b.GetNextLayerNumber(), 9);
    EXPECT_EQ(b.GetLockOthers(), 1);
    EXPECT_NE(b.GetItem(0), a.GetItem(0)) << "a copy holds items of its own";

    CLayerFmt empty;
    b.CopyFrom(&empty);
    EXPECT_EQ(b.GetSize(), 0);
    b.CopyFrom(&b);
    EXPECT_EQ(b.GetSize(), 0);

    a.AddItem(Layer(1, "C"));
    EXPECT_FALSE(a.IsEqual(&empty));
}

TEST_F(ListFormatTest, SettersClampToTheStoredWidth)
{
    CLayerFmt layers;
    // The next number is held to its stored word, so 70000 becomes 0xFFFF; a negative index rises
    // to 0 and a layer id of 40000 falls to 32767.
    layers.SetNextLayerNumber(70000);
    layers.SetCurrentIndex(-3);
    EXPECT_EQ(layers.GetNextLayerNumber(), 0xFFFF);
    EXPECT_EQ(layers.GetCurrentIndex(), 0);
    CLayerItem item(40000, "x");
    EXPECT_EQ(item.GetId(), 32767);
}

TEST_F(ListFormatTest, LocalAndChoiceItemsStoreByteForByte)
{
    CLocalFmt locals;
    auto* local = new CLocalItem;
    local->m_word1 = 0x01020304;
    local->m_word2 = 7;
    local->m_text1 = "ab";
    local->m_text2 = "";
    local->m_byte = 0x5A;
    locals.AddItem(local);
    locals.m_words[0] = 99;
    // Count, the two dwords, both strings and the byte; the 99 put in m_words does not appear.
    Bytes localBytes = Concat({Word(1), Dword(0x01020304), Dword(7), ShortString("ab"), ShortString(""), {0x5A}});
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { locals.Serialize(ar); }), localBytes) << "the words are not stored";

    CChoiceFmt choices;
    choices.AddItem(new CChoiceItem("On", 1));
    choices.AddItem(new CChoiceItem("Off", 0xFFFFFFFF));
    Bytes choiceBytes = Concat({Word(2), ShortString("On"), Dword(1), ShortString("Off"), Dword(0xFFFFFFFF)});
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { choices.Serialize(ar); }), choiceBytes);

    CLocalFmt localsBack;
    CChoiceFmt choicesBack;
    EXPECT_EQ(LoadBytes(localBytes, [&](CArchive& ar) { localsBack.Serialize(ar); }), localBytes.size());
    EXPECT_EQ(LoadBytes(choiceBytes, [&](CArchive& ar) { choicesBack.Serialize(ar); }), choiceBytes.size());
    EXPECT_TRUE(localsBack.IsEqual(&locals));
    EXPECT_TRUE(choicesBack.IsEqual(&choices));
    static_cast<CChoiceItem*>(choicesBack.GetItem(1))->m_value = 0;
    EXPECT_FALSE(choicesBack.IsEqual(&choices));
}

TEST_F(ListFormatTest, AListTooLongForItsCountIsRefusedWhenStored)
{
    CChoiceFmt choices;
    // 70000 items cannot fit the 16-bit count, so storing must end in an archive exception.
    for (int i = 0; i < 70000; ++i)
        choices.AddItem(new CChoiceItem("", static_cast<DWORD>(i)));
    EXPECT_THROW(
        {
            try {
                StoreBytes([&](CArchive& ar) { choices.Serialize(ar); });
            } catch (CArchiveException* e) {
                e->Delete();
                throw 1;
            }
        },
        int);
}

// Its item data are CChoiceItem pointers cast to DWORD_PTR; ResetContent clears the vector so the
// test can see the box was emptied.
class FakeListBox : public CPropItemSource {
public:
    int GetCount() const override { return static_cast<int>(data.size()); }
    DWORD_PTR GetItemData(int index) const override { return data[static_cast<size_t>(index)]; }
    void ResetContent() override { data.clear(); }
    std::vector<DWORD_PTR> data;
};

TEST_F(ListFormatTest, FillFromListBoxTakesOverTheItemsInOrder)
{
    CChoiceFmt choices;
    choices.AddItem(new CChoiceItem("old", 0));
    FakeListBox box;
    auto* first = new CChoiceItem("a", 1);
    auto* second = new CChoiceItem("b", 2);
    box.data = {reinterpret_cast<DWORD_PTR>(first), reinterpret_cast<DWORD_PTR>(second)};
    // The old item is replaced by the very pointers from the box, in box order, and the box is
    // cleared, leaving the list as their only holder.
    choices.FillFromListBox(&box);
    EXPECT_EQ(box.GetCount(), 0);
    ASSERT_EQ(choices.GetSize(), 2);
    EXPECT_EQ(choices.GetItem(0), first);
    EXPECT_EQ(choices.GetItem(1), second);
}

TEST_F(ListFormatTest, EveryTruncatedListThrowsTheArchiveException)
{
    CLayerFmt layers;
    layers.AddDefaultLayers();
    CChoiceFmt choices;
    choices.AddItem(new CChoiceItem("On", 1));
    CLocalFmt locals;
    locals.AddItem(new CLocalItem);
    CAnchorFmtEx anchors;
    auto* point = static_cast<CAnchorItemEx*>(anchors.CreateItem());
    point->m_name = "In";
    point->m_text = "Tip";
    anchors.AddItem(point);
    CHyperListFmt* lists[] = {&layers, &choices, &locals, &anchors};
    for (CHyperListFmt* list : lists) {
        Bytes record = StoreBytes([&](CArchive& ar) { list->Serialize(ar); });
        // Each prefix from zero bytes up to one byte short must raise CArchiveException; stopping
        // quietly or reading past the end fails the check.
        for (size_t length = 0; length < record.size(); ++length) {
            Bytes truncated(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(length));
            // A new object of the same runtime class is made for each prefix, so no earlier
            // attempt leaves state behind, and it is deleted afterwards.
            CObject* fresh = list->GetRuntimeClass()->CreateObject();
            EXPECT_TRUE(LoadThrowsArchiveException(truncated, [&](CArchive& ar) { fresh->Serialize(ar); }))
                << list->GetRuntimeClass()->m_lpszClassName << " cut to " << length;
            delete fresh;
        }
    }
}

} // namespace
