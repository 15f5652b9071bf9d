#include "InboxReader.h"

#include "MessageStore.h"

#include "platform/db/DbError.h"
#include "platform/modem/AtJobs.h"
#include "platform/modem/SerialLink.h"
#include "platform/modem/SmsListing.h"

#include <algorithm>
#include <memory>

namespace orvex::sms {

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
    const int generation = m_generation;
    m_channel.submit(std::make_unique<modem::ListJob>([this, generation, done](const modem::ListResult& result) {
        if (generation == m_generation)
            listed(result, done);
    }));
}

void InboxReader::listed(const modem::ListResult& result, const std::function<void()>& done)
{
    // Every job below is queued at once; the last one's end calls `done`.
    auto pending = std::make_shared<int>(0);
    const int generation = m_generation;
    auto finishOne = [this, pending, done, generation] {
        if (--*pending == 0 && done && generation == m_generation)
            done();
    };
    ++*pending;   // held until every job is queued
    if (m_channel.ringSeen()) {
        m_channel.clearRing();
        ++*pending;
        m_channel.submit(std::make_unique<modem::CommandJob>(QStringLiteral("ATH"),
                                                             [finishOne](const auto&) { finishOne(); }));
    }
    if (result.outcome == modem::CommandResult::Ok) {
        const modem::Listing listing = modem::parseListing(result.lines);
        std::optional<ReceivedStore> store;
        try {
            store = storeReceived(m_connection, m_simNo, listing.records, m_undeleted);
        } catch (const db::DbError& e) {
            emit failure(e.message());
        }
        if (store) {
            // What is stored and not deleted is known by its SIM index on
            // the next read, and not stored again.
            m_undeleted.clear();
            for (const int index : store->deletable) {
                const auto listed = std::find_if(listing.records.begin(), listing.records.end(),
                                                 [index](const modem::ListedMessage& m) { return m.index == index; });
                const modem::ListedMessage message = *listed;
                ++*pending;
                m_channel.submit(std::make_unique<modem::CommandJob>(
                    modem::CommandJob::deleteCommand(index),
                    [this, message, finishOne](const modem::CommandResult& result) {
                        if (result.outcome != modem::CommandResult::Ok && !message.text.isEmpty())
                            m_undeleted << message;
                        finishOne();
                    }));
            }
        }
        for (const modem::ListedMessage& m : listing.records) {
            emit logLine(QStringLiteral("Index : %1\r\nR/U : %2\r\nMob # : %3\r\nCNT. : %4\r\nDate : %5\r\nTime : %6\r\n"
                                        "Body : %7\r\n")
                             .arg(m.index)
                             .arg(m.status, m.sender, m.alpha, m.stamp.toString(QStringLiteral("yy/MM/dd")),
                                  m.stamp.toString(QStringLiteral("hh:mm:ss")), m.text));
        }
        if (store) {
            for (const ReceivedStore::Kept& kept : store->kept)
                emit logLine(
                    QStringLiteral(">>>SMS AT INDEX %1 KEPT ON THE SIM: %2<<<\r\n").arg(kept.index).arg(kept.reason));
        }
    }
    finishOne();
}

} // namespace orvex::sms
