/*
 * Queues one text to many phone numbers as an all-or-nothing run, and supplies the number series
 * and counter texts that go with it. queueMessages() fills a QueueReport while it sorts the
 * recipients and writes the rows, and skippedText() turns that report into a sentence.
 * numberSeries() and counterTexts() touch no database.
 */
#include "QueueRun.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/modem/GsmText.h"
#include "settings/MessageQueue.h"

#include <QDateTime>
#include <QSet>

namespace orvex::sms {

QueueReport queueMessages(db::Connection& connection, const QString& fromNo, const QStringList& recipients,
                          const QString& body)
{
    QueueReport report;
    QStringList numbers;
    QSet<QString> seen;
    // Repeats are found on the cleaned form, so two spellings of one number count once, but the
    // trimmed original is what gets queued.
    for (const QString& recipient : recipients) {
        const QString cleaned = modem::cleanDialNumber(recipient);
        if (!modem::isDialNumber(cleaned)) {
            ++report.invalid;
            continue;
        }
        if (seen.contains(cleaned)) {
            ++report.repeated;
            continue;
        }
        seen.insert(cleaned);
        numbers << recipient.trimmed();
    }
    // Opened only after the numbers are sorted. A throw in the loop leaves before commit(), so no
    // part of the run stays.
    db::Transaction transaction(connection);
    for (const QString& number : numbers) {
        QString error;
        if (!settings::queueMessage(connection, fromNo, number, body, QDateTime::currentDateTime(), false, &error))
            throw db::DbError(error);
        ++report.queued;
    }
    transaction.commit();
    return report;
}

QString skippedText(const QueueReport& report)
{
    if (report.skipped() == 0)
        return {};
    return QStringLiteral("%1 message(s) were not queued: %2 without a valid number, %3 repeated.")
        .arg(report.skipped())
        .arg(report.invalid)
        .arg(report.repeated);
}

QStringList numberSeries(const QString& first, int count)
{
    QStringList out;
    if (count <= 0)
        return out;
    out << first;
    const QString cleaned = modem::cleanDialNumber(first);
    // At most 18 digits, not counting the plus, so that the value and its successors fit a qint64.
    if (!modem::isDialNumber(cleaned) || cleaned.size() - (cleaned.startsWith(QLatin1Char('+')) ? 1 : 0) > 18)
        return out;
    const bool plus = cleaned.startsWith(QLatin1Char('+'));
    const QString digits = plus ? cleaned.mid(1) : cleaned;
    const qint64 value = digits.toLongLong();
    for (int k = 1; k < count; ++k) {
        // Padding brings back the leading zeros the number loses: digits 0099 with k = 1 give 100,
        // written 0100.
        const QString next = QString::number(value + k).rightJustified(digits.size(), QLatin1Char('0'));
        out << (plus ? QStringLiteral("+") : QString()) + next;
    }
    return out;
}

QStringList counterTexts(const QString& typed)
{
    const QString text = messageText(typed);
    if (text.trimmed().isEmpty())
        return {QStringLiteral(" Character: 0 "), QStringLiteral(" SMS: 1 "), QStringLiteral(" Characters Left: 160 ")};
    const int length = int(text.size());
    // Rounds up: 161 characters give (161 + 159) / 160 = 2 parts, and 2 * 160 - 161 = 159 left.
    const int parts = length <= 160 ? 1 : (length + 159) / 160;
    return {QStringLiteral(" Character: %1 ").arg(length), QStringLiteral(" SMS: %1 ").arg(parts),
            QStringLiteral(" Characters Left: %1 ").arg(parts * 160 - length)};
}

} // namespace orvex::sms
