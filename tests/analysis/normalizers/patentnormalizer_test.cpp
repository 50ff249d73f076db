#include "analysis/normalizers/patentnormalizer.h"

#include "normalizercase.h"

TEST(PatentNormalizer, CanonicalForms)
{
    const NormalizerCase cases[] = {
        {"US05123456", true, "US 5123456"},
        {"EP-0123456", true, "EP 123456"},
        {"WO 9912345", true, "WO 9912345"},
        Unchanged("US 5123456A"), // a kind letter at the end: not touched
        {"US  --005123456  ", true, "US 5123456"},
        {"U 123", true, "U 123"}, // a one-letter country is accepted
        {" U123", true, "U 123"},
        {"DE1,234", true, "DE 1,234"}, // inner characters stay
        {"JP-0-5", true, "JP -5"},     // only the dashes before the zeros go
        {"US\t123", true, "US \t123"}, // only blanks are stripped
        {"US1", true, "US 1"},
        {"US 012 B1", true, "US 12 B1"}, // only the last character is tested for a kind
    };
    for (const NormalizerCase& c : cases)
        ExpectNormalizes(NormalizePatentNumber, c);
}

TEST(PatentNormalizer, RejectsShortEmptyAndNumberlessTexts)
{
    const NormalizerCase cases[] = {
        Unchanged(""),         Unchanged("U"),           Unchanged("US"),
        Unchanged("US0"),      Unchanged("US 000000"),   Unchanged("EP--000"), // all zeros
        Unchanged("US-"),      Unchanged("US    "),      Unchanged("  123456"), // no country
        Unchanged("US 12 B") , Unchanged("US123\x80"),   Unchanged("\x80\x81\xFF"),
    };
    for (const NormalizerCase& c : cases)
        ExpectNormalizes(NormalizePatentNumber, c);
}

TEST(PatentNormalizer, HostileBytesInTheCountryAreCarried)
{
    // Only the shape is checked here; the steps decide whether the country is one they know.
    ExpectNormalizes(NormalizePatentNumber, {"\xC4\xD6" "0042", true, "\xC4\xD6 42"});
}
