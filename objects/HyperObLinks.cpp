// How a page object is linked to others: its group record, its snap points and the
// connectors attached to them.
#include "objects/ChangeBatch.h"
#include "objects/ConnectorEnds.h"
#include "objects/GroupInfo.h"
#include "objects/HyperOb.h"
#include "objects/ObjectHost.h"
#include "objects/SnapPointSet.h"

namespace {
// Set while a changed object has the connectors on it recompute, with the view's field at 0.
bool g_notifying = false;

// While in scope, this sets g_notifying and holds the view's connector field at 0. The destructor
// restores the previous field value even if an exception leaves the scope. Copying is disabled so
// the restore happens only once.
class NotifyScope {
public:
    // Whatever ExchangeConnectorField returns for the 0 is kept in m_held and given back on
    // destruction.
    explicit NotifyScope(CObjectHost* host) : m_host(host), m_held(host->ExchangeConnectorField(0))
    {
        g_notifying = true;
    }
    ~NotifyScope()
    {
        g_notifying = false;
        m_host->ExchangeConnectorField(m_held);
    }
    NotifyScope(const NotifyScope&) = delete;
    NotifyScope& operator=(const NotifyScope&) = delete;

private:
    CObjectHost* m_host;
    int m_held;
};

// Zeroes the incoming and outgoing connection counts of every anchor in the set.
void ClearLinkCounts(CSnapPointSet* set)
{
    CAnchorFmt& list = set->GetList();
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        list.GetAnchor(i)->m_connectionsIn = 0;
        list.GetAnchor(i)->m_connectionsOut = 0;
    }
}
}

CSnapPointSet* CHyperOb::GetGroupSnapPoints(BOOL own, CSnapPointSet* ownSet)
{
    CSnapPointSet* group = m_groupInfo ? m_groupInfo->GetSnapPoints() : nullptr;
    // The group's set is used only when it is not the object's own, the object is grouped and the
    // group has a set.
    if (own || GroupID < 0 || !group)
        return ownSet;
    // Each call hands the shared set to the object that asked last.
    group->SetOwner(this);
    return group;
}

CAnchorFmt* CHyperOb::GetSnapPointList(BOOL own)
{
    CSnapPointSet* set = GetSnapPoints(own);
    return set ? &set->GetList() : nullptr;
}

CGroupInfo* CHyperOb::GetGroupInfo() const
{
    // A cached record, or -1 meaning ungrouped, answers at once. Otherwise the host's objects are
    // scanned for the first other member of the same group holding a record.
    if (m_groupInfo || GroupID == -1)
        return m_groupInfo;
    CObjectHost* host = GetHost();
    for (int i = 0; i < host->GetObjectCount(); ++i) {
        auto* other = dynamic_cast<CHyperOb*>(host->GetObjectAt(i));
        if (other && other->GroupID == GroupID && other->m_groupInfo)
            return other->m_groupInfo;
    }
    return nullptr;
}

void CHyperOb::GetGroupRect(CRect* out, int) const
{
    if (const CGroupInfo* group = GetGroupInfo())
        group->GetRect(out);
    else
        GetRect(out, nullptr);
}

BOOL CHyperOb::CanConnect() const
{
    // Objects without a view can always connect. In a view, the host must allow connections and
    // the object must be ungrouped.
    if (!GetView())
        return TRUE;
    return GetHost()->AllowsConnections() && GroupID == -1;
}

void CHyperOb::ResetConnections()
{
    if (CConnectorEnds* ends = GetEndPoints())
        ends->ClearEnds(nullptr);
    CSnapPointSet* own = FindSnapPoints(TRUE);
    CSnapPointSet* group = FindSnapPoints(FALSE);
    if (own)
        ClearLinkCounts(own);
    // When the group set is the object's own set, it is cleared only once.
    if (group && group != own)
        ClearLinkCounts(group);
}

void CHyperOb::RefreshConnections()
{
    CObjectHost* host = GetHost();
    if (CConnectorEnds* ends = GetEndPoints()) {
        for (const CConnectorEnds::End& end : ends->m_ends) {
            auto* target = dynamic_cast<CHyperOb*>(host->FindObject(end.code, this));
            // An end is followed only when its target is found and its code is not empty.
            if (CSnapPointSet* set = target && !end.code.IsEmpty() ? target->GetSnapPoints(FALSE) : nullptr)
                ends->FollowObject(end.code, set);
        }
    }
    if (CSnapPointSet* set = GetSnapPoints(FALSE))
        set->RefreshConnectorEnds(nullptr);
}

void CHyperOb::NotifyChanged()
{
    // An ungrouped connector and a grouped plain object leave their neighbours alone. The
    // connectors recomputing here notify no further, so linked connectors cannot recurse.
    if ((GetEndPoints() != nullptr) != (GroupID != -1) || g_notifying)
        return;
    CRect area;
    if (m_groupInfo)
        m_groupInfo->GetRect(&area);
    else
        GetRect(&area, nullptr);
    // The area is widened by one unit on each side, so connectors that only touch the edge are
    // found.
    area.InflateRect(1, 1);
    CObjectHost* host = GetHost();
    // Outside connection mode, an open batch may take the area, and the layout is then left to it.
    if (!host->IsConnectionMode() && CChangeBatch::Note(this, host, area))
        return;
    CObArray lying;
    host->GetObjectsInRect(area, lying);
    if (host->IsConnectionMode()) {
        for (INT_PTR i = 0; i < lying.GetSize(); ++i) {
            auto* other = static_cast<CHyperOb*>(lying.GetAt(i));
            BOOL otherGroup = other->m_groupInfo && other->GroupID != GroupID;
            BOOL plain = other != this && other->GroupID == -1 && !other->GetEndPoints();
            // In connection mode, overlapping another group or a plain object on the same layer
            // posts an overlap and lays out no connectors.
            if (other->LayerID == LayerID && (otherGroup || plain)) {
                host->PostObjectOverlap(this);
                return;
            }
        }
    }
    CObArray over;
    for (INT_PTR i = 0; i < lying.GetSize(); ++i)
        if (static_cast<CHyperOb*>(lying.GetAt(i))->LiesOver(this, area))
            over.Add(lying.GetAt(i));
    LayOutConnectors(host, over);
}

BOOL CHyperOb::LiesOver(const CHyperOb* changed, const CRect& area)
{
    return this != changed && GetEndPoints() && IsConnector() && IntersectsRect(&area);
}

void CHyperOb::LayOutConnectors(CObjectHost* host, const CObArray& connectors)
{
    // The scope spans the whole loop. Each connector's UpdateLayout reaches NotifyChanged in edit
    // mode, which then returns early.
    NotifyScope scope(host);
    for (INT_PTR i = 0; i < connectors.GetSize(); ++i)
        static_cast<CHyperOb*>(connectors.GetAt(i))->UpdateLayout(TRUE, FALSE);
}
