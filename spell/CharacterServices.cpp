/*
 * Holds one process-wide set of four 256-byte tables and answers case and ordering questions
 * through them, falling back to the LowerCase1252, UpperCase1252, IsCharLower and IsCharUpper
 * functions while no tables are loaded. LoadTables copies the caller's tables in, and UnloadTables
 * zeroes them; both advance a generation counter that callers can watch. Comparisons map each byte
 * through an order table and stop at the first difference or at a terminator. Case-sensitive
 * comparison, CollateCase and ToUpper also require the collate table to look filled, and otherwise
 * use raw byte order or UpperCase1252.
 */
#include "spell/CharacterServices.h"

#include "platform/core/CodePage.h"

#include <array>
#include <cstring>

namespace CharacterServices {
namespace {

    // The arrays are indexed by byte: c + lowerDelta[c] gives the lower case of c and c -
    // upperDelta[c] gives its upper case, with wraparound in BYTE arithmetic.
    struct Tables {
        bool loaded = false;
        unsigned generation = 0;
        BYTE collate[kTableSize] {};
        BYTE collateNoCase[kTableSize] {};
        BYTE lowerDelta[kTableSize] {};
        BYTE upperDelta[kTableSize] {};
    };

    // Constant-initialised, so the lookups that ask for it on every word pass no guard.
    constinit Tables instance;

    Tables& tables()
    {
        return instance;
    }

    // Walks two words through a mapping: stops at the first difference, after `count`
    // characters, or at the end of either word (the table could map a zero onto a letter).
    template <typename Map> int compareMapped(const char* a, const char* b, int count, Map map)
    {
        // For "ab" against "abc", the loop stops at i = 2 and returns map(0) - map('c'). Testing
        // the terminator after the difference lets it end the walk even when both mapped values
        // are equal.
        for (int i = 0; i < count; ++i) {
            BYTE ca = static_cast<BYTE>(a[i]);
            BYTE cb = static_cast<BYTE>(b[i]);
            int difference = static_cast<int>(map(ca)) - static_cast<int>(map(cb));
            if (difference != 0 || ca == 0 || cb == 0)
                return difference;
        }
        return 0;
    }

    // The largest int, so a count never ends the walk before a terminator does.
    constexpr int kWholeWord = 0x7FFFFFFF;

    const BYTE* codePageLowerOrder()
    {
        // The table is built once, on first use, with the LowerCase1252 result for each of the 256
        // bytes.
        static const auto order = [] {
            std::array<BYTE, kTableSize> table {};
            for (int c = 0; c < kTableSize; ++c)
                table[static_cast<size_t>(c)] = LowerCase1252(static_cast<BYTE>(c));
            return table;
        }();
        return order.data();
    }

    bool collateLoaded()
    {
        // After UnloadTables the collate table is all zero, so a zero at this index means there is
        // no usable case-sensitive order.
        return tables().collate[64] != 0;
    }

} // namespace

void LoadTables(
    const BYTE* collate, const BYTE* collateNoCase, const BYTE* lowerDelta, const BYTE* upperDelta)
{
    Tables& t = tables();
    // Each source must supply kTableSize bytes; the data is copied, so the caller's buffers are
    // not kept.
    std::memcpy(t.collate, collate, kTableSize);
    std::memcpy(t.collateNoCase, collateNoCase, kTableSize);
    std::memcpy(t.lowerDelta, lowerDelta, kTableSize);
    std::memcpy(t.upperDelta, upperDelta, kTableSize);
    t.loaded = true;
    ++t.generation;
}

void UnloadTables()
{
    // The generation is saved because assigning Tables {} would reset it to zero; adding 1 makes
    // an unload count as a change.
    unsigned generation = tables().generation;
    tables() = Tables {};
    tables().generation = generation + 1;
}

bool TablesLoaded()
{
    return tables().loaded;
}

unsigned TablesGeneration()
{
    return tables().generation;
}

const BYTE* NoCaseOrder()
{
    // The returned pointer refers to shared storage whose contents change on the next load or
    // unload.
    return TablesLoaded() ? tables().collateNoCase : codePageLowerOrder();
}

std::string FoldCase(const char* word)
{
    const BYTE* order = NoCaseOrder();
    std::string folded(word);
    for (char& c : folded)
        c = static_cast<char>(order[static_cast<BYTE>(c)]);
    return folded;
}

int CompareThrough(const BYTE* order, const char* a, const char* b, int count)
{
    return compareMapped(a, b, count, [order](BYTE c) { return order[c]; });
}

int CompareNoCaseN(const char* a, const char* b, int count)
{
    return CompareThrough(NoCaseOrder(), a, b, count);
}

int CompareNoCase(const char* a, const char* b)
{
    return CompareWords(NoCaseOrder(), a, b);
}

int CompareCaseN(const char* a, const char* b, int count)
{
    if (TablesLoaded() && collateLoaded())
        return CompareThrough(tables().collate, a, b, count);
    // Without a collate table the bytes are compared as unsigned values.
    return compareMapped(a, b, count, [](BYTE c) { return c; });
}

int CompareCase(const char* a, const char* b)
{
    return CompareCaseN(a, b, kWholeWord);
}

int CompareExact(const char* a, const char* b)
{
    // Plain strcmp, which ignores the tables entirely.
    return std::strcmp(a, b);
}

int CollateCase(BYTE a, BYTE b)
{
    if (TablesLoaded() && collateLoaded())
        return static_cast<int>(tables().collate[a]) - static_cast<int>(tables().collate[b]);
    return static_cast<int>(a) - static_cast<int>(b);
}

BYTE ToLower(BYTE c)
{
    // Unlike ToUpper, only the loaded flag is checked here, not whether the collate table is
    // filled.
    return TablesLoaded() ? static_cast<BYTE>(c + tables().lowerDelta[c]) : LowerCase1252(c);
}

BYTE ToUpper(BYTE c)
{
    return TablesLoaded() && collateLoaded() ? static_cast<BYTE>(c - tables().upperDelta[c])
                                             : UpperCase1252(c);
}

void MakeLower(char* word)
{
    bool loaded = TablesLoaded();
    // The delta table is only read when tables are loaded; the flag is read once for the whole
    // word.
    const BYTE* delta = tables().lowerDelta;
    for (; *word; ++word) {
        BYTE c = static_cast<BYTE>(*word);
        *word = static_cast<char>(loaded ? static_cast<BYTE>(c + delta[c]) : LowerCase1252(c));
    }
}

bool IsAllLower(const char* word)
{
    bool loaded = TablesLoaded();
    const BYTE* delta = tables().lowerDelta;
    for (; *word; ++word) {
        BYTE c = static_cast<BYTE>(*word);
        // A byte passes when lowering leaves it unchanged, so digits and punctuation pass and an
        // empty word returns true.
        if ((loaded ? static_cast<BYTE>(c + delta[c]) : LowerCase1252(c)) != c)
            return false;
    }
    return true;
}

void MakeUpper(char* word)
{
    for (; *word; ++word)
        *word = static_cast<char>(ToUpper(static_cast<BYTE>(*word)));
}

bool IsLower(BYTE c)
{
    // With tables loaded, a character is lower case exactly when it has a nonzero upper-case
    // delta, meaning upper-casing changes it.
    return TablesLoaded() ? tables().upperDelta[c] != 0 : IsCharLower(static_cast<char>(c));
}

bool IsUpper(BYTE c)
{
    return TablesLoaded() ? tables().lowerDelta[c] != 0 : IsCharUpper(static_cast<char>(c));
}

bool IsAlpha(BYTE c)
{
    // Only characters that have a case partner count as letters.
    return IsLower(c) || IsUpper(c);
}

} // namespace CharacterServices
