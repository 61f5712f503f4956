#include "spell/MainDictionary.h"

#include "spell/CharacterServices.h"
#include "spell/TextBuffer.h"

#include <emmintrin.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>
#include <sys/stat.h>

using namespace LexFormat;

namespace {

DWORD readDword(const BYTE* bytes)
{
    return static_cast<DWORD>(bytes[0]) | (static_cast<DWORD>(bytes[1]) << 8)
        | (static_cast<DWORD>(bytes[2]) << 16) | (static_cast<DWORD>(bytes[3]) << 24);
}

void writeDword(BYTE* bytes, DWORD value)
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<BYTE>(value >> (8 * i));
}

LexIndexEntry parseEntry(const BYTE* bytes)
{
    LexIndexEntry entry {};
    std::memcpy(entry.key, bytes, kKeySize);
    entry.offset = readDword(bytes + kKeySize);
    return entry;
}

void serializeEntry(const LexIndexEntry& entry, BYTE* bytes)
{
    std::memcpy(bytes, entry.key, kKeySize);
    writeDword(bytes + kKeySize, entry.offset);
}

static_assert(std::endian::native == std::endian::little, "a word's first bytes are read as one number");

// The first eight bytes of a word, zero after its end, as one number; the word must be
// readable eight bytes on.
uint64_t prefixBytes(const char* word, size_t length)
{
    uint64_t bytes = 0;
    std::memcpy(&bytes, word, sizeof bytes);
    return length >= sizeof bytes ? bytes : bytes & ((uint64_t(1) << (8 * length)) - 1);
}

// A prefix's characters as the order maps them, the first in the highest byte: numbers that
// compare as the prefixes do under the order.
uint64_t orderedPrefix(const BYTE* order, uint64_t bytes)
{
    uint64_t ordered = 0;
    for (size_t i = 0; i < sizeof bytes; ++i)
        ordered = (ordered << 8) | order[(bytes >> (8 * i)) & 0xFF];
    return ordered;
}

// The index key of a word of `length` characters from its ordered prefix: seven characters,
// the terminator's place as the order maps it, zero after it.
uint64_t keyOfPrefix(uint64_t ordered, size_t length)
{
    const uint64_t key = ordered >> 8;
    if (length + 1 >= static_cast<size_t>(kKeyLength))
        return key;
    return key & ~((uint64_t(1) << (8 * (static_cast<size_t>(kKeyLength) - 1 - length))) - 1);
}

// The index key of a terminated text, which need not be readable past its terminator.
uint64_t packKey(const BYTE* order, const char* text)
{
    const size_t length = strnlen(text, sizeof(uint64_t));
    uint64_t bytes = 0;
    std::memcpy(&bytes, text, length);
    return keyOfPrefix(orderedPrefix(order, bytes), length);
}

// The length of the word a prefix holds, up to eight; no character of a front-coded word is zero.
size_t prefixLength(uint64_t bytes)
{
    return static_cast<size_t>(71 - std::countl_zero(bytes)) / 8;
}

LexIndexEntry makeEntry(const char* word, DWORD offset)
{
    LexIndexEntry entry {};
    std::memcpy(entry.key, word, strnlen(word, kKeyLength));
    entry.offset = offset;
    return entry;
}

// The characters into a caller's buffer, cut to its size and terminated.
void copyCharacters(const void* characters, size_t length, char* buffer, int size)
{
    if (buffer == nullptr || size <= 0)
        return;
    length = std::min(length, static_cast<size_t>(size - 1));
    if (length > 0)
        std::memcpy(buffer, characters, length);
    buffer[length] = 0;
}

bool fileTime(const char* fileName, DWORD& time)
{
    struct stat info { };
    if (::stat(fileName, &info) != 0)
        return false;
    time = static_cast<DWORD>(info.st_mtime);
    return true;
}

constexpr time_t kRestSeconds = 2;

// How many characters a front-coded record shares with the one before: prefix bytes 0 and 1
// share none, n shares n - 1.
size_t sharedOf(int prefix)
{
    return static_cast<size_t>(prefix - (prefix != 0));
}

// The first byte from `from` on below the prefix limit, which starts the next record; `end`
// when none is.
const BYTE* findRecordStart(const BYTE* from, const BYTE* end)
{
    const __m128i limit = _mm_set1_epi8(static_cast<char>(kPrefixLimit - 1));
    for (; end - from >= 16; from += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        const unsigned starts = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(bytes, limit), bytes)));
        if (starts != 0)
            return from + std::countr_zero(starts);
    }
    while (from < end && *from >= kPrefixLimit)
        ++from;
    return from;
}

// The first position from `from` on, before `end`, where the two byte strings differ; `end` when
// none. Both must be readable sixteen bytes past `end`.
size_t firstDifference(const BYTE* a, const BYTE* b, size_t from, size_t end)
{
    for (size_t i = from; i < end; i += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        const unsigned differ = ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, y))) & 0xFFFF;
        if (differ != 0)
            return std::min(i + static_cast<size_t>(std::countr_zero(differ)), end);
    }
    return std::max(from, end);
}

struct SharedLayout {
    std::mutex lock;
    std::string fileName;
    std::shared_ptr<CDictionaryFile> file;
    std::shared_ptr<const void> layout;
};

SharedLayout& sharedLayout()
{
    static SharedLayout shared;
    return shared;
}

} // namespace

CMainDictionary::CMainDictionary(const char* fileName, const char* indexCacheName)
{
    if (fileName == nullptr || !open(fileName, indexCacheName)) {
        m_stream.Close();
        m_notUsable = 1;
    }
}

CMainDictionary::~CMainDictionary()
{
    Close();
}

void CMainDictionary::Close()
{
    if (IsUsable())
        m_stream.Close();
}

// The same file unchanged: its open file, with the blocks read so far, and its layout.
bool CMainDictionary::takeShared(const char* fileName, CDictionaryStream& stream, Layout& layout)
{
    SharedLayout& shared = sharedLayout();
    std::lock_guard<std::mutex> hold(shared.lock);
    if (!shared.layout || shared.fileName != fileName || !(shared.file->Identity() == stream.Identity()))
        return false;
    layout = *static_cast<const Layout*>(shared.layout.get());
    stream.Share(shared.file);
    return true;
}

// A file changed within the last moments may change again within the same tick of its
// modification time, unseen; only a file that has rested is shared.
void CMainDictionary::keepShared(const char* fileName, const CDictionaryStream& stream, const Layout& layout)
{
    timespec now {};
    if (clock_gettime(CLOCK_REALTIME, &now) != 0 || stream.Identity().modified.tv_sec > now.tv_sec - kRestSeconds)
        return;
    SharedLayout& shared = sharedLayout();
    std::lock_guard<std::mutex> hold(shared.lock);
    shared.fileName = fileName;
    shared.file = stream.File();
    shared.layout = std::make_shared<const Layout>(layout);
}

// A reader given its own index cache reads the file itself; others take what an earlier
// reader of the same, unchanged file read.
bool CMainDictionary::open(const char* fileName, const char* indexCacheName)
{
    if (!m_stream.Open(fileName) || m_stream.Size() <= static_cast<uint64_t>(kMinFileSize))
        return false;
    const bool shareable = indexCacheName == nullptr;
    const bool reused = shareable && takeShared(fileName, m_stream, m_layout);
    if (!reused && !readLayout())
        return false;
    // Only a file that passed every check replaces the process-wide tables.
    CharacterServices::LoadTables(m_layout.collate.data(), m_layout.collateNoCase.data(),
        m_layout.lowerDelta.data(), m_layout.upperDelta.data());
    m_notUsable = 0;
    if (reused)
        return true;
    if (m_layout.version == kVersion21)
        indexVersion21(fileName, indexCacheName);
    if (shareable)
        keepShared(fileName, m_stream, m_layout);
    return true;
}

bool CMainDictionary::readLayout()
{
    if (!readHeader() || !readTables() || !readCodingTables())
        return false;
    // Only the terminator may collate as the terminator, or words of different lengths
    // would compare equal.
    for (size_t c = 1; c < kTableSize; ++c)
        if (m_layout.collateNoCase[c] == m_layout.collateNoCase[0] || m_layout.collate[c] == m_layout.collate[0])
            return false;
    m_layout.wordArea = m_layout.version == kVersion21 ? static_cast<uint64_t>(kWordArea21) : m_stream.Tell();
    return m_layout.version == kVersion21 || checkIndex();
}

void CMainDictionary::indexVersion21(const char* fileName, const char* indexCacheName)
{
    DWORD time = 0;
    bool haveTime = fileTime(fileName, time);
    if (indexCacheName != nullptr && haveTime && readIndexCache(indexCacheName, time))
        return;
    buildIndexByScanning();
    if (indexCacheName != nullptr && haveTime)
        writeIndexCache(indexCacheName, time);
}

bool CMainDictionary::readHeader()
{
    char magic[kMagicSize];
    if (!m_stream.Read(magic, kMagicSize))
        return false;
    WORD& version = m_layout.version;
    int& count = m_layout.indexCount;
    if (std::memcmp(magic, kMagic21, kMagicSize) == 0) {
        version = kVersion21;
        count = kMaxIndexCount;
    } else if (std::memcmp(magic, kMagic30, kMagicSize) == 0) {
        version = kVersion30;
        count = kMaxIndexCount;
    } else if (std::memcmp(magic, kMagic35, kMagicSize) == 0) {
        version = kVersion35;
        BYTE bytes[4];
        if (!m_stream.Seek(kIndexCountOffset) || !m_stream.Read(bytes, sizeof bytes))
            return false;
        DWORD value = readDword(bytes);
        if (value < static_cast<DWORD>(kMinIndexCount) || value > static_cast<DWORD>(kMaxIndexCount))
            return false;
        count = static_cast<int>(value);
    } else {
        return false;
    }
    // Sized only for a file that names its layout: most files offered are no dictionary.
    m_layout.index.resize(static_cast<size_t>(count));
    if (!m_stream.Seek(kHeaderSize))
        return false;
    if (version == kVersion21)
        return true;
    std::vector<BYTE> raw(static_cast<size_t>(count) * kIndexEntrySize);
    if (!m_stream.Read(raw.data(), raw.size()))
        return false;
    for (int k = 0; k < count; ++k)
        m_layout.index[static_cast<size_t>(k)] = parseEntry(raw.data() + static_cast<size_t>(k) * kIndexEntrySize);
    return true;
}

bool CMainDictionary::readTables()
{
    Layout& l = m_layout;
    for (Table* table : { &l.weights, &l.collate, &l.collateNoCase, &l.lowerDelta, &l.upperDelta })
        if (!m_stream.Read(table->data(), table->size()))
            return false;
    return m_stream.Seek(m_stream.Tell() + kTableSize);
}

bool CMainDictionary::readCodingTables()
{
    if (m_layout.version == kVersion35)
        return true;
    if (!m_stream.Read(m_layout.outputMap.data(), m_layout.outputMap.size()))
        return false;
    for (auto& expansion : m_layout.expansions) {
        if (!m_stream.Read(expansion.data(), expansion.size()))
            return false;
        // Each string ends within its six bytes and holds codes the output map covers.
        const char* end = static_cast<const char*>(std::memchr(expansion.data(), 0, expansion.size()));
        if (end == nullptr)
            return false;
        for (const char* c = expansion.data(); c != end; ++c)
            if (static_cast<BYTE>(*c) >= kOutputMapSize)
                return false;
    }
    if (m_layout.version != kVersion21)
        return true;
    for (Table& map : m_layout.inputMaps) {
        if (!m_stream.Read(map.data(), map.size()))
            return false;
        for (BYTE& b : map)
            b ^= kInputMapKey;
    }
    return true;
}

// The index must point into the word area, in file order, and its keys must be terminated
// and sorted. Whether an entry's record shares nothing with its predecessor is seen when a
// lookup seeks there, so opening reads no word.
bool CMainDictionary::checkIndex()
{
    uint64_t previousOffset = m_layout.wordArea;
    for (int k = 0; k < m_layout.indexCount; ++k) {
        const LexIndexEntry& entry = m_layout.index[static_cast<size_t>(k)];
        if (entry.key[kKeyLength] != 0 || entry.offset < previousOffset || entry.offset >= m_stream.Size())
            return false;
        if (k > 0
            && CharacterServices::CompareThrough(m_layout.collateNoCase.data(),
                   m_layout.index[static_cast<size_t>(k) - 1].key, entry.key, kKeyLength)
                > 0)
            return false;
        previousOffset = entry.offset;
    }
    return true;
}

bool CMainDictionary::readIndexCache(const char* cacheName, DWORD fileTime)
{
    FILE* file = std::fopen(cacheName, "rb");
    if (file == nullptr)
        return false;
    // A cache is never longer than this; reading more would only waste time.
    std::vector<BYTE> raw(12 + static_cast<size_t>(m_layout.indexCount) * kIndexEntrySize);
    size_t read = std::fread(raw.data(), 1, raw.size(), file);
    std::fclose(file);
    return parseIndexCache(raw.data(), read, fileTime);
}

bool CMainDictionary::parseIndexCache(const BYTE* bytes, size_t size, DWORD fileTime)
{
    const int count = m_layout.indexCount;
    if (m_layout.version != kVersion21 || size < 12 + static_cast<size_t>(count) * kIndexEntrySize
        || readDword(bytes) != fileTime || readDword(bytes + 4) != static_cast<DWORD>(count)
        || readDword(bytes + 8) != kIndexCacheMarker)
        return false;
    const BYTE* entries = bytes + 12;
    // Checked whole before the index takes any of it.
    for (int k = 0; k < count; ++k) {
        LexIndexEntry entry = parseEntry(entries + static_cast<size_t>(k) * kIndexEntrySize);
        if (entry.key[kKeyLength] != 0 || entry.offset < static_cast<DWORD>(kWordArea21)
            || entry.offset >= m_stream.Size())
            return false;
    }
    for (int k = 0; k < count; ++k)
        m_layout.index[static_cast<size_t>(k)] = parseEntry(entries + static_cast<size_t>(k) * kIndexEntrySize);
    return true;
}

bool CMainDictionary::LoadIndexCache(const BYTE* bytes, size_t size, DWORD fileTime)
{
    if (!IsUsable() || bytes == nullptr || !parseIndexCache(bytes, size, fileTime))
        return false;
    m_keysBuilt = false;
    return true;
}

void CMainDictionary::writeIndexCache(const char* cacheName, DWORD fileTime) const
{
    const int count = m_layout.indexCount;
    std::vector<BYTE> raw(12 + static_cast<size_t>(count) * kIndexEntrySize);
    writeDword(raw.data(), fileTime);
    writeDword(raw.data() + 4, static_cast<DWORD>(count));
    writeDword(raw.data() + 8, kIndexCacheMarker);
    for (int k = 0; k < count; ++k)
        serializeEntry(
            m_layout.index[static_cast<size_t>(k)], raw.data() + 12 + static_cast<size_t>(k) * kIndexEntrySize);
    // Written beside and renamed, so a failed write leaves the old cache intact.
    std::string temporary = std::string(cacheName) + ".tmp";
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr)
        return;
    char buffer[8192];
    std::setvbuf(file, buffer, _IOFBF, sizeof buffer);
    bool written = std::fwrite(raw.data(), 1, raw.size(), file) == raw.size();
    written = std::fclose(file) == 0 && written;
    if (!written || std::rename(temporary.c_str(), cacheName) != 0)
        std::remove(temporary.c_str());
}

// Spreads the entries evenly over the word area by file position, each at the start of a
// run of words that share their first seven characters.
void CMainDictionary::buildIndexByScanning()
{
    const int64_t area = kWordArea21;
    std::vector<LexIndexEntry>& index = m_layout.index;
    char word[kMaxWordLength + 1];
    for (LexIndexEntry& entry : index)
        entry.offset = static_cast<DWORD>(area);
    m_stream.Seek(area);
    ReadNextWord(word, sizeof word);
    index[0] = makeEntry(word, static_cast<DWORD>(area));
    LexIndexEntry run = index[0];
    int64_t size = static_cast<int64_t>(m_stream.Size());
    // A word area under 100 bytes would divide by zero: such a file keeps one run entry.
    int64_t span = std::max<int64_t>((size - area) / 100, 1);
    m_stream.Seek(area);
    int i = 1;
    for (;;) {
        int64_t position = static_cast<int64_t>(m_stream.Tell());
        if (!ReadNextWord(word, sizeof word))
            break;
        if (CharacterServices::CompareNoCaseN(word, run.key, kKeyLength) != 0)
            run = makeEntry(word, static_cast<DWORD>(position));
        if (i < kMaxIndexCount && i < (position - area) / 100 * kMaxIndexCount / span)
            index[static_cast<size_t>(i++)] = run;
    }
    for (int k = i; k < kMaxIndexCount; ++k)
        index[static_cast<size_t>(k)] = index[static_cast<size_t>(i) - 1];
}

// An indexed record of the front-coded layouts must share nothing with its predecessor:
// one that claims to is damage, and the seek fails.
bool CMainDictionary::SeekToIndexEntry(int k)
{
    forgetSearch();
    if (!IsUsable() || k < 0 || k >= m_layout.indexCount
        || !m_stream.Seek(m_layout.index[static_cast<size_t>(k)].offset))
        return false;
    m_matched = 0;
    const bool seen = static_cast<size_t>(k) < m_runBits.size() && m_runBits[static_cast<size_t>(k)].sound;
    if (m_layout.version == kVersion21 || seen)
        return true;
    int prefix = m_stream.Get();
    if (prefix < 0)
        return false;
    m_stream.Unget();
    if (prefix > 1)
        return false;
    if (static_cast<size_t>(k) < m_runBits.size())
        m_runBits[static_cast<size_t>(k)].sound = true;
    return true;
}

// The same search as comparing the keys over seven characters without case: both sides as
// their mapped characters, packed high byte first and zero after a word's end.
int CMainDictionary::FindIndexEntry(const char* word, bool beforeEqual)
{
    renewKeys();
    return entryFor(packKey(m_order, word), beforeEqual);
}

int CMainDictionary::entryFor(uint64_t packed, bool beforeEqual)
{
    if (m_keys.empty())
        return 0;
    // Words looked up one after another often fall inside the same run.
    if (m_lastEntry >= 0 && inRun(static_cast<size_t>(m_lastEntry), packed, beforeEqual))
        return m_lastEntry;
    // The keys of the word's first character, then halving without branches to the first key
    // not below the word.
    const size_t first = static_cast<size_t>(packed >> 48);
    const uint64_t* keys = m_keys.data();
    const uint64_t* at = keys + m_byFirst[first];
    for (size_t length = m_byFirst[first + 1] - m_byFirst[first]; length > 1;) {
        const size_t half = length / 2;
        at = at[half] < packed ? at + half : at;
        length -= half;
    }
    size_t i = static_cast<size_t>(at - keys);
    i += i < m_byFirst[first + 1] && *at < packed;
    if (i < m_keys.size() && m_keys[i] == packed) {
        if (beforeEqual)
            return static_cast<int>(i) - 1;
        m_lastEntry = static_cast<int>(i);
        return m_lastEntry;
    }
    m_lastEntry = i > 0 ? static_cast<int>(i) - 1 : 0;
    return m_lastEntry;
}

// A word that begins with the run's key belongs to it when no entry before has that key.
bool CMainDictionary::inRun(size_t k, uint64_t packed, bool beforeEqual) const
{
    if (k + 1 >= m_keys.size())
        return false;
    // Taken together, as words in no order fall in or out of the last run at random.
    const bool belowNext = packed < m_keys[k + 1];
    const bool firstOfKey = m_keys[k] == packed && !beforeEqual && (k == 0 || m_keys[k - 1] < packed);
    return belowNext & ((m_keys[k] < packed) | firstOfKey);
}

bool CMainDictionary::FindEqual(const char* word, size_t length, uint64_t foldedHash, bool exact, char* buffer, int size)
{
    // A search that finds nothing leaves the buffer empty.
    const auto none = [buffer, size] {
        CopyToBuffer(buffer, size, nullptr);
        return false;
    };
    // No word held is longer; a shorter one is compared from a copy padded for wide reads.
    if (!IsUsable() || word == nullptr || length > static_cast<size_t>(kMaxWordLength))
        return none();
    std::memcpy(m_searched.data(), word, length + 1);
    renewKeys();
    const BYTE* order = m_order;
    word = m_searched.data();
    m_searchedPrefix = orderedPrefix(order, prefixBytes(word, length));
    const uint64_t packed = keyOfPrefix(m_searchedPrefix, length);
    const int k = entryFor(packed, false);
    prefetchRun(k);
    // A resumed search reads on from a word just below, so the run need not be asked first.
    if (!resumeSearch(k, word, length, order)) {
        const RunBits* run = gatheredRun(k, packed);
        if (run != nullptr && run->printCount > 0)
            return findPrinted(*run, word, length, foldedHash, exact, buffer, size) || none();
        if ((run != nullptr && !mayHold(*run, foldedHash)) || !startSearch(k))
            return none();
    }
    // A caller's buffer that holds any word takes the word found without a copy between.
    const bool direct = !exact && buffer != nullptr && size >= static_cast<int>(sizeof m_found);
    char* into = direct ? buffer : m_found;
    const int room = direct ? size : static_cast<int>(sizeof m_found);
    while (readNextNotBelow(word, length, order, into, room) == 0) {
        if (!exact || std::strcmp(m_found, word) == 0) {
            if (!direct)
                CopyToBuffer(buffer, size, m_found);
            return true;
        }
    }
    return none();
}

// What a search from entry k reads first, fetched together rather than one after the other.
void CMainDictionary::prefetchRun(int k) const
{
    if (k < 0 || static_cast<size_t>(k) >= m_runBits.size())
        return;
    const RunBits& run = m_runBits[static_cast<size_t>(k)];
    __builtin_prefetch(reinterpret_cast<const char*>(&run) + sizeof run / 2);
    if (run.printCount == 0) {
        __builtin_prefetch(m_marks.data() + run.firstMark);
        __builtin_prefetch(m_markKeys.data() + run.firstMark);
    }
    m_stream.Prefetch(run.offset, kPrefetchedBytes);
}

namespace {

// Two bits of the 256 for each word.
std::array<unsigned, 2> wordBits(uint64_t hash)
{
    return { static_cast<unsigned>(hash & 255), static_cast<unsigned>((hash >> 8) & 255) };
}

bool hasBit(const std::array<uint64_t, 4>& bits, unsigned bit)
{
    return (bits[bit / 64] >> (bit % 64)) & 1;
}

// Bits the run's bits and the word lists' buckets do not use.
BYTE printOf(uint64_t hash)
{
    return static_cast<BYTE>(hash >> 56);
}

constexpr size_t kNoRecord = SIZE_MAX;

} // namespace

// Run k, gathered when first asked; none when a search may read on past it, as then it can
// refuse no word.
const CMainDictionary::RunBits* CMainDictionary::gatheredRun(int k, uint64_t packed)
{
    if (k < 0 || k + 1 >= m_layout.indexCount || m_keys[static_cast<size_t>(k) + 1] <= packed)
        return nullptr;
    RunBits& run = m_runBits[static_cast<size_t>(k)];
    if (!run.gathered)
        gatherRun(k, run);
    return &run;
}

bool CMainDictionary::mayHold(const RunBits& run, uint64_t foldedHash)
{
    const auto [first, second] = wordBits(foldedHash);
    return hasBit(run.bits, first) & hasBit(run.bits, second);
}

// The words from entry k up to the next entry's record; a run that cannot be read whole, or
// that a search could read past, marks every bit, so it refuses nothing, and keeps no marks.
void CMainDictionary::gatherRun(int k, RunBits& run)
{
    run.gathered = true;
    ++m_runsGathered;
    const uint64_t end = m_layout.index[static_cast<size_t>(k) + 1].offset;
    const BYTE* order = CharacterServices::NoCaseOrder();
    bool whole = SeekToIndexEntry(k);
    MarkScan scan;
    scan.start = m_layout.index[static_cast<size_t>(k)].offset;
    const char* characters = nullptr;
    size_t length = 0;
    while (whole && m_stream.Tell() < end) {
        const uint64_t offset = m_stream.Tell();
        whole = readWord(characters, length);
        const uint64_t hash = CharacterServices::FoldedHash(order, characters, length);
        for (unsigned bit : wordBits(hash))
            run.bits[bit / 64] |= uint64_t(1) << (bit % 64);
        if (whole && m_layout.version == kVersion35) {
            if (scan.number < run.prints.size())
                run.prints[scan.number] = printOf(hash);
            considerMark(scan, run, offset, characters, length);
        }
    }
    const bool sound = whole && m_stream.Tell() == end && nextRunStartsAtItsKey(k);
    if (!sound) {
        run.bits.fill(~uint64_t(0));
        m_marks.resize(m_marks.size() - run.markCount);
        m_markKeys.resize(m_marks.size());
        run.markCount = 0;
    }
    // A run out of order is read as the index leads, to its first word above the searched one.
    if (m_layout.version == kVersion35 && sound && scan.rising && scan.number <= run.prints.size())
        keepPrinted(run, scan.number);
}

// A printed run keeps its first marks beside its prints, in place of its bits.
void CMainDictionary::keepPrinted(RunBits& run, size_t words)
{
    const size_t kept = std::min<size_t>(run.markCount, run.marks.size());
    run.marks = {};
    std::copy_n(m_marks.begin() + run.firstMark, kept, run.marks.begin());
    m_marks.resize(m_marks.size() - run.markCount);
    m_markKeys.resize(m_marks.size());
    run.markCount = static_cast<uint16_t>(kept);
    run.printCount = static_cast<uint8_t>(words);
}

// Compares only the run's words printed as the word is. The run is in order and a search cannot
// read on past it, so the first of those equal without case is the first equal one a reading from
// the entry meets, and one above ends the search as it ends that reading.
bool CMainDictionary::findPrinted(const RunBits& run, const char* word, size_t length, uint64_t foldedHash,
    bool exact, char* buffer, int size)
{
    static_assert(std::tuple_size_v<decltype(run.prints)> == 32);
    const __m128i print = _mm_set1_epi8(static_cast<char>(printOf(foldedHash)));
    const auto matching = [print](const BYTE* prints) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(prints));
        return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, print)));
    };
    uint32_t candidates = matching(run.prints.data()) | matching(run.prints.data() + 16) << 16;
    candidates &= static_cast<uint32_t>((uint64_t(1) << run.printCount) - 1);
    forgetSearch();
    size_t held = kNoRecord;
    bool passedEqual = false;
    for (; candidates != 0; candidates &= candidates - 1) {
        uint64_t start = 0;
        if (!readRecord(run, static_cast<size_t>(std::countr_zero(candidates)), held, start))
            return false;
        const int difference = compareHeld(word, length, m_order, 0);
        if (difference > 0)
            return false;
        if (difference < 0)
            continue;
        if (!exact || (m_codedLength == length && std::memcmp(m_coded.data(), word, length) == 0)) {
            // Every word before it is below the searched one, or equal to it without case.
            m_searchFrom = run.offset;
            keepStop(word, length, 0, start, passedEqual);
            copyCharacters(m_coded.data(), m_codedLength, buffer, size);
            return true;
        }
        passedEqual = true;
    }
    return false;
}

// Decodes the run's record `number` into the coded bytes: on from the record held there, or from
// the nearest mark before it when the held one lies before that mark. `start` is where it begins.
bool CMainDictionary::readRecord(const RunBits& run, size_t number, size_t& held, uint64_t& start)
{
    const Mark* marks = run.marks.data();
    size_t below = 0;
    for (size_t i = 0; i < run.markCount; ++i)
        below += marks[i].number <= number;
    const Mark* mark = below > 0 ? marks + below - 1 : nullptr;
    size_t next = held + 1;
    if (held == kNoRecord || (mark != nullptr && next < mark->number)) {
        if (!m_stream.Seek(run.offset + (mark != nullptr ? mark->distance : 0)))
            return false;
        // The entry's record shares nothing.
        m_codedLength = 0;
        next = mark != nullptr ? mark->number : 0;
        if (mark != nullptr)
            holdBefore(*mark);
    }
    if (!decodeRecords(number + 1 - next, start))
        return false;
    held = number;
    return true;
}

// Decodes the next `count` records whole, as each may share any part of the one before; `start`
// is where the last begins. Those that end within the current block are taken in place.
bool CMainDictionary::decodeRecords(size_t count, uint64_t& start)
{
    static_assert(kMaxSharedPrefix + 16 <= std::tuple_size_v<decltype(m_coded)>);
    m_matched = m_coded.size();
    const __m128i limit = _mm_set1_epi8(static_cast<char>(kPrefixLimit - 1));
    while (count > 0) {
        size_t available = 0;
        const BYTE* bytes = m_stream.Peek(available);
        if (bytes == nullptr)
            return false;
        const BYTE* const end = bytes + available;
        const BYTE* at = bytes;
        const BYTE* last = nullptr;
        size_t length = m_codedLength;
        // Words of fewer than sixteen characters, with the next record's start in the same
        // sixteen bytes, are taken in one load and one store.
        for (; count > 0 && end - at > 16; --count) {
            const size_t shared = sharedOf(at[0]);
            if (at[0] >= kPrefixLimit || shared > length)
                break;
            const __m128i characters = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 1));
            const unsigned starts = static_cast<unsigned>(
                _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(characters, limit), characters)));
            if (starts == 0)
                break;
            _mm_storeu_si128(reinterpret_cast<__m128i*>(m_coded.data() + shared), characters);
            length = shared + static_cast<size_t>(std::countr_zero(starts));
            last = at;
            at += std::countr_zero(starts) + 1;
        }
        if (last != nullptr) {
            start = m_stream.Tell() + static_cast<uint64_t>(last - bytes);
            m_sharedLast = sharedOf(last[0]);
            m_codedLength = length;
            m_stream.Advance(static_cast<size_t>(at - bytes));
        }
        // A longer word, one that runs past the block, or a damaged record.
        if (count > 0) {
            start = m_stream.Tell();
            if (stepFrontCoded() == RecordStep::Failed)
                return false;
            --count;
        }
    }
    return true;
}

namespace {

// Words from one mark to the next: a search from the nearest mostly reads fewer than these
// before its word.
constexpr size_t kMarkSpacing = 4;

} // namespace

// A record may be marked when it shares no more than the eight characters a mark keeps, and
// every word before it in the run lies at or below the one just before it: a search for a
// word above that one then finds nothing before the mark.
void CMainDictionary::considerMark(
    MarkScan& scan, RunBits& run, uint64_t offset, const char* characters, size_t length)
{
    const int current = scan.previous == 0 ? 1 : 0;
    copyCharacters(characters, length, scan.words[current], sizeof scan.words[current]);
    const size_t number = scan.number++;
    if (scan.previous >= 0) {
        const char* before = scan.words[scan.previous];
        if (scan.rising && ++scan.sinceMark >= kMarkSpacing && m_sharedLast <= sizeof(uint64_t)
            && offset - scan.start <= UINT16_MAX && run.markCount < UINT16_MAX && number <= UINT16_MAX) {
            addMark(run, before, offset - scan.start, number);
            scan.sinceMark = 0;
        }
        scan.rising
            = scan.rising && CharacterServices::CompareWords(m_order, before, scan.words[current]) <= 0;
    }
    scan.previous = current;
}

void CMainDictionary::addMark(RunBits& run, const char* before, uint64_t distance, size_t number)
{
    // Runs hold about as many words each, so those gathered so far tell how many marks all will
    // have: the room grows to that, and little of it stays unused.
    if (m_marks.size() == m_marks.capacity()) {
        const size_t expected = (m_marks.size() + 1) * m_runBits.size() / m_runsGathered;
        const size_t room = std::max(expected + expected / 8, m_marks.size() + m_marks.size() / 8 + 1);
        m_marks.reserve(room);
        m_markKeys.reserve(room);
    }
    Mark mark {};
    std::memcpy(mark.before, before, strnlen(before, sizeof mark.before));
    mark.distance = static_cast<uint16_t>(distance);
    mark.number = static_cast<uint16_t>(number);
    if (run.markCount == 0)
        run.firstMark = static_cast<uint32_t>(m_marks.size());
    m_marks.push_back(mark);
    m_markKeys.push_back(orderedPrefix(m_order, prefixBytes(mark.before, sizeof mark.before)));
    ++run.markCount;
}

// A search reads on past its run while the words stay below it: the run may refuse a word
// only when the word after it is not below the next entry's key, as in a sound index.
bool CMainDictionary::nextRunStartsAtItsKey(int k)
{
    const char* characters = nullptr;
    size_t length = 0;
    if (!readWord(characters, length))
        return true;
    char key[kKeyLength + 1] {};
    if (length > 0)
        std::memcpy(key, characters, std::min(length, static_cast<size_t>(kKeyLength)));
    return packKey(CharacterServices::NoCaseOrder(), key) >= m_keys[static_cast<size_t>(k) + 1];
}

void CMainDictionary::buildKeys(unsigned generation)
{
    m_order = CharacterServices::NoCaseOrder();
    const BYTE* order = m_order;
    m_keys.clear();
    m_keys.reserve(m_layout.index.size());
    for (const LexIndexEntry& entry : m_layout.index)
        m_keys.push_back(packKey(order, entry.key));
    // Where each first character's keys begin; keys out of order (a damaged cache) still
    // give entries in range.
    size_t k = 0;
    for (size_t c = 0; c < m_byFirst.size(); ++c) {
        while (k < m_keys.size() && (m_keys[k] >> 48) < c)
            ++k;
        m_byFirst[c] = k;
    }
    m_runBits.assign(m_layout.index.size(), RunBits {});
    for (size_t entry = 0; entry < m_runBits.size(); ++entry)
        m_runBits[entry].offset = m_layout.index[entry].offset;
    m_marks.clear();
    m_markKeys.clear();
    m_runsGathered = 0;
    m_lastEntry = -1;
    m_stop.valid = false;
    m_keysBuilt = true;
    m_keysGeneration = generation;
}

void CMainDictionary::forgetSearch()
{
    m_stop.valid = false;
    m_inSearch = false;
    m_recheck = false;
}

// Goes on from where the last search stopped, when every word from entry k up to there lies
// below this one.
bool CMainDictionary::resumeSearch(int k, const char* word, size_t length, const BYTE* order)
{
    if (!m_stop.valid || k < 0 || static_cast<size_t>(k) >= m_runBits.size())
        return false;
    const RunBits& run = m_runBits[static_cast<size_t>(k)];
    const uint64_t offset = run.offset;
    // Only from an entry seen to start a record: a search from any other finds nothing. The
    // cheap tests are taken together, as words in no order fail them at random.
    const bool within = run.sound & (offset >= m_stop.from) & (offset <= m_stop.start) & (m_stream.Tell() == m_stop.end);
    if (!within || !resumable(word, length, order))
        return false;
    m_searchFrom = m_stop.from;
    m_stop.valid = false;
    m_recheck = true;
    m_inSearch = true;
    m_searchAnswered = false;
    return true;
}

bool CMainDictionary::startSearch(int k)
{
    const bool marked = m_layout.version == kVersion35 && enterMark(k);
    if (!marked && !SeekToIndexEntry(k))
        return false;
    m_searchFrom = m_runBits[static_cast<size_t>(k)].offset;
    m_inSearch = m_layout.version == kVersion35;
    m_searchAnswered = false;
    return true;
}

// Starts at the run's last mark whose word before lies below the searched one within the eight
// characters it keeps, holding those as the marked record's predecessor, matched as far as a
// read up to it would have. A run with marks was gathered, so its entry starts a record.
bool CMainDictionary::enterMark(int k)
{
    const RunBits& run = m_runBits[static_cast<size_t>(k)];
    // A printed run keeps its marks for searches by print.
    if (run.printCount > 0)
        return false;
    const uint64_t searched = m_searchedPrefix;
    const uint64_t* keys = m_markKeys.data() + run.firstMark;
    // The marks' words rise, so those below the searched one come first; counted without a
    // branch on each.
    size_t below = 0;
    for (size_t i = 0; i < run.markCount; ++i)
        below += keys[i] < searched;
    forgetSearch();
    if (below == 0)
        return false;
    const Mark& found = m_marks[run.firstMark + below - 1];
    if (!m_stream.Seek(run.offset + found.distance))
        return false;
    holdBefore(found);
    // Where the mark's word first differs from the searched one, as far as its eight characters go.
    m_matched = static_cast<size_t>(std::countl_zero(keys[below - 1] ^ searched)) / 8;
    return true;
}

// What a mark keeps of the word before its record, held as that record's predecessor.
void CMainDictionary::holdBefore(const Mark& mark)
{
    std::memcpy(m_coded.data(), mark.before, sizeof mark.before);
    m_codedLength = prefixLength(prefixBytes(mark.before, sizeof mark.before));
}

// The word held at the stop is compared first: one below this word shows that the words before
// it, below the stop's own word, which is not above the held one, are below this word too.
bool CMainDictionary::resumable(const char* word, size_t length, const BYTE* order)
{
    m_heldDifference = compareHeld(word, length, order, 0);
    if (m_heldDifference < 0)
        return true;
    if (!m_stop.keptWord)
        return m_heldDifference == 0 && !m_stop.onlyNotAbove;
    return CharacterServices::CompareWords(order, m_stop.word, word) < (m_stop.onlyNotAbove ? 0 : 1);
}

// A word not below the searched one ends the search; what it tells of the words before it is
// kept for the next. Past the first such word those before it are only not above the word.
// A stop at an equal word needs no copy of the searched one: the held word stands for it.
void CMainDictionary::keepStop(const char* word, size_t length, int difference, uint64_t start, bool onlyNotAbove)
{
    m_stop.keptWord = difference != 0;
    if (m_stop.keptWord)
        std::memcpy(m_stop.word, word, length + 1);
    m_stop.from = m_searchFrom;
    m_stop.start = start;
    m_stop.end = m_stream.Tell();
    m_stop.onlyNotAbove = onlyNotAbove;
    m_stop.valid = true;
}

// How the word held compares with the searched one (of `length` characters, read from the
// padded copy) from character `from`. Bytes equal as they stand are equal in any order, so the
// order is asked only where the bytes differ, and mostly once. Inlined, as the step is: a search
// takes a few steps, each little more than a call would cost.
[[gnu::always_inline]] inline int CMainDictionary::compareHeld(const char* word, size_t length, const BYTE* order, size_t from)
{
    const BYTE* searched = reinterpret_cast<const BYTE*>(word);
    const size_t both = std::min(m_codedLength, length);
    for (size_t i = from;; ++i) {
        i = firstDifference(m_coded.data(), searched, i, both);
        // Where the held word has ended its terminator is compared; the copy has its own. The
        // padding makes the read safe either way, so no branch guesses at where words end.
        const BYTE held = static_cast<BYTE>(m_coded[i] & -static_cast<int>(i < m_codedLength));
        const int difference = static_cast<int>(order[held]) - static_cast<int>(order[searched[i]]);
        if (difference != 0 || i >= both) {
            m_matched = i;
            return difference;
        }
    }
}

// A word that shares more with its predecessor than the predecessor matched of the searched
// word differs from it where the predecessor did, so it is below as well.
int CMainDictionary::readNextNotBelow(const char* word, size_t length, const BYTE* order, char* buffer, int size)
{
    if (!IsUsable() || m_layout.version != kVersion35) {
        while (ReadNextWord(buffer, size)) {
            int difference = CharacterServices::CompareWords(order, buffer, word);
            if (difference >= 0)
                return difference;
        }
        return -1;
    }
    const bool recheck = m_recheck;
    m_recheck = m_stop.valid = false;
    uint64_t start = m_stop.start;
    int difference = recheck ? m_heldDifference : -1;
    while (difference < 0) {
        start = m_stream.Tell();
        const RecordStep step = stepFrontCoded();
        if (step == RecordStep::Failed) {
            m_inSearch = false;
            return -1;
        }
        if (step == RecordStep::Decoded)
            difference = compareHeld(word, length, order, m_sharedLast);
    }
    // An equal word was compared to its end.
    if (m_inSearch)
        keepStop(word, length, difference, start, m_searchAnswered);
    m_searchAnswered = true;
    copyCharacters(m_coded.data(), m_codedLength, buffer, size);
    return difference;
}

// The next record, taken in place when it ends within the current block. One that shares more
// than the last compared word matched is only stepped over: its characters beyond the match are
// never looked at, and those up to it are the compared word's, already held.
[[gnu::always_inline]] inline CMainDictionary::RecordStep CMainDictionary::stepFrontCoded()
{
    size_t available = 0;
    const BYTE* bytes = m_stream.Peek(available);
    if (bytes == nullptr || bytes[0] >= kPrefixLimit)
        return RecordStep::Failed;
    const BYTE* end = bytes + available;
    const BYTE* next = findRecordStart(bytes + 1, end);
    if (next == end) {
        if (!decodeFrontCoded())
            return RecordStep::Failed;
        return m_sharedLast > m_matched ? RecordStep::Skipped : RecordStep::Decoded;
    }
    const size_t shared = sharedOf(bytes[0]);
    if (shared > m_codedLength) {
        m_codedLength = 0;
        return RecordStep::Failed;
    }
    const size_t run = static_cast<size_t>(next - bytes - 1);
    m_stream.Advance(static_cast<size_t>(next - bytes));
    m_sharedLast = shared;
    const size_t kept = std::min(run, static_cast<size_t>(kMaxWordLength) - shared);
    if (shared > m_matched) {
        m_codedLength = shared + kept;
        return RecordStep::Skipped;
    }
    // Most words fit one fixed-size copy; what it takes past the record is never read.
    if (kept <= 16 && shared + 16 <= m_coded.size() && end - bytes > 16)
        std::memcpy(m_coded.data() + shared, bytes + 1, 16);
    else
        std::memcpy(m_coded.data() + shared, bytes + 1, kept);
    m_codedLength = shared + kept;
    return RecordStep::Decoded;
}

bool CMainDictionary::ReadNextWord(char* buffer, int size)
{
    forgetSearch();
    const char* characters = nullptr;
    size_t length = 0;
    const bool found = readWord(characters, length);
    copyCharacters(characters, length, buffer, size);
    return found;
}

// The next word's characters, up to a terminator any of them may decode to; none at the end
// of the file, on a short read or on a damaged record.
bool CMainDictionary::readWord(const char*& characters, size_t& length)
{
    length = 0;
    if (!IsUsable())
        return false;
    bool found = false;
    if (m_layout.version == kVersion35) {
        // The coded bytes are the characters themselves.
        found = decodeFrontCoded();
        characters = reinterpret_cast<const char*>(m_coded.data());
        length = found ? m_codedLength : 0;
        return found;
    }
    m_decoded.clear();
    found = m_layout.version == kVersion21 ? decodeRecord21(m_decoded) : decodeFrontCoded();
    if (found && m_layout.version == kVersion30)
        for (size_t i = 0; i < m_codedLength; ++i)
            appendCoded(m_coded[i], m_decoded);
    characters = reinterpret_cast<const char*>(m_decoded.data());
    length = found ? static_cast<size_t>(std::find(m_decoded.begin(), m_decoded.end(), 0) - m_decoded.begin()) : 0;
    return found;
}

void CMainDictionary::appendCoded(BYTE code, std::vector<BYTE>& characters) const
{
    if (code & kExpansionFlag) {
        for (char c : m_layout.expansions[code & ~kExpansionFlag]) {
            if (c == 0)
                break;
            characters.push_back(m_layout.outputMap[static_cast<BYTE>(c)]);
        }
    } else {
        characters.push_back(m_layout.outputMap[code]);
    }
    if (characters.size() > static_cast<size_t>(kMaxWordLength))
        characters.resize(kMaxWordLength);
}

bool CMainDictionary::decodeRecord21(std::vector<BYTE>& characters)
{
    int header = m_stream.Get();
    if (header < 0)
        return false;
    BYTE coded[kMaxRecordLength21];
    int length = header & kRecordLengthMask;
    if (!m_stream.Read(coded, static_cast<size_t>(length)))
        return false;
    const Table& map = m_layout.inputMaps[static_cast<size_t>((header >> 6) & 3)];
    for (int i = 0; i < length; ++i)
        appendCoded(map[coded[i]], characters);
    return true;
}

// The record's coded bytes, the shared prefix included, become the previous record's.
bool CMainDictionary::decodeFrontCoded()
{
    int prefix = m_stream.Get();
    if (prefix < 0 || prefix >= kPrefixLimit)
        return false;
    const size_t shared = sharedOf(prefix);
    // A record cannot share more than its predecessor had.
    if (shared > m_codedLength) {
        m_codedLength = 0;
        return false;
    }
    m_sharedLast = shared;
    size_t length = shared;
    size_t available = 0;
    // The record runs to the next byte below the limit, the next record's prefix byte.
    for (const BYTE* bytes = m_stream.Peek(available); bytes != nullptr; bytes = m_stream.Peek(available)) {
        const size_t run = static_cast<size_t>(findRecordStart(bytes, bytes + available) - bytes);
        size_t kept = std::min(run, static_cast<size_t>(kMaxWordLength) - length);
        std::memcpy(m_coded.data() + length, bytes, kept);
        length += kept;
        m_stream.Advance(run);
        if (run < available)
            break;
    }
    m_codedLength = length;
    return true;
}
