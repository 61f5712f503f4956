// Objects changed together. While a batch lives, an object laid out leaves the connectors lying
// over it alone and is noted instead; at the batch's end those connectors are laid out once
// each, found in one pass over the page rather than a search of the page per object. In
// connection mode objects still notify one by one: each may be handed to the view. The page's
// connector ends are read once for all the objects that ask whether they are held.
#pragma once

#include "objects/HeldEndsScope.h"
#include "platform/core/Geometry.h"

#include <utility>
#include <vector>

class CHyperOb;
class CObjectHost;

class CChangeBatch {
public:
    explicit CChangeBatch(CObjectHost* host);
    ~CChangeBatch();
    CChangeBatch(const CChangeBatch&) = delete;
    CChangeBatch& operator=(const CChangeBatch&) = delete;

    // Keeps the object and the area it changed in for the batch of its host; FALSE when none lives.
    static BOOL Note(CHyperOb* object, CObjectHost* host, const CRect& area);

private:
    CObjectHost* m_host;
    CChangeBatch* m_outer;
    CHeldEndsScope m_heldEnds;
    std::vector<std::pair<CHyperOb*, CRect>> m_changed;
};
