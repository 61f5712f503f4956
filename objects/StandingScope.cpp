/*
 * Scopes form a stack through g_innermost, and each keeps the one it opened within; the destructor
 * puts that one back, so scopes must end innermost first. Find hands out the index of the
 * outermost scope on the host's page, built at its first question. Changed, Named and LetGo pass
 * each report to every index alive.
 */
#include "objects/StandingScope.h"

#include <utility>

namespace {
CStandingScope* g_innermost = nullptr;
bool g_indexing = true;
std::function<void(CStandingIndex&, const CObjectHost&)> g_closingCheck;
} // namespace

CStandingScope::CStandingScope(const CObjectHost& host) : m_host(host), m_outer(std::exchange(g_innermost, this))
{
}

CStandingScope::~CStandingScope()
{
    g_innermost = m_outer;
    // Only a scope that built an index is checked.
    if (m_index && g_closingCheck)
        g_closingCheck(*m_index, m_host);
}

// A scope within another of the same page adds nothing: the outer one answers.
CStandingIndex* CStandingScope::Find(const CObjectHost& host)
{
    if (!g_indexing)
        return nullptr;
    CStandingScope* outermost = nullptr;
    // Walking outward, the last match is the host's outermost scope.
    for (CStandingScope* scope = g_innermost; scope; scope = scope->m_outer)
        if (&scope->m_host == &host)
            outermost = scope;
    if (!outermost)
        return nullptr;
    if (!outermost->m_index)
        outermost->m_index.emplace(host);
    return &*outermost->m_index;
}

void CStandingScope::Changed(const CHyperOb* object)
{
    for (CStandingScope* scope = g_innermost; scope; scope = scope->m_outer)
        if (scope->m_index)
            scope->m_index->Changed(object);
}

void CStandingScope::SetIndexing(bool on)
{
    g_indexing = on;
}

void CStandingScope::SetClosingCheck(std::function<void(CStandingIndex&, const CObjectHost&)> check)
{
    g_closingCheck = std::move(check);
}

void CStandingScope::Named(const CHyperOb* follower, const CString& code)
{
    for (CStandingScope* scope = g_innermost; scope; scope = scope->m_outer)
        if (scope->m_index)
            scope->m_index->Named(follower, code);
}

void CStandingScope::LetGo(const CHyperOb* follower)
{
    for (CStandingScope* scope = g_innermost; scope; scope = scope->m_outer)
        if (scope->m_index)
            scope->m_index->LetGo(follower);
}
