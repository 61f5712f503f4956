// Reading a whole URL into memory. The transfer library is the module "vantrel_net", loaded on
// first use: it and the TLS and directory libraries behind it stay out of start-up.
#pragma once

#include <string>

// The transfer library's code for a transfer that could not be set up, given when the module
// is missing.
constexpr int kUrlReaderMissing = 2;

class UrlReader {
public:
    virtual ~UrlReader() = default;
    // The body of `url` into `body`, never more than INT_MAX bytes; 0, or the transfer library's
    // error code with its text in `errorText`. `status` gets the server's answer code (0 for
    // none), which a failed answer leaves to the caller to judge. Safe from any thread.
    virtual int Read(const char* url, std::string& body, long& status, std::string& errorText) = 0;
};

// The module's reader, loaded once for the process; NULL with "Reading from the network is
// not available: <reason>" in `error` when the module can't be loaded.
UrlReader* LoadUrlReader(std::string& error);

// The module's factory: one reader for the process, owned by the module.
extern "C" UrlReader* VantrelUrlReader();
