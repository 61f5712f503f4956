// Common dialogs answered through the test hook: file names with default extensions,
// overwrite and must-exist prompts, multiple selection, colours, fonts, printing and page set-up.
#include "UiFixture.h"

#include "platform/ui/CommonDialogs.h"

#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

class CommonDialogTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        char pattern[] = "/tmp/vantrel-dialogs-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        existing = dir + "/old.vtn";
        FILE* f = fopen(existing.c_str(), "w");
        ASSERT_NE(f, nullptr);
        fclose(f);
    }
    void TearDown() override
    {
        unlink(existing.c_str());
        rmdir(dir.c_str());
        UiTest::TearDown();
    }
    std::string dir, existing;
};

// A dialog that refuses names containing "bad".
class PickyDialog : public CFileDialog {
public:
    using CFileDialog::CFileDialog;

protected:
    BOOL OnFileNameOK() override { return GetPathName().Find("bad") >= 0; }
};

// The dialog is still open after the user's Return: a box it opened is closed and the user gives up.
void GiveUp(QFileDialog& desktop)
{
    if (QWidget* box = QApplication::activeModalWidget(); box && box != &desktop)
        box->close();
    desktop.reject();
}

struct FileCase {
    const char* name;
    BOOL open;
    DWORD flags;
    std::vector<std::string> answers; // "@" stands for the existing file
    std::vector<int> boxAnswers;
    INT_PTR result;
    const char* path; // "@" for the existing file
    int boxes;
};

class FileDialogs : public CommonDialogTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(FileDialogs, ChooseOrAskAgain)
{
    const FileCase& c = GetParam();
    auto expand = [this](const std::string& s) { return s == "@" ? existing : s.empty() ? s : dir + "/" + s; };
    for (const std::string& a : c.answers)
        UiTestHook::QueueFileDialogAnswer(expand(a));
    for (int a : c.boxAnswers)
        UiTestHook::QueueMessageBoxAnswer(a);
    PickyDialog dialog(c.open, "vtn", nullptr, c.flags, "Notes (*.vtn)|*.vtn|All files (*.*)|*.*||");
    EXPECT_EQ(dialog.DoModal(), c.result);
    if (c.result == IDOK) {
        EXPECT_EQ(std::string(dialog.GetPathName().GetString()), expand(c.path));
    }
    EXPECT_EQ(UiTestHook::MessageBoxCount(), c.boxes);
}

const std::vector<FileCase> fileCases = {
    {"OpenAsIs", TRUE, 0, {"plain.vtn"}, {}, IDOK, "plain.vtn", 0},
    {"DefaultExtensionAdded", FALSE, 0, {"note"}, {}, IDOK, "note.vtn", 0},
    {"OtherExtensionKept", FALSE, 0, {"note.txt"}, {}, IDOK, "note.txt", 0},
    {"EmptyAnswerCancels", TRUE, 0, {""}, {}, IDCANCEL, "", 0},
    {"OverwriteDeclinedAsksAgain", FALSE, OFN_OVERWRITEPROMPT, {"@", "fresh"}, {IDNO}, IDOK, "fresh.vtn", 1},
    {"OverwriteAccepted", FALSE, OFN_OVERWRITEPROMPT, {"@"}, {IDYES}, IDOK, "@", 1},
    {"OverwriteWithoutPrompt", FALSE, 0, {"@"}, {}, IDOK, "@", 0},
    {"MissingFileAsksAgain", TRUE, OFN_FILEMUSTEXIST, {"missing.vtn", "@"}, {IDOK}, IDOK, "@", 1},
    {"HookRefusesName", TRUE, 0, {"bad.vtn", "good.vtn"}, {}, IDOK, "good.vtn", 0},
};

INSTANTIATE_TEST_SUITE_P(Files, FileDialogs, ::testing::ValuesIn(fileCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommonDialogTest, FileNamePartsAndFilter)
{
    UiTestHook::QueueFileDialogAnswer("/home/me/notes/plan.week.vtn");
    CFileDialog dialog(TRUE, nullptr, "start.vtn", 0, "Notes|*.vtn;*.vtx|All|*.*||");
    EXPECT_STREQ(dialog.m_ofn.lpstrFile, "start.vtn");
    dialog.m_ofn.nFilterIndex = 1;
    EXPECT_EQ(dialog.GetFilterPatterns(), CString("*.vtn;*.vtx"));
    dialog.m_ofn.nFilterIndex = 2;
    EXPECT_EQ(dialog.GetFilterPatterns(), CString("*.*"));
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetFileName(), CString("plan.week.vtn"));
    EXPECT_EQ(dialog.GetFileExt(), CString("vtn"));
    EXPECT_EQ(dialog.GetFileTitle(), CString("plan.week"));
    EXPECT_EQ(dialog.GetFolderPath(), CString("/home/me/notes"));
    EXPECT_STREQ(dialog.m_ofn.lpstrFile, "/home/me/notes/plan.week.vtn");
    EXPECT_EQ(dialog.m_ofn.nFileOffset, 15);
}

// The desktop's own dialog opens on the type the index chose; the type the user takes there is
// the index afterwards.
TEST_F(CommonDialogTest, TheDesktopDialogOpensOnTheChosenTypeAndHandsBackTheTypeTaken)
{
    const struct {
        DWORD chosen;
        const char* shown;
        int taken;
        DWORD after;
    } cases[] = {{2, "Old notes (*.vtn)", 0, 1}, {3, "All (*)", 1, 2}, {0, "Notes (*.vtx)", 2, 3},
                 {9, "Notes (*.vtx)", -1, 1}};
    for (const auto& c : cases) {
        CFileDialog dialog(TRUE, nullptr, nullptr, 0, "Notes|*.vtx|Old notes|*.vtn|All|*.*||");
        dialog.m_ofn.nFilterIndex = c.chosen;
        std::string shown;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&]() {
            auto* desktop = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            auto* types = desktop ? desktop->findChild<QComboBox*>("fileTypeCombo") : nullptr;
            auto* name = desktop ? desktop->findChild<QLineEdit*>("fileNameEdit") : nullptr;
            if (!types || !name)
                return;
            answer.stop();
            shown = types->currentText().toStdString();
            if (c.taken >= 0)
                types->setCurrentIndex(c.taken);
            // Typed, as a user would: the dialog's own selectFile leaves a name box that has the
            // focus as it is, and the focus may be there by now.
            name->setText(QString::fromStdString(existing));
            static_cast<QDialog*>(desktop)->accept();
        });
        answer.start(20);
        UiTestHook::QueueLiveFileDialog();
        ASSERT_EQ(dialog.DoModal(), IDOK) << c.chosen;
        EXPECT_EQ(shown, c.shown) << c.chosen;
        EXPECT_EQ(dialog.m_ofn.nFilterIndex, c.after) << c.chosen;
        EXPECT_EQ(dialog.GetPathName(), CString(existing.c_str()));
    }
}

// The user types a path into the desktop dialog's name box and presses Return while the list of
// matches shows: the dialog takes the typed name even when the listing still has a folder the
// typing passed chosen, a match highlighted in the list goes into the box first, and a typed
// folder is gone into, the dialog staying open.
TEST_F(CommonDialogTest, ReturnWhileTheMatchesShowTakesTheNameBox)
{
    const std::string pictures = dir + "/pictures";
    const struct {
        const char* typed;
        bool folderChosen; // the listing has the folder chosen, as the typing left it
        const char* highlighted; // the match highlighted in the list, if any
        INT_PTR result;
        std::string taken; // the name handed back, or the folder the dialog went into
    } cases[] = {{"/pictures/pic.bmp", true, nullptr, IDOK, pictures + "/pic.bmp"},
                 {"/pictures/pic", false, "picture.bmp", IDOK, pictures + "/picture.bmp"},
                 {"/pictures", false, nullptr, IDCANCEL, pictures}};
    std::filesystem::create_directory(pictures);
    for (const char* name : {"pic.bmp", "pic2.bmp", "picture.bmp"})
        std::ofstream(pictures + "/" + name) << "BM";
    for (const auto& c : cases) {
        CFileDialog dialog(TRUE, nullptr, nullptr, 0, "Pictures|*.bmp||");
        dialog.m_ofn.lpstrInitialDir = dir.c_str();
        QFileDialog* desktop = nullptr;
        bool pressed = false;
        std::string wentInto;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&]() {
            if (pressed) {
                answer.stop();
                wentInto = desktop->directory().absolutePath().toStdString();
                GiveUp(*desktop);
                return;
            }
            desktop = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            auto* name = desktop ? desktop->findChild<QLineEdit*>("fileNameEdit") : nullptr;
            auto* listing = desktop ? desktop->findChild<QListView*>("listView") : nullptr;
            if (!name || !listing)
                return;
            QAbstractItemView* matches = name->completer()->popup();
            if (name->text() != QString::fromStdString(dir + c.typed)) {
                name->setFocus();
                name->setText(QString::fromStdString(dir + c.typed));
            }
            // The list of matches opens once the typed folder is read.
            name->completer()->setCompletionPrefix(name->text());
            name->completer()->complete();
            if (!matches->isVisible() || name->completer()->completionCount() == 0)
                return;
            if (c.folderChosen) {
                const auto* files = desktop->findChild<QFileSystemModel*>();
                const auto* shown = qobject_cast<const QAbstractProxyModel*>(listing->model());
                listing->selectionModel()->select(shown->mapFromSource(files->index(QString::fromStdString(pictures))),
                                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
            }
            if (c.highlighted)
                for (int row = 0; row < matches->model()->rowCount(); ++row)
                    if (matches->model()->index(row, 0).data().toString() == c.highlighted)
                        matches->setCurrentIndex(matches->model()->index(row, 0));
            // The keys go where the display sends them: to the list of matches while it shows.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QWidget* target = QApplication::activePopupWidget();
            QApplication::sendEvent(target ? target : name, &press);
            pressed = true;
        });
        answer.start(20);
        UiTestHook::QueueLiveFileDialog();
        EXPECT_EQ(dialog.DoModal(), c.result) << c.typed;
        EXPECT_EQ(c.result == IDOK ? std::string(dialog.GetPathName().GetString()) : wentInto, c.taken) << c.typed;
    }
    std::filesystem::remove_all(pictures);
}

// The last key of a typed path reaches the name box while the box is without the focus, as when
// the list of matches took it on a busy desktop: the box keeps the whole path, not the name of the
// file the listing chose then and chooses again later, and Return opens that file.
TEST_F(CommonDialogTest, AKeyTheNameBoxGetsWithoutTheFocusKeepsTheTypedPath)
{
    const std::string pictures = dir + "/pictures";
    std::filesystem::create_directory(pictures);
    std::ofstream(pictures + "/pic.bmp") << "BM";
    const QString typed = QString::fromStdString(pictures + "/pic.bmp");
    CFileDialog dialog(TRUE, nullptr, nullptr, 0, "Pictures|*.bmp||");
    dialog.m_ofn.lpstrInitialDir = dir.c_str();
    QString shown;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&]() {
        auto* desktop = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* name = desktop ? desktop->findChild<QLineEdit*>("fileNameEdit") : nullptr;
        if (!name)
            return;
        answer.stop();
        name->setFocus();
        name->setText(typed.chopped(1));
        name->clearFocus();
        // The list of matches hands its keys to the box as they come.
        QKeyEvent last(QEvent::KeyPress, Qt::Key_P, Qt::NoModifier, "p");
        name->event(&last);
        // Qt chooses the file in the listing once more, as when the model's rows came in later.
        auto* listing = desktop->findChild<QListView*>("listView");
        const auto* files = desktop->findChild<QFileSystemModel*>();
        const auto* sorted = qobject_cast<const QAbstractProxyModel*>(listing->model());
        listing->selectionModel()->clearSelection();
        listing->selectionModel()->select(sorted->mapFromSource(files->index(typed)),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
        shown = name->text();
        // Due as soon as the Return is handled, or as soon as a box that it opens waits.
        QTimer::singleShot(0, desktop, [desktop] {
            if (desktop->isVisible())
                GiveUp(*desktop);
        });
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(name, &press);
    });
    answer.start(20);
    UiTestHook::QueueLiveFileDialog();
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(shown.toStdString(), typed.toStdString());
    EXPECT_EQ(std::string(dialog.GetPathName().GetString()), typed.toStdString());
    std::filesystem::remove_all(pictures);
}

TEST_F(CommonDialogTest, LongNamesAreCutToTheBuffer)
{
    std::string longName = "/" + std::string(400, 'x') + ".vtn";
    UiTestHook::QueueFileDialogAnswer(longName);
    CFileDialog dialog(TRUE);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(strlen(dialog.m_ofn.lpstrFile), dialog.m_ofn.nMaxFile - 1);
    EXPECT_EQ(std::string(dialog.GetPathName().GetString()), longName);
}

TEST_F(CommonDialogTest, MultipleSelectionWalksEveryName)
{
    UiTestHook::QueueFileDialogAnswer("/a/one.vtn\n/a/two.vtn\n/a/three.vtn");
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    std::vector<CString> names;
    for (POSITION pos = dialog.GetStartPosition(); pos;)
        names.push_back(dialog.GetNextPathName(pos));
    EXPECT_EQ(names, (std::vector<CString>{"/a/one.vtn", "/a/two.vtn", "/a/three.vtn"}));
}

TEST_F(CommonDialogTest, ColourDialogKeepsItsColourOnCancel)
{
    CColorDialog dialog(RGB(1, 2, 3), CC_FULLOPEN);
    EXPECT_TRUE(dialog.m_cc.Flags & CC_RGBINIT);
    UiTestHook::QueueColorDialogAnswer(false, RGB(9, 9, 9));
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.GetColor(), RGB(1, 2, 3));
    UiTestHook::QueueColorDialogAnswer(true, RGB(200, 100, 50));
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetColor(), RGB(200, 100, 50));
    dialog.m_cc.lpCustColors[3] = RGB(7, 7, 7);
    CColorDialog other;
    EXPECT_EQ(other.m_cc.lpCustColors[3], RGB(7, 7, 7)) << "custom colours are shared";
}

TEST_F(CommonDialogTest, FontDialogReturnsTheLogFontAndColour)
{
    LOGFONT start{};
    start.lfHeight = -16;
    strcpy(start.lfFaceName, "Sans");
    CFontDialog dialog(&start);
    EXPECT_EQ(dialog.GetFaceName(), CString("Sans"));
    LOGFONT chosen{};
    chosen.lfHeight = -32;
    chosen.lfWeight = FW_BOLD;
    chosen.lfItalic = 1;
    chosen.lfUnderline = 1;
    strcpy(chosen.lfFaceName, "Serif");
    UiTestHook::QueueFontDialogAnswer(true, chosen, RGB(0, 0, 255));
    ASSERT_EQ(dialog.DoModal(), IDOK);
    LOGFONT out{};
    dialog.GetCurrentFont(&out);
    EXPECT_EQ(out.lfHeight, -32);
    EXPECT_STREQ(out.lfFaceName, "Serif");
    EXPECT_TRUE(dialog.IsBold());
    EXPECT_TRUE(dialog.IsItalic());
    EXPECT_TRUE(dialog.IsUnderline());
    EXPECT_EQ(dialog.GetColor(), RGB(0, 0, 255));
    EXPECT_EQ(dialog.GetSize(), 240) << "32 pixels at 96 per inch are 24 points";
    CFontDialog plain(&start, CF_SCREENFONTS);
    UiTestHook::QueueFontDialogAnswer(true, chosen, RGB(0, 0, 255));
    ASSERT_EQ(plain.DoModal(), IDOK);
    EXPECT_FALSE(plain.IsUnderline()) << "effects only with CF_EFFECTS";
}

// The desktop's font dialog asked for effects offers the colour beside them: it starts on the
// caller's colour, a colour of its own list or "Custom", and OK hands back the colour chosen
// there; Cancel keeps the caller's. Without effects it shows neither colour nor effects.
TEST_F(CommonDialogTest, TheFontDialogWithEffectsHandsBackTheColourChosenInIt)
{
    const struct {
        const char* name;
        DWORD flags;
        COLORREF start;
        const char* shown; // the entry it starts on; null: no colour offered
        const char* chosen;
        bool ok;
        COLORREF after;
    } cases[] = {
        {"a colour of the list, another chosen", CF_EFFECTS, RGB(0, 0, 128), "Navy", "Red", true, RGB(255, 0, 0)},
        {"a colour of its own, kept", CF_EFFECTS, RGB(1, 2, 3), "Custom", nullptr, true, RGB(1, 2, 3)},
        {"cancelled", CF_EFFECTS, RGB(0, 0, 128), "Navy", "Red", false, RGB(0, 0, 128)},
        {"no effects", CF_SCREENFONTS, RGB(0, 0, 128), nullptr, nullptr, true, RGB(0, 0, 128)},
    };
    for (const auto& c : cases) {
        LOGFONT start{};
        start.lfHeight = -16;
        strcpy(start.lfFaceName, "Sans");
        CFontDialog dialog(&start, c.flags);
        dialog.m_cf.rgbColors = c.start;
        std::string shown;
        bool effectsShown = false;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&]() {
            auto* desktop = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
            if (!desktop || !desktop->isVisible())
                return;
            answer.stop();
            const QCheckBox* underline = desktop->findChild<QCheckBox*>();
            effectsShown = underline && underline->isVisibleTo(desktop);
            for (const QLabel* label : desktop->findChildren<QLabel*>())
                if (auto* colours = qobject_cast<QComboBox*>(label->buddy()); colours && label->text() == "&Color:") {
                    shown = colours->currentText().toStdString();
                    if (c.chosen)
                        colours->setCurrentIndex(colours->findText(c.chosen));
                }
            c.ok ? desktop->accept() : desktop->reject();
        });
        answer.start(20);
        UiTestHook::QueueLiveFontDialog();
        EXPECT_EQ(dialog.DoModal(), c.ok ? IDOK : IDCANCEL) << c.name;
        EXPECT_EQ(shown, c.shown ? c.shown : "") << c.name;
        EXPECT_EQ(effectsShown, c.shown != nullptr) << c.name;
        EXPECT_EQ(dialog.GetColor(), c.after) << c.name;
    }
}

TEST_F(CommonDialogTest, PrintDialogTakesRangeCopiesAndMakesTheDC)
{
    CPrintDialog dialog(FALSE, PD_ALLPAGES | PD_RETURNDC);
    dialog.m_pd.nMinPage = 1;
    dialog.m_pd.nMaxPage = 5;
    UiTestHook::QueuePrintDialogAnswer(true, 2, 9, 3, dir + "/out.pdf");
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(dialog.PrintRange());
    EXPECT_EQ(dialog.GetFromPage(), 2);
    EXPECT_EQ(dialog.GetToPage(), 5) << "clamped to the last page";
    EXPECT_EQ(dialog.GetCopies(), 3);
    EXPECT_EQ(dialog.GetDeviceName(), CString(kPdfPrinterName));
    ASSERT_NE(dialog.GetPrinterDC(), nullptr);
    DeleteDC(dialog.GetPrinterDC());
    CPrintDialog all(FALSE);
    UiTestHook::QueuePrintDialogAnswer(true);
    ASSERT_EQ(all.DoModal(), IDOK);
    EXPECT_TRUE(all.PrintAll());
    UiTestHook::QueuePrintDialogAnswer(false);
    EXPECT_EQ(all.DoModal(), IDCANCEL);
}

TEST_F(CommonDialogTest, PrintDialogTakesTheCurrentPageAndAQueue)
{
    CPrintDialog dialog(FALSE, PD_ALLPAGES | PD_RETURNDC);
    dialog.m_pd.nMaxPage = 4;
    UiTestHook::QueuePrintDialogAnswer(true, -1, -1, 2, "", "Office");
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(dialog.PrintCurrentPage());
    EXPECT_FALSE(dialog.PrintAll());
    EXPECT_FALSE(dialog.PrintRange());
    EXPECT_EQ(dialog.GetDeviceName(), CString("Office"));
    EXPECT_EQ(dialog.GetPortName(), CString("Office")) << "a queue is its own port";
    EXPECT_EQ(dialog.GetDevMode()->dmCopies, 2);
    EXPECT_EQ(dialog.GetPrinterDC(), nullptr) << "no such queue on this machine";
}

TEST_F(CommonDialogTest, PrintSetupChoosesThePrinterAndPaperTheNextPrintDialogsStartFrom)
{
    CPrintDialog setup(TRUE);
    UiTestHook::QueuePrintSetupAnswer(false, "Office", DMPAPER_LETTER, true);
    EXPECT_EQ(setup.DoModal(), IDCANCEL);
    EXPECT_EQ(CPrintDialog(FALSE).GetDevMode()->dmOrientation, DMORIENT_PORTRAIT) << "Cancel changes nothing";

    UiTestHook::QueuePrintSetupAnswer(true, "Office", DMPAPER_LETTER, true);
    ASSERT_EQ(setup.DoModal(), IDOK);
    CPrintDialog next(FALSE);
    UiTestHook::QueuePrintDialogOk();
    ASSERT_EQ(next.DoModal(), IDOK);
    EXPECT_EQ(next.GetDeviceName(), CString("Office"));
    const DEVMODE* mode = next.GetDevMode();
    EXPECT_EQ(mode->dmPaperSize, DMPAPER_LETTER);
    EXPECT_EQ(mode->dmPaperWidth, 2159) << "tenths of a millimetre";
    EXPECT_EQ(mode->dmPaperLength, 2794);
    EXPECT_EQ(mode->dmOrientation, DMORIENT_LANDSCAPE);
    CPrintDialog defaults(FALSE);
    defaults.GetDefaults();
    EXPECT_EQ(defaults.GetDeviceName(), CString("Office"));
    EXPECT_EQ(defaults.GetDevMode()->dmOrientation, DMORIENT_LANDSCAPE);

    // The built-in printer on A4 again, as the other tests expect.
    UiTestHook::QueuePrintSetupAnswer(true, "", DMPAPER_A4, false);
    ASSERT_EQ(setup.DoModal(), IDOK);
    EXPECT_EQ(CPrintDialog(FALSE).GetDevMode()->dmPaperWidth, 2100);
}

TEST_F(CommonDialogTest, PageSetupStartsFromThePrinterPaper)
{
    CPageSetupDialog dialog(PSD_INHUNDREDTHSOFMILLIMETERS);
    EXPECT_EQ(dialog.GetPaperSize(), CSize(21000, 29700));
    RECT margins{};
    dialog.GetMargins(&margins, nullptr);
    EXPECT_EQ(margins.left, 2500);
    UiTestHook::QueuePageSetupAnswer(true, RECT{1000, 1500, 1000, 1500});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    dialog.GetMargins(&margins, nullptr);
    EXPECT_EQ(margins.top, 1500);
}

} // namespace
