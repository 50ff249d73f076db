#include "analysis/uspat/uspatclaimsteps.h"

#include "analysis/uspat/uspatlines.h"
#include "readers/readertext.h"
#include "records/text/stringeditor.h"
#include "records/document/tagdoc.h"
#include "records/text/texthelpers.h"

#include <memory>
#include <vector>

namespace {

// Whether the line starts a numbered claim ("1. A hinge", "12. The hinge"): the host does not
// always leave an empty line between its claims.
bool StartsClaim(const std::string& line)
{
    std::size_t at = line.find_first_not_of(' ');
    const std::size_t digits = at;
    while (at < line.size() && line[at] >= '0' && line[at] <= '9')
        ++at;
    return at != std::string::npos && at > digits && at + 1 < line.size() && line[at] == '.' &&
           line[at + 1] == ' ';
}

// One paragraph per run of lines that are not white space alone, and per numbered claim, the
// lines stripped of blanks and joined with one blank.
std::vector<std::string> ClaimParagraphs(const std::string& text)
{
    std::vector<std::string> paragraphs;
    std::string current;
    bool open = false;
    const auto close = [&] {
        if (open && !current.empty())
            paragraphs.push_back(std::move(current));
        current.clear();
        open = false;
    };
    for (std::string line : uspat::LinesKeepingEmpty(text)) {
        if (IsBlank(line)) {
            close();
            continue;
        }
        if (StartsClaim(line))
            close();
        StringEditor editor(line);
        editor.TrimLeft(" ");
        editor.TrimRight(" ");
        if (open)
            current += ' ';
        current += line;
        open = true;
    }
    close();
    return paragraphs;
}

// The first numbered claim, else the first paragraph: the text before the claims ("What is
// claimed is:") is no claim.
const std::string& FirstClaim(const std::vector<std::string>& paragraphs)
{
    for (const std::string& paragraph : paragraphs)
        if (StartsClaim(paragraph))
            return paragraph;
    return paragraphs.front();
}

// The claim the record names as its exemplary one (the number an earlier "ECL" item holds),
// else the first numbered claim, else the first paragraph: the text before the claims ("What
// is claimed is:") is no claim.
const std::string& ExemplaryClaim(const TagDoc& record, const std::vector<std::string>& paragraphs)
{
    std::string number;
    if (const TagItem* named = record.FindItem("ECL"); named && named->GetString())
        number = TrimBlanks(named->GetString());
    for (const std::string& paragraph : paragraphs)
        if (!number.empty() && paragraph.starts_with(number + ". "))
            return paragraph;
    return FirstClaim(paragraphs);
}

// Writes the paragraphs under allTag and the first numbered claim, or the exemplary one,
// under firstTag.
void WriteClaims(TagDoc* record, const std::string& text, const char* allTag, const char* firstTag,
                 bool exemplary)
{
    const std::vector<std::string> paragraphs = ClaimParagraphs(text);
    if (!record || paragraphs.empty())
        return;
    auto claims = std::make_unique<TagItemText>();
    for (const std::string& paragraph : paragraphs)
        claims->AddText(paragraph);
    const std::string& first = exemplary ? ExemplaryClaim(*record, paragraphs) : FirstClaim(paragraphs);
    record->AddItem(std::make_unique<TagItem>(allTag, std::move(claims)));
    record->AddItem(std::make_unique<TagItem>(firstTag, first.c_str()));
}

} // namespace

bool PctStnCmStep(TagDoc* record, const std::string&, std::string& text, const char*)
{
    WriteClaims(record, text, "CMTX", "CM", false);
    return true;
}

bool UsStnCmStep(TagDoc* record, const std::string&, std::string& text, const char*)
{
    WriteClaims(record, text, "CM", "ECLM", true);
    return true;
}
