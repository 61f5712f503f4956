// A first start tells the desktop about the program's document types once the main window
// shows, not before: a start that ends at its first paint has written nothing yet, a start that
// goes on writes the desktop entry, the type package and the default choice and has the type
// database made, and a later start rewrites only what no longer says so. The settings a start's
// document open changes are written once the window shows too.
#include "app/tests/E2E.h"
#include "app/tests/RoadTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

namespace fs = std::filesystem;

class FirstStartRoadTest : public e2e::RoadTest {
protected:
    std::string Entry() const { return Path("data/applications/vantrel.desktop"); }
    std::string Package() const { return Path("data/mime/packages/vantrel.xml"); }
    std::string Database() const { return Path("data/mime/mime.cache"); }
    std::string Defaults() const { return Path("config/mimeapps.list"); }

    static std::string Read(const std::string& path)
    {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string Settings() const { return Path("config/Korvane/Vantrel Q8.ini"); }

    // The program is held at its first step until `done`, then quits.
    void StartUntil(const std::function<bool()>& done, const std::string& what, const e2e::Start& start = {}) const
    {
        bool waited = false;
        Clean(e2e::RunVantrelWatched("sync\nquit\n", home, start, [&](const std::string& log) {
            if (waited || log.find("step: sync\n") == std::string::npos)
                return;
            waited = true;
            e2e::WaitUntil(done, what);
        }));
    }

    bool Registered() const
    {
        return Read(Defaults()).find("application/x-vantrelq8-document=vantrel.desktop") != std::string::npos
            && fs::exists(Entry()) && fs::exists(Package()) && fs::exists(Database());
    }
};

TEST_F(FirstStartRoadTest, TheDocumentTypesAreRegisteredOnlyOnceTheWindowShows)
{
    setenv("VANTREL_EXIT_AT_FIRST_PAINT", "1", 1);
    const e2e::Run painted = e2e::RunVantrel("wait 60000\nquit\n", home);
    unsetenv("VANTREL_EXIT_AT_FIRST_PAINT");
    ASSERT_EQ(painted.exitCode, 0) << painted.log;
    EXPECT_FALSE(fs::exists(Entry())) << "the desktop entry was written before the window showed";
    EXPECT_FALSE(fs::exists(Package())) << "the type package was written before the window showed";

    StartUntil([this] { return Registered(); }, "the document types registered");
    EXPECT_NE(Read(Entry()).find("MimeType=application/x-vantrelq8-document;application/x-vantrelq8-project;"),
              std::string::npos)
        << Read(Entry());
    EXPECT_NE(Read(Package()).find("<glob pattern=\"*.trn\"/>"), std::string::npos) << Read(Package());
}

TEST_F(FirstStartRoadTest, ALaterStartRewritesOnlyWhatNoLongerHolds)
{
    StartUntil([this] { return Registered(); }, "the document types registered");
    const fs::file_time_type entry = fs::last_write_time(Entry()), package = fs::last_write_time(Package()),
                             database = fs::last_write_time(Database());
    // Another program took the documents over meanwhile.
    std::string defaults = Read(Defaults());
    for (size_t at = defaults.find("=vantrel.desktop"); at != std::string::npos; at = defaults.find("=vantrel.desktop"))
        defaults.replace(at, 16, "=other.desktop");
    std::ofstream(Defaults()) << defaults;

    StartUntil([this] { return Registered(); }, "the program's default choice back");
    EXPECT_EQ(fs::last_write_time(Entry()), entry) << "the desktop entry was written again";
    EXPECT_EQ(fs::last_write_time(Package()), package) << "the type package was written again";
    EXPECT_EQ(fs::last_write_time(Database()), database) << "the type database was made again";
}

// Each write of the settings waits for the disk: the recent files a start's open changes are not
// written on the way to the first picture, but once the window shows.
TEST_F(FirstStartRoadTest, TheRecentFilesOfTheStartsDocumentAreWrittenOnceTheWindowShows)
{
    const std::string document = Path("first.trn");
    fs::copy_file(fs::path(VANTREL_SOURCE) / "res/data/Notes/Meeting notes.trn", document);
    const std::string recent = "File1=" + document + "\n";
    setenv("VANTREL_EXIT_AT_FIRST_PAINT", "1", 1);
    const e2e::Run painted = e2e::RunVantrelWith("wait 60000\nquit\n", home, {{document}, {}});
    unsetenv("VANTREL_EXIT_AT_FIRST_PAINT");
    ASSERT_EQ(painted.exitCode, 0) << painted.log;
    EXPECT_EQ(Read(Settings()).find(recent), std::string::npos) << Read(Settings());

    StartUntil([&] { return Read(Settings()).find(recent) != std::string::npos; }, "the document among the recent files",
               {{document}, {}});
}

} // namespace
