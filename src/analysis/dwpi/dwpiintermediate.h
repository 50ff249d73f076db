#pragma once
// DwpiIntermediate: what the Dialog steps of a DWPI record gather across its fields, because
// Dialog spreads the family table, the patent details, the designated states and the title
// over several fields and sub-fields. Made per record by the factory registered under the
// database codes "DWPI" and "WPIFV"; Finish writes the gathered items after the record's
// last field.
//
// The three collections are made on first use and appended to imData then, so their items
// come in the order in which the record first needed them.

#include "analysis/dwpi/dwpiappdata.h"
#include "analysis/dwpi/dwpidsdata.h"
#include "analysis/dwpi/dwpifamilydata.h"
#include "records/definitions/analysisintermediate.h"

#include <memory>
#include <string>

class DwpiIntermediate : public AnalysisIntermediate {
public:
    // Each made empty, and appended to imData, on the first call.
    DwpiFamilyData* GetFamilyData();
    DwpiAppData* GetAppData();
    DwpiDSData* GetDSData();

    // The collections made so far, null for those not asked for yet.
    const DwpiFamilyData* PeekFamilyData() const { return family_; }
    const DwpiAppData* PeekAppData() const { return applications_; }
    const DwpiDSData* PeekDSData() const { return states_; }

    void SetTitle(const std::string& title) { title_ = title; }
    // Takes the title only while there is no alternative title yet.
    void SetAltTitle(const std::string& title);
    const std::string& Title() const { return title_; }
    const std::string& AltTitle() const { return altTitle_; }

    // In order: PNUM (and USPN for a US number) from the basic number when the record has
    // no family member; the designated states' numbers and codes resolved; TI (the title,
    // else the alternative title); then the items of the collections. Returns true.
    bool Finish(TagDoc* record) override;

    // The patent number of the abstract's PN sub-field; set by the abstract step.
    std::string basicNumber;

private:
    // Owned by imData; kept here to find them again.
    DwpiFamilyData* family_ = nullptr;
    DwpiAppData* applications_ = nullptr;
    DwpiDSData* states_ = nullptr;
    std::string title_;
    std::string altTitle_;
};

// The intermediate factory of the DWPI databases: a new empty DwpiIntermediate.
std::unique_ptr<AnalysisIntermediate> NewDwpiIntermediate();
