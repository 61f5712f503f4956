/*
 * Live scopes form a stack through g_innermost, each one linking to the scope it replaced. Find
 * walks the stack innermost first and builds the ends only at the first question, so scopes must
 * end in reverse order.
 */
#include "objects/HeldEndsScope.h"

#include <utility>

namespace {
CHeldEndsScope* g_innermost = nullptr;
}

CHeldEndsScope::CHeldEndsScope(const CObjectHost& host) : m_host(host), m_outer(std::exchange(g_innermost, this))
{
}

CHeldEndsScope::~CHeldEndsScope()
{
    g_innermost = m_outer;
}

const CHeldEnds* CHeldEndsScope::Find(const CObjectHost& host)
{
    for (CHeldEndsScope* scope = g_innermost; scope; scope = scope->m_outer) {
        if (&scope->m_host != &host)
            continue;
        if (!scope->m_ends)
            scope->m_ends.emplace(host);
        return &*scope->m_ends;
    }
    return nullptr;
}
