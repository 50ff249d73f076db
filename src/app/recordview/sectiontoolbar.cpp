/*
 * Offers one button per record section and reports the user's clicks as SectionChosen with the
 * button's command number. The kButtons table links command, marker code and label; the
 * constructor builds the bar from it and the two static lookups search it. The command also serves
 * as the button's id in group_ and its key in buttons_, so the other methods need only that
 * number. Press and EnableSection change the bar without a signal.
 */
#include "app/recordview/sectiontoolbar.h"

#include <QButtonGroup>
#include <QToolButton>

namespace {

struct SectionButton {
    int command;
    const char* marker; // null: the top of the record
    const char* label;
};

// In the order the buttons stand on the bar.
constexpr SectionButton kButtons[] = {
    {201, nullptr, "Top"}, {202, "phs", "PHS"}, {207, "prp", "PRP"}, {203, "com", "COM"},
    {204, "scr", "SCR"},   {206, "rvw", "RVW"}, {205, "drh", "DRH"},
};

} // namespace

// Null has two meanings here, the top and an unknown command; a caller that must tell them apart
// compares with kTop.
const char* SectionToolbar::MarkerCode(int command)
{
    for (const SectionButton& button : kButtons)
        if (button.command == command)
            return button.marker;
    return nullptr;
}

int SectionToolbar::CommandOf(std::string_view code)
{
    // The top's null marker is skipped first, as a string_view must not be compared with a null
    // pointer.
    for (const SectionButton& button : kButtons)
        if (button.marker && code == button.marker)
            return button.command;
    return 0;
}

SectionToolbar::SectionToolbar(QWidget* parent) : QToolBar(parent), group_(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("sectionToolbar"));
    QFont barFont = font();
    barFont.setPointSize(10);
    setFont(barFont);
    setMovable(false);
    setFloatable(false);
    // With an exclusive group, checking one button releases the others, and a click on the checked
    // one does not release it.
    group_->setExclusive(true);
    for (const SectionButton& button : kButtons) {
        auto* tool = new QToolButton(this);
        tool->setText(QString::fromLatin1(button.label));
        tool->setToolTip(button.marker ? QStringLiteral("Section <%1>").arg(QString::fromLatin1(button.marker))
                                       : QStringLiteral("Top of the record"));
        tool->setCheckable(true);
        tool->setObjectName(QStringLiteral("section%1").arg(button.command));
        addWidget(tool);
        // The id given here is what idClicked passes on and checkedId returns.
        group_->addButton(tool, button.command);
        // The map only refers to the button; the bar is its Qt parent and deletes it.
        buttons_[button.command] = tool;
    }
    // A new bar starts at the top, so one button is pressed from the beginning.
    buttons_[kTop]->setChecked(true);
    // idClicked follows clicks but not setChecked, which is why Press emits nothing.
    connect(group_, &QButtonGroup::idClicked, this, [this](int command) { emit SectionChosen(command); });
}

void SectionToolbar::EnableSection(int command, bool on)
{
    // A command without a button is ignored.
    if (QToolButton* button = Button(command))
        button->setEnabled(on);
}

bool SectionToolbar::IsSectionEnabled(int command) const
{
    const QToolButton* button = Button(command);
    // False for an unknown command, and also while the whole bar is disabled, as Qt counts a
    // widget's parents.
    return button && button->isEnabled();
}

void SectionToolbar::Press(int command)
{
    if (QToolButton* button = Button(command))
        button->setChecked(true);
}

int SectionToolbar::Pressed() const
{
    return group_->checkedId();
}

QToolButton* SectionToolbar::Button(int command) const
{
    // Uses find because operator[] would add a null entry for an unknown command.
    const auto found = buttons_.find(command);
    return found == buttons_.end() ? nullptr : found->second;
}
