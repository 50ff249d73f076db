/*
 * Checks how a message number becomes a message box. The message table supplies the buttons and
 * icon, the string resources supply the text, and optional values fill its placeholders before the
 * box goes to the installed user interface. The first tests look at the table and its parser
 * alone, and the fixture's tests show messages through a HeadlessUi and read back what was
 * recorded. The rest cover the functions that only build a text, and the wording of some
 * resources.
 */
#include "platform/headlessui.h"
#include "platform/identity.h"
#include "platform/stringtable.h"
#include "records/tablemessage.h"

#include "platform/xgrallixexception.h"

#include <gtest/gtest.h>

namespace {

// Each test gets its own recorder, so Messages() and Beeps() hold only what that test caused.
class TableMessageTest : public ::testing::Test {
protected:
    TableMessageTest()
    {
        auto services = std::make_unique<HeadlessUi>();
        // Once services is moved into the scope it is empty, so the pointer must be kept
        // beforehand.
        ui = services.get();
        scope = std::make_unique<ScopedUiServices>(std::move(services));
    }

    // A message must have been shown already, since back() on an empty list is undefined.
    const HeadlessMessage& Last() const { return ui->Messages().back(); }

    HeadlessUi* ui = nullptr;
    std::unique_ptr<ScopedUiServices> scope;
};

constexpr auto OK = MessageButtons::Ok;
constexpr auto YNC = MessageButtons::YesNoCancel;
constexpr auto YN = MessageButtons::YesNo;
constexpr auto STOP = MessageIcon::Stop;
constexpr auto QUESTION = MessageIcon::Question;
constexpr auto EXCLAMATION = MessageIcon::Exclamation;

// The message table as the program must ship it, in its stored order.
const std::vector<MessageTableRow> kExpectedRows = {
    {32504, OK, EXCLAMATION}, {32505, OK, EXCLAMATION}, {32506, OK, EXCLAMATION},
    {32507, OK, EXCLAMATION}, {32508, YNC, QUESTION},   {32509, YNC, QUESTION},
    {32510, YN, STOP},        {32511, YNC, QUESTION},   {32512, OK, QUESTION},
    {31513, OK, STOP},        {31514, OK, STOP},        {31515, OK, EXCLAMATION},
    {31516, YN, QUESTION},    {31517, OK, STOP},        {31518, YNC, QUESTION},
    {31519, OK, EXCLAMATION}, {31520, YN, QUESTION},    {31521, OK, EXCLAMATION},
    {31522, YNC, QUESTION},   {31523, OK, EXCLAMATION}, {31524, OK, EXCLAMATION},
    {31525, OK, EXCLAMATION}, {31526, OK, EXCLAMATION}, {31527, OK, STOP},
    {31528, OK, STOP},        {31529, OK, EXCLAMATION}, {31530, OK, STOP},
    {31531, OK, STOP},        {31532, OK, STOP},        {31535, OK, EXCLAMATION},
    {31536, OK, STOP},        {31537, OK, STOP},        {31538, OK, STOP},
    {31539, OK, STOP},        {31540, OK, STOP},        {31541, OK, EXCLAMATION},
    {31542, OK, STOP},        {31543, OK, STOP},
};

TEST(MessageTable, ProgramTableHoldsEveryRowInOrder)
{
    const std::vector<MessageTableRow>& rows = MessageTable::Program().Rows();
    // The loop indexes both lists with the same i, so unequal sizes must stop the test. The order
    // is not numerical: 32504 to 32512 come before 31513.
    ASSERT_EQ(rows.size(), kExpectedRows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(kExpectedRows[i].stringId);
        EXPECT_EQ(rows[i].stringId, kExpectedRows[i].stringId);
        EXPECT_EQ(rows[i].buttons, kExpectedRows[i].buttons);
        EXPECT_EQ(rows[i].icon, kExpectedRows[i].icon);
    }
}

TEST(MessageTable, ParseStopsAtTheEndRowAndSkipsBadRows)
{
    // Columns may be split by tabs or spaces, and a line may end in \r\n. The row of zeros ends
    // the table, so 107 is never read.
    MessageTable table = MessageTable::Parse("# comment\n"
                                             "100\t0\t48\n"
                                             "101 3 32\r\n"
                                             "102\t5\t48\n"   // no such button set
                                             "103\t0\t17\n"   // no such icon
                                             "104\t0\n"       // too few numbers
                                             "105\t0\t16\t9\n" // too many
                                             "106\tx\t16\n"
                                             "100\t4\t16\n"   // a second row: never found
                                             "0\t0\t0\n"
                                             "107\t0\t64\n");
    // The three rows are 100, 101 and the second 100. Parsing keeps the duplicate, but Find
    // returns the first match, whose icon is 48 (Exclamation) and not 16.
    ASSERT_EQ(table.Rows().size(), 3u);
    EXPECT_EQ(table.Find(101)->buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(table.Find(100)->icon, MessageIcon::Exclamation);
    EXPECT_EQ(table.Find(102), nullptr);
    EXPECT_EQ(table.Find(107), nullptr);
}

TEST_F(TableMessageTest, EveryRowShowsItsTextButtonsAndIcon)
{
    for (const MessageTableRow& row : kExpectedRows) {
        SCOPED_TRACE(row.stringId);
        // An id without a text gives an empty optional, which must not be dereferenced, hence the
        // ASSERT.
        std::optional<std::string> text = LoadResourceString(row.stringId);
        ASSERT_TRUE(text.has_value());
        EXPECT_FALSE(text->empty());
        ShowTableMessage(nullptr, row.stringId, "Grallix");
        // No values are passed, so texts with placeholders must appear exactly as stored.
        EXPECT_EQ(Last().text, *text);
        EXPECT_EQ(Last().caption, "Grallix");
        EXPECT_EQ(Last().buttons, row.buttons);
        EXPECT_EQ(Last().icon, row.icon);
        // The sound follows the icon of the row, so both are checked against the same value.
        EXPECT_EQ(ui->Beeps().back(), row.icon);
    }
}

TEST_F(TableMessageTest, ReturnsTheAnswerAsItsClassicNumber)
{
    // Answers are used up in the order queued: the first call gets Yes (6) and the second Cancel
    // (2). The third call has none left and returns 1, for OK.
    ui->AnswerNextMessage(MessageAnswer::Yes);
    ui->AnswerNextMessage(MessageAnswer::Cancel);
    EXPECT_EQ(ShowTableMessage(nullptr, 32508, nullptr), 6);
    EXPECT_EQ(Last().text, "This chart has been changed.\n\nDo you want to save the changes?");
    // A null caption is shown as an empty one.
    EXPECT_EQ(Last().caption, "");
    EXPECT_EQ(ShowTableMessage(nullptr, 32508, nullptr), 2);
    EXPECT_EQ(ShowTableMessage(nullptr, 32504, nullptr), 1);
}

TEST_F(TableMessageTest, UnknownIdShowsTheUnhandledErrorWithOkAndInformation)
{
    HeadlessWindow owner;
    // 12345 has no row in the table, so the fallback text, buttons and icon are used. The owner is
    // still passed on, and the result is 1, for OK.
    EXPECT_EQ(ShowTableMessage(&owner, 12345, "Grallix"), 1);
    EXPECT_EQ(Last().text, "An unhandled error has happened.\nPlease contact Technical Support\n"
                           "and describe the circumstances\nleading to this message.");
    EXPECT_EQ(Last().buttons, MessageButtons::Ok);
    EXPECT_EQ(Last().icon, MessageIcon::Information);
    EXPECT_EQ(Last().owner, &owner);
    EXPECT_EQ(ui->Beeps().back(), MessageIcon::Information);
}

TEST_F(TableMessageTest, FileNameFillsTheFormat)
{
    ShowTableMessage(nullptr, 31525, "Grallix", {std::string("qirndefs/stn.gdf")});
    EXPECT_EQ(Last().text, "This chart cannot be used without the file:\n     qirndefs/stn.gdf\n"
                           "The file must be in the same directory\nas the Grallix program.");
}

TEST_F(TableMessageTest, TwoTextsFillTheFormatAndTheirPercentSignsStay)
{
    // The inserted texts are not scanned for placeholders again. Otherwise the %% in the file name
    // would shrink to one sign, and its %s would ask for another value.
    ShowTableMessage(nullptr, 31526, "Grallix",
                     {std::string("100%%_%s_%n.gdf"), std::string("InitDB")});
    EXPECT_EQ(Last().text, "Initialization of the database definition failed.\n\n"
                           "DB Definition file: 100%%_%s_%n.gdf\nFunction: InitDB\n\n"
                           "The file you are using may be an older version.");
}

TEST_F(TableMessageTest, AnIntegerGivenForATextIsShownAsANumber)
{
    // The stored text has %s here. A plain printf would take the integer for a pointer, whereas
    // this call writes its digits.
    ShowTableMessage(nullptr, 31525, nullptr, {42LL});
    EXPECT_NE(Last().text.find("\n     42\n"), std::string::npos);
}

TEST_F(TableMessageTest, WithoutValuesTheTextIsShownUnchanged)
{
    // Without values the text is not run through the formatter at all, so its %s stays visible.
    ShowTableMessage(nullptr, 31525, nullptr);
    EXPECT_NE(Last().text.find("\n     %s\n"), std::string::npos);
}

TEST_F(TableMessageTest, AppMessageIsOwnedByTheMainWindow)
{
    HeadlessWindow mainWindow;
    ui->SetMainWindow(&mainWindow);
    // This variant takes no owner and uses the main window set in the user interface.
    ShowAppTableMessage(31515, "Grallix");
    EXPECT_EQ(Last().owner, &mainWindow);
    EXPECT_EQ(Last().text, "This does not seem to be a Grallix file.");
}

TEST(ReportMessageText, FillsTheTwoTextsWhenEitherIsGiven)
{
    // value_or turns a missing text into an empty string, so the comparison fails with a message
    // instead of reading an empty optional.
    EXPECT_EQ(ReportMessageText(31526, "stn.gdf", "InitDB").value_or(""),
              "Initialization of the database definition failed.\n\n"
              "DB Definition file: stn.gdf\nFunction: InitDB\n\n"
              "The file you are using may be an older version.");
    // With both texts empty the resource comes back unformatted, its %s included. An id without a
    // text gives no value at all.
    EXPECT_EQ(ReportMessageText(31525, "", "").value_or(""), ResourceString(31525));
    EXPECT_FALSE(ReportMessageText(1, "a", "b").has_value());
}

TEST(GetExceptionMessageText, GivesTheExceptionsTextOrLeavesTheOutputAlone)
{
    std::string out = "before";
    // The exception's second text is null and appears as "-unknown-" in the result.
    GetExceptionMessageText(XGrallixException(31526, "stn.gdf", nullptr), out);
    EXPECT_EQ(out, "Initialization of the database definition failed.\n\n"
                   "DB Definition file: stn.gdf\nFunction: -unknown-\n\n"
                   "The file you are using may be an older version.");
    // The first call overwrote out, so the marker is set again. Id 1 has no text, and out must
    // then stay as it is.
    out = "before";
    GetExceptionMessageText(XGrallixException(1, "a", "b"), out);
    EXPECT_EQ(out, "before");
}

// The texts that send the user to left-over working copies name the files the program makes.
TEST(MessageTexts, WorkingCopyNamesUseTheTemporaryFilePrefix)
{
    std::string prefix = Identity().TempFilePrefix();
    // An empty prefix would reduce the search below to " *.TMP ", which says nothing about the
    // prefix.
    ASSERT_FALSE(prefix.empty());
    for (int id : {31537, 31541, 31542}) {
        SCOPED_TRACE(id);
        std::string text = ResourceString(id);
        // The spaces on both sides make sure that the whole file pattern matches, not just the end
        // of a longer name.
        EXPECT_NE(text.find(" " + prefix + "*.TMP "), std::string::npos) << text;
        // Together with the check above, this holds only while the prefix itself does not contain
        // "~gxt".
        EXPECT_EQ(text.find("~gxt"), std::string::npos);
    }
}

TEST(MessageTexts, StatusDialogDefaultsExist)
{
    EXPECT_EQ(ResourceString(30700), "Progress");
    // The first figure is the value and the second the range, as in "Retrieving record 5 of 7."
    EXPECT_EQ(ResourceString(30702), "Retrieving record %ld of %ld.");
}

} // namespace
