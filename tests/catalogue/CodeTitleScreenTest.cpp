/*
 * Drives one data-entry screen class through several configurations (categories, regions,
 * companies, item groups, racks and a party list of accounts) and checks what the user sees
 * against what the tables hold. A config supplies the table description and captions; open()
 * builds the screen from it and hands it to the driver, which then clicks, types and reads the
 * boxes by object name. Message boxes go to a ScriptedMessages object that has to exist before the
 * action that raises them. The cmd_New button both starts an entry and saves it, so clicks on it
 * come in pairs around the typing. Some tests skip the screen and call the insert, update and
 * next-code functions directly.
 */
#include "DbTest.h"
#include "ScreenDriver.h"
#include "ScriptedMessages.h"

#include "catalogue/CodeTitleRules.h"
#include "catalogue/CodeTitleScreen.h"
#include "catalogue/MasterDataScreens.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QLabel>

#include <functional>

namespace orvex::test {
namespace {

using catalogue::CodeTitleScreen;
using catalogue::CodeTitleScreenConfig;
using ui::RecordEntryScreen;

// One member of the design and how another table refers to its rows.
struct Member {
    // A pointer to the factory, not a finished config, so each config is built inside the test and
    // not while the static table is set up.
    CodeTitleScreenConfig (*config)();
    // Goes into the expected grid header and messages, for example "Region Name or Title Already
    // Exists", so it must match the noun in the config letter for letter.
    const char* noun;
    const char* flagBox;
    // Makes a row of another table refer to the key; returns the statement
    // that removes the reference again.
    std::function<QString(db::Connection&, qint64)> refer;
};

// The column name is put into the text because SQL cannot bind an identifier; the key is bound as
// a value. Code 900 is fixed, so a caller's row is removed again before the next member adds its
// own.
qint64 itemReferring(db::Connection& db, const char* column, qint64 key)
{
    return db.insertReturningId(QStringLiteral("INSERT INTO Items (ItemCode, ItemName, %1) VALUES (900, 'Refers', ?)")
                                    .arg(QString::fromLatin1(column)),
                                {key}, QStringLiteral("ItemID"));
}

// Each refer function adds the referring row at once and returns the SQL that undoes it. The
// DELETE statements have no WHERE clause and empty the whole table, so a test using them must not
// keep rows of its own in Voucher, Area or Items.
const Member kMembers[] = {
    {&catalogue::categoryScreen, "Category", "Chk_Active",
     [](db::Connection& db, qint64 key) {
         db.exec(QStringLiteral("INSERT INTO Voucher (VoucherDate, VoucherNo, SessionID, TransID)"
                                " VALUES (?, 'SI-1', 1, ?)"),
                 {QDate(2024, 1, 1), key});
         return QStringLiteral("DELETE FROM Voucher");
     }},
    {&catalogue::regionScreen, "Region", "chk_Discontinoue",
     [](db::Connection& db, qint64 key) {
         db.exec(QStringLiteral("INSERT INTO Area (AreaCode, AreaName, RegionID) VALUES (1, 'Old Town', ?)"), {key});
         return QStringLiteral("DELETE FROM Area");
     }},
    {&catalogue::companyScreen, "Company", "chk_Discontinoue",
     [](db::Connection& db, qint64 key) {
         itemReferring(db, "CompanyID", key);
         return QStringLiteral("DELETE FROM Items");
     }},
    {&catalogue::groupScreen, "Groups", "chk_Discontinoue",
     [](db::Connection& db, qint64 key) {
         itemReferring(db, "GroupID", key);
         return QStringLiteral("DELETE FROM Items");
     }},
    {&catalogue::rackScreen, "Rack", "chk_Discontinoue",
     [](db::Connection& db, qint64 key) {
         itemReferring(db, "RackID", key);
         return QStringLiteral("DELETE FROM Items");
     }},
};

// open() has to run before anything on m_ui is used, because the driver works on the screen last
// given to it. Opening a second screen replaces the first, and widget pointers fetched from the
// first are then dangling.
class CodeTitleScreenTest : public DbTest {
protected:
    void open(CodeTitleScreenConfig config)
    {
        m_screen = std::make_unique<CodeTitleScreen>(db(), std::move(config));
        m_ui.setScreen(m_screen.get());
        m_screen->show();
        m_screen->activateWindow();
        // Qt reports a focus widget just for the active window, so the focus checks and key
        // presses in the tests depend on this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_screen.get()));
    }

    // Counts the whole table and ignores any scope in the description, so the result equals the
    // number of listed records just when the table holds no rows outside that scope.
    qint64 rows(const catalogue::CodeTitleTable& table)
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table.table).toLongLong();
    }
    // The name is bound as a value, so the apostrophe in "Children's Toys" needs no escaping. A
    // name that is not there gives a record set with a count of 0, which callers check before
    // reading fields.
    db::RecordSet row(const catalogue::CodeTitleTable& table, const QString& name)
    {
        return db().query(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(table.table, table.name), {name});
    }

    // Declared before m_ui and therefore destroyed after it, so the driver does not outlive the
    // screen it points to.
    std::unique_ptr<CodeTitleScreen> m_screen;
    ScreenDriver m_ui;
};

// Each member walked through the user's session: add, a duplicate refused in
// another letter case, edit, a referenced delete refused, a delete.
TEST_P(CodeTitleScreenTest, EachMemberAddsEditsAndDeletes)
{
    // All members share one database. A pass leaves one row behind in its own table, which does
    // not disturb the next pass because that one works on another table and expects it to be
    // empty. A failed ASSERT ends the test for the remaining members too; SCOPED_TRACE tells which
    // screen it was.
    for (const Member& member : kMembers) {
        const CodeTitleScreenConfig config = member.config();
        // A reference into the local config. It stays good after open(config), since open() takes
        // its argument by value and moves from that copy.
        const catalogue::CodeTitleTable& table = config.table;
        SCOPED_TRACE(config.screenName.toStdString());
        ScriptedMessages boxes;
        open(config);
        const QString noun = QString::fromLatin1(member.noun);
        // These widgets belong to the screen, so the pointers hold until m_screen.reset() at the
        // end of the pass.
        auto* flag = m_ui.child<QCheckBox>(member.flagBox);
        QLineEdit* title = m_ui.box("txt_Title");
        QLineEdit* urdu = m_ui.box("txt_TitleUrdu");

        EXPECT_EQ(m_screen->objectName(), config.screenName);
        EXPECT_EQ(m_ui.child<QLabel>("lbl_Caption")->text(), config.heading);
        EXPECT_EQ(m_screen->statusText(), QStringLiteral("Record(s) : 0/0"));
        EXPECT_FALSE(m_ui.button("cmd_Edit")->isEnabled());
        // Row 0 of the grid is the header, and rows() counts it: an empty list has 1 row, two
        // records give 3.
        EXPECT_EQ(m_ui.grid()->textMatrix(0, 1), noun == QLatin1String("Groups") ? QStringLiteral("Groups Name")
                                                                                 : noun + QStringLiteral(" Name"));

        // Add.
        m_ui.click("cmd_New");
        EXPECT_EQ(m_ui.box("txt_Code")->text(), QStringLiteral("1"));
        EXPECT_FALSE(m_ui.box("txt_Code")->isEnabled());
        EXPECT_EQ(m_screen->statusText(), QStringLiteral("New Record:1/1"));
        m_ui.type(title, QStringLiteral("  Children's Toys  "));
        // The copy is letter for letter, outer blanks included; trimming happens at the save,
        // which is why the row is then found as "Children's Toys".
        EXPECT_EQ(urdu->text(), QStringLiteral("  Children's Toys  ")) << "typing the title fills the Urdu title";
        m_ui.click("cmd_New");
        EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
        EXPECT_EQ(m_screen->mode(), RecordEntryScreen::Browse);
        ASSERT_EQ(row(table, QStringLiteral("Children's Toys")).recordCount(), 1);
        EXPECT_EQ(m_screen->statusText(), QStringLiteral("Record(s) : 1/1"));

        // The same name in another letter case is refused; the boxes stay.
        m_ui.click("cmd_New");
        // One record with code 1 exists, so 2 is offered. The two refused saves that follow use up
        // no code: Bread is still stored with 2.
        EXPECT_EQ(m_ui.box("txt_Code")->text(), QStringLiteral("2"));
        m_ui.type(title, QStringLiteral("CHILDREN'S TOYS "));
        m_ui.click("cmd_New");
        ASSERT_EQ(boxes.boxes().size(), 1);
        EXPECT_EQ(boxes.lastText(), noun + QStringLiteral(" Name or Title Already Exists"));
        EXPECT_EQ(boxes.boxes().last().title, QStringLiteral("Repetation Discouraged"));
        EXPECT_EQ(m_screen->mode(), RecordEntryScreen::Add);
        // The refused text is left exactly as typed, with its trailing blank, so the user can
        // correct it in place.
        EXPECT_EQ(title->text(), QStringLiteral("CHILDREN'S TOYS "));
        // A blank title too.
        m_ui.type(title, QStringLiteral("   "));
        m_ui.click("cmd_New");
        EXPECT_EQ(boxes.lastText(), QStringLiteral(" Please Enter The %1 Title ").arg(noun));
        EXPECT_EQ(boxes.boxes().last().title, QStringLiteral("Save Validation"));
        m_ui.type(title, QStringLiteral("Bread"));
        m_ui.click("cmd_New");
        EXPECT_EQ(rows(table), 2);
        EXPECT_EQ(row(table, QStringLiteral("Bread")).field(table.code).toLongLong(), 2);
        EXPECT_EQ(m_ui.grid()->rows(), 3);
        EXPECT_EQ(m_ui.grid()->textMatrix(1, 1), QStringLiteral("Bread")) << "the list is by name";

        // Edit, with the question first.
        boxes.clear();
        // The answer has to be set before the click, because the question is raised and answered
        // while the click is being handled.
        boxes.answer(true);
        // The record edited is the one on show, Bread, which was saved last.
        m_ui.click("cmd_Edit");
        EXPECT_EQ(boxes.lastText(), QStringLiteral("Are you sure you want to Edit this Record..."));
        EXPECT_EQ(m_screen->mode(), RecordEntryScreen::Edit);
        // This is the other row's name in lower case, so the duplicate check on an update has to
        // compare with the rows other than the one being edited.
        m_ui.type(title, QStringLiteral("children's toys"));
        m_ui.click("cmd_New");
        EXPECT_EQ(boxes.lastText(), noun + QStringLiteral(" Name or Title Already Exists"));
        m_ui.type(title, QStringLiteral("Brown Bread"));
        // Flipped instead of set to a fixed value, since the starting state is not the same for
        // all members: a new category starts ticked.
        flag->setChecked(!flag->isChecked());
        m_ui.click("cmd_New");
        EXPECT_EQ(m_screen->mode(), RecordEntryScreen::Browse);
        ASSERT_EQ(row(table, QStringLiteral("Brown Bread")).recordCount(), 1);
        EXPECT_EQ(title->text(), QStringLiteral("Brown Bread"));

        // A row that another table refers to is not deleted, and nothing is asked.
        boxes.clear();
        // The key is read back from the row because it is generated by the database and need not
        // equal the code.
        const qint64 key = row(table, QStringLiteral("Brown Bread")).field(table.key).toLongLong();
        const QString unrefer = member.refer(db(), key);
        m_ui.click("cmd_Delete");
        // A single box of the Critical kind means the refusal came before any question; no answer
        // was scripted for one.
        ASSERT_EQ(boxes.boxes().size(), 1);
        EXPECT_EQ(boxes.boxes().last().kind, ScriptedMessages::Kind::Critical);
        EXPECT_EQ(rows(table), 2);
        // Takes the reference away so that the next delete can succeed, and clears the Items row
        // so that the next member can insert code 900 again.
        db().exec(unrefer);

        // Delete: the neighbour with the next lower key is shown.
        boxes.answer(true);
        m_ui.click("cmd_Delete");
        EXPECT_EQ(boxes.lastText(), QStringLiteral("Are you sure you want to Delete this Record..."));
        EXPECT_EQ(rows(table), 1);
        EXPECT_EQ(title->text(), QStringLiteral("Children's Toys"));
        EXPECT_EQ(m_screen->statusText(), QStringLiteral("Record(s) : 1/1"));
        EXPECT_EQ(m_ui.grid()->rows(), 2);
        // The screen is a fixture member but the message script is local to the pass, so the
        // screen is destroyed here, before the script it reports to goes out of scope.
        m_screen.reset();
    }
}

// A ticked "Active" keeps a category offered where categories are offered
// (Active = 0, Type 0); a new category starts ticked.
TEST_P(CodeTitleScreenTest, ActiveCategoriesStayOffered)
{
    ScriptedMessages boxes;
    open(catalogue::categoryScreen());
    auto* active = m_ui.child<QCheckBox>("Chk_Active");
    m_ui.click("cmd_New");
    EXPECT_TRUE(active->isChecked());
    m_ui.type(m_ui.box("txt_Title"), QStringLiteral("Retail"));
    m_ui.click("cmd_New");
    // The click before this saved Retail; this one starts the next entry.
    m_ui.click("cmd_New");
    m_ui.type(m_ui.box("txt_Title"), QStringLiteral("Wholesale"));
    active->setChecked(false);
    m_ui.click("cmd_New");
    // The column runs opposite to its name: a ticked box is stored as 0. Retail was saved ticked
    // and is found here; Wholesale was saved unticked and is left out.
    const db::RecordSet offered =
        db().query(QStringLiteral("SELECT ComboName FROM Combos WHERE Active = 0 AND Type = 0 ORDER BY ComboName"));
    ASSERT_EQ(offered.recordCount(), 1);
    EXPECT_EQ(offered.field(QStringLiteral("ComboName")).toString(), QStringLiteral("Retail"));
    EXPECT_FALSE(active->isChecked()) << "Wholesale shown as not active";
    // Going back to Retail must reload the box from the row, as it still shows Wholesale's
    // unticked state.
    m_ui.clickGridRow(1, QStringLiteral("Retail"));
    EXPECT_TRUE(active->isChecked());
}

// Item groups work on Type 1 only: other types are neither listed nor
// counted for the next code; new groups get Type 1.
TEST_P(CodeTitleScreenTest, ItemGroupsAreTheRowsOfTypeOne)
{
    // Code 99 makes a wrong count visible: if this row were included, the next code would be 100
    // instead of 1.
    db().exec(QStringLiteral("INSERT INTO Groups (GroupCode, GroupName, Type) VALUES (99, 'Services', 2)"));
    ScriptedMessages boxes;
    open(catalogue::groupScreen());
    EXPECT_EQ(m_screen->statusText(), QStringLiteral("Record(s) : 0/0"));
    EXPECT_EQ(m_ui.grid()->rows(), 1);
    m_ui.click("cmd_New");
    EXPECT_EQ(m_ui.box("txt_Code")->text(), QStringLiteral("1"));
    // Differs from the existing "Services" in letter case alone, so it would be refused if the
    // duplicate check looked beyond Type 1.
    m_ui.type(m_ui.box("txt_Title"), QStringLiteral("services"));
    m_ui.click("cmd_New");
    EXPECT_TRUE(boxes.boxes().isEmpty()) << "a name of another type is no duplicate";
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Type FROM Groups WHERE GroupName = 'services'")).toInt(), 1);
}

// Cancel shows the latest record; closing while adding is refused.
TEST_P(CodeTitleScreenTest, CancelAndClosing)
{
    // Top is inserted first and gets the lower key. Editing Top and ending on Bottom after the
    // cancel shows that the screen goes to the highest key and not back to the record being
    // edited.
    db().exec(QStringLiteral("INSERT INTO Rack (RackCode, RackName) VALUES (1, 'Top'), (2, 'Bottom')"));
    ScriptedMessages boxes;
    open(catalogue::rackScreen());
    m_ui.clickGridRow(1, QStringLiteral("Top"));
    EXPECT_EQ(m_ui.box("txt_Title")->text(), QStringLiteral("Top"));
    boxes.answer(true);
    m_ui.click("cmd_Edit");
    // The screen is in Edit mode here, so close() must leave the window visible and show the
    // message.
    m_screen->close();
    EXPECT_TRUE(m_screen->isVisible());
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Current Entry Must be Save or Cancel ? "));
    // Answers the cancel question that Escape raises on the next line; without a yes the entry
    // would go on.
    boxes.answer(true);
    QTest::keyClick(m_ui.box("txt_Title"), Qt::Key_Escape);
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Do you want to Cancel Current Operation"));
    EXPECT_EQ(m_screen->mode(), RecordEntryScreen::Browse);
    EXPECT_EQ(m_ui.box("txt_Title")->text(), QStringLiteral("Bottom")) << "the record with the highest key";
}

// Texts the columns cannot hold are refused by the rules on both databases,
// naming the box by its caption; the screen stays in its entry with the
// focus on that box and nothing is written.
TEST_P(CodeTitleScreenTest, TextsTheColumnsCannotHoldAreRefusedByTheirCaption)
{
    const catalogue::CodeTitleTable table = catalogue::regionScreen().table;
    // The sentence without its subject. The rule functions put the column name in front
    // ("RegionName holds ..."), the screen puts the caption of the box there ("Title holds ...").
    const QString broken = QStringLiteral(" holds a character that cannot be stored (a NUL or a broken Unicode "
                                          "character). Please type it again.");
    // An empty text means that the row is expected to be saved.
    struct Case {
        QString name;
        QString urduName;
        QString text;
        QString column;
    };
    // In order: 26 letters against a limit of 25; 25 letters with two blanks on either side,
    // accepted because the length is taken after trimming (29 typed, 25 kept); 26 letters in the
    // Urdu name; half of a surrogate pair, which is no valid character by itself; and a NUL in the
    // Urdu name.
    const Case cases[] = {
        {QString(26, QLatin1Char('r')), {}, "RegionName can hold at most 25 characters; 26 were typed.", "RegionName"},
        {QStringLiteral("  ") + QString(25, QLatin1Char('r')) + QStringLiteral("  "), {}, {}, {}},
        {QStringLiteral("North"), QString(26, QChar(0x0627)),
         "RegionNameUrdu can hold at most 25 characters; 26 were typed.", "RegionNameUrdu"},
        {QStringLiteral("A") + QChar(0xD800) + QStringLiteral("B"), {}, "RegionName" + broken, "RegionName"},
        {QStringLiteral("East"), QStringLiteral("A") + QChar(0) + QStringLiteral("B"), "RegionNameUrdu" + broken,
         "RegionNameUrdu"},
    };
    qint64 code = 0;
    for (const Case& c : cases) {
        catalogue::CodeTitleRecord record{0, ++code, c.name, c.urduName, false, {}};
        const qint64 before = rows(table);
        const catalogue::CodeTitleSave saved = catalogue::insertRecord(db(), table, record);
        // textRefusal is empty when the text was accepted, which is compared as an empty string
        // and so fits the one case that expects to be saved.
        EXPECT_EQ(saved.textRefusal ? saved.textRefusal->text : QString(), c.text);
        EXPECT_EQ(saved.textRefusal ? saved.textRefusal->column : QString(), c.column);
        EXPECT_EQ(rows(table) - before, c.text.isEmpty() ? 1 : 0) << c.text.toStdString();
    }

    // An update writes the code typed: one past 32 bits is refused the same
    // on both databases, before anything is written.
    const QVariant saved = db().scalar(QStringLiteral("SELECT ") + table.key + QStringLiteral(" FROM ") + table.table);
    ASSERT_FALSE(saved.isNull());
    // 2147483648 is 2 to the power of 31, one more than a signed 32-bit column can hold
    // (2147483647).
    catalogue::CodeTitleRecord tooLarge{saved.toLongLong(), 2147483648LL, QStringLiteral("West"), {}, false, {}};
    const catalogue::CodeTitleSave refused = catalogue::updateRecord(db(), table, tooLarge);
    EXPECT_EQ(refused.problem, catalogue::CodeTitleProblem::TextRefused);
    EXPECT_EQ(refused.textRefusal ? refused.textRefusal->column : QString(), table.code);
    EXPECT_EQ(refused.textRefusal ? refused.textRefusal->text : QString(),
              table.code + QStringLiteral(" is too large: a code must be below 2,147,483,648."));
    // The name was part of the same update, so finding no West shows that the refusal stopped the
    // whole statement and not the code alone.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table.table + QStringLiteral(" WHERE ") +
                          table.name + QStringLiteral(" = 'West'"))
                  .toInt(),
              0);

    // On the screen the box's caption names it.
    ScriptedMessages boxes;
    open(catalogue::regionScreen());
    m_ui.click("cmd_New");
    // setText() puts the lone surrogate straight into the box instead of sending it as key
    // presses.
    m_ui.box("txt_Title")->setText(QStringLiteral("A") + QChar(0xD800) + QStringLiteral("B"));
    // Counted afresh, since the table still has the row saved by the cases above.
    const qint64 before = rows(table);
    m_ui.click("cmd_New");
    EXPECT_EQ(boxes.lastText(), "Title" + broken);
    EXPECT_EQ(m_screen->mode(), RecordEntryScreen::Add);
    EXPECT_EQ(QApplication::focusWidget(), m_ui.box("txt_Title"));
    EXPECT_EQ(rows(table), before);
}

// Two workstations adding at once: the code is taken again at the save, so
// both rows get their own code; a name saved meanwhile is refused.
TEST_P(CodeTitleScreenTest, SaveRetakesTheCodeAndRechecksTheName)
{
    auto other = openSecondConnection();
    const catalogue::CodeTitleTable table = catalogue::regionScreen().table;
    // Both codes are taken before either row is saved, so both are 1. The other connection saves
    // first and keeps it; the insert here finds 1 in use and stores 2.
    const qint64 offered = catalogue::nextCode(db(), table);
    catalogue::CodeTitleRecord theirs{0, catalogue::nextCode(*other, table), QStringLiteral("North"), {}, false, {}};
    ASSERT_EQ(catalogue::insertRecord(*other, table, theirs).problem, catalogue::CodeTitleProblem::None);

    catalogue::CodeTitleRecord mine{0, offered, QStringLiteral("South"), {}, false, {}};
    const catalogue::CodeTitleSave saved = catalogue::insertRecord(db(), table, mine);
    EXPECT_EQ(saved.problem, catalogue::CodeTitleProblem::None);
    // The save reports the code really written, which can differ from the one in the record passed
    // in; a caller has to take it from here.
    EXPECT_EQ(saved.code, 2);
    // Equal to the other connection's North once the blank is trimmed and letter case is ignored.
    mine.name = QStringLiteral(" north");
    EXPECT_EQ(catalogue::insertRecord(db(), table, mine).problem, catalogue::CodeTitleProblem::NameTaken);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Region")).toInt(), 2);
}

// The design also keeps party accounts: the code is the account number and
// the key, the rows are those under a parent account, new rows get fixed
// values and a zero opening row in the same transaction, and further text
// columns are kept.
TEST_P(CodeTitleScreenTest, ServesAPartyListOfAccounts)
{
    // constexpr, so the lambda for the next code can use it without a capture.
    constexpr qint64 kParent = 990000;
    CodeTitleScreenConfig config;
    config.screenName = QStringLiteral("frm_CustomerInfo");
    config.heading = QStringLiteral("Customer Information");
    // A reference into config: the table settings below have to be complete before open(config)
    // copies them.
    catalogue::CodeTitleTable& table = config.table;
    table.table = QStringLiteral("Accounts");
    table.key = table.code = QStringLiteral("AccountNo");
    table.name = QStringLiteral("AccountTitle");
    table.urduName = QStringLiteral("AccountTitleUrdu");
    table.flag = QStringLiteral("Discontinue");
    table.setNoun(QStringLiteral("Customer"));
    table.keyIsCode = true;
    // Works in two directions: it limits the listed rows to this parent, and a new row gets the
    // same value, although ParentAccount is not among insertValues.
    table.scope = {{QStringLiteral("ParentAccount"), kParent}};
    table.insertValues = {{QStringLiteral("AccountType"), QStringLiteral("ASSESTS")},
                          {QStringLiteral("AccountNature"), QStringLiteral("Detail")},
                          {QStringLiteral("ThroughSystemOnly"), 1}};
    // The same column names head the entries of extraBoxes below; the two lists have to agree for
    // a box to be read and written.
    table.extraColumns = {QStringLiteral("CellNo"), QStringLiteral("Remarks")};
    // With no account under the parent, MAX gives NULL and the first number is 990000 + 1 =
    // 990001; after that it is the highest plus one, so 990002 comes next.
    table.nextCodeRule = [](db::Connection& db, const catalogue::CodeTitleTable&) {
        const QVariant highest =
            db.scalar(QStringLiteral("SELECT MAX(AccountNo) FROM Accounts WHERE ParentAccount = ?"), {kParent});
        return highest.isNull() ? kParent + 1 : highest.toLongLong() + 1;
    };
    // Receives the number of the new account, which the opening row needs as its reference, so it
    // can run only after the insert.
    table.afterInsert = [](db::Connection& db, qint64 account) {
        db.exec(QStringLiteral("INSERT INTO SessionBalances (SessionID, AccountNo) VALUES (1, ?)"), {account});
    };
    config.gridNameHeader = QStringLiteral("Customer Name");
    config.extraBoxes = {{QStringLiteral("CellNo"), QStringLiteral("txt_CellNo"), QStringLiteral("lbl_CellNo"),
                          QStringLiteral("Cell No :"), 25, catalogue::ExtraBox::Text, false, {}, 0},
                         {QStringLiteral("Remarks"), QStringLiteral("txt_Remarks"), QStringLiteral("lbl_Remarks"),
                          QStringLiteral("Address :"), 150, catalogue::ExtraBox::Text, false, {}, 0}};
    ScriptedMessages boxes;
    open(config);

    m_ui.click("cmd_New");
    EXPECT_EQ(m_ui.box("txt_Code")->text(), QStringLiteral("990001"));
    m_ui.type(m_ui.box("txt_Title"), QStringLiteral("Ali Traders"));
    m_ui.type(m_ui.box("txt_CellNo"), QStringLiteral(" 0300-1234567 "));
    m_ui.type(m_ui.box("txt_Remarks"), QStringLiteral("Main Bazaar"));
    m_ui.click("cmd_New");
    // An ASSERT, because everything below reads the account this save should have made.
    ASSERT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    db::RecordSet account = db().query(QStringLiteral("SELECT * FROM Accounts WHERE AccountNo = 990001"));
    ASSERT_EQ(account.recordCount(), 1);
    EXPECT_EQ(account.field(QStringLiteral("AccountType")).toString(), QStringLiteral("ASSESTS"));
    EXPECT_EQ(account.field(QStringLiteral("ParentAccount")).toLongLong(), kParent);
    // Typed with a blank on both sides: further text columns are trimmed at the save as the title
    // is.
    EXPECT_EQ(account.field(QStringLiteral("CellNo")).toString(), QStringLiteral("0300-1234567"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM SessionBalances WHERE AccountNo = 990001")).toInt(), 1);
    EXPECT_EQ(m_ui.box("txt_Remarks")->text(), QStringLiteral("Main Bazaar"));

    boxes.answer(true);
    m_ui.click("cmd_Edit");
    // The title is left alone, so the save also shows that a record's own name does not count as a
    // duplicate of itself.
    m_ui.type(m_ui.box("txt_Remarks"), QStringLiteral("Mall Road"));
    m_ui.click("cmd_New");
    EXPECT_EQ(m_screen->mode(), RecordEntryScreen::Browse) << boxes.lastText().toStdString();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Remarks FROM Accounts WHERE AccountNo = 990001")).toString(),
              QStringLiteral("Mall Road"));

    m_ui.click("cmd_New");
    EXPECT_EQ(m_ui.box("txt_Code")->text(), QStringLiteral("990002"));
    m_ui.type(m_ui.box("txt_Title"), QStringLiteral("ALI TRADERS"));
    m_ui.click("cmd_New");
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Customer Name or Title Already Exists"));
}

// GoogleTest runs TEST_P bodies just for an instantiated suite, so a new fixture in the same style
// needs such a line too.
ORVEX_DB_TEST(CodeTitleScreenTest);

} // namespace
} // namespace orvex::test
