/*
 * Looks up a source and a target column, then walks the visible rows and sets the target cell
 * wherever the source cell's text passes MatchesRule. Run has to find both columns before
 * MarkRows, which works from the column ids kept in source_ and target_. Each changed row is
 * written at once under its list position, so the row order must not change during the walk.
 */
#include "view/scripts/selectcolumnscript.h"

#include "chart/cells/cellentry.h"
#include "chart/columns/column.h"
#include "chart/document/chartdoc.h"
#include "chart/rows/row.h"
#include "platform/uiservices.h"
#include "records/text/stringeditor.h"

#include <array>
#include <cstring>
#include <string_view>

namespace {

void ReportStop(const char* text)
{
    MessageBoxRequest request;
    request.owner = UserInterface().MainWindow();
    request.caption = "Error - Stopping";
    request.text = text;
    request.icon = MessageIcon::Stop;
    UserInterface().ShowMessageBox(request);
}

} // namespace

int SelectColumnScript::Run()
{
    if (!FindColumn("SRC", source_)) {
        ReportStop("Unable to find Patent Family column\n"
                   "This prototype operation only works on charts from Derwent WPI");
        return 0;
    }
    if (!FindColumn("RES", target_)) {
        ReportStop("Unable to find target column named \"Select\"\n"
                   "Add a column, name it \"Select\", and try again");
        return 0;
    }
    return MarkRows();
}

bool SelectColumnScript::FindColumn(const char* which, ColumnRef& column)
{
    ColumnList& columns = document_.GetColumns();
    // The source is found by its tag, the target by its title among the user columns. Any value of
    // which other than "SRC" means the target.
    const Column* found = std::strcmp(which, "SRC") == 0 ? columns.FindByTag("PI")
                                                         : columns.FindUserColumnByTitle("Select");
    if (!found)
        return false;
    column.title = found->GetTitle() ? found->GetTitle() : "";
    column.columnId = found->GetColumnId();
    return true;
}

int SelectColumnScript::MarkRows()
{
    RowList& rows = document_.GetRows();
    int marked = 0;
    for (int r = 0; r < rows.Count(); ++r) {
        Row* row = rows.GetRow(r);
        if (!row || !row->IsVisible())
            continue;
        const CellEntry* source = row->GetCellEntry(source_.columnId, 0);
        CellEntry* target = row->GetCellEntry(target_.columnId, 0);
        // A row lacking either cell entry is passed over; no entry is created for it here.
        if (!source || !target || !MatchesRule(source->GetText()))
            continue;
        // A cell that refuses the text is neither written to the file nor counted.
        if (!target->SetText("Y"))
            continue;
        // The chart's file is its only lasting state: a cell changed only in memory would be
        // gone after the next save.
        document_.WriteRow(row, r);
        document_.SetDocumentModified();
        ++marked;
    }
    return marked;
}

bool SelectColumnScript::MatchesRule(const char* text)
{
    if (!text)
        return false;
    std::string_view rest(text);
    while (!rest.empty()) {
        // Either line end character closes a line, so "\r\n" yields an extra empty line, which
        // fails the "US" test and is skipped.
        const std::size_t end = rest.find_first_of("\r\n");
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        if (!line.starts_with("US"))
            continue;
        std::array<std::string, 3> parts;
        std::string copy(line);
        StringEditor(copy).SplitIntoParts("\t", parts);
        // Returns on the first US line whatever the outcome: "US1\tB1\t20020115" gives true, but
        // "US1\tA1\t20010405" followed by that line gives false. The date is compared by its first
        // four characters, so it has to begin with the year.
        return parts[1] == "B1" && parts[2].starts_with("2002");
    }
    return false;
}
