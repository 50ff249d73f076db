/*
 * Passes the warning text on to ShowDefinitionMessage with a fixed caption.
 */
#include "records/definitions/developerwarning.h"

#include "records/definitions/definitionmessage.h"

void ShowDeveloperWarning(const std::string& text)
{
    ShowDefinitionMessage(text, "DEVELOPER WARNING", MessageIcon::None);
}
