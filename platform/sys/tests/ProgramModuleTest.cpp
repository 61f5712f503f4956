/*
 * Checks that ProgramModuleSymbol loads a function from a test module in the program's library
 * folder, and that a missing module or symbol yields null with an error that starts with the
 * feature name and names what the loader could not find.
 */
#include "platform/sys/ProgramModule.h"

#include <gtest/gtest.h>

namespace {

using IntFunction = int (*)();

TEST(ProgramModule, FindsTheModuleInTheProgramsLibraryFolder)
{
    std::string error;
    auto ten = reinterpret_cast<IntFunction>(
        ProgramModuleSymbol("ordinaltest", "OrdinalTest_Ten", "Counting", error));
    ASSERT_NE(ten, nullptr) << error;
    EXPECT_EQ(ten(), 10);
    EXPECT_EQ(error, "");
}

TEST(ProgramModule, AMissingModuleOrSymbolSaysWhatIsNotAvailableAndWhy)
{
    struct Case {
        const char* module;
        const char* symbol;
        const char* named; // in the loader's reason
    };
    const Case cases[] = {
        { "nosuchmodule", "Make", "libnosuchmodule.so" },
        { "ordinaltest", "OrdinalTest_Eleven", "OrdinalTest_Eleven" },
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(ProgramModuleSymbol(c.module, c.symbol, "Counting", error), nullptr) << c.module;
        // rfind from position 0 can only match at the very start, so this checks that the message
        // begins with that text.
        EXPECT_EQ(error.rfind("Counting is not available: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
    }
}

} // namespace
