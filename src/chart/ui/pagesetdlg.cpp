/*
 * Lets the user edit a chart's page setup on a working copy and writes it back only when the whole
 * input passes the check. Scaling mode, orientation, paper and margin units go into the copy as
 * the user clicks; margins, scale number and check boxes stay in their controls until accept reads
 * them. accept builds a candidate in inches, has it checked against the selected paper, and either
 * puts the focus on the field at fault or commits to the chart's page setup and tells the printer.
 * Margins are stored in inches and converted only for display.
 */
#include "chart/ui/pagesetdlg.h"

#include "platform/ui/helpfile.h"
#include "ui_pagesetdlg.h"

#include "platform/text.h"
#include "platform/uiservices.h"

#include <QPushButton>

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

constexpr double kCentimetresPerInch = 2.54;
constexpr int kMaxNumberText = 16;
constexpr int kMaxPaperName = 64;

QString ToQ(const std::string& text) { return Cp1252ToQString(text); }

std::string FromQ(const QString& text) { return QStringToCp1252(text); }

} // namespace

std::string PageSetDlg::FormatMargin(double value, int units)
{
    long long hundredths = std::llround(value * 100.0);
    std::string sign;
    if (hundredths < 0) {
        sign = "-";
        hundredths = -hundredths;
    }
    std::string digits = std::to_string(hundredths);
    while (digits.size() < 2)
        digits.insert(digits.begin(), '0');
    digits.insert(digits.size() - 2, ".");
    return sign + digits + (units == PgData::kUnitsCentimetres ? " cm" : "\"");
}

// Reads back what FormatMargin writes, and looser input too: an optional sign, then digits and
// points up to the first other character, so "2.54 cm" gives 2.54 and the unit is ignored. Text
// that does not start with a number, a leading space included, gives 0. Only the first 16
// characters count, and the decimal sign is a point whatever the locale.
double PageSetDlg::ParseMargin(const std::string& text)
{
    const std::string head = text.substr(0, kMaxNumberText);
    std::size_t i = 0;
    bool negative = false;
    if (i < head.size() && (head[i] == '-' || head[i] == '+')) {
        negative = head[i] == '-';
        ++i;
    }
    std::size_t end = i;
    while (end < head.size() && ((head[end] >= '0' && head[end] <= '9') || head[end] == '.'))
        ++end;
    double value = 0;
    const auto result = std::from_chars(head.data() + i, head.data() + end, value);
    // The sign was taken off by hand because from_chars does not accept a plus.
    if (result.ec != std::errc())
        value = 0;
    return negative ? -value : value;
}

PageSetDlg::PageSetDlg(QWidget* parent, PageSetupPrinter* printer, PgData* page)
    : QDialog(parent), ui_(std::make_unique<Ui::PageSetDlg>()), page_(page), printer_(printer),
      working_(std::make_unique<PgData>())
{
    ui_->setupUi(this);
    *working_ = *page_; // every member of the chart's page setup
    // Must run before the connections below, so that filling the controls calls no handler.
    // Otherwise the first paper added would overwrite working_->paperSize, and adding the shade
    // levels would check shaded rows.
    SetupWindow();

    connect(ui_->buttonBox, &QDialogButtonBox::accepted, this, &PageSetDlg::accept);
    connect(ui_->buttonBox, &QDialogButtonBox::rejected, this, &PageSetDlg::reject);
    connect(ui_->buttonBox, &QDialogButtonBox::helpRequested, this, &PageSetDlg::ShowHelp);
    connect(ui_->adjustTo, &QRadioButton::clicked, this,
            [this] { SelectScaling(PgData::kAdjustToScale, true); });
    connect(ui_->fitTo, &QRadioButton::clicked, this,
            [this] { SelectScaling(PgData::kFitToPages, true); });
    connect(ui_->portrait, &QRadioButton::clicked, this,
            [this] { working_->orientation = PgData::kPortrait; });
    connect(ui_->landscape, &QRadioButton::clicked, this,
            [this] { working_->orientation = PgData::kLandscape; });
    connect(ui_->paperSize, &QComboBox::currentIndexChanged, this, [this](int index) {
        working_->paperSize = index < 0 ? PgData::kPrinterDefaultPaper
                                        : ui_->paperSize->itemData(index).toInt();
    });
    auto shadeChosen = [this] {
        ui_->shadedRows->setChecked(true);
        ui_->plainRows->setChecked(false);
    };
    connect(ui_->shadeLevel, &QComboBox::currentIndexChanged, this, shadeChosen);
    // Picking the level that is already shown emits no index change, but it still has to switch to
    // shaded rows.
    connect(ui_->shadeLevel, &QComboBox::activated, this, shadeChosen);
    connect(ui_->inch, &QRadioButton::clicked, this,
            [this] { ConvertMargins(PgData::kUnitsInches); });
    connect(ui_->cm, &QRadioButton::clicked, this,
            [this] { ConvertMargins(PgData::kUnitsCentimetres); });
}

PageSetDlg::~PageSetDlg() = default;

void PageSetDlg::SetupWindow()
{
    // 1. Paper sizes of the printer, the first one selected.
    if (printer_)
        papers_ = printer_->PaperSizes();
    for (const PaperInfo& paper : papers_)
        ui_->paperSize->addItem(ToQ(paper.name.substr(0, kMaxPaperName)), paper.code);
    if (!papers_.empty())
        ui_->paperSize->setCurrentIndex(0);
    // 2. The page setup's own paper, when it has one.
    if (working_->HasPaperSize()) {
        const int found = ui_->paperSize->findData(working_->PaperSizeSigned());
        // When the printer does not offer the page setup's paper, the first paper stays selected.
        if (found >= 0)
            ui_->paperSize->setCurrentIndex(found);
    }
    // 3. Scaling.
    ui_->pagesWide->setText(QString::number(working_->pagesWide));
    ui_->scalePercent->setText(QString::number(working_->scalePercent));
    SelectScaling(working_->scalingMode == PgData::kFitToPages ? PgData::kFitToPages
                                                                : PgData::kAdjustToScale,
                  false);
    // 4. Margins in the page setup's units.
    (working_->marginUnits == PgData::kUnitsCentimetres ? ui_->cm : ui_->inch)->setChecked(true);
    ShowMargins();
    // 5. Print options and row style.
    ui_->printFirstColumn->setChecked(working_->printFirstColumn != 0);
    ui_->printRowNumbers->setChecked(working_->printRowNumbers != 0);
    ui_->pageBreak->setChecked(working_->pageBreakOnSort != 0);
    ui_->linesBetweenColumns->setChecked(working_->linesBetweenColumns != 0);
    // 6. Shade levels (before the row style, since choosing a level checks shaded rows).
    ui_->shadeLevel->addItems({" 5 %", "10 %", "20 %"});
    // Maps a stored level to the nearest entry offered: up to 7 is 5 %, 8 to 15 is 10 %, above
    // that 20 %. A stored 12 therefore shows as 10 %, and accept writes 10.
    ui_->shadeLevel->setCurrentIndex(working_->shadeLevel > 15 ? 2
                                     : working_->shadeLevel > 7 ? 1
                                                                : 0);
    (working_->shadedRows ? ui_->shadedRows : ui_->plainRows)->setChecked(true);
    // 7. Orientation.
    (working_->orientation == PgData::kLandscape ? ui_->landscape : ui_->portrait)
        ->setChecked(true);
}

void PageSetDlg::ShowMargins()
{
    const int units = working_->marginUnits == PgData::kUnitsCentimetres
                          ? PgData::kUnitsCentimetres
                          : PgData::kUnitsInches;
    const double factor = units == PgData::kUnitsCentimetres ? kCentimetresPerInch : 1.0;
    const float margins[] = {working_->topMargin, working_->bottomMargin, working_->leftMargin,
                             working_->rightMargin};
    for (int i = 0; i < 4; ++i)
        MarginEdit(i)->setText(ToQ(FormatMargin(margins[i] * factor, units)));
}

void PageSetDlg::ConvertMargins(int units)
{
    // Without this, a second click on the active unit would convert the values once more.
    if (working_->marginUnits == units)
        return;
    working_->marginUnits = units;
    for (int i = 0; i < 4; ++i) {
        // Converts the text in the fields, not the stored margins, so that edits not yet accepted
        // survive the change of units. A field showing .50 inches becomes 0.5 * 2.54 = "1.27 cm";
        // each pass rounds to hundredths.
        double value = ParseMargin(FromQ(MarginEdit(i)->text()));
        value = units == PgData::kUnitsCentimetres ? value * kCentimetresPerInch
                                                   : value / kCentimetresPerInch;
        MarginEdit(i)->setText(ToQ(FormatMargin(value, units)));
    }
}

void PageSetDlg::SelectScaling(int mode, bool focus)
{
    working_->scalingMode = mode;
    const bool fit = mode == PgData::kFitToPages;
    ui_->fitTo->setChecked(fit);
    ui_->adjustTo->setChecked(!fit);
    ui_->pagesWide->setEnabled(fit);
    ui_->scalePercent->setEnabled(!fit);
    // The focus moves after the fields are enabled, because a disabled field cannot take it.
    // During set-up it is left alone.
    if (focus)
        (fit ? ui_->pagesWide : ui_->scalePercent)->setFocus();
}

// The order top, bottom, left, right is shared with the margin arrays in ShowMargins and accept;
// changing it in one place would mix up the sides.
QLineEdit* PageSetDlg::MarginEdit(int index) const
{
    switch (index) {
    case 0:
        return ui_->topMargin;
    case 1:
        return ui_->bottomMargin;
    case 2:
        return ui_->leftMargin;
    default:
        return ui_->rightMargin;
    }
}

void PageSetDlg::Refuse(PageSetupProblem problem, QWidget* focus)
{
    MessageBoxRequest request;
    request.caption = "Grallix";
    request.text = PageSetupProblemText(problem);
    request.buttons = MessageButtons::Ok;
    request.icon = MessageIcon::Information;
    UserInterface().ShowMessageBox(request);
    if (focus)
        focus->setFocus();
}

void PageSetDlg::accept()
{
    PgData candidate(*working_);
    candidate.changedCellsColoring = working_->changedCellsColoring;

    // The selected paper's extent.
    std::optional<PaperExtent> extent;
    const int selected = ui_->paperSize->currentIndex();
    // The combo box was filled from papers_ in order, so its index fits the vector. With no paper
    // selected, the extent stays empty.
    if (selected >= 0 && selected < static_cast<int>(papers_.size()))
        extent = papers_[static_cast<std::size_t>(selected)].size;

    // The margins, in inches.
    const bool cm = ui_->cm->isChecked();
    candidate.marginUnits = cm ? PgData::kUnitsCentimetres : PgData::kUnitsInches;
    float* margins[] = {&candidate.topMargin, &candidate.bottomMargin, &candidate.leftMargin,
                        &candidate.rightMargin};
    for (int i = 0; i < 4; ++i) {
        const double value = ParseMargin(FromQ(MarginEdit(i)->text()));
        *margins[i] = static_cast<float>(cm ? value / kCentimetresPerInch : value);
    }

    // The scaling value: digits only, 1 to 65535.
    const bool fit = ui_->fitTo->isChecked();
    QLineEdit* scaleEdit = fit ? ui_->pagesWide : ui_->scalePercent;
    const std::string text = FromQ(scaleEdit->text()).substr(0, kMaxNumberText);
    int number = 0;
    const bool digitsOnly =
        !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    if (digitsOnly) {
        // At most 16 digits get here, which fits 64 bits without overflow. A number above 65535,
        // such as 70000, becomes 0, the same value that empty or non-digit text leaves.
        const unsigned long long parsed = std::strtoull(text.c_str(), nullptr, 10);
        number = parsed > 0xFFFF ? 0 : static_cast<int>(parsed);
    }
    candidate.scalingMode = fit ? PgData::kFitToPages : PgData::kAdjustToScale;
    (fit ? candidate.pagesWide : candidate.scalePercent) = number;

    // Everything is checked before anything is committed.
    const PageSetupProblem problem = CheckPageSetup(candidate, extent);
    if (problem != PageSetupProblem::None) {
        QWidget* focus = nullptr;
        switch (problem) {
        case PageSetupProblem::TopBottomTooLarge:
            focus = ui_->topMargin;
            break;
        case PageSetupProblem::LeftRightTooLarge:
            focus = ui_->leftMargin;
            break;
        case PageSetupProblem::NegativeMargin:
            // Counts down so that the last assignment wins and the focus lands on the first bad
            // field: with bottom and left both negative it is bottom. The negated test also
            // catches a NaN.
            for (int i = 3; i >= 0; --i)
                if (!(*margins[i] >= 0))
                    focus = MarginEdit(i);
            break;
        case PageSetupProblem::ScaleNotValid:
            focus = scaleEdit;
            break;
        case PageSetupProblem::NoPaperSize:
            focus = ui_->paperSize;
            break;
        case PageSetupProblem::None:
            break;
        }
        Refuse(problem, focus);
        return;
    }

    page_->marginUnits = candidate.marginUnits;
    page_->topMargin = candidate.topMargin;
    page_->bottomMargin = candidate.bottomMargin;
    page_->leftMargin = candidate.leftMargin;
    page_->rightMargin = candidate.rightMargin;
    page_->scalingMode = candidate.scalingMode;
    // Only the number of the chosen scaling mode is written; the other keeps its former value,
    // whatever its disabled field shows.
    if (fit)
        page_->pagesWide = number;
    else
        page_->scalePercent = number;
    page_->orientation = working_->orientation;
    page_->paperSize = working_->paperSize;
    // The printer is told after page_ has its new orientation and paper, since both are read from
    // there.
    if (printer_)
        printer_->ApplyPageSetup(page_->orientation, page_->PaperSizeSigned());
    page_->printFirstColumn = ui_->printFirstColumn->isChecked() ? 1 : 0;
    page_->printRowNumbers = ui_->printRowNumbers->isChecked() ? 1 : 0;
    page_->pageBreakOnSort = ui_->pageBreak->isChecked() ? 1 : 0;
    page_->linesBetweenColumns = ui_->linesBetweenColumns->isChecked() ? 1 : 0;
    page_->shadedRows = ui_->shadedRows->isChecked() ? 1 : 0;
    const int level = ui_->shadeLevel->currentIndex();
    // The reverse of the mapping in SetupWindow: index 0 gives 5, 1 gives 10 and 2 gives 20. No
    // selection also gives 10.
    page_->shadeLevel = level == 0 ? 5 : level == 2 ? 20 : 10;
    QDialog::accept();
}

void PageSetDlg::ShowHelp()
{
    ShowHelpFile(this, kHelpContext);
}
