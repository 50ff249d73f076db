// The patent family files, MicroPatent, JAPIO and PCTFULL in the groups file that comes
// with the program.
#include "records/groups/dbgroup.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The patent family files, MicroPatent, JAPIO and PCTFULL share the patent group's columns
// with the other patent databases.
TEST(FamilyGroups, PatentGroupSharesTheFamilyColumns)
{
    const std::string directory = std::string(GX_RESOURCES_DIR) + "/groups/";
    struct Case {
        const char* database;
        const char* tag;
        const char* column;
    };
    const Case cases[] = {
        {"PLUS", "PNUM", "/PATENT/PNUM"},   {"FAMPAT", "PRD", "/PATENT/PRD"},
        {"FAMPAT", "AP", "/PATENT/AP"},     {"USFU", "AP", "/PATENT/AP"},
        {"PLUS", "PRAI", "/PATENT/PRAI"},   {"MICR", "PI", "/PATENT/PI"},
        {"MPI", "PNUM", "/PATENT/PNUM"},    {"MICR", "PRD", "/PATENT/PRD"},
        {"DWPI", "PNUM", "/PATENT/PNUM"},   {"FAMPAT", "CT", "%FAMPAT/CT"},
        {"JAPIO", "PI", "/PATENT/PI"},      {"JAPIO", "AP", "/PATENT/AP"},
        {"PCTF", "PNUM", "/PATENT/PNUM"},   {"PCTF", "IC", "/PATENT/IC"},
        {"PCTF", "CMTX", "%PCTF/CMTX"},
    };
    for (const Case& c : cases) {
        auto group = DBGroup::LoadForDatabase(directory.c_str(), c.database);
        ASSERT_NE(group, nullptr) << c.database;
        std::string column;
        EXPECT_TRUE(group->MapColumnTag(c.database, c.tag, column)) << c.database;
        EXPECT_EQ(column, c.column) << c.database << " " << c.tag;
    }
}

} // namespace
