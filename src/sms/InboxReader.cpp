#include "InboxReader.h"

#include "LeftOnSim.h"
#include "LogMarkers.h"
#include "MessageStore.h"

#include "platform/db/DbError.h"
#include "platform/modem/AtJobs.h"
#include "platform/modem/SerialLink.h"

namespace orvex::sms {

// One read of the inbox: what the listing claims, the messages the modem
// confirmed, and the exchanges still to end before `done`.
struct InboxReader::Run {
    SimIdentity sim;
    std::shared_ptr<const modem::ListingClaims> claims;
    qsizetype next = 0;
    QList<modem::ListedMessage> messages;
    std::function<void()> done;
    int pending = 1;   // held by the reads until their deletes are queued
    int generation = 0;
    bool notAnswering = false;   // a read of an index got no answer in time
};

InboxReader::InboxReader(db::Connection& connection, modem::AtChannel& channel, QObject* parent)
    : QObject(parent), m_connection(connection), m_channel(channel)
{
}

void InboxReader::read(std::function<void()> done)
{
    emit logCleared();
    if (!m_channel.link().isOpen()) {
        if (done)
            done();
        return;
    }
    // The SIM's own identity first: what is noted as left on it is noted
    // under it, whatever number is typed for the port.
    const int generation = m_generation;
    m_channel.submit(std::make_unique<modem::CommandJob>(
        modem::CommandJob::imsiCommand(), [this, generation, done](const modem::CommandResult& result) {
            if (generation != m_generation)
                return;
            if (result.outcome == modem::CommandResult::Timeout || result.outcome == modem::CommandResult::Cut) {
                // A modem that does not answer is not read: its late answer
                // must not be taken for the listing's. A lost link says so
                // itself.
                if (result.outcome == modem::CommandResult::Timeout)
                    emit logLine(modemNotAnsweringMarker());
                if (done)
                    done();
                return;
            }
            const SimIdentity sim{modem::imsiOf(result), m_simNo};
            m_channel.submit(
                std::make_unique<modem::ListJob>([this, generation, sim, done](const modem::ListResult& listing) {
                    if (generation == m_generation)
                        listed(listing, sim, done);
                }));
        }));
}

void InboxReader::finishOne(const std::shared_ptr<Run>& run)
{
    if (--run->pending == 0 && run->done && run->generation == m_generation)
        run->done();
}

void InboxReader::listed(const modem::ListResult& result, const SimIdentity& sim, const std::function<void()>& done)
{
    auto run = std::make_shared<Run>();
    run->sim = sim;
    run->done = done;
    run->generation = m_generation;
    if (m_channel.ringSeen()) {
        m_channel.clearRing();
        ++run->pending;
        m_channel.submit(std::make_unique<modem::CommandJob>(QStringLiteral("ATH"),
                                                             [this, run](const auto&) { finishOne(run); }));
    }
    if (result.outcome != modem::CommandResult::Ok) {
        if (result.outcome == modem::CommandResult::Timeout)
            emit logLine(modemNotAnsweringMarker());
        finishOne(run);
        return;
    }
    run->claims = std::make_shared<const modem::ListingClaims>(result.lines);
    readNext(run);
}

void InboxReader::readNext(const std::shared_ptr<Run>& run)
{
    const QList<int>& indexes = run->claims->indexes();
    if (run->next >= indexes.size()) {
        storeAndDelete(run);
        finishOne(run);
        return;
    }
    const int index = indexes.at(run->next++);
    const std::shared_ptr<const modem::ListingClaims> claims = run->claims;
    m_channel.submit(std::make_unique<modem::ReadJob>(
        index, [claims, index](const QStringList& text) { return claims->wholeText(index, text); },
        [this, run, index](const modem::ListResult& result) {
            if (run->generation != m_generation)
                return;
            switch (result.outcome) {
            case modem::CommandResult::Ok:
                if (const std::optional<modem::ListedMessage> message = modem::parseReadMessage(index, result.lines))
                    run->messages << *message;
                break;
            case modem::CommandResult::Timeout:
                run->notAnswering = true;
                [[fallthrough]];
            case modem::CommandResult::Cut:
                // Its answer may still come: no further index is read.
                run->next = run->claims->indexes().size();
                break;
            default:
                break;   // an empty index (+CMS ERROR: 321), or one the modem cannot read: it stays
            }
            readNext(run);
        }));
}

void InboxReader::storeAndDelete(const std::shared_ptr<Run>& run)
{
    const QList<modem::ListedMessage>& messages = run->messages;
    std::optional<ReceivedStore> store;
    try {
        store = storeReceived(m_connection, run->sim, messages);
    } catch (const db::DbError& e) {
        emit failure(e.message());
    }
    if (store) {
        // Until the modem confirms a delete, the database knows the message
        // as stored and on the SIM: the next read does not store it again,
        // whatever ends this one (a lost link, the screen closed, the
        // program ended).
        for (const ReceivedStore::Deletable& deletable : store->deletable) {
            ++run->pending;
            m_channel.submit(std::make_unique<modem::CommandJob>(
                modem::CommandJob::deleteCommand(deletable.index),
                [this, run, notes = deletable.notes](const modem::CommandResult& result) {
                    // Only the notes of the message read at that index go:
                    // a note of another SIM's message at the same index
                    // keeps that message from being stored twice.
                    if (result.outcome == modem::CommandResult::Ok) {
                        try {
                            forgetNotes(m_connection, notes);
                        } catch (const db::DbError& e) {
                            emit failure(e.message());
                        }
                    }
                    finishOne(run);
                }));
        }
    }
    for (const modem::ListedMessage& m : messages) {
        emit logLine(QStringLiteral("Index : %1\r\nR/U : %2\r\nMob # : %3\r\nCNT. : %4\r\nDate : %5\r\nTime : %6\r\n"
                                    "Body : %7\r\n")
                         .arg(m.index)
                         .arg(m.status, m.sender, m.alpha, m.stamp.toString(QStringLiteral("yy/MM/dd")),
                              m.stamp.toString(QStringLiteral("hh:mm:ss")), m.text));
    }
    if (store) {
        for (const ReceivedStore::Kept& kept : store->kept)
            emit logLine(QStringLiteral(">>>SMS AT INDEX %1 KEPT ON THE SIM: %2<<<\r\n").arg(kept.index).arg(kept.reason));
    }
    if (run->notAnswering)
        emit logLine(modemNotAnsweringMarker());
}

} // namespace orvex::sms
