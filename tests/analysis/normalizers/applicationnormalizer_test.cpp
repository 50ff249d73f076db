#include "analysis/normalizers/applicationnormalizer.h"

#include "normalizercase.h"

TEST(ApplicationNormalizer, CanonicalForms)
{
    const NormalizerCase cases[] = {
        {"1998US-123456", true, "US 1998-123456"},
        {"98US-0123456", true, "US 98-123456"},
        {"1997WO-JP01234", true, "WO 1997-JP1234"},
        {"US 1998-012345", true, "US 1998-12345"},
        {"1998EPA12345", true, "EP 1998-12345"},
        {"US98-1234567X", true, "US 98-1234567"},
        {"US 1998-123456", true, "US 1998-123456"}, // the same number, country first
        {"US1998-123456", true, "US 1998-123456"},
        {"1998WO-J012345", true, "WO 1998-J12345"}, // one leading letter
        {"1998WO-012 rest", true, "WO 1998-12"},    // what follows the serial is dropped
        {"98US-0A12", true, "US 98-A12"},           // a letter second, behind a digit
        {"1998US-12a", true, "US 1998-12"},
    };
    for (const NormalizerCase& c : cases)
        ExpectNormalizes(NormalizeApplicationNumber, c);
}

TEST(ApplicationNormalizer, RejectsOtherShapes)
{
    const NormalizerCase cases[] = {
        Unchanged(""),
        Unchanged("98US-12"),          // 7 characters never pass
        Unchanged("US98-12"),
        Unchanged("199US-12345"),      // a 3-digit year, year first
        Unchanged("US199-12345"),      // and country first
        Unchanged("9US-123456"),       // one year digit
        Unchanged("1998us-123456"),    // the country must be upper case
        Unchanged("1998US 123456"),    // neither a dash nor a letter after the country
        Unchanged("US 1998 123456"),   // no dash after the year
        Unchanged("US  1998-123456"),  // only one blank is skipped
        Unchanged("1998US-000000"),    // nothing but zeros
        Unchanged("1997WO-JP0000"),    // nothing but zeros behind the letters
        Unchanged("1998US-JPX"),
        Unchanged("US 1998-12"),       // the serial needs 3 characters of text
        Unchanged("1998US--12345"),    // the serial starts with two letters or digits
        Unchanged("1998US-\x80" "12345"),
        Unchanged("\x80\x81\x82\x83\x84\x85\x86\x87"),
    };
    for (const NormalizerCase& c : cases)
        ExpectNormalizes(NormalizeApplicationNumber, c);
}

TEST(PriorityNormalizer, CanonicalForms)
{
    const NormalizerCase cases[] = {
        {"US 98-012345", true, "US 98-12345"},
        {"1998US-012345", true, "US 1998-12345"},
        Unchanged("GB 9812345"), // no dash
        {"US 1998-012345", true, "US 1998-12345"},
        {"US98-12345", true, "US 98-12345"},
        {"98US-0012345", true, "US 98-12345"},
        {"1997WO-JP01234", true, "WO 1997-JP1234"},
        {"1997WO-JP-01234", true, "WO 1997-JP1234"},
        {"1998US-12345 A", true, "US 1998-12345 A"}, // the rest of the text is kept
        {"US 98-1", true, "US 98-1"},
    };
    for (const NormalizerCase& c : cases)
        ExpectNormalizes(NormalizePriorityNumber, c);
}

TEST(PriorityNormalizer, ChecksLengthsBeforeReadingPositions)
{
    // Country first, with a text too short for the country and year its shape names: these
    // once raised an out-of-range error in the middle of the record's analysis.
    const NormalizerCase cases[] = {
        Unchanged(""),      Unchanged("-"),      Unchanged("US-"), // the dash is last
        Unchanged("-1"),    Unchanged("U-1"),    Unchanged("US-5"),
        Unchanged("US-12"), Unchanged("US9-1"),  Unchanged("US 9-1"),
        Unchanged("US 1-"), Unchanged("US-000"), Unchanged("US 98-JP000"),
        Unchanged("\x80-\x81"), Unchanged("\xFF\xFF-1"),
    };
    for (const NormalizerCase& c : cases)
        ExpectNormalizes(NormalizePriorityNumber, c);
}
