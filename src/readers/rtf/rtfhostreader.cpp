/*
 * Reads an RTF document's header, walks a rule table to choose a transcript reader, and lends that
 * reader its own texter. Recognize makes the choice and has to succeed before the other operations
 * have a reader to forward to; until then inner_ is null and they do next to nothing. Candidate
 * readers take turns on the one texter, so it is put back to the start of the body after each one
 * that declines.
 */
#include "readers/rtf/rtfhostreader.h"

#include "platform/stringtable.h"
#include "platform/text.h"
#include "platform/uiservices.h"
#include "readers/readerregistry.h"
#include "readers/readertext.h"
#include "readers/transcriptfolder.h"

// A row matches when every column that is not null matches; reader is the name looked up in the
// registry.
struct RTFHostReader::Rule {
    const char* author; // null columns match anything
    const char* title;
    const char* op;
    const char* commentPrefix;
    Command command;
    const char* reader;
};

// The Test rows have no conditions and match every document, so the specific rows must stay above
// them: placed below, a specific row would be reached only after all three tests had declined.
const RTFHostReader::Rule RTFHostReader::kRules[] = {
    {"QWEB RTF Generator", nullptr, nullptr, nullptr, Command::Select, "Questel"},
    {"IMS Health", nullptr, nullptr, nullptr, Command::Expect, "RTF_IMS"},
    {nullptr, nullptr, nullptr, "TX_RTF32 ", Command::Select, "Dialog"},
    {nullptr, nullptr, nullptr, nullptr, Command::Test, "Questel"},
    {nullptr, nullptr, nullptr, nullptr, Command::Test, "STN"},
    {nullptr, nullptr, nullptr, nullptr, Command::Test, "Dialog"},
};

namespace {

constexpr int kCaptionWarning = 36520;
constexpr int kWordSavedQuestion = 36521;
constexpr int kReaderNotLoaded = 36522;
constexpr int kCaptionGenericWarning = 36523;
constexpr int kSelectTexterFailed = 36524;
constexpr int kTestTexterFailed = 36525;

// Replaces the first "%s" of the resource string with name; a string without one is returned
// unchanged.
std::string WithName(int id, const std::string& name)
{
    std::string text = ResourceString(id);
    const std::size_t at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, name);
    return text;
}

} // namespace

RTFHostReader::RTFHostReader(std::istream* in, const char* path) : path_(path ? path : "")
{
    // Without a stream texter_ stays null, and Recognize then declines at its first test.
    if (in)
        texter_ = std::make_unique<RTFTexter>(in, true, TranscriptFolder(path_.c_str()));
}

RTFHostReader::~RTFHostReader()
{
    // The inner reader holds a plain pointer to the texter, so it has to be destroyed while the
    // texter still exists.
    inner_.reset();
    texter_.reset();
}

const char* RTFHostReader::GetName() const
{
    return inner_ ? name_.c_str() : "";
}

ReaderRegistry& RTFHostReader::Registry() const
{
    return registry ? *registry : ReaderRegistry::Instance();
}

bool RTFHostReader::Matches(const Rule& rule) const
{
    if (rule.author && !EqualsIgnoringAsciiCase(author_, rule.author))
        return false;
    if (rule.title && !EqualsIgnoringAsciiCase(title_, rule.title))
        return false;
    if (rule.op && !EqualsIgnoringAsciiCase(operator_, rule.op))
        return false;
    if (rule.commentPrefix && !StartsWithIgnoringCase(comment_, rule.commentPrefix))
        return false;
    return true;
}

// Null has two causes, which missing tells apart: true when the registry made no reader, false
// when the reader was made but refused the texter. Only the second shows a message box here; the
// first is left to the caller.
std::unique_ptr<Reader> RTFHostReader::MakeInnerReader(const char* name, int texterFailed,
                                                       bool& missing)
{
    // The stream is null because the reader will read through the texter handed to it below.
    std::unique_ptr<Reader> reader = Registry().CreateReaderByName(name, nullptr, path_.c_str());
    missing = !reader;
    if (!reader)
        return nullptr;
    if (reader->SetTexter(texter_.get()))
        return reader;
    // The rule table names a reader that cannot read a texter: a fault of the table, shown
    // to the developer who changed it.
    MessageBoxRequest warning;
    warning.caption = ResourceString(kCaptionGenericWarning);
    warning.text = WithName(texterFailed, name);
    warning.buttons = MessageButtons::Ok;
    warning.icon = MessageIcon::Stop;
    UserInterface().ShowMessageBox(warning);
    return nullptr;
}

void RTFHostReader::KeepInnerReader(std::unique_ptr<Reader> reader)
{
    // Called only once a reader is accepted, so inner_ never holds a candidate that is still being
    // tested.
    inner_ = std::move(reader);
    const char* name = inner_->GetName();
    name_ = name ? name : "";
}

bool RTFHostReader::Recognize()
{
    if (!texter_ || !texter_->ReadHeader())
        return false;
    // Asked before any rule is tried; any answer but Yes declines the file.
    if (texter_->IsWordSaved()) {
        MessageBoxRequest question;
        question.owner = UserInterface().MainWindow();
        question.caption = ResourceString(kCaptionWarning);
        question.text = ResourceString(kWordSavedQuestion);
        question.buttons = MessageButtons::YesNo;
        question.icon = MessageIcon::Question;
        if (UserInterface().ShowMessageBox(question) != MessageAnswer::Yes)
            return false;
    }
    // Remembers where the body begins, so that each tested reader starts from the same item.
    const long bodyStart = texter_->ItemStart();
    texter_->GetAuthor(author_);
    texter_->GetTitle(title_);
    texter_->GetOperator(operator_);
    texter_->GetComment(comment_);

    for (const Rule& rule : kRules) {
        if (!Matches(rule))
            continue;
        bool missing = false;
        switch (rule.command) {
        case Command::Select: {
            std::unique_ptr<Reader> reader = MakeInnerReader(rule.reader, kSelectTexterFailed, missing);
            // The notice is stored in this reader, not in an inner one, so it can still be fetched
            // after Recognize returns false.
            if (missing)
                SetNotice(WithName(kReaderNotLoaded, rule.reader));
            if (!reader)
                return false;
            KeepInnerReader(std::move(reader));
            return true;
        }
        case Command::Expect: {
            // The registry's expected reader stays as it is, so the registry goes on with the
            // other readers.
            std::string expected = rule.reader;
            Registry().GetExpectedReader(expected);
            return false;
        }
        case Command::Test: {
            std::unique_ptr<Reader> reader = MakeInnerReader(rule.reader, kTestTexterFailed, missing);
            // Unlike a Select row, a Test row whose reader cannot be had is passed over and the
            // next row is tried.
            if (!reader)
                continue;
            if (reader->Recognize()) {
                KeepInnerReader(std::move(reader));
                return true;
            }
            // The declining reader may have read well into the body. It is dropped first, then the
            // texter goes back, so that after "Questel" declines "STN" sees the text from its
            // beginning. The break leaves only the switch; the walk continues.
            reader.reset();
            texter_->Seek(bodyStart);
            break;
        }
        }
    }
    return false;
}

// Returns the size of the whole list, not the inner reader's count: if the list held 2 locators
// and the scan appends 3, the result is 5. Any negative inner result becomes -1.
int RTFHostReader::Scan(RecordInfoList& list, StatusDialog* status)
{
    if (!inner_)
        return static_cast<int>(list.size());
    const int result = inner_->Scan(list, status);
    // A scan the user stopped stays stopped: the import must not go on as if it were whole.
    return result < 0 ? -1 : static_cast<int>(list.size());
}

// Without an inner reader the locator is simply freed when info goes out of scope.
void RTFHostReader::DeleteRecordInfo(std::unique_ptr<RecordInfo> info)
{
    if (inner_)
        inner_->DeleteRecordInfo(std::move(info));
}

// Ownership of the locator passes to the inner reader; with none, it is freed here and the result
// is null.
std::unique_ptr<RawRecord> RTFHostReader::Extract(std::unique_ptr<RecordInfo> info)
{
    if (!inner_)
        return nullptr;
    return inner_->Extract(std::move(info));
}

void RTFHostReader::CleanText(std::string& text, bool keepWhiteSpace)
{
    if (inner_)
        inner_->CleanText(text, keepWhiteSpace);
}

bool RTFHostReader::HasNotice()
{
    return Reader::HasNotice() || (inner_ && inner_->HasNotice());
}

// Clears both levels, since a notice left in the inner reader would otherwise show through
// HasNotice again.
void RTFHostReader::ClearNotice()
{
    Reader::ClearNotice();
    if (inner_)
        inner_->ClearNotice();
}

const char* RTFHostReader::GetNotice()
{
    if (Reader::HasNotice())
        return Reader::GetNotice();
    return inner_ && inner_->HasNotice() ? inner_->GetNotice() : nullptr;
}
