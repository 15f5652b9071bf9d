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

// The SIM the messages were read from. It is known by its own identity, its
// IMSI, when the modem gives one: then the number typed for the modem's port
// may be corrected at any time. A modem that gives none leaves the typed
// number alone to tell its SIM.
struct SimIdentity {
    QString imsi;       // empty when the modem gave none
    QString typedNo;    // the port's Sim No
};

// The messages stored from that SIM and not yet confirmed deleted from it.
// With an IMSI: the notes under it, and those kept under the typed number
// alone (written while the modem gave no IMSI, or before it was asked for
// one). Without one: every note under the typed number.
QList<modem::ListedMessage> leftOnSim(db::Connection& connection, const SimIdentity& sim);
// True when `message` is one of them: the same index, sender, modem time and text.
bool isLeftOnSim(const QList<modem::ListedMessage>& left, const modem::ListedMessage& message);
// Notes a message just stored; in the transaction that stores it.
void noteLeftOnSim(db::Connection& connection, const SimIdentity& sim, const modem::ListedMessage& message);
// A message found left on a SIM that gives its IMSI is that SIM's: a note of
// it kept under the typed number alone moves to the IMSI, so that it holds
// whatever number is typed later. Nothing without an IMSI.
void keepWithSim(db::Connection& connection, const SimIdentity& sim, const modem::ListedMessage& message);
// The modem confirmed the delete of an index: nothing stored is there any more.
void forgetLeftOnSim(db::Connection& connection, const SimIdentity& sim, int index);

} // namespace orvex::sms
