#include "ListSignature.h"

#include "Connection.h"

namespace orvex::db {

QVariantList listSignature(Connection& connection, const QString& selectSql, const QVariantList& params,
                           const QString& keyColumn, const QString& textColumn)
{
    const RecordSet row = connection.query(
        QStringLiteral("SELECT COUNT(*), MAX(%1), SUM(%1), SUM(LENGTH(%2)) FROM (").arg(keyColumn, textColumn) +
            selectSql + QStringLiteral(") ListRows"),
        params);
    QVariantList figures;
    for (int c = 0; c < row.fieldCount(); ++c) {
        const QVariant value = row.value(0, c);
        figures << (value.isNull() ? QVariant(0) : QVariant(value.toLongLong()));
    }
    return figures;
}

} // namespace orvex::db
