// Private to platform/gdi: owned objects found by their handle, which is the object's address.
// Every drawing call looks its handles up, so the slots are one flat array probed in a line:
// a look-up reads one or two cache lines and never follows a chain of nodes.
// Look-ups take no lock: changes (one writer at a time, which the owner ensures) bump a sequence
// around themselves and a look-up that saw one under way probes again. Slot arrays outgrown stay
// allocated, so a look-up still probing one reads owned memory; together they are smaller than
// the array in use.
#pragma once

#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

namespace gdi {

template <typename Handle, typename T>
class HandleMap {
public:
    HandleMap() = default;
    ~HandleMap()
    {
        if (!m_owned.empty())
            for (size_t i = 0; i < Current().size; ++i)
                delete Current().Get(i);
    }
    HandleMap(const HandleMap&) = delete;
    HandleMap& operator=(const HandleMap&) = delete;

    static Handle HandleOf(const T* item) { return reinterpret_cast<Handle>(const_cast<T*>(item)); }

    // Safe beside a writer on another thread.
    T* Find(Handle h) const
    {
        if (!h)
            return nullptr;
        for (;;) {
            const uint64_t before = m_sequence.load(std::memory_order_acquire);
            if (before & 1) {
                std::this_thread::yield();  // the writer may be waiting for this very core
                continue;
            }
            // The size first: slots only grow, and a size seen comes with its slots or larger ones.
            const size_t size = m_size.load(std::memory_order_acquire);
            T* found = size ? Probe(m_at.load(std::memory_order_acquire), size, h) : nullptr;
            if (m_sequence.load(std::memory_order_relaxed) == before)
                return found;
        }
    }

    // Takes the item in; one already there under the same handle cannot be, as it owns the address.
    Handle Add(std::unique_ptr<T> item)
    {
        Change change(m_sequence);
        if ((m_count + 1) * 4 > Capacity() * 3)
            Grow();
        const Handle h = HandleOf(item.get());
        Slots& array = Current();
        size_t i = array.Home(h);
        while (array.Get(i))
            i = array.Next(i);
        array.Set(i, item.release());
        ++m_count;
        return h;
    }

    // Hands the item back to the caller; null when the handle is unknown.
    std::unique_ptr<T> Take(Handle h)
    {
        if (!h || m_count == 0)
            return nullptr;
        Slots& array = Current();
        size_t i = array.Home(h);
        while (array.Get(i) && HandleOf(array.Get(i)) != h)
            i = array.Next(i);
        if (!array.Get(i))
            return nullptr;
        Change change(m_sequence);
        std::unique_ptr<T> item(array.Get(i));
        array.Set(i, nullptr);
        --m_count;
        CloseGap(array, i);
        return item;
    }

    size_t Size() const { return m_count; }

private:
    struct Slots {
        explicit Slots(size_t n) : size(n), at(new std::atomic<T*>[n]) {}
        size_t size;
        std::unique_ptr<std::atomic<T*>[]> at;

        size_t Home(Handle h) const { return HomeIn(size, h); }
        size_t Next(size_t i) const { return (i + 1) & (size - 1); }
        // A look-up that read a slot a change wrote also sees the change's sequence when it checks.
        T* Get(size_t i) const { return at[i].load(std::memory_order_acquire); }
        void Set(size_t i, T* item) { at[i].store(item, std::memory_order_release); }
    };

    // Marks a change under way for the look-ups that overlap it.
    class Change {
    public:
        explicit Change(std::atomic<uint64_t>& sequence) : m_sequence(sequence)
        {
            m_sequence.fetch_add(1, std::memory_order_acq_rel);  // no store of the change comes before it
        }
        ~Change() { m_sequence.fetch_add(1, std::memory_order_release); }
        Change(const Change&) = delete;
        Change& operator=(const Change&) = delete;

    private:
        std::atomic<uint64_t>& m_sequence;
    };

    // The slot where the handle's probe line starts among size slots, a power of two.
    static size_t HomeIn(size_t size, Handle h)
    {
        // Objects are at least 16 bytes apart: the low bits say nothing, the product mixes the rest.
        const uint64_t key = uint64_t(reinterpret_cast<uintptr_t>(h)) >> 4;
        return size_t((key * 0x9E3779B97F4A7C15ull) >> (64 - std::countr_zero(size)));
    }

    // At most one pass over the slots: a look-up that overlapped a change may see them torn.
    static T* Probe(const std::atomic<T*>* at, size_t size, Handle h)
    {
        size_t i = HomeIn(size, h);
        for (size_t n = 0; n < size; ++n, i = (i + 1) & (size - 1)) {
            T* item = at[i].load(std::memory_order_acquire);
            if (!item || HandleOf(item) == h)
                return item;
        }
        return nullptr;
    }

    size_t Capacity() const { return m_owned.empty() ? 0 : m_owned.back()->size; }
    Slots& Current() { return *m_owned.back(); }

    // Moves later items of the probe line back into the emptied slot, so no look-up stops short.
    static void CloseGap(Slots& array, size_t gap)
    {
        for (size_t i = array.Next(gap); array.Get(i); i = array.Next(i)) {
            const size_t home = array.Home(HandleOf(array.Get(i)));
            const bool reachesGap = ((i - home) & (array.size - 1)) >= ((i - gap) & (array.size - 1));
            if (reachesGap) {
                array.Set(gap, array.Get(i));
                array.Set(i, nullptr);
                gap = i;
            }
        }
    }

    void Grow()
    {
        auto grown = std::make_unique<Slots>(m_owned.empty() ? 64 : Capacity() * 2);
        for (size_t i = 0; i < grown->size; ++i)
            grown->Set(i, nullptr);
        if (!m_owned.empty()) {
            const Slots& old = Current();
            for (size_t k = 0; k < old.size; ++k) {
                T* item = old.Get(k);
                if (!item)
                    continue;
                size_t i = grown->Home(HandleOf(item));
                while (grown->Get(i))
                    i = grown->Next(i);
                grown->Set(i, item);
            }
        }
        m_at.store(grown->at.get(), std::memory_order_release);
        m_size.store(grown->size, std::memory_order_release);
        m_owned.push_back(std::move(grown));
    }

    // The slots in use, read by look-ups without going through their owner.
    std::atomic<const std::atomic<T*>*> m_at{nullptr};
    std::atomic<size_t> m_size{0};
    std::atomic<uint64_t> m_sequence{0};
    std::vector<std::unique_ptr<Slots>> m_owned;  // the last is in use
    size_t m_count = 0;
};

}  // namespace gdi
