// Indices given to pointers in the order they come, found again without a walk or a chain of
// nodes. The keys are kept in order and the slots hold only indices, a quarter of the size pointer
// slots would take, so a table of tens of thousands stays in the cache; growing re-inserts the
// keys in order without reading the old slots.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CPointerIndex {
public:
    static constexpr size_t None = SIZE_MAX;

    CPointerIndex() = default;
    // Each pointer of the range given its place in it; one that comes twice is found at its last.
    template <typename Pointer>
    CPointerIndex(const Pointer* first, size_t count)
    {
        Reserve(count);
        for (size_t i = 0; i < count; ++i)
            Add(first[i]);
    }

    size_t Count() const { return m_keys.size(); }
    bool Contains(const void* key) const { return Find(key) != None; }
    // The index the key was last given, or None.
    size_t Find(const void* key) const;
    // Makes room for this many more keys at once, instead of growing step by step on the way.
    void Reserve(size_t more);
    // Gives the key the next index; a key given one before is found at the new one from now on.
    size_t Add(const void* key);

private:
    size_t SlotOf(const void* key) const;
    // The slot that holds the key or, when none does, the empty one where it goes.
    size_t Probe(const void* key) const;
    void Rehash(size_t slots);

    std::vector<const void*> m_keys;
    // An index plus one; 0 is an empty slot.
    std::vector<uint32_t> m_slots = std::vector<uint32_t>(64);
};
