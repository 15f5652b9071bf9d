#pragma once

#include "platform/modem/SmsListing.h"

#include <QList>
#include <QString>

namespace orvex::db {
class Connection;
}

namespace orvex::sms {

// Received messages that are stored and may still be on a SIM (ComLeftOnSim):
// what keeps a message from being stored twice when its delete from the SIM
// failed, was cut, or never went (the screen closed, the program ended).
// Database failures throw DbError.

// The messages stored from the SIM of that number and not yet confirmed
// deleted from it.
QList<modem::ListedMessage> leftOnSim(db::Connection& connection, const QString& simNo);
// True when `message` is one of them: the same index, sender, modem time and text.
bool isLeftOnSim(const QList<modem::ListedMessage>& left, const modem::ListedMessage& message);
// Notes a message just stored; in the transaction that stores it.
void noteLeftOnSim(db::Connection& connection, const QString& simNo, const modem::ListedMessage& message);
// The modem confirmed the delete of an index: nothing stored is there any more.
void forgetLeftOnSim(db::Connection& connection, const QString& simNo, int index);

} // namespace orvex::sms
