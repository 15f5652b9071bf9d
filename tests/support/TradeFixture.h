/*
 * Builds the trade fixture on top of the posting one: set-up creates an item group and loads the
 * settings, and the helpers then add items, accounts and purchases on demand. Items hang on that
 * group and purchases use the loaded purchase account, so the helpers work only after SetUp has
 * run to its end. Amounts are read back with credits positive and debits negative.
 */
#pragma once

#include "PostingFixture.h"

#include "accounts/PostingLine.h"
#include "settings/AppSettings.h"

#include <QDate>
#include <QString>

namespace orvex::test {

// A seeded database with what a shop sells from: an item group, items with
// rates, customers, salesmen, a transporter, and stock bought in.
class TradeTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        // A skip in the base set-up returns only from that function, so it has to be tested here
        // before the database is touched.
        if (IsSkipped())
            return;
        m_group = db().insertReturningId(
            QStringLiteral("INSERT INTO Groups (GroupCode, GroupName, Type) VALUES (1, 'General', 1)"), {},
            QStringLiteral("GroupID"));
        settings::loadAppSettings(db(), today());
    }

    static QDate today() { return QDate::currentDate(); }

    // The two rates fill both pairs of rate columns, and the unit size is always 1. With no
    // barcode given the code doubles as one: code 7 is stored with barcode "7".
    qint64 addItem(int code, const QString& name, double sRate2, double pRate2 = 0, const QString& barcode = {})
    {
        return db().insertReturningId(
            QStringLiteral("INSERT INTO Items (ItemCode, BarCode, ItemName, SRate2, PRate2, SRate, PRate, InUnit, GroupID)"
                           " VALUES (?, ?, ?, ?, ?, ?, ?, 1, ?)"),
            {code, barcode.isEmpty() ? QVariant(QString::number(code)) : QVariant(barcode), name, sRate2, pRate2,
             sRate2, pRate2, m_group},
            QStringLiteral("ItemID"));
    }

    void addNamedAccount(qint64 number, const QString& title, qint64 parent)
    {
        db().exec(QStringLiteral("INSERT INTO Accounts (AccountNo, AccountTitle, AccountNature, ParentAccount, AccountLevel)"
                                 " VALUES (?, ?, 'Detail', ?, 3)"),
                  {number, title, parent});
    }

    // Stock bought in on a purchase invoice line.
    void buy(qint64 itemId, double qty, double rate = 1)
    {
        // The counter is raised before use, so the first purchase is PI-1. Each test gets a new
        // fixture object, so numbering restarts with each test.
        const qint64 voucher = db().insertReturningId(
            QStringLiteral("INSERT INTO Voucher (VoucherDate, VoucherNo, SessionID, Remarks) VALUES (?, ?, ?, '')"),
            {today(), QStringLiteral("PI-%1").arg(++m_purchases), sessionId()}, QStringLiteral("VoucherID"));
        accounts::PostingLine line;
        line.accountNo = settings::appSettings().gPurchaseAccount;
        // Negative is a debit in the sign convention of postings(): 10 pieces at 40 give -400,
        // while the quantity stays positive.
        line.amount = -qty * rate;
        line.itemId = itemId;
        line.qty = qty;
        line.rate = rate;
        accounts::insertVoucherDetail(db(), voucher, line);
    }

    // The lines of the document: (account, signed amount, remark), credits positive.
    struct Posted {
        qint64 account;
        double amount;
        QString remarks;
        // Amounts are compared exactly, with no tolerance, so expected values must be the very
        // doubles read back.
        bool operator==(const Posted&) const = default;
    };
    // Rows come back in the order of their detail ids, so a test can compare the whole list. A Dr
    // row of 400 is returned as -400, and a Cr row of 400 as 400.
    std::vector<Posted> postings(qint64 voucherId)
    {
        const db::RecordSet rs = db().query(
            QStringLiteral("SELECT AccountNo, Amount, DrOrCr, Remarks FROM VoucherDetails WHERE VoucherID = ?"
                           " ORDER BY VoucherDetailID"),
            {voucherId});
        std::vector<Posted> out;
        for (int r = 0; r < rs.recordCount(); ++r) {
            const double amount = rs.value(r, QStringLiteral("Amount")).toDouble();
            out.push_back({rs.value(r, QStringLiteral("AccountNo")).toLongLong(),
                           rs.value(r, QStringLiteral("DrOrCr")).toString() == u"Cr" ? amount : -amount,
                           rs.value(r, QStringLiteral("Remarks")).toString()});
        }
        return out;
    }

    qint64 m_group = 0;
    int m_purchases = 0;
};

} // namespace orvex::test
