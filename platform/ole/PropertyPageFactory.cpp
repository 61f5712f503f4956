/*
 * Keeps a process-wide list of live registrations under a mutex: each registration adds itself
 * when built and removes itself when destroyed. CreatePropertyPage matches a ProgID without regard
 * to case and calls the factory only after the lock is released.
 */
#include "platform/ole/PropertyPageFactory.h"

#include <algorithm>
#include <mutex>
#include <strings.h>

namespace {

struct Registry {
    std::mutex lock;
    std::vector<const CPropertyPageRegistration*> entries;
};

Registry& registry()
{
    // Made on first use, so registrations in static objects work whatever order libraries
    // initialise in.
    static Registry pages;
    return pages;
}

} // namespace

CPropertyPageRegistration::CPropertyPageRegistration(const char* id, PropertyPageFactory make)
    : progId(id), factory(make)
{
    Registry& pages = registry();
    std::lock_guard hold(pages.lock);
    pages.entries.push_back(this);
}

CPropertyPageRegistration::~CPropertyPageRegistration()
{
    Registry& pages = registry();
    std::lock_guard hold(pages.lock);
    std::erase(pages.entries, this);
}

std::unique_ptr<COlePropertyPage> CreatePropertyPage(const char* progId)
{
    if (!progId)
        return nullptr;
    Registry& pages = registry();
    PropertyPageFactory factory = nullptr;
    {
        std::lock_guard hold(pages.lock);
        // ProgIDs are registry keys: their case does not matter.
        auto found = std::find_if(pages.entries.begin(), pages.entries.end(),
            [progId](const CPropertyPageRegistration* entry) { return strcasecmp(entry->progId.c_str(), progId) == 0; });
        // With duplicate ProgIDs, the earliest still-living registration wins.
        if (found != pages.entries.end())
            factory = (*found)->factory;
    }
    return factory ? factory() : nullptr;
}
