/*
 * Fills a test database with regions, areas, customers, salesmen, items and five stored sale
 * invoices, so that tests can check which of them a region's filter picks. SetUp works from the
 * top down: the id of a region goes into its areas, an area's into its customers, and saveInvoice
 * comes last because it needs the parties, salesmen and items. Invoices are saved through
 * DocumentStore with the sale invoice screen's configuration, not by plain inserts, so the
 * configurations are registered first.
 */
#pragma once

#include "TradeFixture.h"

#include "sales/SaleInvoiceScreens.h"
#include "trade/DocumentStore.h"
#include "trade/ScreenConfig.h"
#include "trade/Totals.h"

#include <QDate>

#include <map>

namespace orvex::test {

// Sale invoices over two regions for the region-wise print:
//   North: area Mall (Ali Traders 130002) and area Canal (Bilal Stores 130003);
//   South: area Port (Chand & Sons 130004); West: no area with a customer.
//   SI-1 Ali, SI-2 Bilal, SI-3 Chand, SI-4 Ali: today; SI-5 Ali: three days ago.
// Soap (code 7) 2 x 50 taxed 16 % on every invoice; SI-2 and SI-4 also oil
// (code 8) 1 x 100. SI-2 is booked by the second salesman, the others by
// the first. Oil is in a group of its own.
class RegionPrintTest : public TradeTest {
protected:
    void SetUp() override
    {
        TradeTest::SetUp();
        // A skip in the base set-up ends only that function, so it is asked about here before a
        // row is written.
        if (IsSkipped())
            return;
        sales::registerSaleInvoiceConfigs();
        m_north = addRegion(1, QStringLiteral("North"));
        m_south = addRegion(2, QStringLiteral("South"));
        m_west = addRegion(3, QStringLiteral("West"));
        m_mall = addArea(QStringLiteral("Mall"), m_north);
        m_canal = addArea(QStringLiteral("Canal"), m_north);
        m_port = addArea(QStringLiteral("Port"), m_south);
        addCustomer(130002, QStringLiteral("Ali Traders"), m_mall);
        addCustomer(130003, QStringLiteral("Bilal Stores"), m_canal);
        addCustomer(130004, QStringLiteral("Chand & Sons"), m_port);
        addNamedAccount(240001, QStringLiteral("Saleem"), 240000);
        addNamedAccount(240002, QStringLiteral("Kamran"), 240000);
        m_soap = addItem(7, QStringLiteral("Soap"), 50);
        m_oil = addItem(8, QStringLiteral("Oil"), 100);
        m_oilGroup = db().insertReturningId(
            QStringLiteral("INSERT INTO Groups (GroupCode, GroupName, Type) VALUES (2, 'Oils', 1)"), {},
            QStringLiteral("GroupID"));
        db().exec(QStringLiteral("UPDATE Items SET GroupID = ? WHERE ItemID = ?"), {m_oilGroup, m_oil});

        // Soap comes to 100 + 16 = 116 and oil adds 100, so North's three invoices of today total
        // 116 + 216 + 216 = 548. Tests expect SI-1 to SI-5 in the order of these calls, though the
        // header number passed in is the same for all five.
        m_invoice[1] = saveInvoice(130002, today(), false);
        m_invoice[2] = saveInvoice(130003, today(), true, 240002);
        m_invoice[3] = saveInvoice(130004, today(), false);
        m_invoice[4] = saveInvoice(130002, today(), true);
        // Saved last but dated first: a list that covers both days shows SI-5 ahead of SI-1.
        m_invoice[5] = saveInvoice(130002, today().addDays(-3), false);
    }

    qint64 addRegion(int code, const QString& name)
    {
        return db().insertReturningId(QStringLiteral("INSERT INTO Region (RegionCode, RegionName) VALUES (?, ?)"),
                                      {code, name}, QStringLiteral("RegionID"));
    }
    // The region is given by the RegionID that addRegion returned, not by its code.
    qint64 addArea(const QString& name, qint64 region)
    {
        return db().insertReturningId(QStringLiteral("INSERT INTO Area (AreaName, RegionID) VALUES (?, ?)"),
                                      {name, region}, QStringLiteral("AreaID"));
    }
    void addCustomer(qint64 number, const QString& title, qint64 area)
    {
        addNamedAccount(number, title, 130000);
        // The account has to exist by now: the UPDATE would otherwise match no row and leave the
        // customer without an area, and so without a region.
        db().exec(QStringLiteral("UPDATE Accounts SET AreaID = ? WHERE AccountNo = ?"), {area, number});
    }

    qint64 saveInvoice(qint64 party, const QDate& date, bool withOil, qint64 bookedBy = 240001)
    {
        const trade::ScreenConfig& config = trade::screenConfig(QStringLiteral("frm_SalesInvoice"));
        trade::DocumentValue d;
        d.header.date = date;
        d.header.number = QStringLiteral("1");
        d.header.party = party;
        d.header.bookedBy = bookedBy;
        d.header.deliveredBy = bookedBy;
        d.header.remarks = QStringLiteral("SI.No. 1");
        trade::TradeLine soap;
        soap.itemId = m_soap;
        soap.title = QStringLiteral("Soap");
        soap.qty = 2;
        soap.rate = 50;
        soap.taxPercent = 16;
        // The line is computed before it is added to the document, as computeTotals below works
        // from the lines in d.
        trade::computeLine(config.entry.model, soap, 2);
        d.lines.push_back(soap);
        if (withOil) {
            trade::TradeLine oil;
            oil.itemId = m_oil;
            oil.title = QStringLiteral("Oil");
            oil.qty = 1;
            oil.rate = 100;
            trade::computeLine(config.entry.model, oil, 2);
            d.lines.push_back(oil);
        }
        // A copy, so that setting the decimals leaves the shared configuration as it is. Lines,
        // totals and save context all get 2.
        trade::TotalsRules rules = config.totals.rules;
        rules.decimals = 2;
        d.totals = trade::computeTotals(d.lines, {}, rules);
        const settings::AppSettings& s = settings::appSettings();
        trade::SaveContext context;
        context.accounts = trade::kindAccounts(config.docKind(), s);
        context.sessionId = s.gSessionID;
        context.workDate = s.gWorkDate;
        context.decimals = 2;
        trade::DocumentStore store(db(), config.storeConfig());
        return store.saveNew(d, context).id;
    }

    qint64 m_north = 0, m_south = 0, m_west = 0;
    qint64 m_mall = 0, m_canal = 0, m_port = 0;
    qint64 m_soap = 0, m_oil = 0, m_oilGroup = 0;
    // Holds voucher ids under 1 to 5; reading another number with [] would add an entry of 0
    // instead of failing.
    std::map<int, qint64> m_invoice;   // by running number
};

} // namespace orvex::test
