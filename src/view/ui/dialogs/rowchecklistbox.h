#pragma once
// The check list of the Display Rows and Display Columns dialogs: one item per row or column,
// checked when it is shown, reordered by dragging. Each item can carry the row's display
// number (drawn right-aligned in light blue in a column of its own), a source label (the
// database, or "User" in dark green for the user's own columns) and a bold flag (columns with
// content). A drag that moves an item reports ItemMoved.

#include <QListWidget>
#include <QStyledItemDelegate>

class RowCheckListBox : public QListWidget {
    Q_OBJECT
public:
    enum Role { kNumberRole = Qt::UserRole + 1, kSourceRole, kBoldRole, kUserLabelRole };

    explicit RowCheckListBox(QWidget* parent = nullptr);

    // The number column is as wide as the highest number's text.
    void SetNumberColumn(bool on, int highestNumber);
    // The source column is as wide as the widest label.
    void SetSourceColumn(bool on, const QStringList& labels);
    bool HasNumberColumn() const { return numberColumn_; }
    int NumberWidth() const;
    bool HasSourceColumn() const { return sourceColumn_ && sourceWidth_ > 0; }
    int SourceWidth() const { return sourceWidth_; }

    // Appends an item.
    QListWidgetItem* AddItem(const QString& text, bool checked, int number, const QString& source, bool bold,
                             bool userLabel);
    // Moves the item at from to index to; the current item follows it.
    void MoveItem(int from, int to);

signals:
    void ItemMoved(int from, int to);

protected:
    void dropEvent(QDropEvent* event) override;

private:
    bool numberColumn_ = false;
    int highestNumber_ = 0;
    bool sourceColumn_ = false;
    int sourceWidth_ = 0;
};

// Draws an item of the list: check box, number, source label, text.
class RowCheckListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit RowCheckListDelegate(RowCheckListBox* list);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // A click on an item, or Space, toggles its check: the list is a list of choices.
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    RowCheckListBox* list_;
};
