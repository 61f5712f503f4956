/*
 * Gives every box four side-middle snap points without storing a list per box. Const reads go to
 * one shared set, built on first use with the SideMiddles mask. The first writable GetList
 * switches the box to its own list for good, resetting its next id and applying the same mask.
 * IsShared tells whether a list matches the shared one field by field and id by id. HasConnections
 * asks the page's connectors, through whichever index the host has at hand.
 */
#include "objects/kinds/BoxSnapPoints.h"

#include "objects/HeldEndsScope.h"
#include "objects/HyperOb.h"
#include "objects/ObjectHost.h"
#include "objects/StandingScope.h"

CBoxSnapPoints::CBoxSnapPoints(CHyperOb* owner) : CSnapPointSet(owner)
{
}

const CAnchorFmt& CBoxSnapPoints::SharedList()
{
    // Built once on the first call and never freed, so it lives as long as the program.
    static const CSnapPointSet* points = [] {
        auto* set = new CSnapPointSet;
        set->SetPositionMask(SideMiddles);
        return set;
    }();
    return points->GetList();
}

BOOL CBoxSnapPoints::IsTakenAway(const CAnchorFmt& list)
{
    // True only for an empty list whose next id fits in a short and whose second word fits in a
    // signed char.
    return list.GetSize() == 0 && list.m_nextId == static_cast<short>(list.m_nextId) &&
           list.m_secondWord == static_cast<signed char>(list.m_secondWord);
}

BOOL CBoxSnapPoints::IsShared(const CAnchorFmt& list)
{
    const CAnchorFmt& shared = SharedList();
    if (list.m_nextId != shared.m_nextId || list.m_secondWord != shared.m_secondWord || !list.IsEqual(&shared))
        return FALSE;
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        if (list.GetAnchor(i)->m_id != shared.GetAnchor(i)->m_id)
            return FALSE;
    return TRUE;
}

CAnchorFmt& CBoxSnapPoints::GetList()
{
    // After this, const reads also return the box's own list.
    if (!m_ownList) {
        m_ownList = TRUE;
        m_anchors.m_nextId = 0;
        SetPositionMask(SideMiddles);
    }
    return m_anchors;
}

const CAnchorFmt& CBoxSnapPoints::GetList() const
{
    return m_ownList ? m_anchors : SharedList();
}

BOOL CBoxSnapPoints::HasConnections() const
{
    CHyperOb* owner = GetOwner();
    CObjectHost* host = owner ? GetObjectHost(owner->GetView()) : nullptr;
    if (!host || owner->Code.IsEmpty())
        return FALSE;
    if (CStandingIndex* index = CStandingScope::Find(*host))
        return index->Holds(owner->Code, *this);
    if (const CHeldEnds* held = CHeldEndsScope::Find(*host))
        return held->Holds(owner->Code, *this);
    return CHeldEnds(*host).Holds(owner->Code, *this);
}
