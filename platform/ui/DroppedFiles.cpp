/*
 * Lists each file name in a dropped-files block whole, sizing every buffer from that name's own
 * length.
 */
#include "platform/ui/DroppedFiles.h"

#include "platform/ui/UiApi.h"

std::vector<CString> DroppedFileNames(HDROP drop)
{
    std::vector<CString> names;
    const UINT count = ::DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        const UINT length = ::DragQueryFile(drop, i, nullptr, 0);
        CString name;
        ::DragQueryFile(drop, i, name.GetBufferSetLength(static_cast<int>(length) + 1), length + 1);
        // The queried length leaves out the terminator, which the buffer was given one more
        // character for.
        name.ReleaseBuffer(static_cast<int>(length));
        names.push_back(name);
    }
    return names;
}
