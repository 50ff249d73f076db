#include "analysis/generic/genericrecordsteps.h"

#include "analysis/stepargument.h"
#include "analysis/xstringindexerror.h"
#include "platform/uiservices.h"
#include "platform/xgrallixexception.h"
#include "records/text/chartokenizer.h"
#include "records/document/tagdoc.h"
#include "records/text/texthelpers.h"

#include <memory>

namespace {

constexpr int kForcedExceptionId = 31534;

const char* StringOrEmpty(const TagItem& item)
{
    const char* value = item.GetString();
    return value ? value : "";
}

// Appends a line to the string value of item, a line feed first unless the value is empty.
void AppendLineTo(TagItem& item, const std::string& line)
{
    std::string value = StringOrEmpty(item);
    if (!value.empty())
        value += '\n';
    value += line;
    item.SetString(value.c_str());
}

} // namespace

bool ForceExceptionStep(TagDoc*, const std::string&, std::string&, const char* arg)
{
    // Both errors are raised directly: the continuable one used to come from reading past
    // the end of a short string, which is undefined behaviour rather than an error here.
    if (ArgumentBeginsWith(arg, "D"))
        throw XStringIndexError();
    throw XGrallixException(kForcedExceptionId, "dummy exception", "-unknown-");
}

bool DisplayStep(TagDoc*, const std::string& tag, std::string& text, const char*)
{
    MessageBoxRequest request;
    request.caption = tag;
    request.text = text;
    request.buttons = MessageButtons::Ok;
    request.icon = MessageIcon::None;
    UserInterface().ShowMessageBox(request);
    return false;
}

bool RemoveValuesStep(TagDoc*, const std::string&, std::string& text, const char* arg)
{
    return text == ArgumentText(arg);
}

bool IgnoreTagStep(TagDoc*, const std::string&, std::string&, const char*)
{
    return true;
}

bool TextToParasStep(TagDoc* record, const std::string& tag, std::string& text, const char*)
{
    auto paragraphs = std::make_unique<TagItemText>();
    bool made = false;
    std::string paragraph;
    auto endParagraph = [&] {
        if (paragraph.empty())
            return;
        paragraphs->AddText(paragraph);
        paragraph.clear();
        made = true;
    };
    CharTokenizer lines(text, 0);
    for (lines.First(); lines.HasToken(); lines.Next()) {
        const std::string& line = lines.Token();
        if (IsBlank(line)) {
            endParagraph();
            continue;
        }
        if (!paragraph.empty())
            paragraph += ' ';
        paragraph += line;
    }
    endParagraph();
    if (made && record)
        record->AddItem(std::make_unique<TagItem>(tag.c_str(), std::move(paragraphs)));
    return true;
}

bool AppendTermStep(TagDoc* record, const std::string& tag, std::string& text, const char*)
{
    TagItem* item = record ? record->FindItem(tag.c_str()) : nullptr;
    if (!item)
        return false;
    AppendLineTo(*item, text);
    return true;
}

bool UseAsUrlStep(TagDoc* record, const std::string&, std::string& text, const char* arg)
{
    if (!text.empty() && record)
        record->SetURL(text.c_str());
    return !ArgumentBeginsWith(arg, "kK");
}

bool HtmlUrlStep(TagDoc* record, const std::string&, std::string& text, const char* arg)
{
    if (text.rfind("|URL:", 0) == 0) {
        // The HTML table reader passes a linked cell as "|URL:", the link, "|", the cell text.
        text.erase(0, 5);
        if (!text.empty() && text.find('|', 1) != std::string::npos)
            text.erase(text.rfind('|'));
    } else if (text.rfind("http:", 0) != 0 && text.rfind("https:", 0) != 0) {
        // Only addresses are kept; secure addresses are as much an address as plain ones.
        text.clear();
    }
    if (!record)
        return false;
    if (ArgumentBeginsWith(arg, "A") && !text.empty() && *record->GetAccession() == '\0') {
        std::size_t id = text.find("ID=");
        if (id == std::string::npos)
            id = text.find("id=");
        if (id != std::string::npos && id + 3 < text.size()) {
            const std::string accession = text.substr(id + 3);
            record->SetAccession(accession.c_str());
            if (!record->FindItem("AN"))
                record->AddItem(std::make_unique<TagItem>("AN", accession.c_str()));
        }
    }
    if (!text.empty())
        record->SetURL(text.c_str());
    return false;
}

bool AppendToStep(TagDoc* record, const std::string&, std::string& text, const char* arg)
{
    if (text.empty() || !record)
        return true;
    const std::string target(ArgumentText(arg));
    if (TagItem* item = record->FindItem(target.c_str())) {
        // The line feed is written even after an empty value, as definitions expect of this
        // step (the post step "AppendTo" differs).
        const std::string value = std::string(StringOrEmpty(*item)) + '\n' + text;
        item->SetString(value.c_str());
    } else {
        record->AddItem(std::make_unique<TagItem>(target.c_str(), text.c_str()));
    }
    return true;
}
