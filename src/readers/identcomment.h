#pragma once
// The identification comment: a marker that an exporting side writes at the top of a file to
// name the file's format and set options, an HTML-style comment such as
//   <!-- VORLIN FORMAT=CSV SYSTEM=STN DATABASE="CAPLUS" OPT=TABDELIM -->
// The readers of the tagged and tabular formats parse it from Recognize: a comment that names
// another format makes them decline, and the registry then turns to the named reader.

#include <iosfwd>
#include <string>

class Reader;
class ReaderRegistry;

// Result of ParseIdentComment.
constexpr int kIdentMine = 0;    // the comment names this reader: accept
constexpr int kIdentOther = 1;   // it names another reader, now the registry's expected one
constexpr int kIdentNone = 5;    // no comment, or one without a format: decide as usual

// Parses the comment in text for reader, storing its values on the reader (Reader::Set) and
// its FORMAT as the registry's expected reader; registry may be null (a reader made by name).
// With afterPrefix the caller has isolated the comment's text already and the "<!--" and
// marker-word test is skipped.
int ParseIdentComment(ReaderRegistry* registry, const char* text, Reader* reader,
                      bool afterPrefix);

// Reads the next KEY=value (or bare token) from cursor and moves cursor past it; false when
// nothing, or only a value without a key, is left. A value may be double-quoted and then
// holds blanks. A trailing "-->" or "--" is cut from a value (or bare key) longer than three
// characters, so a value written against the comment's end loses the end marker while a bare
// "-->" stays as the end of the comment.
bool NextIdentPair(const char*& cursor, std::string& key, std::string& value);

// Reads from in up to and including the first '>', at most capacity - 1 characters, into out;
// true only when the '>' was read.
bool ReadUpToTagEnd(std::istream& in, std::string& out, int capacity);
