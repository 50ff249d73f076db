/*
 * Packs text, caption and icon into a message box request and passes it to the user interface.
 */
#include "records/definitions/definitionmessage.h"

void ShowDefinitionMessage(const std::string& text, const std::string& caption, MessageIcon icon)
{
    MessageBoxRequest request;
    request.caption = caption;
    request.text = text;
    request.buttons = MessageButtons::Ok;
    request.icon = icon;
    UserInterface().ShowMessageBox(request);
}
