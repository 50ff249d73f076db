/*
 * Put gathers every format of a copy into one QMimeData and hands it over in a single call; the
 * readers look at what the clipboard offers at that moment. Text and HTML go through Qt's own
 * accessors as UTF-8, other types as raw bytes under their MIME name. No state is kept between
 * calls, so the content can change between Has and Get, and Get checks for itself.
 */
#include "view/ui/window/qtclipboardseam.h"

#include "view/clipboard/cellblock.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <memory>

namespace {

// The clipboard owns the returned data, so callers read it at once and do not keep the pointer.
// Null means that there is nothing to read.
const QMimeData* Offered()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->mimeData() : nullptr;
}

QString FromUtf8(const std::string& bytes)
{
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string ToUtf8(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace

bool QtClipboardSeam::Put(const ClipboardData& data)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    auto mime = std::make_unique<QMimeData>();
    // setMimeData replaces the whole clipboard content, so setting the formats one by one would
    // leave only the last.
    for (const auto& [type, bytes] : data.formats) {
        if (type == ClipFormat::kText)
            mime->setText(FromUtf8(bytes));
        else if (type == ClipFormat::kHtml)
            mime->setHtml(FromUtf8(bytes));
        else
            mime->setData(QString::fromStdString(type), QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    }
    if (data.picture)
        mime->setImageData(*data.picture);
    clipboard->setMimeData(mime.release()); // the clipboard takes the data over
    return true;
}

std::optional<std::string> QtClipboardSeam::Get(const std::string& mimeType)
{
    const QMimeData* mime = Offered();
    if (!mime)
        return std::nullopt;
    // Qt decodes the text renderings (their charset, a byte-order mark, a page's meta charset).
    if (mimeType == ClipFormat::kText)
        return mime->hasText() ? std::optional<std::string>(ToUtf8(mime->text())) : std::nullopt;
    if (mimeType == ClipFormat::kHtml)
        return mime->hasHtml() ? std::optional<std::string>(ToUtf8(mime->html())) : std::nullopt;
    const QString type = QString::fromStdString(mimeType);
    if (!mime->hasFormat(type))
        return std::nullopt;
    const QByteArray bytes = mime->data(type);
    // The explicit size keeps zero bytes inside binary formats.
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::optional<QImage> QtClipboardSeam::GetPicture()
{
    const QMimeData* mime = Offered();
    if (!mime || !mime->hasImage())
        return std::nullopt;
    // An offered image can still fail to convert; the null image then counts as no picture.
    QImage image = qvariant_cast<QImage>(mime->imageData());
    if (image.isNull())
        return std::nullopt;
    return image;
}

bool QtClipboardSeam::Has(const std::string& mimeType)
{
    const QMimeData* mime = Offered();
    if (!mime)
        return false;
    if (mimeType == ClipFormat::kText)
        return mime->hasText();
    if (mimeType == ClipFormat::kHtml)
        return mime->hasHtml();
    return mime->hasFormat(QString::fromStdString(mimeType));
}

bool QtClipboardSeam::HasPicture()
{
    const QMimeData* mime = Offered();
    return mime && mime->hasImage();
}
