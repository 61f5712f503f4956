#include "platform/sys/ProgramModule.h"

#include "platform/sys/Library.h"

#include <dlfcn.h>
#include <filesystem>

namespace {

// The program's own folders come first so that no other file of the same name stands in; the
// system's search (LD_LIBRARY_PATH, run path) is the last resort. A file that is there but
// fails to load is the reason given.
void* OpenModule(const std::string& fileName)
{
    for (const std::string& folder : ProgramLibraryFolders()) {
        const std::string path = folder + "/" + fileName;
        std::error_code missing;
        if (std::filesystem::exists(path, missing))
            return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    }
    return dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
}

} // namespace

void* ProgramModuleSymbol(const char* name, const char* symbol, const char* what, std::string& error)
{
    void* module = OpenModule("lib" + std::string(name) + ".so");
    void* address = module ? dlsym(module, symbol) : nullptr;
    if (!address) {
        const char* reason = dlerror();
        error = std::string(what) + " is not available: " + (reason ? reason : "unknown error");
    }
    return address;
}
