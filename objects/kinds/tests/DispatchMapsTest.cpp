// What scripts reach of each kind by name: the member ids the kinds fix, and that writing
// a member through the interface changes the object and draws it again.
#include "objects/kinds/BorderOb.h"
#include "objects/kinds/ConnectOb.h"
#include "objects/kinds/LineOb.h"
#include "objects/kinds/PolyLineOb.h"
#include "objects/kinds/RectOb.h"
#include "objects/kinds/TextOb.h"
#include "objects/kinds/tests/KindTestKit.h"
#include "objects/kinds/tests/LinePageKit.h"
#include "objects/tests/PageTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace {

// One row per dispatch member. A nonzero written value is put, read back and must cause a redraw,
// while 0 checks only that the name resolves.
struct Member {
    const char* name;
    DISPID id;
    long written; // written and read back as a number; 0: a method, or a text member
};

// A name that fails to resolve already fails at the DISPID_UNKNOWN check in ExpectMembers, so this
// marker only waives the exact-id comparison.
constexpr DISPID Numbered = DISPID_UNKNOWN; // the kind fixes no id: any id the name finds

// Members common to the drawn kinds, checked on a border object.
constexpr Member kDrawn[] = {
    {"PenStyle", Numbered, 2}, {"HatchStyle", Numbered, 4}, {"ShadowStyle", Numbered, 3}, {"RunClick", Numbered, 0},
    {"PenWidth", Numbered, 5},
};
// Ids belong to each kind. HiliteColor is 1320 here but 1329 on the rectangle, where the text kind
// uses 1329 for Text.
constexpr Member kBorder[] = {
    {"HiliteColor", 1320, 0x123456}, {"BorderStyle", -504, 4}, {"Code", -100, 0}, {"Left", 0x504, 7},
};
constexpr Member kRect[] = {
    {"HiliteColor", 1329, 0x654321}, {"BorderStyle", -504, 2}, {"Text", 1331, 0},
    {"BorderColor", 1332, 0x00FF00}, {"Alignment", 1333, 6},
};
// Line and polyline both use 0x541 to 0x544, for different members.
constexpr Member kLine[] = {
    {"Arrowhead", 0x531, 3}, {"ArrowheadHeight", 0x532, 12}, {"X1", 0x541, 40}, {"Y1", 0x542, 30},
    {"X2", 0x543, 5}, {"Y2", 0x544, 9}, {"SetEndPoints", 0x545, 0}, {"PenWidth", Numbered, 2},
};
constexpr Member kConnector[] = {
    {"Arrowhead", 0x531, 1}, {"ArrowheadHeight", 0x532, 20}, {"Text", 0x533, 0},
};
constexpr Member kPolyline[] = {
    {"NumberOfPoints", 0x541, 0}, {"SetPoint", 0x542, 0}, {"GetPointX", 0x543, 0}, {"GetPointY", 0x544, 0},
    {"Arrowhead", 0x531, 2},
};
constexpr Member kText[] = {
    {"Text", 1329, 0}, {"Alignment", 1330, 2}, {"HiliteColor", 1320, 0x0000FF}, {"BorderStyle", -504, 1},
};

// Stays DISPID_UNKNOWN if the lookup fails, because the returned HRESULT is ignored.
DISPID IdOf(CCmdTarget& target, const char* name)
{
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    target.GetIDispatch(FALSE)->GetIDsOfNames(IID_NULL, names, 1, 0, &id);
    return id;
}

// DISPPARAMS carries arguments last-first. For example, {100, 50, 20, 10} is passed as 10, 20, 50,
// 100, each as VT_I4.
HRESULT CallMethod(CCmdTarget& target, const char* name, std::vector<long> args, COleVariant* result = nullptr)
{
    std::vector<VARIANT> reversed;
    for (auto it = args.rbegin(); it != args.rend(); ++it) {
        VARIANT v;
        v.vt = VT_I4;
        v.lVal = *it;
        reversed.push_back(v);
    }
    DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    VARIANT out;
    VariantInit(&out);
    HRESULT hr = target.GetIDispatch(FALSE)->Invoke(IdOf(target, name), IID_NULL, 0, DISPATCH_METHOD, &params, &out,
                                                    nullptr, nullptr);
    // The result takes ownership of the returned variant; otherwise it is cleared so nothing
    // leaks.
    if (result)
        result->Attach(out);
    else
        VariantClear(&out);
    return hr;
}

// Every member answers to its name with its id; a number written reads back and redraws.
void ExpectMembers(CHyperOb& object, CTestPageView& view, std::span<const Member> members, const char* kind)
{
    for (const Member& m : members) {
        const DISPID id = IdOf(object, m.name);
        EXPECT_NE(id, DISPID_UNKNOWN) << kind << " " << m.name;
        if (m.id != Numbered) {
            EXPECT_EQ(id, m.id) << kind << " " << m.name;
        }
        if (m.written == 0)
            continue;
        // The redraw check is the invalidated list growing across the put.
        const size_t before = view.invalidated.size();
        ASSERT_EQ(PutProperty(object, m.name, COleVariant(m.written)), S_OK) << kind << " " << m.name;
        EXPECT_EQ(GetProperty(object, m.name), COleVariant(m.written)) << kind << " " << m.name;
        EXPECT_GT(view.invalidated.size(), before) << kind << " " << m.name << " is not drawn again";
    }
}

template <typename Kind>
void ExpectKind(std::span<const Member> members, const char* kind)
{
    // Each kind gets its own view, so one kind's invalidations never count for another.
    CTestPageView view;
    Kind object;
    CRect rect(10, 10, 60, 40);
    object.Init(view, &rect, FALSE);
    ExpectMembers(object, view, members, kind);
}

TEST(DispatchMaps, EachKindAnswersToItsMembers)
{
    ExpectKind<CBorderOb>(kDrawn, "drawn");
    ExpectKind<CBorderOb>(kBorder, "border");
    ExpectKind<CRectOb>(kRect, "rectangle");
    ExpectKind<CLineOb>(kLine, "line");
    ExpectKind<CConnectOb>(kConnector, "connector");
    ExpectKind<CPolyLineOb>(kPolyline, "polyline");
    ExpectKind<CTextOb>(kText, "text");
}

// The style is None when the object hears of it: the place its shadow held is painted again.
TEST(DispatchMaps, AShadowAScriptTakesAwayIsPaintedOver)
{
    CTestPageView view;
    CBorderOb object;
    object.Init(view, CRect(10, 10, 60, 40), FALSE);
    // Set directly, so no redraw is requested, and the list is then cleared.
    object.ShadowStyle = 4;
    view.invalidated.clear();
    ASSERT_EQ(PutProperty(object, "ShadowStyle", COleVariant(0L)), S_OK);
    CRect painted;
    for (const RECT& area : view.invalidated)
        painted.UnionRect(&painted, &area);
    // The object (10, 10, 60, 40) widened by 10 on every side. Equal to the intersection means the
    // painted union covers it whole.
    const CRect shadowed(0, 0, 70, 50);
    CRect common;
    common.IntersectRect(&painted, &shadowed);
    EXPECT_EQ(common, shadowed);
}

TEST(DispatchMaps, TextMembersAndTheRectanglesDefaultValue)
{
    CTestPageView view;
    CRectOb label;
    label.Init(view, CRect(0, 0, 100, 50), FALSE);
    ASSERT_EQ(PutProperty(label, "Text", COleVariant("Exit")), S_OK);
    EXPECT_EQ(label.Text, CString("Exit"));
    // On a rectangle BorderColor writes ForeColor.
    ASSERT_EQ(PutProperty(label, "BorderColor", COleVariant(0x0000FFL)), S_OK);
    EXPECT_EQ(label.ForeColor, 0x0000FFu) << "the label's colour, not the frame's";
    // DISPID_VALUE stands for Text.
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    VARIANT out;
    VariantInit(&out);
    ASSERT_EQ(label.GetIDispatch(FALSE)->Invoke(DISPID_VALUE, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &out, nullptr,
                                                nullptr),
              S_OK);
    COleVariant value;
    value.Attach(out);
    EXPECT_EQ(value, COleVariant("Exit"));

    CConnectOb connector;
    connector.Init(view, CRect(0, 0, 30, 30), FALSE);
    ASSERT_EQ(PutProperty(connector, "Text", COleVariant("Yes")), S_OK);
    EXPECT_EQ(connector.Text, CString("Yes"));
}

TEST(DispatchMaps, ALinesEndsAndAPolylinesPointsThroughTheirMethods)
{
    LinePage page;
    auto line = std::make_unique<CLineOb>();
    line->Init(page.view, nullptr, TRUE);
    CLineOb* placed = page.AddObject(std::move(line));
    // Arguments are x1, y1, x2, y2 in that order.
    ASSERT_EQ(CallMethod(*placed, "SetEndPoints", {100, 50, 20, 10}), S_OK);
    EXPECT_EQ(GetProperty(*placed, "X1"), COleVariant(100L));
    EXPECT_EQ(GetProperty(*placed, "Y1"), COleVariant(50L));
    EXPECT_EQ(GetProperty(*placed, "X2"), COleVariant(20L));
    EXPECT_EQ(GetProperty(*placed, "Y2"), COleVariant(10L));

    auto figure = std::make_unique<CPolyLineOb>();
    figure->Init(page.view, nullptr, FALSE);
    const POINT points[] = {{0, 0}, {40, 0}, {40, 30}};
    figure->SetPoints(points, 3);
    CPolyLineOb* poly = page.AddObject(std::move(figure));
    COleVariant result;
    ASSERT_EQ(CallMethod(*poly, "NumberOfPoints", {}, &result), S_OK);
    EXPECT_EQ(result, COleVariant(3L));
    // SetPoint takes index, x, y and moves point 1 to (60, 5).
    ASSERT_EQ(CallMethod(*poly, "SetPoint", {1, 60, 5}), S_OK);
    const struct {
        long index;
        long x, y;
    } cases[] = {{1, 60, 5}, {0, 0, 0}, {2, 40, 30}, {3, 0, 0}, {-1, 0, 0}};
    for (const auto& c : cases) {
        ASSERT_EQ(CallMethod(*poly, "GetPointX", {c.index}, &result), S_OK);
        EXPECT_EQ(result, COleVariant(c.x)) << c.index;
        ASSERT_EQ(CallMethod(*poly, "GetPointY", {c.index}, &result), S_OK);
        EXPECT_EQ(result, COleVariant(c.y)) << c.index;
    }
    // An index past the end still returns S_OK, and the point count stays 3.
    EXPECT_EQ(CallMethod(*poly, "SetPoint", {7, 1, 1}), S_OK) << "an index out of range changes nothing";
    ASSERT_EQ(CallMethod(*poly, "NumberOfPoints", {}, &result), S_OK);
    EXPECT_EQ(result, COleVariant(3L));
}

} // namespace
