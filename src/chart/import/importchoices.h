#pragma once
// What the user decides during an import: the "Import Options" dialog (go on or stop) and the
// initial chart template among those offered for the chart's database. The chart's Qt
// dialogs answer it in the program; AcceptingImportChoices goes on without template.

#include <memory>
#include <string>
#include <vector>

class ChartTemplate;
struct CTCdbase_entry;

class ImportChoices {
public:
    virtual ~ImportChoices() = default;
    // lines: one per database of the file, as ImportRun::GroupLines gives them. True: go on.
    virtual bool ConfirmImport(const std::vector<std::string>& lines) = 0;
    // Offered only when templates exist for the key (a DBCODE, or "%" and a group name).
    // False stops the import; chosen stays null for no template.
    virtual bool ChooseTemplate(const std::string& key,
                                const std::vector<const CTCdbase_entry*>& entries,
                                std::unique_ptr<ChartTemplate>& chosen) = 0;
};

class AcceptingImportChoices : public ImportChoices {
public:
    bool ConfirmImport(const std::vector<std::string>&) override { return true; }
    bool ChooseTemplate(const std::string&, const std::vector<const CTCdbase_entry*>&,
                        std::unique_ptr<ChartTemplate>&) override
    {
        return true;
    }
};
