/*
 * Decides whether a transcript comes from Questel-Orbit and splits it into records, noting where
 * each starts, how long it is and what its header says. The scan takes the texter's items in
 * order, joins text items into a line until a paragraph end, and lets the line grammar tell
 * whether that line opens, continues or ends a record. It starts where the texter stands, so
 * recognition must leave the texter before the first header. The column layout is shared state,
 * reset whenever a header opens a record.
 */
#include "readers/questel/questelreader.h"

#include "readers/questel/qotexter.h"
#include "readers/readerprogress.h"
#include "readers/readertext.h"
#include "readers/texter.h"
#include "readers/transcriptfolder.h"
#include "records/text/texthelpers.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace {

constexpr int kLinesBetweenPumps = 150;

} // namespace

QuestelReader::QuestelReader(std::istream* in, const char* path) : folder_(TranscriptFolder(path))
{
    if (in)
        texter_ = ReaderTexter(std::make_unique<QOTexter>(in, folder_));
}

QuestelReader::~QuestelReader() = default;

bool QuestelReader::SetTexter(Texter* texter)
{
    return texter_.Hand(texter);
}

bool QuestelReader::Recognize()
{
    if (!texter_)
        return false;
    // Only the reader's own texter is tested for RTF, because it reads the stream as plain lines;
    // a texter handed over with SetTexter skips the test.
    if (texter_.Owned() && texter_->StartsAsRtf())
        return false;
    texter_->Seek(0);
    // An RTF body may open with empty paragraphs or a picture before the host's first line.
    if (!texter_->SkipToText())
        return false;
    std::string line = texter_->ReadParagraph();
    if (StartsWithIgnoringCase(line, kBanner))
        return true;
    // The first line is tested like the following ones, so that a transcript whose first
    // record starts at its first line is not refused.
    for (int lines = 1;; ++lines) {
        if (ParseRecordHeader(line)) {
            // Scan does not seek, so without this rewind it would start after the header just read
            // and lose the first record.
            texter_->Seek(0);
            return true;
        }
        // A line of white space gives npos here, and substr would throw on it; the line's length
        // gives an empty view instead.
        if (std::string_view(line).substr(std::min(line.find_first_not_of(" \t\n\v\f\r"),
                                                   line.size()))
                .starts_with("QUESTEL"))
            return true;
        if (!texter_->SkipToText())
            return false;
        if (lines % kLinesBetweenPumps == 0)
            ReaderProgress::PumpWaitingMessages();
        line = texter_->ReadParagraph();
    }
}

int QuestelReader::Scan(RecordInfoList& list, StatusDialog* status)
{
    if (!texter_)
        return static_cast<int>(list.size());
    ReaderProgress progress(status, texter_->Size());
    std::unique_ptr<RecordInfo> open;
    // End of the last item that counts as the open record's own. A record closed by a foreign line
    // ends here, which leaves out that line and any empty lines before it.
    long lastEnd = 0;
    std::string line;
    long lineStart = -1;       // offset of the collected line's first text; -1 before it
    bool afterHeader = false;  // the record was opened by the previous line
    long passedStart = -1;     // start of the first line passed over after the header

    const auto close = [&](long end) {
        // Moving the record into the list leaves open null, and the paragraph branch relies on
        // that to test the closing line as a header.
        open->length = std::max(0L, end - open->offset);
        list.push_back(std::move(open));
        afterHeader = false;
    };
    const auto dropLine = [&] {
        line.clear();
        lineStart = -1;
    };

    for (int kind; (kind = texter_->Kind()) != Texter::kEnd; texter_->Next()) {
        switch (kind) {
        case Texter::kPicture:
            if (open)
                lastEnd = texter_->ItemEnd();
            dropLine();
            break;
        case Texter::kImageReference:
            if (open)
                close(texter_->ItemEnd());
            dropLine();
            break;
        case Texter::kText:
            if (lineStart < 0)
                lineStart = texter_->ItemStart();
            line += texter_->Text();
            break;
        case Texter::kParagraphEnd: {
            // An empty line has no text item, so its start is that of the paragraph end itself.
            const long start = lineStart >= 0 ? lineStart : texter_->ItemStart();
            const std::string taken = std::move(line);
            dropLine();
            if (open && IsImageLine(taken)) {
                // An image line that reached the reader as text (an RTF transcript): the same
                // end of the record as the image reference of a plain one.
                close(texter_->ItemEnd());
                break;
            }
            if (open && afterHeader) {
                if (IsBlank(taken) || IsCopyrightLine(taken)) {
                    if (passedStart < 0)
                        passedStart = start;
                    if (!IsBlank(taken))
                        lastEnd = texter_->ItemEnd();
                    break;
                }
                afterHeader = false;
                // The columns must be learned before IsRecordEnd sees this line, or the line would
                // be judged by the default columns.
                DetectLayout(taken);
                if (passedStart >= 0)
                    open->offset = passedStart;
            }
            // The line that ends a record is not part of it. It still reaches the header test
            // below, so one header can close a record and open the next.
            if (open && IsRecordEnd(taken)) {
                close(lastEnd);
            } else if (open && open->accessionNumber.empty()) {
                if (auto number = ParseAccessionNumber(taken))
                    open->accessionNumber = std::move(*number);
            }
            if (!open) {
                if (auto header = ParseRecordHeader(taken)) {
                    open = std::make_unique<RecordInfo>();
                    open->offset = start;
                    open->database = std::move(header->database);
                    open->recordNumber = std::move(header->recordNumber);
                    ResetLayout();
                    afterHeader = true;
                    passedStart = -1;
                }
            }
            // This also runs for the header line itself, so a record with nothing after its header
            // still has the header's length.
            if (open && !taken.empty())
                lastEnd = texter_->ItemEnd();
            break;
        }
        default:
            break;
        }
        if (progress.Step(texter_->ItemEnd()))
            return -1; // the open record is dropped; those already listed stay
    }
    if (open)
        close(lastEnd);
    return static_cast<int>(list.size());
}

void QuestelReader::CleanText(std::string& text, bool keepWhiteSpace)
{
    CleanTranscriptText(text, keepWhiteSpace);
}

void QuestelReader::CleanTranscriptText(std::string& text, bool keepWhiteSpace)
{
    if (text.empty() || keepWhiteSpace)
        return;
    // "A\r\n\r\nB\fC\n" becomes "A B\nC": the run of four line-break characters gives one blank,
    // the form feed a line feed, and the break at the end nothing.
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '\f') {
            out += '\n';
            ++i;
        } else if (c == '\r' || c == '\n') {
            while (i < text.size() && (text[i] == '\r' || text[i] == '\n'))
                ++i;
            if (i < text.size())
                out += ' ';
        } else {
            out += c;
            ++i;
        }
    }
    text = std::move(out);
}
