#pragma once
// The string index error: the one message exception that the analysis engine reports as
// continuable. A step raises it when it finds itself addressing a position its text does not
// have; the engine shows the error, treats the field as not consumed and goes on with the
// next step of the rule. Every other message exception stops the import.

#include "platform/xmessage.h"

class XStringIndexError : public XMessage {
public:
    // The message text is "String reference out of range".
    XStringIndexError();
};
