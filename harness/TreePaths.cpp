/*
 * Joins a tree's root with a relative path and keeps each result in a process-wide set, so the
 * returned pointer stays valid and equal paths share one string.
 */
#include "harness/TreePaths.h"

#include <mutex>
#include <set>
#include <string>
#include <string_view>

namespace {

const char* joined(const char* root, const char* relative)
{
    // The lock serialises callers because the set is shared by every thread.
    static std::mutex lock;
    static std::set<std::string> made;
    const std::lock_guard<std::mutex> hold(lock);
    std::string path = root;
    // The tree itself is named "" or ".".
    if (std::string_view(relative) != "" && std::string_view(relative) != ".")
        path += std::string("/") + relative;
    return made.insert(path).first->c_str();
}

} // namespace

const char* SourceTreePath(const char* relative) { return joined(VANTREL_SOURCE_ROOT, relative); }

const char* BuildTreePath(const char* relative) { return joined(VANTREL_BUILD_ROOT, relative); }
