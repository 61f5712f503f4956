// The one message a user gets for a picture file that can't be taken, whatever chose it: the
// file's name and why it was refused.
#pragma once

#include "imaging/PictureRefusal.h"
#include "platform/core/String.h"

CString BadBitmapText(const CString& name, const PictureRefusal& why);
void ReportBadBitmap(const CString& name, const PictureRefusal& why);
