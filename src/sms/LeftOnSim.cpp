#include "LeftOnSim.h"

#include "platform/db/Connection.h"
#include "platform/db/RecordSet.h"

#include <algorithm>

namespace orvex::sms {

namespace {

// The modem's time to the second, as text: compared exactly on both
// databases, whatever either does with a time's zone.
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

QString withoutCrLf(QString text)
{
    text.remove(QStringLiteral("\r\n"));
    return text;
}

} // namespace

QList<modem::ListedMessage> leftOnSim(db::Connection& connection, const QString& simNo)
{
    const db::RecordSet rows = connection.query(
        QStringLiteral("SELECT SimIndex, FromNo, ModemTime, Body FROM ComLeftOnSim WHERE SimNo = ?"),
        {withoutCrLf(simNo)});
    QList<modem::ListedMessage> out;
    for (int r = 0; r < rows.recordCount(); ++r) {
        modem::ListedMessage m;
        m.index = rows.value(r, 0).toInt();
        m.sender = rows.value(r, 1).toString();
        m.stamp = QDateTime::fromString(rows.value(r, 2).toString(), kTimeFormat);
        m.text = rows.value(r, 3).toString();
        out << m;
    }
    return out;
}

bool isLeftOnSim(const QList<modem::ListedMessage>& left, const modem::ListedMessage& message)
{
    const QString sender = withoutCrLf(message.sender);
    const QString time = message.stamp.toString(kTimeFormat);
    return std::any_of(left.begin(), left.end(), [&](const modem::ListedMessage& l) {
        return l.index == message.index && l.sender == sender && l.stamp.toString(kTimeFormat) == time &&
               l.text == message.text;
    });
}

void noteLeftOnSim(db::Connection& connection, const QString& simNo, const modem::ListedMessage& message)
{
    connection.exec(QStringLiteral("INSERT INTO ComLeftOnSim (SimNo, SimIndex, FromNo, ModemTime, Body)"
                                   " VALUES (?, ?, ?, ?, ?)"),
                    {withoutCrLf(simNo), message.index, withoutCrLf(message.sender),
                     message.stamp.toString(kTimeFormat), message.text});
}

void forgetLeftOnSim(db::Connection& connection, const QString& simNo, int index)
{
    connection.exec(QStringLiteral("DELETE FROM ComLeftOnSim WHERE SimNo = ? AND SimIndex = ?"),
                    {withoutCrLf(simNo), index});
}

} // namespace orvex::sms
