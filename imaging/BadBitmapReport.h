// The one message a user gets for a picture file that can't be taken, whatever chose it.
#pragma once

#include "platform/core/String.h"

// "File not found or bad bitmap format" with the file's name, in the user's language.
void ReportBadBitmap(const CString& name);
