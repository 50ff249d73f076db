/*
 * Checks the Find and Replace dialogs, then the seam that opens them for a window. Dialog and
 * caller share one FindReplaceData: a button click writes texts and flags into it and then emits
 * FindReplaceRequested, so the receiver reads the request from the shared record. QtFindSeam turns
 * that signal into a plain callback.
 */
#include "view/ui/dialogs/finddialogs.h"

#include "view/find/findreplacedata.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// The member order matters: data must exist before the dialog that is built on it, and must
// outlive it on destruction.
template <class Dialog>
struct Opened {
    FindReplaceData data;
    Dialog dialog{nullptr, data};
    std::vector<FindReplaceData> requests;
    Opened()
    {
        // Copies the record at each signal, because the next request overwrites the shared one.
        QObject::connect(&dialog, &FindDialogBase::FindReplaceRequested, [this] { requests.push_back(data); });
    }
    // The template keyword is needed because the type of dialog depends on the parameter. An
    // unknown name gives null.
    QLineEdit* Edit(const char* name) { return dialog.template findChild<QLineEdit*>(name); }
    QPushButton* Button(const char* name) { return dialog.template findChild<QPushButton*>(name); }
    QCheckBox* Check(const char* name) { return dialog.template findChild<QCheckBox*>(name); }
};

TEST(FindDialog, FindNextWritesTheSharedDataAndSignals)
{
    Opened<FindDialog> find;
    EXPECT_EQ(find.dialog.windowTitle(), "Find");
    EXPECT_FALSE(find.dialog.isModal());
    EXPECT_FALSE(find.Button("findNextButton")->isEnabled()); // nothing to find yet
    find.Edit("findEdit")->setText("aspirin");
    find.Check("matchCaseCheck")->setChecked(true);
    EXPECT_TRUE(find.Button("findNextButton")->isEnabled());
    // The dialog is never shown here, so it needs its proper size before grab draws it.
    find.dialog.resize(find.dialog.sizeHint());
    EXPECT_TRUE(find.dialog.grab().save("/tmp/gx_finddialog.png"));
    find.Button("findNextButton")->click();
    ASSERT_EQ(find.requests.size(), 1u);
    EXPECT_EQ(find.requests[0].findText, "aspirin");
    EXPECT_EQ(find.requests[0].flags, FindReplaceData::kFindNext | FindReplaceData::kMatchCase);
}

TEST(FindDialog, CancelSendsTheClosingRequest)
{
    Opened<FindDialog> find;
    find.Button("cancelButton")->click();
    ASSERT_EQ(find.requests.size(), 1u);
    EXPECT_TRUE(find.requests[0].Has(FindReplaceData::kDialogTerm));
}

TEST(ReplaceDialog, OpensWithTheSharedDataAndSendsEachRequest)
{
    FindReplaceData shared;
    // The record holds single-byte text: byte 0xE9 must appear as é in the edit field and come
    // back as the same byte.
    shared.findText = "caf\xe9";
    shared.replaceText = "tea";
    shared.flags = FindReplaceData::kWholeWord;
    ReplaceDialog dialog(nullptr, shared);
    EXPECT_EQ(dialog.windowTitle(), "Replace");
    EXPECT_EQ(dialog.findChild<QLineEdit*>("findEdit")->text(), QString::fromUtf8("caf\u00e9"));
    EXPECT_TRUE(dialog.findChild<QCheckBox*>("wholeWordCheck")->isChecked());
    dialog.resize(dialog.sizeHint());
    EXPECT_TRUE(dialog.grab().save("/tmp/gx_replacedialog.png"));
    std::vector<int> flags;
    QObject::connect(&dialog, &FindDialogBase::FindReplaceRequested, [&] { flags.push_back(shared.flags); });
    dialog.findChild<QLineEdit*>("replaceEdit")->setText("coffee");
    dialog.findChild<QPushButton*>("replaceButton")->click();
    dialog.findChild<QPushButton*>("replaceAllButton")->click();
    // Each request carries its own action bit, so kReplace is gone from the second one, while
    // kWholeWord stays because its box is still checked.
    EXPECT_EQ(flags, (std::vector<int>{FindReplaceData::kReplace | FindReplaceData::kWholeWord,
                                       FindReplaceData::kReplaceAll | FindReplaceData::kWholeWord}));
    EXPECT_EQ(shared.replaceText, "coffee");
    EXPECT_EQ(shared.findText, "caf\xe9");
    dialog.findChild<QLineEdit*>("findEdit")->clear();
    EXPECT_FALSE(dialog.findChild<QPushButton*>("replaceAllButton")->isEnabled());
}

} // namespace

#include "view/ui/window/qtfindseam.h"

namespace {

TEST(QtFindSeam, OpensOneSharedDialogAndPassesItsRequestsOn)
{
    FindReplaceData data;
    int requests = 0;
    QtFindSeam seam(nullptr, data, [&] { ++requests; });
    EXPECT_EQ(seam.DialogWindow(), nullptr);
    seam.OpenFindDialog(false);
    ASSERT_NE(seam.DialogWindow(), nullptr);
    FindDialog* find = nullptr;
    // The test needs the dialog as a FindDialog to reach its fields, so it looks through the
    // application's top-level windows; the visibility check skips any hidden one.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<FindDialog*>(w); dialog && dialog->isVisible())
            find = dialog;
    }
    ASSERT_NE(find, nullptr);
    find->findChild<QLineEdit*>("findEdit")->setText("x");
    find->findChild<QPushButton*>("findNextButton")->click();
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(data.findText, "x");
    seam.OpenFindDialog(false); // the same dialog again, no second connection
    find->findChild<QPushButton*>("findNextButton")->click();
    // A second connection would have counted this click twice and given 3.
    EXPECT_EQ(requests, 2);
    seam.OpenFindDialog(true); // Replace takes the Find dialog's place
    EXPECT_FALSE(find->isVisible());
    seam.ShowMatch(0, 0, 0, 1, true); // no grid yet: nothing to show
}

} // namespace
