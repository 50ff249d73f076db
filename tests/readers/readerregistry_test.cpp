/*
 * Pins down how the reader registry composes its filter and description texts and how it picks a
 * reader for a stream. The text tests register table formats without a factory, because no reader
 * is made there. The choice tests register fakes that write their names to a shared log, so the
 * log's content shows which readers were tried and in what order. The last test works on the
 * process-wide registry and destroys it at both ends, since other tests could see what it leaves.
 */
#include "readers/readerregistry.h"

#include "readers/fakereader.h"
#include "readers/programformats.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

ReaderRegistration Entry(const ProgramFormat& e)
{
    return ReaderRegistration{e.description, e.filter, e.name, nullptr, e.flags};
}

// Readers get a pointer to input, so the stream is a member: it outlives any reader that a test
// body holds.
class RegistryTrial : public ::testing::Test {
protected:
    // Registers fakes named A, B, C, D (C not offered) that decline everything.
    void RegisterDecliners()
    {
        for (const char* name : {"A", "B", "C", "D"}) {
            // Flag 0 takes C out of the filter list but not out of the trials.
            registry.Register(FakeRegistration({name, "", false, false}, log,
                                               std::string(name) == "C" ? 0u : 1u));
        }
    }

    std::unique_ptr<Reader> Choose(const std::string& content, int preferredFilter = 0)
    {
        input.str(content);
        // str() replaces the text but keeps the state bits; an end-of-file bit left by an earlier
        // trial would make every read of the new text fail.
        input.clear();
        return registry.CreateReaderForFile(&input, "in.txt", preferredFilter);
    }

    ReaderRegistry registry;
    // Emptied with clear() between cases, never replaced, because the registered fakes write to
    // this very object.
    std::shared_ptr<TrialLog> log = std::make_shared<TrialLog>();
    std::istringstream input;
};

} // namespace

TEST(ReaderRegistry, FilterListsAllFilesFirstThenEveryOfferedFormat)
{
    ReaderRegistry registry;
    for (const auto& format : kProgramFormats)
        registry.Register(Entry(format));
    EXPECT_STREQ(registry.BuildReaderFilter(),
                 "All files (*.*)|*.*|"
                 "RTF Files (*.rtf)|*.rtf|"
                 "STN Files (*.txt;*.trn)|*.txt;*.trn|"
                 "SciFinder tagged (*.txt)|*.txt|"
                 "Questel Files (*.txt;*.trn)|*.txt;*.trn|"
                 "CSV Files (*.txt;*.csv)|*.txt;*.csv|"
                 "Dialog TAG Files (*.ref;*.trn;*.txt)|*.txt;*.trn;*.ref|"
                 "HTML Files (*.htm;*.html)|*.htm;*.html|"
                 "XML Files (*.xml)|*.xml|"
                 "ZIP archives (*.zip)|*.zip|");
    // The text has ten entries but only eight are offered formats: "All files" and the ZIP entry
    // come from the registry itself.
    EXPECT_EQ(registry.OfferedCount(), 8u);
}

TEST(ReaderRegistry, FilterPutsAllFilesLastWithAtMostOneOfferedFormat)
{
    ReaderRegistry registry;
    EXPECT_STREQ(registry.BuildReaderFilter(), "ZIP archives (*.zip)|*.zip|All files (*.*)|*.*|");
    // Two formats are registered after this, yet only one is offered, so "All files" still goes
    // last: the position depends on the offered count, not on Count().
    registry.Register(Entry(kProgramFormats[7])); // not offered
    registry.Register(Entry(kProgramFormats[1]));
    EXPECT_STREQ(registry.BuildReaderFilter(),
                 "STN Files (*.txt;*.trn)|*.txt;*.trn|ZIP archives (*.zip)|*.zip|"
                 "All files (*.*)|*.*|");
}

// The third case skips nothing but the fourth does: format 7 is not offered and leaves no gap or
// extra comma. The comma stands before "and" even with two entries.
TEST(ReaderRegistry, DescriptionsListOfferedFormatsWithAndBeforeTheLast)
{
    const struct {
        std::vector<int> formats;
        const char* expected;
    } cases[] = {
        {{}, ""},
        {{1}, "STN Classic"},
        {{1, 3}, "STN Classic, and Questel Orbit"},
        {{1, 7, 3, 4}, "STN Classic, Questel Orbit, and comma-separated values"},
    };
    for (const auto& c : cases) {
        ReaderRegistry registry;
        for (int i : c.formats)
            registry.Register(Entry(kProgramFormats[i]));
        // The list is appended, so text already in the string must survive, also when no format is
        // offered.
        std::string out = "Tried: ";
        registry.ListReaderDescriptions(out);
        EXPECT_EQ(out, std::string("Tried: ") + c.expected);
    }
}

TEST(ReaderRegistry, KeepsNoRegistrationBeyondTheTwentieth)
{
    ReaderRegistry registry;
    // The same format may be registered repeatedly; each copy takes up a place.
    for (std::size_t i = 0; i < ReaderRegistry::kMaxRegistrations; ++i)
        EXPECT_TRUE(registry.Register(Entry(kProgramFormats[1])));
    EXPECT_FALSE(registry.Register(Entry(kProgramFormats[2])));
    EXPECT_EQ(registry.Count(), ReaderRegistry::kMaxRegistrations);
    EXPECT_EQ(registry.OfferedCount(), ReaderRegistry::kMaxRegistrations);
}

// The preferred filter is a position in the filter list counted from 1, not a registration index.
// With 4, D is tried first, then A, B and C in registration order, and D is not tried a second
// time.
TEST_F(RegistryTrial, PreferredFilterComesFirstThenRegistrationOrder)
{
    RegisterDecliners(); // filter list: 1 All files, 2 A, 3 B, 4 D
    const struct {
        int preferredFilter;
        TrialLog order;
    } cases[] = {
        {0, {"A", "B", "C", "D"}},  // no filter chosen
        {1, {"A", "B", "C", "D"}},  // "All files"
        {2, {"A", "B", "C", "D"}},
        {3, {"B", "A", "C", "D"}},
        {4, {"D", "A", "B", "C"}},  // the unoffered C is not in the list
        {5, {"A", "B", "C", "D"}},  // past the list
        {-1, {"A", "B", "C", "D"}},
    };
    for (const auto& c : cases) {
        // One registry serves all the cases, so a preference that stuck from one choice would show
        // in the next order.
        log->clear();
        EXPECT_EQ(Choose("nothing anyone accepts\n", c.preferredFilter), nullptr);
        EXPECT_EQ(*log, c.order) << "filter " << c.preferredFilter;
    }
}

// With one offered format "All files" moves to the end, so position 1 means B here. B is tried
// before A although A was registered first.
TEST_F(RegistryTrial, SingleOfferedFormatIsTheFirstFilterEntry)
{
    registry.Register(FakeRegistration({"A", "", false, false}, log, 0));
    registry.Register(FakeRegistration({"B", "", false, false}, log));
    EXPECT_EQ(Choose("x\n", 1), nullptr);
    EXPECT_EQ(*log, (TrialLog{"B", "A"}));
}

TEST_F(RegistryTrial, FirstReaderThatAcceptsIsChosenOverARewoundInput)
{
    registry.Register(FakeRegistration({"A", "AAA", false, false}, log));
    registry.Register(FakeRegistration({"B", "BBB", false, false}, log));
    registry.Register(FakeRegistration({"C", "BBB", false, false}, log));
    // A has looked at the stream before B gets it, so B finds its mark only if the input is
    // rewound. C would accept as well, but the log ends at B.
    auto reader = Choose("BBB first line\nsecond\n");
    ASSERT_NE(reader, nullptr);
    EXPECT_STREQ(reader->GetName(), "B");
    EXPECT_EQ(reader->registry, &registry);
    EXPECT_EQ(*log, (TrialLog{"A", "B"}));
    std::string expected;
    EXPECT_FALSE(registry.GetExpectedReader(expected));
}

// SciFinder is tried first, and the comment it meets names csv, which matches the reader CSV
// without regard to case. From there the registration order no longer counts.
TEST_F(RegistryTrial, CommentNamingAnotherReaderHandsTheFileToItAlone)
{
    registry.Register(FakeRegistration({"SciFinder", "", true, false}, log));
    registry.Register(FakeRegistration({"Other", "<!--", false, false}, log));
    registry.Register(FakeRegistration({"CSV", "", true, false}, log));
    auto reader = Choose("<!-- VORLIN FORMAT=csv SYSTEM=STN -->\n1,2\n");
    ASSERT_NE(reader, nullptr);
    EXPECT_STREQ(reader->GetName(), "CSV");
    EXPECT_EQ(reader->registry, &registry);
    EXPECT_STREQ(reader->Get(Reader::kSystem), "STN");
    EXPECT_EQ(*log, (TrialLog{"SciFinder", "CSV"})); // "Other" would accept, but is not tried
}

// The last flag makes a fake decline even a comment that names it. Once a comment has named a
// reader the trial ends, so "Other" never gets the file, and the expected name is returned as the
// comment spells it: "scifinder", not "SciFinder".
TEST_F(RegistryTrial, NamedReaderThatDeclinesEndsTheTrialWithNoReader)
{
    const struct {
        const char* content;
        TrialLog order;
        const char* expected;
    } cases[] = {
        // the named reader declines as well
        {"<!-- VORLIN FORMAT=CSV -->\n", {"SciFinder", "CSV"}, "CSV"},
        // the comment names the reader that declined it
        {"<!-- VORLIN FORMAT=scifinder -->\n", {"SciFinder"}, "scifinder"},
        // the comment names a format nobody registered
        {"<!-- VORLIN FORMAT=Unknown -->\n", {"SciFinder"}, "Unknown"},
    };
    registry.Register(FakeRegistration({"SciFinder", "", true, true}, log));
    registry.Register(FakeRegistration({"Other", "<!--", false, false}, log));
    registry.Register(FakeRegistration({"CSV", "", true, true}, log));
    for (const auto& c : cases) {
        log->clear();
        EXPECT_EQ(Choose(c.content), nullptr) << c.content;
        EXPECT_EQ(*log, c.order) << c.content;
        std::string expected;
        EXPECT_TRUE(registry.GetExpectedReader(expected));
        EXPECT_EQ(expected, c.expected);
    }
}

TEST_F(RegistryTrial, ExpectedReaderIsClearedAtTheNextChoice)
{
    registry.Register(FakeRegistration({"SciFinder", "", true, true}, log));
    registry.Register(FakeRegistration({"Plain", "plain", false, false}, log));
    EXPECT_EQ(Choose("<!-- VORLIN FORMAT=Gone -->\n"), nullptr);
    ASSERT_NE(Choose("plain text\n"), nullptr);
    // The preset value shows that the call empties its argument even when it returns false.
    std::string expected = "stale";
    EXPECT_FALSE(registry.GetExpectedReader(expected));
    EXPECT_EQ(expected, "");
}

TEST_F(RegistryTrial, FactoryGivingNoReaderIsSkipped)
{
    registry.Register(ReaderRegistration{"none", "None|*.x|", "None",
                                         [](std::istream*, const char*) {
                                             return std::unique_ptr<Reader>();
                                         },
                                         1});
    // There is nothing to call here, so the registry has to check the factory before using it, and
    // also check what the factory returned, as the entry above needs.
    registry.Register(ReaderRegistration{"no factory", "Nil|*.y|", "Nil", nullptr, 1});
    registry.Register(FakeRegistration({"B", "x", false, false}, log));
    auto reader = Choose("x\n");
    ASSERT_NE(reader, nullptr);
    EXPECT_STREQ(reader->GetName(), "B");
}

// Finding a reader by name involves no recognition: B declines any content but is still returned,
// and no stream is needed. An unknown or null name gives no reader.
TEST_F(RegistryTrial, ReaderByNameIgnoresCaseAndLeavesTheRegistryUnset)
{
    RegisterDecliners();
    auto reader = registry.CreateReaderByName("b", nullptr, nullptr);
    ASSERT_NE(reader, nullptr);
    EXPECT_STREQ(reader->GetName(), "B");
    EXPECT_EQ(reader->registry, nullptr);
    EXPECT_EQ(registry.CreateReaderByName("E", nullptr, nullptr), nullptr);
    EXPECT_EQ(registry.CreateReaderByName(nullptr, nullptr, nullptr), nullptr);
}

TEST(ReaderRegistry, ProcessWideRegistryIsMadeOnFirstUseAndDestroyed)
{
    // Starts from a known state, whatever ran earlier in this process.
    ReaderRegistry::DestroyInstance();
    EXPECT_EQ(ReaderRegistry::Instance().Count(), 0u);
    EXPECT_TRUE(RegisterReader("d", "F|*.f|", "F", nullptr, 1));
    EXPECT_EQ(ReaderRegistry::Instance().Count(), 1u);
    ReaderRegistry::DestroyInstance();
    // Asking again after the destruction makes a new, empty registry instead of reaching the old
    // one.
    EXPECT_EQ(ReaderRegistry::Instance().Count(), 0u);
}
