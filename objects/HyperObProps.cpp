// The property editors of the fields every page object has.
#include "objects/HyperOb.h"

#include "objects/HyperTracker.h"
#include "objects/LayerFmt.h"
#include "objects/ObjectHost.h"
#include "objects/PropBasic.h"
#include "objects/PropColor.h"
#include "objects/PropCombo.h"
#include "objects/PropNumber.h"
#include "objects/PropText.h"
#include "objects/SnapPointSet.h"

#include <algorithm>
#include <climits>

namespace {

// The editor created for a property is chosen by these values alone.
enum : UINT {
    CodeId = 27142,
    LeftId = 27136,
    RightId = 27137,
    TopId = 27138,
    BottomId = 27139,
    ToolTipId = 27381,
    HelpContextId = 27380,
    UrlId = 27390,
    BackColorId = 27154,
    ForeColorId = 27155,
    FontId = 27158,
    LayerId = 27455,
    RotateAngleId = 27049,
    AnchorsId = 27441,
    TagId = 27433,
    DragOverId = 27466,
    DragDropId = 27468,
    PumpDataId = 27256,
    ClickId = 27257,
    ChangeId = 27258,
    InitializeId = 27262,
    CursorId = 27382,
};

// Steps of the base list: ids, and whether grouped selections leave them out.
struct ListStep {
    UINT id;
    bool ungroupedOnly;
};
// Editors are added in this order. Entries marked ungroupedOnly are skipped for a grouped
// selection, which then gets Code, the colours, font, layer and angle.
constexpr ListStep baseList[] = {
    { CodeId, false },
    { LeftId, true },
    { RightId, true },
    { TopId, true },
    { BottomId, true },
    { ToolTipId, true },
    { HelpContextId, true },
    { UrlId, true },
    { BackColorId, false },
    { ForeColorId, false },
    { FontId, false },
    { LayerId, false },
    { RotateAngleId, false },
};

CPropCombo* ChoiceEditor(UINT nameId, int* field)
{
    // The editor writes the int through a DWORD pointer; both are 32 bits on Windows.
    auto* editor = new CPropCombo(nameId, reinterpret_cast<DWORD*>(field));
    editor->m_kind = 4;
    return editor;
}

} // namespace

CPropOb* CHyperOb::CreateProperty(UINT propertyId, BOOL withChoices)
{
    // Editors point into the rectangle and angle, which stay in the tracker from now on.
    CHyperObTracker* tracker = GetTracker();
    // A reference, so the four coordinate editors change the tracker's rectangle directly.
    CRect& rect = tracker->m_rect;
    COLORREF color;
    switch (propertyId) {
    case CodeId: {
        auto* editor = new CPropCodeStr(propertyId, &Code, this);
        // Connectors name the object by its Code.
        const CSnapPointSet* points = ReadSnapPoints(FALSE);
        // Once connections exist, the Code editor is made read-only.
        if (points && points->HasConnections())
            editor->m_editable = 0;
        return editor;
    }
    case LeftId:
        return CreateCoordinateProperty(propertyId, &rect.left, TRUE);
    case RightId:
        return CreateCoordinateProperty(propertyId, &rect.right, TRUE);
    case TopId:
        return CreateCoordinateProperty(propertyId, &rect.top, FALSE);
    case BottomId:
        return CreateCoordinateProperty(propertyId, &rect.bottom, FALSE);
    case ToolTipId:
        return new CPropStr(propertyId, &EditRare().toolTip);
    case HelpContextId:
        return new CPropLong(propertyId, &HelpContextID);
    case UrlId:
        return new CPropUrlEditCombo(propertyId, &EditRare().url);
    case BackColorId:
        // A colour editor exists only when GetBackColor or GetForeColor reports success; the
        // colour value read is not used. A null result is dropped by CollectProperties.
        return GetBackColor(&color) ? new CPropCustColor(propertyId, &BackColor) : nullptr;
    case ForeColorId:
        return GetForeColor(&color) ? new CPropCustColor(propertyId, &ForeColor) : nullptr;
    case FontId:
        return new CPropFont(propertyId, &Font);
    case LayerId:
        return CreateLayerProperty(propertyId, withChoices);
    case RotateAngleId:
        return new CPropDbl(propertyId, &tracker->RotateAngle);
    case TagId:
        return new CPropStr(propertyId, &EditRare().tag);
    case CursorId: {
        // Choices are filled only when withChoices is set; otherwise the combo has just the bound
        // field.
        CPropCombo* editor = ChoiceEditor(propertyId, &CursorPointer);
        if (withChoices)
            FillCursorChoices(editor->m_choices);
        return editor;
    }
    default:
        // Ids not handled above are tried as event ids. Unknown ids yield nullptr there.
        return CreateEventProperty(propertyId);
    }
}

// A side of the rectangle lies on the page; without one, within what the record can store.
CPropOb* CHyperOb::CreateCoordinateProperty(UINT propertyId, LONG* side, BOOL horizontal)
{
    auto* editor = new CPropLong(propertyId, side);
    SIZE page;
    // With a page size, the limit is 0 up to the page extent, capped at SHRT_MAX: a page 800 wide
    // gives 0..800, and one 40000 wide gives 0..32767. Without one, the limit is
    // SHRT_MIN..SHRT_MAX.
    if (GetHost()->GetPageSize(&page))
        editor->SetLimits(0, std::min<LONG>(horizontal ? page.cx : page.cy, SHRT_MAX));
    else
        editor->SetLimits(SHRT_MIN, SHRT_MAX);
    return editor;
}

CPropOb* CHyperOb::CreateLayerProperty(UINT propertyId, BOOL withChoices)
{
    CPropCombo* editor = ChoiceEditor(propertyId, &LayerID);
    // With withChoices FALSE or no layer list, the editor has no choices.
    const CLayerFmt* layers = withChoices ? GetHost()->GetLayerList() : nullptr;
    if (layers)
        for (INT_PTR i = 0; i < layers->GetSize(); ++i)
            editor->AddChoice(layers->GetLayerItem(i)->m_name, static_cast<DWORD>(layers->GetLayerItem(i)->GetId()));
    return editor;
}

CPropOb* CHyperOb::CreateEventProperty(UINT propertyId)
{
    switch (propertyId) {
    case PumpDataId:
        return new CPropBasic(propertyId, &PumpDataEvent);
    case ClickId:
    // Click and Change both edit the same ClickEvent field.
    case ChangeId:
        return new CPropBasic(propertyId, &ClickEvent);
    case InitializeId:
        return new CPropBasic(propertyId, &InitializeEvent);
    case DragOverId:
        return new CPropBasic(propertyId, &DragOverEvent);
    case DragDropId:
        return new CPropBasic(propertyId, &DragDropEvent);
    default:
        return nullptr;
    }
}

void CHyperOb::CollectProperties(CObArray& list, BOOL argument)
{
    // Null editors are skipped, so an id that yields no editor leaves no gap in the list.
    auto add = [&](UINT id) {
        if (CPropOb* editor = CreateProperty(id, argument))
            list.Add(editor);
    };
    BOOL grouped = GetHost()->IsSelectionGrouped();
    for (const ListStep& step : baseList)
        if (!step.ungroupedOnly || !grouped)
            add(step.id);
    // The anchors editor is offered only when the object has snap points.
    if (ReadSnapPoints(FALSE))
        add(AnchorsId);
    add(TagId);
    // The drag-over and drag-drop events are left out while an OLE item is open.
    if (!HasOpenOleItem()) {
        add(DragOverId);
        add(DragDropId);
    }
}
