// The chart view's template operation: a chart template applied to the open chart, and its
// undo (the prior layout, kept as a template of the whole chart).

#include "view/chartview/chartview.h"

#include "chart/document/chartdoc.h"
#include "chart/page/pgdata.h"
#include "chart/templates/charttemplate.h"
#include "chart/templates/templatelibrary.h"
#include "platform/uiservices.h"
#include "view/layout/displayfailure.h"
#include "view/layout/layoutdialogs.h"
#include "view/undo/untemplateopt.h"

namespace {

constexpr const char* kAddsColumnsQuestion =
    "This chart template will cause columns to be\nadded to the chart.  This operation can't be undone.\n\nDo "
    "you want to continue?";

bool SameColumns(const ChartTemplate& a, const ChartTemplate& b)
{
    if (a.GetColumnCount() != b.GetColumnCount())
        return false;
    for (int i = 0; i < a.GetColumnCount(); ++i) {
        if (!(*a.GetColumn(i) == *b.GetColumn(i)))
            return false;
    }
    return true;
}

bool SamePageSetup(const ChartTemplate& a, const ChartTemplate& b)
{
    const PgData* left = a.GetPageSetup();
    const PgData* right = b.GetPageSetup();
    return left == right || (left && right && *left == *right);
}

bool AgreesToAddColumns()
{
    MessageBoxRequest box;
    box.caption = "Can't Undo";
    box.text = kAddsColumnsQuestion;
    box.buttons = MessageButtons::YesNo;
    box.icon = MessageIcon::Information;
    return UserInterface().ShowMessageBox(box) == MessageAnswer::Yes;
}

} // namespace

bool ChartView::ApplyTemplate(ChartTemplate* chartTemplate, LayoutDialogs* dialogs, const TemplateLibrary* library,
                              int direction)
{
    auto prior = std::make_unique<ChartTemplate>();
    document_.MakeTemplate(*prior, true);
    bool applied = false;
    bool added = false;
    try {
        std::unique_ptr<ChartTemplate> chosen;
        ChartTemplate* applying = chartTemplate;
        if (!applying && dialogs && library) {
            const char* key = document_.GetTemplateKey();
            chosen = dialogs->ChooseTemplate(*library, key ? library->GetTemplatesFor(key)
                                                           : std::vector<const CTCdbase_entry*>{});
            applying = chosen.get();
        }
        if (applying) {
            added = document_.TemplateAddsColumns(*applying);
            if (added && !chartTemplate && !AgreesToAddColumns())
                return false;
            document_.ApplyTemplate(*applying);
            applied = true;
            if (added)
                RecreatePalette();
            else
                RebuildDisplay();
        }
    } catch (...) {
        ReportDisplayFailure(DisplayPart::Columns, std::current_exception());
    }
    if (!applied)
        return false;
    if (added) {
        // The added columns cannot be taken out again by an undo: no record of the chart
        // before them may be replayed.
        ClearUndo();
        return true;
    }
    // A template that leaves the layout as it was is no edit.
    ChartTemplate after;
    document_.MakeTemplate(after, true);
    if (SameColumns(after, *prior) && SamePageSetup(after, *prior))
        return false;
    PushUndo(std::make_unique<unTemplateOpt>(std::move(prior)), direction);
    return true;
}
