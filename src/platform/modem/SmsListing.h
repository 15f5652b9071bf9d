#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace orvex::modem {

// One message of a listing.
struct ListedMessage {
    int index = 0;
    QString status;   // "REC UNREAD", "REC READ"
    QString sender;   // between the quotes
    QString alpha;
    QDateTime stamp;  // the modem's date and time (20yy, local; the zone is not applied)
    QString text;     // its lines joined with CR LF, trimmed, at most 500 characters
    bool operator==(const ListedMessage&) const = default;
};

struct Listing {
    QList<ListedMessage> records;
    // Records left on the SIM, neither stored nor deleted: a stored outgoing
    // message, a record whose time stamp does not read.
    int skipped = 0;
};

// Reads the lines of an AT+CMGL listing (ListJob's lines as read off the
// line, without the final OK; the texts in the character set "GSM"). A record starts at a "+CMGL: " line that reads as one and whose index
// is above the previous record's (the modem lists in index order; any other
// such line belongs to a text); its text is every line up to the next record, the empty line before the result dropped.
Listing parseListing(const QStringList& lines);

} // namespace orvex::modem
