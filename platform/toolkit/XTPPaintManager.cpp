/*
 * Draws command bars and their controls in one of four colour themes held in a fixed table. There
 * is one paint manager, made inside Get on its first call; its theme index is clamped, so the
 * table is always indexed in range. DrawButton and ButtonSize choose between two layouts. A menu
 * row has a check column, an icon, a caption and right-aligned shortcut keys. A bar button shows
 * an icon, a caption or both, by its style and by whether the icon store holds its image. Both
 * methods use the same offsets, so a button sized by ButtonSize draws to fit. Control faces follow
 * the control's state: hot, pressed, checked or mixed.
 */
#include "platform/toolkit/XTPPaintManager.h"

#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/HalftoneBrush.h"
#include "platform/gdi/SysColors.h"
#include "platform/toolkit/XTPCommandBar.h"
#include "platform/toolkit/XTPIconStore.h"
#include "platform/toolkit/XTPCommandBars.h"
#include "platform/toolkit/XTPPopupBar.h"

#include <algorithm>

namespace {

// One entry per theme, with its fields in XTPThemeColors order.
constexpr XTPThemeColors kThemes[CXTPPaintManager::kThemeCount] = {
    // classic raised
    {RGB(212, 208, 200), RGB(128, 128, 128), RGB(128, 128, 128), RGB(212, 208, 200), RGB(255, 255, 255),
     RGB(232, 230, 226), RGB(190, 186, 178), RGB(0, 0, 0), RGB(255, 255, 255), RGB(128, 128, 128),
     RGB(212, 208, 200), RGB(212, 208, 200), RGB(128, 128, 128), RGB(10, 36, 106), RGB(255, 255, 255)},
    // flat
    {RGB(219, 216, 209), RGB(166, 166, 166), RGB(160, 160, 160), RGB(182, 189, 210), RGB(10, 36, 106),
     RGB(212, 213, 216), RGB(133, 146, 181), RGB(0, 0, 0), RGB(0, 0, 0), RGB(141, 141, 141),
     RGB(252, 252, 249), RGB(219, 216, 209), RGB(166, 166, 166), RGB(128, 128, 128), RGB(255, 255, 255)},
    // blue gradient
    {RGB(196, 218, 250), RGB(59, 97, 156), RGB(39, 65, 118), RGB(255, 238, 194), RGB(0, 0, 128),
     RGB(255, 192, 111), RGB(254, 128, 62), RGB(0, 0, 0), RGB(0, 0, 0), RGB(141, 141, 141),
     RGB(246, 246, 246), RGB(203, 225, 252), RGB(106, 140, 203), RGB(89, 135, 214), RGB(255, 255, 255)},
    // system look
    {RGB(236, 233, 216), RGB(172, 168, 153), RGB(193, 190, 179), RGB(193, 210, 238), RGB(49, 106, 197),
     RGB(225, 230, 232), RGB(152, 181, 226), RGB(0, 0, 0), RGB(0, 0, 0), RGB(172, 168, 153),
     RGB(255, 255, 255), RGB(236, 233, 216), RGB(197, 194, 184), RGB(0, 84, 227), RGB(255, 255, 255)},
};

bool created = false;

} // namespace

CXTPPaintManager* CXTPPaintManager::Get()
{
    // A function-local static is built on the first call, and the language makes that happen once
    // even with several threads. The private constructor leaves this as the only instance.
    static CXTPPaintManager manager;
    created = true;
    return &manager;
}

// Out-of-range values are clamped, not rejected: SetTheme(7) picks theme 3 and SetTheme(-1) picks
// theme 0.
void CXTPPaintManager::SetTheme(int theme) { Get()->m_theme = std::clamp(theme, 0, kThemeCount - 1); }

int CXTPPaintManager::GetCurrentTheme() { return Get()->m_theme; }

BOOL CXTPPaintManager::IsCreated() { return created; }

const XTPThemeColors& CXTPPaintManager::Colors() const { return kThemes[m_theme]; }

// Clamped like SetTheme, so callers may pass a theme number taken from elsewhere.
const XTPThemeColors& CXTPPaintManager::ThemeColors(int theme) { return kThemes[std::clamp(theme, 0, kThemeCount - 1)]; }

COLORREF CXTPPaintManager::GetThemeColor(int index) const
{
    // Only these four indices follow the theme; any other index gives the plain system colour.
    switch (index) {
    case COLOR_BTNTEXT: return Colors().text;
    case COLOR_BTNFACE: return Colors().barFace;
    case COLOR_HIGHLIGHT: return Colors().hotFace;
    case COLOR_GRAYTEXT: return Colors().disabledText;
    default: return ::GetSysColor(index);
    }
}

CFont* CXTPPaintManager::GetFont() const
{
    return CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
}

void CXTPPaintManager::FillCommandBar(CDC* dc, CXTPCommandBar* bar, const CRect& rect) const
{
    // Pop-ups get the pop-up face and a flat border-coloured frame. Docked bars get a frame only
    // in theme 0: a raised edge, white at the top-left and border-coloured at the bottom-right.
    BOOL popup = bar->GetPosition() == BarPopup;
    dc->FillSolidRect(&rect, popup ? Colors().popupFace : Colors().barFace);
    if (popup || m_theme == 0)
        dc->Draw3dRect(&rect, popup ? Colors().barBorder : RGB(255, 255, 255), Colors().barBorder);
}

void CXTPPaintManager::DrawGripper(CDC* dc, const CRect& rect, BOOL horizontal) const
{
    // Draws 2×2 dots every 4 pixels along the rectangle's height when horizontal is TRUE, else
    // along its width. They start 3 pixels in, and the last dot ends more than 2 pixels before the
    // far edge. Example: a horizontal bar 22 high gives i = 3, 7, 11, 15 (15 + 2 < 20, but 19 + 2
    // is not), so four dots.
    for (int i = 3; i + 2 < (horizontal ? rect.Height() : rect.Width()) - 2; i += 4) {
        int x = horizontal ? rect.left + rect.Width() / 2 - 1 : rect.left + i;
        int y = horizontal ? rect.top + i : rect.top + rect.Height() / 2 - 1;
        dc->FillSolidRect(x, y, 2, 2, Colors().gripper);
    }
}

void CXTPPaintManager::DrawSeparator(CDC* dc, const CRect& rect, BOOL horizontal) const
{
    // A one-pixel line inset 3 at both ends. It runs vertically across a horizontal bar and
    // horizontally across a vertical one.
    if (horizontal)
        dc->FillSolidRect(rect.left + rect.Width() / 2, rect.top + 3, 1, rect.Height() - 6, Colors().separator);
    else
        dc->FillSolidRect(rect.left + 3, rect.top + rect.Height() / 2, rect.Width() - 6, 1, Colors().separator);
}

void CXTPPaintManager::DrawControlFace(CDC* dc, CXTPControl* control, const CRect& rect, BOOL inPopup) const
{
    // A disabled control never looks hot, and pressed counts only while hot, so the pressed look
    // goes when the mouse leaves the control.
    BOOL hot = control->GetSelected() && control->GetEnabled();
    BOOL pressed = control->GetPressed() && hot;
    // A menu row shows its check in the icon column, not as a face across the row.
    BOOL checked = control->GetChecked() != 0 && !inPopup;
    // With inPopup TRUE, checked is FALSE, so a menu row that isn't hot draws no face here. The
    // mixed face below is therefore reached only off pop-ups.
    if (!hot && !checked)
        return;
    if (!hot && control->GetChecked() == 2) {
        DrawMixedFace(dc, rect);
        return;
    }
    // Theme 0 on bars draws no fill, only a frame: sunken when pressed or checked, raised when
    // only hot.
    if (m_theme == 0 && !inPopup) {
        dc->Draw3dRect(&rect, pressed || checked ? Colors().barBorder : Colors().hotBorder,
                       pressed || checked ? Colors().hotBorder : Colors().barBorder);
        return;
    }
    // Fill priority is pressed, then hot, then checked. Theme 0 in pop-ups fills a hot row with
    // the pane-caption colour instead. The other themes add a one-colour frame.
    COLORREF face = pressed ? Colors().pressedFace : hot ? Colors().hotFace : Colors().checkedFace;
    if (m_theme == 0 && inPopup)
        face = hot ? Colors().paneCaption : Colors().checkedFace;
    dc->FillSolidRect(&rect, face);
    if (m_theme != 0)
        dc->Draw3dRect(&rect, Colors().hotBorder, Colors().hotBorder);
}

// Mixed (the selection both ways): the checked frame around a face of every other pixel in the
// checked colour on the bar's, so that it reads as neither on nor off.
void CXTPPaintManager::DrawMixedFace(CDC* dc, const CRect& rect) const
{
    CBrush halftone;
    // If the brush can't be made, only the frame is drawn. The pattern takes its two colours from
    // the DC's text and background colours. Those are restored afterwards, along with the brush,
    // so the caller's DC is unchanged.
    if (CreateHalftoneBrush(halftone)) {
        const COLORREF text = dc->SetTextColor(m_theme == 0 ? Colors().hotBorder : Colors().checkedFace);
        const COLORREF back = dc->SetBkColor(Colors().barFace);
        CBrush* old = dc->SelectObject(&halftone);
        dc->PatBlt(rect.left, rect.top, rect.Width(), rect.Height(), PATCOPY);
        dc->SelectObject(old);
        dc->SetBkColor(back);
        dc->SetTextColor(text);
    }
    if (m_theme == 0)
        dc->Draw3dRect(&rect, Colors().barBorder, Colors().hotBorder);
    else
        dc->Draw3dRect(&rect, Colors().hotBorder, Colors().hotBorder);
}

void CXTPPaintManager::FillControlBackground(CDC* dc, CXTPControl* control) const
{
    CRect rect = control->GetRect();
    // A control whose parent is a pop-up gets the pop-up face. The face on top is still drawn with
    // inPopup FALSE.
    dc->FillSolidRect(&rect, control->GetParent() && control->GetParent()->GetPosition() == BarPopup
                                 ? Colors().popupFace
                                 : Colors().barFace);
    DrawControlFace(dc, control, rect, FALSE);
}

void CXTPPaintManager::DrawDropArrow(CDC* dc, const CRect& rect, BOOL enabled, BOOL right) const
{
    COLORREF color = enabled ? Colors().text : Colors().disabledText;
    CPoint c = rect.CenterPoint();
    // Three lines of width 5, 3 and 1 narrow toward the point, centred on the rectangle. By
    // default they are rows, making a downward triangle; with right TRUE they are columns, making
    // a right-pointing one.
    for (int i = 0; i < 3; ++i) {
        if (right)
            dc->FillSolidRect(c.x - 1 + i, c.y - 2 + i, 1, 5 - 2 * i, color);
        else
            dc->FillSolidRect(c.x - 2 + i, c.y - 1 + i, 5 - 2 * i, 1, color);
    }
}

void CXTPPaintManager::DrawCheckMark(CDC* dc, const CRect& rect) const
{
    CPoint c = rect.CenterPoint();
    // Seven 3-pixel columns run from c.x-3 to c.x+3. Their tops are at c.y-1, c.y, c.y+1, c.y+1,
    // c.y, c.y-1, c.y-2: a short fall, then a longer rise, which makes the tick.
    for (int i = 0; i < 7; ++i) {
        int y = i < 3 ? c.y + i - 1 : c.y + 3 - i + 1;
        dc->FillSolidRect(c.x - 3 + i, y, 1, 3, Colors().text);
    }
}

void CXTPPaintManager::DrawMenuCheck(CDC* dc, const CRect& column, BOOL hasIcon) const
{
    if (!hasIcon) {
        DrawCheckMark(dc, column);
        return;
    }
    // A checked command with an icon keeps its icon and gets a framed square behind it.
    CRect box(column.left + 1, column.top + 1, column.right - 1, column.bottom - 1);
    dc->FillSolidRect(&box, Colors().checkedFace);
    dc->Draw3dRect(&box, Colors().hotBorder, Colors().hotBorder);
}

void CXTPPaintManager::DrawCaption(CDC* dc, const CString& caption, CRect rect, UINT format, BOOL enabled) const
{
    CFont* old = dc->SelectObject(GetFont());
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(enabled ? Colors().text : Colors().disabledText);
    // Without DT_NOPREFIX in format, '&' underlines the next letter. DrawMenuCaption passes
    // DT_NOPREFIX for the keys, so an '&' there prints as it is.
    dc->DrawText(caption, &rect, format | DT_SINGLELINE | DT_VCENTER);
    dc->SelectObject(old);
}

// A menu row's text, and its shortcut keys after a tab, which line up at the row's right.
CXTPPaintManager::MenuCaption CXTPPaintManager::SplitMenuCaption(const CString& caption)
{
    // Only the first tab splits the caption: "Open\tCtrl+O" gives text "Open" and keys "Ctrl+O".
    // With no tab, keys is empty.
    const int tab = caption.Find('\t');
    if (tab < 0)
        return {caption, CString()};
    return {caption.Left(tab), caption.Mid(tab + 1)};
}

void CXTPPaintManager::DrawMenuCaption(CDC* dc, const CString& caption, const CRect& row, BOOL enabled) const
{
    const MenuCaption parts = SplitMenuCaption(caption);
    // The caption starts 28 pixels in, past the icon column, and the keys end 24 pixels before the
    // right edge. ButtonSize adds the same 28 and 24, so a row sized there has room for both.
    DrawCaption(dc, parts.text, CRect(row.left + 28, row.top, row.right, row.bottom), DT_LEFT, enabled);
    const CRect keys(row.left + 28, row.top, row.right - 24, row.bottom);
    if (!parts.keys.IsEmpty())
        DrawCaption(dc, parts.keys, keys, DT_RIGHT | DT_NOPREFIX, enabled);
}

CSize CXTPPaintManager::MeasureCaption(CDC* dc, const CString& caption) const
{
    CString plain = caption;
    // Every '&' is dropped before measuring, because drawing turns the mnemonic marker into an
    // underline rather than a glyph.
    plain.Remove('&');
    CFont* old = dc->SelectObject(GetFont());
    CSize size = dc->GetTextExtent(plain);
    dc->SelectObject(old);
    return size;
}

namespace {

BOOL showsIcon(CommandButtonStyle style, BOOL hasIcon)
{
    // ButtonCaption never shows the icon; the other styles show it when the store holds one.
    return hasIcon && (style == ButtonIcon || style == ButtonIconAndCaption || style == ButtonAutomatic);
}

BOOL showsCaption(CommandButtonStyle style, BOOL hasIcon)
{
    // ButtonAutomatic shows the caption only when there is no icon. ButtonIcon never shows it, so
    // a ButtonIcon control without an icon draws only its face.
    return style == ButtonCaption || style == ButtonIconAndCaption || (style != ButtonIcon && !hasIcon);
}

// Buttons on bars show large icons when the user asks for them; menu rows never do.
BOOL showsLargeIcon(CXTPControl* control)
{
    CXTPCommandBars* bars = control->GetCommandBars();
    // FALSE when the control has no command bars.
    return bars && bars->GetOptions().largeIcons && !CXTPPaintManager::IsMenuRow(control);
}

} // namespace

BOOL CXTPPaintManager::IsMenuRow(const CXTPControl* control)
{
    CXTPCommandBar* bar = control->GetParent();
    // Controls of a CXTPPopupToolBar lay out as bar buttons, not as menu rows.
    return bar && bar->IsKindOf(RUNTIME_CLASS(CXTPPopupBar)) && !bar->IsKindOf(RUNTIME_CLASS(CXTPPopupToolBar));
}

void CXTPPaintManager::DrawButton(CDC* dc, CXTPControl* control) const
{
    // images is null when the control has no command bars. hasIcon is then FALSE, so the icon
    // branches below run only with images set.
    CXTPIconStore* images = control->GetCommandBars() ? control->GetCommandBars()->GetIconStore() : nullptr;
    BOOL hasIcon = images && images->HasIcon(control->GetImageId());
    BOOL menuRow = IsMenuRow(control);
    CRect rect = control->GetRect();
    DrawControlFace(dc, control, rect, menuRow);
    int x = rect.left + 4;
    // On a menu row the check goes in a 22-pixel column at the left, and the icon sits 3 pixels in
    // from the row's top-left. The caption always draws, whatever the button style.
    if (menuRow) {
        if (control->GetChecked())
            DrawMenuCheck(dc, CRect(rect.left, rect.top, rect.left + 22, rect.bottom), hasIcon);
        if (hasIcon)
            images->DrawIcon(dc, control->GetImageId(), CPoint(rect.left + 3, rect.top + 3), FALSE,
                             control->GetEnabled());
        DrawMenuCaption(dc, control->GetCaption(), rect, control->GetEnabled());
        return;
    }
    if (showsIcon(control->GetStyle(), hasIcon)) {
        // A lone icon is centred across the button. With a caption, the icon sits 4 pixels in and
        // the caption starts 4 pixels after it. The icon is always centred vertically.
        const BOOL large = showsLargeIcon(control);
        CSize size = images->GetIconSize(control->GetImageId(), large);
        BOOL alone = !showsCaption(control->GetStyle(), hasIcon);
        int left = alone ? rect.left + (rect.Width() - size.cx) / 2 : x;
        images->DrawIcon(dc, control->GetImageId(), CPoint(left, rect.top + (rect.Height() - size.cy) / 2), large,
                         control->GetEnabled());
        x += size.cx + 4;
    }
    if (showsCaption(control->GetStyle(), hasIcon))
        DrawCaption(dc, control->GetCaption(), CRect(x, rect.top, rect.right, rect.bottom), DT_LEFT, control->GetEnabled());
}

CSize CXTPPaintManager::ButtonSize(CDC* dc, CXTPControl* control) const
{
    CXTPIconStore* images = control->GetCommandBars() ? control->GetCommandBars()->GetIconStore() : nullptr;
    BOOL hasIcon = images && images->HasIcon(control->GetImageId());
    if (IsMenuRow(control)) {
        const MenuCaption parts = SplitMenuCaption(control->GetCaption());
        // Example: text 60 wide and keys 40 wide give 60 + (24 + 40) + 28 + 24 = 176 by 22. With
        // no keys the same text gives 60 + 52 = 112.
        const int keys = parts.keys.IsEmpty() ? 0 : MenuKeysGap + MeasureCaption(dc, parts.keys).cx;
        return CSize(MeasureCaption(dc, parts.text).cx + keys + 28 + 24, 22);
    }
    // The base 8 covers a 4-pixel margin on each side. An icon alone adds its width less 1: a
    // 16-pixel icon gives 8 + 16 − 1 = 23. With a 40-pixel caption it gives 8 + 16 + 4 + 40 = 68.
    // A 32-pixel large icon raises the height to 38.
    int width = 8, height = 22;
    if (showsIcon(control->GetStyle(), hasIcon)) {
        const CSize icon = images->GetIconSize(control->GetImageId(), showsLargeIcon(control));
        width += icon.cx + (showsCaption(control->GetStyle(), hasIcon) ? 4 : -1);
        height = std::max(height, static_cast<int>(icon.cy) + 6);
    }
    if (showsCaption(control->GetStyle(), hasIcon))
        width += MeasureCaption(dc, control->GetCaption()).cx;
    return CSize(std::max(width, 23), height);
}
