// What the rows of the Properties dialog show: names, values, colour swatches, the row
// button and its glyphs.
#include "controls/PropertiesDlg.h"

#include "objects/PropBasic.h"
#include "objects/PropColor.h"
#include "objects/PropOb.h"
#include "platform/gdi/Dc.h"

namespace {

// Caption id that marks a property as a colour property in IsColourProperty, along with the colour
// combo and the colour edit kind.
constexpr int ColourCaptionId = 27151;

// Line glyphs of the row button, relative to its top-left corner; {-1} ends a glyph.
struct Segment {
    // One line of a glyph, from (x1, y1) to (x2, y2), with offsets taken from the top-left corner
    // of the button's inner rectangle.
    int x1, y1, x2, y2;
};
constexpr Segment ArrowGlyph[] = {{4, 6, 11, 6}, {5, 7, 10, 7}, {6, 8, 9, 8}, {7, 9, 8, 9}};
constexpr Segment EllipsisGlyph[] = {{3, 9, 5, 9}, {7, 9, 9, 9}, {11, 9, 13, 9}};
constexpr Segment DifferenceGlyph[] = {{4, 5, 12, 5}, {4, 9, 12, 9}, {10, 3, 6, 11}};

// Draws every segment of the array, N being its length, with a one-pixel pen in the button text
// colour, then puts the previous pen back into the DC.
template <size_t N>
void DrawGlyph(CDC* dc, const CRect& button, const Segment (&glyph)[N])
{
    CPen pen(PS_SOLID, 1, GetSysColor(COLOR_BTNTEXT));
    CPen* old = dc->SelectObject(&pen);
    for (const Segment& s : glyph) {
        dc->MoveTo(button.left + s.x1, button.top + s.y1);
        dc->LineTo(button.left + s.x2, button.top + s.y2);
    }
    dc->SelectObject(old);
}

// A row counts as a colour row if any one of the three tests holds, so a colour property is caught
// whichever way it was declared.
BOOL IsColourProperty(const CPropOb* property)
{
    return property->m_controlId == CPropEditDlg::ColourComboControl || property->m_captionId == ColourCaptionId ||
           CPropEditDlg::EditKindOf(property) == CPropEditDlg::KindColour;
}

} // namespace

BOOL CPropertiesDlg::IsPropertyEnabled(INT_PTR data) const
{
    const CPropOb* property = PropertyOfRow(data);
    return property && property->m_editable;
}

// For example, "Width\nWidth of the frame" shows as "Width".
CString CPropertiesDlg::GetPropertyName(INT_PTR data) const
{
    const CPropOb* property = PropertyOfRow(data);
    if (!property)
        return CString();
    // A name may carry a longer form after a line break.
    CString name = property->GetName();
    const int lineBreak = name.Find('\n');
    return lineBreak >= 0 ? name.Left(lineBreak) : name;
}

// The row differs across the selection only when common flags exist and the flag at this position
// in m_list is FALSE; an out-of-range position, or no flags at all, counts as not different.
BOOL CPropertiesDlg::IsPropertyDifferent(int position) const
{
    return m_commonFlags && m_list && position >= 0 && position < m_list->GetSize() && !m_commonFlags[position];
}

BOOL CPropertiesDlg::IsScriptEmpty(INT_PTR data) const
{
    // Row data is one more than the property's position in m_list, hence data - 1. A row that
    // differs reports not empty, as does any property that is not a CPropBasic.
    if (IsPropertyDifferent(static_cast<int>(data - 1)))
        return FALSE;
    const auto* script = dynamic_cast<const CPropBasic*>(PropertyOfRow(data));
    if (!script)
        return FALSE;
    CString text;
    script->GetStringValue(text);
    return text.IsEmpty();
}

CString CPropertiesDlg::GetPropertyValueText(INT_PTR data) const
{
    CString text;
    const CPropOb* property = PropertyOfRow(data);
    // A differing row returns empty text, so no single object's value is shown as if it were
    // shared.
    if (property && !IsPropertyDifferent(static_cast<int>(data - 1)))
        property->GetValueText(text);
    return text;
}

// Returns the width the swatch takes from the cell. For example, a 20-pixel cell gives a 16-pixel
// square, 2 pixels below the top, and returns 20. A non-colour row takes 0.
int CPropertiesDlg::DrawColourCell(CDC* dc, INT_PTR data, const CRect& cell, BOOL)
{
    const CPropOb* property = PropertyOfRow(data);
    if (!property || !IsColourProperty(property))
        return 0;
    const int side = cell.Height() - 4;
    CRect swatch(cell.left, cell.top + 2, cell.left + side, cell.top + 2 + side);
    const auto* colour = dynamic_cast<const CPropColor*>(property);
    const BOOL editing = m_listWnd.m_trackedRow == data;
    // A row being edited, or one that differs, gets only the frame; an edited colour of -1 is
    // drawn hatched instead of filled.
    if (colour && !editing && !IsPropertyDifferent(static_cast<int>(data - 1))) {
        if (colour->m_edited == static_cast<COLORREF>(-1)) {
            CBrush hatch(HS_DIAGCROSS, GetSysColor(COLOR_BTNTEXT));
            dc->FillRect(&swatch, &hatch);
        } else {
            dc->FillSolidRect(&swatch, colour->m_edited);
        }
    }
    CBrush frame(GetSysColor(COLOR_BTNTEXT));
    dc->FrameRect(&swatch, &frame);
    return side + 4;
}

void CPropertiesDlg::DrawValueText(CDC* dc, INT_PTR data, const CRect& cell)
{
    const CPropOb* property = PropertyOfRow(data);
    // The tracked row has its editor over the cell, so its text is not drawn, except on colour
    // rows.
    if (!property || (m_listWnd.m_trackedRow == data && !IsColourProperty(property)))
        return;
    CRect text = cell;
    dc->DrawText(GetPropertyValueText(data), &text, DT_NOPREFIX | DT_EXPANDTABS | DT_SINGLELINE | DT_VCENTER);
}

// Despite its name, this draws as well: the push-button frame at the right end of the row,
// stretched by the list's margin, and a button-face line to its left. It returns the interior,
// shrunk by one pixel, on which the glyphs are drawn.
CRect CPropertiesDlg::GetButtonRect(CDC* dc, CRect rect)
{
    rect.InflateRect(0, m_listWnd.m_margin);
    rect.left = rect.right - CPropListWnd::ButtonWidth;
    dc->DrawFrameControl(&rect, DFC_BUTTON, DFCS_BUTTONPUSH);
    dc->FillSolidRect(rect.left - 1, rect.top, 1, rect.Height(), GetSysColor(COLOR_BTNFACE));
    rect.DeflateRect(1, 1);
    return rect;
}

void CPropertiesDlg::DrawRowButton(CDC* dc, INT_PTR data, const CRect& row)
{
    CPropOb* property = PropertyOfRow(data);
    if (!property || !property->m_editable)
        return;
    // Checked in this order: rows that can't be edited get no button; plain text rows get one only
    // when they differ; a tracked non-colour row has its own editor. A differing row gets the
    // difference glyph whatever its control.
    const BOOL different = IsPropertyDifferent(static_cast<int>(data - 1));
    const UINT id = property->m_controlId;
    if (id == EditControl && !different)
        return;
    if (m_listWnd.m_trackedRow == data && !IsColourProperty(property))
        return;
    const CRect button = GetButtonRect(dc, row);
    if (different)
        DrawGlyph(dc, button, DifferenceGlyph);
    else if (id == ChoiceControl || id == UrlComboControl || id == ColourComboControl || id == TypedComboControl)
        DrawGlyph(dc, button, ArrowGlyph);
    else if (id == BrowseControl || id == DateTimeControl)
        DrawGlyph(dc, button, EllipsisGlyph);
    else
        DrawCustomButton(dc, property, button);
}
