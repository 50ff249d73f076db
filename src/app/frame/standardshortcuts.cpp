#include "app/frame/standardshortcuts.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <initializer_list>

namespace {

struct StandardCommand {
    QKeySequence::StandardKey key;
    std::initializer_list<const char*> desktopKeys;
    int command;
};

// Undo, Redo, Contents, Open, New (the import), Close, Exit, Save As.
const StandardCommand kStandardCommands[] = {
    {QKeySequence::Undo, {"Ctrl+Z"}, 24321},
    {QKeySequence::Redo, {"Ctrl+Shift+Z", "Ctrl+Y"}, 24329},
    {QKeySequence::HelpContents, {"F1"}, 24381},
    {QKeySequence::Open, {"Ctrl+O"}, 24332},
    {QKeySequence::New, {"Ctrl+N"}, 5060},
    // The platform's Close keys include Ctrl+F4, which the MDI child windows take themselves.
    {QKeySequence::UnknownKey, {"Ctrl+W"}, 24339},
    {QKeySequence::Quit, {"Ctrl+Q"}, 24310},
    {QKeySequence::SaveAs, {"Ctrl+Shift+S"}, 24334},
};

} // namespace

std::vector<StandardShortcut> StandardShortcuts(const std::vector<AcceleratorData>& table)
{
    std::vector<QKeySequence> taken;
    for (const AcceleratorData& entry : table)
        taken.push_back(QKeySequence(QString::fromStdString(entry.key)));
    std::vector<StandardShortcut> shortcuts;
    const auto add = [&](const QKeySequence& key, int command) {
        // A key of several strokes would wait for the next one: only single keys are taken.
        if (key.isEmpty() || key.count() != 1 || std::find(taken.begin(), taken.end(), key) != taken.end())
            return;
        taken.push_back(key);
        shortcuts.push_back({key, command});
    };
    for (const StandardCommand& standard : kStandardCommands) {
        for (const QKeySequence& key : QKeySequence::keyBindings(standard.key))
            add(key, standard.command);
        for (const char* key : standard.desktopKeys)
            add(QKeySequence(QString::fromLatin1(key)), standard.command);
    }
    return shortcuts;
}
