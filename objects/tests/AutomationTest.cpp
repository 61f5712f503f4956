/*
 * Drives page objects, pages, frames, groups and long-value wrappers through their IDispatch, the
 * way a script host would. A few helpers turn member names into dispatch ids, pack script-order
 * arguments into DISPPARAMS and invoke gets, puts and methods. LivePage gives one box a test view,
 * so puts that notify or redraw have somewhere to report. The tests check fixed dispatch numbers,
 * clamping of stored values, how often the view is told of a change, and read-only or unsupported
 * members failing through EXCEPINFO. They also check routing through groups and default members.
 */
#include "objects/GroupInfo.h"
#include "objects/HyperDrawOb.h"
#include "objects/HyperFrameOb.h"
#include "objects/HyperTracker.h"
#include "objects/HyperViewOb.h"
#include "objects/LayerFmt.h"
#include "objects/LongObject.h"
#include "objects/ScriptNotSupported.h"
#include "objects/tests/ArchiveBytes.h"
#include "objects/tests/PageTestKit.h"
#include "platform/core/StringTable.h"
#include "platform/ole/DispatchMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// The HRESULT of GetIDsOfNames is dropped, so an unknown name leaves id at DISPID_UNKNOWN; tests
// compare against that value to prove a member is absent or present.
DISPID IdOf(CCmdTarget& target, const char* name)
{
    DISPID id = DISPID_UNKNOWN;
    // GetIDsOfNames takes a non-const name array, hence the cast; the one name is passed through
    // unchanged.
    LPOLESTR names[] = { const_cast<LPOLESTR>(name) };
    target.GetIDispatch(FALSE)->GetIDsOfNames(IID_NULL, names, 1, 0, &id);
    return id;
}

// Invokes with arguments listed in script order; error, when given, receives the exception details
// of a DISP_E_EXCEPTION failure.
HRESULT Invoke(CCmdTarget& target, DISPID id, WORD flags, std::vector<COleVariant> args, COleVariant* result = nullptr,
               EXCEPINFO* error = nullptr)
{
    // IDispatch takes arguments last-first: for the Layer put {"Standard", false}, rgvarg[0] is
    // false (the value) and rgvarg[1] is the name. The VARIANTs are shallow copies of args, which
    // outlives the Invoke call.
    std::vector<VARIANT> reversed(args.rbegin(), args.rend());
    DISPID putId = DISPID_PROPERTYPUT;
    // A property put must name its value argument DISPID_PROPERTYPUT as the single named argument;
    // gets and methods pass none.
    bool put = flags & DISPATCH_PROPERTYPUT;
    DISPPARAMS params { reversed.data(), put ? &putId : nullptr, static_cast<UINT>(reversed.size()), put ? 1u : 0u };
    VARIANT out;
    VariantInit(&out);
    // A result slot is always supplied, even for puts, so it must be disposed of below either way.
    HRESULT hr = target.GetIDispatch(FALSE)->Invoke(id, IID_NULL, 0, flags, &params, &out, error, nullptr);
    // Attach hands the returned variant to the caller; without a result slot it is cleared so
    // returned strings or interfaces are not leaked.
    if (result)
        result->Attach(out);
    else
        VariantClear(&out);
    return hr;
}

HRESULT Put(CCmdTarget& target, const char* name, const COleVariant& value)
{
    return Invoke(target, IdOf(target, name), DISPATCH_PROPERTYPUT, { value });
}

// A get that fails is recorded as a test failure tagged with the member name, but the value is
// still returned so the caller's comparison also reports.
COleVariant Get(CCmdTarget& target, const char* name)
{
    COleVariant result;
    EXPECT_EQ(Invoke(target, IdOf(target, name), DISPATCH_PROPERTYGET, {}, &result), S_OK) << name;
    return result;
}

HRESULT Call(CCmdTarget& target, const char* name, std::vector<COleVariant> args, COleVariant* result = nullptr)
{
    return Invoke(target, IdOf(target, name), DISPATCH_METHOD, std::move(args), result);
}

COleVariant Long(long value) { return COleVariant(value); }
// Built as VT_BOOL from 1 or 0 so it compares equal to the boolean variants the objects return.
COleVariant Bool(bool value) { return COleVariant(value ? 1L : 0L, VT_BOOL); }

// One box at (10,20)-(110,70), coded "Box1", registered as the view's only object; the view is
// declared first so it is destroyed after the box that points to it.
struct LivePage {
    LivePage()
    {
        box.Init(view, CRect(10, 20, 110, 70), FALSE);
        box.Code = "Box1";
        view.objects = { &box };
    }
    CTestPageView view;
    CTestBoxOb box;
};

// Member numbers are fixed: Code, Enable, BackColor, ForeColor and Font use negative ids, the rest
// run from 0x501 upward.
TEST(ObjectAutomation, EveryMemberByNameAndNumber)
{
    struct Case {
        const char* name;
        DISPID id;
    };
    const Case cases[] = { { "Code", -100 }, { "OnUpdateResize", 0x501 }, { "OnUpdate", 0x502 }, { "Move", 0x503 },
        { "Left", 0x504 }, { "Top", 0x505 }, { "Right", 0x506 }, { "Bottom", 0x507 }, { "Enable", -514 },
        { "Visible", 0x508 }, { "CursorPointer", 0x509 }, { "HelpContextID", 0x50A }, { "ToolTipText", 0x50B },
        { "BackColor", -501 }, { "ForeColor", -513 }, { "Font", -512 }, { "LayerName", 0x50C }, { "Tag", 0x50F },
        { "GroupID", 0x51D }, { "LayerID", 0x51E }, { "RotateAngle", 0x510 }, { "DfltIsLocked", 0x513 },
        { "DfltCanDelete", 0x515 }, { "DfltCanResize", 0x516 }, { "DfltCanRot", 0x518 },
        { "DfltCanInlineEditText", 0x519 }, { "DfltCanEditPoints", 0x51A } };
    // A box with no view suffices, since name lookup never touches a page.
    CTestBoxOb box;
    for (const Case& c : cases)
        EXPECT_EQ(IdOf(box, c.name), c.id) << c.name;
}

TEST(ObjectAutomation, PutsAndGetsByNumberWithClamping)
{
    struct Case {
        DISPID id;
        COleVariant put;
        COleVariant got;
    };
    // Coordinates clamp to the signed 16-bit range (40000 becomes 32767, -40000 becomes -32768);
    // an angle of 540 reads back as 180 and infinity as 0; BackColor keeps -1; Tag keeps strings
    // and doubles as given.
    const Case cases[] = {
        { 0x504, Long(40), Long(40) },
        { 0x504, Long(40000), Long(32767) },
        { 0x505, Long(-40000), Long(-32768) },
        { 0x506, Long(300), Long(300) },
        { 0x507, Long(-5), Long(-5) },
        { -514, Long(0), Long(0) },
        { 0x508, Long(1), Long(1) },
        { 0x509, Long(32512), Long(32512) },
        { 0x50A, Long(77), Long(77) },
        { 0x50B, COleVariant("tip"), COleVariant("tip") },
        { -501, Long(0x00FF00), Long(0x00FF00) },
        { -501, Long(-1), Long(-1) },
        { -513, Long(0x0000FF), Long(0x0000FF) },
        { 0x50F, COleVariant("note"), COleVariant("note") },
        { 0x50F, COleVariant(2.5), COleVariant(2.5) },
        { 0x51D, Long(3), Long(3) },
        { 0x51E, Long(2), Long(2) },
        { 0x510, COleVariant(30.0), COleVariant(30.0) },
        { 0x510, COleVariant(540.0), COleVariant(180.0) },
        { 0x510, COleVariant(std::numeric_limits<double>::infinity()), COleVariant(0.0) },
        { 0x513, Bool(true), Bool(true) },
        { 0x515, Bool(false), Bool(false) },
        { 0x516, Bool(false), Bool(false) },
        { 0x518, Bool(false), Bool(false) },
        { 0x519, Bool(false), Bool(false) },
        { 0x51A, Bool(false), Bool(false) },
    };
    // A fresh page per case keeps one put from changing what the next reads.
    for (const Case& c : cases) {
        LivePage page;
        EXPECT_EQ(Invoke(page.box, c.id, DISPATCH_PROPERTYPUT, { c.put }), S_OK) << c.id;
        COleVariant got;
        EXPECT_EQ(Invoke(page.box, c.id, DISPATCH_PROPERTYGET, {}, &got), S_OK) << c.id;
        EXPECT_EQ(got, c.got) << c.id;
    }
}

// Geometry, colour, font and rotation puts tell the view of a change once; tooltip, help id, group
// id and DfltIsLocked puts do not.
TEST(ObjectAutomation, ChangesEndInTheChangeNotification)
{
    struct Case {
        const char* name;
        COleVariant put;
        int notifications;
    };
    const Case cases[] = { { "Left", Long(5), 1 }, { "BackColor", Long(7), 1 }, { "Font", COleVariant(""), 1 },
        { "RotateAngle", COleVariant(10.0), 1 }, { "ToolTipText", COleVariant("t"), 0 },
        { "HelpContextID", Long(4), 0 }, { "GroupID", Long(4), 0 }, { "DfltIsLocked", Bool(true), 0 } };
    for (const Case& c : cases) {
        LivePage page;
        ASSERT_EQ(Put(page.box, c.name, c.put), S_OK) << c.name;
        EXPECT_EQ(page.view.changed, c.notifications) << c.name;
    }
    LivePage page;
    // Each of OnUpdate and OnUpdateResize adds one notification, giving 2 on a fresh page.
    EXPECT_EQ(Call(page.box, "OnUpdate", {}), S_OK);
    EXPECT_EQ(Call(page.box, "OnUpdateResize", {}), S_OK);
    EXPECT_EQ(page.view.changed, 2);
}

// Move shifts by (dx, dy): (10,20,110,70) moved by (5,-3) is (15,17,115,67). Moved by
// (100000,-100000), the whole rectangle is pushed back inside the 16-bit range keeping its 100 by
// 50 size, so right is 32767, left 32667, top -32768 and bottom -32718.
TEST(ObjectAutomation, MoveKeepsTheObjectWithinTheStoredRange)
{
    LivePage page;
    EXPECT_EQ(Call(page.box, "Move", { Long(5), Long(-3) }), S_OK);
    EXPECT_EQ(page.box.GetTracker()->m_rect, CRect(15, 17, 115, 67));
    EXPECT_EQ(Call(page.box, "Move", { Long(100000), Long(-100000) }), S_OK);
    EXPECT_EQ(page.box.GetTracker()->m_rect, CRect(32667, -32768, 32767, -32718));
}

TEST(ObjectAutomation, EnableAndVisibleChangeOnlyWhatDiffers)
{
    LivePage page;
    // Outside edit mode, putting the value Enable already has leaves the change count at 0;
    // putting 0 stores the text "0" and notifies once.
    page.view.editMode = FALSE;
    ASSERT_EQ(Put(page.box, "Enable", Long(1)), S_OK);
    EXPECT_EQ(page.view.changed, 0);
    ASSERT_EQ(Put(page.box, "Enable", Long(0)), S_OK);
    EXPECT_EQ(page.box.Enable.GetRawText(), CString("0"));
    EXPECT_EQ(page.view.changed, 1);

    // On a hidden layer the field changes, but what shows does not.
    page.view.hiddenLayers.insert(0);
    // The count stays 1 after this put, and the get reports the stored 0.
    ASSERT_EQ(Put(page.box, "Visible", Long(0)), S_OK);
    EXPECT_EQ(page.box.Visible.GetRawText(), CString("0"));
    EXPECT_EQ(page.view.changed, 1);
    EXPECT_EQ(Get(page.box, "Visible"), Long(0));
}

// A box saved with Visible set to the literal "0" and loaded into a new object reads hidden (0)
// outside edit mode but shown (1) in edit mode.
TEST(ObjectAutomation, AnObjectStoredHiddenReadsBackHidden)
{
    LivePage page;
    page.box.Visible.Set(CObValue::KindLiteral, "0");
    Bytes record = Stored(page.box);
    CTestBoxOb loaded;
    LoadBytes(record, [&](CArchive& ar) { loaded.Serialize(ar); });
    // The view must be attached before the gets, since the answer depends on its edit mode.
    loaded.SetView(page.view);
    page.view.editMode = FALSE;
    EXPECT_EQ(Get(loaded, "Visible"), Long(0));
    page.view.editMode = TRUE;
    EXPECT_EQ(Get(loaded, "Visible"), Long(1));
}

// An unset Tag reads as an empty string. A put of a VT_BYREF long stores the value it points at
// (77), so changing the long to 5 afterwards does not change the Tag; a clone carries the tag
// text.
TEST(ObjectAutomation, TagHoldsValuesNotReferences)
{
    CTestBoxOb box;
    EXPECT_EQ(Get(box, "Tag"), COleVariant(""));
    LONG value = 77;
    VARIANT reference;
    VariantInit(&reference);
    reference.vt = VT_BYREF | VT_I4;
    reference.plVal = &value;
    ASSERT_EQ(Invoke(box, 0x50F, DISPATCH_PROPERTYPUT, { COleVariant(reference) }), S_OK);
    value = 5;
    EXPECT_EQ(Get(box, "Tag"), Long(77));
    ASSERT_EQ(Put(box, "Tag", COleVariant("kept")), S_OK);
    EXPECT_EQ(box.GetTagText(), CString("kept"));
    std::unique_ptr<CHyperOb> clone(box.Clone());
    EXPECT_EQ(Get(*clone, "Tag"), COleVariant("kept"));
}

// LayerName is looked up by LayerID in the view's layer list: id 3 gives "Notes", and an id not on
// the list gives an empty string.
TEST(ObjectAutomation, LayerNameIsReadOnlyAndEmptyOffTheList)
{
    class CLayeredView : public CTestPageView {
    public:
        const CLayerFmt* GetLayerList() const override { return &layers; }
        CLayerFmt layers;
    } view;
    view.layers.AddItem(new CLayerItem(3, "Notes"));
    CTestBoxOb box;
    box.SetView(view);
    box.LayerID = 3;
    EXPECT_EQ(Get(box, "LayerName"), COleVariant("Notes"));
    box.LayerID = 4;
    EXPECT_EQ(Get(box, "LayerName"), COleVariant(""));
    // A script writing it gets the program's unsupported-operation error with its text.
    EXCEPINFO error{};
    // The put fails as DISP_E_EXCEPTION; its description must match the message of the
    // script-not-supported exception, and the caller frees that BSTR.
    ASSERT_EQ(Invoke(box, 0x50C, DISPATCH_PROPERTYPUT, {COleVariant("x")}, nullptr, &error), DISP_E_EXCEPTION);
    char expected[256] = "";
    GetScriptNotSupportedException()->GetErrorMessage(expected, sizeof expected);
    ASSERT_NE(error.bstrDescription, nullptr);
    EXPECT_STREQ(error.bstrDescription, expected);
    SysFreeString(error.bstrDescription);
    // The refused put leaves the name as it was.
    EXPECT_EQ(Get(box, "LayerName"), COleVariant(""));
}

// The page maps Color to DISPID_BACKCOLOR. ScrollWidth and ScrollHeight clamp to 0..0xFFFF (70000
// gives 0xFFFF, -3 gives 0). Each put, ScrollBars included, invalidates the full 16-bit coordinate
// rectangle once.
TEST(PageAutomation, MembersByNameWithNotificationAndClamping)
{
    CTestPageView view;
    CHyperViewOb page;
    page.SetView(view);
    // Counted from here because attaching the view may already have invalidated.
    const size_t redrawn = view.invalidated.size();
    EXPECT_EQ(IdOf(page, "Color"), DISPID_BACKCOLOR);
    EXPECT_EQ(IdOf(page, "Code"), -100);
    for (const char* name : { "IsFormOpen", "FormFind", "OpenDoc", "OnUpdateResize", "OnUpdate", "Font", "PrintScale",
             "CursorPointer", "HelpContextID", "ScrollBars", "ScrollWidth", "ScrollHeight", "ToolTipText", "Layer",
             "Tag", "RunClick" })
        EXPECT_NE(IdOf(page, name), DISPID_UNKNOWN) << name;

    ASSERT_EQ(Put(page, "ScrollWidth", Long(70000)), S_OK);
    ASSERT_EQ(Put(page, "ScrollHeight", Long(-3)), S_OK);
    ASSERT_EQ(Put(page, "Color", Long(0x123456)), S_OK);
    EXPECT_EQ(page.GetScrollWidth(), 0xFFFF);
    EXPECT_EQ(page.GetScrollHeight(), 0);
    EXPECT_EQ(page.Color, 0x123456u);
    // Each change draws the whole page again through the shared notification.
    ASSERT_EQ(view.invalidated.size(), redrawn + 3);
    EXPECT_EQ(view.invalidated.back(), CRect(-0x8000, -0x8000, 0x7FFF, 0x7FFF));
    ASSERT_EQ(Put(page, "ScrollBars", Long(0)), S_OK);
    EXPECT_EQ(view.invalidated.size(), redrawn + 4);
    ASSERT_EQ(Put(page, "PrintScale", COleVariant(0.5)), S_OK);
    EXPECT_EQ(page.PrintScale, 0.5);
    COleVariant open;
    // In the test view, asking whether form "Other" is open returns a VT_BOOL false.
    EXPECT_EQ(Call(page, "IsFormOpen", { COleVariant("Other") }, &open), S_OK);
    EXPECT_EQ(open, Bool(false));
}

// Layer is a parameterised property: the name matches without regard to case ("standard" finds
// "Standard"). A put takes the name then the value, and an unknown name reads false with S_OK.
TEST(PageAutomation, LayersShowAndHideByName)
{
    CTestPageView view;
    CHyperViewOb page;
    page.SetView(view);
    page.GetLayerList()->GetLayerItem(0)->m_name = "Standard";
    DISPID layer = IdOf(page, "Layer");
    COleVariant shown;
    ASSERT_EQ(Invoke(page, layer, DISPATCH_PROPERTYGET, { COleVariant("standard") }, &shown), S_OK);
    EXPECT_EQ(shown, Bool(true));
    ASSERT_EQ(Invoke(page, layer, DISPATCH_PROPERTYPUT, { COleVariant("Standard"), Bool(false) }), S_OK);
    EXPECT_EQ(page.GetLayerList()->GetLayerItem(0)->m_visible, 0);
    ASSERT_EQ(Invoke(page, layer, DISPATCH_PROPERTYGET, { COleVariant("Missing") }, &shown), S_OK);
    EXPECT_EQ(shown, Bool(false));
}

// RunClick starts the Click script of the page or of a drawn object. Scripts don't run in
// this program: one that is there fails with the program's scripting error, never as if it ran.
TEST(ScriptAutomation, RunClickFailsForAScriptAndDoesNothingWithoutOne)
{
    CTestPageView view;
    CHyperViewOb page;
    page.SetView(view);
    CHyperDrawOb drawn;
    drawn.Init(view, CRect(0, 0, 10, 10), FALSE);
    const struct {
        const char* name;
        DWORD kind;
        const char* text;
        HRESULT result;
    } cases[] = {
        {"no script", CObValue::KindNone, "", S_OK},
        {"blank script", CObValue::KindScript, " ' only a comment\r\n", S_OK},
        {"a literal", CObValue::KindLiteral, "1", S_OK},
        {"script", CObValue::KindScript, "MsgBox \"hi\"", DISP_E_EXCEPTION},
    };
    // The same cases run against the page's Click field and a drawn object's; target is whichever
    // owns the field.
    for (CObValue* click : {&page.ClickEvent, &drawn.ClickEvent}) {
        // The cast gives both branches of the conditional the same reference type.
        CCmdTarget& target = click == &page.ClickEvent ? static_cast<CCmdTarget&>(page) : drawn;
        for (const auto& c : cases) {
            click->Set(c.kind, c.text);
            EXCEPINFO error{};
            EXPECT_EQ(Invoke(target, IdOf(target, "RunClick"), DISPATCH_METHOD, {}, nullptr, &error), c.result) << c.name;
            // Only a script with real statements fails; no script, a comment-only script and a
            // literal all return S_OK with no description to free.
            if (c.result == S_OK)
                continue;
            ASSERT_NE(error.bstrDescription, nullptr) << c.name;
            EXPECT_STREQ(error.bstrDescription, "An unsupported scripting operation was attempted.");
            SysFreeString(error.bstrDescription);
        }
    }
}

// Title uses DISPID_CAPTION. Width -5 clamps to 0 and Height 100000 to 0xFFFF; WhatsThisHelp keeps
// 0x400.
TEST(FrameAutomation, TitleStylesAndClampedSizes)
{
    CHyperFrameOb frame;
    EXPECT_EQ(IdOf(frame, "Title"), DISPID_CAPTION);
    ASSERT_EQ(Put(frame, "Title", COleVariant("Main")), S_OK);
    ASSERT_EQ(Put(frame, "Width", Long(-5)), S_OK);
    ASSERT_EQ(Put(frame, "Height", Long(100000)), S_OK);
    ASSERT_EQ(Put(frame, "WhatsThisHelp", Long(0x400)), S_OK);
    EXPECT_EQ(frame.Title, CString("Main"));
    EXPECT_EQ(frame.GetWidth(), 0);
    EXPECT_EQ(frame.GetHeight(), 0xFFFF);
    EXPECT_EQ(frame.WhatsThisHelp, 0x400u);
    // A style that is off reads back as its complement, a negative long.
    EXPECT_EQ(Get(frame, "MinimizeBox"), Long(0x20000));
    ASSERT_EQ(Put(frame, "MinimizeBox", Long(~0x20000L)), S_OK);
    EXPECT_EQ(frame.MinimizeBox, ~CHyperFrameOb::MinimizeOn);
    EXPECT_EQ(Get(frame, "MinimizeBox"), Long(~0x20000L));
}

// Both boxes carry GroupID 8, so the group counts 2 members in the view's object order.
// GetSubObject is zero-based: index 1 is the second box, and index 2 is past the end and yields
// empty or a null dispatch.
TEST(GroupAutomation, MembersAreReachedThroughTheGroup)
{
    LivePage page;
    CTestBoxOb second;
    second.Init(page.view, CRect(0, 0, 5, 5), FALSE);
    page.view.objects.push_back(&second);
    page.box.GroupID = 8;
    second.GroupID = 8;
    CGroupInfo group;
    group.SetView(page.view);
    group.GroupID = 8;
    COleVariant count;
    ASSERT_EQ(Call(group, "GetNumSubObjects", {}, &count), S_OK);
    EXPECT_EQ(count, Long(2));
    COleVariant member;
    ASSERT_EQ(Call(group, "GetSubObject", { Long(1) }, &member), S_OK);
    ASSERT_EQ(member.vt, VT_DISPATCH);
    EXPECT_EQ(CCmdTarget::FromIDispatch(member.pdispVal), &second);
    ASSERT_EQ(Call(group, "GetSubObject", { Long(2) }, &member), S_OK);
    EXPECT_EQ(member.vt == VT_EMPTY || (member.vt == VT_DISPATCH && !member.pdispVal), true);
    // A BackColor put on the group reaches its members, as the second box's field shows.
    ASSERT_EQ(Put(group, "BackColor", Long(0x0000FF)), S_OK);
    EXPECT_EQ(Get(group, "BackColor"), Long(0x0000FF));
    EXPECT_EQ(second.BackColor, 0x0000FFu);
}

// CLongObject reads and writes the LONG it is pointed at. A DISPID_VALUE get returns the Value
// member (id 1282), so Value is the default member, and a Value put writes straight into held.
TEST(LongAutomation, ValueIsTheDefaultMember)
{
    LONG held = 12;
    CLongObject value;
    value.SetTarget(&held);
    EXPECT_EQ(IdOf(value, "Standard"), 1281);
    EXPECT_EQ(IdOf(value, "Value"), 1282);
    COleVariant got;
    ASSERT_EQ(Invoke(value, DISPID_VALUE, DISPATCH_PROPERTYGET, {}, &got), S_OK);
    EXPECT_EQ(got, Long(12));
    ASSERT_EQ(Put(value, "Value", Long(40)), S_OK);
    EXPECT_EQ(held, 40);
}

} // namespace
