// The RTF host reader: its choice of the transcript reader by the info group and the content,
// the Word question, its notices and warnings, and the operations it hands on.

#include "readers/rtf/rtfhostreader.h"

#include "platform/headlessui.h"
#include "readers/readerprogress.h"
#include "readers/readerregistry.h"
#include "readers/readeruitest.h"
#include "records/statusdialog.h"
#include "rtftesthelpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace rtftest;

namespace {

using CallLog = std::vector<std::string>;

// A transcript reader over a texter: it accepts a transcript whose first line starts with its
// marker, makes one locator per non-empty line and extracts the line as the field "LINE".
struct FakeSetup {
    // This name also goes into the log and into each locator's database. It may differ from the
    // name the reader is registered under.
    std::string name;       // its GetName
    std::string marker;     // empty: never accepts
    bool takesTexter = true;
    // The count of locators starts at 0, so -1 is never met and the scan runs to the end.
    int stopAfter = -1;     // Scan reports a stop after that many locators
};

// Each fake writes what happens to it into a log shared with the test. The shared pointer keeps
// the log alive for the destructor's own entry, whichever goes first.
class FakeTranscriptReader : public Reader {
public:
    FakeTranscriptReader(FakeSetup setup, std::shared_ptr<CallLog> log)
        : setup_(std::move(setup)), log_(std::move(log))
    {
    }
    ~FakeTranscriptReader() override { log_->push_back("delete " + setup_.name); }

    const char* GetName() const override { return setup_.name.c_str(); }
    // The texter is kept even when the answer is a refusal. Only the returned value tells the host
    // that the reader can't be used.
    bool SetTexter(Texter* texter) override
    {
        texter_ = texter;
        return setup_.takesTexter;
    }
    bool Recognize() override
    {
        // The entry is written before the marker is looked at, so a reader that declines still
        // shows up as tried.
        log_->push_back("recognize " + setup_.name);
        // Reads on from where the texter stands: the host must have rewound it.
        return !setup_.marker.empty() && texter_ &&
               texter_->ReadParagraph().starts_with(setup_.marker);
    }
    int Scan(RecordInfoList& list, StatusDialog*) override
    {
        // Set before the first line is read, so the notice is there after a stopped scan as well.
        SetNotice("the inner reader's own notice");
        int made = 0;
        // The loop has no step of its own because ReadParagraph moves the texter on, also for the
        // empty lines that are skipped.
        for (texter_->Seek(0); texter_->Kind() != Texter::kEnd;) {
            // The start must be taken before ReadParagraph moves past the line, as Extract later
            // seeks back to this offset.
            const long start = texter_->ItemStart();
            if (texter_->ReadParagraph().empty())
                continue;
            // The stop comes when one more non-empty line is found, not right after the last
            // locator. With stopAfter 2 and only two lines the scan would end normally and return
            // its count.
            if (made == setup_.stopAfter)
                return -1;
            auto info = std::make_unique<RecordInfo>();
            info->offset = start;
            info->database = setup_.name;
            list.push_back(std::move(info));
            ++made;
        }
        // The result is the length of the whole list, including locators the caller had put there
        // before the scan.
        return static_cast<int>(list.size());
    }
    void DeleteRecordInfo(std::unique_ptr<RecordInfo> info) override
    {
        log_->push_back("delete locator");
        info.reset();
    }
    std::unique_ptr<RawRecord> Extract(std::unique_ptr<RecordInfo> info) override
    {
        // Seeking first makes extraction independent of the scan's final position, so locators can
        // be extracted in any order.
        texter_->Seek(info->offset);
        auto record = std::make_unique<RawRecord>();
        record->AddTextItem("LINE", texter_->ReadParagraph().c_str());
        return record;
    }
    // The added text names the reader, which shows the test that the call reached this one.
    void CleanText(std::string& text, bool) override { text += " (cleaned by " + setup_.name + ")"; }

private:
    FakeSetup setup_;
    std::shared_ptr<CallLog> log_;
    // Borrowed, not owned. Scan and Extract use it unchecked, so SetTexter must come before them.
    Texter* texter_ = nullptr;
};

class RtfHostReaderTest : public ReaderUiTest {
protected:
    // Registers a fake under a registered name.
    void Add(const char* registeredName, FakeSetup setup)
    {
        // The factory holds its own copies of the setup and of the log pointer, as it runs long
        // after Add has returned. Each call makes a new fake, which ignores the stream and path
        // because it reads through the texter.
        registry.Register({registeredName, "", registeredName,
                           [setup, log = log](std::istream*, const char*) -> std::unique_ptr<Reader> {
                               return std::make_unique<FakeTranscriptReader>(setup, log);
                           },
                           ReaderRegistration::kOffered});
    }

    // Dialog is registered under one name and answers with another. Expecting "DialogTAG" thus
    // proves that the host's name comes from the inner reader's GetName and not from the
    // registration.
    void AddAllHosts()
    {
        Add("Questel", {"Questel", "QUESTEL-LIKE"});
        Add("STN", {"STN", "STN-LIKE"});
        Add("Dialog", {"DialogTAG", "DIALOG-LIKE"});
    }

    // A host reader over the content, made as the registry makes it.
    std::unique_ptr<RTFHostReader> Host(const std::string& content, const std::string& path = "/t/x.rtf")
    {
        in = std::make_unique<std::istringstream>(content);
        // The host gets a plain pointer to the stream, which the fixture owns. Another call to
        // Host replaces that stream, so the earlier host must not be used afterwards.
        auto host = std::make_unique<RTFHostReader>(in.get(), path.c_str());
        // Set before Recognize, so that the host finds the fakes of this test.
        host->registry = &registry;
        return host;
    }

    // The info text and the lines go in unescaped. A caller passes whole groups such as {\author
    // ims health}, and a brace or backslash in a line would act as RTF.
    std::string Transcript(const std::vector<std::string>& lines, const std::string& info = "")
    {
        std::string body;
        for (const std::string& line : lines)
            body += line + "\\par\r\n";
        return "{\\rtf1\\ansi{\\fonttbl{\\f0 Courier;}}{\\info" + info + "}\r\n\\pard " + body + "}";
    }

    ReaderRegistry registry;
    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    std::unique_ptr<std::istringstream> in;
};

// Picks the tried readers out of the log in order. "recognize " has ten characters, so what
// follows them is the name, while the delete entries are dropped.
CallLog Recognitions(const CallLog& log)
{
    CallLog out;
    for (const std::string& entry : log)
        if (entry.starts_with("recognize "))
            out.push_back(entry.substr(10));
    return out;
}

} // namespace

TEST_F(RtfHostReaderTest, ChoosesTheReaderByInfoGroupAndContent)
{
    AddAllHosts();
    // An empty list of tried readers has two meanings: with an accepted file the info group
    // decided alone, and with a declined one the host gave up before asking a single reader.
    const struct {
        const char* fixture;
        bool accepted;
        const char* name;
        CallLog tried; // the readers whose recognition ran
    } cases[] = {
        {"qweb.rtf", true, "Questel", {}},                       // taken on its author alone
        {"txrtf.rtf", true, "DialogTAG", {}},                    // taken on its comment alone
        {"txrtf_noblank.rtf", true, "DialogTAG", {"Questel", "STN", "DialogTAG"}},
        {"ims.rtf", false, "", {}},                              // declined at once
        {"nobody.rtf", false, "", {"Questel", "STN", "DialogTAG"}},
        {"notrtf.rtf", false, "", {}},
        {"truncated_header.rtf", false, "", {}},
    };
    for (const auto& c : cases) {
        // The host of the previous turn logs its reader's deletion when it is destroyed, so the
        // log is emptied before the next one is made.
        log->clear();
        auto host = Host(ReadFixture(c.fixture));
        EXPECT_EQ(host->Recognize(), c.accepted) << c.fixture;
        EXPECT_STREQ(host->GetName(), c.name) << c.fixture;
        EXPECT_EQ(Recognitions(*log), c.tried) << c.fixture;
        EXPECT_FALSE(host->HasNotice()) << c.fixture;
    }
    // None of these files may bring up the Word question or a warning.
    EXPECT_TRUE(ui->Messages().empty());
}

TEST_F(RtfHostReaderTest, TestedReadersSeeTheTranscriptFromItsStart)
{
    AddAllHosts();
    // Questel is tried first and reads the first line. If the host did not go back before STN's
    // turn, STN would see "second" and decline.
    auto host = Host(Transcript({"STN-LIKE first line", "second"}));
    ASSERT_TRUE(host->Recognize());
    EXPECT_STREQ(host->GetName(), "STN");
    // Questel is deleted before STN is asked. Dialog does not appear because the search ends with
    // the first reader that accepts, and STN is not deleted because the host still holds it.
    EXPECT_EQ(*log, (CallLog{"recognize Questel", "delete Questel", "recognize STN"}));
}

TEST_F(RtfHostReaderTest, InfoFieldsCompareIgnoringCase)
{
    AddAllHosts();
    const struct {
        std::string info;
        const char* name;
    } cases[] = {
        {"{\\author QWEB RTF GENERATOR}", "Questel"},
        {"{\\author QWEB RTF Generator 2}", ""},      // the whole author must match
        {"{\\comment tx_rtf32 x}", "DialogTAG"},      // a prefix, in any case
        {"{\\comment TX_RTF32}", ""},                 // shorter than the prefix
        {"{\\author ims health}", ""},
    };
    for (const auto& c : cases) {
        // The content matches none of the markers, so a name can come from the info group alone.
        auto host = Host(Transcript({"nothing known"}, c.info));
        host->Recognize();
        EXPECT_STREQ(host->GetName(), c.name) << c.info;
    }
}

TEST_F(RtfHostReaderTest, SelectedReaderThatCannotBeMadeLeavesANotice)
{
    // Questel is left out on purpose: the fixture's author selects it, but the registry can't make
    // it.
    Add("STN", {"STN", "STN-LIKE"});
    auto host = Host(ReadFixture("qweb.rtf"));
    EXPECT_FALSE(host->Recognize());
    ASSERT_TRUE(host->HasNotice());
    EXPECT_STREQ(host->GetNotice(), "Expected reader 'Questel'\ncould not be loaded.");
    host->ClearNotice();
    EXPECT_FALSE(host->HasNotice());
    // A cleared notice is a null pointer and not an empty string.
    EXPECT_EQ(host->GetNotice(), nullptr);
}

TEST_F(RtfHostReaderTest, ReaderRefusingTheTexterIsWarnedAbout)
{
    // This Questel can be made but answers false to SetTexter, so the host must not go on with it.
    Add("Questel", {"Questel", "QUESTEL-LIKE", false});
    Add("STN", {"STN", "STN-LIKE"});
    {
        // The author selects Questel directly. The refusal ends the choice, and the warning says
        // SELECT.
        auto host = Host(ReadFixture("qweb.rtf"));
        EXPECT_FALSE(host->Recognize());
    }
    {
        // Nothing is selected here, so the readers are tested in turn. Questel's refusal costs
        // only its own turn, and the warning says TEST.
        auto host = Host(Transcript({"STN-LIKE line"}));
        EXPECT_TRUE(host->Recognize()); // the walk goes on after the warning
        EXPECT_STREQ(host->GetName(), "STN");
    }
    // One warning per host is expected. The count is asserted first because the lines below index
    // into the list.
    ASSERT_EQ(ui->Messages().size(), 2u);
    for (const HeadlessMessage& message : ui->Messages()) {
        EXPECT_EQ(message.caption, "Generic RTF Reader Warning");
        EXPECT_EQ(message.icon, MessageIcon::Stop);
        EXPECT_EQ(message.owner, nullptr);
    }
    EXPECT_EQ(ui->Messages()[0].text, "Attempt to set texter for reader 'Questel'\nbased on SELECT "
                                      "command failed.\nReader must have SetTexter implemented.");
    EXPECT_EQ(ui->Messages()[1].text, "Attempt to set texter for reader 'Questel'\nbased on TEST "
                                      "command failed.\nReader must have SetTexter implemented.");
}

TEST_F(RtfHostReaderTest, WordFileIsReadOnlyWhenTheUserAgrees)
{
    // The marker is the start of the fixture's first line, so once the user agrees the content is
    // accepted by the ordinary test.
    Add("STN", {"STN", "L1   ANSWER"});
    HeadlessWindow mainWindow;
    ui->SetMainWindow(&mainWindow);
    for (const MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
        // The answer has to be waiting before Recognize runs, since the question is asked inside
        // that call.
        ui->AnswerNextMessage(answer);
        auto host = Host(ReadFixture("wordsaved.rtf"));
        EXPECT_EQ(host->Recognize(), answer == MessageAnswer::Yes);
        if (answer != MessageAnswer::Yes)
            continue;
        // Read through to the end: the Word file's structure does no harm.
        RecordInfoList list;
        EXPECT_EQ(host->Scan(list, nullptr), 2);
        std::vector<std::string> lines;
        // The extracted record lives only to the end of the statement, so its text is copied into
        // the list within it. The locator is moved from and must not be used again.
        for (auto& info : list)
            lines.push_back(host->Extract(std::move(info))->FirstItem()->text);
        EXPECT_EQ(lines, (std::vector<std::string>{
                             "L1   ANSWER 1 OF 1  CAPLUS  COPYRIGHT 2004 ACS on STN",
                             "AN   2004:1  CAPLUS"}));
    }
    // One question for each of the two hosts: agreeing must not bring up a second one during the
    // scan or extraction.
    ASSERT_EQ(ui->Messages().size(), 2u);
    const HeadlessMessage& question = ui->Messages()[0];
    EXPECT_EQ(question.caption, "Warning");
    EXPECT_EQ(question.buttons, MessageButtons::YesNo);
    EXPECT_EQ(question.icon, MessageIcon::Question);
    EXPECT_EQ(question.owner, &mainWindow);
    EXPECT_EQ(question.text,
              "It appears that this file has been edited and saved\nusing Microsoft Word.  As a "
              "result the internal structure\nof the file has been changed.\n\nDo you want to "
              "continue with loading this file?\n(If you continue, the software may encounter "
              "difficulty\nincluding missing some data or even crashing!)");
}

TEST_F(RtfHostReaderTest, HandsTheOperationsOnToTheInnerReader)
{
    AddAllHosts();
    // The empty second line gets no locator, so three locators are expected from four lines.
    auto host = Host(Transcript({"QUESTEL-LIKE first", "", "second", "third"}));
    ASSERT_TRUE(host->Recognize());
    ASSERT_NE(host->InnerReader(), nullptr);
    EXPECT_FALSE(host->HasNotice());
    EXPECT_FALSE(host->NeedsDatabaseMatch());
    EXPECT_FALSE(host->HasColumn("AN"));
    // The host declines a texter from outside, even its own one handed back.
    EXPECT_FALSE(host->SetTexter(host->GetTexter()));

    RecordInfoList list;
    // With this blank locator at index 0 the scan must return 1 + 3 = 4, and the first line found
    // stands at index 1.
    list.push_back(std::make_unique<RecordInfo>()); // the list is appended to
    EXPECT_EQ(host->Scan(list, nullptr), 4);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[1]->database, "Questel");
    // The inner reader's notice from its scan reaches the import.
    ASSERT_TRUE(host->HasNotice());
    EXPECT_STREQ(host->GetNotice(), "the inner reader's own notice");
    host->ClearNotice();
    EXPECT_FALSE(host->HasNotice());
    // Clearing has to reach the inner reader as well, otherwise its notice would show through the
    // host again.
    EXPECT_FALSE(host->InnerReader()->HasNotice());
    EXPECT_EQ(host->GetNotice(), nullptr);
    // Index 3 is "third", behind the blank locator, "QUESTEL-LIKE first" and "second". Moving it
    // out leaves a null entry in the list.
    const auto record = host->Extract(std::move(list[3]));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->FirstItem()->text, "third");
    host->DeleteRecordInfo(std::move(list[2]));
    EXPECT_EQ(log->back(), "delete locator");
    std::string text = "x";
    host->CleanText(text, true);
    EXPECT_EQ(text, "x (cleaned by Questel)");
}

TEST_F(RtfHostReaderTest, StoppedScanIsReportedAsStopped)
{
    // With a stop after 2, the lines a and b get locators and the line c makes the inner scan
    // return -1.
    Add("STN", {"STN", "STN-LIKE", true, 2});
    auto host = Host(Transcript({"STN-LIKE a", "b", "c", "d"}));
    ASSERT_TRUE(host->Recognize());
    RecordInfoList list;
    // The host has to pass -1 on as it is. A count of 2 would look like a finished scan.
    EXPECT_EQ(host->Scan(list, nullptr), -1);
    EXPECT_EQ(list.size(), 2u); // the locators made so far stay
}

TEST_F(RtfHostReaderTest, WithoutAnInnerReaderNothingHappens)
{
    // No reader accepts this fixture, so the host stays without an inner reader and each call
    // below must manage without one.
    auto host = Host(ReadFixture("nobody.rtf"));
    EXPECT_FALSE(host->Recognize());
    EXPECT_STREQ(host->GetName(), "");
    RecordInfoList list;
    EXPECT_EQ(host->Scan(list, nullptr), 0);
    EXPECT_EQ(host->Extract(std::make_unique<RecordInfo>()), nullptr);
    std::string text = "x";
    host->CleanText(text, false);
    EXPECT_EQ(text, "x");
    host->DeleteRecordInfo(std::make_unique<RecordInfo>());

    // A host without a stream must decline rather than read from the null pointer.
    RTFHostReader noInput(nullptr, "x.rtf");
    EXPECT_FALSE(noInput.Recognize());
}

TEST_F(RtfHostReaderTest, InnerReaderGoesBeforeTheTexter)
{
    AddAllHosts();
    {
        // The inner reader keeps a plain pointer to the texter, so it must be the first to go.
        // Leaving this scope destroys the host, and the log then has to end with the inner
        // reader's deletion.
        auto host = Host(ReadFixture("qweb.rtf"));
        ASSERT_TRUE(host->Recognize());
    }
    EXPECT_EQ(log->back(), "delete Questel");
}

TEST_F(RtfHostReaderTest, RegistryHandsRtfFilesToTheHost)
{
    // The host and the fakes share one registry, which is thus used twice: to choose the host for
    // the file and to supply the host with its inner reader.
    registry.Register({RTFHostReader::kDescription, RTFHostReader::kFilter,
                       RTFHostReader::kRegisteredName, ReaderFactoryFor<RTFHostReader>(),
                       ReaderRegistration::kOffered});
    AddAllHosts();
    for (const char* fixture : {"qweb.rtf", "txrtf_noblank.rtf"}) {
        // Declared before the reader so that it is destroyed after it, as the reader works on this
        // stream.
        std::istringstream file(ReadFixture(fixture));
        std::unique_ptr<Reader> reader = registry.CreateReaderForFile(&file, fixture, 0);
        ASSERT_NE(reader, nullptr) << fixture;
        // The caller must receive the host itself. The cast gives null if the registry returned
        // one of the fakes directly.
        EXPECT_NE(dynamic_cast<RTFHostReader*>(reader.get()), nullptr) << fixture;
    }
}

// The host declines when the reader it selects is missing: the registry keeps the host's
// notice for the import to show, since the host itself goes with its decline.
TEST_F(RtfHostReaderTest, TheNoticeOfADecliningHostOutlivesIt)
{
    registry.Register({RTFHostReader::kDescription, RTFHostReader::kFilter,
                       RTFHostReader::kRegisteredName, ReaderFactoryFor<RTFHostReader>(),
                       ReaderRegistration::kOffered});
    // Only STN is added, so the Questel that the file's author selects can't be made and the host
    // declines.
    Add("STN", {"STN", "STN-LIKE"});
    std::istringstream file(ReadFixture("qweb.rtf"));
    EXPECT_EQ(registry.CreateReaderForFile(&file, "qweb.rtf", 0), nullptr);
    // By now the declined host is gone, so the text has to be the registry's own.
    EXPECT_EQ(registry.DeclineNotice(), "Expected reader 'Questel'\ncould not be loaded.");

    // A second, successful choice on the same registry must clear the notice left by the first.
    std::istringstream other(Transcript({"STN-LIKE first line", "second"}));
    EXPECT_NE(registry.CreateReaderForFile(&other, "stn.rtf", 0), nullptr);
    EXPECT_EQ(registry.DeclineNotice(), "") << "a notice belongs to one choice only";
}
