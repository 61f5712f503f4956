#include "objects/kinds/KeptTools.h"

#include "platform/gdi/GdiObject.h"

#include <array>
#include <memory>

namespace {

constexpr size_t kKept = 32;

// The tools of one kind by what made them; the oldest is replaced when all are taken.
template <typename Tool>
class Kept {
public:
    template <typename Make>
    Tool& Find(int style, int width, COLORREF colour, Make make)
    {
        for (Slot& slot : m_slots)
            if (slot.tool && slot.style == style && slot.width == width && slot.colour == colour)
                return *slot.tool;
        Slot& slot = m_slots[m_next];
        m_next = (m_next + 1) % kKept;
        slot = Slot{style, width, colour, std::make_unique<Tool>()};
        make(*slot.tool);
        return *slot.tool;
    }

private:
    struct Slot {
        int style = 0;
        int width = 0;
        COLORREF colour = 0;
        std::unique_ptr<Tool> tool;
    };
    std::array<Slot, kKept> m_slots;
    size_t m_next = 0;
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
