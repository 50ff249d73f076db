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

namespace {

// The readers this build holds, each known by its header: a reader that is built must be
// registered, so that a registration line lost in a merge fails here instead of leaving a
// format silently unreadable. A reader added later joins the table with its header.
struct BuiltReader {
    const char* name;
    bool built;
};

#if __has_include("readers/rtf/rtfhostreader.h")
constexpr bool kRTFBuilt = true;
#else
constexpr bool kRTFBuilt = false;
#endif
#if __has_include("readers/stn/stnreader.h")
constexpr bool kSTNBuilt = true;
#else
constexpr bool kSTNBuilt = false;
#endif
#if __has_include("readers/scifinder/scifinderreader.h")
constexpr bool kSciFinderBuilt = true;
#else
constexpr bool kSciFinderBuilt = false;
#endif
#if __has_include("readers/questel/questelreader.h")
constexpr bool kQuestelBuilt = true;
#else
constexpr bool kQuestelBuilt = false;
#endif
#if __has_include("readers/csv/csvreader.h")
constexpr bool kCSVBuilt = true;
#else
constexpr bool kCSVBuilt = false;
#endif
#if __has_include("readers/dialog/dialogtagreader.h")
constexpr bool kDialogBuilt = true;
#else
constexpr bool kDialogBuilt = false;
#endif
#if __has_include("readers/html/htmltablereader.h")
constexpr bool kHTMLTableBuilt = true;
#else
constexpr bool kHTMLTableBuilt = false;
#endif
#if __has_include("readers/scifinder/taggedreader.h")
constexpr bool kTaggedBuilt = true;
#else
constexpr bool kTaggedBuilt = false;
#endif
#if __has_include("readers/xml/xmlreader.h")
constexpr bool kXMLBuilt = true;
#else
constexpr bool kXMLBuilt = false;
#endif

constexpr BuiltReader kBuiltReaders[] = {
    {"RTF", kRTFBuilt},
    {"STN", kSTNBuilt},
    {"SciFinder", kSciFinderBuilt},
    {"Questel", kQuestelBuilt},
    {"CSV", kCSVBuilt},
    {"Dialog", kDialogBuilt},
    {"HTMLTable", kHTMLTableBuilt},
    {"Tagged", kTaggedBuilt},
    {"XML", kXMLBuilt},
};

} // namespace

TEST(RegisterReaders, EveryBuiltReaderIsRegisteredInItsPlace)
{
    ReaderRegistry registry;
    RegisterReaders(registry);
    std::size_t at = 0; // the registration the next built reader must be
    for (const BuiltReader& reader : kBuiltReaders) {
        if (!reader.built)
            continue;
        ASSERT_LT(at, registry.Count()) << reader.name << " is not registered";
        EXPECT_EQ(registry.At(at).name, std::string(reader.name))
            << "registration " << at << " is not the " << reader.name << " reader";
        ++at;
    }
    // The transcript readers are built in every configuration: the table above cannot pass
    // by finding no header at all.
    EXPECT_GE(at, 4u);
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
                             "HTML Files (*.htm;*.html)|*.htm;*.html|"}) {
        const std::size_t at = filter.find(part);
        ASSERT_NE(at, std::string::npos) << part;
        EXPECT_GT(at, previous) << part;
        previous = at;
    }
    EXPECT_EQ(filter.find("Tagged Files"), std::string::npos);
}
