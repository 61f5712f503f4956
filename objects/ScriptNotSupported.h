// The one exception object that scripting operations objects do not offer throw.
#pragma once

#include "platform/core/Exception.h"

class CScriptNotSupportedException : public CNotSupportedException {
public:
    // Never deleted by a handler: the program keeps one for its whole run.
    CScriptNotSupportedException() : CNotSupportedException(FALSE) { }

    // The text of string resource 27370.
    BOOL GetErrorMessage(LPTSTR error, UINT maxError, UINT* helpContext = nullptr) const override;
};

// The program makes the one object at start-up and destroys it at exit; asked for before
// that (a tool without the program), it is made then.
void CreateScriptNotSupportedException();
void DestroyScriptNotSupportedException();
CScriptNotSupportedException* GetScriptNotSupportedException();

class CObValue;
// Runs an event's script when a script asks for the event. The program has no script engine:
// an event that holds a script fails with the scripting exception rather than pretend it ran;
// one without a script does nothing.
void RunEventScript(const CObValue& event);
