#pragma once
// The program's message exception: an exception that carries a text meant for the user.
// Handlers that treat every message exception alike catch this base.

#include <stdexcept>
#include <string>

class XMessage : public std::runtime_error {
public:
    explicit XMessage(const std::string& message) : std::runtime_error(message) {}

    // The message text; the same as what().
    std::string Message() const { return what(); }
};
