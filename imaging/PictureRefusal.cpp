/*
 * Works out why a picture file was refused by looking at its first bytes. "BM" goes to the .bmp
 * header check, an icon or cursor signature to the icon size check, and anything else counts as
 * unreadable. Every path rewinds the file.
 */
#include "imaging/PictureRefusal.h"

#include "imaging/PictureLimit.h"
#include "platform/core/File.h"
#include "platform/core/System.h"
#include "platform/gdi/Icon.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// As much of an icon file as an icon loader reads.
constexpr ULONGLONG kIconBytes = 1 << 24;

PictureRefusal IconFileRefusal(CFile* file, int width, int height)
{
    // At most 16 MiB is read; a short read counts as unreadable.
    const auto length = static_cast<size_t>(std::min<ULONGLONG>(file->GetLength(), kIconBytes));
    std::vector<BYTE> bytes(length);
    const UINT read = file->Read(bytes.data(), static_cast<UINT>(length));
    file->SeekToBegin();
    SIZE picture{}, box{};
    // An icon set that can't be parsed, or whose picked picture fits its entry, gives no size to
    // blame, so it is reported unreadable.
    if (read != length || !PickedIconPictureSize(bytes.data(), bytes.size(), width, height, picture, box) ||
        (picture.cx <= box.cx && picture.cy <= box.cy))
        return PictureRefusal::Because(PictureRefusal::Reason::Unreadable);
    return PictureRefusal::TooLargeFor(CSize(picture), CSize(box));
}

} // namespace

LONG SquareSide(int64_t pixels)
{
    // Rounded to nearest: 16777216 pixels give a side of 4096.
    return static_cast<LONG>(std::llround(std::sqrt(static_cast<double>(pixels))));
}

PictureRefusal OpenRefusal(const CString& path)
{
    // Mode 0 asks only whether the path exists.
    const bool there = _access(path, 0) == 0;
    return PictureRefusal::Because(there ? PictureRefusal::Reason::Unreadable : PictureRefusal::Reason::NotFound);
}

PictureRefusal PictureFileRefusal(CFile* file, int64_t maxPixels, int iconWidth, int iconHeight)
{
    BYTE magic[4] = {};
    file->SeekToBegin();
    const UINT read = file->Read(magic, sizeof magic);
    file->SeekToBegin();
    if (read >= 2 && magic[0] == 'B' && magic[1] == 'M') {
        const PictureRefusal refusal = BmpFileRefusal(file, maxPixels);
        // A .bmp whose size fits was refused for another cause, so it is unreadable, never None.
        return refusal.Refused() ? refusal : PictureRefusal::Because(PictureRefusal::Reason::Unreadable);
    }
    if (read == sizeof magic && magic[0] == 0 && magic[1] == 0 && (magic[2] == 1 || magic[2] == 2) && magic[3] == 0)
        return IconFileRefusal(file, iconWidth, iconHeight);
    return PictureRefusal::Because(PictureRefusal::Reason::Unreadable);
}
