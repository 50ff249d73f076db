/*
 * Takes one input file through to analysed records. Open unpacks a ZIP or converts UTF-16 into a
 * temporary copy where needed, has the registry choose a reader, scans for locators and sorts
 * these into groups by database. Analyze then runs once, extracting a raw record per locator and
 * passing the analysed result to the caller's sink. The locator list is the shared state: slots
 * are handed back to the reader one by one, and an early stop returns the rest. Counters kept on
 * the way decide which closing messages appear.
 */
#include "analysis/importrun.h"

#include "platform/gxapp.h"
#include "platform/identity.h"
#include "platform/paths.h"
#include "platform/stringtable.h"
#include "platform/text.h"
#include "platform/uiservices.h"
#include "readers/rawrecord.h"
#include "readers/reader.h"
#include "readers/readerprogress.h"
#include "readers/readerregistry.h"
#include "readers/transcriptfolder.h"
#include "readers/zip/ziparchive.h"
#include "records/definitions/dbdefinitionmap.h"
#include "records/messageformat.h"
#include "records/document/tagdoc.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <system_error>
#include <utility>

namespace {

// String ids of the texts (resources/strings/import.txt).
constexpr int kIdWarningCaption = 39100;
constexpr int kIdNoticeCaption = 39101;
constexpr int kIdNotSupported = 39102;
constexpr int kIdNotSupportedSystem = 39103;
constexpr int kIdNotSupportedLabel = 39104;
constexpr int kIdSomeUnread = 39105;
constexpr int kIdPressOk = 39106;
constexpr int kIdOneUnread = 39107;
constexpr int kIdNoneRead = 39108;
constexpr int kIdNoChart = 39109;
constexpr int kIdGroupLine = 39110;
constexpr int kIdUnsupportedGroupLine = 39111;
constexpr int kIdNoSourceDatabase = 39112;
constexpr int kIdImportStopped = 39113;
constexpr int kIdReplacedCharacters = 39114;

// Records named one by one in the message of replaced characters; the rest are counted.
constexpr std::size_t kNamedRecords = 20;

using Clock = std::chrono::steady_clock;

std::uint64_t MillisecondsSince(Clock::time_point start)
{
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

const char* Plural(long long count)
{
    return count > 1 ? "s" : "";
}

// Falls back to a default Identity when no application object exists, so a message can still name
// the program.
std::string ProductDisplayName()
{
    if (const gxApp* app = gxApp::Instance())
        return app->GetIdentity().ApplicationTitle();
    return Identity().ApplicationTitle();
}

void ShowMessage(const std::string& caption, const std::string& text, MessageIcon icon,
                 UiWindow* owner)
{
    MessageBoxRequest request;
    request.owner = owner;
    request.caption = caption;
    request.text = text;
    request.buttons = MessageButtons::Ok;
    request.icon = icon;
    UserInterface().ShowMessageBox(request);
}

} // namespace

ImportRun::ImportRun(const DBDefinitionMap& index) : index_(index) {}

ImportRun::~ImportRun()
{
    // Locators go back to the reader that made them, before the reader goes.
    DeleteLocators();
    // The reader was created over the raw pointer to in_, so it must go before the stream. The
    // stream in turn must be closed before the temporary files are removed, since Windows may
    // refuse to delete an open file.
    reader_.reset();
    in_.reset();
    RemoveTempFile();
    RemoveTranscodedFile();
}

void ImportRun::RemoveTempFile()
{
    if (tempFile_.empty())
        return;
    // The error_code overload reports failure without throwing, which matters because the
    // destructor calls this. A file that cannot be removed is simply left behind.
    std::error_code ec;
    std::filesystem::remove(tempFile_, ec);
    tempFile_.clear();
}

void ImportRun::RemoveTranscodedFile()
{
    if (transcodedFile_.empty())
        return;
    std::error_code ec;
    std::filesystem::remove(transcodedFile_, ec);
    transcodedFile_.clear();
}

// The main entry of the archive goes into a file of the program's own naming in the per-user
// temporary folder; its name in the archive plays no part.
bool ImportRun::OpenZipInput(const std::filesystem::path& archive, std::filesystem::path& input)
{
    const std::string archivePath = archive.string();
    auto zip = std::make_shared<ZipArchive>(archivePath.c_str());
    // An ordinary file is no error: input keeps its value and zip_ stays null, so the caller goes
    // on with the path it was given.
    if (!zip->IsZipFile())
        return true;
    std::string entry;
    if (!zip->FindMainEntry(entry)) {
        zipError_ = "Could not find data to chart in the ZIP file";
        return false;
    }
    std::optional<std::filesystem::path> extracted = zip->ExtractToTempFile(entry.c_str(), "GXD");
    if (!extracted) {
        zipError_ = "An error occurred extracting the main data file\n" + entry +
                    " from the ZIP file";
        return false;
    }
    // Remembering the path hands the extracted file to RemoveTempFile for deletion.
    tempFile_ = *extracted;
    input = tempFile_;
    // The archive outlives this call because ExtractOneRecord attaches it to the raw records,
    // where the ZIP image steps look up pictures.
    zip_ = std::move(zip);
    return true;
}

// The readers read bytes: an export in UTF-16 (marked by its byte-order mark, as Windows
// tools write "Unicode" text) is turned into UTF-8 with its mark, in a file of the per-user
// temporary folder, and read from there. False when that file cannot be written.
bool ImportRun::OpenUtf16Input(std::filesystem::path& input)
{
    std::ifstream in(input, std::ios::binary);
    char mark[2] = {};
    // A file too short for a mark, or one that cannot be opened, passes through unchanged here;
    // Open tests its own stream afterwards and reports the failure there.
    if (!in.read(mark, 2))
        return true;
    const std::string_view start(mark, 2);
    if (start != "\xFF\xFE" && start != "\xFE\xFF")
        return true;
    const bool bigEndian = start == "\xFE\xFF";
    std::filesystem::path temp;
    try {
        temp = MakeUniqueTempFile("GXU");
    } catch (const std::exception&) {
        return false;
    }
    // Recorded before the first write, so that a half-written file is also removed when the
    // conversion fails.
    transcodedFile_ = temp;
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << "\xEF\xBB\xBF";
    constexpr std::size_t kChunk = 64 * 1024;
    std::string pending;
    std::string chunk(kChunk, '\0');
    for (;;) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        const auto got = static_cast<std::size_t>(in.gcount());
        pending.append(chunk.data(), got);
        // The end is recognised by a read that yields nothing, not by a short one. The last bytes
        // therefore take one more round, in which whatever was held back in pending is flushed.
        const bool last = got == 0;
        // Rounds down to whole 16-bit units: with 7 bytes pending, 6 are converted and 1 waits for
        // the next chunk. A lone odd byte at the very end of the file is dropped.
        std::size_t usable = pending.size() & ~std::size_t{1};
        if (!last && usable >= 2) {
            // A pair of surrogates is never cut between two chunks.
            const auto high = static_cast<unsigned char>(pending[usable - (bigEndian ? 2 : 1)]);
            // The values 0xD8 to 0xDB in the high byte mark the first half of a pair. If a
            // little-endian chunk ends in 3D D8, the byte at usable - 1 is D8, so these two bytes
            // stay in pending until their second half has been read.
            if (high >= 0xD8 && high <= 0xDB)
                usable -= 2;
        }
        out << Utf16ToUtf8(std::string_view(pending).substr(0, usable), bigEndian);
        pending.erase(0, usable);
        if (last)
            break;
    }
    // Closing flushes the buffer, so the test below also catches a write that fails only at the
    // end, such as on a full disk.
    out.close();
    if (!out)
        return false;
    input = temp;
    return true;
}

// Slots already emptied by extraction are null and skipped, so this can be called at any point of
// the run, and again after it. Locators are returned through the reader, which is why reader_ must
// still exist.
void ImportRun::DeleteLocators()
{
    for (auto& info : locators_)
        if (info && reader_)
            reader_->DeleteRecordInfo(std::move(info));
    locators_.clear();
}

ImportRun::OpenResult ImportRun::Open(const std::filesystem::path& path, int preferredFilter,
                                      StatusDialog* status)
{
    // One object serves one input: once a stream has been created, a further call is refused
    // before it can disturb the reader that uses it.
    if (in_)
        return OpenResult::CannotOpen;
    path_ = path;
    // File names written in the records' text are resolved inside the input's own folder.
    folder_ = TranscriptFolder(path_.string().c_str());
    std::filesystem::path input = path;
    if (!OpenZipInput(path, input))
        return OpenResult::NoZipData;
    if (!OpenUtf16Input(input))
        return OpenResult::CannotOpen;
    in_ = std::make_unique<std::ifstream>(input, std::ios::binary);
    if (!*in_)
        return OpenResult::CannotOpen;
    // The reader gets the path the user chose, although the stream may be reading an extracted or
    // converted copy under a temporary name.
    const std::string pathText = path.string();
    reader_ = ReaderRegistry::Instance().CreateReaderForFile(in_.get(), pathText.c_str(),
                                                             preferredFilter);
    if (!reader_) {
        // A reader that declined for a reason of its own says why.
        const std::string& notice = ReaderRegistry::Instance().DeclineNotice();
        if (!notice.empty())
            ShowMessage(ResourceString(kIdWarningCaption), notice, MessageIcon::None, nullptr);
        return OpenResult::NoReader;
    }
    const Clock::time_point scanStart = Clock::now();
    const int count = reader_->Scan(locators_, status);
    times_.scan = MillisecondsSince(scanStart);
    // A negative count means the scan was stopped, which is told apart from a scan that ran
    // through and found nothing. Locators gathered until then are returned by the destructor.
    if (count < 0)
        return OpenResult::Stopped;
    if (count == 0 || locators_.empty())
        return OpenResult::NoRecords;
    // Shows and clears what the scan had to say, so that a notice found by ReportUnreadRecords
    // later stems from after this point.
    ReportReaderNotice();
    if (!AssignSourceDatabase())
        return OpenResult::NoSupportedDatabase;
    GroupByDatabase();
    if (!ReportNoSupportedDatabase())
        return OpenResult::NoSupportedDatabase;
    // Set only after every check has passed; Analyze refuses to run without it.
    opened_ = true;
    return OpenResult::Opened;
}

bool ImportRun::AssignSourceDatabase()
{
    // The first locator stands for the whole file: if it already carries a database, or the reader
    // needs no match, the labels are left as they are. Otherwise one label is written to all
    // locators, and it stays empty when the file has none of the key columns.
    if (!reader_->NeedsDatabaseMatch() || !locators_.front() ||
        !locators_.front()->database.empty())
        return true;
    const std::vector<ColumnToDB> keyColumns = index_.GetColumnToDBList(reader_->GetName());
    if (keyColumns.empty()) {
        ShowMessage(ResourceString(kIdImportStopped), ResourceString(kIdNoSourceDatabase),
                    MessageIcon::Stop, nullptr);
        DeleteLocators();
        return false;
    }
    // A later key column that the file has overrides an earlier one.
    std::string label;
    for (const ColumnToDB& entry : keyColumns)
        if (reader_->HasColumn(entry.column.c_str()))
            label = entry.label;
    for (auto& info : locators_)
        if (info)
            info->database = label;
    return true;
}

// Must follow AssignSourceDatabase, since the labels decide the grouping. The first matching group
// in order of appearance wins, and the definition is looked up once per new group, not per record.
// Locators keep raw pointers to groups, which stay valid as groups_ grows because it holds
// unique_ptrs.
void ImportRun::GroupByDatabase()
{
    const char* host = reader_->GetName();
    for (auto& info : locators_) {
        if (!info)
            continue;
        ImportGroup* group = nullptr;
        for (const auto& candidate : groups_)
            if (candidate->Matches(info->database, info->system)) {
                group = candidate.get();
                break;
            }
        if (!group) {
            groups_.push_back(std::make_unique<ImportGroup>(index_, reader_.get(), host,
                                                            info->database, info->system));
            group = groups_.back().get();
        }
        group->CountRecord();
        info->importGroup = group;
    }
    // The chart's database list holds the supported databases in the order they were met.
    int databaseIndex = 0;
    // Unsupported groups keep -1 and use up no number: with supported, unsupported, supported, the
    // indexes become 0, -1 and 1.
    for (const auto& group : groups_)
        if (group->Supported())
            group->SetDatabaseIndex(databaseIndex++);
}

// Returns true as soon as one group has a definition, so a file of mixed databases is imported in
// part. The message names the database only when there is a single group.
bool ImportRun::ReportNoSupportedDatabase()
{
    for (const auto& group : groups_)
        if (group->Supported())
            return true;
    std::string text = FormatMessageText(ResourceString(kIdNotSupported),
                                         {std::string(reader_->GetName()), ProductDisplayName()});
    if (groups_.size() == 1) {
        const ImportGroup& only = *groups_.front();
        text += "\n\n";
        if (!only.System().empty())
            text += FormatMessageText(ResourceString(kIdNotSupportedSystem),
                                      {only.Database(), only.System()});
        else
            text += FormatMessageText(ResourceString(kIdNotSupportedLabel), {only.Database()});
    }
    ShowMessage(ResourceString(kIdWarningCaption), text, MessageIcon::Stop, nullptr);
    return false;
}

void ImportRun::ReportReaderNotice()
{
    if (!reader_->HasNotice())
        return;
    const char* notice = reader_->GetNotice();
    ShowMessage(ResourceString(kIdWarningCaption), notice ? notice : "", MessageIcon::None,
                nullptr);
    reader_->ClearNotice();
}

std::vector<std::string> ImportRun::GroupLines() const
{
    std::vector<std::string> lines;
    for (const auto& group : groups_) {
        const long long count = group->RecordCount();
        if (group->Supported()) {
            const char* name = group->Info()->GetDBName();
            lines.push_back(FormatMessageText(ResourceString(kIdGroupLine),
                                              {count, std::string(Plural(count)),
                                               std::string(name ? name : "")}));
        } else {
            lines.push_back(FormatMessageText(ResourceString(kIdUnsupportedGroupLine),
                                              {count, std::string(Plural(count)),
                                               group->Database()}));
        }
    }
    return lines;
}

std::unique_ptr<TagDoc> ImportRun::ExtractOneRecord(std::unique_ptr<RecordInfo>& info)
{
    if (!info || fatal_)
        return nullptr;
    ImportGroup* group = info->importGroup;
    // Records of an unsupported database leave before attempted_ is raised, so they are never
    // reported as unread.
    if (!group || !group->Supported()) {
        reader_->DeleteRecordInfo(std::move(info));
        return nullptr;
    }
    ++attempted_;
    const Clock::time_point extractStart = Clock::now();
    const std::size_t replacedBefore = reader_->ReplacedCharacters();
    std::unique_ptr<RawRecord> raw = reader_->Extract(std::move(info));
    // The reader keeps a running total, so the difference across Extract belongs to this record:
    // 12 before and 15 after gives 3. The number stored for the message is attempted_, which
    // counts from 1 and skips records of unsupported databases.
    if (const std::size_t replaced = reader_->ReplacedCharacters() - replacedBefore;
        replaced > 0 && raw && raw->ItemCount() > 0) {
        replacedCharacters_ += replaced;
        replacedRecords_.push_back(attempted_);
    }
    const std::uint64_t extractTime = MillisecondsSince(extractStart);
    times_.extractSum += extractTime;
    times_.extractMax = std::max(times_.extractMax, extractTime);
    if (!raw || raw->ItemCount() == 0)
        return nullptr;
    // Both must be set before the analysis, because the image steps reach them through the raw
    // field's owner: the folder limits which picture files may be named, and the archive supplies
    // zipped pictures.
    raw->inputFolder = folder_;
    raw->zipArchive = zip_;
    std::unique_ptr<TagDoc> record;
    const Clock::time_point analyzeStart = Clock::now();
    try {
        record = group->Analyzer()->AnalyzeRecord(raw.get());
    } catch (...) {
        // The analysis has reported the fatal error; the import ends here.
        fatal_ = true;
        return nullptr;
    }
    const std::uint64_t analyzeTime = MillisecondsSince(analyzeStart);
    times_.analyzeSum += analyzeTime;
    times_.analyzeMax = std::max(times_.analyzeMax, analyzeTime);
    if (!record)
        return nullptr;
    record->SetDatabaseIndex(group->DatabaseIndex());
    ++analyzed_;
    return record;
}

bool ImportRun::Analyze(const RecordSink& sink, StatusDialog* status)
{
    if (!opened_ || analyzed_once_)
        return false;
    analyzed_once_ = true;
    ReaderProgress progress(status, static_cast<std::int64_t>(locators_.size()));
    std::int64_t done = 0;
    for (auto& info : locators_) {
        // Asked between records, with the number finished so far, and not before the first one.
        // When the user stops, records already given to the sink stay with it, while the remaining
        // locators go back to the reader.
        if (done > 0 && progress.Step(done)) {
            stopped_ = true;
            DeleteLocators();
            return false;
        }
        ++done;
        // Read before the extraction, which moves the locator away. The dereference below is valid
        // because a record comes back only for a locator that has a supported group.
        const ImportGroup* group = info ? info->importGroup : nullptr;
        std::unique_ptr<TagDoc> record = ExtractOneRecord(info);
        if (fatal_) {
            DeleteLocators();
            return false;
        }
        if (record && sink)
            sink(std::move(record), *group);
    }
    locators_.clear();
    ReportUnreadRecords();
    return true;
}

void ImportRun::ReportReplacedCharacters()
{
    if (replacedCharacters_ == 0 || replacedReported_)
        return;
    replacedReported_ = true;
    std::string records;
    // Three records read "3, 7 and 9". With 25, the first 20 are joined by commas and " and 5
    // more" follows, as the final " and " inside the loop is used only if the last record is
    // itself named.
    for (std::size_t i = 0; i < replacedRecords_.size() && i < kNamedRecords; ++i) {
        if (i > 0)
            records += i + 1 == replacedRecords_.size() ? " and " : ", ";
        records += std::to_string(replacedRecords_[i]);
    }
    if (replacedRecords_.size() > kNamedRecords)
        records += " and " + std::to_string(replacedRecords_.size() - kNamedRecords) + " more";
    const std::string text = FormatMessageText(
        ResourceString(kIdReplacedCharacters),
        {static_cast<long long>(replacedCharacters_),
         std::string(Plural(static_cast<long long>(replacedCharacters_))),
         std::string(Plural(static_cast<long long>(replacedRecords_.size()))), records});
    ShowMessage(ResourceString(kIdNoticeCaption), text, MessageIcon::Information,
                UserInterface().MainWindow());
}

void ImportRun::ReportUnreadRecords()
{
    // The characters that could not be kept are told once per import, beside what follows,
    // whenever records were read.
    if (analyzed_ > 0)
        ReportReplacedCharacters();
    std::string notice;
    if (reader_->HasNotice()) {
        const char* text = reader_->GetNotice();
        notice = text ? text : "";
    }
    UiWindow* mainWindow = UserInterface().MainWindow();
    // Nothing could be analysed although records were tried, so there is no chart, and the wording
    // depends on whether it was one record or several. Any reader notice is built into this
    // message.
    if (analyzed_ == 0 && attempted_ > 0) {
        const std::string path = path_.string();
        std::string text = FormatMessageText(
            ResourceString(attempted_ == 1 ? kIdOneUnread : kIdNoneRead), {path});
        text += "\n\n";
        if (!notice.empty())
            text += notice + "\n\n";
        text += ResourceString(kIdNoChart) + "\n\n" + ResourceString(kIdPressOk);
        ShowMessage(ResourceString(kIdWarningCaption), text, MessageIcon::None, nullptr);
        return;
    }
    std::string text;
    // For example, 10 attempted and 8 analysed gives the message of partly unread records, with
    // the reader's notice below it. If the counts agree, the notice stands alone, and without one
    // nothing is shown.
    if (analyzed_ < attempted_) {
        text = FormatMessageText(ResourceString(kIdSomeUnread),
                                 {static_cast<long long>(attempted_),
                                  std::string(Plural(attempted_)),
                                  static_cast<long long>(analyzed_),
                                  std::string(Plural(analyzed_))});
        if (!notice.empty())
            text += "\n\n" + notice;
    } else {
        text = notice;
    }
    if (text.empty())
        return;
    ShowMessage(ResourceString(kIdNoticeCaption), text + "\n\n" + ResourceString(kIdPressOk),
                MessageIcon::Information, mainWindow);
}
