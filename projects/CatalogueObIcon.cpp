// An entry's icon: built from bitmaps, an icon handle or a picture of any size, turned back
// into an icon handle, and drawn through its mask.
#include "projects/CatalogueOb.h"

#include "projects/ProjectIcons.h"

#include "imaging/Dib.h"
#include "imaging/OXDib.h"
#include "imaging/PictureLimit.h"
#include "imaging/PictureRefusal.h"
#include "platform/core/File.h"
#include "platform/core/MemFile.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/Icon.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// A memory DC compatible with the screen; it puts back its first bitmap when it goes.
class CScratchDC : public CDC {
public:
    // A null DC makes the memory DC compatible with the screen.
    CScratchDC() { CreateCompatibleDC(nullptr); }
    ~CScratchDC() override
    {
        if (m_first)
            SelectObject(m_first);
    }
    // Only the first replaced bitmap is kept, the DC's own default one, so the destructor puts it
    // back and releases whichever bitmap was selected last.
    void Select(CBitmap* bitmap)
    {
        CBitmap* old = SelectObject(bitmap);
        if (!m_first)
            m_first = old;
    }

private:
    CBitmap* m_first = nullptr;
};

// An icon file's pictures are read whole; no real one comes near this.
constexpr ULONGLONG kIconFileLimit = 1 << 20;

BOOL MakeMono(CBitmap& bitmap, int width, int height) { return bitmap.CreateBitmap(width, height, 1, 1, nullptr); }

} // namespace

void CCatalogueOb::SetIcon(CBitmap* image, CBitmap* mask)
{
    ClearIcon();
    if (!image)
        return;
    // Declared before the DC, so it is no longer selected when it goes and is deleted.
    CBitmap opaque;
    CScratchDC dc;
    dc.Select(image);
    // The DIB is taken from the bitmap currently selected in the DC, here the image, at 24 bits.
    m_iconImage = new CDib(&dc, 24, TRUE);
    BITMAP info{};
    image->GetBitmap(&info);
    // Without a mask, an all-black mono bitmap of the image's size marks every pixel opaque.
    if (!mask && MakeMono(opaque, info.bmWidth, info.bmHeight)) {
        dc.Select(&opaque);
        dc.PatBlt(0, 0, info.bmWidth, info.bmHeight, BLACKNESS);
    } else if (mask) {
        dc.Select(mask);
    }
    m_iconMask = new CDib(&dc, 1, TRUE);
}

void CCatalogueOb::SetIconFromHandle(HICON icon)
{
    ClearIcon();
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info))
        return;
    // GetIconInfo hands back bitmaps the caller must delete; SetIcon has copied them into DIBs
    // before they go. A monochrome icon has no colour bitmap, and SetIcon then leaves no icon.
    SetIcon(CBitmap::FromHandle(info.hbmColor), CBitmap::FromHandle(info.hbmMask));
    ::DeleteObject(info.hbmColor);
    ::DeleteObject(info.hbmMask);
}

// A larger picture is squeezed into the square and is opaque throughout; a smaller one sits
// in the middle with everything around it transparent.
void CCatalogueOb::SetIconFromDib(const CDib* image, const CDib* mask, int size)
{
    if (!image || size <= 0)
        return;
    const int width = image->GetWidth(), height = image->GetHeight();
    // Either side over the size stretches the whole picture to the square: 40x20 into 32 becomes
    // 32x32, distorted.
    const bool stretch = width > size || height > size;
    CBitmap colour, monoMask;
    colour.CreateBitmap(size, size, 1, 32, nullptr);
    {
        CScratchDC dc;
        dc.SetStretchBltMode(HALFTONE);
        dc.SetBrushOrg(0, 0);
        dc.Select(&colour);
        if (stretch) {
            image->StretchDraw(&dc, 0, 0, size, size);
        } else {
            // Centred: 20x10 in a 32 square sits at x = 6, y = 11.
            const int x = (size - width) >> 1, y = (size - height) >> 1;
            dc.PatBlt(0, 0, size, size, BLACKNESS);
            image->Draw(&dc, x, y);
            MakeMono(monoMask, size, size);
            dc.Select(&monoMask);
            // White, transparent, around the picture and black, opaque, under it; a mask of
            // exactly the picture's size then replaces the black block.
            dc.PatBlt(0, 0, size, size, WHITENESS);
            dc.PatBlt(x, y, width, height, BLACKNESS);
            if (mask && mask->GetWidth() == width && mask->GetHeight() == height)
                mask->Draw(&dc, x, y);
        }
    }
    // The stretched picture has no mask, so SetIcon makes it fully opaque.
    SetIcon(&colour, stretch ? nullptr : &monoMask);
}

// Pictures give their pixels; icon files the picture nearest the size with its own mask.
BOOL CCatalogueOb::LoadIconFile(CFile* file, int size, PictureRefusal* why)
{
    if (TakeIconFile(file, size))
        return TRUE;
    if (why)
        *why = PictureFileRefusal(file, kMaxPicturePixels, size, size);
    return FALSE;
}

BOOL CCatalogueOb::TakeIconFile(CFile* file, int size)
{
    WORD kind = 0;
    // 0x4D42 is the "BM" signature read as a little-endian WORD.
    file->Read(&kind, 2);
    // Rewound so both the DIB reader and the icon reader start at byte 0.
    file->SeekToBegin();
    if (kind == 0x4D42) {
        CDib dib;
        if (BmpFileRefusal(file).Refused() || !dib.Read(file, nullptr))
            return FALSE;
        SetIconFromDib(&dib, nullptr, size);
        return TRUE;
    }
    const auto length = static_cast<size_t>(std::min<ULONGLONG>(file->GetLength(), kIconFileLimit));
    std::vector<BYTE> bytes(length);
    // A short read refuses the file instead of building an icon from partial bytes.
    if (file->Read(bytes.data(), static_cast<UINT>(length)) != length)
        return FALSE;
    HICON icon = CreateIconFromFileData(bytes.data(), bytes.size(), size, size);
    if (!icon)
        return FALSE;
    SetIconFromHandle(icon);
    DestroyIcon(icon);
    // SetIconFromHandle leaves no icon when GetIconInfo fails, so success is judged by the image
    // being set.
    return m_iconImage != nullptr;
}

BOOL CCatalogueOb::LoadIconPackedDib(const BYTE* packed, size_t length, int size)
{
    PackedDibLayout layout;
    if (!ParsePackedDib(packed, length, layout) || !PictureSizeFits(layout.width, layout.height))
        return FALSE;
    // The file header a bitmap file puts before it.
    const DWORD bitsOffset = 14 + layout.headerSize + layout.tableBytes;
    const DWORD total = static_cast<DWORD>(14 + length);
    std::vector<BYTE> file{'B', 'M'};
    file.resize(14);
    // The file size goes at bytes 2..5 and the pixel offset at 10..13; resize left the reserved
    // bytes 6..9 zero.
    std::memcpy(&file[2], &total, 4);
    std::memcpy(&file[10], &bitsOffset, 4);
    file.insert(file.end(), packed, packed + length);
    // The memory file reads the vector's buffer, so the vector must outlive it.
    CMemFile memory(file.data(), static_cast<UINT>(file.size()));
    CDib dib;
    if (!dib.Read(&memory, nullptr))
        return FALSE;
    SetIconFromDib(&dib, nullptr, size);
    return TRUE;
}

HICON CCatalogueOb::CreateIcon() const
{
    if (!m_iconImage || !m_iconMask)
        return nullptr;
    const int width = m_iconImage->GetWidth(), height = m_iconImage->GetHeight();
    CBitmap colour, mono;
    colour.CreateBitmap(width, height, 1, 32, nullptr);
    MakeMono(mono, width, height);
    {
        CScratchDC dc;
        dc.Select(&colour);
        m_iconImage->Draw(&dc, 0, 0);
        dc.Select(&mono);
        m_iconMask->Draw(&dc, 0, 0);
    }
    BlackenMaskedPixels(colour, mono, width, height);
    ICONINFO info{TRUE, 0, 0, static_cast<HBITMAP>(mono.GetSafeHandle()), static_cast<HBITMAP>(colour.GetSafeHandle())};
    // CreateIconIndirect copies both bitmaps, so the local ones can be destroyed on return.
    return CreateIconIndirect(&info);
}

void CCatalogueOb::DrawIcon(CDC* dc, int x, int y, int size) const
{
    if (!m_iconImage || !m_iconMask || size <= 0)
        return;
    CDC imageDC, maskDC;
    imageDC.CreateCompatibleDC(dc);
    maskDC.CreateCompatibleDC(dc);
    CBitmap image, mask;
    image.CreateCompatibleBitmap(dc, size, size);
    MakeMono(mask, size, size);
    CBitmap* oldImage = imageDC.SelectObject(&image);
    CBitmap* oldMask = maskDC.SelectObject(&mask);
    m_iconImage->StretchDraw(&imageDC, 0, 0, size, size);
    m_iconMask->StretchDraw(&maskDC, 0, 0, size, size);
    // In a mono-to-colour blit, white mask bits take the background colour and black ones the text
    // colour; so SRCAND blackens the image wherever the mask is transparent.
    imageDC.SetBkColor(RGB(0, 0, 0));
    imageDC.SetTextColor(RGB(255, 255, 255));
    imageDC.BitBlt(0, 0, size, size, &maskDC, 0, 0, SRCAND);
    // With the colours reversed, SRCAND blackens the destination only where the icon is opaque,
    // and SRCPAINT then ORs the image into those black pixels, leaving the rest untouched.
    const COLORREF back = dc->SetBkColor(RGB(255, 255, 255));
    const COLORREF text = dc->SetTextColor(RGB(0, 0, 0));
    dc->BitBlt(x, y, size, size, &maskDC, 0, 0, SRCAND);
    dc->BitBlt(x, y, size, size, &imageDC, 0, 0, SRCPAINT);
    dc->SetBkColor(back);
    dc->SetTextColor(text);
    // The bitmaps are selected out before they are destroyed at the end of the scope.
    imageDC.SelectObject(oldImage);
    maskDC.SelectObject(oldMask);
}
