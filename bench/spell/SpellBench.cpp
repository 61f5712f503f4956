// Words checked per second, time per suggestion list and how often the intended word is
// among the suggestions: Lexigard, hunspell and nuspell over the same word list (in its own
// order, shuffled, and 2,000 of the shuffled words) and the same 10,000 misspellings (one
// deletion, insertion, substitution or transposition each). The closing lines give Lexigard's
// speed as a multiple of the others'.
#include "spell/Lexigard.h"
#include "spell/tools/WordListFile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#ifdef LEXIGARD_BENCH_HUNSPELL
#include <hunspell.hxx>
#endif
#ifdef LEXIGARD_BENCH_NUSPELL
#include <nuspell/dictionary.hxx>
#endif

#include <cstdio>
#include <map>

#ifdef LEXIGARD_ENGLISH

namespace {

// The number of misspellings made and shared by the suggestion benchmarks; nuspell's run takes
// only the first tenth of them.
constexpr size_t kMisspellings = 10000;

// A made-up misspelling and the listed word it came from, against which the suggestions are
// scored.
struct Misspelling {
    std::string wrong;
    std::string intended;
};

const std::vector<std::string>& words()
{
    // Read once, on first use. Every benchmark and the affix-free dictionary draw on this same
    // list.
    static const std::vector<std::string> list = ReadWordListFile(LEXIGARD_WORD_LIST).words;
    return list;
}

// The word needs at least one character for the position draw, and two for a transposition;
// misspellings() passes only words of 3 to 20 characters. Each call makes three draws: position,
// letter and kind.
std::string singleEdit(const std::string& word, std::mt19937& random)
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz";
    std::string edited = word;
    // The position is below the size, so an insertion never lands after the last letter.
    size_t at = random() % word.size();
    char letter = kLetters[random() % 26];
    switch (random() % 4) {
    case 0:
        edited.erase(at, 1);
        break;
    case 1:
        edited.insert(at, 1, letter);
        break;
    case 2:
        // The drawn letter may equal the one it replaces, which gives the word back.
        // misspellings() drops that result because it is a listed word.
        edited[at] = letter;
        break;
    default:
        // Clamped so that at + 1 stays inside the word: in "cat" a draw of 2 becomes 1, giving
        // "cta".
        at = std::min(at, word.size() - 2);
        std::swap(edited[at], edited[at + 1]);
        break;
    }
    return edited;
}

const std::vector<Misspelling>& misspellings()
{
    // A fixed seed, so every run and every checker gets the same pairs in the same order. Words
    // outside 3 to 20 characters are redrawn, and any edit that lands on a listed word is dropped.
    // Repeats of the same wrong word are not removed.
    static const std::vector<Misspelling> list = [] {
        std::set<std::string> known(words().begin(), words().end());
        std::mt19937 random(20261210);
        std::vector<Misspelling> made;
        while (made.size() < kMisspellings) {
            const std::string& word = words()[random() % words().size()];
            if (word.size() < 3 || word.size() > 20)
                continue;
            std::string wrong = singleEdit(word, random);
            if (known.count(wrong) == 0)
                made.push_back({ wrong, word });
        }
        return made;
    }();
    return list;
}

bool sameWord(const std::string& a, const std::string& b)
{
    // Comparing without regard to case lets a suggestion like "Paris" count for the intended
    // "paris". The sizes are checked first because this form of std::equal reads only as many
    // characters as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

// Lexigard over the dictionary the build makes from the word list.
struct Lexigard {
    Lexigard()
        : checker(LX_Init())
    {
        // Opens the dictionary named by LEXIGARD_ENGLISH, passing null as the last argument.
        LX_OpenDictionary(checker, LEXIGARD_ENGLISH, nullptr);
    }
    ~Lexigard() { LX_Destroy(checker); }
    bool Check(const std::string& word) { return LX_IsWordExist(checker, word.c_str()); }
    std::vector<std::string> Suggest(const std::string& word)
    {
        std::vector<std::string> list;
        char buffer[64];
        // Asks for suggestions by index from 0 and stops at the first call that returns false.
        // Each suggestion is copied out of a 64-byte buffer whose size is passed along.
        for (SHORT i = 0; LX_GetSuggestion(checker, word.c_str(), i, buffer, sizeof buffer); ++i)
            list.emplace_back(buffer);
        return list;
    }
    LXHANDLE checker;
};

// The checker, and the list the caller built, are made before the timed loop, so opening a
// dictionary or shuffling is not timed. Each iteration checks the whole list, so items_per_second
// is words per second. The accepted counter is the share of words accepted: 3 iterations over
// 10,000 words with 29,700 accepted give 0.99.
template <typename Checker> void checkWords(benchmark::State& state, const std::vector<std::string>& list)
{
    Checker checker;
    size_t accepted = 0;
    for (auto _ : state)
        for (const std::string& word : list)
            accepted += checker.Check(word);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * list.size()));
    state.counters["accepted"]
        = static_cast<double>(accepted) / static_cast<double>(state.iterations() * list.size());
}

// The wrong halves of the pairs, in the order they were made.
std::vector<std::string> wrongWords()
{
    std::vector<std::string> list;
    for (const Misspelling& m : misspellings())
        list.push_back(m.wrong);
    return list;
}

// The word list in no order: a search can no longer go on from where the last one stopped.
std::vector<std::string> shuffledWords()
{
    std::vector<std::string> list = words();
    // A fixed seed, so every checker checks the same order.
    std::shuffle(list.begin(), list.end(), std::mt19937(20261213));
    return list;
}

// A few thousand of those, as a text's vocabulary: more than the found-words cache holds, few
// enough that what each checker reads for them stays in the processor's cache.
std::vector<std::string> smallVocabulary()
{
    std::vector<std::string> list = shuffledWords();
    // The first 2,000 of the shuffled order, the same words for every checker; a shorter list is
    // kept whole.
    list.resize(std::min<size_t>(list.size(), 2000));
    return list;
}

// Time per suggestion list, and how often the intended word is among the suggestions.
template <typename Checker> void suggest(benchmark::State& state)
{
    Checker checker;
    // The number of pairs taken from the front of misspellings(): 10,000 for Lexigard and
    // hunspell, 1,000 for nuspell.
    size_t count = static_cast<size_t>(state.range(0));
    size_t found = 0;
    size_t made = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < count; ++i) {
            const Misspelling& m = misspellings()[i];
            std::vector<std::string> list = checker.Suggest(m.wrong);
            // A hit is the intended word at any place in the list, in any case. 8,500 hits out of
            // 10,000 gives an intended_found of 0.85.
            found += std::any_of(
                list.begin(), list.end(), [&m](const std::string& s) { return sameWord(s, m.intended); });
            ++made;
        }
    }
    // Items are suggestion lists, which PrintRatios turns into a mean time per list.
    state.SetItemsProcessed(static_cast<int64_t>(made));
    state.counters["intended_found"] = static_cast<double>(found) / static_cast<double>(made);
}

void BM_LexigardCheckCorrect(benchmark::State& state)
{
    checkWords<Lexigard>(state, words());
}
void BM_LexigardCheckShuffled(benchmark::State& state)
{
    checkWords<Lexigard>(state, shuffledWords());
}
void BM_LexigardCheckMisspelt(benchmark::State& state)
{
    checkWords<Lexigard>(state, wrongWords());
}
void BM_LexigardCheckSmallVocabulary(benchmark::State& state)
{
    checkWords<Lexigard>(state, smallVocabulary());
}
void BM_LexigardSuggest(benchmark::State& state)
{
    suggest<Lexigard>(state);
}
BENCHMARK(BM_LexigardCheckCorrect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LexigardCheckShuffled)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LexigardCheckMisspelt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LexigardCheckSmallVocabulary)->Unit(benchmark::kMillisecond);
// Iterations(1) runs the timed loop exactly once over the pairs.
BENCHMARK(BM_LexigardSuggest)->Arg(kMisspellings)->Iterations(1)->Unit(benchmark::kMillisecond);

// An affix-free dictionary of the same word list, for hunspell and nuspell; the path of
// its .aff file.
const std::string& affixFreeDictionary()
{
    // Written once per process into a folder under the temp directory, replacing earlier files.
    // The .aff holds only a character set and a TRY line, with no affix rules. The .dic starts
    // with the word count, as the format expects, then one word per line; binary mode keeps each
    // line ending a bare '\n'.
    static const std::string aff = [] {
        std::filesystem::path folder = std::filesystem::temp_directory_path() / "lexigard-bench";
        std::filesystem::create_directories(folder);
        std::string affPath = (folder / "words.aff").string();
        std::ofstream(affPath) << "SET ISO8859-1\nTRY esianrtolcdugmphbyfvkwzESIANRTOLCDUGMPHBYFVKWZ'\n";
        std::ofstream out((folder / "words.dic").string(), std::ios::binary);
        out << words().size() << '\n';
        for (const std::string& word : words())
            out << word << '\n';
        return affPath;
    }();
    return aff;
}

std::string dicPath()
{
    // Going through affixFreeDictionary means the files exist whichever of the two paths a
    // constructor evaluates first.
    return std::filesystem::path(affixFreeDictionary()).replace_extension(".dic").string();
}

#ifdef LEXIGARD_BENCH_HUNSPELL

struct HunspellChecker {
    HunspellChecker()
        : hunspell(std::make_unique<Hunspell>(affixFreeDictionary().c_str(), dicPath().c_str()))
    {
    }
    bool Check(const std::string& word) { return hunspell->spell(word); }
    std::vector<std::string> Suggest(const std::string& word) { return hunspell->suggest(word); }
    std::unique_ptr<Hunspell> hunspell;
};

void BM_HunspellCheckCorrect(benchmark::State& state)
{
    checkWords<HunspellChecker>(state, words());
}
void BM_HunspellCheckShuffled(benchmark::State& state)
{
    checkWords<HunspellChecker>(state, shuffledWords());
}
void BM_HunspellCheckMisspelt(benchmark::State& state)
{
    checkWords<HunspellChecker>(state, wrongWords());
}
void BM_HunspellCheckSmallVocabulary(benchmark::State& state)
{
    checkWords<HunspellChecker>(state, smallVocabulary());
}
void BM_HunspellSuggest(benchmark::State& state)
{
    suggest<HunspellChecker>(state);
}
BENCHMARK(BM_HunspellCheckCorrect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HunspellCheckShuffled)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HunspellCheckMisspelt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HunspellCheckSmallVocabulary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HunspellSuggest)->Arg(kMisspellings)->Iterations(1)->Unit(benchmark::kMillisecond);

#endif

#ifdef LEXIGARD_BENCH_NUSPELL

// nuspell reads the dictionary in the ISO 8859-1 form the .aff file names and checks UTF-8.
struct NuspellChecker {
    NuspellChecker() { dictionary.load_aff_dic(affixFreeDictionary()); }
    bool Check(const std::string& word) { return dictionary.spell(word); }
    std::vector<std::string> Suggest(const std::string& word)
    {
        std::vector<std::string> list;
        dictionary.suggest(word, list);
        return list;
    }
    nuspell::Dictionary dictionary;
};

void BM_NuspellCheckCorrect(benchmark::State& state)
{
    checkWords<NuspellChecker>(state, words());
}
void BM_NuspellCheckShuffled(benchmark::State& state)
{
    checkWords<NuspellChecker>(state, shuffledWords());
}
void BM_NuspellCheckMisspelt(benchmark::State& state)
{
    checkWords<NuspellChecker>(state, wrongWords());
}
void BM_NuspellCheckSmallVocabulary(benchmark::State& state)
{
    checkWords<NuspellChecker>(state, smallVocabulary());
}
void BM_NuspellSuggest(benchmark::State& state)
{
    suggest<NuspellChecker>(state);
}
BENCHMARK(BM_NuspellCheckCorrect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NuspellCheckShuffled)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NuspellCheckMisspelt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NuspellCheckSmallVocabulary)->Unit(benchmark::kMillisecond);
// One tenth of the pairs. The rate is still per list, so the ratio stays comparable, though its
// intended_found covers fewer words.
BENCHMARK(BM_NuspellSuggest)->Arg(kMisspellings / 10)->Iterations(1)->Unit(benchmark::kMillisecond);

#endif

// Keeps every run's rates for the closing comparison.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // With repetitions, the median stands for a benchmark; the other aggregates are no rates.
        for (const Run& run : runs) {
            // The items_per_second counter that SetItemsProcessed produced.
            auto rate = run.counters.find("items_per_second");
            const bool aggregate = run.run_type == Run::RT_Aggregate;
            // Rates are keyed by run name; a later run under the same name replaces an earlier
            // one.
            if (rate != run.counters.end() && (!aggregate || run.aggregate_name == "median"))
                rates[run.run_name.str()] = rate->second;
        }
        // The console table is printed as usual; the reporter only keeps the rates as well.
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatios() const
    {
        // Each line gives Lexigard's rate and its multiple of each other checker's rate. At
        // 2,000,000 words a second against 500,000, it shows "4.00x Hunspell". A checker without a
        // rate is left out of the line.
        for (const char* kind :
            { "CheckCorrect", "CheckShuffled", "CheckMisspelt", "CheckSmallVocabulary", "Suggest" }) {
            double lexigard = rateOf("BM_Lexigard", kind);
            // A filter may have left Lexigard's run of this kind out: there is nothing to compare.
            if (lexigard <= 0)
                continue;
            std::printf("%-14s Lexigard %.0f per second", kind, lexigard);
            if (std::strcmp(kind, "Suggest") == 0 && lexigard > 0)
                std::printf(" (%.3f ms mean)", 1000.0 / lexigard);
            for (const char* other : { "Hunspell", "Nuspell" })
                if (double theirs = rateOf((std::string("BM_") + other).c_str(), kind); theirs > 0)
                    std::printf(", %.2fx %s", lexigard / theirs, other);
            std::printf("\n");
        }
    }

private:
    double rateOf(const char* checker, const char* kind) const
    {
        for (const auto& [name, rate] : rates)
            if (name.rfind(std::string(checker) + kind, 0) == 0)
                return rate;
        // 0 means no run, which the callers skip.
        return 0;
    }

    std::map<std::string, double> rates;
};

} // namespace

#endif

int main(int argc, char** argv)
{
    // Reads the library's flags, such as a filter, before any run.
    benchmark::Initialize(&argc, argv);
#ifdef LEXIGARD_ENGLISH
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Printed after every benchmark has run, below the console table.
    reporter.PrintRatios();
#else
    benchmark::RunSpecifiedBenchmarks();
#endif
    benchmark::Shutdown();
    return 0;
}
