// The RTF texter's fields: {\field{\*\fldinst NAME argument}{\fldrslt result}}.

#include "readers/rtf/rtftexter.h"

#include "platform/text.h"

// Collects the instruction and result from the sub-groups and consumes the field's closing brace.
// The branches read their sub-group to its end, so a kGroupEnd met by the loop belongs to the
// field itself.
void RTFTexter::ReadField()
{
    fieldName_.clear();
    fieldArgument_.clear();
    fieldResult_.clear();
    std::string instruction;
    while (ReadToken(true)) {
        if (token_.type == RTFToken::kGroupEnd)
            break; // the end of the field
        if (token_.type != RTFToken::kGroupStart)
            continue; // \flddirty, \fldlock and the like
        if (!ReadToken(true))
            break;
        // Steps over the \* marker, so \fldinst is recognised with or without it.
        if (token_.IsWord("*") && !ReadToken(true))
            break;
        if (token_.IsWord("fldinst"))
            ReadGroupText(instruction);
        else if (token_.IsWord("fldrslt"))
            ReadGroupText(fieldResult_);
        else if (token_.type == RTFToken::kGroupStart)
            SkipGroup(2);
        else if (token_.type != RTFToken::kGroupEnd)
            SkipGroup();
    }
    SplitInstruction(instruction);
}

// Cuts the name at the first blank and trims the rest: INCLUDEPICTURE "a.gif" gives the name and
// "a.gif" with its quotes, which the getters remove. With no blank, the argument stays empty as
// ReadField left it.
void RTFTexter::SplitInstruction(const std::string& instruction)
{
    std::size_t begin = 0;
    while (begin < instruction.size() && IsWhiteSpace(instruction[begin]))
        ++begin;
    const std::size_t blank = instruction.find(' ', begin);
    if (blank == std::string::npos) {
        fieldName_ = instruction.substr(begin);
        return;
    }
    fieldName_ = instruction.substr(begin, blank - begin);
    std::size_t first = blank;
    while (first < instruction.size() && IsWhiteSpace(instruction[first]))
        ++first;
    std::size_t last = instruction.size();
    while (last > first && IsWhiteSpace(instruction[last - 1]))
        --last;
    fieldArgument_ = instruction.substr(first, last - first);
}
