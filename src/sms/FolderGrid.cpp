#include "FolderGrid.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/FormHelpers.h"

#include <QStyle>
#include <QToolTip>

#include <algorithm>

namespace orvex::sms {

namespace {

constexpr int kNumberColumn = 1;
constexpr int kStampColumn = 2;
constexpr int kTextColumn = 3;
const QString kStampFormat = QStringLiteral("dd-MMM-yyyy hh:mm:ss AP");

// A message's text as a tip shows it: its line breaks as lines.
QString tipText(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

void showWholeText(ui::FlexGrid& grid, int row, int col)
{
    if (col != kTextColumn || row < 0)
        return;
    QTableWidgetItem* item = grid.item(row, col);
    if (!item)
        return;
    const QString text = tipText(item->text());
    grid.setToolTip(text);
    const QRect cell = grid.visualItemRect(item);
    QToolTip::showText(grid.viewport()->mapToGlobal(cell.bottomLeft()), text, grid.viewport(), cell);
}

// A column grows to its widest cell: a number in the international form, as
// a modem gives a sender, and a date and time are read whole or not at all.
void widenToWhole(ui::FlexGrid& grid, int column)
{
    // As the cell draws its text: within the style's margins on both sides.
    const int margins = 2 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1) + 2;
    int widest = 0;
    for (int r = 1; r < grid.rows(); ++r)
        widest = std::max(widest, grid.fontMetrics().horizontalAdvance(grid.textMatrix(r, column)));
    if (widest + margins > grid.columnWidth(column))
        grid.setColWidth(column, ui::pixelsToTwips(widest + margins));
}

} // namespace

void setUpFolderGrid(ui::FlexGrid& grid)
{
    grid.setGivingColumn(kTextColumn);
    QObject::connect(&grid, &QTableWidget::currentCellChanged, &grid,
                     [&grid](int row, int col) { showWholeText(grid, row, col); });
    QObject::connect(&grid, &QTableWidget::cellClicked, &grid,
                     [&grid](int row, int col) { showWholeText(grid, row, col); });
}

void fillFolderGrid(ui::FlexGrid& grid, const QList<FolderLine>& lines)
{
    int n = 0;
    for (const FolderLine& line : lines) {
        grid.addRow({QString::number(++n), line.number, line.shown.toString(kStampFormat), line.body});
        if (QTableWidgetItem* text = grid.item(n - 1, kTextColumn))
            text->setToolTip(tipText(line.body));
    }
    widenToWhole(grid, kNumberColumn);
    widenToWhole(grid, kStampColumn);
}

} // namespace orvex::sms
