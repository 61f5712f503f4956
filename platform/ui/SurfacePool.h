// Private: back buffers of windows that went, kept for the windows of their size that come
// next. A document's frame, views and rulers come and go at the same sizes with every open,
// and fresh memory costs a page fault a page.
#pragma once

#include <QImage>
#include <QRegion>

namespace ui {

// An image of that size and format for a window to paint into: one a window left, or a new
// one. Its pixels are whatever they were. Of a new one, only the rows `shown` meets are given
// memory ahead: a window whose children cover most of it never touches the rest.
QImage TakeSurface(QSize size, QImage::Format format, const QRegion& shown);
// Keeps a window's image for a later window, as long as the kept ones stay within a few
// megabytes; a null image is let go.
void KeepSurface(QImage image);

} // namespace ui
