/*
 * Counts the values found in one chart column and writes the counts as a CSV file. Run asks for
 * the column, the way to split its cells and the output path, and each accepted answer is stored
 * in members. CountAndWrite then reads those members, so it relies on all three choices having
 * been made. It sends the text of each visible row through CountCell, which cuts it at the chosen
 * separator or, for an IPC column, picks out the codes, and CountValue receives each resulting
 * piece.
 */
#include "export/statistics/columnstatistics.h"

#include "chart/cells/cellentry.h"
#include "chart/document/chartdoc.h"
#include "export/statistics/statisticsfile.h"
#include "platform/atomicfile.h"
#include "platform/uiservices.h"
#include "records/text/listseparator.h"
#include "records/text/safecompare.h"
#include "records/text/wordscanner.h"

#include <cstddef>

namespace {

std::string Trimmed(const std::string& piece)
{
    // In " A61K " the first kept index is 1 and the last 4, so 4 - 1 + 1 = 4 characters are taken.
    // Text of blanks alone gives an empty string.
    constexpr const char* kBlanks = " \t\r\n";
    const std::size_t first = piece.find_first_not_of(kBlanks);
    if (first == std::string::npos)
        return {};
    return piece.substr(first, piece.find_last_not_of(kBlanks) - first + 1);
}

// Calls take with every piece of text between the separators (a run of separators gives
// empty pieces between them, except that runs count as one when merge is set).
template <typename Take>
void Split(const std::string& text, const char* separators, bool merge, Take take)
{
    // Without merge, "a;;b" gives "a", "" and "b", and "a;" ends with an empty piece. With merge,
    // separators at the end give no empty piece, but separators at the start still give one.
    std::size_t at = 0;
    while (true) {
        const std::size_t end = text.find_first_of(separators, at);
        take(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos)
            return;
        at = merge ? text.find_first_not_of(separators, end) : end + 1;
        if (at == std::string::npos)
            return;
    }
}

bool StartsWithIgnoringCase(const std::string& word, const char* prefix)
{
    // The comparison stops at the prefix's length, so "Secondary" matches "sec".
    return SafeStrnicmp(word.c_str(), prefix, std::char_traits<char>::length(prefix)) == 0;
}

// A61K31/00 becomes A, A61 or A61K, or stays whole at the complete level. A code shorter than the
// cut is returned as it is.
std::string CutToLevel(const std::string& code, IpcLevel level)
{
    switch (level) {
    case IpcLevel::kSection: return code.size() >= 2 ? code.substr(0, 1) : code;
    case IpcLevel::kClass: return code.size() > 3 ? code.substr(0, 3) : code;
    case IpcLevel::kSubclass: return code.size() > 4 ? code.substr(0, 4) : code;
    case IpcLevel::kComplete: break;
    }
    return code;
}

} // namespace

ColumnStatistics::ColumnStatistics(ChartDoc& document) : document_(document) {}

bool ColumnStatistics::IsIpcTag(const std::string& tag) { return tag == "IC" || tag == "/QIRN/IC"; }

// Skipped columns leave no gap, so an index into this list is not a column index; that is why each
// entry carries its column id.
std::vector<StatisticsColumn> ColumnStatistics::OfferedColumns(ChartDoc& document)
{
    std::vector<StatisticsColumn> offered;
    const ColumnList& columns = document.GetColumns();
    for (int i = 0; i < columns.Count(); ++i) {
        const Column* c = columns.GetColumn(i);
        if (!c || !c->IsVisible() || c->GetOccurrences() <= 0 || c->GetSubColumns())
            continue;
        // A null title or tag becomes empty text, since a std::string must not be built from a
        // null pointer.
        offered.push_back({c->GetColumnId(), c->GetTitle() ? c->GetTitle() : "", c->GetTag() ? c->GetTag() : ""});
    }
    return offered;
}

bool ColumnStatistics::Run(StatisticsDialogs& dialogs)
{
    // Stops at the first dialog that is refused. False therefore means either a cancelled dialog
    // or a failed write, and only the failed write shows a message.
    if (!ChooseColumn(dialogs) || !ChooseOptions(dialogs) || !ChooseFile())
        return false;
    return CountAndWrite();
}

bool ColumnStatistics::ChooseColumn(StatisticsDialogs& dialogs)
{
    const std::vector<StatisticsColumn> offered = OfferedColumns(document_);
    std::size_t chosen = 0;
    // The range test also covers an empty offer, for which no index is valid.
    if (!dialogs.ChooseColumn(offered, chosen) || chosen >= offered.size())
        return false;
    column = offered[chosen];
    return true;
}

bool ColumnStatistics::ChooseOptions(StatisticsDialogs& dialogs)
{
    if (IsIpcTag(column.tag)) {
        // Starting values handed to the dialog by reference; the members change only after it has
        // been accepted, so a cancel leaves the earlier settings alone.
        bool all = true;
        IpcLevel chosen = IpcLevel::kSubclass;
        if (!dialogs.ChooseIpcOptions(all, chosen))
            return false;
        ipc = true;
        allCodes = all;
        level = chosen;
        return true;
    }
    StatisticsSeparator chosen = StatisticsSeparator::kLines;
    if (!dialogs.ChooseSeparator(chosen))
        return false;
    ipc = false;
    separator = chosen;
    return true;
}

bool ColumnStatistics::ChooseFile()
{
    FileDialogRequest request;
    request.owner = UserInterface().MainWindow();
    request.kind = FileDialogRequest::Kind::Save;
    request.title = "Save statistics as...";
    request.filter = "Comma Separated Values (*.CSV)|*.csv|";
    request.defaultExtension = "CSV";
    request.offerLaunch = true;
    request.launch = true;
    const FileDialogAnswer answer = UserInterface().AskForFile(request);
    // An accepted answer without a path is treated like a cancel.
    if (!answer.accepted || answer.path.empty())
        return false;
    outputPath = answer.path;
    launch = answer.launch;
    return true;
}

void ColumnStatistics::CountCell(const std::string& text)
{
    if (ipc) {
        CountIpcCodes(text);
        return;
    }
    switch (separator) {
    case StatisticsSeparator::kLines:
        // Merging makes "\r\n" one separator; otherwise each such line end would yield an empty
        // line between its two characters. Lines are passed on untrimmed.
        Split(text, "\r\n", true, [this](const std::string& line) { CountValue(line); });
        break;
    case StatisticsSeparator::kEntireCell: CountValue(text); break;
    case StatisticsSeparator::kSpaces:
    case StatisticsSeparator::kSemicolons:
        // Runs are not merged here, so two separators in a row pass an empty piece to CountValue.
        // Trimming also removes tabs and line breaks around a piece.
        Split(text, separator == StatisticsSeparator::kSpaces ? " " : ";", false,
              [this](const std::string& piece) { CountValue(Trimmed(piece)); });
        break;
    }
}

void ColumnStatistics::CountIpcCodes(const std::string& cellText)
{
    WordScanner words(cellText);
    words.SetPunctuation(",");
    while (words.HasWord()) {
        const std::string word = words.TakeWord();
        // Commas and words starting with "main" or "sec", in any case, are passed over so that
        // they are not counted as codes.
        if (word.empty() || word[0] == ',' || StartsWithIgnoringCase(word, "main") || StartsWithIgnoringCase(word, "sec"))
            continue;
        CountValue(CutToLevel(word, level));
        // Leaves after the first counted code rather than the first word, so a leading "main" does
        // not use up the single code taken from the cell.
        if (!allCodes)
            return;
    }
}

bool ColumnStatistics::CountAndWrite()
{
    // Cleared first, so that a second run does not add to the counts of the one before.
    counts_.Clear();
    const RowList& rows = document_.GetRows();
    for (int r = 0; r < rows.Count(); ++r) {
        const Row* row = rows.GetRow(r);
        if (!row || !row->IsVisible())
            continue;
        const CellEntry* entry = row->GetCellEntry(column.columnId, 0);
        if (entry && entry->GetText())
            CountCell(entry->GetText());
    }
    std::string listSeparator;
    GetListSeparator(listSeparator); // "," when the locale cannot be read
    if (listSeparator.empty())
        listSeparator = ",";
    const bool written = WriteFileAtomically(outputPath, StatisticsCsvText(column.title, counts_, listSeparator));
    ReportWritten(written);
    return written;
}

void ColumnStatistics::ReportWritten(bool written) const
{
    MessageBoxRequest box;
    box.owner = UserInterface().MainWindow();
    if (!written) {
        // The file is written whole or not at all: the user learns that nothing is there.
        box.caption = "Statistics Not Written";
        box.text = "Statistics could not be written to the file\n" + outputPath;
        box.icon = MessageIcon::Exclamation;
        UserInterface().ShowMessageBox(box);
        return;
    }
    // A successful launch takes the place of the message. When no launch was asked for, or the
    // desktop cannot open the file, the box tells the user where the file is.
    if (launch && UserInterface().OpenWithDesktop(outputPath))
        return;
    box.caption = "Statistics Done";
    box.text = "Statistics have been written to the file\n" + outputPath;
    UserInterface().ShowMessageBox(box);
}
