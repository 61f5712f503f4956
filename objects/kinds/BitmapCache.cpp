#include "objects/kinds/BitmapCache.h"

#include "imaging/ExtDib.h"
#include "imaging/TransparentDraw.h"
#include "objects/kinds/DisplayDepth.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiObject.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

// The device bitmap of one picture, selected into a memory DC for as long as it lives.
class CBitmapCache::Device {
public:
    Device(CDC* windowDc, CExtDib& picture, CPalette* palette)
    {
        CDC memory;
        memory.CreateCompatibleDC(windowDc);
        CPalette* oldPalette = palette ? memory.SelectPalette(palette, TRUE) : nullptr;
        if (palette)
            memory.RealizePalette();
        CBitmap* previous = picture.SelectIntoDC(&memory, &m_size);
        if (palette)
            memory.SelectPalette(oldPalette, TRUE);
        if (!previous)
            return;
        m_bitmap.Attach(::SelectObject(memory.GetSafeHdc(), previous->GetSafeHandle()));
        if (m_memory.CreateCompatibleDC(windowDc))
            m_old = m_memory.SelectObject(&m_bitmap);
    }
    ~Device()
    {
        if (m_old)
            m_memory.SelectObject(m_old);
    }
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    CSize Size() const { return m_size; }
    // The memory DC holding the bitmap; null when the picture gave none.
    CDC* Memory() const { return m_old ? &m_memory : nullptr; }

private:
    CBitmap m_bitmap;
    mutable CDC m_memory;
    CBitmap* m_old = nullptr;
    CSize m_size;
};

namespace {

// Screen bitmaps by the bytes of the picture they were made from. An entry keeps its own copy
// of the bytes, so a match is exact; it lasts while some cache holds its bitmap.
class SharedDevices {
public:
    std::shared_ptr<const CBitmapCache::Device> For(CExtDib& picture)
    {
        std::vector<BYTE> bytes(picture.GetBlock(), picture.GetBlock() + picture.GetSize());
        const uint64_t hash = Hash(bytes);
        std::lock_guard g(m_lock);
        auto [first, last] = m_devices.equal_range(hash);
        for (auto it = first; it != last; ++it)
            if (it->second.bytes == bytes)
                if (auto device = it->second.device.lock())
                    return device;
        DropExpired();
        auto device = std::make_shared<const CBitmapCache::Device>(nullptr, picture, nullptr);
        m_devices.emplace(hash, Entry{std::move(bytes), device});
        return device;
    }

private:
    struct Entry {
        std::vector<BYTE> bytes;
        std::weak_ptr<const CBitmapCache::Device> device;
    };

    // FNV-1a: only picks the entries to compare.
    static uint64_t Hash(const std::vector<BYTE>& bytes)
    {
        uint64_t hash = 14695981039346656037ull;
        for (BYTE b : bytes)
            hash = (hash ^ b) * 1099511628211ull;
        return hash;
    }

    void DropExpired()
    {
        for (auto it = m_devices.begin(); it != m_devices.end();)
            it = it->second.device.expired() ? m_devices.erase(it) : std::next(it);
    }

    std::mutex m_lock;
    std::multimap<uint64_t, Entry> m_devices;
};

SharedDevices& Shared()
{
    static SharedDevices* devices = new SharedDevices;  // bitmaps may be released after statics are gone
    return *devices;
}

}  // namespace

CBitmapCache::CBitmapCache() = default;

CBitmapCache::~CBitmapCache() = default;

void CBitmapCache::Build(CExtDib& picture, CDC* windowDc, BOOL evenWhenEmpty, CPalette* palette)
{
    Release();
    if (!evenWhenEmpty && picture.m_kind == CExtDib::None)
        return;
    m_built = TRUE;
    const int screenBits = GetDisplayBitsPerPixel();
    if (picture.GetSize() && screenBits <= 8 && picture.GetBitCount() > 8) {
        CDC memory;
        memory.CreateCompatibleDC(windowDc);
        ReduceToScreen(&memory, picture, screenBits);
    }
    // A bitmap for another DC or palette is the cache's own.
    if (!windowDc && !palette && picture.GetSize())
        m_device = Shared().For(picture);
    else
        m_device = std::make_shared<const Device>(windowDc, picture, palette);
}

// The picture drawn into a bitmap of the screen's depth and taken back from it.
void CBitmapCache::ReduceToScreen(CDC* memory, CExtDib& picture, int screenBits)
{
    CBitmap device;
    if (!device.CreateBitmap(picture.GetWidth(), std::abs(picture.GetHeight()), 1, static_cast<UINT>(screenBits),
                             nullptr))
        return;
    CBitmap* old = memory->SelectObject(&device);
    picture.Draw(memory, 0, 0);
    memory->SelectObject(old);
    CExtDib reduced;
    if (!reduced.CreateFromBitmap(memory, &device, static_cast<UINT>(screenBits), FALSE))
        return;
    reduced.m_kind = picture.m_kind;
    reduced.m_name = picture.m_name;
    reduced.m_colour = picture.m_colour;
    picture.CopyFrom(reduced);
}

void CBitmapCache::Release()
{
    m_device.reset();
    m_built = FALSE;
}

CSize CBitmapCache::GetSize() const { return m_device ? m_device->Size() : CSize(0, 0); }

void CBitmapCache::Draw(const CExtDib& picture, POINT at, CSize source, CSize destination, CDC* target) const
{
    if (CDC* memory = m_device ? m_device->Memory() : nullptr)
        DrawSelectedTransparent(memory, &at, &source, &destination, picture.m_colour, target, FALSE);
}
