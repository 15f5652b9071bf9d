/*
 * Lays one reusable line edit over a grid cell so that the cell can be edited in place. A click, a
 * key pressed in the grid or a call to showAt opens it; Enter and the arrow keys write the text
 * back and move to another editable cell, while a lost focus or a scroll goes through leave.
 * Writing runs through write, which asks the optional check first. m_open tells whether there is a
 * text to write, and m_writing blocks re-entry while the check runs. Rows here count from 1, so
 * row 1 is row 0 of the underlying table.
 */
#include "platform/ui/GridCellEditor.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/NumberText.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>

#include <algorithm>

namespace orvex::ui {

GridCellEditor::GridCellEditor(FlexGrid* grid, CellEditorConfig config, QWidget* actionButton, const char* objectName)
    : QObject(grid), m_grid(grid), m_config(std::move(config)), m_action(actionButton)
{
    // A child of the viewport, because visualRect gives the cell's place in viewport coordinates.
    m_editor = new QLineEdit(grid->viewport());
    m_editor->setObjectName(QString::fromLatin1(objectName));
    m_editor->setFocusPolicy(Qt::ClickFocus);
    m_editor->hide();
    m_editor->installEventFilter(this);
    m_grid->installEventFilter(this);
    connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { leave(); });
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { leave(); });
    if (m_config.openOnClick) {
        connect(grid, &QTableWidget::cellClicked, this, [this](int row, int col) {
            if (!m_enabled)
                return;
            // Drops a text the check has refused, which would otherwise make showAt turn back and
            // keep the editor on the old cell.
            hide();
            showAt(row + 1, col);
        });
    }
    if (m_config.negativeBecomesZero) {
        // Setting "0" emits textChanged once more, but zero is not below zero, so it ends there. A
        // negative value loaded from the cell is replaced as well.
        connect(m_editor, &QLineEdit::textChanged, this, [this](const QString& text) {
            if (leadingNumber(text) < 0)
                m_editor->setText(QStringLiteral("0"));
        });
    }
}

void GridCellEditor::setCheck(std::function<bool(int, int, const QString&)> check)
{
    m_config.check = std::move(check);
}

void GridCellEditor::setEnabled(bool enabled)
{
    // Disabling discards an open text without writing it.
    m_enabled = enabled;
    if (!enabled)
        hide();
}

const CellEditorColumn* GridCellEditor::columnConfig(int col) const
{
    // A null result means that the column cannot be edited.
    const auto found = std::find_if(m_config.columns.begin(), m_config.columns.end(),
                                    [col](const CellEditorColumn& c) { return c.column == col; });
    return found == m_config.columns.end() ? nullptr : &*found;
}

void GridCellEditor::hide()
{
    // Closed first, so that the focus loss of hiding writes nothing.
    m_open = false;
    m_editor->hide();
}

void GridCellEditor::showAt(int row, int col)
{
    const CellEditorColumn* column = columnConfig(col);
    if (!m_enabled || !column || row < 1 || row >= m_grid->rows())
        return;
    // Open on another cell: it is left as on a lost focus first (a refused
    // text keeps it there).
    leave();
    if (m_open)
        return;
    // Set only after leave, which still writes to the old m_row and m_col.
    m_row = row;
    m_col = col;
    // Both calls may scroll the grid and so trigger leave, which does nothing while m_open is
    // still false. The cell's rectangle is read after them, once the cell is in its final place.
    m_grid->setCurrentCell(row - 1, col);
    m_grid->scrollToItem(m_grid->item(row - 1, col));
    const QString text = m_grid->textMatrix(row, col);
    m_editor->setAlignment(column->alignment);
    // The limit is on typing: a longer text of the cell is loaded whole.
    m_editor->setMaxLength(column->maxLength > 0 ? std::max<int>(column->maxLength, text.size()) : 32767);
    m_editor->setGeometry(m_grid->visualRect(m_grid->model()->index(row - 1, col)));
    m_editor->setText(text);
    m_open = true;
    m_editor->show();
    m_editor->raise();
    m_editor->setFocus(Qt::OtherFocusReason);
    m_editor->selectAll();
}

// True also when no editor is open; false when the text is refused or a check is still running.
bool GridCellEditor::commit() { return write(true); }

bool GridCellEditor::write(bool refocusOnRefusal)
{
    if (!m_open)
        return true;
    if (m_writing)
        return false;
    const QString text = m_editor->text();
    if (m_config.check) {
        // The check may show a message, which takes the focus for a moment.
        m_writing = true;
        const bool accepted = m_config.check(m_row, m_col, text);
        m_writing = false;
        if (!accepted) {
            if (refocusOnRefusal && m_open) {
                m_editor->setFocus(Qt::OtherFocusReason);
                m_editor->selectAll();
            }
            return false;
        }
    }
    // The check itself may have led to the editor being closed; nothing is written then.
    if (!m_open)
        return true;
    m_grid->setTextMatrix(m_row, m_col, text);
    // Hidden before the signal, so that a slot finds the editor closed and may open it again.
    // m_row and m_col keep the written cell, from which move starts.
    hide();
    emit cellWritten(m_row, m_col);
    return true;
}

// The editor is left without Enter or an arrow: a click elsewhere, Tab,
// another window, a scroll.
void GridCellEditor::leave()
{
    if (!m_open || m_writing)
        return;
    if (!m_config.commitOnFocusLoss) {
        hide();
        return;
    }
    if (!write(false) && m_open) {
        // Refused: it stays open with its text, over its cell.
        m_editor->setGeometry(m_grid->visualRect(m_grid->model()->index(m_row - 1, m_col)));
    }
}

// Steps follow the order of the configured columns, not their numbers. With columns 2, 5 and 7,
// Next from row 3, column 7 goes to row 4, column 2.
void GridCellEditor::move(Move how)
{
    const std::vector<CellEditorColumn>& cols = m_config.columns;
    const auto at = std::find_if(cols.begin(), cols.end(), [this](const CellEditorColumn& c) { return c.column == m_col; });
    if (at == cols.end())
        return;
    const auto index = int(at - cols.begin());
    const int last = int(cols.size()) - 1;
    int row = m_row;
    int col = m_col;
    switch (how) {
    case Move::Next:
        if (index < last)
            col = cols[index + 1].column;
        else {
            ++row;
            col = cols.front().column;
        }
        break;
    case Move::Left:
        // With columns 2, 5 and 7 in row 3, ForwardThenUp goes from 2 to 5, and from 7 to row 2,
        // column 2. Otherwise Left goes from 5 to 2, and from 2 to row 2, column 7.
        if (m_config.left == LeftMove::ForwardThenUp) {
            if (index < last)
                col = cols[index + 1].column;
            else {
                --row;
                col = cols.front().column;
            }
        } else if (index > 0) {
            col = cols[index - 1].column;
        } else {
            --row;
            col = cols.back().column;
        }
        break;
    case Move::Up:
        --row;
        break;
    case Move::Down:
        ++row;
        break;
    }
    // Past either end of the grid the focus goes to the action button, if it can be used; the
    // editor is already closed by then.
    if (row < 1 || row >= m_grid->rows()) {
        if (m_action && m_action->isEnabled() && m_action->isVisible())
            m_action->setFocus(Qt::OtherFocusReason);
        return;
    }
    showAt(row, col);
}

bool GridCellEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_editor)
        return editorEvent(event);
    if (watched == m_grid)
        return gridEvent(event);
    return QObject::eventFilter(watched, event);
}

bool GridCellEditor::editorEvent(QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        // A context menu of the box is no leaving.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            leave();
        return false;
    }
    if (event->type() == QEvent::ShortcutOverride) {
        if (m_config.escapeClosesEditor && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            // Esc closes the editor only; it is not the window's Cancel then.
            event->accept();
            return true;
        }
        return false;
    }
    if (event->type() != QEvent::KeyPress || !m_open)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    Move how;
    // Left and Right also leave the cell, so they do not move the caret within the text.
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Right:
        how = Move::Next;
        break;
    case Qt::Key_Left:
        how = Move::Left;
        break;
    case Qt::Key_Down:
        how = Move::Down;
        break;
    case Qt::Key_Up:
        how = Move::Up;
        break;
    case Qt::Key_Escape:
        if (!m_config.escapeClosesEditor)
            return false;
        hide();
        m_grid->setFocus(Qt::OtherFocusReason);
        return true;
    default: {
        if (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
            return false;
        const CellEditorColumn* column = columnConfig(m_col);
        // True swallows a key that the column's filter does not accept.
        return column && !acceptsKey(column->filter, m_editor->text(), key->text());
    }
    }
    // A refused text stays open and selected, and the key is consumed all the same.
    if (write(true))
        move(how);
    return true;
}

bool GridCellEditor::gridEvent(QEvent* event)
{
    if (!m_config.openOnKey || !m_enabled || event->type() != QEvent::KeyPress || m_grid->rows() <= 1)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Keys without text, such as the arrows, stay with the grid for its own navigation.
    if (key->text().isEmpty() || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab ||
        (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    // The key opens the editor on the current cell.
    hide();
    showAt(m_grid->row(), m_grid->currentColumn());
    // The character is sent through the editor's own filter, so the column's rules apply to it.
    // showAt has selected the whole text, so typing 7 on a cell holding 12 leaves 7. Enter has a
    // text but no printable one, so it only opens the editor.
    if (m_config.openingKeyTyped && m_open && key->text().at(0).isPrint()) {
        QKeyEvent typed(QEvent::KeyPress, key->key(), key->modifiers(), key->nativeScanCode(),
                        key->nativeVirtualKey(), key->nativeModifiers(), key->text(), key->isAutoRepeat(),
                        key->count());
        QCoreApplication::sendEvent(m_editor, &typed);
    }
    return true;
}

} // namespace orvex::ui
