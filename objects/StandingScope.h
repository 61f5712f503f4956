// While one lives, where the objects of its page stand is read once, at the first question, and
// kept up to date from the objects that tell it they changed: the capture of connector ends, the
// routes and the lookup of an object by its Code ask only what stands near, not the whole page.
// Objects tell it when they move, turn or are laid out; a scope spans only work that adds,
// removes, renames and reorders no object.
#pragma once

#include "objects/StandingIndex.h"

#include <functional>
#include <optional>

class CStandingScope {
public:
    explicit CStandingScope(const CObjectHost& host);
    ~CStandingScope();
    CStandingScope(const CStandingScope&) = delete;
    CStandingScope& operator=(const CStandingScope&) = delete;

    // The index of the host's page while a scope of the host lives, NULL otherwise.
    static CStandingIndex* Find(const CObjectHost& host);
    // An object moved, turned or was laid out.
    static void Changed(const CHyperOb* object);
    // An end of the follower came to name the Code.
    static void Named(const CHyperOb* follower, const CString& code);
    // An end of the follower let go of the object it named.
    static void LetGo(const CHyperOb* follower);
    // Off, no scope keeps an index and every question walks the page: the tests compare both.
    static void SetIndexing(bool on);
    // Shown each index as its scope ends, the page still as the index knows it: the tests compare
    // its answers with a walk over the page. An empty function shows none.
    static void SetClosingCheck(std::function<void(CStandingIndex&, const CObjectHost&)> check);

private:
    const CObjectHost& m_host;
    CStandingScope* m_outer;
    std::optional<CStandingIndex> m_index;
};
