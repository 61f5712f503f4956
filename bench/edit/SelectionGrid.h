// The page the selection benchmarks edit all at once: a grid of boxes named as the Rectangle tool
// names them, 250 to a line, on a page large enough to nudge them; and what the process holds.
#pragma once

#include "View/MyView.h"
#include "objects/HyperViewOb.h"
#include "objects/kinds/BorderGen.h"

#include <unistd.h>

#include <fstream>

inline void FillGrid(CMyView& view, int count)
{
    constexpr int columns = 250, cell = 12;
    const int rows = (count + columns - 1) / columns;
    CHyperViewOb* page = view.GetPageObject();
    page->SetScrollBars(3);
    page->SetScrollWidth((columns + 2) * cell);
    page->SetScrollHeight((rows + 2) * cell);
    for (int i = 0; i < count; ++i) {
        const int x = (1 + i % columns) * cell, y = (1 + i / columns) * cell;
        const CRect rect(x, y, x + cell - 3, y + cell - 3);
        auto* box = new CBorderGen;
        box->Init(&view, &rect, TRUE);
        box->Code.Format("Rectangle%d", i + 1);
        view.GetObjects().Add(box);
    }
}

// What the process holds in memory, as the system counts it from outside.
inline double ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}
