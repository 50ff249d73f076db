#pragma once
// A chart's contents as named strings, compared whole by the property tests; the differences
// are listed key by key for a readable failure.

#include <map>
#include <string>

using Fingerprint = std::map<std::string, std::string>;

// The keys whose values differ between a and b, and those only b has.
inline std::string FingerprintDifferences(const Fingerprint& a, const Fingerprint& b)
{
    std::string out;
    for (const auto& [key, value] : a) {
        auto found = b.find(key);
        if (found == b.end() || found->second != value)
            out += "\n  " + key + ": " + value + "\n  vs " + (found == b.end() ? "<none>" : found->second);
    }
    for (const auto& [key, value] : b)
        if (!a.count(key))
            out += "\n  " + key + " missing";
    return out;
}
