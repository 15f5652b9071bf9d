#pragma once

#include <QDateTime>
#include <QString>

namespace orvex::db {
class Connection;
}

namespace orvex::settings {

// Longest texts the queue holds: a number as long as a phone number may be
// ("+" and 20 digits), and a message.
inline constexpr int MessageNumberLength = 21;
inline constexpr int MessageBodyLength = 500;
// "A message holds at most 500 characters."
QString messageTooLongText();

// Puts one text message into the queue (ComRecords): an outgoing message
// (received false: queued, IsSMS 1) or one the modem received (IsSMS 0).
// Every carriage-return/line-feed pair is removed from the numbers; the body
// is stored as given. SentTime is now and HostName this workstation.
//
// Opens no transaction: a row written inside the caller's transaction is
// committed or rolled back with it. Answers false, without a message, when the
// row could not be written (a number or body too long, a time that is no date
// and time, a database failure); inside a transaction the failed insert is
// undone alone, so the caller's other rows stay and its loop can go on.
bool queueMessage(db::Connection& connection, const QString& fromNo, const QString& toNo, const QString& body,
                  const QDateTime& comTime, bool received, QString* error = nullptr);

// The same with the message time as text, as the composers and the modem
// give it: "yyyy-MM-dd HH:mm:ss", "MM/dd/yy HH:mm:ss" (the modem's stamp),
// "MM/dd/yyyy", "dd-MMM-yyyy" or "dd/MM/yyyy" with "HH:mm:ss", "HH:mm" or a
// 12-hour time with AM/PM. A CR LF pair in the text is removed first.
bool queueMessage(db::Connection& connection, const QString& fromNo, const QString& toNo, const QString& body,
                  const QString& comTime, bool received, QString* error = nullptr);

// The message time of a text as queueMessage reads it; invalid when unreadable.
QDateTime parseMessageTime(const QString& text);

// Drops the queue with every message in it and creates it empty, numbering
// from 1 again. Runs in the caller's transaction when one is open.
void recreateMessageQueue(db::Connection& connection);

} // namespace orvex::settings
