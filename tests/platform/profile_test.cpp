/*
 * Checks reading, listing, changing and deleting settings in INI files through functions modelled
 * on the Windows profile calls. Most tests put a small file into a TestFolder, call the functions
 * with its full path and compare either the returned text and count or the exact bytes left in the
 * file. The byte comparisons matter: a write must keep comments, spacing, line ends and unrelated
 * sections. The later tests cover refused writes, replacement of the file as a whole, links, bare
 * file names, damaged content and devices.
 */
#include "platform/profile.h"

#include "scopedenv.h"
#include "testfolder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// The order is part of the test: the first "Twice" must win, and "Later" stands in a second
// section of the same name that reading must not reach. The integer test uses this text too, so a
// change here affects both.
const char* const kSample =
    "; settings of the test\n"
    "top=before any section\n"
    "[Preferences]\n"
    "TemplateDir=/srv/templates\n"
    "  Padded  =   spaced value   \n"
    "Quoted=\"  in quotes  \"\n"
    "Single='x'\n"
    "Unmatched=\"open\n"
    "Empty=\n"
    "Equation=a=b\n"
    "Comment=value ; stays\n"
    "Number=12abc\n"
    "Negative= -7\n"
    "NotNumber=abc\n"
    "Twice=first\n"
    "Twice=second\n"
    "no equals sign here\n"
    "\n"
    "[ Debug ]\n"
    "DebugBreak=1\n"
    "[preferences]\n"
    "Later=in a second section of the same name\n";

// Here size is the buffer size passed to the call and includes the closing NUL. A null def means
// that no default is given. The length of expected is also the count the call must return.
struct ReadCase {
    const char* section;
    const char* key;
    const char* def;
    int size;
    std::string expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ReadCase. Failures then show section and key in place of raw bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.section << "/" << c.key; }

class ProfileRead : public testing::TestWithParam<ReadCase> {};

TEST_P(ProfileRead, GivesValueOrDefaultAndItsCount)
{
    TestFolder folder;
    for (const char* eol : {"\n", "\r\n"}) {
        // For CR LF a CR goes in front of each LF. In "a\nb" the LF is found at 1 and moves to 2,
        // so the search goes on at 3; a smaller step would find the same LF again without end.
        std::string text = kSample;
        if (std::string_view(eol) == "\r\n")
            for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 2)
                text.insert(at, "\r");
        const std::string path = folder.Write("sample.ini", text);
        const ReadCase& c = GetParam();
        // The buffer has one byte more than the call is told about. That last 'Z' must survive,
        // and the filling also exposes a missing NUL at the end of the text.
        std::vector<char> buffer(static_cast<std::size_t>(c.size) + 1, 'Z');
        const int count = GetPrivateProfileString(c.section, c.key, c.def, buffer.data(), c.size, path);
        EXPECT_EQ(std::string(buffer.data()), c.expected) << "line end " << (eol[0] == '\r' ? "CR LF" : "LF");
        // The count leaves out the NUL: a buffer of 5 gives "/srv" and 4, a buffer of 1 gives
        // empty text and 0.
        EXPECT_EQ(count, static_cast<int>(c.expected.size()));
        EXPECT_EQ(buffer[static_cast<std::size_t>(c.size)], 'Z') << "wrote past the buffer";
    }
}

// Names match without regard to case. A pair of quotes is removed and protects the blanks inside
// it, while an unmatched quote stays part of the value. A default loses its trailing blanks and is
// cut like a value: "fallback" in 4 bytes gives "fal".
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileRead,
    testing::Values(
        ReadCase {"Preferences", "TemplateDir", "def", 100, "/srv/templates"},
        ReadCase {"PREFERENCES", "templatedir", "def", 100, "/srv/templates"},
        ReadCase {"Debug", "DebugBreak", nullptr, 100, "1"}, // blanks inside the brackets
        ReadCase {"Preferences", "Padded", nullptr, 100, "spaced value"},
        ReadCase {"Preferences", "Quoted", nullptr, 100, "  in quotes  "},
        ReadCase {"Preferences", "Single", nullptr, 100, "x"},
        ReadCase {"Preferences", "Unmatched", nullptr, 100, "\"open"},
        ReadCase {"Preferences", "Empty", "def", 100, ""}, // present but empty: not the default
        ReadCase {"Preferences", "Equation", nullptr, 100, "a=b"},
        ReadCase {"Preferences", "Comment", nullptr, 100, "value ; stays"},
        ReadCase {"Preferences", "Twice", nullptr, 100, "first"},
        ReadCase {"Preferences", "Later", "only the first section counts", 100,
                  "only the first section counts"},
        ReadCase {"", "top", nullptr, 100, "before any section"},
        ReadCase {"Preferences", "Missing", "fallback", 100, "fallback"},
        ReadCase {"Preferences", "Missing", "trailing   ", 100, "trailing"},
        ReadCase {"Preferences", "Missing", nullptr, 100, ""},
        ReadCase {"Nowhere", "TemplateDir", "def", 100, "def"},
        ReadCase {"Preferences", "TemplateDir", nullptr, 5, "/srv"}, // cut to size - 1
        ReadCase {"Preferences", "Missing", "fallback", 4, "fal"},
        ReadCase {"Preferences", "TemplateDir", nullptr, 1, ""}));

TEST(Profile, MissingFileGivesDefaults)
{
    TestFolder folder;
    const std::string path = folder.File("absent.ini");
    char buffer[16];
    EXPECT_EQ(GetPrivateProfileString("A", "B", "default", buffer, sizeof buffer, path), 7);
    EXPECT_STREQ(buffer, "default");
    EXPECT_EQ(GetPrivateProfileInt("A", "B", 42, path), 42);
    EXPECT_FALSE(ReadProfileValue("A", "B", path).has_value());
    EXPECT_FALSE(std::filesystem::exists(path)) << "reading must not create the file";
}

TEST(Profile, IntegerValues)
{
    TestFolder folder;
    const std::string path = folder.Write("sample.ini", kSample);
    // Leading digits count, so "12abc" is 12, and text without a number is 0, not the default. An
    // empty value does give the default 99 here, although the string call treats it as present.
    const struct {
        const char* key;
        int expected;
    } cases[] = {{"Number", 12}, {"Negative", -7}, {"NotNumber", 0}, {"Empty", 99},
                 {"Missing", 99}, {"Quoted", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(GetPrivateProfileInt("preferences", c.key, 99, path), c.expected) << c.key;
    EXPECT_EQ(GetPrivateProfileInt("Debug", "DebugBreak", 0, path), 1);
}

TEST(Profile, ListsSectionAndKeyNames)
{
    TestFolder folder;
    const std::string path = folder.Write("list.ini", "[One]\na=1\nbb=2\n[Two]\n");
    char buffer[64];
    int count = GetPrivateProfileString(nullptr, nullptr, nullptr, buffer, sizeof buffer, path);
    // Each name brings its own NUL, so "One" and "Two" count as 8, and one more NUL closes the
    // list. The comparison therefore takes count + 1 characters, and the explicit length 9 keeps
    // the literal from ending at its first NUL.
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(count) + 1), std::string("One\0Two\0\0", 9));
    count = GetPrivateProfileString("one", nullptr, nullptr, buffer, sizeof buffer, path);
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(count) + 1), std::string("a\0bb\0\0", 6));
    // A list that does not fit ends with two NULs and counts size - 2.
    count = GetPrivateProfileString("One", nullptr, nullptr, buffer, 5, path);
    // "a" and "bb" with their NULs and the closing one need 6 bytes. With 5, "bb" is cut to "b"
    // and the last two bytes are NULs, which leaves a count of 3.
    EXPECT_EQ(count, 3);
    EXPECT_EQ(std::string(buffer, 5), std::string("a\0b\0\0", 5));
}

TEST(Profile, WriteCreatesFileAndSection)
{
    TestFolder folder;
    const std::string path = folder.File("new.ini");
    ASSERT_TRUE(WritePrivateProfileString("PatentLinks", "Enable", "1", path));
    ASSERT_TRUE(WritePrivateProfileString("PatentLinks", "LinkTo", "2", path));
    ASSERT_TRUE(WritePrivateProfileString("Other", "Key", "v", path));
    // The second key joins the section that is already there, and a new section is set off from
    // the one before it by an empty line.
    EXPECT_EQ(folder.Read("new.ini"), "[PatentLinks]\nEnable=1\nLinkTo=2\n\n[Other]\nKey=v\n");
    EXPECT_EQ(GetPrivateProfileInt("patentlinks", "linkto", 0, path), 2);
}

TEST(Profile, WriteReplacesValueAndKeepsTheRest)
{
    TestFolder folder;
    const std::string path = folder.Write("edit.ini",
                                          "; note\r\n[prefs]\r\n  Key = old\r\nOther=x\r\n\r\n[Next]\r\nA=1\r\n");
    ASSERT_TRUE(WritePrivateProfileString("PREFS", "key", "new", path));
    ASSERT_TRUE(WritePrivateProfileString("Prefs", "Added", "y", path));
    // The replaced line keeps its indent, the spelling of its key and the blanks around the equals
    // sign. The added key goes after the last setting of its section, before the empty line, and
    // takes over the CR LF ends.
    EXPECT_EQ(folder.Read("edit.ini"),
              "; note\r\n[prefs]\r\n  Key = new\r\nOther=x\r\nAdded=y\r\n\r\n[Next]\r\nA=1\r\n");
}

TEST(Profile, DeletesKeyAndSection)
{
    TestFolder folder;
    const std::string path = folder.Write("del.ini", "[A]\nk=1\nK=2\nm=3\n[B]\nx=1\n[C]\ny=2\n");
    ASSERT_TRUE(WritePrivateProfileString("a", "k", nullptr, path));
    // "k" and "K" are the same key. If the first line alone were removed, the value 2 of the
    // second would come to light.
    EXPECT_FALSE(ReadProfileValue("A", "k", path).has_value()) << "no duplicate may resurface";
    // A null key removes the section with its heading and all its settings.
    ASSERT_TRUE(WritePrivateProfileString("b", nullptr, nullptr, path));
    EXPECT_EQ(folder.Read("del.ini"), "[A]\nm=3\n[C]\ny=2\n");
    // Deleting what is not there counts as success, and for an absent file it must not create one.
    ASSERT_TRUE(WritePrivateProfileString("Absent", "k", nullptr, path));
    ASSERT_TRUE(WritePrivateProfileString("A", nullptr, nullptr, folder.File("none.ini")));
    EXPECT_FALSE(std::filesystem::exists(folder.File("none.ini")));
}

TEST(Profile, BooleansAreOneAndZero)
{
    TestFolder folder;
    const std::string path = folder.File("bool.ini");
    ASSERT_TRUE(WriteProfileBool("Debug", "On", true, path));
    ASSERT_TRUE(WriteProfileBool("Debug", "Off", false, path));
    EXPECT_EQ(folder.Read("bool.ini"), "[Debug]\nOn=1\nOff=0\n");
    // The defaults are the opposite of the stored values, so a call that merely returned its
    // default would be noticed.
    EXPECT_TRUE(GetProfileBool("Debug", "On", false, path));
    EXPECT_FALSE(GetProfileBool("Debug", "Off", true, path));
    EXPECT_TRUE(GetProfileBool("Debug", "Missing", true, path));
    // A number other than 1 also reads as true, as with 2 here.
    folder.Write("bool.ini", "[Debug]\nTwo=2\n");
    EXPECT_TRUE(GetProfileBool("Debug", "Two", false, path));
}

TEST(Profile, RefusesWritesThatWouldNotReadBack)
{
    TestFolder folder;
    const std::string original = "[A]\nk=1\n";
    const std::string path = folder.Write("safe.ini", original);
    // Written as they are, these would be read back as something else: the line break would start
    // a section "Evil", "k=j" would become key "k" with the value "j=1", and "[k" would look like
    // a heading.
    EXPECT_FALSE(WritePrivateProfileString("A", "k", "1\n[Evil]\nx=1", path));
    EXPECT_FALSE(WritePrivateProfileString("A\n", "k", "1", path));
    EXPECT_FALSE(WritePrivateProfileString("A", "k=j", "1", path));
    EXPECT_FALSE(WritePrivateProfileString("A", "[k", "1", path));
    EXPECT_FALSE(WritePrivateProfileString(nullptr, "k", "1", path));
    // Refused writes must leave the file as it was, byte for byte.
    EXPECT_EQ(folder.Read("safe.ini"), original);
}

TEST(Profile, FailedWriteLeavesNoTrace)
{
    TestFolder folder;
    EXPECT_FALSE(WritePrivateProfileString("A", "k", "1", folder.File("missing/folder.ini")));
    // A folder given as the file is not readable as one and must not be replaced.
    std::filesystem::create_directory(folder.Path() / "dir.ini");
    EXPECT_FALSE(WritePrivateProfileString("A", "k", "1", folder.File("dir.ini")));
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "dir.ini"));
}

TEST(Profile, WriteReplacesTheFileWhole)
{
    TestFolder folder;
    const std::string path = folder.Write("whole.ini", "[A]\nk=1\n");
    // 0640 is an unusual mode for a newly created file, so finding it afterwards shows that it was
    // carried over from the old one.
    std::filesystem::permissions(path, std::filesystem::perms(0640));
    ASSERT_TRUE(WritePrivateProfileString("A", "k", "2", path));
    // The folder is listed to show that no helper file stays behind after the write.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string> {"whole.ini"}) << "nothing left beside it";
    EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(0640));
}

TEST(Profile, WriteThroughSymbolicLinkKeepsTheLink)
{
    TestFolder folder;
    const std::string real = folder.Write("real.ini", "[A]\nk=1\n");
    // The target is relative and is resolved from the folder of the link, not from the working
    // directory.
    std::filesystem::create_symlink("real.ini", folder.Path() / "link.ini");
    ASSERT_TRUE(WritePrivateProfileString("A", "k", "2", folder.File("link.ini")));
    // Renaming a new file over the link's name would turn the link into a plain file and leave
    // real.ini with the old value.
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path() / "link.ini"));
    EXPECT_EQ(folder.Read("real.ini"), "[A]\nk=2\n");
}

TEST(Profile, BareNameResolvesToUserConfigFolder)
{
    TestFolder folder;
    ScopedEnv config("XDG_CONFIG_HOME", folder.Path().string());
    const std::string expected = (folder.Path() / "grallix" / "GXPATENT.INI").string();
    EXPECT_EQ(ResolveProfilePath("GXPATENT.INI"), expected);
    // A slash anywhere in the name makes it a path that is used unchanged; a bare name goes to the
    // settings folder.
    EXPECT_EQ(ResolveProfilePath("./GXPATENT.INI"), "./GXPATENT.INI");
    EXPECT_EQ(ResolveProfilePath("/etc/x.ini"), "/etc/x.ini");
    ASSERT_TRUE(WritePrivateProfileString("S", "K", "V", "GXPATENT.INI"));
    EXPECT_EQ(folder.Read("grallix/GXPATENT.INI"), "[S]\nK=V\n");
    EXPECT_EQ(ReadProfileValue("s", "k", "GXPATENT.INI").value_or(""), "V");
}

TEST(Profile, HostileBytesNeverCrash)
{
    TestFolder folder;
    // A huge line, NUL bytes inside a value, a lone header bracket and random bytes.
    std::string text = "[A]\nhuge=" + std::string(8 << 20, 'x') + "\nnul=ab";
    // The NUL is added as a character because a string literal added with += would end at it.
    text += '\0';
    text += "cd\n[\n]\n=\n[B\nk=v\n";
    // The fixed seed gives the same 4096 bytes on each run.
    std::mt19937 random(7);
    for (int i = 0; i < 4096; ++i)
        text += static_cast<char>(random());
    const std::string path = folder.Write("hostile.ini", text);

    EXPECT_EQ(ReadProfileValue("A", "huge", path).value_or("").size(), std::size_t {8 << 20});
    char buffer[32];
    // The value in the file goes on after the NUL with "cd", but the caller's text and the count
    // end at it.
    EXPECT_EQ(GetPrivateProfileString("A", "nul", nullptr, buffer, sizeof buffer, path), 2);
    EXPECT_STREQ(buffer, "ab");
    // The value of 8,388,608 characters is cut to the 32-byte buffer: 31 characters and the NUL.
    EXPECT_EQ(GetPrivateProfileString("A", "huge", nullptr, buffer, sizeof buffer, path), 31);
    // The section names depend on the random bytes, so no result is compared; the call just has to
    // return.
    GetPrivateProfileString(nullptr, nullptr, nullptr, buffer, sizeof buffer, path);
    EXPECT_TRUE(WritePrivateProfileString("A", "added", "1", path));
    EXPECT_EQ(GetPrivateProfileInt("A", "added", 0, path), 1);
    // The write goes through the whole damaged file, and the long value must come out of it uncut.
    EXPECT_EQ(ReadProfileValue("A", "huge", path).value_or("").size(), std::size_t {8 << 20});
}

TEST(Profile, DeviceAsPathIsNotRead)
{
    char buffer[8];
    // /dev/zero never ends, so reading it to the end would not return. The default "d" with its
    // count of 1 shows that it was treated as having no value.
    EXPECT_EQ(GetPrivateProfileString("A", "k", "d", buffer, sizeof buffer, "/dev/zero"), 1);
    EXPECT_FALSE(WritePrivateProfileString("A", "k", "1", "/dev/null"));
}

} // namespace
