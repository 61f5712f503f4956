/*
 * Loads the project code's icons and strings, builds the project file filter from the string
 * table, and blackens an icon's colour bitmap under its mask.
 */
#include "projects/ProjectIcons.h"

#include "projects/ProjectHost.h"

#include "platform/core/BinaryResources.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/Icon.h"
#include "platform/ui/FileFilter.h"

HICON LoadProjectIcon(UINT id)
{
    const std::vector<BYTE>* file = FindBinaryResource(ResourceKind::Icon, id);
    return file ? CreateIconFromFileData(file->data(), file->size(), 16, 16) : nullptr;
}

CString LoadProjectString(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

namespace {

constexpr UINT kProjectFilesText = 23051, kProjectFilesPattern = 23052;

CString ProjectFilesPattern()
{
    const CString pattern = LoadProjectString(kProjectFilesPattern);
    // An empty string table entry falls back to "*.prj".
    return pattern.IsEmpty() ? CString("*.prj") : pattern;
}

} // namespace

// "*.prj" without its first character gives ".prj".
CString ProjectFileExtension() { return ProjectFilesPattern().Mid(1); }

CString ProjectFilesFilter()
{
    // The loaded text is translated through ProjectText before the parts are joined.
    return ProjectText(LoadProjectString(kProjectFilesText)) + "|" + ProjectFilesPattern() + "|" +
           FileFilter::AllFiles().c_str();
}

void BlackenMaskedPixels(CBitmap& colour, CBitmap& mask, int width, int height)
{
    CDC colourDC, maskDC;
    colourDC.CreateCompatibleDC(nullptr);
    maskDC.CreateCompatibleDC(nullptr);
    CBitmap* oldColour = colourDC.SelectObject(&colour);
    CBitmap* oldMask = maskDC.SelectObject(&mask);
    // Set mask bits arrive as the background colour, black; clear ones as white.
    colourDC.SetBkColor(RGB(0, 0, 0));
    colourDC.SetTextColor(RGB(255, 255, 255));
    // AND with white keeps the colour and with black clears it, so only pixels under set mask bits
    // turn black.
    colourDC.BitBlt(0, 0, width, height, &maskDC, 0, 0, SRCAND);
    // The old bitmaps go back in before the DCs are destroyed.
    colourDC.SelectObject(oldColour);
    maskDC.SelectObject(oldMask);
}
