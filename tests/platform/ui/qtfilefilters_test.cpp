// The program's file-dialog filters as Qt's name filters.
#include "platform/ui/qtfilefilters.h"

#include <gtest/gtest.h>

TEST(QtNameFilters, AllFilesShowsFilesWithoutExtension)
{
    // Each filter is a run of label|patterns| pairs. The expected name takes the patterns after
    // the bar, parted by spaces, in place of those in the label: "HTML (*.HTM)|*.htm|" gives "HTML
    // (*.htm)". *.* turns into *, which also matches names without a dot.
    const struct {
        const char* filter;
        QStringList expected;
    } cases[] = {
        {"All files (*.*)|*.*|", {"All files (*)"}},
        {"HTML Files (*.htm;*.html)|*.htm;*.html|XML Files (*.xml)|*.xml|",
         {"HTML Files (*.htm *.html)", "XML Files (*.xml)"}},
        {"HTML (*.HTM)|*.htm|All files (*.*)|*.*|", {"HTML (*.htm)", "All files (*)"}},
        {"ZIP archives (*.zip)|*.zip|", {"ZIP archives (*.zip)"}},
        {"Dialog TAG Files (*.ref;*.trn;*.txt)|*.txt;*.trn;*.ref|",
         {"Dialog TAG Files (*.txt *.trn *.ref)"}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QtNameFilters(c.filter), c.expected) << c.filter;
}
