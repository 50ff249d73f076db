/*
 * Builds a two-tag database with its layout and a matching record, has RtfRecordWriter turn the
 * record into RTF in a string stream, and loads that string into a RichTextControl. The control's
 * plain text and character formats are then checked, so a mismatch between what the writer emits
 * and what the control understands shows up here. The tags have to be in the table before the
 * layout looks them up.
 */
#include "app/richtext/richtextcontrol.h"

#include "export/recordtext/rtfrecordwriter.h"
#include "records/definitions/dbinformation.h"
#include "records/definitions/recorddescitem.h"
#include "records/definitions/recorddescription.h"
#include "records/definitions/tagtable.h"
#include "records/document/tagdoc.h"
#include "records/document/tagitem.h"

#include <QTextBlock>
#include <QTextFragment>

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

namespace {

// A record as the program's own record writer writes it, shown by the control.
TEST(RecordRtf, TheRecordWritersTextIsShown)
{
    DBInformation database;
    for (const auto& [tag, name] : {std::pair{"TI", "Title"}, std::pair{"AB", "Abstract"}}) {
        auto entry = std::make_unique<TagEntry>();
        entry->tag = tag;
        entry->name = name;
        database.GetTagTable()->AddEntry(std::move(entry));
    }
    RecordDescription* layout = database.AddRecordDescription();
    for (const char* tag : {"TI", "AB"}) {
        auto item = std::make_unique<RecordDescItem>();
        item->kind = RecordDescItem::kNormal;
        item->tagName = tag;
        item->tagEntry = database.GetTagTable()->FindByTag(tag);
        layout->AddItem(std::move(item));
    }
    TagDoc record;
    record.AddItem(std::make_unique<TagItem>("TI", "Rotary pump"));
    // The byte E9 is e-acute in Latin-1; the check below expects the same letter from its UTF-8
    // bytes C3 A9, so the accent has to survive both writing and reading.
    record.AddItem(std::make_unique<TagItem>("AB", "A pump with H2O and caf\xe9."));
    std::ostringstream out;
    RtfRecordWriter writer(nullptr);
    writer.BeginDocument(out);
    ASSERT_EQ(writer.WriteRecord(out, record, database, false, 0), 1);
    writer.EndDocument(out);

    RichTextControl control;
    control.SetTerBuffer(out.str());
    const QString text = control.toPlainText();
    EXPECT_TRUE(text.contains("Rotary pump")) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8("A pump with H2O and caf\xc3\xa9."))) << text.toStdString();
    EXPECT_FALSE(text.contains("\\")) << text.toStdString(); // no control word shows as text
    // Starts false, so a label that doesn't appear fails like one that isn't bold; with several
    // matching runs the last one decides.
    bool boldLabel = false;
    for (QTextBlock block = control.document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().text().contains("Abstract"))
                boldLabel = it.fragment().charFormat().fontWeight() == QFont::Bold;
    EXPECT_TRUE(boldLabel);
}

} // namespace
