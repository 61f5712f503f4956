// CMap: a chained hash table with the framework's members. Iteration runs bucket by
// bucket, newest entry first within a bucket, so a stored map keeps a stable order.
#pragma once

#include "platform/core/Array.h"
#include "platform/core/Position.h"

#include <concepts>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

inline UINT HashKey(LPCTSTR key)
{
    UINT nHash = 0;
    // Multiplies by 33 and adds each character as a signed value, so bytes above 127 subtract:
    // "ab" gives 97, then 97*33+98 = 3299.
    while (*key != '\0')
        nHash = (nHash << 5) + nHash + static_cast<UINT>(static_cast<int>(static_cast<signed char>(*key++)));
    return nHash;
}

inline UINT HashKey(const CString& key) { return HashKey(static_cast<LPCTSTR>(key)); }

template <class ARG_KEY>
    requires std::integral<ARG_KEY> || std::is_enum_v<ARG_KEY> || std::is_pointer_v<ARG_KEY>
UINT HashKey(ARG_KEY key)
{
    if constexpr (std::is_pointer_v<ARG_KEY>)
        return static_cast<UINT>(reinterpret_cast<uintptr_t>(key) >> 4);
    else
        return static_cast<UINT>(static_cast<uintptr_t>(key) >> 4);
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject {
    // Each entry keeps its bucket number so that GetNextAssoc can continue from the next bucket
    // once the chain ends.
    struct CAssoc {
        CAssoc* pNext;
        UINT nBucket;
        KEY key;
        VALUE value;
    };

public:
    // A block size of zero or less falls back to 10 entries per block.
    explicit CMap(int nBlockSize = 10) : m_nBlockSize(nBlockSize > 0 ? nBlockSize : 10) { }
    ~CMap() override { RemoveAll(); }
    // Copying is deleted because the table and free list point into blocks that this map owns.
    CMap(const CMap&) = delete;
    CMap& operator=(const CMap&) = delete;

    int GetCount() const { return m_nCount; }
    int GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }
    UINT GetHashTableSize() const { return m_nHashTableSize; }

    // Only while the map is empty.
    void InitHashTable(UINT nHashSize, BOOL = TRUE)
    {
        // Otherwise the call is ignored; the table is only discarded here, and operator[] builds
        // it at the new size on the next insert.
        if (m_nCount == 0 && nHashSize > 0) {
            m_table.clear();
            m_nHashTableSize = nHashSize;
        }
    }

    BOOL Lookup(ARG_KEY key, VALUE& rValue) const
    {
        const CAssoc* pAssoc = Find(key);
        if (pAssoc == nullptr)
            return FALSE;
        rValue = pAssoc->value;
        return TRUE;
    }
    VALUE& operator[](ARG_KEY key)
    {
        if (CAssoc* pAssoc = Find(key))
            return pAssoc->value;
        // The table is allocated on the first insert, so an empty map holds no buckets.
        if (m_table.empty())
            m_table.assign(m_nHashTableSize, nullptr);
        const UINT nBucket = HashKey(key) % m_nHashTableSize;
        // The new entry goes to the head of its bucket, which is why iteration shows the newest
        // entry of a bucket first.
        m_table[nBucket] = NewAssoc(CAssoc{m_table[nBucket], nBucket, KEY(key), VALUE{}});
        ++m_nCount;
        return m_table[nBucket]->value;
    }
    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }
    // A missing key leaves the map unchanged and returns FALSE.
    BOOL RemoveKey(ARG_KEY key)
    {
        if (m_table.empty())
            return FALSE;
        // Walking a pointer to each link lets the same step unlink the bucket head and an entry
        // inside the chain.
        for (CAssoc** ppAssoc = &m_table[HashKey(key) % m_nHashTableSize]; *ppAssoc != nullptr;
             ppAssoc = &(*ppAssoc)->pNext) {
            if ((*ppAssoc)->key == key) {
                CAssoc* pAssoc = *ppAssoc;
                *ppAssoc = pAssoc->pNext;
                // FreeAssoc lowers the count and releases every block once the map is empty.
                FreeAssoc(pAssoc);
                return TRUE;
            }
        }
        return FALSE;
    }
    void RemoveAll()
    {
        // Entries are destroyed in place rather than put back on the free list, since all their
        // blocks are dropped together just after.
        for (CAssoc* pHead : m_table) {
            while (pHead != nullptr) {
                CAssoc* pNext = pHead->pNext;
                pHead->~CAssoc();
                pHead = pNext;
            }
        }
        m_table.clear();
        m_nCount = 0;
        m_blocks.clear();
        m_pFreeList = nullptr;
    }

    POSITION GetStartPosition() const { return ToPosition(FirstFrom(0)); }
    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const
    {
        // A null position, such as the one returned after the last entry, throws.
        if (rNextPosition == nullptr)
            AfxThrowInvalidArgException();
        const CAssoc* pAssoc = reinterpret_cast<const CAssoc*>(rNextPosition);
        rKey = pAssoc->key;
        rValue = pAssoc->value;
        // The next position is the next entry in the chain or else the head of the next non-empty
        // bucket; null marks the end. Removing entries invalidates positions already handed out.
        rNextPosition = ToPosition(pAssoc->pNext != nullptr ? pAssoc->pNext : FirstFrom(pAssoc->nBucket + 1));
    }

    // The entry count (WriteCount form), then key and value of each entry.
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar.WriteCount(static_cast<DWORD>(m_nCount));
            // Entries are written in iteration order, bucket by bucket.
            for (CAssoc* pHead : m_table) {
                for (CAssoc* pAssoc = pHead; pAssoc != nullptr; pAssoc = pAssoc->pNext) {
                    SerializeElements(ar, &pAssoc->key, 1);
                    SerializeElements(ar, &pAssoc->value, 1);
                }
            }
            return;
        }
        DWORD nNewCount = ar.ReadCount();
        ar.CheckAvailable(nNewCount);
        while (nNewCount-- > 0) {
            KEY newKey{};
            VALUE newValue{};
            SerializeElements(ar, &newKey, 1);
            SerializeElements(ar, &newValue, 1);
            // Loading goes through SetAt, so a key that appears twice keeps its last value, and
            // loading into a non-empty map merges into it.
            SetAt(newKey, newValue);
        }
    }

private:
    // Entries come from blocks, as the framework's maps took them: entries made one after another
    // lie side by side, and a look-up over a large map reads fewer scattered lines. The blocks go
    // back when the map is empty again.
    union CSlot {
        // A free slot uses the link member; a live slot holds an entry whose lifetime NewAssoc and
        // FreeAssoc manage by hand, which is why the destructor is empty.
        CSlot() : pNextFree(nullptr) { }
        ~CSlot() { }
        CSlot* pNextFree;
        CAssoc assoc;
    };

    CAssoc* NewAssoc(CAssoc&& made)
    {
        if (m_pFreeList == nullptr) {
            m_blocks.push_back(std::make_unique<CSlot[]>(static_cast<size_t>(m_nBlockSize)));
            CSlot* block = m_blocks.back().get();
            // Slots are linked from last to first, so the free list hands out a new block in
            // address order.
            for (int i = m_nBlockSize - 1; i >= 0; --i) {
                block[i].pNextFree = m_pFreeList;
                m_pFreeList = &block[i];
            }
        }
        CSlot* pSlot = m_pFreeList;
        m_pFreeList = pSlot->pNextFree;
        // Placement new builds the entry in the slot's storage; no further heap allocation is made
        // per entry.
        return new (&pSlot->assoc) CAssoc(std::move(made));
    }
    void FreeAssoc(CAssoc* pAssoc)
    {
        pAssoc->~CAssoc();
        // The entry sits at the start of the union, so its address is the slot's address.
        auto* pSlot = reinterpret_cast<CSlot*>(pAssoc);
        pSlot->pNextFree = m_pFreeList;
        m_pFreeList = pSlot;
        // Once the last entry goes, all blocks are freed and the free list is cleared with them,
        // so no link is left pointing into freed memory.
        if (--m_nCount == 0) {
            m_blocks.clear();
            m_pFreeList = nullptr;
        }
    }

    static POSITION ToPosition(const CAssoc* pAssoc)
    {
        return reinterpret_cast<POSITION>(const_cast<CAssoc*>(pAssoc));
    }
    const CAssoc* FirstFrom(UINT nBucket) const
    {
        for (; nBucket < m_table.size(); ++nBucket)
            if (m_table[nBucket] != nullptr)
                return m_table[nBucket];
        return nullptr;
    }
    CAssoc* Find(ARG_KEY key) const
    {
        if (m_table.empty())
            return nullptr;
        for (CAssoc* pAssoc = m_table[HashKey(key) % m_nHashTableSize]; pAssoc != nullptr; pAssoc = pAssoc->pNext)
            if (pAssoc->key == key)
                return pAssoc;
        return nullptr;
    }

    // One chain head per bucket; empty until the first insert.
    std::vector<CAssoc*> m_table;
    // The divisor for bucket selection, kept apart from m_table so InitHashTable can set it before
    // the table exists.
    UINT m_nHashTableSize = 17;
    int m_nCount = 0;
    int m_nBlockSize;
    std::vector<std::unique_ptr<CSlot[]>> m_blocks;
    CSlot* m_pFreeList = nullptr;
};
