/*
 * Builds pieces of SQL as text and runs none of them. Sorting and matching share one folding of
 * the column, and containsPattern folds the typed text the same way, so both sides of the LIKE
 * agree.
 */
#include "TextOrder.h"

#include "Connection.h"

namespace orvex::db {

namespace {

// a-z as A-Z and nothing else: SQLite's UPPER; PostgreSQL's would also fold
// other letters by its locale.
QString folded(const Connection& connection, const QString& column)
{
    if (connection.isPostgres())
        return QLatin1Char('(') + asciiFolded(column) + QStringLiteral(") COLLATE \"C\"");
    return QStringLiteral("UPPER(%1)").arg(column);
}

} // namespace

QString asciiUpper(const QString& text)
{
    QString upper = text;
    for (QChar& c : upper) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return upper;
}

QString asciiFolded(const QString& column)
{
    return QStringLiteral("TRANSLATE(%1, 'abcdefghijklmnopqrstuvwxyz', 'ABCDEFGHIJKLMNOPQRSTUVWXYZ')").arg(column);
}

QString textOrder(const Connection& connection, const QString& column)
{
    // PostgreSQL puts NULLs last in ascending order unless told otherwise; SQLite already puts
    // them first.
    if (connection.isPostgres())
        return folded(connection, column) + QStringLiteral(" NULLS FIRST, ") + column
            + QStringLiteral(" COLLATE \"C\" NULLS FIRST");
    return folded(connection, column) + QStringLiteral(", ") + column;
}

QString containsCondition(const Connection& connection, const QString& column)
{
    // SQLite's LIKE has no escape character by default, so it is named here and must stay the one
    // containsPattern writes.
    return folded(connection, column) + QStringLiteral(" LIKE ? ESCAPE '\\'");
}

QString containsPattern(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size() + 2);
    escaped += QLatin1Char('%');
    for (const QChar c : asciiUpper(text)) {
        // The text 50%_a becomes %50\%\_A%. An empty text gives %%, which matches every value but
        // NULL.
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    escaped += QLatin1Char('%');
    return escaped;
}

} // namespace orvex::db
