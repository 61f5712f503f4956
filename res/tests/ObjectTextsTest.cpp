// The texts the page objects show come from the program's own string table: choice names,
// messages, type names and the fonts new pages start with.
#include "res/ProgramResources.h"

#include "UiFixture.h"
#include "objects/FontDescriptor.h"
#include "objects/PropCombo.h"
#include "objects/kinds/BitmapShadowOb.h"
#include "objects/kinds/BorderOb.h"
#include "objects/kinds/ShapeGen.h"
#include "objects/kinds/PropBitmap.h"
#include "objects/kinds/StrokeOb.h"
#include "platform/core/MemFile.h"
#include "platform/core/String.h"

#include <iterator>
#include <memory>
#include <string>

namespace {

// Fills the program's string table once for the whole suite, after the base suite setup, so each
// test below can load texts and build objects that look up their names by id.
class ObjectTexts : public UiTest {
protected:
    static void SetUpTestSuite()
    {
        UiTest::SetUpTestSuite();
        RegisterProgramResources();
    }
};

// Turns a failed load into the word "(missing)", so an absent id still compares as a plain string
// and a test can assert that an id has no text.
std::string Loaded(UINT id)
{
    CString text;
    return text.LoadString(id) ? std::string(text.GetString()) : std::string("(missing)");
}

// Each row compares the whole string, line breaks and placeholders such as %s included; the ids
// 8008 to 8010 hold only "#", and EXPECT_EQ lets every row be checked with its id reported.
TEST_F(ObjectTexts, TheObjectModelsStringsAreThePrograms)
{
    const struct {
        UINT id;
        const char* text;
    } rows[] = {
        {60446, "Object\nObject"},
        {27370, "An unsupported scripting operation was attempted."},
        {27004, "Sound Files(*.wav)|*.wav||"},
        {27042, "None"},
        {27043, "Horizontal"},
        {27044, "Vertical"},
        {27045, "Diagonal"},
        {27046, "Diagonal Reverse"},
        {27047, "Cross"},
        {27048, "Diagonal Cross"},
        {27032, "(Object Code) \"%s\" already in use or reserved."},
        {26645, "-11,0,0,0,400,0,0,0,0,1,2,1,34,MS Sans Serif"},
        {26646, "-12,0,0,0,400,0,0,0,0,3,2,1,49,Courier New"},
        {27470, "EventDragEnter"},
        {27263, "Event Terminate"},
        {60473, "Inserts Border object in worksheet\nBorder"},
        {27007, "Snap/Unsnap"},
        {791, "Sticky..."},
        {26682, "OLE In-Place"},
        {27022, "<WARN: No Cancel or Apply>"},
        {26632, "(Bitmap)"},
        {26625, "(None)"},
        {33808, "Inserts generic graphic object\nGeneric Graphic"},
        {8008, "#"},
        {8009, "#"},
        {8010, "#"},
        {27441, "Anchor Snaps"},
        {27453, "Layers..."},
        {27157, "Text"},
        {27160, "Alignment"},
        {27050, "Shadow Style"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Loaded(row.id), row.text) << row.id;
}

// The tools' strings give each kind its name after the newline.
TEST_F(ObjectTexts, EveryKindsTypeStringNamesIt)
{
    const struct {
        UINT id;
        const char* name;
    } rows[] = {
        {60450, "Line"},      {60472, "Polyline"},    {60481, "Connector"}, {60480, "Hilite"},
        {60462, "Bitmap"},    {34052, "Sticky Note"}, {37701, "RTF Note"},  {34060, "Sound Note"},
        {60463, "Ole Object"}, {60473, "Border"},      {60448, "Text"},      {60451, "Frame"},
        {60471, "Ellipse"},    {60478, "Arc"},         {33808, "Generic Graphic"},
    };
    for (const auto& row : rows) {
        const std::string text = Loaded(row.id);
        // Type strings hold a description, a line break and then the name: for 60473 the text
        // after the break is "Border".
        const size_t newline = text.find('\n');
        // Stops on a string with no line break, since npos + 1 wraps to 0 and substr would then
        // return the whole text.
        ASSERT_NE(newline, std::string::npos) << row.id;
        EXPECT_EQ(text.substr(newline + 1), row.name) << row.id;
    }
}

// A kind without a string of its own is called by the generic word, never by nothing.
TEST_F(ObjectTexts, KindsWithoutATypeStringAreCalledObject)
{
    // The shadow kind's type-name id must have no text, so the checks below exercise the fallback
    // rather than a registered name.
    EXPECT_EQ(Loaded(CBitmapShadowOb::TypeNameId), "(missing)");
    CStrokeOb stroke;
    CBitmapShadowOb shadowed;
    EXPECT_STREQ(stroke.GetTypeName().GetString(), "Object");
    EXPECT_STREQ(shadowed.GetTypeName().GetString(), "Object");
}

// The shape's three demonstration rows carry their own names; their strings hold only "#".
TEST_F(ObjectTexts, TheShapesRowsAreNamed)
{
    CShapeGen shape;
    const struct {
        UINT id;
        const char* name;
    } rows[] = {{8008, "Choice"}, {8009, "BtnText"}, {8010, "Blob"}, {27441, "Anchor Snaps"}, {27157, "Text"}};
    for (const auto& row : rows) {
        // Each editor is owned by the unique_ptr and freed on the next pass; its name comes from
        // the editor itself, so 8008 gives "Choice" though its string is "#".
        std::unique_ptr<CPropOb> editor(shape.CreateProperty(row.id, TRUE));
        ASSERT_NE(editor, nullptr) << row.id;
        EXPECT_STREQ(editor->GetName().GetString(), row.name) << row.id;
    }
}

// Rows a graphic shape lists under "Layout" for its soft shadow.
TEST_F(ObjectTexts, TheShadowRowsOfAGraphicShapeAreNamed)
{
    CShapeGen shape;
    for (UINT id : {CSoftShadowOb::ColorId, CSoftShadowOb::OffsetXId, CSoftShadowOb::OffsetYId, CSoftShadowOb::BackColorId,
                    CSoftShadowOb::BlurXId, CSoftShadowOb::BlurYId, CSoftShadowOb::SoftId}) {
        std::unique_ptr<CPropOb> editor(shape.CreateProperty(id, TRUE));
        ASSERT_NE(editor, nullptr) << id;
        EXPECT_FALSE(editor->GetName().IsEmpty()) << id;
    }
}

TEST_F(ObjectTexts, TheHatchEditorOffersNoHatchAndTheSixHatches)
{
    CBorderOb box;
    // 27041 is the "Hatch Style" id in the property texts; the row is built on a border object.
    std::unique_ptr<CPropOb> editor(box.CreateProperty(27041, TRUE));
    auto* hatch = dynamic_cast<CPropCombo*>(editor.get());
    ASSERT_NE(hatch, nullptr);
    const struct {
        const char* text;
        DWORD value;
    } expected[] = {{"None", 99}, {"Horizontal", 0}, {"Vertical", 1}, {"Diagonal", 2},
                    {"Diagonal Reverse", 3}, {"Cross", 4}, {"Diagonal Cross", 5}};
    // Checking the count first keeps GetChoice inside the list; the order is "None" with value 99,
    // then the six hatches with values 0 to 5.
    ASSERT_EQ(hatch->m_choices.GetSize(), static_cast<INT_PTR>(std::size(expected)));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const CComboChoice* choice = hatch->m_choices.GetChoice(static_cast<INT_PTR>(i));
        EXPECT_STREQ(choice->text.GetString(), expected[i].text);
        EXPECT_EQ(choice->value, expected[i].value);
    }
}

TEST_F(ObjectTexts, ABitmapRowShowsTheFileOrWhatThePictureIs)
{
    // A linked picture known by path, an embedded one read from bytes, and a default one with
    // neither.
    CExtDib linked, embedded, none;
    linked.m_kind = CExtDib::Linked;
    linked.m_name = "C:\\Pictures\\Sea.BMP";
    // A one-pixel 24-bit bitmap file.
    BYTE file[58] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24};
    CMemFile memory(file, sizeof(file));
    ASSERT_TRUE(embedded.Read(&memory, nullptr));
    embedded.m_kind = CExtDib::Embedded;
    const struct {
        CExtDib* picture;
        const char* text;
        bool hasPath;
    } cases[] = {{&linked, "sea.bmp", true}, {&embedded, "(Bitmap)", false}, {&none, "(None)", false}};
    for (const auto& c : cases) {
        CPropBitmap editor(27264, c.picture);
        CString text;
        EXPECT_TRUE(editor.GetValueText(text));
        // A linked row shows only the file name, lower-cased, so C:\Pictures\Sea.BMP shows as
        // "sea.bmp"; the others show "(Bitmap)" and "(None)", the texts of 26632 and 26625.
        EXPECT_STREQ(text.GetString(), c.text);
        CString path;
        // Only the linked picture yields a path; the embedded and empty ones return FALSE.
        EXPECT_EQ(editor.GetStringValue(path) != FALSE, c.hasPath) << c.text;
    }
    CPropBitmap editor(27264, &none);
    // Setting a path on the empty picture keeps the text as typed, case included, and makes the
    // picture linked, as the last checks read back.
    EXPECT_TRUE(editor.SetStringValue("d:\\art\\moon.bmp"));
    CString path;
    EXPECT_TRUE(editor.GetStringValue(path));
    EXPECT_STREQ(path.GetString(), "d:\\art\\moon.bmp");
    EXPECT_EQ(none.m_kind, static_cast<UINT>(CExtDib::Linked));
}

TEST_F(ObjectTexts, NewPagesStartWithTheProgramsFonts)
{
    const struct {
        UINT id;
        const char* face;
        LONG height;
    } fonts[] = {{26645, "MS Sans Serif", -11}, {26646, "Courier New", -12}};
    for (const auto& f : fonts) {
        CFontDescriptor font;
        // Each font string is a comma-separated list whose first field becomes lfHeight and whose
        // last field becomes the face name, so 26645 gives -11 and "MS Sans Serif".
        ASSERT_TRUE(font.LoadFromResource(f.id)) << f.id;
        EXPECT_STREQ(font.GetLogFont().lfFaceName, f.face);
        EXPECT_EQ(font.GetLogFont().lfHeight, f.height);
    }
}

} // namespace
