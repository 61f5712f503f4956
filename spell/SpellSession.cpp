#include "spell/SpellSession.h"

#include "spell/CharacterServices.h"
#include "spell/TextBuffer.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kWordBuffer = CMainDictionary::kMaxWordLength + 1;

void lowerCopy(const char* word, char* lower)
{
    CopyToBuffer(lower, kWordBuffer, word);
    CharacterServices::MakeLower(lower);
}

} // namespace

CSpellSession::CSpellSession(const char* mainFileName, const char* indexCacheName, const char* customFileName)
    : m_mainDictionary(mainFileName, indexCacheName)
    , m_customDictionary(customFileName)
{
}

BOOL CSpellSession::IsWordExist(const char* word)
{
    if (word == nullptr)
        return FALSE;
    const size_t length = std::strlen(word);
    const uint64_t hash = CharacterServices::FoldedHash(CharacterServices::NoCaseOrder(), word, length);
    if (acceptedByCache(word, hash) || m_ignoreAll.Find(word, WordMatch::NoCase)
        || acceptedByMainDictionary(word, length, hash))
        return TRUE;
    char stored[kWordBuffer];
    if (!m_customDictionary.Find(word, stored, sizeof stored))
        return FALSE;
    m_cache.Add(stored);
    return TRUE;
}

// A stored form in lower case takes every capitalisation; one with capitals only itself,
// unless its lower-case form is known too.
bool CSpellSession::acceptedByCache(const char* word, uint64_t hash)
{
    char stored[kWordBuffer];
    if (!m_cache.Find(word, hash, WordMatch::NoCase, stored, sizeof stored))
        return false;
    char lower[kWordBuffer];
    lowerCopy(stored, lower);
    return std::strcmp(word, stored) == 0 || CharacterServices::IsAllLower(stored)
        || m_cache.Find(lower, WordMatch::Exact);
}

bool CSpellSession::acceptedByMainDictionary(const char* word, size_t length, uint64_t hash)
{
    char stored[kWordBuffer];
    if (!m_mainDictionary.FindEqual(word, length, hash, false, stored, sizeof stored))
        return false;
    // Equal without case, so the stored form hashes as the word and is as long: only the
    // terminator collates as the terminator.
    m_cache.Add(stored, length, hash);
    if (std::memcmp(word, stored, length) == 0 || CharacterServices::IsAllLower(stored))
        return true;
    char lower[kWordBuffer];
    lowerCopy(stored, lower);
    char exact[kWordBuffer];
    if (SearchMainDictionary(lower, CharacterServices::CompareExact, exact, sizeof exact)) {
        m_cache.Add(stored);
        return true;
    }
    // Another capitalisation may come first in the file ("Ac" before "AC"); a word that is
    // stored exactly as written is still correct.
    if (!SearchMainDictionary(word, CharacterServices::CompareExact, exact, sizeof exact))
        return false;
    m_cache.Add(exact);
    return true;
}

BOOL CSpellSession::FindChangeAll(const char* word, char* buffer, int size)
{
    CopyToBuffer(buffer, size, word);
    const char* replacement = m_changeAll.Find(word);
    if (replacement == nullptr)
        return FALSE;
    CopyToBuffer(buffer, size, replacement);
    return TRUE;
}

void CSpellSession::AddToChangeAll(const char* word, const char* replacement)
{
    m_changeAll.Add(word, replacement);
}

void CSpellSession::AddToIgnoreAll(const char* word)
{
    m_ignoreAll.Add(word);
}

bool CSpellSession::AppendToCustomDictionary(const char* word)
{
    return m_customDictionary.Append(word);
}

BOOL CSpellSession::SearchMainDictionary(const char* word, WordComparator compare, char* buffer, int size)
{
    CopyToBuffer(buffer, size, nullptr);
    if (word == nullptr || !m_mainDictionary.IsUsable())
        return FALSE;
    if (compare == CharacterServices::CompareNoCase || compare == CharacterServices::CompareExact) {
        const size_t length = std::strlen(word);
        const uint64_t hash = CharacterServices::FoldedHash(CharacterServices::NoCaseOrder(), word, length);
        return m_mainDictionary.FindEqual(word, length, hash, compare == CharacterServices::CompareExact, buffer, size)
            ? TRUE
            : FALSE;
    }
    if (!m_mainDictionary.SeekToIndexEntry(m_mainDictionary.FindIndexEntry(word, false))
        || !findWalking(word, compare, CharacterServices::NoCaseOrder()))
        return FALSE;
    CopyToBuffer(buffer, size, m_candidate);
    return TRUE;
}

// Any other comparison is asked of every word up to the first above the word without case.
bool CSpellSession::findWalking(const char* word, WordComparator compare, const BYTE* order)
{
    while (m_mainDictionary.ReadNextWord(m_candidate, sizeof m_candidate)) {
        if (compare(m_candidate, word) == 0)
            return true;
        if (CharacterServices::CompareWords(order, m_candidate, word) > 0)
            return false;
    }
    return false;
}
