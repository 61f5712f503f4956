/*
 * Exercises the property-editor base class and the multi-selection list array through a minimal
 * editor over one int field. Each object gets its own list of three editors built in the same
 * order, so a list index and a property index together pick one editor. The tests set the edited
 * values of editors, call ApplyAll with one flag per property index, then call RestoreAll, and
 * check the fields of every object. The last test shows what the base class answers for names,
 * captions and value access when a subclass overrides none of them.
 */
#include "objects/PropOb.h"
#include "platform/core/StringTable.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// The smallest editor: one int field.
class IntEditor : public CPropOb {
public:
    // Both edited and saved start from the field's value at construction, so Restore writes back
    // that value even after later Apply calls or direct writes to the field.
    IntEditor(UINT nameId, int* field) : CPropOb(nameId), edited(*field), saved(*field), target(field) { }
    BOOL IsEqual(const CPropOb* other) const override { return edited == static_cast<const IntEditor*>(other)->edited; }
    void Apply() override { *target = edited; }
    // Writes the peer's edited value, not this editor's, into this editor's own target, which lets
    // a value edited in one list reach another object's field.
    void ApplyFrom(const CPropOb* peer) override { *target = static_cast<const IntEditor*>(peer)->edited; }
    void Restore() override { *target = saved; }

    int edited;
    int saved;
    int* target;
};

struct Object {
    int fields[3];
};

// The three editors point into the object's fields in index order, so the object must outlive the
// list.
CPropObArray* EditorsOf(Object& object)
{
    auto* list = new CPropObArray;
    for (int i = 0; i < 3; ++i)
        list->Add(new IntEditor(27174 + static_cast<UINT>(i), &object.fields[i]));
    return list;
}

// Gives a writable reference to the edited copy, so a test can set what the user typed without
// touching the object's field.
int& Edited(CPropListArray& lists, int list, int index)
{
    return static_cast<IntEditor*>(lists.GetList(list)->GetProp(index))->edited;
}

TEST(PropertyList, MultiSelectionAppliesFlaggedPropertiesFromTheFirstList)
{
    Object a{{1, 2, 3}}, b{{10, 20, 30}}, c{{100, 200, 300}};
    CPropListArray lists;
    lists.Add(EditorsOf(a));
    lists.Add(EditorsOf(b));
    lists.Add(EditorsOf(c));
    Edited(lists, 0, 1) = 7;
    Edited(lists, 1, 0) = 55; // edits of later lists are never applied
    // One flag per property index, not per list: only property 1 is applied, and from the first
    // list, so field 1 of every object becomes 7 while b.fields[0] keeps 10 despite list 1's edit.
    const BOOL changed[] = {FALSE, TRUE, FALSE};
    lists.ApplyAll(changed);
    EXPECT_EQ((std::array{a.fields[0], a.fields[1], a.fields[2]}), (std::array{1, 7, 3}));
    EXPECT_EQ((std::array{b.fields[0], b.fields[1], b.fields[2]}), (std::array{10, 7, 30}));
    EXPECT_EQ((std::array{c.fields[0], c.fields[1], c.fields[2]}), (std::array{100, 7, 300}));

    // RestoreAll writes back each editor's saved value, so field 1 returns to each object's own
    // start (2, 20, 200) rather than to the first list's.
    lists.RestoreAll();
    EXPECT_EQ(a.fields[1], 2);
    EXPECT_EQ(b.fields[1], 20);
    EXPECT_EQ(c.fields[1], 200);
}

TEST(PropertyList, AShorterListIsWalkedOnlyToItsOwnLength)
{
    Object a{{1, 2, 3}}, b{{10, 20, 30}};
    CPropListArray lists;
    lists.Add(EditorsOf(a));
    // This list has one editor while the flags and the first list have three; ApplyAll is expected
    // to stop at this list's length, so b.fields[0] takes 4 and b.fields[2] keeps 30.
    auto* shorter = new CPropObArray;
    shorter->Add(new IntEditor(27174, &b.fields[0]));
    lists.Add(shorter);
    Edited(lists, 0, 0) = 4;
    Edited(lists, 0, 2) = 6;
    const BOOL changed[] = {TRUE, TRUE, TRUE};
    lists.ApplyAll(changed);
    EXPECT_EQ(b.fields[0], 4);
    EXPECT_EQ(b.fields[2], 30);
}

TEST(PropertyList, RestoreWritesTheValueFromWhenTheEditorWasBuilt)
{
    int field = 5;
    IntEditor editor(27174, &field);
    editor.edited = 9;
    editor.Apply();
    // The direct write after Apply shows that Restore uses the value captured at construction, not
    // the field's current value or the applied one.
    field = 11;
    editor.Restore();
    EXPECT_EQ(field, 5);
}

TEST(PropertyList, NamesAndBaseAnswers)
{
    int field = 0;
    struct Case {
        UINT nameId;
        const char* nameText;
        const char* expected;
    } cases[] = {
        {27174, "", "Line width\nLine Width"},
        {27174, "Own", "Own"},
        {0, "", ""},
        {0, "Own", "Own"},
        {0xFFFFFFFF, "Own", ""},
        {0xFFFFFFFE, "Own", ""},
    };
    // Traced from the table: an own name replaces the id's text, id 0 without one gives an empty
    // name, and the two highest id values give an empty name even when an own name is set.
    for (const Case& c : cases) {
        IntEditor editor(c.nameId, &field);
        editor.m_nameText = c.nameText;
        EXPECT_EQ(CString(editor.GetName()), CString(c.expected)) << c.nameId << " " << c.nameText;
    }

    IntEditor editor(27174, &field);
    // IntEditor overrides none of the calls below, so these are the base defaults: editable, kind
    // 0, no caption until a caption id is set, and value access that reports failure while
    // clearing the text to empty and the number to 0.
    EXPECT_EQ(editor.m_editable, 1);
    EXPECT_EQ(editor.m_kind, 0u);
    EXPECT_TRUE(editor.GetButtonCaption().IsEmpty());
    editor.m_captionId = 26654;
    EXPECT_EQ(editor.GetButtonCaption(), CString("File..."));
    CString text = "x";
    long number = 3;
    EXPECT_FALSE(editor.GetValueText(text));
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_FALSE(editor.GetLongValue(&number));
    EXPECT_EQ(number, 0);
    EXPECT_FALSE(editor.SetIntValue(4));
    EXPECT_FALSE(editor.Reload());
}

} // namespace
