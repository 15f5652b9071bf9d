#pragma once

#include <QList>

class QAbstractButton;
class QBoxLayout;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace orvex::trade {

// How the panels of a trade document are packed so that the whole document
// fits a maximised main window's work area.

// A row of cells, each a caption over its controls: the captions line up,
// and so do the controls. Each row is laid out on its own, so a wide cell
// in one row widens no cell of another.
class CellRow {
public:
    explicit CellRow(QBoxLayout* rows);
    // Adds a cell: the caption (none: nothing over the controls) over the
    // controls side by side. A cell with stretch takes the row's spare room,
    // and in it the control that grows (none: the first).
    // The caption names the cell's boxes for a screen reader.
    void add(QLabel* caption, const QList<QWidget*>& controls, int stretch = 0, QWidget* grows = nullptr);

private:
    static void nameByCaption(QLabel* caption, const QList<QWidget*>& controls);

    QGridLayout* m_grid;
    int m_column = 0;
};

// The box is at least as wide as a figure of its length (nine places at
// most) in its font; a box that does not grow is that wide and no wider,
// leaving the row's spare room to the text boxes and choosers.
void fitFigure(QLineEdit* box, bool grows = false);
// The code box (an item code or barcode, a party or document number) is at
// least as wide as a code of its length, thirteen places at most: a
// thirteen-digit barcode reads whole, a longer code scrolls inside the box.
void fitCode(QLineEdit* box, bool grows = false);
// The button is as wide as its caption needs, not the style's least width.
void fitCaption(QAbstractButton* button);
// The chooser asks for room for a short text, not for its longest row: a
// long name in the list widens no screen.
void fitChooser(QComboBox* chooser);

} // namespace orvex::trade
