/*
 * Reads and writes the rows of whichever table a RecordTableConfig describes, building the SQL
 * from its table, key and column names and binding the values. saveRow() is the core: it asks
 * valueTaken() first, writes in a transaction, and asks again if the database refuses the write.
 * Both saveRow() and deleteRow() call the config's afterWrite hook once the change is committed.
 * No state is kept between calls.
 */
#include "RecordTable.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/RecordSet.h"
#include "platform/db/Transaction.h"

namespace orvex::sms {

// The pointer leads into this config's own list, so it holds only while the config lives and
// `fields` is unchanged. It is null when no field has the column.
const TableField* RecordTableConfig::field(const QString& column) const
{
    for (const TableField& f : fields) {
        if (f.column == column)
            return &f;
    }
    return nullptr;
}

QString storedText(const QString& text)
{
    QString stored = text.trimmed();
    // Breaks inside the text go without a space in their place: "a", CR LF, "b" is stored as "ab".
    stored.remove(QLatin1Char('\r'));
    stored.remove(QLatin1Char('\n'));
    return stored;
}

QString recordQuery(const RecordTableConfig& config)
{
    QStringList columns{config.key};
    for (const TableField& f : config.fields)
        columns << f.column;
    return QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QStringLiteral(", ")), config.table);
}

db::RecordSet gridRows(db::Connection& connection, const RecordTableConfig& config)
{
    QStringList columns{config.key};
    for (const GridColumn& c : config.grid)
        columns << c.column;
    const QString order = config.gridOrder.isEmpty() ? config.key : config.gridOrder;
    // The key as last order column gives rows with equal order values a fixed sequence.
    return connection.query(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3, %4")
                                .arg(columns.join(QStringLiteral(", ")), config.table, order, config.key));
}

bool valueTaken(db::Connection& connection, const RecordTableConfig& config, const QVariant& value,
                std::optional<qint64> except)
{
    if (config.uniqueColumn.isEmpty())
        return false;
    QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(config.table, config.uniqueColumn);
    QVariantList params{value};
    // An update must leave its own row out, or saving a record with its unique value unchanged
    // would count as a duplicate.
    if (except) {
        sql += QStringLiteral(" AND %1 <> ?").arg(config.key);
        params << *except;
    }
    return connection.scalar(sql, params).toLongLong() > 0;
}

SaveResult saveRow(db::Connection& connection, const RecordTableConfig& config, std::optional<qint64> key,
                   const RecordValues& values, qint64* insertedKey)
{
    const QVariant unique = config.uniqueColumn.isEmpty() ? QVariant() : values.value(config.uniqueColumn);
    if (!config.uniqueColumn.isEmpty() && valueTaken(connection, config, unique, key))
        return SaveResult::Duplicate;
    QStringList columns;
    QVariantList params;
    // Columns and values are gathered in one pass, so each mark meets its own value. A column
    // missing from `values` gets an empty QVariant.
    for (const TableField& f : config.fields) {
        columns << f.column;
        params << values.value(f.column);
    }
    try {
        db::Transaction transaction(connection);
        if (key) {
            QStringList sets;
            for (const QString& column : columns)
                sets << column + QStringLiteral(" = ?");
            // The key belongs to the last mark, in WHERE, so it must follow the field values.
            params << *key;
            connection.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                                .arg(config.table, sets.join(QStringLiteral(", ")), config.key),
                            params);
        } else {
            const QString marks = QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "));
            const qint64 id = connection.insertReturningId(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                               .arg(config.table, columns.join(QStringLiteral(", ")), marks),
                                                           params, config.key);
            // Set on an insert only; an update or a refused duplicate leaves the caller's variable
            // alone.
            if (insertedKey)
                *insertedKey = id;
        }
        transaction.commit();
    } catch (const db::DbError&) {
        // Another workstation wrote the same value meanwhile: the unique
        // index refused it.
        if (!config.uniqueColumn.isEmpty() && valueTaken(connection, config, unique, key))
            return SaveResult::Duplicate;
        throw;
    }
    // Outside the try block, so an error from the hook is not mistaken for a duplicate.
    if (config.afterWrite)
        config.afterWrite(connection);
    return SaveResult::Saved;
}

void deleteRow(db::Connection& connection, const RecordTableConfig& config, qint64 key)
{
    db::Transaction transaction(connection);
    connection.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(config.table, config.key), {key});
    transaction.commit();
    // After the commit, so that a reload in the hook no longer finds the row.
    if (config.afterWrite)
        config.afterWrite(connection);
}

} // namespace orvex::sms
