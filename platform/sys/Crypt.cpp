/*
 * Provides MD5-only versions of the CryptoAPI provider and hash calls. Providers and hashes live
 * in one table under a mutex, and their handles come from one counter, so no two handles are
 * equal. A caller acquires a provider, creates a hash from it, feeds data, reads HP_HASHVAL and
 * destroys the hash; releasing a provider also drops its hashes. Reading the value finalizes the
 * digest, after which more data is refused.
 */
#include "platform/sys/Crypt.h"

#include "platform/sys/Md5Digest.h"

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>

namespace {

// value holds the digest once finished is set; provider ties the hash to the context that made it.
struct HashObject {
    HCRYPTPROV provider = 0;
    std::unique_ptr<Md5Digest> digest;
    bool finished = false;
    BYTE value[16] = {};
};

// Handles are numbers handed out once, so a destroyed one is never mistaken for a live one.
struct CryptTable {
    std::mutex lock;
    uintptr_t next = 1;
    std::set<HCRYPTPROV> providers;
    std::map<HCRYPTHASH, HashObject> hashes;
};

CryptTable& Table()
{
    static CryptTable table;
    return table;
}

// Finalizes at most once, so later reads return the stored value.
bool Finish(HashObject& hash)
{
    if (hash.finished)
        return true;
    if (!hash.digest->Final(hash.value))
        return false;
    hash.finished = true;
    return true;
}

// A null data pointer only reports the size; a buffer too small fails but still reports the size
// needed, e.g. 16 for HP_HASHVAL.
BOOL CopyOut(const BYTE* value, DWORD size, BYTE* data, DWORD* length)
{
    if (length == nullptr)
        return FALSE;
    if (data == nullptr) {
        *length = size;
        return TRUE;
    }
    if (*length < size) {
        *length = size;
        return FALSE;
    }
    std::memcpy(data, value, size);
    *length = size;
    return TRUE;
}

// Copies the DWORD in native byte order and returns its 4-byte size.
DWORD AsBytes(DWORD value, BYTE* out)
{
    std::memcpy(out, &value, sizeof value);
    return sizeof value;
}

} // namespace

BOOL CryptAcquireContext(
    HCRYPTPROV* provider, LPCSTR container, LPCSTR providerName, DWORD providerType, DWORD)
{
    // Only a PROV_RSA_FULL request with no named container or provider is accepted.
    if (provider == nullptr || container != nullptr || providerName != nullptr
        || providerType != PROV_RSA_FULL)
        return FALSE;
    CryptTable& table = Table();
    std::lock_guard guard(table.lock);
    *provider = table.next++;
    table.providers.insert(*provider);
    return TRUE;
}

BOOL CryptReleaseContext(HCRYPTPROV provider, DWORD)
{
    CryptTable& table = Table();
    std::lock_guard guard(table.lock);
    if (table.providers.erase(provider) == 0)
        return FALSE;
    // Hashes made from the released provider go too, so their handles stop working.
    std::erase_if(table.hashes, [provider](const auto& entry) { return entry.second.provider == provider; });
    return TRUE;
}

BOOL CryptCreateHash(HCRYPTPROV provider, ALG_ID algorithm, HCRYPTKEY key, DWORD, HCRYPTHASH* hash)
{
    if (hash == nullptr || algorithm != CALG_MD5 || key != 0)
        return FALSE;
    CryptTable& table = Table();
    std::lock_guard guard(table.lock);
    if (!table.providers.contains(provider))
        return FALSE;
    HashObject object;
    object.provider = provider;
    object.digest = NewMd5Digest();
    if (!object.digest)
        return FALSE;
    *hash = table.next++;
    table.hashes.emplace(*hash, std::move(object));
    return TRUE;
}

BOOL CryptHashData(HCRYPTHASH hash, const BYTE* data, DWORD length, DWORD)
{
    CryptTable& table = Table();
    std::lock_guard guard(table.lock);
    auto found = table.hashes.find(hash);
    if (found == table.hashes.end() || found->second.finished || (data == nullptr && length != 0))
        return FALSE;
    // A zero-length call succeeds without touching the digest.
    return length == 0 || found->second.digest->Update(data, length);
}

BOOL CryptGetHashParam(HCRYPTHASH hash, DWORD param, BYTE* data, DWORD* length, DWORD)
{
    CryptTable& table = Table();
    std::lock_guard guard(table.lock);
    auto found = table.hashes.find(hash);
    if (found == table.hashes.end())
        return FALSE;
    HashObject& object = found->second;
    BYTE number[sizeof(DWORD)];
    switch (param) {
    case HP_ALGID:
        return CopyOut(number, AsBytes(CALG_MD5, number), data, length);
    case HP_HASHSIZE:
        return CopyOut(number, AsBytes(sizeof object.value, number), data, length);
    case HP_HASHVAL:
        // Finalizing happens only when the caller's buffer can take 16 bytes, so a size query
        // leaves the hash open to more data.
        if (data != nullptr && length != nullptr && *length >= sizeof object.value && !Finish(object))
            return FALSE;
        return CopyOut(object.value, sizeof object.value, data, length);
    default:
        return FALSE;
    }
}

BOOL CryptDestroyHash(HCRYPTHASH hash)
{
    CryptTable& table = Table();
    std::lock_guard guard(table.lock);
    auto found = table.hashes.find(hash);
    if (found == table.hashes.end())
        return FALSE;
    table.hashes.erase(found);
    return TRUE;
}
