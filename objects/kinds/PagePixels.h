// Drawing a picture on a DC's own pixels: the page points given are taken to the pixels where
// the DC shows them, and the DC draws 1:1 in pixels while this lives. A printer keeps its
// mapping of page units, and so does a DC that maps page units one to one already (the page
// at 100 %), whose points then stay as they are.
#pragma once

#include "platform/gdi/Dc.h"
#include "platform/ui/RectTracker.h"

#include <optional>

class CPagePixels {
public:
    CPagePixels(CDC* dc, POINT* points, int count)
    {
        if (dc->IsPrinting() || OneToOne(dc))
            return;
        dc->LPtoDP(points, count);
        m_scope.emplace(dc, nullptr);
    }
    CPagePixels(CDC* dc, CRect* rect) : CPagePixels(dc, reinterpret_cast<POINT*>(&rect->left), 2) {}

private:
    static bool OneToOne(CDC* dc)
    {
        constexpr LONG kFar = 1 << 16;
        POINT corners[2] = {{0, 0}, {kFar, kFar}};
        dc->LPtoDP(corners, 2);
        return corners[1].x - corners[0].x == kFar && corners[1].y - corners[0].y == kFar;
    }

    std::optional<CDevicePixelScope> m_scope;
};
