#pragma once
// "Import Options": the records of the file to import, one line per database ("2 records:
// CAplus", "1 record: XYZ (Unsupported database)"), and the question whether to make the
// new chart. OK goes on with the import, Cancel stops it.

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

namespace Ui {
class ImportDialog;
}

class ImportDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kResourceId = 43;
    static constexpr int kHelpContext = 43;

    // lines: one per database of the file, in the order the import found them (Windows-1252).
    ImportDialog(QWidget* parent, const std::vector<std::string>& lines);
    ~ImportDialog() override;

protected:
    virtual void ShowHelp();

private:
    std::unique_ptr<Ui::ImportDialog> ui_;
};
