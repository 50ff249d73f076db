/*
 * Builds the text of an analysis failure and shows it in a message box; the message of a caught
 * exception is found by raising it again locally.
 */
#include "analysis/analysiserror.h"

#include "platform/stringtable.h"
#include "platform/uiservices.h"
#include "records/messageformat.h"

#include <exception>

std::string AnalysisErrorText(AnalysisErrorKind kind, const std::string& target,
                              const std::string& stepName, const std::string& message)
{
    const int format =
        kind == AnalysisErrorKind::Fatal ? kIdAnalysisErrorFatal : kIdAnalysisErrorContinue;
    // Both formats get the same three values in this order, so their placeholders have to agree
    // with it.
    return FormatMessageText(ResourceString(format), {target, stepName, message});
}

void ReportAnalysisError(AnalysisErrorKind kind, const std::string& target,
                         const std::string& stepName, const std::string& message)
{
    MessageBoxRequest request;
    request.caption = ResourceString(kIdAnalysisErrorCaption);
    request.text = AnalysisErrorText(kind, target, stepName, message);
    request.buttons = MessageButtons::Ok;
    request.icon = MessageIcon::None;
    UserInterface().ShowMessageBox(request);
}

std::string CurrentExceptionMessage()
{
    try {
        // Raises the exception being handled again to learn its type; with none being handled,
        // this ends the program through std::terminate.
        throw;
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return ResourceString(kIdAnalysisErrorUnknown);
    }
}
