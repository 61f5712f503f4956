// The page the editing benchmarks press and drag on: 10,000 small framed boxes in a grid on a
// full-HD page.
#pragma once

#include "View/MyView.h"
#include "objects/kinds/BorderGen.h"

constexpr int kObjects = 10000;
constexpr int kPageWidth = 1920;
constexpr int kPageHeight = 1080;
// Handles stand outside the rectangle; a repaint covers them too.
constexpr int kHandleMargin = 8;

inline void AddBorderGrid(CMyView& view)
{
    constexpr int columns = 125, cell = 15;
    for (int i = 0; i < kObjects; ++i) {
        const int x = (i % columns) * cell, y = (i / columns) * cell;
        const CRect rect(x, y, x + cell - 3, y + cell - 3);
        auto* border = new CBorderGen;
        border->Init(&view, &rect, TRUE);
        view.GetObjects().Add(border);
    }
}
