#include "View/ConnectorHolds.h"

#include "objects/ConnectorEnds.h"
#include "objects/HyperOb.h"

std::unordered_set<std::string> NamesHeldByEnds(const CObArray& objects, CObArray* connectors)
{
    std::unordered_set<std::string> held;
    for (INT_PTR i = 0; i < objects.GetSize(); ++i) {
        auto* object = static_cast<CHyperOb*>(objects.GetAt(i));
        CConnectorEnds* ends = object->GetEndPoints();
        if (!ends)
            continue;
        if (connectors)
            connectors->Add(object);
        for (const CConnectorEnds::End& end : ends->m_ends)
            if (!end.code.IsEmpty())
                held.insert(static_cast<LPCTSTR>(end.code));
    }
    return held;
}
