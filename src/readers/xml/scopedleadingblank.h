#pragma once
// ScopedLeadingBlank: the tokenizer's leading-blank mode set for as long as the object lives,
// and given back as it was afterwards; for recognisers that keep the blanks of mixed content
// around one element, or for a whole extraction but one element.

#include "readers/xml/xmltokenizer.h"

class ScopedLeadingBlank {
public:
    ScopedLeadingBlank(XMLTokenizer& tokenizer, bool on)
        : tokenizer_(tokenizer), before_(tokenizer.KeepLeadingBlank())
    {
        tokenizer_.SetKeepLeadingBlank(on);
    }
    ~ScopedLeadingBlank() { tokenizer_.SetKeepLeadingBlank(before_); }
    ScopedLeadingBlank(const ScopedLeadingBlank&) = delete;
    ScopedLeadingBlank& operator=(const ScopedLeadingBlank&) = delete;

private:
    XMLTokenizer& tokenizer_;
    bool before_;
};
