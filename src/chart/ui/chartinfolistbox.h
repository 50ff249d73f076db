#pragma once
// The chart lists of the combine dialog. ChartInfoListBox shows one open chart per item, a
// small picture of the chart's kind and its title; each item owns the chart's ChartInfo.
// ChartInfoDragListBox also lets the user drag its items into another order, the order in
// which the charts are combined.

#include "chart/document/chartinfo.h"

#include <QListWidget>
#include <QPixmap>

#include <array>
#include <memory>
#include <string>

// The picture kind of a chart by its database code (exact compare; 0 for any other code).
int ChartKindOf(const std::string& databaseCode);

class ChartInfoListBox : public QListWidget {
    Q_OBJECT
public:
    static constexpr int kKinds = 5;
    static constexpr int kDefaultItemHeight = 16;
    static constexpr int kTextGap = 12;
    static constexpr const char* kPlaceholderText = "c"; // never shown

    explicit ChartInfoListBox(QWidget* parent = nullptr);
    ~ChartInfoListBox() override;

    // Appends an item for the chart.
    void AddItem(std::unique_ptr<ChartInfo> info);
    // Takes the item out; null for an index outside the list.
    std::unique_ptr<ChartInfo> TakeItem(int index);
    // The chart of the item; null for an index outside the list.
    ChartInfo* InfoAt(int index) const;
    // The selected item's index, -1 when none is selected.
    int SelectedIndex() const;

    int ItemHeight() const { return itemHeight_; }
    int TextOffset() const { return textOffset_; }
    const QPixmap& KindPicture(int kind) const;

protected:
    // Inserts an item that carries info at index.
    void InsertInfo(int index, std::unique_ptr<ChartInfo> info);

private:
    class Delegate;
    std::array<QPixmap, kKinds> pictures_;
    int itemHeight_ = kDefaultItemHeight;
    int textOffset_ = 0;
};

class ChartInfoDragListBox : public ChartInfoListBox {
    Q_OBJECT
public:
    enum DragState { kIdle = 0, kPressed = 1, kDragging = 2 };
    static constexpr int kDragThreshold = 2; // pixels

    explicit ChartInfoDragListBox(QWidget* parent = nullptr);

    DragState State() const { return state_; }

signals:
    // An item was dragged to another place.
    void ItemMoved();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int TopIndex() const;
    int RoundToItem(int y) const;
    void SelectAt(int y);
    void Drop();

    DragState state_ = kIdle;
    int dragged_ = -1;
    int pressY_ = 0;
    int pointerY_ = 0;
};
