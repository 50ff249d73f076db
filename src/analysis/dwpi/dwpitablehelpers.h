#pragma once
// The reading helpers of the STN and Questel-Orbit DWPI steps (dwpitablesteps.h): words of
// free text with punctuation of their own, the header of STN's column tables, the column of
// the patent number, and the chemical manual codes that have a meaning of their own.

#include <string>
#include <string_view>

class CharTokenizer;

namespace dwpi {

// The longest text that words are joined into while the free-text steps wait for the
// normalisers to accept it as a number: no patent, application or priority number comes
// near it, and the bound keeps a text that never forms one from being tested word by word
// with an ever longer candidate.
inline constexpr std::size_t kMaxNumberLength = 64;

// Whether word may still join number (with a blank when joined is true).
inline bool MayJoinNumber(const std::string& number, const std::string& word)
{
    return number.size() + word.size() + 1 <= kMaxNumberLength;
}

// "Not a position": NextWordAt gives no word from it.
inline constexpr std::size_t kNoPosition = std::string::npos;

// The next word of text from pos: white space is passed over; a character of punctuation
// (null: none) is a word of its own; any other word runs up to the next white space or
// punctuation character. pos ends behind the word. False, with pos unchanged, when pos is
// kNoPosition or at the end, or only white space remains.
bool NextWordAt(const std::string& text, std::size_t& pos, const char* punctuation,
                std::string& word);

// Removes every character of set from s.
void RemoveChars(std::string& s, const char* set);

// Passes blank lines, then a header line ("PATENT ...") and its underline ("------..."),
// each only when longer than 6 characters. The tokenizer's current token is the first line
// to read; afterwards it is the first row.
void SkipTableHeader(CharTokenizer& lines);

// A code of exactly 4 characters beginning "M7" that the manual-code table holds (letter
// case ignored) becomes that row's text ("M710" -> "M710: New compound"); true then.
bool ExpandManualCode(std::string& code);

// The width of the patent-number column, learnt from the first row of an STN table. A row
// whose first blank stands before position 6 writes a blank between country and number
// (base width 12, scan from 3), else they run together (base 11, scan from 2). From the scan
// start, the number's characters and then the white space after them are passed; a position
// beyond the base width is the column's width, otherwise the base width is.
struct NumberColumn {
    std::size_t width = 0;
    bool widened = false;      // the number ran beyond the base width
    bool blankInside = false;  // "WO 2004035123" rather than "WO2004035123"
};
NumberColumn FindNumberColumn(std::string_view row);

} // namespace dwpi
