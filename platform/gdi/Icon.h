// Icons and cursors: an AND mask and a colour picture, drawn transparently.
#pragma once

#include "platform/gdi/GdiTypes.h"

#include <cstddef>

constexpr UINT DI_MASK = 0x0001;
constexpr UINT DI_IMAGE = 0x0002;
constexpr UINT DI_NORMAL = 0x0003;
constexpr UINT DI_DEFAULTSIZE = 0x0008;

// Copies the bitmaps; a null colour bitmap means a monochrome icon whose mask is twice as
// high (AND half on top, XOR half below).
HICON CreateIconIndirect(const ICONINFO* info);
// New copies of the bitmaps; the caller deletes them.
BOOL GetIconInfo(HICON icon, ICONINFO* info);
HICON CopyIcon(HICON icon);
// A shared icon outlives DestroyIcon, as icons loaded from the resources do.
BOOL DestroyIcon(HICON icon);
void MarkIconShared(HICON icon);
BOOL DestroyCursor(HCURSOR cursor);
BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int width, int height, UINT step, HBRUSH flicker, UINT flags);
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon);
// One picture of an icon or cursor resource (a DIB twice as high with its mask, or a PNG; a cursor's
// after its hot spot), scaled to a width or height other than 0. Refused past 256 x 256.
HICON CreateIconFromResourceEx(const BYTE* bits, DWORD size, BOOL icon, DWORD version, int width, int height,
                               UINT flags);
// The image of an .ico or .cur file closest to the wanted size, scaled to it (0: nearest the system's,
// kept); null for a damaged file or a PNG larger than its entry says.
HICON CreateIconFromFileData(const void* data, size_t size, int width, int height);
// The picture CreateIconFromFileData takes from such a file, as its own header gives it, and the box
// its directory entry claims (at most 256 x 256); false when the file has no entry to take.
bool PickedIconPictureSize(const void* data, size_t size, int width, int height, SIZE& picture, SIZE& box);
