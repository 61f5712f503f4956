/*
 * A picture object. m_picture holds the image and m_cache a screen bitmap built from it; m_jpeg is
 * dropped whenever the picture is replaced and is remade only when an in-place or embedded picture
 * is inserted. Editors, automation and copying all change m_picture. UpdateLayout compares
 * m_picture with m_lastDrawn to decide whether the cache is rebuilt, and a size-to-fit layout then
 * sets the frame to the bitmap's size. Inserting opens the picture editor, and cancelling it
 * aborts the insertion.
 */
#include "objects/kinds/BitmapOb.h"

#include "objects/HyperTracker.h"
#include "objects/ObjectHost.h"
#include "objects/PropCombo.h"
#include "objects/PropListValue.h"
#include "objects/kinds/KindShared.h"
#include "objects/kinds/PropBitmap.h"
#include "platform/ole/DispatchMap.h"

IMPLEMENT_SERIAL(CBitmapOb, CHyperDrawOb, 0)

BEGIN_DISPATCH_MAP(CBitmapOb, CHyperDrawOb)
    DISP_PROPERTY_NOTIFY_ID(CBitmapOb, "Layout", 1329, Layout, OnUpdate, VT_I4)
    DISP_PROPERTY_EX_ID(CBitmapOb, "Bitmap", 1330, GetBitmap, SetBitmap, VT_BSTR)
    DISP_PROPERTY_EX_ID(CBitmapOb, "TransparentColor", 1332, GetTransparentColor, SetTransparentColor, VT_I4)
END_DISPATCH_MAP()

namespace {
// The choice editor is given an explicit count of five, so a new layout needs an entry here and
// that count raised.
constexpr KindTextChoice layouts[] = {
    {"0 - <Center>", CBitmapOb::LayoutCenter},
    {"1 - <Left>", CBitmapOb::LayoutLeft},
    {"2 - <Right>", CBitmapOb::LayoutRight},
    {"3 - <Stretch>", CBitmapOb::LayoutStretch},
    {"4 - <Size To Fit>", CBitmapOb::LayoutSizeToFit},
};
constexpr UINT BitmapButtonId = 26655;
constexpr UINT AnchorsButtonId = 27440;
constexpr UINT AnchorKind = 12;
}

CBitmapOb::CBitmapOb()
    : m_snapPoints(this)
{
}

// The base class answers first, and only ids it leaves alone reach the switch. The bitmap editor
// works on m_picture directly and drops the JPEG copy when it replaces the picture.
CPropOb* CBitmapOb::CreateProperty(UINT propertyId, BOOL withChoices)
{
    if (CPropOb* editor = CHyperDrawOb::CreateProperty(propertyId, withChoices))
        return editor;
    switch (propertyId) {
    case BitmapId: {
        auto* editor = new CPropBitmap(propertyId, &m_picture);
        editor->m_captionId = BitmapButtonId;
        editor->m_replaced = [this] { m_jpeg.reset(); };
        return editor;
    }
    case LayoutId:
        return MakeChoiceEditor(propertyId, &Layout, layouts, 5, withChoices);
    case AnchorSnapsId: {
        CAnchorFmt* list = GetSnapPointList(TRUE);
        // With no snap point list there is no anchor editor.
        if (!list)
            return nullptr;
        auto* editor = new CPropAnchor(propertyId, list);
        editor->m_captionId = AnchorsButtonId;
        editor->m_controlId = CPropOb::ButtonControl;
        editor->m_kind = AnchorKind;
        return editor;
    }
    default:
        return nullptr;
    }
}

// Only Bitmap and Layout are listed, so the anchor editor is made only when it is asked for by id.
void CBitmapOb::CollectProperties(CObArray& list, BOOL withChoices)
{
    CHyperDrawOb::CollectProperties(list, withChoices);
    static constexpr UINT ids[] = {BitmapId, LayoutId};
    AppendProperties(this, list, ids, 2, withChoices);
}

void CBitmapOb::CopyFrom(const CHyperBaseOb* base)
{
    CHyperDrawOb::CopyFrom(base);
    auto* other = dynamic_cast<const CBitmapOb*>(base);
    // A copy from itself or from another kind stops after the base part, and the JPEG copy is
    // never carried over.
    if (!other || other == this)
        return;
    m_picture.CopyFrom(other->m_picture);
    Layout = other->Layout;
    m_jpeg.reset();
}

void CBitmapOb::ApplyDefaults()
{
    if (CSnapPointSet* set = GetSnapPoints(FALSE))
        set->SetPositionMask(0xF0);
    CHyperDrawOb::ApplyDefaults();
}

CSnapPointSet* CBitmapOb::GetSnapPoints(BOOL own)
{
    return ::GetGroupSnapPoints(this, own, &m_snapPoints);
}

void CBitmapOb::SetPicture(CObject* picture)
{
    auto* dib = dynamic_cast<CExtDib*>(picture);
    if (!dib)
        return;
    m_picture.CopyFrom(*dib);
    m_jpeg.reset();
}

// A new picture whose dialog the user cancelled is not inserted at all.
BOOL CBitmapOb::OnInsert()
{
    // The dialog edits a copy, so cancelling leaves m_picture untouched. Only a Taken answer
    // copies the edit back; any other answer inserts the picture unchanged.
    CExtDib edited;
    edited.CopyFrom(m_picture);
    const CObjectHost::PictureEdit answer = GetHost()->EditPicture(&edited);
    if (answer == CObjectHost::PictureEdit::Cancelled)
        return FALSE;
    if (answer == CObjectHost::PictureEdit::Taken)
        SetPicture(&edited);
    if (m_picture.m_kind == CExtDib::InPlace || m_picture.m_kind == CExtDib::Embedded)
        MakeJpegCopy();
    return TRUE;
}

CString CBitmapOb::GetBitmap() const
{
    // Only a linked picture has a name to report, and any other kind gives an empty string.
    return m_picture.m_kind == CExtDib::Linked ? m_picture.m_name : CString();
}

void CBitmapOb::SetBitmap(LPCTSTR name)
{
    // Null counts as empty, which unlinks the picture by kind and name. Any other text drops the
    // cache and loads the text as a linked file.
    CString text(name ? name : "");
    m_jpeg.reset();
    if (text.IsEmpty()) {
        m_picture.m_kind = CExtDib::None;
        m_picture.m_name.Empty();
    } else {
        m_cache.Release();
        m_picture.Load(text, CExtDib::Linked, FALSE);
    }
    OnUpdate();
}

void CBitmapOb::SetTransparentColor(long colour)
{
    m_picture.m_colour = static_cast<COLORREF>(colour);
    OnUpdate();
}

void CBitmapOb::UpdateLayout(int recalc, BOOL hint)
{
    // Remembered first: a size-to-fit object lays itself out again from inside the preparation.
    const BOOL changed = m_picture.IsDifferent(m_lastDrawn);
    m_lastDrawn.CopyFrom(m_picture);
    // The nested UpdateLayout of FitToPicture finds no difference and keeps the cache, and
    // FitToPicture returns once the frame fits.
    PrepareBitmapCache(changed);
    CHyperDrawOb::UpdateLayout(recalc, hint);
}

void CBitmapOb::PrepareBitmapCache(BOOL force)
{
    if (force || !m_cache.IsBuilt()) {
        // With no DC and no palette, a picture that has bytes takes the shared screen bitmap.
        m_cache.Build(m_picture, nullptr, TRUE, nullptr);
        // The picture may now share its pixels with others: the remembered copy follows.
        m_lastDrawn.ShareIfSame(m_picture.GetSharedBlock());
    }
    // Fitting waits while the host is busy and never applies to a rotated object.
    if (!GetHost()->IsBusy() && HasShape() && Layout == LayoutSizeToFit && GetRotateAngle() == 0.0)
        FitToPicture();
}

// A linked picture whose file is gone keeps the object's size and shows the placeholder inside it.
void CBitmapOb::FitToPicture()
{
    if (m_picture.m_kind == CExtDib::Linked && m_picture.GetSize() == 0)
        return;
    // The frame, not the rectangle: turned back upright, the object keeps its turned bounds until
    // laid out, and their corner is not where it stood.
    const CRect rect = GetFrameRect();
    // Only the size changes: the frame keeps its top-left corner and takes the bitmap's size.
    CRect wanted(rect.TopLeft(), m_cache.GetSize());
    if (wanted == rect)
        return;
    SetRect(wanted);
    UpdateLayout(TRUE, FALSE);
    if (GetHost()->IsEditMode())
        GetHost()->UpdateGroupRects();
}
