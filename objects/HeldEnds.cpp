/*
 * Indexes every connector end on the page by the Code it names and keeps each end's snap id. Holds
 * then looks up a Code and returns TRUE at the first of its snap ids found in the given set.
 */
#include "objects/HeldEnds.h"

#include "objects/ConnectorEnds.h"
#include "objects/HyperOb.h"
#include "objects/ObjectHost.h"
#include "objects/SnapPointSet.h"

CHeldEnds::CHeldEnds(const CObjectHost& host)
{
    for (int i = 0; i < host.GetObjectCount(); ++i) {
        auto* object = dynamic_cast<CHyperOb*>(host.GetObjectAt(i));
        CConnectorEnds* ends = object ? object->GetEndPoints() : nullptr;
        if (!ends)
            continue;
        for (const CConnectorEnds::End& end : ends->m_ends)
            if (!end.code.IsEmpty())
                m_snapIds.emplace(end.code.Bytes(), end.snapId);
    }
}

BOOL CHeldEnds::Holds(const CString& code, const CSnapPointSet& points) const
{
    auto [from, to] = m_snapIds.equal_range(code.Bytes());
    for (; from != to; ++from)
        if (points.FindPoint(from->second))
            return TRUE;
    return FALSE;
}
