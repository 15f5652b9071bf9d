#pragma once

#include "BenchDatabase.h"
#include "DataGenerator.h"

#include "accounts/PostingLine.h"
#include "settings/AppSettings.h"
#include "trade/DocumentStore.h"
#include "trade/ScreenConfig.h"
#include "trade/TradeDocumentScreen.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace orvex::bench::trade_support {

QString grouped(qint64 n);

// The business the trade benchmark measures: the lines asked for, 20,000
// items, 5,000 parties, 20 salesmen and 10 transporters.
GeneratorOptions generatorOptions(qint64 postingLines);

// One database measured, with the settings state and sale invoice screen
// that the benchmarks of it share.
struct Target {
    db::Backend backend = db::Backend::Sqlite;
    QString label;
    db::ConnectionSettings settings;
    std::unique_ptr<db::Connection> connection;
    BusinessData data;
    settings::AppSettings appSettings;
    qint64 party = 0;        // whose item history the entry line reads
    qint64 salesman = 0;
    qint64 transporter = 0;

    ~Target();

    // Reads the settings as of the last day of the generated session and
    // picks the parties; throws when the database has no salesmen.
    void prepare();
    // Makes this database's settings the ones in use.
    void use() const;
    const trade::ScreenConfig& config() const;

    // A 10-line sale invoice as the screen holds it on Save: lines computed,
    // three with a discount, part paid in cash. Each variant sells ten other
    // items to another of 200 customers, so that a run of saves piles no
    // lines on any one item or party.
    trade::DocumentValue tenLineInvoice(int variant = 0) const;
    trade::SaveContext saveContext() const;
    // The Voucher columns and posting lines the store writes for it.
    std::vector<std::pair<QString, QVariant>> headerRow(const trade::DocumentValue& value) const;
    std::vector<accounts::PostingLine> postingLines(const trade::DocumentValue& value) const;

    // The sale invoice screen, shown, loaded and active (made on first use).
    trade::TradeDocumentScreen& screen();
    void closeScreen();
    // New on the screen, with a customer chosen; false (and the run marked
    // failed) when the screen would not start one.
    bool startInvoice(benchmark::State& state);
    // Cancels the new invoice, back to browsing.
    void endInvoice(benchmark::State& state);

    // A five-digit item code, a different one each round.
    QString itemCode(int round) const;

    // Marks the run failed when a message box came up during it.
    void failOnMessages(benchmark::State& state);

private:
    std::unique_ptr<trade::TradeDocumentScreen> m_screen;
};

// Deletes, when it goes, the documents saved since it was made, and on
// PostgreSQL vacuums their rows away: a kept database stays as it was
// generated.
class SavedSince {
public:
    explicit SavedSince(Target& target);
    ~SavedSince();

private:
    Target& m_target;
    qint64 m_lastId = 0;
};

} // namespace orvex::bench::trade_support
