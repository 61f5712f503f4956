// Opening an item: its file goes into a private folder of its own and the desktop's
// handler for its type opens it; changes to that file are read back into the item.
// Programs and scripts are never opened.
#include "platform/ole/ItemPackage.h"
#include "platform/ole/OleTestHook.h"
#include "platform/ui/WinApp.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QMimeDatabase>
#include <QSet>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>

namespace {

// Types never handed to the desktop; Refused matches a type and each of its ancestors against
// these.
constexpr const char* kRefusedTypes[] = {
    "application/x-executable",   "application/x-sharedlib",   "application/x-shellscript",
    "application/x-desktop",      "application/x-ms-dos-executable", "application/x-msdownload",
    "application/x-msi",          "application/x-java-archive", "application/x-python-code",
    "text/x-python",              "text/x-python3",            "application/x-perl",
    "text/x-perl",                "application/x-ruby",        "application/javascript",
    "text/javascript",            "application/x-csh",         "application/x-appimage",
    "application/x-deb",          "application/x-rpm",
};

// The refused types also under the names the database gives them (some above are aliases),
// found once: asking the database whether a type inherits each of them costs far more.
const QSet<QString>& RefusedNames()
{
    // Built once on first use; the initialisation of a local static is thread-safe in C++11 and
    // later.
    static const QSet<QString> names = [] {
        QMimeDatabase types;
        QSet<QString> found;
        for (const char* refused : kRefusedTypes) {
            const QString name = QString::fromLatin1(refused);
            found.insert(name);
            if (const QMimeType type = types.mimeTypeForName(name); type.isValid())
                found.insert(type.name());
        }
        return found;
    }();
    return names;
}

// A type is refused when it or any type it inherits from is listed, so a subtype of a listed
// script type is refused as well.
bool Refused(const QMimeType& type)
{
    if (RefusedNames().contains(type.name()))
        return true;
    const QStringList ancestors = type.allAncestors();
    return std::any_of(ancestors.begin(), ancestors.end(),
                       [](const QString& ancestor) { return RefusedNames().contains(ancestor); });
}

// The default opener; tests put their own in its place through SetDesktopOpener.
bool OpenWithDesktop(const char* path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromUtf8(path))); }

OleTestHook::DesktopOpener desktopOpener = &OpenWithDesktop;

// Fails on a file that cannot be opened or is larger than ole::kMaxPackageBytes, and leaves data
// untouched then, so the item keeps its old bytes.
bool ReadBack(const QString& path, std::vector<BYTE>& data)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > ole::kMaxPackageBytes)
        return false;
    QByteArray bytes = file.readAll();
    data.assign(bytes.begin(), bytes.end());
    return true;
}

} // namespace

// Three views are checked so that a misleading name or misleading content alone cannot pass a
// program: the type from the content only, the type from name and content together, and every type
// the name alone could match. A single refused type refuses the item.
bool ole::SafeToOpen(const CString& name, const std::vector<BYTE>& data)
{
    QMimeDatabase types;
    QString fileName = QString::fromUtf8(ToUtf8(name));
    QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size()));
    if (Refused(types.mimeTypeForData(bytes)) || Refused(types.mimeTypeForFileNameAndData(fileName, bytes)))
        return false;
    for (const QMimeType& type : types.mimeTypesForFileName(fileName))
        if (Refused(type))
            return false;
    return true;
}

// Lives while the desktop may hold the item's file: one new private temporary folder holding one
// copy of the file, and a watcher on that copy. QTemporaryDir removes the folder and the file with
// it when this is destroyed.
struct COleClientItem::OpenFile {
    QTemporaryDir folder{QDir::tempPath() + "/vantrel-item-XXXXXX"};
    QString path;
    QFileSystemWatcher watcher;
    // The file as last written or read, so that an unchanged file is not read again.
    QDateTime stamp;
    // -1 until Remember runs, so no real file matches before then.
    qint64 size = -1;

    // True only while the file exists with the time and size last remembered; a deleted file
    // counts as changed, and ReadBack then fails on it.
    bool Unchanged()
    {
        QFileInfo info(path);
        return info.exists() && info.lastModified() == stamp && info.size() == size;
    }
    void Remember()
    {
        QFileInfo info(path);
        stamp = info.lastModified();
        size = info.size();
    }
};

void COleClientItem::OpenFileDeleter::operator()(OpenFile* open) const { delete open; }

// Hide succeeds and does nothing. Primary, show and open write the package out once and hand the
// file to the desktop, and a later call opens the same file again. Programs and scripts get a
// message and FALSE.
BOOL COleClientItem::DoVerb(LONG nVerb, CView*, MSG*)
{
    if (nVerb == OLEIVERB_HIDE)
        return TRUE;
    if (!m_package || (nVerb != OLEIVERB_PRIMARY && nVerb != OLEIVERB_SHOW && nVerb != OLEIVERB_OPEN))
        return FALSE;
    if (!ole::SafeToOpen(m_package->fileName, m_package->data)) {
        AfxMessageBox("\"" + m_package->fileName + "\" is a program or script. Embedded programs are not opened.",
                      MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    bool opened = m_open != nullptr;
    if (!opened) {
        // Held here until every step succeeds, so an early return removes the half-made folder.
        std::unique_ptr<OpenFile, OpenFileDeleter> open(new OpenFile);
        open->path = open->folder.filePath(QString::fromUtf8(ToUtf8(m_package->fileName)));
        QFile file(open->path);
        // NewOnly makes the open fail if the path already exists; a short write fails the verb
        // too.
        if (!open->folder.isValid() || !file.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
            file.write(reinterpret_cast<const char*>(m_package->data.data()),
                       static_cast<qint64>(m_package->data.size())) != static_cast<qint64>(m_package->data.size()))
            return FALSE;
        file.close();
        // Read and write for the owner only, set once the bytes are written.
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // Remembering the file as written means that a watcher event for this write finds it
        // unchanged and reads nothing back.
        open->Remember();
        open->watcher.addPath(open->path);
        // The connection lives as long as the watcher, which m_open owns, so it cannot fire once
        // m_open is reset.
        QObject::connect(&open->watcher, &QFileSystemWatcher::fileChanged, [this] { UpdateFromOpenFile(); });
        m_open = std::move(open);
    }
    // On failure a file made by this call is discarded; one opened by an earlier call stays open.
    if (!desktopOpener(m_open->path.toUtf8().constData())) {
        if (!opened)
            m_open.reset();
        return FALSE;
    }
    if (!opened)
        NotifyChange(OLE_CHANGED_STATE);
    return TRUE;
}

std::vector<CString> COleClientItem::GetVerbNames() const
{
    if (!m_package)
        return {};
    return {"&Open"};
}

// The file is read only when its time or size differs from the last remembered, and the new ones
// are remembered even if the bytes turn out the same. TRUE only when the bytes differ and the item
// took them.
BOOL COleClientItem::UpdateFromOpenFile()
{
    std::vector<BYTE> data;
    if (!m_open || !m_package || m_open->Unchanged() || !ReadBack(m_open->path, data))
        return FALSE;
    m_open->Remember();
    if (data == m_package->data)
        return FALSE;
    if (!m_open->watcher.files().contains(m_open->path))
        m_open->watcher.addPath(m_open->path); // an editor that saves by renaming drops the watch
    m_package->data = std::move(data);
    NotifyChange(OLE_CHANGED);
    return TRUE;
}

// Unless told not to save, a last edit is picked up before the folder and its file are removed;
// the state change is announced either way.
void COleClientItem::Close(OLECLOSE dwCloseOption)
{
    if (!m_open)
        return;
    if (dwCloseOption != OLECLOSE_NOSAVE)
        UpdateFromOpenFile();
    m_open.reset();
    NotifyChange(OLE_CHANGED_STATE);
}

namespace OleTestHook {

// Puts a test's opener in place and returns the one that was in use; null brings back the desktop
// opener.
DesktopOpener SetDesktopOpener(DesktopOpener opener)
{
    DesktopOpener previous = desktopOpener;
    desktopOpener = opener ? opener : &OpenWithDesktop;
    return previous;
}

} // namespace OleTestHook
