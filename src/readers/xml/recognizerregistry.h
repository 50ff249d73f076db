#pragma once
// RecognizerRegistry: the XML recognisers by the root element of the documents they read.
// The process-wide registry is filled once at start-up, when the readers are registered
// (RegisterRecognizers); the XML reader's scan looks the document's root element up in it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

class XMLRecognizer;

// Makes a new recogniser; given the root element's name.
using RecognizerFactory = std::function<std::unique_ptr<XMLRecognizer>(const char* rootName)>;

struct RecognizerRegistration {
    std::string name; // the root element's name
    RecognizerFactory factory;
};

class RecognizerRegistry {
public:
    // The process-wide registry, made on first use.
    static RecognizerRegistry& Instance();

    void RegisterRecognizer(const char* rootName, RecognizerFactory factory);
    // The first registration whose name equals rootName exactly (case-sensitive); null for
    // none and for a null name.
    const RecognizerRegistration* FindRecognizer(const char* rootName) const;
    std::size_t Count() const { return registrations_.size(); }

private:
    std::vector<RecognizerRegistration> registrations_;
};
