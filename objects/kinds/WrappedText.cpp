/*
 * Font compares the whole LOGFONT byte by byte, so a change to any field makes the font again and
 * clears m_laid. Holds then fails until Keep runs once more. Holds asks for that flag and an equal
 * box, format, printing state, scale and text, and Keep records each of them after laying out the
 * lines.
 */
#include "objects/kinds/WrappedText.h"

#include "platform/gdi/Dc.h"

#include <cstring>

CFont& CWrappedText::Font(CDC* dc, const LOGFONT& logFont, BOOL* scalable)
{
    if (!m_font.GetSafeHandle() || std::memcmp(&logFont, &m_logFont, sizeof logFont) != 0) {
        m_font.DeleteObject();
        m_font.CreateFontIndirect(&logFont);
        m_logFont = logFont;
        m_laid = FALSE;
        // The metrics are read with the new font selected, and the caller's font is put back
        // afterwards, so the DC is left as it was.
        CFont* old = dc->SelectObject(&m_font);
        TEXTMETRIC metrics;
        m_scalable = dc->GetTextMetrics(&metrics) && (metrics.tmPitchAndFamily & TMPF_VECTOR);
        dc->SelectObject(old);
    }
    *scalable = m_scalable;
    return m_font;
}

// Device pixels of a large logical extent: text is measured in logical units, so a layout
// holds while this does.
CSize CWrappedText::Scale(CDC* dc)
{
    CSize extent(1 << 16, 1 << 16);
    dc->LPtoDP(&extent);
    return extent;
}

BOOL CWrappedText::Holds(CDC* dc, const CString& text, const CRect& box, UINT format) const
{
    return m_laid && box == m_box && format == m_format && dc->IsPrinting() == m_printing && Scale(dc) == m_scale &&
           text == m_text;
}

void CWrappedText::Keep(CDC* dc, const CString& text, const CRect& box, UINT format, const CRect& placed)
{
    m_lines.Lay(*dc, text, text.GetLength(), placed, format);
    m_text = text;
    m_box = box;
    m_format = format;
    m_scale = Scale(dc);
    m_printing = dc->IsPrinting();
    m_placed = placed;
    m_laid = TRUE;
}
