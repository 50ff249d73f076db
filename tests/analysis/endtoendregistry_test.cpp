// CAS REGISTRY records of STN transcripts, from the file to the analysed records with the
// definition that comes with the program.
#include "endtoendrun.h"

#include <gtest/gtest.h>

namespace {

using endtoend::Fixture;
using endtoend::Import;
using endtoend::Record;

const char* const kAcs = "COPYRIGHT 2006 ACS on STN";

// The name the host marks as the CA index name is IN; every other name, whichever caption
// it stands under, is one line of ON.
TEST(EndToEndRegistry, StnSubstanceNames)
{
    endtoend::ExpectCleanImport(
        Import(Fixture("endtoend/registry/stn_registry.txt")), "STN",
        {
            Record{"REGISTRY", 0, "50-78-2", "", kAcs, "L2 1 OF 2",
                   {
                       "RN|0|50-78-2",
                       "ED|0|Entered STN: 16 Nov 1984",
                       "IN|0|Benzoic acid, 2-(acetyloxy)-",
                       "ON|0|Salicylic acid, acetate (8CI)\n2-(Acetyloxy)benzoic acid\n"
                       "Acetylsalicylic acid\nAspirin",
                       "MF|0|C9 H8 O4",
                       "CI|0|COM",
                       // The wrapped list in one line.
                       "LC|0|STN Files: ADISINSIGHT, AGRICOLA, BIOSIS, CA, CAPLUS, EMBASE, "
                       "MEDLINE, TOXCENTER, USPATFULL Other Sources: EINECS**, NDSL**, TSCA**",
                   }},
            Record{"REGISTRY", 0, "69-72-7", "", kAcs, "L2 2 OF 2",
                   {
                       "RN|0|69-72-7",
                       "ED|0|Entered STN: 16 Nov 1984",
                       "IN|0|Benzoic acid, 2-hydroxy-",
                       "ON|0|Salicylic acid",
                       "MF|0|C7 H6 O3",
                   }},
        });
}

} // namespace
