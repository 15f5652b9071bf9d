/*
 * Seeds a small trading database and builds the input that store tests save. A test picks a screen
 * with screenSetup, makes lines with line(), and wraps them in document(), which computes the
 * totals; context() supplies the accounts and session for the save. One ScreenSetup should serve
 * all these steps, because its line model decides which fields are filled and its rules decide the
 * sums. SetUp fills the ids and settings that the other helpers read, so a derived fixture has to
 * run it first.
 */
#pragma once

#include "DbTest.h"

#include "settings/AppSettings.h"
#include "trade/DocumentStore.h"
#include "trade/LineModels.h"
#include "trade/Totals.h"

#include <QDate>
#include <QString>

#include <cmath>

namespace orvex::test {

// The screens' store configurations the store tests save through, with the
// totals rules of the same screens.
struct ScreenSetup {
    // Only the pointer is kept, so the string passed to screenSetup has to outlive the setup; a
    // literal does.
    const char* name;
    trade::StoreConfig store;
    trade::TotalsRules totals;
};

// Compares the short name with each known screen and fills in that screen's choices. Pairs such as
// SI and SR share a branch, with inner conditions choosing the kind. A name that matches no branch
// comes back without a kind set here, and document() dereferences the kind.
inline ScreenSetup screenSetup(const char* name)
{
    using namespace trade;
    const QString n = QString::fromLatin1(name);
    ScreenSetup s{name, {}, {}};
    StoreConfig& c = s.store;
    TotalsRules& t = s.totals;
    // Lasts only for a name that matches no branch: each branch assigns a whole new value to t,
    // which replaces this too, so its list has to be complete.
    t.decimals = 2;
    c.columns = HeaderColumns{};
    if (n == u"SI" || n == u"SR") {
        c.kind = &docKind(n == u"SI" ? DocKindId::SaleInvoice : DocKindId::SaleReturn);
        c.entryModel = EntryModel::SaleStd;
        c.columns.billNo = c.columns.people = c.columns.trans = c.columns.addLess = true;
        c.columns.sourceNo = n == u"SR";
        t = {TotalsPolicy::SaleGross, InvDisc::AmountOnly, CashBox::Editable, true, 2};
    } else if (n == u"SI3") {
        c.kind = &docKind(DocKindId::SaleInvoice);
        c.entryModel = EntryModel::SaleWalkIn;
        c.forcedRemarks = true;
        c.columns.billNo = c.columns.people = c.columns.trans = c.columns.names = c.columns.invDiscPercent =
            c.columns.addLess = true;
        t = {TotalsPolicy::SaleGross, InvDisc::Coupled, CashBox::Editable, true, 2};
    } else if (n == u"SI2") {
        c.kind = &docKind(DocKindId::SaleInvoice);
        c.model = LineModel::PackLoose18;
        c.entryModel = EntryModel::SalePack;
        // Makes line() put the barcode into the line's code, so soap is coded 8901 here and 17 on
        // screens without this flag.
        c.codeIsBarcode = true;
        c.columns.invDiscPercent = true;
        t = {TotalsPolicy::Pack, InvDisc::Coupled, CashBox::CappedAtNet, false, 2};
    } else if (n == u"PI" || n == u"PR") {
        c.kind = &docKind(n == u"PI" ? DocKindId::PurchaseInvoice : DocKindId::PurchaseReturn);
        c.entryModel = EntryModel::PurchaseStd;
        c.rates = n == u"PI" ? RatePolicy::UnitRate : RatePolicy::None;
        c.columns.sourceNo = n == u"PR";
        t = {TotalsPolicy::Plain, InvDisc::AmountOnly, CashBox::Editable, false, 2};
    } else if (n == u"PI3") {
        c.kind = &docKind(DocKindId::PurchaseInvoice);
        c.model = LineModel::Fat14;
        c.entryModel = EntryModel::PurchaseFat;
        c.rates = RatePolicy::UnitRate;
        t = {TotalsPolicy::Plain, InvDisc::AmountOnly, CashBox::Editable, false, 2};
    } else if (n == u"PI2") {
        c.kind = &docKind(DocKindId::PurchaseInvoice);
        c.model = LineModel::PackLoose18;
        c.entryModel = EntryModel::PurchasePack;
        c.codeIsBarcode = true;
        c.rates = RatePolicy::PackAndLoose;
        c.columns.invDiscPercent = true;
        t = {TotalsPolicy::Pack, InvDisc::Coupled, CashBox::CappedAtNet, false, 2};
    } else if (n == u"STR" || n == u"STI") {
        c.kind = &docKind(n == u"STR" ? DocKindId::StockReceive : DocKindId::StockIssue);
        c.model = LineModel::Stock7;
        c.entryModel = EntryModel::Stock;
        c.columns.refNo = c.columns.stockAmounts = true;
        c.columns.amounts = c.columns.prvBalance = false;
        t = {TotalsPolicy::Stock, InvDisc::AmountOnly, CashBox::None, false, 2};
    } else if (n == u"SO") {
        c.kind = &docKind(DocKindId::SaleOrder);
        c.model = LineModel::Order6;
        c.columns.people = true;
        c.columns.amounts = c.columns.prvBalance = false;
        t = {TotalsPolicy::Order, InvDisc::None, CashBox::None, false, 2};
    }
    return s;
}

// A seeded database with two customers, a supplier, a salesman and three
// items: soap in packs of 12 (code 17, barcode 8901), oil in packs of 6 and
// loose nails.
class TradeStoreTest : public DbTest {
protected:
    static constexpr qint64 Customer = 130101;
    static constexpr qint64 OtherCustomer = 130102;
    static constexpr qint64 Supplier = 230101;
    static constexpr qint64 Salesman = 240101;

    // The order matters: the base set-up runs before the first use of db(), the settings are
    // loaded for m_today, and the items need the id of the group inserted just before them.
    void SetUp() override
    {
        DbTest::SetUp();
        m_today = QDate::currentDate();
        m_session = db().scalar(QStringLiteral("SELECT SessionID FROM SessionInfo WHERE CurrentSession = 1")).toLongLong();
        settings::loadAppSettingsInto(m_settings, db(), m_today);
        addAccount(Customer, 130000);
        addAccount(OtherCustomer, 130000);
        addAccount(Supplier, 230000);
        addAccount(Salesman, 240000);
        const qint64 group = db().insertReturningId(
            QStringLiteral("INSERT INTO Groups (GroupCode, GroupName, Type) VALUES (1, 'General', 1)"), {},
            QStringLiteral("GroupID"));
        m_soap = addItem(17, QStringLiteral("Soap"), QStringLiteral("8901"), 12, group);
        m_oil = addItem(18, QStringLiteral("Oil"), QStringLiteral("8902"), 6, group);
        m_nails = addItem(19, QStringLiteral("Nails"), QStringLiteral("8903"), 0, group);
    }

    void addAccount(qint64 number, qint64 parent)
    {
        db().exec(QStringLiteral("INSERT INTO Accounts (AccountNo, AccountTitle, AccountNature, ParentAccount,"
                                 " AccountLevel) VALUES (?, ?, 'Detail', ?, 3)"),
                  {number, QStringLiteral("Account %1").arg(number), parent});
    }

    // Deletes the account's row for the current session before inserting, so a second call
    // replaces the opening balance instead of adding another row.
    void setOpening(qint64 account, double opening)
    {
        db().exec(QStringLiteral("DELETE FROM SessionBalances WHERE AccountNo = ? AND SessionID = ?"),
                  {account, m_session});
        db().exec(QStringLiteral("INSERT INTO SessionBalances (SessionID, AccountNo, OpeningBal, DrAmount, CrAmount)"
                                 " VALUES (?, ?, ?, 0, 0)"),
                  {m_session, account, opening});
    }

    qint64 addItem(int code, const QString& name, const QString& barCode, double inUnit, qint64 group)
    {
        return db().insertReturningId(
            QStringLiteral("INSERT INTO Items (ItemCode, ItemName, BarCode, InUnit, GroupID) VALUES (?, ?, ?, ?, ?)"),
            {code, name, barCode, inUnit, group}, QStringLiteral("ItemID"));
    }

    // The session starts a year before today and ends 300 days later, so it is over some 65 days
    // before m_today. m_session is not touched and still names the current one.
    qint64 addSession(int code)
    {
        return db().insertReturningId(
            QStringLiteral("INSERT INTO SessionInfo (SessionCode, SessionTitle, SessionFrom, SessionTo) VALUES (?, ?, ?, ?)"),
            {code, QStringLiteral("Session %1").arg(code), m_today.addYears(-1), m_today.addYears(-1).addDays(300)},
            QStringLiteral("SessionID"));
    }

    // Reads m_settings at each call, so a test that changes an account setting has to do so before
    // asking for the context.
    trade::SaveContext context(const trade::DocKind& kind) const
    {
        trade::SaveContext c;
        c.accounts = trade::kindAccounts(kind, m_settings);
        c.sessionId = m_session;
        c.workDate = m_today;
        c.decimals = 2;
        return c;
    }

    // A line of the item as the entry line gives it, computed by the model.
    trade::TradeLine line(const ScreenSetup& s, qint64 item, double qty, double rate) const
    {
        trade::TradeLine l;
        l.itemId = item;
        const bool barcode = s.store.codeIsBarcode;
        if (item == m_soap) {
            l.code = barcode ? QStringLiteral("8901") : QStringLiteral("17");
            l.title = QStringLiteral("Soap");
            l.pSize = 12;
        } else if (item == m_oil) {
            l.code = barcode ? QStringLiteral("8902") : QStringLiteral("18");
            l.title = QStringLiteral("Oil");
            l.pSize = 6;
        } else {
            l.code = barcode ? QStringLiteral("8903") : QStringLiteral("19");
            l.title = QStringLiteral("Nails");
        }
        l.rate = rate;
        // The model decides which quantity field is filled. Soap with quantity 2 and rate 60
        // becomes 2 packs of 12 at a pack rate of 60 under PackLoose18, but a plain quantity of 2
        // with pack size 0 in the default case. l.rate holds 60 either way.
        switch (s.store.model) {
        case trade::LineModel::PackLoose18:
            l.packs = qty;
            l.packRate = rate;
            break;
        case trade::LineModel::Fat14:
            l.pSize = 0;
            l.fQty = qty;
            break;
        default:
            l.pSize = 0;
            l.qty = qty;
            break;
        }
        if (s.store.model != trade::LineModel::Order6)
            l.batchNo = QStringLiteral("B1");
        // Has to come last, since it works out the line's figures from the quantity, rate and pack
        // size set above.
        trade::computeLine(s.store.model, l, 2);
        return l;
    }

    // A document of the screen with its totals computed by the screen's rules.
    trade::DocumentValue document(const ScreenSetup& s, std::vector<trade::TradeLine> lines, qint64 party,
                                  trade::TypedTotals typed = {}) const
    {
        trade::DocumentValue d;
        d.header.date = m_today;
        d.header.number = QStringLiteral("1");
        d.header.party = party;
        d.header.remarks = s.store.kind->remarkPrefix + QStringLiteral("1");
        d.lines = std::move(lines);
        // Overwrites what the caller passed. The test for 0 keeps a kind without a cash party from
        // matching a document whose party is 0.
        typed.cashParty = s.store.kind->cashParty != 0 && party == s.store.kind->cashParty;
        // Reads d.lines and not the lines parameter, which has been moved from by now.
        d.totals = trade::computeTotals(d.lines, typed, s.totals);
        return d;
    }

    // Debits less credits of the document's lines, in ten-thousandths.
    qint64 imbalance(qint64 voucherId)
    {
        // Scaling and rounding give a whole number that a test can compare exactly: a debit of 100
        // against a credit of 99.99 gives 100, a balanced voucher 0. A voucher without detail rows
        // also gives 0, because SUM yields NULL there and COALESCE replaces it.
        return std::llround(
            db().scalar(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN DrOrCr = 'Dr' THEN Amount ELSE -Amount END), 0)"
                                       " FROM VoucherDetails WHERE VoucherID = ?"),
                        {voucherId})
                .toDouble() * 10000);
    }

    // A table name cannot be a bound parameter, so it is joined into the SQL text; pass only fixed
    // table names.
    int count(const QString& table) { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(); }

    QDate m_today;
    qint64 m_session = 0;
    settings::AppSettings m_settings;
    qint64 m_soap = 0;
    qint64 m_oil = 0;
    qint64 m_nails = 0;
};

} // namespace orvex::test
