#pragma once

#include "ScriptedMessages.h"
#include "ScriptedSearchList.h"
#include "SignedInLogin.h"
#include "TradeSession.h"

#include "sales/SaleInvoiceScreens.h"

namespace orvex::test {

// The standard sale invoice on a seeded shop: a customer, a salesman, a
// transporter, soap (code 7, 50 a piece) and oil (code 8, 100), ten of each
// in stock. The helpers work the screen from the keyboard, as a counter
// clerk does.
class SaleInvoiceSession : public TradeSession {
protected:
    void SetUp() override
    {
        TradeTest::SetUp();
        if (IsSkipped())
            return;
        sales::registerSaleInvoiceConfigs();
        signInAsAdministrator(db());
        addCustomerAndSalesman();
        addTransporter();
        addSoapAndOil(50);
        buy(m_soap, 10);
        buy(m_oil, 10);
    }

    void open() { openScreen(QStringLiteral("frm_SalesInvoice"), QStringLiteral("mnuSaleInvoice")); }

    qint64 voucherCount() { return vouchersNumbered("SI-"); }

    // One line from the code box: code, Enter to the batch, Enter to the
    // quantity, the quantity, then Enter in the rate adds it.
    void keyLine(const QString& code, const QString& qty)
    {
        focusOn("txt_ItemCode");
        typeHere(code);
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        ASSERT_EQ(focusedName(), QStringLiteral("txt_Qty"));
        box("txt_Qty")->selectAll();
        typeHere(qty);
        focusOn("txt_Rate");
        key(Qt::Key_Return);
    }

    // A whole invoice: New, the party by number, the lines (code, quantity),
    // Save. The clerk's first salesman stays booked.
    void keySavedInvoice(const QString& party, const std::vector<std::pair<QString, QString>>& lines)
    {
        click("cmd_New");
        ASSERT_EQ(m_screen->mode(), Screen::Add);
        typeInto("txt_AccountNo", party);
        for (const auto& [code, qty] : lines)
            keyLine(code, qty);
        click("cmd_New");
    }

    // Keys the standard invoice of these tests from New to the totals.
    void keyInvoice(ScriptedSearchList& lists)
    {
        ASSERT_EQ(focusedName(), QStringLiteral("cmd_New"));
        key(Qt::Key_Return);
        ASSERT_EQ(m_screen->mode(), Screen::Add);
        ASSERT_EQ(focusedName(), QStringLiteral("txt_AccountNo"));
        typeHere(QStringLiteral("130002"));
        key(Qt::Key_Return);
        EXPECT_EQ(focusedName(), QStringLiteral("dbc_BookedBy"));
        EXPECT_EQ(chooser("dbc_Account")->boundValue().toLongLong(), 130002);
        EXPECT_EQ(label("lbl_Balance"), QStringLiteral("0"));
        key(Qt::Key_Return);   // the first salesman stays booked
        EXPECT_EQ(focusedName(), QStringLiteral("dbc_DeliveredBy"));
        key(Qt::Key_Return);
        EXPECT_EQ(focusedName(), QStringLiteral("txt_BillNo"));
        typeHere(QStringLiteral("B7"));
        key(Qt::Key_Return);
        EXPECT_EQ(focusedName(), QStringLiteral("dbc_Trans"));
        lists.pick(QStringLiteral("AccountNo"), 250001);
        key(Qt::Key_F1);
        EXPECT_EQ(chooser("dbc_Trans")->boundValue().toLongLong(), 250001);
        key(Qt::Key_Return);
        ASSERT_EQ(focusedName(), QStringLiteral("txt_ItemCode"));

        // Soap by its code: batch, quantity, bonus, the preset rate; Enter in the rate adds.
        typeHere(QStringLiteral("7"));
        key(Qt::Key_Return);
        EXPECT_EQ(focusedName(), QStringLiteral("txt_BatchNo"));
        key(Qt::Key_Return);
        EXPECT_EQ(focusedName(), QStringLiteral("txt_Qty"));
        typeHere(QStringLiteral("2"));
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        EXPECT_EQ(focusedName(), QStringLiteral("txt_Rate"));
        EXPECT_EQ(text("txt_Rate"), QStringLiteral("50"));
        key(Qt::Key_Return);
        ASSERT_EQ(grid()->rows(), 2);
        EXPECT_EQ(grid()->textMatrix(1, 12), QStringLiteral("100"));
        EXPECT_EQ(focusedName(), QStringLiteral("txt_ItemCode"));

        // Oil from the code list, with tax and discount percentages.
        lists.pick(QStringLiteral("Code"), 8);
        key(Qt::Key_F1);
        EXPECT_EQ(focusedName(), QStringLiteral("txt_BatchNo"));
        key(Qt::Key_Return);
        typeHere(QStringLiteral("3"));
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        key(Qt::Key_Tab);
        EXPECT_EQ(focusedName(), QStringLiteral("txt_STaxPercent"));
        typeHere(QStringLiteral("10"));
        key(Qt::Key_Tab);
        EXPECT_EQ(focusedName(), QStringLiteral("txt_DiscPercent"));
        typeHere(QStringLiteral("5"));
        EXPECT_EQ(text("txt_LineTotal"), QStringLiteral("315"));
        key(Qt::Key_Return);
        ASSERT_EQ(grid()->rows(), 3);

        // The invoice discount by its access key, then the cash.
        alt('i');
        EXPECT_EQ(focusedName(), QStringLiteral("txt_InvDiscAmount"));
        typeHere(QStringLiteral("15"));
        // Past the item discount and the net amount, read-only stops.
        key(Qt::Key_Tab);
        EXPECT_EQ(focusedName(), QStringLiteral("txt_ItemDiscount"));
        key(Qt::Key_Tab);
        EXPECT_EQ(focusedName(), QStringLiteral("txt_NetAmount"));
        key(Qt::Key_Tab);
        EXPECT_EQ(focusedName(), QStringLiteral("txt_CashPaid"));
        typeHere(QStringLiteral("100"));
        EXPECT_EQ(text("txt_TotalAmount"), QStringLiteral("400"));
        EXPECT_EQ(text("txt_STaxAmount"), QStringLiteral("30"));
        EXPECT_EQ(text("txt_GrossAmount"), QStringLiteral("430"));
        EXPECT_EQ(text("txt_ItemDiscount"), QStringLiteral("15"));
        EXPECT_EQ(text("txt_NetAmount"), QStringLiteral("400"));
    }

};

} // namespace orvex::test
