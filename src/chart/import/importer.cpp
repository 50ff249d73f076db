/*
 * Runs one import as a chain of steps in ImportMain, where a step that returns false ends the
 * import. The groups found by the scan are first reduced to a list of supported databases, which
 * also sets the counts used by the template choice and the progress bar; the list then moves into
 * the builder. The builder pulls the records through a callback made in ExtractRecords, and the
 * progress dialog opened there stays up until BuildAndOpen closes it. run_ outlives the import, so
 * Attempted still answers afterwards.
 */
#include "chart/import/importer.h"

#include "analysis/importrun.h"
#include "chart/builders/newchartbuilder.h"
#include "chart/file/chartdocheader.h"
#include "chart/import/importtimes.h"
#include "chart/templates/charttemplate.h"
#include "chart/templates/templatelibrary.h"
#include "platform/gxapp.h"
#include "platform/identity.h"
#include "platform/profile.h"
#include "platform/uiservices.h"
#include "readers/reader.h"
#include "readers/readerregistry.h"
#include "records/definitions/dbinformation.h"
#include "records/definitions/dbinfolist.h"
#include "records/document/tagdoc.h"
#include "records/groups/dbgroup.h"
#include "records/statusdialog.h"

#include <chrono>

namespace {

std::string ProductDisplayName()
{
    if (const gxApp* app = gxApp::Instance())
        return app->GetIdentity().ApplicationTitle();
    return Identity().ApplicationTitle();
}

void ShowMessage(const std::string& caption, const std::string& text, MessageIcon icon)
{
    MessageBoxRequest request;
    request.caption = caption;
    request.text = text;
    request.buttons = MessageButtons::Ok;
    request.icon = icon;
    UserInterface().ShowMessageBox(request);
}

constexpr const char* kStopQuestion =
    "Do you want to stop importing this file?\n(No chart will be created if you stop.)";

// Off when the key is missing, and also without an application object, since that object names the
// INI file.
bool MeasureImportSet()
{
    const gxApp* app = gxApp::Instance();
    return app && GetPrivateProfileInt("Debug", "MeasureImport", 0, app->IniPath()) != 0;
}

// Gives one of two texts: the format named by a marker in the data when GetExpectedReader returns
// true and fills in expected, otherwise the descriptions of the registered readers.
std::string UnknownFormatText()
{
    std::string expected;
    const std::string product = ProductDisplayName();
    if (ReaderRegistry::Instance().GetExpectedReader(expected))
        return "This file contains a marker indicating that\nformat is '" + expected +
               "'.\n\nThis format cannot be read by this version of\n" + product + ".";
    std::string descriptions;
    ReaderRegistry::Instance().ListReaderDescriptions(descriptions);
    return product + " was unable to determine the format\nof this data.  Standard formats "
                     "were tested for\n" +
           descriptions + ".\n\n" + product + " expects the data to be exactly\nas it was sent by the host.";
}

} // namespace

Importer::Importer(const DBDefinitionMap& index, NewChartOpener& opener, ImportChoices& choices)
    : index_(index), opener_(opener), choices_(choices)
{
}

// Defined here because the header only forward-declares ImportRun, ChartTemplate and StatusDialog,
// and unique_ptr needs the complete types to delete them.
Importer::~Importer() = default;

int Importer::Attempted() const
{
    return run_ ? run_->Attempted() : 0;
}

bool Importer::ImportMain(const std::filesystem::path& path, int preferredFilter)
{
    // An Importer serves one import: run_ is never reset, so a second call returns false at once
    // and leaves the counts of the first untouched.
    if (run_)
        return false;
    inputPath_ = path;
    measure_ = MeasureImportSet();
    run_ = std::make_unique<ImportRun>(index_);
    ImportRun::OpenResult opened = ImportRun::OpenResult::CannotOpen;
    {
        // A long file is scanned with its progress shown and the window kept responsive; Stop
        // ends the import without a chart.
        StatusDialog scanning(UserInterface().MainWindow(), nullptr, false,
                              "Examining input file", "Scanning File", "", kStopQuestion, true);
        // The dialog lives only inside this block, so it is gone before a failure message or the
        // options question appears.
        scanning.Create();
        scanning.SetRange(100);
        scanning.SetProgress(0);
        UserInterface().PumpWaitingMessages();
        opened = run_->Open(path, preferredFilter, &scanning);
    }
    UserInterface().PumpWaitingMessages();
    if (opened != ImportRun::OpenResult::Opened)
        return ReportOpenFailure(static_cast<int>(opened));
    if (!choices_.ConfirmImport(run_->GroupLines()))
        return false;
    std::unique_ptr<DBInfoList> databases;
    if (!KeepSupportedRecords(databases))
        return false;
    if (!ChooseChartTemplate(*databases))
        return false;
    // The list moves into the builder here and databases is null afterwards, so the template
    // choice, which reads the list, has to come first.
    NewChartBuilder builder(totalRecords_, std::move(databases));
    if (!builder.Good()) {
        ShowMessage("Warning", builder.ErrorText(), MessageIcon::Stop);
        return false;
    }
    if (!ExtractRecords(builder))
        return false;
    // The template is applied between extraction and Build. It is freed right after the call, so
    // the builder must not hold on to the pointer.
    if (chosenTemplate_) {
        builder.ApplyTemplate(chosenTemplate_.get());
        chosenTemplate_.reset();
    }
    if (!BuildAndOpen(builder))
        return false;
    if (measure_) {
        const ImportRun::Times& times = run_->GetTimes();
        ImportTimes report;
        report.scan = times.scan;
        report.charted = charted_;
        // Taken after BuildAndOpen, so the total covers extraction, building, opening and any
        // notice shown in between, but not the scan, which is reported on its own.
        report.total = static_cast<std::uint64_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - extractionStart_)
                .count());
        report.extractSum = times.extractSum;
        report.extractMax = times.extractMax;
        report.analyzeSum = times.analyzeSum;
        report.analyzeMax = times.analyzeMax;
        ShowImportTimes(report);
    }
    return true;
}

// Takes the result as an int because the header cannot name an enum nested in the forward-declared
// ImportRun. Returns false in every case, so that ImportMain can return its result directly.
bool Importer::ReportOpenFailure(int result)
{
    const std::string pathText = inputPath_.string();
    switch (static_cast<ImportRun::OpenResult>(result)) {
    case ImportRun::OpenResult::CannotOpen:
        ShowMessage(pathText, "Error opening file", MessageIcon::Stop);
        break;
    case ImportRun::OpenResult::NoZipData:
        ShowMessage(pathText, "Error opening file\n\n" + run_->ZipError(), MessageIcon::Stop);
        break;
    case ImportRun::OpenResult::NoReader:
        ShowMessage("Unable to understand file", UnknownFormatText(), MessageIcon::Stop);
        break;
    case ImportRun::OpenResult::NoRecords: {
        Reader* reader = run_->GetReader();
        const char* name = reader ? reader->GetName() : "";
        // The reader's notice says why it found nothing (a "Full" SmartSheet), so it goes
        // into the message.
        std::string notice;
        // The notice is cleared once its text has been copied, because it is shown as part of this
        // message.
        if (reader && reader->HasNotice()) {
            const char* text = reader->GetNotice();
            if (text && *text)
                notice = std::string(text) + "\n\n";
            reader->ClearNotice();
        }
        ShowMessage("Unable to find records",
                    ProductDisplayName() + " couldn't find any records in this file\nof " +
                        (name ? name : "") + " data.\n\n" + notice +
                        "If you believe that the file does contain a valid set of\n"
                        "records, please contact Vorlin Solutions customer support.",
                    MessageIcon::Stop);
        break;
    }
    default:
        // The run has reported a file without supported database, or the user stopped.
        break;
    }
    return false;
}

// The chart's database list holds one definition per supported database code, in the order
// the databases were met; every group of a supported database points at its definition's
// position, so that no record of a group is left without a database.
bool Importer::KeepSupportedRecords(std::unique_ptr<DBInfoList>& databases)
{
    databases = std::make_unique<DBInfoList>();
    totalRecords_ = 0;
    supportedCount_ = 0;
    for (const auto& group : run_->Groups()) {
        if (!group->Supported())
            continue;
        auto copy = std::make_unique<DBInformation>(*group->Info());
        // A negative index means the list did not take the copy; the position of the entry with
        // the same code is used instead. With groups of codes A, B and A, the third group gets the
        // position of the first.
        int index = databases->AddIfNew(copy);
        if (index < 0)
            index = databases->IndexOfCode(group->Info()->GetDBCode());
        group->SetDatabaseIndex(index);
        totalRecords_ += group->RecordCount();
        // Counts groups, not distinct codes: groups A, B and A give 3 here while the list holds
        // two definitions.
        ++supportedCount_;
    }
    return totalRecords_ > 0 && databases->Count() > 0;
}

bool Importer::ChooseChartTemplate(const DBInfoList& databases)
{
    const DBInformation* first = databases.GetAt(0);
    const char* code = first ? first->GetDBCode() : nullptr;
    std::string key = code ? code : "";
    // With more than one supported group the templates are looked up under the database group of
    // the first code, if it has one: a group named X gives the key "%X". Otherwise the code itself
    // stays the key.
    if (supportedCount_ > 1) {
        const gxApp* app = gxApp::Instance();
        if (auto group = DBGroup::LoadForDatabase(app ? app->ProgramDirectory() : nullptr,
                                                  key.c_str()))
            key = std::string("%") + group->GetName();
    }
    TemplateLibrary* library = TemplateLibrary::Instance();
    const std::vector<const CTCdbase_entry*> entries =
        library ? library->GetTemplatesFor(key.c_str()) : std::vector<const CTCdbase_entry*>{};
    // Without templates there is nothing to ask, and the import goes on with chosenTemplate_ null.
    if (entries.empty())
        return true;
    return choices_.ChooseTemplate(key, entries, chosenTemplate_);
}

bool Importer::ExtractRecords(NewChartBuilder& builder)
{
    // The import's total time is counted from here, as its report says.
    extractionStart_ = std::chrono::steady_clock::now();
    // Held in a member rather than a local because BuildAndOpen goes on using the same dialog
    // after a successful extraction; the failing exits below reset it themselves.
    progress_ = std::make_unique<StatusDialog>(
        UserInterface().MainWindow(), nullptr, false, "Extracting records", "Reading File", "",
        kStopQuestion, true);
    progress_->Create();
    progress_->SetRange(100);
    progress_->SetProgress(0);
    UserInterface().PumpWaitingMessages();
    const int total = totalRecords_ > 0 ? totalRecords_ : 1;
    // Handed to the builder, which calls it for a record and gets the analysed document back.
    // Setting stop asks it to end the import; a null result with stop unset only means that this
    // locator yields no record. Records of unsupported groups still go through ExtractOneRecord,
    // but their result is dropped and they neither count as charted nor move the progress bar.
    auto extract = [this, total](std::unique_ptr<RecordInfo>& info,
                                 bool& stop) -> std::unique_ptr<TagDoc> {
        const bool supported = info->importGroup && info->importGroup->Supported();
        if (supported) {
            const std::string message =
                "Extracting record " + std::to_string(run_->Attempted() + 1);
            progress_->SetMessage(message.c_str());
            UserInterface().PumpWaitingMessages();
            // Pumping the messages is what lets a press of Stop reach cancelled. It is tested
            // before the extraction and again after it, so a press during a long record also takes
            // effect, and that record is not handed over.
            if (progress_->cancelled) {
                stop = true;
                return nullptr;
            }
        }
        std::unique_ptr<TagDoc> record = run_->ExtractOneRecord(info);
        if (run_->Fatal()) {
            stop = true;
            return nullptr;
        }
        if (!supported)
            return nullptr;
        if (record)
            ++charted_;
        // Extraction fills the first 75 percent of the bar and leaves the rest for building: 40
        // attempts out of 80 give 40 * 75 / 80 = 37. The product is formed in long long so that a
        // large count cannot overflow an int.
        progress_->SetProgress(static_cast<int>(
            static_cast<long long>(run_->Attempted()) * 75 / total));
        UserInterface().PumpWaitingMessages();
        if (progress_->cancelled) {
            stop = true;
            return nullptr;
        }
        return record;
    };
    const bool pulled = builder.PullRecords(run_->Locators(), extract);
    // Read before the exits below, so LostPictures is also right for an import that fails here.
    lostPictures_ = builder.LostPictures();
    if (!pulled) {
        // Has to be read before the dialog is destroyed. This is the only place that sets
        // stopped_; a Stop during the scan or a refusal in the options dialog leaves it false.
        stopped_ = progress_->cancelled;
        progress_.reset();
        if (builder.WriteFailed())
            ShowMessage("Warning",
                        "The chart could not be written.\n\nThe chart will not be created.",
                        MessageIcon::Stop);
        return false;
    }
    // Every locator was handled but no record came out, so the unread records are reported and no
    // chart is built.
    if (charted_ == 0) {
        progress_.reset();
        run_->ReportUnreadRecords();
        return false;
    }
    return true;
}

bool Importer::BuildAndOpen(NewChartBuilder& builder)
{
    progress_->SetMessage("Building chart");
    const bool built = builder.Build(progress_.get());
    progress_->SetProgress(100);
    // The dialog is closed before any message box or the opening of the chart, on success and on
    // failure alike.
    progress_.reset();
    UserInterface().PumpWaitingMessages();
    if (!built) {
        ShowMessage("Warning", "The chart could not be written.\n\nThe chart will not be created.",
                    MessageIcon::Stop);
        return false;
    }
    const std::filesystem::path name = builder.GetFileName();
    std::unique_ptr<ChartDocHeader> file = builder.DetachChartFile();
    file.reset(); // the tables are written and the streams closed before the chart opens
    if (!opener_.OpenNewChart(name)) {
        // Nobody took the new chart over: its file goes, as with every import that stops.
        std::error_code ec;
        std::filesystem::remove(name, ec);
        return false;
    }
    // The closing notice: records that could not be read, and the reader's own notice.
    run_->ReportUnreadRecords();
    if (lostPictures_ > 0)
        ShowMessage("Notice",
                    std::to_string(lostPictures_) +
                        " picture(s) could not be loaded and are missing from the chart.\n\n"
                        "Press OK to continue.",
                    MessageIcon::Information);
    return true;
}
