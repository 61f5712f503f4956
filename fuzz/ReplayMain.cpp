// Replays fuzz inputs (files, or every file of a folder) through the entry point of the fuzz
// target named first, so that the corpus and every crash ever found run in the ordinary test
// build. An input that takes longer than the fuzzers' time limit fails the replay, as it fails
// the fuzzers. The limit counts the process's processor time: a busy machine must not fail an
// input that is fast alone.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <time.h>

#define VANTREL_FUZZ_TARGET(name) extern "C" int name##_TestOneInput(const uint8_t* data, size_t size);
#include "FuzzTargets.inc"
#undef VANTREL_FUZZ_TARGET

namespace {

using TestOneInput = int (*)(const uint8_t* data, size_t size);

struct FuzzTarget {
    const char* name;
    TestOneInput testOneInput;
};

#define VANTREL_FUZZ_TARGET(name) {#name, name##_TestOneInput},
constexpr FuzzTarget kTargets[] = {
#include "FuzzTargets.inc"
};
#undef VANTREL_FUZZ_TARGET

constexpr double kTimeLimitSeconds = 20;

TestOneInput FindTarget(const char* name)
{
    for (const FuzzTarget& target : kTargets)
        if (std::strcmp(target.name, name) == 0)
            return target.testOneInput;
    return nullptr;
}

double ProcessorSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// False when the input took longer than the time limit.
bool Replay(TestOneInput testOneInput, const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const double start = ProcessorSeconds();
    testOneInput(bytes.data(), bytes.size());
    if (ProcessorSeconds() - start <= kTimeLimitSeconds)
        return true;
    std::printf("too slow: %s\n", file.c_str());
    return false;
}

int Usage(const char* program)
{
    std::fprintf(stderr, "usage: %s TARGET INPUT...\ntargets:\n", program);
    for (const FuzzTarget& target : kTargets)
        std::fprintf(stderr, "  %s\n", target.name);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return Usage(argv[0]);
    const TestOneInput testOneInput = FindTarget(argv[1]);
    if (!testOneInput) {
        std::fprintf(stderr, "no fuzz target named %s\n", argv[1]);
        return Usage(argv[0]);
    }
    size_t count = 0, slow = 0;
    for (int i = 2; i < argc; ++i) {
        std::filesystem::path path(argv[i]);
        if (std::filesystem::is_directory(path)) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
                if (entry.is_regular_file()) { slow += !Replay(testOneInput, entry.path()); ++count; }
        } else {
            slow += !Replay(testOneInput, path);
            ++count;
        }
    }
    std::printf("replayed %zu inputs\n", count);
    return slow == 0 ? 0 : 1;
}
