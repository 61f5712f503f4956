#include "platform/ui/DesktopFileDialog.h"

#include "platform/ui/HiddenFiles.h"
#include "platform/ui/LanguageTexts.h"
#include "platform/ui/TestHook.h"
#include "platform/ui/TestScript.h"
#include "platform/ui/WindowTable.h"

#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QSortFilterProxyModel>
#include <QTimer>
#include <QTreeView>

#include <string>
#include <utility>

namespace {

// Folders always show; a file is left out when the program's rule names it.
class HiddenFilesFilter : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        const QModelIndex index = sourceModel()->index(row, 0, parent);
        const HiddenFileRule hidden = GetHiddenFileRule();
        if (!files || !hidden || files->isDir(index))
            return true;
        return !hidden(files->fileName(index).toLocal8Bit().constData());
    }
};

// The name box holds what the user typed, and Return there takes it, the list of matches up or
// not; a match highlighted there goes into the box first, as its whole path, which holds in
// whatever folder the dialog stands. Qt's own Return prefers what is chosen in the listing, and
// while the list of matches holds the keys Qt may leave a folder the typing passed chosen there: the
// dialog went into that folder instead of opening the file. The list of matches is a window of its
// own, not a child of the dialog, and gets the keys while it shows, so it is watched too; where it
// shows is noted for the scripts.
class NameBoxGuard : public QObject {
public:
    NameBoxGuard(QFileDialog& dialog, QLineEdit& name, QAbstractItemView& listing)
        : QObject(&dialog), m_dialog(dialog), m_name(name), m_listing(listing)
    {
        name.installEventFilter(this);
        if (QCompleter* completer = name.completer())
            completer->popup()->installEventFilter(this);
        connect(&name, &QLineEdit::textEdited, this, [this](const QString& typed) { m_typed = typed; });
        connect(&name, &QLineEdit::textChanged, this, &NameBoxGuard::keepTyped);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if ((event->type() == QEvent::Show || event->type() == QEvent::Move) && watched != &m_name)
            noteMatchesShown(*static_cast<QWidget*>(watched));
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        takeHighlightedMatch();
        UiTestScript::NoteEvent("file dialog takes " + m_name.text().toStdString());
        if (!m_name.text().isEmpty())
            m_listing.selectionModel()->clearSelection();
        static_cast<QDialog&>(m_dialog).accept();
        return true;
    }

private:
    // Qt chooses the typed file in the listing, and while the box is without the focus, as when the
    // program lost it to the list of matches on a busy desktop, the choice writes the file's bare
    // name over the typed path, during the edit and again later. The user's edit is announced before
    // Qt's change and its own change comes after it; what was typed is kept until the user acts in
    // the program again, so a change while nothing has the focus is undone.
    void keepTyped(const QString& changed)
    {
        if (m_restoring)
            return;
        if (!m_typed.isNull()) {
            if (changed != m_typed)
                return;
            m_kept = std::exchange(m_typed, QString());
        } else if (QApplication::focusWidget()) {
            m_kept = QString();
            return;
        }
        if (m_kept.isNull() || m_name.text() == m_kept)
            return;
        m_restoring = true;
        m_name.setText(m_kept);
        m_restoring = false;
    }

    static void noteMatchesShown(const QWidget& matches)
    {
        if (!matches.isVisible())
            return;
        UiTestScript::NoteEvent("file dialog shows matches at " + std::to_string(matches.x()) + " " +
                                std::to_string(matches.y()));
    }

    void takeHighlightedMatch()
    {
        QCompleter* completer = m_name.completer();
        QAbstractItemView* matches = completer ? completer->popup() : nullptr;
        if (!matches || !matches->isVisible())
            return;
        const auto* shown = qobject_cast<const QAbstractProxyModel*>(completer->completionModel());
        if (shown && matches->currentIndex().isValid())
            m_name.setText(shown->mapToSource(matches->currentIndex()).data(QFileSystemModel::FilePathRole).toString());
        matches->hide();
    }

    QFileDialog& m_dialog;
    QLineEdit& m_name;
    QAbstractItemView& m_listing;
    QString m_typed;
    QString m_kept;
    bool m_restoring = false;
};

// A dialog given no title of its own says what it does.
QString shownTitle(const DesktopFileRequest& request)
{
    if (!request.title.isEmpty())
        return request.title;
    return QString::fromStdString(Parlex_ShownText(request.open ? "<Open>" : "<Save As>"));
}

// The dialog's own widgets, not the desktop's: the program filters and sizes its listing.
void prepare(QFileDialog& dialog, const DesktopFileRequest& request)
{
    ui::PrepareNativeDialog(dialog, nullptr);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setWindowTitle(shownTitle(request));
    dialog.setDirectory(request.start);
    dialog.setNameFilter(request.filter);
    if (!request.selectedFilter.isEmpty())
        dialog.selectNameFilter(request.selectedFilter);
    dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(!request.open ? QFileDialog::AnyFile
                       : request.multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    if (!request.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.start.isEmpty() && !QFileInfo(request.start).isDir())
        dialog.selectFile(request.start);
    dialog.setProxyModel(new HiddenFilesFilter(&dialog));
    auto* files = dialog.findChild<QFileSystemModel*>();
    auto* view = dialog.findChild<QTreeView*>();
    if (!files || !view)
        return;
    auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
    auto* listing = dialog.findChild<QListView*>("listView");
    if (name && listing)
        new NameBoxGuard(dialog, *name, *listing);
    // Sizes, types and dates are short: each column is as wide as its widest text.
    QObject::connect(files, &QFileSystemModel::directoryLoaded, view, [view]() {
        for (int column = 0; column < view->header()->count(); ++column)
            if (!view->header()->isSectionHidden(column))
                view->resizeColumnToContents(column);
    });
}

std::string listing(const QTreeView& view)
{
    std::string names;
    const QModelIndex root = view.rootIndex();
    for (int row = 0; row < view.model()->rowCount(root); ++row)
        names += " [" + view.model()->index(row, 0, root).data().toString().toStdString() + "]";
    return names;
}

// A column shows its texts whole when it is at least as wide as its widest text needs.
std::string columnFits(QTreeView& view)
{
    std::string fits;
    QHeaderView* header = view.header();
    const QAbstractItemView& items = view;
    for (int column = 0; column < header->count(); ++column)
        if (!header->isSectionHidden(column))
            fits += " [" + view.model()->headerData(column, Qt::Horizontal).toString().toStdString() +
                    (header->sectionSize(column) >= items.sizeHintForColumn(column) ? " whole]" : " cut]");
    return fits;
}

// The type the dialog's own list shows chosen, and where that list stands in the dialog.
void noteShownType(const QFileDialog& dialog)
{
    const auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
    if (!types)
        return;
    const QPoint centre = types->mapTo(&dialog, types->rect().center());
    UiTestScript::NoteEvent("file dialog shows type " + types->currentText().toStdString() + " at " +
                            std::to_string(centre.x()) + " " + std::to_string(centre.y()));
}

} // namespace

QStringList AskDesktopForFiles(const DesktopFileRequest& request, QString* chosenFilter)
{
    QFileDialog dialog;
    prepare(dialog, request);
    // A script's test answers it at the display: it learns once what the dialog shows, and where.
    bool noted = false;
    const auto note = [&]() {
        if (!std::exchange(noted, true))
            noteShownType(dialog);
    };
    if (auto* files = dialog.findChild<QFileSystemModel*>(); files && UiTestScript::Scripted())
        QObject::connect(files, &QFileSystemModel::directoryLoaded, &dialog,
                         [&]() { QTimer::singleShot(300, &dialog, note); });
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (chosenFilter)
        *chosenFilter = dialog.selectedNameFilter();
    return accepted ? dialog.selectedFiles() : QStringList();
}

void NoteScriptedFileDialog(const DesktopFileRequest& request)
{
    UiTestScript::NoteEvent("file dialog titled " + shownTitle(request).toStdString());
    UiTestScript::NoteEvent("file dialog opens at " + request.start.toStdString());
    UiTestScript::NoteEvent("file dialog offers " + request.filter.toStdString());
    if (!request.selectedFilter.isEmpty())
        UiTestScript::NoteEvent("file dialog selects " + request.selectedFilter.toStdString());
}

void PictureScriptedFileDialog(const DesktopFileRequest& request)
{
    std::string png;
    if (!UiTestHook::TakeFileDialogPicture(png))
        return;
    // Run as a user would see it: modal, pictured once the folder is read and laid out.
    QFileDialog dialog;
    prepare(dialog, request);
    bool pictured = false;
    const auto picture = [&]() {
        if (std::exchange(pictured, true))
            return;
        dialog.grab().save(QString::fromStdString(png));
        if (auto* view = dialog.findChild<QTreeView*>()) {
            UiTestScript::NoteEvent("file dialog lists:" + listing(*view));
            UiTestScript::NoteEvent("file dialog columns:" + columnFits(*view));
        }
        noteShownType(dialog);
        dialog.reject();
    };
    if (auto* files = dialog.findChild<QFileSystemModel*>())
        QObject::connect(files, &QFileSystemModel::directoryLoaded, &dialog,
                         [&]() { QTimer::singleShot(300, &dialog, picture); });
    QTimer::singleShot(5000, &dialog, picture);
    dialog.exec();
}
