/*
 * Provides the file, colour, font, print and page setup dialogs over Qt's and the desktop's
 * dialogs, each of which can instead be answered from queued test answers. Each DoModal first
 * takes any queued answer of its own kind, in the order queued, and shows a real dialog only when
 * none is waiting and the user can be asked; the page setup dialog never shows one. Extra buttons
 * added to a dialog close it and send their id through OnCmdMsg, and a press on one outranks the
 * dialog's own answer. Print Setup and the print dialogs share one last choice of printer, output
 * file and paper, kept for the program's run.
 */
#include "platform/ui/CommonDialogs.h"

#include "platform/gdi/Dc.h"
#include "platform/gdi/PrintSystem.h"
#include "platform/ui/DesktopFileDialog.h"
#include "platform/ui/FileDialogFolder.h"
#include "platform/ui/FileFilter.h"
#include "platform/ui/FontColourChoice.h"
#include "platform/ui/LanguageTexts.h"
#include "platform/ui/TestHook.h"
#include "platform/ui/TestScript.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowTable.h"

#include <QColorDialog>
#include <QComboBox>
#include <QPageLayout>
#include <QPageSize>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QFontDialog>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <strings.h>
#include <utility>
#include <vector>
#include <sys/stat.h>

IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)
IMPLEMENT_DYNAMIC(CFileDialog, CCommonDialog)
IMPLEMENT_DYNAMIC(CColorDialog, CCommonDialog)
IMPLEMENT_DYNAMIC(CFontDialog, CCommonDialog)
IMPLEMENT_DYNAMIC(CPrintDialog, CCommonDialog)
IMPLEMENT_DYNAMIC(CPageSetupDialog, CCommonDialog)

namespace {

// A queued press of an extra button; only the colour and font dialogs take it, through
// TakeScriptedButton, before any other answer.
struct ButtonAnswer {
    UINT id;
};
// whileOpen runs before the answer is applied, so a test can act as if the dialog were showing.
struct ColorAnswer {
    bool ok;
    COLORREF colour;
    std::function<void()> whileOpen;
};
// Each queued apply is pressed, in order, before the font dialog's answer, and only when the
// dialog has CF_APPLY.
struct FontApply {
    LOGFONT font;
};
struct FontAnswer {
    bool ok;
    LOGFONT font;
    COLORREF colour;
};
// A from below zero asks for the current page; a from or to above zero asks for page numbers; both
// zero ask for all pages. An empty printer picks the built-in PDF printer.
struct PrintAnswer {
    bool ok;
    int from, to, copies;
    std::string output, printer;
    bool asOffered;  // OK on the printer the dialog offers
};
// An empty printer picks the built-in PDF printer; paper is looked up through QPageSize::id.
struct PrintSetupAnswer {
    bool ok;
    std::string printer;
    int paper;  // DMPAPER_*
    bool landscape;
};
struct PageAnswer {
    bool ok;
    RECT margins;
};

// One static queue per answer type, so every dialog of a kind shares it for the whole run.
template <class T>
std::deque<T>& answers()
{
    static std::deque<T> queue;
    return queue;
}

// Pops the oldest answer; on an empty queue it returns false and leaves answer as it was.
template <class T>
bool takeAnswer(T& answer)
{
    auto& queue = answers<T>();
    if (queue.empty())
        return false;
    answer = queue.front();
    queue.pop_front();
    return true;
}

// Both directions are Latin-1, so characters it cannot hold do not survive the round trip.
QString toQt(const std::string& text) { return QString::fromLatin1(text.c_str()); }
std::string fromQt(const QString& text) { return text.toLatin1().toStdString(); }

// Anything stat can see counts, folders included.
bool exists(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

// Only '/' separates: "/a/b.txt" gives "b.txt".
std::string fileNameOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The dot is searched in the name alone, so "/a.d/file" gives "" and "x.tar.gz" gives "gz".
std::string extensionOf(const std::string& path)
{
    std::string name = fileNameOf(path);
    size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? "" : name.substr(dot + 1);
}

// Adds the extra buttons to a desktop dialog's button row; a press rejects the dialog and
// leaves the button's id in pressed.
void addButtons(QDialog& dialog, const std::vector<CCommonDialog::ExtraButton>& buttons, UINT& pressed)
{
    // A dialog without a button row shows none of the extra buttons.
    auto* row = dialog.findChild<QDialogButtonBox*>();
    if (!row)
        return;
    for (const CCommonDialog::ExtraButton& extra : buttons) {
        QPushButton* button = row->addButton(toQt(Parlex_ShownText(extra.text)), QDialogButtonBox::ResetRole);
        // The lambda holds references to the dialog and to pressed, both the caller's locals,
        // which outlive exec.
        QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, &pressed, id = extra.id] {
            pressed = id;
            dialog.reject();
        });
    }
}

// Falls back to 96 when there is no screen DC or it reports no positive value.
int screenPixelsPerInch()
{
    HDC dc = ::GetDC(nullptr);
    int dpi = dc ? ::GetDeviceCaps(dc, LOGPIXELSY) : 96;
    if (dc)
        ::ReleaseDC(nullptr, dc);
    return dpi > 0 ? dpi : 96;
}

// The desktop dialog's font over the fields of base it has no word for.
LOGFONT logFontOf(const QFont& chosen, const LOGFONT& base)
{
    LOGFONT font = base;
    strncpy(font.lfFaceName, chosen.family().toLatin1().constData(), LF_FACESIZE - 1);
    font.lfFaceName[LF_FACESIZE - 1] = 0;
    // A negative height is the character height in GDI terms: 12 points at 96 dpi gives MulDiv(12,
    // 96, 72) = 16, so -16.
    font.lfHeight = -MulDiv(chosen.pointSize(), screenPixelsPerInch(), 72);
    // Weights other than bold collapse to normal.
    font.lfWeight = chosen.bold() ? FW_BOLD : FW_NORMAL;
    font.lfItalic = chosen.italic();
    font.lfUnderline = chosen.underline();
    font.lfStrikeOut = chosen.strikeOut();
    return font;
}

} // namespace

namespace UiTestHook {
// Each hook queues one answer for the next DoModal of its kind.
void QueueCommonDialogButton(UINT id) { answers<ButtonAnswer>().push_back({id}); }
void QueueFontDialogApply(const LOGFONT& font) { answers<FontApply>().push_back({font}); }
void QueueColorDialogAnswer(bool ok, COLORREF colour, std::function<void()> whileOpen)
{
    answers<ColorAnswer>().push_back({ok, colour, std::move(whileOpen)});
}
void QueueFontDialogAnswer(bool ok, const LOGFONT& font, COLORREF colour)
{
    answers<FontAnswer>().push_back({ok, font, colour});
}
void QueuePrintDialogAnswer(bool ok, int fromPage, int toPage, int copies, const std::string& output,
                            const std::string& printer)
{
    // asOffered is false, so the printer and output given here replace the offered ones.
    answers<PrintAnswer>().push_back({ok, fromPage, toPage, copies, output, printer, false});
}
// Pages 0 and 0 map to all pages, with one copy and the printer the dialog would offer.
void QueuePrintDialogOk() { answers<PrintAnswer>().push_back({true, 0, 0, 1, "", "", true}); }
void QueuePrintSetupAnswer(bool ok, const std::string& printer, int paper, bool landscape)
{
    answers<PrintSetupAnswer>().push_back({ok, printer, paper, landscape});
}
void QueuePageSetupAnswer(bool ok, RECT margins) { answers<PageAnswer>().push_back({ok, margins}); }
} // namespace UiTestHook

// The constructor points m_ofn into this object's own buffers m_file, m_filter and m_defExt. The
// name is copied to at most MAX_PATH - 1 characters so the zeroed buffer stays terminated. A
// filter of one character or none leaves lpstrFilter null.
CFileDialog::CFileDialog(BOOL openFileDialog, LPCTSTR defaultExt, LPCTSTR fileName, DWORD flags, LPCTSTR filter,
                         CWnd* parent)
    : CCommonDialog(parent), m_bOpenFileDialog(openFileDialog), m_filter(FileFilter::Pairs(filter)),
      m_defExt(defaultExt ? defaultExt : ""), m_file(MAX_PATH, '\0')
{
    if (fileName)
        strncpy(m_file.data(), fileName, m_file.size() - 1);
    m_ofn.lStructSize = sizeof m_ofn;
    m_ofn.lpstrFilter = m_filter.size() > 1 ? m_filter.data() : nullptr;
    m_ofn.nFilterIndex = 1;
    m_ofn.lpstrFile = m_file.data();
    m_ofn.nMaxFile = static_cast<DWORD>(m_file.size());
    m_ofn.Flags = flags | OFN_EXPLORER;
    m_ofn.lpstrDefExt = m_defExt.empty() ? nullptr : m_defExt.c_str();
}

// accept returns the negation of this, so a nonzero result makes DoModal ask again.
BOOL CFileDialog::OnFileNameOK() { return FALSE; }
void CFileDialog::OnTypeChange() {}

// Walks the filter's description and pattern pairs counting from 1, an index of 0 counting as 1:
// "Text\0*.txt\0All\0*.*\0\0" with index 2 gives "*.*". An index past the last pair gives an empty
// string.
CString CFileDialog::GetFilterPatterns() const
{
    const char* p = m_ofn.lpstrFilter;
    for (DWORD index = 1; p && *p; ++index) {
        const char* patterns = p + strlen(p) + 1;
        if (index == std::max<DWORD>(1, m_ofn.nFilterIndex))
            return patterns;
        p = patterns + strlen(patterns) + 1;
    }
    return CString();
}

bool CFileDialog::ask(std::vector<std::string>& names)
{
    DesktopFileRequest request;
    request.open = m_bOpenFileDialog;
    request.multiple = (m_ofn.Flags & OFN_ALLOWMULTISELECT) != 0;
    request.title = m_ofn.lpstrTitle ? toQt(m_ofn.lpstrTitle) : QString();
    request.start = toQt(FileDialogFolder::StartOf(m_ofn.lpstrInitialDir, m_ofn.lpstrFile));
    request.filter = FileFilter::Desktop(m_ofn.lpstrFilter);
    request.selectedFilter = FileFilter::DesktopEntry(m_ofn.lpstrFilter, std::max<DWORD>(1, m_ofn.nFilterIndex));
    NoteScriptedFileDialog(request);
    PictureScriptedFileDialog(request);
    // With live set, the queued file answer is left alone and the desktop dialog shows even where
    // CanAskUser says no.
    const bool live = UiTestHook::TakeLiveFileDialog();
    std::string answer;
    if (!live && UiTestHook::TakeFileDialogAnswer(answer)) {
        // The queued answer holds newline-separated names and skips empty ones: "a\n\nb" gives "a"
        // and "b", since the last find returns npos and end becomes the size.
        for (size_t start = 0; start < answer.size();) {
            size_t end = std::min(answer.find('\n', start), answer.size());
            if (end > start)
                names.push_back(answer.substr(start, end - start));
            start = end + 1;
        }
        return !names.empty();
    }
    if (!live && !ui::CanAskUser())
        return false;
    QString chosenFilter;
    for (const QString& name : AskDesktopForFiles(request, &chosenFilter))
        if (!name.isEmpty())
            names.push_back(fromQt(name));
    // The desktop's chosen filter maps back to a 1-based index; 0 leaves nFilterIndex as it was.
    if (DWORD index = FileFilter::IndexOfDesktopEntry(m_ofn.lpstrFilter, chosenFilter))
        m_ofn.nFilterIndex = index;
    UiTestScript::NoteEvent("file dialog chose type " + std::to_string(m_ofn.nFilterIndex));
    return !names.empty();
}

// A name without an extension gets the default one; another extension, compared ignoring case,
// sets OFN_EXTENSIONDIFFERENT. A missing file to open or a refused overwrite returns false, and
// DoModal then asks again.
bool CFileDialog::accept(const std::vector<std::string>& chosen)
{
    std::vector<std::string> names = chosen;
    for (std::string& name : names) {
        std::string ext = extensionOf(name);
        if (ext.empty() && !m_defExt.empty())
            name += "." + m_defExt;
        else if (!m_defExt.empty() && strcasecmp(ext.c_str(), m_defExt.c_str()) != 0)
            m_ofn.Flags |= OFN_EXTENSIONDIFFERENT;
        if (m_bOpenFileDialog && (m_ofn.Flags & OFN_FILEMUSTEXIST) && !exists(name)) {
            AfxMessageBox((name + "\nFile not found.\nCheck the file name and try again.").c_str(), MB_OK | MB_ICONWARNING);
            return false;
        }
        if (!m_bOpenFileDialog && (m_ofn.Flags & OFN_OVERWRITEPROMPT) && exists(name) &&
            AfxMessageBox((name + " already exists.\nDo you want to replace it?").c_str(), MB_YESNO | MB_ICONWARNING) != IDYES)
            return false;
    }
    m_chosen = names;
    // ask returns true only with at least one name, so front has one.
    std::string first = names.front();
    // The folder is remembered for the next dialog only when no initial folder was given.
    if (!m_ofn.lpstrInitialDir || !*m_ofn.lpstrInitialDir)
        FileDialogFolder::Remember(first);
    // The first name is cut to nMaxFile - 1 characters so the buffer stays terminated.
    if (m_ofn.lpstrFile && m_ofn.nMaxFile > 0) {
        size_t n = std::min<size_t>(first.size(), m_ofn.nMaxFile - 1);
        memcpy(m_ofn.lpstrFile, first.data(), n);
        m_ofn.lpstrFile[n] = 0;
    }
    // For "/home/u/a.txt" the offset is 8 and the extension offset 10; a dot before the offset, in
    // a folder name, gives 0.
    size_t slash = first.find_last_of('/');
    m_ofn.nFileOffset = static_cast<WORD>(slash == std::string::npos ? 0 : slash + 1);
    size_t dot = first.find_last_of('.');
    m_ofn.nFileExtension = static_cast<WORD>(dot == std::string::npos || dot < m_ofn.nFileOffset ? 0 : dot + 1);
    return !OnFileNameOK();
}

// Loops until accept takes the names or ask gives none, which is a cancel.
INT_PTR CFileDialog::DoModal()
{
    for (;;) {
        std::vector<std::string> names;
        if (!ask(names))
            return IDCANCEL;
        if (accept(names))
            return IDOK;
    }
}

// Before any choice, the name comes from the buffer, the constructor's initial name.
CString CFileDialog::GetPathName() const
{
    return m_chosen.empty() ? CString(m_ofn.lpstrFile ? m_ofn.lpstrFile : "") : CString(m_chosen.front().c_str());
}
CString CFileDialog::GetFileName() const { return fileNameOf(GetPathName().GetString()).c_str(); }
CString CFileDialog::GetFileExt() const { return extensionOf(GetPathName().GetString()).c_str(); }

// "a.tar.gz" gives "a.tar"; without a dot, npos keeps the whole name.
CString CFileDialog::GetFileTitle() const
{
    std::string name = fileNameOf(GetPathName().GetString());
    size_t dot = name.find_last_of('.');
    return name.substr(0, dot).c_str();
}

// "/a.txt" has its slash at 0 and gives an empty folder.
CString CFileDialog::GetFolderPath() const
{
    std::string path = GetPathName().GetString();
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? CString() : CString(path.substr(0, slash).c_str());
}

// A POSITION here is the 1-based index of the next name in m_chosen; null ends the walk.
POSITION CFileDialog::GetStartPosition() const
{
    return m_chosen.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<uintptr_t>(1));
}

// With two names, position 1 returns the first and moves to 2; position 2 returns the second and
// becomes null.
CString CFileDialog::GetNextPathName(POSITION& pos) const
{
    auto index = reinterpret_cast<uintptr_t>(pos);
    if (index == 0 || index > m_chosen.size()) {
        pos = nullptr;
        return CString();
    }
    pos = index < m_chosen.size() ? reinterpret_cast<POSITION>(index + 1) : nullptr;
    return m_chosen[index - 1].c_str();
}

// One table of 16 custom colours, white at first, shared by every colour dialog for the run;
// DoModal writes the desktop dialog's custom colours back into it.
COLORREF* CColorDialog::GetSavedCustomColors()
{
    static COLORREF custom[16] = {RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                  RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                  RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                  RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255)};
    return custom;
}

CColorDialog::CColorDialog(COLORREF initial, DWORD flags, CWnd* parent) : CCommonDialog(parent)
{
    m_cc.lStructSize = sizeof m_cc;
    m_cc.rgbResult = initial;
    m_cc.lpCustColors = GetSavedCustomColors();
    // CC_RGBINIT is set only for a nonzero initial colour, so black does not set it.
    m_cc.Flags = flags | (initial ? CC_RGBINIT : 0);
}

void CCommonDialog::AddExtraButton(UINT id, LPCTSTR text)
{
    // A null text becomes an empty one.
    m_extraButtons.push_back({id, text ? text : ""});
}

// The modal result starts as IDCANCEL, so a handler that does not end the dialog leaves it
// cancelled. It always returns true so it can end a && chain.
bool CCommonDialog::PressExtraButton(UINT id, INT_PTR& result)
{
    m_nModalResult = IDCANCEL;
    OnCmdMsg(id, CN_COMMAND, nullptr, nullptr);
    result = m_nModalResult;
    return true;
}

bool CCommonDialog::TakeScriptedButton(INT_PTR& result)
{
    ButtonAnswer answer{};
    return takeAnswer(answer) && PressExtraButton(answer.id, result);
}

// Order: a scripted button press, then a queued answer, then the desktop dialog if the user can be
// asked.
INT_PTR CColorDialog::DoModal()
{
    INT_PTR pressedResult = 0;
    if (TakeScriptedButton(pressedResult))
        return pressedResult;
    ColorAnswer answer{};
    if (takeAnswer(answer)) {
        if (answer.whileOpen)
            answer.whileOpen();
        if (answer.ok)
            m_cc.rgbResult = answer.colour;
        return answer.ok ? IDOK : IDCANCEL;
    }
    if (!ui::CanAskUser())
        return IDCANCEL;
    // The custom colours go into Qt's shared list before the dialog and come back after it, even
    // on cancel.
    for (int i = 0; i < 16 && m_cc.lpCustColors; ++i)
        QColorDialog::setCustomColor(i, QColor(GetRValue(m_cc.lpCustColors[i]), GetGValue(m_cc.lpCustColors[i]),
                                               GetBValue(m_cc.lpCustColors[i])));
    QColor start(GetRValue(m_cc.rgbResult), GetGValue(m_cc.rgbResult), GetBValue(m_cc.rgbResult));
    QColorDialog dialog(start);
    ui::PrepareNativeDialog(dialog, nullptr);
    UINT pressed = 0;
    addButtons(dialog, m_extraButtons, pressed);
    // An invalid colour marks a cancel.
    QColor chosen = dialog.exec() == QDialog::Accepted ? dialog.selectedColor() : QColor();
    for (int i = 0; i < 16 && m_cc.lpCustColors; ++i) {
        QColor c = QColorDialog::customColor(i);
        m_cc.lpCustColors[i] = RGB(static_cast<BYTE>(c.red()), static_cast<BYTE>(c.green()), static_cast<BYTE>(c.blue()));
    }
    // An extra button's press outranks the chosen colour; the comma operator returns
    // pressedResult.
    if (pressed)
        return PressExtraButton(pressed, pressedResult), pressedResult;
    if (!chosen.isValid())
        return IDCANCEL;
    m_cc.rgbResult = RGB(static_cast<BYTE>(chosen.red()), static_cast<BYTE>(chosen.green()), static_cast<BYTE>(chosen.blue()));
    return IDOK;
}

// The CDC argument is not used.
CFontDialog::CFontDialog(const LOGFONT* initial, DWORD flags, CDC*, CWnd* parent) : CCommonDialog(parent)
{
    if (initial)
        m_lf = *initial;
    m_cf.lStructSize = sizeof m_cf;
    m_cf.lpLogFont = &m_lf;
    m_cf.Flags = flags | (initial ? CF_INITTOLOGFONTSTRUCT : 0);
}

// iPointSize is in tenths of a point: a height of 16 at 96 dpi gives MulDiv(16, 720, 96) = 120, 12
// points. Without CF_EFFECTS the colour is ignored and underline and strikeout are cleared.
void CFontDialog::setChosen(const LOGFONT& font, COLORREF colour)
{
    m_lf = font;
    int height = font.lfHeight < 0 ? -font.lfHeight : font.lfHeight;
    m_cf.iPointSize = MulDiv(height, 720, screenPixelsPerInch());
    if (m_cf.Flags & CF_EFFECTS)
        m_cf.rgbColors = colour;
    else
        m_lf.lfUnderline = m_lf.lfStrikeOut = 0;
}

void CFontDialog::pressApply(const LOGFONT& font, COLORREF colour)
{
    setChosen(font, colour);
    // The chosen font is set before the command so its handler reads the applied font.
    OnCmdMsg(ID_FONT_APPLY, CN_COMMAND, nullptr, nullptr);
    // The desktop dialog's own loop paints none of the program's windows: what the apply
    // changed is painted now, so it shows behind the dialog.
    if (CWnd* main = AfxGetMainWnd(); main && main->m_hWnd)
        main->RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

INT_PTR CFontDialog::DoModal()
{
    // Queued applies run first, each with the current colour, and only for dialogs with CF_APPLY.
    for (FontApply apply{}; (m_cf.Flags & CF_APPLY) && takeAnswer(apply);)
        pressApply(apply.font, m_cf.rgbColors);
    INT_PTR pressedResult = 0;
    if (TakeScriptedButton(pressedResult))
        return pressedResult;
    FontAnswer answer{};
    if (takeAnswer(answer)) {
        if (answer.ok)
            setChosen(answer.font, answer.colour);
        return answer.ok ? IDOK : IDCANCEL;
    }
    // A live dialog needs a display; without one this falls back to the CanAskUser test.
    const bool live = UiTestHook::TakeLiveFontDialog() && ui::HaveDisplay();
    if (!live && !ui::CanAskUser())
        return IDCANCEL;
    QFont start(QString::fromLatin1(m_lf.lfFaceName));
    // A height of 0 keeps Qt's default size; -16 at 96 dpi gives 12.0 points.
    if (m_lf.lfHeight)
        start.setPointSizeF(std::abs(m_lf.lfHeight) * 72.0 / screenPixelsPerInch());
    // Semibold and heavier show as bold.
    start.setBold(m_lf.lfWeight >= FW_SEMIBOLD);
    start.setItalic(m_lf.lfItalic);
    // Qt's own dialog, whatever the desktop offers: the buttons and the colour go into it.
    QFontDialog dialog(start);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    ui::PrepareNativeDialog(dialog, nullptr);
    UINT pressed = 0;
    addButtons(dialog, m_extraButtons, pressed);
    // Without CF_EFFECTS the effects are hidden and the colour stays m_cf.rgbColors.
    const QComboBox* colours = nullptr;
    if (m_cf.Flags & CF_EFFECTS)
        colours = FontColourChoice::Add(dialog, m_cf.rgbColors);
    else
        FontColourChoice::HideEffects(dialog);
    const auto shownColour = [this, &colours] { return colours ? FontColourChoice::Chosen(*colours) : m_cf.rgbColors; };
    // The Apply lambda holds shownColour and the dialog by reference; both live until exec
    // returns.
    if (auto* row = dialog.findChild<QDialogButtonBox*>(); row && (m_cf.Flags & CF_APPLY))
        QObject::connect(row->addButton(QDialogButtonBox::Apply), &QPushButton::clicked, &dialog,
                         [this, &dialog, &shownColour] { pressApply(logFontOf(dialog.currentFont(), m_lf), shownColour()); });
    bool ok = dialog.exec() == QDialog::Accepted;
    // An extra button's press outranks OK.
    if (pressed)
        return PressExtraButton(pressed, pressedResult), pressedResult;
    if (!ok)
        return IDCANCEL;
    setChosen(logFontOf(dialog.selectedFont(), m_lf), shownColour());
    return IDOK;
}

namespace {

// The printer (and file) and the paper chosen last, in Print Setup or a print dialog: every
// print dialog and preview starts from them, as long as the program runs.
struct PrinterChoice {
    // An empty printer means the desktop's default printer. paperChosen turns true only once a
    // Print Setup is confirmed.
    std::string printer, output;
    DEVMODE mode{};
    bool paperChosen = false;
};

PrinterChoice& lastChoice()
{
    static PrinterChoice choice;
    return choice;
}

// Landscape only when the record marks its orientation field as set.
QPageLayout::Orientation orientationOf(const DEVMODE& mode)
{
    return (mode.dmFields & DM_ORIENTATION) && mode.dmOrientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape
                                                                                         : QPageLayout::Portrait;
}

// An explicit width and length in tenths of a millimetre win: 2100 by 2970 gives 210 by 297 mm.
// Otherwise the paper number is used, and an unknown one gives A4.
QPageSize pageSizeOf(const DEVMODE& mode)
{
    if ((mode.dmFields & DM_PAPERWIDTH) && (mode.dmFields & DM_PAPERLENGTH) && mode.dmPaperWidth > 0 &&
        mode.dmPaperLength > 0)
        return QPageSize(QSizeF(mode.dmPaperWidth / 10.0, mode.dmPaperLength / 10.0), QPageSize::Millimeter);
    const QPageSize::PageSizeId id = QPageSize::id(mode.dmPaperSize);
    return QPageSize(id == QPageSize::Custom ? QPageSize::A4 : id);
}

// The paper goes into the record both by its number and by its size, so any paper prints true.
void setPaper(DEVMODE& mode, const QPageSize& size, QPageLayout::Orientation orientation)
{
    const QSizeF mm = size.size(QPageSize::Millimeter);
    mode.dmPaperSize = static_cast<SHORT>(size.windowsId());
    mode.dmPaperWidth = static_cast<SHORT>(std::lround(mm.width() * 10));
    mode.dmPaperLength = static_cast<SHORT>(std::lround(mm.height() * 10));
    mode.dmOrientation = orientation == QPageLayout::Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    mode.dmFields |= DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH | DM_ORIENTATION;
}

// Starts from the default record, replaced whole by the last confirmed setup's.
void lastPaper(DEVMODE& mode)
{
    GetDefaultDevMode(&mode);
    if (lastChoice().paperChosen)
        mode = lastChoice().mode;
}

} // namespace

CPrintDialog::CPrintDialog(BOOL printSetupOnly, DWORD flags, CWnd* parent) : CCommonDialog(parent)
{
    m_pd.lStructSize = sizeof m_pd;
    m_pd.Flags = flags | (printSetupOnly ? PD_PRINTSETUP : 0);
    // The range runs from 1 to 0xFFFF, with one copy.
    m_pd.nMinPage = m_pd.nFromPage = 1;
    m_pd.nMaxPage = m_pd.nToPage = 0xFFFF;
    m_pd.nCopies = 1;
    lastPaper(m_devMode);
}

BOOL CPrintDialog::GetDefaults()
{
    lastPaper(m_devMode);
    // Clearing the printer lets offerLastChoice fill it.
    m_printer.clear();
    offerLastChoice();
    if (m_pd.Flags & PD_RETURNDC)
        m_pd.hDC = CreatePrinterDC();
    return TRUE;
}

// Leaves a printer already chosen as it is; otherwise takes the last choice, or the default
// printer if none was made.
void CPrintDialog::offerLastChoice()
{
    if (!m_printer.empty())
        return;
    m_printer = lastChoice().printer.empty() ? DefaultPrinterName() : lastChoice().printer;
    m_output = lastChoice().output;
}

// An output file is passed only for the PDF printer, and only when one was chosen. On failure it
// returns null; Detach hands the HDC to the caller.
HDC CPrintDialog::CreatePrinterDC()
{
    CDC dc;
    const CString device = GetDeviceName();
    const char* output = IsPdfPrinter() && !m_output.empty() ? m_output.c_str() : nullptr;
    if (!dc.CreateDC(nullptr, device, output, &m_devMode))
        return nullptr;
    return dc.Detach();
}

// Clears the three range flags before setting one. With pages 1 to 10, from 0 and to 20 give 1 and
// 10; from 5 and to 3 give 5 and 5.
void CPrintDialog::setRange(DWORD rangeFlag, int from, int to)
{
    m_pd.Flags = (m_pd.Flags & ~(PD_PAGENUMS | PD_SELECTION | PD_CURRENTPAGE)) | rangeFlag;
    if (rangeFlag != PD_PAGENUMS)
        return;
    m_pd.nFromPage = static_cast<WORD>(std::clamp<int>(from, m_pd.nMinPage, m_pd.nMaxPage));
    m_pd.nToPage = static_cast<WORD>(std::clamp<int>(to, m_pd.nFromPage, m_pd.nMaxPage));
}

// The desktop's print dialog: its printers are the desktop's queues and, as printing to a
// file, the built-in PDF printer.
bool CPrintDialog::askUser()
{
    // Without a print system, the dialog counts as cancelled.
    PrintSystem* system = LoadPrintSystem();
    if (!system)
        return false;
    PrintRequest request = printRequest();
    request.minPage = m_pd.nMinPage;
    request.maxPage = m_pd.nMaxPage;
    request.copies = m_pd.nCopies;
    request.offerPageNumbers = !(m_pd.Flags & PD_NOPAGENUMS);
    request.offerCurrentPage = !(m_pd.Flags & PD_NOCURRENTPAGE);
    if (!system->AskPrint(request))
        return false;
    takePrintRequest(request);
    switch (request.range) {
    case PrintRequest::PageNumbers: setRange(PD_PAGENUMS, request.fromPage, request.toPage); break;
    case PrintRequest::CurrentPage: setRange(PD_CURRENTPAGE, 0, 0); break;
    case PrintRequest::AllPages: setRange(PD_ALLPAGES, 0, 0); break;
    }
    m_pd.nCopies = static_cast<WORD>(request.copies);
    return true;
}

// Print Setup: the desktop's print dialog choosing only the printer and, behind its
// Properties, the paper.
bool CPrintDialog::askUserForSetup()
{
    PrintSystem* system = LoadPrintSystem();
    PrintRequest request = printRequest();
    if (!system || !system->AskSetup(request))
        return false;
    takePrintRequest(request);
    // Only Setup takes the paper from the desktop's answer; the print dialog keeps the record's.
    setPaper(m_devMode, request.layout.pageSize(), request.layout.orientation());
    return true;
}

// What the desktop's dialog offers first: the built-in printer writes the file, a queue prints;
// both on the record's paper.
PrintRequest CPrintDialog::printRequest() const
{
    PrintRequest request;
    request.toFile = IsPdfPrinter();
    request.printer = m_printer;
    request.output = m_output;
    request.layout = QPageLayout(pageSizeOf(m_devMode), orientationOf(m_devMode), QMarginsF());
    return request;
}

void CPrintDialog::takePrintRequest(const PrintRequest& request)
{
    // A request to print to a file picks the built-in PDF printer.
    m_printer = request.toFile ? std::string(kPdfPrinterName) : request.printer;
    m_output = request.output;
}

INT_PTR CPrintDialog::doSetup()
{
    PrintSetupAnswer answer{};
    if (takeAnswer(answer)) {
        if (!answer.ok)
            return IDCANCEL;
        m_printer = answer.printer.empty() ? std::string(kPdfPrinterName) : answer.printer;
        m_output.clear();
        setPaper(m_devMode, QPageSize(QPageSize::id(answer.paper)),
                 answer.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    } else {
        if (!ui::CanAskUser())
            return IDCANCEL;
        offerLastChoice();
        if (!askUserForSetup())
            return IDCANCEL;
    }
    // On OK the whole choice, paper included, becomes the last choice.
    lastChoice() = PrinterChoice{m_printer, m_output, m_devMode, true};
    return IDOK;
}

INT_PTR CPrintDialog::DoModal()
{
    // Print Setup runs alone and creates no DC.
    if (m_pd.Flags & PD_PRINTSETUP)
        return doSetup();
    PrintAnswer answer{};
    if (takeAnswer(answer)) {
        if (!answer.ok)
            return IDCANCEL;
        // A from below zero picks the current page, from or to above zero page numbers, and both
        // zero all pages.
        if (answer.from < 0)
            setRange(PD_CURRENTPAGE, 0, 0);
        else if (answer.from > 0 || answer.to > 0)
            setRange(PD_PAGENUMS, answer.from, answer.to);
        else
            setRange(PD_ALLPAGES, 0, 0);
        // Copies are at least 1.
        m_pd.nCopies = static_cast<WORD>(std::max(1, answer.copies));
        if (answer.asOffered) {
            offerLastChoice();
        } else {
            m_printer = answer.printer.empty() ? std::string(kPdfPrinterName) : answer.printer;
            m_output = answer.output;
        }
    } else {
        if (!ui::CanAskUser())
            return IDCANCEL;
        offerLastChoice();
        if (!askUser())
            return IDCANCEL;
        // Only the desktop dialog's printer and output become the last choice, not a queued
        // answer's, and never its paper.
        lastChoice().printer = m_printer;
        lastChoice().output = m_output;
    }
    // The copies also go into the device record the DC is made from.
    m_devMode.dmCopies = static_cast<SHORT>(m_pd.nCopies);
    if ((m_pd.Flags & PD_RETURNDC) && !(m_pd.Flags & PD_PRINTSETUP))
        m_pd.hDC = CreatePrinterDC();
    return IDOK;
}

CPageSetupDialog::CPageSetupDialog(DWORD flags, CWnd* parent) : CCommonDialog(parent)
{
    m_psd.lStructSize = sizeof m_psd;
    m_psd.Flags = flags;
    GetDefaultDevMode(&m_devMode);
    bool inches = flags & PSD_INTHOUSANDTHSOFINCHES;
    // Paper size from the device record (tenths of a millimetre).
    auto convert = [inches](int tenthsMm) { return inches ? MulDiv(tenthsMm, 1000, 254) : tenthsMm * 10; };
    // Without paper sizes in the record, Letter falls back to 2159 by 2794 and anything else to
    // A4's 2100 by 2970. In thousandths of an inch 2100 gives MulDiv(2100, 1000, 254) = 8268;
    // otherwise hundredths of a millimetre, 21000.
    bool letter = m_devMode.dmPaperSize == DMPAPER_LETTER;
    int width = m_devMode.dmPaperWidth > 0 ? m_devMode.dmPaperWidth : letter ? 2159 : 2100;
    int length = m_devMode.dmPaperLength > 0 ? m_devMode.dmPaperLength : letter ? 2794 : 2970;
    m_psd.ptPaperSize = POINT{convert(width), convert(length)};
    // Without PSD_MARGINS the margins are one inch, 1000, or 25 mm, 2500, in the same units.
    if (!(flags & PSD_MARGINS)) {
        int margin = inches ? 1000 : 2500;
        m_psd.rtMargin = RECT{margin, margin, margin, margin};
    }
}

// Only queued answers are taken; with none this always returns IDCANCEL.
INT_PTR CPageSetupDialog::DoModal()
{
    PageAnswer answer{};
    if (takeAnswer(answer)) {
        if (answer.ok)
            m_psd.rtMargin = answer.margins;
        return answer.ok ? IDOK : IDCANCEL;
    }
    return IDCANCEL;
}

// A null pointer leaves that rectangle out.
void CPageSetupDialog::GetMargins(LPRECT margins, LPRECT minMargins) const
{
    if (margins)
        *margins = m_psd.rtMargin;
    if (minMargins)
        *minMargins = m_psd.rtMinMargin;
}
