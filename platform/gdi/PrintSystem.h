// The desktop's print system (its queues and its print dialog), built as the module
// "vantrel_print" and loaded on first use: the print support and the libraries behind it stay
// out of start-up.
#pragma once

#include <QPageLayout>

#include <string>

// What the print dialog offers and, once accepted, what the user chose.
struct PrintRequest {
    bool toFile = true;       // the built-in PDF printer rather than a queue
    std::string printer;      // the queue when not to a file
    std::string output;       // the file when to a file
    QPageLayout layout;
    int minPage = 1;
    int maxPage = 1;
    int copies = 1;
    bool offerPageNumbers = true;
    bool offerCurrentPage = true;
    enum Range { AllPages, PageNumbers, CurrentPage } range = AllPages;
    int fromPage = 0;
    int toPage = 0;
};

class PrintSystem {
public:
    virtual ~PrintSystem() = default;
    virtual bool IsQueue(const std::string& name) = 0;
    // The desktop's default queue; empty when there is none.
    virtual std::string DefaultQueue() = 0;
    // Hands a finished PDF file to `queue` as the job `title`.
    virtual bool Submit(const std::string& queue, const std::string& file, const std::string& title, int copies) = 0;
    // The print dialog; false when the user cancels.
    virtual bool AskPrint(PrintRequest& request) = 0;
    // The print dialog choosing only the printer and its paper; false when the user cancels.
    virtual bool AskSetup(PrintRequest& request) = 0;
};

// The module's print system, loaded once for the process; NULL, said once on the error output,
// when the module can't be loaded.
PrintSystem* LoadPrintSystem();

// The module's factory: one object for the process, owned by the module.
extern "C" PrintSystem* VantrelPrintSystem();
