/*
 * Tests the four party screens together with the table rules beneath them. Most tests drive a
 * CodeTitleScreen through ScreenDriver and then read Accounts and SessionBalances to see what was
 * stored. Others call insertRecord, updateRecord or deleteRecord directly with the table from
 * partyTable(), which reaches the rules without the screen's own checks in front. The cmd_New
 * button both starts a record and saves it, depending on the screen's mode, so a save is a second
 * click on it. Messages are caught by a ScriptedMessages object, which must exist, with its
 * answers queued, before the click that asks.
 */
#include "DbTest.h"
#include "ScriptedMessages.h"
#include "ScreenDriver.h"

#include "catalogue/CodeTitleRules.h"
#include "parties/PartyScreens.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DateEdit.h"
#include "settings/AppSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QPushButton>
#include <QTextDocument>
#include "ButtonClickWait.h"

#include <limits>

namespace orvex::test {
namespace {

using catalogue::CodeTitleScreen;
using parties::PartyKind;
using ui::RecordEntryScreen;

// What the tests expect of one kind of party. The type is compared letter for letter with the
// stored AccountType, so its spelling has to follow the stored text.
struct KindCase {
    PartyKind kind;
    const char* screen;
    qint64 parent;
    const char* type;
    qint64 firstNumber;   // a new database already holds the cash parties 130001 and 230001
};

// The first number is the next free one under the parent: 130001 is taken below 130000, so New
// offers 130002, while nothing is stored below 240000 and the first salesman gets 240001.
const KindCase kKinds[] = {
    {PartyKind::Customer, "frm_CustomerInfo", 130000, "ASSESTS", 130002},
    {PartyKind::Supplier, "frm_SupplierInfo", 230000, "LIABILITIES", 230002},
    {PartyKind::Salesman, "frm_SalemanInfo", 240000, "LIABILITIES", 240001},
    {PartyKind::Transporter, "frm_TransInfo", 250000, "LIABILITIES", 250001},
};

class PartyScreenTest : public DbTest {
protected:
    // The settings are read from the database, so they can be loaded only after it is set up;
    // session() depends on them.
    void SetUp() override
    {
        DbTest::SetUp();
        settings::loadAppSettings(db());
    }

    // The session the screens work in. Opening rows are kept per session, so the tests compare a
    // new row's SessionID with this.
    qint64 session() const { return settings::appSettings().gSessionID; }

    // Call it before open() when a test needs the customer or supplier screen to start on an area.
    // It returns the AreaID, the value stored with the party.
    qint64 area(const QString& name)
    {
        return db().insertReturningId(
            QStringLiteral("INSERT INTO Area (AreaCode, AreaName, RegionID, Discontinue) VALUES (?, ?, 1, 0)"),
            {++m_areaCode, name}, QStringLiteral("AreaID"));
    }

    // The old screen is destroyed before the new one is built, so the two never compete for the
    // focus. The driver must be given each new screen, as it works on the one it was last told of.
    // Key and focus checks need an active window, hence the wait. ASSERT_TRUE can be used here
    // only because the method returns void.
    void open(PartyKind kind)
    {
        m_screen.reset();
        m_screen = std::make_unique<CodeTitleScreen>(db(), parties::partyScreen(kind));
        m_ui.setScreen(m_screen.get());
        m_screen->show();
        m_screen->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_screen.get()));
    }

    // For the boxes of one line; the title, the Urdu title and the address are of several lines
    // and are reached through memo().
    QLineEdit* box(const char* name) const { return m_ui.box(name); }
    ui::MultiLineEdit* memo(const char* name) const { return m_ui.memo(name); }
    ui::DataCombo* areas() const { return m_ui.child<ui::DataCombo>("dbc_Area"); }

    // Expects the screen in Browse: the first click starts a record and the second saves it.
    // Nothing is checked here, so the caller looks at the messages or the mode.
    void add(const QString& title)
    {
        m_ui.click("cmd_New");
        m_ui.type(memo("txt_AccountTitle"), title);
        m_ui.click("cmd_New");
    }

    // Gives one row, or none once the account is deleted; the delete tests rely on recordCount()
    // for that.
    db::RecordSet account(qint64 number)
    {
        return db().query(QStringLiteral("SELECT * FROM Accounts WHERE AccountNo = ?"), {number});
    }
    // Counts over all sessions and not just the current one, so an account with a row in session
    // 99 as well as its own gives 2.
    qint64 openingRows(qint64 number)
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM SessionBalances WHERE AccountNo = ?"), {number})
            .toLongLong();
    }
    // Stores a voucher in the current session with a single debit line of 10 on the account. That
    // is all a test needs for the account to count as used; the vouchers are numbered SI-1, SI-2
    // and so on.
    void post(qint64 number)
    {
        const qint64 voucher = db().insertReturningId(
            QStringLiteral("INSERT INTO Voucher (VoucherDate, VoucherNo, SessionID) VALUES (?, ?, ?)"),
            {QDate(2026, 1, 5), QStringLiteral("SI-%1").arg(++m_voucherNo), session()}, QStringLiteral("VoucherID"));
        db().exec(QStringLiteral("INSERT INTO VoucherDetails (VoucherID, AccountNo, Amount, DrOrCr) VALUES (?, ?, 10, 'Dr')"),
                  {voucher, number});
    }

    int m_areaCode = 0;
    int m_voucherNo = 0;
    // The driver below is handed the plain pointer to this screen. Members are destroyed in
    // reverse order, so the driver goes before the screen it points to.
    std::unique_ptr<CodeTitleScreen> m_screen;
    ScreenDriver m_ui;
};

// Each kind adds a detail account under its parent with a zero opening row,
// edits it and deletes it with its opening rows.
TEST_P(PartyScreenTest, AddEditAndDeleteEachKind)
{
    // Stored before any screen is opened, since the customer and supplier screens must start on
    // it.
    const qint64 market = area(QStringLiteral("Market"));
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.screen);
        // Made anew for each kind, so the check for no messages speaks of that kind alone.
        ScriptedMessages boxes;
        open(c.kind);
        EXPECT_EQ(m_screen->objectName(), QString::fromLatin1(c.screen));
        const bool hasArea = parties::partyHasArea(c.kind);
        if (hasArea) {
            EXPECT_EQ(areas()->currentText(), QStringLiteral("Market"));
        }

        m_ui.click("cmd_New");
        EXPECT_EQ(box("txt_AccountNo")->text(), QString::number(c.firstNumber));
        m_ui.type(memo("txt_AccountTitle"), QStringLiteral("Akbar & Sons"));
        // The number boxes drop characters as they are typed: "0300.12x" becomes "0300.12" and
        // "042 7" becomes "0427". The address takes its blanks, and those at the ends are gone
        // from the stored row.
        m_ui.type(box("txt_CellNo"), QStringLiteral("0300.12x"));
        m_ui.type(box("txt_Phone"), QStringLiteral("042 7"));
        m_ui.type(memo("txt_Remarks"), QStringLiteral("  Mall Road "));
        if (c.kind == PartyKind::Salesman)
            m_ui.type(box("txt_ComPercent"), QStringLiteral("2.5"));
        // The licence number is not typed, so the "." stored later is the one a new customer
        // starts with.
        if (c.kind == PartyKind::Customer) {
            EXPECT_EQ(box("txt_LiscNo")->text(), QStringLiteral("."));
        }
        m_ui.click("cmd_New");
        EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
        EXPECT_EQ(m_screen->mode(), RecordEntryScreen::Browse);

        db::RecordSet row = account(c.firstNumber);
        ASSERT_EQ(row.recordCount(), 1);
        EXPECT_EQ(row.field(QStringLiteral("AccountTitle")).toString(), QStringLiteral("Akbar & Sons"));
        // Nothing was typed into the Urdu title; it is filled from the title.
        EXPECT_EQ(row.field(QStringLiteral("AccountTitleUrdu")).toString(), QStringLiteral("Akbar & Sons"));
        EXPECT_EQ(row.field(QStringLiteral("ParentAccount")).toLongLong(), c.parent);
        EXPECT_EQ(row.field(QStringLiteral("AccountLevel")).toInt(), 3);
        EXPECT_EQ(row.field(QStringLiteral("AccountNature")).toString(), QStringLiteral("Detail"));
        EXPECT_EQ(row.field(QStringLiteral("AccountType")).toString(), QString::fromLatin1(c.type));
        // Both flags are set on the new party, and yet the edit and the delete below go through:
        // they do not by themselves bar this screen from changing it.
        EXPECT_EQ(row.field(QStringLiteral("ReadOnly")).toInt(), 1);
        EXPECT_EQ(row.field(QStringLiteral("ThroughSystemOnly")).toInt(), 1);
        EXPECT_EQ(row.field(QStringLiteral("Discontinue")).toInt(), 0);
        EXPECT_EQ(row.field(QStringLiteral("CellNo")).toString(), QStringLiteral("0300.12")) << "letters refused";
        EXPECT_EQ(row.field(QStringLiteral("Phone")).toString(), QStringLiteral("0427")) << "blanks refused";
        EXPECT_EQ(row.field(QStringLiteral("Remarks")).toString(), QStringLiteral("Mall Road"));
        // A kind without an area stores NULL and not 0.
        if (hasArea)
            EXPECT_EQ(row.field(QStringLiteral("AreaID")).toLongLong(), market);
        else
            EXPECT_TRUE(row.field(QStringLiteral("AreaID")).isNull());
        if (c.kind == PartyKind::Customer) {
            EXPECT_EQ(row.field(QStringLiteral("LiscNo")).toString(), QStringLiteral("."));
            // Only the first ten characters, the date itself, are parsed, so a time after it in
            // the stored text does no harm.
            EXPECT_EQ(QDate::fromString(row.field(QStringLiteral("LiscDate")).toString().left(10), Qt::ISODate),
                      QDate::currentDate().addDays(365));
        } else {
            EXPECT_TRUE(row.field(QStringLiteral("LiscDate")).isNull());
        }
        EXPECT_DOUBLE_EQ(row.field(QStringLiteral("ComPercent")).toDouble(),
                         c.kind == PartyKind::Salesman ? 2.5 : 0.0);
        // The save writes exactly one opening row, for the current session, with all its amounts
        // at zero.
        const db::RecordSet opening = db().query(
            QStringLiteral("SELECT SessionID, OpeningBal, DrAmount, CrAmount FROM SessionBalances WHERE AccountNo = ?"),
            {c.firstNumber});
        ASSERT_EQ(opening.recordCount(), 1);
        EXPECT_EQ(opening.field(QStringLiteral("SessionID")).toLongLong(), session());
        EXPECT_DOUBLE_EQ(opening.field(QStringLiteral("OpeningBal")).toDouble(), 0.0);
        EXPECT_DOUBLE_EQ(opening.field(QStringLiteral("DrAmount")).toDouble(), 0.0);
        EXPECT_DOUBLE_EQ(opening.field(QStringLiteral("CrAmount")).toDouble(), 0.0);
        EXPECT_EQ(box("txt_AccountNo")->text(), QString::number(c.firstNumber)) << "the new account is shown";

        // Edit: the title and the flag change, the number and the parent stay.
        boxes.answer(true);
        // Edit asks before it starts, so the yes was queued ahead of the click.
        m_ui.click("cmd_Edit");
        ASSERT_EQ(m_screen->mode(), RecordEntryScreen::Edit);
        m_ui.type(memo("txt_AccountTitle"), QStringLiteral("Akbar Brothers"));
        m_ui.child<QCheckBox>("chk_Discontinoue")->setChecked(true);
        m_ui.click("cmd_New");
        EXPECT_EQ(m_screen->mode(), RecordEntryScreen::Browse) << boxes.lastText().toStdString();
        row = account(c.firstNumber);
        EXPECT_EQ(row.field(QStringLiteral("AccountTitle")).toString(), QStringLiteral("Akbar Brothers"));
        EXPECT_EQ(row.field(QStringLiteral("Discontinue")).toInt(), 1);
        EXPECT_EQ(row.field(QStringLiteral("ParentAccount")).toLongLong(), c.parent);
        EXPECT_EQ(openingRows(c.firstNumber), 1);
        // The new party has the highest number of its list and so stands in the last row. It is
        // still listed although it was just marked as discontinued.
        EXPECT_EQ(m_ui.grid()->textMatrix(m_ui.grid()->rows() - 1, 2), QStringLiteral("Akbar Brothers"));

        // Delete: the account and its opening rows go.
        boxes.answer(true);
        m_ui.click("cmd_Delete");
        EXPECT_EQ(account(c.firstNumber).recordCount(), 0) << boxes.lastText().toStdString();
        // Counted over all sessions, so no opening row is left behind without its account.
        EXPECT_EQ(openingRows(c.firstNumber), 0);
        // Closes the screen while the message catcher of this pass still exists.
        m_screen.reset();
    }
}

// No title is compared: two customers of the same title, in one area and
// in any letter case, are both saved, and a renamed party may take another's
// title.
TEST_P(PartyScreenTest, SameTitleSavedTwice)
{
    // With an area chosen the list shows its customers only, which the row count below relies on.
    area(QStringLiteral("Market"));
    ScriptedMessages boxes;
    open(PartyKind::Customer);
    add(QStringLiteral("Hamid Store"));
    // The blanks at the ends are cut and the letter case is kept, so this is stored as "hamid
    // STORE".
    add(QStringLiteral(" hamid STORE "));
    EXPECT_EQ(m_screen->mode(), RecordEntryScreen::Browse) << boxes.lastText().toStdString();
    add(QStringLiteral("Hamid Store"));
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(account(130002).field(QStringLiteral("AccountTitle")).toString(), QStringLiteral("Hamid Store"));
    EXPECT_EQ(account(130003).field(QStringLiteral("AccountTitle")).toString(), QStringLiteral("hamid STORE"));
    EXPECT_EQ(account(130004).field(QStringLiteral("AccountTitle")).toString(), QStringLiteral("Hamid Store"));
    // The heading and the three customers of Market; the cash customer 130001 is not among them.
    EXPECT_EQ(m_ui.grid()->rows(), 4);

    add(QStringLiteral("Rafiq Traders"));
    boxes.answer(true);
    // The party just added, 130005, is the one shown, so Edit works on it without a click in the
    // list.
    m_ui.click("cmd_Edit");
    m_ui.type(memo("txt_AccountTitle"), QStringLiteral("Hamid Store"));
    m_ui.click("cmd_New");
    EXPECT_EQ(m_screen->mode(), RecordEntryScreen::Browse) << boxes.lastText().toStdString();
    EXPECT_EQ(account(130005).field(QStringLiteral("AccountTitle")).toString(), QStringLiteral("Hamid Store"));
    // These are 130002, 130004 and the renamed 130005. SQL compares by letter case here, so "hamid
    // STORE" is not counted.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE AccountTitle = 'Hamid Store'")).toInt(), 3);
}

// A party with postings or an opening balance in any session is not deleted.
TEST_P(PartyScreenTest, DeleteGuards)
{
    ScriptedMessages boxes;
    open(PartyKind::Transporter);
    // The two get 250001 and 250002, each with a zero opening row in the current session.
    add(QStringLiteral("Speedy Goods"));
    add(QStringLiteral("Swift Cargo"));
    post(250001);
    // The balance of 500 is in another session while the current one stays at zero, so a check of
    // the current session alone would miss it.
    db().exec(QStringLiteral("INSERT INTO SessionBalances (SessionID, AccountNo, OpeningBal) VALUES (99, 250002, 500)"));
    // Starts the count afresh, so that the single box expected below is the one from Delete.
    boxes.clear();

    // The 1 is the column of the account number, in which the text is looked for; it is not a row.
    m_ui.clickGridRow(1, QStringLiteral("250001"));
    ASSERT_EQ(box("txt_AccountNo")->text(), QStringLiteral("250001"));
    m_ui.click("cmd_Delete");
    // A single box means the refusal comes at once, with no question asked before it.
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.lastText(), QStringLiteral("This Account No is Used in Accounts Vouchers..."));
    EXPECT_EQ(boxes.boxes().last().kind, ScriptedMessages::Kind::Critical);
    EXPECT_EQ(account(250001).recordCount(), 1);

    m_ui.clickGridRow(1, QStringLiteral("250002"));
    m_ui.click("cmd_Delete");
    // This account has no postings, so the first check lets it pass and the opening balance alone
    // stops it.
    EXPECT_EQ(boxes.lastText(),
              QStringLiteral("Information.....!  This Account No  (250002 - Swift Cargo)  Have Some Opening Balance. "
                             "So! Please First Delete its Opening Balance from Accounts Opening Balances Form and "
                             "Then Try Again Later..... "));
    EXPECT_EQ(account(250002).recordCount(), 1);
    // Its own zero row and the one in session 99 are both still there.
    EXPECT_EQ(openingRows(250002), 2);

    // Checked again inside the delete: a posting made after the screen's check.
    const catalogue::CodeTitleTable table = parties::partyTable(PartyKind::Transporter, 250000, session());
    // With the balance back at zero only the posting made next can stop the delete. The call goes
    // straight to deleteRecord, so the screen's check plays no part, and the account must keep
    // both opening rows after the exception.
    db().exec(QStringLiteral("UPDATE SessionBalances SET OpeningBal = 0 WHERE AccountNo = 250002"));
    post(250002);
    EXPECT_THROW(catalogue::deleteRecord(db(), table, 250002), std::exception);
    EXPECT_EQ(account(250002).recordCount(), 1);
    EXPECT_EQ(openingRows(250002), 2);
}

// The cash-sale customer and the cash-purchase party are kept by the system.
TEST_P(PartyScreenTest, FixedCashPartiesAreReadOnly)
{
    ScriptedMessages boxes;
    open(PartyKind::Customer);   // no area: every customer is listed
    m_ui.clickGridRow(1, QStringLiteral("130001"));
    ASSERT_EQ(box("txt_AccountNo")->text(), QStringLiteral("130001"));
    // Choosing the row is enough to turn both buttons off.
    EXPECT_FALSE(m_ui.button("cmd_Edit")->isEnabled());
    EXPECT_FALSE(m_ui.button("cmd_Delete")->isEnabled());

    // The rules refuse as well as the screen: called directly, the update and the delete both
    // throw for either cash party, and the row keeps its title.
    for (qint64 fixed : {qint64(130001), qint64(230001)}) {
        const qint64 parent = fixed == 130001 ? 130000 : 230000;
        const PartyKind kind = fixed == 130001 ? PartyKind::Customer : PartyKind::Supplier;
        const catalogue::CodeTitleTable table = parties::partyTable(kind, parent, session());
        catalogue::CodeTitleRecord record;
        // For an account the id and the code are the same number.
        record.id = fixed;
        record.code = fixed;
        record.name = QStringLiteral("Renamed");
        EXPECT_THROW(catalogue::updateRecord(db(), table, record), std::exception);
        EXPECT_THROW(catalogue::deleteRecord(db(), table, fixed), std::exception);
        EXPECT_EQ(account(fixed).recordCount(), 1);
        EXPECT_NE(account(fixed).field(QStringLiteral("AccountTitle")).toString(), QStringLiteral("Renamed"));
    }
}

// A licence date left empty stays empty when the customer is updated, and
// an update gives an account without any opening row a zero one.
TEST_P(PartyScreenTest, UpdateKeepsAnEmptyLicenceDateAndAddsAMissingOpeningRow)
{
    // These rows are written past the screen, to get states it would not leave: 130005 has no
    // licence date and no opening row at all, and 130006 has an opening row in session 99 only.
    db().exec(QStringLiteral("INSERT INTO Accounts (AccountNo, AccountTitle, AccountNature, ParentAccount, AccountLevel,"
                             " LiscNo, LiscDate) VALUES (130005, 'Old Customer', 'Detail', 130000, 3, 'L-7', NULL)"));
    db().exec(QStringLiteral("INSERT INTO Accounts (AccountNo, AccountTitle, AccountNature, ParentAccount, AccountLevel)"
                             " VALUES (130006, 'Earlier Customer', 'Detail', 130000, 3)"));
    db().exec(QStringLiteral("INSERT INTO SessionBalances (SessionID, AccountNo) VALUES (99, 130006)"));
    ScriptedMessages boxes;
    open(PartyKind::Customer);
    m_ui.clickGridRow(1, QStringLiteral("130005"));
    // The box must show no date; if it fell back to some day, the update would store that day.
    EXPECT_TRUE(m_ui.child<ui::DateEdit>("dtp_LiscDate")->isNull());
    boxes.answer(true);
    m_ui.click("cmd_Edit");
    // Only the phone changes, so the licence number and the empty date have to come through the
    // save untouched.
    m_ui.type(box("txt_Phone"), QStringLiteral("111"));
    m_ui.click("cmd_New");
    ASSERT_EQ(m_screen->mode(), RecordEntryScreen::Browse) << boxes.lastText().toStdString();
    const db::RecordSet row = account(130005);
    EXPECT_TRUE(row.field(QStringLiteral("LiscDate")).isNull());
    EXPECT_EQ(row.field(QStringLiteral("LiscNo")).toString(), QStringLiteral("L-7"));
    EXPECT_EQ(row.field(QStringLiteral("Phone")).toString(), QStringLiteral("111"));
    // There was no opening row before the update; the one added belongs to the current session.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT SessionID FROM SessionBalances WHERE AccountNo = 130005")).toLongLong(),
              session());

    m_ui.clickGridRow(1, QStringLiteral("130006"));
    boxes.answer(true);
    // Saved with nothing changed: the update itself is what looks for an opening row.
    m_ui.click("cmd_Edit");
    m_ui.click("cmd_New");
    EXPECT_EQ(openingRows(130006), 1) << "a row in an earlier session is enough";
}

// The number offered at New is taken again inside the save: two
// workstations adding at the same time store two accounts.
TEST_P(PartyScreenTest, AccountNumberTakenInsideTheSave)
{
    ScriptedMessages boxes;
    open(PartyKind::Salesman);
    m_ui.click("cmd_New");
    EXPECT_EQ(box("txt_AccountNo")->text(), QStringLiteral("240001"));

    // Plays the second workstation, working on the same database while the first screen still
    // shows 240001 as its number.
    auto other = openSecondConnection();
    catalogue::CodeTitleRecord record;
    record.code = 240001;
    record.name = QStringLiteral("Bashir");
    // The record returned carries the number really stored, which may differ from the one asked
    // for.
    const auto saved =
        catalogue::insertRecord(*other, parties::partyTable(PartyKind::Salesman, 240000, session()), record);
    EXPECT_EQ(saved.id, 240001);
    // The other workstation is finished before the screen saves, so 240001 is already taken by
    // then.
    other.reset();

    m_ui.type(memo("txt_AccountTitle"), QStringLiteral("Nadeem"));
    m_ui.click("cmd_New");
    // The save succeeds without a word about the number: Nadeem moves to 240002, Bashir keeps
    // 240001, and the box shows the new number.
    EXPECT_EQ(m_screen->mode(), RecordEntryScreen::Browse) << boxes.lastText().toStdString();
    EXPECT_EQ(account(240002).field(QStringLiteral("AccountTitle")).toString(), QStringLiteral("Nadeem"));
    EXPECT_EQ(account(240001).field(QStringLiteral("AccountTitle")).toString(), QStringLiteral("Bashir"));
    EXPECT_EQ(openingRows(240002), 1);
    EXPECT_EQ(box("txt_AccountNo")->text(), QStringLiteral("240002"));
    EXPECT_DOUBLE_EQ(account(240002).field(QStringLiteral("ComPercent")).toDouble(), 0.0) << "an empty box gives 0";
}

// The name and the address are boxes of several lines. The address keeps
// the line breaks put in with Ctrl+Enter; the name wraps but stays one line
// of text. Enter moves on from both and puts nothing in.
TEST_P(PartyScreenTest, AddressKeepsItsLinesAndTheNameStaysOnOne)
{
    ScriptedMessages boxes;
    open(PartyKind::Transporter);
    m_ui.click("cmd_New");
    ui::MultiLineEdit* title = memo("txt_AccountTitle");
    ui::MultiLineEdit* address = memo("txt_Remarks");

    // The driver sends the line break as Ctrl+Enter, which the name box ignores, so the two words
    // run together.
    m_ui.type(title, QStringLiteral("Malik\nCarriers"));
    EXPECT_EQ(title->text(), QStringLiteral("MalikCarriers")) << "Ctrl+Enter puts no break in a name";
    title->selectAll();
    // Pasted text comes in another way than keys do. The pair \r\n has to become one blank, not
    // two and not none.
    QApplication::clipboard()->setText(QStringLiteral("Malik\r\nCarriers"));
    title->paste();
    EXPECT_EQ(title->text(), QStringLiteral("Malik Carriers")) << "a pasted break becomes a blank";
    // Plain Enter is sent, without Ctrl, so it moves the focus and leaves the text as it was.
    QTest::keyClick(title, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), memo("txt_AccountTitleUrdu")) << "Enter moves on";
    EXPECT_EQ(title->text(), QStringLiteral("Malik Carriers"));

    m_ui.type(address, QStringLiteral("Shop 4, Main Bazaar\nLahore"));
    QTest::keyClick(address, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), m_ui.button("cmd_New")) << "Enter leads from the address to the button";
    EXPECT_EQ(address->text(), QStringLiteral("Shop 4, Main Bazaar\nLahore"));
    m_ui.click("cmd_New");
    ASSERT_EQ(m_screen->mode(), RecordEntryScreen::Browse) << boxes.lastText().toStdString();

    const db::RecordSet row = account(250001);
    EXPECT_EQ(row.field(QStringLiteral("AccountTitle")).toString(), QStringLiteral("Malik Carriers"));
    EXPECT_EQ(row.field(QStringLiteral("Remarks")).toString(), QStringLiteral("Shop 4, Main Bazaar\nLahore"));

    // Shown again from the row, on a screen opened afresh.
    open(PartyKind::Transporter);
    EXPECT_EQ(memo("txt_Remarks")->text(), QStringLiteral("Shop 4, Main Bazaar\nLahore"));
    // A block is a line ended by a real break, not by wrapping, so 2 shows that the break itself
    // came back from the row.
    EXPECT_EQ(memo("txt_Remarks")->document()->blockCount(), 2);
}

// A party's texts are held to their columns on both databases: the rules
// refuse them (the screen names the box by its caption) and nothing is written.
TEST_P(PartyScreenTest, TextsTheColumnsCannotHoldAreRefused)
{
    // The cases go straight to insertRecord, so no box can shorten or filter a text before the
    // rules see it.
    const catalogue::CodeTitleTable table = parties::partyTable(PartyKind::Customer, 130000, session());
    struct Case {
        QString name;
        QVariantMap extras;
        QString column;   // empty: written
    };
    // Each refused case breaks the limit of one column: 151 characters for the title, 26 for the
    // cell number, 11 for the licence number. The 150 Arabic letters are written although they
    // take 300 bytes in UTF-8, so the limit counts characters and not bytes. The phone ends in
    // half of a surrogate pair, which no text can hold by itself.
    const Case cases[] = {
        {QString(151, QLatin1Char('n')), {}, QStringLiteral("AccountTitle")},
        {QString(150, QChar(0x0627)), {}, {}},
        {QStringLiteral("Ali"), {{QStringLiteral("CellNo"), QString(26, QLatin1Char('3'))}}, QStringLiteral("CellNo")},
        {QStringLiteral("Bilal"), {{QStringLiteral("LiscNo"), QString(11, QLatin1Char('L'))}}, QStringLiteral("LiscNo")},
        {QStringLiteral("Dawood"), {{QStringLiteral("Remarks"), QString(151, QLatin1Char('a'))}},
         QStringLiteral("Remarks")},
        {QStringLiteral("Ejaz"), {{QStringLiteral("Phone"), QStringLiteral("1") + QChar(0xD800)}},
         QStringLiteral("Phone")},
    };
    const auto accounts = [&] { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Accounts")).toLongLong(); };
    for (const Case& c : cases) {
        // The next code is asked for in each pass, because the case that is written uses one up.
        // The id stays 0, as the row does not exist yet.
        catalogue::CodeTitleRecord record{0, catalogue::nextCode(db(), table), c.name, {}, false, c.extras};
        const qint64 before = accounts();
        const auto saved = catalogue::insertRecord(db(), table, record);
        // The refusal is set only when a text was refused, so it is tested before its column is
        // read.
        EXPECT_EQ(saved.textRefusal ? saved.textRefusal->column : QString(), c.column);
        EXPECT_EQ(saved.problem, c.column.isEmpty() ? catalogue::CodeTitleProblem::None
                                                    : catalogue::CodeTitleProblem::TextRefused);
        EXPECT_EQ(accounts() - before, c.column.isEmpty() ? 1 : 0) << c.column.toStdString();
    }

    ScriptedMessages boxes;
    open(PartyKind::Customer);
    m_ui.click("cmd_New");
    m_ui.type(memo("txt_AccountTitle"), QStringLiteral("Farooq"));
    // Set directly, since keys would not bring half a surrogate pair into the box.
    memo("txt_Remarks")->setText(QStringLiteral("Shop ") + QChar(0xDC00));
    const qint64 before = accounts();
    m_ui.click("cmd_New");
    // The message speaks of "Address", the caption, and not of the column Remarks. The screen
    // stays in Add, so the user can correct the text.
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Address holds a character that cannot be stored (a NUL or a broken "
                                               "Unicode character). Please type it again."));
    EXPECT_EQ(m_screen->mode(), RecordEntryScreen::Add);
    EXPECT_EQ(accounts(), before);
}

// A salesman's commission is a figure: the rules refuse one no column holds,
// by its caption, the same on both databases, on insert and on update.
TEST_P(PartyScreenTest, ACommissionTheColumnCannotHoldIsRefusedByName)
{
    // Goes straight to the rules, as typing could not produce values such as NaN or infinity.
    const catalogue::CodeTitleTable table = parties::partyTable(PartyKind::Salesman, 240000, session());
    const QString notANumber = QStringLiteral("Commission % is not a number that can be stored.");
    const QString tooLarge = QStringLiteral("Commission % is too large: a figure must be below 1,000,000,000,000.");
    struct Case {
        double percent;
        QString refusal;   // empty: written
    };
    // The figure 1e12 is exactly the limit named in the message and is already refused, since a
    // figure must lie below it. The one valid case, 2.5, gives the row for the update further
    // down.
    const Case cases[] = {
        {std::numeric_limits<double>::quiet_NaN(), notANumber},
        {std::numeric_limits<double>::infinity(), notANumber},
        {-std::numeric_limits<double>::infinity(), notANumber},
        {1e12, tooLarge},
        {2.5, {}},
    };
    const auto accounts = [&] { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Accounts")).toLongLong(); };
    qint64 written = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        const QVariantMap extras{{QStringLiteral("ComPercent"), c.percent}};
        catalogue::CodeTitleRecord record{0, catalogue::nextCode(db(), table), QStringLiteral("Saleem"), {}, false, extras};
        const qint64 before = accounts();
        const auto saved = catalogue::insertRecord(db(), table, record);
        // A refused figure is reported in the same place as a refused text: the column is
        // ComPercent, while the message uses the caption.
        EXPECT_EQ(saved.textRefusal ? saved.textRefusal->text : QString(), c.refusal);
        EXPECT_EQ(saved.textRefusal ? saved.textRefusal->column : QString(),
                  c.refusal.isEmpty() ? QString() : QStringLiteral("ComPercent"));
        EXPECT_EQ(accounts() - before, c.refusal.isEmpty() ? 1 : 0);
        if (c.refusal.isEmpty())
            written = saved.id;
    }
    // Stops here if no case was written, as the update needs an existing account.
    ASSERT_NE(written, 0);
    // The same NaN on an existing row: the update is refused like the insert, and the stored 2.5
    // stays.
    catalogue::CodeTitleRecord update{written, written, QStringLiteral("Saleem"), {}, false,
                                      {{QStringLiteral("ComPercent"), std::numeric_limits<double>::quiet_NaN()}}};
    const auto saved = catalogue::updateRecord(db(), table, update);
    EXPECT_EQ(saved.problem, catalogue::CodeTitleProblem::TextRefused);
    EXPECT_EQ(saved.textRefusal ? saved.textRefusal->text : QString(), notANumber);
    EXPECT_DOUBLE_EQ(account(written).field(QStringLiteral("ComPercent")).toDouble(), 2.5);
}

// Saved from the keyboard, each kind's screen leaves the focus on New, so
// that the next key reaches the screen: Esc then closes it.
TEST_P(PartyScreenTest, AfterAKeyboardSaveTheFocusIsOnAControlAndEscCloses)
{
    area(QStringLiteral("Market"));
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.screen);
        ScriptedMessages boxes;
        open(c.kind);
        QTest::keyClick(m_screen.get(), Qt::Key_N, Qt::AltModifier);
        // The click set off by a shortcut may come after keyClick returns, so the mode is read
        // only after this wait.
        waitForButtonClick();
        ASSERT_EQ(m_screen->mode(), RecordEntryScreen::Add);
        m_ui.type(memo("txt_AccountTitle"), QStringLiteral("Akbar"));
        // Sent to the widget with the focus, the title box, as a user would save straight after
        // typing.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
        waitForButtonClick();
        ASSERT_EQ(m_screen->mode(), RecordEntryScreen::Browse) << boxes.lastText().toStdString();
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        // The save changes which controls are enabled, and that can leave the focus on none of
        // them or outside the screen; the next key would then be lost.
        EXPECT_TRUE(m_screen->isAncestorOf(focused)) << focused->objectName().toStdString();
        EXPECT_TRUE(focused->isEnabled()) << focused->objectName().toStdString();
        EXPECT_EQ(focused, m_ui.button("cmd_New")) << focused->objectName().toStdString();
        // Sent to the focused button and not to the screen, so that the key has to find its way to
        // the screen as a real one would.
        QTest::keyClick(focused, Qt::Key_Escape);
        QTest::qWait(50);
        EXPECT_FALSE(m_screen->isVisible()) << "Esc closes the screen";
    }
}

ORVEX_DB_TEST(PartyScreenTest);

} // namespace
} // namespace orvex::test
