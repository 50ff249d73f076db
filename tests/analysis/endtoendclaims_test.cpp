// IFI CLAIMS records end to end, one transcript per host (STN tag form, Questel-Orbit dash
// layout, Dialog TAG format) through the import road with the definitions that come with the
// program, compared field by field; and nothing of an answer is lost on the way.
#include "endtoendrun.h"
#include "nothinglost.h"

#include <gtest/gtest.h>

namespace {

using endtoend::Fixture;
using endtoend::Import;
using endtoend::Record;

void ExpectNothingLost(const char* fixture, const endtoend::Outcome& outcome,
                       const endtoend::Dropped& dropped)
{
    const auto lost = endtoend::UnexpectedLosses(Fixture(fixture), outcome, dropped);
    EXPECT_TRUE(lost.empty()) << fixture << ":\n" << ::testing::PrintToString(lost);
}

// The publication with its PCT line, the application with its PCT line after it, a related
// application, priorities (one with a parenthesised note), the expiration date, claims as
// paragraphs, the three blocks of indexing terms, cited patents in columns with their counts
// and the cited literature one citation per line.
TEST(EndToEndClaims, StnIfipat)
{
    const char* fixture = "endtoend/claims/stn_ifipat.txt";
    const auto outcome = Import(Fixture(fixture));
    const char* copyright = "COPYRIGHT 2004 IFI on STN";
    endtoend::ExpectCleanImport(
        outcome, "STN",
        {
            Record{"IFIPAT", 0, "3456789", "1991-03-19", copyright, "L3 1 OF 2",
                   {
                       "AN|0|3456789",
                       "TI|0|DAMPED HINGE ASSEMBLY WITH VISCOUS RETURN",
                       "IN|0|Roe Jane\nDoe John",
                       "PAX|0|12345",
                       "PA|0|Hinge Works Inc\nRoe Jane",
                       "PDATE|0|1991-03-19",
                       "PCT|0|WO 9001234 19900315\nWO 1989-US01234 19890301",
                       "USPN|0|US 5000000",
                       "PI|0|US 5000000\t \t1991-03-19",
                       "PNUM|0|US 5000000",
                       "ADATE|0|1989-09-25",
                       "ANUM|0|US 1989-412345",
                       "RLI|0|US 1987-12345\t1987-01-01\tCONTINUATION IN PART ABANDONED",
                       "PRD|0|1987-12-15",
                       "PRAI|0|US 1988-123456\t19880101\nUS 1987-654321 (CIP)\t19871215",
                       "XPD|0|2008-03-19",
                       "DT|0|Utility",
                       "FS|0|MECHANICAL",
                       "CLMN|0|2",
                       "NCL|0|016082000",
                       "IC|0|E05F003-00",
                       "AB|0|A hinge has a leaf and a viscous damper that slows the return of the "
                       "leaf.",
                       "CLM|1|P:1. A hinge comprising a leaf and a damper, the damper being "
                       "viscous.P:2. The hinge of claim 1, made of steel.",
                       "GTERM|0|Damper\nHinge\nLeaf",
                       "FTERM|0|Viscous Damping",
                       "CTERM|0|Steel",
                       "NREP|0|2",
                       "NREPU|0|1",
                       "REP|0|US 4000000\tA\t19770101\tSmith 016/082\nGB 1000000\tA\t19650101\tJones",
                       "REN|0|Smith, J., Hinges of the world, Hinge Journal, 12, 1980.\nRoe, J., "
                       "Dampers, Damper Review, 3, 1985.",
                   }},
            Record{"IFIPAT", 0, "3456790", "1991-03-19", copyright, "L3 2 OF 2",
                   {
                       "AN|0|3456790",
                       "TI|0|DOOR STOP",
                       "PA|0|Stopco",
                       "PDATE|0|1991-03-19",
                       "USPN|0|US 5000001",
                       "PI|0|US 5000001\t \t1991-03-19",
                       "PNUM|0|US 5000001",
                       "ADATE|0|1990-01-02",
                       "ANUM|0|US 1990-100200",
                       "DT|0|Utility",
                   }},
        });
    // The accession line's file names, the term blocks' headings; the expiration date's
    // month name becomes its number.
    ExpectNothingLost(fixture, outcome,
                      {{},
                       {"IFIPAT;IFIUDB;IFICDB", "IFIPAT;IFIUDB", "General Terms:",
                        "Fragment Terms:", "Compound Terms:", " Mar "},
                       {}});
}

// A publication printed with its kind code between number and date: the date is found, the
// kind goes to its column of PI.
TEST(EndToEndClaims, StnIfipatPublicationWithKindCode)
{
    const char* fixture = "endtoend/claims/stn_ifipat_kinds.txt";
    const auto outcome = Import(Fixture(fixture));
    endtoend::ExpectCleanImport(
        outcome, "STN",
        {
            Record{"IFIPAT", 0, "4123456", "2000-12-19", "COPYRIGHT 2004 IFI on STN", "L4 1 OF 1",
                   {
                       "AN|0|4123456",
                       "TI|0|SPRING HINGE WITH A LOCKING PIN",
                       "PAX|0|12345",
                       "PA|0|Hinge Works Inc",
                       "PDATE|0|2000-12-19",
                       "USPN|0|US 6123456",
                       "PI|0|US 6123456\tB1\t2000-12-19",
                       "PNUM|0|US 6123456",
                       "ADATE|0|1999-07-15",
                       "ANUM|0|US 1999-345678",
                       "DT|0|Utility",
                       "FS|0|MECHANICAL",
                   }},
        });
    ExpectNothingLost(fixture, outcome, {{}, {"IFIPAT;IFIUDB;IFICDB"}, {}});
}

// The publication and application with Questel's bracketed numbers, a related application as
// a further value of the application, inventors with addresses (their short form INS),
// classes as class lists, the claim count, the abstract's and the claims' paragraphs (the
// first claim also as ECLM), and the citations: cited patents first, then the literature.
TEST(EndToEndClaims, QuestelClaims)
{
    const char* fixture = "endtoend/claims/questel_claims.txt";
    const auto outcome = Import(Fixture(fixture));
    endtoend::ExpectCleanImport(
        outcome, "Questel",
        {
            Record{"CLAIMS", 0, "3456789", "1991-03-19", "", "1/1",
                   {
                       "AN|0|3456789",
                       "TI|0|DAMPED HINGE ASSEMBLY WITH VISCOUS RETURN",
                       "INS|0|ROE JANE (US)\nDOE JOHN (US)",
                       "IN|0|ROE JANE/123 MAIN ST, COLUMBUS OH (US)\nDOE JOHN/45 ELM RD, DAYTON OH (US)",
                       "PA|0|HINGE WORKS INC",
                       "PNUM|0|US 5000000",
                       "USPN|0|US 5000000",
                       "PI|0|US 5000000\tA\t19910319",
                       "PDATE|0|1991-03-19",
                       "ANUM|0|US 1989-412345",
                       "ADATE|0|1989-09-25",
                       "RLI|0|US 1987-12345\t19870101\tCONTINUATION IN PART OF ABANDONED",
                       "PRD|0|1988-01-01",
                       "PRAI|0|US 1988-123456\t19880101",
                       "IC|3|-",
                       "NCL|3|-",
                       "CLMN|0|2",
                       "AB|1|P:A hinge has a leaf and a viscous damper that slows the return ofP:the "
                       "leaf.P:The damper is filled with silicone oil.",
                       "CLM|1|P:1. A hinge comprising a leaf and a damper, the damper being "
                       "viscous.P:2. The hinge of claim 1, made of steel.",
                       "ECLM|0|1. A hinge comprising a leaf and a damper, the damper being viscous.",
                       "REP|0|US 4000000\tA\t016/082\t \nGB 1000000\tA\t \tJONES",
                       "REN|0|SMITH J, HINGES OF THE WORLD, HINGE JOURNAL 12, 1980",
                       "NREP|0|2",
                       "NREPU|0|1",
                   }},
        });
    // The count field's captions; the drawing count ("NDRW=4"), which no step reads; the
    // application's, the priority's and the related application's own numbers, of which their
    // bracketed normalised forms are kept.
    ExpectNothingLost(fixture, outcome,
                      {{}, {"NCLM="}, {"NDRW", "4", "87012345", "89412345", "88123456"}});
}

// Dialog's labelled sub-fields: the B versions of title, assignee and abstract, the
// publication lines with and without a kind, the PCT number, dates and application gathered
// into one PCT item after the assignee, the expiration date, the document type's details,
// the class lists and the indexing terms; a record with a probable assignee only.
TEST(EndToEndClaims, DialogClaims)
{
    const char* fixture = "endtoend/claims/dialog_claims.txt";
    const auto outcome = Import(Fixture(fixture));
    const char* copyright = "(c) 2004 IFI/CLAIMS(R). All rts. reserv.";
    endtoend::ExpectCleanImport(
        outcome, "DialogTAG",
        {
            Record{"340", 0, "3456789", "1991-03-19", copyright, "2/5/1",
                   {
                       "AN|0|3456789",
                       "TI|0|DAMPED HINGE ASSEMBLY WITH VISCOUS RETURN",
                       "IN|0|Roe, Jane\nDoe, John",
                       "PAX|0|12345",
                       "PNUM|0|US 5000000\nUS 6000000",
                       "USPN|0|US 5000000\nUS 6000000",
                       "PDATE|0|1991-03-19\n1999-12-07",
                       "ANUM|0|US 89412345",
                       "ADATE|0|1989-09-25",
                       "PI|0|US 5000000\t\t1991-03-19\nUS 6000000\tB2\t1999-12-07",
                       "PRD|0|1988-01-01",
                       "PRAI|0|US 1988123456\t19880101",
                       "XPD|0|2008-03-19",
                       "DT|0|Utility",
                       "ACT|0|Expired, Fee",
                       "IC|3|-",
                       "NCL|3|-",
                       "GTER|0|Damper\nHinge",
                       "FTER|0|Viscous",
                       "AB|0|(B1) A hinge has a leaf and a viscous damper.",
                       "PA|0|HINGE WORKS INC",
                       "PCT|0|WO 9001234 19900315\nWO 1989US01234 19890301\n    19900702 PCT 371 date",
                   }},
            Record{"340", 0, "3456790", "1991-03-19", copyright, "2/5/2",
                   {
                       "AN|0|3456790",
                       "TI|0|DOOR STOP",
                       "PNUM|0|US 5000001",
                       "USPN|0|US 5000001",
                       "PDATE|0|1991-03-19",
                       "ANUM|0|US 90100200",
                       "ADATE|0|1990-01-02",
                       "PI|0|US 5000001\t\t1991-03-19",
                       "PA|0|Stopco (Probable)",
                   }},
        });
    // The sub-field labels, which say what a field holds; the A versions, of which the B
    // version is kept.
    ExpectNothingLost(fixture, outcome,
                      {{},
                       {"<CODE>", "<SECTION 371>", "<CALCULATED EXPIR.>", "<STATUS>", "<ORIG>",
                        "<GENERAL>", "<FRAGMENT>", "<PROBABLE ASSIGNEE>", "<PCT>", "<DT>"},
                       {}});
}

// The class lists of the Questel and Dialog records hold the main class first.
TEST(EndToEndClaims, ClassListsHoldMainClassFirst)
{
    const auto outcome = Import(Fixture("endtoend/claims/dialog_claims.txt"));
    ASSERT_FALSE(outcome.recordTexts.empty());
    EXPECT_NE(outcome.recordTexts[0].find("IC|3|-\nMain\tE05F-003/00\nSecondary\tE05F-005/02\n"),
              std::string::npos)
        << outcome.recordTexts[0];
    const auto questel = Import(Fixture("endtoend/claims/questel_claims.txt"));
    ASSERT_FALSE(questel.recordTexts.empty());
    EXPECT_NE(questel.recordTexts[0].find("IC|3|-\nMain\tE05F-003/00; E05F-005/02\n"),
              std::string::npos)
        << questel.recordTexts[0];
}

} // namespace
