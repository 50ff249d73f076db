/*
 * Cuts one claims field at the separator and joins the pieces again into whole claims.
 * MpClaimsStep gets them from ClaimTexts, which asks IsMicroPatentClaimStart where a new claim
 * begins, and puts them as paragraphs into one TagItemText. The argument decides the tag that
 * object is stored under and whether ShortClaimText then rewrites the field.
 */
#include "analysis/micropatent/micropatentclaims.h"

#include "analysis/generic/steptext.h"
#include "platform/text.h"
#include "records/document/tagdoc.h"
#include "records/document/tagitem.h"
#include "records/document/tagitemtext.h"
#include "records/text/htmlentities.h"

#include <memory>

namespace {

constexpr const char* kClaimSeparator = " | ";
// The short claim text goes on past this many characters only while it ends with ":".
constexpr std::size_t kShortClaimLength = 99;

std::vector<std::string> ClaimTexts(const std::string& text)
{
    // "1. A pump | with a valve | 2. The pump" gives "1. A pump | with a valve" and "2. The pump".
    // While claim is empty a piece is taken without the number test, so text before the first
    // number becomes an entry of its own.
    std::vector<std::string> claims;
    std::string claim;
    for (const std::string& token : steptext::Entries(text, kClaimSeparator, true)) {
        if (!claim.empty() && IsMicroPatentClaimStart(token)) {
            claims.push_back(std::move(claim));
            claim = token;
            continue;
        }
        if (!claim.empty())
            claim += kClaimSeparator;
        claim += token;
    }
    if (!claim.empty())
        claims.push_back(std::move(claim));
    // Decoded only after the split, so characters that come out of an entity cannot part or start
    // a claim.
    for (std::string& c : claims)
        HtmlEntityDecode(c);
    return claims;
}

std::string ShortClaimText(const std::vector<std::string>& claims)
{
    std::string text;
    for (const std::string& claim : claims) {
        // Tested before appending, so claims stay whole and the result may pass the limit: a first
        // claim of 300 characters is taken in full.
        if (!text.empty() && text.size() > kShortClaimLength && text.back() != ':')
            break;
        steptext::AppendLine(text, claim);
    }
    return text;
}

} // namespace

bool IsMicroPatentClaimStart(const std::string& text)
{
    if (text.size() < 4 || !IsAsciiDigit(text[0]))
        return false;
    std::size_t pos = 0;
    while (pos < text.size() && IsAsciiDigit(text[pos]))
        ++pos;
    if (pos >= text.size() || text[pos] != '.')
        return false;
    const std::size_t spaceStart = ++pos;
    while (pos < text.size() && IsWhiteSpace(text[pos]))
        ++pos;
    // "12. " fails because nothing follows the blank, "1.5 mm" because no white space follows the
    // dot.
    return pos > spaceStart && pos < text.size();
}

bool MpClaimsStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg)
{
    const std::vector<std::string> claims = ClaimTexts(text);
    if (claims.empty()) {
        text.clear();
        return false;
    }
    auto paragraphs = std::make_unique<TagItemText>();
    for (const std::string& claim : claims)
        paragraphs->AddText(claim);
    // Consumed even without a record; the paragraphs are then dropped.
    if (arg && arg[0] == 'R') {
        if (record)
            record->AddItem(std::make_unique<TagItem>(tag.c_str(), std::move(paragraphs)));
        return true;
    }
    text = ShortClaimText(claims);
    if (record)
        record->AddItem(std::make_unique<TagItem>("CMTX", std::move(paragraphs)));
    return false;
}
