/*
 * Reads message recipients from the phone book or the students table and brings both into one
 * shape, Recipient. The loaders build their SQL, run it on the caller's connection and hand the
 * rows to recipients(), which reads the columns by position. A list can also be kept as a source
 * code with keys: recipientsByIds() reads it again from its table, and smsListRows() builds the
 * print rows on top of that.
 */
#include "RecipientLists.h"

#include "platform/db/Connection.h"
#include "platform/db/RecordSet.h"

namespace orvex::sms {

namespace {

// The four columns must stay in the order of Recipient's members. COALESCE keeps a student with
// one missing name readable, since joining a null with || would make the whole text null.
const QString kStudentColumns = QStringLiteral(
    "SELECT StudentID, RollNo, COALESCE(StudentName, '') || ' - ' || COALESCE(FatherName, '') AS StudentName, CellNo"
    " FROM StudentsInfo");
// ID stands twice because a contact has no roll number: the key fills both sid and rollNo.
const QString kPhoneBookColumns = QStringLiteral("SELECT ID, ID, Name, CellNo FROM PhoneBook");

QList<Recipient> recipients(const db::RecordSet& rows)
{
    QList<Recipient> out;
    for (int r = 0; r < rows.recordCount(); ++r)
        out.append({rows.value(r, 0).toString(), rows.value(r, 1).toString(), rows.value(r, 2).toString(),
                    rows.value(r, 3).toString()});
    return out;
}

// " WHERE key IN (?, ...)" over the whole-number keys of the list.
QString keyCondition(const QString& key, const QStringList& ids, QVariantList& params)
{
    // A mark and its value are added together, so their counts agree. Keys "4", "x" and " 9 " give
    // "IN (?, ?)" with 4 and 9; the unreadable one is dropped.
    QStringList marks;
    for (const QString& id : ids) {
        bool ok = false;
        const qint64 value = id.trimmed().toLongLong(&ok);
        if (!ok)
            continue;
        params << value;
        marks << QStringLiteral("?");
    }
    // With no usable key the condition must match no row. Leaving it out would select the whole
    // table.
    if (marks.isEmpty())
        return QStringLiteral(" WHERE 1 = 0");
    return QStringLiteral(" WHERE %1 IN (%2)").arg(key, marks.join(QStringLiteral(", ")));
}

} // namespace

QString sourceCode(RecipientSource source)
{
    return source == RecipientSource::PhoneBook ? QStringLiteral("P") : QStringLiteral("S");
}

RecipientSource sourceOfCode(const QString& code)
{
    // The comparison is case-sensitive after trimming, so "p" also means students.
    return code.trimmed() == QLatin1String("P") ? RecipientSource::PhoneBook : RecipientSource::Students;
}

QList<Recipient> phoneBookRecipients(db::Connection& connection, std::optional<int> group)
{
    // Tests whether a group was given, not its value: group 0 still filters.
    if (group)
        return recipients(connection.query(
            QStringLiteral("SELECT ID, ID, Name, CellNo FROM PhoneBook WHERE GroupID = ? ORDER BY Name"), {*group}));
    return recipients(connection.query(QStringLiteral("SELECT ID, ID, Name, CellNo FROM PhoneBook ORDER BY Name")));
}

QList<Recipient> studentRecipients(db::Connection& connection, const StudentFilter& filter)
{
    // The always-true condition lets each filter add itself with AND, whichever comes first.
    // Course 3 and section 5 give "WHERE 1 = 1 AND CourseID = ? AND SectionID = ?" with 3 and 5
    // bound in that order.
    QString sql = kStudentColumns + QStringLiteral(" WHERE 1 = 1");
    QVariantList params;
    const auto condition = [&](const char* column, const QVariant& value) {
        if (value.isNull())
            return;
        sql += QStringLiteral(" AND %1 = ?").arg(QLatin1String(column));
        params << value;
    };
    condition("SessionID", filter.session);
    condition("CollegeID", filter.college);
    condition("CourseID", filter.course);
    condition("SectionID", filter.section);
    return recipients(connection.query(sql + QStringLiteral(" ORDER BY RollNo"), params));
}

// The result follows the name or roll number, not the order of `ids`. A key given twice yields one
// recipient, and a key no longer in the table yields none.
QList<Recipient> recipientsByIds(db::Connection& connection, RecipientSource source, const QStringList& ids)
{
    QVariantList params;
    if (source == RecipientSource::PhoneBook)
        return recipients(connection.query(
            kPhoneBookColumns + keyCondition(QStringLiteral("ID"), ids, params) + QStringLiteral(" ORDER BY Name"),
            params));
    return recipients(connection.query(
        kStudentColumns + keyCondition(QStringLiteral("StudentID"), ids, params) + QStringLiteral(" ORDER BY RollNo"),
        params));
}

db::RecordSet openSessions(db::Connection& connection)
{
    return connection.query(QStringLiteral(
        "SELECT SessionID, SessionTitle FROM SessionInfo WHERE Discontinue = 0 ORDER BY SessionTitle"));
}

db::RecordSet studentKeys(db::Connection& connection, const QString& column)
{
    static const QStringList known{QStringLiteral("CollegeID"), QStringLiteral("CourseID"),
                                   QStringLiteral("SectionID")};
    // A column name cannot be bound as a parameter and goes into the SQL text, so only these three
    // are accepted. Others give an empty record set without a query.
    if (!known.contains(column))
        return {};
    return connection.query(QStringLiteral("SELECT DISTINCT %1 AS KeyID, CAST(%1 AS VARCHAR(20)) AS KeyText"
                                           " FROM StudentsInfo WHERE %1 IS NOT NULL ORDER BY %1")
                                .arg(column));
}

db::RecordSet smsListRows(db::Connection& connection, RecipientSource source, const QStringList& ids,
                          const QDateTime& now)
{
    const QList<Recipient> list = recipientsByIds(connection, source, ids);
    std::vector<QVariantList> rows;
    // The values must stand in the order of the column names below. The design's names are reused
    // for other content: AttendanceID carries the recipient's key and LeaveType the cell number.
    for (const Recipient& r : list)
        rows.push_back({r.sid.toLongLong(), 786, now, r.rollNo, r.name, r.cellNo});
    return db::RecordSet::fromRows({QStringLiteral("AttendanceID"), QStringLiteral("AttendanceVNo"),
                                    QStringLiteral("AttendanceDate"), QStringLiteral("RollNo"),
                                    QStringLiteral("StudentName"), QStringLiteral("LeaveType")},
                                   std::move(rows));
}

} // namespace orvex::sms
