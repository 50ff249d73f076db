#pragma once
// The window of one image cell's picture ("View Image"), captioned with the cell's row and
// column. The chart window keeps one at most and retargets it to the next cell it is asked
// for.

#include "app/imageview/imageviewwindow.h"

#include <optional>
#include <string>

class SingleImageView : public ImageViewWindow {
    Q_OBJECT
public:
    // imageNumber: the chart picture (0: none); rowNumber: the displayed row from 1 (below
    // 0: none); columnTitle: the cell's column (nothing: none).
    SingleImageView(ChartDoc& document, QWidget* parent, int imageNumber, int rowNumber,
                    std::optional<std::string> columnTitle);

    // Shows another picture: its number, the row number when it is 0 or more and the title
    // when one is given; then fits it to the window.
    void SetImage(int imageNumber, int rowNumber, std::optional<std::string> columnTitle);

    int RowNumber() const { return rowNumber_; }
    const std::optional<std::string>& ColumnTitle() const { return columnTitle_; }
    const char* GetViewName() const override { return "SingleImages"; }
    QSize sizeHint() const override { return {520, 420}; }

protected:
    QSize FitArea() const override;
    std::string Caption() const override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int rowNumber_;
    std::optional<std::string> columnTitle_;
};
