#pragma once

#include "LineModels.h"
#include "platform/ui/GridCellEditor.h"
#include "platform/ui/GridRowKeys.h"

#include <QColor>
#include <QObject>
#include <QList>

#include <vector>

class QWidget;

namespace orvex::ui {
class FlexGrid;
class GridCellEditor;
}

namespace orvex::trade {

// A grid cell the user may correct in place, by what the column shows.
struct EditableCell {
    LineRole role;
    int maxLength;
    bool numeric;            // the strict number filter
    Qt::Alignment alignment = Qt::AlignCenter;
};

struct CellEditing {
    QList<EditableCell> cells;   // none: lines are corrected by taking them back only
    bool openOnClick = true;
    bool openOnKey = true;
    ui::LeftMove left = ui::LeftMove::Back;
    // The editor's back colour, its text bold then; none: the style's look.
    QColor colour;
};

// The document's item lines in the grid "Grid": the lines are held here and
// the grid shows them by the line model's columns. The cell editor corrects
// a line in place; the line is then computed again by its model.
class LineGrid final : public QObject {
    Q_OBJECT
public:
    LineGrid(ui::FlexGrid* grid, LineModel model, GridSchema schema, const CellEditing& editing,
             QWidget* actionButton);
    ~LineGrid() override;

    ui::FlexGrid* grid() const { return m_grid; }
    const GridSchema& schema() const { return m_schema; }
    const std::vector<TradeLine>& lines() const { return m_lines; }
    ui::GridCellEditor* cellEditor() const { return m_editor; }

    void setLines(std::vector<TradeLine> lines);
    void append(const TradeLine& line);
    // Puts a line back at its index (0-based); past the end it is appended.
    void insert(int index, const TradeLine& line);
    // Takes the line of a grid row (1-based) out of the grid.
    TradeLine takeRow(int row);
    void clear();
    // The line index of a grid row (1-based), or -1.
    int indexOfRow(int row) const;
    // The keys of the grid's rows (take back, remove) and their hint, made
    // under `hintParent`; they work, like the cell editor, only while a
    // document is entered.
    void setRowActions(ui::GridRowActions actions, QWidget* hintParent);
    ui::GridRowKeys* rowKeys() const { return m_rowKeys; }
    // The cell editor and the row keys work only while a document is entered.
    void setEditing(bool editing);
    // Writes back a cell the user is still editing; false when its text was refused.
    bool commitEditor();

signals:
    // A line was corrected in the cell editor.
    void lineEdited();

private:
    void showRow(int index);
    bool acceptCell(int row, int col, const QString& text);
    void cellWritten(int row, int col);
    TradeLine edited(int index, int col, const QString& text) const;

    ui::FlexGrid* m_grid;
    LineModel m_model;
    GridSchema m_schema;
    std::vector<TradeLine> m_lines;
    ui::GridCellEditor* m_editor = nullptr;
    ui::GridRowKeys* m_rowKeys = nullptr;
};

} // namespace orvex::trade
