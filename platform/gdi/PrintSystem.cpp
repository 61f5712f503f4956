/*
 * Loads the print module once per process. A failure is printed once and the null result is kept,
 * so later calls don't try again.
 */
#include "platform/gdi/PrintSystem.h"

#include "platform/sys/ProgramModule.h"

#include <cstdio>
#include <string>

PrintSystem* LoadPrintSystem()
{
    static PrintSystem* system = [] {
        std::string error;
        auto* made = MakeFromProgramModule<PrintSystem>("vantrel_print", "VantrelPrintSystem", "Printing", error);
        if (!made)
            std::fprintf(stderr, "%s\n", error.c_str());
        return made;
    }();
    return system;
}
