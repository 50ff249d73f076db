#pragma once
// TagItemClassItem: one label/value pair of a class list, such as the "Main" code and the
// "Secondary" codes of a classification. Stored as the label and the value (stream strings).

#include "platform/pstream.h"

#include <string>

struct TagItemClassItem {
    std::string label; // "Main", "Secondary", "Unlinked", ...
    std::string value; // the codes

    bool operator==(const TagItemClassItem&) const = default;

    void Write(opstream& os) const;
    // A label or value stored as none reads as an empty text.
    void Read(ipstream& is);
};
