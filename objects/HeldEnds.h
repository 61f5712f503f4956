// The snap points that the connector ends of a page name, found by the Code of the object
// named: one pass over the page answers the question for every object on it.
#pragma once

#include "platform/core/String.h"

#include <string>
#include <unordered_map>

class CObjectHost;
class CSnapPointSet;

class CHeldEnds {
public:
    explicit CHeldEnds(const CObjectHost& host);

    // Whether an end names the object of this Code at one of these points.
    BOOL Holds(const CString& code, const CSnapPointSet& points) const;

private:
    std::unordered_multimap<std::string, int> m_snapIds;
};
