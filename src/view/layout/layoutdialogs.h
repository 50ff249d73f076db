#pragma once
// Row, column and layout editing of the chart view: the shared types of its operations and
// undo records (OrderSnapshot, ColumnOptionArray, ColumnPropertyChange, ColumnInternals), the
// data of its dialogs (ColumnPropertyData, RowPropertyData, the sort type choices), the
// working lists of the Display Rows and Display Columns dialogs (RowListModel,
// ColListModel), reordering rows and columns with their offset-table entries (listorder.h),
// and LayoutDialogs, the seam through which an operation runs its dialogs. The chart window
// answers the seam with the Qt dialogs of view/ui; tests answer it themselves, so that every
// operation runs headless.

#include <memory>
#include <string>
#include <vector>

class ChartDoc;
class ChartTemplate;
class TemplateLibrary;
struct ColumnPropertyData;
struct CTCdbase_entry;
struct RowPropertyData;

class LayoutDialogs {
public:
    virtual ~LayoutDialogs() = default;

    // "Column Properties": true after OK, data then holds the result.
    virtual bool EditColumnProperties(ColumnPropertyData& data) = 0;
    // "Row Properties": true after OK, data.url and data.urlChanged then hold the result.
    virtual bool EditRowProperties(RowPropertyData& data) = 0;
    // One line of text, at most maxLength characters (the chart title: "Set Title"); true
    // after Apply with text replaced. Empty caption or prompt: the dialog's own.
    virtual bool AskText(std::string& text, int maxLength, const std::string& caption, const std::string& prompt) = 0;
    // "Go To Row": true after Apply with number replaced by the entered number.
    virtual bool AskRowNumber(int& number) = 0;
    // "Display Rows" and "Display Columns" on chart: the dialog writes the new order and
    // visibility into the chart itself; true after Apply.
    virtual bool DisplayRows(ChartDoc& chart) = 0;
    virtual bool DisplayColumns(ChartDoc& chart) = 0;
    // "Apply Chart Template" with the templates given; the chosen template, read from its
    // file, or null after Cancel or when it could not be read.
    virtual std::unique_ptr<ChartTemplate> ChooseTemplate(const TemplateLibrary& library,
                                                          const std::vector<const CTCdbase_entry*>& templates) = 0;
};
