/*
 * Keeps two bounded word stores. CWordList holds words in fixed slots, reached through hash
 * buckets keyed on the case-folded hash, each chained by slot index. It also keeps a doubly linked
 * recency list (newer/older) that picks the slot to evict, and a stack of free slots.
 * CChangeAllList keeps word/replacement pairs in a list with the latest added or found pair at the
 * front and drops pairs from the back.
 */
#include "spell/WordList.h"

#include "spell/CharacterServices.h"
#include "spell/TextBuffer.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

int effectiveCapacity(int requested)
{
    // Zero or a negative request becomes 10.
    return requested <= 0 ? 10 : requested;
}

} // namespace

CWordList::CWordList(int capacity)
    : m_capacity(effectiveCapacity(capacity))
{
    // Mostly empty buckets: a word not held is then refused at its first bucket.
    size_t buckets = 1;
    // Smallest power of two at least eight times the capacity: 500 gives 4096 buckets, 200 gives
    // 2048.
    while (buckets < static_cast<size_t>(m_capacity) * 8)
        buckets *= 2;
    m_buckets.assign(buckets, -1);
    m_slots.resize(static_cast<size_t>(m_capacity));
    // Pushed in descending order, so back() hands out slot 0 first, then 1, 2 and so on.
    for (int slot = m_capacity - 1; slot >= 0; --slot)
        m_free.push_back(slot);
    m_generation = CharacterServices::TablesGeneration();
    m_order = CharacterServices::NoCaseOrder();
}

void CWordList::Add(const char* word)
{
    if (word == nullptr)
        return;
    const size_t length = std::strlen(word);
    Add(word, length, CharacterServices::FoldedHash(CharacterServices::NoCaseOrder(), word, length));
}

// A full list gives the new word the slot of its least recently used entry, which goes first
// whether or not the new word can be kept.
void CWordList::Add(const char* word, size_t length, uint64_t foldedHash)
{
    if (word == nullptr)
        return;
    renewHashes();
    const bool full = m_count >= m_capacity;
    // A full list reuses the least recently used slot. It must leave its bucket chain before its
    // hash is overwritten, because unchain looks up the chain by that stored hash.
    const int slot = full ? m_oldest : m_free.back();
    if (full) {
        unchain(slot);
        unlink(slot);
    } else {
        m_free.pop_back();
        ++m_count;
    }
    Slot& entry = m_slots[static_cast<size_t>(slot)];
    // A word that cannot be allocated is simply not remembered.
    try {
        // Duplicates are not checked. Adding the same word twice takes two slots, and Find returns
        // the more recently used one.
        entry.word.assign(word, length);
    } catch (const std::bad_alloc&) {
        // The slot goes back on the free stack. If the list was full, the evicted word stays gone
        // and the count drops to one below capacity.
        m_free.push_back(slot);
        --m_count;
        return;
    }
    entry.hash = foldedHash;
    // The new slot becomes the head of its bucket chain and then the newest in the recency list.
    entry.chain = bucket(entry.hash);
    bucket(entry.hash) = slot;
    link(slot);
}

bool CWordList::findHashing(const char* word, WordMatch match, char* buffer, int size)
{
    return Find(word, CharacterServices::FoldedHash(CharacterServices::NoCaseOrder(), word), match, buffer, size);
}

bool CWordList::findInChain(const char* word, uint64_t hash, WordMatch match, char* buffer, int size)
{
    const BYTE* order = m_order;
    int found = -1;
    for (int slot = bucket(hash); slot >= 0; slot = m_slots[static_cast<size_t>(slot)].chain) {
        const Slot& entry = m_slots[static_cast<size_t>(slot)];
        // Equal hashes are the cheap filter, and folded equality confirms the match. Exact also
        // requires byte equality, so with Exact "Paris" does not match a stored "paris".
        if (entry.hash != hash || CharacterServices::CompareWords(order, entry.word.c_str(), word) != 0
            || (match == WordMatch::Exact && entry.word != word))
            continue;
        // Several slots can match, such as repeats or other capitalisations. The most recently
        // used one wins, decided by isNewer walking the recency list.
        if (found < 0 || isNewer(slot, found))
            found = slot;
    }
    if (found < 0)
        return false;
    // A hit counts as a use, so the found word becomes the last candidate for eviction.
    toFront(found);
    CopyToBuffer(buffer, size, m_slots[static_cast<size_t>(found)].word.c_str());
    return true;
}

// Hashes follow the character tables in force; a newly opened dictionary may fold differently.
void CWordList::rehash()
{
    m_order = CharacterServices::NoCaseOrder();
    const BYTE* order = m_order;
    std::fill(m_buckets.begin(), m_buckets.end(), -1);
    // Rebuilds every chain from scratch using the current folding order. Going from oldest to
    // newest and inserting at the head leaves newer entries first in each chain.
    for (int slot = m_oldest; slot >= 0; slot = m_slots[static_cast<size_t>(slot)].newer) {
        Slot& entry = m_slots[static_cast<size_t>(slot)];
        entry.hash = CharacterServices::FoldedHash(order, entry.word.c_str());
        entry.chain = bucket(entry.hash);
        bucket(entry.hash) = slot;
    }
    m_generation = CharacterServices::TablesGeneration();
}

// Whether slot a was used more recently than slot b.
bool CWordList::isNewer(int a, int b) const
{
    // Walks from the newest entry, and whichever slot appears first is the newer one. If neither
    // appears, the answer is false.
    for (int slot = m_newest; slot >= 0; slot = m_slots[static_cast<size_t>(slot)].older) {
        if (slot == a)
            return true;
        if (slot == b)
            return false;
    }
    return false;
}

void CWordList::link(int slot)
{
    Slot& entry = m_slots[static_cast<size_t>(slot)];
    entry.newer = -1;
    // The slot becomes the head of the recency list. In an empty list it is also the oldest.
    entry.older = m_newest;
    if (m_newest >= 0)
        m_slots[static_cast<size_t>(m_newest)].newer = slot;
    m_newest = slot;
    if (m_oldest < 0)
        m_oldest = slot;
}

void CWordList::unlink(int slot)
{
    // Rejoins the neighbours, or moves the newest or oldest pointer when the slot is at an end.
    // The slot's own links are left as they are, for link to overwrite.
    Slot& entry = m_slots[static_cast<size_t>(slot)];
    (entry.newer >= 0 ? m_slots[static_cast<size_t>(entry.newer)].older : m_newest) = entry.older;
    (entry.older >= 0 ? m_slots[static_cast<size_t>(entry.older)].newer : m_oldest) = entry.newer;
}

void CWordList::unchain(int slot)
{
    // Walks through pointers to the links, so a head slot and a mid-chain slot are removed the
    // same way. The slot must be in the chain of its stored hash.
    int* link = &bucket(m_slots[static_cast<size_t>(slot)].hash);
    while (*link != slot)
        link = &m_slots[static_cast<size_t>(*link)].chain;
    *link = m_slots[static_cast<size_t>(slot)].chain;
}

void CWordList::toFront(int slot)
{
    if (slot == m_newest)
        return;
    unlink(slot);
    link(slot);
}

CChangeAllList::CChangeAllList(int capacity)
    : m_capacity(effectiveCapacity(capacity))
{
}

void CChangeAllList::Add(const char* word, const char* replacement)
{
    if (word == nullptr || replacement == nullptr)
        return;
    try {
        Pair pair { word, replacement };
        // The pair is built before anything is dropped, so a failed allocation leaves the list as
        // it was. After that, a full list loses its least recently added or found pair.
        if (m_count >= m_capacity) {
            m_entries.pop_back();
            --m_count;
        }
        m_entries.push_front(std::move(pair));
        ++m_count;
    } catch (const std::bad_alloc&) {
    }
}

const char* CChangeAllList::Find(const char* word)
{
    if (word == nullptr)
        return nullptr;
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        // Case-sensitive comparison. A word added twice has its newest pair in front, so this
        // returns the latest replacement.
        if (it->word != word)
            continue;
        // splice moves the node without copying, so the returned pointer refers to the stored pair
        // until that pair is dropped.
        m_entries.splice(m_entries.begin(), m_entries, it);
        return m_entries.front().replacement.c_str();
    }
    return nullptr;
}
