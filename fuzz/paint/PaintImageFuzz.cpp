// Any bytes as the picture the bitmap editor or the icon editor is opened on, then one edit, and
// the picture (and the icon's mask) read back as the editors' callers read them. The first byte
// picks how the picture is made: read from a ".bmp" file as Edit Bitmap > Load... reads it, or
// a stored bitmap made with any header, its table and pixels taken from the bytes after it,
// which only the editor's own check stands between; whether it goes to the icon editor; and the
// edit. With an icon, the second byte says where the picture ends and its mask begins.
#include "fuzz/DibPixels.h"
#include "fuzz/paint/FuzzEditor.h"
#include "imaging/DIBSection.h"
#include "imaging/Dib.h"
#include "paint/PntCtrl.h"
#include "paint/PntIconEditDlg.h"
#include "platform/core/MemFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr uint8_t kAnyHeader = 1, kIcon = 2;
constexpr int kBitCounts[] = {1, 4, 8, 24};
constexpr size_t kFileHeader = 14, kInfoHeader = 40, kLargestTable = 1024;
// Stored bitmaps larger than this only take long to make.
constexpr DWORD kLargestBlank = DWORD(1) << 18;

// A picture that would decode correctly but slowly is passed over; larger ones go on, to be refused.
bool Slow(const uint8_t* data, size_t size, bool file)
{
    const size_t skip = file ? kFileHeader : 0;
    return size > skip && SlowPicture(data + skip, size - skip, kMaxPastedPicturePixels);
}

bool ReadFile(const uint8_t* data, size_t size, CDib& dib)
{
    std::vector<BYTE> bytes(data, data + size);
    CMemFile file(bytes.data(), UINT(bytes.size()));
    file.SetFilePath("picture.bmp");
    return dib.Read(&file, nullptr);
}

// The header as it comes, then as much of the table as there are bytes, then the pixels.
bool MakeBlank(const uint8_t* data, size_t size, CDib& dib)
{
    BITMAPINFOHEADER header{};
    if (size < kInfoHeader)
        return false;
    std::memcpy(&header, data, kInfoHeader);
    if (DibImageSize(&header) > kLargestBlank)
        return false;
    const size_t rest = size - kInfoHeader;
    const size_t table = std::min(rest, kLargestTable) / 4 * 4;
    if (!dib.CreateBlank(header, data + kInfoHeader, DWORD(table)))
        return false;
    const size_t pixels = std::min<size_t>(rest - table, DibImageSize(&header));
    if (BYTE* bits = dib.GetBits(); bits && pixels)
        std::memcpy(bits, data + kInfoHeader + table, pixels);
    return true;
}

bool MakePicture(const uint8_t* data, size_t size, bool anyHeader, CDib& dib)
{
    if (Slow(data, size, !anyHeader))
        return false;
    return anyHeader ? MakeBlank(data, size, dib) : ReadFile(data, size, dib);
}

void Edit(CDIBSection& canvas, uint8_t choice)
{
    const int w = canvas.GetWidth(), h = canvas.GetHeight();
    const int depth = kBitCounts[(choice >> 3) % 4];
    switch (choice % 5) {
    case 0: canvas.DrawLine(0, 0, w - 1, h - 1, 1 + choice % 3, RGB(255, 0, 0)); break;
    case 1: canvas.FloodFill(w / 2, h / 2, RGB(0, 0, 255)); break;
    case 2: canvas.Convert(w, h, 1, depth, nullptr); break;
    case 3: {
        const POINT origin{w / 3, h / 4};
        canvas.Convert(w / 2 + 3, h + 2, 1, depth, &origin);
        break;
    }
    default: canvas.DrawEllipse(1, 1, w - 2, h - 2, 1, RGB(0, 255, 0), TRUE); break;
    }
}

void EditBitmap(const CDib& picture, uint8_t choice)
{
    static CPntCtrl& ctrl = FuzzEditor();
    if (!ctrl.SetImage(&picture))
        return;
    ctrl.PushUndo();
    Edit(ctrl.GetCanvas(), choice);
    CDib image, mask;
    ctrl.GetImage(&image);
    ctrl.GetMask(&mask);
    ctrl.Undo();
}

void EditIcon(const CDib& picture, const CDib* mask, uint8_t choice)
{
    CPntIconEditDlg editor(nullptr);
    if (!editor.SetIcon(&picture, mask))
        return;
    CPntCtrl& ctrl = editor.GetPaintCtrl();
    Edit(ctrl.GetCanvas(), choice);
    CDib image, edited;
    ctrl.GetImage(&image);
    ctrl.GetMask(&edited);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const uint8_t options = data[0];
    const bool anyHeader = (options & kAnyHeader) != 0;
    CDib picture;
    if (!(options & kIcon)) {
        if (MakePicture(data + 1, size - 1, anyHeader, picture))
            EditBitmap(picture, uint8_t(options >> 2));
        return 0;
    }
    const size_t split = 2 + (size - 2) * data[1] / 255;
    CDib mask;
    const bool masked = MakePicture(data + split, size - split, anyHeader, mask);
    if (MakePicture(data + 2, split - 2, anyHeader, picture))
        EditIcon(picture, masked ? &mask : nullptr, uint8_t(options >> 2));
    return 0;
}
