/*
 * Edits the text of tagged fields in place and registers these steps, together with the BiblioInt
 * factory and its steps, under the names that field definitions use. A step that returns false
 * leaves the edited text as the field's value; one that returns true has consumed the field.
 * DialTAnStep and DialTAppendStep also write items to the record, while the other steps defined
 * here touch only the text. Sub-field labels are split off by ExtractFieldLabel before the
 * remaining text is judged.
 */
#include "analysis/dialog/dialogsteps.h"

#include "analysis/dialog/bibheadings.h"
#include "analysis/dialog/biblioint.h"
#include "analysis/dialog/bibliosteps.h"
#include "analysis/dialog/extractfieldlabel.h"
#include "analysis/stepargument.h"
#include "platform/text.h"
#include "readers/readertext.h"
#include "records/definitions/developerwarning.h"
#include "records/definitions/stepregistry.h"
#include "records/text/safecompare.h"
#include "records/text/stringeditor.h"
#include "records/document/tagdoc.h"

#include <memory>

namespace {

void ReplaceTabs(std::string& text, std::string_view with)
{
    StringEditor(text).ReplaceAll("\t", with);
}

} // namespace

void RegisterDialogSteps(StepRegistry& registry)
{
    const char* source = kDialogStepsSource;
    registry.RegisterProcStep("DialT:AN", source, DialTAnStep);
    registry.RegisterProcStep("StripLeading", source, StripLeadingStep);
    registry.RegisterProcStep("TabToSpace", source, TabToSpaceStep);
    registry.RegisterProcStep("JoinLines", source, JoinLinesStep);
    registry.RegisterProcStep("DialT:Label", source, DialTLabelStep);
    registry.RegisterProcStep("DialT:Append", source, DialTAppendStep);
    registry.RegisterProcStep("DialT:Sel", source, DialTSelStep);
    registry.RegisterProcStep("TabsTo", source, TabsToStep);
    registry.RegisterProcStep("BIB:Headings", source, BibHeadingsStep);
    registry.RegisterProcStep("DialT:Caption", source, DialTCaptionStep);
    // The five codes share one factory, since their source references have the same parts.
    for (const char* code : {"MEDL", "EMBA", "BIOS", "CABL", "SCISRCH"})
        registry.RegisterAIFactory(code, NewBiblioInt);
    registry.RegisterIntermediateStep("BIB:SO", source, BibSoStep);
    registry.RegisterIntermediateStep("BIB:Part", source, BibPartStep);
}

void RegisterDialogSteps()
{
    RegisterDialogSteps(StepRegistries());
}

bool DialTAnStep(TagDoc* record, const std::string&, std::string& text, const char* arg)
{
    text = std::string(TrimBlanks(text));
    // With a tag as argument, the words after the number ("PMID: 14987654", which MEDLINE
    // prints on the accession line) are the item of that tag and the number stands alone.
    const std::string_view tag = ArgumentText(arg);
    // With the tag given, "0012345 PMID: 14987654" stores "PMID: 14987654" under it and leaves
    // "12345" as the text.
    if (!tag.empty()) {
        const std::size_t blank = text.find_first_of(" \t");
        if (blank != std::string::npos) {
            // Copied before the resize below, which cuts these characters off the text.
            const std::string rest(TrimWhiteSpace(std::string_view(text).substr(blank)));
            text.resize(blank);
            if (record && !rest.empty())
                record->AddItem(std::make_unique<TagItem>(std::string(tag).c_str(), rest.c_str()));
        }
    }
    // Zeros go last, after the number has been separated from the words that follow it.
    StringEditor(text).TrimLeft("0");
    return false;
}

bool StripLeadingStep(TagDoc*, const std::string&, std::string& text, const char* arg)
{
    text = std::string(TrimBlanks(text));
    // The order of the characters matters, because each is stripped once. With "0-", "00-12"
    // becomes "12", but "-012" becomes "012": the zeros were tried while the hyphen still stood in
    // front.
    for (char c : ArgumentText(arg)) {
        const std::size_t run = text.find_first_not_of(c);
        // When the text consists of this character alone, run is npos and the whole text goes.
        text.erase(0, run);
    }
    return false;
}

bool TabToSpaceStep(TagDoc*, const std::string&, std::string& text, const char*)
{
    ReplaceTabs(text, " ");
    return false;
}

bool JoinLinesStep(TagDoc*, const std::string&, std::string& text, const char* arg)
{
    std::string joiner(ArgumentText(arg));
    if (joiner.empty()) {
        ShowDeveloperWarning("JoinLines argument string is empty");
        return false;
    }
    // Checked again after this, because a pair of quotes with nothing between them is not empty
    // until the quotes are off. In both cases the text keeps its line feeds.
    RemoveEnclosingQuotes(joiner);
    if (joiner.empty()) {
        ShowDeveloperWarning("JoinLines argument is empty");
        return false;
    }
    StringEditor(text).ReplaceAll("\n", joiner);
    return false;
}

bool DialTLabelStep(TagDoc*, const std::string&, std::string& text, const char*)
{
    if (text.empty())
        return false;
    std::string label;
    ExtractFieldLabel(text, label);
    StringEditor(text).TrimLeft(" ");
    return false;
}

bool DialTCaptionStep(TagDoc*, const std::string&, std::string& text, const char* arg)
{
    std::string caption(ArgumentText(arg));
    RemoveEnclosingQuotes(caption);
    if (caption.empty()) {
        ShowDeveloperWarning("DialT:Caption argument is empty");
        return false;
    }
    // A view into text, so text must not change while value is in use.
    const std::string_view value = TrimLeadingWhiteSpace(text);
    // The caption is the host's name of the field, followed by a colon; a value that merely
    // begins with the same word keeps it.
    if (value.size() <= caption.size() || value[caption.size()] != ':' ||
        SafeStrnicmp(std::string(value.substr(0, caption.size())).c_str(), caption.c_str(),
                     caption.size()) != 0)
        return false;
    // The temporary string is complete before text is overwritten, which matters because value
    // points into text.
    text = std::string(TrimLeadingWhiteSpace(value.substr(caption.size() + 1)));
    return false;
}

bool DialTAppendStep(TagDoc* record, const std::string& tag, std::string& text, const char*)
{
    std::string label;
    ExtractFieldLabel(text, label);
    StringEditor(text).TrimLeft("\n");
    // A field without text adds no empty line to the item, and without a record there is nowhere
    // to write; both are still consumed.
    if (text.empty() || !record)
        return true;
    if (TagItem* item = record->FindItem(tag.c_str())) {
        // The old value is copied before SetString replaces it, and a null string counts as empty.
        // "A" followed by "B" gives two lines, "A" and "B".
        std::string value = item->GetString() ? item->GetString() : "";
        if (!value.empty())
            value += '\n';
        value += text;
        item->SetString(value.c_str());
    } else {
        record->AddItem(std::make_unique<TagItem>(tag.c_str(), text.c_str()));
    }
    return true;
}

bool DialTSelStep(TagDoc*, const std::string&, std::string& text, const char* arg)
{
    std::string label;
    ExtractFieldLabel(text, label);
    // The label is already off the text when it is compared, so a kept field goes on without it.
    // An empty argument selects fields whose label is empty.
    const bool keep = !text.empty() && EqualsIgnoringAsciiCase(label, ArgumentText(arg));
    return !keep;
}

bool TabsToStep(TagDoc*, const std::string&, std::string& text, const char* arg)
{
    // Consuming the empty field here keeps it from going on as an empty value, unlike
    // TabToSpaceStep, which lets it pass.
    if (text.empty())
        return true;
    ReplaceTabs(text, ArgumentText(arg));
    return false;
}
