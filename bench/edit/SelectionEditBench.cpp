// Editing every object of a large page at once: Ctrl+A, then a nudge with an arrow key, Align Left and Bottom,
// Group and Delete, each undone, on a grid of 10,000, 50,000 and 100,000 boxes. Each step should
// take time and memory in proportion to the page: the time and the undo step's memory per box stay
// the same over the sizes, and 50,000 boxes take well under a second. With the
// selection the docked Properties pane builds its rows (each box's editors made, compared and
// let go) and the format bar reads its values; properties_all makes every box's whole list of
// editors, which a value typed into a row no longer needs (edit_row_write_bench times that).
// The same steps on a page where one object in ten is a line and one a connector, joined to the
// boxes around them, and a drag of the whole selection with the mouse: the ends follow and the
// connectors are routed again at each step, which should cost in proportion to what moves, not
// to the lines times the objects.
#include "View/MyView.h"
#include "bench/BenchStats.h"
#include "bench/View/PageDocument.h"
#include "bench/edit/ConnectedPage.h"
#include "bench/edit/SelectionGrid.h"
#include "objects/PropOb.h"
#include "platform/ui/TestHook.h"
#include "platform/ui/WinApp.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

double ProcessorMilliseconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

class Steps {
public:
    // Runs the step and keeps its time; the first run keeps what the process grew by, later ones
    // reuse that memory.
    void Run(const std::string& name, const std::function<void()>& step)
    {
        const double resident = ResidentBytes();
        const double cpu = ProcessorMilliseconds();
        const auto start = std::chrono::steady_clock::now();
        step();
        m_ms[name].push_back(Milliseconds(std::chrono::steady_clock::now() - start));
        m_cpuMs[name].push_back(ProcessorMilliseconds() - cpu);
        m_bytes.emplace(name, ResidentBytes() - resident);
    }

    // The median of the runs: on a shared machine one run of a step can take twice its time.
    void Report(benchmark::State& state, int count) const
    {
        for (const auto& [name, ms] : m_ms) {
            const double median = Median(ms);
            state.counters[name + "_ms"] = median;
            state.counters[name + "_ns_per_box"] = median * 1e6 / count;
            state.counters[name + "_cpu_ms"] = Median(m_cpuMs.at(name));
        }
        for (const char* name :
             {"nudge", "align_left", "align_bottom", "delete", "group", "properties", "properties_all"})
            if (m_bytes.contains(name))
                state.counters[std::string(name) + "_bytes_per_box"] = m_bytes.at(name) / count;
    }

private:
    std::map<std::string, std::vector<double>> m_ms;
    // The processor time of the step: on a busy machine the time that passed says little.
    std::map<std::string, std::vector<double>> m_cpuMs;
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

// Ctrl+A and each step on the whole page, then its undo; Align Bottom brings every row into one.
// FALSE, with the error set, when a step lost objects.
bool EditSteps(benchmark::State& state, CMyView& view, int count, Steps& steps, bool showSelection)
{
    steps.Run("select_all", [&] { view.SelectAll(); });
    if (showSelection)
        ShowSelection(steps, view);
    steps.Run("nudge", [&] { view.HandleKeyDown(VK_RIGHT, 1); });
    steps.Run("nudge_undo", [&] { view.Undo(); });
    view.SelectAll();
    steps.Run("align_left", [&] { view.AlignSelection(1, nullptr); });
    steps.Run("align_left_undo", [&] { view.Undo(); });
    view.SelectAll();
    // On a tall page the rows' followers crowd the points of the boxes they land on, and the
    // connectors left with a free end go in the turn the program takes before the next key: that
    // deletion is Align Bottom's, not its undo's.
    steps.Run("align_bottom", [&] {
        view.AlignSelection(0, nullptr);
        view.OnDeleteObjectMessage(0, 0);
    });
    steps.Run("align_bottom_undo", [&] { view.Undo(); });
    view.SelectAll();
    steps.Run("group", [&] { view.GroupSelection(); });
    steps.Run("group_undo", [&] { view.Undo(); });
    view.SelectAll();
    steps.Run("delete", [&] { view.OnEditDelete(); });
    if (view.GetObjects().GetSize() != 0) {
        state.SkipWithError("Delete left objects on the page");
        return false;
    }
    steps.Run("delete_undo", [&] { view.Undo(); });
    if (!SameCount(view, count)) {
        state.SkipWithError("Undo did not bring every object back");
        return false;
    }
    view.ClearSelection(FALSE);
    return true;
}

void EditEverything(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    PageDocument document(1);
    CMyView& view = document.views[0];
    FillGrid(view, count);
    Steps steps;
    for (auto _ : state)
        if (!EditSteps(state, view, count, steps, true))
            return;
    steps.Report(state, count);
    state.SetLabel("Ctrl+A with the Properties pane and the format bar, then nudge, Align Left and Bottom, Group,"
                   " Delete, each undone");
}
BENCHMARK(EditEverything)->Arg(10000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

// A page view in a window of its own, so that a drag reaches it as the window system delivers
// the mouse: through the view's own press, its tracker's loop and the release.
class WindowedView {
public:
    WindowedView() : m_view(new CMyView)
    {
        m_document.m_bAutoDelete = FALSE;
        m_document.AddView(m_view);
        m_view->CreatePageObject();
        m_view->SetEditMode(TRUE);
        const CRect area(0, 0, 800, 600);
        m_frame.CreateEx(0, AfxRegisterWndClass(0), "", WS_OVERLAPPEDWINDOW, area, nullptr, 0);
        // The window's end deletes the view, as it does in the program.
        m_view->Create(nullptr, "", WS_CHILD | WS_VISIBLE, area, &m_frame, 1);
        m_frame.ShowWindow(SW_SHOW);
        UiTestHook::PumpPending();
    }
    ~WindowedView() { m_frame.DestroyWindow(); }
    WindowedView(const WindowedView&) = delete;
    WindowedView& operator=(const WindowedView&) = delete;

    CMyView& View() { return *m_view; }

    // Presses at the page point, moves right in a few steps and lets go.
    void Drag(POINT from, int dx)
    {
        CPoint at = from;
        m_view->LogicalToDevice(&at, nullptr);
        constexpr int kMoves = 4;
        Post(WM_LBUTTONDOWN, at, MK_LBUTTON);
        for (int i = 1; i <= kMoves; ++i)
            Post(WM_MOUSEMOVE, {at.x + dx * i / kMoves, at.y}, MK_LBUTTON);
        Post(WM_LBUTTONUP, {at.x + dx, at.y}, 0);
        UiTestHook::PumpPending();
    }

private:
    void Post(UINT message, POINT at, UINT keys)
    {
        ::PostMessage(m_view->m_hWnd, message, keys, MAKELPARAM(static_cast<WORD>(at.x), static_cast<WORD>(at.y)));
    }

    CHyperRunDoc m_document;
    CWnd m_frame;
    CMyView* m_view;
};

bool DragSteps(benchmark::State& state, WindowedView& window, Steps& steps)
{
    CMyView& view = window.View();
    view.SelectAll();
    CRect first;
    view.GetObjectAtIndex(0)->GetRect(&first, nullptr);
    steps.Run("drag", [&] { window.Drag(first.CenterPoint(), 5); });
    CRect dragged;
    view.GetObjectAtIndex(0)->GetRect(&dragged, nullptr);
    // The frame lands on the grid: the drag moved it if the box is elsewhere.
    if (dragged == first) {
        state.SkipWithError("The drag did not move the selection");
        return false;
    }
    steps.Run("drag_undo", [&] { view.Undo(); });
    CRect back;
    view.GetObjectAtIndex(0)->GetRect(&back, nullptr);
    if (back != first) {
        state.SkipWithError("Undo did not put the dragged selection back");
        return false;
    }
    view.ClearSelection(FALSE);
    return true;
}

// The boxes, texts and groups of the first half of the page, without its lines and connectors.
void SelectFirstHalfBoxes(CMyView& view, int count)
{
    view.ClearSelection(FALSE);
    for (int i = 0; i < count / 2; ++i) {
        CHyperOb* object = view.GetObjectAtIndex(i);
        if (object->GetEndPoints())
            continue;
        const BOOL first = view.GetSelection().GetSize() == 0;
        if (first)
            view.SetCurrentIndex(i);
        object->Select(first);
        view.GetSelection().Add(object);
    }
}

// Ungroup of the page grouped whole, and Delete of the first half's boxes, whose lines stay with
// their ends let go while the connectors left with a free end go after the step; each undone.
// FALSE, with the error set, when a step lost objects.
bool PartSteps(benchmark::State& state, CMyView& view, int count, Steps& steps)
{
    view.SelectAll();
    view.GroupSelection();
    view.SelectAll();
    steps.Run("ungroup", [&] { view.UngroupSelection(); });
    steps.Run("ungroup_undo", [&] { view.Undo(); });
    view.Undo();
    SelectFirstHalfBoxes(view, count);
    steps.Run("delete_part", [&] {
        view.OnEditDelete();
        UiTestHook::PumpPending();
    });
    steps.Run("delete_part_undo", [&] { view.Undo(); });
    view.ClearSelection(FALSE);
    if (!SameCount(view, count)) {
        state.SkipWithError("Undo did not bring every object back");
        return false;
    }
    return true;
}

void EditConnectedPage(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    WindowedView window;
    CMyView& view = window.View();
    const ConnectedPage page(view, count);
    if (page.AttachedFollowers() != count / 5) {
        state.SkipWithError("A line or a connector of the page is not attached at both ends");
        return;
    }
    Steps steps;
    for (auto _ : state)
        if (!EditSteps(state, view, count, steps, false) || !DragSteps(state, window, steps) ||
            !PartSteps(state, view, count, steps))
            return;
    steps.Report(state, count);
    state.SetLabel("A page of boxes, texts, turned boxes and groups, one line and one connector in ten objects, all"
                   " attached: Ctrl+A, then nudge, Align Left and Bottom, Group, Delete and a drag, each undone;"
                   " Ungroup of the whole, Delete of the first half's boxes, each undone");
}
BENCHMARK(EditConnectedPage)->Arg(5000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

// The connected page's view lives in a window, which needs the application's.
int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication qt(argc, argv);
    CWinApp app("SelectionEditBench");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// What follows a nudge of the whole connected page in the program before the screen is still: the
// window's repaint, the docked Properties pane's rows worked out again for the moved selection,
// and the format bar's values; the rows of the fresh selection before it, for comparison.
void AfterNudgeOnConnectedPage(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    WindowedView window;
    CMyView& view = window.View();
    const ConnectedPage page(view, count);
    Steps steps;
    for (auto _ : state) {
        view.SelectAll();
        UiTestHook::PumpPending();
        {
            CPropListArray lists;
            steps.Run("rows", [&] { std::unique_ptr<BOOL[]>(view.BuildSelectionPropertyLists(&lists)); });
        }
        steps.Run("nudge", [&] { view.HandleKeyDown(VK_RIGHT, 1); });
        steps.Run("paint", [&] { UiTestHook::PumpPending(); });
        {
            CPropListArray lists;
            steps.Run("rows_after", [&] { std::unique_ptr<BOOL[]>(view.BuildSelectionPropertyLists(&lists)); });
        }
        steps.Run("format_bar", [&] { ReadFormatBar(view); });
        view.Undo();
        UiTestHook::PumpPending();
        view.ClearSelection(FALSE);
    }
    steps.Report(state, count);
    state.SetLabel("The connected page, Ctrl+A and the Properties pane's rows, then a nudge, its repaint, the rows"
                   " again and the format bar");
}
BENCHMARK(AfterNudgeOnConnectedPage)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(5);
