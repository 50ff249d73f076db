/*
 * Shows a text as a definition message with fixed title and no icon.
 */
#include "records/developerwarning.h"

#include "records/definitionmessage.h"

void ShowDeveloperWarning(const std::string& text)
{
    ShowDefinitionMessage(text, "DEVELOPER WARNING", MessageIcon::None);
}
