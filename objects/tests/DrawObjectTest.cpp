/*
 * Tests for drawn objects: their pen, hatch and shadow values, the update area a shadow adds, the
 * property editors each kind offers and how those editors link to each other, and the alarm
 * picture. Two small subclasses stand in for the page. CShadedOb is a kind that reports a hatch
 * and a shadow. PenHost is a view that hands out pen defaults only while its on switch is set.
 * Objects are set up with Init against a test page view, which records every area it is asked to
 * repaint in invalidated.
 */
#include "objects/HyperDrawOb.h"
#include "objects/PropCombo.h"
#include "objects/PropDatetime.h"
#include "objects/PropNumber.h"
#include "objects/tests/PageTestKit.h"
#include "objects/ShellServices.h"
#include "platform/core/StringTable.h"
#include "platform/gdi/tests/Canvas.h"
#include "platform/ui/Resources.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A kind that draws a hatch and a shadow.
class CShadedOb : public CHyperDrawOb {
public:
    // Reporting TRUE marks this kind as one that draws a hatch. That is what adds the hatch editor
    // and lets the stored value count.
    BOOL GetHatchStyle(int* style) const override
    {
        if (style)
            *style = HatchStyle;
        return TRUE;
    }
    // Reporting TRUE here also lets ShadowStyle widen the update rectangle and adds the shadow
    // editor.
    BOOL GetShadowStyle(int* style) const override
    {
        if (style)
            *style = ShadowStyle;
        return TRUE;
    }
};

class PenHost : public CTestPageView {
public:
    // The four values are taken, in order, as pen width, pen style, hatch style and shadow style
    // by an object whose Init asks for defaults.
    BOOL GetDefaultPen(PenDefaults* out) const override
    {
        if (!on)
            return FALSE;
        *out = {4, 2, 5, 3};
        return TRUE;
    }
    // While this is FALSE the view refuses to give defaults, and a new object keeps its own.
    BOOL on = TRUE;
};

TEST(DrawnObject, DefaultsAndPenAnswers)
{
    // The base kind reports no hatch and no shadow, so its getters answer FALSE even though the
    // fields hold 99 and 0.
    CHyperDrawOb object;
    EXPECT_EQ(object.PenWidth, 1);
    EXPECT_EQ(object.PenStyle, 0);
    EXPECT_EQ(object.HatchStyle, 99);
    EXPECT_EQ(object.ShadowStyle, 0);
    EXPECT_TRUE(object.GetPenWidth(nullptr));
    EXPECT_TRUE(object.GetPenStyle(nullptr));
    EXPECT_FALSE(object.GetHatchStyle(nullptr));
    EXPECT_FALSE(object.GetShadowStyle(nullptr));
    // Each setter returns the value it stored.
    EXPECT_EQ(object.SetHatchStyle(3), 3);
    EXPECT_EQ(object.SetShadowStyle(4), 4);
    int width = 0;
    object.SetPenWidth(7);
    EXPECT_TRUE(object.GetPenWidth(&width));
    EXPECT_EQ(width, 7);

    // CopyFrom carries the pen, hatch and shadow fields over to the copy.
    CHyperDrawOb copy;
    copy.CopyFrom(&object);
    EXPECT_EQ(copy.PenWidth, 7);
    EXPECT_EQ(copy.HatchStyle, 3);
    EXPECT_EQ(copy.ShadowStyle, 4);
}

TEST(DrawnObject, NewObjectsTakeTheViewsPenDefaultsWhenItsSwitchIsOn)
{
    PenHost view;
    CHyperDrawOb taking, keeping;
    CRect rect(0, 0, 10, 10);
    taking.Init(view, &rect, TRUE);
    EXPECT_EQ(taking.PenWidth, 4);
    EXPECT_EQ(taking.PenStyle, 2);
    EXPECT_EQ(taking.HatchStyle, 5);
    EXPECT_EQ(taking.ShadowStyle, 3);
    view.on = FALSE;
    // With the switch off, Init leaves the constructor defaults: width 1 and hatch 99.
    keeping.Init(view, &rect, TRUE);
    EXPECT_EQ(keeping.PenWidth, 1);
    EXPECT_EQ(keeping.HatchStyle, 99);
}

TEST(DrawnObject, AShadowWidensTheUpdateRectangle)
{
    CTestPageView view;
    view.editMode = FALSE;
    CShadedOb plain, shaded;
    CRect rect(20, 20, 60, 50);
    plain.Init(view, &rect, FALSE);
    shaded.Init(view, &rect, FALSE);
    // With a shadow, the update area grows by 10 on every side. For example, (20, 20, 60, 50)
    // becomes (10, 10, 70, 60).
    shaded.ShadowStyle = 4;
    CRect plainArea, shadedArea;
    plain.GetUpdateRect(&plainArea, nullptr);
    shaded.GetUpdateRect(&shadedArea, nullptr);
    plainArea.InflateRect(10, 10);
    EXPECT_EQ(shadedArea, plainArea);

    // A shadow value on a kind that reports no shadow changes nothing in the update area.
    CHyperDrawOb noShadowKind;
    noShadowKind.Init(view, &rect, FALSE);
    noShadowKind.ShadowStyle = 4; // the kind draws no shadow
    CRect area;
    noShadowKind.GetUpdateRect(&area, nullptr);
    CRect own;
    plain.GetUpdateRect(&own, nullptr);
    EXPECT_EQ(area, own);
}

// The Shadow Style editor writes None before the object hears of it: the place the shadow held is
// painted again all the same.
TEST(DrawnObject, AShadowTakenAwayIsPaintedOver)
{
    CTestPageView view;
    view.editMode = FALSE;
    CShadedOb object;
    CRect rect(20, 20, 60, 50);
    object.Init(view, &rect, FALSE);
    view.invalidated.clear();
    // ShadowStyle is still 0 here, yet the repaint covers the rectangle inflated by 10: (20, 20,
    // 60, 50) gives (10, 10, 70, 60).
    object.OnPropertyChanged(CHyperDrawOb::ShadowStyleId);
    ASSERT_FALSE(view.invalidated.empty());
    EXPECT_EQ(CRect(view.invalidated.front()), CRect(10, 10, 70, 60));
}

TEST(DrawnObject, EditorsByKind)
{
    CHyperDrawOb plain;
    CPropObArray plainList;
    plain.CollectProperties(plainList, FALSE);
    std::vector<UINT> plainIds = BasePropertyIds();
    // A plain object gets the base editors plus six of its own. The hatch and shadow editors are
    // missing.
    plainIds.insert(plainIds.end(), {27174, 27168, 27474, 27477, 27472, 27473});
    EXPECT_EQ(PropertyNameIds(plainList), plainIds);

    CShadedOb shaded;
    CPropObArray shadedList;
    shaded.CollectProperties(shadedList, FALSE);
    std::vector<UINT> shadedIds = BasePropertyIds();
    // The shadow kind puts its two extra editors, 27041 and 27050, between the pen style editor
    // and the alarm editors.
    shadedIds.insert(shadedIds.end(), {27174, 27168, 27041, 27050, 27474, 27477, 27472, 27473});
    EXPECT_EQ(PropertyNameIds(shadedList), shadedIds);
    // An unknown id, or an editor the kind does not offer, yields no editor.
    EXPECT_EQ(shaded.CreateProperty(12345, FALSE), nullptr);
    EXPECT_EQ(plain.CreateProperty(27041, FALSE), nullptr);

    // Choosing "no hatch" and a shadow through the editors writes the stored values.
    auto* hatch = FindProperty<CPropCombo>(shadedList, 27041);
    auto* shadow = FindProperty<CPropCombo>(shadedList, 27050);
    ASSERT_TRUE(hatch && shadow);
    hatch->m_edited = 4;
    shadow->m_edited = 2;
    shadedList.ApplyAll();
    EXPECT_EQ(shaded.HatchStyle, 4);
    EXPECT_EQ(shaded.ShadowStyle, 2);
    // RestoreAll puts back the values held before ApplyAll, here the defaults 99 and 0.
    shadedList.RestoreAll();
    EXPECT_EQ(shaded.HatchStyle, 99);
    EXPECT_EQ(shaded.ShadowStyle, 0);
}

// The choices are what a shown row offers: a list made only to carry values (the other objects
// of a selection) has none, and costs no texts.
TEST(DrawnObject, EditorsListTheirChoicesOnlyWhenAsked)
{
    CShadedOb object;
    // The second argument of CollectProperties decides whether the combo editors are filled with
    // their choices.
    for (BOOL withChoices : {TRUE, FALSE}) {
        CPropObArray list;
        object.CollectProperties(list, withChoices);
        for (UINT id : {27168u, 27041u, 27050u, 27473u}) {
            auto* editor = FindProperty<CPropCombo>(list, id);
            ASSERT_TRUE(editor) << id;
            EXPECT_EQ(editor->m_choices.GetSize() > 0, withChoices != FALSE) << id << " asked " << withChoices;
        }
    }
}

TEST(DrawnObject, CollectedEditorsAreLinked)
{
    CHyperDrawOb object;
    object.PenWidth = 3;
    CPropObArray list;
    object.CollectProperties(list, FALSE);
    auto* width = FindProperty<CLinePropWidth>(list, 27174);
    auto* style = FindProperty<CLinePropStyle>(list, 27168);
    ASSERT_TRUE(width && style);
    // Choosing pen style 1 makes the linked width editor show 1. After ApplyAll the object's width
    // is 1, even though it was 3.
    style->m_edited = 1;
    style->OnValueChanged();
    EXPECT_EQ(width->m_edited, 1);

    auto* time = FindProperty<CPropCustDatetime>(list, 27472);
    auto* active = FindProperty<CPropAlarmActive>(list, 27473);
    ASSERT_TRUE(time && active);
    // Entering an alarm time switches the alarm-active editor on, so applying stores both.
    time->m_edited = "2h";
    time->OnValueChanged();
    EXPECT_EQ(active->m_edited, 1u);
    list.ApplyAll();
    EXPECT_EQ(object.GetAlarmActive(), 1);
    EXPECT_EQ(object.GetAlarmTime(), CString("2h"));
    EXPECT_EQ(object.PenWidth, 1);
    EXPECT_EQ(object.PenStyle, 1);
}

TEST(DrawnObject, AlarmSignalRedrawsTheObject)
{
    CTestPageView view;
    CHyperDrawOb object;
    CRect rect(0, 0, 10, 10);
    object.Init(view, &rect, FALSE);
    size_t before = view.invalidated.size();
    // Changing the alarm signal asks the view for exactly one repaint.
    object.SetAlarmSignal(TRUE);
    EXPECT_TRUE(object.GetAlarmSignal());
    EXPECT_EQ(view.invalidated.size(), before + 1);
}

// A 4 x 2 picture on a green background: red and blue dots on top, one red dot below.
std::vector<BYTE> AlarmPicture()
{
    // Green is the background colour that the drawing leaves out.
    const COLORREF g = RGB(0, 255, 0), r = RGB(255, 0, 0), b = RGB(0, 0, 255);
    return BitmapFile(4, 2, { g, r, g, b, g, g, r, g });
}

class AlarmSetting : public CShellServices {
public:
    int GetSettingInt(LPCTSTR key, int defaultValue) const override
    {
        // Only the key Alarm.Showbitmap is answered from show. Every other key gets its default.
        return CString(key) == "Alarm.Showbitmap" ? show : defaultValue;
    }
    int show = 1;
};

TEST(DrawnObject, TheAlarmPictureShowsWithoutItsBackgroundAtTheObjectsCorner)
{
    // The picture is registered under the bitmap id the object draws, and the setting comes from
    // this fake shell until it is reset at the end.
    RegisterBinaryResource(ResourceKind::Bitmap, CHyperDrawOb::AlarmBitmapId, AlarmPicture());
    AlarmSetting setting;
    SetShellServices(&setting);
    CHyperDrawOb object;
    CRect rect(3, 2, 20, 20);
    // The top-left corner of the rectangle, (3, 2), is where the picture goes. Its red at column 1
    // of row 0 lands at (4, 2).
    object.Init(nullptr, &rect, FALSE);
    struct Case {
        const char* name;
        BOOL signal;
        int show;
        POINT viewportOrigin; // a page scrolled by (2, 1) as views scroll
        POINT windowOrigin;   // the same scroll through the other origin
        const char* art;
    };
    // A viewport origin of (-2, -1) and a window origin of (2, 1) both move the picture from (3,
    // 2) to (1, 2 - 1) = (1, 1). No picture is drawn without a signal or with the setting at 0.
    const Case cases[] = {
        { "signalling", TRUE, 1, {0, 0}, {0, 0}, "........\n........\n....r.b.\n.....r..\n" },
        { "not signalling", FALSE, 1, {0, 0}, {0, 0}, "........\n........\n........\n........\n" },
        { "switched off", TRUE, 0, {0, 0}, {0, 0}, "........\n........\n........\n........\n" },
        { "on a scrolled page", TRUE, 1, {-2, -1}, {0, 0}, "........\n..r.b...\n...r....\n........\n" },
        { "through the window origin", TRUE, 1, {0, 0}, {2, 1}, "........\n..r.b...\n...r....\n........\n" },
    };
    for (const Case& c : cases) {
        Canvas canvas(8, 4);
        canvas.dc.SetViewportOrg(c.viewportOrigin);
        canvas.dc.SetWindowOrg(c.windowOrigin);
        object.SetAlarmSignal(c.signal);
        setting.show = c.show;
        object.DrawAlarmBitmap(&canvas.dc, &rect);
        EXPECT_EQ(canvas.Art(), c.art) << c.name;
        // DrawAlarmBitmap must leave both origins as it found them.
        EXPECT_EQ(canvas.dc.GetViewportOrg(), CPoint(c.viewportOrigin)) << c.name << ": the origins stay";
        EXPECT_EQ(canvas.dc.GetWindowOrg(), CPoint(c.windowOrigin)) << c.name;
    }
    SetShellServices(nullptr);
}

} // namespace
