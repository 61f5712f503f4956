// Start-up maps only what the first window needs: the libraries behind printing, text
// recognition, downloads, sound and digests come with their modules on first use.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

std::string LinkedLibraries(const std::string& program)
{
    std::string listed;
    std::unique_ptr<FILE, int (*)(FILE*)> ldd(popen(("ldd '" + program + "'").c_str(), "r"), pclose);
    if (!ldd)
        return listed;
    char line[512];
    while (std::fgets(line, sizeof line, ldd.get()))
        listed += line;
    return listed;
}

TEST(StartUpLibrariesTest, TheProgramLinksNoneOfTheLibrariesItsModulesLoadLater)
{
    const std::string listed = LinkedLibraries(VANTREL_PROGRAM);
    ASSERT_NE(listed.find("libQt6Widgets"), std::string::npos) << listed;
    for (const char* later :
         {"libQt6PrintSupport", "libcups", "libtesseract", "libcurl", "libportaudio", "libsndfile", "libcrypto"})
        EXPECT_EQ(listed.find(later), std::string::npos) << later << " is mapped at start:\n" << listed;
}

} // namespace
