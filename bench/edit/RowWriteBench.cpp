// A value typed into a row of the docked Properties pane for every selected box: Left set for a
// grid of 10,000 and 50,000 selected boxes. The write gives the value to each box's editor of the
// row, applies it and lets the editors go, as the pane does when its row editor closes; the pane's
// undo step before the apply is timed apart. Target at 50,000 boxes: 0.5 s, and at most 200 bytes a
// box while it writes; the editors it made are given back afterwards. What the heap keeps
// (kept_bytes_per_box) is the layout the boxes' new place takes, some 96 bytes a box.
#include "View/MyView.h"
#include "bench/BenchStats.h"
#include "bench/View/PageDocument.h"
#include "bench/edit/SelectionGrid.h"
#include "controls/PropertiesDlg.h"
#include "objects/PropOb.h"
#include "objects/UndoRecord.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr UINT kLeft = 27136;

// The bytes the heap hands out at the moment.
double HeapBytes()
{
    const struct mallinfo2 heap = ::mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd);
}

// The pane without its window: a row's editor closes on a typed value, as the user leaves it.
class PaneRows : public CPropertiesDlg {
public:
    explicit PaneRows(CMyView& view) : CPropertiesDlg(ViewTemplate, &view), m_view(view) { SetModal(FALSE); }

    // The pane's rows follow the list's order here.
    int MapPropertyIndex(int row) const override { return row; }

    // What leaving the row's editor with a new value does: the value is stored and handed to the
    // other objects, the rows it changed in step are marked, and the edit is applied.
    void Write(int position, long value)
    {
        m_currentRow = position;
        m_current = m_list->GetProp(position);
        m_longValue = value;
        const std::vector<bool> before = MatchingFields();
        StoreValue(EditKindOf(m_current));
        PropagateCurrent();
        MarkStored(before);
        MarkCurrentChanged();
        ApplyAndNotify();
    }

    // The view takes its undo step when the pane's apply begins; its time and memory are its own.
    void ApplyAndNotify() override
    {
        const double heap = HeapBytes(), resident = ResidentBytes();
        const auto start = std::chrono::steady_clock::now();
        m_view.PushUndo(new CUndoRecord(&m_view, CHyperView::UndoProperties), FALSE);
        undo.ms += Milliseconds(std::chrono::steady_clock::now() - start);
        undo.heap += HeapBytes() - heap;
        undo.resident += ResidentBytes() - resident;
        CPropertiesDlg::ApplyAndNotify();
    }

    struct {
        double ms = 0;
        double heap = 0;
        double resident = 0;
    } undo;

private:
    CMyView& m_view;
};

int Position(const CPropListArray& lists, UINT id)
{
    const CPropObArray& first = *lists.GetList(0);
    for (INT_PTR i = 0; i < first.GetSize(); ++i)
        if (first.GetProp(i)->GetNameId() == id)
            return static_cast<int>(i);
    return -1;
}

void WriteRow(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    PageDocument document(1);
    CMyView& view = document.views[0];
    FillGrid(view, count);
    PaneRows pane(view);
    double writeMs = 0, grownBytes = -1, keptBytes = 0;
    for (auto _ : state) {
        view.SelectAll();
        auto* lists = new CPropListArray;
        pane.SetMultiProperties(lists, view.BuildSelectionPropertyLists(lists), &view.GetSelection(), "Multi-Selection");
        const int left = Position(*lists, kLeft);
        if (left < 0) {
            state.SkipWithError("The selection shows no Left row");
            return;
        }
        const auto undo = pane.undo;
        const double heap = HeapBytes(), resident = ResidentBytes();
        const auto start = std::chrono::steady_clock::now();
        pane.Write(left, 4);
        writeMs += Milliseconds(std::chrono::steady_clock::now() - start) - (pane.undo.ms - undo.ms);
        if (grownBytes < 0)
            grownBytes = ResidentBytes() - resident - (pane.undo.resident - undo.resident);
        keptBytes += HeapBytes() - heap - (pane.undo.heap - undo.heap);
        pane.DeleteProperties();
        view.Undo();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["write_ms"] = writeMs / runs;
    state.counters["undo_step_ms"] = pane.undo.ms / runs;
    state.counters["bytes_per_box"] = grownBytes / count;
    state.counters["kept_bytes_per_box"] = keptBytes / runs / count;
    state.SetLabel("Left typed into the Properties pane for every selected box");
}
BENCHMARK(WriteRow)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
