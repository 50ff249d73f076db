// The RTF texter's pictures: {\pict parameters data}, and Word's pairs of one picture in two
// forms, {\*\shppict{\pict ...}} followed by {\nonshppict{\pict ...}}, of which one is read.

#include "readers/rtf/rtftexter.h"

#include <algorithm>

namespace {

bool IsDataSpace(int c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f' || c == 0xA0;
}

const char* AlternativeName(int alternative)
{
    switch (alternative) {
    case RTFTexter::kShapePicture: return "shppict";
    case RTFTexter::kNonShapePicture: return "nonshppict";
    default: return "plain";
    }
}

} // namespace

bool RTFTexter::NextIsNonShapeGroup()
{
    return ReadToken(false) && token_.type == RTFToken::kGroupStart && ReadToken(false) &&
           token_.IsWord("nonshppict");
}

void RTFTexter::SkipPicture()
{
    SkipGroup();
    if (alternative_ != kPlainPicture)
        SkipGroup(); // the \shppict or \nonshppict group around it
    // The other form of the same picture follows Word's shape form.
    const long mark = buffer_.Position();
    if (NextIsNonShapeGroup())
        SkipGroup();
    else
        Reposition(mark);
    pictureRead_ = true;
}

bool RTFTexter::ReadPict(RTFPicture& out)
{
    out = RTFPicture{};
    if (kind_ != kPicture || pictureRead_)
        return false;
    trace_.Refresh();
    for (;;) {
        trace_ << "--------------------\n"
               << "ReadPict() at position " << buffer_.Position() << "\n"
               << "  Block type is " << AlternativeName(alternative_) << "\n";
        const bool read = ReadPictureGroup(out);
        if (alternative_ != kPlainPicture)
            SkipGroup();
        if (alternative_ != kShapePicture)
            return read;

        const long mark = buffer_.Position();
        if (!NextIsNonShapeGroup()) {
            Reposition(mark);
            return read;
        }
        trace_ << "Found subsequent nonshppict block.\n";
        if (read) {
            SkipGroup();
            trace_ << "Skipped nonshppict block.\n";
            return true;
        }
        // Word's shape form could not be read: read the older form of the picture instead.
        if (!(ReadToken(false) && token_.type == RTFToken::kGroupStart && ReadToken(false) &&
              token_.IsWord("pict"))) {
            Reposition(mark);
            return false;
        }
        pictureRead_ = false;
        alternative_ = kNonShapePicture;
    }
}

bool RTFTexter::ReadPictureGroup(RTFPicture& out)
{
    RTFPictParameters parameters;
    std::vector<unsigned char> data;
    bool binary = false;
    bool complete = true;
    ReadPictureParameters(parameters, data, binary, complete);
    if (trace_.On()) {
        trace_ << "  pict parameters:\n"
               << "    picw = " << parameters.picw << "\n    pich = " << parameters.pich << "\n"
               << "    image type =" << (parameters.metafile ? " metafile" : "")
               << (parameters.bitmap ? " picbmp" : "") << (parameters.jpeg ? " jpegblip" : "")
               << (parameters.png ? " pngblip" : "") << (parameters.dib ? " dibitmap" : "")
               << "\n";
    }
    const bool wanted = parameters.metafile || parameters.jpeg || parameters.png || parameters.dib;
    std::int64_t room = static_cast<std::int64_t>(data.size());
    if (!binary) {
        room = std::max<std::int64_t>(0, size_ - buffer_.Position()) / 2;
        complete = ReadHexData(data, wanted);
    }
    // Whatever the group holds after the data, and its "}".
    complete = SkipGroup() && complete;
    pictureRead_ = true;

    std::string message;
    if (!complete) {
        // A picture cut off by the end of the file is not a picture.
        out = RTFPicture{};
        trace_ << "read FAILED: picture data ends with the file\n";
        return false;
    }
    const bool read = DecodeRTFPicture(parameters, std::move(data), room, out, message);
    trace_ << message;
    return read;
}

void RTFTexter::ReadPictureParameters(RTFPictParameters& parameters,
                                      std::vector<unsigned char>& data, bool& binary,
                                      bool& complete)
{
    for (;;) {
        while (IsDataSpace(buffer_.Peek()))
            buffer_.Get();
        const int next = buffer_.Peek();
        if (next != '\\' && next != '{')
            return;
        if (!ReadToken(false, true))
            return;
        if (token_.type == RTFToken::kGroupStart) {
            SkipGroup(); // \*\blipuid, \*\picprop and the like
            continue;
        }
        if (token_.type != RTFToken::kControlWord)
            continue;
        const std::string& word = token_.name;
        if (word == "wmetafile")
            parameters.metafile = true;
        else if (word == "picbmp")
            parameters.bitmap = true;
        else if (word == "jpegblip")
            parameters.jpeg = true;
        else if (word == "pngblip")
            parameters.png = true;
        else if (word == "dibitmap")
            parameters.dib = true;
        else if (word == "picw")
            parameters.picw = token_.number;
        else if (word == "pich")
            parameters.pich = token_.number;
        else if (word == "bin" && token_.number > 0) {
            // The data as raw bytes rather than hex: exactly that many, as far as the input
            // goes.
            const long count = std::min<long>(token_.number, std::max(0L, size_ - buffer_.Position()));
            data.reserve(static_cast<std::size_t>(count));
            for (long i = 0; i < count; ++i) {
                const int c = buffer_.Get();
                if (c == RTFInputBuffer::kEnd)
                    break;
                data.push_back(static_cast<unsigned char>(c));
            }
            binary = true;
            complete = static_cast<long>(data.size()) == token_.number;
            return;
        }
    }
}

bool RTFTexter::ReadHexData(std::vector<unsigned char>& data, bool keep)
{
    // Hex digit pairs up to the group's end; white space between digits is passed over and
    // any other byte counts as the digit 0. A brace or backslash ends the data unconsumed.
    int high = -1;
    for (;;) {
        const int c = buffer_.Peek();
        if (c == RTFInputBuffer::kEnd)
            return false;
        if (c == '{' || c == '}' || c == '\\')
            return true;
        buffer_.Get();
        if (IsDataSpace(c))
            continue;
        const int digit = std::max(0, HexValue(c));
        if (high < 0) {
            high = digit;
        } else {
            if (keep)
                data.push_back(static_cast<unsigned char>(high * 16 + digit));
            high = -1;
        }
    }
}
