/*
 * Builds the game's resources in memory and registers them by id: the icon from the embedded .ico
 * bytes, the menu, the accelerators, the About dialog, an 8-bit paletted graphics bitmap and two
 * sounds. The bitmap is painted into an index image with one palette index per pixel, then encoded
 * as a .bmp file. Each sound is a swept tone wrapped as a RIFF wave. Named bitmaps live in one
 * function-local map: RegisterNamedBitmap replaces an entry by name and FindNamedBitmap looks one
 * up.
 */
#include "game/GameResources.h"

#include "game/Game.h"
#include "game/GameIcon.h"
#include "platform/media/RiffWave.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Resources.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>

namespace {

constexpr DWORD kStyleChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kDefaultButton = 0x1;  // default push button
constexpr DWORD kCentred = 0x1;        // centred static text
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

// A function-local static is built on first use, so registration works whenever it is first
// called.
std::map<std::string, std::vector<BYTE>>& NamedBitmaps()
{
    static std::map<std::string, std::vector<BYTE>> bitmaps;
    return bitmaps;
}

// Palette entries: black, background, wells, frame light and dark, then per tile colour its
// face, light edge and dark edge.
constexpr BYTE kBackground = 1, kWell = 2, kFrameLight = 3, kFrameDark = 4, kFirstTile = 5;
constexpr BYTE kTileFaces[5][3] = {{200, 40, 40}, {40, 180, 60}, {50, 90, 220}, {220, 200, 40}, {170, 60, 200}};

std::vector<RGBQUAD> GraphicsPalette()
{
    // The image uses only the first 20 indices, but all 256 entries are written and counted in the
    // header; the unused ones stay black.
    std::vector<RGBQUAD> palette(256, RGBQUAD{0, 0, 0, 0});
    palette[kBackground] = RGBQUAD{72, 36, 28, 0};
    palette[kWell] = RGBQUAD{14, 6, 6, 0};
    palette[kFrameLight] = RGBQUAD{200, 150, 140, 0};
    palette[kFrameDark] = RGBQUAD{110, 68, 60, 0};
    for (int c = 0; c < 5; ++c) {
        const BYTE r = kTileFaces[c][0], g = kTileFaces[c][1], b = kTileFaces[c][2];
        auto lighter = [](BYTE v) { return BYTE(std::min(255, v + 70)); };
        // RGBQUAD holds blue, green, red in that order, so each colour is swapped. The first tile,
        // 200,40,40, gets a light edge of 255,110,110 (capped at 255) and a dark edge of
        // 100,20,20.
        palette[kFirstTile + 3 * c] = RGBQUAD{b, g, r, 0};
        palette[kFirstTile + 3 * c + 1] = RGBQUAD{lighter(b), lighter(g), lighter(r), 0};
        palette[kFirstTile + 3 * c + 2] = RGBQUAD{BYTE(b / 2), BYTE(g / 2), BYTE(r / 2), 0};
    }
    return palette;
}

struct IndexImage {
    // Rows run top-down, kGraphicsWidth bytes each, and start as index 0, black.
    std::vector<BYTE> pixels = std::vector<BYTE>(size_t(kGraphicsWidth) * kGraphicsHeight, 0);
    void Fill(int left, int top, int right, int bottom, BYTE index)
    {
        // Rectangles are half-open, [left, right) by [top, bottom). Nothing is clipped, so callers
        // must keep them inside the image.
        for (int y = top; y < bottom; ++y)
            std::fill_n(pixels.begin() + y * kGraphicsWidth + left, right - left, index);
    }
    // A sunken box: dark top and left edges, light bottom and right, interior inside.
    void Box(int left, int top, int right, int bottom, BYTE interior)
    {
        // The light frame is drawn 2 px larger on every side, then the dark one over all of it
        // except the bottom and right strips. For the field, Box(19, 21, 208, 357) leaves light
        // only at x 208..210 and y 357..359.
        Fill(left - 2, top - 2, right + 2, bottom + 2, kFrameLight);
        Fill(left - 2, top - 2, right, bottom, kFrameDark);
        Fill(left, top, right, bottom, interior);
    }
    void Tile(int colour)
    {
        // Tile c is a 21-pixel square at x = 21c. The dark edge shows on the right and bottom 2 px
        // and the light edge on the top and left 2 px.
        const int x = colour * 21, y = 379;
        const BYTE face = BYTE(kFirstTile + 3 * colour);
        Fill(x, y, x + 21, y + 21, BYTE(face + 2));
        Fill(x, y, x + 19, y + 19, BYTE(face + 1));
        Fill(x + 2, y + 2, x + 19, y + 19, face);
    }
};

void Put16(std::vector<BYTE>& out, WORD v) { out.insert(out.end(), {BYTE(v), BYTE(v >> 8)}); }
void Put32(std::vector<BYTE>& out, DWORD v) { out.insert(out.end(), {BYTE(v), BYTE(v >> 8), BYTE(v >> 16), BYTE(v >> 24)}); }

std::vector<BYTE> EncodeBitmap(const IndexImage& image, const std::vector<RGBQUAD>& palette)
{
    // BMP rows are padded to a multiple of 4 bytes; a width of 321 gives a stride of 324.
    const DWORD stride = (kGraphicsWidth + 3) & ~3u;
    // This is the 14-byte file header, the 40-byte info header and 4 bytes per palette entry: 1078
    // for 256 entries.
    const DWORD offset = 14 + 40 + DWORD(palette.size()) * 4;
    std::vector<BYTE> out;
    out.reserve(offset + stride * kGraphicsHeight);
    out.insert(out.end(), {'B', 'M'});
    Put32(out, offset + stride * kGraphicsHeight);
    Put32(out, 0);
    Put32(out, offset);
    for (DWORD v : {40u, DWORD(kGraphicsWidth), DWORD(kGraphicsHeight)})
        Put32(out, v);
    Put16(out, 1);
    Put16(out, 8);
    // Uncompressed, image size, 2835 pixels per metre (about 72 dpi) both ways, then colours used
    // and 0 for all important.
    for (DWORD v : {0u, stride * kGraphicsHeight, 2835u, 2835u, DWORD(palette.size()), 0u})
        Put32(out, v);
    for (const RGBQUAD& q : palette)
        out.insert(out.end(), {q.rgbBlue, q.rgbGreen, q.rgbRed, 0});
    // A positive height means bottom-up storage, so the last image row is written first.
    for (int y = kGraphicsHeight - 1; y >= 0; --y) {
        auto row = image.pixels.begin() + y * kGraphicsWidth;
        out.insert(out.end(), row, row + kGraphicsWidth);
        out.insert(out.end(), stride - kGraphicsWidth, 0);
    }
    return out;
}

std::vector<MenuTemplateItem> GameMenu()
{
    std::vector<MenuTemplateItem> level = {{MF_STRING, ID_SOUND, "Sound", {}},
                                           {MF_SEPARATOR, 0, "", {}},
                                           {MF_STRING, ID_NORMAL, "&Normal", {}},
                                           {MF_STRING, ID_CRAZY, "&Crazy", {}},
                                           {MF_SEPARATOR, 0, "", {}}};
    // The four level items take consecutive ids from ID_LEVEL_1, labelled &1 to &4.
    for (UINT i = 0; i < 4; ++i)
        level.push_back({MF_STRING, ID_LEVEL_1 + i, "&" + std::to_string(i + 1), {}});
    return {{MF_POPUP, 0, "&File", {{MF_STRING, ID_NEW_GAME, "&New Game", {}}, {MF_STRING, ID_EXIT, "E&xit\tAlt+X", {}}}},
            {MF_POPUP, 0, "&Level", level},
            {MF_POPUP, 0, "&Help", {{MF_STRING, ID_ABOUT, "&About...", {}}}}};
}

DialogTemplate AboutBox()
{
    DialogTemplate about;
    about.style = kDialogStyle;
    about.cx = 180;
    about.cy = 100;
    about.caption = "About Stack Well";
    about.fontName = "MS Sans Serif";
    about.items = {
        {"static", "S t a c k   W e l l", 0xFFFF, kStyleChild | kCentred, 0, 10, 8, 160, 10},
        {"static",
         "Move the pieces with the arrow keys, turn them with the up arrow or R, and drop them with the centre "
         "key 5. Complete rows to clear them.",
         0xFFFF, kStyleChild, 0, 10, 24, 160, 48},
        {"button", "OK", IDOK, kStyleChild | kDefaultButton, 0, 65, 78, 50, 14},
    };
    return about;
}

}  // namespace

void RegisterNamedBitmap(const char* name, std::vector<BYTE> file) { NamedBitmaps()[name] = std::move(file); }

const std::vector<BYTE>* FindNamedBitmap(const char* name)
{
    // A null name is answered with null without building a string from it.
    auto it = name ? NamedBitmaps().find(name) : NamedBitmaps().end();
    // The pointer refers to the stored vector. A later registration under the same name replaces
    // its contents.
    return it == NamedBitmaps().end() ? nullptr : &it->second;
}

std::vector<BYTE> MakeGraphicsBitmap()
{
    IndexImage image;
    image.Fill(0, 0, 320, 375, kBackground);
    image.Box(19, 21, 208, 357, kWell);   // the field: columns 1..9, rows 1..16
    image.Box(229, 147, 313, 231, kWell);  // the next piece at (10, 6)
    image.Box(226, 101, 306, 125, kWell);  // the score
    for (int c = 0; c < 5; ++c)
        image.Tile(c);
    return EncodeBitmap(image, GraphicsPalette());
}

std::vector<BYTE> MakeGameSound(double startHz, double endHz, int milliseconds)
{
    constexpr DWORD rate = 22050;
    // Mono, 22050 samples per second, one byte per sample, so the byte rate equals the sample
    // rate.
    WAVEFORMATEX format{WAVE_FORMAT_PCM, 1, rate, rate, 1, 8, 0};
    // For 90 ms this gives 22050 * 90 / 1000 = 1984 samples, rounded down.
    size_t n = rate * size_t(milliseconds) / 1000;
    std::vector<BYTE> samples(n);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / double(n);
        // The frequency moves linearly from startHz to endHz; 330 to 220 is 275 Hz halfway.
        // Accumulating phase keeps the wave continuous as the pitch changes.
        phase += 2 * M_PI * (startHz + (endHz - startHz) * t) / rate;
        double fade = std::min(1.0, (1 - t) * 8);  // no click at the end
        // 8-bit PCM is unsigned around 128. An amplitude of 90 keeps samples within 38..218.
        samples[i] = BYTE(128 + std::lround(90 * fade * std::sin(phase)));
    }
    return MakeRiffWave(format, samples.data(), samples.size());
}

void RegisterGameResources()
{
    RegisterBinaryResource(ResourceKind::Icon, IDI_STACKWELL,
                           std::vector<BYTE>(kStackwellIcon, kStackwellIcon + kStackwellIconSize));
    RegisterMenuResource(IDR_MENU, GameMenu());
    RegisterAcceleratorResource(IDR_ACCELERATORS,
                                {{FVIRTKEY, VK_ESCAPE, WORD(ID_EXIT)}, {FVIRTKEY | FALT, 'X', WORD(ID_EXIT)}});
    RegisterDialogResource(IDD_ABOUT, AboutBox());
    // A bitmap already registered under this name is kept rather than rebuilt.
    if (!FindNamedBitmap(kGraphicsName))
        RegisterNamedBitmap(kGraphicsName, MakeGraphicsBitmap());
    RegisterBinaryResource(ResourceKind::Wave, kLandSound, MakeGameSound(330, 220, 90));
    RegisterBinaryResource(ResourceKind::Wave, kGameOverSound, MakeGameSound(440, 110, 900));
}
