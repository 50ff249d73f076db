/*
 * Splits a text into words one at a time, with the current word scanned in advance. The first scan
 * waits until HasWord, Word or TakeWord is called, so punctuation set before then applies to the
 * first word; set later, it affects only the words after the one held.
 */
#include "records/text/wordscanner.h"

#include "platform/text.h"

WordScanner::WordScanner(const std::string& text) : text_(text) {}

void WordScanner::SetPunctuation(const char* chars)
{
    if (chars)
        punctuation_ = chars;
    else
        punctuation_.reset();
}

WordScanner& WordScanner::SetFlags(int flags)
{
    flags_ = flags;
    return *this;
}

bool WordScanner::IsPunctuation(char c) const
{
    return punctuation_ && c != '\0' && punctuation_->find(c) != std::string::npos;
}

void WordScanner::ScanFirstOnce()
{
    if (!scanned_) {
        scanned_ = true;
        Scan();
    }
}

void WordScanner::Scan()
{
    word_.clear();
    hasWord_ = false;
    // A NUL where a scan begins ends the words, as it ends the text of a C string.
    if (position_ >= text_.size() || text_[position_] == '\0')
        return;
    // White space that is listed as punctuation is not skipped, because it is a word itself.
    while (position_ < text_.size() && IsWhiteSpace(text_[position_])
           && !IsPunctuation(text_[position_]))
        ++position_;
    if (position_ >= text_.size())
        return;
    const std::size_t begin = position_;
    // With "," as punctuation, "a,b" gives a, "," and b.
    if (IsPunctuation(text_[position_])) {
        ++position_;
    } else {
        while (position_ < text_.size() && !IsWhiteSpace(text_[position_])
               && !IsPunctuation(text_[position_]))
            ++position_;
    }
    word_.assign(text_.substr(begin, position_ - begin));
    hasWord_ = true;
}

bool WordScanner::HasWord()
{
    ScanFirstOnce();
    return hasWord_;
}

std::string& WordScanner::Word()
{
    ScanFirstOnce();
    returned_ = word_;
    return returned_;
}

std::string& WordScanner::TakeWord()
{
    ScanFirstOnce();
    // The copy is needed because Scan overwrites word_; the string returned keeps this text until
    // the next call of Word or TakeWord.
    returned_ = word_;
    Scan();
    return returned_;
}
