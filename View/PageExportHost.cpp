/*
 * Holds the process-wide export host in a single slot. CExportProgress brackets one export: its
 * constructor begins progress on the current host, its destructor ends it, and Step advances the
 * progress once for each count asked.
 */
#include "View/PageExportHost.h"

#include "platform/core/HostSlot.h"

namespace {

HostSlot<CPageExportHost> g_host;

} // namespace

CPageExportHost& GetPageExportHost() { return g_host.Get(); }

void SetPageExportHost(CPageExportHost* host) { g_host.Set(host); }

CExportProgress::CExportProgress(int low, int high, int step, UINT captionId)
{
    GetPageExportHost().BeginProgress(low, high, step, captionId);
}

CExportProgress::~CExportProgress()
{
    GetPageExportHost().EndProgress();
}

void CExportProgress::Step(int times)
{
    for (int i = 0; i < times; ++i)
        GetPageExportHost().StepProgress();
}
