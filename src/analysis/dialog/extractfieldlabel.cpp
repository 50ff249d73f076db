/*
 * Cuts a bracketed label off the front of a field, touching neither argument until both the
 * opening and the closing mark are found.
 */
#include "analysis/dialog/extractfieldlabel.h"

#include "platform/text.h"
#include "readers/readertext.h"
#include "records/text/texthelpers.h"

namespace {

// Dialog indents a labelled sub-field by at most three characters; further in, a bracket
// belongs to the text.
constexpr std::size_t kMaxLabelIndent = 3;

} // namespace

void ExtractFieldLabel(std::string& text, std::string& label)
{
    if (IsBlank(text))
        return;
    std::size_t at = 0;
    while (at < kMaxLabelIndent && at < text.size() && IsWhiteSpace(text[at]))
        ++at;
    std::size_t open;
    // The loop leaves at no larger than text.size(), as compare throws on a start beyond the end.
    if (text.compare(at, 4, "&LT;") == 0)
        open = at + 4;
    else if (at < text.size() && text[at] == '<')
        open = at + 1;
    else
        return;
    const std::size_t close = text.find('>', open);
    if (close == std::string::npos)
        return;
    // The label is copied out before text is reassigned, because the view points into text.
    label = std::string(TrimBlanks(std::string_view(text).substr(open, close - open)));
    std::size_t rest = close + 1;
    while (rest < text.size() && (text[rest] == '>' || text[rest] == ' '))
        ++rest;
    text = rest < text.size() ? text.substr(rest) : std::string();
}
