#include "app/recordview/sectionmarkers.h"

#include "app/richtext/richtextcontrol.h"

#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

TEST(SectionMarkers, KnownMarkersBecomeAnchorCharacters)
{
    struct Case {
        const char* rtf;
        const char* marked;
    };
    const Case cases[] = {
        // The space after the marker's last control word is its delimiter, not text.
        {"{\\v<phs>\\v0 Phase}", "{\\u57344?Phase}"},
        {"{\\v<drh>\\v0\\b Label}", "{\\u57349?\\b Label}"},
        {"\\v<scr>\\v0\\v<rvw>\\v0 x", "\\u57347?\\u57348?x"},
        // Not markers: a section the toolbar does not know, an escaped backslash in the text,
        // a cut-off marker, another control word.
        {"\\v<abs>\\v0 Abstract", "\\v<abs>\\v0 Abstract"},
        {"C:\\\\v<phs>\\\\v0 typed", "C:\\\\v<phs>\\\\v0 typed"},
        {"\\v<phs>\\v", "\\v<phs>\\v"},
        {"\\v<phs>\\v01", "\\v<phs>\\v01"},
        {"\\vertalc", "\\vertalc"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MarkSectionAnchors(c.rtf), c.marked) << c.rtf;
}

// The control shows the record without the markers, and each section's place is where its
// first text begins.
TEST(SectionMarkers, PlacesPointAtTheSectionsTextAndTheAnchorsAreGone)
{
    const char* rtf = "{\\rtf1\\ansi{\\fonttbl{\\f5 Arial;}}\\f5\\fs20 Zelvorin\\par\\par"
                      "\\v<phs>\\v0\\b Highest Phase\\b0 : Phase II\\par"
                      "\\v<com>\\v0\\b Originator\\b0 : Rossi Pharma SpA\\par"
                      "\\v<drh>\\v0\\b Development History\\b0\\par 2001 first filing\\par}";
    RichTextControl control;
    control.SetTerBuffer(MarkSectionAnchors(rtf));
    const std::map<std::string, int> places = TakeSectionAnchors(*control.document());
    const QString text = control.toPlainText();
    for (QChar c : text)
        EXPECT_FALSE(c.unicode() >= 0xE000 && c.unicode() < 0xE010) << text.toStdString();
    ASSERT_EQ(places.size(), 3u);
    const auto textAt = [&](const char* code, int length) {
        QTextCursor cursor(control.document());
        cursor.setPosition(places.at(code));
        cursor.setPosition(places.at(code) + length, QTextCursor::KeepAnchor);
        return cursor.selectedText().toStdString();
    };
    EXPECT_EQ(textAt("phs", 13), "Highest Phase");
    EXPECT_EQ(textAt("com", 10), "Originator");
    EXPECT_EQ(textAt("drh", 19), "Development History");
    EXPECT_EQ(places.count("scr"), 0u);
}

} // namespace
