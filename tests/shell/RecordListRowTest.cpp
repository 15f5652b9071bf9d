// Every record screen with a list, opened from the menu of the main window
// and worked by keys: after opening, Save, Update, Cancel and Delete the
// list's current row is the shown record, in view and in a column the clerk
// sees, and the arrow keys move on from it.
#include "DbTest.h"
#include "MenuHost.h"
#include "RecordMenuTest.h"
#include "ScriptedMessages.h"
#include "SignedInAdministrator.h"
#include "VisibleFocus.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/MultiLineEdit.h"
#include "platform/ui/RecordEntryScreen.h"
#include "settings/AppSettings.h"

#include <QApplication>
#include <QScrollBar>

#include <functional>

namespace orvex::test {
namespace {

using ui::RecordEntryScreen;

// Runs the one statement once for each inner list, whose values fill its question marks in order.
// Each inner list must therefore hold as many values as the statement has placeholders.
void rows(db::Connection& db, const QString& insert, const QList<QVariantList>& values)
{
    for (const QVariantList& row : values)
        db.exec(insert, row);
}

// Three records of a code-and-title table.
std::function<void(db::Connection&)> codeTitleRows(const QString& table, const QString& prefix,
                                                    const QString& extraColumns = {},
                                                    const QString& extraValues = {})
{
    // Captures by value because the lambda usually runs later, when the test reaches its case; the
    // strings passed in are temporaries that are gone by then.
    return [=](db::Connection& db) {
        // The prefix names both columns, since it can differ from the table: Groups with prefix
        // Group and the extras gives INSERT INTO Groups (GroupCode, GroupName, Type) VALUES (?, ?,
        // 1). The extras bring their own leading comma and go into the text as they are; only code
        // and title are bound.
        const QString insert = QStringLiteral("INSERT INTO %1 (%2Code, %2Name%3) VALUES (?, ?%4)")
                                   .arg(table, prefix, extraColumns, extraValues);
        rows(db, insert, {{1, QStringLiteral("%1 One").arg(prefix)}, {2, QStringLiteral("%1 Two").arg(prefix)},
                          {3, QStringLiteral("%1 Three").arg(prefix)}});
    };
}

// Parties under the parent, in an area when the kind has one.
std::function<void(db::Connection&)> partyRows(qint64 parent, bool inArea, int count = 3)
{
    return [=](db::Connection& db) {
        // Stays empty for a kind without areas and is then bound to AreaID as it is.
        QVariant area;
        if (inArea) {
            // The area chooser starts on the first area in use: this one.
            db.exec(QStringLiteral("UPDATE Area SET Discontinue = 1"));
            // The parent's number doubles as the area's code and as part of its name, so two
            // parents give two distinct areas. With Discontinue 0 it is the one area in use after
            // the update above.
            area = db.insertReturningId(QStringLiteral("INSERT INTO Area (AreaCode, AreaName, RegionID, Discontinue)"
                                                       " VALUES (?, ?, 1, 0)"),
                                        {parent, QStringLiteral("Market %1").arg(parent)}, QStringLiteral("AreaID"));
        }
        // Account numbers start at parent + 11, so 30 parties take parent + 11 to parent + 40.
        for (int i = 1; i <= count; ++i)
            db.exec(QStringLiteral("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature,"
                                   " ParentAccount, AccountLevel, AreaID, Discontinue) VALUES (?, ?, 'ASSESTS',"
                                   " 'Detail', ?, 3, ?, 0)"),
                    {parent + 10 + i, QStringLiteral("Party %1").arg(i), parent, area});
    };
}

// Three items that share one group, one company and one rack. Those go in first because the items
// store their returned ids. Their code 50 keeps clear of codes 1 to 3, which earlier cases put
// into the same tables.
void itemRows(db::Connection& db)
{
    const qint64 group = db.insertReturningId(
        QStringLiteral("INSERT INTO Groups (GroupCode, GroupName, Type) VALUES (50, 'General', 1)"), {},
        QStringLiteral("GroupID"));
    const qint64 company = db.insertReturningId(
        QStringLiteral("INSERT INTO Company (CompanyCode, CompanyName) VALUES (50, 'Maker')"), {},
        QStringLiteral("CompanyID"));
    const qint64 rack = db.insertReturningId(
        QStringLiteral("INSERT INTO Rack (RackCode, RackName) VALUES (50, 'Front')"), {}, QStringLiteral("RackID"));
    // The items differ only in code, bar code and name; the bar code is the item code as text.
    for (int i = 1; i <= 3; ++i)
        db.exec(QStringLiteral("INSERT INTO Items (ItemCode, BarCode, ItemName, InUnit, PRate, SRate, PRate2, SRate2,"
                               " GroupID, CompanyID, RackID) VALUES (?, ?, ?, 1, 1, 2, 1, 2, ?, ?, ?)"),
                {i, QString::number(i), QStringLiteral("Item %1").arg(i), group, company, rack});
}

// One screen of the run: how to open it, fill its table, type a new record and compare a box with
// the list. The cases are written as brace lists, so they depend on the order of the members; the
// last two have defaults and are mostly left out.
struct ListCase {
    const char* menuKey;
    // The box that shows what the list's column shows of a record.
    const char* shownBox;
    // Column given to textMatrix, with the record's row, to get the text that shownBox must show.
    int listColumn;
    // Called just before the screen is opened. A case that needs no rows gives a lambda that does
    // nothing, because calling an empty std::function throws.
    std::function<void(db::Connection&)> seed;
    // What a new record is typed with: boxes and their texts.
    QList<std::pair<const char*, const char*>> typed;
    // Whether Alt+E raises a question, for which the test has to queue a yes beforehand.
    bool editAsks = true;
    // Goes to openOnItemForm with the menu key; 1 stands for the full item form.
    int itemForm = 0;
};

// The checks compare the list with the screen's own box and not with expected names, so one set of
// helpers serves every case. An ASSERT that fails inside a helper leaves only that helper; the
// test itself goes on.
class RecordListRowTest : public AllRecordScreensTest {
protected:
    // Found by object name, so the result is null on a screen without such a grid. The test
    // asserts it once after opening and the helpers then use it unchecked.
    static ui::FlexGrid* list(RecordEntryScreen* screen)
    {
        return screen->findChild<ui::FlexGrid*>(QStringLiteral("Grid"));
    }

    // The list's current row is the shown record, whole in view, in a column
    // that shows.
    static void expectShownRecordCurrent(RecordEntryScreen* screen, const ListCase& c, const char* after)
    {
        // The same checks run after every step, so the trace names the step in a failure message.
        SCOPED_TRACE(after);
        ui::FlexGrid* grid = list(screen);
        QWidget* box = screen->findChild<QWidget*>(QString::fromLatin1(c.shownBox));
        ASSERT_NE(box, nullptr) << c.shownBox;
        // Lets pending layout and scroll events run, so that the positions read below are the
        // settled ones.
        QApplication::processEvents();
        const int row = grid->row();
        // Row 0 is no record, so the first record is row 1 and anything lower means that no record
        // is current.
        ASSERT_GE(row, 1) << "a current row";
        // Only the box's text is trimmed; the list must hold the text without blanks around it.
        EXPECT_EQ(grid->textMatrix(row, c.listColumn), ui::boxText(box).trimmed()) << "the shown record's row";
        const int column = grid->currentColumn();
        // A column can be out of sight by having no width without being marked hidden, so both are
        // checked.
        EXPECT_FALSE(grid->isColumnHidden(column)) << "column " << column;
        EXPECT_GT(grid->columnWidth(column), 0) << "column " << column;
        // The rectangle is in viewport coordinates. A row scrolled off above has a negative top,
        // and one cut off below ends past the height: in a viewport 200 high, a cell from 190 to
        // 209 fails.
        const QRect cell = grid->visualRect(grid->currentIndex());
        EXPECT_GE(cell.top(), 0) << "in view";
        EXPECT_LE(cell.bottom(), grid->viewport()->height()) << "in view";
    }

    // Looks at the focus before each key, so a list that already has it gets no Tab. The limit of
    // 40 makes a screen whose tab order misses the list fail instead of looping for ever.
    static bool tabToList(RecordEntryScreen* screen)
    {
        for (int i = 0; i < 40 && QApplication::focusWidget() != list(screen); ++i)
            keyToWindow(Qt::Key_Tab);
        return QApplication::focusWidget() == list(screen);
    }

    // Up and Down in the list move from the shown record and show the record reached.
    static void expectArrowsMoveFromIt(RecordEntryScreen* screen, const ListCase& c, const char* after)
    {
        SCOPED_TRACE(after);
        ui::FlexGrid* grid = list(screen);
        QWidget* box = screen->findChild<QWidget*>(QString::fromLatin1(c.shownBox));
        ASSERT_TRUE(tabToList(screen));
        const int start = grid->row();
        ASSERT_GE(start, 1);
        // rows() counts row 0 too, so 3 means two records, the least that leaves a neighbour to
        // move to.
        ASSERT_GE(grid->rows(), 3) << "two records at least";
        // Goes up when there is a record above and down otherwise, then back. From row 3 that is
        // Up to 2 and Down to 3; from row 1 it is Down to 2 and Up to 1.
        const Qt::Key away = start > 1 ? Qt::Key_Up : Qt::Key_Down;
        const Qt::Key back = start > 1 ? Qt::Key_Down : Qt::Key_Up;
        const int next = start > 1 ? start - 1 : start + 1;
        keyToWindow(away);
        EXPECT_EQ(grid->row(), next);
        // The arrow alone must change the shown record, so the box is read with no further key in
        // between.
        EXPECT_EQ(ui::boxText(box).trimmed(), grid->textMatrix(next, c.listColumn));
        keyToWindow(back);
        EXPECT_EQ(grid->row(), start);
        EXPECT_EQ(ui::boxText(box).trimmed(), grid->textMatrix(start, c.listColumn));
    }

    // Tab or Enter to the box, then the text typed.
    void typeInto(const char* name, const char* text)
    {
        for (int i = 0; i < 20 && focused() != QString::fromLatin1(name); ++i)
            keyToWindow(Qt::Key_Tab);
        // The text goes to whichever box has the focus, so typing must not start in the wrong one.
        ASSERT_EQ(focused(), QString::fromLatin1(name));
        typeOnWindow(m_menu->main().windowHandle(), QString::fromLatin1(text));
    }
};

// All cases run one after the other on the same database, so later ones find the rows of earlier
// ones. Each case goes through Add, Save, Edit, Update, Edit, Cancel and Delete, and checks list
// and arrow keys after each return to browsing.
TEST_P(RecordListRowTest, TheListFollowsTheShownRecordAndItsKeysMoveFromIt)
{
    using settings::appSettings;
    // The order matters: the full-form items case seeds nothing and works on the items left by the
    // case before it.
    const ListCase cases[] = {
        {"mnuRegionInfo", "txt_Title", 1, codeTitleRows(QStringLiteral("Region"), QStringLiteral("Region")),
         {{"txt_Title", "Region New"}}},
        {"mnuAreaInfo", "txt_Title", 2,
         [](db::Connection& db) {
             // The region's id is known only after this insert, so the area rows are built here
             // and inserted at once: with id 7 the extra value is ", 7".
             const qint64 region = db.insertReturningId(
                 QStringLiteral("INSERT INTO Region (RegionCode, RegionName) VALUES (50, 'North')"), {},
                 QStringLiteral("RegionID"));
             codeTitleRows(QStringLiteral("Area"), QStringLiteral("Area"), QStringLiteral(", RegionID"),
                           QStringLiteral(", %1").arg(region))(db);
         },
         {{"txt_Title", "Area New"}}},
        {"mnuCompaniesInfo", "txt_Title", 1, codeTitleRows(QStringLiteral("Company"), QStringLiteral("Company")),
         {{"txt_Title", "Company New"}}},
        {"mnuRacksInfo", "txt_Title", 1, codeTitleRows(QStringLiteral("Rack"), QStringLiteral("Rack")),
         {{"txt_Title", "Rack New"}}},
        {"mnuGroupInfo1", "txt_Title", 1,
         codeTitleRows(QStringLiteral("Groups"), QStringLiteral("Group"), QStringLiteral(", Type"),
                       QStringLiteral(", 1")),
         {{"txt_Title", "Group New"}}},
        {"mnuCategoryInfo", "txt_Title", 1, codeTitleRows(QStringLiteral("Combos"), QStringLiteral("Combo")),
         {{"txt_Title", "Category New"}}},
        // More customers than the list shows at once: it opens on the last.
        {"mnuCustomerInfo", "txt_AccountNo", 1, partyRows(appSettings().gCustomerParentAccount, true, 30),
         {{"txt_AccountTitle", "Customer New"}}},
        {"mnuSupplierInfo", "txt_AccountNo", 1, partyRows(appSettings().gSupplierParentAccount, true),
         {{"txt_AccountTitle", "Supplier New"}}},
        {"mnuSalesmanInfo", "txt_AccountNo", 1, partyRows(appSettings().gSalemanParentAccount, false),
         {{"txt_AccountTitle", "Salesman New"}}},
        {"mnuTransInfo", "txt_AccountNo", 1, partyRows(appSettings().gTransporterParentAccount, false),
         {{"txt_AccountTitle", "Transporter New"}}},
        {"mnuItemsInfo", "txt_Title", 2, itemRows, {{"txt_Title", "Item New"}}, true, 0},
        // The same items on the full form.
        {"mnuItemsInfo", "txt_Title", 2, [](db::Connection&) {}, {{"txt_Title", "Item New"}}, false, 1},
        {"mnuPortsInfo", "txt_PortName", 1,
         [](db::Connection& db) {
             rows(db, QStringLiteral("INSERT INTO Ports (PortName, ComNo, SimNo, BuadRate) VALUES (?, '1', ?, 9600)"),
                  {{QStringLiteral("Port A"), QStringLiteral("0300")},
                   {QStringLiteral("Port B"), QStringLiteral("0301")},
                   {QStringLiteral("Port C"), QStringLiteral("0302")}});
         },
         {{"txt_PortName", "Port New"}, {"txt_SimNo", "0399"}}},
        {"mnuPhoneBookInfo", "txt_Name", 1,
         [](db::Connection& db) {
             rows(db, QStringLiteral("INSERT INTO PhoneBook (Name, CellNo, GroupID) VALUES (?, ?, 0)"),
                  {{QStringLiteral("Asad"), QStringLiteral("0300")}, {QStringLiteral("Bilal"), QStringLiteral("0301")},
                   {QStringLiteral("Danish"), QStringLiteral("0302")}});
         },
         {{"txt_Name", "Zafar"}, {"txt_CellNo", "0399"}}},
    };
    for (const ListCase& c : cases) {
        // The form number tells the two item cases apart, which share a menu key.
        SCOPED_TRACE(std::string(c.menuKey) + " form " + std::to_string(c.itemForm));
        c.seed(db());
        // Made anew for each case, so that queued answers and recorded boxes belong to this screen
        // alone.
        ScriptedMessages boxes;
        RecordEntryScreen* screen = openOnItemForm(c.menuKey, c.itemForm);
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(list(screen), nullptr);

        expectShownRecordCurrent(screen, c, "opening");
        expectArrowsMoveFromIt(screen, c, "opening");

        press(Qt::Key_N, Qt::AltModifier);
        ASSERT_EQ(screen->mode(), RecordEntryScreen::Add) << boxes.lastText().toStdString();
        for (const auto& [box, text] : c.typed)
            typeInto(box, text);
        press(Qt::Key_S, Qt::AltModifier);
        // Being back in Browse shows that the record was accepted; if not, the last box's text
        // goes into the failure message.
        ASSERT_EQ(screen->mode(), RecordEntryScreen::Browse) << boxes.lastText().toStdString();
        expectShownRecordCurrent(screen, c, "Save");
        expectArrowsMoveFromIt(screen, c, "Save");

        // The answer has to be waiting before the key is sent, because the question comes up while
        // the key is handled.
        if (c.editAsks)
            boxes.answer(true);
        press(Qt::Key_E, Qt::AltModifier);
        ASSERT_EQ(screen->mode(), RecordEntryScreen::Edit) << boxes.lastText().toStdString();
        // Nothing was typed since Alt+E, so this is an Update without changes, and the list must
        // still stand on the same record as the box.
        press(Qt::Key_U, Qt::AltModifier);
        ASSERT_EQ(screen->mode(), RecordEntryScreen::Browse) << boxes.lastText().toStdString();
        expectShownRecordCurrent(screen, c, "Update");
        expectArrowsMoveFromIt(screen, c, "Update");

        if (c.editAsks)
            boxes.answer(true);
        press(Qt::Key_E, Qt::AltModifier);
        ASSERT_EQ(screen->mode(), RecordEntryScreen::Edit);
        // This yes does not depend on editAsks: it is queued for Escape, which in Edit mode
        // cancels the edit and leaves the screen open.
        boxes.answer(true);
        press(Qt::Key_Escape);
        ASSERT_EQ(screen->mode(), RecordEntryScreen::Browse) << boxes.lastText().toStdString();
        expectShownRecordCurrent(screen, c, "Cancel");
        expectArrowsMoveFromIt(screen, c, "Cancel");

        boxes.answer(true);
        press(Qt::Key_D, Qt::AltModifier);
        ASSERT_EQ(boxes.boxes().last().text, QStringLiteral("Are you sure you want to Delete this Record..."));
        // The shown record is now another one. The check does not ask which, only that list and
        // box agree. Three seeded and one added less one deleted leave at least three records for
        // the arrow keys.
        expectShownRecordCurrent(screen, c, "Delete");
        expectArrowsMoveFromIt(screen, c, "Delete");

        // Ctrl+End and Ctrl+Home go to the last and the first record as End
        // and Home do, the columns kept in sight.
        ui::FlexGrid* grid = list(screen);
        // A Qt table view by itself also goes to the last column on Ctrl+End, which can scroll the
        // first columns away; hence the check that the horizontal scroll bar stays at 0.
        keyToWindow(Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(grid->row(), grid->rows() - 1);
        EXPECT_EQ(grid->horizontalScrollBar()->value(), 0);
        expectShownRecordCurrent(screen, c, "Ctrl+End");
        keyToWindow(Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(grid->row(), 1);
        EXPECT_EQ(grid->horizontalScrollBar()->value(), 0);
        expectShownRecordCurrent(screen, c, "Ctrl+Home");
        // In Browse mode Escape closes the screen, so the next case starts without it.
        press(Qt::Key_Escape);
        EXPECT_FALSE(screen->isVisible());
    }
}

ORVEX_DB_TEST(RecordListRowTest);

} // namespace
} // namespace orvex::test
