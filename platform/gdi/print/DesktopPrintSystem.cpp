// The print system of the desktop: its queues through the print support, jobs through cups.
#include "platform/gdi/PrintSystem.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTabWidget>

#include <cups/cups.h>

#include <algorithm>
#include <vector>

namespace {

std::string fromQt(const QString& text) { return text.toLocal8Bit().toStdString(); }

// Hides a control of a desktop dialog each time the dialog shows it.
class StaysHidden : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            static_cast<QWidget*>(watched)->hide();
        return false;
    }
};

void hideAlways(const std::vector<QWidget*>& controls, StaysHidden& hidden)
{
    for (QWidget* control : controls)
        if (control) {
            control->hide();
            control->installEventFilter(&hidden);
        }
}

// What the desktop's dialog offers first: the built-in printer writes the file, a queue prints;
// both on the request's paper.
void offerPrinter(QPrinter& printer, const PrintRequest& request)
{
    if (request.toFile) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(request.output));
    } else {
        printer.setPrinterName(QString::fromLocal8Bit(request.printer.c_str()));
    }
    printer.setPageLayout(request.layout);
}

void takePrinter(const QPrinter& printer, PrintRequest& request)
{
    request.toFile = printer.outputFormat() == QPrinter::PdfFormat;
    request.printer = request.toFile ? std::string() : fromQt(printer.printerName());
    request.output = request.toFile ? printer.outputFileName().toStdString() : std::string();
}

class DesktopPrintSystem : public PrintSystem {
public:
    bool IsQueue(const std::string& name) override
    {
        return !QPrinterInfo::printerInfo(QString::fromLocal8Bit(name.c_str())).isNull();
    }

    std::string DefaultQueue() override { return fromQt(QPrinterInfo::defaultPrinterName()); }

    bool Submit(const std::string& queue, const std::string& file, const std::string& title, int copies) override
    {
        cups_option_t* options = nullptr;
        const int count = cupsAddOption("copies", std::to_string(std::max(1, copies)).c_str(), 0, &options);
        const bool sent = cupsPrintFile(queue.c_str(), file.c_str(), title.c_str(), count, options) > 0;
        cupsFreeOptions(count, options);
        return sent;
    }

    bool AskPrint(PrintRequest& request) override
    {
        QPrinter printer(QPrinter::HighResolution);
        offerPrinter(printer, request);
        printer.setCopyCount(request.copies);
        QPrintDialog dialog(&printer);
        dialog.setMinMax(request.minPage, request.maxPage);
        QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintToFile;
        if (request.offerPageNumbers)
            options |= QAbstractPrintDialog::PrintPageRange;
        if (request.offerCurrentPage)
            options |= QAbstractPrintDialog::PrintCurrentPage;
        dialog.setOptions(options);
        // A job carries the printer, one range of pages in one order and the copies, on the
        // printer's paper set-up: lists of pages, odd or even pages, the reversed order, the
        // printer's properties and its options are not offered, also when another printer is
        // chosen.
        StaysHidden hidden;
        std::vector<QWidget*> unoffered;
        for (const char* name :
             {"pagesRadioButton", "pagesLineEdit", "pageSetLabel", "pageSetCombo", "reverse", "properties"})
            unoffered.push_back(dialog.findChild<QWidget*>(name));
        hideAlways(unoffered, hidden);
        if (auto* tabs = dialog.findChild<QTabWidget*>("tabs"))
            if (auto* optionsTab = dialog.findChild<QWidget*>("optionsTab"))
                tabs->removeTab(tabs->indexOf(optionsTab));
        if (dialog.exec() != QDialog::Accepted)
            return false;
        if (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty())
            return false;
        takePrinter(printer, request);
        switch (printer.printRange()) {
        case QPrinter::PageRange: request.range = PrintRequest::PageNumbers; break;
        case QPrinter::CurrentPage: request.range = PrintRequest::CurrentPage; break;
        default: request.range = PrintRequest::AllPages; break;
        }
        request.fromPage = printer.fromPage();
        request.toPage = printer.toPage();
        request.copies = std::max(1, printer.copyCount());
        return true;
    }

    bool AskSetup(PrintRequest& request) override
    {
        QPrinter printer(QPrinter::HighResolution);
        offerPrinter(printer, request);
        QPrintDialog dialog(&printer);
        dialog.setWindowTitle(QStringLiteral("Print Setup"));
        dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
        // Copies, pages and the job's options belong to printing, not to its set-up.
        StaysHidden hidden;
        std::vector<QWidget*> printing;
        for (const char* name : {"QPrintSettingsOutput", "preview"})
            printing.push_back(dialog.findChild<QWidget*>(name));
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->text().contains(QStringLiteral("Options")))
                printing.push_back(button);
        hideAlways(printing, hidden);
        if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
            if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
                ok->setText(QStringLiteral("OK"));
        if (dialog.exec() != QDialog::Accepted)
            return false;
        takePrinter(printer, request);
        request.layout = printer.pageLayout();
        return true;
    }
};

}  // namespace

extern "C" PrintSystem* VantrelPrintSystem()
{
    static DesktopPrintSystem system;
    return &system;
}
