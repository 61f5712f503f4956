#include "platform/sys/UrlReader.h"

#include "platform/sys/ProgramModule.h"

UrlReader* LoadUrlReader(std::string& error)
{
    static std::string loadError;
    static UrlReader* reader = MakeFromProgramModule<UrlReader>(
        "vantrel_net", "VantrelUrlReader", "Reading from the network", loadError);
    error = loadError;
    return reader;
}
