/*
 * Presents the RTF body as a sequence of items, with Next building the current one from tokens and
 * the getters reading it. Text gathers until a brace or paragraph break, which is held back
 * through pending_ for the following call. Pictures are only announced, their group left unread,
 * while fields are read in full at once. Seek moves the token reader and then calls Next, so both
 * ways of moving share the same item state.
 */
#include "readers/rtf/rtftexter.h"

#include "readers/imagepath.h"
#include "platform/text.h"

#include <istream>
#include <optional>

namespace {

// The stream's length, with its read position left where it was.
long MeasureSize(std::istream* in)
{
    if (!in)
        return 0;
    // tellg reports -1 on a stream in a failed state, such as one already read to its end, so the
    // flags are cleared first. They are cleared again before the position is restored.
    in->clear();
    const std::streampos here = in->tellg();
    in->seekg(0, std::ios::end);
    const std::streampos end = in->tellg();
    in->clear();
    in->seekg(here < 0 ? std::streampos(0) : here);
    return end < 0 ? 0 : static_cast<long>(end);
}

long StartOffset(std::istream* in, bool fromStart)
{
    if (!in || fromStart)
        return 0;
    in->clear();
    const std::streampos here = in->tellg();
    return here < 0 ? 0 : static_cast<long>(here);
}

} // namespace

// The initializers run in member order, so the size is measured, and the position put back, before
// StartOffset asks for it. No item is read here; kind_ stays kEnd.
RTFTexter::RTFTexter(std::istream* in, bool fromStart, std::filesystem::path folder)
    : folder_(std::move(folder)),
      size_(MeasureSize(in)),
      buffer_(in, StartOffset(in, fromStart))
{
    itemStart_ = itemEnd_ = buffer_.Position();
}

RTFTexter::~RTFTexter() = default;

bool RTFTexter::Copy(const std::string& value, std::string& out)
{
    out = value;
    return !out.empty();
}

void RTFTexter::Seek(long offset)
{
    if (offset < bodyStart_)
        offset = bodyStart_;
    if (offset == itemStart_)
        return;
    Reposition(offset);
    // Without this, Next would take an unread picture as still current and skip a group at the new
    // position.
    kind_ = kEnd;
    Next();
}

void RTFTexter::Next()
{
    // A picture item stops just after the \pict word, so unless it has been read its data must be
    // passed over here, or it would come out as text.
    if (kind_ == kPicture && !pictureRead_)
        SkipPicture();
    text_.clear();
    kind_ = kEnd;
    alternative_ = kPlainPicture;
    itemStart_ = itemEnd_ = buffer_.Position();

    const auto append = [this](std::string_view text) {
        text_ += text;
        kind_ = kText;
        itemEnd_ = buffer_.Position();
    };
    // A text item ends at a group start, a group end or a paragraph break; that token is read
    // again by the next call.
    const auto endsText = [this]() {
        if (kind_ != kText)
            return false;
        pending_ = true;
        return true;
    };

    // When the input ends after some text, the loop just stops and that text remains the current
    // item; with none gathered, kind_ is still kEnd.
    while (ReadToken(true)) {
        switch (token_.type) {
        case RTFToken::kGroupStart:
            if (endsText())
                return;
            if (!ReadToken(true))
                return;
            if (token_.IsWord("pict")) {
                kind_ = kPicture;
                pictureRead_ = false;
                itemEnd_ = buffer_.Position();
                return;
            }
            if (token_.IsWord("field")) {
                ReadField();
                if (EqualsIgnoringAsciiCase(fieldName_, "HYPERLINK"))
                    kind_ = kHyperlink;
                else if (EqualsIgnoringAsciiCase(fieldName_, "INCLUDEPICTURE"))
                    kind_ = kImageReference;
                else
                    break; // any other field goes, result and all
                itemEnd_ = buffer_.Position();
                return;
            }
            if (token_.IsWord("nonshppict")) {
                alternative_ = kNonShapePicture;
            } else if (token_.IsWord("*")) {
                // An ignorable destination: no text of the document, except Word's shape
                // form of a picture.
                if (!ReadToken(true))
                    return;
                // For "{\*\shppict{\pict" the outer group is entered, so the inner one becomes a
                // picture marked kShapePicture. After "{\*{" two groups are open, hence the depth
                // of 2; after "{\*}" the group is already closed and skipping would swallow its
                // parent.
                if (token_.IsWord("shppict"))
                    alternative_ = kShapePicture;
                else if (token_.type == RTFToken::kGroupStart)
                    SkipGroup(2);
                else if (token_.type != RTFToken::kGroupEnd)
                    SkipGroup();
            } else if (IsHeaderDestination(token_)) {
                SkipGroup();
            } else if (token_.type != RTFToken::kControlWord) {
                pending_ = true; // text, a break or a brace right after the "{"
            }
            break;
        case RTFToken::kGroupEnd:
            if (endsText())
                return;
            alternative_ = kPlainPicture;
            break;
        case RTFToken::kText:
        case RTFToken::kSpace:
            append(token_.text);
            break;
        case RTFToken::kControlWord:
            if (token_.IsWord("tab") || token_.IsWord("cell"))
                append("\t");
            else if (token_.IsWord("shppict"))
                alternative_ = kShapePicture;
            break;
        case RTFToken::kParagraphBreak:
            if (endsText())
                return;
            // A paragraph end is an item of its own: "abc\par" gives the text "abc" first, and the
            // next call reads the break again and arrives here.
            kind_ = kParagraphEnd;
            itemEnd_ = buffer_.Position();
            return;
        default:
            break;
        }
    }
}

bool RTFTexter::GetText(std::string& out)
{
    if (kind_ != kText)
        return false;
    out = text_;
    return true;
}

// Pictures and image references add nothing to the result. At the end of input the partial
// paragraph is returned. The reference is to a member that the next call overwrites.
std::string& RTFTexter::ReadParagraph()
{
    paragraph_.clear();
    while (kind_ != kParagraphEnd) {
        if (kind_ == kEnd)
            return paragraph_;
        if (kind_ == kText)
            paragraph_ += text_;
        else if (kind_ == kHyperlink)
            paragraph_ += fieldResult_;
        Next();
    }
    Next();
    return paragraph_;
}

bool RTFTexter::GetImageReference(std::string& path)
{
    path.clear();
    if (kind_ != kImageReference)
        return false;
    std::string name = fieldArgument_;
    // A quoted name may hold blanks and ends at the closing quote, or runs to the end if there is
    // none: "my pic.gif" \* MERGEFORMAT gives my pic.gif.
    if (!name.empty() && name.front() == '"') {
        name.erase(0, 1);
        const std::size_t close = name.find('"');
        if (close != std::string::npos)
            name.erase(close);
    } else {
        // Unquoted, the name ends at the first blank; switches such as \* MERGEFORMAT follow.
        const std::size_t blank = name.find_first_of(" \t");
        if (blank != std::string::npos)
            name.erase(blank);
    }
    const std::optional<std::filesystem::path> file = ResolveImageReference(folder_, name);
    if (!file)
        return false;
    path = file->string();
    return !path.empty();
}

void RTFTexter::GetHyperlink(std::string& url, std::string& text)
{
    url.clear();
    text.clear();
    if (kind_ != kHyperlink || fieldArgument_.empty())
        return;
    // An opening quote without a closing one leaves url empty, though text is still filled in.
    if (fieldArgument_.front() == '"') {
        const std::size_t close = fieldArgument_.find('"', 1);
        if (close != std::string::npos)
            url = fieldArgument_.substr(1, close - 1);
    } else {
        url = fieldArgument_;
    }
    text = fieldResult_;
}
