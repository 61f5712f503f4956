/*
 * Keeps the one installed imaging host in a slot and hands it out.
 */
#include "imaging/ImagingHost.h"

#include "platform/core/HostSlot.h"

namespace {

HostSlot<CImagingHost> g_host;

} // namespace

CImagingHost& GetImagingHost() { return g_host.Get(); }

void SetImagingHost(CImagingHost* host) { g_host.Set(host); }
