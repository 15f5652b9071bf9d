#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace orvex::modem {

// One message on the SIM, as the modem gives it.
struct ListedMessage {
    int index = 0;
    QString status;   // "REC UNREAD", "REC READ"
    QString sender;   // between the quotes
    QString alpha;
    QDateTime stamp;  // the modem's date and time (20yy, local; the zone is not applied)
    QString text;     // its lines joined with CR LF, trimmed, at most 500 characters
    bool operator==(const ListedMessage&) const = default;
};

// What an AT+CMGL listing claims. A message's text may hold any line, one
// that reads as a record's header ("+CMGL: 9,...") among them, so a listing
// cannot tell a record from a line of a text: it only names the indexes
// that may hold a message, and tells whether a text read for an index is
// whole. Each index is confirmed by reading its message alone (AT+CMGR).
class ListingClaims {
public:
    // Reads the lines of a listing (ListJob's lines, without the final OK).
    explicit ListingClaims(const QStringList& lines);

    // Every index a header line names, text lines that read as one included;
    // ascending, each once.
    const QList<int>& indexes() const { return m_indexes; }
    // True when `text` (lines as read off the line) is, by the listing, the
    // whole text of the message at `index`: some header line of that index is
    // followed by these lines and then by a header line or the listing's end,
    // and no header line of that index is followed by these lines and then
    // by any other line (the message at the index may go on there).
    bool wholeText(int index, const QStringList& text) const;

private:
    QStringList m_lines;
    QList<qsizetype> m_headerAt;   // positions of the lines that read as a header
    QList<int> m_headerIndex;      // the index each names
    QList<int> m_indexes;
};

// The message AT+CMGR gives for `index` (ReadJob's lines, without the final
// OK; the text in the character set "GSM"); none when the lines hold no
// received message that reads: an empty index (no "+CMGR: " header), a
// stored outgoing message, a header whose time stamp does not read.
std::optional<ListedMessage> parseReadMessage(int index, const QStringList& lines);

// The text of a read message as lines off the line: the lines after its
// "+CMGR: " header, the empty line before the result dropped; none without
// a header.
std::optional<QStringList> readMessageLines(const QStringList& lines);

} // namespace orvex::modem
