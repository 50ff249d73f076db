/*
 * Turns an exception into a code, the code into a text for rows or columns, and shows that text
 * after a beep. Exceptions that carry no code of their own are mapped to the constants below or to
 * 0.
 */
#include "view/layout/displayfailure.h"

#include "platform/uiservices.h"
#include "platform/xconstructor.h"
#include "platform/xgrallixexception.h"

#include <cstdio>
#include <new>
#include <string>

namespace {

constexpr int kNoMemory = 37729;
constexpr int kNotMade = 37730;

} // namespace

const char* DisplayFailureFormat(DisplayPart part, int code)
{
    const bool rows = part == DisplayPart::Rows;
    switch (code) {
    case kNoMemory:
        return rows ? "Cannot allocate memory for the row display.\nPerhaps the Windows resources are low."
                    : "Cannot allocate memory for the column display.\nPerhaps the Windows resources are low.";
    case kNotMade:
        return rows ? "Cannot display rows at this time.\nPerhaps the Windows resources are low."
                    : "Cannot display columns at this time.\nPerhaps the Windows resources are low.";
    case 0:
        return rows ? "Unknown error occurred in the Row Display." : "Unknown error occurred in the Column Display.";
    // Only this text has a placeholder for the code; the others ignore the extra argument that
    // snprintf is given.
    default:
        return rows ? "There was an unhandled problem (#%d).\n\nThe rows will not be displayed."
                    : "There was an unhandled problem (#%d).\n\nThe columns will not be displayed.";
    }
}

void ReportDisplayFailure(DisplayPart part, const std::exception_ptr& failure)
{
    int code = 0;
    // Rethrowing lets the catch clauses sort the failure by type. The pointer must hold an
    // exception, as rethrowing a null one is undefined.
    try {
        std::rethrow_exception(failure);
    } catch (const XGrallixException& e) {
        // An exception whose id equals one of the constants gets that constant's text, and an id
        // of 0 the unknown error text.
        code = e.MessageId();
    } catch (const XConstructor&) {
        code = kNotMade;
    } catch (const std::bad_alloc&) {
        code = kNoMemory;
    } catch (...) {
        code = 0;
    }
    char text[256];
    std::snprintf(text, sizeof text, DisplayFailureFormat(part, code), code);
    UserInterface().Beep(MessageIcon::Exclamation);
    MessageBoxRequest box;
    box.caption = "Chart View";
    box.text = text;
    box.icon = MessageIcon::Exclamation;
    UserInterface().ShowMessageBox(box);
}
