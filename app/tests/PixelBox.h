// Where on a screenshot something is: the box around the pixels of one colour, or around the
// pixels two pictures disagree on.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

#include <algorithm>
#include <functional>

namespace e2e {

// Selection handles are cyan; the tests' pictures are painted green.
inline constexpr QRgb kHandle = qRgb(0, 255, 255);
inline constexpr QRgb kGreen = qRgb(0, 160, 0);

struct PixelBox {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool Empty() const { return right < 0; }
    QPoint Centre() const { return QPoint((left + right) / 2, (top + bottom) / 2); }
};

// The box around the pixels of a width × height area for which `hit` answers true.
inline PixelBox BoxWhere(int width, int height, const std::function<bool(int, int)>& hit)
{
    PixelBox box;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (hit(x, y)) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x);
                box.bottom = std::max(box.bottom, y);
            }
    return box;
}

inline PixelBox BoxOf(const QImage& image, QRgb colour)
{
    return BoxWhere(image.width(), image.height(),
                    [&](int x, int y) { return (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF); });
}

// How many pixels of a box of the picture, or of all of it, have the colour.
inline int CountColour(const QImage& image, const QRect& box, QRgb colour)
{
    int count = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            count += image.valid(x, y) && (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return count;
}

inline int CountColour(const QImage& image, QRgb colour) { return CountColour(image, image.rect(), colour); }

inline PixelBox Differences(const QImage& a, const QImage& b)
{
    return BoxWhere(std::min(a.width(), b.width()), std::min(a.height(), b.height()),
                    [&](int x, int y) { return a.pixel(x, y) != b.pixel(x, y); });
}

// Whether the two pictures differ anywhere within `reach` pixels of the point.
inline bool ChangedNear(const QImage& a, const QImage& b, int x, int y, int reach)
{
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            if (a.pixel(x + dx, y + dy) != b.pixel(x + dx, y + dy))
                return true;
    return false;
}

// Whether the pixel is on the picture and darker than the grey level `below`.
inline bool Dark(const QImage& image, int x, int y, int below = 80)
{
    return image.valid(x, y) && qGray(image.pixel(x, y)) < below;
}

// Black and dark grey, whichever order the colour holds its channels in; not the navy of a
// selected label.
inline bool DarkColour(unsigned colour)
{
    return qRed(colour) < 96 && qGreen(colour) < 96 && qBlue(colour) < 96;
}

// A strong red, as a colour chosen from the pickers' tables shows.
inline bool RedColour(QRgb colour) { return qRed(colour) > 200 && qGreen(colour) < 60 && qBlue(colour) < 60; }

// Rows of the area holding a red pixel: a swatch shows as a block of them, a strip as a few.
inline int RedRows(const QImage& image, const QRect& area)
{
    int rows = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        bool red = false;
        for (int x = area.left(); x <= area.right() && !red; ++x)
            red = image.valid(x, y) && RedColour(image.pixel(x, y));
        rows += red;
    }
    return rows;
}

// Pixels darker than the grey level `below` in the part of the area on the picture.
inline int DarkPixels(const QImage& image, const QRect& area, int below)
{
    int dark = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            dark += qGray(image.pixel(x, y)) < below;
    return dark;
}

// The area from left, top up to but not including right, bottom.
inline QRect Area(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left, bottom - top);
}

// Pixels that differ where the pictures overlap, in all rows or in a band of them.
inline int DifferingPixels(const QImage& a, const QImage& b, int top = 0, int bottom = 1 << 30)
{
    int count = 0;
    for (int y = top; y < std::min({a.height(), b.height(), bottom}); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

} // namespace e2e
