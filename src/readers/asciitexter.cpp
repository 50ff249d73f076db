/*
 * Presents the line reader's current line as two successive items. The kind is worked out lazily:
 * Seek and Next clear kindKnown_, and Kind() sets it again from whether a line is there. The
 * reader moves on only when Next leaves the second item.
 */
#include "readers/asciitexter.h"

#include <istream>
#include <utility>

AsciiTexter::AsciiTexter(std::istream* in, std::filesystem::path folder)
    : input_(in), folder_(std::move(folder)), lines_(in)
{
    if (!input_)
        return;
    input_->clear();
    input_->seekg(0, std::ios::end);
    const std::streampos end = input_->tellg();
    // tellg gives -1 when the stream cannot tell its position; the size then counts as 0.
    size_ = end != std::streampos(-1) ? static_cast<long>(end) : 0;
    input_->clear();
    input_->seekg(0);
    lines_.SeekLine(0);
}

AsciiTexter::~AsciiTexter() = default;

void AsciiTexter::SetKind(int kind)
{
    kind_ = kind;
    kindKnown_ = true;
}

long AsciiTexter::ItemStart()
{
    return lines_.LineStart();
}

long AsciiTexter::ItemEnd()
{
    return lines_.LineEnd();
}

void AsciiTexter::Seek(long offset)
{
    // Reading to the end can leave the fail bit set, and seeking would then fail.
    if (input_)
        input_->clear();
    lines_.SeekLine(offset);
    kindKnown_ = false;
}

int AsciiTexter::Kind()
{
    if (!kindKnown_)
        SetKind(lines_.HasLine() ? kText : kEnd);
    return kind_;
}

void AsciiTexter::Next()
{
    // Asks the virtual Kind(), so a subclass's own choice of kind decides the step.
    if (Kind() == kText) {
        SetKind(kParagraphEnd);
        return;
    }
    if (Kind() == kEnd)
        return; // nothing follows the end; a further read would only fail again
    lines_.NextLine();
    kindKnown_ = false;
}

bool AsciiTexter::GetText(std::string& out)
{
    if (!lines_.HasLine())
        return false;
    out = lines_.Line();
    return true;
}

std::string& AsciiTexter::Text()
{
    return lines_.Line();
}

std::string& AsciiTexter::ReadParagraph()
{
    paragraph_.clear();
    int kind;
    while ((kind = Kind()) != kParagraphEnd) {
        if (kind == kEnd)
            return paragraph_;
        if (kind == kText)
            paragraph_ += Text();
        Next();
    }
    Next();
    return paragraph_;
}

bool AsciiTexter::GetImageReference(std::string&)
{
    return false;
}

void AsciiTexter::GetHyperlink(std::string&, std::string&) {}

bool AsciiTexter::ReadPict(RTFPicture&)
{
    return false;
}
