#pragma once

#include "LeftOnSim.h"

#include "platform/modem/SmsListing.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace orvex::db {
class Connection;
}

namespace orvex::sms {

// Every statement the gateway runs on the message queue (ComRecords). Days
// are counted from the workstation's date; database failures throw DbError.

// A queued outgoing message as the outbox sends it.
struct QueuedMessage {
    qint64 srNo = 0;
    QString toNo;
    QString body;
};

// Today's queued messages of one From number, oldest first (a message
// stamped exactly tomorrow 00:00 counts as today's).
QList<QueuedMessage> todaysQueue(db::Connection& connection, const QString& fromNo, const QDate& today);
// The message as it stands now, when it is still queued.
std::optional<QueuedMessage> stillQueued(db::Connection& connection, qint64 srNo);
// Marks a message sent or failed, only when the row of that number still
// holds the same recipient and text and is still queued. True when it did.
bool markSent(db::Connection& connection, const QueuedMessage& message, const QDateTime& now);
bool markFailed(db::Connection& connection, const QueuedMessage& message, const QDateTime& now);

// The row of a message sent at once from the gateway, written after the
// exchange: sent, left queued, or failed. The body is the text exactly as it
// went (outgoingMessage()); one longer than a row holds throws DbError.
enum class ImmediateState { Sent, Queued, Failed };
void recordImmediate(db::Connection& connection, const QString& fromNo, const QString& toNo, const QString& body,
                     ImmediateState state);

// The numbers the From and To lists offer.
QStringList fromNumbers(db::Connection& connection);
QStringList toNumbers(db::Connection& connection);

// The four folders of the gateway's tree.
enum class Folder { InBox, OutBox, Sent, Failed };
// "11" ... "14"; none for any other code.
std::optional<Folder> folderOfCode(const QString& code);
QString folderName(Folder folder);   // "In Box", "Out Box", "Sent", "Failed"

struct FolderLine {
    qint64 srNo = 0;
    QString number;    // the sender in "In Box", the recipient elsewhere
    QString body;
    QDateTime shown;   // the receiving time in "In Box", the sending time elsewhere
};
// The folder's messages of the last seven days, newest first, at most `limit`.
QList<FolderLine> folderLines(db::Connection& connection, Folder folder, const QString& simNo, const QDate& today,
                              int limit);
qint64 folderCount(db::Connection& connection, Folder folder, const QString& simNo, const QDate& today);

// Queues the failed outgoing messages of the last three days again (numbers
// of eleven characters only), stamped now so that today's outbox sends them.
// One transaction; the number of messages queued again.
int resendFailed(db::Connection& connection, const QDateTime& now);
// Drops every message; numbering starts again at 1. One transaction.
void deleteAllMessages(db::Connection& connection);

// Received messages put into "In Box": the indexes that may now be deleted
// from the SIM (stored now, stored by an earlier read, or empty), each with
// the notes of its message (LeftOnSim.h) that its confirmed delete forgets,
// and the messages that could not be stored, which stay on the SIM.
struct ReceivedStore {
    struct Kept {
        int index = 0;
        QString reason;
    };
    struct Deletable {
        int index = 0;
        QList<LeftNote> notes;
    };
    QList<Deletable> deletable;
    int stored = 0;
    QList<Kept> kept;
};
// Stores the messages read from a SIM in one transaction, to its typed
// number, each read message as a message of its own whatever its text and
// time (two equal texts at two indexes are two messages). A message stored
// before and not yet confirmed deleted from a SIM that may be this one (a
// note of the same index, sender, time and text; LeftOnSim.h) is not stored
// again; each message stored now is noted there with its row. A message that cannot be written is kept out and
// the others are stored; a failure of the transaction itself throws (and
// stores nothing).
ReceivedStore storeReceived(db::Connection& connection, const SimIdentity& sim,
                            const QList<modem::ListedMessage>& messages);

} // namespace orvex::sms
