#pragma once
// Pictures on the system clipboard, through QGuiApplication's clipboard (Qt Gui, no widgets).
// A raster picture stands for the Windows clipboard's CF_DIB, a Windows metafile offered as
// "image/x-wmf" for CF_METAFILEPICT. Without a running QGuiApplication there is no clipboard:
// the checks answer false and the calls raise XImagingError.

#include "platform/imaging/imagingmetafile.h"

#include <QImage>

#include <variant>

// The MIME type under which a Windows metafile travels on the clipboard.
inline constexpr const char* kMetafileMimeType = "image/x-wmf";

using ClipboardPicture = std::variant<QImage, Metafile>;

// Whether the clipboard offers a raster picture or a metafile.
bool ImgClipboardHasImage();

// The clipboard's picture: the raster picture when there is one, else the metafile. Raises
// XImagingError when there is neither or no clipboard.
ClipboardPicture ImgFromClipboard();

// Puts the picture on the clipboard. Raises XImagingError when there is no clipboard.
void ImgToClipboard(const QImage& image);
