/*
 * Checks what the choosers of the sale invoice screen offer and hold as it moves between Browse,
 * Add and Edit. Rows are changed behind the screen's back, by SQL or over a second connection, or
 * the choosers are changed by key; the tests then compare the choosers with the rows and with the
 * stored voucher columns. An answer is given to the scripted message boxes before the key or click
 * that asks the question.
 */
#include "SaleInvoiceSession.h"

namespace orvex::test {
namespace {

// New refills the party and item choosers only when their rows have changed,
// and then offers what another workstation added, discontinued or renamed.
class SaleInvoiceChoosersTest : public SaleInvoiceSession {
protected:
    // Looks for the id kept as item data, not for the title, so a renamed row is still found and
    // two rows of one title are not mixed up.
    bool listed(const char* name, qint64 value)
    {
        ui::DataCombo* c = chooser(name);
        for (int i = 0; i < c->count(); ++i)
            if (c->itemData(i).toLongLong() == value)
                return true;
        return false;
    }

    // One round of New and Cancel that ends in Browse and saves nothing. A failed ASSERT here
    // leaves only this helper; the calling test runs on.
    void newAndCancel()
    {
        click("cmd_New");
        ASSERT_EQ(m_screen->mode(), Screen::Add);
        boxes.answer(true);
        click("cmd_Close");
        ASSERT_EQ(m_screen->mode(), Screen::Browse);
    }

    ScriptedMessages boxes;
};

TEST_P(SaleInvoiceChoosersTest, NewOffersTheItemsAndPartiesChangedOnAnotherWorkstation)
{
    open();
    // The first New may still fill the lists, so the models are noted only after it. The second
    // New then has nothing to fetch, and the same pointers show that the lists were not rebuilt.
    newAndCancel();
    const QAbstractItemModel* items = chooser("dbc_Item")->model();
    const QAbstractItemModel* parties = chooser("dbc_Account")->model();
    newAndCancel();
    EXPECT_EQ(chooser("dbc_Item")->model(), items) << "nothing changed: the lists are kept";
    EXPECT_EQ(chooser("dbc_Account")->model(), parties);

    // A connection of its own plays the other workstation, so the changes do not pass through the
    // one the screen uses.
    auto other = openSecondConnection();
    const qint64 tea = other->insertReturningId(
        QStringLiteral("INSERT INTO Items (ItemCode, BarCode, ItemName, SRate2, PRate2, SRate, PRate, InUnit, GroupID)"
                       " VALUES (11, '11', 'Tea', 30, 20, 30, 20, 1, ?)"),
        {m_group}, QStringLiteral("ItemID"));
    other->exec(QStringLiteral("INSERT INTO Accounts (AccountNo, AccountTitle, AccountNature, ParentAccount, AccountLevel)"
                               " VALUES (130004, 'Chand Mart', 'Detail', 130000, 3)"));
    click("cmd_New");
    EXPECT_TRUE(listed("dbc_Item", tea));
    EXPECT_TRUE(listed("dbc_Account", 130004));
    EXPECT_FALSE(chooser("dbc_Item")->hasChoice());
    // Beyond being listed, the new item must work in the entry line: its code 11 has to bring Tea
    // into the grid.
    keyLine(QStringLiteral("11"), QStringLiteral("2"));
    EXPECT_EQ(cell(1, 2), QStringLiteral("Tea"));
    boxes.answer(true);
    click("cmd_Close");

    other->exec(QStringLiteral("UPDATE Items SET Discontinue = 1 WHERE ItemID = ?"), {m_oil});
    other->exec(QStringLiteral("UPDATE Accounts SET AccountTitle = 'Chand Super Mart' WHERE AccountNo = 130004"));
    click("cmd_New");
    EXPECT_FALSE(listed("dbc_Item", m_oil)) << "a discontinued item is no longer offered";
    EXPECT_TRUE(listed("dbc_Item", m_soap));
    // The number is unchanged, so finding the party by it shows whether the title was read afresh.
    typeInto("txt_AccountNo", QStringLiteral("130004"));
    EXPECT_EQ(chooser("dbc_Account")->currentText(), QStringLiteral("Chand Super Mart"));
}

// Edit and Update, with nothing changed, keep the people and the transporter
// or category an invoice was stored with: none stays none, and one no longer
// in use stays and shows, though another salesman comes first by title.
TEST_P(SaleInvoiceChoosersTest, EditKeepsTheStoredPeopleAsTheyAre)
{
    constexpr qint64 Saleem = 240001;
    constexpr qint64 Amir = 240002;
    constexpr qint64 FastCargo = 250001;
    // Amir has the higher number but the earlier title, so a chooser that fell back to its first
    // row would show Amir and not Saleem.
    addNamedAccount(Amir, QStringLiteral("Amir"), 240000);
    const qint64 lab = addCategory(1, QStringLiteral("Lab"));
    // The fourth chooser differs by screen, yet both kinds are stored in TransID. Mind the flags:
    // an account is retired by Discontinue = 1, a category by Active = 1.
    const struct {
        const char* screen;
        const char* fourth;
        qint64 stored;        // TransID: the transporter or the category
        const char* retired;  // how that one is taken out of use
    } cases[] = {
        {"frm_SalesInvoice", "dbc_Trans", FastCargo, "UPDATE Accounts SET Discontinue = 1 WHERE AccountNo = ?"},
        {"frm_SalesInvoice3", "dbc_Cat", lab, "UPDATE Combos SET Active = 1 WHERE ComboID = ?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        // The round before retired Saleem, so all are put back in use; the invoice is stored while
        // its people are still valid and they are retired only afterwards.
        db().exec(QStringLiteral("UPDATE Accounts SET Discontinue = 0 WHERE AccountNo IN (?, ?)"), {Saleem, FastCargo});
        db().exec(QStringLiteral("UPDATE Combos SET Active = 0"));
        trade::DocumentValue d;
        d.header.date = today();
        d.header.party = 130002;
        d.header.bookedBy = Saleem;
        d.header.trans = c.stored;   // delivered by nobody
        d.lines = {tradeLine(trade::LineModel::Standard13, m_soap, QStringLiteral("7"), QStringLiteral("Soap"),
                             QStringLiteral("."), 1, 50)};
        const QString screen = QString::fromLatin1(c.screen);
        const qint64 id = storeThrough(screen, d, {});
        db().exec(QStringLiteral("UPDATE Accounts SET Discontinue = 1 WHERE AccountNo = ?"), {Saleem});
        db().exec(QString::fromLatin1(c.retired), {c.stored});

        // The round before ended with a new invoice open. The old screen goes first, and the next
        // one is opened after the retiring, so its choosers meet people already out of use.
        m_screen.reset();
        openScreen(screen, QStringLiteral("mnuSaleInvoice"));
        ASSERT_EQ(m_screen->shownId(), id);
        // Gives 0 when nothing is chosen, so that "none" can be compared like an id.
        const auto bound = [this](const char* name) {
            return chooser(name)->hasChoice() ? chooser(name)->boundValue().toLongLong() : 0;
        };
        // Run when shown, in edit and after the update, to tell at which step a stored value got
        // lost. The titles are checked too, as a chooser could hold the id and show no text.
        const auto expectStored = [&](const char* when) {
            EXPECT_EQ(bound("dbc_BookedBy"), Saleem) << when;
            EXPECT_EQ(chooser("dbc_BookedBy")->currentText(), QStringLiteral("Saleem")) << when;
            EXPECT_EQ(bound("dbc_DeliveredBy"), 0) << when;
            EXPECT_EQ(chooser("dbc_DeliveredBy")->currentText(), QString()) << when;
            EXPECT_EQ(bound(c.fourth), c.stored) << when;
        };
        expectStored("shown");
        boxes.answer(true);
        alt('e');
        ASSERT_EQ(m_screen->mode(), Screen::Edit) << boxes.lastText().toStdString();
        expectStored("in edit");
        alt('u');
        ASSERT_EQ(m_screen->mode(), Screen::Browse) << boxes.lastText().toStdString();
        EXPECT_EQ(column(id, "BookedByID").toLongLong(), Saleem);
        // Tested for NULL itself: toLongLong would give 0 for a NULL and for a stored 0 alike.
        EXPECT_TRUE(column(id, "DeliveredByID").isNull()) << column(id, "DeliveredByID").toString().toStdString();
        EXPECT_EQ(column(id, "TransID").toLongLong(), c.stored);
        expectStored("updated");

        // A new invoice is offered only the salesmen in use, the first one booked.
        alt('n');
        ASSERT_EQ(m_screen->mode(), Screen::Add);
        // With Saleem retired, Amir is the first by title still in use and becomes the default,
        // where the stored invoice above kept Saleem.
        EXPECT_EQ(bound("dbc_BookedBy"), Amir);
        EXPECT_FALSE(listed("dbc_BookedBy", Saleem));
    }
}

// A cancelled edit shows the invoice as stored, its party and people
// included, and the next Update keeps them.
TEST_P(SaleInvoiceChoosersTest, ACancelledEditShowsTheStoredPartyAndPeople)
{
    constexpr qint64 Saleem = 240001;
    addNamedAccount(240002, QStringLiteral("Amir"), 240000);
    addNamedAccount(130003, QStringLiteral("Bashir Store"), 130000);
    trade::DocumentValue d;
    d.header.date = today();
    d.header.party = 130002;
    d.header.bookedBy = Saleem;
    d.lines = {tradeLine(trade::LineModel::Standard13, m_soap, QStringLiteral("7"), QStringLiteral("Soap"),
                         QStringLiteral("."), 1, 50)};
    const qint64 id = storeThrough(QStringLiteral("frm_SalesInvoice"), d, {});
    open();
    ASSERT_EQ(m_screen->shownId(), id);
    // Used after the cancel and again after the next update, so both are held to the same stored
    // values: party 130002, booked by Saleem, delivered by nobody.
    const auto expectStored = [this](const char* when) {
        EXPECT_EQ(text("txt_AccountNo"), QStringLiteral("130002")) << when;
        EXPECT_EQ(chooser("dbc_Account")->boundValue().toLongLong(), 130002) << when;
        EXPECT_EQ(chooser("dbc_BookedBy")->boundValue().toLongLong(), Saleem) << when;
        EXPECT_FALSE(chooser("dbc_DeliveredBy")->hasChoice()) << when;
    };
    boxes.answer(true);
    alt('e');
    ASSERT_EQ(m_screen->mode(), Screen::Edit) << boxes.lastText().toStdString();
    // Party, booker and deliverer are all changed first. The ASSERTs that follow make sure of it;
    // without a real change the checks after the cancel would pass for nothing.
    typeInto("txt_AccountNo", QStringLiteral("130003"));
    key(Qt::Key_Return);
    ASSERT_EQ(chooser("dbc_Account")->boundValue().toLongLong(), 130003);
    focusOn("dbc_BookedBy");
    key(Qt::Key_Up);   // Amir, before Saleem
    focusOn("dbc_DeliveredBy");
    // From an empty chooser, Down picks a row; which one does not matter, only that there is now a
    // choice to be undone.
    key(Qt::Key_Down);
    ASSERT_NE(chooser("dbc_BookedBy")->boundValue().toLongLong(), Saleem);
    ASSERT_TRUE(chooser("dbc_DeliveredBy")->hasChoice());
    // Esc in another control only moves to the Add/Less box, so the focus is put on the button to
    // have the edit cancelled.
    focusOn("cmd_Close");
    boxes.answer(true);
    key(Qt::Key_Escape);
    // Lets the click set off by Esc take place before the mode is read.
    waitForButtonClick();
    ASSERT_EQ(m_screen->mode(), Screen::Browse) << boxes.lastText().toStdString();
    expectStored("cancelled");

    // Edit and Update with nothing touched write what the choosers hold, so a value left over from
    // the cancelled edit would show up in the voucher's columns.
    boxes.answer(true);
    alt('e');
    ASSERT_EQ(m_screen->mode(), Screen::Edit);
    alt('u');
    ASSERT_EQ(m_screen->mode(), Screen::Browse) << boxes.lastText().toStdString();
    EXPECT_EQ(column(id, "BankAccountID").toLongLong(), 130002);
    EXPECT_EQ(column(id, "BookedByID").toLongLong(), Saleem);
    EXPECT_TRUE(column(id, "DeliveredByID").isNull());
    expectStored("updated");
}

ORVEX_DB_TEST(SaleInvoiceChoosersTest);

} // namespace
} // namespace orvex::test
