#pragma once
// Helpers for tests that show Qt windows (offscreen): the QApplication they need, and a
// stand-in user who answers the next message box.

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

// Makes the QApplication before the first test and deletes it after the last. Register it once
// per test executable with ::testing::AddGlobalTestEnvironment.
class QtApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        app_ = std::make_unique<QApplication>(argc_, argv_);
    }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char name_[16] = "gx_ui_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

// What the stand-in user saw in the message box it answered.
struct SeenMessageBox {
    bool seen = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QWidget* parent = nullptr;
};

// Waits (inside the box's own event loop) for the next modal message box, notes what it shows
// and clicks button. Gives up after about two seconds, so a box that never comes fails the test
// instead of hanging it.
inline std::shared_ptr<SeenMessageBox> AnswerNextMessageBox(QMessageBox::StandardButton button)
{
    auto seen = std::make_shared<SeenMessageBox>();
    auto* timer = new QTimer(QApplication::instance());
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, seen, tries, button] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && box->isVisible()) {
            seen->seen = true;
            seen->title = box->windowTitle();
            seen->text = box->text();
            seen->icon = box->icon();
            seen->buttons = box->standardButtons();
            seen->parent = box->parentWidget();
            if (QAbstractButton* b = box->button(button))
                b->click();
            else
                box->reject();
        }
        if (box || ++*tries > 200) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(10);
    return seen;
}
