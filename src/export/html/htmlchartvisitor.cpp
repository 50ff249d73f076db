/*
 * Writes a chart as one HTML page while the chart walk calls it: head and title first, then the
 * table, then the records the rows link to. The column calls build the table header in header_
 * rather than in the output, so that it can be repeated when the table is split. columns_, filled
 * at the start of the column walk, later gives each cell its width and sub-columns. Row and record
 * counters run in parallel and form the anchors that join the two parts. Most markup comes in two
 * forms, chosen by StyleSheetLayout.
 */
#include "export/html/htmlchartvisitor.h"

#include "chart/cells/cellentry.h"
#include "chart/cells/chartcell.h"
#include "chart/celltext/subtablereader.h"
#include "chart/colors/chartcolorscheme.h"
#include "chart/columns/column.h"
#include "chart/fonts/font.h"
#include "chart/rows/row.h"
#include "export/html/htmlsafety.h"
#include "export/html/htmlstyle.h"
#include "export/recordtext/htmlrecordwriter.h"
#include "platform/uiservices.h"
#include "records/dates/datetime.h"
#include "records/definitions/dbinformation.h"
#include "records/document/tagdoc.h"
#include "records/images/imagereference.h"
#include "records/patents/fulltextlink.h"
#include "records/patents/patentnumberparts.h"
#include "records/text/htmlentities.h"
#include "records/text/linereader.h"

#include <cstdio>
#include <system_error>

namespace {

std::string Encode(std::string_view text) { return HtmlEntityEncoded(text); }

std::string Trim(std::string text, const char* blanks = " \t\r\n")
{
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The text without CR and without blanks and line ends around it.
std::string CleanText(const char* text)
{
    // A null text counts as empty. Tabs at either end are kept, unlike in Trim.
    std::string_view view = text ? std::string_view(text) : std::string_view();
    const std::size_t first = view.find_first_not_of(" \r\n");
    if (first == std::string_view::npos)
        return {};
    view = view.substr(first, view.find_last_not_of(" \r\n") - first + 1);
    std::string cleaned;
    cleaned.reserve(view.size());
    for (char c : view)
        if (c != '\r')
            cleaned += c;
    return cleaned;
}

// Calls line for each line of text split at CR and LF, a run of them one break.
template <typename LineFunction>
void ForEachLine(std::string_view text, LineFunction line)
{
    // "a\r\n\r\nb" yields "a" and "b", and a break at the end yields no further line. A break at
    // the very start does yield one empty line first.
    std::size_t start = 0;
    while (start < text.size()) {
        // A plain loop: find_first_of asks memchr of the set for every character.
        std::size_t end = start;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n')
            ++end;
        line(text.substr(start, end - start));
        start = text.find_first_not_of("\r\n", end);
        if (start == std::string_view::npos)
            break;
    }
}

bool IsBlank(std::string_view text)
{
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

const char* TitleText(const Column* column)
{
    return column->GetTitle() ? column->GetTitle() : "";
}

} // namespace

HTMLChartVisitor::HTMLChartVisitor(std::ostream& out, const std::filesystem::path& outputFile,
                                   HTMLExportInfo& options, HtmlChartContext context)
    : out_(out), options_(options), context_(std::move(context))
{
    // For a page "report.html" the pictures go to "report.img" in the same folder. The page refers
    // to them by the folder name alone, so page and folder can be moved together.
    pictureFolderName_ = outputFile.stem().string() + ".img";
    pictureFolder_ = outputFile.parent_path() / pictureFolderName_;
    if (options_.splitTable && options_.splitTableRows > 0)
        rowsPerTable_ = options_.splitTableRows;
    // Without records the row anchors carry no stamp: row 1 is then named "row__1".
    if (!options_.includeRecords)
        context_.anchorStamp.clear();
}

void HTMLChartVisitor::BeginChart(ChartDoc*)
{
    WriteHead();
    WriteTitle();
}

void HTMLChartVisitor::WriteHead()
{
    std::string now;
    DateTime().FormatDateTime(now);
    out_ << "<!DOCTYPE html>\n"
         << "<!-- Chart HTML file generated on " << Encode(now) << " -->\n"
         << "<HTML>\n<HEAD>\n"
         << "  <META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1252\">\n"
         << "  <TITLE>" << Encode(context_.title) << "</TITLE>\n"
         << "  <META NAME=\"Generator\" CONTENT=\"" << Encode(context_.generator) << "\">\n";
    if (StyleSheetLayout()) {
        if (options_.selectedStyle) {
            out_ << "  <!-- begin style inserted from " << Encode(options_.selectedStyle->GetName())
                 << "-->\n  <STYLE>\n";
            // A style sheet cannot end the STYLE element early.
            std::ostringstream sheet;
            AppendTextFile(sheet, options_.selectedStyle->GetPath().c_str());
            std::string text = sheet.str();
            // Each "</" becomes "<\/". The search resumes at the same place, but the new text no
            // longer matches, so the loop moves on and ends.
            for (std::size_t at = 0; (at = text.find("</", at)) != std::string::npos;)
                text.replace(at, 2, "<\\/");
            out_ << text << "  </STYLE>\n  <!-- end style inserted-->\n";
        }
        if (options_.useLargeSubtableText)
            out_ << "  <!-- begin style for larger subtable text -->\n  <STYLE>\n"
                 << "    DIV.chart_table TABLE TABLE,\n"
                 << "    DIV.chart_table TABLE TH TABLE TH,\n"
                 << "    DIV.chart_table TABLE TD TABLE TD\n"
                 << "      { font-size: 100%; }\n  </STYLE>\n"
                 << "  <!-- end style for larger subtable text -->\n";
    } else {
        out_ << "   <STYLE>\n"
             << "      TH { font: normal bold 9pt Arial, sans-serif }\n"
             << "      TD { font: normal normal 9pt Arial, sans-serif }\n"
             << "      TD.rownum { font: normal bold 9pt Arial, sans-serif }\n"
             << "   </STYLE>\n";
    }
    // In the style sheet layout the selectors get a prefix that limits the colours to rows of the
    // chart table. The STYLE element is left out when the scheme yields no styles.
    if (options_.includeHighlight && context_.colors) {
        std::string styles;
        context_.colors->WriteHighlightStyles(styles,
                                              StyleSheetLayout() ? "DIV.chart_table TABLE TR " : "");
        if (!styles.empty())
            out_ << "  <!-- begin cell coloring data-->\n  <STYLE>\n" << styles
                 << "  </STYLE>\n  <!-- end cell coloring data-->\n";
    }
    out_ << "</HEAD>\n";
    if (StyleSheetLayout())
        out_ << "<BODY>\n";
    else
        out_ << "<BODY TEXT=\"#000000\" LINK=\"#006666\" ALINK=\"#666666\" VLINK=\"#990033\" "
                "BGCOLOR=\"#FFFFFF\">\n";
    if (!options_.prologFile.empty())
        AppendTextFile(out_, options_.prologFile.c_str());
    if (options_.includeRecords)
        out_ << "<A NAME=\"table\"></A>";
}

void HTMLChartVisitor::WriteTitle()
{
    const std::string title = Encode(context_.title);
    if (StyleSheetLayout()) {
        out_ << "<DIV class=\"chart_title\">\n<TABLE><TR><TD>" << title
             << "</TD></TR></TABLE>\n</DIV>\n";
    } else {
        out_ << "<TABLE CELLPADDING=\"2\" CELLSPACING=\"1\" BORDER=\"0\" WIDTH=\"500\">\n"
             << "  <TR ALIGN=\"LEFT\" VALIGN=\"TOP\" BGCOLOR=\"#FFFFFF\">\n"
             << "    <TH BGCOLOR=\"#990033\" WIDTH=\"20\">&nbsp;</TH>\n"
             << "    <TH ALIGN=\"LEFT\" BGCOLOR=\"#CCCCCC\" WIDTH=\"480\">" << title << "</TH>\n"
             << "  </TR>\n"
             << "  <TR ALIGN=\"LEFT\" VALIGN=\"TOP\" BGCOLOR=\"#FFFFFF\">\n"
             << "    <TH>&nbsp;</TH><TH>&nbsp;</TH>\n  </TR>\n</TABLE>\n";
    }
    if (options_.useHeaderLink) {
        std::string link = Trim(options_.headerLink);
        // Spaces become "%20" before the address is checked and encoded. A replacement contains no
        // space, so resuming at the same position finds the next one.
        for (std::size_t at = 0; (at = link.find(' ', at)) != std::string::npos;)
            link.replace(at, 1, "%20");
        // A web address, or a file beside the page (as "File..." picks it); never a scheme
        // that would run script.
        const bool linked = !link.empty() && IsSafeLinkAddress(link);
        if (linked)
            out_ << "<A HREF=\"" << Encode(link) << "\">";
        // The header text is written whether or not the address was accepted; a refused address
        // costs only the link. The text may hold HTML, hence sanitizing instead of encoding.
        out_ << SanitizeCellHtml(options_.headerText);
        if (linked)
            out_ << "</A>";
        out_ << "<P>";
    }
}

// --- columns

void HTMLChartVisitor::BeginColumns(ColumnList* columns)
{
    // The walk nests column lists, so level_ tells the chart's own list (1) from a sub-column list
    // (above 1). EndColumns takes the level back down.
    ++level_;
    if (level_ == 1) {
        columns_.clear();
        // The total starts with the 20 of the row number column, and each column after the first
        // adds 2 for spacing. Columns of 100 and 150 give 20 + 100 + 152 = 272.
        int total = 20;
        for (int i = 0; i < columns->Count(); ++i) {
            Column* column = columns->GetColumn(i);
            if (!column || !column->IsVisible())
                continue;
            ColumnInfo info;
            info.column = column;
            info.width = column->GetWidth();
            // The column's own width is replaced by the sum of its visible sub-columns. Widths 40,
            // 30 (hidden) and 50 give 90, with subVisible true, false, true and subWidths 40, 50.
            // So subVisible is indexed by sub-column, subWidths by visible sub-column.
            if (const ColumnList* sub = column->GetSubColumns()) {
                info.width = 0;
                for (int s = 0; s < sub->Count(); ++s) {
                    const Column* subColumn = sub->GetColumn(s);
                    info.subVisible.push_back(subColumn && subColumn->IsVisible());
                    if (!info.subVisible.back())
                        continue;
                    info.subWidths.push_back(subColumn->GetWidth());
                    info.width += subColumn->GetWidth();
                    ++info.visibleSubColumns;
                }
            }
            total += info.width + (columns_.empty() ? 0 : 2);
            columns_.push_back(std::move(info));
        }
        if (StyleSheetLayout()) {
            // The DIV goes straight to the output, because it surrounds all parts of a split
            // table. The TABLE tag belongs to the header, which is repeated for each part.
            out_ << "<DIV class=\"chart_table\">\n";
            header_ << "<TABLE WIDTH=\"" << total << "\">\n";
        } else {
            header_ << "<TABLE CELLPADDING=\"2\" CELLSPACING=\"1\" BORDER=\"0\" BGCOLOR=\"#FFFFFF\" "
                       "WIDTH=\""
                    << total << "\">\n";
        }
        return;
    }
    subColumnIndex_ = 0;
    const int width = columns_.empty() ? 0 : columns_.back().width;
    if (StyleSheetLayout())
        header_ << "<TABLE WIDTH=\"" << width << "\">\n";
    else
        header_ << "<TABLE CELLPADDING=\"1\" CELLSPACING=\"1\" BORDER=\"0\" BGCOLOR=\"#99CCCC\" "
                   "WIDTH=\""
                << width << "\">\n";
}

void HTMLChartVisitor::VisitColumn(Column* column)
{
    if (level_ == 1) {
        // front() is valid here: BeginColumns fills columns_ with the same visible columns the
        // walk then visits, so a visit at level 1 means there is at least one.
        const bool first = column == columns_.front().column;
        if (first) {
            if (StyleSheetLayout())
                header_ << "<TR><TH WIDTH=\"20\">&nbsp;</TH>\n";
            else
                header_ << "<TR ALIGN=\"LEFT\" VALIGN=\"TOP\" BGCOLOR=\"#99CCCC\">\n"
                        << "<TH WIDTH=\"20\">&nbsp;</TH>\n";
        }
        int width = column->GetWidth();
        for (const ColumnInfo& info : columns_)
            if (info.column == column)
                width = info.width;
        const bool hasSub = column->GetSubColumns() != nullptr;
        if (StyleSheetLayout())
            header_ << "<TH WIDTH=\"" << width << "\">";
        else
            header_ << "<TH ALIGN=\"" << (hasSub ? "CENTER" : "LEFT") << "\" WIDTH=\"" << width
                    << "\">";
        // With sub-columns the TH stays open, since their table is nested inside it. EndColumns of
        // the sub-column list closes it.
        header_ << Encode(TitleText(column)) << (hasSub ? "<BR>\n" : "</TH>\n");
        return;
    }
    // The first visible sub-column opens the header row that EndColumns closes.
    if (subColumnIndex_++ == 0)
        header_ << "<TR>\n";
    if (StyleSheetLayout())
        header_ << "<TH WIDTH=\"" << column->GetWidth() << "\">";
    else
        header_ << "<TH ALIGN=\"LEFT\" VALIGN=\"TOP\" WIDTH=\"" << column->GetWidth() << "\">";
    header_ << Encode(TitleText(column)) << "</TH>\n";
}

void HTMLChartVisitor::EndColumns()
{
    if (level_ > 1) {
        // A sub-column list without visible sub-columns still closes a row of its own.
        if (subColumnIndex_ == 0)
            header_ << "<TR><TH></TH>\n";
        header_ << "</TR></TABLE></TH>\n";
    } else {
        // With no visible column VisitColumn never ran, so the row and its number cell are opened
        // here.
        if (columns_.empty())
            header_ << "<TR><TH WIDTH=\"20\">&nbsp;</TH>\n";
        header_ << "</TR>\n";
        // A negative rowsPerTable_ means the table is not split, and the header can go out at
        // once. With a positive one BeginRows writes it and sets the row countdown.
        if (rowsPerTable_ < 0) {
            out_ << header_.str();
            headerWritten_ = true;
        }
    }
    --level_;
}

// --- rows

void HTMLChartVisitor::BeginRows(RowList*)
{
    rowNumber_ = 0;
    rowsPerDatabase_.clear();
    if (!headerWritten_ && rowsPerTable_ > 0) {
        out_ << header_.str();
        headerWritten_ = true;
        rowsLeft_ = rowsPerTable_;
    }
}

void HTMLChartVisitor::BeginRow(Row* row)
{
    if (rowsPerTable_ > 0) {
        // A new table starts only when another row arrives, so no empty table is left at the end.
        // With 2 rows per table, 5 rows give tables of 2, 2 and 1.
        if (rowsLeft_ == 0) {
            out_ << "</TABLE>\n" << header_.str();
            rowsLeft_ = rowsPerTable_;
        }
        --rowsLeft_;
    }
    // Counts visible rows from 1 and does not restart when the table is split. The shading, the
    // row anchors and the picture names depend on it.
    const int n = ++rowNumber_;
    // BeginRecords uses these counts to tell whether the rows come from several databases.
    ++rowsPerDatabase_[row->GetDatabaseIndex()];
    row_ = row;
    rowHasRecord_ = row->GetRecordKey() != 0;
    picturesInRow_ = 0;
    const std::string stamp = context_.anchorStamp;
    if (StyleSheetLayout())
        out_ << (n % 2 ? "<TR class=\"odd\">\n" : "<TR class=\"even\">\n");
    else
        out_ << (n % 2 ? "<TR VALIGN=\"TOP\">\n" : "<TR VALIGN=\"TOP\" BGCOLOR=\"#CCCCCC\">\n");
    // The row's anchor stands inside its first cell: nothing but cells belongs in a table row.
    std::string rowClass = "rownum";
    // The colour scheme counts rows from 0, hence n - 1. The null cell asks for the class of the
    // row number cell.
    if (StyleSheetLayout() && context_.colors)
        if (const char* c = context_.colors->GetCellCssClass(n - 1, row, nullptr); c && *c)
            rowClass += std::string(" ") + c;
    if (StyleSheetLayout())
        out_ << "<TD CLASS=\"" << Encode(rowClass) << "\" WIDTH=\"20\">";
    else
        out_ << "<TD ALIGN=\"CENTER\" WIDTH=\"20\" CLASS=\"rownum\">";
    out_ << "<A NAME=\"row_" << stamp << "_" << n << "\"></A>" << n;
    const char* url = context_.host ? row->GetPublisherUrl(context_.host) : nullptr;
    const std::string publisher = Trim(url ? url : "");
    if (!publisher.empty() && IsLinkableUrl(publisher))
        out_ << "\n<BR><A HREF=\"" << Encode(publisher) << "\">Link</A>";
    // If the first column has sub-columns, its cell holds a nested table and gets no link in
    // BeginCell, so the link to the record stands here instead. The two conditions exclude each
    // other, and a row gets one link at most.
    if (options_.includeRecords && rowHasRecord_ && !columns_.empty() &&
        columns_.front().column->GetSubColumns())
        out_ << "\n<BR><A HREF=\"#doc_" << stamp << "_" << n << "\">Record</A>";
    out_ << "</TD>\n";
}

void HTMLChartVisitor::BeginRowCells(ChartCellList*)
{
    cellIndex_ = 0;
    cellOpen_ = false;
    firstCellLinkOpen_ = false;
}

void HTMLChartVisitor::CloseCell()
{
    // The visitor has no call for the end of a cell, so the next BeginCell or EndRowCells closes
    // the open one. The record link has to close before the TD around it.
    if (!cellOpen_)
        return;
    if (firstCellLinkOpen_) {
        out_ << "</A>";
        firstCellLinkOpen_ = false;
    }
    out_ << "</TD>\n";
    cellOpen_ = false;
}

const HTMLChartVisitor::ColumnInfo* HTMLChartVisitor::CurrentColumn() const
{
    // BeginCell comes once for each visible column, null cells included, and columns_ holds just
    // the visible ones, so the running number finds the column. cellIndex_ starts at 1; before the
    // first cell the result is null.
    const int index = cellIndex_ - 1;
    if (index < 0 || index >= static_cast<int>(columns_.size()))
        return nullptr;
    return &columns_[static_cast<std::size_t>(index)];
}

void HTMLChartVisitor::BeginCell(ChartCell* cell)
{
    CloseCell();
    ++cellIndex_;
    cell_ = cell;
    const ColumnInfo* column = CurrentColumn();
    const bool hasSub = column && column->column->GetSubColumns();
    out_ << "<TD WIDTH=\"" << (column ? column->width : 0) << "\"";
    if (options_.includeHighlight && context_.colors && cell)
        if (const char* c = context_.colors->GetCellCssClass(rowNumber_ - 1, row_, cell); c && *c)
            out_ << " CLASS=\"" << Encode(c) << "\"";
    if (!StyleSheetLayout() && !hasSub)
        out_ << " ALIGN=\"LEFT\" VALIGN=\"TOP\"";
    out_ << ">";
    cellOpen_ = true;
    // The link wraps the whole content of the first cell and stays open until CloseCell. While it
    // is open, the cell text must not open links of its own, which is what firstCellLinkOpen_
    // tells the writers.
    if (cellIndex_ == 1 && options_.includeRecords && rowHasRecord_ && !hasSub) {
        out_ << "<A HREF=\"#doc_" << context_.anchorStamp << "_" << rowNumber_ << "\">";
        firstCellLinkOpen_ = true;
    }
    if (!cell)
        out_ << "&nbsp;";
}

void HTMLChartVisitor::EndRowCells()
{
    CloseCell();
    out_ << "</TR>\n";
}

void HTMLChartVisitor::EndRows()
{
    // Catches the case where neither EndColumns nor BeginRows has written the header, so that the
    // TABLE closed below was opened.
    if (!headerWritten_) {
        out_ << header_.str();
        headerWritten_ = true;
    }
    out_ << "</TABLE>\n";
    if (StyleSheetLayout())
        out_ << "</DIV>\n";
    out_ << "<P>\n";
}

// --- cell text

std::string HTMLChartVisitor::PatentLinked(const std::string& text, bool& linked) const
{
    // Works line by line and joins the lines with LF again, so WriteLines can still split the
    // result. linked is set but never cleared; the caller starts it at false.
    std::string out;
    bool first = true;
    ForEachLine(text, [&](std::string_view line) {
        if (!first)
            out += '\n';
        first = false;
        PatentNumberParts parts;
        std::string url;
        const std::string lineText(line);
        if (ParsePatentNumber(lineText, parts) && BuildFullTextLink(url, parts, nullptr) &&
            IsLinkableUrl(url)) {
            // Only the part up to parts.end becomes the link text; the rest follows as plain text.
            // With an end of 9 in a line of 12 characters, 9 are linked and 3 are not. The minimum
            // keeps substr within the line.
            const std::size_t end = std::min<std::size_t>(static_cast<std::size_t>(parts.end), lineText.size());
            out += "<A href=\"";
            HtmlEntityEncodeTo(out, url);
            out += "\">";
            HtmlEntityEncodeTo(out, std::string_view(lineText).substr(0, end));
            out += "</A>";
            HtmlEntityEncodeTo(out, std::string_view(lineText).substr(end));
            linked = true;
        } else {
            HtmlEntityEncodeTo(out, lineText);
        }
    });
    return out;
}

void HTMLChartVisitor::WriteLines(std::string_view text, bool raw)
{
    bool first = true;
    ForEachLine(text, [&](std::string_view line) {
        if (!first)
            out_ << "<BR>\n";
        first = false;
        // Inside the first cell's link to its record no other link may open.
        if (raw)
            out_ << line;
        else if (options_.preserveHtmlCells)
            out_ << SanitizeCellHtml(line, !firstCellLinkOpen_);
        else if (options_.keepLinks && !firstCellLinkOpen_)
            out_ << EncodeWithLinks(line);
        else
            HtmlEntityEncode(out_, line);
    });
}

void HTMLChartVisitor::WriteStyled(const CellEntry& entry, std::string_view text, bool raw)
{
    const Font* font = context_.fonts ? context_.fonts->GetFont(entry.GetFont()) : nullptr;
    const LOGFONT* logfont = font ? font->Get() : nullptr;
    // Only a weight of exactly 700, the Windows value for bold, counts as bold.
    const bool bold = logfont && logfont->lfWeight == 700;
    const bool italic = logfont && logfont->lfItalic;
    if (bold)
        out_ << "<B>";
    if (italic)
        out_ << "<I>";
    // The italic tag opens last and closes first, so the tags nest properly.
    WriteLines(text, raw);
    if (italic)
        out_ << "</I>";
    if (bold)
        out_ << "</B>";
}

void HTMLChartVisitor::VisitEntry(CellEntry* entry)
{
    std::string text = CleanText(entry->GetText());
    if (text.empty()) {
        out_ << "&nbsp;";
        return;
    }
    const ColumnInfo* column = CurrentColumn();
    bool raw = false;
    if (context_.linkPatentNumbers && column && column->column->GetLinkFullText() &&
        !firstCellLinkOpen_) {
        bool linked = false;
        std::string withLinks = PatentLinked(text, linked);
        if (linked) {
            text = std::move(withLinks);
            raw = true; // already encoded, with its links
        }
    }
    // A plain cell uses the cleaned text, or its linked form. A cell with sub-columns reads the
    // entry's own text again below, so blank lines in it stay as table rows.
    if (!column || !column->column->GetSubColumns()) {
        WriteStyled(*entry, text, raw);
        return;
    }
    out_ << "<TABLE WIDTH=\"" << column->width << "\""
         << (StyleSheetLayout() ? "" : " CELLPADDING=\"1\" CELLSPACING=\"1\" BORDER=\"0\" VALIGN=\"TOP\"")
         << ">\n";
    // A cell holds a field for every sub-column, hidden ones included: all are read, and the
    // hidden ones left out, so that each visible field stands under its own header.
    const int fields = static_cast<int>(column->subVisible.size());
    std::size_t start = 0;
    const std::string_view source = entry->GetText() ? std::string_view(entry->GetText()) : std::string_view();
    while (start < source.size()) {
        std::size_t end = source.find('\n', start);
        if (end == std::string_view::npos)
            end = source.size();
        std::string_view line(source.data() + start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        SubTableReader reader(line, fields);
        out_ << "<TR>";
        // Counts the visible fields only, as subWidths has no place for hidden ones. If the middle
        // one of three is hidden, field 2 takes subWidths[1].
        std::size_t shown = 0;
        for (int i = 0; i < fields; ++i) {
            std::string_view field;
            reader.NextField(field);
            if (!column->subVisible[static_cast<std::size_t>(i)])
                continue;
            out_ << "  <TD";
            const int width = shown < column->subWidths.size() ? column->subWidths[shown] : 0;
            ++shown;
            if (width > 0)
                out_ << " WIDTH=\"" << width << "\"";
            if (!StyleSheetLayout())
                out_ << " VALIGN=\"TOP\" ALIGN=\"LEFT\"";
            out_ << ">";
            if (IsBlank(field))
                out_ << "&nbsp;";
            else
                WriteStyled(*entry, field, false);
            out_ << "</TD>\n";
        }
        out_ << "</TR>\n";
        // Steps over the LF. After the last line this passes the end of the text and stops the
        // loop.
        start = end + 1;
    }
    out_ << "</TABLE>\n";
}

bool HTMLChartVisitor::PictureFolderReady()
{
    // The first failure turns pictures off for the rest of the export, so its message appears once
    // instead of at every picture.
    if (!picturesEnabled_)
        return false;
    if (pictureFolderReady_)
        return true;
    std::error_code error;
    if (!std::filesystem::is_directory(pictureFolder_, error))
        std::filesystem::create_directory(pictureFolder_, error);
    // The calls with an error code do not throw, and whether the folder now exists decides, not
    // what create_directory returned.
    if (!std::filesystem::is_directory(pictureFolder_, error)) {
        MessageBoxRequest request;
        request.caption = "Can't Create Directory";
        request.text = pictureFolder_.string();
        request.buttons = MessageButtons::Ok;
        request.icon = MessageIcon::Exclamation;
        UserInterface().ShowMessageBox(request);
        picturesEnabled_ = false;
        return false;
    }
    pictureFolderReady_ = true;
    return true;
}

void HTMLChartVisitor::VisitImage(CellImage* image)
{
    ImageReference* picture = image ? image->GetImage() : nullptr;
    // The picture is tested first, so cells without one never cause the folder to be created.
    if (!picture || !PictureFolderReady()) {
        out_ << "&nbsp;";
        return;
    }
    // Pictures are named by their row; a second picture of the same row gets its cell's number.
    char name[48];
    // In row 7 the first picture is "img00007.jpg"; another one in the third cell is
    // "img00007_3.jpg". The cell number differs within a row, so names do not collide.
    if (picturesInRow_ == 0)
        std::snprintf(name, sizeof name, "img%05d.jpg", rowNumber_);
    else
        std::snprintf(name, sizeof name, "img%05d_%d.jpg", rowNumber_, cellIndex_);
    const std::filesystem::path file = pictureFolder_ / name;
    const ColumnInfo* column = CurrentColumn();
    const bool written =
        picture->WriteImageFile(file.c_str(), "JPG", column ? column->width : 0, 0);
    // Comes before the result is tested, so that a picture that could not be written is unloaded
    // as well.
    picture->Unload(false);
    if (!written) {
        out_ << "&nbsp;";
        return;
    }
    // Counts written pictures only; after a failed write the plain row name is still free for the
    // next one.
    ++picturesInRow_;
    pictures_.push_back(file);
    out_ << "<IMG SRC=\"" << Encode(pictureFolderName_ + "/" + name) << "\">";
}

// --- records

void HTMLChartVisitor::BeginRecords(int count)
{
    // Rows of databases: a row the user added (database index -1) has none, and does not make
    // a chart of one database look like one of several.
    int databases = 0;
    for (const auto& [index, rows] : rowsPerDatabase_)
        if (index >= 0 && rows > 0)
            ++databases;
    severalDatabases_ = databases > 1;
    recordCount_ = count;
    recordNumber_ = 0;
    if (StyleSheetLayout())
        out_ << "<DIV class=\"records\">\n";
}

void HTMLChartVisitor::VisitRecord(TagDoc* record, DBInformation* database)
{
    // The number goes up even for a row without a record, before the early return. That keeps it
    // equal to the row number: if row 2 has no record, row 3 still gets "doc_" with number 3, the
    // target of its link in the table.
    const int r = ++recordNumber_;
    if (!record || !database)
        return;
    const std::string& stamp = context_.anchorStamp;
    out_ << "<HR>\n";
    if (!StyleSheetLayout())
        out_ << "<FONT SIZE=-1>";
    out_ << "|";
    if (!context_.includeRecordNumbers)
        out_ << ' ';
    out_ << "<A CLASS=\"recnum\" NAME=\"doc_" << stamp << "_" << r << "\">";
    if (context_.includeRecordNumbers)
        out_ << "Record " << r << " of " << recordCount_;
    out_ << " </A>";
    const std::string url = Trim(record->GetURL() ? record->GetURL() : "");
    const bool hasUrl = !url.empty() && IsLinkableUrl(url);
    if (hasUrl) {
        if (context_.includeRecordNumbers)
            out_ << " | ";
        out_ << "<A CLASS=\"reclink\" HREF=\"" << Encode(url) << "\">Publisher Version</A>";
    }
    if (context_.includeRecordNumbers || hasUrl)
        out_ << " | ";
    out_ << "<A CLASS=\"reclink\" HREF=\"#row_" << stamp << "_" << r << "\">Back to chart</A> |<P>\n";
    // The database is named only when the chart's rows come from more than one, as found by
    // BeginRecords.
    if (severalDatabases_)
        out_ << Encode(database->GetDBName() ? database->GetDBName() : "") << " ("
             << Encode(database->GetDBCode() ? database->GetDBCode() : "") << ")<P>";
    if (!StyleSheetLayout())
        out_ << "</FONT>";
    std::optional<std::filesystem::path> folder;
    // The folder stays unset when record pictures are not wanted, or once creating the folder has
    // failed.
    if (options_.includeImagesInRecords && picturesEnabled_)
        folder = pictureFolder_;
    // The record number is passed only if pictures are included; -1 stands for none.
    HtmlRecordWriter writer(context_.images, options_.includeImagesInRecords ? r : -1, folder,
                            pictureFolderName_);
    writer.WriteRecord(out_, *record, *database, 0);
    // Adds the record's pictures to those of the table, so pictures_ lists files from both parts
    // of the page.
    for (const auto& file : writer.PictureFiles())
        pictures_.push_back(file);
}

void HTMLChartVisitor::EndRecords()
{
    if (StyleSheetLayout())
        out_ << "</DIV>\n";
}

// Closes the BODY that WriteHead opened in either layout, so nothing may be written to the page
// after it.
void HTMLChartVisitor::EndChart() { out_ << "</BODY>\n</HTML>\n"; }
