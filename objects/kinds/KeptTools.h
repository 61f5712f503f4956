// Pens and solid brushes kept between paints, a few hundred per thread: shapes draw with the same
// few colours at every paint, and making and deleting a GDI object per shape and paint costs
// more than many a shape. A tool stays valid until the next call for a tool of its kind, so
// select it, draw, and select it out again before asking for another.
#pragma once

#include "platform/gdi/GdiTypes.h"

class CBrush;
class CPen;

CPen& KeptPen(int style, int width, COLORREF colour);
CBrush& KeptSolidBrush(COLORREF colour);
