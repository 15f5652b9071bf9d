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
// IMSI, when the modem gives one. The number typed for the modem's port may
// be corrected at any time and tells no SIM: it is kept with a note for
// whoever looks at the table.
struct SimIdentity {
    QString imsi;       // empty when the modem gave none
    QString typedNo;    // the port's Sim No
};

// One note as it stands in the table: the SIM it was written for and the
// message, each field as stored.
struct LeftNote {
    QString simNo;
    QString imsi;        // empty: the modem gave none when it was written
    int index = 0;
    QString fromNo;
    QString modemTime;   // "yyyy-MM-dd HH:mm:ss"
    QString body;
};

// The notes that may be of messages on this SIM. A message itself tells
// which note is its own (the same index, sender, modem time and text), so
// every note may be, but for one written for a SIM that gave another IMSI:
// with an IMSI, the notes under it and those written without one; without
// one, every note.
QList<LeftNote> leftOnSim(db::Connection& connection, const SimIdentity& sim);
// The notes among `left` of `message`: the same index, sender, modem time
// and text.
QList<LeftNote> notesOf(const QList<LeftNote>& left, const modem::ListedMessage& message);
// Notes a message just stored; in the transaction that stores it. The note
// written.
LeftNote noteLeftOnSim(db::Connection& connection, const SimIdentity& sim, const modem::ListedMessage& message);
// A note found of a message on a SIM that gives its IMSI is that SIM's: one
// written without an IMSI takes it, so that no other SIM's read takes the
// note for its own. The note as it stands now.
LeftNote keepWithSim(db::Connection& connection, const SimIdentity& sim, const LeftNote& note);
// The modem confirmed the delete of the message these notes were found of:
// they go, and no other note.
void forgetNotes(db::Connection& connection, const QList<LeftNote>& notes);

} // namespace orvex::sms
