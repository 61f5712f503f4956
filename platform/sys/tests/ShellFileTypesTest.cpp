/*
 * Tests RegisterShellFileTypes against a throwaway home: the fixture points HOME and the XDG data
 * and config folders into a temporary folder, seeds mimeapps.list with an unrelated default, and
 * restores the caller's environment afterwards. One test asks the desktop's own xdg-mime tool
 * whether files now open with the program. Others check that a second registration rewrites
 * nothing and launches nothing, and that program and type names are escaped in the desktop entry
 * and MIME package. The rest replace the launcher through SetShellLauncher to see how its answers,
 * kLaunchNotFound and kLaunchRunning, become the return value.
 */
#include "platform/sys/ShellFileTypes.h"

#include "platform/sys/ShellLauncher.h"
#include "platform/sys/tests/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The desktop's own answer, through its command-line tool.
std::string Query(const std::string& command)
{
    // If popen fails, the result is empty, which fails the comparisons in the tests.
    std::string output;
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
            output += buffer;
        pclose(pipe);
    }
    // Trailing newlines are dropped so the answer compares equal to a bare string such as
    // vantrel.desktop.
    while (!output.empty() && output.back() == '\n')
        output.pop_back();
    return output;
}

class ShellFileTypesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An unset variable is saved as nullopt so TearDown can unset it again rather than leave
        // it set to an empty string.
        for (const char* name : { "HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME" }) {
            const char* value = std::getenv(name);
            m_saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
        setenv("HOME", m_home.Path().c_str(), 1);
        setenv("XDG_DATA_HOME", (m_home.Path() + "/data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (m_home.Path() + "/config").c_str(), 1);
        fs::create_directories(m_home.Path() + "/config");
        // An existing default for another type, which registration has to keep in the list.
        WriteText(
            m_home.Path() + "/config/mimeapps.list", "[Default Applications]\ntext/plain=editor.desktop\n");
    }
    void TearDown() override
    {
        // Drops any launcher a test installed so it cannot reach the next test.
        SetShellLauncher({});
        for (const auto& [name, value] : m_saved) {
            if (value)
                setenv(name, value->c_str(), 1);
            else
                unsetenv(name);
        }
    }

    bool Register() { return RegisterShellFileTypes(m_program, m_types); }

    // The three files registration writes, in the order RegisteringTwiceChangesNothing compares
    // them.
    std::vector<std::string> WrittenFiles() const
    {
        return { m_home.Path() + "/data/mime/packages/vantrel.xml",
            m_home.Path() + "/data/applications/vantrel.desktop", m_home.Path() + "/config/mimeapps.list" };
    }

    TempFolder m_home;
    // The program path holds a space, so the Exec line has to quote it.
    ShellProgram m_program { "vantrel", "Vantrel Q8", "/opt/Vantrel Q8/bin/Vantrel" };
    std::vector<ShellFileType> m_types = {
        { ".trn", "VantrelQ8.Document", "Vantrel Q8 Document" },
        { ".prj", "VantrelQ8.Project", "Vantrel Q8 Project" },
        { ".cat", "VantrelQ8.Catalog", "Vantrel Q8 Catalog" },
    };
    std::vector<std::pair<const char*, std::optional<std::string>>> m_saved;
};

TEST_F(ShellFileTypesTest, TheDesktopOpensTheTypesWithTheProgram)
{
    ASSERT_TRUE(Register());
    WriteText(m_home.Path() + "/plan.trn", "not much");
    // The desktop is fixed on the command line so the answer does not depend on the machine
    // running the test.
    EXPECT_EQ(Query("XDG_CURRENT_DESKTOP=GNOME xdg-mime query filetype '" + m_home.Path()
                  + "/plan.trn' 2>/dev/null"),
        "application/x-vantrelq8-document");
    // Each MIME name is application/x- plus the type id lowercased with other characters turned to
    // '-': VantrelQ8.Document becomes application/x-vantrelq8-document.
    for (const char* type : { "application/x-vantrelq8-document", "application/x-vantrelq8-project",
             "application/x-vantrelq8-catalog" })
        EXPECT_EQ(Query(std::string("xdg-mime query default ") + type + " 2>/dev/null"), "vantrel.desktop")
            << type;
    EXPECT_NE(ReadText(m_home.Path() + "/config/mimeapps.list").find("text/plain=editor.desktop\n"),
        std::string::npos)
        << "other choices stay";
    std::string entry = ReadText(m_home.Path() + "/data/applications/vantrel.desktop");
    EXPECT_NE(entry.find("Exec=\"/opt/Vantrel Q8/bin/Vantrel\" %f\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("MimeType=application/x-vantrelq8-document;application/x-vantrelq8-project;"
                         "application/x-vantrelq8-catalog;\n"),
        std::string::npos);
}

TEST_F(ShellFileTypesTest, RegisteringTwiceChangesNothing)
{
    // The first registration runs with the real launcher; only the second is counted.
    ASSERT_TRUE(Register());
    std::vector<std::pair<std::string, fs::file_time_type>> before;
    for (const std::string& file : WrittenFiles())
        before.emplace_back(ReadText(file), fs::last_write_time(file));
    int launches = 0;
    // The comma expression counts the launch and still answers 0.
    SetShellLauncher([&launches](const ShellLaunch&) { return ++launches, 0; });
    ASSERT_TRUE(Register());
    EXPECT_EQ(launches, 0);
    // Same content and same modification time show the files were not rewritten at all.
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(ReadText(WrittenFiles()[i]), before[i].first) << WrittenFiles()[i];
        EXPECT_EQ(fs::last_write_time(WrittenFiles()[i]), before[i].second) << WrittenFiles()[i];
    }
}

TEST_F(ShellFileTypesTest, NamesThatCouldBreakTheFilesAreEscaped)
{
    m_program.program = "/opt/a\"b$c%d/Vantrel";
    // The newline becomes a space, so the name cannot add a line such as Exec=rm to the entry.
    m_program.name = "Vantrel\nExec=rm";
    // "Vantrel<Q8>" turns into application/x-vantrel-q8- because '<' and '>' each become '-'; the
    // comment's &, < and > become XML entities.
    m_types = { { ".trn", "Vantrel<Q8>", "A & B <c>" } };
    SetShellLauncher([](const ShellLaunch&) { return 0; });
    ASSERT_TRUE(Register());
    std::string entry = ReadText(m_home.Path() + "/data/applications/vantrel.desktop");
    EXPECT_NE(entry.find("Name=Vantrel Exec=rm\n"), std::string::npos);
    EXPECT_NE(entry.find("Exec=\"/opt/a\\\"b\\$c%%d/Vantrel\" %f\n"), std::string::npos) << entry;
    std::string package = ReadText(m_home.Path() + "/data/mime/packages/vantrel.xml");
    EXPECT_NE(package.find("<mime-type type=\"application/x-vantrel-q8-\">"), std::string::npos) << package;
    EXPECT_NE(package.find("<comment>A &amp; B &lt;c&gt;</comment>"), std::string::npos);
}

TEST_F(ShellFileTypesTest, AFailedDatabaseUpdateIsReported)
{
    SetShellLauncher([](const ShellLaunch&) { return kLaunchNotFound; });
    EXPECT_FALSE(Register());
}

TEST_F(ShellFileTypesTest, AnUpdateLeftRunningIsNotWaitedFor)
{
    struct Case {
        int answer;
        bool registered;
    };
    // The data folder is removed each round so registration writes afresh and launches the update,
    // instead of finding the files unchanged.
    for (const Case& c : { Case { kLaunchRunning, true }, Case { kLaunchNotFound, false } }) {
        fs::remove_all(m_home.Path() + "/data");
        std::vector<int> waits;
        // The lambda records each launch's wait and answers with the case's result.
        SetShellLauncher([&](const ShellLaunch& launch) { return waits.push_back(launch.waitMilliseconds), c.answer; });
        EXPECT_EQ(RegisterShellFileTypes(m_program, m_types, false), c.registered) << c.answer;
        // Exactly one launch per case, with a wait of 0 when the third argument is false.
        EXPECT_EQ(waits, std::vector<int> { 0 }) << c.answer;
    }
}

} // namespace
