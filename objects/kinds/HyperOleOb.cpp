/*
 * Places an embedded OLE item on a page and owns it: the item is deleted with the object, or when
 * a loaded or copied item replaces it. The object paints its background, lets the item draw into
 * its rectangle and frames it when focused. Each rectangle change is passed on to the item while
 * it is active, so an in-place window follows the object. Deselection closes the item active in
 * place in the document. Insertion, loading and copying each give the object a new item that it
 * owns.
 */
#include "objects/kinds/HyperOleOb.h"

#include "objects/HotSpotOb.h"
#include "objects/ObjectHost.h"
#include "objects/PropCombo.h"
#include "objects/PropOle.h"
#include "objects/kinds/HyperOleItem.h"
#include "objects/kinds/KindShared.h"

#include "platform/core/Archive.h"
#include "platform/core/VersionTag.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ole/DispatchMap.h"
#include "platform/ole/OleDialogs.h"
#include "platform/ole/OleDocument.h"
#include "platform/ui/UiTypes.h"

#include <utility>

IMPLEMENT_SERIAL(CHyperOleOb, CHyperOb, 0)

BEGIN_DISPATCH_MAP(CHyperOleOb, CHyperOb)
    DISP_PROPERTY_EX_ID(CHyperOleOb, "X", -2, GetX, SetScriptNotSupported, VT_DISPATCH)
    DISP_PROPERTY_NOTIFY_ID(CHyperOleOb, "DoVerbs", -99, DoVerbs, OnUpdate, VT_I4)
END_DISPATCH_MAP()

CHyperOleOb::~CHyperOleOb()
{
    if (m_item)
        m_item->Delete(TRUE);
}

void CHyperOleOb::Serialize(CArchive& archive)
{
    CHyperOb::Serialize(archive);
    if (!archive.IsStoring()) {
        LoadFields(archive);
        return;
    }
    // Written order: tag, item, verbs flag, back colour, type name, second text; LoadFields reads
    // them back in the same order.
    CVersionTag(&archive, this, RecordVersion).Write();
    archive.WriteObject(m_item);
    archive << LONG(DoVerbs) << DWORD(BackColor) << TypeName << SecondText;
}

// A record without an item is refused: the object would have nothing to show or keep.
void CHyperOleOb::LoadFields(CArchive& archive)
{
    CVersionTag tag(&archive, this, RecordVersion);
    const BOOL tagged = tag.Read();
    // ReadObject checks that the stored object is a CHyperOleItem.
    auto* item = static_cast<CHyperOleItem*>(archive.ReadObject(RUNTIME_CLASS(CHyperOleItem)));
    if (!item)
        archive.ThrowException(CArchiveException::badClass);
    if (m_item)
        m_item->Delete(TRUE);
    m_item = item;
    m_item->SetOwner(this);
    DoVerbs = ReadInt32(archive);
    // A record whose tag could not be read ends after the verbs flag; the type name and second
    // text are present from version 1 on.
    if (tagged)
        BackColor = static_cast<COLORREF>(ReadInt32(archive));
    if (tagged && tag.GetVersion() >= 1)
        archive >> TypeName >> SecondText;
}

void CHyperOleOb::CopyFrom(const CHyperBaseOb* other)
{
    CHyperOb::CopyFrom(other);
    auto* source = dynamic_cast<const CHyperOleOb*>(other);
    if (!source)
        return;
    // The view the copy now belongs to keeps its item in its document.
    CObjectHost* host = GetObjectHost(GetView());
    CHyperOleItem* item = host ? host->CreateOleItem(this) : nullptr;
    // Without a host, or when the host gives no item, an item with no document is made.
    if (!item)
        item = new CHyperOleItem(nullptr, this);
    if (CHyperOleItem* from = source->m_item) {
        // The source's notifications are held off while it is cloned, and allowed again
        // afterwards.
        ++from->m_suppressNotifications;
        item->CloneFrom(from);
        --from->m_suppressNotifications;
    }
    // The old item is deleted only after the clone is made; BackColor is not copied here.
    if (m_item)
        m_item->Delete(TRUE);
    m_item = item;
    DoVerbs = source->DoVerbs;
    TypeName = source->TypeName;
    SecondText = source->SecondText;
    CRect rect;
    source->GetRect(&rect, nullptr);
    // This class's SetRect is used, which passes the rectangle on to an active item.
    SetRect(rect);
}

CString CHyperOleOb::GetTypeName() const
{
    // An empty TypeName falls back to the name loaded for TypeNameId.
    return TypeName.IsEmpty() ? LoadTypeName(TypeNameId) : TypeName;
}

void CHyperOleOb::Draw(CDC* dc)
{
    CRect rect;
    GetRect(&rect, nullptr);
    if (!IsTransparent()) {
        CBrush brush;
        brush.CreateSolidBrush(BackColor);
        dc->FillRect(&rect, &brush);
    }
    // The item draws into the logical rectangle; an object without an item shows only its
    // background.
    if (m_item)
        m_item->Draw(dc, &rect);
    DrawFocusFrame(dc, rect);
}

void CHyperOleOb::DrawFocusFrame(CDC* dc, const CRect& rect)
{
    CObjectHost* host = GetHost();
    // The frame shows only outside edit mode and not when printing, and only on the object the
    // host reports as focused.
    if (host->IsEditMode() || !host->HasFocusFrame(this) || dc->IsPrinting())
        return;
    dc->PatBlt(rect.left, rect.top, rect.Width(), 1, DSTINVERT);
    dc->PatBlt(rect.left, rect.bottom - 1, rect.Width(), 1, DSTINVERT);
    // The side strips start one pixel lower and are two pixels shorter, so each corner is inverted
    // once rather than twice. For (0,0,10,10) the rows are y=0 and y=9, and the sides cover y=1 to
    // 8.
    dc->PatBlt(rect.left, rect.top + 1, 1, rect.Height() - 2, DSTINVERT);
    dc->PatBlt(rect.right - 1, rect.top + 1, 1, rect.Height() - 2, DSTINVERT);
}

void CHyperOleOb::ApplyDefaults()
{
    // The base SetRect is used so that no item is touched while defaults are set, and the
    // rectangle is set before the base defaults.
    CHyperOb::SetRect(CRect(10, 10, 30, 60));
    CHyperOb::ApplyDefaults();
}

void CHyperOleOb::UpdateHotSpots()
{
    GetHotSpots().DeleteAll();
    // A non-zero DoVerbs gives the object a single hot spot of its own; zero gives it none.
    if (DoVerbs)
        GetHotSpots().Add(new CHotSpotOb(this));
    CHyperOb::UpdateHotSpots();
}

BOOL CHyperOleOb::TrackContextMenu(int, CHotSpotOb*, int x, int y, UINT message)
{
    // Only the right button opens the verb menu; any other message answers FALSE.
    if (message != WM_RBUTTONDOWN)
        return FALSE;
    CObjectHost* host = GetHost();
    POINT at{x, y};
    // The menu is shown at the point converted to device units.
    host->LogicalToDevice(&at, 1);
    host->ShowObjectMenu(this, at, VerbMenuId);
    return TRUE;
}

void CHyperOleOb::GetUpdateRect(CRect* out, CDC* dc) const
{
    CHyperOb::GetUpdateRect(out, dc);
    // The update area reaches 10 units past the base area on each side.
    out->InflateRect(10, 10);
}

CSnapPointSet* CHyperOleOb::GetSnapPoints(BOOL own)
{
    return GetGroupSnapPoints(own, &m_snapPoints);
}

// Embeds the file the user picks; nothing picked, nothing inserted.
BOOL CHyperOleOb::OnInsert()
{
    // An object that already has an item answers TRUE without showing the dialog.
    if (m_item)
        return TRUE;
    // The dialog opens with creating from a file already chosen.
    COleInsertDialog dialog(IOF_SELECTCREATEFROMFILE);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    CObjectHost* host = GetObjectHost(GetView());
    CHyperOleItem* item = host ? host->CreateOleItem(this) : nullptr;
    if (!item)
        item = new CHyperOleItem(nullptr, this);
    // A failed creation deletes the new item and leaves the object without one.
    if (!dialog.CreateItem(item)) {
        item->Delete(TRUE);
        return FALSE;
    }
    m_item = item;
    // The object takes the new item's natural size.
    m_item->UpdateExtent();
    return TRUE;
}

BOOL CHyperOleOb::Open()
{
    // Runs the primary verb; the answer is FALSE without an item.
    return m_item && m_item->DoVerb(OLEIVERB_PRIMARY, nullptr);
}

BOOL CHyperOleOb::SwapOleState(CHyperOleOb* other)
{
    CRect mine, theirs;
    GetRect(&mine, nullptr);
    other->GetRect(&theirs, nullptr);
    SetRect(theirs);
    other->SetRect(mine);
    // Rectangles and items trade places, and each item is then owned by the object that now holds
    // it.
    std::swap(m_item, other->m_item);
    for (CHyperOleOb* object : {this, other})
        if (object->m_item)
            object->m_item->SetOwner(object);
    return TRUE;
}

CPropOb* CHyperOleOb::CreateProperty(UINT propertyId, BOOL withChoices)
{
    if (propertyId != DoVerbsId)
        return CHyperOb::CreateProperty(propertyId, withChoices);
    // The combo writes DoVerbs through a DWORD pointer; when choices are asked for, No and Yes map
    // to 0 and 1.
    auto* editor = new CPropCombo(DoVerbsId, reinterpret_cast<DWORD*>(&DoVerbs), DoVerbsGroup);
    editor->m_kind = DoVerbsKind;
    if (withChoices) {
        editor->AddChoiceById(NoId, 0);
        editor->AddChoiceById(YesId, 1);
    }
    return editor;
}

void CHyperOleOb::CollectProperties(CObArray& list, BOOL withChoices)
{
    CHyperOb::CollectProperties(list, withChoices);
    CObjectHost* host = GetHost();
    // The OLE editor is listed only when there is no host or nothing is selected.
    if (!host || host->HasEmptySelection())
        list.Add(new CPropOle(reinterpret_cast<CCmdTarget**>(&m_item)));
    static constexpr UINT ids[] = {DoVerbsId};
    AppendProperties(this, list, ids, 1, withChoices);
}

IDispatch* CHyperOleOb::GetServerDispatch(BOOL unknown)
{
    return m_item ? m_item->GetServerDispatch(unknown) : nullptr;
}

void CHyperOleOb::SetRect(const CRect& rect)
{
    CHyperOb::SetRect(rect);
    FollowWithItem();
}

// The rectangle is taken from the object's frame as the base does; writing it back first
// would undo a size the frame already holds.
void CHyperOleOb::RecalcRect()
{
    CHyperOb::RecalcRect();
    FollowWithItem();
}

void CHyperOleOb::FollowWithItem()
{
    // Only an item that is at least active is told. With both arguments null, the item asks
    // OnGetItemPosition for its place.
    if (m_item && m_item->GetItemState() >= COleClientItem::activeState)
        m_item->SetItemRects(nullptr, nullptr);
}

void CHyperOleOb::Select(BOOL primary)
{
    CObjectHost* host = GetObjectHost(GetView());
    // Outside edit mode the object's area is repainted on selection.
    if (host && !host->IsEditMode())
        InvalidateArea(nullptr);
    CHyperOb::Select(primary);
}

void CHyperOleOb::Deselect(BOOL redraw)
{
    // Before deselecting, closes whatever item is active in place in this item's document, saving
    // it if it changed.
    if (m_item)
        if (COleDocument* document = m_item->GetDocument())
            if (COleClientItem* active = document->GetInPlaceActiveItem(nullptr))
                active->Close(OLECLOSE_SAVEIFDIRTY);
    CHyperOb::Deselect(redraw);
}
