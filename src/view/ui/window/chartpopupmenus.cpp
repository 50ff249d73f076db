/*
 * Holds the popup menus as plain item tables and turns one of them into a QMenu on request.
 * ChartPopupItems looks a table up by resource number, and BuildChartPopup walks it through
 * AddItems, which asks the CommandTarget about each entry and sends the chosen id back to it. The
 * tables are built once and shared by later popups; the QMenu is new each time.
 */
#include "view/ui/window/chartpopupmenus.h"

#include "platform/commandtarget.h"
#include "platform/text.h"

#include <QMenu>

#include <map>

namespace {

using Items = std::vector<PopupItem>;

// Help and About are not in the chart's command table, so the window's MenuRouter passes them to
// the application's fallback.
const PopupItem kHelp{24381, "&Help", {}};
const PopupItem kAbout{24389, "&About...", {}};
// Command 0 with no child items is what AddItems draws as a separator.
const PopupItem kSeparator{0, {}, {}};
const PopupItem kFind{24351, "&Find...\tCtrl+F", {}};
const PopupItem kFindNext{24353, "Find &Next\tF3", {}};
const PopupItem kReplace{24352, "Rep&lace...\tCtrl+R", {}};

// Command 0 together with child items makes this entry a submenu.
PopupItem QuickFormat()
{
    return {0, "&Quick format",
            {{5029, "&Regular", {}}, {5002, "&Bold", {}}, {5014, "&Italic", {}}, kSeparator,
             {5015, "&Larger", {}}, {5020, "&Smaller", {}}, kSeparator, {5018, "Align &Right", {}},
             {5016, "&Align Left", {}}, {5003, "Align &Center", {}}}};
}

Items HelpOnly() { return {kHelp, kAbout}; }

Items Corner() { return {{5026, "&Edit Chart Title", {}}, kSeparator, kFind, kFindNext, kReplace, kSeparator, kHelp, kAbout}; }

Items ColumnHeader(bool inSelection)
{
    Items items{{5074, "Column &Properties...", {}}, {5012, "Add Co&lumn", {}}};
    if (inSelection) {
        items.push_back({5040, "&Font...", {}});
        items.push_back(QuickFormat());
    }
    items.insert(items.end(), {{5093, "Highlight cells\tCtrl+L", {}}, kSeparator, kFind, kFindNext, kReplace,
                               kSeparator, kHelp, kAbout});
    return items;
}

// inSelection adds only the font entries; the rest is the same for a single row and a selection.
Items RowHeader(bool inSelection)
{
    Items items{{5038, "R&ecords", {}}, {5067, "Record on Publisher &Website", {}}, {5075, "Row &Properties...", {}},
                {11843, "P&ublisher Images", {}}, kSeparator, {5013, "Add Ro&w", {}}, {5065, "&Hide Row\tCtrl+H", {}}};
    if (inSelection) {
        items.push_back({5040, "&Font...", {}});
        items.push_back(QuickFormat());
    }
    items.insert(items.end(), {{5094, "Highlight rows\tCtrl+Shft+L", {}}, kSeparator, kFind, kFindNext, kReplace,
                               kSeparator, kHelp, kAbout});
    return items;
}

// A picture cell gains View Image and loses the font and quick format entries; the other items are
// common to both kinds.
Items Cell(bool picture)
{
    Items items{{5038, "R&ecords", {}}, {5067, "Record on Publisher &Website", {}}, {11843, "P&ublisher Images", {}}};
    if (picture)
        items.push_back({11845, "View &Image", {}});
    items.insert(items.end(), {kSeparator, {5074, "Column Properties...", {}}, {5075, "Row Properties...", {}},
                               {5013, "Add Ro&w", {}}, {5065, "&Hide Row\tCtrl+H", {}}, kSeparator,
                               {5093, "Highlight cells\tCtrl+L", {}}, {5094, "Highlight rows\tCtrl+Shft+L", {}},
                               kSeparator, {24322, "Cu&t\tCtrl+X", {}}, {24323, "&Copy\tCtrl+C", {}},
                               {24324, "&Paste\tCtrl+V", {}}});
    if (!picture) {
        items.push_back(kSeparator);
        items.push_back({5040, "&Font...", {}});
        items.push_back(QuickFormat());
    }
    items.insert(items.end(), {kSeparator, kHelp, kAbout});
    return items;
}

// Keys are 1100 plus the context kind, and 256 more inside a multi-cell selection: a plain cell is
// kind 5, so 1105, and 1100 + 256 + 5 = 1361 when selected.
const std::map<int, Items>& Menus()
{
    static const std::map<int, Items> menus{
        {1100, HelpOnly()},          {1101, Corner()},           {1102, ColumnHeader(false)},
        {1103, HelpOnly()},          {1104, RowHeader(false)},   {1105, Cell(false)},
        {1106, Cell(true)},          {1356, HelpOnly()},         {1357, Corner()},
        {1358, ColumnHeader(true)},  {1359, HelpOnly()},         {1360, RowHeader(true)},
        {1361, Cell(false)},         {1362, Cell(true)},
    };
    return menus;
}

// Recurses for submenus. The actions keep a reference to target, so it must outlive the menu.
void AddItems(QMenu& menu, const std::vector<PopupItem>& items, CommandTarget& target)
{
    for (const PopupItem& item : items) {
        // The separator test comes first, since a submenu also has command 0 and differs only in
        // having items.
        if (item.command == 0 && item.items.empty()) {
            menu.addSeparator();
        } else if (item.command == 0) {
            AddItems(*menu.addMenu(Cp1252ToQString(item.text)), item.items, target);
        } else {
            QAction* action = menu.addAction(Cp1252ToQString(item.text));
            action->setProperty("gxCommand", item.command);
            const int command = item.command;
            // The state is fixed here, when the menu is built; it is not refreshed while the menu
            // is open.
            action->setEnabled(target.HandlesCommand(command) && target.IsCommandEnabled(command));
            QObject::connect(action, &QAction::triggered, &menu, [&target, command] {
                // Asked again on the click, because the state may have changed since the menu was
                // built.
                if (target.HandlesCommand(command) && target.IsCommandEnabled(command))
                    target.RunCommand(command);
            });
        }
    }
}

} // namespace

const std::vector<PopupItem>& ChartPopupItems(int resource)
{
    // A static empty list lets the function return a reference for an unknown id as well.
    static const std::vector<PopupItem> none;
    const auto found = Menus().find(resource);
    return found == Menus().end() ? none : found->second;
}

QMenu* BuildChartPopup(const std::vector<PopupItem>& items, CommandTarget& target, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    AddItems(*menu, items, target);
    return menu;
}
