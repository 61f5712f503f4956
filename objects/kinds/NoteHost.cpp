/*
 * Holds the single note host that GetNoteHost returns and SetNoteHost replaces.
 */
#include "objects/kinds/NoteHost.h"

#include "platform/core/HostSlot.h"

namespace {
HostSlot<CNoteHost> g_host;
}  // namespace

CNoteHost& GetNoteHost() { return g_host.Get(); }

void SetNoteHost(CNoteHost* host) { g_host.Set(host); }
