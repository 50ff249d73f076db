// HTMLTableReader: recognition of the page, its table and its header row.
#include "readers/html/htmltablereader.h"

#include "platform/text.h"
#include "readers/html/htmltoken.h"
#include "readers/identcomment.h"
#include "readers/readerprogress.h"
#include "readers/readertext.h"
#include "readers/transcriptfolder.h"

#include <string_view>

namespace {

constexpr std::string_view kFullNotice =
    "This is a \"Full\" IDdb SmartSheet, which cannot\n"
    "be read by this version of Vorlin Grallix.\n"
    "\n"
    "Select the \"Summary\" format of the SmartSheet\n"
    "and import that version.";

// Recognition reads tokens in several searches; waiting events are let through now and then.
class TokenPump {
public:
    void Step()
    {
        // The count is raised before the test, so the first pump comes at step 150. Each search
        // has a TokenPump of its own and counts from zero.
        if (++tokens_ % 150 == 0)
            ReaderProgress::PumpWaitingMessages();
    }

private:
    long tokens_ = 0;
};

bool ContainsIgnoringCase(std::string_view text, std::string_view part)
{
    for (std::size_t at = 0; at + part.size() <= text.size(); ++at)
        if (StartsWithIgnoringCase(text.substr(at), part))
            return true;
    return false;
}

} // namespace

HTMLTableReader::HTMLTableReader(std::istream* in, const char* path)
    : input_(in), folder_(TranscriptFolder(path))
{
}

void HTMLTableReader::DeleteRecordInfo(std::unique_ptr<RecordInfo> info)
{
    info.reset();
}

bool HTMLTableReader::HasColumn(const char* name)
{
    return name && columns_.Has(name, false);
}

// Either the page kind or the database name is enough; a null name compares as empty text.
// ImagePath relies on this to drop the folder from an image's address.
bool HTMLTableReader::IsPharmaprojects() const
{
    const char* database = Get(kDatabase);
    return pageKind_ == "PHAR" || std::string_view(database ? database : "") == "Pharmaprojects V5";
}

// Each search goes on from where the one before left the input, so their order matters. The
// encoding is settled before the first token is read, and the header row is looked for only once
// the table, start marker or form has been passed.
bool HTMLTableReader::Recognize()
{
    input_.Seek(0);
    // A byte-order mark outranks a charset declared in the page, which is then not looked up.
    if (input_.SkipUtf8ByteOrderMark())
        encoding_ = ExportEncoding::Utf8;
    else
        encoding_ = EncodingFromCharsetName(DeclaredCharset());
    findStart = false;
    fullNotice_ = false;
    ClearNotice();
    if (!FindPageKind())
        return false;
    if (findStart) {
        if (!FindStartMarker())
            return false;
        // The start marker stands in for the table's start tag, so FindTableStart is skipped and
        // the header row is sought right after the marker.
        tableFound_ = true;
    }
    if (!tableFound_ && !FindTableStart())
        return false;
    if (pageKind_ == "IDDB3" && !findStart && !FindResultsForm())
        return false;
    if (!FindHeaderRow())
        return false;
    // The page counts as recognized although no column has been read: the notice is the result,
    // and the column test below would reject it.
    if (fullNotice_)
        return true;
    ReadHeader();
    return !columns_.Empty();
}

// Browsers look for the charset in the page's first kilobyte; a meta element writes it as
// <meta charset="utf-8"> or in its content type, "text/html; charset=utf-8".
std::string HTMLTableReader::DeclaredCharset()
{
    constexpr std::size_t kLookAhead = 1024;
    std::string head;
    // Peeking leaves the position alone, so the token searches still begin at the top of the page.
    for (std::size_t i = 0; i < kLookAhead; ++i) {
        const int c = input_.PeekAt(i);
        if (c == StreamWindow::kEnd)
            break;
        head += ToAsciiLower(static_cast<char>(c));
    }
    for (std::size_t meta = head.find("<meta"); meta != std::string::npos;
         meta = head.find("<meta", meta + 1)) {
        // A tag cut off by the look-ahead has no '>', and then the rest of head is searched.
        const std::size_t close = head.find('>', meta);
        const std::string_view tag =
            std::string_view(head).substr(meta, close == std::string::npos ? std::string::npos
                                                                             : close - meta);
        const std::size_t at = tag.find("charset=");
        if (at == std::string_view::npos)
            continue;
        std::string_view value = tag.substr(at + 8);
        // Drops an opening quote: charset="utf-8" leaves utf-8" here, and the cut below stops at
        // the closing quote. In content="text/html; charset=utf-8" there is none to drop, and the
        // same quote ends the value.
        while (!value.empty() && (value.front() == '"' || value.front() == '\'' ||
                                  IsWhiteSpace(value.front())))
            value.remove_prefix(1);
        return std::string(value.substr(0, value.find_first_of("\"'; \t\r\n/>")));
    }
    return {};
}

bool HTMLTableReader::FindPageKind()
{
    std::string text;
    bool isEnd = false;
    // A page whose very first token opens a table is taken as "PHAR", with that start tag already
    // consumed.
    if (ReadToken(text, isEnd, true) == htmltoken::kTable && !isEnd) {
        pageKind_ = "PHAR";
        tableFound_ = true;
        return true;
    }
    // Puts the first token back, since it may be the marker or title the next search looks for.
    input_.Seek(tokens_.TokenStart());
    return FindPageKindAfterStart();
}

bool HTMLTableReader::FindPageKindAfterStart()
{
    TokenPump pump;
    std::string text;
    std::string title;
    bool isEnd = false;
    for (;;) {
        pump.Step();
        switch (ReadToken(text, isEnd, true)) {
        case htmltoken::kEnd:
        // A table met before an accepted marker or a known title at the body means the page is not
        // recognized.
        case htmltoken::kTable:
            return false;
        case htmltoken::kMarker:
            if (isEnd || ParseIdentComment(registry, text.c_str(), this, true) != kIdentMine)
                return false;
            tableFound_ = false;
            return true;
        case htmltoken::kTitle:
            if (isEnd)
                break;
            // The token after the title tag must be text, so an empty title fails here.
            if (ReadToken(title, isEnd, true) != htmltoken::kText)
                return false;
            break;
        case htmltoken::kBody:
            if (title == "IDWeb_Browse_Smartsheet") {
                pageKind_ = "IDDB2";
                tableFound_ = false;
                return true;
            }
            if (title == "IDdb SmartSheet") {
                pageKind_ = "IDDB3";
                // Set without a table having been read: it makes Recognize skip FindTableStart,
                // and FindResultsForm does the positioning instead.
                tableFound_ = true;
                return true;
            }
            return false;
        default:
            break;
        }
    }
}

bool HTMLTableReader::FindStartMarker()
{
    TokenPump pump;
    std::string text;
    bool isEnd = false;
    for (int token; (token = ReadToken(text, isEnd, true)) != htmltoken::kEnd; pump.Step())
        if (token == htmltoken::kMarker && !isEnd && text.starts_with(" START_DATA"))
            return true;
    return false;
}

bool HTMLTableReader::FindTableStart()
{
    TokenPump pump;
    std::string text;
    bool isEnd = false;
    for (int token; (token = ReadToken(text, isEnd, true)) != htmltoken::kEnd; pump.Step()) {
        if (token != htmltoken::kTable || isEnd)
            continue;
        // For "IDDB2" tables without this border are passed over; for other kinds the first table
        // start will do. The attribute text begins with the blank after the tag name.
        if (pageKind_ != "IDDB2" || text.starts_with(" border=1") ||
            text.starts_with(" border=\"1\""))
            return true;
    }
    // No table: not a page this reader can read, so the registry tries the others.
    return false;
}

bool HTMLTableReader::FindResultsForm()
{
    TokenPump pump;
    std::string text;
    bool isEnd = false;
    for (int token; (token = ReadToken(text, isEnd, true)) != htmltoken::kEnd; pump.Step()) {
        if (token != htmltoken::kForm || isEnd || !StartsWithIgnoringCase(text, " NAME="))
            continue;
        // Six is the length of " NAME=". The name may be quoted or bare, and only its beginning is
        // compared.
        std::string_view name = std::string_view(text).substr(6);
        if (!name.empty() && (name.front() == '"' || name.front() == '\''))
            name.remove_prefix(1);
        if (StartsWithIgnoringCase(name, "SmartSheetResultsForm"))
            return true;
    }
    return false;
}

bool HTMLTableReader::FindHeaderRow()
{
    TokenPump pump;
    std::string text;
    bool isEnd = false;
    const bool smartSheet3 = pageKind_ == "IDDB3";
    for (int token; (token = ReadToken(text, isEnd, true)) != htmltoken::kEnd; pump.Step()) {
        // The row tag stays consumed, because ReadCell returns false when it meets one before a
        // cell. For "IDDB3" row tags are passed over until a cell turns up.
        if (token == htmltoken::kTr && !smartSheet3)
            return true;
        if ((token == htmltoken::kTh || token == htmltoken::kTd) && !isEnd) {
            // Goes back to the cell's start tag, which ReadCell must see to begin a cell.
            input_.Seek(tokens_.TokenStart());
            if (smartSheet3 && ContainsIgnoringCase(text, "colspan")) {
                fullNotice_ = true;
                SetNotice(std::string(kFullNotice));
            }
            return true;
        }
    }
    return false;
}

void HTMLTableReader::ReadHeader()
{
    const std::int64_t start = input_.Position();
    std::string cell;
    // ReadCell returns false at the next row tag and puts it back, which ends the header and
    // leaves that row for the following read.
    while (ReadCell(cell, true, false))
        columns_.Add(std::string(TrimBlanks(cell)));
    // The second generation's header row is a row of the table like the others.
    if (pageKind_ == "IDDB2")
        input_.Seek(start);
}
