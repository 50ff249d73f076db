/*
 * Runs NormalizeIpcCode over two tables, one of codes it must accept and one of texts it must
 * refuse. Each row goes through ExpectNormalizes, which checks both the returned flag and the
 * string changed in place, so the rows don't depend on each other.
 */
#include "analysis/normalizers/ipcnormalizer.h"

#include "normalizercase.h"

TEST(IpcNormalizer, CanonicalForms)
{
    // A dash is put behind the four-character subclass unless one is there already. The subgroup
    // keeps its separator and at most five digits, so "12345678" becomes "12345".
    const NormalizerCase cases[] = {
        {"A01B123", true, "A01B-123"},
        {"C07D401/00", true, "C07D-401/00"},
        {"C07D401/00 A", true, "C07D-401/00"},
        {"C07D-401/12345678", true, "C07D-401/12345"},
        {"A61K031/00", true, "A61K-031/00"},
        {"A", true, "A"},       // a section
        {"A01", true, "A01"},   // a class
        {"A01B", true, "A01B"}, // a subclass
        {"A01B-123", true, "A01B-123"},
        {"C07D401:12", true, "C07D-401:12"},
        {"C07D401-12", true, "C07D-401-12"},
        {"C07D401/12345", true, "C07D-401/12345"},
        {"C07D401/12x3", true, "C07D-401/12"},
        {"C07D401/12\x80", true, "C07D-401/12"},
        {"c07d401/00", true, "c07d-401/00"}, // letters of either case
    };
    for (const NormalizerCase& c : cases)
        ExpectNormalizes(NormalizeIpcCode, c);
}

// Text behind the code is dropped only after a subgroup: "C07D401/00 A" passes above, while
// "A01B123 A" is refused here.
TEST(IpcNormalizer, RejectsInvalidCodes)
{
    const NormalizerCase cases[] = {
        Unchanged(""),
        Unchanged("1"),
        Unchanged("A0"),          // 2 characters
        Unchanged("A0B"),
        Unchanged("A01-"),
        Unchanged("A01B12"),      // a subclass followed by only 2 digits
        Unchanged("A01B-12"),
        Unchanged("A01B-12/00"),
        Unchanged("A01B1/00"),    // the main group has 3 digits here
        Unchanged("A01B123/"),    // a subgroup needs 2 digits
        Unchanged("A01B123/1"),
        Unchanged("A01B123/1x"),
        Unchanged("A01B123.00"),  // no such separator
        Unchanged("A01B1234"),
        Unchanged("A01B123 A"),
        Unchanged("\xC4" "01B123"),
        Unchanged("A\xB9\xB2" "B"),
    };
    for (const NormalizerCase& c : cases)
        ExpectNormalizes(NormalizeIpcCode, c);
}
