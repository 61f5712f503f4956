#include "objects/kinds/BitmapCache.h"

#include "imaging/ExtDib.h"
#include "imaging/TransparentDraw.h"
#include "objects/kinds/DisplayDepth.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiObject.h"

#include <bit>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <mutex>
#include <vector>

// The device bitmap of one picture, selected into a memory DC for as long as it lives. A bitmap
// that pictures share keeps the block it was made from, which they share too.
class CBitmapCache::Device {
public:
    Device(CDC* windowDc, CExtDib& picture, CPalette* palette, bool keepSource = false)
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
        if (keepSource)
            m_source = picture.GetSharedBlock();
    }
    ~Device()
    {
        if (m_old)
            m_memory.SelectObject(m_old);
    }
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    CSize Size() const { return m_size; }
    const std::shared_ptr<const CDib::Block>& Source() const { return m_source; }
    // The memory DC holding the bitmap; null when the picture gave none.
    CDC* Memory() const { return m_old ? &m_memory : nullptr; }

private:
    CBitmap m_bitmap;
    mutable CDC m_memory;
    CBitmap* m_old = nullptr;
    CSize m_size;
    std::shared_ptr<const CDib::Block> m_source;
};

namespace {

// Screen bitmaps by a digest of the bytes of the picture they were made from. A match is exact:
// the bytes are compared with the block the bitmap keeps, and a picture of the same bytes then
// takes that block, so the pixels are kept once however many pictures show them. An entry lasts
// while some cache holds its bitmap.
class SharedDevices {
public:
    std::shared_ptr<const CBitmapCache::Device> For(CExtDib& picture)
    {
        const uint64_t digest = Digest(picture.GetBlock(), picture.GetSize());
        // Released after the lock: the last holder of one takes its entry out.
        std::vector<std::shared_ptr<const CBitmapCache::Device>> others;
        std::lock_guard g(m_lock);
        auto [first, last] = m_devices.equal_range(digest);
        for (auto it = first; it != last; ++it)
            if (auto device = it->second.lock()) {
                if (picture.ShareIfSame(device->Source()))
                    return device;
                others.push_back(std::move(device));
            }
        std::shared_ptr<const CBitmapCache::Device> device(
            new CBitmapCache::Device(nullptr, picture, nullptr, true),
            [this, digest](const CBitmapCache::Device* gone) { Forget(digest, gone); });
        m_devices.emplace(digest, device);
        return device;
    }

    size_t Count()
    {
        std::lock_guard g(m_lock);
        return m_devices.size();
    }

private:
    // Eight bytes at a time in four lanes, so the multiplies overlap: only picks the entries to
    // compare.
    static uint64_t Digest(const BYTE* bytes, size_t size)
    {
        constexpr uint64_t prime = 0x9E3779B97F4A7C15ull;
        uint64_t lanes[4] = {size, 1, 2, 3};
        size_t i = 0;
        for (; i + 32 <= size; i += 32)
            for (int k = 0; k < 4; ++k) {
                uint64_t word;
                std::memcpy(&word, bytes + i + 8 * k, 8);
                lanes[k] = std::rotl((lanes[k] ^ word) * prime, 31);
            }
        uint64_t digest = 0;
        for (; i < size; ++i)
            digest = (digest ^ bytes[i]) * prime;
        for (uint64_t lane : lanes)
            digest = std::rotl((digest ^ lane) * prime, 31);
        return digest;
    }

    // An entry goes with its bitmap, so the table holds only bitmaps in use and a picture made
    // and dropped leaves nothing behind.
    void Forget(uint64_t digest, const CBitmapCache::Device* gone)
    {
        {
            std::lock_guard g(m_lock);
            auto [first, last] = m_devices.equal_range(digest);
            for (auto it = first; it != last;)
                it = it->second.expired() ? m_devices.erase(it) : std::next(it);
        }
        delete gone;
    }

    std::mutex m_lock;
    std::multimap<uint64_t, std::weak_ptr<const CBitmapCache::Device>> m_devices;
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

size_t CBitmapCache::GetSharedCount() { return Shared().Count(); }

CSize CBitmapCache::GetSize() const { return m_device ? m_device->Size() : CSize(0, 0); }

void CBitmapCache::Draw(const CExtDib& picture, POINT at, CSize source, CSize destination, CDC* target) const
{
    if (CDC* memory = m_device ? m_device->Memory() : nullptr)
        DrawSelectedTransparent(memory, &at, &source, &destination, picture.m_colour, target, FALSE);
}
