#include "readers/scifinder/scifinderreader.h"

#include "readers/identcomment.h"
#include "readers/readerprogress.h"
#include "readers/readertext.h"

#include <string>
#include <utility>

namespace {

constexpr std::string_view kStartRecord = "START_RECORD";
constexpr std::string_view kEndRecord = "END_RECORD";
constexpr std::string_view kFieldPrefix = "FIELD ";

// Equal sizes turn the prefix test into a match of the whole line: "start_record  " is a mark,
// "START_RECORD 2" is not.
bool IsMarkLine(std::string_view line, std::string_view mark)
{
    line = TrimTrailingWhiteSpace(line);
    return line.size() == mark.size() && StartsWithIgnoringCase(line, mark);
}

bool NameIs(const std::string& name, std::string_view wanted)
{
    return name.size() == wanted.size() && StartsWithIgnoringCase(name, wanted);
}

} // namespace

// What the scan learns of one open record from its first fields. A record's database is
// known from its "Database" field; a CAplus record whose "Document Type" names a patent is
// labelled "CAPLUS.p", whichever of the two fields comes first.
class SciFinderReader::RecordScan {
public:
    explicit RecordScan(long offset, long firstLineEnd) : lastEnd_(firstLineEnd)
    {
        info_ = std::make_unique<RecordInfo>();
        info_->offset = offset;
    }

    void Line(const SciFinderReader& reader, std::string_view line, long lineEnd)
    {
        // Only a line with text moves the end, so blank lines before END_RECORD stay outside the
        // record while those between fields stay inside.
        if (!TrimLeadingWhiteSpace(line).empty())
            lastEnd_ = lineEnd;
        if (Settled())
            return;
        if (auto field = reader.ParseFieldLine(line))
            Field(*field);
    }

    // Gives the entry away, so no other call may follow. The suffix has to wait until here, since
    // IsCaplus would no longer match once it is added.
    std::unique_ptr<RecordInfo> Close()
    {
        if (patent_ && IsCaplus())
            info_->database += ".p";
        info_->length = lastEnd_ - info_->offset;
        return std::move(info_);
    }

private:
    bool IsCaplus() const { return NameIs(info_->database, "CAPLUS"); }
    bool Settled() const
    {
        return !info_->accessionNumber.empty() && !info_->copyright.empty() && databaseSeen_ &&
               (documentTypeSeen_ || !IsCaplus());
    }

    void Field(FieldLine& field)
    {
        if (NameIs(field.name, "Accession Number")) {
            // An empty value does not count as found, so a later field of the same name can still
            // fill it. For the database and document type the first field wins, even when empty.
            if (info_->accessionNumber.empty())
                info_->accessionNumber = std::move(field.value);
        } else if (NameIs(field.name, "Copyright")) {
            if (info_->copyright.empty())
                info_->copyright = std::move(field.value);
        } else if (NameIs(field.name, "Database")) {
            if (!databaseSeen_)
                info_->database = std::move(field.value);
            databaseSeen_ = true;
        } else if (NameIs(field.name, "Document Type")) {
            if (!documentTypeSeen_)
                patent_ = field.value.find("Patent") != std::string::npos;
            documentTypeSeen_ = true;
        }
    }

    std::unique_ptr<RecordInfo> info_;
    long lastEnd_;
    bool databaseSeen_ = false;
    bool documentTypeSeen_ = false;
    bool patent_ = false;
};

SciFinderReader::SciFinderReader(std::istream* in, const char*) : TagExportReader(in) {}

bool SciFinderReader::Recognize()
{
    const auto line = FirstTextLine();
    if (!line)
        return false;
    // An identification comment decides alone: if it does not name this reader, START_RECORD is
    // not looked for.
    if (StartsWithIgnoringCase(*line, "<!--VORLIN "))
        return ParseIdentComment(registry, std::string(*line).c_str(), this, false) == kIdentMine;
    return line->size() > 2 && IsMarkLine(*line, kStartRecord);
}

int SciFinderReader::Scan(RecordInfoList& list, StatusDialog* status)
{
    ReaderProgress progress(status, Size());
    std::unique_ptr<RecordScan> open;
    for (LineReader& lines = Rewound(); lines.HasLine(); lines.NextLine()) {
        const std::string_view line = CurrentLine();
        // An END_RECORD line with no record open matches none of the branches and is passed over.
        if (open && IsMarkLine(line, kEndRecord)) {
            list.push_back(open->Close());
            open.reset();
        } else if (IsMarkLine(line, kStartRecord)) {
            // A record whose END_RECORD line is missing ends where the next one starts.
            if (open)
                list.push_back(open->Close());
            open = std::make_unique<RecordScan>(lines.LineStart(), lines.LineEnd());
        } else if (open) {
            open->Line(*this, line, lines.LineEnd());
        }
        // On a stop, the records closed so far stay in the list and the open one is dropped.
        if (progress.Step(lines.LineEnd()))
            return -1;
    }
    if (open)
        list.push_back(open->Close());
    return static_cast<int>(list.size());
}

std::unique_ptr<RawRecord> SciFinderReader::Extract(std::unique_ptr<RecordInfo> info)
{
    // Copied first, because the base call takes the entry over. For a null info the base returns
    // null and the blank copy goes unused.
    RecordInfo found = info ? *info : RecordInfo();
    std::unique_ptr<RawRecord> record = TagExportReader::Extract(std::move(info));
    if (record)
        KeepScanFindings(found, *record);
    return record;
}

std::optional<TagExportReader::FieldLine>
SciFinderReader::ParseFieldLine(std::string_view line) const
{
    if (line.size() < 7 || !line.starts_with(kFieldPrefix))
        return std::nullopt;
    line = TrimLeadingWhiteSpace(line.substr(kFieldPrefix.size()));
    // The first colon ends the name, so "FIELD Title:Part 1: Salts" gives "Title" and "Part 1:
    // Salts". A line without a colon is not a field.
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && value.front() == ' ')
        value.remove_prefix(1);
    return FieldLine{std::string(line.substr(0, colon)), std::string(value)};
}

void SciFinderReader::AppendContinuation(std::string& text, std::string_view line) const
{
    // A field whose value starts on the next line gets no leading line break.
    if (!text.empty())
        text += '\n';
    text += line;
}

void SciFinderReader::CleanText(std::string& text, bool keepWhiteSpace)
{
    if (!keepWhiteSpace && !text.empty() && text.back() == '.')
        text.pop_back();
}
