#pragma once
// The program's exception for file and construction failures: a message string id, whose
// string resource is the message text, and two texts, where the fault happened and what it
// concerned. Catchers use the id to choose what to show.

#include "platform/xmessage.h"

#include <string>

class XGrallixException : public XMessage {
public:
    // A null place or detail is kept as "-unknown-". The message text is the string resource
    // of messageId, or empty when the resources hold none.
    explicit XGrallixException(int messageId, const char* place = nullptr,
                               const char* detail = nullptr);

    int MessageId() const { return messageId_; }
    const std::string& Place() const { return place_; }
    const std::string& Detail() const { return detail_; }

private:
    int messageId_;
    std::string place_;
    std::string detail_;
};
