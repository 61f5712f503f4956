#include "imaging/BadBitmapReport.h"

#include "imaging/ExtDib.h"
#include "platform/core/StringTable.h"
#include "platform/ui/WinApp.h"

void ReportBadBitmap(const CString& name)
{
    CString message;
    if (!LookupStringResource(CExtDib::IdsBadBitmap, message))
        message = "%1\nFile not found or bad bitmap format;\nUnable to load bitmap file.";
    message.Replace("%1", name);
    AfxMessageBox(message);
}
