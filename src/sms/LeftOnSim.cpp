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

QList<modem::ListedMessage> leftOnSim(db::Connection& connection, const SimIdentity& sim)
{
    const QString select = QStringLiteral("SELECT SimIndex, FromNo, ModemTime, Body FROM ComLeftOnSim WHERE ");
    const db::RecordSet rows =
        sim.imsi.isEmpty()
            ? connection.query(select + QStringLiteral("SimNo = ?"), {withoutCrLf(sim.typedNo)})
            : connection.query(select + QStringLiteral("Imsi = ? OR (Imsi = '' AND SimNo = ?)"),
                               {sim.imsi, withoutCrLf(sim.typedNo)});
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

void noteLeftOnSim(db::Connection& connection, const SimIdentity& sim, const modem::ListedMessage& message)
{
    // No IMSI is an empty text, never NULL (a null QString binds as NULL).
    const QString imsi = sim.imsi.isEmpty() ? QStringLiteral("") : sim.imsi;
    connection.exec(QStringLiteral("INSERT INTO ComLeftOnSim (SimNo, Imsi, SimIndex, FromNo, ModemTime, Body)"
                                   " VALUES (?, ?, ?, ?, ?, ?)"),
                    {withoutCrLf(sim.typedNo), imsi, message.index, withoutCrLf(message.sender),
                     message.stamp.toString(kTimeFormat), message.text});
}

void keepWithSim(db::Connection& connection, const SimIdentity& sim, const modem::ListedMessage& message)
{
    if (sim.imsi.isEmpty())
        return;
    connection.exec(QStringLiteral("UPDATE ComLeftOnSim SET Imsi = ? WHERE Imsi = '' AND SimNo = ? AND SimIndex = ?"
                                   " AND FromNo = ? AND ModemTime = ? AND Body = ?"),
                    {sim.imsi, withoutCrLf(sim.typedNo), message.index, withoutCrLf(message.sender),
                     message.stamp.toString(kTimeFormat), message.text});
}

void forgetLeftOnSim(db::Connection& connection, const SimIdentity& sim, int index)
{
    if (sim.imsi.isEmpty())
        connection.exec(QStringLiteral("DELETE FROM ComLeftOnSim WHERE SimNo = ? AND SimIndex = ?"),
                        {withoutCrLf(sim.typedNo), index});
    else
        connection.exec(QStringLiteral("DELETE FROM ComLeftOnSim WHERE Imsi = ? AND SimIndex = ?"),
                        {sim.imsi, index});
}

} // namespace orvex::sms
