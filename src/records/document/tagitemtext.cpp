/*
 * Builds, joins and stores lists of paragraphs. The Add methods differ only in the kind and bold
 * flag they pass to Append, while Write and Read handle the count in front and leave the layout of
 * each paragraph to TagItemPara.
 */
#include "records/document/tagitemtext.h"

#include "records/document/storedfields.h"

#include <string>

namespace {
constexpr std::uint64_t kMinParagraphBytes = 2; // the paragraph word of an empty paragraph
} // namespace

std::unique_ptr<Streamable> TagItemText::Streamer::Build()
{
    return std::make_unique<TagItemText>();
}

void TagItemText::Append(std::int32_t kind, bool bold, std::string_view text)
{
    if (!text.empty())
        paragraphs_.emplace_back(kind, bold, std::string(text));
}

void TagItemText::AddText(std::string_view text) { Append(TagItemPara::kText, false, text); }

void TagItemText::AddHeading(std::string_view text) { Append(TagItemPara::kHeading, true, text); }

void TagItemText::AddRunInHeading(std::string_view text)
{
    Append(TagItemPara::kRunInHeading, true, text);
}

void TagItemText::AddSubheading(std::string_view text)
{
    Append(TagItemPara::kSubheading, true, text);
}

void TagItemText::MoveFrom(TagItemText* other)
{
    if (!other || other == this)
        return;
    // Splicing relinks the list nodes: no paragraph or table is copied, and iterators into other
    // stay valid but now belong to this list.
    paragraphs_.splice(paragraphs_.end(), other->paragraphs_);
}

void TagItemText::Write(opstream& os) const
{
    WriteCheckedU16(os, paragraphs_.size(), "paragraph count");
    for (const TagItemPara& para : paragraphs_)
        para.Write(os);
}

void TagItemText::Read(ipstream& is, std::uint16_t /*version: one layout only*/)
{
    paragraphs_.clear();
    // Ten paragraphs, for example, need at least 20 more bytes of input.
    const std::uint32_t count = ReadCheckedCount(is, kMinParagraphBytes, "paragraph text");
    for (std::uint32_t i = 0; i < count && !is.fail(); ++i)
        paragraphs_.emplace_back().Read(is);
}
