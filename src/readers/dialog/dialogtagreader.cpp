#include "readers/dialog/dialogtagreader.h"

#include "platform/stringtable.h"
#include "platform/text.h"
#include "readers/asciitexter.h"
#include "readers/imagepath.h"
#include "readers/readerprogress.h"
#include "readers/texter.h"
#include "readers/transcriptfolder.h"
#include "records/text/texthelpers.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace {

// A record header begins with one of these, on the line after the item line or a blank line.
constexpr std::array<std::string_view, 4> kHeaderStarts = {
    "CZ- DIALOG(R)File", "FN- DIALOG(R)File", "FN- DIALOG(R) File", "DIALOG(R)File"};
// ... and the FN forms anywhere.
constexpr std::array<std::string_view, 2> kFileNumberStarts = {"FN- DIALOG(R)File",
                                                               "FN- DIALOG(R) File"};
// Where a record typed without TAG names its file.
constexpr std::string_view kUntaggedHeader = "DIALOG(R)File";

template <std::size_t N>
bool StartsWithAny(std::string_view text, const std::array<std::string_view, N>& starts)
{
    return std::any_of(starts.begin(), starts.end(),
                       [text](std::string_view start) { return text.starts_with(start); });
}

// The image folder the capture software makes beside a transcript: "<base name>.img".
std::filesystem::path ImageFolderOf(const std::filesystem::path& folder, const char* path)
{
    if (folder.empty() || !path || !*path)
        return {};
    std::filesystem::path stem = std::filesystem::path(path).stem();
    stem += ".img";
    return folder / stem;
}

} // namespace

DialogTAGReader::DialogTAGReader(std::istream* in, const char* path)
    : inputFolder_(TranscriptFolder(path)), imageFolder_(ImageFolderOf(inputFolder_, path))
{
    if (in)
        texter_ = ReaderTexter(std::make_unique<AsciiTexter>(in, inputFolder_));
}

DialogTAGReader::~DialogTAGReader() = default;

bool DialogTAGReader::SetTexter(Texter* texter)
{
    return texter_.Hand(texter);
}

void DialogTAGReader::CleanText(std::string& text, bool)
{
    CleanTranscriptText(text);
}

bool DialogTAGReader::Recognize()
{
    if (!texter_)
        return false;
    Texter& texter = *texter_;
    if (texter_.Owned() && texter.StartsAsRtf())
        return false;
    texter.Seek(0);
    bool afterItemOrBlank = false;
    for (long paragraphs = 1;; ++paragraphs) {
        const int kind = texter.Kind();
        if (kind == Texter::kEnd)
            return false;
        if (kind != Texter::kText && kind != Texter::kParagraphEnd) {
            // A picture or link of an RTF body (a logo before the first record) is passed.
            texter.Next();
            continue;
        }
        const std::string& paragraph = texter.ReadParagraph();
        if ((afterItemOrBlank && kind == Texter::kText && StartsWithAny(paragraph, kHeaderStarts)) ||
            StartsWithAny(paragraph, kFileNumberStarts)) {
            texter.Seek(0);
            return true;
        }
        afterItemOrBlank = IsBlank(paragraph) || ParseItemLine(paragraph).has_value();
        if (paragraphs % 150 == 0)
            ReaderProgress::PumpWaitingMessages();
    }
}

int DialogTAGReader::Scan(RecordInfoList& list, StatusDialog* status)
{
    widestLine_ = 0;
    afterDoubleBar_ = false;
    if (!texter_)
        return static_cast<int>(list.size());
    Texter& texter = *texter_;
    ReaderProgress progress(status, texter.Size());

    std::unique_ptr<RecordInfo> open;
    long lastEnd = -1;        // end of the open record's last line or picture
    std::string recordNumber; // of the last item line before a header
    std::string line;         // the paragraph being collected

    const auto close = [&] {
        const long end = lastEnd < 0 ? texter.Size() : lastEnd;
        open->length = std::max(0L, end - open->offset);
        list.push_back(std::move(open));
    };

    // The steps of one paragraph; true when it opened a record, whose offset is the start of
    // the item after it.
    const auto paragraph = [&](const std::string& text) -> bool {
        if (IsBlank(text))
            return false;
        if (open && IsRecordEnd(text)) {
            close();
            afterDoubleBar_ = false;
            recordNumber.clear();
        }
        if (open) {
            if (open->copyright.empty()) {
                if (auto copyright = ParseCopyright(text))
                    open->copyright = std::move(*copyright);
            }
            widestLine_ = std::max(widestLine_, text.size());
            return false;
        }
        if (auto header = ParseRecordHeader(text)) {
            open = std::make_unique<RecordInfo>();
            open->database = std::move(header->database);
            open->copyright = std::move(header->rest);
            open->recordNumber = recordNumber;
            return true;
        }
        if (text.starts_with(kUntaggedHeader))
            SetNotice(ResourceString(kNotTaggedNotice));
        if (auto number = ParseItemLine(text))
            recordNumber = std::move(*number);
        return false;
    };

    bool opened = false;
    for (; texter.Kind() != Texter::kEnd; texter.Next()) {
        if (opened) {
            open->offset = texter.ItemStart() >= 0 ? texter.ItemStart() : texter.Size();
            opened = false;
        }
        const long end = texter.ItemEnd();
        switch (texter.Kind()) {
        case Texter::kText:
            line += texter.Text();
            break;
        case Texter::kPicture:
        case Texter::kImageReference:
            lastEnd = end;
            break;
        case Texter::kParagraphEnd:
            opened = paragraph(line);
            if (!IsBlank(line))
                lastEnd = end;
            line.clear();
            break;
        default:
            break;
        }
        if (progress.Step(end))
            return -1; // the open record is dropped; the ones made so far stay
    }
    if (opened) // the header was the last line
        open->offset = texter.Size();
    if (!line.empty()) { // text after the last paragraph end: an RTF input may end so
        if (paragraph(line))
            open->offset = texter.Size();
        if (!IsBlank(line))
            lastEnd = texter.Size();
    }
    if (open)
        close();
    // The continuation layout is learned again by the first extraction.
    layoutDecided_ = false;
    return static_cast<int>(list.size());
}

std::optional<std::string> DialogTAGReader::ImageReferencePath(const std::string& reference) const
{
    // A texter that resolved the reference itself gives a path inside the transcript's
    // folder, which the resolution keeps.
    if (auto path = ResolveImageReference(inputFolder_, reference))
        return path->string();
    return std::nullopt;
}
