/*
 * Rewrites a field's text in place without touching the record. A step returns true when the field
 * is consumed, as for an empty text, and false when the rewritten text is left to be stored.
 */
#include "analysis/patbase/patbasetextsteps.h"

#include "analysis/generic/steptext.h"
#include "records/text/htmlentities.h"
#include "records/text/stringeditor.h"

#include <sstream>

bool PatBaseClmStep(TagDoc* /*record*/, const std::string& /*tag*/, std::string& /*text*/,
                    const char* /*arg*/)
{
    return true;
}

bool PatBaseDsStep(TagDoc* /*record*/, const std::string& /*tag*/, std::string& text,
                   const char* /*arg*/)
{
    if (text.empty())
        return true;
    // Only a semicolon with a blank on both sides is replaced; "AT;BE" stays as it is.
    StringEditor(text).ReplaceAll(" ; ", " ");
    return false;
}

bool PatBaseTiStep(TagDoc* /*record*/, const std::string& /*tag*/, std::string& text,
                   const char* /*arg*/)
{
    if (text.empty())
        return true;
    // Decoding comes before the split because an entity ends with ";" itself: "A &amp; B; C" would
    // otherwise break inside "&amp;".
    HtmlEntityDecode(text);
    text = steptext::JoinLines(steptext::Entries(text, ";"));
    return false;
}

bool PatBaseImlStep(TagDoc* /*record*/, const std::string& /*tag*/, std::string& text,
                    const char* /*arg*/)
{
    if (text.empty())
        return true;
    std::ostringstream link;
    link << "<a href=\"";
    HtmlEntityEncode(link, text);
    link << "\">Image</a>";
    text = link.str();
    return false;
}
