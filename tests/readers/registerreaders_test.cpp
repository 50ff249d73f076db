#include "readers/registerreaders.h"

#include "readers/programformats.h"
#include "readers/readerregistry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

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
