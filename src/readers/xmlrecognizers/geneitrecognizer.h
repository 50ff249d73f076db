#pragma once
// GeneITRecognizer: GenomeQuest sequence-search results (root element "bioworkflow"). The
// document lists sequence records ("seqrec": the query and every hit, with annotations,
// properties and residues) and result records ("resrec": one alignment of the query with a
// hit). Every hit becomes one record, joined with the alignment whose subject names it; the
// query gives no record, but its length goes into every alignment summary. A hit's
// alignment may come anywhere after it, so the scan keeps, for every hit, where its result
// record lies, and extraction reads both places: records can be extracted only after the
// whole document was scanned.

#include "readers/xml/recognizerdata.h"
#include "readers/xml/xmlrecognizer.h"
#include "readers/xmlrecognizers/geneitaligndata.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class GeneITRecognizer : public XMLRecognizer {
public:
    static constexpr const char* kRootName = "bioworkflow";
    static constexpr const char* kDatabase = "Genome Quest";
    static constexpr const char* kSystem = "GeneITXML";
    static constexpr std::size_t kResidueLimit = 8000;
    static constexpr const char* kTruncated =
        "\n\nSequence truncated... view record on GenomeQuest for full sequence.";

    // One sequence record's link to the result record that aligns it.
    struct GeneITRecInfo : RecognizerData {
        std::string name;      // the record's "real_id"
        bool named = false;    // it has one: an empty or missing id names nothing
        bool linked = false;   // a whole result record names it
        long resrecStart = 0;  // that result record's start tag
        long resrecEnd = 0;    // and its end tag
    };

    bool IsRecordStart(const XMLToken& token) override;
    // A locator for a hit; null for the query and for every result record.
    std::unique_ptr<RecordInfo> MakeRecordInfo(const XMLToken& start,
                                               XMLTokenizer& tokenizer) override;
    std::unique_ptr<RawRecord> Extract(const RecordInfo& info, XMLTokenizer& tokenizer) override;

    // The first sequence record named name; null for none.
    GeneITRecInfo* FindRecInfo(const std::string& name);
    const std::string& QueryLength() const { return queryLength_; }

private:
    std::unique_ptr<RecordInfo> ScanSequence(const XMLToken& start, XMLTokenizer& tokenizer);
    void ScanResult(const XMLToken& start, XMLTokenizer& tokenizer);
    void ReadSequencePart(const RecordInfo& info);
    void ReadAlignmentPart(const GeneITRecInfo& link);
    void ReadAnnotation(const XMLToken& start);
    void ReadProperty(const XMLToken& start, const std::string& prefix);
    void ReadResidues(const XMLToken& start, const char* itemName);

    // A whole result record naming a sequence record not met yet; it links that record when
    // the scan comes to it, unless a later result names the record too.
    struct EarlyLink {
        long start = 0;
        long end = 0;
    };

    std::vector<std::unique_ptr<GeneITRecInfo>> infos_;
    // The first sequence record of each name, so that linking stays linear in the records.
    std::unordered_map<std::string, GeneITRecInfo*> byName_;
    std::unordered_map<std::string, EarlyLink> earlyLinks_; // by the name they reference
    GeneITAlignData align_;
    std::string queryLength_;
};
