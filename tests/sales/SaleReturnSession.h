#pragma once

#include "ScriptedMessages.h"
#include "ScriptedSearchList.h"
#include "ShownReports.h"
#include "SignedInLogin.h"
#include "TradeSession.h"

#include "accounts/Balances.h"
#include "catalogue/ItemQueries.h"
#include "platform/report/ShowInViewer.h"
#include "sales/SaleInvoiceScreens.h"
#include "sales/SaleReturnScreens.h"
#include "trade/TradePrinting.h"

#include <QComboBox>

#include <cmath>

namespace orvex::test {

// A shop taking goods back: a customer, Ali Traders (130002), a salesman,
// Saleem, a transporter, Fast Cargo, two sales categories ("Lab", "OPD"),
// soap (code 7, 50 a piece, cost 40) and oil (code 8, 100, cost 80), ten of
// each in stock. The helpers work a return screen from the keyboard, as the
// counter clerk does, and store sale invoices to return goods from.
class SaleReturnSession : public TradeSession {
protected:
    static constexpr qint64 Customer = 130002;
    static constexpr qint64 Salesman = 240001;
    static constexpr qint64 Transporter = 250001;

    void SetUp() override
    {
        TradeTest::SetUp();
        if (IsSkipped())
            return;
        sales::registerSaleInvoiceConfigs();
        sales::registerSaleReturnConfigs();
        trade::registerTradePrinting();
        captureShownReports();
        signInAsAdministrator(db());
        addCustomerAndSalesman();
        addTransporter();
        m_lab = addCategory(1, QStringLiteral("Lab"));
        m_opd = addCategory(2, QStringLiteral("OPD"));
        addSoapAndOil(50);
        buy(m_soap, 10);
        buy(m_oil, 10);
        setting([](settings::AppSettings& s) {
            s.gDecimal = 2;
            s.gShowParty = 0;
        });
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
        openScreen(name);
    }

    qint64 bound(const char* name) const
    {
        ui::DataCombo* c = chooser(name);
        return c->hasChoice() ? c->boundValue().toLongLong() : 0;
    }
    void chooseStyle(int style) { child<QComboBox>("cbo_PrintStyle")->setCurrentIndex(style); }

    qint64 returnCount() { return vouchersNumbered("SR-"); }
    // Credits less debits of the document's lines, in ten-thousandths.
    qint64 imbalanceOf(qint64 id)
    {
        double sum = 0;
        for (const Posted& line : postings(id))
            sum += line.amount;
        return std::llround(sum * 10000);
    }
    // The item's stock over the session, as the screens read it.
    double stock(qint64 item)
    {
        const settings::AppSettings& s = settings::appSettings();
        return catalogue::stockBalance(db(), catalogue::stockSettingsOf(s), s.gSessionID, item, s.gWorkDate, true);
    }
    double balance(qint64 party)
    {
        const settings::AppSettings& s = settings::appSettings();
        return accounts::accountBalance(db(), party, s.gWorkDate, s.gSessionID, true, 0).value_or(0);
    }

    // Cell editor: to the quantity cell of the grid row (from 1) by the
    // keyboard, a digit opens the editor there, the quantity over it, Enter.
    void keyGridQty(int row, const QString& qty)
    {
        ASSERT_TRUE(tabTo(QStringLiteral("Grid")));
        for (int i = 0; i < 8 && grid()->currentColumn() != 4; ++i)
            key(grid()->currentColumn() < 4 ? Qt::Key_Right : Qt::Key_Left);
        for (int i = 0; i < 8 && grid()->currentRow() != row - 1; ++i)
            key(grid()->currentRow() < row - 1 ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_EQ(grid()->currentRow(), row - 1);
        key(Qt::Key_1);
        ASSERT_EQ(focusedName(), QStringLiteral("txt_Grid"));
        retype(qty);
        key(Qt::Key_Return);
    }

    // One line from the code box: code, Enter to the batch, Enter to the
    // quantity, the quantity, Enter to the bonus, Enter to the rate, Enter adds.
    void keyLine(const QString& code, const QString& qty)
    {
        ASSERT_TRUE(tabTo(QStringLiteral("txt_ItemCode")));
        typeHere(code);
        key(Qt::Key_Return);
        ASSERT_EQ(focusedName(), QStringLiteral("txt_BatchNo"));
        key(Qt::Key_Return);
        ASSERT_EQ(focusedName(), QStringLiteral("txt_Qty"));
        retype(qty);
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        ASSERT_EQ(focusedName(), QStringLiteral("txt_Rate"));
        key(Qt::Key_Return);
    }

    trade::TradeLine line(qint64 item, double qty, double rate, double tax = 0, double disc = 0) const
    {
        return tradeLine(trade::LineModel::Standard13, item,
                         item == m_soap ? QStringLiteral("7") : QStringLiteral("8"),
                         item == m_soap ? QStringLiteral("Soap") : QStringLiteral("Oil"), QStringLiteral("."), qty,
                         rate, tax, disc);
    }

    // A document saved straight through the store of the screen's configuration.
    qint64 storeDocument(const QString& screen, trade::DocumentHeaderValue header, std::vector<trade::TradeLine> lines,
                         trade::TypedTotals typed = {})
    {
        trade::DocumentValue d;
        if (!header.date.isValid())
            header.date = today();
        d.header = std::move(header);
        d.lines = std::move(lines);
        typed.cashParty = d.header.party == trade::screenConfig(screen).docKind().cashParty;
        return storeThrough(screen, std::move(d), typed);
    }

    // The standard sale invoice of these tests to Ali Traders, booked and
    // delivered by Saleem, sent by Fast Cargo on bilty B7.
    trade::DocumentHeaderValue saleHeader() const
    {
        trade::DocumentHeaderValue h;
        h.party = Customer;
        h.bookedBy = Salesman;
        h.deliveredBy = Salesman;
        h.trans = Transporter;
        h.billNo = QStringLiteral("B7");
        return h;
    }

    qint64 m_lab = 0;
    qint64 m_opd = 0;
};

} // namespace orvex::test
