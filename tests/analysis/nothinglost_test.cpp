// Nothing of an answer is lost: for every transcript fixture of the end-to-end tests, every
// word of every answer line is found in the analysed record (see nothinglost.h), apart from
// the captions the definitions drop on purpose (their comments say which) and the words
// whose fields still await their fix.
#include "nothinglost.h"

#include <gtest/gtest.h>

namespace {

struct TranscriptCase {
    const char* fixture;
    endtoend::Dropped dropped;
};

// DWPI: the update week after the accession number and the hosts' captions.
const std::vector<std::string> kDwpiCaptions = {
    "[27]", "[67]", "[73]", "[12]", "ICM", "ICS", "UPB", "DW", "DSR:", "Regional:", "National:",
    "FD:", "AP:", "Processing image"};
// Dialog's mark "B" of the basic patent in the family table's last cell: the basic patent
// comes first instead.
const char* const kDialogBasicMark = "_B";
// CAplus: the patent table's column titles and the IPC's main and secondary captions.
const std::vector<std::string> kCaTableTitles = {"PATENT NO.", "KIND", "APPLICATION NO.",
                                                 "DATE", "ICM", "ICS"};
// US full text: the claim count's and the exemplary claim's captions, the main and secondary
// captions of the classes, Dialog's sub-field labels.
const std::vector<std::string> kUsCaptions = {
    "Number of Claims:", "Exemplary Claim:", "<Assignee Code>", "<Number of Claims>",
    "<Exemplary Claim>", "<MA revised>", "<MA>", "<MP>", "<XR>", "<Edition> 7", "NCLM:", "NCLS:",
    "ICM", "ICS"};
// Dialog's sub-field labels and the captions its format 9 prints inside a value.
const std::vector<std::string> kDialogCaptions = {
    "<XRPX>",      "<MAIN>",     "<EPI>",      "<BASIC>",     "(Regional):",
    "(National):", "Document type:", "Languages:", "Descriptors:", "_B"};
// Dialog's image references: the markup around the picture's name, and a drive before it,
// which is not followed (the picture is looked for beside the transcript).
const std::vector<std::string> kImageMarkup = {"{INSERT IMAGE", "<img src=", "alt=\"drawing\"",
                                               "alt=\"x\"", "Processing image", "C:\\"};

const TranscriptCase kTranscripts[] = {
    {"stn/hosts/dup_bib_continued.txt", {{}, kDwpiCaptions, {}}},
    {"stn/hosts/all_kwic.txt", {{}, kUsCaptions, {}}},
    {"stn/wpids.txt", {{}, kDwpiCaptions, {}}},
    {"stn/caplus_tagform.txt", {}},
    {"stn/medline_labelform.txt", {}},
    {"stn/uspatfull.txt", {{}, kUsCaptions, {}}},
    {"stn/marker.txt", {}},
    {"stn/cafamily.txt", {}},
    {"endtoend/stn_rapra_patent.txt", {}},
    {"stn/kermit.txt", {}},
    {"endtoend/stn_caplus_patenttable.txt", {{}, kCaTableTitles, {}}},
    {"endtoend/stn_medline_tagform.txt", {}},
    {"endtoend/stn_caplus_markedrow.txt", {{}, kCaTableTitles, {}}},
    {"endtoend/usfull/stn_uspatfull_wrapped.txt", {}},
    {"endtoend/usfull/stn_uspatfull_margin.txt", {}},
    {"endtoend/usfull/stn_uspatfull.txt", {{}, kUsCaptions, {}}},
    {"endtoend/usfull/stn_uspatfull_appkind.txt", {}},
    // The column titles and rulers of the label form's one-line tables.
    {"endtoend/usfull/stn_uspatfull_ibibtables.txt",
     // The provisional application's "P", which the number's normal form leaves out (its
     // series code "(60)" still tells it).
     {{}, {"NUMBER", "KIND", "DATE"}, {"P"}}},
    {"endtoend/stn_caplus_structure.rtf", {}},
    {"rtf/stn_caplus.rtf", {}},
    {"rtf/stn_caplus_leading.rtf", {}},
    {"dwpi/stn_wpids_family.txt", {{}, kDwpiCaptions, {}}},
    {"dwpi/stn_wpids_overflow.txt", {{}, kDwpiCaptions, {}}},
    {"dwpi/questel_wpil_family.txt", {{}, kDwpiCaptions, {}}},
    {"dwpi/questel_wpil_words.txt", {{}, kDwpiCaptions, {}}},
    {"dwpi/stn_wpids_abstracts.txt", {{}, kDwpiCaptions, {}}},
    {"dwpi/dialog_wpi_states.txt",
     {{},
      {"<NO. PATENTS> 002", "<PRIORITY>", "(Regional):", "<NATIONAL>", "<REGIONAL>",
       kDialogBasicMark},
      {}}},
    {"dwpi/dialog_wpi_patents.txt",
     {{}, {"<NO. PATENTS> 003", "<PRIORITY>", kDialogBasicMark}, {}}},
    // The alternative title is the title of a record without one: beside the title it is left
    // out.
    {"dwpi/dialog_wpi_family.txt",
     {{},
      {"<ALT> Panel clamp", "<NO. PATENTS>", "<PRIORITY>", "(Regional):", "(National):",
       kDialogBasicMark},
      {}}},
    // Dialog's abstract, class and state sub-field labels.
    {"dwpi/dialog_wpi_abstract.txt",
     {{},
      {"<NO. PATENTS>", "<PRIORITY>", "<BASIC>", "<EQUIVALENT>", "<MAIN>", "<OTHER>", "<EPI>",
       "<REGIONAL>", "<NATIONAL>", kDialogBasicMark},
      {}}},
    {"questel/dwpi.txt", {{}, kDwpiCaptions, {}}},
    // JAPIO's and PCTFULL's IPC captions.
    {"endtoend/jppct/stn_japio.txt", {{}, {"ICM", "ICS"}, {}}},
    {"stn/japio_tabs.txt", {}},
    // REGISTRY's mark of the CA index name and the captions over the name groups.
    {"endtoend/registry/stn_registry.txt",
     {{}, {"(CA INDEX NAME)", "OTHER CA INDEX NAMES:", "OTHER NAMES:"}, {}}},
    {"endtoend/jppct/stn_pctfull.txt", {{}, {"ICM", "ICS"}, {}}},
    {"endtoend/jppct/stn_pctfull_preamble.txt", {}},
    {"rtf/questel_dwpi.rtf", {{}, kDwpiCaptions, {}}},
    {"dialog/tagged_indented.txt", {}},
    {"dialog/double_bar.txt", {}},
    {"dialog/session_dwpi_medline.txt", {{}, kDialogCaptions, {}}},
    // A picture that cannot be named (a network path, no name, an address) is kept in the
    // note of its loss.
    {"dialog/images.txt", {{}, kImageMarkup, {}}},
    {"rtf/dialog_images.rtf", {{}, kImageMarkup, {}}},
    {"endtoend/dialog_medline.rtf", {}},
    {"endtoend/dialog_medline_pmid.txt", {{}, kDialogCaptions, {}}},
    {"endtoend/usfull/dialog_usfull.txt", {{}, kUsCaptions, {}}},
};

TEST(NothingLost, EveryWordOfEveryAnswerReachesTheAnalysedRecord)
{
    for (const TranscriptCase& c : kTranscripts) {
        const auto path = endtoend::Fixture(c.fixture);
        const endtoend::Outcome outcome = endtoend::Import(path);
        ASSERT_FALSE(outcome.records.empty()) << c.fixture;
        const std::vector<std::string> lost =
            endtoend::UnexpectedLosses(path, outcome, c.dropped);
        EXPECT_TRUE(lost.empty()) << c.fixture << ":\n" << ::testing::PrintToString(lost);
    }
}

// The check finds a field that a definition drops: the US definition without its claim
// rule loses the claims' words.
TEST(NothingLost, AFieldNoRuleNamesIsFound)
{
    const auto path = endtoend::Fixture("stn/hosts/all_kwic.txt");
    endtoend::Outcome outcome = endtoend::Import(path);
    ASSERT_EQ(outcome.records.size(), 3u);
    auto& items = outcome.records[2].items;
    std::erase_if(items, [](const std::string& item) { return item.starts_with("CM|"); });
    outcome.recordTexts[2].clear();
    for (const std::string& item : items)
        outcome.recordTexts[2] += item + "\n";
    const std::vector<std::string> lost = endtoend::LostWords(path, outcome, {{}, kUsCaptions, {}});
    EXPECT_FALSE(lost.empty());
    for (const std::string& line : lost)
        EXPECT_NE(line.find("L5 1 OF 1: "), std::string::npos) << line;
}

} // namespace
