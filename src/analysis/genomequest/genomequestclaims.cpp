/*
 * Rebuilds whole claims from the broken lines of one text and writes them to the record. Claims
 * joins the lines, using IsClaimStart to see where a new claim begins; GeneCtStep then picks one
 * claim for CLM and puts the full list into CL.
 */
#include "analysis/genomequest/genomequestclaims.h"

#include "analysis/generic/steptext.h"
#include "analysis/genomequest/genomequeststeps.h"
#include "platform/text.h"
#include "records/document/tagdoc.h"
#include "records/document/tagitem.h"
#include "records/document/tagitemtext.h"
#include "records/text/stringeditor.h"

#include <memory>

namespace {

// "12. A method", "12." and " 3.x": digits after any white space, then ".".
bool IsClaimStart(const std::string& text)
{
    std::size_t pos = 0;
    while (pos < text.size() && IsWhiteSpace(text[pos]))
        ++pos;
    const std::size_t digits = pos;
    while (pos < text.size() && IsAsciiDigit(text[pos]))
        ++pos;
    return pos > digits && pos < text.size() && text[pos] == '.';
}

// The lines "1. A kit", "with a probe", "2. The kit" give "1. A kit with a probe" and "2. The
// kit". Text before the first number becomes an entry of its own.
std::vector<std::string> Claims(const std::string& text)
{
    std::vector<std::string> claims;
    std::string claim;
    for (std::string token : steptext::Entries(text, kGenomeQuestLineBreak, true)) {
        // The bold tags go first, since "<B>1.</B> A kit" would not pass as a claim start with
        // them.
        StringEditor(token).ReplaceAll("<B>", "");
        StringEditor(token).ReplaceAll("</B>", "");
        if (IsClaimStart(token)) {
            if (!claim.empty())
                claims.push_back(std::move(claim));
            claim = token;
        } else if (!token.empty()) {
            if (!claim.empty() && claim.back() != ' ')
                claim += ' ';
            claim += token;
        }
    }
    if (!claim.empty())
        claims.push_back(std::move(claim));
    return claims;
}

} // namespace

bool GeneCtStep(TagDoc* record, const std::string& /*tag*/, std::string& text, const char* /*arg*/)
{
    if (text.empty() || !record)
        return true;
    const std::vector<std::string> claims = Claims(text);
    // IsClaimStart is asked again to pass over unnumbered leading text; "(cancel" matches both
    // "(canceled)" and "(cancelled)".
    for (const std::string& claim : claims)
        if (IsClaimStart(claim) && claim.find("(cancel") == std::string::npos) {
            steptext::AddItemIfNotEmpty(record, "CLM", claim);
            break;
        }
    if (claims.empty())
        return true;
    auto paragraphs = std::make_unique<TagItemText>();
    // Cancelled claims and leading text are included here.
    for (const std::string& claim : claims)
        paragraphs->AddText(claim);
    record->AddItem(std::make_unique<TagItem>("CL", std::move(paragraphs)));
    return true;
}
