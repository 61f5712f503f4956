// What the connectors of a page hold on to: the Codes their ends name.
#pragma once

#include "platform/core/Arrays.h"

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CHyperOb;
class CObjectHost;
class CStandingIndex;

// The Codes the ends of the objects name; the objects with ends go into connectors when given.
std::unordered_set<std::string> NamesHeldByEnds(const CObArray& objects, CObArray* connectors = nullptr);

// Which objects of a page have an end that names a Code: the page's standing index while a scope
// of the host lives, else one walk over the objects at the first question.
class CFollowers {
public:
    CFollowers(const CObjectHost& host, const CObArray& objects);

    // Each object whose ends name the Code, in stacking order.
    void Visit(const CString& code, const std::function<void(CHyperOb*)>& visit);

private:
    const std::vector<CHyperOb*>* Walked(const CString& code);

    CStandingIndex* m_index;
    const CObArray& m_objects;
    std::optional<std::unordered_map<std::string, std::vector<CHyperOb*>>> m_byName;
};
