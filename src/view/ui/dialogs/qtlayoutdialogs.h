#pragma once
// The chart view's layout dialogs as Qt dialogs, run modally on a parent window: the answer
// the chart window gives to LayoutDialogs.

#include "view/layout/layoutdialogs.h"

class QWidget;

class QtLayoutDialogs : public LayoutDialogs {
public:
    // parent (may be null) must outlive the object.
    explicit QtLayoutDialogs(QWidget* parent) : parent_(parent) {}

    bool EditColumnProperties(ColumnPropertyData& data) override;
    bool EditRowProperties(RowPropertyData& data) override;
    bool AskText(std::string& text, int maxLength, const std::string& caption, const std::string& prompt) override;
    bool AskRowNumber(int& number) override;
    bool DisplayRows(ChartDoc& chart) override;
    bool DisplayColumns(ChartDoc& chart) override;
    std::unique_ptr<ChartTemplate> ChooseTemplate(const TemplateLibrary& library,
                                                  const std::vector<const CTCdbase_entry*>& templates) override;

private:
    QWidget* parent_;
};
