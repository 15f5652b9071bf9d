#pragma once

#include "ScriptedMessages.h"
#include "ScriptedSearchList.h"
#include "ShownReports.h"
#include "SignedInLogin.h"
#include "TradeSession.h"

#include "platform/report/ShowInViewer.h"
#include "sales/SaleInvoiceScreens.h"
#include "trade/TradePrinting.h"

#include <QComboBox>

namespace orvex::test {

// The walk-in sale invoices on a seeded counter: a customer, a salesman,
// two sales categories ("Lab" and "OPD"), soap (code 7, 50 a piece, cost 40)
// and oil (code 8, 100, cost 80), ten of each in stock. The helpers work a
// screen from the keyboard, as the counter clerk does.
class WalkInSession : public TradeSession {
protected:
    void SetUp() override
    {
        TradeTest::SetUp();
        if (IsSkipped())
            return;
        sales::registerSaleInvoiceConfigs();
        trade::registerTradePrinting();
        captureShownReports();
        signInAsAdministrator(db());
        addCustomerAndSalesman();
        m_lab = addCategory(1, QStringLiteral("Lab"));
        m_opd = addCategory(2, QStringLiteral("OPD"));
        addSoapAndOil(50);
        buy(m_soap, 10);
        buy(m_oil, 10);
    }

    void TearDown() override
    {
        m_screen.reset();
        report::setReportViewerOpener({});
        TradeTest::TearDown();
    }

    void open(const QString& name)
    {
        m_screen.reset();
        openScreen(name, QStringLiteral("mnuSaleInvoice"));
    }

    void chooseStyle(int style) { child<QComboBox>("cbo_PrintStyle")->setCurrentIndex(style); }
    qint64 voucherCount() { return vouchersNumbered("SI-"); }
    // Debits less credits of the document's lines.
    double imbalance(qint64 id)
    {
        double sum = 0;
        for (const Posted& line : postings(id))
            sum += line.amount;
        return sum;
    }

    // One line from the code box: code, Enter to the batch, Enter to the
    // quantity, the quantity, Enter to the bonus, Enter to the rate, Enter adds.
    void keyLine(const QString& code, const QString& qty)
    {
        focusOn("txt_ItemCode");
        typeHere(code);
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        ASSERT_EQ(focusedName(), QStringLiteral("txt_Qty"));
        typeHere(qty);
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        ASSERT_EQ(focusedName(), QStringLiteral("txt_Rate"));
        key(Qt::Key_Return);
    }

    // A whole invoice from New: the party by number, the reference number,
    // the names, the category from its list, the lines; then Save.
    void keySavedInvoice(const QString& refNo, const QString& name, const QString& father,
                         const std::vector<std::pair<QString, QString>>& lines)
    {
        ScriptedSearchList lists;
        click("cmd_New");
        ASSERT_EQ(m_screen->mode(), Screen::Add);
        typeInto("txt_AccountNo", QStringLiteral("130002"));
        typeInto("txt_BillNo", refNo);
        typeInto("txt_CustomerName", name);
        typeInto("txt_FatherName", father);
        for (const auto& [code, qty] : lines)
            keyLine(code, qty);
        click("cmd_New");
    }

    qint64 m_lab = 0;
    qint64 m_opd = 0;
};

} // namespace orvex::test
