// The editor's own paths on a page of rectangles, each with a fill and a one-pixel outline:
// redrawing a full-HD view at 100 % beside QPainter drawing the same pixels on a QImage, and a
// scaling run from 100 to 200,000 objects (open to first paint, save, memory) with per-object costs
// beside their targets, and the same at 50,000 for the boxes of each tool.
#include "View/MyView.h"
#include "bench/View/PageBoxes.h"
#include "bench/View/PageDifference.h"
#include "bench/View/PageDocument.h"
#include "bench/View/PageScreen.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace pageboxes;

void PaintWithQPainter(QImage& image, const std::vector<Box>& boxes)
{
    QPainter painter(&image);
    painter.fillRect(image.rect(), Qt::white);
    for (const Box& box : boxes) {
        const RECT& r = box.rect;
        const QColor fill(GetRValue(box.fill), GetGValue(box.fill), GetBValue(box.fill));
        const QColor outline(GetRValue(box.outline), GetGValue(box.outline), GetBValue(box.outline));
        painter.fillRect(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), fill);
        painter.setPen(QPen(outline, 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(r.left, r.top, r.right - r.left - 1, r.bottom - r.top - 1));
    }
}

void PageRedraw(benchmark::State& state)
{
    const std::vector<Box> boxes = MakeBoxes(static_cast<int>(state.range(0)));
    CMyView view;
    view.CreatePageObject();
    view.SetEditMode(FALSE);  // the page alone, without the snap marks of editing
    FillView(view, boxes);
    PageScreen screen(kWidth, kHeight);
    screen.Paint(view);
    QImage reference(kWidth, kHeight, QImage::Format_RGB32);
    PaintWithQPainter(reference, boxes);
    if (const std::string difference = FirstDifference(screen, reference); !difference.empty())
        state.SkipWithError(difference.c_str());
    for (auto _ : state)
        screen.Paint(view);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(PageRedraw)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void PageRedrawQPainter(benchmark::State& state)
{
    const std::vector<Box> boxes = MakeBoxes(static_cast<int>(state.range(0)));
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state)
        PaintWithQPainter(image, boxes);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(PageRedrawQPainter)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The process's resident memory now and at its peak since the last reset, in bytes.
struct Resident {
    long long now = 0;
    long long peak = 0;
};

Resident ReadResident()
{
    std::ifstream status("/proc/self/status");
    Resident r;
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            r.now = std::stoll(line.substr(6)) * 1024;
        else if (line.rfind("VmHWM:", 0) == 0)
            r.peak = std::stoll(line.substr(6)) * 1024;
    }
    return r;
}

void ResetPeak()
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

// What the program aims at: open to the first paint of 50,000 rectangles within 250 ms, and at
// most 750 bytes of memory per rectangle at any size.
constexpr double kOpenTargetMs = 250;
constexpr int kOpenTargetCount = 50000;
constexpr double kBytesTarget = 750;

// Open (read, then the first page painted in edit mode as the program shows it), save and the
// peak memory beyond the empty document, per object; medians of the iterations. The pages hold
// the given number of the tool's rectangles each.
void OpenAndSave(benchmark::State& state, int perPage, int pages, BoxTool tool)
{
    const int count = perPage * pages;
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("vantrel-scaling-" + std::to_string(::getpid()) + ".trn")).string();
    {
        PageDocument source(pages);
        for (CMyView& view : source.views)
            FillView(view, MakeBoxes(perPage), tool);
        if (!source.document.OnSaveDocument(path.c_str()))
            state.SkipWithError("the document did not save");
    }
    PageScreen screen(kWidth, kHeight);
    std::vector<double> load, paint, save, saveCpu, bytes;
    for (auto _ : state) {
        PageDocument target(pages);
        ResetPeak();
        const Resident empty = ReadResident();
        const auto start = std::chrono::steady_clock::now();
        if (!target.document.OnOpenDocument(path.c_str()) || target.ObjectCount() != count)
            state.SkipWithError("the document did not open");
        const auto loaded = std::chrono::steady_clock::now();
        screen.Paint(target.views.front());
        const auto painted = std::chrono::steady_clock::now();
        bytes.push_back(double(ReadResident().peak - empty.now) / count);
        const double saveCpuStart = ThreadProcessorMs();
        if (!target.document.OnSaveDocument(path.c_str()))
            state.SkipWithError("the document did not save");
        const auto saved = std::chrono::steady_clock::now();
        saveCpu.push_back(ThreadProcessorMs() - saveCpuStart);
        load.push_back(Milliseconds(loaded - start));
        paint.push_back(Milliseconds(painted - loaded));
        save.push_back(Milliseconds(saved - painted));
        state.SetIterationTime(Milliseconds(saved - start) / 1000);
    }
    std::vector<double> open(load.size());
    for (size_t i = 0; i < open.size(); ++i)
        open[i] = load[i] + paint[i];
    state.counters["open_ms"] = Median(open);
    state.counters["load_ms"] = Median(load);
    state.counters["paint_ms"] = Median(paint);
    state.counters["save_ms"] = Median(save);
    state.counters["save_cpu_ms"] = Median(saveCpu);
    state.counters["open_us_per_object"] = Median(open) * 1000 / count;
    state.counters["save_us_per_object"] = Median(save) * 1000 / count;
    state.counters["peak_bytes_per_object"] = Median(bytes);
    state.counters["file_bytes_per_object"] = double(std::filesystem::file_size(path)) / count;
    // Above 1 the target is met.
    state.counters["bytes_target_ratio"] = kBytesTarget / Median(bytes);
    if (perPage == kOpenTargetCount && pages == 1)
        state.counters["open_target_ratio"] = kOpenTargetMs / Median(open);
    std::filesystem::remove(path);
}

void PageScaling(benchmark::State& state)
{
    OpenAndSave(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), BoxTool::Rectangle);
}
BENCHMARK(PageScaling)
    ->ArgNames({"per_page", "pages"})
    ->Args({100, 1})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Args({50000, 1})
    ->Args({50000, 4})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A page of 50,000 boxes of each tool: the Border tool's keep their points in their records, and
// those whose points were all taken away keep an empty list of their own.
void BoxPageOpen(benchmark::State& state)
{
    const auto tool = static_cast<BoxTool>(state.range(0));
    OpenAndSave(state, kOpenTargetCount, 1, tool);
    state.SetLabel(ToolName(tool));
}
BENCHMARK(BoxPageOpen)
    ->ArgName("tool")
    ->DenseRange(0, 2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Saving a page of 50,000 rectangles, opened once, again and again: the time a save of the open
// document takes and the processor time of the saving thread, medians of the iterations.
void PageSave(benchmark::State& state)
{
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("vantrel-save-" + std::to_string(::getpid()) + ".trn")).string();
    PageDocument document(1);
    FillView(document.views.front(), MakeBoxes(kOpenTargetCount));
    std::vector<double> save, saveCpu;
    for (auto _ : state) {
        const double cpuStart = ThreadProcessorMs();
        const auto start = std::chrono::steady_clock::now();
        if (!document.document.OnSaveDocument(path.c_str()))
            state.SkipWithError("the document did not save");
        const auto saved = std::chrono::steady_clock::now();
        saveCpu.push_back(ThreadProcessorMs() - cpuStart);
        save.push_back(Milliseconds(saved - start));
        state.SetIterationTime(Milliseconds(saved - start) / 1000);
    }
    state.counters["save_ms"] = Median(save);
    state.counters["save_cpu_ms"] = Median(saveCpu);
    std::filesystem::remove(path);
}
BENCHMARK(PageSave)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
