/*
 * Delivers the tokens of one element up to its matching end tag. Readers on the same tokenizer
 * form a chain through innermost_, which the destructor sets back to the outer reader, so nested
 * readers must be destroyed in reverse order of their making.
 */
#include "readers/xml/elementreader.h"

#include "readers/xml/xmltokenizer.h"

ElementReader::ElementReader(XMLTokenizer& tokenizer, const XMLToken& start, bool keepText)
    : tokenizer_(tokenizer), outer_(tokenizer.innermost_), name_(start.name),
      keepText_(keepText), done_(start.kind != XMLToken::kStartTag)
{
    if (outer_)
        outer_->HandOver(start.position);
    tokenizer_.innermost_ = this;
}

ElementReader::~ElementReader()
{
    tokenizer_.innermost_ = outer_;
}

void ElementReader::HandOver(long position)
{
    // This reader counted the same-named start tag in depth_, but the nested reader will consume
    // its end tag. Without taking the count back, this reader would pass over its own end tag.
    if (position == lastNestedStart_ && depth_ > 0) {
        --depth_;
        lastNestedStart_ = -1;
    }
}

bool ElementReader::Next(XMLToken& token)
{
    if (done_)
        return false;
    if (!tokenizer_.NextToken(token, keepText_)) {
        done_ = true;
        return false;
    }
    if (token.name == name_) {
        if (token.kind == XMLToken::kEndTag) {
            if (depth_ == 0) {
                done_ = true;
                endPosition_ = token.position;
                return false;
            }
            --depth_;
        } else if (token.kind == XMLToken::kStartTag) {
            ++depth_;
            lastNestedStart_ = token.position;
        }
    }
    return true;
}

void ElementReader::SkipRest()
{
    XMLToken token;
    while (Next(token)) {
    }
}
