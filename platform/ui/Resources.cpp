// The resource registry.
#include "platform/ui/Resources.h"

#include "platform/gdi/Dc.h"
#include "platform/gdi/Dib.h"

#include <map>

namespace {

// One map per stored type, each a function-local static built on first use, so registrations made
// at start-up from other files don't depend on static initialization order.
template <typename T>
std::map<UINT, T>& registry()
{
    static std::map<UINT, T> entries;
    return entries;
}

// Returns a pointer into the map, or nullptr for an unregistered id; registering the id again
// changes the value it points to.
template <typename T>
const T* lookup(UINT id)
{
    auto& r = registry<T>();
    auto it = r.find(id);
    return it == r.end() ? nullptr : &it->second;
}

} // namespace

void RegisterMenuResource(UINT id, std::vector<MenuTemplateItem> items)
{
    // Registering an id twice replaces the earlier entry.
    registry<std::vector<MenuTemplateItem>>()[id] = std::move(items);
}

const std::vector<MenuTemplateItem>* FindMenuResource(UINT id) { return lookup<std::vector<MenuTemplateItem>>(id); }

void RegisterAcceleratorResource(UINT id, std::vector<ACCEL> entries)
{
    registry<std::vector<ACCEL>>()[id] = std::move(entries);
}

const std::vector<ACCEL>* FindAcceleratorResource(UINT id) { return lookup<std::vector<ACCEL>>(id); }

void RegisterDialogResource(UINT id, DialogTemplate dialog) { registry<DialogTemplate>()[id] = std::move(dialog); }

const DialogTemplate* FindDialogResource(UINT id) { return lookup<DialogTemplate>(id); }

void RegisterToolBarResource(UINT id, ToolBarTemplate toolBar) { registry<ToolBarTemplate>()[id] = std::move(toolBar); }

const ToolBarTemplate* FindToolBarResource(UINT id) { return lookup<ToolBarTemplate>(id); }

std::string LargeToolBarBitmapName(UINT toolBarId) { return "LargeToolBar" + std::to_string(toolBarId); }

// Integer division truncates: 10 units give 15 pixels and 3 units give 4; vertically 8 units give
// 13 and 3 give 4.
int DialogUnitsToPixelsX(int units) { return units * 6 / 4; }
int DialogUnitsToPixelsY(int units) { return units * 13 / 8; }

HBITMAP LoadBitmapFromFile(const std::vector<BYTE>* file)
{
    DibExtent extent;
    if (!file || !BmpFileExtent(file->data(), file->size(), extent, kMaxPicturePixels))
        return nullptr;
    // The info header follows the file header directly; it is read only after BmpFileExtent
    // accepted the file.
    const auto* info = reinterpret_cast<const BITMAPINFO*>(file->data() + sizeof(BITMAPFILEHEADER));
    HDC screen = ::GetDC(nullptr);
    HBITMAP bitmap =
        ::CreateDIBitmap(screen, &info->bmiHeader, CBM_INIT, file->data() + extent.headerBytes, info, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, screen);
    return bitmap;
}

HBITMAP LoadBitmapResource(UINT id)
{
    return LoadBitmapFromFile(FindBinaryResource(ResourceKind::Bitmap, id));
}
