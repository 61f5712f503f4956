/*
 * Keeps two process-wide tables of resources, one keyed by number and one by upper-cased name,
 * where each entry holds either its bytes or a maker that runs on the first look-up. Registering
 * replaces any earlier entry of the same kind and key. One recursive lock guards both tables.
 */
#include "platform/core/BinaryResources.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <utility>

namespace {

struct Entry {
    std::vector<BYTE> bytes;
    ResourceMaker make; // set until the bytes are made
};

// Look-ups come from the sound threads too, and may make an entry's bytes.
std::recursive_mutex& entriesLock()
{
    // A recursive lock lets the thread that runs a maker under it register or find resources again
    // without deadlocking.
    static std::recursive_mutex lock;
    return lock;
}

template <typename Key> std::map<std::pair<ResourceKind, Key>, Entry>& entries()
{
    static std::map<std::pair<ResourceKind, Key>, Entry> table;
    return table;
}

std::string upper(std::string name)
{
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    return name;
}

template <typename Key> void put(ResourceKind kind, const Key& key, Entry entry)
{
    std::lock_guard guard(entriesLock());
    // A second registration of the same kind and key overwrites the first.
    entries<Key>()[{kind, key}] = std::move(entry);
}

template <typename Key> const std::vector<BYTE>* find(ResourceKind kind, const Key& key)
{
    std::lock_guard guard(entriesLock());
    auto it = entries<Key>().find({kind, key});
    if (it == entries<Key>().end())
        return nullptr;
    Entry& entry = it->second;
    // The maker is cleared before it runs, so it runs only once.
    if (entry.make)
        entry.bytes = std::exchange(entry.make, nullptr)();
    // The pointer stays valid, because std::map nodes do not move when other entries are added.
    return &entry.bytes;
}

} // namespace

void RegisterBinaryResource(ResourceKind kind, UINT id, std::vector<BYTE> bytes)
{
    put(kind, id, Entry{std::move(bytes), nullptr});
}

void RegisterBinaryResource(ResourceKind kind, UINT id, ResourceMaker make) { put(kind, id, Entry{{}, std::move(make)}); }

const std::vector<BYTE>* FindBinaryResource(ResourceKind kind, UINT id) { return find(kind, id); }

void RegisterBinaryResource(ResourceKind kind, const std::string& name, std::vector<BYTE> bytes)
{
    // Names are upper-cased both here and in the look-up, so "Logo" and "LOGO" reach the same
    // entry.
    put(kind, upper(name), Entry{std::move(bytes), nullptr});
}

void RegisterBinaryResource(ResourceKind kind, const std::string& name, ResourceMaker make)
{
    put(kind, upper(name), Entry{{}, std::move(make)});
}

const std::vector<BYTE>* FindBinaryResource(ResourceKind kind, const std::string& name)
{
    return find(kind, upper(name));
}
