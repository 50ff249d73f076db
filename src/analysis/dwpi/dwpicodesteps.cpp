// The Dialog manual-code, IPC, designated-states and claim steps, and the image file step,
// of the DWPI module (dwpiabstractsteps.h).
#include "analysis/dwpi/dwpiabstractsteps.h"

#include "analysis/dialog/extractfieldlabel.h"
#include "analysis/dwpi/dwpiintermediate.h"
#include "analysis/dwpi/dwpitexthelpers.h"
#include "analysis/images/imagefilepath.h"
#include "readers/rawrecorditem.h"
#include "records/document/tagdoc.h"
#include "records/document/tagitemclasslist.h"
#include "records/text/stringeditor.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace {

// The class list of the record's item of tag, made (and the item added) when missing.
TagItemClassList& ClassListOf(TagDoc& record, const char* tag)
{
    TagItem* item = record.FindItem(tag);
    if (!item)
        item = record.AddItem(std::make_unique<TagItem>(tag, std::make_unique<TagItemClassList>()));
    if (!item->GetClassList())
        item->SetClassList(std::make_unique<TagItemClassList>());
    return *item->GetClassList();
}

// A sub-field's codes, one line per code group, as one list.
std::string JoinedCodes(std::string text)
{
    StringEditor(text).ReplaceAll("\r\n", "\n");
    StringEditor(text).ReplaceAll("\n", "; ");
    return text;
}

} // namespace

bool WpidiMcStep(TagDoc* record, const std::string&, std::string& text, const char*)
{
    if (text.empty() || !record)
        return true;
    std::string label;
    ExtractFieldLabel(text, label);
    ClassListOf(*record, "MC").Add(TagItemClassItem{label, JoinedCodes(text)});
    return true;
}

bool WpidiIcStep(TagDoc* record, const std::string&, std::string& text, const char*)
{
    if (text.empty() || !record)
        return true;
    std::string label;
    ExtractFieldLabel(text, label);
    TagItemClassList& classes = ClassListOf(*record, "IC");
    const std::string codes = JoinedCodes(text);
    if (label == "MAIN")
        classes.AddFirst(TagItemClassItem{"Main", codes});
    else if (label == "OTHER")
        classes.Add(TagItemClassItem{"Secondary", codes});
    else if (label == "UNLINKED")
        classes.Add(TagItemClassItem{"Unlinked", codes});
    else
        // Codes of a kind not named above still belong to the record.
        classes.Add(TagItemClassItem{label, codes});
    return true;
}

bool WpidiDsStep(TagDoc*, AnalysisIntermediate* intermediate, const std::string&,
                 std::string& text, const char*)
{
    if (text.empty())
        return true;
    auto* dwpiIm = dynamic_cast<DwpiIntermediate*>(intermediate);
    if (!dwpiIm)
        return false;
    std::string label;
    ExtractFieldLabel(text, label);
    std::string states = dwpi::Join(dwpi::NonEmptyLines(text), " ");
    dwpi::StripBlanksInPlace(states);
    dwpiIm->GetDSData()->Add(label, states);
    return true;
}

bool WpidiCmStep(TagDoc*, const std::string&, std::string& text, const char*)
{
    if (text.empty())
        return true;
    std::string label;
    ExtractFieldLabel(text, label);
    if (dwpi::StartsWithIgnoringCase(text, "MAIN CLAIM\t"))
        text.erase(0, 11);
    return false;
}

bool LoadImageStep(TagDoc* record, const std::string& tag, RawRecordItem* field)
{
    if (!record || !field)
        return false;
    // A name in the record's text is resolved inside the input's folder, as every image
    // step does; one that is refused stays the field's text, unchanged.
    const std::filesystem::path folder =
        field->owner ? RecordInputFolder(*field->owner) : std::filesystem::path();
    std::optional<std::string> path;
    if (field->kind == RawRecordItem::kPlainField)
        path = ResolveRecordTextImagePath(folder, dwpi::StripBlanks(field->text));
    else if (field->kind == RawRecordItem::kImageFile)
        path = CheckReaderImagePath(folder, field->text);
    if (!path)
        return false;
    auto item = std::make_unique<TagItem>(tag.c_str(), TagItem::kImageNotLoaded);
    item->SetString(path->c_str());
    record->AddItem(std::move(item));
    return true;
}
