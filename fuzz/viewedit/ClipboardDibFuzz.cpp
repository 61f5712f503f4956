// Reads arbitrary bytes as a picture another program put on the clipboard. A block is either
// refused or becomes a .bmp file of the packed picture behind a 14-byte header that points
// inside it, of no more pixels than pictures from outside may have; the picture reader then
// takes or refuses that file, unless the picture would only be slow to read.
#include "View/HyperOleViewDib.h"
#include "fuzz/DibPixels.h"
#include "imaging/ExtDib.h"
#include "imaging/PictureLimit.h"
#include "platform/core/MemFile.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<BYTE> file = BmpFileFromPackedDib(data, size);
    if (file.empty())
        return 0;
    DWORD length = 0, bits = 0;
    int32_t width = 0, height = 0;
    std::memcpy(&length, &file[2], 4);
    std::memcpy(&bits, &file[10], 4);
    std::memcpy(&width, &file[18], 4);
    std::memcpy(&height, &file[22], 4);
    if (file.size() > 14 + size || length != file.size() || bits >= file.size() ||
        !PictureSizeFits(width, height, kMaxPastedPicturePixels) || std::memcmp(&file[14], data, file.size() - 14) != 0)
        std::abort();
    if (SlowPicture(data, size, kMaxPastedPicturePixels))
        return 0;
    CMemFile memory(file.data(), static_cast<UINT>(file.size()));
    CExtDib picture;
    picture.Read(&memory, nullptr);
    return 0;
}
