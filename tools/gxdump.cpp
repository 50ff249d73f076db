// gxdump: shows how the readers see an input file: which reader accepted it, the record
// locators of its scan and the raw record extracted from each; with -a also how the analysis
// sees it: the database groups and every analysed record (header values, then each item's
// tag, type and value). For developers looking inside an import; not part of the program.
//
//   gxdump [-f FILTER] [-l] [-a] [-d FOLDER] FILE
//     -f FILTER  the 1-based Import dialog filter to prefer (default 0: none)
//     -l         locators only, no records
//     -a         after the raw records, the analysed records
//     -d FOLDER  the definitions folder for -a (default: the one beside this program)
//
// Messages the import would show in a box are printed on the standard error.
//
// Text is printed as bytes with control characters and bytes of 0x80 and above escaped
// (\n, \t, \f, \r, \xNN), so the output is plain ASCII whatever the input's code page.

#include "analysis/importrun.h"
#include "analysis/registeranalysissteps.h"
#include "platform/gxapp.h"
#include "platform/paths.h"
#include "readers/rawrecord.h"
#include "readers/reader.h"
#include "readers/readerregistry.h"
#include "readers/recordinfo.h"
#include "readers/registerreaders.h"
#include "records/definitions/dbdefinitionmap.h"
#include "records/definitions/dbinformation.h"
#include "records/document/tagdoc.h"
#include "records/document/tagitem.h"
#include "records/document/tagitemclasslist.h"
#include "records/document/tagitemtext.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::string Escaped(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\f': out += "\\f"; break;
        case '\r': out += "\\r"; break;
        case '\\': out += "\\\\"; break;
        default:
            if (c < 0x20 || c >= 0x7F) {
                char hex[5];
                std::snprintf(hex, sizeof hex, "\\x%02X", c);
                out += hex;
            } else {
                out += ch;
            }
        }
    }
    return out;
}

void PrintField(const char* label, const std::string& value)
{
    if (!value.empty())
        std::printf("  %s: %s\n", label, Escaped(value).c_str());
}

void PrintLocator(std::size_t index, const RecordInfo& info)
{
    std::printf("locator %zu: offset %ld length %ld\n", index + 1, info.offset, info.length);
    PrintField("database", info.database);
    PrintField("system", info.system);
    PrintField("key", info.accessionNumber);
    PrintField("record number", info.recordNumber);
    PrintField("copyright", info.copyright);
    PrintField("url", info.url);
}

void PrintItem(const RawRecordItem& item)
{
    std::printf("  item \"%s\" kind %d%s", Escaped(item.name).c_str(), item.kind,
                item.formFeedLines ? " (form-feed lines)" : "");
    switch (item.kind) {
    case RawRecordItem::kParagraphs:
        std::printf(": %zu paragraphs\n", item.paragraphs ? item.paragraphs->Count() : 0);
        if (item.paragraphs) {
            for (const RawTextPara& para : *item.paragraphs)
                std::printf("    para kind %d: %s\n", para.kind, Escaped(para.text).c_str());
        }
        break;
    case RawRecordItem::kDib:
        std::printf(": DIB of %zu bytes\n", item.memory.size());
        break;
    case RawRecordItem::kMetafile:
        std::printf(": metafile of %zu bytes (size %d), %d x %d\n", item.memory.size(), item.size,
                    item.width, item.height);
        break;
    case RawRecordItem::kPictureBytes:
        std::printf(": %s picture of %zu bytes (size %d)\n", Escaped(item.format).c_str(),
                    item.memory.size(), item.size);
        break;
    default:
        std::printf(": %s\n", Escaped(item.text).c_str());
    }
}

void PrintRecord(RawRecord& record)
{
    PrintField("database", record.Database());
    PrintField("key", record.accessionNumber);
    PrintField("date", record.recordDate);
    PrintField("copyright", record.copyright);
    PrintField("record number", record.recordNumber);
    PrintField("url", record.url);
    for (const auto& item : record.Items())
        PrintItem(*item);
}

void PrintTagItem(const TagItem& item)
{
    std::printf("  %s type %d:", Escaped(item.GetTag() ? item.GetTag() : "").c_str(),
                item.GetType());
    switch (item.GetType()) {
    case TagItem::kTypeText:
        std::printf(" %zu paragraphs\n", item.GetText() ? item.GetText()->Paragraphs().size() : 0);
        if (item.GetText())
            for (const TagItemPara& para : item.GetText()->Paragraphs())
                std::printf("    para kind %d: %s\n", static_cast<int>(para.kind),
                            Escaped(para.text).c_str());
        break;
    case TagItem::kTypeInt:
    case TagItem::kTypeImage:
        std::printf(" image %d%s%s\n", item.GetInt(), item.GetString() ? " " : "",
                    item.GetString() ? Escaped(item.GetString()).c_str() : "");
        break;
    case TagItem::kTypeClassList:
        std::printf(" class list\n");
        break;
    default:
        std::printf(" %s\n", Escaped(item.GetString() ? item.GetString() : "").c_str());
    }
}

void PrintTagDoc(int number, const TagDoc& record, const ImportGroup& group)
{
    std::printf("analysed record %d: database %d (%s), %zu items\n", number,
                record.GetDatabaseIndex(), Escaped(group.Database()).c_str(),
                record.Items().size());
    PrintField("key", record.GetAccession());
    if (const DateTime* date = record.GetDate()) {
        std::string iso;
        date->FormatIsoDate(iso);
        PrintField("date", iso);
    }
    PrintField("copyright", record.GetCopyright() ? record.GetCopyright() : "");
    PrintField("record number", record.GetRecordNumber() ? record.GetRecordNumber() : "");
    PrintField("url", record.GetURL() ? record.GetURL() : "");
    for (const auto& item : record.Items())
        if (item)
            PrintTagItem(*item);
}

// The analysis of the file: groups, then every analysed record. 0 when the run went through.
int PrintAnalysis(const char* path, int preferredFilter, const std::filesystem::path& folder)
{
    RegisterAnalysisSteps();
    DBDefinitionMap index(folder);
    std::printf("analysis with the definitions of %s (%zu databases)\n", folder.string().c_str(),
                index.Databases().size());
    ImportRun run(index);
    const ImportRun::OpenResult opened = run.Open(path, preferredFilter);
    for (const std::string& line : run.GroupLines())
        std::printf("group: %s\n", Escaped(line).c_str());
    if (opened != ImportRun::OpenResult::Opened) {
        std::printf("analysis: the file gave no records to analyse\n");
        return 1;
    }
    int number = 0;
    const bool done = run.Analyze([&number](std::unique_ptr<TagDoc> record, const ImportGroup& group) {
        PrintTagDoc(++number, *record, group);
    });
    std::printf("analysis: %d of %d records analysed%s\n", run.Analyzed(), run.Attempted(),
                done ? "" : "; stopped by a fatal error");
    return done ? 0 : 1;
}

int Usage(const char* program)
{
    std::fprintf(stderr, "usage: %s [-f FILTER] [-l] [-a] [-d FOLDER] FILE\n", program);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    int preferredFilter = 0;
    bool locatorsOnly = false;
    bool analysis = false;
    const char* definitions = nullptr;
    const char* path = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-f") == 0 && i + 1 < argc)
            preferredFilter = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "-l") == 0)
            locatorsOnly = true;
        else if (std::strcmp(argv[i], "-a") == 0)
            analysis = true;
        else if (std::strcmp(argv[i], "-d") == 0 && i + 1 < argc)
            definitions = argv[++i];
        else if (argv[i][0] == '-' || path)
            return Usage(argv[0]);
        else
            path = argv[i];
    }
    if (!path)
        return Usage(argv[0]);

    // Readers read their settings through the application object.
    gxApp app(ProgramDirectoryFromExecutable(argv[0]));
    RegisterReaders();
    ReaderRegistry& registry = ReaderRegistry::Instance();

    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot open %s\n", argv[0], path);
        return 1;
    }
    std::unique_ptr<Reader> reader = registry.CreateReaderForFile(&in, path, preferredFilter);
    if (!reader) {
        std::string expected;
        if (registry.GetExpectedReader(expected)) {
            std::printf("no reader accepted the file; its identification comment names %s\n",
                        Escaped(expected).c_str());
        } else {
            std::string tried;
            registry.ListReaderDescriptions(tried);
            std::printf("no reader accepted the file; tried: %s\n",
                        tried.empty() ? "(no readers registered)" : tried.c_str());
        }
        return 1;
    }
    std::printf("reader: %s\n", reader->GetName() ? reader->GetName() : "(unnamed)");
    if (reader->HasNotice() && reader->GetNotice())
        std::printf("notice: %s\n", Escaped(reader->GetNotice()).c_str());

    RecordInfoList locators;
    const int count = reader->Scan(locators, nullptr);
    std::printf("scan: %d\n", count);
    if (reader->HasNotice() && reader->GetNotice())
        std::printf("notice: %s\n", Escaped(reader->GetNotice()).c_str());
    for (std::size_t i = 0; i < locators.size(); ++i) {
        PrintLocator(i, *locators[i]);
        if (locatorsOnly)
            continue;
        std::unique_ptr<RawRecord> record = reader->Extract(std::move(locators[i]));
        if (!record) {
            std::printf("  (nothing read)\n");
            continue;
        }
        std::printf("record %zu: %d items\n", i + 1, record->ItemCount());
        PrintRecord(*record);
    }
    if (!analysis)
        return 0;
    // The raw records' reader is done with; the analysis reads the file anew, as an import.
    reader.reset();
    in.close();
    return PrintAnalysis(path, preferredFilter,
                         definitions ? std::filesystem::path(definitions)
                                     : DBDefinitionMap::DefinitionsFolder());
}
