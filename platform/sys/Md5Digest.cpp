/*
 * Looks up the crypto module's factory once per process and makes each new digest through it; when
 * the lookup fails, the reason is printed once and every call yields NULL.
 */
#include "platform/sys/Md5Digest.h"

#include "platform/sys/ProgramModule.h"

#include <cstdio>
#include <string>

std::unique_ptr<Md5Digest> NewMd5Digest()
{
    using Factory = Md5Digest* (*)();
    static const auto make = [] {
        std::string error;
        auto found = reinterpret_cast<Factory>(
            ProgramModuleSymbol("vantrel_crypto", "VantrelNewMd5Digest", "Hashing", error));
        if (!found)
            std::fprintf(stderr, "%s\n", error.c_str());
        return found;
    }();
    return std::unique_ptr<Md5Digest>(make ? make() : nullptr);
}
