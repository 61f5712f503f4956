/*
 * Turns a text table of artwork rows into Windows resources built from embedded PNG pictures. The
 * table is parsed once into ArtworkRow records and cached for the program's life. RegisterArtwork
 * then walks those rows by kind: bitmap and strip rows become bitmaps that are drawn on first
 * request, and icon and cursor rows become single-image .ico or .cur files built at once. Command
 * rows are not registered; CommandPicture and CommandStrip look them up instead. A picture is
 * found by its name together with its exact box size, and a missing picture gives empty pixels or
 * an empty file rather than an error.
 */
#include "res/Artwork.h"

#include "res/ArtworkData.h"
#include "res/ResourceParts.h"

#include "platform/core/BinaryResources.h"
#include "platform/gdi/PngImage.h"

#include <cstdlib>
#include <map>
#include <sstream>
#include <stdexcept>

namespace {

// Below this opacity a point shows the mask colour; above it the picture over white.
constexpr DWORD kOpaqueEnough = 96;

// The first word of each row picks its kind; at() throws std::out_of_range for any other word.
const std::map<std::string, ArtworkKind> kKinds = {{"command", ArtworkKind::Command}, {"strip", ArtworkKind::Strip},
                                                   {"bitmap", ArtworkKind::Bitmap},   {"icon", ArtworkKind::Icon},
                                                   {"cursor", ArtworkKind::Cursor}};

// Takes only the "#RRGGBB" form, so "#C0C0C0" reads as 0xC0C0C0 and splits into RGB(192, 192,
// 192).
COLORREF ParseColour(const std::string& hex)
{
    if (hex.size() != 7 || hex[0] != '#')
        throw std::runtime_error("artwork table: bad colour " + hex);
    const unsigned long rgb = std::strtoul(hex.c_str() + 1, nullptr, 16);
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// Reads the words after the kind. A command has a fixed 16x15 box. A strip or bitmap gives width,
// height and background colour. An icon gives one size, used for both sides. A cursor gives its
// size and then the hot spot. Every word left over is a picture name, so "icon 5 32 a b" gives id
// "5", a 32x32 box and pictures a and b.
ArtworkRow ParseRow(std::istringstream& fields, const std::string& kind)
{
    ArtworkRow row;
    row.kind = kKinds.at(kind);
    fields >> row.id;
    switch (row.kind) {
    case ArtworkKind::Command: row.width = 16, row.height = 15; break;
    case ArtworkKind::Strip:
    case ArtworkKind::Bitmap: {
        std::string colour;
        fields >> row.width >> row.height >> colour;
        row.background = ParseColour(colour);
        break;
    }
    case ArtworkKind::Icon: fields >> row.width, row.height = row.width; break;
    case ArtworkKind::Cursor: fields >> row.width >> row.hotSpot.x >> row.hotSpot.y, row.height = row.width; break;
    }
    for (std::string picture; fields >> picture;)
        row.pictures.push_back(picture);
    // A number that fails to parse stops the stream before its end, which is why eof() is tested
    // here.
    if (!fields.eof() || row.pictures.empty() || row.width <= 0 || row.height <= 0)
        throw std::runtime_error("artwork table: bad row " + row.id);
    return row;
}

// A blank line, or one whose first word starts with '#', is skipped.
std::vector<ArtworkRow> ParseTable(std::string_view text)
{
    std::vector<ArtworkRow> rows;
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string kind;
        if (fields >> kind && kind[0] != '#')
            rows.push_back(ParseRow(fields, kind));
    }
    return rows;
}

// This is a linear scan over the embedded pictures. One name at two box sizes counts as two
// separate pictures.
const ArtworkPicture* FindPicture(const std::string& name, int width, int height)
{
    for (size_t i = 0; i < kArtworkPictureCount; ++i) {
        const ArtworkPicture& p = kArtworkPictures[i];
        if (p.boxWidth == width && p.boxHeight == height && name == p.name)
            return &p;
    }
    return nullptr;
}

// Returns default-constructed pixels when no picture matches.
ArgbPixels Rendered(const std::string& name, int width, int height)
{
    ArgbPixels pixels;
    if (const ArtworkPicture* p = FindPicture(name, width, height))
        DecodePng(p->png, p->size, pixels);
    return pixels;
}

// Blends a pixel over white: alpha 255 keeps the colour and alpha 0 gives 255. With alpha 128 a
// black channel becomes (0 + 255*127)/255 = 127.
COLORREF OverWhite(DWORD argb)
{
    const DWORD a = argb >> 24;
    auto channel = [a](DWORD c) { return static_cast<BYTE>((c * a + 255 * (255 - a)) / 255); };
    return RGB(channel((argb >> 16) & 0xFF), channel((argb >> 8) & 0xFF), channel(argb & 0xFF));
}

// Writes the value low byte first, so Put(out, 22, 4) appends 16 00 00 00.
void Put(std::vector<BYTE>& out, DWORD value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<BYTE>(value >> (8 * i)));
}

// An .ico (type 1) or .cur (type 2) file holding one PNG image; a cursor's entry holds its hot spot.
std::vector<BYTE> IconFile(const ArtworkRow& row, bool cursor)
{
    // Only the first picture of the row is used.
    const ArtworkPicture* p = FindPicture(row.pictures.front(), row.width, row.height);
    if (!p)
        return {};
    std::vector<BYTE> file;
    // Writes the 6-byte header: a reserved word, the file type, and an image count of one.
    Put(file, 0, 2);
    Put(file, cursor ? 2 : 1, 2);
    Put(file, 1, 2);
    // The size field is a single byte, so a size of 256 is stored as 0, which the format reads as
    // 256.
    Put(file, static_cast<DWORD>(row.width & 0xFF), 1);
    Put(file, static_cast<DWORD>(row.height & 0xFF), 1);
    Put(file, 0, 2);
    // For an icon these two words are the plane count (1) and bits per pixel (32); for a cursor
    // they hold the hot spot.
    Put(file, cursor ? static_cast<DWORD>(row.hotSpot.x) : 1, 2);
    Put(file, cursor ? static_cast<DWORD>(row.hotSpot.y) : 32, 2);
    Put(file, static_cast<DWORD>(p->size), 4);
    // The PNG data starts at offset 22, after the 6-byte header and the 16-byte directory entry.
    Put(file, 22, 4);
    file.insert(file.end(), p->png, p->png + p->size);
    return file;
}

// The rows live as long as the program, so a strip is drawn only when it is first asked for.
void RegisterBitmap(const ArtworkRow& row)
{
    ResourceMaker make = [&row] { return ArtworkStrip(row.pictures, row.width, row.height, row.background); };
    // An id made only of digits is registered by number; any other id is registered by name.
    const bool numbered = row.id.find_first_not_of("0123456789") == std::string::npos;
    if (numbered)
        RegisterBinaryResource(ResourceKind::Bitmap, static_cast<UINT>(std::stoul(row.id)), std::move(make));
    else
        RegisterBinaryResource(ResourceKind::Bitmap, row.id, std::move(make));
}

} // namespace

const std::vector<ArtworkRow>& ArtworkTable()
{
    // A function-local static is parsed on the first call. If parsing throws, the exception
    // propagates and the next call tries again.
    static const std::vector<ArtworkRow> rows = ParseTable(kArtworkTable);
    return rows;
}

// Compares against the decimal text of the id, so command 57600 matches only the id "57600".
// Returns an empty string when no command row matches.
std::string CommandPicture(UINT command)
{
    const std::string id = std::to_string(command);
    for (const ArtworkRow& row : ArtworkTable())
        if (row.kind == ArtworkKind::Command && row.id == id)
            return row.pictures.front();
    return {};
}

std::vector<BYTE> ArtworkStrip(const std::vector<std::string>& pictures, int width, int height, COLORREF background)
{
    std::vector<ArgbPixels> cells;
    for (const std::string& name : pictures)
        cells.push_back(Rendered(name, width, height));
    // With no pictures the strip is a single cell filled with the background.
    const int count = std::max(static_cast<int>(cells.size()), 1);
    return PictureFile(width * count, height, [&](int x, int y) {
        if (cells.empty())
            return background;
        const ArgbPixels& cell = cells[static_cast<size_t>(x / width)];
        // Centres each picture in its cell. With cells 16 wide and a picture 12 wide the offset is
        // (16-12)/2 = 2, so strip x 21 maps to cell 1, px 3.
        const int px = x % width - (width - cell.width) / 2, py = y - (height - cell.height) / 2;
        if (px < 0 || py < 0 || px >= cell.width || py >= cell.height)
            return background;
        const DWORD argb = cell.pixels[static_cast<size_t>(py) * static_cast<size_t>(cell.width) + static_cast<size_t>(px)];
        // A point counts as transparent below kOpaqueEnough, so soft edges fall back to the mask
        // colour instead of blending into it.
        return (argb >> 24) < kOpaqueEnough ? background : OverWhite(argb);
    });
}

// Ids of 0 add no cell. The strip is drawn on the standard 192-grey background.
std::vector<BYTE> CommandStrip(const std::vector<UINT>& commands, int width, int height)
{
    std::vector<std::string> pictures;
    for (UINT id : commands)
        if (id != 0)
            pictures.push_back(CommandPicture(id));
    return ArtworkStrip(pictures, width, height, RGB(192, 192, 192));
}

void RegisterArtwork()
{
    for (const ArtworkRow& row : ArtworkTable()) {
        switch (row.kind) {
        case ArtworkKind::Command: break;
        case ArtworkKind::Strip:
        case ArtworkKind::Bitmap:
            RegisterBitmap(row);
            break;
        case ArtworkKind::Icon:
        case ArtworkKind::Cursor: {
            const bool cursor = row.kind == ArtworkKind::Cursor;
            // Icon and cursor ids must be numeric, because stoul throws on any other text.
            RegisterBinaryResource(cursor ? ResourceKind::Cursor : ResourceKind::Icon,
                                   static_cast<UINT>(std::stoul(row.id)), IconFile(row, cursor));
            break;
        }
        }
    }
}
