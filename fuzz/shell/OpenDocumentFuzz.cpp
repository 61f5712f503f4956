// Any bytes as a document file opened through File > Open of the running program: the frame
// record applied to its window, every page in a view of its own, the thumbnail and the objects'
// files, all drawn once, then closed. Opening may only open or say why it could not.
#include "fuzz/FuzzFolder.h"
#include "fuzz/shell/FuzzProgram.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// An input reaches tens of thousands of features and the target runs a few dozen inputs a
// second, so most features stay below the fuzzer's default rarity threshold of 255 hits; checking
// every hit against that long list of rare features took most of the fuzzer's time. Flags on the
// command line come later and still win.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static char rarity[] = "-entropic_feature_frequency_threshold=16";
    static std::vector<char*> args;
    args.assign(*argv, *argv + *argc);
    args.insert(args.begin() + (args.empty() ? 0 : 1), rarity);
    args.push_back(nullptr);
    *argc = int(args.size()) - 1;
    *argv = args.data();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzFolder folder;
    if (size > (1 << 20) || !folder.IsUsable())
        return 0;
    FuzzProgram& program = FuzzProgram::Get();
    const std::string path = folder.File("input.trn");
    if (!FuzzFolder::Write(path, data, size))
        return 0;
    program.Open(path);
    program.CloseAll();
    return 0;
}
