#include "Canvas.h"
#include "IconFiles.h"

#include "platform/gdi/Icon.h"
#include "platform/gdi/ImageList.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A 4 x 4 colour picture: red left half, blue right half; the mask makes the top row transparent.
struct Parts {
    CBitmap color;
    CBitmap mask;
    Parts()
    {
        Canvas paint(4, 4, RGB(255, 0, 0));
        paint.dc.FillSolidRect(2, 0, 2, 4, RGB(0, 0, 255));
        paint.dc.FillSolidRect(0, 0, 4, 1, RGB(0, 0, 0));  // black under the transparent row
        BYTE bits[64];
        paint.bitmap.GetBitmapBits(sizeof(bits), bits);
        color.CreateBitmap(4, 4, 1, 32, bits);
        const BYTE rows[8] = {0xF0, 0, 0, 0, 0, 0, 0, 0};
        mask.CreateBitmap(4, 4, 1, 1, rows);
    }
};

TEST(Icons, DrawThroughTheMask)
{
    Parts parts;
    ICONINFO info{TRUE, 0, 0, parts.mask, parts.color};
    HICON icon = CreateIconIndirect(&info);
    ASSERT_NE(nullptr, icon);
    Canvas canvas(4, 4, RGB(255, 255, 0));
    EXPECT_TRUE(DrawIconEx(canvas.dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_EQ("yyyy\nrrbb\nrrbb\nrrbb\n", canvas.Art());
    Canvas big(8, 8, RGB(255, 255, 0));
    DrawIconEx(big.dc, 0, 0, icon, 8, 8, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(16, big.Count(RGB(255, 255, 0)));
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_FALSE(DestroyIcon(icon));
    EXPECT_FALSE(DrawIcon(canvas.dc, 0, 0, icon));
}

TEST(Icons, DisabledStateEmbossesTheOpaquePixels)
{
    Parts parts;
    ICONINFO info{TRUE, 0, 0, parts.mask, parts.color};
    HICON icon = CreateIconIndirect(&info);
    Canvas canvas(6, 6, RGB(255, 255, 0));
    EXPECT_TRUE(canvas.dc.DrawState(POINT{0, 0}, SIZE{0, 0}, icon, DST_ICON | DSS_DISABLED));
    EXPECT_EQ(RGB(255, 255, 0), canvas.Pixel(0, 0));      // transparent row, not reached by the offset
    EXPECT_EQ(RGB(128, 128, 128), canvas.Pixel(1, 2));    // shadow over every opaque pixel
    EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(4, 4));    // highlight shows one pixel down and right
    EXPECT_EQ(RGB(255, 255, 0), canvas.Pixel(5, 0));
    Canvas normal(4, 4, RGB(255, 255, 0));
    normal.dc.DrawState(POINT{0, 0}, SIZE{0, 0}, icon, DST_ICON);
    EXPECT_EQ("yyyy\nrrbb\nrrbb\nrrbb\n", normal.Art());
    DestroyIcon(icon);
}

TEST(Icons, InfoGivesCopiesOfTheBitmaps)
{
    Parts parts;
    ICONINFO info{FALSE, 1, 2, parts.mask, parts.color};
    HICON cursor = CreateIconIndirect(&info);
    ICONINFO back{};
    ASSERT_TRUE(GetIconInfo(cursor, &back));
    EXPECT_FALSE(back.fIcon);
    EXPECT_EQ(1u, back.xHotspot);
    EXPECT_EQ(2u, back.yHotspot);
    EXPECT_NE(HBITMAP(parts.color), back.hbmColor);
    BITMAP bm{};
    GetObject(back.hbmMask, sizeof(bm), &bm);
    EXPECT_EQ(1, bm.bmBitsPixel);
    EXPECT_TRUE(DeleteObject(back.hbmMask));
    EXPECT_TRUE(DeleteObject(back.hbmColor));
    DestroyCursor(cursor);
}

TEST(Icons, MonochromeIconKeepsBothHalvesInTheMask)
{
    // AND half: left column transparent; XOR half: second column inverts.
    const BYTE rows[16] = {0x80, 0, 0x80, 0, 0x80, 0, 0x80, 0, 0x40, 0, 0x40, 0, 0x40, 0, 0x40, 0};
    CBitmap mask;
    mask.CreateBitmap(4, 8, 1, 1, rows);
    ICONINFO info{TRUE, 0, 0, mask, nullptr};
    HICON icon = CreateIconIndirect(&info);
    Canvas canvas(4, 4, RGB(255, 0, 0));
    DrawIcon(canvas.dc, 0, 0, icon);
    EXPECT_EQ("r.##\nr.##\nr.##\nr.##\n", canvas.Art());
    DestroyIcon(icon);
}

// An icon file with a 2 x 2 and a 4 x 4 image, 24 bits each, the top row of each transparent.
std::vector<BYTE> IcoFile()
{
    auto image = [](int size) {
        std::vector<BYTE> b(40);
        BITMAPINFOHEADER h{40, size, size * 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
        std::memcpy(b.data(), &h, 40);
        DWORD stride = DibRowBytes(size, 24);
        for (int y = 0; y < size; ++y)  // red, black in the transparent top row (stored last)
            for (DWORD x = 0; x < stride; ++x)
                b.push_back(x % 3 == 2 && x < DWORD(size) * 3 && y < size - 1 ? 255 : 0);
        for (int y = 0; y < size; ++y) {  // bottom-up: the last row stored is the top one
            BYTE bit = y == size - 1 ? 0xFF : 0;
            b.insert(b.end(), {bit, 0, 0, 0});
        }
        return b;
    };
    std::vector<BYTE> small = image(2), large = image(4);
    std::vector<BYTE> file = {0, 0, 1, 0, 2, 0};
    auto entry = [&](int size, const std::vector<BYTE>& data, DWORD offset) {
        BYTE e[16] = {BYTE(size), BYTE(size), 0, 0, 1, 0, 24, 0};
        DWORD bytes = DWORD(data.size());
        std::memcpy(e + 8, &bytes, 4);
        std::memcpy(e + 12, &offset, 4);
        file.insert(file.end(), e, e + 16);
    };
    entry(2, small, 38);
    entry(4, large, DWORD(38 + small.size()));
    file.insert(file.end(), small.begin(), small.end());
    file.insert(file.end(), large.begin(), large.end());
    return file;
}

TEST(Icons, IcoFilePicksTheClosestImage)
{
    std::vector<BYTE> file = IcoFile();
    HICON icon = CreateIconFromFileData(file.data(), file.size(), 4, 4);
    ASSERT_NE(nullptr, icon);
    Canvas canvas(4, 4, RGB(0, 0, 255));
    DrawIcon(canvas.dc, 0, 0, icon);
    EXPECT_EQ("bbbb\nrrrr\nrrrr\nrrrr\n", canvas.Art());
    Canvas viaDc(4, 4, RGB(0, 0, 255));
    EXPECT_TRUE(viaDc.dc.DrawIcon(POINT{0, 0}, icon));
    EXPECT_EQ(canvas.Art(), viaDc.Art());
    DestroyIcon(icon);
    HICON small = CreateIconFromFileData(file.data(), file.size(), 2, 2);
    ICONINFO info{};
    GetIconInfo(small, &info);
    BITMAP bm{};
    GetObject(info.hbmColor, sizeof(bm), &bm);
    EXPECT_EQ(2, bm.bmWidth);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(small);
}

TEST(Icons, TruncatedAndDamagedFilesFailCleanly)
{
    std::vector<BYTE> file = IcoFile();
    for (size_t n = 0; n < file.size(); ++n) {
        HICON icon = CreateIconFromFileData(file.data(), n, 4, 4);
        // Up to the whole mask of the chosen image a prefix cannot make an icon.
        if (n < file.size() - 16) {
            EXPECT_EQ(nullptr, icon) << n;
        }
        DestroyIcon(icon);
    }
    std::vector<BYTE> badOffset = file;
    badOffset[6 + 16 + 12] = 0xF0;
    EXPECT_EQ(nullptr, CreateIconFromFileData(badOffset.data(), badOffset.size(), 4, 4));
    std::vector<BYTE> badType = file;
    badType[2] = 7;
    EXPECT_EQ(nullptr, CreateIconFromFileData(badType.data(), badType.size(), 4, 4));
    std::vector<BYTE> badHeader = file;
    size_t large = size_t(file[6 + 16 + 12]) | size_t(file[6 + 16 + 13]) << 8;
    badHeader[large + 14] = 13;  // bit count of the large image
    EXPECT_EQ(nullptr, CreateIconFromFileData(badHeader.data(), badHeader.size(), 4, 4));
}

SIZE IconSize(HICON icon)
{
    ICONINFO info{};
    EXPECT_TRUE(GetIconInfo(icon, &info));
    BITMAP bm{};
    GetObject(info.hbmColor, sizeof(bm), &bm);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return {bm.bmWidth, bm.bmHeight};
}

// Rows of art, each `count` times, each made of runs of (character, width).
std::string Rows(std::initializer_list<std::pair<std::string, int>> rows)
{
    std::string art;
    for (const auto& [row, count] : rows)
        for (int i = 0; i < count; ++i)
            art += row + "\n";
    return art;
}

// A picture asked for at another size is shrunk or stretched to it, never cut to its corner.
TEST(Icons, AskedSizeScalesTheClosestPicture)
{
    QImage leftClear = Quadrants(32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 16; ++x)
            leftClear.setPixel(x, y, 0);
    QImage redTopClear(2, 2, QImage::Format_ARGB32);
    redTopClear.fill(0xFFFF0000u);
    redTopClear.setPixel(0, 0, 0);
    redTopClear.setPixel(1, 0, 0);
    const std::string quarters = Rows({{std::string(8, 'r') + std::string(8, 'g'), 8},
                                       {std::string(8, 'b') + std::string(8, 'y'), 8}});
    struct Case {
        const char* name;
        std::vector<IconPicture> pictures;
        int size;
        std::string art;  // drawn over white
    };
    const Case cases[] = {
        {"bitmap shrunk", {{Quadrants(32)}}, 16, quarters},
        {"PNG shrunk", {{Quadrants(32), true}}, 16, quarters},
        {"mask shrunk with it", {{leftClear}}, 16,
         Rows({{std::string(8, '.') + std::string(8, 'g'), 8}, {std::string(8, '.') + std::string(8, 'y'), 8}})},
        {"closest of two", {{Quadrants(64)}, {Quadrants(32)}}, 16, quarters},
        {"stretched", {{redTopClear}}, 4, Rows({{"....", 2}, {"rrrr", 2}})},
        {"own size", {{Quadrants(4)}}, 4, "rrgg\nrrgg\nbbyy\nbbyy\n"},
    };
    for (const Case& c : cases) {
        const std::vector<BYTE> file = IcoFileOf(c.pictures);
        HICON icon = CreateIconFromFileData(file.data(), file.size(), c.size, c.size);
        ASSERT_NE(nullptr, icon) << c.name;
        EXPECT_EQ(c.size, IconSize(icon).cx) << c.name;
        EXPECT_EQ(c.size, IconSize(icon).cy) << c.name;
        Canvas canvas(c.size, c.size);
        DrawIcon(canvas.dc, 0, 0, icon);
        EXPECT_EQ(c.art, canvas.Art()) << c.name;
        DestroyIcon(icon);
    }
    // Without a size the picture keeps its own.
    const std::vector<BYTE> file = IcoFileOf({{Quadrants(4)}});
    HICON own = CreateIconFromFileData(file.data(), file.size(), 0, 0);
    EXPECT_EQ(4, IconSize(own).cx);
    DestroyIcon(own);
}

// A PNG inside an icon is sized by its own header before it is decoded: larger than an icon's
// picture can be, or than its directory entry says, it is refused; a smaller one was fitted in.
TEST(Icons, PngPicturesAreCheckedAgainstTheirEntryBeforeDecoding)
{
    QImage opaque(16, 16, QImage::Format_ARGB32);
    opaque.fill(0xFF0000FFu);
    struct Case {
        const char* name;
        IconPicture picture;
        bool accepted;
    };
    const Case cases[] = {
        {"as the entry says", {opaque, true}, true},
        {"largest", {LargeMonochrome(256), true, 256, 256}, true},
        {"fitted into a larger entry", {opaque, true, 16, 20}, true},
        {"larger than the entry", {opaque, true, 8, 8}, false},
        {"higher than the entry", {opaque, true, 16, 15}, false},
        {"4096 square behind a 1 x 1 entry", {LargeMonochrome(4096), true, 1, 1}, false},
        {"past the format's limit", {LargeMonochrome(257), true, 256, 256}, false},
    };
    for (const Case& c : cases) {
        const std::vector<BYTE> file = IcoFileOf({c.picture});
        HICON icon = CreateIconFromFileData(file.data(), file.size(), 16, 16);
        EXPECT_EQ(c.accepted, icon != nullptr) << c.name;
        DestroyIcon(icon);
    }
    // The resource form has no entry to compare with, but keeps the format's limit.
    const std::vector<BYTE> large = IconPictureBytes({LargeMonochrome(300), true});
    EXPECT_EQ(nullptr, CreateIconFromResourceEx(large.data(), DWORD(large.size()), TRUE, 0x30000, 0, 0, 0));
    const std::vector<BYTE> fits = IconPictureBytes({opaque, true});
    HICON icon = CreateIconFromResourceEx(fits.data(), DWORD(fits.size()), TRUE, 0x30000, 0, 0, 0);
    EXPECT_NE(nullptr, icon);
    DestroyIcon(icon);
    for (size_t n : {size_t(8), size_t(20), size_t(23)})  // the header cut short
        EXPECT_EQ(nullptr, CreateIconFromResourceEx(fits.data(), DWORD(n), TRUE, 0x30000, 0, 0, 0)) << n;
}

// The canvas's picture in a bitmap of its own, selected nowhere.
void Detached(Canvas& canvas, int width, int height, CBitmap& out)
{
    std::vector<BYTE> bits(size_t(width) * height * 4);
    canvas.bitmap.GetBitmapBits(DWORD(bits.size()), bits.data());
    out.CreateBitmap(width, height, 1, 32, bits.data());
}

// A list of one cell as wide as the canvas and `cellHeight` high, made from the canvas's picture
// keyed by a colour; the index of the cell, or -1.
int ListOfOneCell(CImageList& list, Canvas& strip, int width, int height, int cellHeight, COLORREF key)
{
    CBitmap bm;
    Detached(strip, width, height, bm);
    list.Create(width, cellHeight, ILC_COLOR24 | ILC_MASK, 1, 1);
    return list.Add(&bm, key);
}

TEST(ImageLists, StripWithMaskColour)
{
    // Three 4 x 4 images: magenta background with a red, green or blue centre.
    Canvas strip(12, 4, RGB(255, 0, 255));
    const COLORREF centres[3] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
    for (int i = 0; i < 3; ++i)
        strip.dc.FillSolidRect(i * 4 + 1, 1, 2, 2, centres[i]);
    CImageList list;
    ASSERT_TRUE(list.Create(4, 4, ILC_COLOR24 | ILC_MASK, 3, 1));
    EXPECT_EQ(-1, list.Add(strip.dc.GetCurrentBitmap(), RGB(255, 0, 255)));  // still in the canvas
    CBitmap bm;
    Detached(strip, 12, 4, bm);
    EXPECT_EQ(0, list.Add(&bm, RGB(255, 0, 255)));
    EXPECT_EQ(3, list.GetImageCount());
    Canvas canvas(4, 4, RGB(255, 255, 0));
    EXPECT_TRUE(list.Draw(&canvas.dc, 1, POINT{0, 0}, ILD_TRANSPARENT));
    EXPECT_EQ("yyyy\nyggy\nyggy\nyyyy\n", canvas.Art());
    EXPECT_FALSE(list.Draw(&canvas.dc, 3, POINT{0, 0}, ILD_NORMAL));

    HICON icon = list.ExtractIcon(2);
    Canvas fromIcon(4, 4, RGB(255, 255, 0));
    DrawIcon(fromIcon.dc, 0, 0, icon);
    EXPECT_EQ("yyyy\nybby\nybby\nyyyy\n", fromIcon.Art());
    EXPECT_EQ(0, list.Replace(0, icon));
    Canvas replaced(4, 4, RGB(255, 255, 0));
    list.Draw(&replaced.dc, 0, POINT{0, 0}, ILD_TRANSPARENT);
    EXPECT_EQ(fromIcon.Art(), replaced.Art());
    EXPECT_EQ(3, list.Add(icon));
    EXPECT_TRUE(list.Remove(1));
    EXPECT_EQ(3, list.GetImageCount());
    EXPECT_EQ(-1, list.Replace(7, icon));
    DestroyIcon(icon);
}

// A disabled command's picture: greyed, faded into what lies under it, its clear pixels clear.
TEST(ImageLists, DrawIndirectGreysAndFadesOnlyTheOpaquePixels)
{
    Canvas strip(4, 4, RGB(255, 0, 255));
    strip.dc.FillSolidRect(1, 1, 2, 2, RGB(255, 0, 0));
    CImageList list;
    ListOfOneCell(list, strip, 4, 4, 4, RGB(255, 0, 255));
    struct Case {
        DWORD state;
        DWORD frame;
        COLORREF centre;
    };
    const Case cases[] = {
        {ILS_NORMAL, 255, RGB(255, 0, 0)},
        {ILS_SATURATE, 255, RGB(87, 87, 87)},                 // red's grey
        {ILS_SATURATE | ILS_ALPHA, 128, RGB(171, 171, 44)},  // half grey, half yellow
        {ILS_ALPHA, 0, RGB(255, 255, 0)},
    };
    for (const Case& c : cases) {
        Canvas canvas(6, 6, RGB(255, 255, 0));
        IMAGELISTDRAWPARAMS params;
        params.himl = list.GetSafeHandle();
        params.hdcDst = canvas.dc.m_hDC;
        params.x = params.y = 1;
        params.fStyle = ILD_TRANSPARENT;
        params.fState = c.state;
        params.Frame = c.frame;
        EXPECT_TRUE(ImageList_DrawIndirect(&params));
        for (POINT p : {POINT{2, 2}, POINT{3, 3}})
            EXPECT_EQ(c.centre, canvas.Pixel(p.x, p.y)) << c.state;
        EXPECT_EQ(RGB(255, 255, 0), canvas.Pixel(1, 1)) << c.state;
        EXPECT_EQ(c.centre == RGB(255, 255, 0) ? 36 : 32, canvas.Count(RGB(255, 255, 0))) << c.state;
    }
    IMAGELISTDRAWPARAMS missing;
    missing.himl = list.GetSafeHandle();
    missing.i = 1;
    missing.fState = ILS_SATURATE;
    Canvas canvas(6, 6);
    missing.hdcDst = canvas.dc.m_hDC;
    EXPECT_FALSE(ImageList_DrawIndirect(&missing));
    EXPECT_FALSE(ImageList_DrawIndirect(nullptr));
}

// Rows of a cell below a shorter strip stay black and opaque, also when black is the key.
TEST(ImageLists, CellsTallerThanTheStripKeepTheirRowsBelowIt)
{
    Canvas strip(4, 2, RGB(0, 0, 0));
    strip.dc.FillSolidRect(1, 0, 2, 2, RGB(0, 0, 255));
    CImageList list;
    EXPECT_EQ(0, ListOfOneCell(list, strip, 4, 2, 3, RGB(0, 0, 0)));
    Canvas canvas(4, 3, RGB(255, 255, 0));
    list.Draw(&canvas.dc, 0, POINT{0, 0}, ILD_TRANSPARENT);
    EXPECT_EQ("ybby\nybby\n####\n", canvas.Art());
}

TEST(ImageLists, BackgroundColourFillsMaskedPixels)
{
    Canvas strip(4, 4, RGB(255, 0, 255));
    strip.dc.FillSolidRect(1, 1, 2, 2, RGB(0, 0, 255));
    CImageList list;
    ListOfOneCell(list, strip, 4, 4, 4, RGB(255, 0, 255));
    list.SetBkColor(RGB(255, 0, 0));
    Canvas canvas(4, 4, RGB(255, 255, 0));
    list.Draw(&canvas.dc, 0, POINT{0, 0}, ILD_NORMAL);
    EXPECT_EQ("rrrr\nrbbr\nrbbr\nrrrr\n", canvas.Art());
}

}  // namespace
