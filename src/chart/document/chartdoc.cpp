/*
 * Keeps an open chart in memory, with its columns, rows, pictures and databases, and ties it to
 * its chart file and its views. Records are read from the file on demand through header_, and the
 * chart title and user column counter are written back through it; without a header those changes
 * stay in memory. Views are told of title changes and of closing, while errors go to the document
 * manager. Cells are found by column id, not by the column's place in the list, and new ids are
 * chosen to fit that.
 */
#include "chart/document/chartdoc.h"

#include "chart/document/chartdocview.h"
#include "chart/document/chartinfo.h"
#include "chart/manager/gxdocmanager.h"
#include "chart/sections/documentsection.h"
#include "chart/sections/recordsection.h"
#include "chart/visitor/chartvisitor.h"
#include "platform/gxapp.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/stringtable.h"
#include "platform/xconstructor.h"
#include "platform/xgrallixexception.h"
#include "records/document/tagdoc.h"
#include "records/files/filehelpers.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kUserColumnWidth = 200;
constexpr int kAlphabeticSort = 1;

std::string UnsavedTitle()
{
    // A missing string resource falls back to the plain English word.
    return LoadResourceString(kIdUnsavedTitle).value_or("Unsaved");
}

// [Preferences] TitleDBDisplay: 0 "None", 1 "SingleOnly", 2 anything else ("Combined").
int ReadTitleDBDisplay()
{
    const gxApp* app = gxApp::Instance();
    if (!app)
        return 2;
    char value[33] = {};
    GetPrivateProfileString("Preferences", "TitleDBDisplay", "Combined", value, sizeof value, app->IniPath());
    const std::string text = value;
    // The comparison minds upper and lower case, so "none" counts as anything else and gives 2.
    // The setting is read again on each call.
    return text == "None" ? 0 : text == "SingleOnly" ? 1 : 2;
}

std::string UserTag(int counter)
{
    char tag[16];
    std::snprintf(tag, sizeof tag, "^%02d", counter);
    return tag;
}

} // namespace

// A failure to make the colour scheme is passed on as an XGrallixException that names this class,
// instead of the original exception.
ChartDoc::ChartDoc(GxDocManager* manager) : manager_(manager), title_(UnsavedTitle()), images_(this)
{
    try {
        colors_ = std::make_unique<ChartColorScheme>(this);
    } catch (const std::exception&) {
        throw XGrallixException(kIdClassConstructorFailure, "ChartDoc", "ChartDoc");
    }
}

ChartDoc::~ChartDoc()
{
    // The views are told first, while the chart's content is still there to be looked at. The
    // header is released before the working file is removed, as a file still open may refuse
    // deletion.
    NotifyViews(kEventClose);
    header_.reset();
    rows_.Flush();
    columns_.Clear();
    images_.Clear();
    if (!workingPath_.empty())
        RemoveFile(workingPath_.c_str());
}

bool ChartDoc::SetDocPath(const char* path)
{
    // A null or empty path makes the chart an unsaved one again, with the title that goes with it.
    docPath_ = path ? path : "";
    SetTitle(docPath_.empty() ? UnsavedTitle().c_str() : docPath_.c_str());
    return true;
}

void ChartDoc::SetTitle(const char* title)
{
    title_ = title ? title : "";
    NotifyViews(kEventTitle);
}

void ChartDoc::AttachView(ChartDocView* view)
{
    // Null is ignored and a view is listed once, so that it does not hear an event twice.
    if (view && std::find(views_.begin(), views_.end(), view) == views_.end())
        views_.push_back(view);
}

void ChartDoc::DetachView(ChartDocView* view)
{
    views_.erase(std::remove(views_.begin(), views_.end(), view), views_.end());
}

void ChartDoc::NotifyViews(int event, long value)
{
    // A view may detach itself while it is told (106 closes it).
    const std::vector<ChartDocView*> views = views_;
    for (ChartDocView* view : views)
        view->DocumentNotify(event, value);
}

void ChartDoc::SetWriteFaults(std::shared_ptr<ChartWriteFaults> faults)
{
    // The object is kept here and also handed to a header that is already open.
    writeFaults_ = std::move(faults);
    if (header_)
        header_->SetWriteFaults(writeFaults_);
}

void ChartDoc::ReportError(int id)
{
    // The number is remembered even without a manager, in which case no message is queued.
    lastError_ = id;
    if (!manager_)
        return;
    // The texts that ask the user to keep the working copies name the folder they lie in.
    std::vector<MessageArg> args;
    if (id == kIdMissingVital || id == kIdMissingRows) {
        // Finding the folder may throw; the placeholder lets the error itself still be reported.
        try {
            args.emplace_back(UserTempFolder().string());
        } catch (const std::exception&) {
            args.emplace_back(std::string("(the temporary folder)"));
        }
    }
    manager_->SetPendingError(id, std::move(args));
}

// Replaces the title, where null removes it and counts as length 0. With an open file the title is
// written and flushed at once, and the views are told in either case.
void ChartDoc::SetChartTitle(const char* title)
{
    const int oldLength = chartTitle_ ? static_cast<int>(chartTitle_->size()) : 0;
    chartTitle_ = title ? std::optional<std::string>(title) : std::nullopt;
    const int newLength = chartTitle_ ? static_cast<int>(chartTitle_->size()) : 0;
    // Going from "Trial" to "Trial results" gives 13 - 5 = 8, and a growth above 0 is passed on to
    // the writer. A shorter title gives a negative number.
    titleGrowth_ = newLength - oldLength;
    if (header_) {
        ::WriteChartTitle(*header_, GetChartTitle(), titleGrowth_ > 0);
        if (titleGrowth_ > 0)
            titleGrowth_ = 0;
        FlushChart();
    }
    dirty_ = true;
    NotifyViews(kEventChartTitle);
}

// No databases give nullopt, which is not the same as an empty name. For several databases form 0
// joins the codes, form 2 says "Combined", form 3 follows the user's setting and other forms join
// the names. A single database gives its name, unless form 3 meets the setting "None".
std::optional<std::string> ChartDoc::GetDatabaseNames(const char* separator, int form) const
{
    if (databases_.IsEmpty())
        return std::nullopt;
    // Null names and a null separator become empty strings, since std::string must not be built
    // from null.
    auto text = [](const char* s) { return std::string(s ? s : ""); };
    if (databases_.Count() == 1) {
        if (form == 3 && ReadTitleDBDisplay() == 0)
            return std::string();
        return text(databases_.GetAt(0)->GetDBName());
    }
    if (form == 2)
        return std::string("Combined");
    if (form == 3)
        return ReadTitleDBDisplay() == 2 ? std::string("Combined") : std::string();
    std::string joined;
    for (int i = 0; i < databases_.Count(); ++i) {
        if (i > 0)
            joined += text(separator);
        const DBInformation* db = databases_.GetAt(i);
        joined += text(form == 0 ? db->GetDBCode() : db->GetDBName());
    }
    return joined;
}

const char* ChartDoc::GetSingleDBCode() const
{
    return databases_.Count() == 1 ? databases_.GetAt(0)->GetDBCode() : nullptr;
}

const char* ChartDoc::GetSinglePubCode() const
{
    return databases_.Count() == 1 ? databases_.GetAt(0)->GetPubCode() : nullptr;
}

// The key is worked out on the first call and kept, even if the result is null, so the databases
// and columns have to be in place by then. One database gives its code; several take the key from
// the first column whose tag begins with '/'.
const char* ChartDoc::GetTemplateKey()
{
    if (!templateKeyKnown_) {
        templateKeyKnown_ = true;
        if (const char* code = GetSingleDBCode()) {
            templateKey_ = code;
        } else if (databases_.Count() > 1) {
            for (int i = 0; i < columns_.Count(); ++i) {
                const char* tag = columns_.GetColumn(i)->GetTag();
                if (!tag || tag[0] != '/')
                    continue;
                std::string key = tag;
                // The search starts behind the leading slash. "/AB/TI" is cut to "/AB" and then
                // becomes "%AB"; a tag without a second slash is used whole.
                const std::size_t second = key.find('/', 1);
                if (second != std::string::npos)
                    key.resize(second);
                key[0] = '%';
                templateKey_ = key;
                break;
            }
        }
    }
    return templateKey_ ? templateKey_->c_str() : nullptr;
}

std::unique_ptr<ChartInfo> ChartDoc::GetChartSummary() const
{
    if (!header_)
        return nullptr;
    auto info = std::make_unique<ChartInfo>();
    // The summary borrows the header, so it must not be used after this document has let go of it.
    info->chartFile = header_.get();
    info->path = docPath_;
    info->title = chartTitle_.value_or("");
    info->databaseNames = GetDatabaseNames(", ", 2).value_or("");
    const char* code = GetSingleDBCode();
    info->databaseCode = code ? code : "";
    info->visibleRows = rows_.CountVisible();
    info->images = images_.Count();
    return info;
}

Row* ChartDoc::AddRow(std::unique_ptr<Row> row)
{
    return rows_.AddRow(row ? std::move(row) : std::make_unique<Row>());
}

// If the given row is null or not in the list, the new row goes to the end.
Row* ChartDoc::InsertRowAfter(Row* after)
{
    for (int i = 0; after && i < rows_.Count(); ++i) {
        if (rows_.GetRow(i) == after)
            return rows_.InsertRow(i + 1, std::make_unique<Row>());
    }
    return rows_.AddRow(std::make_unique<Row>());
}

Column* ChartDoc::AddColumn(std::unique_ptr<Column> column)
{
    dirty_ = true;
    return columns_.AddColumn(column ? std::move(column) : std::make_unique<Column>());
}

// Makes the column but does not add it; the caller owns it until it is handed on. Null comes back
// if it could not be created.
std::unique_ptr<Column> ChartDoc::NewUserColumn(bool storeCounter)
{
    // A chart whose counter fell behind its user columns (an old file, a combined chart)
    // would hand out a tag that a column has already; the counter moves past it.
    std::string tag;
    // With the counter at 2 and "^03" already in use, the loop goes on to "^04". The upper bound
    // keeps it from running on without end.
    do {
        tag = UserTag(++userColumnCounter_);
    } while (columns_.FindByTag(tag.c_str()) && userColumnCounter_ < 9999);
    std::unique_ptr<Column> column;
    try {
        column = std::make_unique<Column>();
    } catch (const std::exception&) {
        // The number just drawn is given back, as no column will carry it.
        --userColumnCounter_;
        return nullptr;
    }
    column->SetTag(tag.c_str());
    column->SetTitle("Untitled");
    column->SetWidth(kUserColumnWidth);
    column->SetSortType(kAlphabeticSort);
    column->SetVisible(true);
    // The id is the position of the column's cell in every row: past every id a column has
    // and every cell a row holds, so that it never names another column's cells.
    int id = columns_.Count();
    // Three columns with ids 0, 1 and 4 raise the start value 3 to 5, and a row with 7 cells
    // raises it further to 7.
    for (int i = 0; i < columns_.Count(); ++i)
        id = std::max(id, columns_.GetColumn(i)->GetColumnId() + 1);
    for (int r = 0; r < rows_.Count(); ++r)
        id = std::max(id, rows_.GetRow(r)->GetCellCount());
    column->SetColumnId(id);
    if (storeCounter && header_)
        WriteUserColumnCounter(*header_, userColumnCounter_);
    return column;
}

// The counter drops by one, whichever user column went. With "^01" to "^03" and "^01" deleted it
// falls to 2; NewUserColumn then finds "^03" taken and hands out "^04".
void ChartDoc::DeleteUserColumn(Column* column)
{
    if (!column)
        return;
    columns_.RemoveColumn(column, 2);
    AdjustUserColumnCount(-1);
}

void ChartDoc::AdjustUserColumnCount(int delta)
{
    if (delta == 0)
        return;
    // The counter stops at 0, so further deletions cannot make it negative.
    userColumnCounter_ = std::max(0, userColumnCounter_ + delta);
    if (header_)
        WriteUserColumnCounter(*header_, userColumnCounter_);
}

// Hidden rows and columns do not count: the answer is about pictures in cells that can be seen.
bool ChartDoc::AnyImageCells() const
{
    if (!HasImages())
        return false;
    for (int r = 0; r < rows_.Count(); ++r) {
        const Row* row = rows_.GetRow(r);
        if (!row->IsVisible())
            continue;
        for (int c = 0; c < columns_.Count(); ++c) {
            const Column* column = columns_.GetColumn(c);
            // The cell is looked up by column id, and a row may have none at that place.
            const ChartCell* cell = row->GetCell(column->GetColumnId());
            if (column->IsVisible() && cell && cell->IsImageCell())
                return true;
        }
    }
    return false;
}

// Covers both kinds of picture: those in visible cells and those that belong to a visible row
// itself.
bool ChartDoc::AnyRowImages() const
{
    if (AnyImageCells())
        return true;
    if (!HasImages())
        return false;
    for (int r = 0; r < rows_.Count(); ++r) {
        const Row* row = rows_.GetRow(r);
        if (row->IsVisible() && row->GetImageNumber() > 0)
            return true;
    }
    return false;
}

// A column or sub-column that does not exist, or a column without sub-columns, has width 0.
int ChartDoc::GetSubColumnWidth(int columnIndex, int subColumnIndex) const
{
    const Column* column = columns_.GetColumn(columnIndex);
    const ColumnList* subs = column ? column->GetSubColumns() : nullptr;
    const Column* sub = subs ? subs->GetColumn(subColumnIndex) : nullptr;
    return sub ? sub->GetWidth() : 0;
}

void ChartDoc::Accept(ChartVisitor& visitor)
{
    ChartWalkSource source;
    source.chart = this;
    source.columns = &columns_;
    source.rows = &rows_;
    // These functions capture this document, so the source must not outlive it; here it lasts for
    // the walk alone.
    source.readRecord = [this](const Row& row) { return GetRowRecord(row); };
    source.database = [this](int index) { return databases_.GetAt(index); };
    WalkChart(visitor, source);
}

ImageReference* ChartDoc::GetImage(int number)
{
    return images_.GetImage(number);
}

std::unique_ptr<TagDoc> ChartDoc::GetRowRecord(const Row& row)
{
    // Key 0 marks a row without a record. Other keys are one higher than the index, so key 5 reads
    // record 4.
    if (!header_ || row.GetRecordKey() <= 0)
        return nullptr;
    return ReadRecord(*header_, row.GetRecordKey() - 1);
}
