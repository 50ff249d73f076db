#include "view/ui/window/qtclipboardseam.h"

#include "platform/text.h"
#include "view/clipboard/cellblock.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <memory>

bool QtClipboardSeam::Put(const ClipboardData& data)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    auto mime = std::make_unique<QMimeData>();
    for (const auto& [type, bytes] : data.formats) {
        if (type == ClipFormat::kText)
            mime->setText(Cp1252ToQString(bytes));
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
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* mime = clipboard ? clipboard->mimeData() : nullptr;
    if (!mime)
        return std::nullopt;
    if (mimeType == ClipFormat::kText) {
        if (!mime->hasText())
            return std::nullopt;
        return QStringToCp1252(mime->text());
    }
    const QString type = QString::fromStdString(mimeType);
    if (!mime->hasFormat(type))
        return std::nullopt;
    const QByteArray bytes = mime->data(type);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::optional<QImage> QtClipboardSeam::GetPicture()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* mime = clipboard ? clipboard->mimeData() : nullptr;
    if (!mime || !mime->hasImage())
        return std::nullopt;
    QImage image = qvariant_cast<QImage>(mime->imageData());
    if (image.isNull())
        return std::nullopt;
    return image;
}
