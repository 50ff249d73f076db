#pragma once
// The grid widget as the grid tests use it: filled with "row R col C" texts, shown, exposed
// and focused; and the turns of the event loop that let its posted steps run.

#include "view/gridfixture.h"
#include "view/ui/grid/chartpalette.h"

#include <QApplication>
#include <QCoreApplication>
#include <QSize>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

inline std::unique_ptr<ChartPalette> ShowFilledPalette(int rows, int columns, QSize size)
{
    auto palette = std::make_unique<ChartPalette>(nullptr, rows, columns);
    FillGrid(palette->layout(), rows, columns);
    palette->resize(size);
    palette->show();
    palette->SetRedraw(true);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(palette.get()));
    palette->setFocus();
    QApplication::processEvents();
    return palette;
}

// A loaded machine may need more than one turn.
inline void SettlePostedSteps()
{
    for (int turn = 0; turn < 5; ++turn) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QTest::qWait(10);
    }
}
