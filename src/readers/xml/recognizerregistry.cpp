/*
 * Keeps the recogniser factories in registration order and finds one by comparing root names from
 * the front, so a later registration under a name already taken is never found.
 */
#include "readers/xml/recognizerregistry.h"

#include <cstring>
#include <utility>

RecognizerRegistry& RecognizerRegistry::Instance()
{
    static RecognizerRegistry registry;
    return registry;
}

void RecognizerRegistry::RegisterRecognizer(const char* rootName, RecognizerFactory factory)
{
    registrations_.push_back({rootName ? rootName : "", std::move(factory)});
}

// The result points into the vector, so a later RegisterRecognizer can leave it dangling.
const RecognizerRegistration* RecognizerRegistry::FindRecognizer(const char* rootName) const
{
    if (!rootName)
        return nullptr;
    for (const auto& registration : registrations_)
        if (registration.name == rootName)
            return &registration;
    return nullptr;
}
