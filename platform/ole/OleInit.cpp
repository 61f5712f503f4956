// Start-up of the layer and the application lock count.
#include "platform/ole/OleInit.h"

#include "platform/ole/Clipboard.h"
#include "platform/ole/OleClientItem.h"
#include "platform/ui/AppLock.h"

namespace {

// Counted per thread, so each thread pairs its own OleInitialize and OleUninitialize calls.
thread_local int threadStarts = 0;

} // namespace

BOOL AfxOleInit() { return RegisterClipboardFormat(CF_EMBEDDEDPACKAGE_NAME) != 0; }

void AfxOleLockApp() { AfxLockApp(); }
void AfxOleUnlockApp() { AfxUnlockApp(); }
BOOL AfxOleCanExitApp() { return AfxCanExitApp(); }

// S_OK on a thread's first start and S_FALSE on each later one; OleUninitialize never counts below
// zero.
HRESULT OleInitialize(LPVOID)
{
    return threadStarts++ == 0 ? S_OK : S_FALSE;
}

void OleUninitialize()
{
    if (threadStarts > 0)
        --threadStarts;
}
