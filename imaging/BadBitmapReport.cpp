/*
 * Turns a refusal into the message shown to the user: the file name, the reason, and a closing
 * line that loading failed. A picture that is too large reports its size against the limit; every
 * reason other than not found and too large gets the generic bad-format text.
 */
#include "imaging/BadBitmapReport.h"

#include "platform/ui/WinApp.h"

CString BadBitmapText(const CString& name, const PictureRefusal& why)
{
    CString reason;
    switch (why.reason) {
    case PictureRefusal::Reason::NotFound:
        reason = "File not found";
        break;
    case PictureRefusal::Reason::TooLarge:
        reason.Format("The picture is too large: %ld x %ld pixels, more than %ld x %ld", static_cast<long>(why.size.cx),
                      static_cast<long>(why.size.cy), static_cast<long>(why.limit.cx), static_cast<long>(why.limit.cy));
        break;
    default:
        reason = "Not a picture that can be read (bad bitmap format)";
        break;
    }
    return name + "\n" + reason + ";\nUnable to load bitmap file.";
}

void ReportBadBitmap(const CString& name, const PictureRefusal& why)
{
    AfxMessageBox(BadBitmapText(name, why));
}
