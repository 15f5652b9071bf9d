#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <vector>

namespace orvex::db {

class Connection;

// A client-side, static record set: the query runs once and every row is
// held here, so the set knows its count, can be cloned, searched and re-read.
// The cursor starts on the first row (or at EOF when there is none).
// Field names are matched case-insensitively (PostgreSQL folds them).
class RecordSet {
public:
    RecordSet() = default;
    // A set over rows already in memory; it has no query, so requery throws.
    static RecordSet fromRows(const QStringList& columns, std::vector<QVariantList> rows);

    int recordCount() const { return rowCount(); }
    int fieldCount() const { return m_data ? int(m_data->columns.size()) : 0; }
    QString fieldName(int index) const;
    int fieldIndex(const QString& name) const;   // -1 when the set has no such column
    bool isEmpty() const { return rowCount() == 0; }

    // Cursor. Positions are 0-based; BOF is -1 and EOF is recordCount().
    bool bof() const { return m_position < 0 || rowCount() == 0; }
    bool eof() const { return m_position >= rowCount(); }
    void moveFirst() { m_position = 0; }
    void moveLast() { m_position = rowCount() == 0 ? 0 : rowCount() - 1; }
    void moveNext();
    void movePrevious();
    int position() const { return m_position; }
    void setPosition(int row);                   // clamps to BOF/EOF
    int absolutePosition() const { return m_position + 1; }   // 1-based, as record screens count
    void setAbsolutePosition(int oneBased) { setPosition(oneBased - 1); }

    // Value of the current row; throws DbError at BOF/EOF or for an unknown column.
    QVariant field(const QString& name) const;
    QVariant field(int index) const;
    QVariant operator[](const QString& name) const { return field(name); }
    // Value of any row, without moving the cursor.
    QVariant value(int row, const QString& name) const;
    QVariant value(int row, int column) const;
    const QVariantList& row(int row) const;

    // Moves to the first row at or after the cursor (or before it, searching
    // backward) whose column equals the value; text compares case-insensitively
    // and numbers by value. Not found leaves the cursor at EOF (or BOF).
    bool find(const QString& column, const QVariant& value, bool forward = true);
    // The same search, from the first row.
    bool findFirst(const QString& column, const QVariant& value);

    // An independent cursor over the same rows.
    RecordSet clone() const { return *this; }
    // Runs the original query again on its connection; the cursor goes to the first row.
    void requery();

    const QString& sql() const { return m_sql; }

private:
    friend class Connection;

    struct Data {
        QStringList columns;
        std::vector<QVariantList> rows;
    };

    int rowCount() const { return m_data ? int(m_data->rows.size()) : 0; }
    int requireColumn(const QString& name) const;
    void requireCurrent() const;

    std::shared_ptr<const Data> m_data;
    int m_position = 0;
    Connection* m_connection = nullptr;
    QString m_sql;
    QVariantList m_params;
};

// True when two values are equal as the search and duplicate checks see them.
bool sameValue(const QVariant& a, const QVariant& b);

} // namespace orvex::db
