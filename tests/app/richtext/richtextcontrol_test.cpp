/*
 * Loads a short record into a RichTextControl and runs search, deselection, line lookup and reload
 * on that one instance, each step starting from the state the last one left.
 */
#include "app/richtext/richtextcontrol.h"

#include <QTextCursor>

#include <gtest/gtest.h>

#include <string>

namespace {

// The outermost group is left open; the test appends the closing brace.
const std::string kRecord = "{\\rtf1\\ansi\\pard {\\b Title:} {\\i Widget} plain\\par "
                            "\\pard After the record\\par ";

TEST(RichTextControl, ShowsReadOnlyAndSearches)
{
    RichTextControl control;
    control.SetTerBuffer(kRecord + "}");
    EXPECT_TRUE(control.isReadOnly());
    int position = -1;
    int length = 0;
    ASSERT_TRUE(control.TerSearchReplace("Widget", 0, position, length));
    EXPECT_EQ(length, 6);
    EXPECT_EQ(control.textCursor().selectedText(), "Widget");
    // Starting one past the only match must find nothing.
    EXPECT_FALSE(control.TerSearchReplace("Widget", position + 1, position, length));
    control.DeselectTerText();
    EXPECT_FALSE(control.textCursor().hasSelection());
    EXPECT_TRUE(control.TerGotoLine("After"));
    EXPECT_GT(control.GetTerCursorPos(), 0);
    EXPECT_FALSE(control.TerGotoLine("absent"));
    control.SetTerBuffer("{\\rtf1 other}");
    EXPECT_EQ(control.toPlainText(), "other");
}

} // namespace
