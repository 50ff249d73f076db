/*
 * Turns an index term field into paragraphs for its term, roles and note, and gathers the
 * paragraphs of repeated fields in one item of the record. The lines are read once by a small
 * state machine that moves only forward, from term to role to note, so a part that has been left
 * is not entered again.
 */
#include "analysis/ca/caindexterms.h"

#include "analysis/generic/collapsewhitespace.h"
#include "records/text/chartokenizer.h"
#include "records/document/tagdoc.h"

#include <memory>
#include <string_view>

namespace {

constexpr std::string_view kRolePrefix = "RL: ";
constexpr std::string_view kNoteIndent = "   ";

enum class Part { Term, Role, Note };

void Append(std::string& part, std::string_view more)
{
    if (!part.empty())
        part += ' ';
    part += more;
}

void AddText(TagItemText& paragraphs, std::string text)
{
    CollapseWhitespace(text);
    paragraphs.AddText(text);
}

} // namespace

void AddIndexTermParagraphs(TagItemText* paragraphs, const std::string& text)
{
    if (!paragraphs)
        return;
    std::string term;
    std::string role;
    std::string note;
    Part part = Part::Term;

    CharTokenizer lines(text, 0);
    for (lines.First(); lines.HasToken(); lines.Next()) {
        const std::string_view line = lines.Token();
        // Tested only while still in the term: a later line beginning "RL: " is joined to the
        // roles or the note as ordinary text.
        if (part == Part::Term && line.starts_with(kRolePrefix)) {
            part = Part::Role;
            role = line.substr(kRolePrefix.size());
        } else if (part != Part::Note && line.starts_with(kNoteIndent)) {
            // Reached from the term as well as from the roles, since a field may have a note and
            // no roles.
            part = Part::Note;
            note = line.substr(kNoteIndent.size());
        } else if (part == Part::Term) {
            Append(term, line);
        } else if (part == Part::Role) {
            Append(role, line);
        } else if (line.starts_with(kNoteIndent)) {
            Append(note, line.substr(kNoteIndent.size()));
        } else if (!line.empty()) {
            // Text without the indent is kept whole rather than losing its first characters.
            Append(note, line);
        }
    }

    AddText(*paragraphs, term);
    CollapseWhitespace(role);
    // Tested after collapsing, so that roles of nothing but blanks do not leave a heading without
    // text.
    if (!role.empty()) {
        paragraphs->AddRunInHeading("RL:");
        paragraphs->AddText(role);
    }
    AddText(*paragraphs, note);
}

bool CaItStep(TagDoc* record, const std::string& tag, std::string& text, const char*)
{
    if (text.empty() || !record)
        return true;
    auto paragraphs = std::make_unique<TagItemText>();
    AddIndexTermParagraphs(paragraphs.get(), text);
    // Checked before the record is touched, so a field without content creates no empty item.
    if (paragraphs->Paragraphs().empty())
        return true;

    TagItem* item = record->FindItem(tag.c_str());
    if (!item)
        record->AddItem(std::make_unique<TagItem>(tag.c_str(), std::move(paragraphs)));
    else if (!item->GetText())
        item->SetText(std::move(paragraphs));
    else
        item->GetText()->MoveFrom(paragraphs.get());
    return true;
}
