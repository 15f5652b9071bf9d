/*
 * Moves a record screen through the rows of one table, building the SQL for each move and keeping
 * the outcome in a NavigationState. RecordNavigator holds that state beside the connection and the
 * table and key names, and passes them all to navigateRecord(). There the base query and the
 * filter form a set, a key condition built from the held key and bounds picks one record of it,
 * and the record, bounds, counts and position are written back. Each move therefore depends on
 * what the one before left in the state.
 */
#include "RecordNavigator.h"

#include "platform/db/Connection.h"
#include "platform/ui/Messages.h"

#include <QRegularExpression>

#include <algorithm>

namespace orvex::ui {

namespace {

// SQL text with its bound values. The `?` marks are positional, so whenever text is appended its
// values must be appended in the same order.
struct Statement {
    QString sql;
    QVariantList params;
};

// Table and column names are joined into the SQL text, since a `?` can stand only for a value. A
// qualified name such as "dbo.Item" is refused too, because of the dot.
void requireName(const QString& name)
{
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!valid.match(name).hasMatch())
        throw db::DbError(QStringLiteral("\"%1\" is not a table or column name.").arg(name));
}

qint64 count(db::Connection& connection, const Statement& statement)
{
    return connection.scalar(statement.sql, statement.params).toLongLong();
}

} // namespace

bool findWhereClause(const QString& sql, QString& whereClause)
{
    static const QString where = QStringLiteral(" WHERE ");
    for (qsizetype i = 0; i + where.size() <= sql.size(); ++i) {
        if (sql.mid(i, where.size()).compare(where, Qt::CaseInsensitive) != 0)
            continue;
        // A WHERE inside a subquery leaves that subquery's closing parenthesis unmatched in the
        // rest of the text. In "Select (Select x From B WHERE y=1) z From A WHERE k=2" the first
        // WHERE is followed by one ")" and no "(", so the search goes on to the second.
        const QStringView rest = QStringView(sql).mid(i);
        if (rest.count(QLatin1Char('(')) == rest.count(QLatin1Char(')'))) {
            whereClause = sql.mid(i);
            return true;
        }
    }
    return false;
}

bool navigateRecord(db::Connection& connection, const QString& table, const QString& keyField,
                    NavigationState& state, qint64 direction)
{
    requireName(table);
    requireName(keyField);
    const QString& T = table;
    const QString& K = keyField;
    const QString& B = state.baseSql;
    const QString F = state.filterSql.trimmed();
    const bool filtered = !F.isEmpty();
    QString W;
    const bool hasWhere = findWhereClause(B, W);
    // The base query's values stand in its WHERE tail.
    const QVariantList whereParams = hasWhere ? state.baseParams : QVariantList();

    // The set, and the statement that positions on one record of it.
    Statement S{B, state.baseParams};
    if (filtered) {
        // The base query has no ORDER BY after its WHERE, so a further condition can simply be
        // appended to it.
        S.sql += (hasWhere ? QStringLiteral(" AND ") : QStringLiteral(" Where ")) + T + QLatin1Char('.') + K
            + QStringLiteral(" IN (Select ") + K + QStringLiteral(" From (") + F + QStringLiteral(") QelTempTable)");
        S.params += state.filterParams;
    }
    const QString fromSet = QStringLiteral(" From (") + S.sql + QStringLiteral(") QelTempTable ");
    const Statement highestKey{QStringLiteral("Select MAX(") + K + QStringLiteral(") as MxID") + fromSet, S.params};

    // The ends: Previous is judged from the held values; Next at the held
    // last key looks again, as another workstation may have saved since.
    if (direction == NavigateNext && !(state.currentId < state.maxId)) {
        // An empty set gives a null maximum, which converts to 0; with a held key of 0 that also
        // ends in the message.
        if (!(state.currentId < connection.scalar(highestKey.sql, highestKey.params).toLongLong())) {
            ui::messages().info(QStringLiteral("You are at the Last Record..."));
            return false;
        }
    }
    if (direction == NavigatePrevious && !(state.currentId > state.minId)) {
        ui::messages().info(QStringLiteral("You are at the First Record..."));
        return false;
    }

    // The key condition, from the held values.
    Statement C;
    const QString qualifiedKey = T + QLatin1Char('.') + K;
    switch (direction) {
    case NavigateRefresh:
        // With a filter C stays empty: the query then reads the whole set, and its first row
        // becomes the current record.
        if (!filtered)
            C = {qualifiedKey + QStringLiteral("=(Select Max(") + K + QStringLiteral(") From ") + T + W
                     + QLatin1Char(')'),
                 whereParams};
        break;
    case NavigateFirst:
        C = {qualifiedKey + QStringLiteral("=?"), {state.minId}};
        break;
    case NavigateLast:
        // The highest key as it is now, not as it was held.
        C = {qualifiedKey + QStringLiteral("=(") + highestKey.sql + QLatin1Char(')'), highestKey.params};
        break;
    case NavigateNext:
    case NavigatePrevious: {
        const bool next = direction == NavigateNext;
        // The neighbour is the nearest key beyond the held one, so gaps in the keys do not matter:
        // from key 12 in 5, 12, 40, Next finds MIN of the keys above 12, which is 40.
        C.sql = qualifiedKey + (next ? QStringLiteral("=(Select MIN(") : QStringLiteral("=(Select MAX(")) + K
            + QStringLiteral(") From ") + T + (hasWhere ? W + QStringLiteral(" AND ") : QStringLiteral(" Where "));
        C.params = whereParams;
        if (filtered) {
            C.sql += K + QStringLiteral(" IN (Select ") + K + QStringLiteral(" From (") + F
                + QStringLiteral(") QelTempTable01 ) AND ");
            C.params += state.filterParams;
        }
        C.sql += K + (next ? QStringLiteral(">?)") : QStringLiteral("<?)"));
        // The held key comes last, as its `?` does. With base value 5, filter value 7 and current
        // key 12, the final query binds 5, 7, 5, 7, 12: the set first, then this condition.
        C.params << state.currentId;
        break;
    }
    default:
        // Keys 0 to -4 cannot be asked for this way, as those values are the direction codes.
        C = {qualifiedKey + QStringLiteral("=?"), {direction}};
        break;
    }

    // A move that keeps the held count, and where it lands in the set.
    bool stepping = state.countOnLoadOnly && state.recordCount > 0 && state.position > 0
        && (direction == NavigateNext || direction == NavigatePrevious || direction == NavigateFirst
            || direction == NavigateLast);
    // Copied before the reset below, which clears the bounds they are later compared with.
    const qint64 heldCount = state.recordCount;
    const qint64 heldMax = state.maxId;
    const qint64 heldMin = state.minId;
    qint64 steppedPosition = 0;
    switch (direction) {
    case NavigateNext:
        steppedPosition = std::min(state.position + 1, heldCount);
        break;
    case NavigatePrevious:
        steppedPosition = std::max<qint64>(state.position - 1, 1);
        break;
    case NavigateFirst:
        steppedPosition = 1;
        break;
    case NavigateLast:
        steppedPosition = heldCount;
        break;
    default:
        break;
    }

    // Cleared only after the key condition and the stepped position have taken their values. An
    // empty set leaves these zeros standing, and so does a query that throws.
    state.position = 0;
    state.maxId = 0;
    state.minId = 0;
    state.currentId = 0;

    Statement P = S;
    if (!C.sql.isEmpty()) {
        if (filtered)
            P.sql += QStringLiteral(" AND ");
        else
            P.sql += hasWhere ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ");
        P.sql += C.sql;
        P.params += C.params;
    }

    state.recordCount = stepping ? heldCount
                                 : count(connection, {QStringLiteral(" Select Count(*) as RecCount") + fromSet, S.params});
    // Unfiltered, the table under the base WHERE is the set itself.
    state.tableCount = filtered
        ? count(connection, {QStringLiteral("Select Count(*)  as RecCount From ") + T + W, whereParams})
        : state.recordCount;
    state.rs = connection.query(P.sql, P.params);

    if (state.recordCount > 0) {
        if (state.rs.recordCount() == 0) {
            // The key asked for is not in the set (deleted by another
            // workstation, or stale bounds): show the latest record.
            if (direction != NavigateRefresh)
                return navigateRecord(connection, table, keyField, state, NavigateRefresh);
            // The repeated call above arrives here with Refresh, so it cannot repeat again; its
            // position of 0 also makes it count afresh.
            throw db::DbError(QStringLiteral("The record could not be read; the list has changed meanwhile."));
        }
        state.maxId = connection.scalar(highestKey.sql, highestKey.params).toLongLong();
        state.minId = connection.scalar(QStringLiteral("Select MIN(") + K + QStringLiteral(")as MnID") + fromSet,
                                        S.params)
                          .toLongLong();
        state.currentId = state.rs.value(0, K).toLongLong();
        // Bounds that moved since the count was held (another workstation
        // saved or deleted at an end): the held count is stale.
        if (stepping && (state.maxId != heldMax || state.minId != heldMin)) {
            // Dropping the step also sends the position through the count below. A filtered
            // tableCount was already counted in this call, so it needs no second reading.
            stepping = false;
            state.recordCount = count(connection, {QStringLiteral(" Select Count(*) as RecCount") + fromSet, S.params});
            if (!filtered)
                state.tableCount = state.recordCount;
        }
        if (stepping) {
            state.position = steppedPosition;
        } else {
            // Counted from the nearer end of the set: fewer rows to read.
            QVariantList positionParams = S.params;
            positionParams << state.currentId;
            // Key distance only estimates which end is nearer; both ways give the same position.
            // With keys 1, 5, 9, 40 and current key 40, 0 < 39 counts the keys above, none, giving
            // 4 - 0 = 4; at key 9, 31 < 8 fails and the keys up to 9 are counted, giving 3.
            const bool fromTop = state.maxId - state.currentId < state.currentId - state.minId;
            const qint64 counted = count(connection, {QStringLiteral("Select Count(*) as RecCount") + fromSet
                                                          + QStringLiteral("Where ") + K
                                                          + (fromTop ? QStringLiteral(">?") : QStringLiteral("<=?")),
                                                      positionParams});
            state.position = fromTop ? state.recordCount - counted : counted;
        }
    }
    return true;
}

// Runs no query, so there is no record until the first navigate(). The connection is held by
// reference and must outlive the navigator.
RecordNavigator::RecordNavigator(db::Connection& connection, QString table, QString keyField, QString baseSql)
    : m_connection(connection), m_table(std::move(table)), m_keyField(std::move(keyField))
{
    m_state.baseSql = std::move(baseSql);
}

// An invalid QVariant when there is no current record, so a caller may ask without testing
// hasRecord() first.
QVariant RecordNavigator::field(const QString& name) const
{
    return hasRecord() ? m_state.rs.value(0, name) : QVariant();
}

// False only when a message told the user that the end was reached. An empty set can still return
// true, so hasRecord() decides whether there is something to show.
bool RecordNavigator::navigate(qint64 direction)
{
    return navigateRecord(m_connection, m_table, m_keyField, m_state, direction);
}

} // namespace orvex::ui
