#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

#include <vector>

namespace orvex::db {
class Connection;
}

namespace orvex::accounts {

// One posting line as a trade document hands it to the writer. Sign
// convention: a credit is a positive amount, a debit a negative one. Item
// columns stay 0 (and itemId 0) on money lines.
struct PostingLine {
    qint64 accountNo = 0;
    double amount = 0;          // rounded to four decimal places when written
    QString remarks;
    qint64 itemId = 0;          // 0: a money line (stored as null)
    QString batchNo;            // empty: stored as null
    double qty = 0;
    double bonus = 0;
    double rate = 0;
    double sTaxPercent = 0;
    double sTaxAmount = 0;
    double discPercent = 0;
    double discAmount = 0;
    double netAmount = 0;
    double pSize = 0;
    double packs = 0;
    double lose = 0;
    double packRate = 0;
    QDate expiryDate;           // null: no expiry date (see expiryDateFromText)
    double fQty = 0;
    double fat = 0;
};

// A money amount held as a whole count of ten-thousandths, as the line's
// Amount column takes it. Halves go to the even count. An amount that is not
// a storable figure (common/FigureRules) throws AccountsError.
qint64 toTenThousandths(double amount);
double fromTenThousandths(qint64 count);

// Credits less debits of the lines in ten-thousandths: 0 when they balance.
// Throws AccountsError for an amount that is not a storable figure or a sum
// that would not fit, never wraps.
qint64 sumOfTenThousandths(const std::vector<PostingLine>& lines);

// Reads an expiry date typed as "dd-MMM-yyyy" (also "d-MMM-yyyy", "dd/MM/yyyy"
// and ISO "yyyy-MM-dd"). An empty text gives a null date; a text that is not
// a date throws AccountsError.
QDate expiryDateFromText(const QString& text);

// Writes one VoucherDetails row of the document `voucherId`: "Cr" with the
// amount when it is above zero, otherwise "Dr" with its absolute value; a
// non-positive item id stores null, an empty batch null, every negative
// quantity or amount column 0. Runs inside the caller's save transaction and
// never opens, commits or waits for anything itself. Failures throw DbError.
void insertVoucherDetail(db::Connection& connection, qint64 voucherId, const PostingLine& line);

// Writes the lines of one document the same way, in their order. On
// PostgreSQL several rows go in one statement: a document's lines cost one or
// two round trips to the server instead of one each.
void insertVoucherDetails(db::Connection& connection, qint64 voucherId, const std::vector<PostingLine>& lines);

} // namespace orvex::accounts
