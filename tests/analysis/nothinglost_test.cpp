// Nothing of an answer is lost: for every transcript fixture of the end-to-end tests, every
// word of every answer line is found in the analysed record (see nothinglost.h).
#include "nothinglost.h"

#include <gtest/gtest.h>

namespace {

struct TranscriptCase {
    const char* fixture;
    // What the definitions drop on purpose; their comments say why.
    endtoend::Dropped dropped;
};

const TranscriptCase kTranscripts[] = {
    {"stn/wpids.txt", {}},
    {"stn/caplus_tagform.txt", {}},
    {"stn/medline_labelform.txt", {}},
    {"stn/uspatfull.txt", {}},
    {"stn/marker.txt", {}},
    {"stn/cafamily.txt", {}},
    {"stn/kermit.txt", {}},
    {"endtoend/stn_caplus_patenttable.txt", {}},
    {"endtoend/stn_medline_tagform.txt", {}},
    {"endtoend/usfull/stn_uspatfull.txt", {}},
    {"endtoend/stn_caplus_structure.rtf", {}},
    {"rtf/stn_caplus.rtf", {}},
    {"dwpi/stn_wpids_family.txt", {}},
    {"dwpi/questel_wpil_family.txt", {}},
    {"dwpi/dialog_wpi_family.txt", {}},
    {"questel/dwpi.txt", {}},
    {"rtf/questel_dwpi.rtf", {}},
    {"dialog/tagged_indented.txt", {}},
    {"dialog/double_bar.txt", {}},
    {"dialog/images.txt", {}},
    {"endtoend/dialog_medline.rtf", {}},
    {"endtoend/usfull/dialog_usfull.txt", {}},
    {"rtf/dialog_images.rtf", {}},
};

TEST(NothingLost, EveryWordOfEveryAnswerReachesTheAnalysedRecord)
{
    for (const TranscriptCase& c : kTranscripts) {
        const auto path = endtoend::Fixture(c.fixture);
        const endtoend::Outcome outcome = endtoend::Import(path);
        ASSERT_FALSE(outcome.records.empty()) << c.fixture;
        const std::vector<std::string> lost = endtoend::LostWords(path, outcome, c.dropped);
        EXPECT_TRUE(lost.empty()) << c.fixture << ":\n" << ::testing::PrintToString(lost);
    }
}

} // namespace
