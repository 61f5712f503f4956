// Documents as files: saving and loading 10,000 boxes, redrawing a full-HD view of their page,
// and opening a page of 10,000 mixed objects (text boxes, rectangles, ellipses and 2,500 JPEG
// pictures) to its first paint beside librsvg rendering the same page from an SVG file in this
// process, and the memory that page's first paint takes beside its pictures' pixels.
#include "View/HyperRunDoc.h"
#include "View/HyperRunView.h"
#include "bench/View/PageDocument.h"
#include "bench/View/PageObjects.h"
#include "bench/View/PageScreen.h"
#include "bench/View/SvgReference.h"
#include "imaging/ExtDib.h"
#include "objects/HyperOb.h"
#include "objects/kinds/BitmapGen.h"
#include "objects/kinds/BorderGen.h"
#include "objects/kinds/CircleGen.h"
#include "objects/kinds/TextGen.h"
#include "platform/core/MemFile.h"
#include "platform/gdi/Dc.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <benchmark/benchmark.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// Fills its rectangle with its background colour.
class CBenchBoxOb : public CHyperOb {
    DECLARE_SERIAL(CBenchBoxOb)
public:
    void Draw(CDC* dc) override
    {
        CRect rect;
        dc->FillSolidRect(GetRect(&rect, nullptr), BackColor);
    }
};
IMPLEMENT_SERIAL(CBenchBoxOb, CHyperOb, 1)

namespace {

constexpr int ObjectCount = 10000;
constexpr int Width = 1920;
constexpr int Height = 1080;

// A page view that draws its objects.
class CBenchView : public CHyperRunView {
public:
    void DrawPage(CDC* dc, const CRect& rect) override { DrawPageRect(dc, rect); }
};

// A run document over one page view of boxes spread across a full-HD page.
struct BenchDocument {
    BenchDocument()
    {
        document.m_bAutoDelete = FALSE;
        document.AddView(&view);
        view.CreatePageObject();
        for (int i = 0; i < ObjectCount; ++i) {
            const int x = (i * 37) % (Width - 40);
            const int y = (i * 53) % (Height - 30);
            auto* box = new CBenchBoxOb;
            const RECT rect{x, y, x + 40, y + 30};
            box->Init(&view, &rect, FALSE);
            box->BackColor = RGB(i % 256, (i / 256) % 256, 128);
            box->Code.Format("Box%d", i);
            view.GetObjects().Add(box);
        }
    }
    ~BenchDocument() { document.RemoveView(&view); }

    CHyperRunDoc document;
    CBenchView view;
};

void SaveAndLoad(benchmark::State& state)
{
    BenchDocument source;
    BenchDocument target;
    const std::string path =
        (std::filesystem::temp_directory_path() / ("vantrel-bench-" + std::to_string(::getpid()) + ".trn")).string();
    for (auto _ : state) {
        if (!source.document.OnSaveDocument(path.c_str()) || !target.document.OnOpenDocument(path.c_str()))
            state.SkipWithError("the document did not save and load");
    }
    state.counters["objects"] = static_cast<double>(target.view.GetObjectCount());
    std::filesystem::remove(path);
}
BENCHMARK(SaveAndLoad)->Unit(benchmark::kMillisecond);

void FullRedraw(benchmark::State& state)
{
    BenchDocument page;
    CDC screen;
    screen.Attach(::GetDC(nullptr));
    CDC memory;
    memory.CreateCompatibleDC(&screen);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, Width, Height);
    CBitmap* old = memory.SelectObject(&bitmap);
    for (auto _ : state)
        page.view.OnDraw(&memory);
    memory.SelectObject(old);
    ::ReleaseDC(nullptr, screen.Detach());
}
BENCHMARK(FullRedraw)->Unit(benchmark::kMillisecond);

// The mixed page: a grid of cells, each with a text box, a rectangle, an ellipse and a picture
// of its own colours, each object drawn over its neighbours.
constexpr int kCells = ObjectCount / 4;
constexpr int kColumns = 50;
constexpr int kCellWidth = Width / kColumns;
constexpr int kCellHeight = Height / (kCells / kColumns);
constexpr int kPictureWidth = 64;
constexpr int kPictureHeight = 48;
constexpr int kFontPixels = 11;

// A picture of colour ramps, read from a memory copy of a .bmp file; the ramps repeat every 256
// pictures unless each is to be distinct.
void MakePicture(int index, bool distinct, CExtDib& picture)
{
    QImage image(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    const int variant = distinct ? index / 256 : 0;
    for (int y = 0; y < kPictureHeight; ++y)
        for (int x = 0; x < kPictureWidth; ++x)
            image.setPixel(x, y, qRgb((x * 4 + index) % 256, (y * 5 + index * 3) % 256,
                                      (index * 7 + (x == variant ? 128 : 0)) % 256));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    CMemFile memory(reinterpret_cast<BYTE*>(bytes.data()), UINT(bytes.size()));
    picture.Read(&memory, nullptr);
    picture.m_kind = CExtDib::Embedded;
}

std::string Hex(COLORREF c)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c));
    return text;
}

std::string Base64(const std::vector<BYTE>& bytes)
{
    const QByteArray raw(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    return raw.toBase64().toStdString();
}

template <class Kind>
Kind* Place(CMyView& view, const CRect& box, COLORREF back, COLORREF fore)
{
    auto* object = new Kind;
    object->Init(&view, &box, TRUE);
    object->SetBackColor(back);
    object->SetForeColor(fore);
    view.GetObjects().InsertAt(0, object);
    return object;
}

// Writes the mixed page as a document and, with the same JPEG bytes the document keeps, as an
// SVG file of the same content: text boxes without an outline, shapes with a one-pixel one,
// edges kept crisp as the page draws them.
void WriteMixedPage(const std::string& document, const std::string& svg, bool distinctPictures = false)
{
    PageDocument page(1);
    CMyView& view = page.views.front();
    LOGFONT font{};
    font.lfHeight = -kFontPixels;
    std::strcpy(font.lfFaceName, "DejaVu Sans");
    std::vector<CBitmapOb*> pictures;
    for (int i = 0; i < kCells; ++i) {
        const int x = (i % kColumns) * kCellWidth, y = (i / kColumns) * kCellHeight;
        auto* text = Place<CTextGen>(view, CRect(x, y, x + 34, y + 14), RGB(230, 240, 255), RGB(20, 20, 120));
        text->SetFont(&font);
        text->Text.Format("%d", i + 1);
        Place<CBorderGen>(view, CRect(x + 4, y + 10, x + 24, y + 30), RGB(255 - i % 256, 200, 120), RGB(0, 60, 0));
        Place<CCircleGen>(view, CRect(x + 20, y + 16, x + 36, y + 28), RGB(120, i % 256, 220), RGB(60, 0, 0));
        auto* picture = Place<CBitmapGen>(view, CRect(x + 14, y + 20, x + 14 + kPictureWidth,
                                                      y + 20 + kPictureHeight), RGB(255, 255, 255), 0);
        CExtDib dib;
        MakePicture(i, distinctPictures, dib);
        picture->SetPicture(&dib);
        picture->Layout = CBitmapOb::LayoutLeft;
        pictures.push_back(picture);
    }
    page.document.OnSaveDocument(document.c_str());
    std::ofstream out(svg);
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << Width << "\" height=\"" << Height
        << "\" shape-rendering=\"crispEdges\" font-family=\"DejaVu Sans\" font-size=\"" << kFontPixels << "px\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    const auto visit = [&](CHyperOb* object, const CRect& r, COLORREF back, COLORREF fore) {
        const std::string box = "x=\"" + std::to_string(r.left + 0.5) + "\" y=\"" + std::to_string(r.top + 0.5) +
                                "\" width=\"" + std::to_string(r.Width() - 1) + "\" height=\"" +
                                std::to_string(r.Height() - 1) + "\"";
        const std::string paint = " fill=\"" + Hex(back) + "\" stroke=\"" + Hex(fore) + "\"";
        if (auto* text = dynamic_cast<CTextOb*>(object))
            out << "<rect x=\"" << r.left << "\" y=\"" << r.top << "\" width=\"" << r.Width() << "\" height=\""
                << r.Height() << "\" fill=\"" << Hex(back) << "\"/><text x=\"" << r.CenterPoint().x << "\" y=\"" << r.bottom - 3
                << "\" text-anchor=\"middle\" fill=\"" << Hex(fore) << "\">" << static_cast<LPCTSTR>(text->Text)
                << "</text>\n";
        else if (dynamic_cast<CCircleOb*>(object))
            out << "<ellipse cx=\"" << (r.left + r.right) / 2.0 << "\" cy=\"" << (r.top + r.bottom) / 2.0
                << "\" rx=\"" << (r.Width() - 1) / 2.0 << "\" ry=\"" << (r.Height() - 1) / 2.0 << "\"" << paint
                << "/>\n";
        else if (auto* picture = dynamic_cast<CBitmapOb*>(object))
            out << "<image x=\"" << r.left << "\" y=\"" << r.top << "\" width=\"" << kPictureWidth << "\" height=\""
                << kPictureHeight << "\" href=\"data:image/jpeg;base64," << Base64(*picture->GetJpegCopy())
                << "\"/>\n";
        else
            out << "<rect " << box << paint << "/>\n";
    };
    ForEachObjectFromBottom(view.GetObjects(), visit);
    out << "</svg>\n";
}

// Opening the mixed page to its first paint, and librsvg rendering the same page, in turns
// within each iteration; the medians and the ratio ours ÷ librsvg.
void OpenMixedDocument(benchmark::State& state)
{
    const auto base = std::filesystem::temp_directory_path() / ("vantrel-mixed-" + std::to_string(::getpid()));
    const std::string document = base.string() + ".trn", svg = base.string() + ".svg";
    WriteMixedPage(document, svg);
    PageScreen screen(Width, Height);
    std::vector<double> ours, theirs;
    for (auto _ : state) {
        const double reference = RenderWithLibrsvg(svg, Width, Height);
        if (reference < 0) {
            state.SkipWithError("librsvg did not render the page (scripts/install-deps installs it)");
            break;
        }
        theirs.push_back(reference);
        PageDocument target(1, FALSE);
        const auto start = std::chrono::steady_clock::now();
        if (!target.document.OnOpenDocument(document.c_str()) || target.ObjectCount() != ObjectCount)
            state.SkipWithError("the document did not open");
        screen.Paint(target.views.front());
        ours.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
        state.SetIterationTime(ours.back() / 1000);
    }
    state.counters["open_ms"] = Median(ours);
    state.counters["librsvg_ms"] = Median(theirs);
    state.counters["ratio"] = Median(ours) / Median(theirs);
    std::filesystem::remove(document);
    if (!std::getenv("KEEP")) std::filesystem::remove(svg);
}
BENCHMARK(OpenMixedDocument)->UseManualTime()->MinTime(2)->Unit(benchmark::kMillisecond);

// A field of the kernel's account of a process ("VmRSS", "VmHWM"), in bytes; -1 when unread.
double StatusBytes(pid_t process, const std::string& field)
{
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field + ":", 0) == 0)
            return std::stod(line.substr(field.size() + 1)) * 1024;
    return -1;
}

// Sets the process's peak resident size back to its present size.
void ResetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Bytes the heap holds in use.
double HeapInUse()
{
    const struct mallinfo2 heap = ::mallinfo2();
    return double(heap.uordblks + heap.hblkhd);
}

// What the child tells of the page: the decoded bytes of its pictures and what the heap holds in
// use before the open, after it and after the first paint.
struct PageHeap {
    double pictures = 0, start = 0, opened = 0, painted = 0;
};

// The page opened and then painted, each step between two stops at which the parent reads the
// kernel's account of this process. Memory freed before a step is given back first, so that the
// step's growth shows in its peak resident size.
[[noreturn]] void OpenAndPaintInSteps(const std::string& document, int report)
{
    PageHeap heap;
    const auto step = [] {
        ::malloc_trim(0);
        ResetPeak();
        ::raise(SIGSTOP);
    };
    heap.start = HeapInUse();
    step();
    PageDocument target(1, FALSE);
    if (target.document.OnOpenDocument(document.c_str()))
        ForEachObjectFromBottom(target.views.front().GetObjects(), [&](CHyperOb* object, const CRect&, COLORREF, COLORREF) {
            if (auto* picture = dynamic_cast<CBitmapOb*>(object))
                heap.pictures += picture->GetPicture().GetSize();
        });
    heap.opened = HeapInUse();
    ::raise(SIGSTOP);
    step();
    PageScreen(Width, Height).Paint(target.views.front());
    heap.painted = HeapInUse();
    ::raise(SIGSTOP);
    (void)!::write(report, &heap, sizeof heap);
    ::_exit(0);
}

// The growth of the child's peak resident size over the open and over the first paint, measured
// from outside it, and its heap.
struct StepPeaks {
    double open = -1, paint = -1;
    PageHeap heap;
};

StepPeaks MeasureSteps(const std::string& document)
{
    int pipe[2];
    if (::pipe(pipe) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0)
        OpenAndPaintInSteps(document, pipe[1]);
    ::close(pipe[1]);
    // Waits for the child's next stop and reads a field, then lets it go on.
    const auto atStop = [&](const std::string& field) {
        int status = 0;
        if (::waitpid(child, &status, WUNTRACED) != child || !WIFSTOPPED(status))
            return -1.0;
        const double bytes = StatusBytes(child, field);
        ::kill(child, SIGCONT);
        return bytes;
    };
    const double beforeOpen = atStop("VmRSS");
    const double openPeak = atStop("VmHWM");
    const double beforePaint = atStop("VmRSS");
    const double paintPeak = atStop("VmHWM");
    StepPeaks peaks;
    const bool told = ::read(pipe[0], &peaks.heap, sizeof peaks.heap) == sizeof peaks.heap;
    ::close(pipe[0]);
    ::waitpid(child, nullptr, 0);
    if (told && beforeOpen >= 0 && openPeak >= 0 && beforePaint >= 0 && paintPeak >= 0) {
        peaks.open = openPeak - beforeOpen;
        peaks.paint = paintPeak - beforePaint;
    }
    return peaks;
}

// The memory of the mixed page's open and first paint beside its pictures' decoded bytes; with
// 256 distinct pictures shown 2,500 times, or 2,500 distinct ones.
void MixedDocumentMemory(benchmark::State& state)
{
    const auto base = std::filesystem::temp_directory_path() / ("vantrel-memory-" + std::to_string(::getpid()));
    const std::string document = base.string() + ".trn", svg = base.string() + ".svg";
    WriteMixedPage(document, svg, state.range(0) != 0);
    std::vector<double> open, paint, kept;
    PageHeap heap;
    for (auto _ : state) {
        const StepPeaks peaks = MeasureSteps(document);
        if (peaks.paint < 0) {
            state.SkipWithError("the child's memory could not be read");
            break;
        }
        open.push_back(peaks.open);
        paint.push_back(peaks.paint);
        heap = peaks.heap;
    }
    const double pictures = heap.pictures;
    state.counters["pictures_mb"] = pictures / 1e6;
    state.counters["open_peak_mb"] = Median(open) / 1e6;
    state.counters["paint_peak_mb"] = Median(paint) / 1e6;
    state.counters["paint_to_pictures"] = pictures > 0 ? Median(paint) / pictures : 0;
    state.counters["heap_after_open_mb"] = (heap.opened - heap.start) / 1e6;
    state.counters["heap_after_paint_mb"] = (heap.painted - heap.start) / 1e6;
    std::filesystem::remove(document);
    std::filesystem::remove(svg);
}
BENCHMARK(MixedDocumentMemory)->ArgName("distinct")->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
