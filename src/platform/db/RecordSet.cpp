/*
 * Implements a cursor over rows held in memory, along with the value comparison its searches use.
 * Copies share one constant block of rows but each has its own position, so moving one does not
 * disturb another. Reads pass through the require functions, which turn a bad column or position
 * into a DbError before the rows are touched.
 */
#include "RecordSet.h"

#include "Connection.h"
#include "DbError.h"

#include <QMetaType>

namespace orvex::db {

namespace {

bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

} // namespace

bool sameValue(const QVariant& a, const QVariant& b)
{
    // Null equals only null here, unlike in SQL, where NULL = NULL is not true.
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    // One numeric side is enough: 12 equals the text "12.0". Two texts "12" and "12.0" skip this
    // branch and differ. Text that is not a number falls through to the comparisons below.
    if (isNumber(a) || isNumber(b)) {
        bool okA = false;
        bool okB = false;
        const double x = a.toDouble(&okA);
        const double y = b.toDouble(&okB);
        if (okA && okB)
            return x == y;
    }
    // The other side is reduced to a date too, so a date equals a date-time on the same day.
    if (a.typeId() == QMetaType::QDate || b.typeId() == QMetaType::QDate)
        return a.toDate() == b.toDate();
    return a.toString().compare(b.toString(), Qt::CaseInsensitive) == 0;
}

RecordSet RecordSet::fromRows(const QStringList& columns, std::vector<QVariantList> rows)
{
    // Filled while still modifiable, then handed over as const, since clones will share it.
    auto data = std::make_shared<Data>();
    data->columns = columns;
    data->rows = std::move(rows);
    RecordSet set;
    set.m_data = std::move(data);
    return set;
}

QString RecordSet::fieldName(int index) const
{
    if (!m_data || index < 0 || index >= fieldCount())
        throw DbError(QStringLiteral("Field index %1 is out of range.").arg(index));
    return m_data->columns.at(index);
}

int RecordSet::fieldIndex(const QString& name) const
{
    if (!m_data)
        return -1;
    // Most callers spell a column as the statement did: that is found first.
    const qsizetype exact = m_data->columns.indexOf(name);
    if (exact >= 0)
        return int(exact);
    // Among names that differ only in case, the leftmost column wins.
    for (int i = 0; i < m_data->columns.size(); ++i) {
        if (m_data->columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int RecordSet::requireColumn(const QString& name) const
{
    const int index = fieldIndex(name);
    if (index < 0)
        throw DbError(QStringLiteral("Item cannot be found in the collection: %1").arg(name));
    return index;
}

void RecordSet::requireCurrent() const
{
    // An empty set is at BOF and EOF at once, so it fails here as well; past this check m_position
    // is a valid row index.
    if (bof() || eof())
        throw DbError(QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
}

void RecordSet::moveNext()
{
    // Stops at the row count: in a set of 3 rows the cursor goes from 2 to 3 (EOF) and stays
    // there.
    if (m_position < rowCount())
        ++m_position;
}

void RecordSet::movePrevious()
{
    if (m_position >= 0)
        --m_position;
}

void RecordSet::setPosition(int row)
{
    // With 3 rows, -5 becomes -1 and 7 becomes 3.
    if (row < 0)
        m_position = -1;
    else if (row > rowCount())
        m_position = rowCount();
    else
        m_position = row;
}

QVariant RecordSet::field(const QString& name) const
{
    // The column is checked first, so an unknown name is reported as such even at EOF.
    const int column = requireColumn(name);
    requireCurrent();
    return m_data->rows[size_t(m_position)].at(column);
}

QVariant RecordSet::field(int index) const
{
    if (index < 0 || index >= fieldCount())
        throw DbError(QStringLiteral("Field index %1 is out of range.").arg(index));
    requireCurrent();
    return m_data->rows[size_t(m_position)].at(index);
}

// The reference lasts only as long as some set still holds these rows; a requery can release them.
const QVariantList& RecordSet::row(int row) const
{
    if (row < 0 || row >= rowCount())
        throw DbError(QStringLiteral("Row %1 is out of range.").arg(row));
    return m_data->rows[size_t(row)];
}

QVariant RecordSet::value(int row, const QString& name) const
{
    return this->row(row).at(requireColumn(name));
}

QVariant RecordSet::value(int row, int column) const
{
    if (column < 0 || column >= fieldCount())
        throw DbError(QStringLiteral("Field index %1 is out of range.").arg(column));
    return this->row(row).at(column);
}

bool RecordSet::find(const QString& column, const QVariant& value, bool forward)
{
    const int index = requireColumn(column);
    const int n = rowCount();
    if (forward) {
        // The current row is tested too, so a caller looking for the next match must call moveNext
        // first. From BOF the search starts at row 0.
        for (int r = qMax(m_position, 0); r < n; ++r) {
            if (sameValue(m_data->rows[size_t(r)].at(index), value)) {
                m_position = r;
                return true;
            }
        }
        m_position = n;
    } else {
        // From EOF the search starts at the last row; from BOF the loop does not run.
        for (int r = qMin(m_position, n - 1); r >= 0; --r) {
            if (sameValue(m_data->rows[size_t(r)].at(index), value)) {
                m_position = r;
                return true;
            }
        }
        m_position = -1;
    }
    return false;
}

bool RecordSet::findFirst(const QString& column, const QVariant& value)
{
    m_position = 0;
    return find(column, value, true);
}

// If the query throws, the assignment does not happen and the old rows and cursor remain. Clones
// made earlier keep the old rows. The connection is held by plain pointer, so it must still be
// alive here.
void RecordSet::requery()
{
    if (!m_connection)
        throw DbError(QStringLiteral("The record set has no query to run again."));
    *this = m_connection->query(m_sql, m_params);
}

} // namespace orvex::db
