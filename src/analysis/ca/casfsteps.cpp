/*
 * Routes the text of a field into one part of the record's CAPlusInt. Each intermediate step
 * contributes just a table of letters and member pointers; StorePart does the checks, the lookup
 * and the assignment for them all. CasfPaStep stands apart: it edits the text in place and leaves
 * it for the engine to add.
 */
#include "analysis/ca/casfsteps.h"

#include "analysis/ca/caplusint.h"
#include "records/text/stringeditor.h"

#include <initializer_list>

namespace {

// One argument letter and the part of the intermediate it names.
struct PartSlot {
    char letter;
    // A pointer to member names the part without an object; it is bound to the record's own
    // CAPlusInt in StorePart.
    std::string CAPlusInt::*part;
};

bool StorePart(AnalysisIntermediate* intermediate, const std::string& text, const char* arg,
               std::initializer_list<PartSlot> slots)
{
    // The cast gives null for a null pointer as well as for another intermediate type, so one test
    // covers both.
    auto* ca = dynamic_cast<CAPlusInt*>(intermediate);
    if (!ca || !arg || !*arg || text.empty())
        return true;
    for (const PartSlot& slot : slots) {
        // Only the first character of the argument counts.
        if (slot.letter == *arg) {
            ca->*slot.part = text;
            // Set only after a match: an unknown letter must not make CAPlusInt::Finish write
            // items.
            ca->filled = true;
            break;
        }
    }
    return true;
}

} // namespace

bool CasfIcStep(TagDoc*, AnalysisIntermediate* intermediate, const std::string&,
                std::string& text, const char* arg)
{
    return StorePart(intermediate, text, arg,
                     {{'M', &CAPlusInt::mainIpc}, {'S', &CAPlusInt::secondaryIpc}});
}

bool CasfSecStep(TagDoc*, AnalysisIntermediate* intermediate, const std::string&,
                 std::string& text, const char* arg)
{
    return StorePart(intermediate, text, arg,
                     {{'C', &CAPlusInt::sectionCode}, {'T', &CAPlusInt::sectionTitle}});
}

bool CasfPatStep(TagDoc*, AnalysisIntermediate* intermediate, const std::string&,
                 std::string& text, const char* arg)
{
    return StorePart(intermediate, text, arg,
                     {{'C', &CAPlusInt::patentCountry},
                      {'N', &CAPlusInt::patentNumber},
                      {'D', &CAPlusInt::patentDate},
                      {'K', &CAPlusInt::patentKind}});
}

bool CasfAppStep(TagDoc*, AnalysisIntermediate* intermediate, const std::string&,
                 std::string& text, const char* arg)
{
    return StorePart(intermediate, text, arg,
                     {{'C', &CAPlusInt::applicationCountry},
                      {'N', &CAPlusInt::applicationNumber},
                      {'D', &CAPlusInt::applicationDate}});
}

bool CasfPraiStep(TagDoc*, AnalysisIntermediate* intermediate, const std::string&,
                  std::string& text, const char* arg)
{
    return StorePart(intermediate, text, arg,
                     {{'C', &CAPlusInt::priorityCountry},
                      {'N', &CAPlusInt::priorityNumber},
                      {'D', &CAPlusInt::priorityDate}});
}

bool CasfPaStep(TagDoc*, const std::string&, std::string& text, const char*)
{
    if (text.empty())
        return true;
    StringEditor editor(text);
    // Each call strips any mix of the listed characters, so "(Some Assignee, Germany)." becomes
    // "Some Assignee, Germany".
    editor.TrimLeft(" (");
    editor.TrimRight(" .)");
    return false;
}
