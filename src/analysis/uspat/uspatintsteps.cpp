/*
 * Sorts labelled sub-fields into the USPatInt that a record's fields share and that
 * USPatInt::Finish later writes out. The steps cut the label off text, let it decide where the
 * rest goes, and return true to consume the field or false to keep it. A repeated classification
 * label overwrites the earlier value, while claims accumulate over fields.
 */
#include "analysis/uspat/uspatintsteps.h"

#include "analysis/dialog/extractfieldlabel.h"
#include "analysis/uspat/uspatint.h"
#include "analysis/uspat/uspatlines.h"
#include "platform/text.h"
#include "records/text/stringeditor.h"
#include "records/text/stringtokenizer.h"

bool UsDiNcStep(TagDoc*, AnalysisIntermediate* intermediate, const std::string&, std::string& text,
                const char*)
{
    if (text.empty())
        return true;
    std::string label;
    ExtractFieldLabel(text, label);
    if (!EqualsIgnoringAsciiCase(label, "Exemplary Claim"))
        return false;
    // The exemplary claim's number belongs to the intermediate: kept as the field's text it
    // would become a second claim count beside the real one.
    auto* patent = dynamic_cast<USPatInt*>(intermediate);
    const std::optional<int> number = uspat::LeadingInteger(text);
    // Zero, or text without a leading number, leaves the earlier value in place, which starts at
    // 1.
    if (patent && number && *number != 0)
        patent->exemplaryClaim = *number;
    return true;
}

bool UsDiClStep(TagDoc*, AnalysisIntermediate* intermediate, const std::string&, std::string& text,
                const char*)
{
    auto* patent = dynamic_cast<USPatInt*>(intermediate);
    if (text.empty() || !patent)
        return true;
    std::string label;
    ExtractFieldLabel(text, label);
    // ClassificationText separates its "Main:" and "XRef:" parts by a line feed, so one inside a
    // class would look like the start of another part.
    StringEditor(text).ReplaceAll("\n", "; ");
    if (label == "MA")
        patent->classMain = text;
    else if (label == "XR")
        patent->classXRef = text;
    else if (label == "MA revised")
        patent->classMainRevised = text;
    else if (label == "XR revised")
        patent->classXRefRevised = text;
    return true;
}

bool UsDiCmStep(TagDoc*, AnalysisIntermediate* intermediate, const std::string&, std::string& text,
                const char*)
{
    auto* patent = dynamic_cast<USPatInt*>(intermediate);
    if (text.empty() || !patent)
        return true;
    std::string label;
    ExtractFieldLabel(text, label);
    if (label == "Main") {
        // Works on a copy because the paragraphs split from text below keep their TABs.
        std::string exemplary = text;
        StringEditor(exemplary).ReplaceAll("\t", " ");
        patent->exemplaryText = std::move(exemplary);
    }
    auto claims = patent->claims ? std::move(patent->claims) : std::make_unique<TagItemText>();
    StringTokenizer pieces(text, "\n");
    for (pieces.First(); pieces.HasToken(); pieces.Next())
        claims->AddText(pieces.Token()); // adds nothing for an empty piece
    // The member stays null when no piece had text; Finish tests it before it writes "ECLM" or
    // "CM".
    if (!claims->Paragraphs().empty())
        patent->claims = std::move(claims);
    return true;
}
