// Editing every object of a large page at once: Ctrl+A, then a nudge with an arrow key, Align,
// Group and Delete, each undone, on a grid of 10,000, 50,000 and 100,000 boxes. Each step should
// take time and memory in proportion to the page: the time and the undo step's memory per box stay
// the same over the sizes, and 50,000 boxes take well under a second. With the
// selection the docked Properties pane builds its rows (each box's editors made, compared and
// let go) and the format bar reads its values; properties_all makes every box's whole list of
// editors, which a value typed into a row no longer needs (edit_row_write_bench times that).
#include "View/MyView.h"
#include "bench/BenchStats.h"
#include "bench/View/PageDocument.h"
#include "bench/edit/SelectionGrid.h"
#include "objects/PropOb.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace {

class Steps {
public:
    // Runs the step and adds its time to its total; the first run keeps what the process grew by,
    // later ones reuse that memory.
    void Run(const std::string& name, const std::function<void()>& step)
    {
        const double resident = ResidentBytes();
        const auto start = std::chrono::steady_clock::now();
        step();
        m_ms[name] += Milliseconds(std::chrono::steady_clock::now() - start);
        m_bytes.emplace(name, ResidentBytes() - resident);
    }

    void Report(benchmark::State& state, int count) const
    {
        const double runs = static_cast<double>(state.iterations());
        for (const auto& [name, ms] : m_ms) {
            state.counters[name + "_ms"] = ms / runs;
            state.counters[name + "_ns_per_box"] = ms * 1e6 / runs / count;
        }
        for (const char* name : {"nudge", "align", "delete", "group", "properties", "properties_all"})
            state.counters[std::string(name) + "_bytes_per_box"] = m_bytes.at(name) / count;
    }

private:
    std::map<std::string, double> m_ms;
    std::map<std::string, double> m_bytes;
};

bool SameCount(CMyView& view, int count)
{
    return view.GetObjects().GetSize() == count;
}

// The properties the format bar's items show, each with the alternate it falls back to.
constexpr std::pair<UINT, int> kFormatProperties[] = {
    {CHyperFmtView::AlignmentId, CHyperFmtView::LayoutId},
    {CHyperFmtView::LineWidthId, CHyperFmtView::BorderWidthId},
    {CHyperFmtView::LineStyleId, CHyperFmtView::BorderWidthId},
    {CHyperFmtView::LineStyleId, CHyperFmtView::NoAlternate},
    {CHyperFmtView::ArrowheadId, CHyperFmtView::NoAlternate},
    {CHyperFmtView::HatchStyleId, CHyperFmtView::NoAlternate},
    {CHyperFmtView::ShadowStyleId, CHyperFmtView::NoAlternate},
    {CHyperFmtView::FontId, CHyperFmtView::NoAlternate},
    {CHyperFmtView::ForeColorId, CHyperFmtView::TextColorId},
    {CHyperFmtView::BackColorId, CHyperFmtView::NoAlternate},
};

void ReadFormatBar(CMyView& view)
{
    for (const auto& [id, alternate] : kFormatProperties)
        view.UpdateFromSelection(nullptr, [](const CHyperFmtView::HeldValue&, BOOL) { return 0; }, id, alternate,
                                 nullptr);
}

// What the docked Properties pane and the format bar do after Ctrl+A, and what the pane's first
// edit of a row adds; the lists live until both are measured, as the pane holds them.
void ShowSelection(Steps& steps, CMyView& view)
{
    CPropListArray lists;
    std::unique_ptr<BOOL[]> flags;
    steps.Run("properties", [&] { flags.reset(view.BuildSelectionPropertyLists(&lists)); });
    steps.Run("properties_all", [&] { lists.CompleteLists(); });
    steps.Run("format_bar", [&] { ReadFormatBar(view); });
}

void EditEverything(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    PageDocument document(1);
    CMyView& view = document.views[0];
    FillGrid(view, count);
    Steps steps;
    for (auto _ : state) {
        steps.Run("select_all", [&] { view.SelectAll(); });
        ShowSelection(steps, view);
        steps.Run("nudge", [&] { view.HandleKeyDown(VK_RIGHT, 1); });
        steps.Run("nudge_undo", [&] { view.Undo(); });
        view.SelectAll();
        steps.Run("align", [&] { view.AlignSelection(0, nullptr); });
        steps.Run("align_undo", [&] { view.Undo(); });
        view.SelectAll();
        steps.Run("group", [&] { view.GroupSelection(); });
        steps.Run("group_undo", [&] { view.Undo(); });
        view.SelectAll();
        steps.Run("delete", [&] { view.OnEditDelete(); });
        if (view.GetObjects().GetSize() != 0) {
            state.SkipWithError("Delete left objects on the page");
            return;
        }
        steps.Run("delete_undo", [&] { view.Undo(); });
        if (!SameCount(view, count)) {
            state.SkipWithError("Undo did not bring every object back");
            return;
        }
        view.ClearSelection(FALSE);
    }
    steps.Report(state, count);
    state.SetLabel("Ctrl+A with the Properties pane and the format bar, then nudge, Align, Group, Delete, each undone");
}
BENCHMARK(EditEverything)->Arg(10000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
