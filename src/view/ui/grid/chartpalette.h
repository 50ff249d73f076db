#pragma once
// The chart grid window: a header row of column titles (with sub-column headers), a header
// column of row numbers and one text or picture cell per chart row and column, of which only
// the part that fits the window is laid out and painted. The grid knows nothing of the chart:
// the chart view fills its descriptors through layout() and reacts to its signals, each named
// after what the user did. Every signal is emitted from the event loop after the input event
// that caused it has been handled, so an owner that runs a long command or a modal dialog in
// its slot never re-enters the grid in the middle of a key or a click.

#include "view/grid/gridlayout.h"
#include "view/ui/grid/editcell.h"
#include "view/ui/grid/qttextmeasurer.h"

#include <QAbstractScrollArea>
#include <QByteArray>
#include <QPointer>

#include <functional>
#include <optional>
#include <memory>
#include <vector>

class QPainter;


class ChartPalette : public QAbstractScrollArea {
    Q_OBJECT
public:
    ChartPalette(QWidget* parent, int rows, int columns);
    ~ChartPalette() override;

    GridLayout& layout() { return *layout_; }
    const GridLayout& layout() const { return *layout_; }
    const QtTextMeasurer& measurer() const { return *measurer_; }

    // Painting stays off from construction until the owner has filled the descriptors.
    void SetRedraw(bool on);
    bool IsRedrawOn() const { return redraw_; }
    // Lays out and paints the grid as the window shows it; the benchmarks and the rendered
    // tests paint into an image through it.
    void Paint(QPainter& painter, const QRect& clip);
    // Brings the cell into view and makes it current (visible indices, -1: the current one).
    void GoToCell(int row, int column);
    // After the owner changed descriptors or the shape.
    void Refresh();

    // In-place editing of the cell at a model position. character is a character to type into
    // the editor once it is open, or -1 for Enter, which in a sub-table cell steps to the next
    // field (back with back set); inCell, when given, is a click position inside a sub-table
    // cell choosing its field. True for a plain cell, false for a sub-table cell.
    bool EditBegin(int character, int row, int column, bool back = false, std::optional<QPoint> inCell = {});
    // Opens the editor with a range of the cell text selected (a find's match).
    bool SelectionBegin(int row, int column, std::size_t start, std::size_t length);
    // Ends an open edit: a changed text goes to the owner through EditEnded, for the cell it
    // was edited in, however the current cell moved meanwhile.
    void EditEnd();
    bool IsEditing() const { return editor_ != nullptr; }
    EditCell* Editor() const { return editor_; }

    // Typing ahead of the editor. A character typed on the grid asks the owner to open the
    // editor (CharacterTyped); every key typed after it, until the editor is open, is kept and
    // given to the editor in order when it opens, so that a burst of typing is one edit however
    // fast it comes. The owner answers in its slot of CharacterTyped, by EditBegin or by
    // opening no editor (then the kept keys go to the grid again, in order). An owner that
    // answers later says so in that slot with AwaitEditor, and tells EditAnswered with the
    // token it got once it has answered.
    unsigned AwaitEditor();
    void EditAnswered(unsigned token);
    bool IsEditAsked() const { return editAsked_; }

    // The model row and column under the last right click, -1 for a point on no row (column);
    // without one, the current cell's. The next key, click or loss of the focus forgets it.
    int ContextRow() const;
    int ContextColumn() const;

signals:
    // A column or sub-column (-1: the column itself) got a new width: by a border drag, or
    // grown is set when the grid widened a header to fit its title during a layout (not a
    // user's edit).
    void ColumnWidthChanged(int width, int column, int subColumn, bool grown);
    // Double clicks, in model indices (-1 for the header).
    void ColumnHeaderDoubleClicked(int column);
    void RowHeaderDoubleClicked(int row);
    void CornerDoubleClicked();
    // inCell is the click position inside the cell.
    void CellDoubleClicked(int row, int column, QPoint inCell);
    // A character typed on the grid other than Tab and Escape, -1 for Enter, at the current
    // cell (model indices).
    void CharacterTyped(int character, int row, int column);
    void GridFocused();
    void GridUnfocused();
    // A right click: the context kind (0 nothing, 1 corner, 2 column header, 4 row header,
    // 5 text cell, 6 picture cell, plus 256 inside a multi-cell selection) at a global point.
    void ContextMenuRequested(int kind, QPoint globalPosition);
    // An edit ended with a changed text: the cell's whole new text, Windows-1252 bytes, and
    // the number of characters typed that Windows-1252 lacks (each became '?').
    void EditEnded(int row, int column, QByteArray text, int replaced);
    // The text in the editor changed.
    void EditTextChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct Border {
        int column = -1;
        int subColumn = -1;
        int x = 0;
    };
    void Post(std::function<void()> emitter);
    void SyncScrollBars();
    void AfterMove();
    int ContextKind(const GridHit& hit) const;
    bool FindBorder(QPoint point, Border& border);

    struct SubPosition {
        int row = -1, column = -1, line = -1, field = -1;
    };
    bool StepField(const CellInfo& cell, int fields, bool back);
    void OpenEditor(const QRect& rect, const ThingInfo& cell, const QString& text);
    QRect FieldRect(const CellInfo& cell, const ColInfo& column, const GridRect& cellRect) const;
    void AfterEditKey(int endKey, bool subTable);
    // Asks the owner, from the event loop, to open the editor at a model cell.
    void AskForEditor(int character, int row, int column);
    void ReleaseTypedKeys();
    void EditorOpened(int character);
    void ReplayTypedKeys();

    struct TypedKey {
        int key = 0;
        Qt::KeyboardModifiers modifiers;
        QString text;
    };
    bool editAsked_ = false;
    bool awaitingOwner_ = false;
    unsigned askSerial_ = 0;
    std::vector<TypedKey> typedAhead_;
    struct ContextCell {
        bool set = false;
        int row = -1;
        int column = -1;
    };
    ContextCell context_;

    std::unique_ptr<QtTextMeasurer> measurer_;
    QPointer<EditCell> editor_;
    int editRow_ = -1;
    int editColumn_ = -1;
    bool editModified_ = false;
    bool editingField_ = false;
    SubPosition sub_;
    std::unique_ptr<GridLayout> layout_;
    bool redraw_ = false;
    bool syncing_ = false;
    int mouseState_ = 0;
    GridHit dragCell_;
    bool resizing_ = false;
    Border border_;
    int resizeLineX_ = -1;
};
