// What the end-to-end tests share: a fresh settings folder per test, skipped where the machine
// cannot run the program on a virtual display.
#pragma once

#include "app/tests/E2E.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace e2e {

// The bytes of a file the program wrote; empty when there is none.
inline std::string Contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The docked panes' left edge (their caption's first point) in the main window at the first
// start on the virtual display; places in a pane are counted from it.
constexpr int kPaneLeft = 605;

// The middle of the first entry's tile in the catalogue pane; the pane centres its columns of
// tiles, so the place holds for the pane's first width.
constexpr int kFirstEntryX = kPaneLeft + 37, kFirstEntryY = 190;

// Where the project pane's tree rows begin their labels.
constexpr int kTreeLabelX = kPaneLeft + 78;

// A point as the script's mouse steps take it: "x y".
inline std::string At(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }

inline const std::string kFirstEntry = At(kFirstEntryX, kFirstEntryY);
// The label of the project tree's third row.
inline const std::string kTreeRow3 = At(kTreeLabelX, 196);
// The labels of a new project's row and of its first member, below its four subprojects.
inline const std::string kProjectRow = At(kTreeLabelX, 160);
inline const std::string kFirstMember = At(kTreeLabelX, 250);

// The OK and Cancel buttons of the Customize dialog and of the icon editor.
inline constexpr const char* kCustomizeOk = "163 306";
inline constexpr const char* kIconEditorOk = "650 253";
inline constexpr const char* kIconEditorCancel = "650 286";

// The rest of every log line that starts with `prefix`, in order.
inline std::vector<std::string> Logged(const std::string& log, const std::string& prefix)
{
    std::vector<std::string> found;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(prefix, 0) == 0)
            found.push_back(line.substr(prefix.size()));
    return found;
}

// How often the part occurs in the text.
inline size_t Count(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// A picture file of the picture library's test data.
inline std::string Fixture(const char* name)
{
    return (std::filesystem::path(VANTREL_TEST_DATA) / "../../../piclib/common/tests/data" / name)
        .lexically_normal()
        .string();
}

// The Learning Center's second link and the Tasks pane's template box.
inline const std::string kSecondLink = At(kPaneLeft + 44, 193);
inline const std::string kTemplateBox = At(kPaneLeft + 71, 192);

class RoadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!CanRun())
            GTEST_SKIP() << "Xvfb is not installed";
        home = TempFolder();
        ASSERT_FALSE(home.empty());
    }

    std::string Path(const std::string& name) const { return home + "/" + name; }
    // Plays the script; the program must play every step and end by itself.
    e2e::Run Play(const std::string& script) const { return Clean(e2e::RunVantrel(script, home)); }
    // The run ended by itself and logged no error.
    static e2e::Run Clean(e2e::Run run)
    {
        EXPECT_EQ(run.exitCode, 0) << run.log;
        EXPECT_EQ(run.log.find("error"), std::string::npos) << run.log;
        return run;
    }
    // Saves the document under the name through File Save (the next file dialog's answer).
    std::string Save(const char* name) const { return "file " + Path(name) + "\nmenu 57604\n"; }
#ifdef LEXIGARD_ENGLISH
    // The English dictionary in "dictionaries" below home with an empty replacement list beside
    // it, and settings that use that folder, "custom.dic" below home and the given lines.
    void UseEnglishDictionary(const std::string& settings) const
    {
        const std::string dictionaries = Path("dictionaries");
        std::filesystem::create_directories(dictionaries);
        std::filesystem::copy_file(LEXIGARD_ENGLISH, dictionaries + "/English.lex");
        std::ofstream(dictionaries + "/English.acr") << "[ReplaceWith]\n";
        std::filesystem::create_directories(Path("config/Korvane"));
        std::ofstream(Path("config/Korvane/Vantrel Q8.ini")) << "[Settings]\nDictionary.Directory=" << dictionaries
                                                             << "\nDictionary.CustomFileName=" << Path("custom.dic")
                                                             << "\n" << settings;
    }
#endif

    std::string home;
};

// The same under a window manager alone: the shards without one skip it.
class ManagedRoadTest : public RoadTest {
protected:
    void SetUp() override
    {
        RoadTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (!WindowManagerRuns())
            GTEST_SKIP() << "runs under a window manager alone (VANTREL_E2E_WINDOW_MANAGER)";
    }

    // Plays the script, handing the log to `watch` while the program runs (a ListingWatch, by
    // reference, drives the display while the script waits); the run must end cleanly.
    e2e::Run PlayWatched(const std::string& script, const std::function<void(const std::string&)>& watch) const
    {
        return Clean(RunVantrelWatched(script, home, {}, watch));
    }
};

// A road test of the kind `Base` with the program's catalogue folder in "cats" below home.
template <class Base> class WithCatalogueFolder : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure())
            return;
        std::filesystem::create_directories(this->home + "/config/Korvane");
        std::filesystem::create_directories(this->Path("cats"));
        std::ofstream(this->home + "/config/Korvane/Vantrel Q8.ini")
            << "[Settings]\nCatalog.Directory=" << this->Path("cats") << "\n";
    }
};

using CatalogueFolderRoadTest = WithCatalogueFolder<RoadTest>;

// A road test of the kind `Base` whose desktop opener notes what it was asked to open, one line
// each, in "opened.txt" below home.
template <class Base> class WithDesktopOpener : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure())
            return;
        std::filesystem::create_directories(this->Path("bin"));
        std::ofstream(this->Path("bin/xdg-open")) << "#!/bin/sh\necho \"$@\" >> " << this->Path("opened.txt") << "\n";
        std::filesystem::permissions(this->Path("bin/xdg-open"), std::filesystem::perms::owner_all);
        m_path = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", (this->Path("bin") + ":" + *m_path).c_str(), 1);
    }
    // A skipped test never put the opener on PATH, so there is nothing to give back: an empty
    // PATH would leave the shard's later tests without the desktop's tools.
    void TearDown() override
    {
        if (m_path)
            setenv("PATH", m_path->c_str(), 1);
        Base::TearDown();
    }

    std::string Opened() const { return Contents(this->Path("opened.txt")); }

private:
    std::optional<std::string> m_path;
};

// The same with a project of the test's own name in the user's data folder, removed afterwards.
class ProjectFolderRoadTest : public RoadTest {
protected:
    void SetUp() override
    {
        RoadTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        name = "Road";
        for (char c : std::filesystem::path(home).filename().string().substr(12))
            if (std::isalpha(static_cast<unsigned char>(c)))
                name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        folder = std::filesystem::path(home) / "data/Korvane/Vantrel Q8/Project" / name;
    }
    void TearDown() override
    {
        if (!folder.empty())
            std::filesystem::remove_all(folder);
    }

    std::string name;
    std::filesystem::path folder;
};

} // namespace e2e
