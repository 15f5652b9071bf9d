#pragma once

#include "DbTest.h"

#include <QStringList>
#include <QTemporaryDir>

namespace orvex::test {

// A database with documents to back up, and a picture of its data to
// compare after a restore.
class BackupFixture : public DbTest {
protected:
    // Adds a sale document with two posting lines and changes the company
    // name; returns the document's id.
    qint64 addDocument(const QString& number, double amount)
    {
        const qint64 id = db().insertReturningId(
            QStringLiteral("INSERT INTO Voucher (VoucherDate, VoucherNo, SessionID, Remarks, NetAmount)"
                           " VALUES (?, ?, 1, ?, ?)"),
            {QDate(2026, 3, 1), number, QStringLiteral("Ali's order"), amount}, QStringLiteral("VoucherID"));
        db().exec(QStringLiteral("INSERT INTO VoucherDetails (VoucherID, AccountNo, Amount, DrOrCr) VALUES (?, ?, ?, 'Dr')"),
                  {id, 130001, amount});
        db().exec(QStringLiteral("INSERT INTO VoucherDetails (VoucherID, AccountNo, Amount, DrOrCr) VALUES (?, ?, ?, 'Cr')"),
                  {id, 310001, amount});
        return id;
    }

    // Every row of the tables that matter, as text, in key order.
    QStringList snapshot()
    {
        QStringList rows;
        const char* queries[] = {
            "SELECT VoucherID, VoucherNo, Remarks, NetAmount FROM Voucher ORDER BY VoucherID",
            "SELECT VoucherDetailID, VoucherID, AccountNo, Amount, DrOrCr FROM VoucherDetails ORDER BY VoucherDetailID",
            "SELECT AccountNo, AccountTitle FROM Accounts ORDER BY AccountNo",
            "SELECT CompanyName, LetterHeadFooter FROM CompanyInfo",
            "SELECT Decimal, SaleAccount, Warranty FROM AppConfig",
        };
        for (const char* sql : queries) {
            const db::RecordSet rs = db().query(QString::fromLatin1(sql));
            for (int r = 0; r < rs.recordCount(); ++r) {
                QStringList cells;
                for (int c = 0; c < rs.fieldCount(); ++c)
                    cells << rs.value(r, c).toString();
                rows << cells.join(QLatin1Char('|'));
            }
        }
        return rows;
    }

    // Changes the data after a backup: another document, a changed one, a
    // removed account and a new company name.
    void changeEverything(qint64 documentId)
    {
        addDocument(QStringLiteral("SI-99"), 999);
        db().exec(QStringLiteral("UPDATE Voucher SET Remarks = 'changed' WHERE VoucherID = ?"), {documentId});
        db().exec(QStringLiteral("DELETE FROM Accounts WHERE AccountNo = 420002"));
        db().exec(QStringLiteral("UPDATE CompanyInfo SET CompanyName = 'After the backup'"));
        db().exec(QStringLiteral("UPDATE AppConfig SET Decimal = 5"));
    }

    QTemporaryDir m_folder;
};

} // namespace orvex::test
