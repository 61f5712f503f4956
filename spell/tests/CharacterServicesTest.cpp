/*
 * Tests the shared character services: the four comparison functions, case tests and mappings, and
 * the folded hash. Apart from the hash test, the tests open a CMainDictionary before checking,
 * because these functions read tables held in process-wide state that the last usable dictionary
 * fills in. The tests also check that closing a dictionary leaves its tables in force, that a
 * refused file changes nothing, and that only the next usable dictionary replaces them.
 */
#include "spell/CharacterServices.h"
#include "spell/MainDictionary.h"
#include "spell/tests/LexFixture.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>

#include <gtest/gtest.h>

using namespace CharacterServices;

namespace {

int sign(int value)
{
    // Reduces any comparator result to -1, 0 or 1 so that the table can hold exact expectations; a
    // strcmp-like 32 becomes 1.
    return (value > 0) - (value < 0);
}

// Tables in which '#' is the capital of '$': only a dictionary could say so.
LexLayout oddLayout()
{
    LexLayout layout;
    // With a delta of 1, ToLower('#') gives '#' + 1, which is '$', and ToUpper('$') gives back
    // '#'; the second test asserts exactly this pair.
    layout.tables.lowerDelta['#'] = 1;
    layout.tables.upperDelta['$'] = 1;
    return layout;
}

} // namespace

TEST(CharacterServices, ComparisonsThroughTheDictionaryTables)
{
    TempFolder folder;
    CMainDictionary dictionary(folder.Dictionary({ "word" }).c_str());
    ASSERT_TRUE(TablesLoaded());
    struct Case {
        const char* a;
        const char* b;
        int noCase, noCase7, withCase, exact;
    };
    // Columns are the expected signs for CompareNoCase, CompareNoCaseN limited to 7 characters,
    // CompareCase and CompareExact. "internationalA/B" differ only at character 14, so the
    // 7-character compare sees them as equal. "house/HOUSE" shows that CompareCase puts lowercase
    // first while CompareExact puts it after.
    const Case cases[] = {
        { "house", "HOUSE", 0, 0, -1, 1 },
        { "cat", "cats", -1, -1, -1, -1 },
        { "caf\xE9", "cafe", 1, 1, 1, 1 },
        { "caf\xE9", "cafz", -1, -1, -1, 1 },
        { "\xC9tude", "\xE9TUDE", 0, 0, 1, -1 },
        { "internationalA", "internationalB", -1, 0, -1, -1 },
        { "don't", "dont", -1, -1, -1, -1 },
        { "", "", 0, 0, 0, 0 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sign(CompareNoCase(c.a, c.b)), c.noCase) << c.a << "/" << c.b;
        EXPECT_EQ(sign(CompareNoCaseN(c.a, c.b, 7)), c.noCase7) << c.a << "/" << c.b;
        EXPECT_EQ(sign(CompareCase(c.a, c.b)), c.withCase) << c.a << "/" << c.b;
        EXPECT_EQ(sign(CompareExact(c.a, c.b)), c.exact) << c.a << "/" << c.b;
    }
}

TEST(CharacterServices, CaseFollowsTheLastDictionaryEvenAfterItIsClosed)
{
    TempFolder folder;
    // Clears any tables left by earlier tests, so the first checks see only the built-in rules.
    UnloadTables();
    EXPECT_FALSE(IsUpper('#'));
    EXPECT_TRUE(IsUpper(0xC9)) << "the code page rules apply before any dictionary";
    EXPECT_EQ(ToLower('A'), 'a');
    {
        // The dictionary is closed at the end of this block; the checks below show that its tables
        // outlive it.
        CMainDictionary odd(folder.Dictionary({ "word" }, oddLayout(), "odd.lex").c_str());
        ASSERT_TRUE(odd.IsUsable());
    }
    EXPECT_TRUE(IsUpper('#'));
    EXPECT_TRUE(IsLower('$'));
    EXPECT_EQ(ToLower('#'), '$');
    EXPECT_EQ(ToUpper('$'), '#');
    // A refused file leaves the tables alone; the next good one replaces them.
    std::vector<BYTE> bad = WriteLexDictionary({ "word" }, LexLayout {});
    // A wrong first byte spoils the file header, so the dictionary is refused.
    bad[0] = 'X';
    EXPECT_FALSE(CMainDictionary(folder.Write("bad.lex", bad).c_str()).IsUsable());
    EXPECT_TRUE(IsUpper('#'));
    CMainDictionary western(folder.Dictionary({ "word" }).c_str());
    EXPECT_FALSE(IsUpper('#'));
    EXPECT_TRUE(IsUpper('A'));
}

TEST(CharacterServices, WesternTablesMatchTheCodePage)
{
    TempFolder folder;
    CMainDictionary dictionary(folder.Dictionary({ "word" }).c_str());
    struct Case {
        BYTE c;
        bool lower, upper;
        BYTE toLower, toUpper;
    };
    // Each row gives the byte, IsLower, IsUpper, ToLower and ToUpper. Uncased bytes such as the
    // digit and the apostrophe map to themselves.
    for (Case c : { Case { 'a', true, false, 'a', 'A' }, Case { 'Z', false, true, 'z', 'Z' },
             Case { 0xE9, true, false, 0xE9, 0xC9 }, Case { 0x8A, false, true, 0x9A, 0x8A },
             Case { 0xFF, true, false, 0xFF, 0x9F }, Case { 0xD7, false, false, 0xD7, 0xD7 },
             Case { '\'', false, false, '\'', '\'' }, Case { '7', false, false, '7', '7' } }) {
        EXPECT_EQ(IsLower(c.c), c.lower) << int(c.c);
        EXPECT_EQ(IsUpper(c.c), c.upper) << int(c.c);
        EXPECT_EQ(ToLower(c.c), c.toLower) << int(c.c);
        EXPECT_EQ(ToUpper(c.c), c.toUpper) << int(c.c);
    }
}

// Decoded words are not terminated: the hash must read their characters and nothing past them.
TEST(CharacterServices, FoldedHashReadsOnlyTheWordsCharacters)
{
    const BYTE* order = NoCaseOrder();
    for (const std::string word : { "", "a", "seventy", "eighteen", "ninetieth", "sixteencharacter", "seventeencharacte" }) {
        // This buffer is exactly word.size() long with no terminator, so the length overload must
        // stop there and still match the hash of the terminated string.
        const std::unique_ptr<char[]> exact(new char[word.size()]);
        std::copy(word.begin(), word.end(), exact.get());
        std::string upper = word;
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(FoldedHash(order, exact.get(), word.size()), FoldedHash(order, word.c_str())) << word;
        // Folding makes the uppercase copy hash the same as the original.
        EXPECT_EQ(FoldedHash(order, upper.c_str()), FoldedHash(order, word.c_str())) << word;
    }
    // A word one character longer must hash differently.
    EXPECT_NE(FoldedHash(order, "eighteen"), FoldedHash(order, "eighteens"));
}
