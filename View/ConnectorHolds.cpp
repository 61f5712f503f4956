/*
 * Collects what the connector ends of a page's objects name. NamesHeldByEnds gathers the set of
 * named Codes in one pass and can also collect the objects that have ends. CFollowers answers, for
 * one Code, which objects have an end naming it. It asks the standing index when one is found for
 * the host; otherwise it builds a name map on the first question and reuses it.
 */
#include "View/ConnectorHolds.h"

#include "objects/ConnectorEnds.h"
#include "objects/HyperOb.h"
#include "objects/StandingScope.h"

namespace {

template <class Visit>
void VisitEnds(const CObArray& objects, Visit visit)
{
    for (INT_PTR i = 0; i < objects.GetSize(); ++i) {
        // Every element is taken to be a CHyperOb; those without end points are skipped.
        auto* object = static_cast<CHyperOb*>(objects.GetAt(i));
        if (CConnectorEnds* ends = object->GetEndPoints())
            visit(object, *ends);
    }
}

} // namespace

std::unordered_set<std::string> NamesHeldByEnds(const CObArray& objects, CObArray* connectors)
{
    std::unordered_set<std::string> held;
    VisitEnds(objects, [&](CHyperOb* object, const CConnectorEnds& ends) {
        // An object with ends goes into connectors even when none of its ends names a Code.
        if (connectors)
            connectors->Add(object);
        for (const CConnectorEnds::End& end : ends.m_ends)
            if (!end.code.IsEmpty())
                held.insert(static_cast<LPCTSTR>(end.code));
    });
    return held;
}

CFollowers::CFollowers(const CObjectHost& host, const CObArray& objects)
    : m_index(CStandingScope::Find(host))
    , m_objects(objects)
{
}

void CFollowers::Visit(const CString& code, const std::function<void(CHyperOb*)>& visit)
{
    if (code.IsEmpty())
        return;
    if (!m_index) {
        if (const std::vector<CHyperOb*>* followers = Walked(code))
            for (CHyperOb* follower : *followers)
                visit(follower);
        return;
    }
    int order = -1;
    // Starts at order -1, and each call returns the next follower after the order it reports,
    // until it returns null.
    while (CHyperOb* follower = m_index->NextFollower(code, order, &order))
        visit(follower);
}

const std::vector<CHyperOb*>* CFollowers::Walked(const CString& code)
{
    if (!m_byName) {
        // Built once, on the first question, and reused by every later Code.
        m_byName.emplace();
        VisitEnds(m_objects, [&](CHyperOb* object, const CConnectorEnds& ends) {
            for (const CConnectorEnds::End& end : ends.m_ends) {
                if (end.code.IsEmpty())
                    continue;
                std::vector<CHyperOb*>& followers = (*m_byName)[static_cast<LPCTSTR>(end.code)];
                // An object whose two ends name the same Code is listed once; because the objects
                // are walked in turn, its entries are always the last in the list.
                if (followers.empty() || followers.back() != object)
                    followers.push_back(object);
            }
        });
    }
    const auto found = m_byName->find(static_cast<LPCTSTR>(code));
    return found == m_byName->end() ? nullptr : &found->second;
}
