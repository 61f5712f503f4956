// A text box's font and its text as the last draw laid them out, kept while the text, the
// font, the box, the format and the DC's scale stay the same: a paint then only writes glyphs.
#pragma once

#include "platform/core/Geometry.h"
#include "platform/core/String.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/TextLines.h"

class CDC;

class CWrappedText {
public:
    // The font made for logFont, made again (and the layout dropped) only when it changes;
    // scalable tells whether it is an outline font on the DC.
    CFont& Font(CDC* dc, const LOGFONT& logFont, BOOL* scalable);
    // Whether the layout kept is the one for this text, box and format on the DC.
    BOOL Holds(CDC* dc, const CString& text, const CRect& box, UINT format) const;
    // Keeps the text laid out in placed, for the text, box and format it was placed for.
    void Keep(CDC* dc, const CString& text, const CRect& box, UINT format, const CRect& placed);
    void Draw(CDC* dc) const { m_lines.Draw(*dc); }
    CRect Placed() const { return m_placed; }

private:
    static CSize Scale(CDC* dc);

    CFont m_font;
    LOGFONT m_logFont{};
    BOOL m_scalable = FALSE;
    BOOL m_laid = FALSE;
    CString m_text;
    CRect m_box;
    UINT m_format = 0;
    CSize m_scale;
    BOOL m_printing = FALSE;
    CRect m_placed;
    CTextLines m_lines;
};
