#include "platform/ui/GridCellEditor.h"

#include "platform/ui/NumberText.h"
#include "platform/ui/FlexGrid.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>

namespace orvex::ui {

GridCellEditor::GridCellEditor(ui::FlexGrid* grid, int firstColumn, QWidget* actionButton, const char* objectName)
    : QObject(grid), m_grid(grid), m_first(firstColumn), m_action(actionButton)
{
    m_editor = new QLineEdit(grid->viewport());
    m_editor->setObjectName(QString::fromLatin1(objectName));
    m_editor->setAlignment(Qt::AlignCenter);
    m_editor->setMaxLength(18);
    m_editor->hide();
    m_editor->installEventFilter(this);
    connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { hide(); });
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { hide(); });
    // A pasted negative amount is taken as 0.
    connect(m_editor, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (leadingNumber(text) < 0)
            m_editor->setText(QStringLiteral("0"));
    });
}

bool GridCellEditor::isOpen() const { return m_editor->isVisible(); }

void GridCellEditor::hide() { m_editor->hide(); }

void GridCellEditor::showAt(int row, int col)
{
    if (row < 1 || row >= m_grid->rows() || (col != m_first && col != m_first + 1))
        return;
    m_row = row;
    m_col = col;
    m_grid->setCurrentCell(row - 1, col);
    m_grid->scrollToItem(m_grid->item(row - 1, col));
    m_editor->setGeometry(m_grid->visualRect(m_grid->model()->index(row - 1, col)));
    m_editor->setText(m_grid->textMatrix(row, col));
    m_editor->show();
    m_editor->setFocus(Qt::OtherFocusReason);
    m_editor->selectAll();
}

void GridCellEditor::commit()
{
    m_grid->setTextMatrix(m_row, m_col, m_editor->text());
    m_editor->hide();
    emit cellWritten(m_row, m_col);
}

void GridCellEditor::moveNext(int dRow, int dCol)
{
    int row = m_row;
    int col = m_col;
    if (dCol != 0) {
        // Across the row: Debit and Credit in turn, wrapping to the next or previous row.
        const bool onDebit = col == m_first;
        if (dCol > 0) {
            if (onDebit)
                col = m_first + 1;
            else {
                ++row;
                col = m_first;
            }
        } else {
            if (onDebit)
                col = m_first + 1;   // Left from Debit stays on the row's Credit.
            else {
                --row;
                col = m_first;
            }
        }
    } else {
        row += dRow;
    }
    if (row < 1 || row >= m_grid->rows()) {
        if (m_action && m_action->isEnabled() && m_action->isVisible())
            m_action->setFocus(Qt::OtherFocusReason);
        return;
    }
    showAt(row, col);
}

bool GridCellEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_editor)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::FocusOut) {
        m_editor->hide();
        return false;
    }
    if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Esc closes the editor only; it is not the window's Cancel then.
        event->accept();
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Right:
        commit();
        moveNext(0, 1);
        return true;
    case Qt::Key_Left:
        commit();
        moveNext(0, -1);
        return true;
    case Qt::Key_Down:
        commit();
        moveNext(1, 0);
        return true;
    case Qt::Key_Up:
        commit();
        moveNext(-1, 0);
        return true;
    case Qt::Key_Escape:
        m_editor->hide();
        m_grid->setFocus(Qt::OtherFocusReason);
        return true;
    case Qt::Key_Backspace:
        return false;
    default:
        break;
    }
    const QString typed = key->text();
    if (typed.isEmpty() || !typed.at(0).isPrint())
        return false;
    static const QString refused = QStringLiteral(" $+,-");
    QString after = m_editor->text();
    after.replace(m_editor->selectionStart() < 0 ? 0 : m_editor->selectionStart(), m_editor->selectedText().size(),
                  typed);
    return refused.contains(typed.at(0)) || !isNumberText(after);
}

} // namespace orvex::ui
