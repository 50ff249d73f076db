/*
 * Turns one abstract field of a DWPI record into paragraphs and files them under a tag, adding
 * separate items for headed sections and examples. The STN and Questel-Orbit steps differ mainly
 * in the title mark, form feed and section settings they hand to SplitAbstract. The Dialog step
 * WpidiAbStep first takes the label off, then lets a plan choose the item, the splitter and the
 * tab handling. Sections and examples are read from the new paragraphs before
 * AddAbstractParagraphs takes them over, except in WpidiXaStep, which looks in the stored item
 * afterwards. An empty field or null record ends a step at once with true.
 */
#include "analysis/dwpi/dwpiabstractsteps.h"

#include "analysis/dialog/extractfieldlabel.h"
#include "analysis/dwpi/dwpiabstracttext.h"
#include "analysis/dwpi/dwpidialogsteps.h"
#include "analysis/dwpi/dwpiintermediate.h"
#include "records/definitions/stepregistry.h"
#include "records/document/tagdoc.h"
#include "records/document/tagitemtext.h"

#include <algorithm>
#include <memory>

namespace {

// Dialog's abstracts carry no update line, so no first line is their subheading.
constexpr const char* kNoTitleMark = "XYZZX";

// Appends the paragraphs to the record's item of tag, or adds the item; an empty list
// adds nothing.
void AddAbstractParagraphs(TagDoc& record, const std::string& tag,
                           std::unique_ptr<TagItemText> paragraphs)
{
    if (paragraphs->Paragraphs().empty())
        return;
    TagItem* item = record.FindItem(tag.c_str());
    if (!item) {
        record.AddItem(std::make_unique<TagItem>(tag.c_str(), std::move(paragraphs)));
        return;
    }
    // MoveFrom gets a bare pointer, so the list object is still owned here and freed on return.
    if (TagItemText* existing = item->GetText())
        existing->MoveFrom(paragraphs.get());
    else
        item->SetText(std::move(paragraphs));
}

// Case-sensitive; the result tells the caller whether the caption, and with it the tab that ends
// it, was there.
bool RemovePrefix(std::string& text, std::string_view prefix)
{
    if (!std::string_view(text).starts_with(prefix))
        return false;
    text.erase(0, prefix.size());
    return true;
}

// A turned tab ends a line for the splitters, while a tab left in place can separate a heading
// from its text.
void TabsToLineFeeds(std::string& text)
{
    std::replace(text.begin(), text.end(), '\t', '\n');
}

// Touches just the first tab of the first paragraph, so it has an effect only where the plan left
// tabs in the text.
void FirstTabToBlank(TagItemText& text)
{
    if (text.Paragraphs().empty())
        return;
    std::string& first = text.Paragraphs().front().text;
    const std::size_t tab = first.find('\t');
    if (tab != std::string::npos)
        first[tab] = ' ';
}

// How one Dialog abstract sub-field is read, chosen by its label or the rule's output tag.
enum class AbstractForm { Sections, RunInHeadings, PatentNumber };

// PlanDialogAbstract fills this by position, so a member added or moved here changes the meaning
// of its return lines.
struct DialogAbstractPlan {
    std::string itemTag;
    // For RunInHeadings this also picks the separator: true splits at " - ", false at tabs.
    bool tabsToLineFeeds = true;
    AbstractForm form = AbstractForm::Sections;
    bool sections = false;
    bool firstTabToBlank = false;
};

// Prefixes the host writes before some sub-fields' text; they are captions of what the
// label already says.
DialogAbstractPlan PlanDialogAbstract(const std::string& tag, const std::string& label,
                                      std::string& text)
{
    // The tests run in order and the first match wins, so tag ABEX gets its own plan even under
    // label PN. The captions to remove contain a tab, which is why the plan is made before tabs
    // are converted.
    if (tag == "NV" || label == "NOVELTY" || label == "NV")
        return {"AB", true, AbstractForm::Sections, true, false};
    if (tag == "TECH" || label == "TF") {
        // When the caption is found, the tabs stay and part headings from text; without it they
        // become line feeds and headings are found at " - ".
        const bool tabbed = RemovePrefix(text, "TECHNOLOGY FOCUS\t");
        return {tag, !tabbed, AbstractForm::RunInHeadings, false, false};
    }
    if (tag == "ABEX") {
        RemovePrefix(text, "EXAMPLE\t");
        return {tag, true, AbstractForm::Sections, false, false};
    }
    if (label == "PN")
        return {"AB", true, AbstractForm::PatentNumber, false, false};
    // Here the label BASIC keeps its tabs; a field chosen by tag BA with another label has them
    // turned into line feeds.
    if (tag == "BA" || label == "BASIC" || label == "BA")
        return {"AB", label != "BASIC", AbstractForm::Sections, true, true};
    if (label == "ALERT")
        return {"AB", false, AbstractForm::Sections, true, true};
    if (label == "1ST SECT") {
        RemovePrefix(text, "FIRST SECTION ABSTRACT\t");
        return {"AB", false, AbstractForm::Sections, true, true};
    }
    if (label == "OR")
        return {"ABOR", true, AbstractForm::Sections, false, false};
    // An abstract without sub-field label is the record's own, not an equivalent's.
    if (label.empty())
        return {"AB", true, AbstractForm::Sections, true, true};
    return {"ABEQ", true, AbstractForm::Sections, false, true};
}

// The paragraphs of an abstract split by its headings, blanks collapsed, the sections'
// items added when wanted.
std::unique_ptr<TagItemText> SplitAbstract(TagDoc& record, const std::string& text,
                                           const char* titleMark, bool formFeeds, bool sections)
{
    auto paragraphs = std::make_unique<TagItemText>();
    dwpi::SplitAbstractText(text, *paragraphs, titleMark, formFeeds);
    // Collapsing comes before the extraction, so the section items get the collapsed text too.
    // Only this field's paragraphs are searched, not those already in the record.
    dwpi::CollapsePlainParagraphBlanks(*paragraphs);
    if (sections)
        dwpi::ExtractAbstractSections(record, *paragraphs);
    return paragraphs;
}

} // namespace

void RegisterDwpiAbstractSteps(StepRegistry& registry)
{
    const char* source = kDwpiAbstractStepsSource;
    registry.RegisterProcStep("WPIDI:MC", source, WpidiMcStep);
    registry.RegisterProcStep("WPIDI:IC", source, WpidiIcStep);
    registry.RegisterProcStep("WPIDS:AB", source, WpidsAbStep);
    // This step and WPIDI:DS take the record's AnalysisIntermediate as well, so they go through a
    // different registration call.
    registry.RegisterIntermediateStep("WPIDI:AB", source, WpidiAbStep);
    registry.RegisterProcStep("WPIDI:XA", source, WpidiXaStep);
    registry.RegisterProcStep("WPIDI:CM", source, WpidiCmStep);
    registry.RegisterProcStep("WPIQO:AB", source, WpiqoAbStep);
    registry.RegisterProcStep("WPIDS:ABEQ", source, WpidsAbeqStep);
    registry.RegisterProcStep("WPIDS:ABEX", source, WpidsAbexStep);
    registry.RegisterProcStep("WPIQO:ABEQ", source, WpiqoAbeqStep);
    registry.RegisterProcStep("WPIQO:ABEX", source, WpiqoAbexStep);
    registry.RegisterRawItemStep("LoadImage", source, LoadImageStep);
    registry.RegisterIntermediateStep("WPIDI:DS", source, WpidiDsStep);
}

void RegisterDwpiAbstractSteps()
{
    RegisterDwpiAbstractSteps(StepRegistries());
}

bool WpidsAbStep(TagDoc* record, const std::string& tag, std::string& text, const char*)
{
    if (text.empty() || !record)
        return true;
    AddAbstractParagraphs(*record, tag, SplitAbstract(*record, text, "UPAB", false, true));
    return true;
}

bool WpiqoAbStep(TagDoc* record, const std::string& tag, std::string& text, const char*)
{
    if (text.empty() || !record)
        return true;
    AddAbstractParagraphs(*record, tag, SplitAbstract(*record, text, nullptr, true, true));
    return true;
}

bool WpidsAbeqStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg)
{
    if (text.empty() || !record)
        return true;
    AddAbstractParagraphs(*record, tag, SplitAbstract(*record, text, arg, true, false));
    return true;
}

bool WpidsAbexStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg)
{
    if (text.empty() || !record)
        return true;
    auto paragraphs = SplitAbstract(*record, text, arg, true, false);
    // Must precede the move below, which leaves paragraphs null.
    dwpi::ExtractExampleText(*record, *paragraphs);
    AddAbstractParagraphs(*record, tag, std::move(paragraphs));
    return true;
}

bool WpiqoAbeqStep(TagDoc* record, const std::string&, std::string& text, const char* arg)
{
    if (text.empty() || !record)
        return true;
    // A null or empty argument falls back to ABEQ; the output tag is not used.
    const std::string itemTag = arg && *arg ? arg : "ABEQ";
    AddAbstractParagraphs(*record, itemTag, SplitAbstract(*record, text, nullptr, true, false));
    return true;
}

bool WpiqoAbexStep(TagDoc* record, const std::string& tag, std::string& text, const char*)
{
    if (text.empty() || !record)
        return true;
    auto paragraphs = SplitAbstract(*record, text, nullptr, true, false);
    dwpi::ExtractExampleText(*record, *paragraphs);
    AddAbstractParagraphs(*record, tag, std::move(paragraphs));
    return true;
}

bool WpidiAbStep(TagDoc* record, AnalysisIntermediate* intermediate, const std::string& tag,
                 std::string& text, const char*)
{
    if (text.empty() || !record)
        return true;
    std::string label;
    ExtractFieldLabel(text, label);
    const DialogAbstractPlan plan = PlanDialogAbstract(tag, label, text);
    if (plan.tabsToLineFeeds)
        TabsToLineFeeds(text);

    auto paragraphs = std::make_unique<TagItemText>();
    switch (plan.form) {
    case AbstractForm::RunInHeadings:
        dwpi::SplitRunInHeadings(text, *paragraphs, plan.tabsToLineFeeds);
        break;
    case AbstractForm::PatentNumber:
        paragraphs->AddHeading(text);
        // The cast gives null for a missing or different intermediate, and the number is then kept
        // as a heading only. An empty number leaves an earlier basicNumber as it was.
        if (auto* dwpiIm = dynamic_cast<DwpiIntermediate*>(intermediate); dwpiIm && !text.empty())
            dwpiIm->basicNumber = text;
        break;
    case AbstractForm::Sections:
        // The mark must not be null here: null would turn any short first line into a subheading.
        dwpi::SplitAbstractText(text, *paragraphs, kNoTitleMark, false);
        break;
    }
    if (plan.firstTabToBlank)
        FirstTabToBlank(*paragraphs);
    dwpi::CollapsePlainParagraphBlanks(*paragraphs);
    if (plan.sections)
        dwpi::ExtractAbstractSections(*record, *paragraphs);
    AddAbstractParagraphs(*record, plan.itemTag, std::move(paragraphs));
    return true;
}

bool WpidiXaStep(TagDoc* record, const std::string& tag, std::string& text, const char*)
{
    if (text.empty() || !record)
        return true;
    std::string label;
    ExtractFieldLabel(text, label);
    auto paragraphs = std::make_unique<TagItemText>();
    dwpi::SplitRunInHeadings(text, *paragraphs, true);
    AddAbstractParagraphs(*record, tag, std::move(paragraphs));
    // The item is read back because it may hold paragraphs of earlier fields, so the last example
    // is sought over all of them.
    const TagItem* item = record->FindItem(tag.c_str());
    const TagItemText* all = item ? item->GetText() : nullptr;
    if (!all)
        return true;
    // The text right after the last example heading.
    const TagItemPara* example = nullptr;
    for (auto it = all->Paragraphs().begin(); it != all->Paragraphs().end(); ++it) {
        if (it->kind != TagItemPara::kRunInHeading || it->text != "EXAMPLE")
            continue;
        // A later EXAMPLE heading with no plain paragraph right after it resets the pointer, so an
        // earlier example is not used in its place.
        auto next = std::next(it);
        example = next != all->Paragraphs().end() && next->kind == TagItemPara::kText ? &*next
                                                                                     : nullptr;
    }
    if (example && !example->text.empty())
        record->AddItem(std::make_unique<TagItem>("EXPL", example->text.c_str()));
    return true;
}
