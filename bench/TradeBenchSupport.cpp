/*
 * Sets up and drives the sale invoice work that the trade benchmarks time, with one Target for
 * each database. prepare loads the settings and picks the parties, and has to run before documents
 * are built or the screen is used. tenLineInvoice makes a document from which headerRow and
 * postingLines are derived, while startInvoice and endInvoice bracket work on the screen itself.
 * Message boxes go to one recorder shared by the targets, and one that comes up during a run marks
 * it failed.
 */
#include "TradeBenchSupport.h"

#include "BenchProgram.h"

#include "accounts/Balances.h"
#include "platform/db/Connection.h"
#include "trade/HeaderPanel.h"
#include "trade/PostingPlan.h"
#include "trade/TradeQueries.h"

#include <QLocale>
#include <QPushButton>
#include <QTest>

#include <cstdio>

namespace orvex::bench::trade_support {

namespace {

// Questions answered Yes.
RecordedMessages& recorded()
{
    // One recorder serves every Target, so a message left uncleared would count against a later
    // run.
    static RecordedMessages messages(true);
    return messages;
}

} // namespace

QString grouped(qint64 n) { return QLocale(QLocale::English).toString(n); }

GeneratorOptions generatorOptions(qint64 postingLines)
{
    GeneratorOptions options;
    options.postingLines = postingLines;
    // prepare refuses data with fewer than 20000 items, so a lower count here needs that check
    // lowered too.
    options.items = 20000;
    options.parties = 5000;
    options.salesmen = 20;
    options.transporters = 10;
    return options;
}

Target::~Target()
{
    m_screen.reset();
}

void Target::prepare()
{
    if (data.salesmen.isEmpty() || data.transporters.isEmpty() || data.items.size() < 20000)
        throw db::DbError(QStringLiteral("%1 was not made for the trade benchmark: run it without --reuse.")
                              .arg(settings.backend == db::Backend::Sqlite ? settings.sqliteFile : settings.database));
    ui::Messages::install(&recorded());
    // The 365th day of the session: a start on 1 January 2023 gives 31 December 2023. The loaded
    // settings are then copied, so that use can put them back after another Target has loaded its
    // own.
    settings::loadAppSettings(*connection, data.currentFrom.addDays(364));
    appSettings = settings::appSettings();
    // The middle customer: with more than 400 customers it is none of the last 200, to whom
    // tenLineInvoice sells.
    party = data.customers.at(data.customers.size() / 2);
    salesman = data.salesmen.first();
    transporter = data.transporters.first();
}

void Target::use() const { settings::setAppSettings(appSettings); }

const trade::ScreenConfig& Target::config() const { return trade::screenConfig(QStringLiteral("frm_SalesInvoice")); }

trade::DocumentValue Target::tenLineInvoice(int variant) const
{
    const trade::ScreenConfig& c = config();
    trade::DocumentValue v;
    v.header.date = appSettings.gWorkDate;
    v.header.number = QStringLiteral("1");
    const int customers = int(qMin<qsizetype>(200, data.customers.size()));
    // Counts back from the last customer: with 200 or more, variant 0 takes the last, 199 the
    // 200th from the end, and 200 the last again. The variant must not be negative.
    v.header.party = data.customers.at(data.customers.size() - 1 - variant % customers);
    v.header.bookedBy = salesman;
    v.header.deliveredBy = salesman;
    v.header.trans = transporter;
    v.header.billNo = QStringLiteral("B7");
    v.header.remarks = trade::baseRemark(c.docKind(), v.header.number);
    for (int i = 0; i < 10; ++i) {
        // The stride 1931 shares no factor with 20000, so with that many items 2000 variants pass
        // before an item repeats. Variant 0 starts at positions 17 and 1948, variant 1 at 19327.
        const qint64 item = data.items.at((qint64(variant * 10 + i) * 1931 + 17) % data.items.size());
        const auto facts = trade::itemFacts(*connection, item);
        trade::TradeLine line;
        line.itemId = item;
        line.code = facts->itemCode;
        line.title = facts->name;
        line.batchNo = QStringLiteral(".");
        line.qty = 2 + i;
        line.rate = facts->sRate2.value_or(10);
        line.discPercent = i % 3 == 0 ? 5 : 0;
        trade::computeLine(c.entry.model, line, appSettings.gDecimal);
        v.lines.push_back(line);
    }
    // A copy, because the configuration is shared and its decimals give way here to this
    // database's, as used for the lines.
    trade::TotalsRules rules = c.totals.rules;
    rules.decimals = appSettings.gDecimal;
    trade::TypedTotals typed;
    typed.cash = 100;
    v.totals = trade::computeTotals(v.lines, typed, rules);
    return v;
}

trade::SaveContext Target::saveContext() const
{
    trade::SaveContext c;
    c.accounts = trade::kindAccounts(config().docKind(), appSettings);
    c.sessionId = appSettings.gSessionID;
    c.nextVNo = appSettings.gNextVNo;
    c.workDate = appSettings.gWorkDate;
    c.decimals = appSettings.gDecimal;
    return c;
}

std::vector<std::pair<QString, QVariant>> Target::headerRow(const trade::DocumentValue& v) const
{
    const trade::Totals& t = v.totals;
    // Read afresh on each call, so vouchers saved in between can change it; no balance counts as
    // 0.
    const double balance =
        accounts::accountBalance(*connection, v.header.party, appSettings.gWorkDate, appSettings.gSessionID, true).value_or(0);
    return {{QStringLiteral("BankAccountID"), v.header.party},
            {QStringLiteral("EntryModel"), static_cast<int>(config().store.entryModel)},
            {QStringLiteral("BillNo"), v.header.billNo},
            {QStringLiteral("BookedByID"), v.header.bookedBy},
            {QStringLiteral("DeliveredByID"), v.header.deliveredBy},
            {QStringLiteral("TransID"), v.header.trans},
            {QStringLiteral("Amount"), t.amount},
            {QStringLiteral("Expense"), t.expense},
            {QStringLiteral("SaleTax"), t.tax},
            {QStringLiteral("TotalAmount"), t.gross},
            {QStringLiteral("Discount"), t.itemDiscount},
            {QStringLiteral("InvDiscount"), t.invDiscount},
            {QStringLiteral("NetAmount"), t.net},
            {QStringLiteral("Cash"), t.cash},
            {QStringLiteral("AddLess"), t.addLess},
            {QStringLiteral("PrvBalance"), balance}};
}

std::vector<accounts::PostingLine> Target::postingLines(const trade::DocumentValue& v) const
{
    const trade::StoreConfig store = config().storeConfig();
    trade::PostingInput in;
    in.kind = store.kind;
    in.model = store.model;
    in.accounts = saveContext().accounts;
    in.number = v.header.number;
    in.party = v.header.party;
    in.lines = v.lines;
    in.totals = v.totals;
    in.cashPairRemark = store.cashPairRemark;
    in.remarks = v.header.remarks;
    return trade::planPostings(in);
}

trade::TradeDocumentScreen& Target::screen()
{
    // Comes first so that the screen is built under this database's settings, and is repeated for
    // a kept screen because another Target may have switched them.
    use();
    if (!m_screen) {
        m_screen = std::make_unique<trade::TradeDocumentScreen>(*connection, config());
        m_screen->show();
    }
    m_screen->activateWindow();
    if (!QTest::qWaitForWindowActive(m_screen.get()))
        throw db::DbError(QStringLiteral("The sale invoice screen did not become active."));
    return *m_screen;
}

void Target::closeScreen() { m_screen.reset(); }

bool Target::startInvoice(benchmark::State& state)
{
    trade::TradeDocumentScreen& s = screen();
    s.newButton()->click();
    if (s.mode() != trade::TradeDocumentScreen::Add) {
        state.SkipWithError("New did not start an invoice");
        return false;
    }
    s.findChild<trade::HeaderPanel*>()->presetParty(party);
    // A message marks the run failed, but true is still returned: the invoice is open and needs
    // endInvoice.
    failOnMessages(state);
    return true;
}

void Target::endInvoice(benchmark::State& state)
{
    // Checked before Cancel, whose own question is recorded too and would look like a failure.
    failOnMessages(state);
    trade::TradeDocumentScreen& s = screen();
    // Cancel clears a line in use first, then asks (answered Yes).
    s.closeButton()->click();
    if (s.mode() != trade::TradeDocumentScreen::Browse)
        s.closeButton()->click();
    // Drops what Cancel asked, which the next failOnMessages would otherwise report.
    recorded().shown.clear();
    if (s.mode() != trade::TradeDocumentScreen::Browse)
        state.SkipWithError("Cancel did not end the invoice");
}

// 7919 shares no factor with 10000, so the codes run through 10000 to 19999 and repeat after 10000
// rounds: round 0 gives 10000, round 1 17919, round 2 15838.
QString Target::itemCode(int round) const { return QString::number(10000 + (qint64(round) * 7919) % 10000); }

void Target::failOnMessages(benchmark::State& state)
{
    if (recorded().shown.isEmpty())
        return;
    const QString text = recorded().shown.join(QStringLiteral(" | "));
    recorded().shown.clear();
    state.SkipWithError(("a message box came up: " + text.toStdString()).c_str());
}

SavedSince::SavedSince(Target& target) : m_target(target)
{
    // The mark relies on later vouchers getting higher ids; an empty table gives 0 instead of
    // null.
    m_lastId = target.connection->scalar(QStringLiteral("SELECT COALESCE(MAX(VoucherID), 0) FROM Voucher")).toLongLong();
}

SavedSince::~SavedSince()
{
    // An exception leaving a destructor would end the program, so a failed cleanup is only
    // reported. On PostgreSQL no transaction may be open here, as VACUUM cannot run inside one.
    try {
        m_target.connection->exec(QStringLiteral("DELETE FROM Voucher WHERE VoucherID > ?"), {m_lastId});
        // The rows just deleted would otherwise stay behind on PostgreSQL as dead
        // entries at the end of the key indexes, which every later run's plans
        // step over, until the server's own vacuum comes (after a fifth of the
        // table has gone): the next benchmark starts from the database as made.
        if (m_target.connection->isPostgres())
            m_target.connection->exec(QStringLiteral("VACUUM Voucher, VoucherDetails"));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_trade: the saved invoices stay: %s\n", error.what());
    }
}

} // namespace orvex::bench::trade_support
