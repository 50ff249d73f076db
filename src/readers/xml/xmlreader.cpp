/*
 * Drives an XML import over one tokenizer that lives on between the calls. Recognize makes the
 * tokenizer and checks for the XML declaration, Scan picks a recogniser by the root element and
 * collects its locators, and Extract seeks to a locator and lets the same recogniser build the
 * record. The order matters: Scan gives 0 without an earlier Recognize, and Extract gives null
 * until tokenizer and recogniser both exist.
 */
#include "readers/xml/xmlreader.h"

#include "platform/stringtable.h"
#include "platform/text.h"
#include "platform/uiservices.h"
#include "readers/exporttext.h"
#include "readers/readerprogress.h"
#include "readers/xml/recognizerregistry.h"
#include "readers/xml/xmlrecognizer.h"
#include "readers/xml/xmltokenizer.h"

#include <istream>
#include <utility>

namespace {

// String ids of the texts (resources/strings/xml.txt).
constexpr int kIdErrorCaption = 47800;
constexpr int kIdNoTokenizer = 47801;
constexpr int kIdNotSupported = 47802;
constexpr int kIdNoRecognizer = 47803;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

void ShowPlainMessage(const std::string& caption, const std::string& text)
{
    MessageBoxRequest request;
    request.caption = caption;
    request.text = text;
    request.buttons = MessageButtons::Ok;
    request.icon = MessageIcon::None;
    UserInterface().ShowMessageBox(request);
}

} // namespace

XMLReader::XMLReader(std::istream* in, const char* path) : input_(in), path_(path ? path : "")
{
    if (input_) {
        input_->clear();
        input_->seekg(0);
    }
}

XMLReader::~XMLReader() = default;

bool XMLReader::Recognize()
{
    if (!input_) {
        ShowPlainMessage(ResourceString(kIdErrorCaption), ResourceString(kIdNoTokenizer));
        return false;
    }
    // The state is cleared first because seekg does nothing on a stream that has failed. The new
    // tokenizer takes the stream's current position as its start, so the stream must stand at 0 by
    // then.
    input_->clear();
    input_->seekg(0);
    tokenizer_ = std::make_unique<XMLTokenizer>(input_);
    const bool marked = tokenizer_->SkipPrefixBytes(kByteOrderMark);
    const std::unique_ptr<XMLToken> first = tokenizer_->NewToken(true);
    if (!first || first->kind != XMLToken::kProcessing ||
        !EqualsIgnoringAsciiCase(first->name, "xml"))
        return false;
    // Without a declared encoding XML is UTF-8; a byte-order mark says so too. A declared
    // single-byte page is read as it stands.
    std::string declared;
    ExportEncoding encoding = ExportEncoding::Detect;
    if (first->GetAttribute("encoding", declared))
        encoding = EncodingFromCharsetName(declared);
    // The mark wins over the declaration: a marked file that declares a single-byte page is still
    // read as UTF-8.
    if (marked)
        encoding = ExportEncoding::Utf8;
    // This can only come after the first token, which holds the declaration; the tokens that
    // follow are converted with this encoding.
    tokenizer_->SetEncoding(encoding);
    return true;
}

bool XMLReader::ReadRootElement(XMLToken& root)
{
    // Comments, the document type and processing instructions before the root are passed over.
    while (tokenizer_->NextToken(root, false))
        if (root.kind == XMLToken::kStartTag)
            return true;
    return false;
}

bool XMLReader::ChooseRecognizer(const XMLToken& root)
{
    const RecognizerRegistration* entry =
        RecognizerRegistry::Instance().FindRecognizer(root.name.c_str());
    if (!entry) {
        ShowPlainMessage(root.name, ResourceString(kIdNotSupported));
        return false;
    }
    // Calling an empty std::function would throw. An empty factory and one that returns null end
    // in the same message.
    if (entry->factory)
        recognizer_ = entry->factory(root.name.c_str());
    if (!recognizer_) {
        ShowPlainMessage(root.name, ResourceString(kIdNoRecognizer));
        return false;
    }
    return true;
}

int XMLReader::Scan(RecordInfoList& list, StatusDialog* status)
{
    if (!tokenizer_)
        return 0;
    ReaderProgress progress(status, tokenizer_->Size());
    XMLToken token;
    if (!ReadRootElement(token) || !ChooseRecognizer(token))
        return 0;
    // The root element is read again as the first token: a recogniser may take it for a
    // record start.
    tokenizer_->Seek(token.position);
    // Text is passed over without being stored, so IsRecordStart can judge by markup only.
    // MakeRecordInfo may read on in the same tokenizer, and the loop then resumes after whatever
    // it consumed.
    while (tokenizer_->NextToken(token, false)) {
        if (recognizer_->IsRecordStart(token))
            if (auto info = recognizer_->MakeRecordInfo(token, *tokenizer_))
                list.push_back(std::move(info));
        // When the user stops, the locators found so far stay in list.
        if (progress.Step(tokenizer_->Tell()))
            return -1;
    }
    return static_cast<int>(list.size());
}

std::unique_ptr<RawRecord> XMLReader::Extract(std::unique_ptr<RecordInfo> info)
{
    if (!info || !tokenizer_ || !recognizer_)
        return nullptr;
    if (!tokenizer_->Seek(info->offset))
        return nullptr;
    // The locator is owned here and freed on return; the recogniser sees it only by reference.
    return recognizer_->Extract(*info, *tokenizer_);
}

std::size_t XMLReader::ReplacedCharacters() const
{
    return tokenizer_ ? tokenizer_->ReplacedCharacters() : 0;
}
