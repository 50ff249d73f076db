/*
 * The scan visits sequence and result records in document order and ties each hit to the byte
 * range of its result record, whichever of the two comes first. The ties are held in infos_, and
 * the locators handed out merely point into it, so this object must outlive them. Extract then
 * reads the hit's own range and the linked range, adding items to the record and feeding the same
 * properties to align_, whose summary is written last. The query's length is picked up during the
 * scan.
 */
#include "readers/xmlrecognizers/geneitrecognizer.h"

#include "platform/text.h"
#include "readers/xml/elementreader.h"
#include "readers/xml/scopedleadingblank.h"
#include "readers/xml/xmltokenizer.h"

namespace {

bool AttributeIs(const XMLToken& token, const char* name, const char* value)
{
    std::string found;
    return token.GetAttribute(name, found) && found == value;
}

} // namespace

// Result records count as starts too, so that MakeRecordInfo gets to see them, although they yield
// no locator.
bool GeneITRecognizer::IsRecordStart(const XMLToken& token)
{
    return token.kind == XMLToken::kStartTag && (EqualsIgnoringAsciiCase(token.name, "seqrec") ||
                                                 EqualsIgnoringAsciiCase(token.name, "resrec"));
}

GeneITRecognizer::GeneITRecInfo* GeneITRecognizer::FindRecInfo(const std::string& name)
{
    const auto found = byName_.find(name);
    return found == byName_.end() ? nullptr : found->second;
}

std::unique_ptr<RecordInfo> GeneITRecognizer::MakeRecordInfo(const XMLToken& start,
                                                             XMLTokenizer& tokenizer)
{
    if (EqualsIgnoringAsciiCase(start.name, "seqrec"))
        return ScanSequence(start, tokenizer);
    ScanResult(start, tokenizer);
    return nullptr;
}

std::unique_ptr<RecordInfo> GeneITRecognizer::ScanSequence(const XMLToken& start,
                                                           XMLTokenizer& tokenizer)
{
    auto info = std::make_unique<RecordInfo>();
    info->database = kDatabase;
    info->system = kSystem;
    info->offset = start.position;
    auto link = std::make_unique<GeneITRecInfo>();
    link->named = start.GetAttribute("real_id", link->name);
    // Only the first record of a name is ever found by a link.
    if (link->named && byName_.try_emplace(link->name, link.get()).second) {
        if (const auto early = earlyLinks_.find(link->name); early != earlyLinks_.end()) {
            link->linked = true;
            link->resrecStart = early->second.start;
            link->resrecEnd = early->second.end;
        }
    }
    // The locator gets a plain pointer while infos_ owns the object. The vector holds unique_ptrs,
    // so the address stays the same when it grows.
    info->recognizerData = link.get();
    infos_.push_back(std::move(link));

    bool query = false;
    std::string length;
    ElementReader sequence(tokenizer, start, false);
    XMLToken token;
    while (sequence.Next(token)) {
        if (token.kind != XMLToken::kStartTag)
            continue;
        if (token.name == "annot" && AttributeIs(token, "name", "ID")) {
            std::string id = ElementText(tokenizer, token);
            query = id == "query";
            if (!query)
                info->accessionNumber = std::move(id);
        } else if (token.name == "prop" && AttributeIs(token, "name", "length")) {
            // The length may stand before or after the ID annotation, so it is collected for every
            // record and used after the loop, if the record proves to be the query.
            AppendLine(length, ElementText(tokenizer, token));
        }
    }
    if (query) {
        // The query's length counts wherever its record gives it.
        queryLength_ = length;
        return nullptr;
    }
    // A negative end position means that no end was found, and the length is then left as
    // RecordInfo set it.
    if (sequence.EndPosition() >= 0)
        info->length = sequence.EndPosition() - info->offset;
    return info;
}

void GeneITRecognizer::ScanResult(const XMLToken& start, XMLTokenizer& tokenizer)
{
    GeneITRecInfo* linked = nullptr;
    std::string unmet; // a reference to a sequence record not met yet
    // A depth and not a flag, because sequences may nest: a sequence inside the subject raises it
    // to 2, its end tag brings it back to 1, and links count until the subject's own end tag makes
    // it 0. Empty tags are not counted, as no end tag would follow them.
    int subject = 0;   // open subject sequences
    ElementReader result(tokenizer, start, false);
    XMLToken token;
    while (result.Next(token)) {
        if (token.kind == XMLToken::kStartTag && token.name == "sequence") {
            if (subject > 0 || AttributeIs(token, "role", "subject"))
                ++subject;
        } else if (token.IsEndOf("sequence")) {
            if (subject > 0)
                --subject;
        } else if (subject > 0 && token.IsStartOf("seqrec_link")) {
            std::string reference;
            // The last reference inside a subject decides: a known name clears the unmet one, an
            // unknown name resets linked to null.
            if (token.GetAttribute("seqrec_ref", reference)) {
                linked = FindRecInfo(reference);
                unmet = linked ? std::string() : reference;
            }
        }
    }
    // A later result record with the same reference overwrites this entry, just as it overwrites a
    // link already made below, so the last whole result wins in either order.
    if (!linked && !unmet.empty() && result.EndPosition() > start.position)
        earlyLinks_[unmet] = {start.position, result.EndPosition()};
    // A link is made only of a whole result record, so that a record cut short never pairs
    // its start with an earlier record's end.
    if (linked && result.EndPosition() > start.position) {
        linked->linked = true;
        linked->resrecStart = start.position;
        linked->resrecEnd = result.EndPosition();
    }
}

std::unique_ptr<RawRecord> GeneITRecognizer::Extract(const RecordInfo& info, XMLTokenizer& t)
{
    Begin(t);
    record->SetDatabase(info.database);
    record->copyright = info.copyright;
    // The values of the hit extracted before must go first, and the role returns to the alignment
    // level, where the hit's own properties are stored.
    align_.Reset();
    ReadSequencePart(info);
    const auto* link = dynamic_cast<const GeneITRecInfo*>(info.recognizerData);
    if (!link)
        return TakeRecord();
    if (link->linked)
        ReadAlignmentPart(*link);
    // Set after the alignment was read, so the length found by the scan replaces an
    // "alignment_length" stored for the query sequence, which uses the same field. A hit without a
    // result record also gets a QA, from its own properties and this length.
    align_.SetQueryLength(queryLength_);
    record->AddTextItem("QA", align_.Format().c_str());
    return TakeRecord();
}

void GeneITRecognizer::ReadSequencePart(const RecordInfo& info)
{
    const long end = info.offset + info.length;
    XMLToken start;
    if (!ReadRecordStart(info, start))
        return;
    ElementReader sequence(*tokenizer, start);
    XMLToken token;
    while (tokenizer->Tell() < end && sequence.Next(token)) {
        if (!token.IsStart())
            continue;
        // A nested "seqrec" tag is passed over without SkipElement, so its content is still read
        // by this loop.
        if (token.name == "seqrec")
            continue;
        if (token.name == "annot")
            ReadAnnotation(token);
        else if (token.name == "prop")
            ReadProperty(token, "");
        else if (token.name == "seq")
            ReadResidues(token, "SEQ");
        else
            SkipElement(token);
    }
}

void GeneITRecognizer::ReadAlignmentPart(const GeneITRecInfo& link)
{
    XMLToken start;
    // The token must be a start tag at exactly the offset noted by the scan; otherwise the
    // alignment is left out and the hit keeps the items it already has.
    if (!tokenizer->Seek(link.resrecStart) || !tokenizer->NextToken(start, true) ||
        start.kind != XMLToken::kStartTag || start.position != link.resrecStart)
        return;
    std::string prefix = "res.";
    ElementReader result(*tokenizer, start);
    XMLToken token;
    while (tokenizer->Tell() < link.resrecEnd && result.Next(token)) {
        // After a sequence ends, item names go back to the result's own prefix.
        if (token.IsEndOf("sequence")) {
            prefix = "res.";
            continue;
        }
        if (!token.IsStart() || token.name == "resrec" || token.name == "seqrec_link")
            continue;
        if (token.name == "prop") {
            ReadProperty(token, prefix);
        } else if (token.name == "sequence") {
            // Any role other than "query", or none, is treated as the subject. The prefix keeps
            // the item names apart, and the role keeps the summary fields apart.
            const bool query = AttributeIs(token, "role", "query");
            prefix = query ? "res.q." : "res.s.";
            align_.SetRole(query ? GeneITAlignData::kQuery : GeneITAlignData::kSubject);
        } else if (token.name == "alignment") {
            ReadResidues(token, "res.alignment");
        } else {
            SkipElement(token);
        }
    }
}

void GeneITRecognizer::ReadAnnotation(const XMLToken& start)
{
    // Text broken up by inline tags keeps a blank between its words while this mode is on.
    const ScopedLeadingBlank blanks(*tokenizer, true);
    std::string name;
    start.GetAttribute("name", name);
    const std::string text = ElementText(*tokenizer, start);
    if (name == "CC")
        record->copyright = text;
    else if (!name.empty() && !text.empty())
        record->AddTextItem(name.c_str(), text.c_str());
}

void GeneITRecognizer::ReadProperty(const XMLToken& start, const std::string& prefix)
{
    const ScopedLeadingBlank blanks(*tokenizer, true);
    std::string name;
    start.GetAttribute("name", name);
    const std::string text = ElementText(*tokenizer, start);
    if (name.empty() || text.empty())
        return;
    record->AddTextItem((prefix + name).c_str(), text.c_str());
    // The summary gets the bare name, since the role already tells the level: "frame" in the query
    // becomes the item "res.q.frame" and the query's frame field.
    align_.Store(name, text);
}

void GeneITRecognizer::ReadResidues(const XMLToken& start, const char* itemName)
{
    const ScopedLeadingBlank blanks(*tokenizer, true);
    std::string text = ElementText(*tokenizer, start);
    // The limit applies to the residues alone: a text of 8000 bytes is kept whole, and one of 8001
    // is cut to 8000 before the notice is added, so the item itself is longer than the limit.
    if (text.size() > kResidueLimit) {
        text.resize(kResidueLimit);
        text += kTruncated;
    }
    if (!text.empty())
        record->AddTextItem(itemName, text.c_str());
}
