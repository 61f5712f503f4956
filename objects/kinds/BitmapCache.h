// A picture kept as a device-dependent bitmap, so that drawing blits instead of converting
// pixels at every paint. The bitmap stays selected in a memory DC of its own, which no one
// else sees: drawing copies from it without making a DC per picture and frame. Pictures made
// for the screen from the same bytes share one bitmap, as a page often shows one picture many
// times over.
#pragma once

#include "platform/core/Geometry.h"
#include "platform/gdi/GdiTypes.h"

#include <cstddef>
#include <memory>

class CDC;
class CExtDib;
class CPalette;

class CBitmapCache {
public:
    CBitmapCache();
    ~CBitmapCache();
    CBitmapCache(const CBitmapCache&) = delete;
    CBitmapCache& operator=(const CBitmapCache&) = delete;

    // Replaces the cache with the picture selected into a DC compatible with the window's DC
    // (the screen for NULL). A picture with more colours than a palette screen shows is
    // first reduced to the screen's depth, and the picture itself takes the reduced copy.
    void Build(CExtDib& picture, CDC* windowDc, BOOL evenWhenEmpty, CPalette* palette);
    void Release();
    BOOL IsBuilt() const { return m_built; }
    CSize GetSize() const;
    // Whether the two caches hold one and the same screen bitmap.
    BOOL Shares(const CBitmapCache& other) const { return m_device && m_device == other.m_device; }
    // How many screen bitmaps pictures share now.
    static size_t GetSharedCount();

    // Copies the source size from the cache to the position, scaled to the destination size,
    // leaving out the picture's transparent colour.
    void Draw(const CExtDib& picture, POINT at, CSize source, CSize destination, CDC* target) const;
    void DrawUnscaled(const CExtDib& picture, POINT at, CSize size, CDC* target) const
    {
        Draw(picture, at, size, size, target);
    }

    class Device;

private:
    void ReduceToScreen(CDC* memory, CExtDib& picture, int screenBits);

    std::shared_ptr<const Device> m_device;
    BOOL m_built = FALSE;
};
