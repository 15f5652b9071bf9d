#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace orvex::db {
class Connection;
class RecordSet;
}

namespace orvex::sms {

// One line of the group composer's list.
struct Recipient {
    QString sid;
    QString rollNo;
    QString name;
    QString cellNo;
};

// Where a list of recipients came from: the phone book or the students.
enum class RecipientSource { PhoneBook, Students };
QString sourceCode(RecipientSource source);           // "P" / "S"
RecipientSource sourceOfCode(const QString& code);    // missing or other: students

// The filters of a student load; a null value sets no condition.
struct StudentFilter {
    QVariant session;
    QVariant college;
    QVariant course;
    QVariant section;
};

// The contacts of a phone-book group (none: every contact), by name.
QList<Recipient> phoneBookRecipients(db::Connection& connection, std::optional<int> group);
// The students the filters choose, by roll number.
QList<Recipient> studentRecipients(db::Connection& connection, const StudentFilter& filter);
// The recipients of a saved list of keys, read from where they came from.
QList<Recipient> recipientsByIds(db::Connection& connection, RecipientSource source, const QStringList& ids);

// The sessions still in use, by title, and the distinct keys of a student
// column ("CollegeID", "CourseID", "SectionID") present in the table.
db::RecordSet openSessions(db::Connection& connection);
db::RecordSet studentKeys(db::Connection& connection, const QString& column);

// The rows the SMS list prints, in the columns of its design.
db::RecordSet smsListRows(db::Connection& connection, RecipientSource source, const QStringList& ids,
                          const QDateTime& now);

} // namespace orvex::sms
