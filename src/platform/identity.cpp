#include "platform/identity.h"

#include "platform/stringtable.h"

Identity::Identity() : Identity(LoadResourceString) {}

Identity::Identity(const std::function<std::optional<std::string>(int)>& loadString)
{
    struct Entry {
        int id;
        std::string* text;
    };
    const Entry entries[] = {
        {31630, &applicationTitle_}, {31631, &helpFileName_},   {31632, &iniFileName_},
        {31634, &productName_},      {31635, &messageAppName_}, {31636, &chartFileExtension_},
        {31637, &tempFilePrefix_},   {31638, &definitionsSubfolder_},
    };
    for (const Entry& entry : entries) {
        // A missing or empty resource leaves the built-in default.
        std::optional<std::string> text = loadString(entry.id);
        if (text && !text->empty())
            *entry.text = std::move(*text);
    }
}

const std::string& Identity::ApplicationTitle() const { return applicationTitle_; }
const std::string& Identity::HelpFileName() const { return helpFileName_; }
const std::string& Identity::IniFileName() const { return iniFileName_; }
const std::string& Identity::ProductName() const { return productName_; }
const std::string& Identity::MessageAppName() const { return messageAppName_; }
const std::string& Identity::ChartFileExtension() const { return chartFileExtension_; }
const std::string& Identity::TempFilePrefix() const { return tempFilePrefix_; }
const std::string& Identity::DefinitionsSubfolder() const { return definitionsSubfolder_; }
