#include "analysis/uspat/uspatclaimsteps.h"

#include "analysis/uspat/uspatlines.h"
#include "records/text/stringeditor.h"
#include "records/document/tagdoc.h"
#include "records/text/texthelpers.h"

#include <memory>
#include <vector>

namespace {

// One paragraph per run of lines that are not white space alone, the lines stripped of
// blanks and joined with one blank.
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

// Writes the paragraphs under allTag and the first one under firstTag.
void WriteClaims(TagDoc* record, const std::string& text, const char* allTag, const char* firstTag)
{
    const std::vector<std::string> paragraphs = ClaimParagraphs(text);
    if (!record || paragraphs.empty())
        return;
    auto claims = std::make_unique<TagItemText>();
    for (const std::string& paragraph : paragraphs)
        claims->AddText(paragraph);
    record->AddItem(std::make_unique<TagItem>(allTag, std::move(claims)));
    record->AddItem(std::make_unique<TagItem>(firstTag, paragraphs.front().c_str()));
}

} // namespace

bool PctStnCmStep(TagDoc* record, const std::string&, std::string& text, const char*)
{
    WriteClaims(record, text, "CMTX", "CM");
    return true;
}

bool UsStnCmStep(TagDoc* record, const std::string&, std::string& text, const char*)
{
    WriteClaims(record, text, "CM", "ECLM");
    return true;
}
