/*
 * Splits a stream into markup and text tokens through a buffer of 64 KiB. NextToken skips white
 * space, then reads markup or text depending on whether the next byte opens a tag, and both paths
 * convert the bytes to program text before handing them out. bufferStart_ is the stream offset of
 * the buffer's first byte, and the stream itself stands at the end of the buffered bytes; filling
 * and seeking both depend on this. The note that white space was skipped is carried from
 * SkipWhiteSpace to the next text token.
 */
#include "readers/xml/xmltokenizer.h"

#include "platform/text.h"
#include "readers/exporttext.h"
#include "records/text/htmlentities.h"

#include <cstring>
#include <istream>

namespace {

constexpr std::size_t kChunk = 64 * 1024;
constexpr std::string_view kCDataOpen = "![CDATA[";

} // namespace

XMLTokenizer::XMLTokenizer(std::istream* input) : input_(input), buffer_(kChunk)
{
    if (input_) {
        input_->clear();
        const auto at = input_->tellg();
        // Reading begins where the stream stands, so that offset is the buffer's base; tellg gives
        // -1 on failure, which is taken as 0.
        bufferStart_ = at < 0 ? 0 : static_cast<std::int64_t>(at);
    }
}

bool XMLTokenizer::Fill()
{
    if (ended_ || !input_)
        return false;
    // The old chunk's length is added before filled_ is reset: after a full chunk at 0 the next
    // one starts at 65536.
    bufferStart_ += static_cast<std::int64_t>(filled_);
    next_ = 0;
    filled_ = 0;
    input_->read(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    // A short last chunk puts the stream in a failed state, but gcount still tells how many bytes
    // arrived. The end is noted only when a read brings none.
    filled_ = static_cast<std::size_t>(input_->gcount());
    if (filled_ == 0)
        ended_ = true;
    return filled_ > 0;
}

int XMLTokenizer::Peek()
{
    if (next_ >= filled_ && !Fill())
        return -1;
    // The cast keeps high bytes apart from the end mark: 0xFF gives 255, not -1.
    return static_cast<unsigned char>(buffer_[next_]);
}

bool XMLTokenizer::ReadUpTo(char stop, std::string* out)
{
    // Text that spans chunks is appended piece by piece. The stop character is left unread, so the
    // caller has to step over it; on false, out holds what was read before the input ended.
    for (;;) {
        if (next_ >= filled_ && !Fill())
            return false;
        const char* from = buffer_.data() + next_;
        const std::size_t left = filled_ - next_;
        const void* found = std::memchr(from, stop, left);
        const std::size_t count =
            found ? static_cast<std::size_t>(static_cast<const char*>(found) - from) : left;
        if (out)
            out->append(from, count);
        next_ += count;
        if (found)
            return true;
    }
}

void XMLTokenizer::SkipWhiteSpace()
{
    for (;;) {
        while (next_ < filled_ && IsWhiteSpace(buffer_[next_])) {
            ++next_;
            // Reading markup does not clear this, so white space before a tag still marks the
            // first text after that tag.
            blankSkipped_ = true;
        }
        if (next_ < filled_ || !Fill())
            return;
    }
}

bool XMLTokenizer::SkipPrefixBytes(std::string_view prefix)
{
    for (const char byte : prefix) {
        // Peek gives 0 to 255, so the prefix byte needs the same range: as a signed char, 0xEF
        // would be -17 and never match 239.
        if (Peek() != static_cast<unsigned char>(byte))
            return false;
        ++next_;
    }
    return true;
}

std::int64_t XMLTokenizer::Size()
{
    // A negative size_ means not measured yet; the length is found once and then kept.
    if (size_ >= 0 || !input_)
        return size_ < 0 ? 0 : size_;
    input_->clear();
    const auto here = input_->tellg();
    input_->seekg(0, std::ios::end);
    const auto end = input_->tellg();
    size_ = end < 0 ? 0 : static_cast<std::int64_t>(end);
    // The read position is put back because Fill goes on from where the stream stands.
    input_->clear();
    if (here >= 0)
        input_->seekg(here);
    return size_;
}

bool XMLTokenizer::Seek(long position)
{
    blankSkipped_ = false;
    if (!input_ || position < 0)
        return false;
    const std::int64_t target = position;
    // The end of the buffer counts as inside it, since the stream already stands there and the
    // next Peek refills from it. With bufferStart_ 65536 and 100 bytes filled, the targets 65536
    // to 65636 need no stream seek.
    if (target >= bufferStart_ && target <= bufferStart_ + static_cast<std::int64_t>(filled_)) {
        next_ = static_cast<std::size_t>(target - bufferStart_);
        if (next_ < filled_)
            ended_ = false;
        return true;
    }
    input_->clear();
    input_->seekg(position);
    if (!*input_) {
        input_->clear();
        return false;
    }
    // These change only once the stream has moved. The emptied buffer makes the next Peek read
    // from target.
    bufferStart_ = target;
    next_ = 0;
    filled_ = 0;
    ended_ = false;
    return true;
}

std::unique_ptr<XMLToken> XMLTokenizer::NewToken(bool keepText)
{
    auto token = std::make_unique<XMLToken>();
    if (!NextToken(*token, keepText))
        return nullptr;
    return token;
}

bool XMLTokenizer::NextToken(XMLToken& token, bool keepText)
{
    SkipWhiteSpace();
    const int next = Peek();
    if (next < 0)
        return false;
    // Markup that the input cuts short gives false, while text that runs to the end of the input
    // is still a token.
    if (next == '<')
        return ReadMarkup(token);
    ReadText(token, keepText);
    return true;
}

bool XMLTokenizer::ReadMarkupText(std::string& text)
{
    enum class Form { Tag, Comment, CData, Processing, Declaration };
    Form form = Form::Tag;
    bool classified = false;
    char quote = 0;        // the quote of the value being read, 0 outside values
    int brackets = 0;      // open "[" of a declaration's internal subset
    char lastMark = 0;     // the last character outside values and white space
    std::size_t checked = 0;
    // Each round reads to the next closing bracket and asks whether it ends the markup; if not,
    // the bracket is added to text and reading goes on. With a quoted value "x>y" the first round
    // stops after x with the quote still open, and the second ends after the closing quote.
    // checked lets each round scan only the new characters.
    for (;;) {
        if (!ReadUpTo('>', &text))
            return false;
        if (!classified) {
            // No opening contains a closing bracket, so the first piece settles the form. Comments
            // and CDATA are tested before the plain "!" that they also begin with.
            classified = true;
            if (text.starts_with("!--"))
                form = Form::Comment;
            else if (text.starts_with(kCDataOpen))
                form = Form::CData;
            else if (text.starts_with('?'))
                form = Form::Processing;
            else if (text.starts_with('!'))
                form = Form::Declaration;
        }
        bool complete = false;
        switch (form) {
        case Form::Comment:
            // Five characters are the opening "!--" and a separate "--", so the opening's own
            // dashes cannot close the comment.
            complete = text.size() >= 5 && text.ends_with("--");
            break;
        case Form::CData:
            complete = text.size() >= kCDataOpen.size() + 2 && text.ends_with("]]");
            break;
        case Form::Processing:
            complete = text.size() >= 2 && text.ends_with('?');
            break;
        case Form::Tag:
        case Form::Declaration:
            // A ">" inside a quoted value, or inside a declaration's internal subset, is
            // text. In a tag a quote opens a value only after "=", so that a stray apostrophe
            // in malformed markup does not take the rest of the file.
            for (; checked < text.size(); ++checked) {
                const char c = text[checked];
                if (quote) {
                    if (c == quote)
                        quote = 0;
                    continue;
                }
                if ((c == '"' || c == '\'') && (form == Form::Declaration || lastMark == '=')) {
                    quote = c;
                    continue;
                }
                if (form == Form::Declaration && c == '[')
                    ++brackets;
                else if (form == Form::Declaration && c == ']' && brackets > 0)
                    --brackets;
                // White space is left out so that a quote still opens a value when blanks stand
                // between it and the "=".
                if (!IsWhiteSpace(c))
                    lastMark = c;
            }
            complete = quote == 0 && brackets == 0;
            break;
        }
        ++next_; // the ">"
        if (complete)
            return true;
        text += '>';
    }
}

void XMLTokenizer::ToProgramText(std::string& text)
{
    NormalizeLineEnds(text);
    ExportTextToProgramText(text, encoding_, replaced_);
}

bool XMLTokenizer::ReadMarkup(XMLToken& token)
{
    const long position = Tell();
    ++next_; // the "<"
    std::string text;
    // token is written only after the markup is complete, so a false result leaves it as it was.
    if (!ReadMarkupText(text))
        return false;
    token.position = position;
    token.attributes.clear();
    token.leadingBlank = false;
    if (text.starts_with(kCDataOpen)) {
        // Never entity-decoded: the content is text as it stands.
        token.kind = XMLToken::kText;
        // "![CDATA[ab]]" has 12 characters; less 8 for the opening and 2 for the "]]", the 2 of
        // "ab" remain.
        token.name.assign(text, kCDataOpen.size(), text.size() - kCDataOpen.size() - 2);
        ToProgramText(token.name);
        return true;
    }
    // from and to bound the text without its marks: "/b" gives an end tag b, and "br/" an
    // empty-element tag br.
    std::size_t from = 0;
    std::size_t to = text.size();
    if (!text.empty() && text[0] == '/') {
        token.kind = XMLToken::kEndTag;
        from = 1;
    } else if (!text.empty() && text[0] == '?') {
        token.kind = XMLToken::kProcessing;
        from = 1;
        if (to - from > 1 && text[to - 1] == '?')
            --to;
    } else if (!text.empty() && text[0] == '!') {
        // from stays 0 here, so the name keeps its "!", as in "!DOCTYPE".
        token.kind = XMLToken::kDeclaration;
    } else if (text.size() > 1 && text.back() == '/') {
        token.kind = XMLToken::kEmptyTag;
        --to;
    } else {
        token.kind = XMLToken::kStartTag;
    }
    // The name ends at the first white space, whatever kind it is: a tag may break its line
    // after its name.
    std::size_t split = from;
    while (split < to && !IsWhiteSpace(text[split]))
        ++split;
    token.name.assign(text, from, split - from);
    token.attributes.assign(text, split, to - split);
    ToProgramText(token.name);
    ToProgramText(token.attributes);
    return true;
}

void XMLTokenizer::ReadText(XMLToken& token, bool keepText)
{
    token.kind = XMLToken::kText;
    token.attributes.clear();
    token.name.clear();
    token.leadingBlank = keepLeadingBlank_ && blankSkipped_;
    if (token.leadingBlank)
        token.name = " ";
    token.position = Tell();
    const std::size_t lead = token.name.size();
    // White space at the end of the text is kept: "one " before a tag stays "one ". Without
    // keepText the characters are passed over and name holds at most the blank.
    ReadUpTo('<', keepText ? &token.name : nullptr);
    // Cleared so that skipped white space marks one text token only.
    blankSkipped_ = false;
    if (!keepText)
        return;
    // Line ends and the encoding first: the references then give the program's own bytes.
    ToProgramText(token.name);
    if (token.name.find('&', lead) != std::string::npos)
        HtmlEntityDecode(token.name, replaced_);
}
