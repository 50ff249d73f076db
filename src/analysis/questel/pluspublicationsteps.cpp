/*
 * Reads publication fields into lines of number, kind and date, and notes the first number and the
 * US numbers on the way. One reader serves both steps and takes the line splitter as a parameter.
 * The first step spreads its result over several fields of a record and checks which items exist
 * to tell a first field from a later one. The second treats its field as complete in itself.
 */
#include "analysis/questel/pluspublicationsteps.h"

#include "analysis/generic/steptext.h"
#include "analysis/normalizers/patentnormalizer.h"
#include "analysis/questel/pluspatintermediate.h"
#include "records/document/tagdoc.h"
#include "records/text/stringeditor.h"
#include "records/text/stringtokenizer.h"

#include <array>

namespace {

// Form feeds separate the entries of these fields like line ends.
constexpr const char* kFormFeed = "\f";

struct Publication {
    std::string number;
    std::string kind;
    std::string date;
};

// The bracketed number of the fourth column replaces the first: "[FR2851234]" or, without its
// closing bracket, everything after the "[".
void TakeBracketedNumber(Publication& publication, const std::string& fourth)
{
    // A fourth column that does not open with "[" is ignored and the number of the first column
    // stands.
    if (fourth.empty() || fourth.front() != '[')
        return;
    std::string inner = fourth.substr(1);
    inner = inner.substr(0, inner.find(']'));
    if (!inner.empty())
        publication.number = inner;
}

Publication SplitAtBlanks(std::string line)
{
    std::array<std::string, 4> parts;
    StringEditor(line).SplitIntoParts(" ", parts);
    Publication publication{parts[0], parts[1], parts[2]};
    TakeBracketedNumber(publication, parts[3]);
    return publication;
}

Publication SplitIntoWords(const std::string& line)
{
    std::array<std::string, 4> words;
    SplitWords(line, words.data(), static_cast<int>(words.size()));
    Publication publication{words[0], words[1], words[2]};
    TakeBracketedNumber(publication, words[3]);
    // Runs after the bracketed number has had its chance, so whichever number is kept gets
    // normalised.
    NormalizePatentNumber(publication.number);
    return publication;
}

// The publication lines, the field's first number and its US numbers.
struct PublicationLines {
    std::string lines;
    std::string first;
    std::string us;
};

template <typename Split>
PublicationLines ReadPublications(const std::string& text, Split split)
{
    PublicationLines read;
    for (const std::string& line : steptext::Lines(text, kFormFeed)) {
        const Publication publication = split(line);
        // A line without a number cannot supply the first or a US number, but it still produces an
        // output line with its kind and date.
        if (!publication.number.empty()) {
            if (read.first.empty())
                read.first = publication.number;
            if (steptext::BeginsWithUs(publication.number))
                steptext::AppendLine(read.us, publication.number);
        }
        steptext::AppendLine(read.lines,
                             publication.number + '\t' + publication.kind + '\t' + publication.date);
    }
    return read;
}

} // namespace

bool PlusPiStep(TagDoc* record, AnalysisIntermediate* intermediate, const std::string& /*tag*/,
                std::string& text, const char* /*arg*/)
{
    // Without a record the field is consumed, because the steps below must ask the record what it
    // already holds.
    if (text.empty() || !record)
        return true;
    const PublicationLines read = ReadPublications(text, SplitAtBlanks);
    // An existing "PNUM" item means that an earlier source has named the record, so later fields
    // leave the accession number and first publication alone.
    if (!read.first.empty() && !record->FindItem("PNUM")) {
        // Designated-state lines that name no publication use this number, so the publication
        // field has to be analysed before them; until then they get an empty one.
        if (auto* plus = dynamic_cast<PlusPatIntermediate*>(intermediate))
            plus->firstPublication = read.first;
        steptext::AddItemIfNotEmpty(record, "PNUM", read.first);
        record->SetAccession(read.first.c_str());
    }
    // Done ahead of the "PI" test so that the US numbers of later fields are gathered as well.
    steptext::AppendToItem(record, "USPN", read.us);
    // With a "PI" item present the lines join it and the field is consumed; returning false would
    // leave them to the caller as a further text.
    if (record->FindItem("PI")) {
        steptext::AppendToItem(record, "PI", read.lines);
        return true;
    }
    text = read.lines;
    return false;
}

bool FamPiStep(TagDoc* record, const std::string& /*tag*/, std::string& text, const char* /*arg*/)
{
    if (text.empty())
        return true;
    const PublicationLines read = ReadPublications(text, SplitIntoWords);
    steptext::AddItemIfNotEmpty(record, "PNUM", read.first);
    steptext::AddItemIfNotEmpty(record, "USPN", read.us);
    text = read.lines;
    return false;
}
