/*
 * Reads and changes the rows of ComRecords, where received and outgoing messages share one table.
 * IsSMS tells the two kinds apart; an outgoing row is queued while IsProcessed and IsFailed are
 * both 0. markSent and markFailed each raise one of these flags, and resendFailed lowers IsFailed
 * to queue the row again. On the receiving side, storeReceived writes a row and its note on the
 * SIM together, so that a later read of the same message finds the note instead of storing it
 * twice.
 */
#include "MessageStore.h"

#include "LeftOnSim.h"
#include "MessageText.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/modem/SmsListing.h"
#include "settings/MessageQueue.h"

#include <QSysInfo>

#include <algorithm>

namespace orvex::sms {

namespace {

// Midnight at the start of the day. The queries use it for both ends of a BETWEEN, which includes
// its ends, so a row stamped exactly at the following midnight matches too.
QDateTime startOf(const QDate& day) { return QDateTime(day, QTime(0, 0)); }

// Only whole CR LF pairs go; a CR or LF standing alone stays in the text.
QString withoutCrLf(QString text)
{
    text.remove(QStringLiteral("\r\n"));
    return text;
}

// Pieces of SQL for one folder, pasted into the statement as text, so they must stay fixed
// literals. The condition holds exactly one placeholder, for the SIM's number, and callers bind
// that number before the dates.
struct FolderSql {
    const char* condition;
    const char* number;
    const char* time;
};

FolderSql folderSql(Folder folder)
{
    switch (folder) {
    case Folder::InBox:
        return {"ToNo = ? AND IsSMS = 0", "FromNo", "ComTime"};
    case Folder::OutBox:
        return {"FromNo = ? AND IsSMS = 1 AND IsProcessed = 0 AND IsFailed = 0", "ToNo", "SentTime"};
    case Folder::Sent:
        return {"FromNo = ? AND IsSMS = 1 AND IsProcessed = 1 AND IsFailed = 0", "ToNo", "SentTime"};
    case Folder::Failed:
        break;
    }
    return {"FromNo = ? AND IsSMS = 1 AND IsProcessed = 0 AND IsFailed = 1", "ToNo", "SentTime"};
}

// The row must still hold the recipient and text that were sent, since numbering can start again
// at 1. If message 5 went out and the table was recreated meanwhile, a new row 5 with another text
// is left alone and the result is false. The assignment is pasted in as SQL, so it must be a
// literal.
bool markGuarded(db::Connection& connection, const char* assignment, const QueuedMessage& message, const QDateTime& now)
{
    const QString sql = QStringLiteral("UPDATE ComRecords SET %1, SentTime = ? WHERE SrNo = ? AND ToNo = ? AND Body = ?"
                                       " AND IsSMS = 1 AND IsProcessed = 0 AND IsFailed = 0")
                            .arg(QLatin1String(assignment));
    return connection.exec(sql, {now, message.srNo, message.toNo, message.body}) > 0;
}

QStringList firstColumn(const db::RecordSet& rows)
{
    QStringList out;
    for (int r = 0; r < rows.recordCount(); ++r)
        out << rows.value(r, 0).toString();
    return out;
}

} // namespace

QList<QueuedMessage> todaysQueue(db::Connection& connection, const QString& fromNo, const QDate& today)
{
    const db::RecordSet rows = connection.query(
        QStringLiteral("SELECT SrNo, ToNo, Body FROM ComRecords WHERE IsSMS = 1 AND IsProcessed = 0 AND IsFailed = 0"
                       " AND FromNo = ? AND ComTime BETWEEN ? AND ? ORDER BY SrNo"),
        {fromNo, startOf(today), startOf(today.addDays(1))});
    QList<QueuedMessage> out;
    for (int r = 0; r < rows.recordCount(); ++r)
        out.append({rows.value(r, 0).toLongLong(), rows.value(r, 1).toString(), rows.value(r, 2).toString()});
    return out;
}

std::optional<QueuedMessage> stillQueued(db::Connection& connection, qint64 srNo)
{
    // The number and text are read afresh, so a change made since the queue was listed is what
    // goes out. No row means that the message was deleted or is already marked; the caller can't
    // tell which.
    const db::RecordSet rows = connection.query(
        QStringLiteral("SELECT ToNo, Body FROM ComRecords WHERE SrNo = ? AND IsSMS = 1 AND IsProcessed = 0"
                       " AND IsFailed = 0"),
        {srNo});
    if (rows.isEmpty())
        return std::nullopt;
    return QueuedMessage{srNo, rows.value(0, 0).toString(), rows.value(0, 1).toString()};
}

bool markSent(db::Connection& connection, const QueuedMessage& message, const QDateTime& now)
{
    return markGuarded(connection, "IsProcessed = 1", message, now);
}

bool markFailed(db::Connection& connection, const QueuedMessage& message, const QDateTime& now)
{
    return markGuarded(connection, "IsFailed = 1", message, now);
}

void recordImmediate(db::Connection& connection, const QString& fromNo, const QString& toNo, const QString& body,
                     ImmediateState state)
{
    // The row holds exactly the text that went: never cut, never trimmed.
    if (!fitsMessage(body))
        throw db::DbError(settings::messageTooLongText());
    // One clock reading serves both times. For a message left queued it also puts ComTime inside
    // today's range, where todaysQueue looks.
    const QDateTime now = QDateTime::currentDateTime();
    // Sent writes the flags 1 and 0, Failed 0 and 1, and Queued 0 and 0, which the outbox picks up
    // on a later tick. The numbers are cut to length only after trimming and removing CR LF, so
    // those characters take no room from the digits.
    connection.exec(QStringLiteral("INSERT INTO ComRecords (FromNo, ToNo, Body, ComTime, SentTime, HostName, IsSMS,"
                                   " IsProcessed, IsFailed) VALUES (?, ?, ?, ?, ?, ?, 1, ?, ?)"),
                    {withoutCrLf(fromNo.trimmed()).left(settings::MessageNumberLength),
                     withoutCrLf(toNo.trimmed()).left(settings::MessageNumberLength),
                     body, now, now,
                     QSysInfo::machineHostName().left(50), state == ImmediateState::Sent ? 1 : 0,
                     state == ImmediateState::Failed ? 1 : 0});
}

// The pattern finds 03 anywhere in the number, not just at its start, so a form such as
// 923001234567 is left out while 0300 and +9203 forms are listed.
QStringList fromNumbers(db::Connection& connection)
{
    return firstColumn(connection.query(QStringLiteral(
        "SELECT DISTINCT FromNo FROM ComRecords WHERE IsSMS = 1 AND FromNo LIKE '%03%' ORDER BY FromNo")));
}

// There is no IsSMS condition here, so the SIM number of a received row is offered along with the
// recipients of outgoing ones.
QStringList toNumbers(db::Connection& connection)
{
    return firstColumn(connection.query(
        QStringLiteral("SELECT DISTINCT ToNo FROM ComRecords WHERE ToNo LIKE '%03%' ORDER BY ToNo")));
}

std::optional<Folder> folderOfCode(const QString& code)
{
    if (code == QLatin1String("11"))
        return Folder::InBox;
    if (code == QLatin1String("12"))
        return Folder::OutBox;
    if (code == QLatin1String("13"))
        return Folder::Sent;
    if (code == QLatin1String("14"))
        return Folder::Failed;
    return std::nullopt;
}

QString folderName(Folder folder)
{
    switch (folder) {
    case Folder::InBox:
        return QStringLiteral("In Box");
    case Folder::OutBox:
        return QStringLiteral("Out Box");
    case Folder::Sent:
        return QStringLiteral("Sent");
    case Folder::Failed:
        break;
    }
    return QStringLiteral("Failed");
}

QList<FolderLine> folderLines(db::Connection& connection, Folder folder, const QString& simNo, const QDate& today,
                              int limit)
{
    // The day range is always on ComTime, even in the folders that show SentTime. With today as
    // the 10th it runs from the 4th at 00:00 to the 11th at 00:00. The bound values follow the
    // text: SIM number, two dates, limit.
    const FolderSql f = folderSql(folder);
    const QString sql = QStringLiteral("SELECT SrNo, %1 AS SourceNo, Body, %2 AS ShownTime FROM ComRecords WHERE %3"
                                       " AND ComTime BETWEEN ? AND ? ORDER BY SrNo DESC LIMIT ?")
                            .arg(QLatin1String(f.number), QLatin1String(f.time), QLatin1String(f.condition));
    // A negative limit becomes 0 and gives no lines.
    const db::RecordSet rows =
        connection.query(sql, {simNo, startOf(today.addDays(-6)), startOf(today.addDays(1)), qMax(0, limit)});
    QList<FolderLine> out;
    for (int r = 0; r < rows.recordCount(); ++r)
        out.append({rows.value(r, 0).toLongLong(), rows.value(r, 1).toString(), rows.value(r, 2).toString(),
                    rows.value(r, 3).toDateTime()});
    return out;
}

// Uses the same condition and days as folderLines but no limit, so the count can be larger than
// the number of lines shown.
qint64 folderCount(db::Connection& connection, Folder folder, const QString& simNo, const QDate& today)
{
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM ComRecords WHERE %1 AND ComTime BETWEEN ? AND ?")
                            .arg(QLatin1String(folderSql(folder).condition));
    return connection.scalar(sql, {simNo, startOf(today.addDays(-6)), startOf(today.addDays(1))}).toLongLong();
}

int resendFailed(db::Connection& connection, const QDateTime& now)
{
    db::Transaction transaction(connection);
    const QDate today = now.date();
    // Moving ComTime to now is what brings an older message into todaysQueue's range; clearing
    // IsFailed alone would leave yesterday's message unsent. On the 10th, failures from the 8th at
    // 00:00 on are taken.
    const int changed = connection.exec(
        QStringLiteral("UPDATE ComRecords SET IsFailed = 0, ComTime = ? WHERE IsSMS = 1 AND IsFailed = 1"
                       " AND LENGTH(RTRIM(ToNo)) = 11 AND ComTime BETWEEN ? AND ?"),
        {now, startOf(today.addDays(-2)), startOf(today.addDays(1))});
    transaction.commit();
    return changed;
}

void deleteAllMessages(db::Connection& connection)
{
    db::Transaction transaction(connection);
    settings::recreateMessageQueue(connection);
    transaction.commit();
}

// A message that fails on its own goes to kept and the loop goes on. A DbError from reading the
// notes, from keepWithSim or from the commit leaves the function, and no result is returned that
// would let a message be deleted.
ReceivedStore storeReceived(db::Connection& connection, const SimIdentity& sim,
                            const QList<modem::ListedMessage>& messages)
{
    ReceivedStore out;
    const QString toNo = withoutCrLf(sim.typedNo);
    db::Transaction transaction(connection);
    // Read once, before the loop: a note written for one message of this list can't make a later
    // one look already stored.
    const QList<LeftNote> left = leftOnSim(connection, sim);
    for (const modem::ListedMessage& m : messages) {
        if (m.text.isEmpty()) {
            // An empty message has nothing to store, so it may be deleted, with no notes to
            // forget, and isn't counted as stored.
            out.deletable.append(ReceivedStore::Deletable{m.index, {}});
            continue;
        }
        if (QList<LeftNote> found = notesOf(left, m); !found.isEmpty()) {
            // The notes are replaced by what keepWithSim returns, because forgetNotes must later
            // be given them as they now stand in the table.
            for (LeftNote& note : found)
                note = keepWithSim(connection, sim, note);
            out.deletable.append(ReceivedStore::Deletable{m.index, found});
            continue;
        }
        // A message without a valid time is stored under the present time; the note is still made
        // from the message as read.
        const QDateTime stamp = m.stamp.isValid() ? m.stamp : QDateTime::currentDateTime();
        // The row and the note that it is on the SIM go together or not at all.
        db::Savepoint savepoint(connection);
        QString error;
        if (!settings::queueMessage(connection, withoutCrLf(m.sender), toNo, m.text, stamp, true, &error)) {
            out.kept.append({m.index, error});
            continue;
        }
        LeftNote note;
        try {
            note = noteLeftOnSim(connection, sim, m);
        } catch (const db::DbError& e) {
            // Leaving here without releasing the savepoint takes back the row just queued, while
            // the messages stored before it stay in the transaction.
            out.kept.append({m.index, e.message()});
            continue;
        }
        savepoint.release();
        ++out.stored;
        out.deletable.append(ReceivedStore::Deletable{m.index, {note}});
    }
    // The result is handed out only after this commit, so no index is offered for deletion while
    // its row could still be lost.
    transaction.commit();
    return out;
}

} // namespace orvex::sms
