// Any bytes as what another program offers on the desktop clipboard: the first byte picks the
// types offered (plain text, a .bmp file, a list of files, a picture, a format of ours by number
// or by name), each of which carries the rest; a format by number takes its number from the
// first of them. Every format the clipboard then offers is read, and what was read is offered
// to other programs again and read back from there.
#include "fuzz/DibPixels.h"
#include "platform/ole/ClipMime.h"
#include "platform/ole/ClipSource.h"

#include <QByteArray>
#include <QImage>
#include <QMimeData>
#include <QUrl>
#include <QVariant>

#include <cstdint>
#include <map>
#include <memory>

namespace {

enum : uint8_t { kText = 1, kBmp = 2, kUris = 4, kImage = 8, kById = 16, kByName = 32 };
constexpr int kMaxSide = 64;

// What was read, offered as our own content.
class ReadContent : public ole::ClipSource {
public:
    std::vector<UINT> Formats() override
    {
        std::vector<UINT> formats;
        for (const auto& [format, bytes] : m_formats)
            formats.push_back(format);
        return formats;
    }
    bool Render(UINT format, ole::Bytes& bytes) override
    {
        const auto found = m_formats.find(format);
        if (found == m_formats.end())
            return false;
        bytes = found->second;
        return true;
    }
    std::map<UINT, ole::Bytes> m_formats;
};

// A picture of up to 64 x 64 pixels whose colours are the bytes, as the desktop hands over
// pictures of other programs.
QImage Picture(const QByteArray& bytes)
{
    if (bytes.size() < 2)
        return {};
    QImage picture(uint8_t(bytes[0]) % kMaxSide + 1, uint8_t(bytes[1]) % kMaxSide + 1, QImage::Format_ARGB32);
    const auto* colours = reinterpret_cast<const uint8_t*>(bytes.constData());
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const qsizetype at = (y * picture.width() + x) % bytes.size();
            row[x] = qRgba(colours[at], colours[(at + 1) % bytes.size()], 0, 255);
        }
    }
    return picture;
}

// Our content as other programs read it: every type it offers.
void OfferAgain(std::shared_ptr<ReadContent> content)
{
    const ole::Bytes* dib = content->m_formats.count(CF_DIB) ? &content->m_formats[CF_DIB] : nullptr;
    std::unique_ptr<QMimeData> mime(ole::MimeOfSource(content));
    for (const QString& type : mime->formats()) {
        // Larger pictures only take longer to decode when they are offered again.
        const bool small = dib && DibPixels(dib->data(), dib->size()) <= kMaxQuickPixels;
        if (type == "application/x-qt-image" && !small)
            continue;
        mime->data(type);
    }
    mime->text();
    mime->urls();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > (1 << 16))
        return 0;
    const uint8_t types = data[0];
    const QByteArray rest(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    QMimeData offered;
    if (types & kText)
        offered.setText(QString::fromUtf8(rest));
    if (types & kBmp)
        offered.setData("image/bmp", rest);
    if (types & kUris)
        offered.setData("text/uri-list", rest);
    if (types & kImage)
        offered.setImageData(Picture(rest));
    if (types & kById)
        offered.setData(
            "application/x-vantrel-clip;id=" + QString::number(rest.isEmpty() ? 0 : uint8_t(rest[0])),
            rest.mid(1));
    if (types & kByName)
        offered.setData(
            "application/x-vantrel-clip;name=" + QString::fromLatin1(rest.left(16).toPercentEncoding()),
            rest);
    const std::shared_ptr<ole::ClipSource> source = ole::SourceOfMime(&offered);
    auto content = std::make_shared<ReadContent>();
    for (UINT format : source->Formats()) {
        ole::Bytes bytes;
        if (source->Render(format, bytes))
            content->m_formats[format] = bytes;
    }
    OfferAgain(content);
    return 0;
}
