#include "imaging/ImagingHost.h"

namespace {

CImagingHost g_defaultHost;
CImagingHost* g_host = &g_defaultHost;

} // namespace

CImagingHost& GetImagingHost()
{
    return *g_host;
}

void SetImagingHost(CImagingHost* host)
{
    g_host = host ? host : &g_defaultHost;
}
