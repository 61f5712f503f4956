#include "platform/core/PointerIndex.h"

// Objects near each other in memory share a cache line of slots; where a 64 KiB block of them
// starts is scattered, so that evenly spaced objects don't pile up.
size_t CPointerIndex::SlotOf(const void* key) const
{
    const auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key));
    const uint64_t block = (bits >> 16) * 0x9E3779B97F4A7C15ull >> 32;
    return static_cast<size_t>((bits >> 4) ^ block) & (m_slots.size() - 1);
}

size_t CPointerIndex::Probe(const void* key) const
{
    size_t i = SlotOf(key);
    while (m_slots[i] != 0 && m_keys[m_slots[i] - 1] != key)
        i = (i + 1) & (m_slots.size() - 1);
    return i;
}

size_t CPointerIndex::Find(const void* key) const
{
    const uint32_t slot = m_slots[Probe(key)];
    return slot == 0 ? None : slot - 1;
}

void CPointerIndex::Reserve(size_t more)
{
    const size_t keys = m_keys.size() + more;
    m_keys.reserve(keys);
    size_t slots = m_slots.size();
    while (2 * keys > slots)
        slots *= 2;
    if (slots != m_slots.size())
        Rehash(slots);
}

// The table grows first when the key would make it more than half full.
size_t CPointerIndex::Add(const void* key)
{
    if (2 * (m_keys.size() + 1) > m_slots.size())
        Rehash(m_slots.size() * 2);
    m_keys.push_back(key);
    m_slots[Probe(key)] = static_cast<uint32_t>(m_keys.size());
    return m_keys.size() - 1;
}

void CPointerIndex::Rehash(size_t slots)
{
    m_slots.assign(slots, 0);
    for (size_t index = 0; index < m_keys.size(); ++index)
        m_slots[Probe(m_keys[index])] = static_cast<uint32_t>(index + 1);
}
