#include "SmsListing.h"

#include "GsmText.h"

#include <QRegularExpression>

#include <map>

namespace orvex::modem {

namespace {

constexpr int kBodyLength = 500;

struct Block {
    QString header;
    QStringList lines;
};

} // namespace

Listing parseListing(const QStringList& lines)
{
    static const QRegularExpression header(QStringLiteral(
        "^\\+CMGL: (\\d{1,5}),\"([^\"]*)\",\"([^\"]*)\",(\"[^\"]*\"|[^,]*)"
        "(?:,\"(\\d\\d/\\d\\d/\\d\\d),(\\d\\d:\\d\\d:\\d\\d)([+-]\\d+)?\")?"));
    // The modem lists its messages in index order. A line that reads as a
    // record but does not follow that order (or does not read at all) is a
    // line of the text in hand: a message may hold such a line.
    QList<Block> blocks;
    int lastIndex = -1;
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1String("+CMGL: "))) {
            const QRegularExpressionMatch m = header.match(line);
            if (blocks.isEmpty() || (m.hasMatch() && m.captured(1).toInt() > lastIndex)) {
                lastIndex = m.hasMatch() ? m.captured(1).toInt() : lastIndex;
                blocks.append({line, {}});
                continue;
            }
        }
        if (!blocks.isEmpty())
            blocks.last().lines << line;
    }
    if (!blocks.isEmpty() && !blocks.last().lines.isEmpty() && blocks.last().lines.last().isEmpty())
        blocks.last().lines.removeLast();

    Listing listing;
    std::map<int, int> seen;   // index -> records read with it
    QList<ListedMessage> read;
    for (const Block& block : blocks) {
        const QRegularExpressionMatch m = header.match(block.header);
        const QString status = m.hasMatch() ? m.captured(2) : QString();
        if (!m.hasMatch() || status.startsWith(QLatin1String("STO")) || m.captured(5).isEmpty()) {
            ++listing.skipped;
            continue;
        }
        ListedMessage message;
        message.index = m.captured(1).toInt();
        message.status = status;
        message.sender = decodeGsm(m.captured(3));
        message.alpha = decodeGsm(m.captured(4));
        if (message.alpha.startsWith(QLatin1Char('"')))
            message.alpha = message.alpha.mid(1, message.alpha.size() - 2);
        const QDate date = QDate::fromString(QStringLiteral("20") + m.captured(5), QStringLiteral("yyyy/MM/dd"));
        const QTime time = QTime::fromString(m.captured(6), QStringLiteral("HH:mm:ss"));
        if (!date.isValid() || !time.isValid()) {
            ++listing.skipped;
            continue;
        }
        message.stamp = QDateTime(date, time);
        message.text = decodeGsm(block.lines.join(QStringLiteral("\r\n"))).trimmed().left(kBodyLength);
        ++seen[message.index];
        read << message;
    }
    // An index listed twice: one of them is a line inside a text that reads
    // as a record. Neither is taken, so nothing is deleted by a forged index.
    for (const ListedMessage& message : read) {
        if (seen[message.index] > 1)
            ++listing.skipped;
        else
            listing.records << message;
    }
    return listing;
}

} // namespace orvex::modem
