/*
 * Keeps one scripting exception object for the whole run, created on first demand, and throws it
 * by pointer when an event holding a script is run. Its message comes from a string resource and
 * falls back to the base class text when that resource cannot be loaded.
 */
#include "objects/ScriptNotSupported.h"

#include "objects/ObValue.h"

#include <cstdio>
#include <memory>

namespace {
// "<An unsupported scripting operation was attempted.>"
constexpr UINT IDS_SCRIPT_NOT_SUPPORTED = 27370;
}

BOOL CScriptNotSupportedException::GetErrorMessage(LPTSTR error, UINT maxError, UINT* helpContext) const
{
    CString text;
    if (!text.LoadString(IDS_SCRIPT_NOT_SUPPORTED))
        return CNotSupportedException::GetErrorMessage(error, maxError, helpContext);
    if (helpContext)
        *helpContext = 0;
    if (!error || maxError == 0)
        return FALSE;
    // snprintf cuts the text to maxError - 1 characters and always ends it with a terminator.
    std::snprintf(error, maxError, "%s", text.GetString());
    return TRUE;
}

namespace {
std::unique_ptr<CScriptNotSupportedException> g_exception;
}

void CreateScriptNotSupportedException()
{
    if (!g_exception)
        g_exception = std::make_unique<CScriptNotSupportedException>();
}

void DestroyScriptNotSupportedException()
{
    g_exception.reset();
}

CScriptNotSupportedException* GetScriptNotSupportedException()
{
    CreateScriptNotSupportedException();
    return g_exception.get();
}

void RunEventScript(const CObValue& event)
{
    // An empty script, or an event of another kind, returns without throwing.
    if (event.GetKind() == CObValue::KindScript && !event.IsEmpty())
        throw GetScriptNotSupportedException();
}
