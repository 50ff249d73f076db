/*
 * Checks how the patent link settings are stored in an INI file and how they steer the full text
 * address. The fixture installs an application whose INI path lies in its own folder, and the
 * tests then write that file directly or through the setters and read it back through the free
 * functions. The last test runs without the fixture, to cover the case where no application
 * exists.
 */
#include "records/patents/fulltextlink.h"
#include "records/patents/patentlinks.h"

#include "platform/gxapp.h"

#include "testfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

// A fresh application whose INI file lies in a folder of its own.
class PatentLinksSettings : public testing::Test {
protected:
    void SetUp() override
    {
        ini_ = folder_.File("test.ini");
        app_ = std::make_unique<gxApp>(folder_.Path().string(), ini_);
        // The settings functions take no application argument, so the tests depend on this object
        // being the current instance.
        ASSERT_EQ(gxApp::Instance(), app_.get());
    }

    // No instance may outlive a test, since the test without an application asserts that there is
    // none.
    void TearDown() override { app_.reset(); }

    void WriteIni(const std::string& text) const { WriteFileBytes(ini_, text); }
    std::string IniText() const { return ReadFileBytes(ini_); }

    TestFolder folder_;
    std::string ini_;
    std::unique_ptr<gxApp> app_;
};

TEST_F(PatentLinksSettings, MissingFileGivesTheDefaults)
{
    EXPECT_TRUE(ReadPatentLinksEnable());
    EXPECT_TRUE(IsLinkToMicroPatent());
    EXPECT_EQ(MicroPatentBase(), kDefaultMicroPatentBase);
    EXPECT_EQ(DelphionBase(), kDefaultDelphionBase);
    // Reading defaults must not create the file.
    EXPECT_FALSE(fs::exists(ini_));
}

TEST_F(PatentLinksSettings, EnableRoundTripsAsOneAndZero)
{
    ASSERT_TRUE(WritePatentLinksEnable(false));
    EXPECT_NE(IniText().find("[PatentLinks]"), std::string::npos);
    EXPECT_NE(IniText().find("Enable=0"), std::string::npos);
    EXPECT_FALSE(ReadPatentLinksEnable());
    ASSERT_TRUE(WritePatentLinksEnable(true));
    EXPECT_NE(IniText().find("Enable=1"), std::string::npos);
    EXPECT_TRUE(ReadPatentLinksEnable());
}

TEST_F(PatentLinksSettings, LinkToRoundTrips)
{
    ASSERT_TRUE(SetLinkToDelphion());
    EXPECT_NE(IniText().find("LinkTo=DELPHION"), std::string::npos);
    EXPECT_FALSE(IsLinkToMicroPatent());
    ASSERT_TRUE(SetLinkToMicroPatent());
    EXPECT_NE(IniText().find("LinkTo=MICROPAT"), std::string::npos);
    // The second write has to replace the value in place; a leftover DELPHION would mean that a
    // second entry had been added.
    EXPECT_EQ(IniText().find("DELPHION"), std::string::npos);
    EXPECT_TRUE(IsLinkToMicroPatent());
}

TEST_F(PatentLinksSettings, StoredValuesAreReadAsTheProgramWritesThem)
{
    struct Case {
        const char* ini;
        bool enable;
        bool microPatent;
    };
    // Section and key names ignore case, but the value must be exactly MICROPAT, so "micropat" and
    // a longer text starting with it both select the other service. Enable is read as a number: 2
    // and -1 are true, "no" counts as zero. An empty LinkTo is not the same as a missing one,
    // because only the missing one falls back to MicroPatent. Spaces and carriage returns around a
    // value are dropped.
    const Case cases[] = {
        {"[patentlinks]\nenable=0\nlinkto=MICROPAT\n", false, true},
        {"[PatentLinks]\nEnable=2\nLinkTo=micropat\n", true, false},
        {"[PatentLinks]\nEnable=no\nLinkTo=\n", false, false},
        {"[PatentLinks]\nEnable=-1\nLinkTo=MICROPAT and more text than thirty-two\n", true, false},
        {"[PatentLinks]\r\nEnable = 0 \r\nLinkTo = MICROPAT \r\n", false, true},
        {"[Other]\nEnable=0\nLinkTo=DELPHION\n", true, true},
    };
    for (const Case& c : cases) {
        WriteIni(c.ini);
        EXPECT_EQ(ReadPatentLinksEnable(), c.enable) << c.ini;
        EXPECT_EQ(IsLinkToMicroPatent(), c.microPatent) << c.ini;
    }
}

TEST_F(PatentLinksSettings, ServiceHostsComeFromTheSettings)
{
    struct Case {
        const char* value;
        const char* base; // null: the built-in address
    };
    const Case cases[] = {
        {"mp.example.org", "http://mp.example.org"},
        {"https://mp.example.org:8443/", "https://mp.example.org:8443"},
        {"http://10.0.0.1", "http://10.0.0.1"},
        {"", nullptr},
        {"mp.example.org/other/path", nullptr},
        {"mp.example.org\"><script>alert(1)</script>", nullptr},
        {"javascript:alert(1)", nullptr},
        {"ftp://mp.example.org", nullptr},
        {"http://", nullptr},
        {"http://.example", nullptr},
        {"http://mp.example.org:", nullptr},
        {"http://mp.example.org:123456", nullptr},
        {"http://user@mp.example.org", nullptr},
        {"http://mp.example.org?x=1", nullptr},
    };
    for (const Case& c : cases) {
        // Both keys get the same value, so one row also shows that each service falls back to its
        // own default.
        WriteIni(std::string("[PatentLinks]\nMicroPatentHost=") + c.value +
                 "\nDelphionHost=" + c.value + "\n");
        EXPECT_EQ(MicroPatentBase(), c.base ? c.base : kDefaultMicroPatentBase) << c.value;
        EXPECT_EQ(DelphionBase(), c.base ? c.base : kDefaultDelphionBase) << c.value;
    }
}

TEST_F(PatentLinksSettings, FullTextLinkFollowsTheSettingUnlessTheServiceIsNamed)
{
    PatentNumberParts parts;
    ASSERT_TRUE(ParsePatentNumber("US 5123456 B1", parts));
    const std::string mp = std::string(kDefaultMicroPatentBase) +
                           "/cgi-bin/patlink.pl?patnum=US5123456B1";
    const std::string delphion = "https://dp.example/details?pn=US05123456__";
    // Only the Delphion host is changed, so the expected addresses show which service was chosen
    // and that MicroPatent still uses its default.
    WriteIni("[PatentLinks]\nLinkTo=DELPHION\nDelphionHost=https://dp.example\n");

    std::string url;
    ASSERT_TRUE(BuildFullTextLink(url, parts, nullptr));
    EXPECT_EQ(url, delphion);
    // An unknown service name is treated like null, and the stored setting decides.
    ASSERT_TRUE(BuildFullTextLink(url, parts, "OTHER"));
    EXPECT_EQ(url, delphion);
    ASSERT_TRUE(BuildFullTextLink(url, parts, "MICROPAT"));
    EXPECT_EQ(url, mp);

    // This must change LinkTo alone: the DELPHION request further down still expects the host
    // written above.
    ASSERT_TRUE(SetLinkToMicroPatent());
    ASSERT_TRUE(BuildFullTextLink(url, parts, nullptr));
    EXPECT_EQ(url, mp);
    ASSERT_TRUE(BuildFullTextLink(url, parts, "micropat")); // not a service name: the setting
    EXPECT_EQ(url, mp);
    ASSERT_TRUE(BuildFullTextLink(url, parts, "DELPHION"));
    EXPECT_EQ(url, delphion);

    // The parts are reused for a country that neither service covers, and the address left from
    // the previous call must be cleared.
    ASSERT_TRUE(ParsePatentNumber("JP 2001123456 A", parts));
    EXPECT_FALSE(BuildFullTextLink(url, parts, nullptr));
    EXPECT_TRUE(url.empty());
}

TEST_F(PatentLinksSettings, WritesReportAFileThatCannotBeWritten)
{
    const fs::path blocked = folder_ / "blocked";
    fs::create_directory(blocked);
    app_->SetIniPath((blocked / "sub" / "test.ini").string()); // a folder that does not exist
    EXPECT_FALSE(WritePatentLinksEnable(false));
    EXPECT_FALSE(SetLinkToDelphion());
    // The failed attempt to store false leaves no trace, so the default of true is still read.
    EXPECT_TRUE(ReadPatentLinksEnable());
}

TEST(PatentLinksWithoutApplication, ReadsGiveDefaultsAndWritesFail)
{
    // This is a plain TEST, so no fixture has created an application. Reads then have to answer
    // with defaults, and writes must report failure because there is no INI path to use.
    ASSERT_EQ(gxApp::Instance(), nullptr);
    EXPECT_TRUE(ReadPatentLinksEnable());
    EXPECT_TRUE(IsLinkToMicroPatent());
    EXPECT_EQ(DelphionBase(), kDefaultDelphionBase);
    EXPECT_FALSE(WritePatentLinksEnable(true));
    EXPECT_FALSE(SetLinkToMicroPatent());
    EXPECT_FALSE(SetLinkToDelphion());
}

} // namespace
