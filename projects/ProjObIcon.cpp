/*
 * Turns images and icon files into the project's icon, and keeps it in two forms: an HICON shown
 * in the tree, and 24-bit and 1-bit CDib copies that the record stores. Every path ends in
 * SetIcon. SetIconFromImage composes a square colour bitmap and mask from a CDib. TakeIconFile
 * either reads a bitmap file into a CDib or builds a 16 x 16 icon from icon-file bytes, painting
 * its clear pixels white. SetIcon copies the icon it is given, so callers destroy theirs
 * afterwards. SetPassword also lives here and hands one digest down to every subproject.
 */
#include "projects/ProjOb.h"

#include "projects/PasswordHash.h"
#include "projects/ProjectHost.h"
#include "projects/ProjectIcons.h"

#include "imaging/Dib.h"
#include "imaging/PictureLimit.h"
#include "imaging/PictureRefusal.h"
#include "platform/core/File.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/Icon.h"
#include "platform/gdi/ImageList.h"
#include "platform/ui/UiApi.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Index order matters: ChooseIconKeyColour returns the entry with the same index as the use count
// it picks. Index 0 (black) is only reached as the least used colour, never as an unused one.
constexpr std::array<COLORREF, 16> kStandardColours = {
    RGB(0, 0, 0),     RGB(255, 255, 255), RGB(128, 128, 128), RGB(192, 192, 192), RGB(128, 0, 0),   RGB(255, 0, 0),
    RGB(128, 128, 0), RGB(255, 255, 0),   RGB(0, 128, 0),     RGB(0, 255, 0),     RGB(0, 128, 128), RGB(0, 255, 255),
    RGB(0, 0, 128),   RGB(0, 0, 255),     RGB(128, 0, 128),   RGB(255, 0, 255)};

// Copies a GDI bitmap into a new CDib at `bitCount` bits per pixel through a memory DC compatible
// with the screen; SetIcon still deletes the handles after capturing them.
std::unique_ptr<CDib> CaptureBitmap(HBITMAP bitmap, UINT bitCount)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    auto dib = std::make_unique<CDib>();
    dib->CreateFromBitmap(&dc, CBitmap::FromHandle(bitmap), bitCount, FALSE);
    return dib;
}

// Draws the image into a `size` square; the mask is opaque (black) where the image is.
void ComposeIcon(const CDib& image, const CDib* mask, int size, CBitmap& colour, CBitmap& monochrome)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    colour.CreateBitmap(size, size, 1, 32, nullptr);
    monochrome.CreateBitmap(size, size, 1, 1, nullptr);
    CBitmap* old = dc.SelectObject(&colour);
    dc.SetStretchBltMode(HALFTONE);
    dc.PatBlt(0, 0, size, size, WHITENESS);
    const int width = image.GetWidth(), height = image.GetHeight();
    // Any side larger than `size` stretches the whole image over the square. Otherwise the image
    // is centred at its own size, e.g. 10 x 12 in a 16 square is drawn at (3, 2).
    const bool stretched = width > size || height > size;
    const int x = (size - width) / 2, y = (size - height) / 2;
    if (stretched)
        image.StretchDraw(&dc, 0, 0, size, size);
    else
        image.Draw(&dc, x, y);
    dc.SelectObject(&monochrome);
    if (stretched) {
        // A stretched image fills the square, so the whole mask is opaque and any mask passed in
        // is ignored.
        dc.PatBlt(0, 0, size, size, BLACKNESS);
    } else {
        dc.PatBlt(0, 0, size, size, WHITENESS);
        // The mask is used only when its size matches the image's; otherwise the image's rectangle
        // is made fully opaque and the white margin around it stays transparent.
        if (mask && mask->GetWidth() == width && mask->GetHeight() == height)
            mask->Draw(&dc, x, y);
        else
            dc.PatBlt(x, y, width, height, BLACKNESS);
    }
    // Both bitmaps leave the DC before BlackenMaskedPixels gets them, since a bitmap can be
    // selected into only one DC at a time.
    dc.SelectObject(old);
    BlackenMaskedPixels(colour, monochrome, size, size);
}

// Transparent pixels take a key colour no opaque pixel uses (or the least used one), and
// every pixel of that colour is painted white: the icon keeps white where it was clear.
void WhitenTransparentPixels(HBITMAP colour, HBITMAP mask)
{
    CDC pixels, transparency;
    pixels.CreateCompatibleDC(nullptr);
    transparency.CreateCompatibleDC(nullptr);
    CBitmap* oldPixels = pixels.SelectObject(CBitmap::FromHandle(colour));
    CBitmap* oldMask = transparency.SelectObject(CBitmap::FromHandle(mask));
    std::array<int, 16> uses {};
    bool anyTransparent = false;
    // Only the 16 x 16 corner is examined, the size TakeIconFile asks CreateIconFromFileData for.
    // A non-black mask pixel counts as transparent, and an opaque pixel is counted only when it
    // exactly equals a standard colour.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            if (transparency.GetPixel(x, y) != RGB(0, 0, 0)) {
                anyTransparent = true;
                continue;
            }
            const COLORREF c = pixels.GetPixel(x, y);
            for (size_t i = 0; i < kStandardColours.size(); ++i)
                uses[i] += kStandardColours[i] == c;
        }
    // Without a transparent pixel nothing is repainted. E.g. if no opaque pixel is white, white is
    // the key and only the clear pixels change.
    if (anyTransparent) {
        const COLORREF key = ChooseIconKeyColour(uses);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if (transparency.GetPixel(x, y) != RGB(0, 0, 0) || pixels.GetPixel(x, y) == key)
                    pixels.SetPixel(x, y, RGB(255, 255, 255));
    }
    pixels.SelectObject(oldPixels);
    transparency.SelectObject(oldMask);
}

} // namespace

void CProjOb::SetIcon(HICON icon)
{
    // A null icon drops the stored image and mask but keeps the HICON and the tree image.
    if (!icon) {
        m_iconImage.reset();
        m_iconMask.reset();
        return;
    }
    ICONINFO info {};
    // When GetIconInfo fails nothing changes; on success its two bitmaps belong to the caller and
    // are deleted at the end.
    if (!GetIconInfo(icon, &info))
        return;
    m_iconImage = CaptureBitmap(info.hbmColor, 24);
    m_iconMask = CaptureBitmap(info.hbmMask, 1);
    if (m_hIcon)
        DestroyIcon(m_hIcon);
    // A copy is kept, so callers may destroy `icon` right after the call; the previous copy is
    // destroyed first.
    m_hIcon = CopyIcon(icon);
    ShowIconInTree();
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
}

void CProjOb::ShowIconInTree()
{
    // Appends the icon to the tree's normal image list and points the project item at the new last
    // index. Nothing happens without an icon or a created tree window.
    auto list = m_hIcon && m_pTree && m_pTree->m_hWnd
                    ? reinterpret_cast<HIMAGELIST>(m_pTree->SendMessage(TVM_GETIMAGELIST, TVSIL_NORMAL))
                    : nullptr;
    // The icon's own mask keeps its clear pixels clear in the tree.
    if (list && ImageList_ReplaceIcon(list, -1, m_hIcon) >= 0) {
        m_nImage = ImageList_GetImageCount(list) - 1;
        m_pTree->SendMessage(TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(list));
        // A locked project's item keeps its image, though m_nImage still records the new index.
        if (m_hItem && !m_bHasPassword)
            m_pTree->SetItemImage(m_hItem, m_nImage, m_nImage);
    }
}

void CProjOb::SetIconFromImage(const CDib& image, const CDib* mask, int size)
{
    // An empty image or a size of zero or less leaves the icon unchanged.
    if (!image.GetSize() || size <= 0)
        return;
    CBitmap colour, monochrome;
    ComposeIcon(image, mask, size, colour, monochrome);
    // CreateIconIndirect copies the bitmaps, so the CBitmaps can go when this returns, and so can
    // the temporary icon once SetIcon has copied it.
    ICONINFO info {TRUE, 0, 0, monochrome, colour};
    if (HICON icon = CreateIconIndirect(&info)) {
        SetIcon(icon);
        DestroyIcon(icon);
    }
}

BOOL CProjOb::SetPassword(const CString& password, BOOL set)
{
    CString digest;
    // When hashing fails, a message is shown and neither the digest nor the lock flag changes.
    if (!CPasswordHash().HashToHex(password, digest)) {
        ::MessageBox(nullptr, ProjectText("Passwordencryption failed"), nullptr, MB_OK);
        return FALSE;
    }
    m_digest = digest;
    m_bHasPassword = set;
    // Every subproject at any depth gets the same digest, which lets UnlockWithPassword open a
    // child of an unlocked parent without asking.
    for (const auto& sub : m_subprojects)
        sub->SetPassword(password, set);
    return TRUE;
}

// The first unused non-black colour wins. If every one is used, the least used of all 16 wins,
// with ties going to the lower index. E.g. uses {0, 5, 0, ...} gives grey, index 2, because black
// is skipped in the first pass.
COLORREF ChooseIconKeyColour(const std::array<int, 16>& uses)
{
    for (size_t i = 1; i < uses.size(); ++i)
        if (uses[i] == 0)
            return kStandardColours[i];
    size_t least = 0;
    for (size_t i = 1; i < uses.size(); ++i)
        if (uses[i] < uses[least])
            least = i;
    return kStandardColours[least];
}

// A failure to open the file and unusable contents both become a PictureRefusal. The return is
// simply the refusal's Refused state negated, so it always agrees with `*why`.
BOOL CProjOb::LoadIconFile(const CString& path, PictureRefusal* why)
{
    CFile file;
    PictureRefusal refusal;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite))
        refusal = OpenRefusal(path);
    else if (!TakeIconFile(file))
        refusal = PictureFileRefusal(&file, kMaxPicturePixels, 16, 16);
    if (why)
        *why = refusal;
    return !refusal.Refused();
}

// The first two bytes choose the reader, and the file is rewound so each reader starts at offset
// 0. A file shorter than two bytes is refused.
BOOL CProjOb::TakeIconFile(CFile& file)
{
    WORD magic = 0;
    if (file.Read(&magic, sizeof magic) != sizeof magic)
        return FALSE;
    file.SeekToBegin();
    if (magic == 0x4D42) {
        CDib image;
        // The bitmap path is screened by BmpFileRefusal before CDib reads it, and is then scaled
        // or centred into 16 x 16 by SetIconFromImage.
        if (BmpFileRefusal(&file).Refused() || !image.Read(&file, nullptr))
            return FALSE;
        SetIconFromImage(image, nullptr, 16);
        return TRUE;
    }
    // Any other file is read whole, up to 1 << 20 bytes, and given to CreateIconFromFileData for a
    // 16 x 16 image; a short read refuses it.
    const auto length = static_cast<size_t>(std::min<ULONGLONG>(file.GetLength(), 1 << 20));
    std::vector<BYTE> bytes(length);
    if (file.Read(bytes.data(), static_cast<UINT>(length)) != length)
        return FALSE;
    HICON icon = CreateIconFromFileData(bytes.data(), bytes.size(), 16, 16);
    if (!icon)
        return FALSE;
    ICONINFO info {};
    // The loaded icon is needed only for its bitmaps, so it is destroyed at once; GetIconInfo's
    // bitmaps live on until they are deleted below.
    const BOOL split = GetIconInfo(icon, &info);
    DestroyIcon(icon);
    if (!split)
        return FALSE;
    // Clear pixels become white, and the icon is rebuilt with an all-black, fully opaque mask, so
    // the tree and the record show white where the file was transparent.
    WhitenTransparentPixels(info.hbmColor, info.hbmMask);
    ICONINFO opaque {TRUE, 0, 0, nullptr, info.hbmColor};
    CBitmap allOpaque;
    allOpaque.CreateBitmap(16, 16, 1, 1, nullptr);
    {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap* old = dc.SelectObject(&allOpaque);
        dc.PatBlt(0, 0, 16, 16, BLACKNESS);
        dc.SelectObject(old);
    }
    opaque.hbmMask = allOpaque;
    HICON result = CreateIconIndirect(&opaque);
    // The originals are deleted whether or not CreateIconIndirect succeeded, since it works on
    // copies.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    if (!result)
        return FALSE;
    SetIcon(result);
    DestroyIcon(result);
    return TRUE;
}
