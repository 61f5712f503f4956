// A page of rectangles as the Rectangle or the Border tool makes them, each with a fill and a one-pixel
// outline, spread over a full-HD page in a fixed pseudo-random order.
#pragma once

#include "View/MyView.h"
#include "objects/SnapPointSet.h"
#include "objects/kinds/BorderGen.h"

#include <vector>

namespace pageboxes {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

struct Box {
    RECT rect;
    COLORREF fill;
    COLORREF outline;
};

// Boxes of 8 to 100 pixels a side spread over the page, in a fixed pseudo-random order.
inline std::vector<Box> MakeBoxes(int count)
{
    std::vector<Box> boxes;
    boxes.reserve(static_cast<size_t>(count));
    uint32_t seed = 12345;
    auto next = [&seed](int range) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(range));
    };
    for (int i = 0; i < count; ++i) {
        const int w = 8 + next(93), h = 8 + next(93);
        const int x = next(kWidth - w), y = next(kHeight - h);
        boxes.push_back({{x, y, x + w, y + h}, RGB(next(256), next(256), next(256)), RGB(next(128), 0, next(128))});
    }
    return boxes;
}

// The two tools that draw boxes: the Rectangle tool's generator kind, and the Border tool's
// object kind, which stores its snap points in each box's record. The Border tool's boxes whose
// points were all taken away store an empty list of their own; another program that writes such
// boxes numbers the empty list from 0.
enum class BoxTool { Rectangle, Border, BorderWithoutPoints, ForeignWithoutPoints };

inline const char* ToolName(BoxTool tool)
{
    static constexpr const char* names[] = {"Rectangle", "Border", "Pointless", "Foreign"};
    return names[static_cast<int>(tool)];
}

// A page view holding rectangles as the tool inserts and names them, the first box at the bottom.
inline void FillView(CMyView& view, const std::vector<Box>& boxes, BoxTool tool = BoxTool::Rectangle)
{
    for (auto it = boxes.rbegin(); it != boxes.rend(); ++it) {
        const Box& box = *it;
        CBorderOb* border = tool == BoxTool::Rectangle ? new CBorderGen : new CBorderOb;
        border->Init(&view, &box.rect, TRUE);
        border->SetBackColor(box.fill);
        border->SetForeColor(box.outline);
        border->Code.Format("%s%d", ToolName(tool), static_cast<int>(boxes.rend() - it));
        if (tool == BoxTool::BorderWithoutPoints || tool == BoxTool::ForeignWithoutPoints)
            border->GetSnapPoints(TRUE)->SetPositionMask(0);
        if (tool == BoxTool::ForeignWithoutPoints)
            border->GetSnapPoints(TRUE)->GetList().m_nextId = 0;
        view.GetObjects().Add(border);
    }
}

} // namespace pageboxes
