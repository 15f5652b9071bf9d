/*
 * Finds out whether other tables still refer to a key, using rules kept as rows in
 * TableRelationships. referencesText reads the rules, resolves their names through knownTable and
 * knownColumn, counts the referring rows and gathers the messages; checkReferences adds the
 * message box and the yes or no answer. Each call reads the rules and the catalogue afresh, with
 * nothing cached between calls.
 */
#include "CheckReferences.h"

#include "platform/db/Connection.h"
#include "platform/ui/Messages.h"

#include <QRegularExpression>

namespace orvex::common {

namespace {

// Table and column names cannot be bound as SQL parameters and have to be put into the text
// itself, so their form is checked first. "VoucherDetails" passes; "Order Details" fails for its
// blank and "2Items" for its leading digit.
bool plainName(const QString& name)
{
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return valid.match(name).hasMatch();
}

} // namespace

QString knownTable(db::Connection& connection, const QString& table)
{
    if (!plainName(table))
        return {};
    // Both sides are lowered for the comparison, but the name comes back in the catalogue's own
    // spelling: asking for "ITEMS" can return "items". On PostgreSQL only the current schema is
    // searched.
    const QVariant name = connection.isPostgres()
        ? connection.scalar(QStringLiteral("SELECT table_name FROM information_schema.tables"
                                           " WHERE table_schema = current_schema() AND LOWER(table_name) = LOWER(?)"),
                            {table})
        : connection.scalar(QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table', 'view')"
                                           " AND LOWER(name) = LOWER(?)"),
                            {table});
    return name.isNull() ? QString() : name.toString();
}

QString knownColumn(db::Connection& connection, const QString& table, const QString& column)
{
    const QString knownName = knownTable(connection, table);
    if (knownName.isEmpty() || !plainName(column))
        return {};
    // The PostgreSQL query compares table_name exactly, so it needs the spelling that knownTable
    // returned, not the caller's.
    const QVariant name = connection.isPostgres()
        ? connection.scalar(QStringLiteral("SELECT column_name FROM information_schema.columns"
                                           " WHERE table_schema = current_schema() AND table_name = ?"
                                           " AND LOWER(column_name) = LOWER(?)"),
                            {knownName, column})
        : connection.scalar(QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE LOWER(name) = LOWER(?)"),
                            {knownName, column});
    return name.isNull() ? QString() : name.toString();
}

QString referencesText(db::Connection& connection, const QString& table, const QString& keyColumn, qint64 keyValue)
{
    const db::RecordSet relations = connection.query(
        QStringLiteral("SELECT ForeignTableName, ForeignKey, ErrorMessage FROM TableRelationships"
                       " WHERE TableName = ? AND PrimaryKey = ? ORDER BY RelationshipID"),
        {table.toUpper(), keyColumn.toUpper()});

    QString text;
    for (int r = 0; r < relations.recordCount(); ++r) {
        const QString foreignTable = relations.value(r, QStringLiteral("ForeignTableName")).toString().trimmed();
        const QString foreignKey = relations.value(r, QStringLiteral("ForeignKey")).toString().trimmed();
        const QString tableName = knownTable(connection, foreignTable);
        const QString columnName = tableName.isEmpty() ? QString() : knownColumn(connection, tableName, foreignKey);
        // A rule that cannot be checked throws instead of being skipped, since skipping it would
        // let a delete pass with its references uncounted.
        if (tableName.isEmpty() || columnName.isEmpty()) {
            throw db::DbError(QStringLiteral("The delete guard names %1.%2, which the database does not have.")
                                  .arg(foreignTable, foreignKey));
        }
        const qint64 referring =
            connection
                .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(tableName, columnName), {keyValue})
                .toLongLong();
        // A rule adds its message once, however many rows refer to the key: three vouchers give
        // one line, not three.
        if (referring > 0)
            text += QStringLiteral("\r\n") + relations.value(r, QStringLiteral("ErrorMessage")).toString();
    }
    return text;
}

bool checkReferences(db::Connection& connection, const QString& table, const QString& keyColumn, qint64 keyValue,
                     QString* message)
{
    const QString text = referencesText(connection, table, keyColumn, keyValue);
    // Written before the empty test, so the caller's string is also emptied when nothing refers to
    // the key.
    if (message)
        *message = text;
    if (text.isEmpty())
        return false;
    ui::messages().critical(text);
    return true;
}

} // namespace orvex::common
