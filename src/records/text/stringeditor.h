#pragma once
// In-place edits of one caller's string. Make an editor on the stack around the string, call
// one operation, drop it; every operation changes that string and returns it (or a count or
// flag).

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

// One field of SplitFixedWidths: where the field goes and how wide it is (-1: the rest).
struct FixedWidthField {
    std::string* target;
    int width;
};

class StringEditor {
public:
    explicit StringEditor(std::string& text) : text_(text) {}

    // Replaces every occurrence of find (exact, case-sensitive) by with, going on after each
    // inserted text, so with may contain find. An empty find would match everywhere forever
    // and is refused: the string stays as it is.
    std::string& ReplaceAll(std::string_view find, std::string_view with);
    // As ReplaceAll for every match of a TextPattern (see textpattern.h). A malformed pattern
    // or one that can match an empty text is refused: the string stays as it is.
    std::string& ReplaceAllMatches(std::string_view pattern, std::string_view with);

    // Remove the leading or trailing run of bytes that belong to chars (null: nothing).
    std::string& TrimLeft(const char* chars);
    std::string& TrimRight(const char* chars);
    // Every run of two or more blanks becomes one blank.
    std::string& CollapseBlanks();

    // Position of the first occurrence of pattern (plain text) at or after start, -1 when
    // there is none; an empty pattern is found at start.
    int FindPattern(std::string_view pattern, std::size_t start) const;

    // Cuts the string from its start into consecutive fields of the given widths, each
    // trimmed of blanks into its target. Stops after the last field, at a null target, after
    // a width of -1 (the rest of the string), or once the widths used reach the string's end.
    void SplitFixedWidths(std::initializer_list<FixedWidthField> fields);

    // Splits at sep into at most parts.size() parts, the last taking the rest with its
    // separators. Every part is emptied first; an empty piece leaves its part empty and is
    // not counted; no empty last piece is made after a final separator. Returns the number of
    // non-empty pieces stored. An empty string, a null sep or no parts: 0, nothing changed.
    int SplitIntoParts(const char* sep, std::span<std::string> parts);

    // Shortens the string at pos without breaking a word. On white space: cut after the last
    // non-blank at or before pos (at pos when there is none). Inside a word: cut at the first
    // blank, tab, CR or LF after pos. False and unchanged when pos is at or past the end or
    // the word at pos runs to the end.
    bool TruncateAtWordEnd(std::size_t pos);

private:
    std::string& text_;
};
