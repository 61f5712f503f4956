/*
 * Checks the archive's byte format and buffering: scalar widths and byte order, string length
 * prefixes and wide strings, counts, and the cause raised for short streams or a wrong direction.
 * It also checks strings and blocks that cross the buffer end, text lines, look-ahead, and file
 * names in exceptions. The ArchiveOnFile fixture gives each test its own file in the temp
 * directory. Its tests show how Flush lines up the file position with what the archive has taken
 * or given, so that direct Seek and Write calls can be mixed with archive reads and writes.
 */
#include "ArchiveBytes.h"

#include "platform/core/File.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace {

TEST(Archive, ScalarsAreLittleEndianWithTheirPlatformWidths)
{
    const Bytes bytes = StoreBytes([](CArchive& ar) {
        // Each bool takes one byte, 1 for true and 0 for false, and char takes one byte. The other
        // values take their usual 1, 2, 4 or 8 bytes, low byte first.
        ar << static_cast<BYTE>(0x12) << static_cast<WORD>(0x3456) << static_cast<LONG>(-2)
           << static_cast<DWORD>(0x89ABCDEF) << static_cast<short>(-3) << 'A' << 1.5f << -2.0
           << static_cast<LONGLONG>(0x0102030405060708) << true << false;
    });
    const Bytes expected = {
        0x12,                                            // BYTE
        0x56, 0x34,                                      // WORD
        0xFE, 0xFF, 0xFF, 0xFF,                          // LONG
        0xEF, 0xCD, 0xAB, 0x89,                          // DWORD
        0xFD, 0xFF,                                      // short
        0x41,                                            // char
        0x00, 0x00, 0xC0, 0x3F,                          // float 1.5
        0, 0, 0, 0, 0, 0, 0x00, 0xC0,                    // double -2.0
        0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01,  // LONGLONG
        0x01, 0x00,                                      // bool
    };
    EXPECT_EQ(bytes, expected);

    LoadBytes(expected, [](CArchive& ar) {
        BYTE b; WORD w; LONG l; DWORD d; short s; char c; float f; double g; LONGLONG ll; bool t, u;
        ar >> b >> w >> l >> d >> s >> c >> f >> g >> ll >> t >> u;
        EXPECT_EQ(b, 0x12);
        EXPECT_EQ(w, 0x3456);
        EXPECT_EQ(l, -2);
        EXPECT_EQ(d, 0x89ABCDEFu);
        EXPECT_EQ(s, -3);
        EXPECT_EQ(c, 'A');
        EXPECT_EQ(f, 1.5f);
        EXPECT_EQ(g, -2.0);
        EXPECT_EQ(ll, 0x0102030405060708);
        EXPECT_TRUE(t);
        EXPECT_FALSE(u);
        // An empty buffer after the last read shows that every stored byte was used and no extra
        // byte was written.
        EXPECT_TRUE(ar.IsBufferEmpty());
    });
}

TEST(Archive, StringsCarryTheirLengthPrefix)
{
    struct Case { size_t length; Bytes prefix; };
    // Lengths below 255 take one byte. From 255 to 65533 the byte 0xFF is followed by a word. From
    // 65534 on, 0xFF and the word 0xFFFF are followed by a DWORD. For example, 70000 is
    // 0x00011170, written as 70 11 01 00.
    const Case cases[] = {
        {0, {0x00}},
        {1, {0x01}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {65533, {0xFF, 0xFD, 0xFF}},
        {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {65535, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        CString text;
        for (size_t i = 0; i < c.length; ++i)
            text += static_cast<char>('a' + i % 26);
        const Bytes bytes = StoreBytes([&](CArchive& ar) { ar << text; });
        Bytes expected = c.prefix;
        expected.insert(expected.end(), text.Bytes().begin(), text.Bytes().end());
        EXPECT_EQ(bytes, expected);

        LoadBytes(expected, [&](CArchive& ar) {
            // Starts with other text so the check shows that reading replaces the string's
            // contents.
            CString loaded("old");
            ar >> loaded;
            EXPECT_EQ(loaded, text);
        });
    }
}

TEST(Archive, StringBytesSurviveUnchanged)
{
    const CString text("\x80\xE9\xFF\x01 end", 8);
    const Bytes bytes = StoreBytes([&](CArchive& ar) { ar << text; });
    // The prefix counts bytes, and bytes with the high bit set are stored as they are.
    EXPECT_EQ(bytes, (Bytes{0x08, 0x80, 0xE9, 0xFF, 0x01, ' ', 'e', 'n', 'd'}));
}

TEST(Archive, WideStringsAreReadIntoTheCodePage)
{
    // 0xFF 0xFFFE marks 16-bit characters: "A", e acute, the euro sign and a CJK character.
    const Bytes bytes = {0xFF, 0xFE, 0xFF, 0x04, 0x41, 0x00, 0xE9, 0x00, 0xAC, 0x20, 0x2D, 0x4E};
    LoadBytes(bytes, [](CArchive& ar) {
        CString text;
        ar >> text;
        // Each 16-bit character is converted to the code page: e acute becomes 0xE9 and the euro
        // sign 0x80, while the CJK character has no code-page byte and becomes '?'.
        EXPECT_EQ(text, CString("A\xE9\x80?"));
    });
}

TEST(Archive, CountsUseAWordBelow0xFFFF)
{
    struct Case { DWORD count; Bytes bytes; };
    // Counts up to 0xFFFE take one word. From 0xFFFF on, the word 0xFFFF is followed by the count
    // as a DWORD.
    const Case cases[] = {
        {0, {0x00, 0x00}},
        {0xFFFE, {0xFE, 0xFF}},
        {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {0x12345678, {0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(StoreBytes([&](CArchive& ar) { ar.WriteCount(c.count); }), c.bytes);
        LoadBytes(c.bytes, [&](CArchive& ar) { EXPECT_EQ(ar.ReadCount(), c.count); });
    }
}

TEST(Archive, TruncatedStreamsRaiseEndOfFile)
{
    struct Case { const char* name; Bytes bytes; std::function<void(CArchive&)> read; };
    // For "huge string length", 0xFF and 0xFFFF are followed by length 0x7FFFFFFF with only one
    // byte after it, and the read still ends in endOfFile. The "cut" cases stop partway through
    // the word or DWORD that follows an escape.
    const Case cases[] = {
        {"dword from three bytes", {1, 2, 3}, [](CArchive& ar) { DWORD d; ar >> d; }},
        {"double after a byte", {1, 2, 3, 4, 5, 6, 7, 8}, [](CArchive& ar) { BYTE b; double d; ar >> b >> d; }},
        {"string shorter than its prefix", {0x05, 'a', 'b'}, [](CArchive& ar) { CString s; ar >> s; }},
        {"string length cut", {0xFF, 0x00}, [](CArchive& ar) { CString s; ar >> s; }},
        {"huge string length", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'x'}, [](CArchive& ar) { CString s; ar >> s; }},
        {"count cut", {0xFF, 0xFF, 0x01}, [](CArchive& ar) { ar.ReadCount(); }},
        {"empty stream", {}, [](CArchive& ar) { BYTE b; ar >> b; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ArchiveCause([&] { LoadBytes(c.bytes, c.read); }), CArchiveException::endOfFile);
    }
}

TEST(Archive, WrongDirectionIsRefused)
{
    // Writing to a loading archive raises readOnly, and reading from a storing archive raises
    // writeOnly.
    EXPECT_EQ(ArchiveCause([] { LoadBytes({1}, [](CArchive& ar) { ar << static_cast<BYTE>(1); }); }),
              CArchiveException::readOnly);
    EXPECT_EQ(ArchiveCause([] { StoreBytes([](CArchive& ar) { BYTE b; ar >> b; }); }), CArchiveException::writeOnly);
}

// Strings and raw bytes take the storing way only: into a loading archive they are refused
// whatever room its buffer has.
TEST(Archive, StringsAndBytesAreNotStoredIntoALoadingArchive)
{
    const BYTE raw[3] = {1, 2, 3};
    const std::function<void(CArchive&)> writes[] = {
        [](CArchive& ar) { ar << CString("abc"); },
        [](CArchive& ar) { ar << static_cast<LPCTSTR>("abc"); },
        [](CArchive& ar) { ar << CString(); },
        [&](CArchive& ar) { ar.Write(raw, sizeof raw); },
    };
    for (const auto& write : writes)
        EXPECT_EQ(ArchiveCause([&] { LoadBytes(Bytes(200, 0), write); }), CArchiveException::readOnly);
}

// A string that ends at, just past or well past the end of the buffer lands whole and in order.
TEST(Archive, StringsAcrossTheBufferEndLandInOrder)
{
    constexpr int kBuffer = 128;
    // Fills end 9, 8, 7, 2, 1 and 0 bytes before the 128-byte buffer end. The lengths cover the
    // one-byte prefix (up to 254) and the three-byte one (255 and 300), and 300 is more than a
    // whole buffer.
    for (int fill : {kBuffer - 9, kBuffer - 8, kBuffer - 7, kBuffer - 2, kBuffer - 1, kBuffer}) {
        for (int length : {0, 1, 6, 7, 8, 254, 255, 300}) {
            SCOPED_TRACE(std::to_string(fill) + " then " + std::to_string(length));
            const CString text('s', length);
            CMemFile file;
            {
                CArchive ar(&file, CArchive::store, kBuffer);
                for (int i = 0; i < fill; ++i)
                    ar << static_cast<BYTE>(i);
                ar << text << static_cast<BYTE>(0xEE);
                ar.Close();
            }
            Bytes expected;
            for (int i = 0; i < fill; ++i)
                expected.push_back(static_cast<BYTE>(i));
            // Every length used is at most 300, so only the one-byte prefix and the 0xFF-plus-word
            // prefix can occur.
            const Bytes prefix = length < 0xFF ? Bytes{static_cast<BYTE>(length)}
                                               : Bytes{0xFF, static_cast<BYTE>(length), static_cast<BYTE>(length >> 8)};
            expected = Cat({expected, prefix, Repeat('s', static_cast<size_t>(length)), {0xEE}});
            const auto size = static_cast<size_t>(file.GetLength());
            // Detach hands the memory file's block to the caller, which frees it with std::free
            // once the bytes are copied.
            BYTE* data = file.Detach();
            EXPECT_EQ(Bytes(data, data + size), expected);
            std::free(data);
        }
    }
}

TEST(Archive, ReadReturnsWhatIsLeftAndLargeBlocksPassThrough)
{
    Bytes data(10000);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<BYTE>(i * 7);
    const Bytes stored = StoreBytes([&](CArchive& ar) {
        ar << static_cast<BYTE>(0xAA);
        // The 10000-byte block is much larger than the archive's buffer, and it is stored
        // unchanged between the byte and the word around it.
        ar.Write(data.data(), static_cast<UINT>(data.size()));
        ar << static_cast<WORD>(0xBBCC);
    });
    ASSERT_EQ(stored.size(), 1 + data.size() + 2);
    EXPECT_EQ(Bytes(stored.begin() + 1, stored.end() - 2), data);

    LoadBytes(stored, [&](CArchive& ar) {
        BYTE b;
        ar >> b;
        Bytes back(data.size());
        EXPECT_EQ(ar.Read(back.data(), static_cast<UINT>(back.size())), data.size());
        EXPECT_EQ(back, data);
        BYTE rest[8];
        // Read returns how many bytes it delivered rather than raising endOfFile: 2 for the
        // leftover word, then 0 at the end.
        EXPECT_EQ(ar.Read(rest, sizeof(rest)), 2u);
        EXPECT_EQ(ar.Read(rest, sizeof(rest)), 0u);
    });
}

TEST(Archive, TextLinesDropTheirLineEnds)
{
    LoadBytes({'o', 'n', 'e', '\r', '\n', '\n', 't', 'w', 'o'}, [](CArchive& ar) {
        CString line;
        // ReadString ends a line at "\r\n" or "\n", and two line ends in a row give an empty line.
        // It returns FALSE only when there is nothing left, so the last line, "two", still comes
        // back even without a line end.
        EXPECT_TRUE(ar.ReadString(line));
        EXPECT_EQ(line, "one");
        EXPECT_TRUE(ar.ReadString(line));
        EXPECT_EQ(line, "");
        EXPECT_TRUE(ar.ReadString(line));
        EXPECT_EQ(line, "two");
        EXPECT_FALSE(ar.ReadString(line));
    });
    // WriteString writes the text's bytes as they are, with no length prefix and no added line
    // end.
    EXPECT_EQ(StoreBytes([](CArchive& ar) { ar.WriteString("a\r\nb"); }), (Bytes{'a', '\r', '\n', 'b'}));
}

class ArchiveOnFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The random seed and the test's name make each path distinct, so tests do not share a
        // file. TearDown removes the file afterwards.
        m_path = (std::filesystem::temp_directory_path() /
                  ("archive-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                     .string();
    }
    void TearDown() override { std::remove(m_path.c_str()); }

    void WriteFile(const Bytes& bytes)
    {
        CFile file(m_path.c_str(), CFile::modeCreate | CFile::modeWrite);
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        file.Close();
    }

    std::string m_path;
};

// The record-tag pattern: flush, remember the position, read a dword through the
// archive, flush, and seek the file back four bytes to read the dword again.
TEST_F(ArchiveOnFile, FlushThenSeekBackRereadsTheSameBytes)
{
    WriteFile({0x11, 0x22, 0x33, 0x44, 0x78, 0x56, 0x34, 0x12, 0x99});
    CFile file(m_path.c_str(), CFile::modeRead);
    CArchive ar(&file, CArchive::load);
    DWORD first;
    ar >> first;
    EXPECT_EQ(first, 0x44332211u);
    // The first read fills the buffer with all 9 bytes, so the file is already at its end.
    EXPECT_EQ(file.GetPosition(), 9u) << "the buffer read ahead";

    // Flush on a loading archive drops what was read ahead and moves the file back to the
    // archive's own position, byte 4.
    ar.Flush();
    EXPECT_EQ(file.GetPosition(), 4u);
    EXPECT_TRUE(ar.IsBufferEmpty());
    DWORD tag;
    ar >> tag;
    EXPECT_EQ(tag, 0x12345678u);
    ar.Flush();
    EXPECT_EQ(file.GetPosition(), 8u);
    // Moves back over the four tag bytes. The archive's buffer is empty after Flush, so its next
    // read starts again at byte 4.
    file.Seek(static_cast<LONGLONG>(file.GetPosition()) - 4, CFile::begin);
    ar.Flush();
    DWORD again;
    BYTE last;
    ar >> again >> last;
    EXPECT_EQ(again, 0x12345678u);
    EXPECT_EQ(last, 0x99);
}

// The catalogue pattern: flush, seek forward to an offset found in the stream, read on.
TEST_F(ArchiveOnFile, FlushThenSeekForwardReadsFromTheNewPlace)
{
    Bytes bytes = {0x10, 0x00, 0x00, 0x00};
    // The DWORD at the start holds offset 16, bytes 4 to 15 are 0xEE padding, and the string "abc"
    // with its one-byte prefix sits at 16.
    bytes.resize(0x10, 0xEE);
    bytes.insert(bytes.end(), {0x03, 'a', 'b', 'c'});
    WriteFile(bytes);
    CFile file(m_path.c_str(), CFile::modeRead);
    CArchive ar(&file, CArchive::load);
    DWORD offset;
    ar >> offset;
    ar.Flush();
    file.Seek(offset, CFile::begin);
    CString text;
    ar >> text;
    EXPECT_EQ(text, "abc");
}

// Storing: after Flush the data is in the file, so direct writes follow it without a
// gap, and a value put into the buffer after a seek lands there on Close.
TEST_F(ArchiveOnFile, StoreFlushInterleavesWithDirectFileAccess)
{
    CFile file(m_path.c_str(), CFile::modeCreate | CFile::modeReadWrite);
    {
        CArchive ar(&file, CArchive::store);
        // Six bytes are buffered, and Flush writes them so that the file stands at 6 when "RAW" is
        // written straight to it at 6 to 8.
        ar << static_cast<DWORD>(0) << static_cast<WORD>(0x0102);
        ar.Flush();
        EXPECT_EQ(file.GetPosition(), 6u);
        file.Write("RAW", 3);
        ar << static_cast<BYTE>(0x7F);
        ar.Flush();
        // The DWORD buffered after this seek goes to offset 0 on Close, replacing the leading
        // zero, while the file keeps its 10 bytes.
        file.Seek(0, CFile::begin);
        ar << static_cast<DWORD>(0xCAFEF00D);
        ar.Close();
    }
    file.Close();
    CFile check(m_path.c_str(), CFile::modeRead);
    Bytes back(16);
    back.resize(check.Read(back.data(), 16));
    EXPECT_EQ(back, (Bytes{0x0D, 0xF0, 0xFE, 0xCA, 0x02, 0x01, 'R', 'A', 'W', 0x7F}));
}

// Megabytes written through the archive reach the file whole and in order, and a seek back
// after them still writes where it points.
TEST_F(ArchiveOnFile, LargeStoresLandWholeAndSeeksStillHold)
{
    Bytes expected(3 * 1024 * 1024 + 123);
    for (size_t i = 0; i < expected.size(); ++i)
        expected[i] = static_cast<BYTE>(i * 31 % 251);
    CFile file(m_path.c_str(), CFile::modeCreate | CFile::modeReadWrite);
    {
        CArchive ar(&file, CArchive::store);
        // Writes in pieces of 1000 bytes, and the last piece is cut to the 123-odd bytes that
        // remain.
        for (size_t at = 0; at < expected.size(); at += 1000)
            ar.Write(expected.data() + at, static_cast<UINT>(std::min<size_t>(1000, expected.size() - at)));
        ar.Flush();
        EXPECT_EQ(file.GetPosition(), expected.size());
        file.Seek(0, CFile::begin);
        ar << static_cast<DWORD>(0xCAFEF00D);
        ar.Close();
    }
    file.Close();
    // The DWORD written after seeking to 0 replaces the first four pattern bytes, low byte first.
    expected[0] = 0x0D;
    expected[1] = 0xF0;
    expected[2] = 0xFE;
    expected[3] = 0xCA;
    CFile check(m_path.c_str(), CFile::modeRead);
    Bytes back(expected.size() + 1);
    back.resize(check.Read(back.data(), static_cast<UINT>(back.size())));
    EXPECT_EQ(back, expected);
}

TEST_F(ArchiveOnFile, CountsBeyondTheFileAreRefusedBeforeAllocation)
{
    WriteFile({0x01, 0x02, 0x03});
    CFile file(m_path.c_str(), CFile::modeRead);
    CArchive ar(&file, CArchive::load);
    BYTE b;
    ar >> b;
    // After one of three bytes is read, two remain: asking for 2 passes and asking for 3 raises
    // endOfFile.
    EXPECT_NO_THROW(ar.CheckAvailable(2));
    EXPECT_EQ(ArchiveCause([&] { ar.CheckAvailable(3); }), CArchiveException::endOfFile);
}

// The archive reads 128 bytes at a time; the look-ahead crosses the end of the first lot.
TEST(Archive, PeekShowsTheNextBytesWithoutTakingThem)
{
    Bytes bytes(131);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<BYTE>(i);
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load, 128);
    BYTE large[129];
    // A look-ahead larger than the 128-byte buffer fails rather than reading further.
    EXPECT_FALSE(ar.Peek(large, 129)) << "more than the buffer holds";
    DWORD value = 0;
    ASSERT_TRUE(ar.Peek(&value, sizeof value));
    EXPECT_EQ(value, 0x03020100u);
    ASSERT_TRUE(ar.Peek(&value, sizeof value));
    EXPECT_EQ(value, 0x03020100u);
    Bytes skipped(126);
    EXPECT_EQ(ar.Read(skipped.data(), 126), 126u);
    // Only bytes 126 and 127 remain in the buffer, so this look-ahead needs 128 and 129 from the
    // next read. The result is 7E 7F 80 81, read as 0x81807F7E.
    ASSERT_TRUE(ar.Peek(&value, sizeof value));
    EXPECT_EQ(value, 0x81807F7Eu);
    WORD word = 0;
    ar >> word;
    EXPECT_EQ(word, 0x7F7E);
    // After the word, bytes 128 to 130 remain, one short of four.
    EXPECT_FALSE(ar.Peek(&value, sizeof value)) << "three bytes left";
    BYTE rest[3];
    EXPECT_EQ(ar.Read(rest, 3), 3u) << "a failed look-ahead loses nothing";
    EXPECT_EQ(rest[2], 130);
    // At the end of the stream even a one-byte look-ahead fails.
    EXPECT_FALSE(ar.Peek(&value, 1));
}

TEST(Archive, ExceptionsNameTheArchiveFile)
{
    CMemFile file;
    file.SetFilePath("notes.trn");
    // The empty memory file carries the path, so the first read raises endOfFile naming it.
    CArchive ar(&file, CArchive::load);
    try {
        BYTE b;
        ar >> b;
        FAIL();
    } catch (CArchiveException* e) {
        EXPECT_EQ(e->m_strFileName, "notes.trn");
        char text[200];
        EXPECT_TRUE(e->GetErrorMessage(text, sizeof(text)));
        EXPECT_NE(std::string(text).find("notes.trn"), std::string::npos);
        // The exception is thrown as a pointer and released with Delete after it is inspected.
        e->Delete();
    }
}

} // namespace
