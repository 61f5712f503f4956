/*
 * Checks how page objects behave: which fields start at a default and which ones CopyFrom and
 * Clone carry over, the editor room left after a copy, permissions worked out from object flags
 * and the view's layers and modes, automatic colours and fonts, unique codes, store file names,
 * and saving and loading class defaults. Each test builds objects, attaches a CTestPageView
 * through SetView or Init, sets fields on the view, then compares results. The DefaultsFile
 * fixture points the global defaults folder at a temporary folder for each test, so SaveAsDefault
 * writes there and Init reads from there. The field table drives one loop, with one row per field.
 */
#include "PageTestKit.h"

#include "objects/GroupInfo.h"
#include "objects/HyperTracker.h"
#include "objects/ViewSettings.h"
#include "platform/core/ArchiveException.h"
#include "platform/core/FileException.h"
#include "platform/core/Time.h"
#include "platform/gdi/SysColors.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

namespace {

// isDefault must hold on a fresh object and fail once change has run. copied says whether a
// CopyFrom target and a Clone are expected to show the change.
struct FieldCase {
    const char* name;
    std::function<bool(const CHyperOb&)> isDefault;
    std::function<void(CHyperOb&)> change;
    bool copied;
};

bool IsNone(const CObValue& value)
{
    return value.GetKind() == CObValue::KindNone;
}

// Needs both the literal kind and an exact text match, so a script with the same text does not
// count.
bool IsLiteral(const CObValue& value, const char* text)
{
    return value.GetKind() == CObValue::KindLiteral && value.GetRawText() == text;
}

// The rows marked false (edit state, stay-in-front, keeps-direction, text rectangle, display mode,
// hot spots) must stay at their default in both a copy and a clone.
const FieldCase fieldCases[] = {
    { "Code", [](const CHyperOb& o) { return o.Code.IsEmpty(); }, [](CHyperOb& o) { o.Code = "Box7"; },
        true },
    { "PumpDataEvent", [](const CHyperOb& o) { return IsNone(o.PumpDataEvent); },
        [](CHyperOb& o) { o.PumpDataEvent.Set(CObValue::KindScript, "Pump"); }, true },
    { "ClickEvent", [](const CHyperOb& o) { return IsNone(o.ClickEvent); },
        [](CHyperOb& o) { o.ClickEvent.Set(CObValue::KindScript, "Click"); }, true },
    { "InitializeEvent", [](const CHyperOb& o) { return IsNone(o.InitializeEvent); },
        [](CHyperOb& o) { o.InitializeEvent.Set(CObValue::KindScript, "Init"); }, true },
    { "DragOverEvent",
        [](const CHyperOb& o) { return IsNone(o.DragOverEvent) && o.DragOverEvent.GetExtra2() == "*"; },
        [](CHyperOb& o) { o.DragOverEvent.Set(CObValue::KindScript, "Over"); }, true },
    { "DragDropEvent",
        [](const CHyperOb& o) { return IsNone(o.DragDropEvent) && o.DragDropEvent.GetExtra2() == "*"; },
        [](CHyperOb& o) { o.DragDropEvent.Set(CObValue::KindScript, "Drop"); }, true },
    { "Enable", [](const CHyperOb& o) { return IsLiteral(o.Enable, "1"); },
        [](CHyperOb& o) { o.Enable.Set(CObValue::KindLiteral, "0"); }, true },
    { "Visible", [](const CHyperOb& o) { return IsLiteral(o.Visible, "1"); },
        [](CHyperOb& o) { o.Visible.Set(CObValue::KindLiteral, "0"); }, true },
    { "CursorPointer", [](const CHyperOb& o) { return o.CursorPointer == 0; },
        [](CHyperOb& o) { o.CursorPointer = 27913; }, true },
    { "ToolTipText", [](const CHyperOb& o) { return o.GetToolTipText().IsEmpty(); },
        [](CHyperOb& o) { o.SetToolTipText("tip"); }, true },
    { "URL", [](const CHyperOb& o) { return o.GetURL().IsEmpty(); }, [](CHyperOb& o) { o.SetURL("http://a"); },
        true },
    { "AlarmTime", [](const CHyperOb& o) { return o.GetAlarmTime().IsEmpty(); },
        [](CHyperOb& o) { o.SetAlarmTime("12:00"); }, true },
    { "AlarmSound", [](const CHyperOb& o) { return o.GetAlarmSound().IsEmpty(); },
        [](CHyperOb& o) { o.SetAlarmSound("a.wav"); }, true },
    { "CreationDate",
        [](const CHyperOb& o) {
            // A fresh date is the construction time, 19 characters long in the format checked
            // below, and it must differ from the fixed value that change writes.
            return o.CreationDate.Text().GetLength() == 19 && o.CreationDate.Text() != "01.02.2003 04:05:06";
        },
        [](CHyperOb& o) { o.CreationDate = "01.02.2003 04:05:06"; }, true },
    { "AlarmActive", [](const CHyperOb& o) { return o.GetAlarmActive() == 0; },
        [](CHyperOb& o) { o.SetAlarmActive(1); }, true },
    { "AuxInt", [](const CHyperOb& o) { return o.AuxInt == 0; }, [](CHyperOb& o) { o.AuxInt = 9; }, true },
    { "HelpContextID", [](const CHyperOb& o) { return o.HelpContextID == 0; },
        [](CHyperOb& o) { o.HelpContextID = 77; }, true },
    { "BackColor", [](const CHyperOb& o) { return o.BackColor == static_cast<COLORREF>(-1); },
        [](CHyperOb& o) { o.BackColor = RGB(1, 2, 3); }, true },
    { "ForeColor", [](const CHyperOb& o) { return o.ForeColor == static_cast<COLORREF>(-1); },
        [](CHyperOb& o) { o.ForeColor = RGB(4, 5, 6); }, true },
    { "Font", [](const CHyperOb& o) { return o.Font.IsEmpty() && o.Font.GetLogFont().lfFaceName[0] == 0; },
        [](CHyperOb& o) {
            // The height alone would not break isDefault, which also needs an empty face, so a
            // face name is set too.
            o.Font.GetLogFont().lfHeight = 12;
            SetFaceName(o.Font.GetLogFont(), "Serif");
        },
        true },
    { "GroupID", [](const CHyperOb& o) { return o.GroupID == -1; }, [](CHyperOb& o) { o.GroupID = 3; },
        true },
    { "group record", [](const CHyperOb& o) { return o.GetOwnGroupInfo() == nullptr; },
        [](CHyperOb& o) {
            // The test never deletes the record; the object is handed it through SetOwnGroupInfo.
            auto* group = new CGroupInfo;
            group->GroupID = 3;
            group->m_rect.SetRect(1, 2, 3, 4);
            o.SetOwnGroupInfo(group);
        },
        true },
    { "group aux", [](const CHyperOb& o) { return o.m_groupAux == 0; }, [](CHyperOb& o) { o.m_groupAux = 2; },
        true },
    { "LayerID", [](const CHyperOb& o) { return o.LayerID == 0; }, [](CHyperOb& o) { o.LayerID = 21000; },
        true },
    { "Tag text", [](const CHyperOb& o) { return o.GetTagText().IsEmpty(); }, [](CHyperOb& o) { o.SetTagText("t"); },
        true },
    { "rectangle", [](const CHyperOb& o) { CRect r; return *o.GetRect(&r, nullptr) == CRect(); },
        [](CHyperOb& o) { o.Init(nullptr, CRect(5, 6, 70, 80), FALSE); }, true },
    { "RotateAngle", [](const CHyperOb& o) { return o.GetRotateAngle() == 0.0; },
        [](CHyperOb& o) { o.SetRotateAngle(30.0); }, true },
    { "DfltIsLocked", [](const CHyperOb& o) { return !o.DfltIsLocked; },
        [](CHyperOb& o) { o.DfltIsLocked = TRUE; }, true },
    { "DfltCanDelete", [](const CHyperOb& o) { return o.DfltCanDelete; },
        [](CHyperOb& o) { o.DfltCanDelete = FALSE; }, true },
    { "DfltCanResize", [](const CHyperOb& o) { return o.DfltCanResize; },
        [](CHyperOb& o) { o.DfltCanResize = FALSE; }, true },
    { "DfltCanRot", [](const CHyperOb& o) { return o.DfltCanRot; }, [](CHyperOb& o) { o.DfltCanRot = FALSE; },
        true },
    { "DfltCanInlineEditText", [](const CHyperOb& o) { return o.DfltCanInlineEditText; },
        [](CHyperOb& o) { o.DfltCanInlineEditText = FALSE; }, true },
    { "DfltCanEditPoints", [](const CHyperOb& o) { return o.DfltCanEditPoints; },
        [](CHyperOb& o) { o.DfltCanEditPoints = FALSE; }, true },
    { "EditPending", [](const CHyperOb& o) { return !o.IsEditPending(); },
        [](CHyperOb& o) { o.SetEditPending(TRUE); }, false },
    { "Editing", [](const CHyperOb& o) { return !o.IsEditing(); }, [](CHyperOb& o) { o.SetEditing(TRUE); },
        false },
    { "stay-in-front", [](const CHyperOb& o) { return !o.m_stayInFront; },
        [](CHyperOb& o) { o.m_stayInFront = TRUE; }, false },
    { "keeps-direction", [](const CHyperOb& o) { return !o.m_keepsDirection; },
        [](CHyperOb& o) { o.m_keepsDirection = TRUE; }, false },
    { "text rectangle", [](const CHyperOb& o) { return o.m_textRect1.IsRectNull(); },
        [](CHyperOb& o) { o.m_textRect1.SetRect(1, 1, 9, 9); }, false },
    { "display mode", [](const CHyperOb& o) { return o.GetDisplayMode() == 0; },
        [](CHyperOb& o) { o.SetParam(1); }, false },
    { "hot spots", [](const CHyperOb& o) { return const_cast<CHyperOb&>(o).GetHotSpots().IsEmpty(); },
        [](CHyperOb& o) { o.GetHotSpots().Add(new CHotSpotOb(&o)); }, false },
};

// Four objects per row keep each check independent: the fresh one proves the default, the source
// is changed, and the CopyFrom target and the clone must show the change exactly when copied is
// true.
TEST(PageObject, EveryFieldHasItsDefaultAndIsCopiedOrNot)
{
    for (const FieldCase& c : fieldCases) {
        CTestBoxOb fresh;
        EXPECT_TRUE(c.isDefault(fresh)) << c.name << " default";
        CTestBoxOb source;
        c.change(source);
        // ASSERT rather than EXPECT: if a change has no visible effect, the copy checks after it
        // would prove nothing.
        ASSERT_FALSE(c.isDefault(source)) << c.name << " change";
        CTestBoxOb copy;
        copy.CopyFrom(&source);
        // When copied is false, the target must still read as default even though the source does
        // not.
        EXPECT_EQ(!c.isDefault(copy), c.copied) << c.name << " copy";
        std::unique_ptr<CHyperOb> clone(source.Clone());
        ASSERT_NE(clone, nullptr);
        EXPECT_EQ(!c.isDefault(*clone), c.copied) << c.name << " clone";
    }
}

// CopyFrom must also copy empty texts, so values the target set earlier are cleared rather than
// kept.
TEST(PageObject, CopyingAnObjectWithoutTextsEmptiesTheTextsOfTheCopy)
{
    CTestBoxOb plain;
    CTestBoxOb copy;
    copy.SetToolTipText("tip");
    copy.SetURL("http://a");
    copy.SetAlarmTime("12:00");
    copy.SetAlarmSound("a.wav");
    copy.SetTagText("t");
    copy.CopyFrom(&plain);
    for (const CString& text :
         {copy.GetToolTipText(), copy.GetURL(), copy.GetAlarmTime(), copy.GetAlarmSound(), copy.GetTagText()})
        EXPECT_TRUE(text.IsEmpty()) << text.GetString();
}

// Editors made for a look at an object leave it room for its texts and its creation date; a copy
// holds the values alone, as the object did before, unless a text is set. An object copied onto
// keeps its room: its editors may point into it.
TEST(PageObject, ACopyHoldsNoRoomForEditorsItsValuesDoNotNeed)
{
    // rare is whether the clone should keep room for the rarely used texts; an empty tip leaves
    // nothing that needs it.
    struct Case {
        const char* name;
        const char* tip;
        bool rare;
    };
    for (const Case& c : {Case {"no texts", "", false}, Case {"a tool tip", "tip", true}}) {
        CTestBoxOb source;
        // Editor room is opened for both the texts and the date, so the checks can show whether
        // the clone drops or keeps that room.
        source.EditRare();
        source.SetToolTipText(c.tip);
        source.CreationDate.Edit();
        std::unique_ptr<CHyperOb> clone(source.Clone());
        EXPECT_EQ(clone->GetEditorRoom().rare, c.rare) << c.name;
        // Date room is never carried into a clone, even though the source opened it; the date text
        // itself still matches, as the next checks show.
        EXPECT_FALSE(clone->GetEditorRoom().date) << c.name;
        EXPECT_EQ(clone->GetToolTipText(), CString(c.tip)) << c.name;
        EXPECT_EQ(clone->CreationDate.Text(), source.CreationDate.Text()) << c.name;

        CTestBoxOb target;
        target.EditRare();
        target.SetURL("http://a");
        target.CopyFrom(&source);
        // The target keeps the room it opened, even when the source has none to give.
        EXPECT_TRUE(target.GetEditorRoom().rare) << c.name;
        // The URL the target set is cleared because the source's URL is empty.
        EXPECT_TRUE(target.GetURL().IsEmpty()) << c.name;
    }
}

// The clone must be a CTestBoxOb, not the base class. It must get an equal but separate group
// record, and a tracker that points at the clone itself.
TEST(PageObject, CloneIsOfTheSameKindWithItsOwnGroupRecord)
{
    CTestBoxOb source;
    source.Code = "Box1";
    source.DfltIsLocked = TRUE;
    source.GroupID = 4;
    auto* group = new CGroupInfo;
    group->GroupID = 4;
    source.SetOwnGroupInfo(group);
    std::unique_ptr<CHyperOb> clone(source.Clone());
    EXPECT_TRUE(clone->IsKindOf(RUNTIME_CLASS(CTestBoxOb)));
    EXPECT_TRUE(clone->IsLocked());
    EXPECT_EQ(clone->GroupID, 4);
    EXPECT_EQ(clone->Code, "Box1");
    ASSERT_NE(clone->GetOwnGroupInfo(), nullptr);
    EXPECT_NE(clone->GetOwnGroupInfo(), group);
    EXPECT_EQ(clone->GetOwnGroupInfo()->GroupID, 4);
    // A tracker still pointing at the source would move or resize the wrong object.
    EXPECT_EQ(clone->GetTracker()->m_object, clone.get());
}

TEST(PageObject, CreationDateIsTheConstructionTime)
{
    // Minute precision on both sides, with a reading before and after construction, lets the test
    // pass when the minute turns over in between.
    CString before = CTime::GetCurrentTime().Format("%d.%m.%Y %H:%M");
    CHyperOb object;
    CString after = CTime::GetCurrentTime().Format("%d.%m.%Y %H:%M");
    const CString created = object.CreationDate.Text();
    // The first 16 characters run up to the minutes and drop the seconds.
    CString minute = created.Left(16);
    EXPECT_TRUE(minute == before || minute == after) << created.GetString();
    // Index 2 is the separator after the day, and index 13 is the one between hour and minute.
    EXPECT_EQ(created[2], '.');
    EXPECT_EQ(created[13], ':');
}

// setUp runs after SetView; the five flags are the expected answers of the permission calls.
struct PermissionCase {
    const char* name;
    std::function<void(CTestPageView&, CTestBoxOb&)> setUp;
    BOOL locked, canDelete, canResize, canRotate, canInlineEdit;
};

TEST(PageObject, PermissionsDecideWhatTheViewMayDo)
{
    // The cases show that the lock flag, a locked layer, a hidden layer, or invisibility outside
    // edit mode each lock the object. In these cases locking leaves delete, resize, rotate and
    // inline edit unchanged, and either the object's flag or the view's noResize denies resizing.
    const PermissionCase cases[] = {
        { "fresh", [](CTestPageView&, CTestBoxOb&) {}, FALSE, TRUE, TRUE, TRUE, TRUE },
        { "locked flag", [](CTestPageView&, CTestBoxOb& o) { o.DfltIsLocked = TRUE; }, TRUE, TRUE, TRUE, TRUE,
            TRUE },
        { "locked layer",
            [](CTestPageView& v, CTestBoxOb& o) {
                o.LayerID = 5;
                v.lockedLayers.insert(5);
            },
            TRUE, TRUE, TRUE, TRUE, TRUE },
        { "hidden layer",
            [](CTestPageView& v, CTestBoxOb& o) {
                o.LayerID = 6;
                v.hiddenLayers.insert(6);
            },
            TRUE, TRUE, TRUE, TRUE, TRUE },
        { "invisible in run mode",
            [](CTestPageView& v, CTestBoxOb& o) {
                // With editMode FALSE the view is in run mode; the same invisibility in edit mode
                // does not lock.
                v.editMode = FALSE;
                o.Visible.Set(CObValue::KindLiteral, "0");
            },
            TRUE, TRUE, TRUE, TRUE, TRUE },
        { "invisible in edit mode",
            [](CTestPageView&, CTestBoxOb& o) { o.Visible.Set(CObValue::KindLiteral, "0"); }, FALSE, TRUE,
            TRUE, TRUE, TRUE },
        { "no delete", [](CTestPageView&, CTestBoxOb& o) { o.DfltCanDelete = FALSE; }, FALSE, FALSE, TRUE,
            TRUE, TRUE },
        { "no resize flag", [](CTestPageView&, CTestBoxOb& o) { o.DfltCanResize = FALSE; }, FALSE, TRUE,
            FALSE, TRUE, TRUE },
        { "view forbids resizing", [](CTestPageView& v, CTestBoxOb&) { v.noResize = TRUE; }, FALSE, TRUE,
            FALSE, TRUE, TRUE },
        { "no rotation", [](CTestPageView&, CTestBoxOb& o) { o.DfltCanRot = FALSE; }, FALSE, TRUE, TRUE,
            FALSE, TRUE },
        { "no inline edit", [](CTestPageView&, CTestBoxOb& o) { o.DfltCanInlineEditText = FALSE; }, FALSE,
            TRUE, TRUE, TRUE, FALSE },
    };
    for (const PermissionCase& c : cases) {
        CTestPageView view;
        CTestBoxOb object;
        object.SetView(view);
        c.setUp(view, object);
        EXPECT_EQ(object.IsLocked(), c.locked) << c.name;
        // IsUnlocked must always be the opposite of IsLocked.
        EXPECT_EQ(object.IsUnlocked(), !c.locked) << c.name;
        EXPECT_EQ(object.CanDelete(), c.canDelete) << c.name;
        EXPECT_EQ(object.CanResize(), c.canResize) << c.name;
        EXPECT_EQ(object.CanRotate(), c.canRotate) << c.name;
        EXPECT_EQ(object.CanInlineEditText(), c.canInlineEdit) << c.name;
    }
}

// Unlike CTestBoxOb, which returns DfltCanRot, the base refuses rotation, and even with an angle
// set IsRotated stays false.
TEST(PageObject, TheBaseNeitherRotatesNorEditsPoints)
{
    CHyperOb object;
    EXPECT_FALSE(object.CanRotate());
    EXPECT_FALSE(object.CanEditPoints());
    object.SetRotateAngle(30.0);
    EXPECT_FALSE(object.IsRotated());
}

// BackColor and ForeColor start as -1, which means automatic. The back colour comes from the page
// colour when the view has one, otherwise the system button face, and the fore colour comes from
// the system button text.
TEST(PageObject, AutomaticColoursComeFromThePageAndTheSystem)
{
    CTestPageView view;
    CTestBoxOb object;
    object.SetView(view);
    COLORREF color = 0;
    // An object stays transparent while its back colour is automatic.
    EXPECT_TRUE(object.IsTransparent());
    EXPECT_TRUE(object.GetBackColor(&color));
    EXPECT_EQ(color, GetSysColor(COLOR_BTNFACE));
    // The page colour is read on each call, so a change to the view shows without touching the
    // object.
    view.pageColor = RGB(9, 8, 7);
    object.GetBackColor(&color);
    EXPECT_EQ(color, RGB(9, 8, 7));
    EXPECT_TRUE(object.GetForeColor(&color));
    EXPECT_EQ(color, GetSysColor(COLOR_BTNTEXT));
    // Explicit colours override both sources and end transparency.
    object.BackColor = RGB(0, 0, 0);
    object.ForeColor = RGB(1, 1, 1);
    EXPECT_FALSE(object.IsTransparent());
    object.GetBackColor(&color);
    EXPECT_EQ(color, RGB(0, 0, 0));
    object.GetForeColor(&color);
    EXPECT_EQ(color, RGB(1, 1, 1));
}

// The face name is looked up in order: the object's own face, then the view's page font, then the
// program default font in the shared view settings. With FALSE as the second argument, no fallback
// happens.
TEST(PageObject, AnEmptyFaceTakesThePageFontThenTheProgramFont)
{
    CTestPageView view;
    CTestBoxOb object;
    object.SetView(view);
    // The default font is shared by all tests, so it is saved here and put back at the end.
    LOGFONT saved = GetViewSettings().m_defaultFont;
    SetFaceName(GetViewSettings().m_defaultFont, "Program");
    LOGFONT font {};
    EXPECT_TRUE(object.GetFont(&font, TRUE));
    EXPECT_STREQ(font.lfFaceName, "Program");
    SetFaceName(view.pageFont, "Page");
    object.GetFont(&font, TRUE);
    EXPECT_STREQ(font.lfFaceName, "Page");
    object.GetFont(&font, FALSE);
    // FALSE turns the fallback off, so the empty face comes back as it is.
    EXPECT_STREQ(font.lfFaceName, "");
    SetFaceName(object.Font.GetLogFont(), "Own");
    object.GetFont(&font, TRUE);
    EXPECT_STREQ(font.lfFaceName, "Own");
    GetViewSettings().m_defaultFont = saved;
}

// A fallback font supplies the height only while the object's own height is 0; an own height of
// -48 is kept next to the page's face.
TEST(PageObject, AnEmptyFaceKeepsTheObjectsOwnSize)
{
    CTestPageView view;
    CTestBoxOb object;
    object.SetView(view);
    SetFaceName(view.pageFont, "Page");
    view.pageFont.lfHeight = -16;
    LOGFONT font{};
    object.GetFont(&font, TRUE);
    EXPECT_EQ(font.lfHeight, -16) << "no size of its own: the page's";
    object.Font.GetLogFont().lfHeight = -48;
    object.GetFont(&font, TRUE);
    EXPECT_STREQ(font.lfFaceName, "Page");
    EXPECT_EQ(font.lfHeight, -48);
}

// Codes held by a and b are skipped, so "Box" from 1 gives 3. A code that is already unique is
// kept, and the call returns 1. A start of -1 gives the bare prefix.
TEST(PageObject, UniqueCodesSkipNamesTakenInTheView)
{
    CTestPageView view;
    CTestBoxOb a, b, c;
    a.Code = "Box1";
    b.Code = "Box2";
    // c is in the list too, so the second call must not treat its own Box3 as taken.
    view.objects = { &a, &b, &c };
    c.SetView(view);
    EXPECT_EQ(c.MakeUniqueCode("Box", 1), 3);
    EXPECT_EQ(c.Code, "Box3");
    EXPECT_EQ(c.MakeUniqueCode("Box", 1), 1) << "a unique code is kept";
    EXPECT_EQ(c.Code, "Box3");
    c.Code = "Box1";
    c.MakeUniqueCode("Solo", -1);
    EXPECT_EQ(c.Code, "Solo");
}

TEST(PageObject, StoreFileNamesFollowTheClassName)
{
    // The cases fix the rule: a leading C is dropped, and a trailing Ob or Gen is split off with a
    // dot. BitmapShadowOb gets no dot, names without a leading C stay as they are, and an empty
    // name stays empty.
    const std::pair<const char*, const char*> cases[] = {
        { "CRectOb", "Rect.Ob" },
        { "CConnectGen", "Connect.Gen" },
        { "CPolyLineGen", "PolyLine.Gen" },
        { "CHyperOb", "Hyper.Ob" },
        { "CBitmapShadowOb", "BitmapShadowOb" },
        { "CArcGen", "Arc.Gen" },
        { "CHyperOleGen", "HyperOle.Gen" },
        { "HyperThing", "HyperThing" },
        { "CTextNote", "TextNote" },
        { "CDIB", "DIB" },
        { "Cab", "ab" },
        { "", "" },
    };
    for (const auto& [className, fileName] : cases)
        EXPECT_EQ(MakeStoreFileName(className), fileName) << className;
    EXPECT_EQ(CTestBoxOb().GetStoreFileName(), "TestBox.Ob");
}

// A defaults folder of its own for each test.
class DefaultsFile : public ::testing::Test {
protected:
    // The defaults file of CTestBoxOb, under the "objects" sub folder the fixture sets up.
    std::string FilePath() const { return m_folder + "/objects/TestBox.Ob"; }
    std::string ReadFile() const
    {
        // Read in binary so the saved bytes can be compared and cut exactly.
        std::ifstream in(FilePath(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The temporary stream flushes and closes at the end of the statement, before the next Init
    // reads the file.
    void WriteFile(const std::string& bytes) const { std::ofstream(FilePath(), std::ios::binary) << bytes; }
    // Every value differs from the built-in defaults, so a loaded default can be told apart from a
    // fresh one.
    static void Customise(CTestBoxOb& object)
    {
        object.Init(nullptr, CRect(40, 50, 100, 90), FALSE);
        object.SetToolTipText("stored tip");
        object.HelpContextID = 42;
        object.Visible.Set(CObValue::KindLiteral, "0");
    }
    // Checks the three fields Customise changes; the rectangle is checked by each test.
    static void ExpectBuiltIn(const CTestBoxOb& object)
    {
        EXPECT_TRUE(object.GetToolTipText().IsEmpty());
        EXPECT_EQ(object.HelpContextID, 0);
        EXPECT_TRUE(IsLiteral(object.Visible, "1"));
    }

    // m_defaults is declared first, so it is built before m_folder reads its Root.
    CScopedDefaultsFolder m_defaults {"objects"};
    const std::string m_folder = m_defaults.Root();
};

TEST_F(DefaultsFile, SavedDefaultsReachEveryNewObjectOfTheClass)
{
    CTestBoxOb model;
    Customise(model);
    // No defaults file exists yet; after SaveAsDefault the same call returns true.
    EXPECT_FALSE(model.SerializeToFile(-2));
    model.SaveAsDefault();
    // Saving does not move the object, even though the stored copy sits at the origin.
    EXPECT_EQ(model.GetTracker()->m_rect, CRect(40, 50, 100, 90)) << "the saved object keeps its place";
    EXPECT_TRUE(model.SerializeToFile(-2));

    CTestBoxOb stored;
    ASSERT_TRUE(stored.SerializeToFile(1));
    // The size is kept and the place is not: 100-40 by 90-50 gives a 60 by 40 rectangle at 0,0.
    EXPECT_EQ(stored.GetTracker()->m_rect, CRect(0, 0, 60, 40)) << "stored at the origin";

    CTestPageView view;
    CTestBoxOb fresh;
    // Init with TRUE applies the stored defaults but keeps the rectangle it is given.
    fresh.Init(view, CRect(5, 5, 25, 35), TRUE);
    EXPECT_EQ(fresh.GetToolTipText(), "stored tip");
    EXPECT_EQ(fresh.HelpContextID, 42);
    EXPECT_TRUE(IsLiteral(fresh.Visible, "0"));
    EXPECT_EQ(fresh.GetTracker()->m_rect, CRect(5, 5, 25, 35));
    EXPECT_EQ(fresh.GetView(), static_cast<CHyperRunView*>(view));

    EXPECT_TRUE(fresh.SerializeToFile(-1));
    EXPECT_FALSE(fresh.SerializeToFile(-2));
}

TEST_F(DefaultsFile, AMissingFileLeavesTheBuiltInDefaults)
{
    CTestBoxOb fresh;
    fresh.Init(nullptr, nullptr, TRUE);
    ExpectBuiltIn(fresh);
    // With no file and no rectangle, Init falls back to 50 by 50 at the origin.
    EXPECT_EQ(fresh.GetTracker()->m_rect, CRect(0, 0, 50, 50));
    EXPECT_FALSE(fresh.SerializeToFile(1));
}

TEST_F(DefaultsFile, ABadFileLeavesTheBuiltInDefaults)
{
    CTestBoxOb model;
    Customise(model);
    model.SaveAsDefault();
    std::string good = ReadFile();
    // The good file must be large enough for its half and its one-byte-short cut to make real
    // truncations.
    ASSERT_GT(good.size(), 40u);
    // A file cut in half, one byte short, empty, and all 0xFF bytes each have to be rejected as a
    // whole.
    const std::string bad[] = {
        good.substr(0, good.size() / 2),
        good.substr(0, good.size() - 1),
        std::string(),
        std::string(good.size(), '\xFF'),
    };
    for (const std::string& bytes : bad) {
        WriteFile(bytes);
        CTestBoxOb fresh;
        fresh.Init(nullptr, CRect(1, 2, 3, 4), TRUE);
        ExpectBuiltIn(fresh);
        // The rectangle passed to Init still applies when the file is rejected.
        EXPECT_EQ(fresh.GetTracker()->m_rect, CRect(1, 2, 3, 4));
    }
}

TEST_F(DefaultsFile, DefaultsNeverMakeAGroupMember)
{
    CTestBoxOb model;
    Customise(model);
    model.GroupID = 8;
    auto* group = new CGroupInfo;
    group->GroupID = 8;
    model.SetOwnGroupInfo(group);
    model.SaveAsDefault();

    CTestBoxOb fresh;
    fresh.Init(nullptr, nullptr, TRUE);
    // The tip shows that the file was read, so the missing group is not a failed load.
    EXPECT_EQ(fresh.GetToolTipText(), "stored tip");
    EXPECT_EQ(fresh.GroupID, -1);
    EXPECT_EQ(fresh.GetOwnGroupInfo(), nullptr);
}

TEST_F(DefaultsFile, DefaultsGiveTheLookButNotTheNameTheBirthOrTheAlarm)
{
    CTestBoxOb model;
    Customise(model);
    model.Code = "Border2";
    model.CreationDate = CString("01.02.2003 04:05:06");
    model.SetAlarmTime("24.12.2026 10:00:00");
    model.SetAlarmActive(1);
    model.SetAlarmSound("/home/ann/bell.wav");
    model.SaveAsDefault();

    CTestBoxOb fresh;
    // born is taken before Init, to show that Init leaves the construction time alone.
    const CString born = fresh.CreationDate.Text();
    fresh.Init(nullptr, nullptr, TRUE);
    EXPECT_EQ(fresh.GetToolTipText(), "stored tip") << "the look is applied";
    // The alarm sound is part of the look and is applied, while the alarm time and active flag are
    // not.
    EXPECT_EQ(fresh.GetAlarmSound(), "/home/ann/bell.wav");
    EXPECT_TRUE(fresh.Code.IsEmpty()) << "the view names the new object";
    EXPECT_EQ(fresh.CreationDate.Text(), born);
    EXPECT_EQ(fresh.GetAlarmActive(), 0);
    EXPECT_TRUE(fresh.GetAlarmTime().IsEmpty());
}

TEST_F(DefaultsFile, DefaultColoursOfTheViewComeFirst)
{
    CTestPageView view;
    // No defaults file is saved in this test; the view's default colours alone set both colours.
    view.useDefaultColors = TRUE;
    view.defaultBack = RGB(10, 20, 30);
    view.defaultFore = RGB(40, 50, 60);
    CTestBoxOb fresh;
    fresh.Init(view, nullptr, TRUE);
    EXPECT_EQ(fresh.BackColor, RGB(10, 20, 30));
    EXPECT_EQ(fresh.ForeColor, RGB(40, 50, 60));
}

// Storing fails half-way through the record.
class CFailingBoxOb : public CTestBoxOb {
public:
    void SerializeRecord(CArchive& archive) override
    {
        // The base writes part of the record before the throw, so the save fails mid-way.
        CTestBoxOb::SerializeRecord(archive);
        AfxThrowArchiveException(CArchiveException::genericException);
    }
};

TEST_F(DefaultsFile, AFailedSaveKeepsTheRectangleAndTheOldFile)
{
    CTestBoxOb model;
    Customise(model);
    model.SaveAsDefault();
    std::string before = ReadFile();

    CFailingBoxOb failing;
    failing.Init(nullptr, CRect(30, 30, 60, 60), FALSE);
    bool thrown = false;
    try {
        failing.SaveAsDefault();
    } catch (CArchiveException* e) {
        e->Delete();
        thrown = true;
    }
    EXPECT_TRUE(thrown);
    // The object's rectangle is back in place after the exception.
    EXPECT_EQ(failing.GetTracker()->m_rect, CRect(30, 30, 60, 60));
    // The earlier defaults file must survive byte for byte.
    EXPECT_EQ(ReadFile(), before);
}

// A write that fails, or a defaults folder never set, throws with the file it was for and
// leaves the object and the file system's root alone.
TEST_F(DefaultsFile, AFailedWriteIsReportedAndKeepsTheObject)
{
    const struct {
        std::string folder;
        const char* named;
    } cases[] = {{m_folder + "/missing/deeper", "deeper/TestBox.Ob"}, {"", "TestBox.Ob"}};
    for (const auto& c : cases) {
        // Overrides the fixture's folder; the fixture's destructor restores the previous one
        // afterwards.
        GetViewSettings().m_objectFileFolder = c.folder.c_str();
        CTestBoxOb model;
        model.Init(nullptr, CRect(7, 7, 17, 17), FALSE);
        EXPECT_FALSE(model.SerializeToFile(0));
        CString message;
        try {
            model.SaveAsDefault();
        } catch (CFileException* e) {
            char text[512] = "";
            e->GetErrorMessage(text, sizeof(text));
            message = text;
            e->Delete();
        }
        EXPECT_NE(message.Find(c.named), -1) << message;
        EXPECT_EQ(model.GetTracker()->m_rect, CRect(7, 7, 17, 17));
        EXPECT_FALSE(model.SerializeToFile(-2));
    }
    // An empty folder must not resolve to the file system root.
    EXPECT_FALSE(std::filesystem::exists("/TestBox.Ob"));
}

} // namespace
