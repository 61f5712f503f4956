/*
 * Tests the text box kind and the Text tool's generator through their defaults, stored records,
 * layout, properties and script access. DefaultsPage stands in for a page whose defaults are
 * switched on. Box makes the 100 x 20 box in a 12-pixel font that most tests start from. Records
 * are checked byte for byte against joined parts that the object writes separately: the border
 * part, the base object part and the font, each stored by calling that class's Serialize directly.
 * Loads must consume exactly the bytes given, and older record layouts are read as well as the
 * current one.
 */
#include "objects/GenGroupInfo.h"
#include "objects/HyperTracker.h"
#include "objects/PropCombo.h"
#include "objects/kinds/TextGen.h"
#include "objects/kinds/tests/KindTestKit.h"
#include "objects/tests/PageTestKit.h"
#include "platform/core/StringTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// A page whose switch for defaults is on: new objects take its pen and text alignment.
class DefaultsPage : public CTestPageView {
public:
    // Text boxes take three of these values, showing as pen style 2, hatch 1 and shadow 4, while
    // their pen width stays 0.
    BOOL GetDefaultPen(PenDefaults* defaults) const override
    {
        *defaults = {3, 2, 1, 4};
        return TRUE;
    }
    BOOL GetDefaultTextAlignment(int* alignment) const override
    {
        *alignment = CTextOb::AlignRight;
        return TRUE;
    }
};

void UseFont(CTextOb& text, int height = -12)
{
    LOGFONT font {};
    font.lfHeight = height;
    std::strcpy(font.lfFaceName, "DejaVu Sans");
    text.SetFont(&font);
}

// A text box on (10, 10, 110, 30) in a 12-pixel font.
std::unique_ptr<CTextOb> Box(CTestPageView& view, const char* text = "Hi")
{
    auto box = std::make_unique<CTextOb>();
    CRect rect(10, 10, 110, 30);
    box->Init(view, &rect, FALSE);
    UseFont(*box);
    box->Text = text;
    return box;
}

Bytes BorderRecord(CTextOb& box)
{
    // Calls the border class's Serialize directly, giving only the record's part up to the text
    // fields.
    return StoreBytes([&](CArchive& ar) { box.CBorderOb::Serialize(ar); });
}

Bytes BaseRecord(CTextOb& box)
{
    // Only the base object part, which the older records below follow directly with their text
    // fields.
    return StoreBytes([&](CArchive& ar) { box.CHyperOb::Serialize(ar); });
}

Bytes FontRecord(CTextOb& box)
{
    return StoreBytes([&](CArchive& ar) { box.Font.Serialize(ar); });
}

TEST(TextObject, NewTextBoxesAre100By20WithoutOutline)
{
    CTestPageView view;
    CTextOb text;
    // Before Init the box already holds "?" and centre alignment.
    EXPECT_EQ(text.Text, CString("?"));
    EXPECT_EQ(text.Alignment, CTextOb::AlignCentre);
    // Init with no rectangle and TRUE gives a 100 x 20 box at the origin.
    text.Init(view, nullptr, TRUE);
    CRect rect;
    EXPECT_EQ(*text.GetRect(&rect, nullptr), CRect(0, 0, 100, 20));
    EXPECT_EQ(text.PenWidth, 0);
    EXPECT_EQ(text.GetTracker()->m_sizeMin, CSize(1, 1));
    // FALSE asks for the kind's points: four here, the side middles.
    EXPECT_EQ(text.GetSnapPoints(FALSE)->GetCount(), 4);
    EXPECT_EQ(text.GetTypeName(), CString("Text"));
}

TEST(TextObject, ThePagesDefaultsGiveAlignmentAndStylesButNeverAPen)
{
    DefaultsPage view;
    CTextOb text;
    text.Init(view, nullptr, TRUE);
    EXPECT_EQ(text.Alignment, CTextOb::AlignRight);
    EXPECT_EQ(text.PenWidth, 0);
    // Pen width stays 0 even though the page offers a pen.
    EXPECT_EQ(text.PenStyle, 2);
    EXPECT_EQ(text.HatchStyle, 1);
    EXPECT_EQ(text.ShadowStyle, 4);
}

TEST(TextObject, TheGeneratorHasNoSnapPointsOrHelpContext)
{
    CTestPageView view;
    CTextGen text;
    text.Init(view, nullptr, TRUE);
    // The all-ones colour, which the properties test treats as no fill.
    EXPECT_EQ(text.BackColor, static_cast<COLORREF>(-1));
    // Own and kind points alike, whether got, read or stored, are absent for the generator.
    for (BOOL own : {TRUE, FALSE}) {
        EXPECT_EQ(text.GetSnapPoints(own), nullptr);
        EXPECT_EQ(text.ReadSnapPoints(own), nullptr);
        EXPECT_EQ(text.GetStoredSnapPoints(own), nullptr);
    }
    EXPECT_EQ(text.CreateProperty(27380, FALSE), nullptr);
    // The generator hands out group info of the generator's own class.
    std::unique_ptr<CGroupInfo> group(text.CreateGroupInfo());
    EXPECT_TRUE(group->IsKindOf(RUNTIME_CLASS(CGenGroupInfo)));
}

// The Text tool's record holds no snap points, where the text kind's holds the side middles.
TEST(TextObject, TheGeneratorsRecordCarriesNoSnapPoints)
{
    CTestPageView view;
    CTextGen written;
    written.Init(view, nullptr, TRUE);
    written.Text = "Hi";
    const Bytes record = Stored(written);
    CTextGen loaded;
    EXPECT_EQ(LoadBytes(record, [&](CArchive& ar) { loaded.Serialize(ar); }), record.size());
    EXPECT_EQ(loaded.Text, CString("Hi"));
    EXPECT_EQ(loaded.ReadSnapPoints(TRUE), nullptr);
    CTextOb kind;
    kind.Init(view, nullptr, TRUE);
    kind.Text = "Hi";
    kind.BackColor = written.BackColor;
    // Same text and back colour, so the size gap comes from the points the kind stores.
    EXPECT_LT(record.size(), Stored(kind).size());
}

TEST(TextObject, RecordFollowsTheBorderAndEndsWithTheEscapement)
{
    CTestPageView view;
    auto box = Box(view);
    box->Alignment = CTextOb::AlignRight;
    box->SetOrientation(CTextOb::VerticalUp);
    // Right alignment goes out as 2 and vertical up as 900.
    Bytes expected = Concat({
        BorderRecord(*box),
        Dword(0xBACDCD01), // tag, version 1
        ShortString("Hi"), // Text
        Dword(2),          // Alignment
        FontRecord(*box),  // the font value's own record
        Dword(900),        // escapement: vertical up
    });
    EXPECT_EQ(Stored(*box), expected);

    CTextOb loaded;
    EXPECT_EQ(LoadBytes(expected, [&](CArchive& ar) { loaded.Serialize(ar); }), expected.size());
    EXPECT_EQ(loaded.Text, CString("Hi"));
    EXPECT_EQ(loaded.Alignment, 2);
    EXPECT_EQ(loaded.GetOrientation(), 900);
    EXPECT_EQ(loaded.Font.GetLogFont().lfHeight, -12);
}

TEST(TextObject, OlderRecordsCarryTheColoursInTheTextPart)
{
    CTestPageView view;
    auto box = Box(view);
    Bytes base = BaseRecord(*box);
    // The older text part: text, alignment 0, fore colour, back colour, font and escapement. Here
    // -900 is written as its 32-bit two's complement.
    Bytes text = Concat({ShortString("Old"), Dword(0), Dword(0x000000FF), Dword(0x0000FF00), FontRecord(*box),
                         Dword(static_cast<uint32_t>(-900))});
    // A version-0 tag and no tag at all are read the same way.
    const struct {
        const char* name;
        Bytes tag;
    } cases[] = {{"tag of version 0", Dword(0xBACDCD00)}, {"no tag", {}}};
    for (const auto& c : cases) {
        Bytes bytes = Concat({base, c.tag, text});
        CTextOb loaded;
        EXPECT_EQ(LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }), bytes.size()) << c.name;
        EXPECT_EQ(loaded.Text, CString("Old")) << c.name;
        EXPECT_EQ(loaded.Alignment, 0) << c.name;
        EXPECT_EQ(loaded.ForeColor, 0x000000FFu) << c.name;
        EXPECT_EQ(loaded.BackColor, 0x0000FF00u) << c.name;
        EXPECT_EQ(loaded.GetOrientation(), -900) << c.name;
        EXPECT_EQ(loaded.BorderStyle, 0) << c.name << ": the border keeps its constructor values";
    }
    // Cuts the current record at each listed place and expects every load to fail.
    ExpectCutRecordsFail(*box, {4, 8, 20});
}

TEST(TextObject, TheBoxGrowsDownToItsTextAndNeverShrinks)
{
    CTestPageView view;
    auto box = Box(view, "one");
    // One line of 12-pixel text fits the 20-pixel height, so the box keeps its size.
    box->UpdateLayout(TRUE, FALSE);
    CRect rect;
    EXPECT_EQ(*box->GetRect(&rect, nullptr), CRect(10, 10, 110, 30)) << "one line fits";

    box->Text = "one two three four five six seven eight nine ten eleven twelve";
    box->UpdateLayout(TRUE, FALSE);
    box->GetRect(&rect, nullptr);
    EXPECT_EQ(rect.TopLeft(), CPoint(10, 10));
    EXPECT_EQ(rect.right, 110);
    // Wrapping at the fixed width of 100 makes the box taller, while its top-left and right edge
    // stay put.
    EXPECT_GT(rect.bottom, 50) << "several wrapped lines";
    int grown = rect.bottom;

    box->Text = "one";
    box->UpdateLayout(TRUE, FALSE);
    EXPECT_EQ(box->GetRect(&rect, nullptr)->bottom, grown) << "removing text keeps the height";

    // Neither empty text nor a box in group 1 grows: both keep bottom 30, even with ten words.
    const struct {
        const char* name;
        const char* text;
        int group;
    } unchanged[] = {{"empty text", "", -1}, {"grouped", "one two three four five six seven eight nine ten", 1}};
    for (const auto& c : unchanged) {
        auto other = Box(view, c.text);
        other->GroupID = c.group;
        other->UpdateLayout(TRUE, FALSE);
        EXPECT_EQ(other->GetRect(&rect, nullptr)->bottom, 30) << c.name;
    }
}

TEST(TextObject, OnlyOneLineOfOutlineTypeTurns)
{
    CTestPageView view;
    auto box = Box(view, "one line");
    // One line in an outline font can turn; a newline makes two lines, and turning is refused.
    EXPECT_TRUE(box->CanRotate());
    box->Text = "two\nlines";
    EXPECT_FALSE(box->CanRotate());
}

TEST(TextObject, TextAlignmentAnswersLeftCentreOrRight)
{
    CTestPageView view;
    auto box = Box(view);
    // 6 and 99, like 1, answer 1; of the listed values only 0 and 2 answer themselves.
    const struct {
        int alignment;
        int answer;
    } cases[] = {{0, 0}, {2, 2}, {6, 1}, {1, 1}, {99, 1}};
    for (const auto& c : cases) {
        box->Alignment = c.alignment;
        EXPECT_EQ(box->GetTextAlign(), c.answer) << c.alignment;
    }
    EXPECT_TRUE(box->AllowsMultiLineText());
    // SetText stores the text and leaves an edit pending, and GetText returns it.
    box->SetText("typed");
    EXPECT_EQ(box->Text, CString("typed"));
    EXPECT_TRUE(box->IsEditPending());
    CString text;
    EXPECT_TRUE(box->GetText(text));
    EXPECT_EQ(text, CString("typed"));
}

TEST(TextObject, PropertiesOfferDisableAndHideTheBackgroundOfAnInvisibleBox)
{
    CTestPageView view;
    auto box = Box(view);
    CPropObArray list;
    box->CollectProperties(list, TRUE);
    std::vector<UINT> ids = PropertyNameIds(list);
    ASSERT_GE(ids.size(), 2u);
    // Text and Alignment come last, in that order.
    EXPECT_EQ(ids[ids.size() - 2], CTextOb::TextId);
    EXPECT_EQ(ids.back(), CTextOb::AlignmentId);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), CTextOb::OrientationId), 0) << "orientation only on request";
    EXPECT_EQ(std::count(ids.begin(), ids.end(), CTextOb::BackColorId), 1);
    auto* style = FindProperty<CPropCombo>(list, CBorderOb::BorderStyleId);
    ASSERT_NE(style, nullptr);
    ASSERT_EQ(style->m_choices.GetSize(), 5);
    EXPECT_EQ(style->m_choices.GetChoice(4)->value, 0x8000u);

    std::unique_ptr<CPropOb> orientation(box->CreateProperty(CTextOb::OrientationId, TRUE));
    auto* choices = dynamic_cast<CPropCombo*>(orientation.get());
    ASSERT_NE(choices, nullptr);
    ASSERT_EQ(choices->m_choices.GetSize(), 3);
    EXPECT_EQ(choices->m_choices.GetChoice(1)->value, 900u);

    // A hidden border with the all-ones back colour leaves no fill to edit, so no back colour
    // property is made.
    box->BorderStyle = CBorderOb::StyleHidden;
    box->BackColor = static_cast<COLORREF>(-1);
    EXPECT_EQ(box->CreateProperty(CTextOb::BackColorId, FALSE), nullptr);
    // A real fill brings the property back, even for an invisible box.
    box->BackColor = RGB(255, 0, 0);
    std::unique_ptr<CPropOb> back(box->CreateProperty(CTextOb::BackColorId, FALSE));
    EXPECT_NE(back, nullptr) << "a filled invisible box still shows its fill";
}

TEST(TextObject, ScriptsSetTextAlignmentAndOrientation)
{
    CTestPageView view;
    auto box = Box(view);
    int changes = view.changed;
    // Script puts go by property name and mark the view changed.
    EXPECT_EQ(PutProperty(*box, "Text", COleVariant("scripted")), S_OK);
    EXPECT_EQ(box->Text, CString("scripted"));
    EXPECT_GT(view.changed, changes);
    EXPECT_EQ(PutProperty(*box, "Alignment", COleVariant(2L)), S_OK);
    EXPECT_EQ(box->Alignment, 2);
    // Orientation is kept as the font's escapement.
    EXPECT_EQ(PutProperty(*box, "Orientation", COleVariant(-900L)), S_OK);
    EXPECT_EQ(box->Font.GetLogFont().lfEscapement, -900);
    DISPID id = DISPID_UNKNOWN;
    // The get returns the value and fills in the property's dispatch id.
    EXPECT_EQ(GetProperty(*box, "Orientation", &id).lVal, -900);
    EXPECT_EQ(id, 1331);
    GetProperty(*box, "Text", &id);
    EXPECT_EQ(id, 1329);
}

TEST(TextObject, CopiesTakeTextAndAlignment)
{
    CTestPageView view;
    auto box = Box(view, "copied");
    box->Alignment = CTextOb::AlignLeft;
    box->BorderStyle = CBorderOb::StyleSunken;
    CTextOb copy;
    // CopyFrom carries the border's fields as well as the text's.
    copy.CopyFrom(box.get());
    EXPECT_EQ(copy.Text, CString("copied"));
    EXPECT_EQ(copy.Alignment, CTextOb::AlignLeft);
    EXPECT_EQ(copy.BorderStyle, CBorderOb::StyleSunken);
}

} // namespace
