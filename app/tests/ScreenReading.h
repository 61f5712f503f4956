// The X server's own screen, read while the program runs: what the user sees, not the program's
// picture of its windows.
#pragma once

#include "app/tests/E2E.h"
#include "app/tests/PixelBox.h"
#include "app/tests/ScreenGrab.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace e2e {

// The whole screen as the display shows it now.
inline QImage ReadScreen() { return GrabScreen(); }

// Where a picture's point (0, 0) lies on the screen: its `patch` looked for, pixel for pixel.
inline std::optional<QPoint> FindOnScreen(const QImage& screen, const QImage& picture, const QRect& patch)
{
    const QImage part = picture.convertToFormat(QImage::Format_RGB32).copy(patch);
    if (screen.isNull() || part.size() != patch.size())
        return std::nullopt;
    const auto matches = [&](int x, int y) {
        for (int dy = 0; dy < part.height(); ++dy)
            for (int dx = 0; dx < part.width(); ++dx)
                if (screen.pixel(x + dx, y + dy) != part.pixel(dx, dy))
                    return false;
        return true;
    };
    for (int y = 0; y + part.height() <= screen.height(); ++y)
        for (int x = 0; x + part.width() <= screen.width(); ++x)
            if (matches(x, y))
                return QPoint(x, y) - patch.topLeft();
    return std::nullopt;
}

// Reads the screen until `shows` answers true for it, or the deadline passes: a busy machine
// may take long to show anything.
inline bool ScreenShowsWithin(std::chrono::seconds deadline, const std::function<bool(const QImage&)>& shows)
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    do {
        if (shows(ReadScreen()))
            return true;
        // A reading is quick now: the program gets the processor to draw between them.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < end);
    return false;
}

// Pixels of the area that differ between two readings of the screen.
inline int ChangedPixels(const QImage& before, const QImage& now, const QRect& area)
{
    int changed = 0;
    const QRect inside = area.intersected(before.rect()).intersected(now.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            changed += before.pixel(x, y) != now.pixel(x, y);
    return changed;
}

// What the screen shows of each of a script's views against what it shows after a full repaint.
// The script lists its windows twice a view: first as it stands (the screen is read), then after
// a repaint, with the view's picture taken at `viewShot(i)`; the view is placed on the screen by
// its `corner`.
class RepaintComparison {
public:
    RepaintComparison(size_t views, std::function<std::string(size_t)> viewShot, QRect corner)
        : m_shown(views), m_stale(views), m_viewShot(std::move(viewShot)), m_corner(corner)
    {
    }

    void operator()(size_t listing)
    {
        const size_t i = listing / 2;
        if (i >= m_shown.size())
            return;
        if (listing % 2 == 0) {
            m_shown[i] = ReadScreen();
            return;
        }
        const QImage repainted = ReadScreen();
        const QImage view(QString::fromStdString(m_viewShot(i)));
        if (const std::optional<QPoint> origin = FindOnScreen(repainted, view, m_corner)) {
            const PixelBox box =
                Differences(m_shown[i].copy(QRect(*origin, view.size())), repainted.copy(QRect(*origin, view.size())));
            m_stale[i] = box.Empty() ? QRect() : QRect(QPoint(box.left, box.top), QPoint(box.right, box.bottom));
        }
    }

    // The view's area that differs (empty when none); nothing when the view was not found.
    const std::optional<QRect>& Stale(size_t view) const { return m_stale[view]; }

    // What is wrong with the view on the screen, in words; empty when it shows a full repaint.
    std::string Fault(size_t view) const
    {
        const std::optional<QRect>& stale = m_stale[view];
        if (!stale)
            return "the view is not on the screen";
        if (stale->isEmpty())
            return "";
        return "the screen differs from a full repaint in (" + std::to_string(stale->left()) + ", " +
               std::to_string(stale->top()) + ") - (" + std::to_string(stale->right()) + ", " +
               std::to_string(stale->bottom()) + ") of the view";
    }

private:
    std::vector<QImage> m_shown;
    std::vector<std::optional<QRect>> m_stale;
    std::function<std::string(size_t)> m_viewShot;
    QRect m_corner;
};

} // namespace e2e
