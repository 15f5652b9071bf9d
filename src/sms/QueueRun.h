#pragma once

#include "MessageText.h"

#include <QString>
#include <QStringList>

namespace orvex::db {
class Connection;
}

namespace orvex::sms {

struct QueueReport {
    int queued = 0;
    int invalid = 0;    // empty, or no dial number once cleaned
    int repeated = 0;   // a number already queued by this run
    int skipped() const { return invalid + repeated; }
};

// Queues one message to every recipient from `fromNo`, now: the numbers are
// checked first (skipped when not a dial number, or repeated in this run),
// then every row goes in one transaction. A database failure rolls the whole
// run back and throws DbError.
QueueReport queueMessages(db::Connection& connection, const QString& fromNo, const QStringList& recipients,
                          const QString& body);

// The second line of a queueing command's success text, empty when nothing
// was skipped.
QString skippedText(const QueueReport& report);

// The numbers of the gateway's series: the number as typed, then the next
// `count - 1` numbers, each the cleaned number's digits read as one whole
// number plus k, written with as many digits (leading zeros and a leading
// "+" kept). A number that is no dial number gives itself alone.
QStringList numberSeries(const QString& first, int count);

// The gateway's counter panels for a message text as typed: " Character: n ",
// " SMS: n ", " Characters Left: n ", counting the characters the modem will
// be sent (messageText(): stand-ins, no dropped character, a line break as
// CR LF).
QStringList counterTexts(const QString& text);

} // namespace orvex::sms
