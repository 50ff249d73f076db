/*
 * Keeps eight name strings that start from built-in defaults and are filled through one table
 * pairing resource ids with members. The constructor overwrites a default only when its source
 * gives non-empty text, while Exactly overwrites every string, so a text that is not given ends up
 * empty. The accessors return references into the object, valid only as long as it lives.
 */
#include "platform/identity.h"

#include "platform/stringtable.h"


Identity::Identity() : Identity(LoadResourceString) {}

// The pointers lead into this very object, so the table must not outlive it. The ids are not
// contiguous: 31633 is skipped.
std::array<Identity::Entry, 8> Identity::Entries()
{
    return {{
        {31630, &applicationTitle_}, {31631, &helpFileName_},   {31632, &iniFileName_},
        {31634, &productName_},      {31635, &messageAppName_}, {31636, &chartFileExtension_},
        {31637, &tempFilePrefix_},   {31638, &definitionsSubfolder_},
    }};
}

Identity::Identity(const std::function<std::optional<std::string>(int)>& loadString)
{
    for (const Entry& entry : Entries()) {
        // A missing or empty resource leaves the built-in default.
        std::optional<std::string> text = loadString(entry.id);
        if (text && !text->empty())
            *entry.text = std::move(*text);
    }
}

Identity Identity::Exactly(const std::function<std::optional<std::string>(int)>& texts)
{
    // This source gives nothing, so only the defaults are set here, and the loop below replaces
    // all of them.
    Identity identity([](int) { return std::optional<std::string>{}; });
    for (const Entry& entry : identity.Entries())
        *entry.text = texts(entry.id).value_or(std::string{});
    return identity;
}

const std::string& Identity::ApplicationTitle() const { return applicationTitle_; }
const std::string& Identity::HelpFileName() const { return helpFileName_; }
const std::string& Identity::IniFileName() const { return iniFileName_; }
const std::string& Identity::ProductName() const { return productName_; }
const std::string& Identity::MessageAppName() const { return messageAppName_; }
const std::string& Identity::ChartFileExtension() const { return chartFileExtension_; }
const std::string& Identity::TempFilePrefix() const { return tempFilePrefix_; }
const std::string& Identity::DefinitionsSubfolder() const { return definitionsSubfolder_; }
