/*
 * Persists, copies and exposes the labelled frame's fields. Serialize runs the base class first
 * and then writes or reads this class's fields in one fixed order, which StoreFields and
 * LoadFields must keep alike. CreateProperty asks the base for an editor first and builds one of
 * its own only when the base returns none. The tracker's minimum size follows BorderWidth and is
 * pushed on defaults and on every RecalcRect. HitTest lets points in the hollow middle of a
 * transparent frame fall through.
 */
#include "objects/kinds/RectOb.h"

#include "objects/HyperTracker.h"
#include "objects/PropColor.h"
#include "objects/PropCombo.h"
#include "objects/PropNumber.h"
#include "objects/PropText.h"
#include "objects/SectionTag.h"
#include "objects/kinds/KindShared.h"
#include "platform/core/Archive.h"
#include "platform/core/VersionTag.h"
#include "platform/ole/DispatchMap.h"

IMPLEMENT_SERIAL(CRectOb, CHyperOb, 0)

BEGIN_DISPATCH_MAP(CRectOb, CHyperOb)
    DISP_PROPERTY_NOTIFY_ID(CRectOb, "HiliteColor", 1329, HiliteColor, NotifyDispChanged, VT_I4)
    DISP_PROPERTY_NOTIFY_ID(CRectOb, "BorderStyle", DISPID_BORDERSTYLE, BorderStyle, NotifyDispChanged, VT_I4)
    DISP_PROPERTY_NOTIFY_ID(CRectOb, "Text", 1331, Text, NotifyDispChanged, VT_BSTR)
    // The label's colour: the frame's own colour is for the property list only.
    DISP_PROPERTY_NOTIFY_ID(CRectOb, "BorderColor", 1332, ForeColor, NotifyDispChanged, VT_I4)
    DISP_PROPERTY_NOTIFY_ID(CRectOb, "Alignment", 1333, Alignment, NotifyDispChanged, VT_I4)
    DISP_DEFVALUE(CRectOb, "Text")
END_DISPATCH_MAP()

namespace {
// The count 4 passed to MakeChoiceEditor must match this table's length.
constexpr KindChoice borderStyles[] = {
    {27204, CRectOb::StylePlain},
    {27205, CRectOb::Style3D},
    {27206, CRectOb::StyleSunken},
    {27207, CRectOb::StyleRaised},
};
// The values run 0, 6, 2, because AlignCentre is 6; CreateProperty passes the count 3.
constexpr KindChoice alignments[] = {
    {27161, CRectOb::AlignLeft},
    {27162, CRectOb::AlignCentre},
    {27163, CRectOb::AlignRight},
};
}

CRectOb::CRectOb()
    : Text("?")
    , m_hitBand(BorderWidth + 1)
{
}

void CRectOb::Serialize(CArchive& archive)
{
    CHyperOb::Serialize(archive);
    if (archive.IsStoring())
        StoreFields(archive);
    else
        LoadFields(archive);
}

void CRectOb::StoreFields(CArchive& archive)
{
    // The tag goes out before any field, so a reader can tell this layout from the untagged oldest
    // one.
    CVersionTag tag(&archive, this, RecordVersion);
    tag.Write();
    // Every number is written as a DWORD, and LoadFields reads each back with ReadInt32 in this
    // same order, so the two lists must change together.
    archive << static_cast<DWORD>(BackColor) << static_cast<DWORD>(BorderColor) << static_cast<DWORD>(BorderWidth)
            << static_cast<DWORD>(BorderStyle) << Text << static_cast<DWORD>(Alignment)
            << static_cast<DWORD>(ForeColor);
    // Font sits between ForeColor and HiliteColor in both directions; HiliteColor is last, which
    // lets an old record end without it.
    Font.Serialize(archive);
    archive << static_cast<DWORD>(HiliteColor);
}

void CRectOb::LoadFields(CArchive& archive)
{
    CVersionTag tag(&archive, this, RecordVersion);
    // FALSE here means the oldest, untagged layout, whose hilite colour is only present when a
    // section mark follows.
    BOOL tagged = tag.Read();
    BackColor = static_cast<COLORREF>(ReadInt32(archive));
    BorderColor = static_cast<COLORREF>(ReadInt32(archive));
    BorderWidth = ReadInt32(archive);
    BorderStyle = ReadInt32(archive);
    archive >> Text;
    Alignment = ReadInt32(archive);
    ForeColor = static_cast<COLORREF>(ReadInt32(archive));
    Font.Serialize(archive);
    // The oldest layout has no tag; its hilite colour, when there is one, follows a section mark.
    if (tagged || CSectionTag(&archive, HiliteSection).Probe())
        HiliteColor = static_cast<COLORREF>(ReadInt32(archive));
}

CPropOb* CRectOb::CreateProperty(UINT propertyId, BOOL withChoices)
{
    // An id the base class already handles never reaches the switch below, even if it is listed
    // there.
    if (CPropOb* editor = CHyperOb::CreateProperty(propertyId, withChoices))
        return editor;
    switch (propertyId) {
    case BorderColorId:
        return MakeColorEditor(propertyId, &BorderColor);
    case HiliteColorId:
        return MakeColorEditor(propertyId, &HiliteColor);
    case TextId:
        return new CPropStr(propertyId, &Text, TextLimit);
    case AlignmentId:
        return MakeChoiceEditor(propertyId, &Alignment, alignments, 3, withChoices);
    case BorderWidthId: {
        CRect rect;
        GetRect(&rect, nullptr);
        // The cap keeps two borders plus one pixel inside the frame: a 100 wide frame gives (100 -
        // 1) / 2 = 49, and 2 * 49 + 1 = 99 fits.
        return new CPropInt(propertyId, &BorderWidth, 0, (rect.Width() - 1) / 2);
    }
    case BorderStyleId:
        return MakeChoiceEditor(propertyId, &BorderStyle, borderStyles, 4, withChoices);
    default:
        return nullptr;
    }
}

void CRectOb::CollectProperties(CObArray& list, BOOL withChoices)
{
    CHyperOb::CollectProperties(list, withChoices);
    static constexpr UINT ids[] = {BorderColorId, HiliteColorId, BorderStyleId, BorderWidthId, TextId, AlignmentId};
    // The count 6 must match the length of ids.
    AppendProperties(this, list, ids, 6, withChoices);
}

void CRectOb::CopyFrom(const CHyperBaseOb* base)
{
    CHyperOb::CopyFrom(base);
    // A source of another kind, or this object itself, stops after the base copy; only the six
    // fields this class declares are copied below.
    auto* other = dynamic_cast<const CRectOb*>(base);
    if (!other || other == this)
        return;
    BorderColor = other->BorderColor;
    BorderWidth = other->BorderWidth;
    HiliteColor = other->HiliteColor;
    BorderStyle = other->BorderStyle;
    Text = other->Text;
    Alignment = other->Alignment;
}

void CRectOb::ApplyDefaults()
{
    // The 100 by 50 rectangle is set before the base defaults run, and the minimum size is pushed
    // last.
    SetRect(CRect(0, 0, DefaultWidth, DefaultHeight));
    CHyperOb::ApplyDefaults();
    SetMinimumSize();
}

void CRectOb::RecalcRect()
{
    // The minimum goes to the tracker before the base recalculates, so the current BorderWidth is
    // in effect.
    SetMinimumSize();
    CHyperOb::RecalcRect();
}

CSize CRectOb::GetMinimumSize() const
{
    // With the default BorderWidth of 2 the side is 5: two borders and one pixel between them.
    int side = 2 * BorderWidth + 1;
    return CSize(side, side);
}

void CRectOb::SetMinimumSize()
{
    // Without a tracker nothing is stored; the next RecalcRect pushes the size again.
    if (m_tracker)
        m_tracker->m_sizeMin = GetMinimumSize();
}

int CRectOb::GetTextAlign() const
{
    // Left (0) and right (2) pass through unchanged; centre's 6, or any other value, becomes 1.
    if (Alignment == AlignLeft || Alignment == AlignRight)
        return Alignment;
    return 1;
}

void CRectOb::SetText(LPCTSTR text)
{
    Text = text;
    SetEditPending(TRUE);
}

BOOL CRectOb::GetText(CString& text) const
{
    text = Text;
    return TRUE;
}

int CRectOb::HitTest(CPoint point)
{
    if (!HasShape())
        return CRectTracker::hitNothing;
    int hit = HitTestFrame(point);
    // Only a middle hit on a transparent frame is tested further; edge hits and filled frames keep
    // the frame's own result.
    if (hit != CRectTracker::hitMiddle || !IsTransparent())
        return hit;
    CRect rect;
    // A point in the centre, farther than m_hitBand from every edge, hits nothing, so an unfilled
    // frame answers only along its edge band.
    return IsInHollowCentre(*GetRect(&rect, nullptr), m_hitBand, point) ? CRectTracker::hitNothing : hit;
}
