/*
 * Keeps a document's lines and their grid rows in step: the vector holds the values, and the grid
 * shows text made from them. A typed cell goes first through acceptCell, which tries the change on
 * a copy and may refuse it, then through cellWritten, which stores the recomputed line, redraws
 * its row and emits lineEdited. The heading takes row 0, so line i sits on grid row i + 1. The
 * cell editor and the row keys may each be absent, and setEditing switches whichever exist.
 */
#include "LineGrid.h"

#include "Validation.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridCellEditor.h"
#include "platform/ui/Messages.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/ScreenParts.h"
#include "settings/AppSettings.h"

#include <QHeaderView>
#include <QLineEdit>

#include <cmath>

namespace orvex::trade {

namespace {

// Gives the third value of each column's triple in the header list; 9 is reached only by a value
// outside the three enumerators.
int alignmentCode(ColumnAlign align)
{
    switch (align) {
    case ColumnAlign::Left: return 1;
    case ColumnAlign::Centre: return 4;
    case ColumnAlign::Right: return 7;
    }
    return 9;
}

} // namespace

LineGrid::LineGrid(ui::FlexGrid* grid, LineModel model, GridSchema schema, const CellEditing& editing,
                   QWidget* actionButton)
    : QObject(grid), m_grid(grid), m_model(model), m_schema(std::move(schema))
{
    QVariantList header;
    for (const GridColumn& c : m_schema.columns)
        header << c.caption << c.widthTwips << alignmentCode(c.align);
    ui::setGridHeader(*m_grid, header);
    m_grid->setHeaderHeightFactor(m_schema.headerHeightFactor);
    // The figures of a line stay in sight; the title gives up the room.
    m_grid->setGivingColumn(m_schema.columnOf(LineRole::Title));
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    // With no cells to edit, m_editor stays null, which is why the other methods test it before
    // use.
    if (editing.cells.isEmpty())
        return;
    ui::CellEditorConfig config;
    for (const EditableCell& cell : editing.cells) {
        const int col = m_schema.columnOf(cell.role);
        // A model without this role has no column for it, so the cell is left out rather than
        // configured for column -1.
        if (col < 0)
            continue;
        config.columns.push_back({col, cell.maxLength, cell.numeric ? ui::NumberFilter::Strict : ui::NumberFilter::None,
                                  cell.alignment});
    }
    config.openOnClick = editing.openOnClick;
    config.openOnKey = editing.openOnKey;
    config.left = editing.left;
    config.commitOnFocusLoss = true;
    // Esc drops what was typed in the cell; it is not the window's Cancel then.
    config.escapeClosesEditor = true;
    config.negativeBecomesZero = true;
    config.check = [this](int row, int col, const QString& text) { return acceptCell(row, col, text); };
    m_editor = new ui::GridCellEditor(m_grid, std::move(config), actionButton, "txt_Grid");
    // Stays off until setEditing(true), so a grid just built takes no typing.
    m_editor->setEnabled(false);
    if (editing.colour.isValid()) {
        QLineEdit* box = m_editor->editor();
        ui::colourBox(box, editing.colour);
        QFont bold = box->font();
        bold.setBold(true);
        box->setFont(bold);
    }
    connect(m_editor, &ui::GridCellEditor::cellWritten, this, &LineGrid::cellWritten);
}

LineGrid::~LineGrid() = default;

void LineGrid::setLines(std::vector<TradeLine> lines)
{
    m_lines = std::move(lines);
    // The extra row is the heading: three lines need four rows, and an empty list still leaves
    // one.
    m_grid->setRows(static_cast<int>(m_lines.size()) + 1);
    for (int i = 0; i < static_cast<int>(m_lines.size()); ++i)
        showRow(i);
}

void LineGrid::append(const TradeLine& line)
{
    m_lines.push_back(line);
    m_grid->setRows(static_cast<int>(m_lines.size()) + 1);
    showRow(static_cast<int>(m_lines.size()) - 1);
}

void LineGrid::insert(int index, const TradeLine& line)
{
    if (index < 0 || index >= static_cast<int>(m_lines.size())) {
        append(line);
        return;
    }
    m_lines.insert(m_lines.begin() + index, line);
    // Each line after the new one has moved down a row, so all are drawn again; the vector is
    // moved out and back, not copied.
    setLines(std::move(m_lines));
}

// The row must hold a line: for the heading or a row past the end indexOfRow gives -1, and at()
// then throws std::out_of_range. The editor is hidden first, so it does not stay over a row that
// now shows another line.
TradeLine LineGrid::takeRow(int row)
{
    if (m_editor)
        m_editor->hide();
    const int index = indexOfRow(row);
    TradeLine line = m_lines.at(index);
    m_lines.erase(m_lines.begin() + index);
    setLines(std::move(m_lines));
    return line;
}

void LineGrid::clear()
{
    if (m_editor)
        m_editor->hide();
    setLines({});
}

int LineGrid::indexOfRow(int row) const
{
    const int index = row - 1;
    return index >= 0 && index < static_cast<int>(m_lines.size()) ? index : -1;
}

void LineGrid::setRowActions(ui::GridRowActions actions, QWidget* hintParent)
{
    // Made after the cell editor: a grid's filters run last installed first,
    // so F4 and Delete are seen before the editor opens on a key.
    m_rowKeys = new ui::GridRowKeys(m_grid, std::move(actions), hintParent);
}

void LineGrid::setEditing(bool editing)
{
    if (m_editor)
        m_editor->setEnabled(editing);
    if (m_rowKeys)
        m_rowKeys->setEnabled(editing);
}

bool LineGrid::commitEditor() { return !m_editor || m_editor->commit(); }

void LineGrid::showRow(int index)
{
    const TradeLine& line = m_lines[index];
    for (int c = 0; c < static_cast<int>(m_schema.columns.size()); ++c)
        m_grid->setTextMatrix(index + 1, c, cellText(line, m_schema.columns[c].role));
}

// Works on a copy, so acceptCell can test a change and refuse it without touching the stored line.
TradeLine LineGrid::edited(int index, int col, const QString& text) const
{
    TradeLine line = m_lines.at(index);
    const double number = ui::leadingNumber(text);
    switch (m_schema.columns[col].role) {
    case LineRole::Batch:
        line.batchNo = text.trimmed();
        break;
    case LineRole::Qty:
        line.qty = number;
        break;
    case LineRole::FQty:
        line.fQty = number;
        break;
    case LineRole::Rate:
        line.rate = number;
        break;
    // With a pack size of 12, a total of 50 becomes 4 packs and 2 loose, and computeLine then
    // builds qty again as 4 * 12 + 2 = 50. Without a pack size the whole total is loose.
    case LineRole::TotalQty:
        // Packs and loose units follow a corrected total.
        if (line.pSize > 0) {
            line.packs = std::floor(number / line.pSize);
            line.lose = number - line.packs * line.pSize;
        } else {
            line.packs = 0;
            line.lose = number;
        }
        break;
    default:
        break;
    }
    computeLine(m_model, line, settings::appSettings().gDecimal);
    return line;
}

bool LineGrid::acceptCell(int row, int col, const QString& text)
{
    const int index = indexOfRow(row);
    // A batch number changes no figure, so it passes without the amount check.
    if (index < 0 || m_schema.columns[col].role == LineRole::Batch)
        return true;
    const TradeLine line = edited(index, col, text);
    if (const auto refusal = checkLineAmounts(m_model, line, QString(), QString())) {
        if (refusal->icon == MessageIcon::Critical)
            ui::messages().critical(refusal->text, refusal->title);
        else
            ui::messages().info(refusal->text, refusal->title);
        return false;
    }
    return true;
}

void LineGrid::cellWritten(int row, int col)
{
    const int index = indexOfRow(row);
    if (index < 0)
        return;
    // Computed again from the grid's text, because acceptCell keeps nothing of its trial copy.
    m_lines[index] = edited(index, col, m_grid->textMatrix(row, col));
    // One typed figure can change amount, tax and net too, so the whole row is redrawn, and before
    // the signal, so that listeners find line and row already in step.
    showRow(index);
    emit lineEdited();
}

} // namespace orvex::trade
