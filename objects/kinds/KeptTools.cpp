#include "objects/kinds/KeptTools.h"

#include "platform/gdi/GdiObject.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <tuple>
#include <unordered_map>

namespace {

// Enough for a page whose every shape has a colour of its own.
constexpr size_t kKept = 512;

// The tools of one kind by what made them; the oldest is replaced when all are taken.
template <typename Tool>
class Kept {
public:
    template <typename Make>
    Tool& Find(int style, int width, COLORREF colour, Make make)
    {
        const Key key{style, width, colour};
        // Shapes in a row often ask for the tool the last one asked for, or the one before it
        // where text boxes of one colour lie between shapes of their own.
        if (Holds(m_last, key))
            return *m_slots[m_last].tool;
        if (Holds(m_before, key)) {
            std::swap(m_last, m_before);
            return *m_slots[m_last].tool;
        }
        m_before = m_last;
        if (auto it = m_index.find(key); it != m_index.end()) {
            m_last = it->second;
            return *m_slots[m_last].tool;
        }
        Slot& slot = m_slots[m_next];
        if (slot.tool)
            m_index.erase(slot.key);
        slot = Slot{key, std::make_unique<Tool>()};
        make(*slot.tool);
        m_index.emplace(key, m_next);
        m_last = m_next;
        m_next = (m_next + 1) % kKept;
        return *slot.tool;
    }

private:
    using Key = std::tuple<int, int, COLORREF>;
    bool Holds(size_t slot, const Key& key) const { return m_slots[slot].tool && m_slots[slot].key == key; }

    struct Hash {
        size_t operator()(const Key& key) const
        {
            const auto [style, width, colour] = key;
            return std::hash<uint64_t>()((uint64_t(uint32_t(style)) * 0x9E3779B97F4A7C15ull) ^
                                         (uint64_t(uint32_t(width)) << 32) ^ colour);
        }
    };
    struct Slot {
        Key key;
        std::unique_ptr<Tool> tool;
    };
    std::array<Slot, kKept> m_slots;
    std::unordered_map<Key, size_t, Hash> m_index;
    size_t m_next = 0;
    size_t m_last = 0;    // the slot found last
    size_t m_before = 0;  // and the one found before it
};

}  // namespace

CPen& KeptPen(int style, int width, COLORREF colour)
{
    thread_local Kept<CPen> pens;
    return pens.Find(style, width, colour, [&](CPen& pen) { pen.CreatePen(style, width, colour); });
}

CBrush& KeptSolidBrush(COLORREF colour)
{
    thread_local Kept<CBrush> brushes;
    return brushes.Find(0, 0, colour, [&](CBrush& brush) { brush.CreateSolidBrush(colour); });
}
