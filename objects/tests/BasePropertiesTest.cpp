/*
 * Tests the property-editor list a page object builds for its base fields. CLayeredView supplies a
 * layer list and a grouped-selection flag. PlainPage fills a box on layer 4 with known values.
 * Tests collect the list, compare editor name ids with BasePropertyIds, edit values through
 * m_edited, then apply and restore. They also check which editors are dropped, how coordinates are
 * bounded by the page, which event editors CreateProperty makes, when Code is read-only, and how
 * event editors are named.
 */
#include "objects/HyperTracker.h"
#include "objects/LayerFmt.h"
#include "objects/PropBasic.h"
#include "objects/PropCombo.h"
#include "objects/PropNumber.h"
#include "objects/PropText.h"
#include "objects/SnapPointSet.h"
#include "objects/tests/ArchiveBytes.h"
#include "objects/tests/PageTestKit.h"
#include "platform/core/StringTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

class CLayeredView : public CTestPageView {
public:
    const CLayerFmt* GetLayerList() const override { return &layers; }
    // Lets a test make the selection count as grouped, which drops some editors from the list.
    BOOL IsSelectionGrouped() const override { return grouped; }

    CLayerFmt layers;
    BOOL grouped = FALSE;
};

// A page with two layers and a filled-in object on the second.
struct PlainPage {
    // Layer ids 0 and 4 are listed in that order, so with the box on layer 4 its layer editor
    // shows "Notes", and choice index 0 picks layer 0.
    PlainPage()
    {
        view.layers.AddItem(new CLayerItem(0, "Standard"));
        view.layers.AddItem(new CLayerItem(4, "Notes"));
        box.Init(view, CRect(10, 20, 110, 70), FALSE);
        box.Code = "Box1";
        box.SetToolTipText("tip");
        box.HelpContextID = 7;
        box.SetURL("u");
        box.BackColor = RGB(64, 128, 255);
        box.LayerID = 4;
        box.SetTagText("t");
        box.ClickEvent.Set(CObValue::KindScript, "Beep");
    }

    // Value texts in list order; the cast treats every element as a CPropOb.
    static std::vector<CString> ValueTexts(const CObArray& list)
    {
        std::vector<CString> texts;
        for (INT_PTR i = 0; i < list.GetSize(); ++i) {
            CString text;
            static_cast<CPropOb*>(list.GetAt(i))->GetValueText(text);
            texts.push_back(text);
        }
        return texts;
    }

    CLayeredView view;
    CTestBoxOb box;
};

TEST(BaseProperties, APlainObjectOffersItsBaseEditorsInOrderWithTheirValues)
{
    PlainPage page;
    CTestBoxOb& box = page.box;
    CPropObArray list;
    // As a shown list is made: a choice's value shows as its text.
    box.CollectProperties(list, TRUE);
    EXPECT_EQ(PropertyNameIds(list), BasePropertyIds());
    // The sides come in the order left, right, top, bottom (10, 110, 20, 70); the colour
    // RGB(64,128,255) shows as "64.128.255" and the layer as its name.
    const std::vector<CString> texts = { "Box1", "10", "110", "20", "70", "tip", "7", "u", "64.128.255",
        "Automatic", "(None)", "Notes", "0", "t", "(None)", "(None)" };
    EXPECT_EQ(PlainPage::ValueTexts(list), texts);
}

// Four edits are applied: left 30, Code "Renamed", choice 0 (layer id 0) and a DragOver script.
// RestoreAll must then give the exact stored bytes from before.
TEST(BaseProperties, EditingChangesTheObjectAndRestorePutsItBack)
{
    PlainPage page;
    CTestBoxOb& box = page.box;
    const Bytes before = Stored(box);
    CPropObArray list;
    box.CollectProperties(list, FALSE);
    FindProperty<CPropLong>(list, 27136)->m_edited = 30;
    FindProperty<CPropStr>(list, 27142)->m_edited = "Renamed";
    FindProperty<CPropCombo>(list, 27455)->m_edited = 0;
    FindProperty<CPropBasic>(list, 27466)->m_edited.Set(CObValue::KindScript, "Drag");
    list.ApplyAll();
    EXPECT_EQ(box.GetTracker()->m_rect.left, 30);
    EXPECT_EQ(box.Code, CString("Renamed"));
    EXPECT_EQ(box.LayerID, 0);
    EXPECT_EQ(box.DragOverEvent.GetRawText(), CString("Drag"));
    list.RestoreAll();
    EXPECT_EQ(Stored(box), before);
}

TEST(BaseProperties, WhatTheListLeavesOut)
{
    struct Case {
        const char* name;
        std::function<void(PlainPage&)> setUp;
        std::vector<UINT> missing;
    };
    // A grouped selection drops seven editors, ids 27136 to 27139 among them; an ungrouped view
    // drops none.
    const Case cases[] = {
        { "a grouped selection", [](PlainPage& t) { t.view.grouped = TRUE; },
            { 27136, 27137, 27138, 27139, 27381, 27380, 27390 } },
        { "a view of ungrouped objects", [](PlainPage&) {}, {} },
    };
    for (const Case& c : cases) {
        PlainPage fixture;
        c.setUp(fixture);
        CPropObArray list;
        fixture.box.CollectProperties(list, FALSE);
        std::vector<UINT> expected;
        for (UINT id : BasePropertyIds())
            if (std::find(c.missing.begin(), c.missing.end(), id) == c.missing.end())
                expected.push_back(id);
        EXPECT_EQ(PropertyNameIds(list), expected) << c.name;
    }
}

// The sides take values on the page only; one the user did not change stays where it is.
TEST(BaseProperties, CoordinateEditorsKeepToThePage)
{
    const struct {
        const char* name;
        SIZE page;
        LONG typedLeft;
        LONG left, top;
    } cases[] = {
        {"beyond the page", {800, 600}, 50000, 800, 20},
        {"on the page", {800, 600}, 300, 300, 20},
        {"before the page", {800, 600}, -40, 0, 20},
        {"no page: within what the record keeps", {0, 0}, 50000, 32767, 20},
        {"a huge page: within what the record keeps", {100000, 100000}, 50000, 32767, 20},
    };
    for (const auto& c : cases) {
        PlainPage page;
        page.view.pageSize = c.page;
        CPropObArray list;
        page.box.CollectProperties(list, FALSE);
        FindProperty<CPropLong>(list, 27136)->m_edited = c.typedLeft;
        list.ApplyAll();
        EXPECT_EQ(page.box.GetTracker()->m_rect.left, c.left) << c.name;
        EXPECT_EQ(page.box.GetTracker()->m_rect.top, c.top) << c.name;
    }

    // The bottom editor is bounded by the page height (600), yet a rectangle already off the page
    // stays unchanged when applied without edits.
    PlainPage offPage;
    offPage.view.pageSize = {800, 600};
    offPage.box.GetTracker()->m_rect = CRect(-30, 20, 110, 900);
    CPropObArray list;
    offPage.box.CollectProperties(list, FALSE);
    EXPECT_EQ(FindProperty<CPropLong>(list, 27139)->m_upper, 600);
    list.ApplyAll();
    EXPECT_EQ(offPage.box.GetTracker()->m_rect, CRect(-30, 20, 110, 900));
}

// An OLE item set to stay in front lists every base editor but the last two.
TEST(BaseProperties, AnOpenOleItemHasNoDragEvents)
{
    class COpenItem : public CTestBoxOb {
    public:
        BOOL IsOleObject() const override { return TRUE; }
    } item;
    item.m_stayInFront = TRUE;
    CPropObArray list;
    item.CollectProperties(list, FALSE);
    std::vector<UINT> expected(BasePropertyIds().begin(), BasePropertyIds().end() - 2);
    EXPECT_EQ(PropertyNameIds(list), expected);
}

// Each event id gives a button-style CPropBasic bound to the object's own field; 27257 and 27258
// both bind ClickEvent, whose value text is its script. Id 27441 gives no editor.
TEST(BaseProperties, EventEditorsServedForTheKinds)
{
    PlainPage page;
    CTestBoxOb& box = page.box;
    struct Case {
        UINT id;
        const CObValue* field;
    };
    const Case cases[] = { { 27256, &box.PumpDataEvent }, { 27257, &box.ClickEvent }, { 27258, &box.ClickEvent },
        { 27262, &box.InitializeEvent }, { 27466, &box.DragOverEvent }, { 27468, &box.DragDropEvent } };
    for (const Case& c : cases) {
        std::unique_ptr<CPropOb> editor(box.CreateProperty(c.id, FALSE));
        auto* basic = dynamic_cast<CPropBasic*>(editor.get());
        ASSERT_NE(basic, nullptr) << c.id;
        EXPECT_EQ(basic->m_field, c.field) << c.id;
        EXPECT_EQ(basic->m_controlId, CPropOb::ButtonControl);
    }
    std::unique_ptr<CPropOb> click(box.CreateProperty(27257, FALSE));
    CString text;
    click->GetValueText(text);
    EXPECT_EQ(text, CString("Beep"));
    EXPECT_EQ(box.CreateProperty(27441, FALSE), nullptr);
}

// Code is editable until an anchor of the object's snap points has an outgoing connection; one
// connection on anchor 0 makes a new Code editor read-only.
TEST(BaseProperties, TheCodeIsReadOnlyWhileConnectorsUseTheSnapPoints)
{
    class CSnapBox : public CTestBoxOb {
    public:
        CSnapPointSet* GetSnapPoints(BOOL own) override { return GetGroupSnapPoints(own, &points); }
        CSnapPointSet points { this };
    } snap;
    snap.points.SetPositionMask(0x1);
    std::unique_ptr<CPropOb> free(snap.CreateProperty(27142, FALSE));
    EXPECT_EQ(free->m_editable, 1);
    snap.points.GetList().GetAnchor(0)->m_connectionsOut = 1;
    std::unique_ptr<CPropOb> held(snap.CreateProperty(27142, FALSE));
    EXPECT_EQ(held->m_editable, 0);
}

// Id 27400 is named "Event" followed by m_nameText. 27262 in the page event group is "Event
// Initialize" on page 1; without the group it is on page 0 unless m_page is set.
TEST(EventEditor, NumberedEventsAreNamedAfterTheEventWord)
{
    CObValue value;
    CPropBasic numbered(27400, &value);
    numbered.m_nameText = "9";
    EXPECT_EQ(numbered.GetName(), CString("Event9"));
    CPropBasic named(27262, &value, CPropBasic::PageEventGroup);
    EXPECT_EQ(named.GetName(), CString("Event Initialize"));
    EXPECT_EQ(named.GetPage(), 1);
    CPropBasic plain(27262, &value);
    EXPECT_EQ(plain.GetPage(), 0);
    plain.m_page = 3;
    EXPECT_EQ(plain.GetPage(), 3);
}

} // namespace
