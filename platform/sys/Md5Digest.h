// MD5 over the system's crypto library, built as the module "vantrel_crypto" and loaded on
// first use: the library is large and start-up needs none of it.
#pragma once

#include <cstddef>
#include <memory>

class Md5Digest {
public:
    virtual ~Md5Digest() = default;
    virtual bool Update(const unsigned char* data, size_t length) = 0;
    // The 16 bytes of the digest; the digest takes no more data after it.
    virtual bool Final(unsigned char* value) = 0;
};

// A fresh digest; NULL when the library can't make one, or when the module can't be loaded,
// which is said once on the error output.
std::unique_ptr<Md5Digest> NewMd5Digest();

// The module's factory: a new digest the caller owns, or NULL.
extern "C" Md5Digest* VantrelNewMd5Digest();
