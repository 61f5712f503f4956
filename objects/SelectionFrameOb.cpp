// The outline a dragged multiple selection shows: its members' outlines together.
#include "objects/SelectionFrameOb.h"

#include "objects/HyperTracker.h"
#include "platform/core/Arrays.h"

#include <algorithm>
#include <memory>
#include <vector>

int CSelectionFrameOb::GetRotatedPoints(POINT** out) const
{
    std::vector<POINT> points;
    for (INT_PTR i = 0; i < m_members.GetSize(); ++i) {
        POINT* raw = nullptr;
        const int count = static_cast<const CHyperOb*>(m_members.GetAt(i))->GetRotatedPoints(&raw);
        // Each member's array is taken over here, so it is freed after copying or when the member
        // has no points.
        std::unique_ptr<POINT[]> owned(raw);
        if (count <= 0)
            continue;
        // A break goes only between polylines: members with 4 and 5 points give 4 + 1 + 5 = 10
        // points.
        if (!points.empty())
            points.push_back({CHyperTracker::OutlineBreak, CHyperTracker::OutlineBreak});
        points.insert(points.end(), raw, raw + count);
    }
    *out = nullptr;
    // With no points, *out stays null and 0 is returned; otherwise the caller owns a new[] array.
    if (points.empty())
        return 0;
    *out = new POINT[points.size()];
    std::copy(points.begin(), points.end(), *out);
    return static_cast<int>(points.size());
}
