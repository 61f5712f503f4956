// Parts of the program built as modules of their own (lib<name>.so beside the program, or in
// the "lib" folder beside it) and loaded on first use, so that start-up maps none of the
// libraries behind them.
#pragma once

#include <string>

// `symbol` of module `name`, which stays loaded for the whole process; NULL with `error` set to
// "<what> is not available: <reason>" when the module or the symbol can't be found.
void* ProgramModuleSymbol(const char* name, const char* symbol, const char* what, std::string& error);

// The object a module's factory `T* factory()` makes; NULL with `error` set as above.
template <class T>
T* MakeFromProgramModule(const char* name, const char* factory, const char* what, std::string& error)
{
    auto make = reinterpret_cast<T* (*)()>(ProgramModuleSymbol(name, factory, what, error));
    return make ? make() : nullptr;
}
