/*
 * Keeps a page's layer list, where each layer has a 16-bit id, a name, a visible switch and a
 * locked switch. The list also holds the current index, the next ordinary id to hand out and a
 * switch that locks every layer but the current one. A new list gets a standard layer and a notice
 * layer whose id is offset by NoticeBase. Loading reads the header fields and then the items,
 * raises the next id past the stored ordinary ids, and adds a notice layer when none was stored.
 * Lookups by id take a negative id as the current layer and id 0 as the first layer.
 */
#include "objects/LayerFmt.h"

#include "platform/core/Archive.h"
#include "platform/core/VersionTag.h"

#include <algorithm>

IMPLEMENT_SERIAL(CLayerFmt, CHyperListFmt, 0)

namespace {

// Ids are written as a short, so clamping keeps the held id equal to the saved one; for example
// 40000 is held as 32767.
int ClampShort(int value)
{
    return std::clamp(value, -32768, 32767);
}

CString LoadText(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

} // namespace

void CLayerItem::SetId(int id)
{
    m_id = ClampShort(id);
}

void CLayerItem::CopyFrom(const CListFmtItem* source)
{
    auto* layer = static_cast<const CLayerItem*>(source);
    m_id = layer->m_id;
    m_name = layer->m_name;
    m_visible = layer->m_visible;
    m_locked = layer->m_locked;
}

BOOL CLayerItem::IsEqual(const CListFmtItem* other) const
{
    auto* layer = static_cast<const CLayerItem*>(other);
    // Ids are left out, so two layers with the same name and switches compare equal even when
    // their ids differ.
    return m_name == layer->m_name && m_visible == layer->m_visible && m_locked == layer->m_locked;
}

void CLayerItem::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        archive << static_cast<short>(m_id) << m_name << m_visible << m_locked;
        return;
    }
    short id = 0;
    // The fields are read in the same order the store branch writes them.
    archive >> id >> m_name >> m_visible >> m_locked;
    m_id = id;
}

void CLayerFmt::SetCurrentIndex(int index)
{
    m_currentIndex = std::clamp(index, 0, 0xFFFF);
}

void CLayerFmt::SetNextLayerNumber(int next)
{
    m_nextLayer = std::clamp(next, 0, 0xFFFF);
}

void CLayerFmt::CopyFrom(const CHyperListFmt* source)
{
    CHyperListFmt::CopyFrom(source);
    // A source of another list type gets only the base copy; the lock switch, indexes and next id
    // stay as they were.
    auto* layers = dynamic_cast<const CLayerFmt*>(source);
    if (!layers)
        return;
    m_lockOthers = layers->m_lockOthers;
    m_currentIndex = layers->m_currentIndex;
    m_nextLayer = layers->m_nextLayer;
    m_currentNoticeIndex = layers->m_currentNoticeIndex;
}

void CLayerFmt::AppendNoticeLayer()
{
    auto* layer = new CLayerItem;
    // With the next id at 4, the notice layer gets 4 + NoticeBase and the next id moves to 5.
    layer->SetId(m_nextLayer + NoticeBase);
    layer->m_name = LoadText(NoticeNameId);
    AddItem(layer);
    SetNextLayerNumber(m_nextLayer + 1);
}

void CLayerFmt::AddDefaultLayers()
{
    auto* layer = new CLayerItem;
    // With the next id at 1, the standard layer gets 1, the notice layer gets 2 + NoticeBase, and
    // the next id ends at 3.
    layer->SetId(m_nextLayer);
    layer->m_name = LoadText(StandardNameId);
    AddItem(layer);
    SetNextLayerNumber(m_nextLayer + 1);
    AppendNoticeLayer();
}

void CLayerFmt::RaiseNextAboveOrdinaryIds()
{
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        const CLayerItem* layer = GetLayerItem(i);
        // Notice layers are skipped. With stored ids 0, 5 and 2 and the next id at 3, the id 5
        // raises the next id to 6; 0 and 2 stay below it.
        if (!layer->IsNoticeLayer() && layer->GetId() >= m_nextLayer)
            SetNextLayerNumber(layer->GetId() + 1);
    }
}

void CLayerFmt::Serialize(CArchive& archive)
{
    CVersionTag tag(&archive, this, Version);
    if (archive.IsStoring()) {
        tag.Write();
        archive << static_cast<WORD>(m_currentIndex) << static_cast<WORD>(m_nextLayer)
                << static_cast<BYTE>(m_lockOthers);
        CHyperListFmt::Serialize(archive);
        return;
    }
    tag.Read();
    // The items are emptied first, so a load replaces the list instead of adding to it.
    DeleteAll();
    WORD ignoredIndex = 0;
    // The stored current index is read and dropped, so m_currentIndex keeps the value it had
    // before the load.
    archive >> ignoredIndex;
    if (tag.GetVersion() >= 0) {
        WORD next = 0;
        archive >> next;
        m_nextLayer = next;
    }
    if (tag.GetVersion() >= 1) {
        BYTE lock = 0;
        archive >> lock;
        m_lockOthers = lock;
    }
    CHyperListFmt::Serialize(archive);
    // Ids handed out later must not repeat a stored ordinary layer's id.
    RaiseNextAboveOrdinaryIds();
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        if (GetLayerItem(i)->IsNoticeLayer())
            return;
    }
    // This is reached only when no loaded item is a notice layer, so every loaded list ends up
    // with one.
    AppendNoticeLayer();
}

int CLayerFmt::GetCurrentLayerId() const
{
    // An index out of range gives id 0, which GetLayer then takes as the first layer.
    if (m_currentIndex < 0 || m_currentIndex >= GetSize())
        return 0;
    return GetLayerItem(m_currentIndex)->GetId();
}

int CLayerFmt::FindLayerIndex(int id) const
{
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        if (GetLayerItem(i)->GetId() == id)
            return static_cast<int>(i);
    }
    return -1;
}

CLayerItem* CLayerFmt::GetLayer(int id) const
{
    if (id < 0)
        id = GetCurrentLayerId();
    if (id == 0)
        return GetSize() > 0 ? GetLayerItem(0) : nullptr;
    int index = FindLayerIndex(id);
    return index < 0 ? nullptr : GetLayerItem(index);
}

BOOL CLayerFmt::IsItemVisible(const CLayerItem* item) const
{
    return item->m_visible != 0;
}

BOOL CLayerFmt::IsLayerVisible(int id) const
{
    const CLayerItem* layer = GetLayer(id);
    // A layer that cannot be found counts as visible, while IsLayerLocked counts it as unlocked.
    return !layer || IsItemVisible(layer);
}

BOOL CLayerFmt::IsItemLocked(const CLayerItem* item) const
{
    // With lock-others on, each layer's own locked switch is ignored: the current layer is
    // unlocked and every other layer is locked.
    if (m_lockOthers)
        return item->GetId() != GetCurrentLayerId();
    return item->m_locked != 0;
}

BOOL CLayerFmt::IsLayerLocked(int id) const
{
    const CLayerItem* layer = GetLayer(id);
    return layer && IsItemLocked(layer);
}
