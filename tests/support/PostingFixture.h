/*
 * Writes session, voucher and account rows into the test database with plain SQL, so a test builds
 * its books row by row. A voucher's header comes before its lines, because addLine takes the
 * header's id and copies values from it. Opening balances are kept apart from vouchers, one row
 * for an account in a session.
 */
#pragma once

#include "DbTest.h"

#include "settings/CurrentLogin.h"

#include <QDate>
#include <QString>

namespace orvex::test {

// A seeded database plus small helpers to make documents and accounts.
class PostingTest : public DbTest {
protected:
    void TearDown() override
    {
        // The login is held outside the fixture object, so without this the next test in the
        // process would start with it.
        settings::clearCurrentLogin();
        DbTest::TearDown();
    }

    qint64 sessionId() { return db().scalar(QStringLiteral("SELECT SessionID FROM SessionInfo WHERE CurrentSession = 1")).toLongLong(); }

    qint64 addSession(const QString& title, const QVariant& from, const QVariant& to)
    {
        // The code follows from the title's length: "2025" gives 104, as does any other title of
        // four characters.
        return db().insertReturningId(
            QStringLiteral("INSERT INTO SessionInfo (SessionCode, SessionTitle, SessionFrom, SessionTo) VALUES (?, ?, ?, ?)"),
            {qint64(100 + title.size()), title, from, to}, QStringLiteral("SessionID"));
    }

    // A bare document header, as the account vouchers write it.
    qint64 addVoucher(const QString& voucherNo, const QDate& date, qint64 session)
    {
        return db().insertReturningId(
            QStringLiteral("INSERT INTO Voucher (VoucherDate, VoucherNo, SessionID, Remarks) VALUES (?, ?, ?, ?)"),
            {date, voucherNo, session, QString()}, QStringLiteral("VoucherID"));
    }

    void addLine(qint64 voucherId, qint64 account, double amount, const QString& side)
    {
        // The amount is stored as passed and the side separately. The update then refreshes every
        // line of the voucher from its header; "PI-1" gives the kind "PI-", dash included.
        db().exec(QStringLiteral("INSERT INTO VoucherDetails (VoucherID, AccountNo, Amount, DrOrCr) VALUES (?, ?, ?, ?)"),
                  {voucherId, account, amount, side});
        // Each line carries its document's date, session and kind, as the line writer copies them.
        db().exec(QStringLiteral("UPDATE VoucherDetails SET"
                                 " VoucherDate = (SELECT VoucherDate FROM Voucher WHERE Voucher.VoucherID = VoucherDetails.VoucherID),"
                                 " SessionID = (SELECT SessionID FROM Voucher WHERE Voucher.VoucherID = VoucherDetails.VoucherID),"
                                 " VoucherKind = (SELECT SUBSTR(VoucherNo, 1, 3) FROM Voucher WHERE Voucher.VoucherID = VoucherDetails.VoucherID)"
                                 " WHERE VoucherID = ?"),
                  {voucherId});
    }

    void addAccount(qint64 number, qint64 parent, const QString& nature = QStringLiteral("Detail"), int level = 3)
    {
        db().exec(QStringLiteral("INSERT INTO Accounts (AccountNo, AccountTitle, AccountNature, ParentAccount, AccountLevel)"
                                 " VALUES (?, ?, ?, ?, ?)"),
                  {number, QStringLiteral("Account %1").arg(number), nature, parent, level});
    }

    void setOpening(qint64 account, qint64 session, double opening)
    {
        // Deleting first lets a test replace a balance without leaving two rows for the same
        // account and session.
        db().exec(QStringLiteral("DELETE FROM SessionBalances WHERE AccountNo = ? AND SessionID = ?"), {account, session});
        db().exec(QStringLiteral("INSERT INTO SessionBalances (SessionID, AccountNo, OpeningBal, DrAmount, CrAmount)"
                                 " VALUES (?, ?, ?, 0, 0)"),
                  {session, account, opening});
    }
};

} // namespace orvex::test
