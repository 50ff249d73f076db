#pragma once
// The field steps of STN's US and Japanese patent records (FieldStepFn signature of
// records/stepregistry.h) on the publication, application and accession fields. STN writes
// one publication or application per line in blank-separated columns of varying width: the
// number (itself holding blanks), the kind, the date and remarks. The steps read the number
// token by token until a normaliser accepts it and rewrite each line into the columns of the
// tag vocabulary. Every step consumes an empty field.

#include <string>

class TagDoc;

// "USSTN:PI": publication lines become number TAB kind TAB date ("%04d-%02d-%02d" when the date
// parses); writes "PDATE" and "PNUM" of the earliest-dated line and "USPN", the US numbers one
// per line. Not consumed.
bool UsStnPiStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// "USSTN:AI": application lines become number TAB date ("%04d-%02d-%02d" when it parses), and
// TAB the series code when the line has one ("(10)" gives 10); writes the earliest date as
// "ADATE". The related-application notes STN indents under an application line (lines that
// begin with six blanks) are written as "RLI", one note per line. Not consumed.
bool UsStnAiStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// "JPSTN:PI": publication lines become number TAB kind TAB date TAB last remark token; writes
// the first line's number as "PNUM" and its date as "PDATE" ("%04d-%02d-%02d" when it parses),
// and "USPN". Not consumed.
bool JpStnPiStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// "JPSTN:AI": application lines up to the first line that begins with six blanks, each
// without its first parenthesised part, become number TAB date (as given); no "ADATE". Not
// consumed.
bool JpStnAiStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// "STN:AN": keeps the accession number, the field's first word; the entry date after " ED " in
// the rest of the field is written as "ED", the entry week after " EW " as "EW". Not consumed.
bool StnAnStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
