#include "objects/ChangeBatch.h"

#include "objects/HyperOb.h"
#include "objects/ObjectHost.h"

#include <algorithm>
#include <utility>

namespace {
CChangeBatch* g_current = nullptr;
}

CChangeBatch::CChangeBatch(CObjectHost* host)
    : m_host(host), m_outer(std::exchange(g_current, this)), m_heldEnds(*host)
{
}

CChangeBatch::~CChangeBatch()
{
    g_current = m_outer;
    if (m_changed.empty())
        return;
    CObArray over;
    for (int i = 0; i < m_host->GetObjectCount(); ++i) {
        auto* connector = dynamic_cast<CHyperOb*>(m_host->GetObjectAt(i));
        if (connector && connector->GetEndPoints() && connector->IsConnector() &&
            std::any_of(m_changed.begin(), m_changed.end(),
                        [&](const auto& changed) { return connector->LiesOver(changed.first, changed.second); }))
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
