// The 50 % grey of marks drawn by inversion and of faces shown half on.
#pragma once

#include "platform/gdi/GdiObject.h"

// Every other pixel: the DC's text colour on its background colour.
BOOL CreateHalftoneBrush(CBrush& brush);
