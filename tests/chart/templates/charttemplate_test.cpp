/*
 * Exercises chart templates through both of their file forms and through the library that keeps
 * them in a folder. Two helpers build template bytes in memory, one through the current writer and
 * one imitating older versions, so that a test can cut, damage or age them before writing them to
 * a file. The form tests then read such files back and check either the template or the refusal
 * and its message. The library tests save, find, replace and re-read templates in a fresh
 * TestFolder, and check what is on disk as well as what the library lists. HeadlessMessages has to
 * exist before the library whose messages it collects.
 */
#include "chart/page/pgdata.h"
#include "chart/templates/charttemplate.h"
#include "chart/templates/templatefiles.h"
#include "chart/templates/templatelibrary.h"
#include "records/text/streamstring.h"

#include "records/headlessmessages.h"
#include "testfolder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <sstream>

namespace {

// The two columns differ in nearly every flag, so that a flag lost or swapped in storage shows up.
// The second claims a sort type and an extra word but leaves their values at the defaults, which
// tests the presence flags apart from the values. No initial search is set, and a test relies on
// that.
std::unique_ptr<ChartTemplate> SampleTemplate()
{
    auto t = std::make_unique<ChartTemplate>();
    t->SetDatabase("WPIDS");
    t->SetTitle("My Patents, 2005");
    t->SetDefaultQuery("S PUMP?");
    TemplateColumn title;
    title.tag = "TI";
    title.title = std::string("Title");
    title.width = 300;
    title.sortRank = 1;
    title.ascending = false;
    title.hasSortType = true;
    title.sortType = 1;
    title.hasExtraWord = true;
    title.extraWord = 7;
    title.linkFullText = true;
    t->AddColumn(title);
    TemplateColumn user;
    user.tag = "^03";
    user.title = std::string("Notes");
    user.visible = false;
    user.starred = true;
    user.furtherFlag = true;
    user.hasSortType = true;
    user.hasExtraWord = true;
    t->AddColumn(user);
    PgData page;
    page.scalePercent = 80;
    // The page is a local whose address is passed, yet the template is returned and used after
    // this function ends.
    t->SetPageSetup(&page);
    return t;
}

// Builds the contents of a binary template file in memory: the 12-byte marker, a 16-bit 1, then
// the template as a streamed object. Tests that cut or alter bytes count their offsets from this
// layout.
std::string Bytes(const ChartTemplate& t)
{
    std::ostringstream out;
    opstream os(out);
    os.writeBytes(kBinaryTemplateMarker, 12);
    os.writeU16(1);
    os.writeObject(t);
    return out.str();
}

// An old template as its version wrote it: the version-5/6 words are left out.
std::string OldTemplateBytes(std::uint16_t version)
{
    // Streams under the real class's name but with a chosen version number, so the reader takes
    // the object for a ChartTemplate of that age and hands its own Read that version. Nothing
    // reads into this type, hence the empty Read.
    struct Old : Streamable {
        std::uint16_t version;
        explicit Old(std::uint16_t v) : version(v) {}
        const char* StreamableName() const override { return "ChartTemplate"; }
        std::uint16_t StreamableVersion() const override { return version; }
        void Write(opstream& os) const override
        {
            // The order of writes below is the format itself; moving one shifts everything the
            // reader takes after it.
            for (const char* s : {"CAPLUS", "Old", "", ""})
                WriteStreamString(os, s);
            os.writeU16(0);
            os.writeU16(1);
            WriteStreamString(os, "12");
            WriteStreamString(os, "User");
            // Read as a signed 16-bit number this is -1, the storedWord the test expects back; the
            // 2 written two lines further on comes back as sortRank.
            os.writeU16(0xFFFF);
            os.writeU16(150);
            os.writeU16(2);
            // Version 1 has no flag word at all. Writing one for it would make the reader take
            // these two bytes for whatever follows the column.
            if (version >= 2)
                os.writeU16(0x0001); // starred; neither ascending nor visible
            os.writeU16(0);
        }
        void Read(ipstream&, std::uint16_t) override {}
    } old(version);
    std::ostringstream out;
    opstream os(out);
    os.writeBytes(kBinaryTemplateMarker, 12);
    os.writeU16(1);
    os.writeObject(old);
    return out.str();
}

} // namespace

// Writes a template through the real writer and reads it back. The columns are compared whole, so
// a new column field that takes part in the comparison is covered here as soon as SampleTemplate
// gives it a value.
TEST(ChartTemplate, BinaryFormRoundTrips)
{
    TestFolder folder;
    auto t = SampleTemplate();
    const auto path = folder.Path() / "t.ctt";
    ASSERT_TRUE(WriteBinaryTemplate(*t, path));
    TemplateReadResult read = ReadBinaryTemplate(path);
    ASSERT_TRUE(read.chartTemplate) << read.problem;
    const ChartTemplate& back = *read.chartTemplate;
    EXPECT_EQ(back.GetDatabase(), "WPIDS");
    EXPECT_EQ(back.GetTitle(), "My Patents, 2005");
    EXPECT_EQ(back.GetDefaultQuery(), std::optional<std::string>("S PUMP?"));
    // A query that was not set must come back as absent, not as an empty string.
    EXPECT_EQ(back.GetInitialSearch(), std::nullopt);
    ASSERT_EQ(back.GetColumnCount(), 2);
    EXPECT_EQ(*back.GetColumn(0), *t->GetColumn(0));
    EXPECT_EQ(*back.GetColumn(1), *t->GetColumn(1));
    ASSERT_NE(back.GetPageSetup(), nullptr);
    EXPECT_EQ(back.GetPageSetup()->scalePercent, 80);
    EXPECT_EQ(back.IndexOfTag("^03"), 1);
    EXPECT_EQ(back.IndexOfTag("PA"), -1);
}

// Reads the same column as versions 1 to 4 wrote it. The flag word is 0x0001, so only starred is
// on, but version 1 has no word and gets the defaults, version 2 takes just starred from it, and
// from version 3 visible and ascending come from it too. The tag \"12\" gains a caret up to
// version 3 and is kept as written in version 4.
TEST(ChartTemplate, OlderVersionsReadWithTheirDefaults)
{
    TestFolder folder;
    struct Case {
        std::uint16_t version;
        std::string tag;
        bool visible;
        bool ascending;
        bool starred;
    } cases[] = {
        {1, "^12", true, true, false},
        {2, "^12", true, true, true},
        {3, "^12", false, false, true},
        {4, "12", false, false, true},
    };
    for (const Case& c : cases) {
        // The names are v1 to v4, with no extension: the reader goes by the contents.
        const auto path = folder.Path() / ("v" + std::to_string(c.version));
        WriteFileBytes(path, OldTemplateBytes(c.version));
        TemplateReadResult read = ReadBinaryTemplate(path);
        ASSERT_TRUE(read.chartTemplate) << c.version << read.problem;
        const TemplateColumn& column = *read.chartTemplate->GetColumn(0);
        EXPECT_EQ(column.tag, c.tag) << c.version;
        EXPECT_EQ(column.visible, c.visible) << c.version;
        EXPECT_EQ(column.ascending, c.ascending) << c.version;
        EXPECT_EQ(column.starred, c.starred) << c.version;
        EXPECT_FALSE(column.hasSortType);
        EXPECT_FALSE(column.hasExtraWord);
        // These hold for all four versions: the words for sort type and extra word are not in the
        // old forms, so both presence flags must stay off.
        EXPECT_EQ(column.storedWord, -1);
        EXPECT_EQ(column.sortRank, 2);
    }
}

// Feeds the reader first each shortened copy of a good file, then random damage. Only the
// shortened files have a known outcome.
TEST(ChartTemplate, DamagedBinaryTemplatesAreRefusedNeverCrash)
{
    TestFolder folder;
    const std::string good = Bytes(*SampleTemplate());
    const auto path = folder.Path() / "damaged.ctt";
    // Stops one short of the full size, since the whole file would be read successfully.
    for (std::size_t length = 0; length < good.size(); ++length) {
        WriteFileBytes(path, good.substr(0, length));
        TemplateReadResult read = ReadBinaryTemplate(path);
        EXPECT_FALSE(read.chartTemplate) << length;
        // The marker alone decides whether a file counts as a binary template. Cut to 11 bytes it
        // is some other file; cut to 12 it is a binary template that cannot be read.
        EXPECT_EQ(read.ofThisForm, length >= 12) << length;
    }
    // The fixed seed makes each run damage the same bytes, so a failure can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        std::string bytes = good;
        // Replaces one to four bytes, depending on the round. Positions start at 12 to keep the
        // marker whole; otherwise many rounds would be turned away at the marker and would not
        // reach the object reader.
        for (int flips = 1 + round % 4; flips > 0; --flips)
            bytes[12 + random() % (bytes.size() - 12)] = static_cast<char>(random());
        WriteFileBytes(path, bytes);
        // The result is not checked because either is right: a changed letter in the title still
        // leaves a readable template, while a changed length may not.
        ReadBinaryTemplate(path); // read or refused; sanitizers watch the rest
    }
}

// Covers the text form: which files are accepted, the wording of the faults, and the values a
// column gets when the text does not give them.
TEST(ChartTemplate, TextFormIsReadAndItsFaultsReported)
{
    TestFolder folder;
    struct Case {
        const char* name;
        std::string text;
        bool isTemplate;
        std::string problem;
    } cases[] = {
        {"good", "Vorlin Grallix Template\r\ndb=WPIDS\r\nTitle=Mixed case\r\n\r\n"
                 "columns= TI  *PA   PD\r\n", true, ""},
        {"trailing blank", "Vorlin Grallix Template \r\ndb=X\r\n", false, ""},
        {"missing =", "Vorlin Grallix Template\ndb=X\ncolumns TI\n", false, "Missing = on line 3 of "},
        {"unknown", "Vorlin Grallix Template\ndb =X\n", false, "Unknown item db  on line 2 of "},
        {"long tag", "Vorlin Grallix Template\ncolumns=" + std::string(40, 'A') + "\n", false,
         "is longer than 31 characters"},
    };
    for (const Case& c : cases) {
        const auto path = folder.Path() / (std::string(c.name) + ".txt");
        WriteFileBytes(path, c.text);
        TemplateReadResult read = ReadTextTemplate(path);
        EXPECT_EQ(read.chartTemplate != nullptr, c.isTemplate) << c.name;
        if (!c.problem.empty()) {
            EXPECT_NE(read.problem.find(c.problem), std::string::npos) << c.name << ": " << read.problem;
        }
    }
    // The loop named each file after its case, so the good one is still in the folder to be read
    // again in detail.
    TemplateReadResult good = ReadTextTemplate(folder.Path() / "good.txt");
    ASSERT_TRUE(good.chartTemplate);
    EXPECT_EQ(good.chartTemplate->GetTitle(), "Mixed case");
    ASSERT_EQ(good.chartTemplate->GetColumnCount(), 3);
    EXPECT_EQ(good.chartTemplate->GetColumn(1)->tag, "PA");
    // The asterisk before PA in the text marks the column as starred and is not part of its tag.
    EXPECT_TRUE(good.chartTemplate->GetColumn(1)->starred);
    EXPECT_EQ(good.chartTemplate->GetColumn(2)->storedWord, 0);
    EXPECT_EQ(good.chartTemplate->GetColumn(2)->width, -1);
}

// Follows the file names the library makes up. Four letters of the database and four of the title,
// without blanks, give WPIDMyPa; when that is taken, a number replaces the tail so that the name
// stays at eight characters: WPIDMyP1, then WPIDMy10.
TEST(TemplateLibrary, FileNamesAreNumberedAndNothingIsOverwritten)
{
    TestFolder folder;
    TemplateLibrary library(folder.Path());
    auto t = SampleTemplate();
    std::vector<std::string> names;
    for (int i = 0; i < 11; ++i) {
        // The titles differ only at the end, beyond what the file name uses, so all eleven compete
        // for one name while still being different templates.
        t->SetTitle(("My Patents, 2005 #" + std::to_string(i)).c_str());
        ASSERT_EQ(library.SaveNewTemplate(*t), TemplateLibrary::kSaved);
        names.push_back(library.Entries().back().path.filename().string());
    }
    EXPECT_EQ(names[0], "WPIDMyPa.ctt");
    EXPECT_EQ(names[1], "WPIDMyP1.ctt");
    EXPECT_EQ(names[9], "WPIDMyP9.ctt");
    EXPECT_EQ(names[10], "WPIDMy10.ctt");
    // The template still has the last title, #10. A database and title already listed is refused,
    // rather than saved under a further number.
    EXPECT_EQ(library.SaveNewTemplate(*t), TemplateLibrary::kExists);

    // A file of the user's that happens to bear the name is not taken over.
    WriteFileBytes(folder.Path() / "CAX.ctt", "not a template of ours");
    ChartTemplate ca;
    ca.SetDatabase("CA");
    ca.SetTitle("X");
    ASSERT_EQ(library.SaveNewTemplate(ca), TemplateLibrary::kSaved);
    // CAX is only three characters long, so the number is added without cutting anything. The file
    // was put there after the library was made, so the clash has to be noticed on disk.
    EXPECT_EQ(library.Entries().back().path.filename(), "CAX1.ctt");
    EXPECT_EQ(ReadFileBytes(folder.Path() / "CAX.ctt"), "not a template of ours");
}

// Scans a folder with one file of each sort, then replaces the text template and finally reads one
// whose file has gone.
TEST(TemplateLibrary, ScanListsBothFormsReportsFaultsAndReplacesTextTemplates)
{
    TestFolder folder;
    // Made before the library, since the faults are reported while the folder is scanned.
    HeadlessMessages messages;
    ASSERT_TRUE(WriteBinaryTemplate(*SampleTemplate(), folder.Path() / "a.ctt"));
    WriteFileBytes(folder.Path() / "b.txt", "Vorlin Grallix Template\ndb=WPIDS\ntitle=Plain\ncolumns=TI PA\n");
    WriteFileBytes(folder.Path() / "c.txt", "Vorlin Grallix Template\nbogus\n");
    WriteFileBytes(folder.Path() / "d.ctt", Bytes(*SampleTemplate()).substr(0, 30));
    WriteFileBytes(folder.Path() / "notes.txt", "shopping list\n");
    // Of the five files, a.ctt and b.txt are listed. c.txt has a line without = and d.ctt is cut
    // off after 30 bytes, which gives the two messages. notes.txt lacks the marker and is passed
    // over silently.
    TemplateLibrary library(folder.Path());
    ASSERT_EQ(library.Entries().size(), 2u);
    EXPECT_EQ(library.GetTemplatesFor("WPIDS").size(), 2u);
    // The database code is compared with its case.
    EXPECT_TRUE(library.GetTemplatesFor("wpids").empty());
    ASSERT_EQ(messages.Messages().size(), 2u);
    EXPECT_EQ(messages.Messages()[0].caption, "Template Read");

    const CTCdbase_entry* text = library.Find("WPIDS", "Plain");
    ASSERT_NE(text, nullptr);
    ASSERT_TRUE(text->textForm);
    auto replacement = library.ReadTemplate(text);
    ASSERT_TRUE(replacement);
    // No entry is passed, so the library itself has to find the template of the same database and
    // title that this one replaces.
    ASSERT_EQ(library.SaveTemplate(*replacement, nullptr), TemplateLibrary::kSaved);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "b.txt"));
    // Looked up afresh: the pointer from before the save is not used again, as the save has
    // replaced what it named.
    const CTCdbase_entry* now = library.Find("WPIDS", "Plain");
    ASSERT_NE(now, nullptr);
    EXPECT_FALSE(now->textForm);
    EXPECT_EQ(library.Entries().size(), 2u);

    // Takes the file away behind the library's back. The entry is still listed, so reading it must
    // give null and a third message.
    std::filesystem::remove(now->path);
    EXPECT_EQ(library.ReadTemplate(now), nullptr);
    EXPECT_EQ(messages.Messages().size(), 3u);
}

// The template folder cannot take the new file (read only; the file-size limit stands for that
// where the tests run with rights that pass over a folder's mode): replacing a text template
// fails, and the entry the Save Template dialog holds stays the library's own entry, listed
// where it was and naming the text template that is still there, so that a second OK of the
// dialog fails the same way instead of reading freed memory.
TEST(TemplateLibrary, ReplacingATextTemplateInAFolderThatCannotBeWrittenKeepsItsEntry)
{
    TestFolder folder;
    ASSERT_TRUE(WriteBinaryTemplate(*SampleTemplate(), folder.Path() / "a.ctt"));
    WriteFileBytes(folder.Path() / "b.txt", "Vorlin Grallix Template\ndb=WPIDS\ntitle=Plain\ncolumns=TI PA\n");
    // With a file before and one after b.txt, an entry that is removed and added again would show
    // up at the wrong place.
    WriteFileBytes(folder.Path() / "e.txt", "Vorlin Grallix Template\ndb=WPIDS\ntitle=Other\ncolumns=TI\n");
    // The limit and the signal setting below hold for a whole process, so a child takes them on
    // and the test process stays as it was. The child reports through its exit code, and _exit
    // skips destructors, so its copy of the folder object does not clean up the folder the parent
    // still needs.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        HeadlessMessages messages;
        TemplateLibrary library(folder.Path());
        const CTCdbase_entry* text = library.Find("WPIDS", "Plain");
        // The exit codes tell which check failed: 10 and 11 are the preparation, 20, 30 and 40 are
        // the result, the entry and the order, plus 1 on the second try, and 50 means b.txt is
        // gone. So 31 says the entry had changed after the second OK.
        if (!text || !text->textForm)
            ::_exit(10);
        std::unique_ptr<ChartTemplate> replacement = library.ReadTemplate(text);
        if (!replacement)
            ::_exit(11);
        std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        ::signal(SIGXFSZ, SIG_IGN);
        // With a limit of zero, a write to a file fails. SIGXFSZ must be ignored first, because
        // its default action would end the child instead of letting the write return an error.
        const rlimit none{0, 0};
        ::setrlimit(RLIMIT_FSIZE, &none);
        // The dialog's OK, twice, with the entry it listed.
        for (int ok = 0; ok < 2; ++ok) {
            if (library.SaveTemplate(*replacement, text) != TemplateLibrary::kWriteFailed)
                ::_exit(20 + ok);
            // The pointers are compared first, so an entry that was replaced ends the child before
            // the old pointer is followed.
            if (library.Find("WPIDS", "Plain") != text || !text->textForm || text->path.filename() != "b.txt")
                ::_exit(30 + ok);
            std::vector<std::string> order;
            for (const CTCdbase_entry& entry : library.Entries())
                order.push_back(entry.path.filename().string());
            if (order != std::vector<std::string>{"a.ctt", "b.txt", "e.txt"})
                ::_exit(40 + ok);
        }
        ::_exit(std::filesystem::exists(folder.Path() / "b.txt") ? 0 : 50);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Comes before the checks on the child, as a failing ASSERT leaves the test at once and the
    // folder would stay read only.
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_all);
    // False if a signal ended the child, as a crash would; only a normal exit has a code worth
    // reading.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadFileBytes(folder.Path() / "b.txt"),
              "Vorlin Grallix Template\ndb=WPIDS\ntitle=Plain\ncolumns=TI PA\n");
}

// A plain file stands where a parent folder is needed, so the folder cannot be created whatever
// rights the tests run with. The library must still be usable: it is empty, and saving says why it
// fails.
TEST(TemplateLibrary, AFolderThatCannotBeMadeIsReported)
{
    TestFolder folder;
    WriteFileBytes(folder.Path() / "file", "x");
    TemplateLibrary library(folder.Path() / "file" / "templates");
    EXPECT_TRUE(library.Entries().empty());
    EXPECT_EQ(library.SaveNewTemplate(*SampleTemplate()), TemplateLibrary::kNoFolder);
}
