/*
 * Checks the search list on a small in-memory Rack table, from setting it up to reading back the
 * value the user chose. The fixture sets connection, query, columns and return field. Each test on
 * it then calls showList() and reads selectedValue(), which is invalid when nothing was chosen.
 * Some tests let a ScriptedSearchList answer for the user. Others work the real dialog by keyboard
 * through a timer started before showList(), since that call comes back when the dialog has
 * closed. The text matching is also tested alone, without a database.
 */
#include "ScriptedSearchList.h"

#include "platform/db/Connection.h"
#include "platform/ui/SearchList.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace orvex::test {
namespace {

// The list gets a bare pointer to the connection. Members are destroyed in reverse order, so with
// the connection declared first the list goes before it.
class SearchListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        connection = db::Connection::open(db::ConnectionSettings::sqlite(QStringLiteral(":memory:")));
        connection->exec(QStringLiteral("CREATE TABLE Rack (RackID INTEGER PRIMARY KEY, RackName TEXT, Discontinue INTEGER)"));
        connection->exec(QStringLiteral("INSERT INTO Rack VALUES (1, 'Front', 0), (2, 'Back', 0), (3, 'Cold Room', 0),"
                                        " (4, 'Old', 1)"));
        list.setListConnection(connection.get());
        list.setListCaption(QStringLiteral("Racks Search List ..."));
        // The 0 is bound to the question mark, so 'Old', with Discontinue 1, is left out and three
        // of the four racks can show.
        list.setSqlText(QStringLiteral("SELECT RackName, RackID FROM Rack WHERE Discontinue = ?"), {0});
        list.addColumn(9500, QStringLiteral("RackName"), QStringLiteral("RackName"));
        // Width 0 hides the RackID column, yet it must be in the list because it is the return
        // field: the user sees names and the caller gets the ID.
        list.addColumn(0, QStringLiteral("RackID"), QStringLiteral("RackID"));
        list.setReturnField(QStringLiteral("RackID"));
        list.setSearchField(QStringLiteral("RackName"));
        list.setOrderField(QStringLiteral("RackName"));
        list.setSearchMode(2);
    }

    std::unique_ptr<db::Connection> connection;
    ui::SearchList list;
};

// Picking by name must give the ID of the same row: 'Cold Room' was inserted with RackID 3 but is
// second in the ordered list, so a row position in place of the ID would fail here.
TEST_F(SearchListTest, HandsBackTheReturnColumnOfTheChosenRow)
{
    ScriptedSearchList user;
    user.pick(QStringLiteral("RackName"), QStringLiteral("Cold Room"));
    list.showList();
    EXPECT_EQ(list.selectedValue().toInt(), 3);
    EXPECT_EQ(user.column(QStringLiteral("RackName")),
              (QVariantList{QStringLiteral("Back"), QStringLiteral("Cold Room"), QStringLiteral("Front")}))
        << "the bound value filters, the order column orders";
}

// Starts from a real choice, 1 for 'Front', so that a value left over from an earlier showing
// would be seen.
TEST_F(SearchListTest, EveryShowingStartsEmpty)
{
    ScriptedSearchList user;
    user.pick(QStringLiteral("RackName"), QStringLiteral("Front"));
    list.showList();
    ASSERT_EQ(list.selectedValue().toInt(), 1);

    struct Case {
        const char* name;
        std::function<void()> breakIt;
    };
    // Nothing resets the list between cases, so each change stays in force for the cases after it.
    // Mind this when adding or moving one.
    const Case cases[] = {
        {"closed without a choice", [&] { user.close(); }},
        {"a query that fails", [&] { list.setSqlText(QStringLiteral("SELECT RackName FROM NoSuchTable")); }},
        {"an order column that is not a name", [&] { list.setOrderField(QStringLiteral("RackName; DROP TABLE Rack")); }},
        {"no connection", [&] { list.setListConnection(nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.breakIt();
        list.showList();
        EXPECT_FALSE(list.selectedValue().isValid());
    }
    // Asks the connection directly, because the list no longer has one. Four rows mean the order
    // column's DROP TABLE text never ran.
    EXPECT_EQ(connection->scalar(QStringLiteral("SELECT COUNT(*) FROM Rack")).toInt(), 4);
}

// An empty search text matches, so an empty filter hides nothing. The last check repeats a pair
// that matches in mode 2 and must fail in mode 1.
TEST(SearchMatchesTest, ModeTwoFindsTheTextAnywhereInAnyCase)
{
    EXPECT_TRUE(ui::searchMatches(QStringLiteral("1001 8961000000011"), QStringLiteral("0011"), 2));
    EXPECT_TRUE(ui::searchMatches(QStringLiteral("Cold Room"), QStringLiteral("room"), 2));
    EXPECT_TRUE(ui::searchMatches(QStringLiteral("Cold Room"), QString(), 2));
    EXPECT_FALSE(ui::searchMatches(QStringLiteral("Cold Room"), QStringLiteral("Front"), 2));
    EXPECT_FALSE(ui::searchMatches(QStringLiteral("Cold Room"), QStringLiteral("room"), 1));
}

// The real list: typing narrows the rows, Enter chooses, Esc closes.
TEST_F(SearchListTest, TheDialogFiltersAndChoosesByKeyboard)
{
    // Call this before showList(). The zero timer fires once the dialog's event loop runs, when
    // the dialog is the active modal widget. The action must end by closing the dialog, or
    // showList() does not return. It is copied into the timer's lambda because the parameter is
    // gone by then.
    const auto whenShown = [](std::function<void(QDialog*)> act) {
        QTimer::singleShot(0, [act] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            act(dialog);
        });
    };

    whenShown([](QDialog* dialog) {
        auto* filter = dialog->findChild<QLineEdit*>(QStringLiteral("txt_Search"));
        auto* rows = dialog->findChild<QTableWidget*>(QStringLiteral("lst_Rows"));
        ASSERT_NE(filter, nullptr);
        ASSERT_NE(rows, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Racks Search List ..."));
        EXPECT_TRUE(rows->isColumnHidden(1));
        // The rows stand in name order: Back 0, Cold Room 1, Front 2. "ro" is in "Cold Room" and
        // "Front" whatever the case, but not in "Back".
        QTest::keyClicks(filter, QStringLiteral("ro"));
        EXPECT_TRUE(rows->isRowHidden(0)) << "Back";
        EXPECT_FALSE(rows->isRowHidden(1)) << "Cold Room";
        EXPECT_FALSE(rows->isRowHidden(2)) << "Front";
        // Both keys go to the filter box, so the user need not leave it to move through the rows.
        // Down goes from Cold Room, the first row still shown, to Front, and Return takes that
        // one.
        QTest::keyClick(filter, Qt::Key_Down);
        QTest::keyClick(filter, Qt::Key_Return);
    });
    list.showList();
    EXPECT_EQ(list.selectedValue().toInt(), 1) << "the second row still shown: Front";

    // The showing before this one chose 1, so an invalid value proves that Esc cleared it.
    whenShown([](QDialog* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    list.showList();
    EXPECT_FALSE(list.selectedValue().isValid());
}

// A screen reader names the filter box and the rows by the list's caption.
TEST_F(SearchListTest, AScreenReaderNamesTheFilterBoxAndTheRows)
{
    // The names are copied out while the dialog is open and compared after it has closed, so no
    // widget is touched later.
    QString boxName, rowsName;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* filter = dialog->findChild<QLineEdit*>(QStringLiteral("txt_Search"));
        auto* rows = dialog->findChild<QTableWidget*>(QStringLiteral("lst_Rows"));
        ASSERT_TRUE(filter && rows);
        boxName = QAccessible::queryAccessibleInterface(filter)->text(QAccessible::Name);
        rowsName = QAccessible::queryAccessibleInterface(rows)->text(QAccessible::Name);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    list.showList();
    // The caption's closing " ..." is not part of the spoken name, and the table adds " rows" to
    // tell it from the box.
    EXPECT_EQ(boxName, QStringLiteral("Racks Search List"));
    EXPECT_EQ(rowsName, QStringLiteral("Racks Search List rows"));
}

} // namespace
} // namespace orvex::test
