/*
 * Drives the grid, the row-bound combo, the date box, the centring of sub-windows and the Urdu box
 * through program calls and simulated input, and checks the state and signals that result. Grid
 * rows are counted in two ways: textMatrix(), row() and the grid's signals count the header as row
 * 0, while item() leaves it out, so item row 0 is grid row 1. Column widths are set in twips, 15
 * to a pixel at 96 dpi. The combo tests share a fixture with three rows; the others build their
 * own widgets.
 */
#include "platform/db/Connection.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FormHelpers.h"
#include "platform/ui/UrduLineEdit.h"
#include "platform/ui/UrduKey.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace orvex::test {
namespace {

// --- SetGridHeader and the grid ---

TEST(GridHeaderTest, BuildsColumnsFromWholeTriplesOnly)
{
    // Five rows are set first to show that building a header also drops the rows already there.
    ui::FlexGrid grid;
    grid.setRows(5);
    // Eight elements: two columns, the last two elements ignored.
    ui::setGridHeader(grid, {QStringLiteral("PID "), 0, 1, QStringLiteral("Rack Name"), 3650, 4,
                             QStringLiteral("Extra"), 900});
    EXPECT_EQ(grid.cols(), 2);
    EXPECT_EQ(grid.rows(), 1) << "only the header row remains";
    EXPECT_EQ(grid.textMatrix(0, 0), QStringLiteral("PID "));
    EXPECT_EQ(grid.textMatrix(0, 1), QStringLiteral("Rack Name"));
    EXPECT_TRUE(grid.isColumnHidden(0)) << "width 0 hides the key column";
    EXPECT_EQ(grid.colWidth(0), 0);
    // 3650 twips are 243.3 pixels at 15 twips each. The column is 243 pixels wide, and reading it
    // back gives 243 * 15 = 3645, so a width need not come back as it was set.
    EXPECT_EQ(grid.colWidth(1), 3645) << "twips, to the pixel";
    EXPECT_EQ(grid.colAlignment(1), 4);
}

// The code is the third element of each header triple and applies to cells added afterwards. Code
// 9 places the text "x" just as code 1 does.
TEST(GridHeaderTest, AlignmentCodesMapToCellAlignment)
{
    struct Case {
        int code;
        Qt::Alignment alignment;
    };
    const Case cases[] = {
        {0, Qt::AlignLeft | Qt::AlignTop},      {1, Qt::AlignLeft | Qt::AlignVCenter},
        {2, Qt::AlignLeft | Qt::AlignBottom},   {4, Qt::AlignHCenter | Qt::AlignVCenter},
        {7, Qt::AlignRight | Qt::AlignVCenter}, {9, Qt::AlignLeft | Qt::AlignVCenter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ui::FlexGrid grid;
        ui::setGridHeader(grid, {QStringLiteral("A"), 900, c.code});
        grid.addItem(QStringLiteral("x"));
        EXPECT_EQ(Qt::Alignment(grid.item(0, 0)->textAlignment()), c.alignment);
    }
}

// Three added rows and the header make four. addItem() splits its text at tabs, so "11" fills the
// first column and leaves the second empty. Reading outside the grid gives an empty string.
TEST(FlexGridTest, RowsCountTheHeaderAndCellsAreAddressedFromIt)
{
    ui::FlexGrid grid;
    ui::setGridHeader(grid, {QStringLiteral("ID"), 0, 1, QStringLiteral("Name"), 3000, 1});
    grid.addItem(QStringLiteral("7\tFront"));
    grid.addRow({QStringLiteral("9"), QStringLiteral("Back")});
    grid.addItem(QStringLiteral("11"));
    EXPECT_EQ(grid.rows(), 4);
    EXPECT_EQ(grid.textMatrix(1, 1), QStringLiteral("Front"));
    EXPECT_EQ(grid.textMatrix(2, 0), QStringLiteral("9"));
    EXPECT_EQ(grid.textMatrix(3, 1), QString());
    EXPECT_EQ(grid.textMatrix(9, 1), QString()) << "outside the grid";
    EXPECT_EQ(grid.findRow(0, QStringLiteral("9")), 2);
    // No match gives 0, the header's row, so a caller can take any result above 0 as a data row.
    EXPECT_EQ(grid.findRow(0, QStringLiteral("8")), 0);
    grid.setTextMatrix(2, 1, QStringLiteral("Back Shelf"));
    EXPECT_EQ(grid.textMatrix(2, 1), QStringLiteral("Back Shelf"));
    grid.setRows(1);
    EXPECT_EQ(grid.rows(), 1);
    EXPECT_EQ(grid.textMatrix(0, 1), QStringLiteral("Name"));
}

// The signal tells a user's click from the program's setRow(), so code can move the row without
// setting off its own handler.
TEST(FlexGridTest, ReportsTheUsersRowAndEditsOnlyEditableColumns)
{
    ui::FlexGrid grid;
    ui::setGridHeader(grid, {QStringLiteral("ID"), 0, 1, QStringLiteral("Qty"), 900, 4, QStringLiteral("Name"), 900, 1});
    for (int i = 1; i <= 30; ++i)
        grid.addItem(QStringLiteral("%1\t%1\tItem %1").arg(i));
    grid.resize(300, 200);
    grid.show();
    QSignalSpy selected(&grid, &ui::FlexGrid::rowSelected);
    grid.setRow(5);
    EXPECT_EQ(grid.row(), 5);
    EXPECT_EQ(selected.count(), 0) << "the program's own moves are not the user's";
    // The click lands on item row 1, which the signal reports as grid row 2. It aims at the Name
    // column because the ID column has width 0 and cannot be clicked.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualItemRect(grid.item(1, 2)).center());
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.at(0).at(0).toInt(), 2);

    grid.setTopRow(20);
    EXPECT_EQ(grid.topRow(), 20);

    grid.setColEditable(1, true);
    EXPECT_TRUE(grid.item(0, 1)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(grid.item(0, 2)->flags() & Qt::ItemIsEditable);
    QSignalSpy edited(&grid, &ui::FlexGrid::cellEdited);
    // Item row 0 is reported as grid row 1 in the signal's first argument. The third carries the
    // new text.
    grid.item(0, 1)->setText(QStringLiteral("4"));
    ASSERT_EQ(edited.count(), 1);
    EXPECT_EQ(edited.at(0).at(0).toInt(), 1);
    EXPECT_EQ(edited.at(0).at(2).toString(), QStringLiteral("4"));
}

// The giving column narrows, down to half its set width, so that the other
// columns show whole, also when a vertical scroll bar narrows the view; where
// half would not do, it keeps its width and the grid scrolls sideways.
TEST(FlexGridTest, TheGivingColumnMakesRoomForTheOthers)
{
    ui::FlexGrid grid;
    // 60 + 300 + 90 + 90 pixels at 96 dpi.
    ui::setGridHeader(grid, {QStringLiteral("ID"), 0, 1, QStringLiteral("Code"), 900, 4, QStringLiteral("Title"),
                             4500, 1, QStringLiteral("Qty"), 1350, 4, QStringLiteral("Net"), 1350, 7});
    grid.setGivingColumn(2);
    const auto others = [&grid] { return grid.columnWidth(1) + grid.columnWidth(3) + grid.columnWidth(4); };
    grid.show();

    // The other columns take 60 + 90 + 90 = 240 pixels. At 500 the title gets the remaining 260;
    // at 390 it gets 150, exactly half of its 300. At 389 it would need 149, below half, so it
    // goes back to 300 and the grid scrolls.
    const struct {
        int viewWidth;
        int title;
    } cases[] = {{600, 300}, {500, 500 - 240}, {390, 150}, {389, 300}, {300, 300}};
    for (const auto& c : cases) {
        // The frame is added on both sides so that the view inside it has exactly the width the
        // case names.
        grid.resize(c.viewWidth + 2 * grid.frameWidth(), 200);
        QApplication::processEvents();
        SCOPED_TRACE(c.viewWidth);
        EXPECT_EQ(grid.columnWidth(2), c.title);
    }

    // Rows enough for a vertical scroll bar: the view narrows and the title
    // gives the room up, the other columns still whole.
    grid.resize(500 + 2 * grid.frameWidth(), 120);
    // Thirty rows cannot fit in a height of 120. The bar takes its width from the view, so the sum
    // is compared with the viewport and not with 500.
    for (int i = 1; i <= 30; ++i)
        grid.addItem(QStringLiteral("%1\t%1\tItem %1\t1\t10").arg(i));
    QApplication::processEvents();
    ASSERT_TRUE(grid.verticalScrollBar()->isVisible());
    EXPECT_EQ(grid.columnWidth(2) + others(), grid.viewport()->width());
    EXPECT_EQ(grid.columnWidth(1), 60) << "the other columns keep their widths";
}

// --- DataCombo ---

class DataComboTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        connection = db::Connection::open(db::ConnectionSettings::sqlite(QStringLiteral(":memory:")));
        // Two titles differ in case alone, so a lookup that ignores case would find the wrong
        // account. The first SELECT names the columns that setRowSource() refers to.
        rows = connection->query(QStringLiteral(
            "SELECT 130001 AS AccountNo, 'Cash Sale' AS AccountTitle UNION ALL SELECT 130002, 'Bilal Traders'"
            " UNION ALL SELECT 130003, 'bilal traders'"));
        combo.setRowSource(rows, QStringLiteral("AccountTitle"), QStringLiteral("AccountNo"));
    }

    std::unique_ptr<db::Connection> connection;
    db::RecordSet rows;
    ui::DataCombo combo;
};

// Filling must leave the combo without a choice, or a form would start with an account nobody
// picked. The key can be set as a number or as text; both find the row by AccountNo.
TEST_F(DataComboTest, BindsValuesToRows)
{
    EXPECT_EQ(combo.rowCount(), 3);
    EXPECT_FALSE(combo.hasChoice()) << "nothing is chosen after filling";
    EXPECT_TRUE(combo.boundText().isEmpty());

    combo.setBoundValue(130002);
    EXPECT_TRUE(combo.hasChoice());
    EXPECT_EQ(combo.currentText(), QStringLiteral("Bilal Traders"));
    EXPECT_EQ(combo.boundValue().toLongLong(), 130002);
    combo.setBoundText(QStringLiteral("130003"));
    EXPECT_EQ(combo.boundText(), QStringLiteral("130003"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("bilal traders"));

    // A value that no row has clears the choice.
    combo.setBoundValue(999999);
    EXPECT_FALSE(combo.hasChoice());
    EXPECT_TRUE(combo.currentText().isEmpty());
    combo.setBoundValue(QVariant());
    EXPECT_FALSE(combo.boundValue().isValid());
}

// The start of a title is no choice: "Cash" drops the row that "Cash Sale" chose. "bilal traders"
// must give 130003, although 130002 comes first and differs in case alone.
TEST_F(DataComboTest, TypedTextChoosesOnlyAnExactRow)
{
    combo.lineEdit()->setText(QStringLiteral("Cash Sale"));
    EXPECT_EQ(combo.boundValue().toLongLong(), 130001);
    combo.lineEdit()->setText(QStringLiteral("Cash"));
    EXPECT_FALSE(combo.hasChoice());
    combo.lineEdit()->setText(QStringLiteral("bilal traders"));
    EXPECT_EQ(combo.boundValue().toLongLong(), 130003) << "the row with exactly that text";
}

TEST_F(DataComboTest, ChoosingTheRowATypedTextUnchoseIsAChange)
{
    int changes = 0;
    QObject::connect(&combo, &ui::DataCombo::choiceChanged, [&] { ++changes; });
    combo.setBoundValue(130002);
    EXPECT_EQ(changes, 1);
    // The user types over the chosen title: nothing is chosen, the index stays.
    combo.lineEdit()->setText(QStringLiteral("Bil"));
    ASSERT_FALSE(combo.hasChoice());
    // The count restarts here, so whatever the typing itself signalled does not matter.
    changes = 0;
    // The index is already on this row, so comparing indexes would miss the change. The signal has
    // to follow whether a row is chosen.
    combo.setBoundValue(130002);   // a lookup list hands back the same row
    EXPECT_TRUE(combo.hasChoice());
    EXPECT_EQ(changes, 1);
    combo.setBoundValue(130002);   // already chosen: no change
    EXPECT_EQ(changes, 1);
}

// --- DateEdit ---

TEST(DateEditTest, ShowsDatesAsTheSystemWritesThem)
{
    ui::DateEdit date;
    date.setValue(QDate(2024, 3, 5));
    EXPECT_EQ(date.text(), QStringLiteral("05-Mar-2024"));
    EXPECT_EQ(date.value().toDate(), QDate(2024, 3, 5));
    // A box that cannot be empty keeps its date.
    date.setValue(QVariant());
    EXPECT_FALSE(date.isNull());
    EXPECT_EQ(date.value().toDate(), QDate(2024, 3, 5));
}

// setNullable(true) has to come before the empty value, since a box that is not nullable keeps its
// date.
TEST(DateEditTest, ANullableBoxCanBeEmptiedAndRefilled)
{
    ui::DateEdit date;
    date.setNullable(true);
    date.setValue(QVariant());
    EXPECT_TRUE(date.isNull());
    EXPECT_FALSE(date.value().isValid());
    EXPECT_TRUE(date.text().trimmed().isEmpty());

    date.setValue(QDate(2025, 12, 31));
    EXPECT_EQ(date.value().toDate(), QDate(2025, 12, 31));

    date.show();
    date.setFocus();
    date.selectAll();
    QTest::keyClick(&date, Qt::Key_Delete);
    EXPECT_TRUE(date.isNull());

    // Typing into an empty box starts from today.
    QTest::keyClick(&date, Qt::Key_1);
    EXPECT_FALSE(date.isNull());
    // The year alone is compared, because the typed 1 goes into the date and the day need not be
    // today's.
    EXPECT_EQ(date.date().year(), QDate::currentDate().year());

    // Once the box is no longer nullable, setNull() leaves the date in place.
    date.setNullable(false);
    date.setNull();
    EXPECT_FALSE(date.isNull());
}

// --- CenterForm ---

TEST(CenterFormTest, CentresASubWindowInTheWorkArea)
{
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    struct Case {
        QSize size;
        QPoint expected;
    };
    // The work area is the viewport, not the whole QMdiArea, so the expected positions are worked
    // out from its size.
    const QSize client = area.viewport()->size();
    const Case cases[] = {
        {QSize(400, 300), QPoint((client.width() - 400) / 2, (client.height() - 300) / 2)},
        // Larger than the area: a negative left and top.
        {QSize(client.width() + 200, client.height() + 100), QPoint(-100, -50)},
    };
    for (const Case& c : cases) {
        auto* screen = new QWidget;
        QMdiSubWindow* sub = area.addSubWindow(screen);
        sub->resize(c.size);
        sub->show();
        // Takes the screen, not its sub-window, yet it is the sub-window around it that moves.
        ui::centerForm(screen);
        EXPECT_EQ(sub->pos(), c.expected);
        EXPECT_EQ(sub->size(), c.size) << "the size is not changed";
    }
}

// --- The Urdu box ---

TEST(UrduLineEditTest, TypesUrduLettersFromLatinKeys)
{
    // The key map is handed in as a function, so the box itself is not tied to the Urdu table.
    ui::UrduLineEdit box(nullptr, &ui::urduKey);
    box.show();
    box.setFocus();
    EXPECT_EQ(box.layoutDirection(), Qt::RightToLeft);
    QTest::keyClicks(&box, QStringLiteral("baR"));
    EXPECT_EQ(box.text(), QStringLiteral("\u0628\u0627\u0691"));
    EXPECT_EQ(box.cursorPosition(), 3);

    // Dropped keys change nothing; digits and blanks stay.
    QTest::keyClicks(&box, QStringLiteral("E 7"));
    EXPECT_EQ(box.text(), QStringLiteral("\u0628\u0627\u0691 7"));

    // "T" with the caret between the second and third letter.
    box.setText(QStringLiteral("\u0628\u0627\u0631\u0627"));
    // The letter goes in at position 2 and the caret moves behind it to 3, so typing can go on in
    // the middle of a word.
    box.setCursorPosition(2);
    QTest::keyClick(&box, 'T');
    EXPECT_EQ(box.text(), QStringLiteral("\u0628\u0627\u0679\u0631\u0627"));
    EXPECT_EQ(box.cursorPosition(), 3);

    // "X" at the end appends; a selection is replaced like any typing.
    box.setText(QStringLiteral("\u0628"));
    box.end(false);
    QTest::keyClick(&box, 'X');
    EXPECT_EQ(box.text(), QStringLiteral("\u0628\u0698"));
    box.selectAll();
    QTest::keyClick(&box, 's');
    EXPECT_EQ(box.text(), QStringLiteral("\u0633"));

    // Shortcuts are not letters.
    box.selectAll();
    // The text is selected first so that a mistake would show: taken as a letter, 'c' would
    // replace the selection with U+0686.
    QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(box.text(), QStringLiteral("\u0633"));
}

} // namespace
} // namespace orvex::test
