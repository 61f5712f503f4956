#include "objects/ChangeBatch.h"

#include "objects/CellGrid.h"
#include "objects/HyperOb.h"
#include "objects/ObjectHost.h"
#include "objects/StandingScope.h"

#include <utility>
#include <vector>

namespace {
CChangeBatch* g_current = nullptr;
}

CChangeBatch::CChangeBatch(CObjectHost* host)
    : m_host(host), m_outer(std::exchange(g_current, this)), m_heldEnds(*host)
{
}

// The changed areas are found by the cells a connector covers: asking each connector about every
// changed object would cost the connectors times the objects when many move. A page without
// connectors needs no cells.
CChangeBatch::~CChangeBatch()
{
    g_current = m_outer;
    if (m_changed.empty())
        return;
    std::vector<CHyperOb*> connectors;
    if (CStandingIndex* index = CStandingScope::Find(*m_host)) {
        index->GetFollowers(connectors, true);
    } else {
        for (int i = 0; i < m_host->GetObjectCount(); ++i) {
            auto* connector = dynamic_cast<CHyperOb*>(m_host->GetObjectAt(i));
            if (connector && connector->GetEndPoints() && connector->IsConnector())
                connectors.push_back(connector);
        }
    }
    if (connectors.empty())
        return;
    CCellGrid changed;
    for (size_t k = 0; k < m_changed.size(); ++k)
        changed.Insert(static_cast<int>(k), m_changed[k].second);
    CObArray over;
    for (CHyperOb* connector : connectors) {
        // A connector meets only areas its rectangle, grown by the pixel it is tested with, meets.
        CRect reach;
        connector->GetRect(&reach, nullptr);
        reach.NormalizeRect();
        reach.InflateRect(2, 2);
        bool lies = false;
        changed.Visit(reach, [&](int k) {
            const auto& [object, area] = m_changed[static_cast<size_t>(k)];
            lies = lies || connector->LiesOver(object, area);
        });
        if (lies)
            over.Add(connector);
    }
    CHyperOb::LayOutConnectors(m_host, over);
}

BOOL CChangeBatch::Note(CHyperOb* object, CObjectHost* host, const CRect& area)
{
    if (!g_current || g_current->m_host != host)
        return FALSE;
    g_current->m_changed.emplace_back(object, area);
    return TRUE;
}
