// The MD5 digest of the "vantrel_crypto" module, over OpenSSL.
#include "platform/sys/Md5Digest.h"

#include <openssl/evp.h>

#include <memory>

namespace {

struct EvpContextDeleter {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

class OpenSslMd5Digest : public Md5Digest {
public:
    bool Ready() { return m_context && EVP_DigestInit_ex(m_context.get(), EVP_md5(), nullptr) == 1; }

    bool Update(const unsigned char* data, size_t length) override
    {
        return EVP_DigestUpdate(m_context.get(), data, length) == 1;
    }

    bool Final(unsigned char* value) override
    {
        unsigned int size = 0;
        return EVP_DigestFinal_ex(m_context.get(), value, &size) == 1 && size == 16;
    }

private:
    std::unique_ptr<EVP_MD_CTX, EvpContextDeleter> m_context { EVP_MD_CTX_new() };
};

} // namespace

// NULL when the library can't set up the digest.
extern "C" Md5Digest* VantrelNewMd5Digest()
{
    auto digest = std::make_unique<OpenSslMd5Digest>();
    return digest->Ready() ? digest.release() : nullptr;
}
