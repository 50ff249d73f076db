// The in-place editing part of the chart grid window.
#include "view/ui/grid/chartpalette.h"

#include "platform/gxapp.h"
#include "platform/profile.h"
#include "platform/text.h"
#include "view/cellsearch/subtablefield.h"
#include "view/ui/grid/editcell.h"
#include "view/ui/grid/gridpainter.h"

#include <QTextBlock>
#include <QTextCursor>

bool ChartPalette::StepField(const CellInfo& cell, int fields, bool back)
{
    const int lines = static_cast<int>(cell.SubLines().size());
    int line = std::max(sub_.line, 0);
    int field = sub_.field;
    if (sub_.line < 0) {
        field = back ? fields : -1;
        line = back ? lines - 1 : 0;
    }
    field += back ? -1 : 1;
    if (field < 0) {
        --line;
        field = fields - 1;
    } else if (field >= fields) {
        ++line;
        field = 0;
    }
    if (line < 0 || line >= lines)
        return false;
    sub_.line = line;
    sub_.field = field;
    return true;
}

QRect ChartPalette::FieldRect(const CellInfo& cell, const ColInfo& column, const GridRect& cellRect) const
{
    int x = cellRect.left + 1;
    for (int i = 0; i < sub_.field; ++i)
        x += column.FindSubThing(i)->GetMeasured().width - 1;
    int y = cellRect.top + 1;
    for (int i = 0; i < sub_.line; ++i)
        y += cell.SubLines()[static_cast<std::size_t>(i)].height - 1;
    const int width = column.FindSubThing(sub_.field)->GetMeasured().width - 2;
    const int height = cell.SubLines()[static_cast<std::size_t>(sub_.line)].height - 2;
    return QRect(x, y, width, height);
}

namespace {

// A [Debug] setting of the program's settings file; def without an application.
int DebugSetting(const char* key, int def)
{
    const gxApp* app = gxApp::Instance();
    return app ? GetPrivateProfileInt("Debug", key, def, app->IniPath()) : def;
}

} // namespace

void ChartPalette::OpenEditor(const QRect& rect, const ThingInfo& cell, const QString& text)
{
    auto* editor = new EditCell(viewport());
    editor->setFont(measurer_->FontFor(cell.GetFont()));
    QPalette colours = editor->palette();
    colours.setColor(QPalette::Base, GridPainter::ToQColor(cell.GetBkColor()));
    // [Debug] EditTextColor draws the edited text in a colour of its own (blue by default).
    if (DebugSetting("EditTextColor", 0) != 0) {
        const auto part = [](const char* key, int def) { return ((DebugSetting(key, def) % 256) + 256) % 256; };
        colours.setColor(QPalette::Text, QColor(part("etcR", 0), part("etcG", 0), part("etcB", 255)));
    }
    editor->setPalette(colours);
    editor->setPlainText(text);
    // The caret stands at the start of the text, as in an edit control just opened over it;
    // a character typed to open the editor goes there.
    editor->moveCursor(QTextCursor::Start);
    editor->setGeometry(rect);
    connect(editor, &QPlainTextEdit::textChanged, this, [this] {
        editModified_ = true;
        emit EditTextChanged();
    });
    // The editor is hidden at once and deleted from the event loop, so its key handler ends
    // safely; the keys after the ending one go to the grid (and the next editor) in order.
    connect(editor, &EditCell::EndRequested, this, [this] { EditEnd(); });
    editor_ = editor;
    editModified_ = false;
    editor->show();
    editor->setFocus();
}

// The editor has opened: the character that asked for it is typed at the caret, then the keys
// typed since, in order.
void ChartPalette::EditorOpened(int character)
{
    if (character >= 0) {
        const char32_t code = static_cast<char32_t>(character);
        editor_->insertPlainText(QString::fromUcs4(&code, 1));
    }
    editAsked_ = false;
    awaitingOwner_ = false;
    ReplayTypedKeys();
}

bool ChartPalette::EditBegin(int character, int row, int column, bool back, std::optional<QPoint> inCell)
{
    EditEnd();
    GridLayout& grid = *layout_;
    if (row < 0 || column < 0 || row >= grid.ModelRowCount() || column >= grid.ModelColumnCount())
        return false;
    ThingInfo& thing = grid.GetThingInfo(row, column);
    if (thing.GetKind() != ThingInfo::Kind::kCell)
        return false;
    auto& cell = static_cast<CellInfo&>(thing);
    ColInfo& header = grid.Column(column);
    grid.Layout();
    GridRect cellRect = grid.GetCellRect(row, column);
    if (cellRect == GridRect{} && grid.ModelRow(grid.CurrentRow()) == row && grid.ModelColumn(grid.CurrentColumn()) == column) {
        // The current cell was scrolled away meanwhile: it comes back into view for the editor.
        grid.GoToCell(grid.CurrentRow(), grid.CurrentColumn());
        AfterMove();
        grid.Layout();
        cellRect = grid.GetCellRect(row, column);
    }
    if (cellRect == GridRect{})
        return false;
    if (sub_.row != row || sub_.column != column)
        sub_ = {row, column, -1, -1};
    editRow_ = row;
    editColumn_ = column;
    if (!header.HasSubColumns()) {
        sub_ = {};
        editingField_ = false;
        const QRect rect(cellRect.left + 1 + 6 - 1, cellRect.top + 1, cellRect.Width() - 2 - 6 + 2, cellRect.Height() - 2);
        OpenEditor(rect, cell, Cp1252ToQString(cell.GetText()));
        EditorOpened(character);
        return true;
    }
    const int fields = header.SubColumnCount();
    if (inCell) {
        // A click chooses the field under it, wherever in the cell it lies: a click on the top
        // edge is a position like any other, never a character.
        int right = 0;
        sub_.field = fields - 1;
        for (int i = 0; i < fields; ++i) {
            right += header.FindSubThing(i)->GetMeasured().width - 1;
            if (inCell->x() < right) {
                sub_.field = i;
                break;
            }
        }
        int bottom = 0;
        sub_.line = static_cast<int>(cell.SubLines().size()) - 1;
        for (std::size_t i = 0; i < cell.SubLines().size(); ++i) {
            bottom += cell.SubLines()[i].height - 1;
            if (inCell->y() < bottom) {
                sub_.line = static_cast<int>(i);
                break;
            }
        }
        sub_.line = std::max(sub_.line, 0);
    } else if (!StepField(cell, fields, back)) {
        // Past the last field (or before the first) the current cell moves on, and the owner
        // opens the editor there as after Enter.
        sub_ = {};
        editRow_ = editColumn_ = -1;
        if (back)
            grid.KeyLeft(false, true);
        else
            grid.KeyRight(false, true);
        AfterMove();
        AskForEditor(-1, grid.ModelRow(grid.CurrentRow()), grid.ModelColumn(grid.CurrentColumn()));
        return false;
    }
    editingField_ = true;
    const std::string field = SubTableField::Read(cell.GetText(), fields, sub_.line, sub_.field);
    OpenEditor(FieldRect(cell, header, cellRect), cell, Cp1252ToQString(field));
    EditorOpened(character);
    return false;
}

bool ChartPalette::SelectionBegin(int row, int column, std::size_t start, std::size_t length)
{
    EditEnd();
    const SubPosition kept = sub_;
    GridLayout& grid = *layout_;
    if (row < 0 || column < 0 || row >= grid.ModelRowCount() || column >= grid.ModelColumnCount())
        return false;
    const ColInfo& header = grid.Column(column);
    std::size_t offset = start;
    bool plain = true;
    if (header.HasSubColumns()) {
        auto& cell = static_cast<CellInfo&>(grid.GetThingInfo(row, column));
        grid.Layout();
        for (std::size_t l = 0; l < cell.SubLines().size(); ++l)
            for (std::size_t f = 0; f < cell.SubLines()[l].fields.size(); ++f) {
                const auto& field = cell.SubLines()[l].fields[f];
                if (field.start + field.length > start && offset == start) {
                    sub_ = {row, column, static_cast<int>(l), static_cast<int>(f) - 1};
                    offset = start - std::min(start, field.start);
                    l = cell.SubLines().size() - 1;
                    break;
                }
            }
        plain = EditBegin(-2, row, column);
        if (!editingField_)
            sub_ = kept;
    } else {
        plain = EditBegin(-2, row, column);
    }
    if (editor_ && length > 0) {
        QTextCursor cursor = editor_->textCursor();
        const QString before = Cp1252ToQString(std::string_view(
            editingField_ ? SubTableField::Read(layout_->GetThingInfo(row, column).GetText(), header.SubColumnCount(), sub_.line, sub_.field)
                          : layout_->GetThingInfo(row, column).GetText()).substr(0, offset));
        cursor.setPosition(int(before.size()));
        cursor.setPosition(int(before.size() + length), QTextCursor::KeepAnchor);
        editor_->setTextCursor(cursor);
    }
    return plain;
}

void ChartPalette::EditEnd()
{
    if (!editor_)
        return;
    EditCell* editor = editor_;
    editor_ = nullptr;
    const auto endKey = editor->GetEndKey();
    const bool changed = editModified_ && endKey != EditCell::EndKey::kCancel;
    const int row = editRow_;
    const int column = editColumn_;
    const bool field = editingField_;
    if (changed && row >= 0 && column >= 0 && row < layout_->ModelRowCount() && column < layout_->ModelColumnCount()) {
        std::size_t replaced = 0;
        const std::string typed = QStringToCp1252(editor->toPlainText(), replaced);
        const std::string& old = layout_->GetThingInfo(row, column).GetText();
        const std::string text =
            field ? SubTableField::Replace(old, layout_->Column(column).SubColumnCount(), sub_.line, sub_.field, typed) : typed;
        const QByteArray bytes(text.data(), static_cast<qsizetype>(text.size()));
        const int lost = static_cast<int>(replaced);
        Post([this, row, column, bytes, lost] { emit EditEnded(row, column, bytes, lost); });
    }
    editModified_ = false;
    editRow_ = editColumn_ = -1;
    editor->hide();
    editor->deleteLater();
    setFocus();
    AfterEditKey(static_cast<int>(endKey), field);
    viewport()->update();
}

void ChartPalette::AfterEditKey(int endKey, bool subTable)
{
    const auto key = static_cast<EditCell::EndKey>(endKey);
    const bool moves = key == EditCell::EndKey::kTab || key == EditCell::EndKey::kBacktab || key == EditCell::EndKey::kUp ||
                       key == EditCell::EndKey::kDown;
    if (!moves) {
        sub_ = {};
        return;
    }
    GridLayout& grid = *layout_;
    const bool back = key == EditCell::EndKey::kBacktab;
    if (!subTable) {
        if (key == EditCell::EndKey::kTab)
            grid.KeyRight(false, true);
        else if (back)
            grid.KeyLeft(false, true);
        else if (key == EditCell::EndKey::kUp)
            grid.KeyUp();
        else
            grid.KeyDown();
        AfterMove();
    }
    const int r = grid.ModelRow(grid.CurrentRow());
    const int c = grid.ModelColumn(grid.CurrentColumn());
    if (subTable && back) {
        // Keys typed meanwhile wait for the field's editor like those typed ahead of any other.
        editAsked_ = true;
        const unsigned serial = ++askSerial_;
        Post([this, r, c, serial] {
            EditBegin(-1, r, c, true);
            if (serial == askSerial_ && editAsked_ && !editor_)
                ReleaseTypedKeys();
        });
    } else {
        AskForEditor(-1, r, c);
    }
}
