/*
 * A colour picker built on the CCoolComboPopup grid. CreateColour copies the caller's colours,
 * builds a palette from them and turns the current colour into a selection value before the base
 * Create lays out the window. Choices come back through the base popup's virtual hooks: a grid
 * cell reports its colour with CCN_SELECT, the extra entry reports AutomaticPickerColour, and a
 * text entry opens the system colour dialog. DrawCellContent paints each cell as a framed swatch,
 * going through the palette only on palette devices when the picker asked for one.
 */
#include "controls/ColourPickerPopup.h"

#include "platform/gdi/Dc.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/WinApp.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNCREATE(CColourPickerPopup, CCoolComboPopup)

namespace {
constexpr LPCTSTR DialogFailedText = "Unable to display colour chooser dialog";
}

// Any previous palette is dropped first, so a picker reopened with other colours gets a fresh one.
// The buffer holds the header and at least one entry even when count is 0. With no colours, or
// when creation fails, a halftone palette for the screen takes their place.
void CreateColourPalette(CPalette& palette, const COLORREF* colours, int count)
{
    palette.DeleteObject();
    std::vector<BYTE> memory(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * static_cast<size_t>(std::max(count, 1)));
    auto* logical = reinterpret_cast<LOGPALETTE*>(memory.data());
    logical->palVersion = 0x300;
    logical->palNumEntries = static_cast<WORD>(count);
    PALETTEENTRY* entries = logical->palPalEntry;
    for (int i = 0; i < count; ++i)
        entries[i] = PALETTEENTRY{GetRValue(colours[i]), GetGValue(colours[i]), GetBValue(colours[i]), 0};
    if (count <= 0 || !palette.CreatePalette(logical)) {
        CClientDC screen(nullptr);
        palette.CreateHalftonePalette(&screen);
    }
}

// Maps a colour to the value the popup selects. AutomaticPickerColour gives the extra entry and a
// listed colour gives its first index, so {red, green, red} with red gives 0. Any other colour
// selects the first text entry when there is one, otherwise nothing.
int CColourPickerPopup::ValueOf(COLORREF colour, const COLORREF* colours, int count, bool hasTextEntries)
{
    if (colour == AutomaticPickerColour)
        return CC_EXTRA;
    const COLORREF* found = std::find(colours, colours + count, colour);
    if (found != colours + count)
        return static_cast<int>(found - colours);
    return hasTextEntries ? CC_TEXTENTRY : CC_NONE;
}

BOOL CColourPickerPopup::CreateColour(CPoint at, CWnd* button, UINT id, const Content& content, const Colours& colours)
{
    // The colours are copied, so the caller's array need not outlive this call; a negative count
    // is taken as none.
    m_colours.assign(colours.colours, colours.colours + std::max(0, colours.count));
    m_customColours = colours.customColours;
    m_colour = colours.current;
    m_usePalette = colours.usePalette;
    CreateColourPalette(m_palette, m_colours.data(), static_cast<int>(m_colours.size()));
    Content own = content;
    own.count = static_cast<int>(m_colours.size());
    // The text entries are read from content because the base Create has not copied them into
    // m_textEntries yet. The selection worked out here replaces the selection in content.
    own.selected = ValueOf(m_colour, m_colours.data(), own.count, content.textEntries && content.textEntries->GetSize());
    return Create(at, button, id, own);
}

void CColourPickerPopup::SetColour(COLORREF colour)
{
    m_colour = colour;
    // Works before the window exists as well; SetSelected repaints only when the value changes.
    const int value = ValueOf(colour, m_colours.data(), static_cast<int>(m_colours.size()), m_textEntries.GetSize() > 0);
    if (m_hWnd && value != m_selected)
        SetSelected(value);
}

void CColourPickerPopup::OnChooseItem(int index)
{
    // Grid choices report the colour rather than the cell index that the base class sends.
    m_colour = m_colours[static_cast<size_t>(index)];
    Notify(CCN_SELECT, m_colour);
}

void CColourPickerPopup::OnChooseExtra()
{
    m_colour = AutomaticPickerColour;
    Notify(CCN_EXTRA, AutomaticPickerColour);
}

// "More Colors...": the colour dialog with the custom colours that are stored or that the
// owner hands over.
void CColourPickerPopup::OnChooseTextEntry(int)
{
    // Custom colours stored with the picker come first; otherwise the owner is asked with
    // CCN_QUERYCUSTOMCOLOURS. When neither gives any, the dialog keeps its own.
    COLORREF* custom = m_customColours;
    if (!custom)
        custom = reinterpret_cast<COLORREF*>(SendCoolComboNotify(m_button, this, m_id, CCN_QUERYCUSTOMCOLOURS, 0));
    // The automatic colour has no RGB value of its own, so the dialog opens on black (0) for it.
    CColorDialog dialog(m_colour == AutomaticPickerColour ? 0 : m_colour, CC_FULLOPEN | CC_ANYCOLOR);
    if (custom)
        dialog.m_cc.lpCustColors = custom;
    m_ignoreFocusLoss = TRUE;
    // Out of sight while the dialog is open, or it stays drawn over it; only a torn-off one
    // outlives the choice and comes back.
    ShowWindow(SW_HIDE);
    const INT_PTR result = dialog.DoModal();
    m_ignoreFocusLoss = FALSE;
    // The window check is there because the popup's window may be gone once the modal dialog
    // returns.
    if (IsFloating() && ::IsWindow(m_hWnd))
        ShowWindow(SW_SHOWNA);
    if (result == IDOK) {
        m_colour = dialog.GetColor();
        Notify(CCN_SELECT, m_colour);
    } else if (result == -1) {
        AfxMessageBox(DialogFailedText);
    }
}

void CColourPickerPopup::OnHotChanged(int)
{
    // Reports the current colour rather than the hot index that the base class sends.
    Notify(CCN_HOTCHANGED, m_colour);
}

void CColourPickerPopup::DrawCellContent(CDC& dc, int index, const CRect& rect, BOOL)
{
    const COLORREF colour = m_colours[static_cast<size_t>(index)];
    // The palette is selected and realized only on palette devices. PALETTERGB below then picks
    // the nearest palette entry, and the original palette is restored at the end.
    const bool palette = m_usePalette && (dc.GetDeviceCaps(RASTERCAPS) & RC_PALETTE);
    CPalette* oldPalette = palette ? dc.SelectPalette(&m_palette, FALSE) : nullptr;
    if (palette)
        dc.RealizePalette();
    CRect cell = rect;
    // The swatch is inset by 2 pixels on each side of the cell.
    cell.DeflateRect(2, 2);
    CPen pen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
    CBrush brush(m_usePalette ? PALETTERGB(GetRValue(colour), GetGValue(colour), GetBValue(colour)) : colour);
    CPen* oldPen = dc.SelectObject(&pen);
    CBrush* oldBrush = dc.SelectObject(&brush);
    dc.Rectangle(&cell);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
    if (oldPalette)
        dc.SelectPalette(oldPalette, FALSE);
}
