/*
 * Ties an OLE client item to the page object that owns it and keeps the two in step. When the
 * server reports a size change, the owner's rectangle is refitted from the cached extent.
 * Positions are converted between the item's device units and the owner's logical rectangle.
 * Activation closes any other item active in place in the same document and, in edit mode, records
 * an undo step. UI activation deselects the owner and UI deactivation reselects it.
 */
#include "objects/kinds/HyperOleItem.h"

#include "objects/ObjectHost.h"
#include "objects/kinds/HyperOleOb.h"

#include "platform/core/Archive.h"
#include "platform/ole/OleDocument.h"

IMPLEMENT_SERIAL(CHyperOleItem, COleClientItem, 0)

BOOL CHyperOleItem::UpdateExtent()
{
    CSize extent;
    // With no owner, no cached extent or an unchanged extent, the rectangle is left alone and the
    // answer is FALSE.
    if (!m_owner || !GetCachedExtent(&extent) || extent == m_extent)
        return FALSE;
    CRect rect;
    m_owner->GetRect(&rect, nullptr);
    if (m_extent == CSize(0, 0)) {
        // With no known extent, the rectangle takes the object's size scaled by 10/254: an extent
        // 2540 wide gives 100 units.
        rect.right = rect.left + MulDiv(extent.cx, 10, 254);
        rect.bottom = rect.top + MulDiv(extent.cy, 10, 254);
    } else {
        // Otherwise the rectangle is scaled by the change in extent: a width of 200 with the
        // extent going from 1000 to 1500 gives 300.
        rect.right = rect.left + MulDiv(rect.Width(), extent.cx, m_extent.cx);
        rect.bottom = rect.top + MulDiv(rect.Height(), extent.cy, m_extent.cy);
    }
    m_owner->SetRect(rect);
    m_owner->InvalidateArea(nullptr);
    return TRUE;
}

void CHyperOleItem::ResetExtent()
{
    // The old area is repainted before the extent is cleared, so UpdateExtent sizes the owner
    // afresh.
    if (m_owner)
        m_owner->InvalidateArea(nullptr);
    m_extent = CSize(0, 0);
    UpdateExtent();
}

BOOL CHyperOleItem::CloneFrom(const CHyperOleItem* source)
{
    // A null source or a failed clone answers FALSE, with aspect and extent unchanged.
    if (!source || !CreateCloneFrom(source))
        return FALSE;
    SetDrawAspect(source->GetDrawAspect());
    m_extent = source->m_extent;
    return TRUE;
}

void CHyperOleItem::Serialize(CArchive& archive)
{
    COleClientItem::Serialize(archive);
    // The extent follows the base item's data as two LONGs.
    if (archive.IsStoring())
        archive << LONG(m_extent.cx) << LONG(m_extent.cy);
    else
        archive >> m_extent.cx >> m_extent.cy;
}

void CHyperOleItem::OnChange(OLE_NOTIFICATION code, DWORD)
{
    // Nothing is passed on while notifications are suppressed, without an owner, or while the
    // owner has no view.
    if (m_suppressNotifications || !m_owner || !m_owner->GetView())
        return;
    // A content change refits, repaints and marks the document modified; state and aspect changes
    // only repaint.
    if (code == OLE_CHANGED) {
        UpdateExtent();
        if (!m_suppressNotifications)
            m_owner->InvalidateArea(nullptr);
        if (COleDocument* document = GetDocument())
            document->SetModifiedFlag(TRUE);
    } else if (code == OLE_CHANGED_STATE || code == OLE_CHANGED_ASPECT) {
        m_owner->InvalidateArea(nullptr);
    }
}

void CHyperOleItem::OnGetItemPosition(CRect& position)
{
    if (!m_owner)
        return;
    m_owner->GetRect(&position, nullptr);
    // An empty owner rectangle is first sized from the extent and then read again.
    if (position.IsRectEmpty())
        UpdateExtent();
    m_owner->GetRect(&position, nullptr);
    // The answer is given in device units of the owner's view.
    if (CObjectHost* host = GetObjectHost(m_owner->GetView()))
        host->LogicalToDevice(reinterpret_cast<POINT*>(&position), 2);
}

CObjectHost* CHyperOleItem::GetActivationHost() const
{
    return m_owner ? GetObjectHost(m_owner->GetView()) : nullptr;
}

BOOL CHyperOleItem::OnChangeItemPosition(const CRect& device)
{
    CObjectHost* host = GetActivationHost();
    if (!host)
        return FALSE;
    CRect logical = device;
    host->DeviceToLogicalPoints(reinterpret_cast<POINT*>(&logical), 2);
    CRect current;
    m_owner->GetRect(&current, nullptr);
    // Only a real move repaints the old and new areas and marks the document modified; the base
    // class is told in every case.
    if (logical != current) {
        m_owner->InvalidateArea(nullptr);
        m_owner->SetRect(logical);
        m_owner->RecalcRect();
        CSize extent;
        GetCachedExtent(&extent);
        m_owner->InvalidateArea(nullptr);
        if (COleDocument* document = GetDocument())
            document->SetModifiedFlag(TRUE);
    }
    return COleClientItem::OnChangeItemPosition(device);
}

void CHyperOleItem::OnActivate()
{
    CObjectHost* host = GetActivationHost();
    if (COleDocument* document = GetDocument()) {
        COleClientItem* active = document->GetInPlaceActiveItem(nullptr);
        // Only one item of the document may be active in place; any other is closed, and saved if
        // it changed.
        if (active && active != this)
            active->Close(OLECLOSE_SAVEIFDIRTY);
    }
    COleClientItem::OnActivate();
    if (!host || !host->IsEditMode())
        return;
    // The undo step is recorded after activation, and only in edit mode.
    if (CUndoRecord* record = host->CreateUndoRecord(InPlaceUndoId))
        host->PushObjectUndo(record);
}

void CHyperOleItem::OnActivateUI()
{
    COleClientItem::OnActivateUI();
    CObjectHost* host = GetActivationHost();
    // CHyperOb's own Deselect is called, so the owner's override, which closes the item active in
    // place, does not close this one.
    if (host && host->IsEditMode())
        m_owner->CHyperOb::Deselect(TRUE);
}

void CHyperOleItem::OnDeactivateUI(BOOL undoable)
{
    COleClientItem::OnDeactivateUI(undoable);
    CObjectHost* host = GetActivationHost();
    if (host && host->IsEditMode()) {
        // The base Select is called directly, skipping the owner's repaint; group rectangles are
        // refreshed afterwards.
        m_owner->CHyperOb::Select(TRUE);
        host->UpdateGroupRects();
    }
}
