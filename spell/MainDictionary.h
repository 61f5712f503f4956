// Reader of one main dictionary file: checks the layout, keeps the index and the coding
// tables in memory and decodes the words one by one from any indexed position. The words
// stay in the file; a lookup reads the few that follow its index entry.
#pragma once

#include "platform/core/Types.h"
#include "spell/CharacterServices.h"
#include "spell/DictionaryStream.h"
#include "spell/LexFormat.h"

#include <array>
#include <vector>

struct LexIndexEntry {
    char key[LexFormat::kKeySize];
    DWORD offset;
};

class CMainDictionary {
public:
    static constexpr int kMaxWordLength = 255;

    // A reader that fails to open stays "not usable": it finds nothing and reads no word.
    explicit CMainDictionary(const char* fileName, const char* indexCacheName = nullptr);
    ~CMainDictionary();
    CMainDictionary(const CMainDictionary&) = delete;
    CMainDictionary& operator=(const CMainDictionary&) = delete;

    void Close();
    bool IsUsable() const { return m_notUsable == 0; }
    WORD GetVersion() const { return m_layout.version; }
    int GetIndexCount() const { return m_layout.indexCount; }
    const LexIndexEntry& GetIndexEntry(int k) const { return m_layout.index[static_cast<size_t>(k)]; }
    const BYTE* GetWeights() const { return m_layout.weights.data(); }

    // Decodes the record at the current position; false (and an empty buffer) at the end
    // of the file, on a short read or on a damaged record.
    bool ReadNextWord(char* buffer, int size);
    bool SeekToIndexEntry(int k);
    // Search over the index keys (seven characters, case-insensitive): the entry whose run the
    // word falls in; for a word equal to a key the first entry of that key, or the one before it
    // when `beforeEqual` is set.
    int FindIndexEntry(const char* word, bool beforeEqual);
    // Searches from the word's index entry for the first word equal to it without case (with
    // `exact`, the first written exactly as it), into the buffer; `length` is the word's length and
    // `foldedHash` its CharacterServices::FoldedHash. A run already read refuses a word none of its words hashes
    // as, and words looked up in order are each read once: a search goes on from where the last
    // one stopped when every word from its entry up to there lies below its word.
    bool FindEqual(const char* word, size_t length, uint64_t foldedHash, bool exact, char* buffer, int size);
    // Takes the index of a file of the oldest layout from the bytes of an index cache written
    // for a file of this time. False, with the index unchanged, for bytes that are not a whole
    // cache of this file.
    bool LoadIndexCache(const BYTE* bytes, size_t size, DWORD fileTime);
    // Bytes taken from the file since it was opened.
    uint64_t GetBytesRead() const { return m_stream.BytesRead(); }

private:
    using Table = std::array<BYTE, LexFormat::kTableSize>;
    // What opening a file reads before its words: the same for every reader of the file, so
    // it is read once per process and copied to each further reader.
    struct Layout {
        WORD version = 0;
        int indexCount = 0;
        std::vector<LexIndexEntry> index;
        Table weights {};
        Table collate {}, collateNoCase {}, lowerDelta {}, upperDelta {};
        std::array<Table, LexFormat::kInputMapCount> inputMaps {};
        std::array<BYTE, LexFormat::kOutputMapSize> outputMap {};
        std::array<std::array<char, LexFormat::kExpansionSize>, LexFormat::kExpansionCount> expansions {};
        uint64_t wordArea = 0;
    };

    bool open(const char* fileName, const char* indexCacheName);
    bool readLayout();
    bool readHeader();
    bool readTables();
    bool readCodingTables();
    bool checkIndex();
    void indexVersion21(const char* fileName, const char* indexCacheName);
    bool readIndexCache(const char* cacheName, DWORD fileTime);
    bool parseIndexCache(const BYTE* bytes, size_t size, DWORD fileTime);
    void writeIndexCache(const char* cacheName, DWORD fileTime) const;
    void buildIndexByScanning();
    bool readWord(const char*& characters, size_t& length);
    void forgetSearch();
    int entryFor(uint64_t packed, bool beforeEqual);
    bool inRun(size_t k, uint64_t packed, bool beforeEqual) const;
    void prefetchRun(int k) const;
    static constexpr size_t kPrefetchedBytes = 128;
    bool resumeSearch(int k, const char* word, size_t length, const BYTE* order);
    bool startSearch(int k);
    bool enterMark(int k);
    bool resumable(const char* word, size_t length, const BYTE* order);
    void keepStop(const char* word, size_t length, int difference, uint64_t start, bool onlyNotAbove);
    // After a seek to the word's index entry: reads on to the next word that is not below the
    // word without case (under `order`), into the buffer, and returns how it compares (0 for
    // equal, above 0 for above). Below 0 when no such word is left. Words the front coding
    // shows to lie below are not compared.
    int readNextNotBelow(const char* word, size_t length, const BYTE* order, char* buffer, int size);
    int compareHeld(const char* word, size_t length, const BYTE* order, size_t from);
    bool decodeRecord21(std::vector<BYTE>& characters);
    bool decodeFrontCoded();
    enum class RecordStep { Failed, Skipped, Decoded };
    RecordStep stepFrontCoded();
    void appendCoded(BYTE code, std::vector<BYTE>& characters) const;
    void renewKeys()
    {
        const unsigned generation = CharacterServices::TablesGeneration();
        if (!m_keysBuilt || m_keysGeneration != generation)
            buildKeys(generation);
    }
    void buildKeys(unsigned generation);
    // The layout of the file last opened in the process, when it is still the same file.
    static bool takeShared(const char* fileName, CDictionaryStream& stream, Layout& layout);
    static void keepShared(const char* fileName, const CDictionaryStream& stream, const Layout& layout);

    WORD m_notUsable = 1;
    Layout m_layout;
    CDictionaryStream m_stream;
    char m_found[kMaxWordLength + 1] {};
    // Room past a word for the sixteen-byte reads that compare it.
    static constexpr size_t kComparePad = 16;
    // The previous record's coded bytes, which the next may share.
    std::array<BYTE, kMaxWordLength + kComparePad> m_coded {};
    // The word a search looks for, and its first eight characters as orderedPrefix gives them.
    std::array<char, kMaxWordLength + 1 + kComparePad> m_searched {};
    uint64_t m_searchedPrefix = 0;
    size_t m_codedLength = 0;
    // How many of them the last record shared with the one before.
    size_t m_sharedLast = 0;
    // How many characters the last word read by readNextNotBelow matched the searched one.
    size_t m_matched = 0;
    std::vector<BYTE> m_decoded;
    // The index keys as numbers under the character tables in force, renewed when those change.
    std::vector<uint64_t> m_keys;
    // Per first character (as the order maps it), where its keys begin; one past the last.
    std::array<size_t, 257> m_byFirst {};
    bool m_keysBuilt = false;
    // The case-insensitive order the keys were made under.
    const BYTE* m_order = nullptr;
    unsigned m_keysGeneration = 0;
    // A record every few words of a run in order, where a search may start instead of at the
    // run's entry: the first eight characters of the word before it (zero after its end), which
    // hold what the record shares of that word, and its distance from the entry's record.
    struct Mark {
        char before[8];
        uint16_t distance;
        // The marked record's place in its run, the entry's being 0.
        uint16_t number;
    };
    // Per index entry, what a search learns of its run when it first reads it whole (gathers it),
    // in two cache lines, as a lookup asks most of it: whether a search may start there and,
    // either bits of the folded words, so that a word not there is refused without reading the
    // run again, or prints of them.
    struct alignas(64) RunBits {
        bool gathered = false;
        // Its record was seen to share nothing with a predecessor, as an indexed one must.
        bool sound = false;
        // Its marks: here when the run is printed, else the first of them in m_marks.
        uint16_t markCount = 0;
        uint32_t firstMark = 0;
        // The entry's record, kept here with what a search asks next.
        DWORD offset = 0;
        // Per word, a byte of its folded hash: a search goes straight to the words that may be
        // its own and compares only those. None where a run must be read as the index leads (not
        // in order, or a search may read on past it), or holds more words than there is room.
        uint8_t printCount = 0;
        std::array<BYTE, 32> prints {};
        union {
            std::array<uint64_t, 4> bits {};
            std::array<Mark, 6> marks;
        };
    };
    std::vector<RunBits> m_runBits;
    // The marks of the unprinted runs gathered so far, a run's together, and beside them the
    // characters each keeps as the order maps them (orderedPrefix), so that one comparison of
    // numbers places a word after a mark or not.
    std::vector<Mark> m_marks;
    std::vector<uint64_t> m_markKeys;
    size_t m_runsGathered = 0;
    // While a run is gathered: the word before the one read, and whether the words so far rise.
    struct MarkScan {
        uint64_t start = 0;
        char words[2][kMaxWordLength + 1] {};
        int previous = -1;
        size_t sinceMark = 0;
        size_t number = 0;
        bool rising = true;
    };
    void considerMark(MarkScan& scan, RunBits& run, uint64_t offset, const char* characters, size_t length);
    void addMark(RunBits& run, const char* before, uint64_t distance, size_t number);
    void keepPrinted(RunBits& run, size_t words);
    void holdBefore(const Mark& mark);
    const RunBits* gatheredRun(int k, uint64_t packed);
    static bool mayHold(const RunBits& run, uint64_t foldedHash);
    bool findPrinted(const RunBits& run, const char* word, size_t length, uint64_t foldedHash, bool exact,
        char* buffer, int size);
    bool readRecord(const RunBits& run, size_t number, size_t& held, uint64_t& start);
    bool decodeRecords(size_t count, uint64_t& start);
    // The entry the last index search gave, tried first by the next.
    int m_lastEntry = -1;
    // Where the last search stopped: the stream just past a word not below the searched one,
    // every word from `from` up to it below that word (`onlyNotAbove`: not above it). The word
    // is kept only when the one held there differs from it.
    struct Stop {
        bool valid = false;
        bool onlyNotAbove = false;
        bool keptWord = false;
        uint64_t from = 0;
        uint64_t start = 0;
        uint64_t end = 0;
        char word[kMaxWordLength + 1] {};
    };
    Stop m_stop;
    // A search positioned by startSearch or resumeSearch keeps where it stops, and whether it
    // gave a word already; one resumed has compared the word it stopped at before reading on.
    bool m_inSearch = false;
    bool m_searchAnswered = false;
    bool m_recheck = false;
    // How the word held at a resumed stop compared with the searched one.
    int m_heldDifference = 0;
    uint64_t m_searchFrom = 0;
    void gatherRun(int k, RunBits& run);
    bool nextRunStartsAtItsKey(int k);
};
