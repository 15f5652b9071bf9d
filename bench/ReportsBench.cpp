// The account report screens on the trade benchmark's business (1,000,000
// posting lines, 20,000 items, 5,000 parties), on SQLite and, under
// scripts/pg-test-server, PostgreSQL:
//   bench_reports [--sizes=1000000] [--data-dir=DIR] [--reuse] [--only=headline,screens,cases,items,documents]
//                 [--backend=SQLite|PostgreSQL] [--case=TEXT]
// Headline: the trial balance of the whole session end to end (statement,
// rows, report, first page) beside the bare statement and the bare covering
// GROUP BY AccountNo run in the same process. Then every case of the trial
// balance and subsidiary sheet screens, the query plans, and the clerk's
// wait: three screens from the "Sho&w" key to their first page painted. Second headline: "Ledger A"
// of the busiest customer over the whole session with its running balance,
// beside its bare statement; then every style of the ledger and the day book
// with the first-activation filters and the last full month; every style of
// the daily vouchers with the first-activation filters and the last full
// month; a whole session's day book and daily vouchers. A case of more than
// 60,000 rows is given the case goal's time for every 60,000 rows. Figures
// are medians of several runs; nothing here is a test.
#include "BenchDatabase.h"
#include "DataGenerator.h"
#include "LineListsBench.h"
#include "ScreenPathBench.h"
#include "StockReportsBench.h"
#include "TradeBenchSupport.h"

#include "accounts/AccountFigures.h"
#include "platform/appshell/ProcessMemory.h"
#include "platform/db/ProcessConnection.h"
#include "platform/report/Paginator.h"
#include "platform/report/Report.h"
#include "reports/DocumentReports.h"
#include "reports/ItemSummaryReports.h"
#include "reports/ReportJob.h"
#include "reports/ReportScreens.h"
#include "settings/AppSettings.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

namespace orvex {
namespace {

constexpr int kRuns = 7;
constexpr double kCaseGoalMs = 1000;
// Results of up to this many rows show their first page within the case
// goal; a larger one is given the goal's time for every so many rows (its
// time grows linearly while the screen shows progress and can stop it).
constexpr int kCaseGoalRows = 60000;
constexpr double kHeadlineGoalMs = 300;
constexpr double kHeadlineRatioGoal = 1.5;
constexpr double kLedgerRatioGoal = 2.0;
constexpr double kScreenRatioGoal = 1.5;
constexpr double kTrialBalanceGoalMs = 230;
constexpr double kScreenTrialBalanceGoalMs = 500;

// The median time of the work in milliseconds (one warm-up run first).
double medianMs(const std::function<void()>& work, int runs = kRuns)
{
    work();
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Runs a statement forward-only and reads every value of every row.
int bareRun(db::Connection& connection, const QString& sql, const QVariantList& values)
{
    QSqlQuery q(connection.database());
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec())
        throw std::runtime_error(q.lastError().text().toStdString());
    int rows = 0;
    const int columns = q.record().count();
    while (q.next()) {
        for (int c = 0; c < columns; ++c)
            (void)q.value(c);
        ++rows;
    }
    return rows;
}

// The plan of a statement, one line per step. PostgreSQL prepares no
// EXPLAIN, so there the statement's own values (program values: keys and
// dates) are written in as literals.
QStringList planLines(db::Connection& connection, const QString& explained, const QVariantList& values)
{
    QString sql = explained;
    QSqlQuery q(connection.database());
    if (connection.isPostgres()) {
        for (const QVariant& v : values) {
            QString literal = QString::number(v.toLongLong());
            if (v.typeId() == QMetaType::QDate)
                literal = QStringLiteral("DATE '%1'").arg(v.toDate().toString(Qt::ISODate));
            else if (v.typeId() == QMetaType::QString)
                literal = QLatin1Char('\'') + v.toString().replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
            sql.replace(sql.indexOf(QLatin1Char('?')), 1, literal);
        }
        if (!q.exec(sql))
            throw std::runtime_error(q.lastError().text().toStdString());
    } else {
        q.prepare(sql);
        for (const QVariant& v : values)
            q.addBindValue(v);
        if (!q.exec())
            throw std::runtime_error(q.lastError().text().toStdString());
    }
    QStringList lines;
    while (q.next())
        lines << q.value(q.record().count() - 1).toString();
    return lines;
}

// The report of a job and its first page as the viewer asks for it.
int reportAndFirstPage(const reports::ReportJob& job)
{
    std::unique_ptr<report::Report> made = reports::makeReport(job);
    report::PageCache pages(*made);
    (void)pages.page(0);
    return pages.pageCount();
}

struct Case {
    QString screen;
    QString name;
    reports::FilterValues values;
};

struct Target {
    db::Backend backend;
    QString label;
    std::unique_ptr<db::Connection> connection;
    bench::BusinessData data;
};

bool g_allMet = true;

double caseGoalMs(int rows)
{
    return kCaseGoalMs * std::max(1.0, double(rows) / kCaseGoalRows);
}

// "met" or "NOT MET"; a result over the case goal's rows says its allowance.
QByteArray caseVerdictText(bool met, int rows)
{
    QByteArray text = met ? "met" : "NOT MET";
    if (rows > kCaseGoalRows)
        text += QByteArray(" (over ") + QByteArray::number(kCaseGoalRows) + " rows: within " +
                QByteArray::number(caseGoalMs(rows), 'f', 0) + " ms)";
    return text;
}

void verdict(bool met) { g_allMet = g_allMet && met; }

// The parts of the run asked for by --only=headline,screens,cases,items,documents
// (the headline always runs); all when none is named.
QStringList g_only;
// --backend=SQLite or PostgreSQL: that database alone.
QString g_backend;
// --case=TEXT: of the ledger, day book, daily voucher, stock styles and
// document summaries, those whose name holds the text.
QString g_case;

bool wanted(const char* part)
{
    return g_only.isEmpty() || g_only.contains(QLatin1String(part));
}

// Every style of the customer, salesman and supplier lists with their
// first-activation filters: nothing chosen, the customers' dates from the
// session's start to the work date. Each within the case goal; the plan of
// the list statement must read the lines by account and session.
void measurePartyLists(Target& t)
{
    db::Connection& c = *t.connection;
    const settings::AppSettings& s = settings::appSettings();
    std::printf("party lists, first activation (goal: each within %.0f ms end to end)\n", kCaseGoalMs);
    for (const char* screen : {"frm_rpt_CustomersList", "frm_rpt_SalesmanList", "frm_rpt_SuppliersList"}) {
        const reports::ReportScreenConfig& config = reports::reportScreenConfig(QString::fromLatin1(screen));
        for (int style = 0; style < int(config.styles.size()); ++style) {
            reports::FilterValues v;
            v.style = style;
            if (config.dates == reports::DatePreset::SessionWork) {
                v.from = s.gSessionFrom;
                v.to = s.gWorkDate;
            }
            int caseRows = 0;
            double statementMs = 0;
            const double totalMs = medianMs([&] {
                QElapsedTimer timer;
                timer.start();
                const reports::PreparedRun run = reports::prepareJob(c, config, v, s);
                statementMs = timer.nsecsElapsed() / 1e6;
                caseRows = run.job->rows.recordCount();
                reportAndFirstPage(*run.job);
            }, 3);
            const bool met = totalMs <= kCaseGoalMs;
            verdict(met);
            std::printf("  %-22s %-20s %8.1f ms (rows and shaping %7.1f ms, %5d rows) %s\n", screen,
                        qPrintable(config.styles[std::size_t(style)].text), totalMs, statementMs, caseRows,
                        met ? "met" : "NOT MET");
        }
    }
    const QString explain = t.backend == db::Backend::Sqlite ? QStringLiteral("EXPLAIN QUERY PLAN ")
                                                               : QStringLiteral("EXPLAIN ");
    const QString listed = QStringLiteral(
        "SELECT AccountNo, AccountTitle, AccountType, CellNo, Phone, RegionID, RegionName, AreaID, AreaName,"
        " OpeningBal, Debit, Credit FROM vw_Accounts WHERE ParentAccount = ?"
        " ORDER BY UPPER(COALESCE(AccountTitle, '')), AccountNo");
    const QString text = planLines(c, explain + listed, {s.gCustomerParentAccount}).join(QLatin1Char('\n'));
    const bool lineIndex = text.contains(QLatin1String("IX_VoucherDetails_Account_Session_Date"), Qt::CaseInsensitive);
    const bool met = lineIndex || t.backend == db::Backend::Postgres;
    verdict(met);
    std::printf("plan party list: line index on account, session and date %s: %s\n", lineIndex ? "used" : "not used",
                met ? "met" : "NOT MET");
    if (!met)
        std::printf("%s\n", qPrintable(text));
}

void measure(Target& t)
{
    db::Connection& c = *t.connection;
    settings::loadAppSettings(c, t.data.lastDate);
    const settings::AppSettings& s = settings::appSettings();
    const reports::ReportScreenConfig& tb = reports::reportScreenConfig(u"frm_rpt_TrialBalanceReport");
    const reports::ReportScreenConfig& sb = reports::reportScreenConfig(u"frm_rpt_SubSidiarySheetReport");

    reports::FilterValues session;
    session.session = t.data.currentSession;
    session.sessionText = s.gSessionTitle;
    session.from = t.data.currentFrom;
    session.to = t.data.lastDate;
    session.includeBalance = true;

    std::printf("\n== %s: %s lines, %s documents; session %s to %s\n", qPrintable(t.label),
                qPrintable(bench::trade_support::grouped(t.data.lines)),
                qPrintable(bench::trade_support::grouped(t.data.documents)),
                qPrintable(session.from.toString(Qt::ISODate)), qPrintable(session.to.toString(Qt::ISODate)));

    // Headline.
    const accounts::FiguresStatement bare =
        accounts::accountFiguresStatement(*session.session, session.from, session.to);
    int bareRows = 0;
    const double bareMs = medianMs([&] { bareRows = bareRun(c, bare.sql, bare.values); });
    const QString grouped = QStringLiteral(
        "SELECT AccountNo, SUM(CASE WHEN DrOrCr = 'Dr' THEN Amount ELSE 0 END),"
        " SUM(CASE WHEN DrOrCr = 'Cr' THEN Amount ELSE 0 END) FROM VoucherDetails GROUP BY AccountNo");
    const double groupMs = medianMs([&] { bareRun(c, grouped, {}); });
    int pages = 0, rows = 0;
    const double wholeMs = medianMs([&] {
        const reports::PreparedRun run = reports::prepareJob(c, tb, session, s);
        rows = run.job->rows.recordCount();
        pages = reportAndFirstPage(*run.job);
    });
    // Where the time goes: the statement and the shaping, then the report
    // made and its pages counted and first page laid out, from a job run
    // beforehand.
    const double jobMs = medianMs([&] { (void)reports::prepareJob(c, tb, session, s); });
    const reports::PreparedRun prepared = reports::prepareJob(c, tb, session, s);
    const double pagesMs = medianMs([&] { reportAndFirstPage(*prepared.job); });
    const bool ratioMet = wholeMs <= kHeadlineRatioGoal * bareMs;
    const bool timeMet = t.backend != db::Backend::Sqlite || wholeMs <= kHeadlineGoalMs;
    std::printf("trial balance, whole session: %8.1f ms end to end (%d rows, %d pages)\n", wholeMs, rows, pages);
    std::printf("  bare statement             %8.1f ms (%d accounts)   ratio %.2f (goal <= %.1f) %s\n", bareMs,
                bareRows, wholeMs / bareMs, kHeadlineRatioGoal, ratioMet ? "met" : "NOT MET");
    std::printf("  bare GROUP BY AccountNo    %8.1f ms                 ratio %.2f\n", groupMs, wholeMs / groupMs);
    std::printf("  of which statement and shaping %.1f ms, report and first page %.1f ms\n", jobMs, pagesMs);
    std::printf("  plan of the statement: %s\n",
                qPrintable(planLines(c, (t.backend == db::Backend::Sqlite ? QStringLiteral("EXPLAIN QUERY PLAN ")
                                                                         : QStringLiteral("EXPLAIN ")) + bare.sql,
                                     bare.values).join(QStringLiteral(" / "))));
    std::printf("  goal under %.0f ms: %s\n", kTrialBalanceGoalMs, wholeMs <= kTrialBalanceGoalMs ? "met" : "NOT MET");
    if (t.backend == db::Backend::Sqlite)
        std::printf("  goal under %.0f ms on SQLite: %s\n", kHeadlineGoalMs, timeMet ? "met" : "NOT MET");
    verdict(ratioMet && timeMet && wholeMs <= kTrialBalanceGoalMs);

    // The screens: the "Sho&w" key to the first page painted.
    if (wanted("screens")) {
        db::setProcessConnection(&c);
        bench::measureScreenPaths(c, t.data, kScreenRatioGoal, kScreenTrialBalanceGoalMs, medianMs, verdict);
        db::setProcessConnection(nullptr);
    }
    if (!wanted("cases"))
        return;

    // Every case of the two screens.
    const QDate monthEnd = QDate(t.data.lastDate.year(), t.data.lastDate.month(), 1).addDays(-1);
    const QDate monthStart(monthEnd.year(), monthEnd.month(), 1);
    auto withDates = [&](reports::FilterValues v, const QDate& from, const QDate& to) {
        v.from = std::max(from, t.data.currentFrom);
        v.to = to;
        return v;
    };
    reports::FilterValues first = session;
    first.from = s.gSessionFrom;
    first.to = s.gWorkDate;
    first.includeBalance = false;
    reports::FilterValues customers = session;
    customers.account = s.gCustomerParentAccount;
    customers.accountText = QStringLiteral("Customers");
    std::vector<Case> cases = {
        {QStringLiteral("TB"), QStringLiteral("first activation"), first},
        {QStringLiteral("TB"), QStringLiteral("last full month"), withDates(session, monthStart, monthEnd)},
        {QStringLiteral("TB"), QStringLiteral("whole session, show all, by title"), session},
        {QStringLiteral("SB"), QStringLiteral("customers, first activation"), [&] {
             reports::FilterValues v = first;
             v.account = customers.account;
             v.accountText = customers.accountText;
             return v;
         }()},
        {QStringLiteral("SB"), QStringLiteral("customers, last full month"), withDates(customers, monthStart, monthEnd)},
        {QStringLiteral("SB"), QStringLiteral("customers, whole session, show all"), customers},
    };
    cases[2].values.showAll = true;
    cases[2].values.orderByTitle = true;
    cases[5].values.showAll = true;
    // Every style of the profit and loss and of the balance sheet.
    for (int style : {0, 1}) {
        const QString name = style == 0 ? QStringLiteral("Style A, ") : QStringLiteral("Style F, ");
        reports::FilterValues v = first;
        v.style = style;
        cases.push_back({QStringLiteral("PL"), name + QStringLiteral("first activation"), v});
        v.includeBalance = true;
        cases.push_back({QStringLiteral("PL"), name + QStringLiteral("last full month"), withDates(v, monthStart, monthEnd)});
        cases.push_back({QStringLiteral("BS"), name + QStringLiteral("first activation"), v});
        cases.push_back({QStringLiteral("BS"), name + QStringLiteral("last full month"), withDates(v, monthStart, monthEnd)});
    }
    const std::map<QString, const reports::ReportScreenConfig*> configs = {
        {QStringLiteral("TB"), &tb},
        {QStringLiteral("SB"), &sb},
        {QStringLiteral("PL"), &reports::reportScreenConfig(u"frm_rpt_ProfitLossReport")},
        {QStringLiteral("BS"), &reports::reportScreenConfig(u"frm_rpt_BalanceSheetReport")},
    };
    std::printf("cases (goal: each within %.0f ms end to end, and as long again for every %d rows beyond %d)\n",
                kCaseGoalMs, kCaseGoalRows, kCaseGoalRows);
    for (const Case& k : cases) {
        const reports::ReportScreenConfig& config = *configs.at(k.screen);
        int caseRows = 0;
        double statementMs = 0;
        const double totalMs = medianMs([&] {
            QElapsedTimer timer;
            timer.start();
            const reports::PreparedRun run = reports::prepareJob(c, config, k.values, s);
            statementMs = timer.nsecsElapsed() / 1e6;
            if (run.job) {
                caseRows = run.job->rows.recordCount();
                reportAndFirstPage(*run.job);
            }
        }, 3);
        const bool met = totalMs <= kCaseGoalMs;
        verdict(met);
        std::printf("  %s %-38s %8.1f ms (rows and shaping %7.1f ms, %5d rows) %s\n", qPrintable(k.screen),
                    qPrintable(k.name), totalMs, statementMs, caseRows, met ? "met" : "NOT MET");
    }

    // Second headline: the busiest customer's ledger over the whole session.
    const reports::ReportScreenConfig& lg = reports::reportScreenConfig(u"frm_rpt_AccountLedgerReport");
    const reports::ReportScreenConfig& dbk = reports::reportScreenConfig(u"frm_rpt_DayBookReport");
    const db::RecordSet busiest = c.query(
        QStringLiteral("SELECT d.AccountNo FROM VoucherDetails d INNER JOIN Accounts a ON a.AccountNo = d.AccountNo"
                       " WHERE a.ParentAccount = ? GROUP BY d.AccountNo ORDER BY COUNT(*) DESC, d.AccountNo"
                       " LIMIT 1"),
        {s.gCustomerParentAccount});
    reports::FilterValues ledger = session;
    ledger.includeBalance = false;
    ledger.account = busiest.isEmpty() ? s.gCash : busiest.value(0, 0).toLongLong();
    ledger.accountBox = QString::number(*ledger.account);
    ledger.accountText = QStringLiteral("busiest customer");
    {
        const QString bareLedger = QStringLiteral(
            "SELECT VoucherID, VoucherDetailID, VoucherDate, VoucherNo, AccountNo, AccountTitle, Debit, Credit,"
            " DrOrCr, Remarks FROM VW_Vouchers WHERE AccountNo = ? AND SessionID = ? AND VoucherDate >= ?"
            " AND VoucherDate < ? ORDER BY VoucherDate, VoucherID, VoucherDetailID");
        int ledgerBareRows = 0;
        const double ledgerBareMs = medianMs([&] {
            ledgerBareRows = bareRun(c, bareLedger, {*ledger.account, *ledger.session, ledger.from, ledger.to.addDays(1)});
        });
        int ledgerRows = 0, ledgerPages = 0;
        const double ledgerMs = medianMs([&] {
            const reports::PreparedRun run = reports::prepareJob(c, lg, ledger, s);
            ledgerRows = run.job->rows.recordCount();
            ledgerPages = reportAndFirstPage(*run.job);
        });
        const bool ratio = ledgerMs <= kLedgerRatioGoal * ledgerBareMs;
        const bool time = t.backend != db::Backend::Sqlite || ledgerMs <= kHeadlineGoalMs;
        std::printf("Ledger A, busiest customer %lld, whole session: %8.1f ms end to end (%d rows, %d pages)\n",
                    static_cast<long long>(*ledger.account), ledgerMs, ledgerRows, ledgerPages);
        std::printf("  bare statement             %8.1f ms (%d lines)   ratio %.2f (goal <= %.1f) %s\n", ledgerBareMs,
                    ledgerBareRows, ledgerMs / ledgerBareMs, kLedgerRatioGoal, ratio ? "met" : "NOT MET");
        if (t.backend == db::Backend::Sqlite)
            std::printf("  goal under %.0f ms on SQLite: %s\n", kHeadlineGoalMs, time ? "met" : "NOT MET");
        verdict(ratio && time);
    }

    // Every style of the ledger and the day book.
    reports::FilterValues ledgerFirst = ledger;
    ledgerFirst.from = QDate(s.gWorkDate.year(), s.gWorkDate.month(), 1);
    ledgerFirst.to = s.gWorkDate;
    reports::FilterValues dayFirst = session;
    dayFirst.includeBalance = false;
    dayFirst.allVouchers = true;
    dayFirst.from = s.gWorkDate;
    dayFirst.to = s.gWorkDate;
    std::vector<std::pair<const reports::ReportScreenConfig*, Case>> styleCases;
    for (const auto* config : {&lg, &dbk}) {
        const reports::FilterValues& firstValues = config == &lg ? ledgerFirst : dayFirst;
        for (int style = 0; style < int(config->styles.size()); ++style) {
            const QString label = config == &lg ? QStringLiteral("LG") : QStringLiteral("DB");
            reports::FilterValues a = firstValues;
            a.style = style;
            styleCases.push_back({config, {label, config->styles[std::size_t(style)].text + QStringLiteral(", first activation"), a}});
            reports::FilterValues m = withDates(firstValues, monthStart, monthEnd);
            m.style = style;
            styleCases.push_back({config, {label, config->styles[std::size_t(style)].text + QStringLiteral(", last full month"), m}});
        }
    }
    // Every style of the daily vouchers: the first activation (the session,
    // the work date, nothing else set) and the last full month. The screen
    // chooses the highest session key; the generator numbers the earlier
    // session above the current one, so the current one stands in for it.
    const reports::ReportScreenConfig& dv = reports::reportScreenConfig(u"frm_rpt_DailyVouchersReport");
    reports::FilterValues dvFirst;
    dvFirst.session = t.data.currentSession;
    dvFirst.sessionText = s.gSessionTitle;
    dvFirst.from = s.gWorkDate;
    dvFirst.to = s.gWorkDate;
    for (int style = 0; style < int(dv.styles.size()); ++style) {
        reports::FilterValues a = dvFirst;
        a.style = style;
        styleCases.push_back({&dv, {QStringLiteral("DV"), dv.styles[std::size_t(style)].text + QStringLiteral(", first activation"), a}});
        reports::FilterValues m = withDates(dvFirst, monthStart, monthEnd);
        m.style = style;
        styleCases.push_back({&dv, {QStringLiteral("DV"), dv.styles[std::size_t(style)].text + QStringLiteral(", last full month"), m}});
    }
    for (const bench::StockReportCase& k : bench::stockReportCases(c, t.data, s))
        styleCases.push_back({k.config, {k.screen, k.name, k.values}});
    // The largest: a whole session's day book and daily vouchers.
    {
        reports::FilterValues day = session;
        day.allVouchers = true;
        styleCases.push_back({&dbk, {QStringLiteral("DB"), QStringLiteral("Style A, whole session"), day}});
        reports::FilterValues daily = dvFirst;
        daily.from = session.from;
        daily.to = session.to;
        daily.style = 2;
        styleCases.push_back({&dv, {QStringLiteral("DV"), QStringLiteral("Style C, whole session"), daily}});
    }
    for (const auto& [config, k] : styleCases) {
        if (!g_case.isEmpty() && !(k.screen + QLatin1Char(' ') + k.name).contains(g_case))
            continue;
        int caseRows = 0;
        double statementMs = 0;
        const double totalMs = medianMs([&] {
            QElapsedTimer timer;
            timer.start();
            const reports::PreparedRun run = reports::prepareJob(c, *config, k.values, s);
            statementMs = timer.nsecsElapsed() / 1e6;
            if (run.job) {
                caseRows = run.job->rows.recordCount();
                reportAndFirstPage(*run.job);
            }
        }, 3);
        const bool met = totalMs <= caseGoalMs(caseRows);
        verdict(met);
        std::printf("  %s %-38s %8.1f ms (rows and shaping %7.1f ms, %6d rows) %s\n", qPrintable(k.screen),
                    qPrintable(k.name), totalMs, statementMs, caseRows, caseVerdictText(met, caseRows).constData());
    }
    if (!g_case.isEmpty())
        return;

    bench::measureLineLists(c, t.data, kCaseGoalMs, medianMs, verdict);

    // Plans.
    const QString explain = t.backend == db::Backend::Sqlite ? QStringLiteral("EXPLAIN QUERY PLAN ")
                                                               : QStringLiteral("EXPLAIN ");
    for (const auto& [name, statement] :
         {std::pair{QStringLiteral("TB"), bare},
          std::pair{QStringLiteral("SB"), accounts::accountFiguresStatement(*session.session, session.from, session.to,
                                                                           s.gCustomerParentAccount)}}) {
        const QStringList lines = planLines(c, explain + statement.sql, statement.values);
        const QString text = lines.join(QLatin1Char('\n'));
        const bool lineIndex =
            text.contains(QLatin1String("IX_VoucherDetails_Account_Session_Date"), Qt::CaseInsensitive);
        // PostgreSQL may read most of a session's lines from the table itself.
        const bool met = lineIndex || t.backend == db::Backend::Postgres;
        verdict(met);
        std::printf("plan %s: line index on account, session and date %s: %s\n", qPrintable(name),
                    lineIndex ? "used" : "not used", met ? "met" : "NOT MET");
        if (!met)
            std::printf("%s\n", qPrintable(text));
    }

    measurePartyLists(t);
}

// The item and group summaries: every style of their six screens with the
// first-activation filters (the work date), the last full month and the whole
// session; a party, an item and a group on the whole session; the plan of
// the sales summary.
void measureItemSummaries(Target& t)
{
    db::Connection& c = *t.connection;
    settings::loadAppSettings(c, t.data.lastDate);
    const settings::AppSettings& s = settings::appSettings();
    const QDate monthEnd = QDate(t.data.lastDate.year(), t.data.lastDate.month(), 1).addDays(-1);
    const QDate monthStart(std::max(QDate(monthEnd.year(), monthEnd.month(), 1), t.data.currentFrom));
    const std::vector<std::pair<QString, QDate>> periods = {
        {QStringLiteral("first activation"), s.gWorkDate},
        {QStringLiteral("last full month"), monthStart},
        {QStringLiteral("whole session"), t.data.currentFrom},
    };
    const db::RecordSet busiest = c.query(QStringLiteral(
        "SELECT ItemID, COUNT(*) FROM VoucherDetails WHERE ItemID IS NOT NULL GROUP BY ItemID ORDER BY 2 DESC, 1 LIMIT 1"));
    const qint64 item = busiest.isEmpty() ? t.data.items.value(0) : busiest.value(0, 0).toLongLong();
    const qint64 group = c.scalar(QStringLiteral("SELECT GroupID FROM Items WHERE ItemID = ?"), {item}).toLongLong();
    const db::RecordSet customer = c.query(QStringLiteral(
        "SELECT BankAccountID FROM Voucher WHERE SUBSTR(VoucherNo, 1, 3) = 'SI-' AND BankAccountID <> 130001"
        " GROUP BY BankAccountID ORDER BY COUNT(*) DESC, BankAccountID LIMIT 1"));
    const qint64 party = customer.isEmpty() ? t.data.customers.value(0) : customer.value(0, 0).toLongLong();

    std::printf("item and group summaries (goal: each within %.0f ms end to end, and as long again for every %d rows"
                " beyond %d); %lld areas\n", kCaseGoalMs, kCaseGoalRows, kCaseGoalRows,
                static_cast<long long>(t.data.areas.size()));
    double sessionMs = 0;
    for (const char* name : {"frm_rpt_SaleInvoiceB", "frm_rpt_SaleInvoiceD", "frm_rpt_SaleRInvoiceB",
                             "frm_rpt_SaleRInvoiceD", "frm_rpt_PurchaseInvoiceB", "frm_rpt_PurchaseInvoiceD"}) {
        const reports::ReportScreenConfig& config = reports::reportScreenConfig(QString::fromLatin1(name));
        std::vector<std::pair<QString, reports::FilterValues>> cases;
        for (int style = 0; style < int(config.styles.size()); ++style) {
            for (const auto& [period, from] : periods) {
                reports::FilterValues v;
                v.from = from;
                v.to = s.gWorkDate;
                v.style = style;
                cases.emplace_back(QStringLiteral("style %1, %2").arg(style).arg(period), v);
            }
        }
        reports::FilterValues narrowed;
        narrowed.from = t.data.currentFrom;
        narrowed.to = s.gWorkDate;
        reports::FilterValues withParty = narrowed, withItem = narrowed, withGroup = narrowed;
        withParty.account = party;
        withParty.accountBox = QString::number(party);
        withItem.item = {item, QStringLiteral("busiest item")};
        withGroup.group = {group, QStringLiteral("its group")};
        cases.emplace_back(QStringLiteral("whole session, busiest customer"), withParty);
        cases.emplace_back(QStringLiteral("whole session, busiest item"), withItem);
        cases.emplace_back(QStringLiteral("whole session, its group"), withGroup);
        for (const auto& [label, values] : cases) {
            int rows = 0;
            double statementMs = 0;
            const double totalMs = medianMs([&] {
                QElapsedTimer timer;
                timer.start();
                const reports::PreparedRun run = reports::prepareJob(c, config, values, s);
                statementMs = timer.nsecsElapsed() / 1e6;
                rows = run.job->rows.recordCount();
                reportAndFirstPage(*run.job);
            }, 3);
            if (label.endsWith(QLatin1String("whole session")))
                sessionMs += totalMs;
            const bool met = totalMs <= caseGoalMs(rows);
            verdict(met);
            std::printf("  %-25s %-38s %8.1f ms (rows and shaping %7.1f ms, %5d rows) %s\n", name,
                        qPrintable(label), totalMs, statementMs, rows, caseVerdictText(met, rows).constData());
        }
    }
    std::printf("  every style over the whole session, one after another: %.1f ms\n", sessionMs);

    reports::FilterValues month;
    month.from = monthStart;
    month.to = monthEnd;
    const reports::ReportScreenConfig& is = reports::reportScreenConfig(u"frm_rpt_SaleInvoiceB");
    const reports::Statement statement = reports::itemSummaryStatement(is.styles[2].query.itemSummary, month);
    QVariantList literalValues;
    for (const QVariant& v : statement.values)
        literalValues << v;
    QString sql = statement.sql;
    if (t.backend == db::Backend::Postgres) {
        // The kinds are texts: written in as literals here.
        for (const QVariant& v : statement.values) {
            if (v.typeId() == QMetaType::QString)
                sql.replace(sql.indexOf(QLatin1Char('?')), 1, QStringLiteral("'%1'").arg(v.toString()));
            else
                break;
        }
        literalValues.clear();
        for (const QVariant& v : statement.values)
            if (v.typeId() != QMetaType::QString)
                literalValues << v;
    }
    const QString explain = t.backend == db::Backend::Sqlite ? QStringLiteral("EXPLAIN QUERY PLAN ")
                                                               : QStringLiteral("EXPLAIN ");
    const QString plan = planLines(c, explain + sql, literalValues).join(QLatin1Char('\n'));
    const bool kindIndex = plan.contains(QLatin1String("IX_Voucher_Kind"), Qt::CaseInsensitive);
    std::printf("plan IS (area style, last full month): document kind index %s\n%s\n", kindIndex ? "used" : "not used",
                qPrintable(plan));
}

// Every style of the document summaries and dispatch lists (SS, RS, PS, DS,
// RDS) with their first-activation filters (the work date alone) and the last
// full month, with the busiest customer where the screen has a party; and
// every summary style over the whole session.
void measureDocumentSummaries(Target& t)
{
    db::Connection& c = *t.connection;
    const settings::AppSettings& s = settings::appSettings();
    const QDate monthEnd = QDate(t.data.lastDate.year(), t.data.lastDate.month(), 1).addDays(-1);
    const QDate monthStart = std::max(QDate(monthEnd.year(), monthEnd.month(), 1), t.data.currentFrom);
    const db::RecordSet busiest = c.query(
        QStringLiteral("SELECT BankAccountID FROM Voucher WHERE SUBSTR(VoucherNo, 1, 3) = 'SI-'"
                       " AND BankAccountID IS NOT NULL GROUP BY BankAccountID ORDER BY COUNT(*) DESC, BankAccountID"
                       " LIMIT 1"));
    std::printf("document summaries (goal: each within %.0f ms end to end, and as long again for every %d rows beyond"
                " %d)\n", kCaseGoalMs, kCaseGoalRows, kCaseGoalRows);
    for (const char* name : {"frm_rpt_SaleInvoice", "frm_rpt_SaleRInvoice", "frm_rpt_PurchaseInvoice",
                             "frm_rpt_SaleInvoiceE", "frm_rpt_SaleRInvoiceE"}) {
        const reports::ReportScreenConfig& config = reports::reportScreenConfig(QString::fromLatin1(name));
        for (int style = 0; style < int(config.styles.size()); ++style) {
            reports::FilterValues first;
            first.from = s.gWorkDate;
            first.to = s.gWorkDate;
            first.style = style;
            reports::FilterValues month = first;
            month.from = monthStart;
            month.to = monthEnd;
            reports::FilterValues whole = first;
            whole.from = t.data.currentFrom;
            whole.to = t.data.lastDate;
            reports::FilterValues party = month;
            if (!busiest.isEmpty() && config.objectName != QLatin1String("frm_rpt_PurchaseInvoice")) {
                party.account = busiest.value(0, 0).toLongLong();
                party.accountBox = QString::number(*party.account);
                party.accountText = QStringLiteral("busiest customer");
            }
            const std::pair<const char*, reports::FilterValues*> cases[] = {
                {"first activation", &first}, {"last full month", &month}, {"whole session", &whole},
                {"busiest customer, last full month", &party}};
            for (const auto& [label, values] : cases) {
                const QString caseName = QStringLiteral("%1 %2 %3").arg(QLatin1String(name),
                    config.styles[std::size_t(style)].text, QLatin1String(label));
                if (!g_case.isEmpty() && !caseName.contains(g_case))
                    continue;
                int rows = 0;
                // The statements and the shaping alone, then the whole run.
                const double rowsMs = medianMs([&] { (void)reports::prepareJob(c, config, *values, s); }, 3);
                const double totalMs = medianMs([&] {
                    const reports::PreparedRun run = reports::prepareJob(c, config, *values, s);
                    if (run.job) {
                        rows = run.job->rows.recordCount();
                        reportAndFirstPage(*run.job);
                    }
                }, 3);
                const bool met = totalMs <= caseGoalMs(rows);
                verdict(met);
                std::printf("  %s %-36s %-34s rows %7.1f ms, total %7.1f ms (%6d rows) %s\n", name,
                            qPrintable(config.styles[std::size_t(style)].text), label, rowsMs, totalMs, rows,
                            caseVerdictText(met, rows).constData());
            }
        }
    }

    // The plan of a period's documents: without a filter on the documents'
    // own columns, their lines' sums from the covering index on kind and date.
    reports::FilterValues period;
    period.from = monthStart;
    period.to = monthEnd;
    const reports::Statement documents = reports::documentStatement(
        QStringLiteral("SI-"), {reports::Condition::Dates}, period, true);
    const QString explain = t.backend == db::Backend::Sqlite ? QStringLiteral("EXPLAIN QUERY PLAN ")
                                                               : QStringLiteral("EXPLAIN ");
    const QString plan = planLines(c, explain + documents.sql, documents.values).join(QLatin1Char('\n'));
    const bool lineIndex = plan.contains(QLatin1String("IX_VoucherDetails_Kind_Date"), Qt::CaseInsensitive);
    verdict(lineIndex);
    std::printf("plan of the document summaries: lines by the index on kind and date %s: %s\n",
                lineIndex ? "used" : "not used", lineIndex ? "met" : "NOT MET");
    if (!lineIndex)
        std::printf("%s\n", qPrintable(plan));
}

std::unique_ptr<Target> openTarget(db::Backend backend, qint64 size, const QString& dataDir, bool reuse)
{
    auto t = std::make_unique<Target>();
    t->backend = backend;
    t->label = QStringLiteral("%1/%2").arg(bench::backendName(backend)).arg(size);
    const db::ConnectionSettings where = bench::benchDatabase(backend, QStringLiteral("orvex_reports_%1").arg(size), dataDir);
    const bool fresh = !(reuse && bench::benchDatabaseExists(where));
    t->connection = bench::openBenchDatabase(where, fresh);
    if (fresh) {
        std::fprintf(stderr, "Generating %s posting lines on %s ...\n", qPrintable(bench::trade_support::grouped(size)),
                     qPrintable(bench::backendName(backend)));
        bench::GeneratorOptions options = bench::trade_support::generatorOptions(size);
        options.regions = 10;
        options.areas = 100;
        options.progress = [](qint64 lines) { std::fprintf(stderr, "\r  %lld lines", static_cast<long long>(lines)); };
        t->data = bench::generateBusiness(*t->connection, options);
        std::fprintf(stderr, "\n  %s\n", qPrintable(bench::administratorText(t->data)));
    } else {
        t->data = bench::describeBusiness(*t->connection);
        // A reused database may just have been through a schema step.
        bench::vacuumBusinessTables(*t->connection);
    }
    return t;
}

} // namespace
} // namespace orvex

int main(int argc, char** argv)
{
    orvex::appshell::keepFreedMemoryForReuse();
    using namespace orvex;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);   // figures show as they come, also through a pipe
    const bench::BenchArgs args = bench::splitBenchArgs(argc, argv, {1000000});
    for (char* arg : args.rest) {
        const QString text = QString::fromLocal8Bit(arg);
        if (text.startsWith(QLatin1String("--only=")))
            g_only = text.mid(7).split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (text.startsWith(QLatin1String("--backend=")))
            g_backend = text.mid(10);
        if (text.startsWith(QLatin1String("--case=")))
            g_case = text.mid(7);
    }
    try {
        QDir().mkpath(args.dataDir);
        for (const qint64 size : args.sizes) {
            for (const db::Backend backend : bench::benchBackends()) {
                if (!g_backend.isEmpty() && bench::backendName(backend).compare(g_backend, Qt::CaseInsensitive) != 0)
                    continue;
                std::unique_ptr<Target> t = openTarget(backend, size, args.dataDir, args.reuse);
                measure(*t);
                if (wanted("items"))
                    measureItemSummaries(*t);
                if (wanted("documents"))
                    measureDocumentSummaries(*t);
            }
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_reports: %s\n", error.what());
        return 1;
    }
    std::printf("\n%s\n", g_allMet ? "Every goal met." : "Some goals NOT met (see above).");
    return 0;
}
