#pragma once

#include <QObject>
#include <QPointer>

class QLineEdit;
class QWidget;

namespace orvex::ui {

class FlexGrid;

// A text box laid over one amount cell of a grid at a time: it takes the
// cell's text, accepts digits and one decimal point only, and writes back on
// Enter or an arrow key, moving to the next amount cell (Enter and Right
// across the row, Left back, Up and Down along the column). Past the first or
// last amount cell the focus goes to the action button. Esc, a click elsewhere
// or a scroll of the grid hide it without writing.
class GridCellEditor final : public QObject {
    Q_OBJECT
public:
    // Amount columns are `firstColumn` and the one after it.
    GridCellEditor(FlexGrid* grid, int firstColumn, QWidget* actionButton, const char* objectName);

    QLineEdit* editor() const { return m_editor; }
    // Shows the editor over the cell when it is an amount cell of a data row.
    void showAt(int row, int col);
    void hide();
    bool isOpen() const;

signals:
    // A cell's text was written back.
    void cellWritten(int row, int col);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void commit();
    void moveNext(int dRow, int dCol);

    FlexGrid* m_grid;
    int m_first;
    QPointer<QWidget> m_action;
    QLineEdit* m_editor;
    int m_row = 0;
    int m_col = 0;
};

} // namespace orvex::ui
