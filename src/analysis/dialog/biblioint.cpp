/*
 * Gathers the parts of one source reference and writes them as a single "SO" item. The steps fill
 * the public strings of a BiblioInt in whatever order the fields come; Finish fixes the order of
 * output.
 */
#include "analysis/dialog/biblioint.h"

#include "platform/text.h"
#include "records/document/tagdoc.h"

namespace {

// The usual abbreviations before a number: "v 12", "no 3", "p 100-110".
std::string WithNumberPrefix(const std::string& part, const char* prefix)
{
    // "12" becomes "v 12", while "Suppl 1" stays as it is.
    if (!part.empty() && IsAsciiDigit(part.front()))
        return prefix + part;
    return part;
}

} // namespace

bool BiblioInt::Finish(TagDoc* record)
{
    std::string source;
    auto put = [&](const std::string& part) {
        if (part.empty())
            return;
        source += part;
        source += ". ";
        written = true;
    };

    put(journal);
    std::string date = pubDate.empty() ? pubYear : pubDate;
    // The cover date only precedes another date; alone it is not written.
    if (!coverDate.empty() && !date.empty())
        date = coverDate + " " + date;
    put(date);
    put(WithNumberPrefix(volume, "v "));
    put(WithNumberPrefix(issue, "no "));
    put(WithNumberPrefix(pages, "p "));

    // The line break needs a part before it, so the item never opens with an empty line.
    if (written && (!confName.empty() || !confLocation.empty() || !confDate.empty()))
        source += '\n';
    put(confName);
    put(confLocation);
    put(confDate);

    if (written && !note.empty())
        source += '\n';
    put(note);

    if (!citation.empty()) {
        source = written ? citation + '\n' + source : citation;
        written = true;
    }
    if (written && record)
        record->AddItem(std::make_unique<TagItem>("SO", source.c_str()));
    return true;
}

std::unique_ptr<AnalysisIntermediate> NewBiblioInt()
{
    return std::make_unique<BiblioInt>();
}
