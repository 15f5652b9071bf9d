#pragma once

#include "LeftOnSim.h"

#include "platform/modem/SmsListing.h"

#include <QObject>

#include <functional>
#include <memory>

namespace orvex::db {
class Connection;
}

namespace orvex::modem {
class AtChannel;
struct ListResult;
}

namespace orvex::sms {

// Reads the SIM's messages into "In Box": asks the SIM for its identity (its
// IMSI), lists the messages, hangs up a call that rang meanwhile, reads each
// listed index again by itself (a text may hold a line that reads as a listed
// record: only what the modem gives for an index is a message, and an index it
// holds nothing at is no message), stores every message not stored already in
// one transaction, and only after the commit deletes from the SIM what is
// stored (or was empty). What is stored and not confirmed deleted is noted in
// the database with the SIM's identity when the modem gives one
// (LeftOnSim.h), so no message is stored twice, across reads, SIMs, gateways,
// runs of the program and corrections of the Sim No; a confirmed delete
// forgets only the notes of the message read at that index. A modem that
// does not answer the identity query, and a listing that fails, store and
// delete nothing; a read that times out ends the reads (its late answer must
// not be taken for the next index's); whenever the modem gives no answer in
// time the log says so, as the outbox's does; a message that does not read,
// or that cannot be stored, stays on the SIM (the log says why) and the
// others are stored.
class InboxReader final : public QObject {
    Q_OBJECT
public:
    InboxReader(db::Connection& connection, modem::AtChannel& channel, QObject* parent = nullptr);

    // The number typed for the modem's port: received messages are stored to
    // it.
    void setSimNumber(const QString& simNo) { m_simNo = simNo; }

    // Runs one read on the channel's queue; `done` follows its last exchange
    // (at once when the port is closed).
    void read(std::function<void()> done = {});
    // Forgets the reads under way: their ends call nothing.
    void stop() { ++m_generation; }

signals:
    void logCleared();
    void logLine(const QString& text);
    // The messages could not be stored (nothing was deleted).
    void failure(const QString& text);

private:
    struct Run;
    void listed(const modem::ListResult& result, const SimIdentity& sim, const std::function<void()>& done);
    void readNext(const std::shared_ptr<Run>& run);
    void storeAndDelete(const std::shared_ptr<Run>& run);
    // One exchange of the run has ended; the last one calls its `done`.
    void finishOne(const std::shared_ptr<Run>& run);

    db::Connection& m_connection;
    modem::AtChannel& m_channel;
    QString m_simNo;
    int m_generation = 0;
};

} // namespace orvex::sms
