#include "readers/registerreaders.h"

#include "readers/programformats.h"
#include "readers/readerregistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

// Every format is registered with its own texts, in the order in which the registry must try
// them; a format not built yet is missing, but the others keep their order.
TEST(RegisterReaders, RegistersTheFormatsInTheirOrderWithTheirTexts)
{
    ReaderRegistry registry;
    RegisterReaders(registry);
    const std::size_t count = std::size(kProgramFormats);
    std::size_t next = 0; // the first table entry the next registration may match
    for (std::size_t i = 0; i < registry.Count(); ++i) {
        const ReaderRegistration& registration = registry.At(i);
        while (next < count && registration.name != kProgramFormats[next].name)
            ++next;
        ASSERT_LT(next, count) << registration.name << " out of order or unknown";
        const ProgramFormat& format = kProgramFormats[next];
        EXPECT_EQ(registration.description, format.description);
        EXPECT_EQ(registration.filter, format.filter);
        EXPECT_EQ(registration.flags, format.flags) << registration.name;
        EXPECT_TRUE(registration.factory) << registration.name;
        ++next;
    }
}

// The export formats are there: the Import dialog's filter offers SciFinder, CSV and HTML
// tables in their places, while the CA CD-ROM reader is tried without being offered.
TEST(RegisterReaders, ImportFilterListsTheExportFormats)
{
    ReaderRegistry registry;
    RegisterReaders(registry);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < registry.Count(); ++i)
        names.push_back(registry.At(i).name);
    for (const char* name : {"SciFinder", "CSV", "HTMLTable", "Tagged"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;

    const std::string filter = registry.BuildReaderFilter();
    EXPECT_TRUE(filter.starts_with(ReaderRegistry::kAllFilesFilter));
    std::size_t previous = 0;
    for (const char* part : {"RTF Files (*.rtf)|", "STN Files (*.txt;*.trn)|",
                             "SciFinder tagged (*.txt)|*.txt|", "Questel Files (*.txt;*.trn)|",
                             "CSV Files (*.txt;*.csv)|*.txt;*.csv|", "Dialog TAG Files",
                             "HTML Files (*.htm;*.html)|*.htm|"}) {
        const std::size_t at = filter.find(part);
        ASSERT_NE(at, std::string::npos) << part;
        EXPECT_GT(at, previous) << part;
        previous = at;
    }
    EXPECT_EQ(filter.find("Tagged Files"), std::string::npos);
}
