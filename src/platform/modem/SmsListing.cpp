/*
 * Turns the modem's reply lines into message data by matching headers with regular expressions.
 * ListingClaims records every line that looks like a listing header, and wholeText() later checks
 * a separately read text against the lines after those headers. parseReadMessage() gets its text
 * from readMessageLines() and then matches the same header again for its fields, so both find it
 * through firstLine().
 */
#include "SmsListing.h"

#include "GsmText.h"

#include <QRegularExpression>

#include <algorithm>

namespace orvex::modem {

namespace {

constexpr int kBodyLength = 500;

// The fields after the index of a listed record, and after "+CMGR: " of a
// read one: status, sender, alpha, and the time stamp a received message has.
const QString& headerFields()
{
    // The groups count from 1 in a read header: status, sender, alpha, date, time, zone. In a
    // listed header the index is group 1 and these move up by one. The sender is captured without
    // its quotes, the alpha with them.
    static const QString fields = QStringLiteral("\"([^\"]*)\",\"([^\"]*)\",(\"[^\"]*\"|[^,]*)"
                                                 "(?:,\"(\\d\\d/\\d\\d/\\d\\d),(\\d\\d:\\d\\d:\\d\\d)([+-]\\d+)?\")?");
    return fields;
}

const QRegularExpression& listedHeader()
{
    static const QRegularExpression header(QStringLiteral("^\\+CMGL: (\\d{1,5}),") + headerFields());
    return header;
}

const QRegularExpression& readHeader()
{
    static const QRegularExpression header(QStringLiteral("^\\+CMGR: ") + headerFields());
    return header;
}

// Where a read message's header stands: its first line that is not empty.
qsizetype firstLine(const QStringList& lines)
{
    qsizetype first = 0;
    while (first < lines.size() && lines.at(first).isEmpty())
        ++first;
    return first;
}

// The line that ends a reply's last text before the result is framing.
QStringList withoutFraming(QStringList lines)
{
    // Drops one empty line at most, so "Hi" followed by two empty lines keeps one of them as text.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

ListingClaims::ListingClaims(const QStringList& lines) : m_lines(withoutFraming(lines))
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const QRegularExpressionMatch m = listedHeader().match(m_lines.at(i));
        if (!m.hasMatch())
            continue;
        const int index = m.captured(1).toInt();
        // m_headerAt and m_headerIndex stay parallel, one entry per header line even when an index
        // repeats; only m_indexes is made unique and sorted.
        m_headerAt << i;
        m_headerIndex << index;
        if (!m_indexes.contains(index))
            m_indexes << index;
    }
    std::sort(m_indexes.begin(), m_indexes.end());
}

bool ListingClaims::wholeText(int index, const QStringList& text) const
{
    bool whole = false;
    for (qsizetype h = 0; h < m_headerAt.size(); ++h) {
        const qsizetype from = m_headerAt.at(h) + 1;
        if (m_headerIndex.at(h) != index || from + text.size() > m_lines.size() ||
            m_lines.mid(from, text.size()) != text)
            continue;
        const qsizetype after = from + text.size();
        // One contradicting header settles the answer, so a match only sets the flag and the loop
        // goes on. With "+CMGL: 3,..." followed by "a", "b" and the end, the text "a" stops before
        // "b" and is not whole.
        if (after != m_lines.size() && !m_headerAt.contains(after))
            return false;
        whole = true;
    }
    return whole;
}

std::optional<QStringList> readMessageLines(const QStringList& lines)
{
    const qsizetype header = firstLine(lines);
    if (header >= lines.size() || !readHeader().match(lines.at(header)).hasMatch())
        return std::nullopt;
    return withoutFraming(lines.mid(header + 1));
}

std::optional<ListedMessage> parseReadMessage(int index, const QStringList& lines)
{
    const std::optional<QStringList> text = readMessageLines(lines);
    if (!text)
        return std::nullopt;
    const QRegularExpressionMatch m = readHeader().match(lines.at(firstLine(lines)));
    ListedMessage message;
    message.index = index;
    message.status = m.captured(1);
    // A stored outgoing message has no time stamp; it stays on the SIM.
    if (message.status.startsWith(QLatin1String("STO")) || m.captured(4).isEmpty())
        return std::nullopt;
    message.sender = decodeGsm(m.captured(2));
    message.alpha = decodeGsm(m.captured(3));
    // A decoded alpha of "Bob" with its quotes has 5 characters, and mid(1, 3) leaves Bob.
    if (message.alpha.startsWith(QLatin1Char('"')))
        message.alpha = message.alpha.mid(1, message.alpha.size() - 2);
    const QDate date = QDate::fromString(QStringLiteral("20") + m.captured(4), QStringLiteral("yyyy/MM/dd"));
    const QTime time = QTime::fromString(m.captured(5), QStringLiteral("HH:mm:ss"));
    // The pattern checks digits only: 24/13/40 matches it and is turned away here.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    message.stamp = QDateTime(date, time);
    // Trimming comes before the cut, so leading blanks do not use up the limit.
    message.text = decodeGsm(text->join(QStringLiteral("\r\n"))).trimmed().left(kBodyLength);
    return message;
}

} // namespace orvex::modem
