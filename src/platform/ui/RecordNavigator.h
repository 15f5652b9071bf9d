#pragma once

#include "platform/db/RecordSet.h"
#include "platform/ui/RecordSource.h"

#include <QString>
#include <QVariantList>

namespace orvex::db {
class Connection;
}

namespace orvex::ui {

// Direction codes of navigateRecord; any other value goes to that key.
enum NavigateDirection : qint64 {
    NavigateRefresh = 0,    // the highest key under the base query's WHERE (the whole set with a filter)
    NavigateFirst = -1,
    NavigatePrevious = -2,
    NavigateNext = -3,
    NavigateLast = -4,
};

// The navigation state a record screen holds and passes on every move.
//
// Rules a base query keeps, because its parts are reused: the table stands in
// its FROM clause under its own name and the key is among its output columns;
// its top-level WHERE, if any, stands between single blanks; everything after
// that WHERE is a condition on the table alone joined by AND, and no ORDER BY
// follows. Values in the base query or the filter are bound: their `?` stand
// in the WHERE tail and the values go into baseParams / filterParams.
struct NavigationState {
    QString baseSql;
    QVariantList baseParams;
    QString filterSql;           // a query whose rows give keys; empty: no filter
    QVariantList filterParams;

    db::RecordSet rs;            // the current record (one row), or no row
    qint64 position = 0;         // keys of the set at or below the current key
    qint64 maxId = 0;
    qint64 minId = 0;
    qint64 currentId = 0;
    qint64 recordCount = 0;      // rows of the set (base query narrowed by the filter)
    qint64 tableCount = 0;       // rows of the table under the base query's WHERE (the set's count unfiltered)

    // Next, Previous, First and Last keep the held count and step the held
    // position instead of counting the set again, as long as the bounds of
    // the set are those held; a refresh, a move to a key (as after a save or
    // a delete) and a move that finds the bounds changed count afresh. For
    // large sets, where each count reads every row of the set.
    bool countOnLoadOnly = false;
};

// Finds the top-level WHERE clause of a query: the first " WHERE " (any
// letter case) after which the parentheses balance. The clause starts with
// the blank before WHERE. False, and the clause unchanged, when there is none.
bool findWhereClause(const QString& sql, QString& whereClause);

// Moves to a record of the table under the base query and reads it afresh,
// with the bounds, counts and position. Previous at the held first key says
// "You are at the First Record..." and changes nothing (result false); Next
// at the held last key first reads the highest key again and says "You are
// at the Last Record..." only when there is still none above. Last goes to
// the highest key as it is now.
// A key that is no longer in the set (another workstation deleted it, or the
// held bounds are stale) shows the latest record instead of failing.
// Database failures throw DbError.
bool navigateRecord(db::Connection& connection, const QString& table, const QString& keyField,
                    NavigationState& state, qint64 direction);

// A record screen's navigator: the state with its table and key.
class RecordNavigator final : public ui::RecordSource {
public:
    RecordNavigator(db::Connection& connection, QString table, QString keyField, QString baseSql = {});

    NavigationState& state() { return m_state; }
    const NavigationState& state() const { return m_state; }
    // The current record; no row when there is none.
    const db::RecordSet& record() const { return m_state.rs; }
    QVariant field(const QString& name) const;

    bool navigate(qint64 direction) override;
    // With a held count: the next move counts the set afresh (after a write).
    void countAgain() { m_state.position = 0; }
    bool hasRecord() const override { return m_state.rs.recordCount() > 0; }
    qint64 currentKey() const override { return m_state.currentId; }
    qint64 minKey() const override { return m_state.minId; }
    qint64 maxKey() const override { return m_state.maxId; }
    qint64 position() const override { return m_state.position; }
    qint64 recordCount() const override { return m_state.recordCount; }

private:
    db::Connection& m_connection;
    QString m_table;
    QString m_keyField;
    NavigationState m_state;
};

} // namespace orvex::ui
