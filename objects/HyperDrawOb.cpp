/*
 * Holds the pen, hatch and shadow state of a drawn page object, with its property editors and its
 * alarm picture. The style fields are plain ints that automation writes directly and the editors
 * bind by pointer. A shadow change, whether from a script or an editor, repaints the widened
 * shadow area. CreateProperty builds editors only for properties the kind reports through its
 * getters. CollectProperties gathers them in a fixed order, and LinkEditors ties dependent editors
 * together.
 */
#include "objects/HyperDrawOb.h"

#include "objects/ObjectHost.h"
#include "objects/PropCombo.h"
#include "objects/PropDatetime.h"
#include "objects/PropNumber.h"
#include "objects/PropOb.h"
#include "objects/ScriptNotSupported.h"
#include "objects/ShellServices.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/Resources.h"
#include "platform/ole/DispatchMap.h"

IMPLEMENT_SERIAL(CHyperDrawOb, CHyperOb, 0)

BEGIN_DISPATCH_MAP(CHyperDrawOb, CHyperOb)
    DISP_PROPERTY_NOTIFY(CHyperDrawOb, "PenStyle", PenStyle, NotifyDispChanged, VT_I4)
    DISP_PROPERTY_NOTIFY(CHyperDrawOb, "HatchStyle", HatchStyle, NotifyDispChanged, VT_I4)
    DISP_PROPERTY_NOTIFY(CHyperDrawOb, "ShadowStyle", ShadowStyle, OnShadowChanged, VT_I4)
    DISP_FUNCTION(CHyperDrawOb, "RunClick", RunClick, VT_EMPTY, VTS_NONE)
    DISP_PROPERTY_NOTIFY(CHyperDrawOb, "PenWidth", PenWidth, NotifyDispChanged, VT_I4)
END_DISPATCH_MAP()

namespace {

CPropCombo* MakeChoiceEditor(UINT nameId, int* field, UINT firstTextId, const int* values, int count, BOOL withChoices)
{
    auto* editor = new CPropCombo(nameId, reinterpret_cast<DWORD*>(field));
    editor->m_kind = 4;
    // Text ids are consecutive: choice i takes firstTextId + i with values[i], so the hatch list
    // pairs 27042 with NoHatch and 27043 with 0. Without withChoices the editor gets no choices.
    for (int i = 0; withChoices && i < count; ++i)
        editor->AddChoiceById(firstTextId + static_cast<UINT>(i), static_cast<DWORD>(values[i]));
    return editor;
}

// The picture at the device point, through a mask that is white where the picture shows
// the colour of its first pixel.
void DrawTransparent(CDC* dc, POINT at, CBitmap& picture)
{
    BITMAP size {};
    picture.GetObject(sizeof(size), &size);
    CDC source, mask;
    CBitmap maskBits;
    source.CreateCompatibleDC(dc);
    mask.CreateCompatibleDC(dc);
    maskBits.CreateBitmap(size.bmWidth, size.bmHeight, 1, 1, nullptr);
    CBitmap* oldSource = source.SelectObject(&picture);
    CBitmap* oldMask = mask.SelectObject(&maskBits);
    // In the monochrome mask, pixels of the first pixel's colour become white and all others
    // become black.
    source.SetBkColor(source.GetPixel(0, 0));
    mask.BitBlt(0, 0, size.bmWidth, size.bmHeight, &source, 0, 0, SRCCOPY);
    // Black text and a white background make the mask blit as pure black and white onto the colour
    // device.
    COLORREF oldText = dc->SetTextColor(RGB(0, 0, 0));
    COLORREF oldBack = dc->SetBkColor(RGB(255, 255, 255));
    // The three blits are destination XOR picture, AND mask, then XOR picture. Where the mask is
    // white the two XORs cancel and the page shows through. Where it is black, the AND clears the
    // destination to zero and the second XOR leaves the picture.
    dc->BitBlt(at.x, at.y, size.bmWidth, size.bmHeight, &source, 0, 0, SRCINVERT);
    dc->BitBlt(at.x, at.y, size.bmWidth, size.bmHeight, &mask, 0, 0, SRCAND);
    dc->BitBlt(at.x, at.y, size.bmWidth, size.bmHeight, &source, 0, 0, SRCINVERT);
    dc->SetTextColor(oldText);
    dc->SetBkColor(oldBack);
    source.SelectObject(oldSource);
    mask.SelectObject(oldMask);
}

} // namespace

void CHyperDrawOb::CopyFrom(const CHyperBaseOb* base)
{
    CHyperOb::CopyFrom(base);
    auto* other = dynamic_cast<const CHyperDrawOb*>(base);
    // Base fields are copied from any object; the drawing fields are copied only from a different
    // CHyperDrawOb.
    if (!other || other == this)
        return;
    PenWidth = other->PenWidth;
    PenStyle = other->PenStyle;
    HatchStyle = other->HatchStyle;
    ShadowStyle = other->ShadowStyle;
    // An undo step restores copies: an alarm that went off keeps its picture.
    m_alarmSignal = other->m_alarmSignal;
}

void CHyperDrawOb::ApplyDefaults()
{
    CObjectHost::PenDefaults defaults;
    // Pen defaults are taken only when the host supplies them; the base defaults are applied
    // afterwards in either case.
    if (GetHost()->GetDefaultPen(&defaults)) {
        PenWidth = defaults.penWidth;
        PenStyle = defaults.penStyle;
        HatchStyle = defaults.hatchStyle;
        ShadowStyle = defaults.shadowStyle;
    }
    CHyperOb::ApplyDefaults();
}

void CHyperDrawOb::GetUpdateRect(CRect* out, CDC* dc) const
{
    CHyperOb::GetUpdateRect(out, dc);
    int shadow = 0;
    if (GetShadowStyle(&shadow) && shadow != 0)
        out->InflateRect(ShadowMargin, ShadowMargin);
}

void CHyperDrawOb::InvalidateShadowReach()
{
    if (!GetView())
        return;
    CRect area;
    // The base rectangle is used, not this class's, so the area is the same whether a shadow is
    // now on or off.
    CHyperOb::GetUpdateRect(&area, nullptr);
    area.InflateRect(ShadowMargin, ShadowMargin);
    InvalidatePageArea(area);
}

// The new style is already in place when either hears of it.
void CHyperDrawOb::OnShadowChanged()
{
    InvalidateShadowReach();
    NotifyDispChanged();
}

void CHyperDrawOb::OnPropertyChanged(UINT propertyId)
{
    CHyperOb::OnPropertyChanged(propertyId);
    // Base handling runs first, so a shadow change made in an editor repaints the same way as one
    // made by a script.
    if (propertyId == ShadowStyleId)
        InvalidateShadowReach();
}

BOOL CHyperDrawOb::GetPenWidth(int* width) const
{
    // A null pointer only asks whether the kind has a pen width; CreateProperty asks in exactly
    // that way.
    if (width)
        *width = PenWidth;
    return TRUE;
}

BOOL CHyperDrawOb::GetPenStyle(int* style) const
{
    if (style)
        *style = PenStyle;
    return TRUE;
}

BOOL CHyperDrawOb::SetPenWidth(int width)
{
    // Returns the stored value converted to BOOL, so a width of zero reports FALSE even though it
    // was stored.
    PenWidth = width;
    return width;
}

BOOL CHyperDrawOb::SetPenStyle(int style)
{
    PenStyle = style;
    return style;
}

BOOL CHyperDrawOb::SetHatchStyle(int style)
{
    HatchStyle = style;
    return style;
}

BOOL CHyperDrawOb::SetShadowStyle(int style)
{
    ShadowStyle = style;
    return style;
}

CPropOb* CHyperDrawOb::CreateProperty(UINT propertyId, BOOL withChoices)
{
    // Base editors come first, so an id the base knows never reaches this switch.
    if (CPropOb* editor = CHyperOb::CreateProperty(propertyId, withChoices))
        return editor;
    switch (propertyId) {
    case LineWidthId:
        // Each editor is made only when the matching getter reports the property for this kind.
        return GetPenWidth(nullptr) ? new CLinePropWidth(propertyId, &PenWidth) : nullptr;
    case LineStyleId:
        return GetPenStyle(nullptr) ? new CLinePropStyle(propertyId, reinterpret_cast<DWORD*>(&PenStyle), withChoices)
                                    : nullptr;
    case HatchStyleId: {
        static constexpr int hatches[] = {NoHatch, 0, 1, 2, 3, 4, 5};
        return GetHatchStyle(nullptr) ? MakeChoiceEditor(propertyId, &HatchStyle, 27042, hatches, 7, withChoices)
                                      : nullptr;
    }
    case ShadowStyleId: {
        static constexpr int shadows[] = {0, 1, 2, 3, 4};
        return GetShadowStyle(nullptr) ? MakeChoiceEditor(propertyId, &ShadowStyle, 27301, shadows, 5, withChoices)
                                       : nullptr;
    }
    case CreationDateId:
        return new CPropFixedDatetime(propertyId, CreationDate.Edit());
    case AlarmSoundId: {
        auto* editor = new CPropFile(propertyId, &EditRare().alarmSound);
        editor->m_filterId = SoundFilterId;
        return editor;
    }
    case AlarmTimeId:
        return new CPropCustDatetime(propertyId, &EditRare().alarmTime);
    case AlarmActiveId:
        return new CPropAlarmActive(propertyId, this, withChoices);
    default:
        return nullptr;
    }
}

void CHyperDrawOb::CollectProperties(CObArray& list, BOOL argument)
{
    CHyperOb::CollectProperties(list, argument);
    static constexpr UINT ids[] = {LineWidthId,    LineStyleId, HatchStyleId, ShadowStyleId,
                                   CreationDateId, AlarmSoundId, AlarmTimeId, AlarmActiveId};
    for (UINT id : ids) {
        if (CPropOb* editor = CreateProperty(id, argument))
            list.Add(editor);
    }
    // The qualified call binds statically, so this runs CHyperDrawOb's linking even where a
    // subclass overrides LinkEditors.
    CHyperDrawOb::LinkEditors(list);
}

void CHyperDrawOb::LinkEditors(CObArray& list)
{
    auto* alarmTime = FindEditor<CPropCustDatetime>(list, AlarmTimeId);
    auto* alarmSwitch = FindEditor<CPropAlarmActive>(list, AlarmActiveId);
    if (alarmTime && alarmSwitch)
        alarmTime->m_linkedSwitch = alarmSwitch;
    auto* width = FindEditor<CLinePropWidth>(list, LineWidthId);
    auto* style = FindEditor<CLinePropStyle>(list, LineStyleId);
    if (width && style)
        LinkLineEditors(width, style);
}

void CHyperDrawOb::SetAlarmSignal(BOOL signal)
{
    // Any nonzero BOOL becomes true, and the whole object is invalidated.
    m_alarmSignal = signal != FALSE;
    InvalidateArea(nullptr);
}

void CHyperDrawOb::DrawAlarmBitmap(CDC* dc, const RECT* rect)
{
    // A zero Alarm.Showbitmap setting hides the picture even while the alarm signals.
    if (!m_alarmSignal || !GetShellServices().GetSettingInt("Alarm.Showbitmap", 1))
        return;
    CBitmap picture;
    if (!picture.Attach(LoadBitmapResource(AlarmBitmapId)))
        return;
    POINT corner = {rect->left, rect->top};
    // The corner is converted while the page's mapping mode and origins are still in force;
    // RestoreDC later brings them back.
    dc->LPtoDP(&corner);
    // The corner is a device point already: a scrolled page's origins would move it twice.
    const int saved = dc->SaveDC();
    dc->SetMapMode(MM_TEXT);
    dc->SetWindowOrg(0, 0);
    dc->SetViewportOrg(0, 0);
    DrawTransparent(dc, corner, picture);
    dc->RestoreDC(saved);
}

void CHyperDrawOb::DrawGroupAlarmBitmap(CDC* dc)
{
    // Finding the group walks the page: only for an object whose alarm signals.
    if (!m_alarmSignal)
        return;
    CRect rect;
    GetGroupRect(&rect, 0);
    DrawAlarmBitmap(dc, &rect);
}

void CHyperDrawOb::RunClick()
{
    RunEventScript(ClickEvent);
}
