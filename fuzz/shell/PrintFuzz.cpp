// Any bytes as what a user types into the print dialog of the running program: the first page,
// the last page and the copies (two bytes each, signed), then a byte that picks the built-in
// PDF printer (into a file of the fuzzer's) or a desktop queue, whose name follows. File > Print
// of a new document then prints, or says why it could not; printing may neither crash nor hang.
// Only one value of the byte picks the PDF printer: a printed page is a picture of the whole
// sheet, which takes milliseconds to clear.
#include "fuzz/FuzzFolder.h"
#include "fuzz/shell/FuzzProgram.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/TestHook.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

constexpr size_t kHead = 7;
constexpr uint8_t kPdfPrinter = 'P';
// Longer names only take longer to look up.
constexpr size_t kMaxName = 64;

int Number(const uint8_t* at)
{
    int16_t value = 0;
    std::memcpy(&value, at, sizeof value);
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const FuzzFolder folder;
    static const bool opened = FuzzProgram::Get().New() != nullptr;
    if (size < kHead || !opened || !folder.IsUsable())
        return 0;
    std::string name(reinterpret_cast<const char*>(data + kHead), std::min(size - kHead, kMaxName));
    name.erase(std::remove(name.begin(), name.end(), '\0'), name.end());
    // No queue named would be the built-in printer, writing into the current folder.
    if (name.empty())
        name = "Office";
    const bool toFile = data[6] == kPdfPrinter;
    UiTestHook::QueuePrintDialogAnswer(true, Number(data), Number(data + 2), Number(data + 4),
        toFile ? folder.File("printed.pdf") : "", toFile ? "" : name);
    if (UiTestHook::PendingMessageBoxAnswers() == 0)
        UiTestHook::QueueMessageBoxAnswer(IDOK);
    AfxGetMainWnd()->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    UiTestHook::PumpPending();
    return 0;
}
