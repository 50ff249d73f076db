#pragma once
// A base for test suites whose code lays out text or paints (QTextDocument, QPainter on an
// image or a PDF) without any widget: the suite makes a QGuiApplication before its first test
// when the executable has none, and deletes it after its last. Executables that make their
// own application for a single test keep working, since the suite's application is gone by
// then.

#include <QCoreApplication>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

class GuiApplicationSuite : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        if (QCoreApplication::instance())
            return;
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "gx_gui_tests";
        static char* argv[] = {name, nullptr};
        App() = std::make_unique<QGuiApplication>(argc, argv);
    }
    static void TearDownTestSuite() { App().reset(); }

private:
    static std::unique_ptr<QGuiApplication>& App()
    {
        static std::unique_ptr<QGuiApplication> app;
        return app;
    }
};
