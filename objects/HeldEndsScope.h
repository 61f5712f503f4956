// While one lives, the connector ends of its page are read once, at the first question, and
// answer every later one: many objects asking in a row cost one pass over the page. Ends that
// change meanwhile are not seen, so a scope spans only work that adds no ends.
#pragma once

#include "objects/HeldEnds.h"

#include <optional>

class CHeldEndsScope {
public:
    explicit CHeldEndsScope(const CObjectHost& host);
    ~CHeldEndsScope();
    CHeldEndsScope(const CHeldEndsScope&) = delete;
    CHeldEndsScope& operator=(const CHeldEndsScope&) = delete;

    // The ends of the host's page while a scope of the host lives, NULL otherwise.
    static const CHeldEnds* Find(const CObjectHost& host);

private:
    const CObjectHost& m_host;
    CHeldEndsScope* m_outer;
    std::optional<CHeldEnds> m_ends;
};
