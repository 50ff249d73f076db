#pragma once
// The picture data of an RTF \pict group, decoded from the bytes the group holds. Every size
// the data declares about itself (a metafile's length, its records' lengths, a bitmap's
// header, colour table and pixel size) is checked against the bytes actually there before
// anything is copied, so bad or hostile data fails the one picture and nothing else.
//
// Forms read: a Windows metafile (\wmetafile), kept whole when the data is exactly the
// metafile, else searched for the device-independent bitmap of its StretchDIB record (how
// terminal software stores a screen picture); a JPEG (\jpegblip) or PNG (\pngblip) file,
// taken to the end of the group, since an embedded thumbnail or trailing data may hold FF D9
// long before the end; a packed device-independent bitmap (\dibitmap). Others (\picbmp,
// \wbitmap, \emfblip, \macpict) are not read.

#include "readers/rtf/rtfpicture.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the control words of a \pict group declared.
struct RTFPictParameters {
    bool metafile = false; // \wmetafile
    bool bitmap = false;   // \picbmp: a device-dependent bitmap, not read
    bool jpeg = false;     // \jpegblip
    bool png = false;      // \pngblip
    bool dib = false;      // \dibitmap
    long picw = 0;
    long pich = 0;
};

// The byte size of the packed bitmap (header, colour table, pixels) that starts at dib, when
// its header is sound and that many bytes are available; none otherwise.
std::optional<std::size_t> PackedDibSize(const unsigned char* dib, std::size_t available);

// Decodes the data into out (kind 0 on failure, with the reason in message; on success
// message says what was read). room is how many bytes of data the rest of the stream could
// have held from where the data began: a metafile declaring more fails at once.
bool DecodeRTFPicture(const RTFPictParameters& parameters, std::vector<unsigned char> data,
                      std::int64_t room, RTFPicture& out, std::string& message);
