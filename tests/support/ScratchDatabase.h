#pragma once

#include "platform/db/Connection.h"

#include <QString>

#include <memory>

namespace orvex::test {

// The throw-away PostgreSQL server started by scripts/pg-test-server, if any.
bool postgresAvailable();
QString postgresSkipReason();

// A database that lives for one test: empty, or a copy of a migrated and
// seeded template made once per test program. Dropped when it goes away.
class ScratchDatabase {
public:
    static std::unique_ptr<ScratchDatabase> empty(db::Backend backend);
    static std::unique_ptr<ScratchDatabase> prepared(db::Backend backend);
    ~ScratchDatabase();

    const db::ConnectionSettings& settings() const { return m_settings; }
    std::unique_ptr<db::Connection> connect() const { return db::Connection::open(m_settings); }

private:
    ScratchDatabase() = default;
    db::ConnectionSettings m_settings;
};

// Drops the per-program templates; called once by the test main.
void dropTemplates();

QString backendName(db::Backend backend);

} // namespace orvex::test
