#include "readers/registerreaders.h"

#include "readers/readerregistry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

// Every format is registered with its own texts, in the order in which the registry must try
// them; a format not built yet is missing, but the others keep their order.
TEST(RegisterReaders, RegistersTheFormatsInTheirOrderWithTheirTexts)
{
    const struct {
        const char* description;
        const char* filter;
        const char* name;
        unsigned flags;
    } formats[] = {
        {"Rich Text Format (RTF) Files", "RTF Files (*.rtf)|*.rtf|", "RTF", 1},
        {"STN Classic", "STN Files (*.txt;*.trn)|*.txt;*.trn|", "STN", 1},
        {"SciFinder tagged export", "SciFinder tagged (*.txt)|*.txt|", "SciFinder", 1},
        {"Questel Orbit", "Questel Files (*.txt;*.trn)|*.txt;*.trn|", "Questel", 1},
        {"comma-separated values", "CSV Files (*.txt;*.csv)|*.txt;*.csv|", "CSV", 1},
        {"Dialog TAG", "Dialog TAG Files (*.ref;*.trn;*.txt)|*.txt;*.trn;*.ref|", "Dialog", 1},
        {"IDdb exports", "HTML Files (*.htm;*.html)|*.htm|", "HTMLTable", 1},
        {"CA CD-ROM", "Tagged Files (*.txt)|*.txt|", "Tagged", 0},
        {"XML data", "XML Files (*.xml)|*.xml|", "XML", 1},
    };
    ReaderRegistry registry;
    RegisterReaders(registry);
    std::size_t next = 0; // the first table entry the next registration may match
    for (std::size_t i = 0; i < registry.Count(); ++i) {
        const ReaderRegistration& registration = registry.At(i);
        while (next < std::size(formats) && registration.name != formats[next].name)
            ++next;
        ASSERT_LT(next, std::size(formats)) << registration.name << " out of order or unknown";
        EXPECT_EQ(registration.description, formats[next].description);
        EXPECT_EQ(registration.filter, formats[next].filter);
        EXPECT_EQ(registration.flags, formats[next].flags) << registration.name;
        EXPECT_TRUE(registration.factory) << registration.name;
        ++next;
    }
}
