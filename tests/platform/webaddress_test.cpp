/*
 * Checks which addresses count as web addresses, first with a table for IsWebAddress and then
 * through HeadlessUi, whose OpenWebAddress refuses a file address and records the web address it
 * accepts.
 */
#include "platform/headlessui.h"
#include "platform/uiservices.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct AddressCase {
    const char* url;
    bool web;
};

TEST(WebAddress, OnlyHttpAndHttpsAddressesWithAHostCount)
{
    const AddressCase cases[] = {
        {"http://example.org/record?id=1", true},
        {"https://example.org", true},
        {"HTTPS://EXAMPLE.ORG/A", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org/x", false},
        {"/usr/bin/xterm", false},
        {"http://", false},
        {"https:///etc/passwd", false},
        {"http://example.org/a b", false},
        {"http://example.org/\n--flag", false},
        {"", false},
        {" https://example.org", false},
    };
    for (const AddressCase& c : cases)
        EXPECT_EQ(IsWebAddress(c.url), c.web) << c.url;
}

TEST(WebAddress, HeadlessServicesTakeOnlyWebAddresses)
{
    HeadlessUi ui;
    EXPECT_FALSE(ui.OpenWebAddress("file:///home/user/secret"));
    EXPECT_TRUE(ui.OpenWebAddress("https://example.org/page"));
    // The refused address must leave no trace in the list.
    ASSERT_EQ(ui.OpenedWebAddresses().size(), 1u);
    EXPECT_EQ(ui.OpenedWebAddresses()[0], "https://example.org/page");
}

} // namespace
