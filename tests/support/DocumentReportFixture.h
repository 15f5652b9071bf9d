#pragma once

#include "ReportFixture.h"

namespace orvex::test {

// The corner shop's books with their trade documents filled in: the groups
// "Toiletries" and "Grocery", the items Soap (code 7, 12 to the pack) and Tea
// (code 8), the parties, salesman, names and header amounts of the invoices
// and returns, and the items, quantities and rates of their goods lines.
//   PI-1  230002        Soap 24 @ 10 = 240; Tea 5 @ 400 = 2,000
//   SI-1  130002        booked by 240001; Soap 10 + 2 bonus @ 15 = 150; Tea 2 @ 500 = 1,000 less 10 % = 100;
//                       expense 50, invoice discount 20, Add/Less 5, net 1,085, cash 400
//   SI-2  130001        walk-in "Nadeem", booked by 240001; Soap 6 @ 15 = 90, cash 90
//   SR-1  130002        Soap 2 @ 15 = 30; cash paid 10
//   PR-1  230002        Tea 1 @ 400
class DocumentReportTest : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        if (IsSkipped())
            return;
        m_toiletries = addGroup(1, QStringLiteral("Toiletries"));
        m_grocery = addGroup(2, QStringLiteral("Grocery"));
        m_soap = addItem(7, QStringLiteral("Soap"), m_toiletries, 12, 120, 10, 180, 15);
        m_tea = addItem(8, QStringLiteral("Tea"), m_grocery, 1, 400, 400, 500, 500);

        header(QStringLiteral("PI-1"), 230002, {}, {}, {2240, 0, 2240, 0, 0, 0, 2240, 0});
        goods(QStringLiteral("PI-1"), 410001, 240, m_soap, 24, 0, 10);
        goods(QStringLiteral("PI-1"), 410001, 2000, m_tea, 5, 0, 400);

        header(QStringLiteral("SI-1"), 130002, 240001, {}, {1150, 50, 1200, 100, 20, 5, 1085, 400});
        goods(QStringLiteral("SI-1"), 310001, 150, m_soap, 10, 2, 15);
        goods(QStringLiteral("SI-1"), 310001, 1000, m_tea, 2, 0, 500, 10, 100);

        header(QStringLiteral("SI-2"), 130001, 240001, QStringLiteral("Nadeem"), {90, 0, 90, 0, 0, 0, 90, 90});
        goods(QStringLiteral("SI-2"), 310001, 90, m_soap, 6, 0, 15);

        header(QStringLiteral("SR-1"), 130002, {}, {}, {30, 0, 30, 0, 0, 0, 30, 10});
        goods(QStringLiteral("SR-1"), 310001, 30, m_soap, 2, 0, 15);

        header(QStringLiteral("PR-1"), 230002, {}, {}, {400, 0, 400, 0, 0, 0, 400, 0});
        goods(QStringLiteral("PR-1"), 410001, 400, m_tea, 1, 0, 400);
    }

    qint64 soap() const { return m_soap; }
    qint64 tea() const { return m_tea; }
    qint64 toiletries() const { return m_toiletries; }
    qint64 grocery() const { return m_grocery; }

    qint64 addGroup(int code, const QString& name)
    {
        return db().insertReturningId(QStringLiteral("INSERT INTO Groups (GroupCode, GroupName, Type) VALUES (?, ?, 1)"),
                                      {code, name}, QStringLiteral("GroupID"));
    }

    qint64 addItem(int code, const QString& name, qint64 group, double inUnit, double pRate, double pRate2,
                   double sRate, double sRate2)
    {
        return db().insertReturningId(
            QStringLiteral("INSERT INTO Items (ItemCode, ItemName, GroupID, InUnit, PRate, PRate2, SRate, SRate2)"
                           " VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {code, name, group, inUnit, pRate, pRate2, sRate, sRate2}, QStringLiteral("ItemID"));
    }

    struct HeaderAmounts {
        double amount, expense, total, discount, invDiscount, addLess, net, cash;
    };

    // The header of a posted document: its party, booker, typed name and amounts.
    void header(const QString& number, qint64 party, std::optional<qint64> bookedBy, const QString& customerName,
                const HeaderAmounts& a)
    {
        db().exec(QStringLiteral("UPDATE Voucher SET BankAccountID = ?, BookedByID = ?, CustomerName = ?, Amount = ?,"
                                 " Expense = ?, TotalAmount = ?, Discount = ?, InvDiscount = ?, AddLess = ?,"
                                 " NetAmount = ?, Cash = ? WHERE VoucherNo = ?"),
                  {party, bookedBy ? QVariant(*bookedBy) : QVariant(QMetaType(QMetaType::LongLong)),
                   customerName.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(customerName), a.amount,
                   a.expense, a.total, a.discount, a.invDiscount, a.addLess, a.net, a.cash, number});
    }

    // The goods of a posted line, found by its document, account and amount.
    void goods(const QString& number, qint64 account, double amount, qint64 item, double qty, double bonus,
               double rate, double discPercent = 0, double discAmount = 0)
    {
        db().exec(QStringLiteral("UPDATE VoucherDetails SET ItemID = ?, Qty = ?, Bonus = ?, Rate = ?,"
                                 " DiscPercent = ?, DiscAmount = ?, NetAmount = ?"
                                 " WHERE AccountNo = ? AND Amount = ? AND ItemID IS NULL"
                                 " AND VoucherID = (SELECT VoucherID FROM Voucher WHERE VoucherNo = ?)"),
                  {item, qty, bonus, rate, discPercent, discAmount, amount - discAmount, account, amount, number});
    }

private:
    qint64 m_toiletries = 0;
    qint64 m_grocery = 0;
    qint64 m_soap = 0;
    qint64 m_tea = 0;
};

} // namespace orvex::test
