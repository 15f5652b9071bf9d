#include "PostingLine.h"

#include "AccountsError.h"
#include "platform/db/Connection.h"

#include <QLocale>

#include <cfenv>
#include <cmath>

namespace orvex::accounts {

namespace {

const QString kInsertLine = QStringLiteral(
    "INSERT INTO VoucherDetails (VoucherID, AccountNo, Amount, DrOrCr, Remarks, ItemID, BatchNo, Qty, Bonus, Rate,"
    " STaxPercent, STaxAmount, DiscPercent, DiscAmount, NetAmount, PSize, Packs, Lose, PackRate, ExpiryDate, FQTY, FAT)"
    " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

// Quantities and amounts other than the line amount are never stored negative.
double positiveOrZero(double value) { return value > 0 ? value : 0.0; }

} // namespace

qint64 toTenThousandths(double amount)
{
    // nearbyint follows the current rounding mode, which is to-nearest-even
    // unless someone changed it; say so rather than rely on it.
    const int previous = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double count = std::nearbyint(amount * 10000.0);
    std::fesetround(previous);
    return static_cast<qint64>(count);
}

double fromTenThousandths(qint64 count) { return static_cast<double>(count) / 10000.0; }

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
    const qint64 amount = toTenThousandths(line.amount);
    const bool credit = amount > 0;
    connection.execRepeated(kInsertLine,
                    {voucherId,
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
                     positiveOrZero(line.fat)});
}

} // namespace orvex::accounts
