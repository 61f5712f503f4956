// The desktop clipboard through Qt. Our content goes out as a QMimeData that renders on
// request: every format under a private MIME type named after it, and text, pictures and
// file lists also in the desktop's own types. Content from other programs is read back
// from those types.
#include "platform/ole/ClipMime.h"
#include "platform/ui/DesktopText.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPointer>
#include <QUrl>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace ole {

namespace {

// Prefix of the MIME types that carry clipboard formats by name or by number; FormatOfMime
// recognises only types that begin with it.
const QString kPrivatePrefix = QStringLiteral("application/x-vantrel-clip;");
const QString kText = QStringLiteral("text/plain");
const QString kBmp = QStringLiteral("image/bmp");
const QString kQtImage = QStringLiteral("application/x-qt-image");
const QString kUris = QStringLiteral("text/uri-list");

// Registered formats travel by their percent-encoded name, so another process re-registers the
// same name and gets its own number; for example, "My Data" becomes the prefix plus
// "name=My%20Data". Formats without a registered name travel by numeric id.
QString MimeOf(UINT format)
{
    char name[256];
    int length = GetClipboardFormatName(format, name, sizeof name);
    if (length > 0)
        return kPrivatePrefix + "name=" + QString::fromLatin1(QByteArray(name, length).toPercentEncoding());
    return kPrivatePrefix + "id=" + QString::number(format);
}

// Reverses MimeOf: a name is registered, or looked up if already known, and an id is parsed.
// Anything else, including an id that does not parse, gives 0, which callers read as no format.
UINT FormatOfMime(const QString& mime)
{
    if (!mime.startsWith(kPrivatePrefix))
        return 0;
    QString rest = mime.mid(kPrivatePrefix.size());
    if (rest.startsWith("name="))
        return RegisterClipboardFormat(QByteArray::fromPercentEncoding(rest.mid(5).toLatin1()).constData());
    return rest.startsWith("id=") ? rest.mid(3).toUInt() : 0;
}

// CF_TEXT holds code-page bytes up to a NUL, lines ending in CR LF.
QString TextFromBytes(const Bytes& bytes)
{
    // The text stops at the first NUL, or at the end of the bytes if there is none.
    size_t end = std::find(bytes.begin(), bytes.end(), BYTE(0)) - bytes.begin();
    return DesktopText(std::string_view(reinterpret_cast<const char*>(bytes.data()), end));
}

Bytes BytesFromText(const QString& text)
{
    const std::string bytes = CodePageText(text);
    Bytes out(bytes.begin(), bytes.end());
    // The terminating NUL is appended because CF_TEXT holds text up to a NUL.
    out.push_back(0);
    return out;
}

// Prefixes a 14-byte file header: 'BM', the total file size at offset 2 and the offset of the
// pixel bits at offset 10, with the reserved fields left zero. For a 1040-byte DIB whose bits
// start at 40, the size is 1054 and the bits offset is 54. Bytes that do not parse as a DIB give
// an empty result.
QByteArray BmpFromDib(const Bytes& dib)
{
    size_t offset = PackedDibBitsOffset(dib);
    if (!offset)
        return {};
    QByteArray file(14, '\0');
    DWORD size = static_cast<DWORD>(14 + dib.size());
    DWORD bits = static_cast<DWORD>(14 + offset);
    file[0] = 'B';
    file[1] = 'M';
    std::memcpy(file.data() + 2, &size, 4);
    std::memcpy(file.data() + 10, &bits, 4);
    return file + QByteArray(reinterpret_cast<const char*>(dib.data()), static_cast<qsizetype>(dib.size()));
}

// The rest of a .bmp file after its header is a packed DIB. A file of 14 bytes or fewer, or one
// not starting with BM, gives an empty result.
Bytes DibFromBmp(const QByteArray& file)
{
    if (file.size() <= 14 || !file.startsWith("BM"))
        return {};
    return Bytes(file.begin() + 14, file.end());
}

Bytes DibFromImage(const QImage& image)
{
    QByteArray file;
    QBuffer buffer(&file);
    buffer.open(QIODevice::WriteOnly);
    // The image is converted to 32-bit RGB and written as BMP, then DibFromBmp strips the file
    // header. A null image or a failed write gives an empty result.
    if (image.isNull() || !image.convertToFormat(QImage::Format_RGB32).save(&buffer, "BMP"))
        return {};
    return DibFromBmp(file);
}

// Builds a DROPFILES record. The first header field is the offset of the names, 20, and the other
// header fields stay zero. NUL-terminated code-page paths follow, then a final NUL. If no URL
// survives, the record would be 21 bytes, so an empty result is returned instead.
Bytes DropFilesFromUrls(const QList<QUrl>& urls)
{
    Bytes out(20, 0);
    DWORD offset = 20;
    std::memcpy(out.data(), &offset, 4);
    for (const QUrl& url : urls) {
        // A name the code page cannot hold would name another file, or none.
        const std::string path = url.isLocalFile() ? CodePageName(url.toLocalFile()) : std::string();
        // URLs that are not local files give an empty path and are skipped as well.
        if (path.empty() || DesktopName(path) != url.toLocalFile())
            continue;
        out.insert(out.end(), path.begin(), path.end());
        out.push_back(0);
    }
    out.push_back(0);
    return out.size() > 21 ? out : Bytes();
}

// Reads NUL-terminated names from the header's offset until an empty name or the end of the bytes.
// An offset below 20 yields no URLs; this includes a record shorter than 20 bytes, where the
// offset stays 0. A last name without a NUL runs to the end of the bytes.
QList<QUrl> UrlsFromDropFiles(const Bytes& drop)
{
    QList<QUrl> urls;
    DWORD offset = 0;
    if (drop.size() >= 20)
        std::memcpy(&offset, drop.data(), 4);
    for (size_t at = offset; offset >= 20 && at < drop.size() && drop[at];) {
        size_t end = std::find(drop.begin() + static_cast<ptrdiff_t>(at), drop.end(), BYTE(0)) - drop.begin();
        urls.append(QUrl::fromLocalFile(DesktopName(std::string_view(reinterpret_cast<const char*>(&drop[at]), end - at))));
        at = end + 1;
    }
    return urls;
}

// A path or a file's URL on a line of text, as file managers list what they drag; empty for
// anything else.
QString LocalFileOn(const QString& line)
{
    // A line starting with '/' is taken as a path as it stands; any other line must parse as a
    // file URL.
    if (line.startsWith('/'))
        return line;
    const QUrl url(line);
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

// Whether the text names the dragged files and nothing else.
bool TextRepeatsFiles(const QString& text, const QList<QUrl>& urls)
{
    QStringList files;
    for (const QUrl& url : urls)
        if (url.isLocalFile())
            files << url.toLocalFile();
    bool named = false;
    // Blank lines are skipped, and any other line that does not name one of the files makes the
    // text real content. For example, "/a\n\n/b" with files /a and /b returns true. Text with no
    // non-blank line returns false.
    for (const QString& line : text.split('\n')) {
        const QString item = line.trimmed();
        if (item.isEmpty())
            continue;
        if (!files.contains(LocalFileOn(item)))
            return false;
        named = true;
    }
    return named;
}

// A QMimeData that holds the source and converts only when Qt asks, so nothing is rendered until
// another program reads a type.
class FormatMime : public QMimeData {
public:
    explicit FormatMime(std::shared_ptr<ClipSource> source) : m_source(std::move(source)) { }

    const std::shared_ptr<ClipSource>& Source() const { return m_source; }

    QStringList formats() const override
    {
        QStringList list;
        // Each offered format adds its private type, and text, picture and file-list formats add
        // the desktop types too. A DIB and a bitmap both add the image types, hence
        // removeDuplicates.
        for (UINT format : OfferedFormats(*m_source)) {
            list << MimeOf(format);
            if (format == CF_TEXT)
                list << kText;
            if (format == CF_DIB || format == CF_BITMAP || format == CF_ENHMETAFILE)
                list << kQtImage << kBmp;
            if (format == CF_HDROP)
                list << kUris;
        }
        list.removeDuplicates();
        return list;
    }

    // Recomputed on each call from the source's current formats.
    bool hasFormat(const QString& mime) const override { return formats().contains(mime); }

protected:
    QVariant retrieveData(const QString& mime, QMetaType) const override
    {
        Bytes bytes;
        // An empty QVariant, returned when the source cannot render, is how Qt learns there is no
        // data.
        if (mime == kText)
            return RenderFormat(*m_source, CF_TEXT, bytes) ? QVariant(TextFromBytes(bytes)) : QVariant();
        if (mime == kBmp || mime == kQtImage) {
            // Both picture types come from the same BMP bytes; the Qt image is decoded from them.
            QByteArray file = PictureForOthers(bytes) ? BmpFromDib(bytes) : QByteArray();
            return mime == kBmp ? QVariant(file) : QVariant(QImage::fromData(file, "BMP"));
        }
        if (mime == kUris) {
            QList<QVariant> urls;
            if (RenderFormat(*m_source, CF_HDROP, bytes))
                for (const QUrl& url : UrlsFromDropFiles(bytes))
                    urls << url;
            return urls;
        }
        // Any other type must be a private one, and unknown types give an empty result.
        UINT format = FormatOfMime(mime);
        if (!format || !RenderFormat(*m_source, format, bytes))
            return {};
        return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    }

private:
    // Other programs cannot read metafiles here; they get the picture one draws.
    bool PictureForOthers(Bytes& dib) const
    {
        Bytes metafile;
        return RenderFormat(*m_source, CF_DIB, dib) ||
               (m_source->Render(CF_ENHMETAFILE, metafile) && DibFromMetafile(metafile, dib));
    }

    std::shared_ptr<ClipSource> m_source;
};

// What another program (or another of ours) put on the clipboard or drags.
class ForeignSource : public ClipSource {
public:
    // QPointer becomes null when Qt destroys the mime data, after which Formats and Render report
    // nothing.
    ForeignSource(const QMimeData* mime, bool dragged) : m_mime(mime), m_dragged(dragged) { }

    std::vector<UINT> Formats() override
    {
        std::vector<UINT> formats;
        if (!m_mime)
            return formats;
        // Private types come back as their own formats, and the desktop types are then mapped to
        // the standard ones.
        for (const QString& mime : m_mime->formats())
            if (UINT format = FormatOfMime(mime))
                formats.push_back(format);
        if (OffersText())
            formats.push_back(CF_TEXT);
        if (m_mime->hasImage() || m_mime->hasFormat(kBmp)) {
            formats.push_back(CF_DIB);
            formats.push_back(CF_BITMAP);
        }
        // Files are offered only when at least one URL turns into a local code-page path.
        if (m_mime->hasUrls() && !DropFilesFromUrls(m_mime->urls()).empty())
            formats.push_back(CF_HDROP);
        // Sorting and unique remove repeats, such as CF_TEXT arriving both from a private type and
        // from plain text. The result is ordered by number, not by the other side's ranking.
        std::sort(formats.begin(), formats.end());
        formats.erase(std::unique(formats.begin(), formats.end()), formats.end());
        return formats;
    }

    bool Render(UINT format, Bytes& bytes) override
    {
        if (!m_mime)
            return false;
        QString own = MimeOf(format);
        // When the private type is present it wins, since it holds the exact bytes that were
        // stored.
        if (m_mime->hasFormat(own)) {
            QByteArray data = m_mime->data(own);
            bytes.assign(data.begin(), data.end());
            return true;
        }
        if (format == CF_TEXT && OffersText())
            bytes = BytesFromText(m_mime->text());
        else if ((format == CF_DIB || format == CF_BITMAP) && m_mime->hasFormat(kBmp))
            bytes = DibFromBmp(m_mime->data(kBmp));
        else if ((format == CF_DIB || format == CF_BITMAP) && m_mime->hasImage())
            bytes = DibFromImage(qvariant_cast<QImage>(m_mime->imageData()));
        else if (format == CF_HDROP && m_mime->hasUrls())
            bytes = DropFilesFromUrls(m_mime->urls());
        else
            return false;
        // A conversion that produces no bytes counts as failure.
        return !bytes.empty();
    }

private:
    // File managers put the list of dragged files beside them as text too; the desktop offers
    // such a drag as the files alone.
    bool OffersText()
    {
        if (!m_mime->hasText())
            return false;
        // For a drag, the text check runs once and is cached. Clipboard content, which is not
        // dragged, offers its text whenever it has any.
        if (m_dragged && !m_textOfFiles)
            m_textOfFiles = m_mime->hasUrls() && TextRepeatsFiles(m_mime->text(), m_mime->urls());
        return !m_dragged || !*m_textOfFiles;
    }

    QPointer<const QMimeData> m_mime;
    bool m_dragged;
    std::optional<bool> m_textOfFiles;
};

// Without a Qt application (tools, some tests) the clipboard stays inside the process.
std::shared_ptr<ClipSource>& LocalClipboard()
{
    // Process-wide content that PublishClipboard replaces when there is no Qt GUI application.
    static std::shared_ptr<ClipSource> content;
    return content;
}

QClipboard* DesktopClipboard()
{
    // A plain QCoreApplication has no clipboard, so it counts as none.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

} // namespace

std::shared_ptr<ClipSource> CurrentClipboard()
{
    QClipboard* clipboard = DesktopClipboard();
    if (!clipboard)
        return LocalClipboard();
    const QMimeData* mime = clipboard->mimeData();
    // Our own content gives back its original source rather than a wrapper, which lets IsPublished
    // compare pointers.
    if (auto* own = dynamic_cast<const FormatMime*>(mime))
        return own->Source();
    // An empty desktop clipboard reads as null.
    if (!mime || mime->formats().isEmpty())
        return nullptr;
    return std::make_shared<ForeignSource>(mime, false);
}

// Qt takes ownership of the new FormatMime; a null source clears the desktop clipboard.
void PublishClipboard(std::shared_ptr<ClipSource> source)
{
    QClipboard* clipboard = DesktopClipboard();
    if (!clipboard)
        LocalClipboard() = std::move(source);
    else if (source)
        clipboard->setMimeData(new FormatMime(std::move(source)));
    else
        clipboard->clear();
}

bool IsPublished(const ClipSource* source)
{
    std::shared_ptr<ClipSource> current = CurrentClipboard();
    // True only while the clipboard still holds this very source object; a null source is never
    // published.
    return source && current.get() == source;
}

std::shared_ptr<ClipSource> SourceOfMime(const QMimeData* mime)
{
    if (auto* own = dynamic_cast<const FormatMime*>(mime))
        return own->Source();
    // Data from other programs is wrapped with dragged set, so text that only repeats the dragged
    // files is hidden.
    return mime ? std::make_shared<ForeignSource>(mime, true) : nullptr;
}

QMimeData* MimeOfSource(std::shared_ptr<ClipSource> source) { return new FormatMime(std::move(source)); }

} // namespace ole
