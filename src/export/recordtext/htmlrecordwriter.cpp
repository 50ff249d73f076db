#include "export/recordtext/htmlrecordwriter.h"

#include "export/recordtext/subsupnotation.h"
#include "platform/uiservices.h"
#include "records/definitions/dbinformation.h"
#include "records/definitions/recorddescitem.h"
#include "records/definitions/recorddescription.h"
#include "records/definitions/tagentry.h"
#include "records/definitions/tagtable.h"
#include "records/document/tagdoc.h"
#include "records/document/tagitem.h"
#include "records/document/tagitemclasslist.h"
#include "records/document/tagitempara.h"
#include "records/document/tagitemtext.h"
#include "records/document/texttable.h"
#include "records/images/imagereference.h"
#include "records/images/imagereflist.h"
#include "records/text/htmlentities.h"

#include <cstdio>
#include <system_error>

namespace {

constexpr int kPictureMaxWidth = 600;
constexpr int kPictureMaxHeight = 300;

} // namespace

// The image list is kept as a plain pointer, so it must stay valid while records are written. A
// null list or an absent folder turns pictures off.
HtmlRecordWriter::HtmlRecordWriter(ImageRefList* images, int pictureNumber,
                                   std::optional<std::filesystem::path> pictureFolder,
                                   std::string pictureReference)
    : images_(images), pictureNumber_(pictureNumber), pictureFolder_(std::move(pictureFolder)),
      pictureReference_(std::move(pictureReference))
{
}

void HtmlRecordWriter::Text(std::string_view text) { HtmlEntityEncode(*out_, text); }

void HtmlRecordWriter::NotationText(std::string_view text)
{
    // The text is split before it is encoded, so that the tags written here stay markup while the
    // text of each piece is encoded on its own.
    for (const NotationPiece& piece : SplitSubSupNotation(text)) {
        if (piece.kind == NotationPiece::kPlain) {
            Text(piece.text);
            continue;
        }
        const bool sub = piece.kind == NotationPiece::kSub;
        *out_ << (sub ? "<sub>" : "<sup>");
        Text(piece.text);
        *out_ << (sub ? "</sub>" : "</sup>");
    }
}

// The plus sign has to be written out, since HTML reads a bare number as an absolute size: 2 gives
// SIZE=+2, while -1 brings its own sign. CloseSize must get the same value, because 0 opens
// nothing and so must close nothing.
void HtmlRecordWriter::OpenSize(int relativeSize)
{
    if (relativeSize == 0)
        return;
    *out_ << "<FONT SIZE=" << (relativeSize > 0 ? "+" : "") << relativeSize << ">\n\n";
}

void HtmlRecordWriter::CloseSize(int relativeSize)
{
    if (relativeSize != 0)
        *out_ << "</FONT>\n";
}

void HtmlRecordWriter::WriteRecord(std::ostream& out, const TagDoc& record,
                                   DBInformation& database, int layoutIndex)
{
    out_ = &out;
    // Picture names start over here, so a second record written under the same pictureNumber_
    // would reuse the names of the first.
    picturesOfRecord_ = 0;
    const RecordDescription* layout = database.GetRecordDescription(layoutIndex);
    if (!layout) {
        ListRecord(record, database);
        WriteCopyright(record, database);
        return;
    }
    // These marks live in the database's layout and not in the writer, so whatever an earlier
    // record left in them has to be cleared. It also means that one layout cannot serve two
    // writers at the same time.
    for (const auto& section : layout->sections)
        section->shown = false;
    definitionOpen_ = false;
    out << "<DL>";
    // The last argument is true when there are both a folder and an image list, the same two
    // things that WriteImage checks for itself.
    WalkLayout(record, database, *layout, pictureFolder_.has_value() && images_);
    out << "</DL>";
    WriteCopyright(record, database);
}

void HtmlRecordWriter::WriteCopyright(const TagDoc& record, const DBInformation& database)
{
    // The record's own notice wins over the database's, and the fixed text comes last. Only null
    // falls through: an empty notice on the record is written as it is.
    const char* text = record.GetCopyright();
    if (!text)
        text = database.GetCopyright();
    if (!text)
        text = "Copyright held by information publisher";
    *out_ << "<P><I>";
    Text(text);
    *out_ << "</I><P>";
}

void HtmlRecordWriter::ListRecord(const TagDoc& record, DBInformation& database)
{
    bool any = false;
    const TagTable* table = database.GetTagTable();
    for (const auto& value : record.Items()) {
        if (!value || !value->GetTag())
            continue;
        const TagEntry* entry = table->FindByTag(value->GetTag());
        if (!entry || !value->HasData())
            continue;
        // The list is opened at the first value that can be shown, so a record with none writes no
        // empty list. The closing tag below depends on the same flag.
        if (!any)
            *out_ << "<DL>\n";
        any = true;
        *out_ << "<DT><B>";
        NotationText(entry->name);
        *out_ << "</B></DT>\n<DD>";
        NotationText(value->GetString() ? value->GetString() : "");
        *out_ << "</DD>\n";
    }
    if (any)
        *out_ << "</DL>\n";
}

void HtmlRecordWriter::WriteBreak() { *out_ << "<BR>"; }

void HtmlRecordWriter::WriteRule()
{
    // An empty term is put before the rule when a definition has been written since the last rule.
    // Clearing the flag keeps a second rule straight after this one from adding another.
    if (definitionOpen_) {
        *out_ << "<DT></DT>";
        definitionOpen_ = false;
    }
    *out_ << "<HR ALIGN=left WIDTH=\"50%\">";
}

// An inner header writes its label without list tags, so that it stays inside the definition of
// the outer one. An outer header opens a definition even when it has no label, and
// outerHeaderWritten_ records that CloseParagraph still has to end it.
void HtmlRecordWriter::WriteParagraphHeader(const RecordDescItem& item, bool inner)
{
    if (!item.NOLABEL && !item.LABEL.empty()) {
        if (!inner)
            *out_ << "<DT>";
        if (item.LBOLD)
            *out_ << "<B>";
        if (item.LITALIC)
            *out_ << "<I>";
        Text(item.LABEL);
        if (item.LITALIC)
            *out_ << "</I>";
        if (item.LBOLD)
            *out_ << "</B>";
        if (!inner)
            *out_ << "</DT>";
        *out_ << "\n";
    }
    if (!inner) {
        *out_ << "<DD>";
        definitionOpen_ = true;
        outerHeaderWritten_ = true;
    }
    afterBreak_ = afterRule_ = false;
}

void HtmlRecordWriter::CloseParagraph(bool inner)
{
    // The flag makes the closing tag match exactly one outer header: inner paragraphs, and a
    // repeated call, write nothing.
    if (inner || !outerHeaderWritten_)
        return;
    outerHeaderWritten_ = false;
    *out_ << "</DD>\n";
    definitionOpen_ = true;
}

void HtmlRecordWriter::ReportNestingError() { ShowNestingMessage("Run time HTML generation error"); }

// An empty label writes no tags at all. An inline label stays in the running text and ends in a
// colon inside its bold or italic; other kinds become a term of the definition list.
void HtmlRecordWriter::WriteLabel(const RecordDescItem& item, const TagEntry& entry)
{
    const std::string label = FieldLabel(item, entry);
    if (label.empty())
        return;
    const bool inlineKind = item.kind == RecordDescItem::kInline;
    if (!inlineKind)
        *out_ << "<DT>";
    if (item.LBOLD)
        *out_ << "<B>";
    if (item.LITALIC)
        *out_ << "<I>";
    Text(label);
    if (inlineKind)
        *out_ << ": ";
    if (item.LITALIC)
        *out_ << "</I>";
    if (item.LBOLD)
        *out_ << "</B>";
    if (!inlineKind)
        *out_ << "</DT>";
}

// Ends what the value writers opened: a definition for kinds that are not inline, else a line
// break unless NOLF is set. Call it before CloseSize, since the size was opened outside the
// definition.
void HtmlRecordWriter::EndValue(const RecordDescItem& item)
{
    if (item.kind != RecordDescItem::kInline) {
        *out_ << "</DD>\n";
        definitionOpen_ = true;
    } else if (!item.NOLF) {
        *out_ << "<BR>";
    }
}

void HtmlRecordWriter::WriteStringValue(const RecordDescItem& item, const TagEntry& entry,
                                        std::string_view value)
{
    WriteLabel(item, entry);
    OpenSize(item.VSIZE);
    if (item.kind != RecordDescItem::kInline)
        *out_ << "<DD>";
    if (item.VBOLD)
        *out_ << "<B>";
    if (item.VITALIC)
        *out_ << "<I>";
    Text(item.PRE);
    if (item.kind == RecordDescItem::kTable) {
        WriteSubTable(entry, value);
    } else if (item.MAP == "\n") {
        // A MAP that is itself a line feed leaves the value untouched, carriage returns included.
        NotationText(value);
    } else {
        std::string mapped;
        // Each line feed becomes MAP and carriage returns are dropped: with a MAP of "; " the
        // value "a\r\nb" becomes "a; b". MAP joins the text before the encoding, so it is treated
        // as text and not as markup.
        for (char c : value) {
            if (c == '\n')
                mapped += item.MAP;
            else if (c != '\r')
                mapped += c;
        }
        NotationText(mapped);
    }
    Text(item.POST);
    if (item.VITALIC)
        *out_ << "</I>";
    if (item.VBOLD)
        *out_ << "</B>";
    EndValue(item);
    CloseSize(item.VSIZE);
}

void HtmlRecordWriter::WriteSubTable(const TagEntry& entry, std::string_view value)
{
    // Splits a line at its tabs into cells. An empty field still gets a cell with a non-breaking
    // space, so "a\t\tb" gives three cells and later fields stay under their columns; an empty
    // line gives one such cell.
    auto row = [this](std::string_view line, bool header) {
        const char* open = header ? "<TH>" : "<TD>";
        const char* close = header ? "</TH>" : "</TD>";
        *out_ << "<TR>";
        std::size_t start = 0;
        while (true) {
            const std::size_t tab = line.find('\t', start);
            const std::string_view field =
                line.substr(start, (tab == std::string_view::npos ? line.size() : tab) - start);
            *out_ << open;
            if (field.empty())
                *out_ << "&nbsp;";
            else
                NotationText(field);
            *out_ << close;
            if (tab == std::string_view::npos)
                break;
            start = tab + 1;
        }
        *out_ << "</TR>\n";
    };
    *out_ << "<TABLE BORDER>";
    std::string names;
    // The column names are joined with tabs so that the header goes through the same splitting as
    // the data lines.
    for (std::size_t i = 0; i < entry.subColumns.size(); ++i) {
        if (i > 0)
            names += '\t';
        names += entry.subColumns[i]->name;
    }
    row(names, true);
    std::size_t start = 0;
    // A line feed at the end adds no empty row, because start then equals the size:
    // "1\t2\r\n3\t4\n" gives two rows.
    while (start < value.size()) {
        std::size_t end = value.find('\n', start);
        if (end == std::string_view::npos)
            end = value.size();
        std::string_view line = value.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        row(line, false);
        start = end + 1;
    }
    *out_ << "</TABLE>\n";
}

void HtmlRecordWriter::WriteTextTable(const TextTable& table)
{
    const std::size_t columns = table.columns.size();
    *out_ << "<TABLE BORDER=1>";
    for (const TextTableRow& row : table.rows) {
        const char* cellTag = row.header ? "TH" : "TD";
        *out_ << "<TR>";
        // Counts the columns filled so far, so that each row comes out exactly as wide as the
        // table. With three columns, two cells of span 2 are written with spans 2 and 1; a single
        // cell of span 2 is followed by one empty cell.
        std::size_t usedSlots = 0;
        for (const auto& cell : row.cells) {
            if (usedSlots >= columns)
                break;
            // A missing cell or a span below 1 counts as one column. The check above leaves at
            // least one column free, so the span never reaches 0.
            const std::size_t span =
                std::min<std::size_t>(cell ? std::max<int>(cell->span, 1) : 1, columns - usedSlots);
            *out_ << '<' << cellTag;
            if (span > 1)
                *out_ << " COLSPAN=" << span;
            *out_ << '>';
            if (cell && !cell->text.empty())
                NotationText(cell->text);
            else
                *out_ << "&nbsp;";
            *out_ << "</" << cellTag << '>';
            usedSlots += span;
        }
        for (; usedSlots < columns; ++usedSlots)
            *out_ << '<' << cellTag << ">&nbsp;</" << cellTag << '>';
        *out_ << "</TR>";
    }
    *out_ << "</TABLE>";
}

void HtmlRecordWriter::WriteParagraphs(const RecordDescItem& item, const TagEntry& entry,
                                       const TagItemText& text)
{
    WriteLabel(item, entry);
    OpenSize(item.VSIZE);
    if (item.kind != RecordDescItem::kInline)
        *out_ << "<DD>";
    std::int32_t previous = TagItemPara::kEmpty;
    for (const TagItemPara& para : text.Paragraphs()) {
        // The range test relies on the order of the kind constants. Paragraphs skipped here or
        // below do not change previous, so they have no effect on the spacing.
        if (para.kind < TagItemPara::kText || para.kind > TagItemPara::kSubheading)
            continue;
        if (para.kind == TagItemPara::kTable &&
            (!para.table || para.table->columns.empty() || para.table->rows.empty()))
            continue;
        // Text already ends in a break, so this second one leaves a blank line before the next
        // paragraph: two texts A and B give A<BR><BR>B<BR>. Nothing is added after a heading,
        // which keeps it close to its text.
        if (previous == TagItemPara::kText || previous == TagItemPara::kTable)
            *out_ << "<BR>";
        switch (para.kind) {
        case TagItemPara::kText:
            NotationText(para.text);
            *out_ << "<BR>";
            break;
        case TagItemPara::kTable:
            WriteTextTable(*para.table);
            break;
        default: {
            if (para.bold)
                *out_ << "<B>";
            if (para.italic)
                *out_ << "<I>";
            // A run-in heading ends in a space and not a break, so the text after it goes on in
            // the same line.
            NotationText(para.text);
            *out_ << (para.kind == TagItemPara::kRunInHeading ? " " : "<BR>");
            if (para.italic)
                *out_ << "</I>";
            if (para.bold)
                *out_ << "</B>";
            break;
        }
        }
        previous = para.kind;
    }
    EndValue(item);
    CloseSize(item.VSIZE);
}

// No definition is opened for the table, so EndValue is not called: for kinds that are not inline
// it would write a closing tag without its opening one.
void HtmlRecordWriter::WritePairs(const RecordDescItem& item, const TagEntry& entry,
                                  const TagItemClassList& pairs)
{
    WriteLabel(item, entry);
    OpenSize(item.VSIZE);
    *out_ << "<TABLE BORDER=0>\n";
    for (const TagItemClassItem& pair : pairs.Pairs()) {
        // Encoded like every other text of a record: a code list is no place for markup.
        *out_ << "<TR><TD>&nbsp;<TD VALIGN=TOP><B>";
        Text(pair.label);
        *out_ << ":</B><TD>";
        Text(pair.value);
        *out_ << "</TD></TR>\n";
    }
    *out_ << "</TABLE>\n";
    CloseSize(item.VSIZE);
}

// Writes the item's fixed PRE and POST texts; no label and no value of the record take part.
void HtmlRecordWriter::WriteMessage(const RecordDescItem& item)
{
    OpenSize(item.VSIZE);
    if (item.kind != RecordDescItem::kInline)
        *out_ << "<DD>";
    if (item.VBOLD)
        *out_ << "<B>";
    if (item.VITALIC)
        *out_ << "<I>";
    Text(item.PRE);
    Text(item.POST);
    if (item.VITALIC)
        *out_ << "</I>";
    if (item.VBOLD)
        *out_ << "</B>";
    EndValue(item);
    CloseSize(item.VSIZE);
}

void HtmlRecordWriter::WriteField(const RecordDescItem& item, const TagEntry& entry,
                                  const TagItem& value)
{
    // The type decides which accessor is used, so a text or class list value must really hold its
    // object. Other types are written as strings, and a null string counts as empty, so the label
    // still appears.
    switch (value.GetType()) {
    case TagItem::kTypeText:
        WriteParagraphs(item, entry, *value.GetText());
        break;
    case TagItem::kTypeClassList:
        WritePairs(item, entry, *value.GetClassList());
        break;
    default:
        WriteStringValue(item, entry, value.GetString() ? value.GetString() : "");
        break;
    }
}

std::string HtmlRecordWriter::NextPictureName()
{
    // The first picture of a record is named by the record's number alone; further ones get
    // a suffix, so that two pictures never share one file.
    char name[48];
    // With pictureNumber_ 7 the names run imr00007.jpg, imr00007_2.jpg, imr00007_3.jpg. The
    // counter is raised by WriteImage after a successful write, so a name whose file failed is
    // offered again.
    if (picturesOfRecord_ == 0)
        std::snprintf(name, sizeof name, "imr%05d.jpg", pictureNumber_);
    else
        std::snprintf(name, sizeof name, "imr%05d_%d.jpg", pictureNumber_, picturesOfRecord_ + 1);
    return name;
}

void HtmlRecordWriter::WriteImage(const RecordDescItem& item, const TagDoc& record,
                                  DBInformation& /*database*/)
{
    if (!pictureFolder_ || !images_ || !item.tagEntry)
        return;
    const TagItem* value = record.FindItem(item.tagEntry->tag.c_str());
    // The value must be a positive integer, which is the number the image list is asked for.
    if (!value || value->GetType() != TagItem::kTypeInt || value->GetInt() <= 0)
        return;
    ImageReference* image = images_->GetImage(value->GetInt());
    if (!image)
        return;
    std::error_code error;
    // The error code overloads keep a file system failure from throwing. The result of the
    // creation is not used, as it is also false for a folder that already exists; the directory
    // test decides.
    std::filesystem::create_directories(*pictureFolder_, error);
    if (!std::filesystem::is_directory(*pictureFolder_, error))
        return;
    const std::string name = NextPictureName();
    const std::filesystem::path file = *pictureFolder_ / name;
    const bool written =
        image->WriteImageFile(file.c_str(), "JPG", kPictureMaxWidth, kPictureMaxHeight);
    // Unloaded before the result is looked at, so that a failed write does not leave the image
    // loaded.
    image->Unload(false);
    if (!written)
        return;
    // From here on the file exists: the counter, the list of files and the tag change together, so
    // the HTML never names a picture that was not written.
    ++picturesOfRecord_;
    pictureFiles_.push_back(file);
    *out_ << "<BR><IMG SRC=\"";
    // The link is built from pictureReference_, the folder as the page sees it, and not from the
    // path on disk.
    Text(pictureReference_ + "/" + name);
    *out_ << "\"><BR>";
}
