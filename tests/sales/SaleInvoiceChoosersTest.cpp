#include "SaleInvoiceSession.h"

namespace orvex::test {
namespace {

// New refills the party and item choosers only when their rows have changed,
// and then offers what another workstation added, discontinued or renamed.
class SaleInvoiceChoosersTest : public SaleInvoiceSession {
protected:
    bool listed(const char* name, qint64 value)
    {
        ui::DataCombo* c = chooser(name);
        for (int i = 0; i < c->count(); ++i)
            if (c->itemData(i).toLongLong() == value)
                return true;
        return false;
    }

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
    newAndCancel();
    const QAbstractItemModel* items = chooser("dbc_Item")->model();
    const QAbstractItemModel* parties = chooser("dbc_Account")->model();
    newAndCancel();
    EXPECT_EQ(chooser("dbc_Item")->model(), items) << "nothing changed: the lists are kept";
    EXPECT_EQ(chooser("dbc_Account")->model(), parties);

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
    keyLine(QStringLiteral("11"), QStringLiteral("2"));
    EXPECT_EQ(cell(1, 2), QStringLiteral("Tea"));
    boxes.answer(true);
    click("cmd_Close");

    other->exec(QStringLiteral("UPDATE Items SET Discontinue = 1 WHERE ItemID = ?"), {m_oil});
    other->exec(QStringLiteral("UPDATE Accounts SET AccountTitle = 'Chand Super Mart' WHERE AccountNo = 130004"));
    click("cmd_New");
    EXPECT_FALSE(listed("dbc_Item", m_oil)) << "a discontinued item is no longer offered";
    EXPECT_TRUE(listed("dbc_Item", m_soap));
    typeInto("txt_AccountNo", QStringLiteral("130004"));
    EXPECT_EQ(chooser("dbc_Account")->currentText(), QStringLiteral("Chand Super Mart"));
}

ORVEX_DB_TEST(SaleInvoiceChoosersTest);

} // namespace
} // namespace orvex::test
