#include "platform/ui/SurfacePool.h"

#include <algorithm>
#include <deque>
#include <utility>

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

} // namespace

QImage TakeSurface(QSize size, QImage::Format format)
{
    Pool& p = pool();
    auto kept = std::find_if(p.images.begin(), p.images.end(),
                             [&](const QImage& image) { return image.size() == size && image.format() == format; });
    if (kept == p.images.end())
        return QImage(size, format);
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
