#include "platform/ui/SurfacePool.h"

#include "platform/gdi/PixelImage.h"

#include <algorithm>
#include <deque>
#include <utility>

#include <sys/mman.h>
#include <unistd.h>

namespace ui {
namespace {

constexpr qsizetype kKeptBytes = 16 << 20;

struct Pool {
    std::deque<QImage> images;
    qsizetype bytes = 0;
};

// Windows may still go while statics are destroyed: the pool outlives them.
Pool& pool()
{
    static Pool* p = new Pool;
    return *p;
}

// The pages of the rows a region meets are put in place with one call each: where the system
// gives no huge pages, filling a window-sized image would otherwise stop at a page fault for
// every page, which costs far more.
void PlaceRows(uchar* pixels, qsizetype stride, const QRegion& rows)
{
    const auto page = uintptr_t(sysconf(_SC_PAGESIZE));
    uintptr_t placed = 0;
    // The rectangles come in bands from the top: those of one band share their rows.
    for (const QRect& r : rows) {
        const auto first = std::max(reinterpret_cast<uintptr_t>(pixels + r.top() * stride) & ~(page - 1), placed);
        const auto end = reinterpret_cast<uintptr_t>(pixels + (r.bottom() + 1) * stride);
        if (end <= first)
            continue;
        // Where the system declines (an older kernel), the pages come with the first write.
        static_cast<void>(madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE));
        placed = end;
    }
}

// How many pages an image's pixels in the region lie in, were the image to start on a page.
qint64 PagesMet(const QRegion& region, qint64 stride, int depth, qint64 page)
{
    qint64 pages = 0, last = -1;
    // The rectangles come in bands from the top, and from the left within a band.
    for (auto band = region.begin(); band != region.end();) {
        const int top = band->top();
        const auto next = std::find_if(band, region.end(), [top](const QRect& r) { return r.top() != top; });
        for (qint64 y = top; y <= band->bottom(); ++y)
            for (auto r = band; r != next; ++r) {
                const qint64 first = (y * stride + qint64(r->left()) * depth / 8) / page;
                const qint64 end = (y * stride + (qint64(r->right()) + 1) * depth / 8 - 1) / page;
                pages += std::max<qint64>(0, end - std::max(first, last + 1) + 1);
                last = std::max(last, end);
            }
        band = next;
    }
    return pages;
}

// Huge pages serve an image that the window mostly shows; one that its children mostly cover
// takes small pages, which come in only where it shows.
QImage NewSurface(QSize size, QImage::Format format, const QRegion& shown)
{
    const QRegion rows = shown.intersected(QRect(QPoint(), size));
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    const qint64 stride = gdi::PixelRowBytes(size.width(), format);
    const qint64 page = sysconf(_SC_PAGESIZE);
    const qint64 pages = (stride * size.height() + page - 1) / page;
    QImage image = gdi::NewPixelImage(size, format, PagesMet(rows, stride, depth, page) * 2 < pages);
    if (!image.isNull())
        PlaceRows(image.bits(), image.bytesPerLine(), rows);
    return image;
}

} // namespace

QImage TakeSurface(QSize size, QImage::Format format, const QRegion& shown)
{
    Pool& p = pool();
    auto kept = std::find_if(p.images.begin(), p.images.end(),
                             [&](const QImage& image) { return image.size() == size && image.format() == format; });
    if (kept == p.images.end())
        return NewSurface(size, format, shown);
    QImage image = std::move(*kept);
    p.images.erase(kept);
    p.bytes -= image.sizeInBytes();
    return image;
}

void KeepSurface(QImage image)
{
    Pool& p = pool();
    if (image.isNull() || image.sizeInBytes() > kKeptBytes / 2)
        return;
    p.bytes += image.sizeInBytes();
    p.images.push_back(std::move(image));
    while (p.bytes > kKeptBytes) {
        p.bytes -= p.images.front().sizeInBytes();
        p.images.pop_front();
    }
}

} // namespace ui
