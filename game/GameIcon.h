// The game window's icon: an .ico file rendered from the icon theme at build time.
#pragma once

#include <cstddef>

extern const unsigned char kStackwellIcon[];
extern const size_t kStackwellIconSize;
