// Hostile and random input for the stored records: truncated, corrupt and random streams end
// in XStreamError, never in a crash, a hang or an allocation beyond the input.

#include "records/document/tagdoc.h"

#include "storedbytes.h"
#include "samplerecord.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// True when the bytes read as a record or raised XStreamError; false for anything else.
bool ReadsOrRaisesStreamError(const std::string& bytes)
{
    // Returning true in both accepted outcomes lets the damage tests run without knowing whether a
    // changed byte matters. The last handler is the point of the helper: a std::bad_alloc or
    // std::length_error from an unchecked count would end there and fail the test.
    try {
        LoadPtr<TagDoc>(bytes);
        return true;
    } catch (const XStreamError&) {
        return true;
    } catch (...) {
        return false;
    }
}

// Everything before the item count: two numbers, a null date and four empty texts. Callers add the
// 16-bit count, the items and the end marker, or leave some out to make the record faulty.
StoredBytes DocV6Header()
{
    return StoredBytes().Ptr("TagDoc", 6).U32(0).U16(0).Null().Str("").Str("").Str("").Str("");
}

// A version-6 record holding one item whose body follows the item framing.
StoredBytes DocWithItem(const StoredBytes& itemBody)
{
    // The first End closes the item and the second the record, so the body passed in must not
    // close the item itself.
    return DocV6Header().U16(1).Ptr("TagItem", 3).Append(itemBody).End().End();
}

// Wraps the bytes in a text item tagged "AB". The End here closes the text object; DocWithItem
// adds the two outside it.
StoredBytes DocWithText(const StoredBytes& textBody)
{
    return DocWithItem(
        StoredBytes().U16(1).Str("AB").Ptr("TagItemText", 1).Append(textBody).End());
}

// Announces one paragraph and writes the marker text that introduces a table. The argument goes on
// from there with three words, then the column count and columns, then the row count and rows.
StoredBytes DocWithTable(const StoredBytes& tableAfterMarker)
{
    return DocWithText(StoredBytes().U16(1).U16(2).Str("<TABLE>").Append(tableAfterMarker));
}

// Builds records from a seed, using values the stored form can hold. All draws share one
// generator, so adding, removing or moving a draw changes everything generated after it for the
// same seed. Some calls draw several arguments at once, and C++ leaves their order open, so a seed
// is repeatable within one toolchain but need not give the same record in another.
class RandomRecords {
public:
    explicit RandomRecords(unsigned seed) : gen_(seed) {}

    std::unique_ptr<TagDoc> Record()
    {
        auto doc = std::make_unique<TagDoc>();
        doc->SetAccession(Text().c_str());
        doc->SetURL(Text().c_str());
        doc->SetCopyright(Text().c_str());
        doc->SetRecordNumber(Text().c_str());
        // Covers the whole 16-bit field; values outside it are refused at write.
        doc->SetDatabaseIndex(Int(0, 0xFFFF));
        // The generator yields 32 random bits, so negative reserved values occur as well.
        doc->SetReserved(static_cast<std::int32_t>(gen_()));
        if (Int(0, 1)) {
            auto date = std::make_unique<DateTime>();
            // Days stop at 28 so that the date exists in whichever month is drawn, February
            // included.
            date->SetDate(Int(1, 28), Int(1, 12), Int(1901, 2099));
            if (Int(0, 1))
                date->SetTime(Int(0, 23), Int(0, 59), Int(0, 59));
            doc->SetDate(std::move(date));
        }
        // The count is drawn once, in the initialiser. Counting down avoids a new draw on each
        // pass, which a call in the loop condition would cause.
        for (int i = Int(0, 8); i > 0; --i)
            doc->AddItem(Item());
        return doc;
    }

private:
    // Both ends are included: Int(0, 1) is a coin toss and Int(0, 3) is zero one time in four.
    int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(gen_); }

    // Texts of any bytes, NUL included (TagDoc's header setters stop at a NUL; that is fine).
    std::string Text()
    {
        std::string text(static_cast<std::size_t>(Int(0, 12)), '\0');
        // Draws an int and converts it, because the standard does not allow char as the type of
        // uniform_int_distribution.
        for (char& c : text)
            c = static_cast<char>(Int(0, 255));
        return text;
    }

    std::unique_ptr<TagItem> Item()
    {
        // Passed on through c_str(), so a tag ends at its first NUL and may come out empty.
        const std::string tag = Text();
        // One branch each for strings, texts, integers, class lists and images. The text branch
        // passes a null text one time in four, so that the null pointer form is written too.
        switch (Int(0, 4)) {
        case 0:
            return std::make_unique<TagItem>(tag.c_str(), Text().c_str());
        case 1:
            return std::make_unique<TagItem>(tag.c_str(), Int(0, 3) ? ParaText() : nullptr);
        case 2:
            // The storable range. 65535 is left out because its 16 bits already mean -1, and the
            // writer refuses it. A drawn 0 makes a text item by the constructor's type rule.
            return std::make_unique<TagItem>(tag.c_str(), Int(-1, 0xFFFE));
        case 3: {
            auto list = std::make_unique<TagItemClassList>();
            for (int i = Int(0, 4); i > 0; --i)
                list->Add({Text(), Text()});
            return std::make_unique<TagItem>(tag.c_str(), std::move(list));
        }
        default: {
            // Starts as a string item; SetImage then changes the type. The stored image item
            // carries its tag but not this text.
            auto item = std::make_unique<TagItem>(tag.c_str(), Text().c_str());
            item->SetImage(SampleImage());
            return item;
        }
        }
    }

    std::unique_ptr<TagItemText> ParaText()
    {
        auto text = std::make_unique<TagItemText>();
        // Zero paragraphs is a possible result: a text that is present but empty, as opposed to
        // the null text passed by Item.
        for (int i = Int(0, 6); i > 0; --i) {
            TagItemPara para(Int(0, 255), Int(0, 1) != 0, "");
            para.italic = Int(0, 1) != 0;
            // Keeps kind and content in step: a table paragraph gets a table, an empty one gets
            // nothing, and other kinds get arbitrary text.
            if (para.kind == TagItemPara::kTable)
                para.table = std::make_unique<TextTable>(Table());
            else if (para.kind != TagItemPara::kEmpty)
                para.text = Text();
            text->Paragraphs().push_back(std::move(para));
        }
        return text;
    }

    TextTable Table()
    {
        TextTable table;
        table.tableFlag = Int(0, 1) != 0;
        // Drawn independently of the number of rows, so it may name a row that does not exist;
        // here it is just a 16-bit value to carry over.
        table.ruleRow = Int(0, 0xFFFF);
        for (int i = Int(0, 4); i > 0; --i)
            table.columns.push_back({Int(0, 0xFFFF)});
        for (int r = Int(0, 4); r > 0; --r) {
            TextTableRow& row = table.rows.emplace_back();
            row.header = Int(0, 1) != 0;
            // The cell count is not tied to the column count, so rows may be shorter or longer
            // than the columns suggest.
            for (int c = Int(0, 4); c > 0; --c) {
                // About one cell in four is absent. An absent cell differs from a cell with empty
                // text, which the other branch can also produce.
                if (Int(0, 3) == 0)
                    row.cells.push_back(std::nullopt);
                else
                    row.cells.push_back(TextTableCell{static_cast<std::uint16_t>(Int(0, 255)),
                                                      Int(0, 1) != 0, Int(0, 1) != 0, Text()});
            }
        }
        return table;
    }

    std::mt19937 gen_;
};

} // namespace

TEST(TagDocStream, EveryTruncationRaisesStreamError)
{
    const std::string bytes = StorePtr(SampleRecord().get());
    // Runs from no bytes at all to all but the last one. The longest prefix lacks nothing but the
    // final byte, so even a record with all its values present must be refused.
    for (std::size_t length = 0; length < bytes.size(); ++length)
        EXPECT_THROW(LoadPtr<TagDoc>(bytes.substr(0, length)), XStreamError) << length;
}

// Each input goes wrong at one chosen place. The count cases announce up to 65535 elements, or
// 0xFFFFFFFF in version 1, with hardly any bytes behind them, so the reader has to stop at the
// input's end.
TEST(TagDocStream, CorruptRecordsRaiseStreamError)
{
    struct Case {
        const char* name;
        StoredBytes bytes;
    };
    // To read the table cases, take off three words first, then the column count. The cell count
    // case goes on with no columns, one row, a row word of 0 and then 0xFFFF cells. In the last
    // case a stray zero byte stands where the item's end marker belongs.
    const Case cases[] = {
        {"item count beyond the input", DocV6Header().U16(0xFFFF).End()},
        {"32-bit item count beyond the input", StoredBytes().Ptr("TagDoc", 1).U32(0xFFFFFFFF).End()},
        {"paragraph count beyond the input", DocWithText(StoredBytes().U16(0xFFFF))},
        {"column count beyond the input", DocWithTable(StoredBytes().U16(1).U16(0).U16(0).U16(0xFFFF))},
        {"row count beyond the input", DocWithTable(StoredBytes().U16(1).U16(0).U16(0).U16(0).U16(0xFFFF))},
        {"cell count beyond the input",
         DocWithTable(StoredBytes().U16(1).U16(0).U16(0).U16(0).U16(1).U16(0).U16(0xFFFF))},
        {"cell word without its cell bit",
         DocWithTable(StoredBytes().U16(1).U16(0).U16(0).U16(0).U16(1).U16(0).U16(1).U16(0x0001).Str("x"))},
        {"class list count beyond the input",
         DocWithItem(StoredBytes().U16(3).Str("IC").Ptr("TagItemClassList", 1).U16(0xFFFF).End())},
        {"string length beyond the input", DocWithItem(StoredBytes().U16(0).Str("TI").U16(500))},
        {"unknown item type", DocWithItem(StoredBytes().U16(9).Str("TI"))},
        {"date pointer holding an item",
         StoredBytes().Ptr("TagDoc", 6).U32(0).U16(0).Ptr("TagItem", 3).U16(4).Str("X").End()
             .Str("").Str("").Str("").Str("").U16(0).End()},
        {"unregistered class", DocV6Header().U16(1).Ptr("TagItemX", 3).U16(4).Str("X").End().End()},
        {"bad pointer tag", DocV6Header().U16(1).U8(0x02).End()},
        {"wrong end marker", DocV6Header().U16(0).U8(0x5C)},
        {"text read out of step", DocWithItem(StoredBytes().U16(0).Str("TI").Str("abc").U8(0))},
    };
    for (const Case& c : cases)
        EXPECT_THROW(LoadPtr<TagDoc>(c.bytes.bytes), XStreamError) << c.name;
}

// A record is a valid object of the wrong class here, so it is dropped like any other non-item. A
// date pointer of the wrong class, in the cases above, raises instead.
TEST(TagDocStream, ItemPointerHoldingARecordIsSkipped)
{
    const auto doc = LoadPtr<TagDoc>(DocV6Header().U16(1).Append(DocV6Header().U16(0).End()).End().bytes);
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->Items().empty());
}

TEST(TagDocStream, DeeplyNestedRecordsRaiseStreamError)
{
    StoredBytes nested;
    // Each header announces one item and the next record starts in its place, 200 levels deep. No
    // level is closed, so a reader that followed them all down would still run out of input.
    for (int i = 0; i < 200; ++i)
        nested.Append(DocV6Header().U16(1));
    EXPECT_THROW(LoadPtr<TagDoc>(nested.bytes), XStreamError);
}

// Overwrites one byte at a time. Reading without an error is accepted because a changed letter in
// a text, or a value equal to the old byte, leaves a well-formed record.
TEST(TagDocStream, EveryCorruptByteReadsOrRaisesStreamError)
{
    const std::string bytes = StorePtr(SampleRecord().get());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Small values, the two sides of the sign bit and the top of the range: bytes likely to
        // upset counts, lengths and type words.
        for (unsigned value : {0x00u, 0x01u, 0x02u, 0x7Fu, 0x80u, 0xFEu, 0xFFu}) {
            std::string corrupt = bytes;
            corrupt[i] = static_cast<char>(value);
            EXPECT_TRUE(ReadsOrRaisesStreamError(corrupt)) << "byte " << i << " = " << value;
        }
    }
}

TEST(TagDocStream, RandomRecordsSurviveWriteAndRead)
{
    for (unsigned seed = 1; seed <= 200; ++seed) {
        // Adds the seed to failure messages, so a failing record can be built again by itself with
        // RandomRecords(seed).
        SCOPED_TRACE("seed " + std::to_string(seed));
        RandomRecords random(seed);
        const auto doc = random.Record();
        const auto read = LoadPtr<TagDoc>(StorePtr(doc.get()));
        ASSERT_NE(read, nullptr);
        ExpectSameRecord(*doc, *read);
    }
}

TEST(TagDocStream, RandomBytesReadOrRaiseStreamError)
{
    // A fixed seed keeps the runs alike. The generator carries on from round to round, so
    // repeating one round means running those before it.
    std::mt19937 gen(20010105);
    // With a valid header in front, the random bytes land on the item count and the items; without
    // it nearly all rounds would already fail at the class name.
    const std::string header = DocV6Header().bytes;
    for (int round = 0; round < 500; ++round) {
        std::string bytes = header;
        const int size = std::uniform_int_distribution<int>(0, 64)(gen);
        for (int i = 0; i < size; ++i)
            bytes.push_back(static_cast<char>(std::uniform_int_distribution<int>(0, 255)(gen)));
        EXPECT_TRUE(ReadsOrRaisesStreamError(bytes)) << "round " << round;
    }
}

TEST(TagDocStream, RandomlyDamagedRecordsReadOrRaiseStreamError)
{
    std::mt19937 gen(1901);
    for (unsigned seed = 1; seed <= 100; ++seed) {
        std::string bytes = StorePtr(RandomRecords(seed).Record().get());
        // One to four overwrites. They may hit the same place or write the value already there, so
        // an undamaged record is possible and accepted.
        for (int damage = std::uniform_int_distribution<int>(1, 4)(gen); damage > 0; --damage) {
            // The upper bound is included, hence the minus one. The subtraction cannot wrap, as a
            // stored record has at least its framing bytes.
            const auto at = std::uniform_int_distribution<std::size_t>(0, bytes.size() - 1)(gen);
            bytes[at] = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(gen));
        }
        EXPECT_TRUE(ReadsOrRaisesStreamError(bytes)) << "seed " << seed;
    }
}
