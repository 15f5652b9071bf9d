#pragma once

#include "NumberFilter.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class QLineEdit;
class QWidget;

namespace orvex::ui {

class FlexGrid;

// One cell column the editor may open on.
struct CellEditorColumn {
    int column = 0;
    // The most characters typed; a longer text already in the cell is loaded
    // and written back unchanged. 0: no limit.
    int maxLength = 0;
    NumberFilter filter = NumberFilter::None;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

// How Left moves. Back: the previous editable cell in reading order (the
// previous column, or the last column of the row above). ForwardThenUp: the
// next column of the row, or from the last column the first column of the
// row above.
enum class LeftMove { Back, ForwardThenUp };

struct CellEditorConfig {
    // The editable columns, in the order Enter walks them.
    std::vector<CellEditorColumn> columns;
    // A click on a cell opens the editor; a typed character on the grid opens
    // it on the current cell.
    bool openOnClick = true;
    bool openOnKey = true;
    // A printable character that opens the editor is typed into it, in place
    // of the cell's selected text, through the column's key filter. Otherwise
    // the key only opens the editor.
    bool openingKeyTyped = false;
    LeftMove left = LeftMove::Back;
    // Losing the focus (a click elsewhere, Tab, another window) or a scroll of
    // the grid writes the typed text, as Enter does but without a move.
    // Otherwise they close the editor and drop it.
    bool commitOnFocusLoss = false;
    // Esc closes the editor without writing and gives the grid the focus. Otherwise
    // Esc is left to the window (its Cancel/Close button).
    bool escapeClosesEditor = false;
    // A text that reads as a negative number (pasted) becomes "0" at once.
    bool negativeBecomesZero = false;
    // Asked before a text is written: false refuses it (the check has said
    // why) and the editor stays open with the text.
    std::function<bool(int row, int col, const QString& text)> check;
};

// A text box laid over one editable cell of a grid at a time: it takes the
// cell's text, all of it selected, filters the keys of its column, and writes
// back on Enter or an arrow key, moving on (Enter and Right to the next
// editable cell, Left by the configured move, Up and Down along the column).
// Past the first or last row the focus goes to the action button when it is
// enabled. Rows are the grid's rows with 0 the header.
class GridCellEditor final : public QObject {
    Q_OBJECT
public:
    GridCellEditor(FlexGrid* grid, CellEditorConfig config, QWidget* actionButton, const char* objectName);

    QLineEdit* editor() const { return m_editor; }
    const CellEditorConfig& config() const { return m_config; }
    void setCheck(std::function<bool(int row, int col, const QString& text)> check);

    // The editor opens only while enabled (a screen's entry modes); turning it
    // off closes it without writing.
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }

    // Shows the editor over the cell when it is an editable cell of a data
    // row. An editor open elsewhere is left first as on a lost focus.
    void showAt(int row, int col);
    // Closes the editor without writing.
    void hide();
    bool isOpen() const { return m_open; }
    int row() const { return m_row; }
    int column() const { return m_col; }

    // Writes an open editor's text into its cell and closes it (a screen
    // calls it before Save). False when the check refused the text: the
    // editor stays open and takes the focus. True when nothing was open.
    bool commit();

signals:
    // A cell's text was written back.
    void cellWritten(int row, int col);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Move { Next, Left, Up, Down };
    const CellEditorColumn* columnConfig(int col) const;
    bool write(bool refocusOnRefusal);
    void move(Move move);
    bool editorEvent(QEvent* event);
    bool gridEvent(QEvent* event);
    void leave();

    FlexGrid* m_grid;
    CellEditorConfig m_config;
    QPointer<QWidget> m_action;
    QLineEdit* m_editor;
    bool m_enabled = true;
    bool m_open = false;
    bool m_writing = false;
    int m_row = 0;
    int m_col = 0;
};

} // namespace orvex::ui
