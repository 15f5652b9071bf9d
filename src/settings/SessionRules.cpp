/*
 * Holds the rules and the SQL for records in SessionInfo. A caller gets a proposed code from
 * nextSessionCode, passes the record to checkSession, shows the problem's text and title if there
 * is one, and otherwise inserts or updates. Checks and writes clean the texts through the same
 * cleanSessionText, so what is tested is what gets stored. The writes repeat only the text check,
 * not checkSession, which is the caller's step.
 */
#include "SessionRules.h"

#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

namespace orvex::settings {

QString sessionProblemText(SessionProblem problem)
{
    switch (problem) {
    case SessionProblem::CodeMissing:
        return QStringLiteral(" Please Enter The Session Code ");
    case SessionProblem::TitleMissing:
        return QStringLiteral(" Please Enter The Session Title ");
    case SessionProblem::TitleTaken:
        return QStringLiteral("Session Name or Title Already Exists");
    case SessionProblem::CodeTaken:
        return QStringLiteral("Session Code Already Exists");
    case SessionProblem::None:
        break;
    }
    // None has no message and ends here with an empty text. The switch has no default, so a
    // compiler can warn about a problem added without its text.
    return {};
}

QString sessionProblemTitle(SessionProblem problem)
{
    switch (problem) {
    case SessionProblem::CodeMissing:
    case SessionProblem::TitleMissing:
        return QStringLiteral("Save Validation");
    // Both duplicates share one box title, as both missing fields do above.
    case SessionProblem::TitleTaken:
    case SessionProblem::CodeTaken:
        return QStringLiteral("Repetation Discouraged");
    case SessionProblem::None:
        break;
    }
    return {};
}

QString sessionRecordQuery()
{
    return QStringLiteral("SELECT SessionID, SessionCode, SessionTitle, Remarks, Discontinue FROM SessionInfo");
}

db::RecordSet sessionGridRows(db::Connection& connection)
{
    return connection.query(
        QStringLiteral("SELECT SessionID, SessionTitle, Remarks FROM SessionInfo ORDER BY SessionTitle"));
}

qint64 nextSessionCode(db::Connection& connection)
{
    const QVariant highest = connection.scalar(QStringLiteral("SELECT MAX(SessionCode) FROM SessionInfo"));
    // MAX over an empty table gives null, hence the first code 1; with 12 as the highest the
    // answer is 13. Gaps left by deleted sessions below the highest code are not filled.
    return highest.isNull() ? 1 : highest.toLongLong() + 1;
}

QString cleanSessionText(const QString& text)
{
    QString cleaned = text;
    // Breaks are removed and not replaced by a blank: "Spring", a line break and "Term" become
    // "SpringTerm".
    cleaned.remove(QStringLiteral("\r\n"));
    // A line break pasted on this platform is a lone line feed.
    cleaned.remove(QLatin1Char('\n'));
    cleaned.remove(QLatin1Char('\r'));
    // Only the ends are trimmed; blanks between words stay, so titles that differ in them count as
    // different.
    return cleaned.trimmed();
}

SessionProblem checkSession(db::Connection& connection, const SessionRecord& record)
{
    // The checks that need no query come first, and the first problem found is the one reported.
    if (record.code <= 0)
        return SessionProblem::CodeMissing;
    const QString title = cleanSessionText(record.title);
    if (title.isEmpty())
        return SessionProblem::TitleMissing;
    // Id 0 marks a record not yet saved. For an existing one the query leaves out its own row, or
    // every update that keeps its code would be refused.
    if (record.id != 0) {
        const qint64 sameCode = connection
                                    .scalar(QStringLiteral("SELECT COUNT(*) FROM SessionInfo"
                                                           " WHERE SessionCode = ? AND SessionID <> ?"),
                                            {record.code, record.id})
                                    .toLongLong();
        if (sameCode > 0)
            return SessionProblem::CodeTaken;
    }
    // Both sides are put in capitals by the database, so "Spring 1" and "SPRING 1" collide. The
    // cleaned title is compared, not the one typed.
    const qint64 sameTitle = connection
                                 .scalar(QStringLiteral("SELECT COUNT(*) FROM SessionInfo"
                                                        " WHERE UPPER(SessionTitle) = UPPER(?) AND SessionID <> ?"),
                                         {title, record.id})
                                 .toLongLong();
    if (sameTitle > 0)
        return SessionProblem::TitleTaken;
    return SessionProblem::None;
}

std::optional<common::TextRefusal> sessionTextRefusal(const SessionRecord& record)
{
    const QString table = QStringLiteral("SessionInfo");
    // The third value of each entry is the name for the user, the second the column. Texts are
    // cleaned first, so removed line breaks and outer blanks do not count against the column.
    return common::checkTexts({{table, QStringLiteral("SessionTitle"), QStringLiteral("Title"),
                                cleanSessionText(record.title)},
                               {table, QStringLiteral("Remarks"), QStringLiteral("Remarks"),
                                cleanSessionText(record.remarks)}});
}

qint64 insertSession(db::Connection& connection, const SessionRecord& record)
{
    // Thrown before the transaction opens, so a refused text leaves nothing to undo.
    if (auto refusal = sessionTextRefusal(record))
        throw common::TextRefusedError(*refusal);
    db::Transaction transaction(connection);
    const qint64 id = connection.insertReturningId(
        QStringLiteral("INSERT INTO SessionInfo (SessionCode, SessionTitle, Discontinue, Remarks) VALUES (?, ?, ?, ?)"),
        {record.code, cleanSessionText(record.title), record.discontinue ? 1 : 0, cleanSessionText(record.remarks)},
        QStringLiteral("SessionID"));
    transaction.commit();
    // The id is handed out only after the commit, so the caller never holds the id of a row that
    // was not kept.
    return id;
}

void updateSession(db::Connection& connection, const SessionRecord& record)
{
    if (auto refusal = sessionTextRefusal(record))
        throw common::TextRefusedError(*refusal);
    db::Transaction transaction(connection);
    // All four columns are overwritten, so the record must be complete, not just its changed
    // fields. An id that matches no row changes nothing.
    connection.exec(QStringLiteral("UPDATE SessionInfo SET SessionCode = ?, SessionTitle = ?, Discontinue = ?,"
                                   " Remarks = ? WHERE SessionID = ?"),
                    {record.code, cleanSessionText(record.title), record.discontinue ? 1 : 0,
                     cleanSessionText(record.remarks), record.id});
    transaction.commit();
}

void deleteSession(db::Connection& connection, qint64 sessionId)
{
    db::Transaction transaction(connection);
    connection.exec(QStringLiteral("DELETE FROM SessionInfo WHERE SessionID = ?"), {sessionId});
    transaction.commit();
}

} // namespace orvex::settings
