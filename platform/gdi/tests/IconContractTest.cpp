// What the program's callers of icons lean on, call by call: the sizes an icon is made and
// drawn at, what its parts give back, and which picture of a file a wanted size takes.
#include "Canvas.h"
#include "IconFiles.h"

#include "platform/gdi/Icon.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

// A 4 x 4 icon: red, its top row clear over black.
HICON RedIcon()
{
    Canvas paint(4, 4, RGB(255, 0, 0));
    paint.dc.FillSolidRect(0, 0, 4, 1, RGB(0, 0, 0));
    BYTE bits[64];
    paint.bitmap.GetBitmapBits(sizeof(bits), bits);
    CBitmap color, mask;
    color.CreateBitmap(4, 4, 1, 32, bits);
    const BYTE rows[8] = {0xF0, 0, 0, 0, 0, 0, 0, 0};
    mask.CreateBitmap(4, 4, 1, 1, rows);
    ICONINFO info{TRUE, 0, 0, mask, color};
    return CreateIconIndirect(&info);
}

std::string InkText(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

TEST(IconContracts, DrawIconExSizes)
{
    HICON icon = RedIcon();
    const struct {
        const char* name;
        int width, height;
        UINT flags;
        const char* ink;  // what differs from the yellow canvas, right and bottom exclusive
    } cases[] = {
        {"own size", 0, 0, DI_NORMAL, "0,1,4,4"},
        {"system size", 0, 0, DI_NORMAL | DI_DEFAULTSIZE, "0,8,32,32"},
        {"stretched", 8, 8, DI_NORMAL, "0,2,8,8"},
        {"width only", 8, 0, DI_NORMAL, "0,1,8,4"},
        {"mask alone, white where clear", 0, 0, DI_MASK, "0,0,4,4"},
        {"picture alone, black under the clear row", 0, 0, DI_IMAGE, "0,0,4,4"},
    };
    for (const auto& c : cases) {
        Canvas canvas(40, 40, RGB(255, 255, 0));
        EXPECT_TRUE(DrawIconEx(canvas.dc, 0, 0, icon, c.width, c.height, 0, nullptr, c.flags)) << c.name;
        EXPECT_EQ(c.ink, InkText(canvas.Ink(RGB(255, 255, 0)))) << c.name;
    }
    Canvas canvas(4, 4);
    EXPECT_FALSE(DrawIconEx(canvas.dc, 0, 0, nullptr, 0, 0, 0, nullptr, DI_NORMAL));
    DestroyIcon(icon);
}

// Each caller gets copies it deletes; an icon's hot spot is its centre, a cursor's its own.
TEST(IconContracts, IconInfoParts)
{
    CBitmap color, mask, tallMask;
    color.CreateBitmap(4, 6, 1, 32, nullptr);
    mask.CreateBitmap(4, 6, 1, 1, nullptr);
    tallMask.CreateBitmap(4, 12, 1, 1, nullptr);
    const struct {
        const char* name;
        ICONINFO in;
        bool made;
        POINT hotspot;
        bool hasColor;
        LONG maskHeight;
    } cases[] = {
        {"colour icon", {TRUE, 3, 3, mask, color}, true, {2, 3}, true, 6},
        {"cursor", {FALSE, 1, 5, mask, color}, true, {1, 5}, true, 6},
        {"monochrome icon: both halves in the mask", {TRUE, 0, 0, tallMask, nullptr}, true, {2, 3}, false, 12},
        {"no mask", {TRUE, 0, 0, nullptr, color}, false, {}, false, 0},
    };
    for (const auto& c : cases) {
        HICON icon = CreateIconIndirect(&c.in);
        EXPECT_EQ(c.made, icon != nullptr) << c.name;
        if (!icon)
            continue;
        ICONINFO out{};
        ASSERT_TRUE(GetIconInfo(icon, &out)) << c.name;
        EXPECT_EQ(c.in.fIcon, out.fIcon) << c.name;
        EXPECT_EQ(DWORD(c.hotspot.x), out.xHotspot) << c.name;
        EXPECT_EQ(DWORD(c.hotspot.y), out.yHotspot) << c.name;
        EXPECT_EQ(c.hasColor, out.hbmColor != nullptr) << c.name;
        EXPECT_NE(c.in.hbmMask, out.hbmMask) << c.name;
        BITMAP bm{};
        GetObject(out.hbmMask, sizeof(bm), &bm);
        EXPECT_EQ(c.maskHeight, bm.bmHeight) << c.name;
        EXPECT_TRUE(DeleteObject(out.hbmMask)) << c.name;
        if (out.hbmColor) {
            EXPECT_TRUE(DeleteObject(out.hbmColor)) << c.name;
        }
        EXPECT_TRUE(DestroyIcon(icon)) << c.name;
    }
}

// The picture nearest the wanted size, at that size; without one, the picture nearest the
// system's icon size at its own.
TEST(IconContracts, FilePictureForAWantedSize)
{
    const std::vector<BYTE> file = IcoFileOf({{Quadrants(16)}, {Quadrants(40)}});
    const struct {
        int wanted;
        LONG side;
        const char* corner;  // the top-left pixel's colour: the picture is whole at any size
    } cases[] = {{16, 16, "r"}, {24, 24, "r"}, {40, 40, "r"}, {100, 100, "r"}, {0, 40, "r"}, {1, 1, "?"}};
    for (const auto& c : cases) {
        HICON icon = CreateIconFromFileData(file.data(), file.size(), c.wanted, c.wanted);
        ASSERT_NE(nullptr, icon) << c.wanted;
        ICONINFO info{};
        GetIconInfo(icon, &info);
        BITMAP bm{};
        GetObject(info.hbmColor, sizeof(bm), &bm);
        EXPECT_EQ(c.side, bm.bmWidth) << c.wanted;
        EXPECT_EQ(c.side, bm.bmHeight) << c.wanted;
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        Canvas canvas(c.side, c.side);
        DrawIconEx(canvas.dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
        EXPECT_EQ(c.corner, canvas.Art().substr(0, 1)) << c.wanted;
        if (c.side >= 16) {  // the bottom-right quarter is there: not cut to a corner
            EXPECT_EQ(RGB(255, 255, 0), canvas.Pixel(c.side - 2, c.side - 2)) << c.wanted;
        }
        DestroyIcon(icon);
    }
    EXPECT_EQ(nullptr, CreateIconFromFileData(file.data(), file.size(), 300, 300)) << "larger than an icon can be";
}

// A cursor's hot spot comes from its directory entry and keeps its place when the cursor is scaled.
TEST(IconContracts, CursorHotSpotFollowsTheScale)
{
    std::vector<BYTE> file = IcoFileOf({{Quadrants(16)}});
    file[2] = 2;   // a cursor file
    file[10] = 4;  // hot spot x
    file[12] = 6;  // hot spot y
    for (const auto& [wanted, x, y] : {std::tuple{16, 4u, 6u}, std::tuple{32, 8u, 12u}}) {
        HCURSOR cursor = CreateIconFromFileData(file.data(), file.size(), wanted, wanted);
        ASSERT_NE(nullptr, cursor) << wanted;
        ICONINFO info{};
        GetIconInfo(cursor, &info);
        EXPECT_FALSE(info.fIcon);
        EXPECT_EQ(x, info.xHotspot) << wanted;
        EXPECT_EQ(y, info.yHotspot) << wanted;
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyCursor(cursor);
    }
}

}  // namespace
