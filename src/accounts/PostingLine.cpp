#include "PostingLine.h"

#include "AccountsError.h"
#include "common/FigureRules.h"
#include "platform/db/Connection.h"

#include <QLocale>

#include <algorithm>
#include <cfenv>
#include <cmath>

namespace orvex::accounts {

namespace {

const QString kLineColumns = QStringLiteral(
    "INSERT INTO VoucherDetails (VoucherID, AccountNo, Amount, DrOrCr, Remarks, ItemID, BatchNo, Qty, Bonus, Rate,"
    " STaxPercent, STaxAmount, DiscPercent, DiscAmount, NetAmount, PSize, Packs, Lose, PackRate, ExpiryDate, FQTY, FAT,"
    " VoucherDate, SessionID, VoucherKind) VALUES ");
const QString kLineMarks = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
constexpr qsizetype kValuesPerLine = 25;

// At most this many rows go in one INSERT on PostgreSQL: 800 values.
constexpr std::size_t kRowsPerInsert = 32;

// Quantities and amounts other than the line amount are never stored negative.
double positiveOrZero(double value) { return value > 0 ? value : 0.0; }

// The values of one row in the order of the INSERT's columns: "Cr" with the
// amount when it is above zero, otherwise "Dr" with its absolute value.
QVariantList lineValues(qint64 voucherId, const PostingLine& line, const QVariantList& fromDocument)
{
    const qint64 amount = toTenThousandths(line.amount);
    const bool credit = amount > 0;
    return {voucherId,
            line.accountNo,
            fromTenThousandths(credit ? amount : -amount),
            credit ? QStringLiteral("Cr") : QStringLiteral("Dr"),
            line.remarks,
            line.itemId > 0 ? QVariant(line.itemId) : QVariant(QMetaType(QMetaType::LongLong)),
            line.batchNo.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(line.batchNo),
            positiveOrZero(line.qty),
            positiveOrZero(line.bonus),
            positiveOrZero(line.rate),
            positiveOrZero(line.sTaxPercent),
            positiveOrZero(line.sTaxAmount),
            positiveOrZero(line.discPercent),
            positiveOrZero(line.discAmount),
            positiveOrZero(line.netAmount),
            positiveOrZero(line.pSize),
            positiveOrZero(line.packs),
            positiveOrZero(line.lose),
            positiveOrZero(line.packRate),
            line.expiryDate.isValid() ? QVariant(line.expiryDate) : QVariant(QMetaType(QMetaType::QDate)),
            positiveOrZero(line.fQty),
            positiveOrZero(line.fat),
            fromDocument.value(0),
            fromDocument.value(1),
            fromDocument.value(2)};
}

} // namespace

qint64 toTenThousandths(double amount)
{
    if (auto refusal = common::figureRefusal(amount, QStringLiteral("An amount")))
        throw AccountsError(*refusal);
    // nearbyint follows the current rounding mode, which is to-nearest-even
    // unless someone changed it; say so rather than rely on it.
    const int previous = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double count = std::nearbyint(amount * 10000.0);
    std::fesetround(previous);
    return static_cast<qint64>(count);
}

double fromTenThousandths(qint64 count) { return static_cast<double>(count) / 10000.0; }

qint64 sumOfTenThousandths(const std::vector<PostingLine>& lines)
{
    qint64 sum = 0;
    for (const PostingLine& line : lines) {
        if (!common::addChecked(sum, toTenThousandths(line.amount)))
            throw AccountsError(QStringLiteral("The amounts are too large to be added up: a figure must be below %1.")
                                    .arg(common::figureLimitText()));
    }
    return sum;
}

QDate expiryDateFromText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    for (const QString& format : {QStringLiteral("dd-MMM-yyyy"), QStringLiteral("d-MMM-yyyy"),
                                  QStringLiteral("dd/MM/yyyy"), QStringLiteral("yyyy-MM-dd")}) {
        const QDate date = english.toDate(trimmed, format);
        if (date.isValid())
            return date;
    }
    throw AccountsError(QStringLiteral("The expiry date \"%1\" is not a date.").arg(trimmed));
}

void insertVoucherDetail(db::Connection& connection, qint64 voucherId, const PostingLine& line)
{
    insertVoucherDetails(connection, voucherId, {line});
}

void insertVoucherDetails(db::Connection& connection, qint64 voucherId, const std::vector<PostingLine>& lines)
{
    // Rows go together only where each statement is a trip to the server: SQLite
    // runs in the program, where one row at a time measured faster.
    const std::size_t perInsert = connection.isPostgres() ? kRowsPerInsert : 1;
    // Every line carries its document's date, session and kind as the
    // document holds them now, read back as stored so the copies are equal
    // to it. A document that is not there leaves them null; its lines are
    // refused by the key on the document.
    const db::RecordSet header = connection.query(
        QStringLiteral("SELECT VoucherDate, SessionID, SUBSTR(VoucherNo, 1, 3) FROM Voucher WHERE VoucherID = ?"),
        {voucherId});
    QVariantList fromDocument{QVariant(), QVariant(), QVariant()};
    if (header.recordCount() > 0)
        fromDocument = {header.value(0, 0), header.value(0, 1), header.value(0, 2)};
    for (std::size_t from = 0; from < lines.size(); from += perInsert) {
        const std::size_t rows = std::min(perInsert, lines.size() - from);
        QVariantList values;
        values.reserve(qsizetype(rows) * kValuesPerLine);
        for (std::size_t i = from; i < from + rows; ++i)
            values << lineValues(voucherId, lines[i], fromDocument);
        // Kept prepared: one statement per number of rows, at most perInsert of them.
        connection.execRepeated(kLineColumns + QStringList(qsizetype(rows), kLineMarks).join(QStringLiteral(", ")),
                                values);
    }
}

} // namespace orvex::accounts
