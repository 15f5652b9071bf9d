/*
 * Computes the same four figures in two ways, by SQL aggregates or by a loop over rows already
 * held. Both must keep the order count, highest key, key sum, text length to stay comparable.
 */
#include "ListSignature.h"

#include "Connection.h"

#include <algorithm>

namespace orvex::db {

QVariantList listSignature(Connection& connection, const QString& selectSql, const QVariantList& params,
                           const QString& keyColumn, const QString& textColumn)
{
    // The column names are filled in before selectSql is joined on, so a %1 inside that query
    // stays as it is.
    const RecordSet row = connection.query(
        QStringLiteral("SELECT COUNT(*), MAX(%1), SUM(%1), SUM(LENGTH(%2)) FROM (").arg(keyColumn, textColumn) +
            selectSql + QStringLiteral(") ListRows"),
        params);
    QVariantList figures;
    for (int c = 0; c < row.fieldCount(); ++c) {
        const QVariant value = row.value(0, c);
        // Over no rows MAX and SUM give NULL; turned into 0 they match what rowsSignature yields
        // for an empty set.
        figures << (value.isNull() ? QVariant(0) : QVariant(value.toLongLong()));
    }
    return figures;
}

QVariantList rowsSignature(const RecordSet& rows, const QString& keyColumn, const QString& textColumn)
{
    const int key = rows.fieldIndex(keyColumn);
    const int text = rows.fieldIndex(textColumn);
    qint64 highest = 0;
    qint64 keys = 0;
    qint64 characters = 0;
    for (int r = 0; r < rows.recordCount(); ++r) {
        const qint64 k = rows.value(r, key).toLongLong();
        highest = r == 0 ? k : std::max(highest, k);
        keys += k;
        // LENGTH counts characters, not UTF-16 units.
        characters += rows.value(r, text).toString().toUcs4().size();
    }
    return {QVariant(qint64(rows.recordCount())), QVariant(highest), QVariant(keys), QVariant(characters)};
}

} // namespace orvex::db
