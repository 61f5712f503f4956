/*
 * Keeps the shell's installed host in a file-local slot that both accessors share.
 */
#include "View/MainViewHost.h"

#include "platform/core/HostSlot.h"

namespace {

HostSlot<CMainViewHost> g_host;

} // namespace

CMainViewHost& GetMainViewHost() { return g_host.Get(); }

void SetMainViewHost(CMainViewHost* host) { g_host.Set(host); }
