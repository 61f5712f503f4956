// The objects' tests read the program's own texts, as the objects do in the program.
#include "res/texts/ObjectTexts.h"

#include <gtest/gtest.h>

namespace {

class ProgramTexts : public ::testing::Environment {
public:
    void SetUp() override
    {
        RegisterObjectTexts();
        RegisterPropertyTexts();
    }
};

[[maybe_unused]] const ::testing::Environment* const kProgramTexts =
    ::testing::AddGlobalTestEnvironment(new ProgramTexts);

} // namespace
