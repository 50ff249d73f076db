/*
 * Checks that a style sheet's description is read from a comment at the very start of its file,
 * and that a folder of such files becomes the entries of a style box. Entry 0 stands for no style
 * sheet, so the styles start at entry 1 and a name that is not found selects 0.
 */
#include "export/html/htmlstyle.h"

#include "testfolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(HtmlStyle, DescriptionComesFromTheFirstLine)
{
    TestFolder folder;
    // Blanks before the description go but trailing ones stay, the keyword also matches in upper
    // case, and a comment that is never closed runs to the end of the text.
    struct Case {
        const char* file;
        const char* content;
        const char* description;
    } cases[] = {
        {"blue.css", "/*Description:   Blue tables */\r\nTD { color: blue }\r\n", "Blue tables "},
        {"upper.css", "/*DESCRIPTION: Shouting*/\n", "Shouting"},
        {"plain.css", "TD { color: red }\n/*Description: too late */\n", ""},
        {"open.css", "/*Description: never closed", "never closed"},
    };
    for (const Case& c : cases) {
        WriteFileBytes(folder.Path() / c.file, c.content);
        HTMLStyle style(folder.Path() / c.file);
        EXPECT_EQ(style.GetDescription(), c.description) << c.file;
    }
    EXPECT_EQ(HTMLStyle(folder.Path() / "missing.css").GetDescription(), "");
    EXPECT_EQ(HTMLStyle(folder.Path() / "blue.css").GetName(), "blue");
}

TEST(HtmlStyle, StyleBoxListsTheFolderAndSelectsTheStoredName)
{
    TestFolder folder;
    HTMLStyleList empty(folder.Path());
    EXPECT_EQ(empty.StyleBoxEntries(), std::vector<std::string>{kNoStyleSheetEntry});

    WriteFileBytes(folder.Path() / "blue.css", "/*Description: Blue tables */\n");
    WriteFileBytes(folder.Path() / "grey.css", "TD {}\n");
    // A folder whose name ends in .css must not become an entry.
    std::filesystem::create_directory(folder.Path() / "sub.css");
    HTMLStyleList list(folder.Path());
    EXPECT_EQ(list.StyleBoxEntries(),
              (std::vector<std::string>{kNoStyleSheetEntry, "blue - Blue tables ", "grey"}));
    EXPECT_EQ(list.StyleBoxSelection("GREY"), 2);
    EXPECT_EQ(list.StyleBoxSelection("gone"), 0);
    EXPECT_EQ(list.StyleOfEntry(0), nullptr);
    ASSERT_NE(list.StyleOfEntry(1), nullptr);
    EXPECT_EQ(list.StyleOfEntry(1)->GetName(), "blue");
}

TEST(HtmlStyle, TheShippedStyleSheetsDescribeThemselves)
{
    HTMLStyleList shipped(std::filesystem::path(GX_RESOURCES_DIR) / "css");
    // Without this check a wrong folder would leave the loop below nothing to test, and it would
    // pass.
    ASSERT_GE(shipped.Styles().size(), 2u);
    for (const auto& style : shipped.Styles())
        EXPECT_FALSE(style->GetDescription().empty()) << style->GetName();
}
