/*
 * Writes records as RTF into the caller's stream along two paths. Control words go out raw through
 * Control and ignore the size limit, while record text goes through Text, which escapes it, checks
 * the room and throws LimitReached before writing a run that does not fit. WriteRecord,
 * WriteNoRecord and WriteCopyright catch that exception, so it does not reach their callers.
 * BeginDocument has to come first and EndDocument last, and a limit must be set before
 * BeginDocument, which computes the end position from it.
 */
#include "export/recordtext/rtfrecordwriter.h"

#include "export/recordtext/subsupnotation.h"
#include "platform/uiservices.h"
#include "records/definitions/dbinformation.h"
#include "records/definitions/recorddescitem.h"
#include "records/definitions/recorddescription.h"
#include "records/document/tagdoc.h"

#include <cctype>
#include <cstdio>

namespace {

// A control word ending in a letter or digit runs on into the text after it: \fs20 followed by 5
// would read as \fs205, so Text has to put a space between them.
bool EndsWithWordCharacter(std::string_view words)
{
    if (words.empty())
        return false;
    const auto last = static_cast<unsigned char>(words.back());
    return std::isalnum(last) != 0;
}

bool IsWhite(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Bytes that RTF takes as they are; everything else is escaped so that no text can end a
// group, start a control word or put a NUL or other control byte into the document.
void AppendEscaped(std::string& out, char c)
{
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and the hex
    // form would come out wrong.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\' || c == '{' || c == '}') {
        out += '\\';
        out += c;
    } else if (c == '\t') {
        // The space belongs to the control word and is not shown; it keeps following letters from
        // joining \tab.
        out += "\\tab ";
    } else if (byte < 0x20 || byte >= 0x80) {
        // Byte 0xe9 becomes \'e9: four characters and the closing NUL.
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\'%02x", byte);
        out += hex;
    } else {
        out += c;
    }
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

RtfRecordWriter::RtfRecordWriter(ImageRefList* images) : images_(images) {}

void RtfRecordWriter::SetSizeLimit(int limit, const char* notice)
{
    limited_ = limit >= 1;
    limit_ = limited_ ? limit : 0;
    if (notice)
        notice_ = notice;
    else
        notice_.reset();
}

void RtfRecordWriter::Control(std::string_view words)
{
    out_->write(words.data(), static_cast<std::streamsize>(words.size()));
    needsDelimiter_ = EndsWithWordCharacter(words);
}

void RtfRecordWriter::SetFont(int font)
{
    // Skipping is right only while font_ matches the last font put into the stream, which is why
    // BeginDocument assigns it beside its raw control words. The size and indent setters work the
    // same way.
    if (font == font_)
        return;
    font_ = font;
    Control("\\f" + std::to_string(font));
}

void RtfRecordWriter::SetSize(int halfPoints)
{
    if (halfPoints == fontSize_)
        return;
    fontSize_ = halfPoints;
    Control("\\fs" + std::to_string(halfPoints));
}

void RtfRecordWriter::SetLeftIndent(int twips)
{
    if (twips == leftIndent_)
        return;
    leftIndent_ = twips;
    Control("\\li" + std::to_string(twips));
}

void RtfRecordWriter::SetFirstIndent(int twips)
{
    if (twips == firstIndent_)
        return;
    firstIndent_ = twips;
    Control("\\fi" + std::to_string(twips));
}

void RtfRecordWriter::SetIndents(int left, int first)
{
    SetLeftIndent(left);
    SetFirstIndent(first);
}

// Sizes are half-points: a relative size of 1 gives 26, or 28 in Times New Roman; 0 and anything
// outside -2 to 2 give 20, or 22. The font has to be set first, since font_ decides.
int RtfRecordWriter::SizeFor(int relativeSize) const
{
    int size = 20;
    switch (relativeSize) {
    case 2: size = 32; break;
    case 1: size = 26; break;
    case -1: size = 16; break;
    case -2: size = 14; break;
    default: break;
    }
    return font_ == kTimesNewRoman ? size + 2 : size;
}

void RtfRecordWriter::CheckRoom(std::int64_t bytes)
{
    if (!limited_)
        return;
    const std::int64_t position = static_cast<std::int64_t>(out_->tellp());
    // Landing exactly on the limit is allowed: with limitEnd_ at 1100 and the position at 1090, 10
    // bytes pass and 11 throw. A negative position means tellp failed, which counts as no room.
    if (position < 0 || position + bytes > limitEnd_) {
        stopPosition_ = position;
        throw LimitReached{};
    }
}

void RtfRecordWriter::Text(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size() + 1);
    if (needsDelimiter_ && !text.empty() && !IsWhite(text.front()))
        escaped += ' ';
    for (char c : text)
        AppendEscaped(escaped, c);
    // The escaped length is what counts: one source byte such as 0xe9 takes four.
    CheckRoom(static_cast<std::int64_t>(escaped.size()));
    out_->write(escaped.data(), static_cast<std::streamsize>(escaped.size()));
    if (!text.empty())
        needsDelimiter_ = false;
}

void RtfRecordWriter::NotationText(std::string_view text)
{
    for (const NotationPiece& piece : SplitSubSupNotation(text)) {
        if (piece.kind == NotationPiece::kPlain) {
            Text(piece.text);
            continue;
        }
        const int current = fontSize_;
        // Rounded down to whole half-points: 20 gives 15, 26 gives 19. fontSize_ keeps the
        // surrounding size, because the closing control words return to it.
        const int small = current * 3 / 4;
        const bool sub = piece.kind == NotationPiece::kSub;
        Control((sub ? "\\dn\\fs" : "\\up\\fs") + std::to_string(small) + " ");
        Text(piece.text);
        Control((sub ? "\\dn0\\fs" : "\\up0\\fs") + std::to_string(current) + " ");
    }
}

void RtfRecordWriter::BeginDocument(std::ostream& out)
{
    out_ = &out;
    start_ = static_cast<std::int64_t>(out.tellp());
    if (start_ < 0)
        start_ = 0;
    limitEnd_ = start_ + limit_;
    stopPosition_ = -1;
    Control("{\\rtf1\\ansi ");
    Control("{\\fonttbl{\\f5 \\fswiss Arial;}{\\f11 \\fmodern Courier New;}"
            "{\\f1 \\froman Times New Roman;}}");
    Control("\\margl1620\\margr1440\\margt1440\\margb1440\\plain\\pard\\f5\\fs20");
    // The control words above have already set these values, and \pard cleared the indents, so the
    // fields are assigned without further output.
    font_ = kArial;
    fontSize_ = 20;
    leftIndent_ = firstIndent_ = 0;
    // A hanging indent: first lines start at 0, the lines after them at 240 twips.
    SetIndents(240, -240);
}

int RtfRecordWriter::WriteRecord(std::ostream& out, const TagDoc& record, DBInformation& database,
                                 bool includePictures, int layoutIndex)
{
    out_ = &out;
    const RecordDescription* layout = database.GetRecordDescription(layoutIndex);
    // Stays 1 when the limit cuts the record short and the notice is written, even for a
    // field-by-field listing, whose count is lost with the exception.
    int result = 1;
    try {
        if (!layout) {
            result = ListRecord(record, database);
        } else {
            // Only the name "times", in any case, selects Times New Roman; every other name gives
            // Arial.
            SetFont(EqualsIgnoringCase(layout->fontName, "times") ? kTimesNewRoman : kArial);
            // The shown flags sit in the layout and outlast this call, so they are cleared before
            // each walk.
            for (const auto& section : layout->sections)
                section->shown = false;
            WalkLayout(record, database, *layout, includePictures && images_);
        }
    } catch (const LimitReached&) {
        if (!notice_)
            return -1;
        WriteNotice();
    }
    return result;
}

void RtfRecordWriter::WriteNotice()
{
    // The notice goes where the record stopped, past the limit if it must: it says why the
    // text ends there.
    const bool wasLimited = limited_;
    // With the limit off, Text cannot throw LimitReached here, where WriteRecord's try block no
    // longer covers it.
    limited_ = false;
    Control("\n");
    SetSize(18);
    Control("\\i ");
    Text(*notice_);
    Control("\\i0");
    Control("\n");
    limited_ = wasLimited;
}

void RtfRecordWriter::WriteNoRecord(std::ostream& out)
{
    out_ = &out;
    SetFont(kTimesNewRoman);
    SetSize(40);
    Control("\\b No Record\\b0\\par");
    SetSize(20);
    // Hitting the limit drops this line alone; StopPosition() still tells where.
    try {
        Text(" User-added row");
    } catch (const LimitReached&) {
    }
}

void RtfRecordWriter::WriteRecordSeparator(std::ostream& out, bool newPage)
{
    out_ = &out;
    if (newPage) {
        Control("\\pard\\page ");
        Control("\n");
        return;
    }
    SetSize(20);
    // Zeroing first keeps the tracked indents in step with the \pard below. A backslash before a
    // line feed ends the paragraph, as \par does.
    SetIndents(0, 0);
    Control("\\brdrb\\brdrs\\brdrw10\\\n\\pard\\\n");
    afterRule_ = true;
}

void RtfRecordWriter::WriteRecordNumber(std::ostream& out, int number, int count)
{
    if (number == 0)
        return;
    out_ = &out;
    SetSize(20);
    SetIndents(0, 0);
    Control("\\i Record " + std::to_string(number) + " of " + std::to_string(count) +
            "\\i0\\pard\\\n");
}

void RtfRecordWriter::WriteCopyright(std::ostream& out, const TagDoc& record,
                                     const DBInformation& database)
{
    out_ = &out;
    // The record's own text wins over the database's, and the fixed sentence is used only when
    // both are null; an empty string counts as present.
    const char* text = record.GetCopyright();
    if (!text)
        text = database.GetCopyright();
    if (!text)
        text = "Copyright held by information publisher.";
    Control("\n");
    SetSize(18);
    Control("\\i ");
    // Catching here lets the closing \i0 still go out, so that the italics do not run on into the
    // next record.
    try {
        Text(text);
    } catch (const LimitReached&) {
    }
    Control("\\i0");
    Control("\n");
}

void RtfRecordWriter::EndDocument(std::ostream& out)
{
    out_ = &out;
    Control("}");
    length_ = static_cast<std::int64_t>(out.tellp());
}

void RtfRecordWriter::WriteBreak()
{
    SetSize(20);
    Control("\\\n");
}

void RtfRecordWriter::WriteRule()
{
    SetSize(20);
    SetIndents(0, 0);
    Control("\\brdrb\\brdrs\\brdrw10\\\n\\pard\\\n");
}

void RtfRecordWriter::WriteParagraphHeader(const RecordDescItem& item, bool inner)
{
    // The label of an outer paragraph starts 240 twips to the left of its values; that of an inner
    // one lines up with them, because the first-line indent returns to 0 below.
    SetIndents(240, inner ? 0 : -240);
    if (!item.NOLABEL && !item.LABEL.empty()) {
        SetSize(SizeFor(item.LSIZE));
        if (item.LBOLD)
            Control("\\b");
        if (item.LITALIC)
            Control("\\i");
        Text(item.LABEL);
        if (item.LITALIC)
            Control("\\i0");
        if (item.LBOLD)
            Control("\\b0");
        Control("\\\n");
    }
    SetFirstIndent(0);
    afterBreak_ = afterRule_ = false;
}

void RtfRecordWriter::CloseParagraph(bool inner)
{
    if (!inner)
        SetIndents(0, 0);
}

void RtfRecordWriter::ReportNestingError() { ShowNestingMessage("Run time RTF generation error"); }
