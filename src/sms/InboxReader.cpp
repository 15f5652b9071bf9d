#include "InboxReader.h"

#include "MessageStore.h"

#include "platform/db/DbError.h"
#include "platform/modem/AtJobs.h"
#include "platform/modem/SerialLink.h"
#include "platform/modem/SmsListing.h"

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
            store = storeReceived(m_connection, m_simNo, listing.records);
        } catch (const db::DbError& e) {
            emit failure(e.message());
        }
        if (store) {
            for (const int index : store->deletable) {
                ++*pending;
                m_channel.submit(std::make_unique<modem::CommandJob>(modem::CommandJob::deleteCommand(index),
                                                                     [finishOne](const auto&) { finishOne(); }));
            }
        }
        for (const modem::ListedMessage& m : listing.records) {
            emit logLine(QStringLiteral("Index : %1\r\nR/U : %2\r\nMob # : %3\r\nCNT. : %4\r\nDate : %5\r\nTime : %6\r\n"
                                        "Body : %7\r\n")
                             .arg(m.index)
                             .arg(m.status, m.sender, m.alpha, m.stamp.toString(QStringLiteral("yy/MM/dd")),
                                  m.stamp.toString(QStringLiteral("hh:mm:ss")), m.text));
        }
    }
    finishOne();
}

} // namespace orvex::sms
