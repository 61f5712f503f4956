/*
 * Tests CProfile, an ini-style settings store, together with the AtomicFile write hook. The tests
 * cover round trips of strings, integers and binary values, defaults for missing or malformed
 * values, and loading of garbage and damaged files. They also check holding writes, crashes and
 * failures between writing and renaming, batched and threaded writes, saving only when something
 * changed, removal of entries and sections, and the path rules of PathFor. Several tests install a
 * hook through SetAtomicWriteHook to count, fail or interrupt saves, and TearDown clears it so one
 * test's hook never reaches the next.
 */
#include "platform/sys/AtomicFile.h"
#include "platform/sys/Profile.h"
#include "platform/sys/tests/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {


std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    // closedir runs when the pointer goes out of scope. A folder that cannot be opened gives an
    // empty list. Names starting with a dot are skipped, including "." and "..".
    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
    while (dirent* entry = dir ? readdir(dir.get()) : nullptr)
        if (entry->d_name[0] != '.')
            names.push_back(entry->d_name);
    return names;
}

class ProfileTest : public ::testing::Test {
protected:
    void TearDown() override { SetAtomicWriteHook(nullptr); }

    TempFolder m_temp;
    std::string m_folder = m_temp.Path();
    // The sub-folder does not exist yet, so the first save has to create it.
    std::string m_path = m_folder + "/Korvane/Vantrel Q8.ini";
};

} // namespace

TEST_F(ProfileTest, ValuesSurviveARestartOfTheStore)
{
    const BYTE blob[] = { 0x00, 0x01, 0x7F, 0x80, 0xFF, 0x25 };
    struct Text { const char* section; const char* entry; const char* value; };
    const Text texts[] = {
        { "Settings", "Dictionary.Language", "English (USA)" },
        { "Settings", "Dictionary.Directory", "C:\\Data\\Dictionary" },
        { "CommandBars\\Default\\", "Bars", "12" },
        { "Settings", "Accented", "\xC0 la fa\xE7on \x80 \x9F" },
        { "Settings", "Tricky=Key[1]", "  padded, 50% = half;\nsecond line\t" },
        { "Project.%s.MRU", "File1", "" },
    };
    {
        // The store is closed at the end of this scope, and the same file is then reopened fresh
        // to show the values came from disk.
        CProfile profile(m_path);
        for (const Text& t : texts)
            EXPECT_TRUE(profile.WriteProfileString(t.section, t.entry, t.value)) << t.entry;
        EXPECT_TRUE(profile.WriteProfileInt("Settings", "Theme", 3));
        EXPECT_TRUE(profile.WriteProfileInt("Frame", "Calender.Left", -40));
        EXPECT_TRUE(profile.WriteProfileBinary("CommandBars\\Default\\-Layout", "Data", blob, sizeof blob));
    }
    std::string text = ReadText(m_path);
    // The section name keeps its trailing backslash as written, and integers are stored as plain
    // decimal text.
    EXPECT_NE(text.find("[CommandBars\\Default\\]\nBars=12\n"), std::string::npos) << text;
    // Binary values are expected as uppercase hex digits, two per byte.
    EXPECT_NE(text.find("Data=00017F80FF25\n"), std::string::npos) << text;

    CProfile again(m_path);
    for (const Text& t : texts)
        EXPECT_EQ(again.GetProfileString(t.section, t.entry, "missing"), t.value) << t.entry;
    // Section and entry names are matched without regard to case.
    EXPECT_EQ(again.GetProfileInt("settings", "THEME", 2), 3u); // names ignore case
    // Negative numbers come back as a UINT and are cast back to int to compare.
    EXPECT_EQ(static_cast<int>(again.GetProfileInt("Frame", "Calender.Left", 0)), -40);
    LPBYTE data = nullptr;
    UINT bytes = 0;
    ASSERT_TRUE(again.GetProfileBinary("CommandBars\\Default\\-Layout", "Data", &data, &bytes));
    // The buffer from GetProfileBinary is released with delete[], which the test expects to be the
    // right way to free it.
    std::unique_ptr<BYTE[]> owned(data);
    ASSERT_EQ(bytes, sizeof blob);
    EXPECT_EQ(std::memcmp(data, blob, sizeof blob), 0);
}

TEST_F(ProfileTest, MissingAndMalformedValuesGiveDefaults)
{
    WriteText(m_folder + "/hand.ini", "[Settings]\nA=12\nB= -3 \nC=abc\nD=0x10\nE=99999999999\n"
                                      "Bin=0G\nOdd=ABC\n");
    CProfile profile(m_folder + "/hand.ini");
    struct Case { const char* entry; int expected; };
    // Spaces around " -3 " are ignored. "abc" and a value too large for an int give the default.
    // "0x10" reads as 0, because hex prefixes are not understood.
    const Case cases[] = { { "A", 12 }, { "B", -3 }, { "C", 7 }, { "D", 0 }, { "E", 7 }, { "Missing", 7 } };
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<int>(profile.GetProfileInt("Settings", c.entry, 7)), c.expected) << c.entry;
    EXPECT_EQ(profile.GetProfileString("Nowhere", "A", "dflt"), "dflt");
    EXPECT_EQ(profile.GetProfileString("Settings", "Missing"), "");
    // Output arguments are given non-null and non-zero values first, to show that a failed read
    // resets them to null and 0.
    LPBYTE data = reinterpret_cast<LPBYTE>(1);
    UINT bytes = 5;
    // "0G" has a non-hex digit and "ABC" an odd number of digits; both fail just like a missing
    // entry.
    for (const char* entry : { "Bin", "Odd", "Missing" }) {
        EXPECT_FALSE(profile.GetProfileBinary("Settings", entry, &data, &bytes)) << entry;
        EXPECT_EQ(data, nullptr);
        EXPECT_EQ(bytes, 0u);
    }
}

TEST_F(ProfileTest, GarbageFileLoadsWithoutHarm)
{
    std::string garbage;
    for (int i = 0; i < 4096; ++i)
        garbage += static_cast<char>((i * 7919) % 256);
    const std::string inputs[] = { garbage, "[", "[]\n=\n==\n[x\nk=v", "key=before any section\n", "\r\n\r\n" };
    for (const std::string& input : inputs) {
        WriteText(m_folder + "/bad.ini", input);
        CProfile profile(m_folder + "/bad.ini");
        EXPECT_EQ(profile.GetProfileInt("x", "k", 5), 5u);
        EXPECT_TRUE(profile.WriteProfileInt("Settings", "Theme", 1));
        // Each bad file must still accept a write that a fresh store can read back.
        EXPECT_EQ(CProfile(m_folder + "/bad.ini").GetProfileInt("Settings", "Theme", 0), 1u);
    }
}

TEST_F(ProfileTest, AnUnreadableFileIsNeverOverwritten)
{
    // A folder in place of the file cannot be read as a profile, so the store must refuse every
    // write rather than replace it.
    ASSERT_EQ(mkdir((m_folder + "/dir.ini").c_str(), 0700), 0);
    CProfile profile(m_folder + "/dir.ini");
    EXPECT_FALSE(profile.IsWritable());
    EXPECT_FALSE(profile.WriteProfileInt("Settings", "Theme", 1));
    struct stat info {};
    ASSERT_EQ(stat((m_folder + "/dir.ini").c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
}

TEST_F(ProfileTest, LinesThatMeanNothingMarkTheFileDamagedAndAHeldFileIsNotWritten)
{
    struct Case {
        const char* text;
        bool damaged;
    };
    // Comments and blank lines are allowed. A line without "=" or an entry before any section
    // marks the file damaged. An empty file is not damaged.
    const Case cases[] = {{"[S]\nk=v\n; note\n\n", false}, {"[S]\nno equals sign\n", true},
                          {"k=before any section\n[S]\n", true}, {"", false}};
    for (const Case& c : cases) {
        WriteText(m_folder + "/held.ini", c.text);
        CProfile profile(m_folder + "/held.ini");
        EXPECT_EQ(profile.IsDamaged(), c.damaged ? TRUE : FALSE) << c.text;
        // While writes are held, a write returns false and the file keeps its exact text. Once
        // released, the same write succeeds even on a damaged file.
        profile.HoldWrites(TRUE);
        EXPECT_FALSE(profile.WriteProfileInt("Settings", "Theme", 1)) << c.text;
        EXPECT_EQ(ReadText(m_folder + "/held.ini"), c.text);
        profile.HoldWrites(FALSE);
        EXPECT_TRUE(profile.WriteProfileInt("Settings", "Theme", 1)) << c.text;
    }
}

TEST_F(ProfileTest, ACrashBetweenWriteAndRenameLeavesTheOldFile)
{
    {
        CProfile profile(m_path);
        ASSERT_TRUE(profile.WriteProfileString("Settings", "Theme", "old"));
    }
    const std::string before = ReadText(m_path);
    // The death test runs the block in a child process. The hook exits from inside the save, where
    // the test name puts it between write and rename, and _exit skips destructors so no later save
    // runs.
    EXPECT_EXIT(
        {
            SetAtomicWriteHook([](const std::string&) -> bool { _exit(3); });
            CProfile profile(m_path);
            profile.WriteProfileString("Settings", "Theme", "new");
        },
        ::testing::ExitedWithCode(3), "");
    // In the parent, the file must be byte for byte what it was before the child's write.
    EXPECT_EQ(ReadText(m_path), before);
    EXPECT_EQ(CProfile(m_path).GetProfileString("Settings", "Theme"), "old");
}

TEST_F(ProfileTest, AFailedWriteReportsAndCleansUp)
{
    CProfile profile(m_path);
    ASSERT_TRUE(profile.WriteProfileInt("Settings", "Theme", 1));
    const std::string before = ReadText(m_path);
    // With the hook refusing, the write and the following Flush both fail and leave the file
    // unchanged.
    SetAtomicWriteHook([](const std::string&) { return false; });
    EXPECT_FALSE(profile.WriteProfileInt("Settings", "Theme", 2));
    EXPECT_FALSE(profile.Flush());
    EXPECT_EQ(ReadText(m_path), before);
    // No temporary file may be left in the folder after a failed save.
    EXPECT_EQ(FilesIn(m_folder + "/Korvane"), std::vector<std::string> { "Vantrel Q8.ini" });
    SetAtomicWriteHook(nullptr);
    EXPECT_TRUE(profile.Flush()); // the change is still pending and lands now
    EXPECT_EQ(CProfile(m_path).GetProfileInt("Settings", "Theme", 0), 2u);

    {
        // A write that failed in this store stays pending and must be saved when the store closes,
        // once the hook allows it.
        CProfile closing(m_path);
        SetAtomicWriteHook([](const std::string&) { return false; });
        EXPECT_FALSE(closing.WriteProfileInt("Settings", "Theme", 3));
        SetAtomicWriteHook(nullptr);
    }
    EXPECT_EQ(CProfile(m_path).GetProfileInt("Settings", "Theme", 0), 3u); // written on closing
}

TEST_F(ProfileTest, BatchWritesOnceAndIsThreadSafe)
{
    CProfile profile(m_path);
    int saves = 0;
    SetAtomicWriteHook([&saves](const std::string&) {
        ++saves;
        return true;
    });
    {
        // Within a batch no write saves to disk; the save happens once, when the batch ends.
        CProfileBatch batch(profile);
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            // Four threads each write 50 distinct keys into one store at the same time.
            threads.emplace_back([&profile, t] {
                for (int i = 0; i < 50; ++i)
                    profile.WriteProfileInt("Thread", (std::to_string(t) + "." + std::to_string(i)).c_str(), i);
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        EXPECT_EQ(saves, 0);
    }
    EXPECT_EQ(saves, 1);
    CProfile again(m_path);
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(again.GetProfileInt("Thread", (std::to_string(t) + ".49").c_str(), -1), 49u);
}

TEST_F(ProfileTest, OnlyAChangeRewritesTheFile)
{
    const std::string path = m_folder + "/damaged.ini";
    // The file is damaged by "odd line", and the store must still skip saves that change nothing.
    WriteText(path, "[S]\nk=v\nodd line\n");
    CProfile profile(path);
    int saves = 0;
    SetAtomicWriteHook([&saves](const std::string&) {
        ++saves;
        return true;
    });
    struct Case {
        const char* entry;
        const char* value;
        int saves;
    };
    // An equal value, an equal value under a different case of the key, and removing an absent
    // entry cost no save. Changing the value and removing the entry each cost exactly one.
    const Case cases[] = {{"k", "v", 0}, {"K", "v", 0}, {"gone", nullptr, 0},
                          {"k", "w", 1}, {"k", "w", 0}, {"k", nullptr, 1}};
    for (const Case& c : cases) {
        saves = 0;
        EXPECT_TRUE(profile.WriteProfileString("S", c.entry, c.value)) << c.entry;
        EXPECT_EQ(saves, c.saves) << c.entry << (c.value ? c.value : " removed");
    }
    saves = 0;
    {
        CProfileBatch batch(profile);
        profile.WriteProfileString("S", "k2", "same");
    }
    // The batch's only write adds a new entry, so closing the batch saves once.
    EXPECT_EQ(saves, 1);
    saves = 0;
    {
        CProfileBatch batch(profile);
        profile.WriteProfileString("S", "k2", "same");
    }
    // Writing the same value again leaves nothing to save, so this batch ends without writing the
    // file.
    EXPECT_EQ(saves, 0);
}

TEST_F(ProfileTest, RemovingEntriesAndSections)
{
    CProfile profile(m_path);
    profile.WriteProfileString("A", "x", "1");
    profile.WriteProfileString("A", "y", "2");
    profile.WriteProfileString("B", "z", "3");
    // A null value removes the entry, a null entry removes the whole section, and a null section
    // fails.
    EXPECT_TRUE(profile.WriteProfileString("A", "x", nullptr));
    EXPECT_TRUE(profile.WriteProfileString("B", nullptr, nullptr));
    EXPECT_FALSE(profile.WriteProfileString(nullptr, "x", "1"));
    // The file is expected to end with a blank line after the last section.
    EXPECT_EQ(ReadText(m_path), "[A]\ny=2\n\n");
}

TEST_F(ProfileTest, PathFollowsTheConfigFolder)
{
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    // The value is copied because setenv may invalidate the pointer that getenv returned.
    std::string keep = saved ? saved : "";
    setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(CProfile::PathFor("Korvane", "Vantrel Q8"), "/cfg/Korvane/Vantrel Q8.ini");
    // A slash in a name becomes "_", and a name of ".." is replaced by "_", so neither can climb
    // out of the config folder.
    EXPECT_EQ(CProfile::PathFor("a/b", ".."), "/cfg/a_b/_.ini");
    // A name byte outside ASCII is expected to be rewritten as the bytes shown.
    EXPECT_EQ(CProfile::PathFor("K\xE9", "P"), "/cfg/K\xC3\xA9/P.ini");
    setenv("XDG_CONFIG_HOME", "relative", 1); // ignored, as the XDG rules say
    std::string home = std::getenv("HOME") ? std::getenv("HOME") : "/tmp";
    // With a relative value ignored, the path falls back to HOME/.config; the test assumes /tmp
    // when HOME is unset.
    EXPECT_EQ(CProfile::PathFor("K", "P"), home + "/.config/K/P.ini");
    // Restores the variable as it was, or removes it if it was never set, so later tests see the
    // original environment.
    if (saved)
        setenv("XDG_CONFIG_HOME", keep.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}
