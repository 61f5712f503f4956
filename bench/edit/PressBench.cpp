// Pressing on one object of a page of 10,000 objects until its selection is drawn: the press
// (hit test, the old selection cleared, the new one made) and the repaint of the areas of the
// old and the new selection's handles. A frame should take well under 16 ms; the whole page's
// repaint is printed beside it for comparison.
#include "bench/View/PageScreen.h"
#include "bench/edit/BorderGrid.h"
#include "View/MyView.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiObject.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace {

struct Page {
    Page()
    {
        view.CreatePageObject();
        AddBorderGrid(view);
        // The press ends at the selection: no drag follows.
        view.m_allowMove = FALSE;
        view.m_allowResize = FALSE;
    }
    CRect HandleArea(int index)
    {
        CRect area;
        view.GetObjectAtIndex(index)->GetRect(&area, nullptr);
        area.InflateRect(kHandleMargin, kHandleMargin);
        return area;
    }
    // As the window's paint does: the update region is the old and the new selection's areas,
    // each filled with white before the view draws.
    void Repaint(const CRect& before, const CRect& after)
    {
        CDC* dc = screen.DC();
        const int saved = dc->SaveDC();
        CRgn region, second;
        region.CreateRectRgnIndirect(&before);
        second.CreateRectRgnIndirect(&after);
        region.CombineRgn(&region, &second, RGN_OR);
        dc->SelectClipRgn(&region);
        dc->FillSolidRect(&before, RGB(255, 255, 255));
        dc->FillSolidRect(&after, RGB(255, 255, 255));
        view.OnPrepareDC(dc, nullptr);
        view.OnDraw(dc);
        dc->RestoreDC(saved);
    }
    CMyView view;
    PageScreen screen{kPageWidth, kPageHeight};
};

double SinceMs(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Presses on objects spread over the page, each press moving the selection from the last one.
void PressSelectsAndDraws(benchmark::State& state)
{
    Page page;
    int pressed = 0;
    int64_t step = 0;
    for (auto _ : state) {
        const int next = int((step++ * 7919) % kObjects);
        page.view.OnLButtonDown(0, page.HandleArea(next).CenterPoint());
        page.Repaint(page.HandleArea(pressed), page.HandleArea(next));
        if (page.view.GetCurrentIndex() != next) {
            state.SkipWithError("the press did not select the object under it");
            break;
        }
        pressed = next;
    }
    const auto start = std::chrono::steady_clock::now();
    page.screen.Paint(page.view);
    state.counters["page_redraw_ms"] = SinceMs(start);
    state.SetLabel("press to drawn selection, 10,000 objects");
}
BENCHMARK(PressSelectsAndDraws)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
