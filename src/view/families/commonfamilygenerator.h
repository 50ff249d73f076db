#pragma once
// Common patent families: the visible rows of a chart are grouped into families (two rows are
// one family when their family cells list a common number, directly or through a chain of
// other rows), one representative number is chosen for every family, and it is written into
// the "Common Family" column (tag "#PNUM") of each member row; the column is made when the
// chart has none. CommonFamilyGenerator does one run for the "Identify Common Patent
// &Families" command (ChartView::IdentifyCommonFamilies); it changes the chart only through
// the view's recording operations, so that the command can undo the run as one step.
//
// Module files: cpnode.h (the nodes, row entries and clusters), familynumberset.h (reading
// the numbers into families), this file (the run over a chart view).

#include "view/families/familynumberset.h"

#include <memory>
#include <string>
#include <vector>

class ChartDoc;
class ChartView;
class StatusDialog;

class CommonFamilyGenerator {
public:
    // Opens the progress window and prepares the run: the family column and the visible rows.
    // Never fails; a preparation failure leaves an error text and nothing to run.
    explicit CommonFamilyGenerator(ChartView& view);
    // Closes the progress window.
    ~CommonFamilyGenerator();
    CommonFamilyGenerator(const CommonFamilyGenerator&) = delete;
    CommonFamilyGenerator& operator=(const CommonFamilyGenerator&) = delete;

    // True when the numbers were written; false when there was nothing to do, preparation
    // failed, the column could not be made or the user stopped the run.
    bool Run();
    // The reason the run could not be done, or null when there is none (a stop has none).
    const char* GetErrorText() const { return errorText_.empty() ? nullptr : errorText_.c_str(); }

    // The families read, for inspection after a run.
    const FamilyNumberSet& Numbers() const { return numbers_; }

private:
    void Prepare();
    bool LoadNumbers();
    bool AssignNumbers();
    // The position of the "#PNUM" column, made (second, visible) when the chart has none;
    // -1 when it could not be made.
    int TargetColumn();
    // Lets the waiting events through and tells whether the user confirmed Stop.
    bool StopRequested();

    ChartView& view_;
    ChartDoc& document_;
    std::unique_ptr<StatusDialog> progress_;
    bool stopped_ = false;
    std::string errorText_;
    int familyColumnId_ = -1;
    std::vector<CPRowEntry> entries_;
    FamilyNumberSet numbers_;
};
