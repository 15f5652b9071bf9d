/*
 * Reads, checks and writes the rows of code-and-name tables, building the SQL from a
 * CodeTitleTable so that one set of functions serves them all. Scope terms that hold a value
 * narrow the queries, so names and codes are compared within the scope. A save runs checkRecord
 * first, then opens a transaction, takes the table's lock and repeats the checks another writer
 * could have upset before it writes and commits. Table and column names are joined in as text;
 * values are bound to the ? marks in the order they were appended.
 */
#include "CodeTitleRules.h"

#include "common/FigureRules.h"

#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

namespace orvex::catalogue {

// Fills four messages from one noun: "Rack" gives "Rack Code Already Exists". The scopeMissing
// text is left alone, so a table that needs a scope sets it separately.
void CodeTitleTable::setNoun(const QString& noun)
{
    codeMissing = QStringLiteral(" Please Enter The %1 Code ").arg(noun);
    titleMissing = QStringLiteral(" Please Enter The %1 Title ").arg(noun);
    nameTaken = QStringLiteral("%1 Name or Title Already Exists").arg(noun);
    codeTaken = QStringLiteral("%1 Code Already Exists").arg(noun);
}

QString problemText(const CodeTitleTable& table, CodeTitleProblem problem)
{
    // With no default branch, a compiler can warn when a new problem is added without a case here.
    switch (problem) {
    case CodeTitleProblem::CodeMissing:
        return table.codeMissing;
    case CodeTitleProblem::TitleMissing:
        return table.titleMissing;
    case CodeTitleProblem::ScopeMissing:
        return table.scopeMissing;
    case CodeTitleProblem::NameTaken:
        return table.nameTaken;
    case CodeTitleProblem::CodeTaken:
        return table.codeTaken;
    // A refused text has no fixed message; its own one travels in CodeTitleSave::textRefusal, so
    // callers must look there.
    case CodeTitleProblem::TextRefused:
    case CodeTitleProblem::None:
        break;
    }
    return {};
}

QString problemTitle(CodeTitleProblem problem)
{
    switch (problem) {
    case CodeTitleProblem::CodeMissing:
    case CodeTitleProblem::TitleMissing:
        return QStringLiteral("Save Validation");
    case CodeTitleProblem::TextRefused:
        return common::textRefusalTitle();
    case CodeTitleProblem::ScopeMissing:
    case CodeTitleProblem::NameTaken:
    case CodeTitleProblem::CodeTaken:
        return QStringLiteral("Repetation Discouraged");
    case CodeTitleProblem::None:
        break;
    }
    return {};
}

// Line breaks are taken out, not replaced by a blank, so "Dry\nGoods" becomes "DryGoods". Trimming
// comes last, so blanks that stood before a final line break go as well.
QString cleanTitle(const QString& text)
{
    QString cleaned = text;
    cleaned.remove(QLatin1Char('\r'));
    cleaned.remove(QLatin1Char('\n'));
    return cleaned.trimmed();
}

namespace {

// " AND col = ?" for each scope term with a value.
QString scopeConditions(const CodeTitleTable& table, QVariantList& params)
{
    // Each value is appended as its ? is written, so params must already hold the values for the
    // marks that come earlier in the statement. A null value adds no condition: with the region
    // unset, a query covers the rows of every region.
    QString sql;
    for (const ScopeTerm& term : table.scope) {
        if (term.value.isNull())
            continue;
        sql += QStringLiteral(" AND ") + term.column + QStringLiteral(" = ?");
        params.append(term.value);
    }
    return sql;
}

bool scopeMissing(const CodeTitleTable& table)
{
    // The message doubles as the switch: a table without one does not demand a scope. With one, a
    // single null term is enough to refuse.
    if (table.scopeMissing.isEmpty())
        return false;
    for (const ScopeTerm& term : table.scope) {
        if (term.value.isNull())
            return true;
    }
    return false;
}

qint64 count(db::Connection& connection, const QString& sql, const QVariantList& params)
{
    return connection.scalar(sql, params).toLongLong();
}

// Compares the name in its stored form and in upper case on both sides, so "tea " clashes with a
// stored "TEA". The key condition leaves out the row itself, so an update that keeps its name
// passes.
bool nameTaken(db::Connection& connection, const CodeTitleTable& table, const CodeTitleRecord& record)
{
    if (!table.uniqueNames)
        return false;
    QVariantList params{cleanTitle(record.name), record.id};
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + table.table + QStringLiteral(" WHERE UPPER(") +
                        table.name + QStringLiteral(") = UPPER(?) AND ") + table.key + QStringLiteral(" <> ?") +
                        scopeConditions(table, params);
    return count(connection, sql, params) > 0;
}

// Leaves out the row itself, as nameTaken does. The scope is part of the test, so code 3 in one
// region does not clash with code 3 in another.
bool codeTaken(db::Connection& connection, const CodeTitleTable& table, qint64 code, qint64 id)
{
    QVariantList params{code, id};
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + table.table + QStringLiteral(" WHERE ") +
                        table.code + QStringLiteral(" = ? AND ") + table.key + QStringLiteral(" <> ?") +
                        scopeConditions(table, params);
    return count(connection, sql, params) > 0;
}

// When the key is also the code the column is selected once, so such rows have one column fewer
// and the name moves up a place.
QString keyAndCode(const CodeTitleTable& table)
{
    return table.key == table.code ? table.key : table.key + QStringLiteral(", ") + table.code;
}

// Decides the stored form of an extra column for both the checks and the writes, so
// checkRecordTexts judges the very text that is saved.
QVariant extraValue(const CodeTitleTable& table, const CodeTitleRecord& record, const QString& column)
{
    const QVariant value = record.extras.value(column);
    if (value.typeId() != QMetaType::QString)
        return value;
    // An address keeps the lines it was typed in.
    if (table.multiLineColumns.contains(column, Qt::CaseInsensitive))
        return QVariant(value.toString().trimmed());
    return QVariant(cleanTitle(value.toString()));
}

// Insert and update must use the same name to keep each other out. It covers the whole table, not
// one scope.
QString lockName(const CodeTitleTable& table) { return QStringLiteral("catalogue:") + table.table; }

// Whether the row's scope columns hold other values than the table's scope
// (the area was moved to another region).
bool scopeChanged(db::Connection& connection, const CodeTitleTable& table, qint64 id)
{
    for (const ScopeTerm& term : table.scope) {
        if (term.value.isNull())
            continue;
        const QVariant stored =
            connection.scalar(QStringLiteral("SELECT ") + term.column + QStringLiteral(" FROM ") + table.table +
                                  QStringLiteral(" WHERE ") + table.key + QStringLiteral(" = ?"),
                              {id});
        // A stored Null counts as a change, since the row is now being given a value. The
        // comparison is between whole numbers, so scope columns must hold numeric ids.
        if (stored.isNull() || stored.toLongLong() != term.value.toLongLong())
            return true;
    }
    return false;
}

// The caption a refusal gives a column: the screen's, else the column's name.
QString columnCaption(const CodeTitleTable& table, const QString& column)
{
    const QString caption = table.captions.value(column);
    return caption.isEmpty() ? column : caption;
}

} // namespace

QString recordQuery(const CodeTitleTable& table)
{
    QString sql = QStringLiteral("SELECT ") + keyAndCode(table) + QStringLiteral(", ") + table.name +
                  QStringLiteral(", ") + table.urduName + QStringLiteral(", ") + table.flag;
    for (const ScopeTerm& term : table.scope)
        sql += QStringLiteral(", ") + term.column;
    for (const QString& column : table.extraColumns)
        sql += QStringLiteral(", ") + column;
    sql += QStringLiteral(" FROM ") + table.table;
    // The values are dropped here because recordQueryParams supplies them. Both walk the same
    // scope, so marks and values agree only if the scope does not change between the two calls.
    QVariantList unused;
    const QString conditions = scopeConditions(table, unused);
    // Without this test a table with no active scope would get a statement ending in a bare WHERE.
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.mid(5);   // drop the first " AND "
    return sql;
}

QVariantList recordQueryParams(const CodeTitleTable& table)
{
    QVariantList params;
    scopeConditions(table, params);
    return params;
}

db::RecordSet gridRows(db::Connection& connection, const CodeTitleTable& table)
{
    QVariantList params;
    const QString conditions = scopeConditions(table, params);
    QString sql = QStringLiteral("SELECT ") + keyAndCode(table) + QStringLiteral(", ") + table.name +
                  QStringLiteral(" FROM ") + table.table;
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.mid(5);
    sql += QStringLiteral(" ORDER BY ") + (table.gridByName ? table.name : table.key);
    return connection.query(sql, params);
}

qint64 nextCode(db::Connection& connection, const CodeTitleTable& table)
{
    // A table's own rule replaces the whole calculation, the scope conditions included.
    if (table.nextCodeRule)
        return table.nextCodeRule(connection, table);
    QVariantList params;
    const QString conditions = scopeConditions(table, params);
    QString sql = QStringLiteral("SELECT MAX(") + table.code + QStringLiteral(") FROM ") + table.table;
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.mid(5);
    const QVariant highest = connection.scalar(sql, params);
    // MAX over no rows is Null, which gives 1. Gaps are not filled again: codes 1, 2 and 7 give 8.
    return highest.isNull() ? 1 : highest.toLongLong() + 1;
}

QString codeCaption(const CodeTitleTable& table) { return columnCaption(table, table.code); }

std::optional<common::TextRefusal> nextCodeRefusal(const CodeTitleTable& table, qint64 next)
{
    if (auto refusal = common::codeRefusal(next, codeCaption(table), table.codeLimit))
        return common::TextRefusal{table.code, *refusal};
    return std::nullopt;
}

// Returns the first refusal only, so the order settles what the user sees: the two names, the text
// extras, the code, then the figures.
std::optional<common::TextRefusal> checkRecordTexts(const CodeTitleTable& table, const CodeTitleRecord& record)
{
    std::vector<common::TextField> fields;
    const auto add = [&](const QString& column, const QString& value) {
        fields.push_back({table.table, column, table.captions.value(column), value});
    };
    add(table.name, cleanTitle(record.name));
    add(table.urduName, cleanTitle(record.urduName));
    for (const QString& column : table.extraColumns) {
        // An extra the record leaves out is not written and needs no check; one that is not a text
        // is left to the figure check below.
        if (record.extras.contains(column) && record.extras.value(column).typeId() == QMetaType::QString)
            add(column, extraValue(table, record, column).toString());
    }
    if (auto refusal = common::checkTexts(fields))
        return refusal;
    // An update writes the code as entered; a new row takes the next one.
    if (record.id != 0 && !table.keyIsCode) {
        if (auto refusal = common::codeRefusal(record.code, codeCaption(table), table.codeLimit))
            return common::TextRefusal{table.code, *refusal};
    }
    // Figures go through the one rule for figures, whatever the database
    // would make of them (SQLite stores NaN as Null, PostgreSQL keeps it).
    for (const QString& column : table.extraColumns) {
        // For a column left out this is an invalid QVariant, which is neither Double nor Float and
        // so is skipped.
        const QVariant value = record.extras.value(column);
        if (value.typeId() != QMetaType::Double && value.typeId() != QMetaType::Float)
            continue;
        if (auto refusal = common::figureRefusal(value.toDouble(), columnCaption(table, column)))
            return common::TextRefusal{column, *refusal};
    }
    return std::nullopt;
}

CodeTitleProblem checkRecord(db::Connection& connection, const CodeTitleTable& table, const CodeTitleRecord& record)
{
    // The checks that need no query come first, and the first failure is the one reported. A new
    // row needs a code above 0 too, although insertRecord replaces it.
    if (record.code <= 0)
        return CodeTitleProblem::CodeMissing;
    if (cleanTitle(record.name).isEmpty())
        return CodeTitleProblem::TitleMissing;
    if (checkRecordTexts(table, record))
        return CodeTitleProblem::TextRefused;
    if (scopeMissing(table))
        return CodeTitleProblem::ScopeMissing;
    // A new row's code is not tested, because insertRecord takes a fresh one under the lock.
    if (record.id != 0 && table.checkCodeOnUpdate && codeTaken(connection, table, record.code, record.id))
        return CodeTitleProblem::CodeTaken;
    if (nameTaken(connection, table, record))
        return CodeTitleProblem::NameTaken;
    return CodeTitleProblem::None;
}

CodeTitleSave insertRecord(db::Connection& connection, const CodeTitleTable& table, const CodeTitleRecord& record)
{
    CodeTitleSave result;
    // Runs before the transaction, so a plain refusal needs no lock. Its answer can be out of date
    // once the lock is held, which is why the name is tested again below.
    result.problem = checkRecord(connection, table, record);
    // checkRecord says only that something was refused; running the text check again fetches the
    // column and the message.
    if (result.problem == CodeTitleProblem::TextRefused)
        result.textRefusal = checkRecordTexts(table, record);
    if (result.problem != CodeTitleProblem::None)
        return result;

    db::Transaction transaction(connection);
    // Must come before the name test and nextCode. Otherwise two workstations could both read 7 as
    // the highest code and both write 8.
    transaction.lock(lockName(table));
    if (nameTaken(connection, table, record)) {
        result.problem = CodeTitleProblem::NameTaken;
        return result;
    }
    result.code = nextCode(connection, table);
    // Assigns and tests in one step: an empty optional means the code fits. On a refusal nothing
    // has been written yet.
    if ((result.textRefusal = nextCodeRefusal(table, result.code))) {
        result.problem = CodeTitleProblem::TextRefused;
        return result;
    }
    // columns, marks and values grow together, one entry each and in the same order; adding to one
    // alone would bind values to the wrong columns.
    QString columns = table.code + QStringLiteral(", ") + table.name + QStringLiteral(", ") + table.urduName +
                      QStringLiteral(", ") + table.flag;
    QString marks = QStringLiteral("?, ?, ?, ?");
    QVariantList values{result.code, cleanTitle(record.name), cleanTitle(record.urduName), record.flag ? 1 : 0};
    for (const QString& column : table.extraColumns) {
        if (!record.extras.contains(column))
            continue;   // left to the database's default, or as it is
        columns += QStringLiteral(", ") + column;
        marks += QStringLiteral(", ?");
        values.append(extraValue(table, record, column));
    }
    // insertValues are written on insert only; updateRecord does not touch them. A null term is
    // left out, so its column takes the database's default.
    for (const QList<ScopeTerm>* terms : {&table.scope, &table.insertValues}) {
        for (const ScopeTerm& term : *terms) {
            if (term.value.isNull())
                continue;
            columns += QStringLiteral(", ") + term.column;
            marks += QStringLiteral(", ?");
            values.append(term.value);
        }
    }
    const QString insert = QStringLiteral("INSERT INTO ") + table.table + QStringLiteral(" (") + columns +
                           QStringLiteral(") VALUES (") + marks + QStringLiteral(")");
    // A key that is the code is already known here; any other key is handed out by the database
    // and read back.
    if (table.keyIsCode) {
        connection.exec(insert, values);
        result.id = result.code;
    } else {
        result.id = connection.insertReturningId(insert, values, table.key);
    }
    // Runs before the commit, so what the hook writes through this connection is stored together
    // with the row.
    if (table.afterInsert)
        table.afterInsert(connection, result.id);
    transaction.commit();
    return result;
}

CodeTitleSave updateRecord(db::Connection& connection, const CodeTitleTable& table, const CodeTitleRecord& record)
{
    CodeTitleSave result;
    result.id = record.id;
    result.problem = checkRecord(connection, table, record);
    if (result.problem == CodeTitleProblem::TextRefused)
        result.textRefusal = checkRecordTexts(table, record);
    if (result.problem != CodeTitleProblem::None)
        return result;

    db::Transaction transaction(connection);
    transaction.lock(lockName(table));
    // Where the key is the code, an edited code is ignored and the id stands for both.
    result.code = table.keyIsCode ? record.id : record.code;
    // The row still holds its old scope in the database, so without a rule of its own the table
    // counts the new scope's codes without it: moved to a region whose highest code is 4, it gets
    // 5.
    if (!table.keyIsCode && scopeChanged(connection, table, record.id)) {
        result.code = nextCode(connection, table);
        if ((result.textRefusal = nextCodeRefusal(table, result.code)))
            result.problem = CodeTitleProblem::TextRefused;
    } else if (table.checkCodeOnUpdate && codeTaken(connection, table, result.code, record.id))
        result.problem = CodeTitleProblem::CodeTaken;
    // Tests against the scope the row is moving to, and only if nothing was refused before, so the
    // earlier problem is the one kept.
    if (result.problem == CodeTitleProblem::None && nameTaken(connection, table, record))
        result.problem = CodeTitleProblem::NameTaken;
    if (result.problem != CodeTitleProblem::None)
        return result;

    // The values must follow the order of these assignments, with the id added last for the WHERE
    // clause.
    QString assignments = table.name + QStringLiteral(" = ?, ") + table.urduName + QStringLiteral(" = ?, ") +
                          table.flag + QStringLiteral(" = ?");
    QVariantList values{cleanTitle(record.name), cleanTitle(record.urduName), record.flag ? 1 : 0};
    if (table.keyIsCode) {
        result.code = record.id;   // the key never changes
    } else {
        assignments += QStringLiteral(", ") + table.code + QStringLiteral(" = ?");
        values.append(result.code);
    }
    for (const QString& column : table.extraColumns) {
        if (!record.extras.contains(column))
            continue;   // left to the database's default, or as it is
        assignments += QStringLiteral(", ") + column + QStringLiteral(" = ?");
        values.append(extraValue(table, record, column));
    }
    for (const ScopeTerm& term : table.scope) {
        // A null term normally means no restriction, so the column keeps its value; writeNull is
        // how a table asks for Null to be stored.
        if (term.value.isNull() && !term.writeNull)
            continue;
        assignments += QStringLiteral(", ") + term.column + QStringLiteral(" = ?");
        values.append(term.value);
    }
    values.append(record.id);
    connection.exec(QStringLiteral("UPDATE ") + table.table + QStringLiteral(" SET ") + assignments +
                        QStringLiteral(" WHERE ") + table.key + QStringLiteral(" = ?"),
                    values);
    // As with afterInsert, the hook's writes are committed together with the row's.
    if (table.afterUpdate)
        table.afterUpdate(connection, record.id);
    transaction.commit();
    return result;
}

void deleteRecord(db::Connection& connection, const CodeTitleTable& table, qint64 id)
{
    db::Transaction transaction(connection);
    // Runs while the row is still there and in the same transaction. If the hook throws, the
    // DELETE is not reached.
    if (table.beforeDelete)
        table.beforeDelete(connection, id);
    connection.exec(QStringLiteral("DELETE FROM ") + table.table + QStringLiteral(" WHERE ") + table.key +
                        QStringLiteral(" = ?"),
                    {id});
    transaction.commit();
}

} // namespace orvex::catalogue
