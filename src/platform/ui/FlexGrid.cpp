/*
 * Puts a grid that counts its header as row 0 over QTableWidget: row 0 is kept in the horizontal
 * header items, and row r in table row r - 1. Filling, reordering and setRow() run with m_filling
 * set, which the constructor's signal handlers test, so these report neither a selected row nor an
 * edit. Alignment and editability are held per column, sized by setCols(), and cell() applies them
 * to the items it makes on demand. Changes of column width or view size end in fitGivingColumn(),
 * which narrows one column to make room for the others.
 */
#include "FlexGrid.h"

#include "FormHelpers.h"

#include <QEvent>
#include <QHash>
#include <QHeaderView>
#include <QScrollBar>

#include <algorithm>

namespace orvex::ui {

namespace {

// The group of three gives the horizontal side, the place within the group the vertical one: 7
// lies in 6-8, so right, and 7 % 3 is 1, so centred. Code 9, like any other outside 0-8, gives
// left and vertically centred.
Qt::Alignment alignmentOf(int code)
{
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (code >= 3 && code <= 5)
        horizontal = Qt::AlignHCenter;
    else if (code >= 6 && code <= 8)
        horizontal = Qt::AlignRight;
    Qt::Alignment vertical = Qt::AlignVCenter;
    if (code >= 0 && code <= 8) {
        if (code % 3 == 0)
            vertical = Qt::AlignTop;
        else if (code % 3 == 2)
            vertical = Qt::AlignBottom;
    }
    return horizontal | vertical;
}

} // namespace

FlexGrid::FlexGrid(QWidget* parent) : QTableWidget(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // topRow() and setTopRow() treat the scroll bar's value as a row index, which needs scrolling
    // by whole items.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    verticalHeader()->setVisible(false);
    horizontalHeader()->setHighlightSections(false);
    setWordWrap(true);
    // Tab and Shift+Tab move between the screen's controls, as everywhere
    // else; the arrow keys move between cells.
    setTabKeyNavigation(false);

    // A click that changes the row reports it once; a click on the current
    // row reports it too.
    connect(this, &QTableWidget::currentCellChanged, this, [this](int r, int, int previousRow, int) {
        // Moving between the columns of one row reports nothing, nor does losing the current cell,
        // where r is -1.
        if (!m_filling && r >= 0 && r != previousRow) {
            m_reportedRow = r;
            emit rowSelected(r + 1);
        }
    });
    connect(this, &QTableWidget::cellClicked, this, [this](int r, int) {
        if (m_filling)
            return;
        // A mouse press changes the current cell first and cellClicked follows on release. The row
        // reported on the press is therefore skipped once here, and clearing the mark lets the
        // next click on it be reported.
        if (r == m_reportedRow) {
            m_reportedRow = -1;
            return;
        }
        emit rowSelected(r + 1);
    });
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!m_filling && isColEditable(item->column()))
            emit cellEdited(item->row() + 1, item->column(), item->text());
    });
}

// The count includes the header, so 5 leaves four data rows, and 1 or less leaves none. Signals
// are blocked as well because removing rows can move the current cell.
void FlexGrid::setRows(int rows)
{
    const QSignalBlocker block(this);
    m_filling = true;
    setRowCount(qMax(0, rows - 1));
    m_filling = false;
}

void FlexGrid::setCols(int cols)
{
    cols = qMax(0, cols);
    setColumnCount(cols);
    // Added columns start with general alignment and not editable; columns that remain keep their
    // settings.
    m_alignment.resize(cols, 9);
    m_editable.resize(cols, false);
}

// Returns the item of a cell and makes it if there is none yet, so the result is never null. It
// does not check the range: callers must pass a row and column that exist.
QTableWidgetItem* FlexGrid::cell(int row, int col)
{
    if (row == 0) {
        QTableWidgetItem* header = horizontalHeaderItem(col);
        if (!header) {
            header = new QTableWidgetItem;
            setHorizontalHeaderItem(col, header);
        }
        return header;
    }
    QTableWidgetItem* item = this->item(row - 1, col);
    if (!item) {
        item = new QTableWidgetItem;
        // setColAlignment() and setColEditable() reach only items that already exist, so a new one
        // takes over its column's settings here.
        item->setTextAlignment(alignmentOf(colAlignment(col)));
        if (!isColEditable(col))
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        setItem(row - 1, col, item);
    }
    return item;
}

QString FlexGrid::textMatrix(int row, int col) const
{
    if (col < 0 || col >= cols() || row < 0 || row >= rows())
        return {};
    const QTableWidgetItem* item = row == 0 ? horizontalHeaderItem(col) : this->item(row - 1, col);
    // A cell whose item was never made reads as empty text.
    return item ? item->text() : QString();
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text)
{
    if (col < 0 || col >= cols() || row < 0 || row >= rows())
        return;
    const bool filling = m_filling;
    m_filling = true;
    cell(row, col)->setText(text);
    // The earlier value is put back rather than false, so a call made in the middle of a fill does
    // not end its silence.
    m_filling = filling;
}

void FlexGrid::addItem(const QString& tabSeparated) { addRow(tabSeparated.split(QLatin1Char('\t'))); }

void FlexGrid::addRow(const QStringList& cells)
{
    m_filling = true;
    const int r = rowCount();
    insertRow(r);
    // The row is always filled to the grid's width: with three columns, two texts leave the third
    // cell empty, and a fourth text is dropped. r is a table row, hence r + 1 for cell().
    for (int c = 0; c < cols(); ++c)
        cell(r + 1, c)->setText(c < cells.size() ? cells.at(c) : QString());
    m_filling = false;
}

int FlexGrid::row() const { return currentRow() < 0 ? 0 : currentRow() + 1; }

void FlexGrid::setRow(int row)
{
    if (row == 0) {
        m_filling = true;
        setCurrentIndex(QModelIndex());
        m_filling = false;
        return;
    }
    // A row past the end is ignored and the current row stays as it was.
    if (row < 1 || row >= rows())
        return;
    m_filling = true;
    setCurrentCell(row - 1, shownColumn());
    m_filling = false;
    // Rows just added are laid out later; until then the view does not know
    // where the row is.
    executeDelayedItemsLayout();
    scrollTo(currentIndex());
}

int FlexGrid::shownColumn() const
{
    const int current = currentColumn();
    if (current >= 0 && !isColumnHidden(current) && columnWidth(current) > 0)
        return current;
    return firstShownColumn();
}

int FlexGrid::firstShownColumn() const
{
    for (int c = 0; c < columnCount(); ++c) {
        if (!isColumnHidden(c) && columnWidth(c) > 0)
            return c;
    }
    // Reached when no column shows at all.
    return 0;
}

int FlexGrid::topRow() const
{
    if (rowCount() == 0)
        return 0;
    // rowAt() gives -1 when no row lies at the top edge; the scroll bar's value then stands in for
    // it.
    const int first = rowAt(0);
    return (first < 0 ? verticalScrollBar()->value() : first) + 1;
}

void FlexGrid::setTopRow(int row)
{
    if (row < 1 || rowCount() == 0)
        return;
    // Rows just added are laid out later; until then the scroll range does
    // not know them and would cut the value back to the top.
    executeDelayedItemsLayout();
    // Row 3 becomes scroll value 2; a row past the end is cut back to the last one.
    verticalScrollBar()->setValue(qMin(row, rowCount()) - 1);
}

int FlexGrid::findRow(int col, const QString& text) const
{
    for (int r = 1; r < rows(); ++r) {
        if (textMatrix(r, col) == text)
            return r;
    }
    return 0;
}

// Builds the new order as a list of old table rows, then takes the items out and puts them back in
// that order. Each listed key claims one row: rows B, A, B, C with the keys A, B give the order 1,
// 0, 2, 3. The second B counts among the others unless B is listed twice.
void FlexGrid::orderRows(int col, const QStringList& keys)
{
    const int count = rowCount();
    QHash<QString, QList<int>> rowsOfKey;
    for (int r = 0; r < count; ++r)
        rowsOfKey[textMatrix(r + 1, col)].append(r);
    QList<int> order;
    QList<bool> placed(count, false);
    for (const QString& key : keys) {
        auto found = rowsOfKey.find(key);
        if (found == rowsOfKey.end() || found->isEmpty())
            continue;
        const int r = found->takeFirst();
        order.append(r);
        placed[r] = true;
    }
    for (int r = 0; r < count; ++r) {
        if (!placed.at(r))
            order.append(r);
    }

    const int current = currentRow();
    const int currentCol = currentColumn();
    const QSignalBlocker block(this);
    m_filling = true;
    // All items leave the table before any returns, because setItem() deletes the item it finds in
    // a cell. Between the two loops this list alone holds them.
    QList<QList<QTableWidgetItem*>> taken(count);
    for (int r = 0; r < count; ++r) {
        for (int c = 0; c < cols(); ++c)
            taken[r].append(takeItem(r, c));
    }
    for (int to = 0; to < count; ++to) {
        for (int c = 0; c < cols(); ++c)
            setItem(to, c, taken.at(order.at(to)).at(c));
    }
    // The position of the old row in the order is its new row: in the example above, old row 0 is
    // now row 1.
    if (current >= 0)
        setCurrentCell(int(order.indexOf(current)), currentCol);
    m_filling = false;
}

void FlexGrid::setColWidth(int col, int twips)
{
    if (col < 0 || col >= cols())
        return;
    if (twips <= 0) {
        setColumnHidden(col, true);
    } else {
        setColumnHidden(col, false);
        // A narrow column keeps its width rather than the style's minimum.
        const int pixels = twipsToPixels(twips);
        // The minimum belongs to the whole header, so once lowered it stays lowered for the other
        // columns too.
        if (pixels < horizontalHeader()->minimumSectionSize())
            horizontalHeader()->setMinimumSectionSize(pixels);
        setColumnWidth(col, pixels);
        // The column may be shown narrower than asked, so the width it was set to is remembered
        // apart from the one on screen.
        if (col == m_givingColumn)
            m_givingWidth = pixels;
    }
    fitGivingColumn();
}

void FlexGrid::setGivingColumn(int col)
{
    m_givingColumn = col;
    // The column's present width becomes the one it was given. An index out of range leaves no
    // giving column, and fitGivingColumn() then returns at once.
    m_givingWidth = col >= 0 && col < cols() ? columnWidth(col) : 0;
    fitGivingColumn();
}

void FlexGrid::fitGivingColumn()
{
    if (m_givingColumn < 0 || m_givingColumn >= cols() || isColumnHidden(m_givingColumn))
        return;
    int others = 0;
    for (int c = 0; c < cols(); ++c) {
        if (c != m_givingColumn && !isColumnHidden(c))
            others += columnWidth(c);
    }
    // Where even half would not do, the grid scrolls sideways and the column
    // keeps its whole width.
    const int room = viewport()->width() - others;
    // With a given width of 300, room for 400 shows 300, room for 200 shows 200, and room for 100,
    // less than half, shows 300 again.
    setColumnWidth(m_givingColumn, room >= m_givingWidth / 2 ? std::min(room, m_givingWidth) : m_givingWidth);
}

bool FlexGrid::viewportEvent(QEvent* event)
{
    // The view narrows when its vertical scroll bar comes, and changes with
    // the window: the giving column follows.
    if (event->type() == QEvent::Resize)
        fitGivingColumn();
    return QTableWidget::viewportEvent(event);
}

int FlexGrid::colWidth(int col) const
{
    if (col < 0 || col >= cols() || isColumnHidden(col))
        return 0;
    // The giving column's width is the one it was given, whatever it shows.
    return pixelsToTwips(col == m_givingColumn ? m_givingWidth : columnWidth(col));
}

void FlexGrid::setColAlignment(int col, int code)
{
    if (col < 0 || col >= cols())
        return;
    // The code is stored as it came, so colAlignment() returns it unchanged and rows added later
    // follow it.
    m_alignment[col] = code;
    applyAlignment(col);
}

int FlexGrid::colAlignment(int col) const { return col >= 0 && col < m_alignment.size() ? m_alignment.at(col) : 9; }

void FlexGrid::applyAlignment(int col)
{
    const Qt::Alignment alignment = alignmentOf(colAlignment(col));
    if (QTableWidgetItem* header = horizontalHeaderItem(col))
        header->setTextAlignment(alignment);
    for (int r = 0; r < rowCount(); ++r) {
        if (QTableWidgetItem* item = this->item(r, col))
            item->setTextAlignment(alignment);
    }
}

void FlexGrid::setHeaderHeightFactor(double factor)
{
    // The vertical header is hidden but still holds the standard row height; with 30 pixels, a
    // factor of 1.5 makes the header at least 45 high.
    const int standard = verticalHeader()->defaultSectionSize();
    horizontalHeader()->setMinimumHeight(qRound(standard * factor));
    // minimumSizeHint() depends on the header's height, so the layout has to ask for it again.
    updateGeometry();
}

QSize FlexGrid::minimumSizeHint() const
{
    constexpr int kLeastLines = 4;
    QSize hint = QTableWidget::minimumSizeHint();
    const QHeaderView* header = horizontalHeader();
    const int heading = header->isHidden() ? 0 : std::max(header->minimumHeight(), header->sizeHint().height());
    const int across =
        horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff ? 0 : horizontalScrollBar()->sizeHint().height();
    const int lines = kLeastLines * verticalHeader()->defaultSectionSize();
    // With a frame of 1, a heading of 30, lines of 30 and a scroll bar of 15, this asks for 2 + 30
    // + 120 + 15 = 167 pixels. The scroll bar counts even while it is not showing, unless its
    // policy turns it off.
    hint.setHeight(std::max(hint.height(), 2 * frameWidth() + heading + lines + across));
    return hint;
}

void FlexGrid::setColEditable(int col, bool editable)
{
    if (col < 0 || col >= cols())
        return;
    m_editable[col] = editable;
    for (int r = 0; r < rowCount(); ++r) {
        if (QTableWidgetItem* item = this->item(r, col))
            item->setFlags(editable ? item->flags() | Qt::ItemIsEditable : item->flags() & ~Qt::ItemIsEditable);
    }
    bool any = false;
    for (bool e : m_editable)
        any = any || e;
    // Edit triggers hold for the whole grid, so one editable column switches them on. Items of the
    // other columns stay closed through their missing editable flag.
    setEditTriggers(any ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                              | QAbstractItemView::AnyKeyPressed
                        : QAbstractItemView::NoEditTriggers);
}

bool FlexGrid::isColEditable(int col) const { return col >= 0 && col < m_editable.size() && m_editable.at(col); }

void setGridHeader(FlexGrid& grid, const QVariantList& triples)
{
    // Seven elements make (7 - 1) / 3 = 2 columns, and the seventh is ignored.
    const int columns = int((triples.size() - triples.size() % 3) / 3);
    grid.setRows(1);
    grid.setCols(columns);
    for (int j = 0; j < columns; ++j) {
        // The caption comes first because it creates the header item; setColAlignment() aligns
        // only a header item that is already there.
        grid.setTextMatrix(0, j, triples.at(j * 3).toString());
        grid.setColWidth(j, triples.at(j * 3 + 1).toInt());
        grid.setColAlignment(j, triples.at(j * 3 + 2).toInt());
    }
    grid.setRows(1);
}

} // namespace orvex::ui
