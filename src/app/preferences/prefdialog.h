#pragma once
// The "Preferences" dialog (dialog 17) of the Options menu: the printing preferences of
// [Preferences] that new charts take into their page setup and the record printout reads.
// The sound and cost controls stay hidden; OK writes every key, Cancel none.

#include <QDialog>

#include <memory>
#include <string>

namespace Ui {
class PrefDialog;
}

class PrefDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 17;

    explicit PrefDialog(QWidget* parent = nullptr);
    ~PrefDialog() override;

    void accept() override;

private:
    void ReadSettings(const std::string& iniPath);
    void ChooseShaded();

    std::unique_ptr<Ui::PrefDialog> ui_;
};

// The combo entry (0 " 5 %", 1 "10 %", 2 "20 %") for a stored ShadeLevel, and the stored
// value for an entry (an invalid entry counts as 1).
int ShadeLevelEntry(int level);
const char* ShadeLevelValue(int entry);
