/*
 * Recognizes a transcript and cuts it into records by walking the items of a texter, which both
 * steps share along with its position. Recognize leaves the texter where the scan is to begin, and
 * Scan reads on from there without seeking, so a caller that moves the texter in between changes
 * what is found. Scan joins text items into lines, judges each line at its paragraph end and notes
 * offsets, lengths and a few findings; the fields themselves are left to Extract.
 */
#include "readers/stn/stnreader.h"

#include "readers/readerprogress.h"
#include "readers/readertext.h"
#include "readers/stn/stntexter.h"
#include "readers/texter.h"
#include "readers/transcriptfolder.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace {

} // namespace

STNReader::STNReader(std::istream* in, const char* path) : folder_(TranscriptFolder(path))
{
    // Without a stream texter_ stays empty, and until SetTexter supplies one Recognize refuses and
    // Scan adds nothing.
    if (in)
        texter_ = ReaderTexter(std::make_unique<STNTexter>(in, folder_));
}

STNReader::~STNReader() = default;

bool STNReader::SetTexter(Texter* texter)
{
    return texter_.Hand(texter);
}

void STNReader::CleanText(std::string& text, bool keepWhiteSpace)
{
    CleanTranscriptText(text, keepWhiteSpace);
}

bool STNReader::Recognize()
{
    if (!texter_)
        return false;
    Texter& texter = *texter_;
    // Only the reader's own texter is tested for RTF; one that was handed over is accepted.
    if (texter_.Owned() && texter.StartsAsRtf())
        return false;
    texter.Seek(0);
    if (texter.Kind() == Texter::kText &&
        StartsWithIgnoringCase(texter.ReadParagraph(), kTranscriptMarker))
        return true; // the scan reads on from the line after the marker

    // The first line was read above; the answer line may be that very line.
    texter.Seek(0);
    for (long items = 1;; ++items) {
        const int kind = texter.Kind();
        if (kind == Texter::kEnd)
            return false;
        if (kind == Texter::kText) {
            if (ParseAnswerLine(texter.ReadParagraph())) {
                texter.Seek(0);
                return true;
            }
        } else {
            texter.Next();
        }
        if (items % 150 == 0)
            ReaderProgress::PumpWaitingMessages();
    }
}

int STNReader::Scan(RecordInfoList& list, StatusDialog* status)
{
    if (!texter_)
        return static_cast<int>(list.size());
    Texter& texter = *texter_;
    ReaderProgress progress(status, texter.Size());

    std::unique_ptr<RecordInfo> open;
    long lastEnd = 0;
    bool caFamily = false;
    std::string line;
    long lineStart = -1; // start of the first text item of the line being collected

    // The length runs to the last item that extended the record, so empty lines before the next
    // record are left out.
    const auto close = [&] {
        open->length = lastEnd - open->offset;
        list.push_back(std::move(open));
    };

    for (; texter.Kind() != Texter::kEnd; texter.Next()) {
        bool extends = false;
        switch (texter.Kind()) {
        case Texter::kText:
            if (lineStart < 0)
                lineStart = texter.ItemStart();
            line += texter.Text();
            break;
        case Texter::kPicture:
        case Texter::kImageReference:
            extends = true;
            break;
        case Texter::kHyperlink:
            extends = true; // its text is the record's
            if (open && open->url.empty()) {
                std::string url;
                std::string shown;
                texter.GetHyperlink(url, shown);
                if (StartsWithIgnoringCase(shown, "full"))
                    open->url = std::move(url);
            }
            break;
        case Texter::kParagraphEnd:
            // The end test runs before the answer test below, so one answer line can close a
            // record and open the next. A "=>" prompt only closes, and lines after it are ignored
            // until another answer line.
            if (open && IsRecordEnd(line) && !IsContinuedAnswer(line, open->recordNumber)) {
                close();
            } else if (open) {
                std::optional<std::string> number;
                if (open->accessionNumber.empty() && (number = ParseAccessionNumber(line))) {
                    open->accessionNumber = std::move(*number);
                } else if (caFamily && IsPatentDocType(line)) {
                    // Clearing caFamily keeps a second document type line from adding the suffix
                    // again.
                    open->database += ".p";
                    caFamily = false;
                }
            }
            if (!open) {
                if (auto answer = ParseAnswerLine(line)) {
                    open = std::make_unique<RecordInfo>();
                    // The record starts at the line's first text item: with items at 100 and 103
                    // and the paragraph end at 140, the offset is 100.
                    open->offset = lineStart >= 0 ? lineStart : texter.ItemStart();
                    open->database = std::move(answer->database);
                    open->recordNumber = std::move(answer->recordNumber);
                    open->copyright = std::move(answer->copyright);
                    caFamily = IsCaFamilyDatabase(open->database);
                }
            }
            // Has to be read before the line is cleared. It also sets lastEnd for a record opened
            // just above, whose answer line is part of it.
            extends = !line.empty();
            line.clear();
            lineStart = -1;
            break;
        default:
            break;
        }
        if (extends)
            lastEnd = texter.ItemEnd();
        if (progress.Step(texter.ItemEnd()))
            return -1; // the open record is dropped; the ones made so far stay
    }
    if (open)
        close();
    return static_cast<int>(list.size());
}
