/*
 * Helpers for the dialogs: a lower-case folder name cut from a path, a path split into parts, line
 * figures drawn from int tables with one pen per colour, and a fixed command table for the
 * object-insert tools.
 */
#include "controls/PathParts.h"

#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/UiApi.h"

#include <memory>

namespace {

constexpr UINT kPolylineTool = 60472;

constexpr DWORD kToolCommands[] = {17,    60447, 33808, 60481, 60448, 34052, 60480, 60450, 60479,
                                   60472, 33807, 60471, 60478, 60462, 60463, 60451, 34060, 37701};

} // namespace

CString GetLowerFolderName(const CString& path)
{
    const int cut = FindLastPathSeparator(path);
    // Example: with C:\Docs\\a.txt the cut falls after the second separator, so one is left to
    // strip below, giving c:\docs. A path with no separator gives an empty result.
    CString folder = cut >= 0 ? path.Left(cut) : CString();
    const char last = folder.IsEmpty() ? '\0' : folder[folder.GetLength() - 1];
    if (last == '\\' || last == '/')
        folder = folder.Left(folder.GetLength() - 1);
    folder.MakeLower();
    return folder;
}

CPathParts::CPathParts(LPCTSTR path)
{
    // A null path leaves all four parts as the empty strings their initializers give.
    if (path)
        _splitpath(path, m_drive, m_dir, m_fname, m_ext);
}

void DrawLineFigure(CDC* dc, int x, int y, const int* table)
{
    const int dx = x + table[0];
    const int dy = y + table[1];
    COLORREF colour = ::GetSysColor(COLOR_BTNTEXT);
    auto pen = std::make_unique<CPen>(PS_SOLID, 1, colour);
    CPen* previous = dc->SelectObject(pen.get());
    for (const int* entry = table + 2; entry[1] >= 0;) {
        if (entry[0] == LineFigureColour) {
            if (static_cast<COLORREF>(entry[1]) != colour) {
                colour = static_cast<COLORREF>(entry[1]);
                auto next = std::make_unique<CPen>(PS_SOLID, 1, colour);
                // The new pen is selected before the move frees the old one, so the DC never holds
                // a deleted pen; the previous pen is put back at the end before the last one is
                // freed at return.
                dc->SelectObject(next.get());
                pen = std::move(next);
            }
            entry += 2;
            continue;
        }
        dc->MoveTo(entry[0] + dx, entry[1] + dy);
        dc->LineTo(entry[2] + dx, entry[3] + dy);
        entry += 4;
    }
    dc->SelectObject(previous);
}

BOOL IsPolylineToolCommand(UINT commandId)
{
    return commandId == kPolylineTool;
}

const DWORD* GetObjectToolCommands()
{
    return kToolCommands;
}
