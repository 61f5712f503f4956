// The message the last AfxPumpMessage took and handled, for loops that pump through it and then
// judge what they handled.
#pragma once

#include "platform/ui/UiTypes.h"

MSG* AfxPumpedMessage();
