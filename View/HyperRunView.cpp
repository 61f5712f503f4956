// The page view's state: construction, the tool registry, names and object queries.
#include "View/HyperRunView.h"

#include "View/HyperRunFrame.h"
#include "View/ViewDispatchMap.h"
#include "View/ObjectClasses.h"
#include "objects/ConnectorEnds.h"
#include "objects/FontDescriptor.h"
#include "objects/GroupInfo.h"
#include "objects/HyperFrameOb.h"
#include "objects/HyperOb.h"
#include "objects/HyperViewOb.h"
#include "objects/SnapPointSet.h"
#include "objects/StandingScope.h"
#include "objects/ViewSettings.h"

#include <bit>
#include <cstdlib>
#include <functional>
#include <string_view>
#include <vector>

// The view is created by its runtime class and carries schema 1 for serialization.
IMPLEMENT_SERIAL(CHyperRunView, CScrollView, 1)

namespace {

// Resource ids from which each new view loads the default and the fixed font of the shared view
// settings.
constexpr UINT DefaultFontText = 26645;
constexpr UINT FixedFontText = 26646;

// Each view acts as its own object host; the cast only drops the const that the resolver receives.
CObjectHost* ResolveHost(const CHyperRunView* view)
{
    return const_cast<CHyperRunView*>(view);
}

// A connector counts as attached when either of its two ends names an object code; a line with
// both codes empty is free.
BOOL IsAttached(const CConnectorEnds& ends)
{
    return !ends.m_ends[0].code.IsEmpty() || !ends.m_ends[1].code.IsEmpty();
}

// When the resource cannot be loaded, the target keeps the font it already had.
void LoadSettingsFont(UINT id, LOGFONT& target)
{
    CFontDescriptor font;
    if (font.LoadFromResource(id))
        target = font.GetLogFont();
}

} // namespace

// Automation starts without names, so the dispatch map holds only its closing entry until names
// are added.
CHyperRunView::CHyperRunView()
{
    SetObjectHostResolver(ResolveHost);
    CViewSettings& settings = GetViewSettings();
    LoadSettingsFont(DefaultFontText, settings.m_defaultFont);
    LoadSettingsFont(FixedFontText, settings.m_fixedFont);
    EnableAutomation();
    InitAutomation(FALSE);
}

// The view owns its objects and its page object and deletes them, after removing itself from the
// open views.
CHyperRunView::~CHyperRunView()
{
    DetachFromSettings();
    m_objects.DeleteAll();
    delete m_pageObject;
}

// Gives NULL for a null window and for any window that is not a page view.
CHyperRunView* AsHyperRunView(CWnd* wnd)
{
    return wnd && wnd->IsKindOf(RUNTIME_CLASS(CHyperRunView)) ? static_cast<CHyperRunView*>(wnd) : nullptr;
}

void CHyperRunView::RegisterTools()
{
    RegisterObjectClasses(this);
}

void CHyperRunView::SetToolClass(UINT toolId, CRuntimeClass* runtimeClass)
{
    // A second registration of the same tool id replaces the earlier class.
    m_toolRegistry.SetAt(static_cast<WORD>(toolId), runtimeClass);
}

// The reverse lookup scans the whole registry; when several tools share a class, the map's
// iteration order decides which id comes back. The result is -1 for a null object or an
// unregistered class.
int CHyperRunView::GetObjectId(const CHyperOb* object) const
{
    if (!object)
        return -1;
    CRuntimeClass* objectClass = object->GetRuntimeClass();
    for (POSITION pos = m_toolRegistry.GetStartPosition(); pos;) {
        WORD id;
        void* registered;
        m_toolRegistry.GetNextAssoc(pos, id, registered);
        if (registered == objectClass)
            return id;
    }
    return -1;
}

void CHyperRunView::GetObjectTypeName(CString& text, const CHyperOb* object) const
{
    GetClassDisplayName(text, object->GetRuntimeClass());
}

void CHyperRunView::GetClassDisplayName(CString& text, const CRuntimeClass* runtimeClass) const
{
    text = runtimeClass->m_lpszClassName;
}

void CHyperRunView::OnDocumentSaved(LPCTSTR) { }

CWnd* CHyperRunView::GetFocusWnd()
{
    return CWnd::GetFocus();
}

CHyperViewOb* CHyperRunView::CreatePageObject()
{
    SetPageObject(new CHyperViewOb);
    return m_pageObject;
}

// Taking ownership: the old page object is deleted unless the same one is passed again, and NULL
// leaves the view with none.
void CHyperRunView::SetPageObject(CHyperViewOb* pageObject)
{
    if (pageObject != m_pageObject)
        delete m_pageObject;
    m_pageObject = pageObject;
    if (m_pageObject)
        m_pageObject->SetView(this);
}

// Empty names are not mapped; a name that is already mapped is pointed at the new object.
void CHyperRunView::MapObjectName(const CString& name, CHyperOb* object)
{
    if (!name.IsEmpty())
        m_nameMap.SetAt(name, object);
}

// Out-of-range indices give NULL rather than failing.
CHyperOb* CHyperRunView::GetObjectAtIndex(INT_PTR index) const
{
    if (index < 0 || index >= m_objects.GetSize())
        return nullptr;
    return static_cast<CHyperOb*>(m_objects[index]);
}

CHyperOb* CHyperRunView::FindObjectByName(LPCTSTR name) const
{
    CObject* found = nullptr;
    return m_nameMap.Lookup(name, found) ? static_cast<CHyperOb*>(found) : nullptr;
}

// The names seen are kept in one open table of object indices, not a node a name: on a page of
// tens of thousands the nodes cost more memory and time than the check.
BOOL CHyperRunView::CheckDuplicateNames()
{
    // Duplicate codes are found in a single pass, in time linear in the number of objects. For
    // example, codes A, B, A give 3*2+2=8 slots. The first A stores 1 and B stores 2. The second A
    // meets slot 1, adds both holders, reports "A" and stores -1, so a fourth A would add only
    // itself.
    const INT_PTR count = m_objects.GetSize();
    // A slot holds 1 + the index of the first holder of a name, negated once that name is
    // reported; 0 is free.
    std::vector<INT_PTR> slots(std::bit_ceil(static_cast<size_t>(count) * 2 + 2), 0);
    // The slot count is a power of two, at least twice the object count, so masking wraps the
    // index and probing always reaches a free slot.
    const size_t mask = slots.size() - 1;
    CObArray holders;
    CString report;
    for (INT_PTR i = 0; i < count; ++i) {
        CHyperOb* object = GetObjectAtIndex(i);
        size_t slot = std::hash<std::string_view>()(std::string_view(object->Code, object->Code.GetLength())) & mask;
        // Linear probing stops at a free slot or at one whose holder has the same code; abs reads
        // slots that were already negated.
        while (slots[slot] != 0 && GetObjectAtIndex(std::abs(slots[slot]) - 1)->Code != object->Code)
            slot = (slot + 1) & mask;
        if (slots[slot] == 0) {
            slots[slot] = i + 1;
            continue;
        }
        if (slots[slot] > 0) {
            holders.Add(GetObjectAtIndex(slots[slot] - 1));
            report += " \"" + object->Code + "\"";
            slots[slot] = -slots[slot];
        }
        holders.Add(object);
    }
    if (holders.IsEmpty())
        return TRUE;
    // With no duplicates the check gives TRUE; otherwise the result comes from the report, which
    // gives FALSE in this class.
    BOOL result = ReportDuplicateNames(report, holders);
    holders.RemoveAll();
    return result;
}

// A nonzero first state word puts the check off and records that in m_namesToCheck; otherwise the
// check runs now.
void CHyperRunView::CheckNamesWhenShown()
{
    m_namesToCheck = m_stateWords[0] != 0;
    if (!m_namesToCheck)
        CheckDuplicateNames();
}

BOOL CHyperRunView::ReportDuplicateNames(const CString&, CObArray&)
{
    return FALSE;
}

void CHyperRunView::UpdateConnectors()
{
    CObArray connectors;
    // With a standing index, only its followers that are attached are refreshed; without one,
    // every attached connector on the page is refreshed.
    if (CStandingIndex* index = CStandingScope::Find(*this)) {
        // Where the objects stand is known: the others are not read.
        std::vector<CHyperOb*> followers;
        index->GetFollowers(followers, false);
        for (CHyperOb* follower : followers)
            if (IsAttached(*follower->GetEndPoints()))
                connectors.Add(follower);
    } else {
        GetConnectors(connectors, TRUE);
    }
    for (INT_PTR i = 0; i < connectors.GetSize(); ++i) {
        auto* connector = static_cast<CHyperOb*>(connectors[i]);
        // The ends follow their objects first, all at once, which lays the follower out: a
        // line's refresh captures its ends by where they stand and would let go of one whose
        // object went farther than the capture square.
        if (!connector->GetEndPoints()->FollowTargets())
            connector->Refresh(TRUE);
    }
}

// The scan runs from the top of the stacking order down, so the topmost object comes first. Like
// the other collectors, it returns the total size of out, including entries it held before.
int CHyperRunView::GetObjectsWithSnapPoints(CObArray& out) const
{
    for (INT_PTR i = m_objects.GetSize() - 1; i >= 0; --i) {
        CHyperOb* object = GetObjectAtIndex(i);
        CSnapPointSet* snaps = object->GetSnapPoints(FALSE);
        if (snaps && snaps->GetCount() > 0)
            out.Add(object);
    }
    return static_cast<int>(out.GetSize());
}

int CHyperRunView::GetConnectors(CObArray& out, BOOL attachedOnly) const
{
    for (INT_PTR i = 0; i < m_objects.GetSize(); ++i) {
        CHyperOb* object = GetObjectAtIndex(i);
        CConnectorEnds* ends = object->GetEndPoints();
        if (ends && (!attachedOnly || IsAttached(*ends)))
            out.Add(object);
    }
    return static_cast<int>(out.GetSize());
}

int CHyperRunView::GetGroupObjects(int groupId, CObArray& out) const
{
    for (INT_PTR i = 0; i < m_objects.GetSize(); ++i) {
        CHyperOb* object = GetObjectAtIndex(i);
        if (object->GroupID == groupId)
            out.Add(object);
    }
    return static_cast<int>(out.GetSize());
}

// Objects with a negative GroupID are in no group and are skipped.
int CHyperRunView::GetGroupedObjects(const CObArray& in, CObArray& out)
{
    for (INT_PTR i = 0; i < in.GetSize(); ++i) {
        auto* object = static_cast<CHyperOb*>(in[i]);
        if (object->GroupID >= 0)
            out.Add(object);
    }
    return static_cast<int>(out.GetSize());
}

// Walking the page from top to bottom puts the subset in top-first stacking order. Subset members
// that are not on the page are dropped, and the walk ends once as many objects as the subset holds
// are found.
int CHyperRunView::OrderByStacking(const CObArray& page, const CObArray& subset, CObArray& out)
{
    INT_PTR wanted = subset.GetSize();
    for (INT_PTR i = page.GetSize() - 1; i >= 0 && out.GetSize() < wanted; --i) {
        for (INT_PTR j = 0; j < wanted; ++j) {
            if (subset[j] == page[i]) {
                out.Add(page[i]);
                break;
            }
        }
    }
    return static_cast<int>(out.GetSize());
}

int CHyperRunView::GetObjectsInRect(CObArray& out, const CRect& rect, BOOL displayRects)
{
    for (INT_PTR i = 0; i < m_objects.GetSize(); ++i) {
        CHyperOb* object = GetObjectAtIndex(i);
        CRect own;
        if (displayRects)
            object->GetDisplayRect(&own, FALSE);
        else
            object->GetRect(&own, nullptr);
        // An empty rectangle grows by one unit on each side so that straight lines can still be
        // hit. For example, (10,5,50,5) becomes (9,4,51,6).
        if (own.IsRectEmpty())
            own.InflateRect(1, 1);
        CRect common;
        if (common.IntersectRect(&own, &rect))
            out.Add(object);
    }
    return static_cast<int>(out.GetSize());
}

BOOL CHyperRunView::IsRepaintBatched() const
{
    // Batching applies only in run mode, and only when both flags are set.
    return !IsEditMode() && m_batchedRepaint && m_layoutUpdate;
}

void CHyperRunView::DetachFromSettings()
{
    CObArray& views = GetViewSettings().m_openViews;
    // Walking backward lets RemoveAt drop every entry for this view without skipping the one that
    // follows it.
    for (INT_PTR i = views.GetSize() - 1; i >= 0; --i) {
        if (views[i] == this)
            views.RemoveAt(i);
    }
}

// Scripts reach the page by name: the page object, the frame object, every object under its
// Code and every group under its name are properties of the view's own automation object.
namespace {

// The map has no base map, so lookups see only the entries built here.
const AFX_DISPMAP* NoBaseMap() { return nullptr; }

} // namespace

// NULL only until InitAutomation has built a map.
const AFX_DISPMAP* CHyperRunView::GetDispatchMap() const { return m_dispatchMap ? &m_dispatchMap->map : nullptr; }

// Items are added in this order: page object, frame object, the objects, then their groups.
// Anything beyond MaxAutomationItems is left out.
void CHyperRunView::InitAutomation(BOOL withNames)
{
    m_automationNames.RemoveAll();
    m_automationItems.RemoveAll();
    auto add = [this](CCmdTarget* item, const CString& name) {
        if (item && m_automationItems.GetSize() < MaxAutomationItems) {
            m_automationNames.Add(name);
            m_automationItems.Add(item);
        }
    };
    if (withNames) {
        if (m_pageObject)
            add(m_pageObject, m_pageObject->GetCode());
        if (m_frameObject)
            add(m_frameObject, m_frameObject->GetCode());
        for (INT_PTR i = 0; i < m_objects.GetSize(); ++i)
            add(GetObjectAtIndex(i), GetObjectAtIndex(i)->GetCode());
        for (INT_PTR i = 0; i < m_objects.GetSize(); ++i) {
            CHyperOb* object = GetObjectAtIndex(i);
            if (CGroupInfo* group = object->GroupID >= 0 ? object->GetOwnGroupInfo() : nullptr)
                add(group, group->Code);
        }
    }
    auto map = std::make_unique<ViewDispatchMap>();
    const BYTE* base = reinterpret_cast<const BYTE*>(static_cast<CCmdTarget*>(this));
    for (INT_PTR i = 0; i < m_automationItems.GetSize(); ++i) {
        // MFC reads each property at a byte offset from the view's CCmdTarget base, so each entry
        // points at the slot that holds that item's IDispatch. FALSE asks for the pointer without
        // an added reference.
        m_automationSlots[i] = static_cast<CCmdTarget*>(m_automationItems[i])->GetIDispatch(FALSE);
        const auto offset = static_cast<size_t>(reinterpret_cast<const BYTE*>(&m_automationSlots[i]) - base);
        map->entries.push_back({m_automationNames[i], DISPID_UNKNOWN, VTS_NONE, VT_DISPATCH, nullptr, nullptr, offset,
                                afxDispProperty});
    }
    // Unused slots are cleared so that no pointer from an earlier build remains.
    for (INT_PTR i = m_automationItems.GetSize(); i < MaxAutomationItems; ++i)
        m_automationSlots[i] = nullptr;
    // The entry with a null name ends the map.
    map->entries.push_back({nullptr, DISPID_UNKNOWN, VTS_NONE, VT_EMPTY, nullptr, nullptr, AFX_DISP_NO_OFFSET, 0});
    // The map points into the entries vector, which no longer grows, and m_dispatchMap keeps both
    // alive.
    map->map = {NoBaseMap, map->entries.data()};
    m_dispatchMap = std::move(map);
}

// The objects of the page whose alarm is on, kept so that the alarm check looks at them alone.
const std::unordered_set<CHyperOb*>& CHyperRunView::GetAlarmObjects()
{
    // The old members' listed flags are cleared first; ListAlarmOf skips listed objects and would
    // otherwise not take them back.
    if (m_alarmsStale) {
        m_alarmsStale = FALSE;
        for (CHyperOb* object : m_alarmObjects)
            object->SetAlarmListed(FALSE);
        m_alarmObjects.clear();
        for (INT_PTR i = 0; i < m_objects.GetSize(); ++i)
            if (CHyperOb* object = GetObjectAtIndex(i))
                ListAlarmOf(object);
        OnAlarmListChanged();
    }
    return m_alarmObjects;
}

void CHyperRunView::ListAlarmOf(CHyperOb* object)
{
    // The listed flag keeps each object in the set at most once and lets ForgetAlarm skip objects
    // that were never added.
    if (object->GetAlarmActive() != CHyperOb::AlarmOn || object->IsAlarmListed())
        return;
    object->SetAlarmListed(TRUE);
    m_alarmObjects.insert(object);
    OnAlarmListChanged();
}

// Whether an object that is not listed stands on the page is not known here: the list is made
// again from the page.
void CHyperRunView::OnAlarmSwitched(CHyperOb* object)
{
    // An alarm switched off is forgotten at once. One switched on only marks the list stale, and
    // GetAlarmObjects rebuilds it on the next call. Further switches while the list is stale send
    // no more notices.
    if (object->GetAlarmActive() != CHyperOb::AlarmOn)
        ForgetAlarm(object);
    else if (!object->IsAlarmListed() && !m_alarmsStale) {
        m_alarmsStale = TRUE;
        OnAlarmListChanged();
    }
}

void CHyperRunView::ForgetAlarm(CHyperOb* object)
{
    // Forgetting an unlisted object does nothing, so repeated calls are harmless.
    if (!object->IsAlarmListed())
        return;
    object->SetAlarmListed(FALSE);
    m_alarmObjects.erase(object);
    OnAlarmListChanged();
}

void CHyperRunView::ForgetAlarmsOf(const CObArray& objects)
{
    for (INT_PTR i = 0; i < objects.GetSize(); ++i)
        ForgetAlarm(static_cast<CHyperOb*>(objects.GetAt(i)));
}
