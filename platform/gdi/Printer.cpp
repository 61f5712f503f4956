/*
 * Printer DCs that render each page into a white RGB32 image at the DC's resolution. Each page is
 * written as a page of a PDF, with an unpainted layer of the text drawn on it. Calls go CreateDC,
 * StartDoc, then StartPage and EndPage for each page, then EndDoc or AbortDoc; between StartPage
 * and EndPage the page image is the DC's drawing target. The PDF goes to the chosen file for the
 * built-in printer, or to a temporary file for a queue, which is handed to the print system only
 * when EndDoc finishes it.
 */
#include "platform/gdi/Printer.h"

#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiState.h"
#include "platform/gdi/PrintSystem.h"

#include <QDir>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTemporaryFile>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace gdi {

// The state of one text drawing call on the page, replayed by DrawTextLayer over the page's
// picture.
struct PrintedText {
    QTransform transform;
    QPointF origin;
    QFont font;
    QString text;
};

// A job is written as PDF: into the chosen file for the built-in printer, into a temporary
// file handed to the queue at its end otherwise, so that a cancelled job sends nothing.
struct PrintJob {
    // The printer settings: the defaults overlaid by any DEVMODE given to CreateDC. Its copies
    // count goes to the queue.
    DEVMODE mode{};
    QString output;
    QString queue;
    QString title;
    ABORTPROC abort = nullptr;
    // Declared in this order so the painter and the writer, which use the file, are destroyed
    // before it.
    std::unique_ptr<QFileDevice> file;
    std::unique_ptr<QPdfWriter> writer;
    std::unique_ptr<QPainter> painter;
    // The current page's pixels while a page is open; a null image otherwise.
    QImage page;
    std::vector<PrintedText> texts;
    int pages = 0;
};

void NotePrintedText(Dc& dc, const QTransform& transform, QPointF origin, const QFont& font, const QString& text)
{
    // Only text drawn while the job's page is the target is noted, and text made only of white
    // space is skipped.
    if (dc.printer && dc.target == &dc.printer->page && !text.trimmed().isEmpty())
        // A copy of the characters themselves: the text drawn may be a view of the caller's buffer.
        dc.printer->texts.push_back({transform, origin, font, QString(text.constData(), text.size())});
}

}  // namespace gdi

using namespace gdi;

namespace {

// A pen without colour: the text is in the file but adds nothing to the page's picture.
void DrawTextLayer(QPainter& painter, const std::vector<PrintedText>& texts)
{
    for (const PrintedText& text : texts) {
        // save and restore keep each text's transform and font from reaching the next text or the
        // next page's image.
        painter.save();
        painter.setTransform(text.transform);
        painter.setFont(text.font);
        painter.setPen(QColor(0, 0, 0, 0));
        painter.drawText(text.origin, text.text);
        painter.restore();
    }
}

Dc* PrinterDc(HDC hdc)
{
    Dc* dc = LookupDc(hdc);
    return dc && dc->kind == DcKind::Printer && dc->printer ? dc : nullptr;
}

QSizeF PaperMillimetres(const DEVMODE& m)
{
    // A4 unless the settings say otherwise. An explicit width and length, in tenths of a
    // millimetre, replace the paper size when both are set and positive (2159 by 2794 is 215.9 by
    // 279.4). Landscape swaps the sides.
    QSizeF mm(210, 297);
    if ((m.dmFields & DM_PAPERSIZE) && m.dmPaperSize == DMPAPER_LETTER)
        mm = QSizeF(215.9, 279.4);
    if ((m.dmFields & DM_PAPERWIDTH) && (m.dmFields & DM_PAPERLENGTH) && m.dmPaperWidth > 0 && m.dmPaperLength > 0)
        mm = QSizeF(m.dmPaperWidth / 10.0, m.dmPaperLength / 10.0);
    if ((m.dmFields & DM_ORIENTATION) && m.dmOrientation == DMORIENT_LANDSCAPE)
        mm.transpose();
    return mm;
}

bool IsPrintQueue(const char* name)
{
    EnsureGuiApplication();
    PrintSystem* system = LoadPrintSystem();
    return system && system->IsQueue(name);
}

std::unique_ptr<QFileDevice> OpenJobFile(const PrintJob& job, const QString& output)
{
    // The built-in printer's file goes through QSaveFile, so an existing file is replaced only at
    // commit. A queue's job goes to a QTemporaryFile, which is removed when it is destroyed.
    std::unique_ptr<QFileDevice> file;
    if (job.queue.isEmpty())
        file = std::make_unique<QSaveFile>(output);
    else
        file = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/print-XXXXXX.pdf"));
    if (!file->open(QIODevice::WriteOnly))
        return nullptr;
    return file;
}

// Ends the PDF; the file is kept or sent only when the job finished.
bool CloseJob(PrintJob& job, bool finished)
{
    // Ending the painter finishes the PDF; with no painter, because no page was ended, there is
    // nothing to end.
    bool ok = !job.painter || job.painter->end();
    job.painter.reset();
    job.writer.reset();
    if (!job.file)
        return ok;
    // For the output file, an unfinished job cancels writing, so commit fails and the file that
    // was there is left as it was.
    if (auto* saved = dynamic_cast<QSaveFile*>(job.file.get())) {
        if (!finished)
            saved->cancelWriting();
        ok = saved->commit() && ok;
    } else if (finished && ok) {
        // The temporary file is flushed so the queue reads the whole PDF. It is removed at the
        // reset below, after Submit has returned.
        ok = job.file->flush();
        PrintSystem* system = LoadPrintSystem();
        ok = ok && system
             && system->Submit(job.queue.toLocal8Bit().toStdString(), job.file->fileName().toLocal8Bit().toStdString(),
                               job.title.toUtf8().toStdString(), job.mode.dmCopies);
    }
    job.file.reset();
    // A cancelled job counts as closed whatever failed.
    return finished ? ok : true;
}

}  // namespace

std::string DefaultPrinterName()
{
    EnsureGuiApplication();
    PrintSystem* system = LoadPrintSystem();
    const std::string name = system ? system->DefaultQueue() : std::string();
    // Without a print system or a default queue, the built-in PDF printer is the default.
    return name.empty() ? std::string(kPdfPrinterName) : name;
}

void GetDefaultDevMode(DEVMODE* m)
{
    if (!m)
        return;
    *m = DEVMODE{};
    // The struct was zeroed above, so copying at most CCHDEVICENAME - 1 characters leaves the name
    // terminated.
    std::strncpy(m->dmDeviceName, kPdfPrinterName, CCHDEVICENAME - 1);
    m->dmSize = sizeof(DEVMODE);
    m->dmSpecVersion = 0x401;
    m->dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_PRINTQUALITY | DM_YRESOLUTION;
    m->dmOrientation = DMORIENT_PORTRAIT;
    m->dmPaperSize = DMPAPER_A4;
    m->dmCopies = 1;
    m->dmPrintQuality = 300;
    m->dmYResolution = 300;
}

BOOL CDC::CreateDC(LPCTSTR, LPCTSTR device, LPCTSTR output, const void* initData)
{
    if (device && std::strcmp(device, "DISPLAY") == 0)
        return Attach(::GetDC(nullptr));
    // A null device or the built-in printer's name writes a file; any other name must be one of
    // the print system's queues.
    const bool queue = device && std::strcmp(device, kPdfPrinterName) != 0;
    if (queue && !IsPrintQueue(device))
        return FALSE;
    auto job = std::make_shared<PrintJob>();
    if (queue)
        job->queue = QString::fromLocal8Bit(device);
    GetDefaultDevMode(&job->mode);
    if (initData) {
        const auto* given = static_cast<const DEVMODE*>(initData);
        // Only the size the given DEVMODE claims is copied over the defaults, so a shorter one
        // keeps the defaults for the fields past it. A size of 0 is read as a whole DEVMODE.
        std::memcpy(&job->mode, given, std::min<size_t>(sizeof(DEVMODE), given->dmSize ? given->dmSize : sizeof(DEVMODE)));
        job->mode.dmSize = sizeof(DEVMODE);
    }
    if (output)
        job->output = QString::fromLocal8Bit(output);
    auto dc = std::make_unique<Dc>();
    dc->kind = DcKind::Printer;
    int dpiX = job->mode.dmPrintQuality > 0 ? job->mode.dmPrintQuality : 300;
    int dpiY = job->mode.dmYResolution > 0 ? job->mode.dmYResolution : dpiX;
    // The print quality gives the x resolution, and y falls back to it. Both are held to 72
    // through 1200 dpi, which bounds the size of the page image.
    dpiX = std::clamp(dpiX, 72, 1200);
    dpiY = std::clamp(dpiY, 72, 1200);
    QSizeF mm = PaperMillimetres(job->mode);
    dc->dpiX = dpiX;
    dc->dpiY = dpiY;
    // The page in pixels: A4 at 300 dpi is 210 * 300 / 25.4 = 2480 by 297 * 300 / 25.4 = 3507,
    // truncated.
    dc->width = int(mm.width() * dpiX / 25.4);
    dc->height = int(mm.height() * dpiY / 25.4);
    dc->printer = job;
    return Attach(RegisterDc(std::move(dc)));
}

int StartDoc(HDC hdc, const DOCINFO* info)
{
    Dc* dc = PrinterDc(hdc);
    // A document whose writer already exists can't be started again.
    if (!dc || dc->printer->writer)
        return SP_ERROR;
    PrintJob& job = *dc->printer;
    // The output comes from the DOCINFO first, then from CreateDC, and last from the title: a
    // document "Report" with neither is written to "Report.pdf".
    QString file = info && info->lpszOutput ? QString::fromLocal8Bit(info->lpszOutput) : job.output;
    job.title = info && info->lpszDocName ? QString::fromLocal8Bit(info->lpszDocName) : QStringLiteral("Document");
    if (file.isEmpty())
        file = job.title + QStringLiteral(".pdf");
    EnsureGuiApplication();
    job.file = OpenJobFile(job, file);
    if (!job.file)
        return SP_ERROR;
    job.writer = std::make_unique<QPdfWriter>(job.file.get());
    // The writer's resolution is the DC's x resolution and its margins are zero, so the page image
    // drawn at (0, 0) with the DC's size fills the sheet.
    job.writer->setResolution(dc->dpiX);
    job.writer->setPageSize(QPageSize(PaperMillimetres(job.mode), QPageSize::Millimeter));
    job.writer->setPageMargins(QMarginsF(0, 0, 0, 0));
    job.writer->setTitle(job.title);
    job.pages = 0;
    return 1;
}

int StartPage(HDC hdc)
{
    Dc* dc = PrinterDc(hdc);
    // A page needs a started document and no page already open.
    if (!dc || !dc->printer->writer || dc->target)
        return SP_ERROR;
    PrintJob& job = *dc->printer;
    job.page = QImage(dc->width, dc->height, QImage::Format_RGB32);
    if (job.page.isNull())
        return SP_ERROR;
    job.page.fill(qRgb(255, 255, 255));
    job.texts.clear();
    dc->target = &job.page;
    return 1;
}

int EndPage(HDC hdc)
{
    Dc* dc = PrinterDc(hdc);
    if (!dc || !dc->target)
        return SP_ERROR;
    PrintJob& job = *dc->printer;
    // QPainter::begin on the writer opens its first page; every later page needs newPage.
    if (!job.painter) {
        job.painter = std::make_unique<QPainter>();
        if (!job.painter->begin(job.writer.get()))
            return SP_ERROR;
    } else if (!job.writer->newPage()) {
        return SP_ERROR;
    }
    // The page image goes first and the text layer over it.
    job.painter->drawImage(QRectF(0, 0, dc->width, dc->height), job.page);
    DrawTextLayer(*job.painter, job.texts);
    job.texts.clear();
    ++job.pages;
    dc->target = nullptr;
    job.page = QImage();
    // The abort procedure is asked after the page is written. SP_APPABORT leaves the job open and
    // the page counted.
    if (job.abort && !job.abort(hdc, 0))
        return SP_APPABORT;
    return 1;
}

int EndDoc(HDC hdc)
{
    Dc* dc = PrinterDc(hdc);
    if (!dc || !dc->printer->writer)
        return SP_ERROR;
    // A page still open is written before the document ends; that call's own result is not
    // checked.
    if (dc->target)
        EndPage(hdc);
    return CloseJob(*dc->printer, true) ? 1 : SP_ERROR;
}

int AbortDoc(HDC hdc)
{
    Dc* dc = PrinterDc(hdc);
    if (!dc)
        return SP_ERROR;
    // The open page, if any, is dropped unwritten. CloseJob then discards the output file, or
    // sends nothing to the queue.
    dc->target = nullptr;
    CloseJob(*dc->printer, false);
    return 1;
}

int SetAbortProc(HDC hdc, ABORTPROC proc)
{
    Dc* dc = PrinterDc(hdc);
    if (!dc)
        return SP_ERROR;
    // Kept on the job and asked after each page in EndPage.
    dc->printer->abort = proc;
    return 1;
}

int CDC::StartDoc(LPCTSTR docName)
{
    // No output name is given in the DOCINFO, so the one given to CreateDC, or else the document
    // name, decides the file.
    DOCINFO info{sizeof(DOCINFO), docName, nullptr, nullptr, 0};
    return ::StartDoc(m_hDC, &info);
}
int CDC::StartPage() { return ::StartPage(m_hDC); }
int CDC::EndPage() { return ::EndPage(m_hDC); }
int CDC::EndDoc() { return ::EndDoc(m_hDC); }
int CDC::AbortDoc() { return ::AbortDoc(m_hDC); }
