#pragma once
// Raised when a constructor cannot finish (an allocation or a setup step failed); the message
// names the class: "General constructor failure in " followed by the class name.

#include "platform/xmessage.h"

#include <string>

class XConstructor : public XMessage {
public:
    // A null class name is kept as "-unknown-".
    explicit XConstructor(const char* className);

    const std::string& ClassName() const { return className_; }

private:
    std::string className_;
};

// String ids of the record model's constructor failures; their texts hold one "%s" for the
// class name.
inline constexpr int kIdClassMemoryFailure = 37729;      // "Memory for class %s could not be allocated."
inline constexpr int kIdClassConstructorFailure = 37730; // "Constructor for class %s failed"
