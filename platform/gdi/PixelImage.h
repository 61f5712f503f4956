// Images whose pixels come from the shared pixel arena (platform/core/PixelArena.h): window
// images and bitmaps, which would otherwise fault in their memory 4 KB at a time.
#pragma once

#include <QImage>

namespace gdi {

// An image of that size and format, its pixels whatever the memory held; a null image when the
// size is not a valid image's or there is no memory. `sparse` for an image of which only some
// rows will be drawn: its untouched pages then take no memory.
QImage NewPixelImage(QSize size, QImage::Format format, bool sparse = false);

// The bytes a row of such an image takes: whole 32-bit words.
qint64 PixelRowBytes(int width, QImage::Format format);

} // namespace gdi
