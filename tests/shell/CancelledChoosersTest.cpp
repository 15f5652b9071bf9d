// The record screens whose list is narrowed by a chooser above the record
// (the parties' area, the areas' region, the items' group), opened from the
// menu of the main window and worked by keys: a chooser changed in an entry
// that is then cancelled goes back with it, and nothing of it is stored later.
#include "DbTest.h"
#include "MenuHost.h"
#include "RecordMenuTest.h"
#include "ScriptedMessages.h"
#include "SignedInAdministrator.h"
#include "VisibleFocus.h"

#include "platform/ui/DataCombo.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MultiLineEdit.h"
#include "platform/ui/RecordEntryScreen.h"
#include "settings/AppSettings.h"

#include <QApplication>
#include <QComboBox>

#include <functional>

namespace orvex::test {
namespace {

using ui::RecordEntryScreen;

// Two parents, the first in the chooser's order holding the records.
struct Parents {
    // The chooser must start here; the tests check it before they press a key.
    qint64 first = 0;
    // Next in the chooser's order, one Down away, and without records, so a list left on it has a
    // different length.
    qint64 second = 0;
};

// One screen to try: how to open it, which boxes to watch and how to fill its tables.
struct ChooserCase {
    const char* menuKey;
    const char* chooser;
    // The box that names the shown record, and how the stored parent of the
    // record it names is read.
    const char* shownBox;
    // Takes one parameter, the trimmed text of the shown box.
    const char* storedParent;
    // Called just before the screen opens, not when the table of cases is built.
    std::function<Parents(db::Connection&)> seed;
    // Whether Edit asks a question first, in which case a Yes must be queued before its key is
    // pressed.
    bool editAsks = true;
    int itemForm = 0;
};

// Returns the seeding step instead of running it. The parent account is captured by value because
// the call comes later, from the loop over the cases.
std::function<Parents(db::Connection&)> partiesInAreas(qint64 parent)
{
    return [parent](db::Connection& db) {
        // The chooser starts on the first area in use: this case's first.
        db.exec(QStringLiteral("UPDATE Area SET Discontinue = 1"));
        Parents areas;
        // Codes and names are built from the parent account, so customers and suppliers don't
        // clash. A parent of 5000 would give areas 5001 and 5002 and parties 5101 to 5130.
        const auto addArea = [&](int n, const char* name) {
            return db.insertReturningId(QStringLiteral("INSERT INTO Area (AreaCode, AreaName, RegionID, Discontinue)"
                                                       " VALUES (?, ?, 1, 0)"),
                                        {parent + n, QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(parent)},
                                        QStringLiteral("AreaID"));
        };
        areas.first = addArea(1, "A Market");
        // Gets no parties, which keeps its list empty.
        areas.second = addArea(2, "B Market");
        // More parties than the list shows at once.
        for (int i = 1; i <= 30; ++i)
            db.exec(QStringLiteral("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature,"
                                   " ParentAccount, AccountLevel, AreaID, Discontinue) VALUES (?, ?, 'ASSESTS',"
                                   " 'Detail', ?, 3, ?, 0)"),
                    {parent + 100 + i, QStringLiteral("Party %1").arg(i), parent, areas.first});
        return areas;
    };
}

// Existing regions stay in use here, so it is the name "A North" that has to put the first region
// at the top of the chooser. The three areas get codes 61 to 63, all in that region.
Parents areasInRegions(db::Connection& db)
{
    Parents regions;
    regions.first = db.insertReturningId(
        QStringLiteral("INSERT INTO Region (RegionCode, RegionName) VALUES (61, 'A North')"), {},
        QStringLiteral("RegionID"));
    regions.second = db.insertReturningId(
        QStringLiteral("INSERT INTO Region (RegionCode, RegionName) VALUES (62, 'B South')"), {},
        QStringLiteral("RegionID"));
    for (int i = 1; i <= 3; ++i)
        db.exec(QStringLiteral("INSERT INTO Area (AreaCode, AreaName, RegionID) VALUES (?, ?, ?)"),
                {60 + i, QStringLiteral("Town %1").arg(i), regions.first});
    return regions;
}

Parents itemsInGroups(db::Connection& db)
{
    // Also retires the groups of an earlier run, since two cases use this function, and so the
    // chooser starts on the new first group.
    db.exec(QStringLiteral("UPDATE Groups SET Discontinue = 1"));
    // Counting the groups keeps codes apart between runs. With 3 groups present the code is 74, so
    // the groups are 74 and 75 and the items 741 to 743; the next run counts 5 and gets 76, 77 and
    // 761 to 763.
    const int code = db.scalar(QStringLiteral("SELECT COUNT(*) FROM Groups")).toInt() + 71;
    Parents groups;
    groups.first = db.insertReturningId(
        QStringLiteral("INSERT INTO Groups (GroupCode, GroupName, Type) VALUES (?, ?, 1)"),
        {code, QStringLiteral("A Soaps %1").arg(code)},
        QStringLiteral("GroupID"));
    // Stays without items; all three go to the first group.
    groups.second = db.insertReturningId(
        QStringLiteral("INSERT INTO Groups (GroupCode, GroupName, Type) VALUES (?, ?, 1)"),
        {code + 1, QStringLiteral("B Oils %1").arg(code)},
        QStringLiteral("GroupID"));
    // The full item screen keeps an item's company and rack too.
    const qint64 company = db.insertReturningId(
        QStringLiteral("INSERT INTO Company (CompanyCode, CompanyName) VALUES (?, ?)"),
        {code, QStringLiteral("Maker %1").arg(code)}, QStringLiteral("CompanyID"));
    // Company and rack can share the groups' code because each has its own table.
    const qint64 rack = db.insertReturningId(QStringLiteral("INSERT INTO Rack (RackCode, RackName) VALUES (?, ?)"),
                                             {code, QStringLiteral("Shelf %1").arg(code)}, QStringLiteral("RackID"));
    for (int i = 1; i <= 3; ++i)
        db.exec(QStringLiteral("INSERT INTO Items (ItemCode, BarCode, ItemName, InUnit, PRate, SRate, PRate2, SRate2,"
                               " ReOrder, GroupID, CompanyID, RackID) VALUES (?, ?, ?, 1, 1, 2, 1, 2, 1, ?, ?, ?)"),
                {code * 10 + i, QString::number(code * 10 + i), QStringLiteral("Soap %1 %2").arg(code).arg(i),
                 groups.first, company, rack});
    return groups;
}

// Adds nothing to the base but a suite name of its own, under which the cases below are run.
class CancelledChoosersTest : public AllRecordScreensTest {};

TEST_P(CancelledChoosersTest, ACancelledEntryPutsTheChooserBackAndTheNextUpdateKeepsTheParent)
{
    using settings::appSettings;
    // Building the table only reads the two parent accounts from the settings; no row is inserted
    // until a case's seed is called.
    const ChooserCase cases[] = {
        {"mnuCustomerInfo", "dbc_Area", "txt_AccountNo", "SELECT AreaID FROM Accounts WHERE AccountNo = ?",
         partiesInAreas(appSettings().gCustomerParentAccount)},
        {"mnuSupplierInfo", "dbc_Area", "txt_AccountNo", "SELECT AreaID FROM Accounts WHERE AccountNo = ?",
         partiesInAreas(appSettings().gSupplierParentAccount)},
        {"mnuAreaInfo", "dbc_Region", "txt_Code", "SELECT RegionID FROM Area WHERE AreaCode = ?", areasInRegions},
        {"mnuItemsInfo", "dbc_Group", "txt_Code", "SELECT GroupID FROM Items WHERE ItemCode = ?", itemsInGroups},
        {"mnuItemsInfo", "dbc_Group", "txt_Code", "SELECT GroupID FROM Items WHERE ItemCode = ?", itemsInGroups,
         false, 1},
    };
    for (const ChooserCase& c : cases) {
        SCOPED_TRACE(std::string(c.menuKey) + " form " + std::to_string(c.itemForm));
        // Seeded before the screen opens, so that its chooser and list are filled from the new
        // rows.
        const Parents parents = c.seed(db());
        // New for each case, so the check of all boxes at the end sees this case's alone.
        ScriptedMessages boxes;
        RecordEntryScreen* screen = openOnItemForm(c.menuKey, c.itemForm);
        ASSERT_NE(screen, nullptr);
        auto* chooser = screen->findChild<ui::DataCombo*>(QString::fromLatin1(c.chooser));
        auto* grid = screen->findChild<ui::FlexGrid*>(QStringLiteral("Grid"));
        QWidget* shown = screen->findChild<QWidget*>(QString::fromLatin1(c.shownBox));
        ASSERT_TRUE(chooser && grid && shown);
        // The steps below rely on this start: a single Down must lead to the second parent.
        ASSERT_EQ(chooser->boundValue().toLongLong(), parents.first);
        const QString parentText = chooser->currentText();
        const QString record = ui::boxText(shown);
        const int listed = grid->rows();
        // The row count serves as the mark of the first parent's list, so that list must not be
        // empty.
        ASSERT_GT(listed, 1);

        const auto changeTheChooser = [&] {
            // The chooser stands above the record, so it is reached backwards. Twelve steps are
            // the limit, after which the focus check fails.
            for (int i = 0; i < 12 && focused() != QString::fromLatin1(c.chooser); ++i)
                keyToWindow(Qt::Key_Tab, Qt::ShiftModifier);
            ASSERT_EQ(focused(), QString::fromLatin1(c.chooser));
            keyToWindow(Qt::Key_Down);
            // Checks the bound key and not just the text, as the key is what would be stored.
            ASSERT_EQ(chooser->boundValue().toLongLong(), parents.second);
        };
        // Compares text, key, shown record and list length with the values read at the start; the
        // label tells which step failed.
        const auto expectAsBefore = [&](const char* after) {
            SCOPED_TRACE(after);
            ASSERT_EQ(screen->mode(), RecordEntryScreen::Browse) << boxes.lastText().toStdString();
            EXPECT_EQ(chooser->currentText(), parentText);
            EXPECT_EQ(chooser->boundValue().toLongLong(), parents.first);
            EXPECT_EQ(ui::boxText(shown), record);
            EXPECT_EQ(grid->rows(), listed) << "the list of the parent shown";
        };

        // Cancelled Edit.
        if (c.editAsks)
            boxes.answer(true);
        // The Yes, where one is needed, is queued before the key because the question is answered
        // while the key is handled.
        press(Qt::Key_E, Qt::AltModifier);
        ASSERT_EQ(screen->mode(), RecordEntryScreen::Edit) << boxes.lastText().toStdString();
        changeTheChooser();
        // Answers the question that Esc raises during an entry.
        boxes.answer(true);
        press(Qt::Key_Escape);
        expectAsBefore("Edit cancelled");

        // The next Update, the chooser untouched, keeps the stored parent.
        if (c.editAsks)
            boxes.answer(true);
        press(Qt::Key_E, Qt::AltModifier);
        ASSERT_EQ(screen->mode(), RecordEntryScreen::Edit);
        // The chooser wasn't touched in this second Edit, so the parent written is whatever the
        // cancelled one left behind.
        press(Qt::Key_U, Qt::AltModifier);
        expectAsBefore("Update");
        // Read from the table, because a chooser can show the right text and still hold the wrong
        // key. The shown box is trimmed to match the stored code.
        EXPECT_EQ(db().scalar(QString::fromLatin1(c.storedParent), {ui::boxText(shown).trimmed()}).toLongLong(),
                  parents.first);

        // Cancelled New.
        press(Qt::Key_N, Qt::AltModifier);
        ASSERT_EQ(screen->mode(), RecordEntryScreen::Add) << boxes.lastText().toStdString();
        // New has no stored record to go back to, so the chooser has to return to what was shown
        // before it.
        changeTheChooser();
        boxes.answer(true);
        press(Qt::Key_Escape);
        expectAsBefore("New cancelled");

        const QList<ScriptedMessages::Box> shownBoxes = boxes.boxes();
        // Only questions are expected; a box of another kind means that some step was refused or
        // failed.
        for (const ScriptedMessages::Box& box : shownBoxes)
            EXPECT_EQ(box.kind, ScriptedMessages::Kind::Question) << box.text.toStdString();
        // In Browse, Esc leaves the screen, so the next case opens its own.
        press(Qt::Key_Escape);
        EXPECT_FALSE(screen->isVisible());
    }
}

// With no record to show, a chooser of the record changed in a cancelled New
// goes back to what it showed before New.
TEST_P(CancelledChoosersTest, ACancelledNewOnAnEmptyListLeavesNoChoiceBehind)
{
    const struct {
        const char* menuKey;
        const char* chooser;
        int itemForm;
    } cases[] = {
        {"mnuPhoneBookInfo", "Cbo_Group", 0},
        {"mnuItemsInfo", "dbc_Company", 1},
        {"mnuItemsInfo", "dbc_Rack", 1},
    };
    // The item screen gets a group to show, but one without items, so its list stays empty.
    db().exec(QStringLiteral("INSERT INTO Groups (GroupCode, GroupName, Type) VALUES (1, 'Empty Group', 1)"));
    // Table names can't be bound as parameters, so they are put into the text. One arg() fills all
    // three marks: Company gives CompanyCode and CompanyName. Two rows leave Down a row to move
    // to.
    for (const char* table : {"Company", "Rack"}) {
        for (int i = 1; i <= 2; ++i)
            db().exec(QStringLiteral("INSERT INTO %1 (%1Code, %1Name) VALUES (?, ?)").arg(QLatin1String(table)),
                      {i, QStringLiteral("%1 %2").arg(QLatin1String(table)).arg(i)});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chooser);
        ScriptedMessages boxes;
        RecordEntryScreen* screen = openOnItemForm(c.menuKey, c.itemForm);
        ASSERT_NE(screen, nullptr);
        // Looked up as the base type, which fits the plain combo box and the data combos alike.
        auto* chooser = screen->findChild<QComboBox*>(QString::fromLatin1(c.chooser));
        ASSERT_NE(chooser, nullptr);
        // Read before New, since New itself may change what the chooser shows.
        const QString before = chooser->currentText();
        press(Qt::Key_N, Qt::AltModifier);
        ASSERT_EQ(screen->mode(), RecordEntryScreen::Add) << boxes.lastText().toStdString();
        // Here the chooser is a field of the record, so it is reached forwards, in at most thirty
        // steps.
        for (int i = 0; i < 30 && focused() != QString::fromLatin1(c.chooser); ++i)
            keyToWindow(Qt::Key_Tab);
        ASSERT_EQ(focused(), QString::fromLatin1(c.chooser));
        keyToWindow(Qt::Key_Down);
        // Without a real change the comparison after the cancel would prove nothing.
        ASSERT_NE(chooser->currentText(), before);
        boxes.answer(true);
        press(Qt::Key_Escape);
        ASSERT_EQ(screen->mode(), RecordEntryScreen::Browse);
        // There is no record to reload the chooser from, so cancelling must bring back the earlier
        // text itself.
        EXPECT_EQ(chooser->currentText(), before);
        press(Qt::Key_Escape);
        EXPECT_FALSE(screen->isVisible());
    }
}

// Runs the cases of this class only; those of the base belong to the base's own suite.
ORVEX_DB_TEST(CancelledChoosersTest);

} // namespace
} // namespace orvex::test
