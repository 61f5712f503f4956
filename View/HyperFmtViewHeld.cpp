// What the update handlers of the format bar read of the selection: each property's values,
// read in one pass over the targets and kept until the selection, its objects or the page
// change, so that a large selection costs one pass per property and not one per bar item.
#include "View/HyperFmtView.h"

#include "objects/PropColor.h"

#include <cstring>
#include <memory>

namespace {

bool SameValue(const CHyperFmtView::HeldValue& a, const CHyperFmtView::HeldValue& b)
{
    return a.intValue == b.intValue && a.longValue == b.longValue && std::memcmp(&a.font, &b.font, sizeof a.font) == 0;
}

// The font a font property's object holds; a font that is the same as the last one read needs
// no reading from its text form.
const LOGFONT* RawFontOf(const CPropOb* property)
{
    const auto* font = dynamic_cast<const CPropFont*>(property);
    return font && font->m_field ? &font->m_field->GetLogFont() : nullptr;
}

} // namespace

CHyperFmtView::HeldStamp CHyperFmtView::GetHeldStamp() const
{
    HeldStamp stamp{GetObjectChanges(), m_selection.GetSize(), m_currentIndex, 0, m_useObjectDefaults};
    for (INT_PTR i = 0; i < m_selection.GetSize(); ++i)
        stamp.objects = stamp.objects * 1000003u ^ reinterpret_cast<size_t>(m_selection.GetAt(i));
    return stamp;
}

const std::vector<CHyperFmtView::HeldValue>& CHyperFmtView::GetHeldValues(UINT id, int alternate)
{
    const HeldStamp stamp = GetHeldStamp();
    if (stamp != m_heldStamp) {
        m_heldValues.clear();
        m_heldStamp = stamp;
    }
    const auto [entry, added] = m_heldValues.try_emplace({id, alternate});
    if (added)
        entry->second = ReadHeldValues(id, alternate);
    return entry->second;
}

std::vector<CHyperFmtView::HeldValue> CHyperFmtView::ReadHeldValues(UINT id, int alternate)
{
    std::vector<HeldValue> values;
    LOGFONT lastFont{};
    for (CHyperBaseOb* target : GetTargets()) {
        const std::unique_ptr<CPropOb> property{FindProperty(target, id, alternate)};
        if (!property) {
            if (!values.empty())
                break;
            continue;
        }
        const LOGFONT* raw = id == FontId ? RawFontOf(property.get()) : nullptr;
        if (raw && !values.empty() && std::memcmp(raw, &lastFont, sizeof lastFont) == 0)
            continue;
        if (raw)
            lastFont = *raw;
        HeldValue value;
        property->GetIntValue(&value.intValue);
        property->GetLongValue(&value.longValue);
        if (id == FontId)
            value.font = FontOf(property.get());
        if (values.empty() || !SameValue(value, values.back()))
            values.push_back(value);
    }
    return values;
}
