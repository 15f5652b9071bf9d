#pragma once

#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

namespace orvex::ui {

class FlexGrid;

// What the keys of a grid's current row do; an empty action leaves its key alone.
struct GridRowActions {
    // Puts the row back into the entry line above the grid, for correction.
    std::function<void(int row)> takeBack;
    // Removes the row; the action asks the user first.
    std::function<void(int row)> remove;
    // The word the hint uses for a row ("line", "invoice").
    QString rowNoun = QStringLiteral("line");
    // The key that takes a row back: F4 on the document grids, where Space
    // belongs to the cell editor.
    int takeBackKey = Qt::Key_F4;
};

// The keyboard's way to a grid row, where the mouse double-clicks: F4 (or
// the configured key) takes the current row back, Delete removes it. No key
// of the screens' menus, captions or lookups is either. The keys work while
// the grid has the focus and the keys are on (a document's entry modes); the
// hint label under the grid names them and shows while they work, and so does
// the window's status line while the pointer rests on the grid. Rows are the
// grid's, from 1.
class GridRowKeys final : public QObject {
    Q_OBJECT
public:
    static constexpr int RemoveKey = Qt::Key_Delete;

    // The hint label is made as a child of `hintParent`, named "lbl_GridKeys",
    // for its owner to place.
    GridRowKeys(FlexGrid* grid, GridRowActions actions, QWidget* hintParent);

    QLabel* hint() const { return m_hint; }
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    // The hint's text: the keys and what they do.
    QString hintText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FlexGrid* m_grid;
    GridRowActions m_actions;
    QPointer<QLabel> m_hint;
    bool m_enabled = false;
};

} // namespace orvex::ui
