#pragma once

#include <QTableWidget>
#include <QVariantList>

namespace orvex::ui {

// The flexible grid of the record and document screens. Rows are counted as
// the screens count them: row 0 is the fixed header row, data rows start at 1,
// so rows() == 1 means the grid holds the header only. Widths are in twips;
// width 0 hides a column (how the screens keep a row's key). Alignment codes:
// 0-2 left (top, centre, bottom), 3-5 centre, 6-8 right, 9 general.
class FlexGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);

    int rows() const { return rowCount() + 1; }
    void setRows(int rows);
    int cols() const { return columnCount(); }
    void setCols(int cols);

    QString textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    // Appends a row from tab-separated cells.
    void addItem(const QString& tabSeparated);
    void addRow(const QStringList& cells);

    // The current row (0 when none) and the first row in view. setRow makes
    // the row current in shownColumn() and brings it into view; 0 leaves no
    // row current.
    int row() const;
    void setRow(int row);
    // The column a row is made current in: the current column while it
    // shows, else the first shown one. Never a hidden column, where the
    // arrow keys find no cell to move to.
    int shownColumn() const;
    int firstShownColumn() const;
    int topRow() const;
    void setTopRow(int row);
    // The first data row whose cell in the column equals the text; 0 when none.
    int findRow(int col, const QString& text) const;
    // Puts the data rows in the order of their keys in the column: the rows
    // whose key is listed first, in the list's order, then the others as
    // they stood. Each row moves whole, with what was typed in it, and the
    // current cell stays with its row.
    void orderRows(int col, const QStringList& keys);

    void setColWidth(int col, int twips);
    int colWidth(int col) const;
    // The column gives up width, down to half of what it was set to, so that
    // the other columns show whole across the grid's view (a long title
    // column next to the figures a clerk checks); where half would not do,
    // it keeps its width and the grid scrolls sideways. Its colWidth stays
    // the width it was set to.
    void setGivingColumn(int col);
    void setColAlignment(int col, int code);
    int colAlignment(int col) const;
    // The header row's height as a multiple of the standard row height.
    void setHeaderHeightFactor(double factor);

    // Room for the header row and four lines under it, with a scroll bar
    // across: a layout short of room squeezes a grid no further, and a screen
    // too tall for its window scrolls instead.
    QSize minimumSizeHint() const override;

    // The overlay cell editor: cells of an editable column are edited in place
    // (double click, F2 or typing); cellEdited reports the new text.
    void setColEditable(int col, bool editable);
    bool isColEditable(int col) const;

signals:
    // The user made a data row current (click or arrow keys).
    void rowSelected(int row);
    void cellEdited(int row, int col, const QString& text);

protected:
    bool viewportEvent(QEvent* event) override;

private:
    QTableWidgetItem* cell(int row, int col);
    void fitGivingColumn();
    void applyAlignment(int col);

    QList<int> m_alignment;
    QList<bool> m_editable;
    bool m_filling = false;
    int m_reportedRow = -1;
    int m_givingColumn = -1;
    int m_givingWidth = 0;
};

// Lays out a grid's columns from a flat list of (caption, width in twips,
// alignment code) triples; trailing elements that make no whole triple are
// ignored. Leaves the header row only.
void setGridHeader(FlexGrid& grid, const QVariantList& triples);

} // namespace orvex::ui
