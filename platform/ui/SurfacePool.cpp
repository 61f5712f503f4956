#include "platform/ui/SurfacePool.h"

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

// Below this an image's pages are few and faulted in as they are touched.
constexpr size_t kMappedBytes = 256 << 10;
// The mapping's first page holds its length; the pixels start on the next.
constexpr size_t kHeader = 4096;

void Unmap(void* mapping) { munmap(mapping, *static_cast<size_t*>(mapping)); }

// The pages of the rows a region meets are put in place with one call each: filling a
// window-sized image would otherwise stop at a page fault for every page, which costs far more.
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

// A new image in memory of its own mapping, given back whole when the image goes.
QImage NewSurface(QSize size, QImage::Format format, const QRegion& shown)
{
    const qsizetype bits = qsizetype(size.width()) * QImage::toPixelFormat(format).bitsPerPixel();
    const qsizetype stride = (bits + 31) / 32 * 4;
    const size_t bytes = size_t(stride) * size_t(std::max(size.height(), 0));
    if (bytes < kMappedBytes)
        return QImage(size, format);
    void* mapping = mmap(nullptr, kHeader + bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED)
        return QImage(size, format);
    *static_cast<size_t*>(mapping) = kHeader + bytes;
    uchar* pixels = static_cast<uchar*>(mapping) + kHeader;
    PlaceRows(pixels, stride, shown.intersected(QRect(QPoint(), size)));
    return QImage(pixels, size.width(), size.height(), stride, format, Unmap, mapping);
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
