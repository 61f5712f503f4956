// Lookups read the file only around the word's index entry, and a file is read once per
// process while it stays unchanged.
#include "spell/CharacterServices.h"
#include "spell/SpellSession.h"
#include "spell/tests/LexFixture.h"
#include "spell/tools/WordListFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <map>
#include <random>
#include <set>
#include <string>
#include <sys/stat.h>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// A file last changed long ago, as an installed dictionary is.
void SetAge(const std::string& path, time_t secondsAgo)
{
    timespec times[2] = { { std::time(nullptr) - secondsAgo, 0 }, { std::time(nullptr) - secondsAgo, 0 } };
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

class MainDictionarySharing : public ::testing::TestWithParam<WORD> {
protected:
    TempFolder m_folder;
};

TEST_P(MainDictionarySharing, AnUnchangedFileIsReadOnceAndAChangedOneAnew)
{
    const std::vector<std::string> first = { "apple", "house", "Paris", "zebra" };
    const std::vector<std::string> second = { "banana", "house", "London", "yak", "quince" };
    const std::string path = m_folder.Dictionary(first, LayoutOf(GetParam()), "shared.lex");
    SetAge(path, 3600);
    CSpellSession reader(path.c_str(), nullptr, nullptr);
    ASSERT_TRUE(reader.IsOpen());
    EXPECT_GT(reader.GetMainDictionary().GetBytesRead(), 0u);

    CSpellSession again(path.c_str(), nullptr, nullptr);
    ASSERT_TRUE(again.IsOpen());
    EXPECT_EQ(again.GetMainDictionary().GetBytesRead(), 0u);
    for (const std::string& word : first)
        EXPECT_TRUE(again.IsWordExist(word.c_str())) << word;
    EXPECT_FALSE(again.IsWordExist("banana"));

    m_folder.Dictionary(second, LayoutOf(GetParam()), "shared.lex");
    SetAge(path, 1800);
    CSpellSession changed(path.c_str(), nullptr, nullptr);
    ASSERT_TRUE(changed.IsOpen());
    EXPECT_GT(changed.GetMainDictionary().GetBytesRead(), 0u);
    for (const std::string& word : second)
        EXPECT_TRUE(changed.IsWordExist(word.c_str())) << word;
    EXPECT_FALSE(changed.IsWordExist("apple"));
}

// A file written a moment ago may be written again within the same tick of its time.
TEST_P(MainDictionarySharing, AFileJustWrittenIsReadByEveryReader)
{
    const std::string path = m_folder.Dictionary({ "house", "zebra" }, LayoutOf(GetParam()), "fresh.lex");
    CSpellSession reader(path.c_str(), nullptr, nullptr);
    CSpellSession again(path.c_str(), nullptr, nullptr);
    ASSERT_TRUE(again.IsOpen());
    EXPECT_GT(again.GetMainDictionary().GetBytesRead(), 0u);
    EXPECT_TRUE(again.IsWordExist("zebra"));
}

// Runs already read answer for the words they lack; every stored word is still found, in
// every capitalisation its stored form allows.
TEST_P(MainDictionarySharing, WordsMissingFromARunAlreadyReadAreRefused)
{
    std::vector<std::string> words;
    for (int i = 0; i < 3000; ++i) {
        std::string word;
        for (int n = i * 7919 % 17576; word.size() < 3; n /= 26)
            word += static_cast<char>('a' + n % 26);
        words.push_back(word + "ing" + std::to_string(i % 10));
    }
    words.push_back("London");
    const std::string path = m_folder.Dictionary(words, LayoutOf(GetParam()), "runs.lex");
    CSpellSession session(path.c_str(), nullptr, nullptr);
    ASSERT_TRUE(session.IsOpen());
    for (int round = 0; round < 2; ++round) {
        for (size_t i = 0; i < words.size(); i += 3) {
            std::string upper = words[i];
            CharacterServices::MakeUpper(upper.data());
            EXPECT_TRUE(session.IsWordExist(words[i].c_str())) << words[i];
            EXPECT_EQ(session.IsWordExist(upper.c_str()), words[i] != "London") << upper;
            EXPECT_FALSE(session.IsWordExist((words[i] + "x").c_str())) << words[i] << "x";
            EXPECT_FALSE(session.IsWordExist(("q" + words[i]).c_str())) << "q" << words[i];
        }
        EXPECT_FALSE(session.IsWordExist("london"));
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, MainDictionarySharing,
    ::testing::Values(LexFormat::kVersion21, LexFormat::kVersion30, LexFormat::kVersion35));

// Words that share long beginnings, differ only in case or by an apostrophe, and spread over
// many index runs; some longer than sixteen characters, with capitals past the sixteenth.
std::vector<std::string> CrowdedWords()
{
    std::vector<std::string> words = { "Ac", "AC", "ac", "AA's", "AAA", "aardvark", "zz" };
    for (int i = 0; i < 1500; ++i) {
        std::string stem = std::string(1, static_cast<char>('a' + i % 7)) + "nter" + std::string(1 + i % 4, 'n');
        words.push_back(stem + std::to_string(i) + (i % 5 == 0 ? "'s" : ""));
        if (i % 11 == 0)
            words.push_back("Q" + std::to_string(i));
        if (i % 13 == 0)
            words.push_back("kilo" + std::string(14 + i % 9, 'o') + (i % 2 == 0 ? "Watt" : "watt") + std::to_string(i));
    }
    return words;
}

// Per word folded, the first stored word equal to it without case.
std::map<std::string, std::string> FirstEqualWithoutCase(const std::vector<std::string>& fileOrder)
{
    std::map<std::string, std::string> first;
    for (const std::string& stored : fileOrder)
        first.emplace(CharacterServices::FoldCase(stored.c_str()), stored);
    return first;
}

class LookupOrder : public ::testing::TestWithParam<WORD> {
protected:
    TempFolder m_folder;
};

// Each answer is what a search alone would give, whatever was looked up before it.
TEST_P(LookupOrder, LookupsInAnyOrderAnswerAsEachAlone)
{
    const std::string path = m_folder.Dictionary(CrowdedWords(), LayoutOf(GetParam()), "crowded.lex");
    const std::vector<std::string> fileOrder = ReadAllWords(path);
    const std::set<std::string> stored(fileOrder.begin(), fileOrder.end());
    std::vector<std::string> asked;
    for (const std::string& word : fileOrder) {
        std::string upper = word;
        CharacterServices::MakeUpper(upper.data());
        for (const std::string& probe : { word, upper, word + "'", word.substr(0, word.size() - 1), word + "a" })
            asked.push_back(probe);
    }
    // Longer than any word the file can hold, after a stored word it begins with.
    const std::string tooLong = asked[asked.size() / 2] + std::string(300, 'o');
    asked.insert(asked.begin() + static_cast<std::ptrdiff_t>(asked.size() / 2), tooLong);
    std::vector<std::string> reversed(asked.rbegin(), asked.rend());
    std::vector<std::string> shuffled = asked;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
    std::vector<std::string> twice;
    for (const std::string& word : asked)
        twice.insert(twice.end(), { word, word });
    for (const std::vector<std::string>* order : { &asked, &reversed, &shuffled, &twice }) {
        CSpellSession session(path.c_str(), nullptr, nullptr);
        ASSERT_TRUE(session.IsOpen());
        const std::map<std::string, std::string> firstEqual = FirstEqualWithoutCase(fileOrder);
        for (size_t i = 0; i < order->size(); ++i) {
            const std::string& word = (*order)[i];
            const auto equal = firstEqual.find(CharacterServices::FoldCase(word.c_str()));
            const std::string expected = equal == firstEqual.end() ? "" : equal->second;
            char found[CMainDictionary::kMaxWordLength + 1];
            EXPECT_EQ(session.SearchMainDictionary(word.c_str(), CharacterServices::CompareNoCase, found, sizeof found),
                !expected.empty())
                << word << " after " << (i > 0 ? (*order)[i - 1] : "");
            EXPECT_EQ(found, expected) << word;
            EXPECT_EQ(session.SearchMainDictionary(word.c_str(), CharacterServices::CompareExact, found, sizeof found),
                stored.count(word) == 1)
                << word;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, LookupOrder,
    ::testing::Values(LexFormat::kVersion21, LexFormat::kVersion30, LexFormat::kVersion35));

// Runs of some twenty words: short words, a few words that agree in more than their first eight
// characters, capitalised and all-capital forms beside lower-case ones, and stems that go on with
// one x and then several y past the seven characters of an index key.
std::vector<std::string> LongRunWords()
{
    std::vector<std::string> words = { "a", "Ac", "AC", "ac" };
    for (int i = 0; i < 800; ++i) {
        // No x or y but where a stem goes on with them.
        const std::string stem = { static_cast<char>('b' + i % 20), static_cast<char>('a' + i / 20 % 23) };
        words.push_back(stem + (i % 3 == 0 ? "" : std::string(1, static_cast<char>('a' + i % 7))));
        for (int k = 0; i % 2 == 0 && k < 3; ++k)
            words.push_back(stem + "counterbal" + std::to_string(k));
        std::string name = stem + "ton" + std::to_string(i % 5);
        words.push_back(name);
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
        words.push_back(name);
        CharacterServices::MakeUpper(name.data());
        if (i % 3 == 0)
            words.push_back(name);
        for (int k = 0; i % 4 == 0 && k < 8; ++k)
            words.push_back(stem + "qqqqqy" + std::to_string(k));
        if (i % 4 == 0)
            words.push_back(stem + "qqqqqx");
    }
    return words;
}

// What a search reads from its word's index entry on, word by word: the first word equal to it
// under `compare`, or none once a word above it without case comes.
std::string ReadFromEntry(CMainDictionary& dictionary, const std::string& word, WordComparator compare)
{
    char read[CMainDictionary::kMaxWordLength + 1];
    if (!dictionary.SeekToIndexEntry(dictionary.FindIndexEntry(word.c_str(), false)))
        return "";
    while (dictionary.ReadNextWord(read, sizeof read)) {
        if (compare(read, word.c_str()) == 0)
            return read;
        if (CharacterServices::CompareNoCase(read, word.c_str()) > 0)
            return "";
    }
    return "";
}

// Where table I lies in a file of this layout.
size_t NoCaseTableOffset(const LexLayout& layout)
{
    const int entries = layout.version == LexFormat::kVersion21 ? 0
        : layout.version == LexFormat::kVersion30               ? LexFormat::kMaxIndexCount
                                                                : layout.indexCount;
    return LexFormat::kHeaderSize + static_cast<size_t>(entries) * LexFormat::kIndexEntrySize
        + 2 * LexFormat::kTableSize;
}

struct RunCase {
    const char* name;
    // The file's order without case swaps x and y, so that a word with x stands above the words
    // with y after it; the index keys still rise.
    bool swapXY;
};

class LookupInRuns : public ::testing::TestWithParam<std::tuple<WORD, RunCase>> {
protected:
    TempFolder m_folder;
};

// Searches that start inside a run, as those in no order do, answer as a reading from the
// word's index entry: for every stored word, first or last of its run or neither, its other
// capitalisations and its neighbours, and for words beyond the last.
TEST_P(LookupInRuns, SearchesAnswerAsAReadingFromTheIndexEntry)
{
    const auto& [version, runCase] = GetParam();
    const LexLayout layout = LayoutOf(version);
    std::vector<BYTE> bytes = WriteLexDictionary(LongRunWords(), layout);
    BYTE* noCase = bytes.data() + NoCaseTableOffset(layout);
    ASSERT_EQ(std::memcmp(noCase, layout.tables.collateNoCase.data(), LexFormat::kTableSize), 0);
    if (runCase.swapXY)
        for (const auto& [a, b] : { std::pair { 'x', 'y' }, std::pair { 'X', 'Y' } })
            std::swap(noCase[static_cast<BYTE>(a)], noCase[static_cast<BYTE>(b)]);
    const std::string path = m_folder.Write("runs.lex", bytes);
    CMainDictionary reference(path.c_str());
    ASSERT_TRUE(reference.IsUsable());
    std::vector<std::string> asked = { "zzzzzzzzzzzz", "{", "bacounterbalzz", "bacounterbal" };
    for (const std::string& word : ReadAllWords(path)) {
        std::string upper = word;
        CharacterServices::MakeUpper(upper.data());
        asked.insert(asked.end(), { word, upper, word + "a", word.substr(0, word.size() - 1) });
    }
    std::shuffle(asked.begin(), asked.end(), std::mt19937(11));
    CSpellSession session(path.c_str(), nullptr, nullptr);
    ASSERT_TRUE(session.IsOpen());
    for (const std::string& word : asked) {
        for (WordComparator compare : { CharacterServices::CompareNoCase, CharacterServices::CompareExact }) {
            const std::string expected = ReadFromEntry(reference, word, compare);
            char found[CMainDictionary::kMaxWordLength + 1];
            EXPECT_EQ(
                session.SearchMainDictionary(word.c_str(), compare, found, sizeof found), !expected.empty())
                << word;
            EXPECT_EQ(found, expected) << word;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, LookupInRuns,
    ::testing::Combine(::testing::Values(LexFormat::kVersion21, LexFormat::kVersion30, LexFormat::kVersion35),
        ::testing::Values(RunCase { "Rising", false }, RunCase { "FallingFromXToY", true })),
    [](const auto& info) {
        char version[4] {};
        std::to_chars(version, version + 3, std::get<0>(info.param) >> 4, 16);
        return std::get<1>(info.param).name + std::string("Version") + version;
    });

TEST(MainDictionarySearch, AnIndexedRecordThatClaimsASharedPrefixReadsNoWord)
{
    TempFolder folder;
    LexLayout layout = LayoutOf(LexFormat::kVersion35);
    std::vector<BYTE> bytes = WriteLexDictionary({ "apple", "house", "zebra" }, layout);
    bytes[LexWordAreaOffset(layout)] = 5;
    CSpellSession session(folder.Write("bad.lex", bytes).c_str(), nullptr, nullptr);
    char word[32] = "x";
    EXPECT_FALSE(session.GetMainDictionary().SeekToIndexEntry(0));
    EXPECT_FALSE(session.SearchMainDictionary("apple", CharacterServices::CompareNoCase, word, sizeof word));
    EXPECT_STREQ(word, "");
    EXPECT_TRUE(session.IsWordExist("zebra")) << "the other entries still lead to their words";
}

// The entry a word's run starts at, taken the slow way: the first key not below the word over
// seven characters without case; for a key equal to it that entry, or the one before when
// `beforeEqual`; else the entry before.
int EntryByWalking(const CMainDictionary& dictionary, const std::string& word, bool beforeEqual)
{
    int k = 0;
    while (k < dictionary.GetIndexCount()
        && CharacterServices::CompareNoCaseN(dictionary.GetIndexEntry(k).key, word.c_str(), LexFormat::kKeyLength) < 0)
        ++k;
    if (k < dictionary.GetIndexCount()
        && CharacterServices::CompareNoCaseN(dictionary.GetIndexEntry(k).key, word.c_str(), LexFormat::kKeyLength) == 0)
        return beforeEqual ? k - 1 : k;
    return std::max(k - 1, 0);
}

// Keys that agree in their first two characters or differ only there, words before the first key
// and after the last, and words of one and two characters.
TEST(MainDictionarySearch, TheIndexSearchFindsTheEntryAWalkFinds)
{
    TempFolder folder;
    const std::string path = folder.Dictionary(LongRunWords(), LayoutOf(LexFormat::kVersion35), "runs.lex");
    CMainDictionary dictionary(path.c_str());
    ASSERT_TRUE(dictionary.IsUsable());
    std::vector<std::string> asked = { "", "a", "A", "Z", "zz", "zzzzzzzzzz", "{", "\x01", "b", "ba", "baa", "BA" };
    for (int k = 0; k < dictionary.GetIndexCount(); k += 7) {
        const std::string key = dictionary.GetIndexEntry(k).key;
        std::string upper = key;
        CharacterServices::MakeUpper(upper.data());
        asked.insert(asked.end(), { key, upper, key + "a", key.substr(0, 1), key.substr(0, 2), key.substr(0, 3) });
        std::string above = key.substr(0, 2);
        above.back() = static_cast<char>(above.back() + 1);
        asked.push_back(above);
    }
    for (const std::string& word : asked)
        for (bool beforeEqual : { false, true })
            EXPECT_EQ(dictionary.FindIndexEntry(word.c_str(), beforeEqual), EntryByWalking(dictionary, word, beforeEqual))
                << word << (beforeEqual ? " before equal" : "");
}

#ifdef LEXIGARD_ENGLISH
// Opening reads the header and the index; each lookup at most the block of its index entry
// and the next.
TEST(MainDictionarySearch, LookupsReadOnlyNearTheirIndexEntry)
{
    CSpellSession session(LEXIGARD_ENGLISH, nullptr, nullptr);
    ASSERT_TRUE(session.IsOpen());
    CMainDictionary& dictionary = session.GetMainDictionary();
    const uint64_t fileSize = ReadBytes(LEXIGARD_ENGLISH).size();
    EXPECT_LT(dictionary.GetBytesRead(), fileSize / 4);
    const std::vector<std::string> words = ReadWordListFile("/usr/share/dict/american-english").words;
    for (size_t i = 0; i < words.size(); i += 997) {
        const uint64_t before = dictionary.GetBytesRead();
        char found[CMainDictionary::kMaxWordLength + 1];
        ASSERT_TRUE(session.SearchMainDictionary(
            words[i].c_str(), CharacterServices::CompareExact, found, sizeof found))
            << words[i];
        EXPECT_EQ(words[i], found);
        EXPECT_LE(dictionary.GetBytesRead() - before, 2 * CDictionaryStream::kBlockSize) << words[i];
    }
}
#endif

} // namespace
