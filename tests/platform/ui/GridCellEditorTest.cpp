/*
 * Simulated keys, clicks and focus changes drive a text box that opens over the cells of a small
 * grid, and the tests check where the box goes next and what reaches the grid. A test gets a
 * shown, active window from open(), opens a cell with showAt(), a click or a key, types into
 * box(), then compares cell() and the cellWritten signal with what it expects. The window must be
 * active before any step, because much of the behaviour hangs on which control has the focus. Rows
 * count from 1 in the editor and in textMatrix(), but from 0 in the grid's model and in
 * setCurrentCell().
 */
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FormHelpers.h"
#include "platform/ui/GridCellEditor.h"
#include "platform/ui/GridRowKeys.h"
#include "platform/ui/NumberText.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace orvex::test {
namespace {

// Columns count from 0 in the order of the header and of addRow(): ItemID 0, Code 1, Item Title 2,
// Batch# 3, Qty 4. A column put in before these two shifts both numbers.
constexpr int kBatch = 3;
constexpr int kQty = 4;

// The trade line grid's editor: Batch# (16, any key) and Qty (8, strict).
ui::CellEditorConfig lineConfig()
{
    ui::CellEditorConfig config;
    // Only the columns listed here can be edited; a click on column 2, the title, opens nothing.
    // The moves between cells also stop at these two columns alone.
    config.columns = {{kBatch, 16, ui::NumberFilter::None, Qt::AlignLeft | Qt::AlignVCenter},
                      {kQty, 8, ui::NumberFilter::Strict, Qt::AlignCenter}};
    return config;
}

// A window with a three-line grid, the action button, another box and Esc
// as the window's cancel key.
class Host : public QWidget {
public:
    explicit Host(const ui::CellEditorConfig& config)
    {
        // The grid and the action button have to exist before the cell editor, which is handed
        // both. The grid, the button and the other box are children of the window and go with it.
        grid = new ui::FlexGrid(this);
        // Three values to a column, so these fifteen make five columns; addRow() below has to give
        // five texts to match.
        ui::setGridHeader(*grid, {QStringLiteral("ItemID"), 0, 1, QStringLiteral("Code"), 720, 4,
                                  QStringLiteral("Item Title"), 3390, 1, QStringLiteral("Batch#"), 1260, 1,
                                  QStringLiteral("Qty"), 675, 4});
        // Row r gets Batch# "B" and r, and Qty ten times r, so row 2 holds B2 and 20. The tests
        // tell a kept cell from a written one by these values.
        for (int r = 1; r <= 3; ++r)
            grid->addRow({QString::number(r), QString::number(100 + r), QStringLiteral("Item %1").arg(r),
                          QStringLiteral("B%1").arg(r), QString::number(r * 10)});
        action = new QPushButton(QStringLiteral("&Save"), this);
        other = new QLineEdit(this);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(grid);
        layout->addWidget(other);
        layout->addWidget(action);
        // The button passed here is where the focus goes when a move runs past the first or the
        // last editable cell.
        cells = new ui::GridCellEditor(grid, config, action, "txt_Grid");
        auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
        // With this context the shortcut fires while the focus is on the window or on any control
        // inside it, the cell editor's box included. The count in escapes thus shows whether Esc
        // got past the editor.
        escape->setContext(Qt::WidgetWithChildrenShortcut);
        connect(escape, &QShortcut::activated, this, [this] { ++escapes; });
        resize(700, 300);
    }

    QLineEdit* box() const { return cells->editor(); }
    QString cell(int row, int col) const { return grid->textMatrix(row, col); }
    void clickCell(int row, int col)
    {
        // The model's rows start at 0 below the header, so row 2 of a test is model row 1. The
        // rectangle is in the viewport's coordinates, which is why the click goes to the viewport
        // and not to the grid itself.
        const QRect rect = grid->visualRect(grid->model()->index(row - 1, col));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
    }

    ui::FlexGrid* grid;
    QPushButton* action;
    QLineEdit* other;
    ui::GridCellEditor* cells;
    int escapes = 0;
};

// Holds one window at a time for a test; gtest makes a new fixture for each test, so no grid text
// or setting carries over to the next.
class GridCellEditorTest : public ::testing::Test {
protected:
    // A second call in the same test destroys the window before it, so a reference returned
    // earlier must not be used after that.
    Host& open(const ui::CellEditorConfig& config = lineConfig())
    {
        host = std::make_unique<Host>(config);
        host->show();
        host->activateWindow();
        // Without an active window setFocus() would not give a control the real focus, and the
        // hasFocus() checks would fail. EXPECT is used since an ASSERT cannot stand in a function
        // that returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowActive(host.get()));
        return *host;
    }

    std::unique_ptr<Host> host;
};

// Each key to the control that has the focus as it is pressed, as the
// keyboard sends them.
void typeToFocus(const QString& text)
{
    // The focus is looked up anew for each character because the first one may move it: of "60",
    // the 6 goes to the grid and opens the editor, and the 0 goes to the editor's box. The
    // characters must be Latin-1; others would turn into 0.
    for (const QChar c : text)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

// One key pressed in one open cell, and where it should lead. Rows start at 1, which leaves 0 free
// to mean the button; toCol is not read then.
struct MoveCase {
    int row;
    int col;
    Qt::Key key;
    int toRow;   // 0: the action button takes the focus
    int toCol;
};

void checkMoves(Host& h, const std::vector<MoveCase>& cases)
{
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.row << "," << c.col << " key " << c.key);
        // Takes the focus off the button, where the case before may have left it, so that
        // hasFocus() below speaks for this key alone. An editor still open holds its cell's own
        // text, so leaving it changes nothing in the grid.
        h.other->setFocus();
        h.cells->showAt(c.row, c.col);
        // A failure here leaves only this helper: the remaining cases are skipped, but the test
        // that called it goes on.
        ASSERT_TRUE(h.cells->isOpen());
        QTest::keyClick(h.box(), c.key);
        if (c.toRow == 0) {
            EXPECT_FALSE(h.cells->isOpen());
            EXPECT_TRUE(h.action->hasFocus());
        } else {
            EXPECT_TRUE(h.cells->isOpen());
            EXPECT_EQ(h.cells->row(), c.toRow);
            EXPECT_EQ(h.cells->column(), c.toCol);
            EXPECT_EQ(h.box()->text(), h.cell(c.toRow, c.toCol)) << "the new cell's own text";
            // The whole text is selected on arrival, so the next typed key replaces it. The tests
            // below rely on this when they type without clearing the box first.
            EXPECT_EQ(h.box()->selectedText(), h.box()->text());
        }
    }
}

TEST_F(GridCellEditorTest, EnterAndArrowsWalkTheEditableCells)
{
    Host& h = open();
    // The cells are walked like text, Batch# then Qty, then the next row. Return in Qty of row 1
    // leads to Batch# of row 2, and Left in Batch# of row 2 leads back to Qty of row 1. Up and
    // Down keep the column. A move past either end, such as Left from the first cell or Down from
    // row 3, closes the editor and focuses the button.
    checkMoves(h, {{1, kBatch, Qt::Key_Right, 1, kQty},
                   {1, kQty, Qt::Key_Return, 2, kBatch},
                   {2, kQty, Qt::Key_Enter, 3, kBatch},
                   {3, kQty, Qt::Key_Return, 0, 0},
                   {2, kBatch, Qt::Key_Left, 1, kQty},
                   {2, kQty, Qt::Key_Left, 2, kBatch},
                   {1, kBatch, Qt::Key_Left, 0, 0},
                   {2, kQty, Qt::Key_Up, 1, kQty},
                   {1, kBatch, Qt::Key_Up, 0, 0},
                   {2, kBatch, Qt::Key_Down, 3, kBatch},
                   {3, kQty, Qt::Key_Down, 0, 0}});

    // A disabled action button is not focused at an end; the editor closes.
    h.action->setEnabled(false);
    h.other->setFocus();
    h.cells->showAt(3, kQty);
    QTest::keyClick(h.box(), Qt::Key_Down);
    EXPECT_FALSE(h.cells->isOpen());
    EXPECT_FALSE(h.action->hasFocus());
}

TEST_F(GridCellEditorTest, LeftCanMoveForwardThenUp)
{
    ui::CellEditorConfig config = lineConfig();
    config.left = ui::LeftMove::ForwardThenUp;
    Host& h = open(config);
    // Here Left goes to Qty of the same row first and only then up: from Batch# of row 2 to its
    // Qty, from there to Batch# of row 1. In row 1 the step up from Qty has no row to go to, so
    // the button takes the focus.
    checkMoves(h, {{2, kBatch, Qt::Key_Left, 2, kQty}, {2, kQty, Qt::Key_Left, 1, kBatch}, {1, kQty, Qt::Key_Left, 0, 0}});
}

TEST_F(GridCellEditorTest, EachMoveWritesTheTypedTextFirst)
{
    Host& h = open();
    QSignalSpy written(h.cells, &ui::GridCellEditor::cellWritten);
    h.cells->showAt(1, kBatch);
    // The typed text replaces B1, which showAt() selected. The spaces at both ends have to
    // survive, so the cell's text may not be trimmed on the way to the grid.
    QTest::keyClicks(h.box(), QStringLiteral(" Lot-7/a "));
    QTest::keyClick(h.box(), Qt::Key_Return);
    EXPECT_EQ(h.cell(1, kBatch), QStringLiteral(" Lot-7/a ")) << "any key in the batch cell, written as typed";
    // Return has moved the editor on to Qty of row 1, so these keys meet the strict filter. It
    // drops the letter, the signs, the space, the comma and the second point: 1, 12, 123, 123.,
    // 123.4, 123.45.
    QTest::keyClicks(h.box(), QStringLiteral("1a2-3. 4.5,$+"));
    QTest::keyClick(h.box(), Qt::Key_Down);
    EXPECT_EQ(h.cell(1, kQty), QStringLiteral("123.45")) << "the quantity cell takes a number only";
    // Two moves, two writes: the cell that the last move opened has not been written. The signal
    // carries the row, from 1, and then the column.
    ASSERT_EQ(written.size(), 2);
    EXPECT_EQ(written.at(1), (QVariantList{1, kQty}));

    // At most 8 characters typed in Qty and 16 in Batch#; a longer batch
    // already stored is loaded and written back whole.
    h.cells->showAt(3, kQty);
    QTest::keyClicks(h.box(), QStringLiteral("1234567890"));
    EXPECT_EQ(h.box()->text(), QStringLiteral("12345678"));
    // Twenty characters, four more than Batch# lets a user type. The limit holds for keys and not
    // for loading; otherwise just walking through the cell would shorten a stored batch.
    const QString longBatch = QStringLiteral("BATCH-0123456789-XYZ");
    h.grid->setTextMatrix(2, kBatch, longBatch);
    h.cells->showAt(2, kBatch);
    EXPECT_EQ(h.box()->text(), longBatch);
    QTest::keyClick(h.box(), Qt::Key_Right);
    EXPECT_EQ(h.cell(2, kBatch), longBatch);
}

TEST_F(GridCellEditorTest, ARefusedTextStaysInTheOpenEditor)
{
    Host& h = open();
    QList<QString> asked;
    h.cells->setCheck([&](int row, int col, const QString& text) {
        asked << QStringLiteral("%1,%2:%3").arg(row).arg(col).arg(text);
        // Any text passes outside Qty, and in Qty only one whose leading number is above zero.
        // Every call is noted in asked, so the test can also count how often the editor put the
        // question.
        return col != kQty || ui::leadingNumber(text) > 0;
    });
    QSignalSpy written(h.cells, &ui::GridCellEditor::cellWritten);
    h.cells->showAt(2, kQty);
    QTest::keyClicks(h.box(), QStringLiteral("0"));
    QTest::keyClick(h.box(), Qt::Key_Return);
    EXPECT_TRUE(h.cells->isOpen());
    EXPECT_EQ(h.cells->row(), 2);
    EXPECT_EQ(h.box()->text(), QStringLiteral("0"));
    EXPECT_TRUE(h.box()->hasFocus());
    EXPECT_EQ(h.cell(2, kQty), QStringLiteral("20"));
    EXPECT_EQ(written.size(), 0);

    // The screen's own commit before Save is refused alike.
    EXPECT_FALSE(h.cells->commit());
    EXPECT_TRUE(h.cells->isOpen());

    // Selected again so that the 4 takes the place of the refused 0 and is not added to it.
    h.box()->selectAll();
    QTest::keyClicks(h.box(), QStringLiteral("4"));
    QTest::keyClick(h.box(), Qt::Key_Return);
    EXPECT_EQ(h.cell(2, kQty), QStringLiteral("4"));
    EXPECT_EQ(h.cells->row(), 3);
    // Return, commit() and the second Return ask once each, and moving on to row 3 adds no
    // question. The batch cell now open there is asked about only by the commit() that follows.
    EXPECT_EQ(asked, (QList<QString>{"2,4:0", "2,4:0", "2,4:4"}));
    EXPECT_TRUE(h.cells->commit()) << "the batch cell passes";
    EXPECT_FALSE(h.cells->isOpen());
    EXPECT_TRUE(h.cells->commit()) << "nothing open: nothing to refuse";
}

TEST_F(GridCellEditorTest, LosingTheFocusWritesOrDropsByConfiguration)
{
    struct Case {
        bool commitOnFocusLoss;
        const char* kept;
    };
    // Each pass opens a new window, so Qty of row 2 starts at 20 both times. The typed 7 is kept
    // and signalled once with commitOnFocusLoss, and dropped without a signal when it is off.
    for (const Case c : {Case{true, "7"}, Case{false, "20"}}) {
        SCOPED_TRACE(c.commitOnFocusLoss);
        ui::CellEditorConfig config = lineConfig();
        config.commitOnFocusLoss = c.commitOnFocusLoss;
        Host& h = open(config);
        QSignalSpy written(h.cells, &ui::GridCellEditor::cellWritten);
        h.cells->showAt(2, kQty);
        QTest::keyClicks(h.box(), QStringLiteral("7"));
        h.other->setFocus();
        EXPECT_FALSE(h.cells->isOpen());
        EXPECT_EQ(h.cell(2, kQty), QString::fromLatin1(c.kept));
        EXPECT_EQ(written.size(), c.commitOnFocusLoss ? 1 : 0);
        EXPECT_TRUE(h.other->hasFocus());
    }
}

// The screen opens another cell itself (a refused save points at a row): the
// open one is left as on a lost focus, never written into the other cell.
TEST_F(GridCellEditorTest, OpeningAnotherCellLeavesTheOpenOneFirst)
{
    for (const bool commits : {true, false}) {
        SCOPED_TRACE(commits);
        ui::CellEditorConfig config = lineConfig();
        config.commitOnFocusLoss = commits;
        Host& h = open(config);
        h.cells->showAt(1, kQty);
        QTest::keyClicks(h.box(), QStringLiteral("7"));
        h.cells->showAt(3, kQty);
        EXPECT_EQ(h.cell(1, kQty), commits ? QStringLiteral("7") : QStringLiteral("10"));
        // Row 3 still has its own 30: the 7 typed in row 1 must be dealt with before the editor
        // takes on the new row, or it would land here.
        EXPECT_EQ(h.cell(3, kQty), QStringLiteral("30"));
        EXPECT_EQ(h.cells->row(), 3);
        EXPECT_EQ(h.box()->text(), QStringLiteral("30"));
    }
}

TEST_F(GridCellEditorTest, ARefusedTextIsKeptWhenTheFocusLeaves)
{
    ui::CellEditorConfig config = lineConfig();
    config.commitOnFocusLoss = true;
    Host& h = open(config);
    h.cells->setCheck([](int, int, const QString& text) { return ui::leadingNumber(text) > 0; });
    h.cells->showAt(1, kQty);
    QTest::keyClicks(h.box(), QStringLiteral("0"));
    h.other->setFocus();
    EXPECT_TRUE(h.other->hasFocus()) << "the focus is not pulled back";
    EXPECT_TRUE(h.cells->isOpen());
    EXPECT_EQ(h.box()->text(), QStringLiteral("0"));
    EXPECT_EQ(h.cell(1, kQty), QStringLiteral("10"));
    EXPECT_FALSE(h.cells->commit());
    EXPECT_TRUE(h.box()->hasFocus()) << "Save's commit shows the editor that holds the fault";
    // commit() judges what the box holds at that moment, however it got there, so a text set by
    // code is checked and written like a typed one.
    h.box()->setText(QStringLiteral("3"));
    EXPECT_TRUE(h.cells->commit());
    EXPECT_EQ(h.cell(1, kQty), QStringLiteral("3"));
}

// A check that shows a message takes the focus from the editor for a while:
// that loss neither asks again nor writes.
TEST_F(GridCellEditorTest, ACheckThatTakesTheFocusIsAskedOnce)
{
    ui::CellEditorConfig config = lineConfig();
    config.commitOnFocusLoss = true;
    Host& h = open(config);
    int asked = 0;
    bool accept = false;
    h.cells->setCheck([&](int, int, const QString&) {
        ++asked;
        // Stands in for a message box. As the focus leaves the editor while its check still runs,
        // and commitOnFocusLoss is on, an unguarded editor would start a second check from inside
        // the first.
        h.other->setFocus();
        return accept;
    });
    h.cells->showAt(1, kQty);
    QTest::keyClicks(h.box(), QStringLiteral("0"));
    QTest::keyClick(h.box(), Qt::Key_Return);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(h.cells->isOpen());
    EXPECT_TRUE(h.box()->hasFocus()) << "back in the refused cell";
    EXPECT_EQ(h.cell(1, kQty), QStringLiteral("10"));

    // The check holds this variable by reference, so the next Return is accepted with the same 0
    // still in the box, even though the check takes the focus again.
    accept = true;
    QTest::keyClick(h.box(), Qt::Key_Return);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(h.cell(1, kQty), QStringLiteral("0"));
}

TEST_F(GridCellEditorTest, OpensOnAClickOrATypedKeyWhileEnabled)
{
    Host& h = open();
    h.clickCell(2, kQty);
    ASSERT_TRUE(h.cells->isOpen());
    EXPECT_EQ(h.cells->row(), 2);
    EXPECT_EQ(h.box()->text(), QStringLiteral("20"));
    // The box takes over the alignment of the column's entry in the configuration; the mask leaves
    // out the vertical part.
    EXPECT_EQ(h.box()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

    h.clickCell(2, 2);
    EXPECT_FALSE(h.cells->isOpen()) << "the title is not editable";

    // A typed key opens the current cell; the key itself is not typed.
    h.grid->setCurrentCell(0, kBatch);
    h.grid->setFocus();
    QTest::keyClick(h.grid, Qt::Key_X);
    ASSERT_TRUE(h.cells->isOpen());
    EXPECT_EQ(h.cells->row(), 1);
    EXPECT_EQ(h.box()->text(), QStringLiteral("B1"));
    EXPECT_EQ(h.box()->selectedText(), QStringLiteral("B1"));
    EXPECT_EQ(h.box()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);

    // Browsing: nothing opens, and turning it off closed it unwritten.
    QTest::keyClicks(h.box(), QStringLiteral("NEW"));
    h.cells->setEnabled(false);
    EXPECT_FALSE(h.cells->isOpen());
    EXPECT_EQ(h.cell(1, kBatch), QStringLiteral("B1"));
    h.clickCell(2, kQty);
    EXPECT_FALSE(h.cells->isOpen());
    h.grid->setFocus();
    QTest::keyClick(h.grid, Qt::Key_5);
    EXPECT_FALSE(h.cells->isOpen());
}

TEST_F(GridCellEditorTest, OpeningByKeyOrClickCanBeLeftOut)
{
    ui::CellEditorConfig config = lineConfig();
    config.openOnClick = false;
    Host& h = open(config);
    h.clickCell(2, kQty);
    EXPECT_FALSE(h.cells->isOpen());
    h.grid->setFocus();
    QTest::keyClick(h.grid, Qt::Key_5);
    EXPECT_TRUE(h.cells->isOpen());

    config = lineConfig();
    config.openOnKey = false;
    // The first window is gone from here on, and h with it. The configuration was also built
    // afresh, so opening by click is back at its default while opening by key is off.
    Host& keyless = open(config);
    keyless.grid->setCurrentCell(1, kQty);
    keyless.grid->setFocus();
    QTest::keyClick(keyless.grid, Qt::Key_5);
    EXPECT_FALSE(keyless.cells->isOpen());
    keyless.clickCell(2, kQty);
    EXPECT_TRUE(keyless.cells->isOpen());
}

// Configured so, the key that opens the editor is typed into it in place of
// the cell's selected text, through the column's key filter; a key the
// column refuses opens the editor with the text whole and selected.
TEST_F(GridCellEditorTest, TheOpeningKeyCanBeTypedIntoTheEditor)
{
    ui::CellEditorConfig config = lineConfig();
    config.openingKeyTyped = true;
    Host& h = open(config);
    h.grid->setCurrentCell(1, kQty);
    h.grid->setFocus();
    // The 6 opens Qty of row 2 and replaces the selected 20, then the 0 goes into the box that now
    // has the focus, giving 60.
    typeToFocus(QStringLiteral("60"));
    ASSERT_TRUE(h.cells->isOpen());
    EXPECT_EQ(h.box()->text(), QStringLiteral("60"));
    QTest::keyClick(h.box(), Qt::Key_Return);
    EXPECT_EQ(h.cell(2, kQty), QStringLiteral("60"));

    const struct {
        Qt::Key key;
        const char* text;
        const char* selected;
    } cases[] = {
        {Qt::Key_X, "30", "30"},    // a letter the number column refuses
        {Qt::Key_Minus, "30", "30"},
        {Qt::Key_Period, ".", ""},  // "30." reads as a number: typed over the selection
        {Qt::Key_F2, "30", "30"},   // no character: nothing typed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Closes the box left open by the case before, so that isOpen() below tells what the new
        // key did.
        h.cells->hide();
        h.grid->setCurrentCell(2, kQty);
        h.grid->setFocus();
        QTest::keyClick(h.grid, c.key);
        // A key without a character does not open the editor at all, unlike a refused character
        // such as X, which opens it with 30 selected. The texts in this entry are therefore not
        // compared.
        if (c.key == Qt::Key_F2) {
            EXPECT_FALSE(h.cells->isOpen());
            continue;
        }
        ASSERT_TRUE(h.cells->isOpen());
        EXPECT_EQ(h.box()->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(h.box()->selectedText(), QString::fromLatin1(c.selected));
    }

    // A text column takes any character.
    h.cells->hide();
    h.grid->setCurrentCell(0, kBatch);
    h.grid->setFocus();
    typeToFocus(QStringLiteral("Z9"));
    EXPECT_EQ(h.box()->text(), QStringLiteral("Z9"));
}

TEST_F(GridCellEditorTest, EscIsTheWindowsUnlessTheEditorTakesIt)
{
    Host& h = open();
    h.cells->showAt(1, kQty);
    QTest::keyClicks(h.box(), QStringLiteral("5"));
    QTest::keyClick(h.box(), Qt::Key_Escape);
    EXPECT_EQ(h.escapes, 1) << "Esc reaches the window's Cancel";

    ui::CellEditorConfig config = lineConfig();
    // With this set Esc ends at the editor: it closes without writing, so the 5 is dropped and 10
    // stays, the focus returns to the grid, and the window's shortcut does not fire.
    config.escapeClosesEditor = true;
    Host& own = open(config);
    own.cells->showAt(1, kQty);
    QTest::keyClicks(own.box(), QStringLiteral("5"));
    QTest::keyClick(own.box(), Qt::Key_Escape);
    EXPECT_EQ(own.escapes, 0);
    EXPECT_FALSE(own.cells->isOpen());
    EXPECT_EQ(own.cell(1, kQty), QStringLiteral("10"));
    EXPECT_TRUE(own.grid->hasFocus());
}

TEST_F(GridCellEditorTest, APastedNegativeAmountCanBecomeZero)
{
    ui::CellEditorConfig config = lineConfig();
    config.negativeBecomesZero = true;
    Host& h = open(config);
    h.cells->showAt(1, kQty);
    // insert() replaces the selected 10 and sends no key events, as a paste would, so the minus
    // sign gets past the filter that refuses it when typed.
    h.box()->insert(QStringLiteral("-5"));
    EXPECT_EQ(h.box()->text(), QStringLiteral("0"));

    Host& plain = open();
    plain.cells->showAt(1, kQty);
    plain.box()->insert(QStringLiteral("-5"));
    EXPECT_EQ(plain.box()->text(), QStringLiteral("-5")) << "kept, to be read as its leading number";
}

// F4 and Delete act on the grid's current row only while the keys are on,
// and are seen before the cell editor, which opens on any typed key; the
// hint names the keys the grid offers.
TEST_F(GridCellEditorTest, RowKeysActOnTheCurrentRowWhileOn)
{
    Host& h = open();
    QList<int> takenBack;
    QList<int> removed;
    ui::GridRowActions actions;
    // Each callback notes the row it was given, so the lists show both how often a key acted and
    // on which row.
    actions.takeBack = [&](int row) { takenBack << row; };
    actions.remove = [&](int row) { removed << row; };
    auto* keys = new ui::GridRowKeys(h.grid, actions, &h);
    EXPECT_EQ(keys->hint()->objectName(), QStringLiteral("lbl_GridKeys"));
    EXPECT_EQ(keys->hint()->text(), QStringLiteral("F4: take the line back     Del: remove the line"));
    h.grid->setFocus();
    h.grid->setRow(2);
    QTest::keyClick(h.grid, Qt::Key_F4);
    EXPECT_TRUE(takenBack.isEmpty()) << "off: nothing";
    EXPECT_FALSE(keys->hint()->isVisible());

    keys->setEnabled(true);
    EXPECT_TRUE(keys->hint()->isVisible());
    QTest::keyClick(h.grid, Qt::Key_F4);
    QTest::keyClick(h.grid, Qt::Key_Delete);
    QTest::keyClick(h.grid, Qt::Key_Delete, Qt::ShiftModifier);
    QTest::keyClick(h.grid, Qt::Key_F4, Qt::ControlModifier);
    // Of the four presses only plain F4 and plain Delete acted, both on row 2; with Shift or Ctrl
    // held the same keys do nothing.
    EXPECT_EQ(takenBack, QList<int>{2});
    EXPECT_EQ(removed, QList<int>{2});
    EXPECT_FALSE(h.cells->isOpen()) << "Delete opens no cell editor";

    // A grid that only removes rows leaves F4 alone.
    ui::GridRowActions removeOnly;
    // With takeBack left unset the hint drops its F4 part, and rowNoun takes the place of the word
    // "line".
    removeOnly.remove = [&](int row) { removed << row; };
    removeOnly.rowNoun = QStringLiteral("invoice");
    ui::FlexGrid other;
    ui::GridRowKeys otherKeys(&other, removeOnly, &other);
    EXPECT_EQ(otherKeys.hintText(), QStringLiteral("Del: remove the invoice"));

    // Another key can take a row back; the hint names it.
    ui::GridRowActions spaceBack;
    spaceBack.takeBack = [&](int row) { takenBack << row; };
    spaceBack.takeBackKey = Qt::Key_Space;
    spaceBack.rowNoun = QStringLiteral("row");
    ui::GridRowKeys spaceKeys(h.grid, spaceBack, &h);
    EXPECT_EQ(spaceKeys.hintText(), QStringLiteral("Space: take the row back"));
    spaceKeys.setEnabled(true);
    // The first set of keys is turned off so that F4 has no handler left that takes rows back.
    // Space then adds row 3 and F4 adds nothing, which leaves 2 and 3 in the list.
    keys->setEnabled(false);
    h.grid->setRow(3);
    QTest::keyClick(h.grid, Qt::Key_Space);
    QTest::keyClick(h.grid, Qt::Key_F4);
    EXPECT_EQ(takenBack, (QList<int>{2, 3}));
}

} // namespace
} // namespace orvex::test
