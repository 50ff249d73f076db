#pragma once
// Helpers of the end-to-end tests: one input file imported through ImportRun (registry, scan,
// definition lookup, extraction, analysis) with the definitions that come with the program,
// and its analysed records written down the way the tests expect them: the header values
// and one "tag|type|value" line per item, values in the tag vocabulary's line forms.

#include "analysis/importrun.h"
#include "analysis/registeranalysissteps.h"
#include "platform/headlessui.h"
#include "readers/readerregistry.h"
#include "readers/registerreaders.h"
#include "records/dates/datetime.h"
#include "records/definitions/dbdefinitionmap.h"
#include "records/definitions/dbinformation.h"
#include "records/document/tagdoc.h"
#include "records/document/tagitem.h"
#include "records/document/tagitemclasslist.h"
#include "records/document/tagitemtext.h"
#include "records/definitions/tagtable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace endtoend {

inline std::filesystem::path ShippedDefinitions()
{
    return std::filesystem::path(GX_RESOURCES_DIR) / "definitions";
}

inline std::filesystem::path Fixture(const std::string& name)
{
    return std::filesystem::path(GX_FIXTURES_DIR) / name;
}

// The readers and the steps, registered once for the test program as the program does at
// start-up.
inline void RegisterOnce()
{
    static const bool registered = [] {
        if (ReaderRegistry::Instance().Count() == 0)
            RegisterReaders();
        RegisterAnalysisSteps();
        return true;
    }();
    (void)registered;
}

// One analysed record as the tests write it down.
struct Record {
    std::string database; // the label its group has
    int databaseIndex = 0;
    std::string accession;
    std::string date; // "%04d-%02d-%02d", or empty for none
    std::string copyright;
    std::string recordNumber;
    std::vector<std::string> items; // "tag|type|value"
    bool operator==(const Record&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Record& record)
{
    out << "{" << record.database << " #" << record.databaseIndex << " key=" << record.accession
        << " date=" << record.date << " (c)=" << record.copyright
        << " rn=" << record.recordNumber;
    for (const std::string& item : record.items)
        out << "\n  " << item;
    return out << "}";
}

// The value of an item in one line: the string; for paragraphs "P:" and the text of each
// paragraph; for an image its number, and the file that holds it when it is not loaded yet.
inline std::string ItemLine(const TagItem& item)
{
    std::string line = item.GetTag() ? item.GetTag() : "(none)";
    line += '|' + std::to_string(item.GetType()) + '|';
    switch (item.GetType()) {
    case TagItem::kTypeText:
        if (item.GetText())
            for (const TagItemPara& para : item.GetText()->Paragraphs())
                line += "P:" + para.text;
        break;
    case TagItem::kTypeInt:
    case TagItem::kTypeImage:
        line += std::to_string(item.GetInt());
        if (item.GetString())
            line += std::string(" ") + item.GetString();
        break;
    default:
        line += item.GetString() ? item.GetString() : "-";
    }
    return line;
}

// What a whole import of one file gave.
struct Outcome {
    ImportRun::OpenResult opened = ImportRun::OpenResult::CannotOpen;
    bool analysed = false;
    std::string reader;
    std::vector<std::string> groupLines;
    std::vector<Record> records;
    std::vector<HeadlessMessage> messages;
    // Per record, every value it holds as text (class lists' labels and values included),
    // for the check that nothing of an answer was lost.
    std::vector<std::string> recordTexts;
    // Item tags that the tag table of their record's database does not know.
    std::vector<std::string> unknownTags;
    int attempted = 0;
};

inline Outcome Import(const std::filesystem::path& path,
                      const std::filesystem::path& definitions = ShippedDefinitions())
{
    RegisterOnce();
    auto* ui = new HeadlessUi;
    ScopedUiServices scope{std::unique_ptr<UiServices>(ui)};
    DBDefinitionMap index(definitions);
    Outcome outcome;
    ImportRun run(index);
    outcome.opened = run.Open(path);
    if (run.GetReader() && run.GetReader()->GetName())
        outcome.reader = run.GetReader()->GetName();
    outcome.groupLines = run.GroupLines();
    if (outcome.opened == ImportRun::OpenResult::Opened)
        outcome.analysed =
            run.Analyze([&outcome](std::unique_ptr<TagDoc> doc, const ImportGroup& group) {
                Record record;
                record.database = group.Database();
                record.databaseIndex = doc->GetDatabaseIndex();
                record.accession = doc->GetAccession();
                if (doc->GetDate())
                    doc->GetDate()->FormatIsoDate(record.date);
                record.copyright = doc->GetCopyright() ? doc->GetCopyright() : "";
                record.recordNumber = doc->GetRecordNumber() ? doc->GetRecordNumber() : "";
                const TagTable* tags = group.Info()->PeekTagTable();
                std::string text;
                for (const auto& item : doc->Items()) {
                    record.items.push_back(ItemLine(*item));
                    text += record.items.back() + "\n";
                    // Each paragraph on a line of its own too, so that the words at the
                    // paragraphs' joins in the item's line stay whole words.
                    if (item->GetType() == TagItem::kTypeText && item->GetText())
                        for (const TagItemPara& para : item->GetText()->Paragraphs())
                            text += para.text + "\n";
                    if (const TagItemClassList* list = item->GetClassList())
                        for (const TagItemClassItem& pair : list->Pairs())
                            text += pair.label + "\t" + pair.value + "\n";
                    const char* tag = item->GetTag();
                    if (!tags || !tag || !tags->FindByTag(tag))
                        outcome.unknownTags.push_back(group.Database() + ":" +
                                                      (tag ? tag : "(none)"));
                }
                outcome.recordTexts.push_back(std::move(text));
                outcome.records.push_back(std::move(record));
            });
    outcome.attempted = run.Attempted();
    outcome.messages = ui->Messages();
    return outcome;
}

// Every message box as "caption: text", for failure output.
inline std::string MessagesText(const Outcome& outcome)
{
    std::string text;
    for (const HeadlessMessage& message : outcome.messages)
        text += message.caption + ": " + message.text + "\n";
    return text;
}

// The import read the file with the reader named, found every record's database, showed no
// message and wrote only tags that the definitions know; then its records are compared.
inline void ExpectCleanImport(const Outcome& outcome, const std::string& reader,
                              const std::vector<Record>& expected)
{
    EXPECT_EQ(outcome.reader, reader);
    ASSERT_EQ(outcome.opened, ImportRun::OpenResult::Opened) << MessagesText(outcome);
    EXPECT_TRUE(outcome.analysed);
    EXPECT_TRUE(outcome.messages.empty()) << MessagesText(outcome);
    EXPECT_TRUE(outcome.unknownTags.empty()) << ::testing::PrintToString(outcome.unknownTags);
    EXPECT_EQ(outcome.records, expected);
}

} // namespace endtoend
