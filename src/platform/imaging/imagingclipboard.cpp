/*
 * Passes pictures between Qt's clipboard and the imaging layer. The three public calls share one
 * helper that yields null without a GUI application; the query turns that into false, the other
 * two into error 46114.
 */
#include "platform/imaging/imagingclipboard.h"

#include "platform/imaging/imagingerror.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

QClipboard* Clipboard()
{
    // The cast is also null when no application object exists or it is a plain QCoreApplication,
    // so clipboard() is asked for only under a GUI application.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard()
                                                                         : nullptr;
}

} // namespace

bool ImgClipboardHasImage()
{
    QClipboard* clipboard = Clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    return data && (data->hasImage() || data->hasFormat(kMetafileMimeType));
}

ClipboardPicture ImgFromClipboard()
{
    QClipboard* clipboard = Clipboard();
    if (!clipboard)
        throw XImagingError(ImagingText(46114));
    const QMimeData* data = clipboard->mimeData();
    if (data && data->hasImage()) {
        // An offered image may still convert to a null one; the metafile is then tried, and error
        // 46115 follows if there is none.
        QImage image = qvariant_cast<QImage>(data->imageData());
        if (!image.isNull())
            return image;
    }
    if (data && data->hasFormat(kMetafileMimeType)) {
        const QByteArray bytes = data->data(kMetafileMimeType);
        return Metafile(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    }
    throw XImagingError(ImagingText(46115));
}

void ImgToClipboard(const QImage& image)
{
    QClipboard* clipboard = Clipboard();
    if (!clipboard)
        throw XImagingError(ImagingText(46114));
    clipboard->setImage(image);
}
