/*
 * Makes images whose pixel memory comes from AllocatePixels and goes back through FreePixels once
 * the last image sharing it is destroyed. Each row is padded to whole 32-bit words.
 */
#include "platform/gdi/PixelImage.h"

#include "platform/core/PixelArena.h"

#include <limits>

namespace gdi {

qint64 PixelRowBytes(int width, QImage::Format format)
{
    // Bits are rounded up to whole words: 3 pixels at 24 bits are 72 bits, and (72 + 31) / 32
    // gives 3 words, which is 12 bytes.
    return (qint64(width) * QImage::toPixelFormat(format).bitsPerPixel() + 31) / 32 * 4;
}

QImage NewPixelImage(QSize size, QImage::Format format, bool sparse)
{
    constexpr qint64 largest = std::numeric_limits<int>::max();
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    const qint64 stride = PixelRowBytes(size.width(), format);
    // A row is checked first, so that the product cannot overflow.
    if (size.isEmpty() || depth == 0 || stride > largest || stride * size.height() > largest)
        return QImage();
    void* pixels = AllocatePixels(size_t(stride * size.height()), sparse);
    if (!pixels)
        return QImage();
    return QImage(static_cast<uchar*>(pixels), size.width(), size.height(), stride, format, FreePixels, pixels);
}

} // namespace gdi
