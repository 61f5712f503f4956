// Any bytes as what a user types into the print dialog of the running program: the first page,
// the last page and the copies (two bytes each, signed), then the name of a desktop queue.
// File > Print of a new document then prints, or says why it could not. Queues only: the
// built-in PDF printer draws every page into a picture of the whole sheet, which takes
// milliseconds to clear, and what is typed only picks which pages print, in which order,
// which the job checks before it opens the printer.
#include "fuzz/shell/FuzzProgram.h"
#include "platform/gdi/Printer.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/TestHook.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

constexpr size_t kHead = 6;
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
    static const bool opened = FuzzProgram::Get().New() != nullptr;
    if (size < kHead || !opened)
        return 0;
    std::string name(reinterpret_cast<const char*>(data + kHead), std::min(size - kHead, kMaxName));
    name.erase(std::remove(name.begin(), name.end(), '\0'), name.end());
    // No queue named, or its name, would be the built-in printer.
    if (name.empty() || name == kPdfPrinterName)
        name = "Office";
    UiTestHook::QueuePrintDialogAnswer(true, Number(data), Number(data + 2), Number(data + 4), "", name);
    if (UiTestHook::PendingMessageBoxAnswers() == 0)
        UiTestHook::QueueMessageBoxAnswer(IDOK);
    AfxGetMainWnd()->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    UiTestHook::PumpPending();
    return 0;
}
