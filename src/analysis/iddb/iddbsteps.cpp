/*
 * Reads the cells of a drug or patent table row and rewrites them for the record. The drug and
 * company steps share one path for link cells: IsLink recognises them, ReadLinkValue takes the id
 * out of the link, and CutToVisibleText leaves the text behind it. The drug and patent steps store
 * their text in the IDDBIntermediate, whose Finish later makes the title, while the status and
 * technology steps change only the field text.
 */
#include "analysis/iddb/iddbsteps.h"

#include "analysis/iddb/iddbintermediate.h"
#include "platform/text.h"
#include "records/definitions/stepregistry.h"
#include "records/document/tagdoc.h"
#include "records/document/tagitem.h"
#include "records/text/stringtokenizer.h"

#include <cstring>
#include <memory>
#include <string_view>

namespace {

constexpr const char* kLinkPrefix = "|URL:";
constexpr std::size_t kLinkStart = 4; // searches begin inside the prefix, as the pages' reader did

struct StatusCode {
    const char* code;
    const char* text;
};

// Sorted by code in byte order: the lookup stops at the first code after the one sought.
constexpr StatusCode kIddbStatusCodes[] = {
    {"C1", "Phase I"},
    {"C2", "Phase II"},
    {"C3", "Phase III"},
    {"C?", "Clinical Trials"},
    {"DR", "Discovery"},
    {"DX", "Discontinued"},
    {"L", "Launched"},
    {"LNF", "Launched - New Formulation"},
    {"LNI", "Launched - New Indication"},
    {"LX", "Launched Extensively"},
    {"NDR", "No Development Reported"},
    {"PR", "Pre-registration"},
    {"R", "Registered"},
    {"RT", "Research Tool"},
    {"S", "Suspended"},
    {"W", "Withdrawn"},
};

// "--" is the tables' empty cell.
bool IsEmptyCell(const std::string& text)
{
    return text.empty() || text == "--";
}

bool IsLink(const std::string& text)
{
    return text.compare(0, std::strlen(kLinkPrefix), kLinkPrefix) == 0;
}

// The value that follows key in a link cell, up to the "|" that ends the link; bar is that
// "|" (npos when the link never ends).
struct LinkValue {
    std::string value;
    bool found = false;
    std::size_t bar = std::string::npos;
};

// In "|URL:x?pDrugID=123|Name" the key is at 7 and the bar at 18, so the value is the 3 characters
// from 15, "123". Starting at kLinkStart passes over the opening "|", which would otherwise be
// taken for the closing one.
LinkValue ReadLinkValue(const std::string& text, const char* key)
{
    LinkValue link;
    const std::size_t keyLength = std::strlen(key);
    std::size_t at = text.find(key, kLinkStart);
    if (at != std::string::npos && at + keyLength >= text.size())
        at = std::string::npos;
    link.bar = text.find('|', kLinkStart);
    // A key that stands only in the visible text, or has nothing between it and the bar, counts as
    // not found; the last test also keeps the length below from wrapping.
    if (at != std::string::npos && link.bar != std::string::npos && at + keyLength < link.bar) {
        link.value = text.substr(at + keyLength, link.bar - at - keyLength);
        link.found = true;
    }
    return link;
}

// The visible text after the link; false when nothing follows the link.
bool CutToVisibleText(std::string& text, std::size_t bar)
{
    if (bar + 1 >= text.size())
        return false;
    text.erase(0, bar + 1);
    return true;
}

// Only the first character counts; a null or empty argument selects the other key names.
bool BeginsWithThree(const char* arg)
{
    return arg && arg[0] == '3';
}

} // namespace

void RegisterIddbSteps(StepRegistry& registry)
{
    const char* source = kIddbStepsSource;
    // The Drug and Patent steps cast their intermediate to the IDDBIntermediate made by this
    // factory and store nothing without it.
    registry.RegisterAIFactory("IDDB", NewIddbIntermediate);
    registry.RegisterIntermediateStep("IDDB:Drug", source, IddbDrugStep);
    registry.RegisterIntermediateStep("IDDB:Patent", source, IddbPatentStep);
    registry.RegisterProcStep("IDDB:Comp", source, IddbCompStep);
    registry.RegisterProcStep("IDDB:Stat", source, IddbStatStep);
    registry.RegisterProcStep("IDDB:Tech", source, IddbTechStep);
}

void RegisterIddbSteps()
{
    RegisterIddbSteps(StepRegistries());
}

bool IddbDrugStep(TagDoc* record, AnalysisIntermediate* intermediate, const std::string& /*tag*/,
                  std::string& text, const char* arg)
{
    auto* iddb = dynamic_cast<IDDBIntermediate*>(intermediate);
    if (IsEmptyCell(text) || !iddb)
        return true;
    if (IsLink(text)) {
        const LinkValue link = ReadLinkValue(text, BeginsWithThree(arg) ? "i_drugid=" : "pDrugID=");
        // Only leading digits form the number: "123&x=1" gives 123, and a value that begins with
        // another character gives no accession.
        std::size_t digits = 0;
        while (digits < link.value.size() && IsAsciiDigit(link.value[digits]))
            ++digits;
        if (digits > 0 && record) {
            const std::string number = link.value.substr(0, digits);
            record->AddItem(std::make_unique<TagItem>("AN", number.c_str()));
            record->SetAccession(number.c_str());
        }
        // A link with no visible text is consumed without setting a title, but the accession
        // number set above stays.
        if (link.bar != std::string::npos && !CutToVisibleText(text, link.bar))
            return true;
    }
    // A later drug cell of the same record replaces the title.
    iddb->Names().title = text;
    return true;
}

bool IddbPatentStep(TagDoc* /*record*/, AnalysisIntermediate* intermediate,
                    const std::string& /*tag*/, std::string& text, const char* /*arg*/)
{
    auto* iddb = dynamic_cast<IDDBIntermediate*>(intermediate);
    if (IsEmptyCell(text) || !iddb)
        return true;
    // Hyphens and zeros right after the two-character prefix shrink to one blank: "WO-00123456"
    // has p stop at 5 and becomes "WO 123456". "US6001234" stays, since its third character is
    // neither.
    if (text.size() > 3) {
        std::size_t p = 2;
        while (p < text.size() && (text[p] == '-' || text[p] == '0'))
            ++p;
        if (p > 2)
            text.replace(2, p - 2, " ");
    }
    iddb->Names().subject = text;
    // The field is kept too, with the same rewritten number that the title uses.
    return false;
}

bool IddbCompStep(TagDoc* record, const std::string& /*tag*/, std::string& text, const char* arg)
{
    if (IsEmptyCell(text))
        return true;
    if (!IsLink(text))
        return false;
    const LinkValue link = ReadLinkValue(text, BeginsWithThree(arg) ? "pCompanyID=" : "pCompCode=");
    if (link.found && record) {
        std::string code = link.value;
        const std::size_t last = code.find_last_not_of('.');
        // Trailing periods go: "ABC.." becomes "ABC". A code of periods only becomes empty and
        // adds no CD.
        code.erase(last == std::string::npos ? 0 : last + 1);
        if (!code.empty())
            record->AddItem(std::make_unique<TagItem>("CD", code.c_str()));
    }
    // Without visible text the field is consumed, though CD may already have been added; otherwise
    // the cell goes on without its link.
    if (link.bar != std::string::npos && !CutToVisibleText(text, link.bar))
        return true;
    return false;
}

// The match is exact, letter case included. "D" runs past the "C" codes and stops at "DR", the
// first greater one, with null.
const char* IddbStatusText(const std::string& code)
{
    for (const StatusCode& row : kIddbStatusCodes) {
        const int order = std::string_view(row.code).compare(code);
        if (order == 0)
            return row.text;
        if (order > 0)
            break;
    }
    return nullptr;
}

bool IddbStatStep(TagDoc* /*record*/, const std::string& /*tag*/, std::string& text,
                  const char* /*arg*/)
{
    if (IsEmptyCell(text))
        return true;
    // An unknown code stays in the field as it came.
    if (const char* name = IddbStatusText(text))
        text = name;
    return false;
}

bool IddbTechStep(TagDoc* /*record*/, const std::string& /*tag*/, std::string& text,
                  const char* /*arg*/)
{
    if (IsEmptyCell(text))
        return true;
    std::string result;
    StringTokenizer tokens(text, ",", 0);
    for (tokens.First(); tokens.HasToken(); tokens.Next()) {
        std::string token = tokens.Token();
        if (token.empty())
            continue;
        if (token.back() == '\n')
            token.pop_back();
        if (token.empty())
            continue;
        // A comma before a lower-case letter belongs to the name, other commas separate
        // technologies: "Vaccine, oral,Antibody" becomes "Vaccine, oral" and "Antibody" on two
        // lines. The second empty test above keeps a token that was just a line feed from adding
        // an empty line.
        if (!result.empty())
            result += IsAsciiLower(token[0]) ? ", " : "\n";
        result += token;
    }
    text = result;
    return false;
}
