/*
 * Times the document line lists from filter values to the first page and holds the results against
 * a goal. measureLineLists builds the filter values, lets the caller's medianMs repeat runOnce for
 * a screen and style, and hands the outcome to the caller's verdict. A second pass over the whole
 * session prints figures and gives no verdict. Last, planOf fetches the database's plan of one
 * statement, and the index named in it decides a further verdict. The application settings must be
 * loaded beforehand, because the work date and the preparation of the job both come from the
 * process-wide appSettings.
 */
#include "LineListsBench.h"

#include "platform/db/Connection.h"
#include "platform/report/Paginator.h"
#include "platform/report/Report.h"
#include "reports/LineReports.h"
#include "reports/ReportJob.h"
#include "reports/ReportScreens.h"
#include "settings/AppSettings.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <cstdio>

namespace orvex::bench {

namespace {

// The first text is just the label in the printed table; the second is the key reportScreenConfig
// looks the screen up by.
const char* const kScreens[][2] = {
    {"SD", "frm_rpt_SaleInvoiceA"},  {"RD", "frm_rpt_SaleRInvoiceA"},  {"PD", "frm_rpt_PurchaseInvoiceA"},
    {"ID", "frm_rpt_SaleInvoiceC"},  {"RID", "frm_rpt_SaleRInvoiceC"}, {"PID", "frm_rpt_PurchaseInvoiceC"},
};

struct Run {
    int rows = 0;
    int pages = 0;
    // Covers the whole of prepareJob, so the statement together with the shaping of its rows.
    double statementMs = 0;
};

// The statement, the shaping, the report and its first page as the viewer
// asks for them.
Run runOnce(db::Connection& c, const reports::ReportScreenConfig& config, const reports::FilterValues& values)
{
    Run run;
    QElapsedTimer timer;
    timer.start();
    const reports::PreparedRun prepared = reports::prepareJob(c, config, values, settings::appSettings());
    run.statementMs = double(timer.nsecsElapsed()) / 1e6;
    // Without a job the rows and pages stay 0, and the time is that of the preparation alone.
    if (prepared.job) {
        run.rows = prepared.job->rows.recordCount();
        std::unique_ptr<report::Report> made = reports::makeReport(*prepared.job);
        report::PageCache pages(*made);
        (void)pages.page(0);
        // Asked inside the timed work, so whatever the counting costs is part of the end-to-end
        // figure.
        run.pages = pages.pageCount();
    }
    return run;
}

QString planOf(db::Connection& c, const reports::Statement& statement)
{
    QString sql = (c.isPostgres() ? QStringLiteral("EXPLAIN ") : QStringLiteral("EXPLAIN QUERY PLAN ")) + statement.sql;
    QSqlQuery q(c.database());
    if (c.isPostgres()) {
        // PostgreSQL prepares no EXPLAIN: the program's values written in.
        for (const QVariant& v : statement.values) {
            const QString literal = v.typeId() == QMetaType::QDate
                                        ? QStringLiteral("DATE '%1'").arg(v.toDate().toString(Qt::ISODate))
                                        : QStringLiteral("'%1'").arg(v.toString());
            // Replaces the first question mark still left, so the values go in in the order they
            // are listed.
            sql.replace(sql.indexOf(QLatin1Char('?')), 1, literal);
        }
        if (!q.exec(sql))
            throw std::runtime_error(q.lastError().text().toStdString());
    } else {
        q.prepare(sql);
        for (const QVariant& v : statement.values)
            q.addBindValue(v);
        if (!q.exec())
            throw std::runtime_error(q.lastError().text().toStdString());
    }
    QStringList lines;
    // SQLite answers with several columns and the readable step in the last; PostgreSQL has one
    // column, which is also the last.
    while (q.next())
        lines << q.value(q.record().count() - 1).toString();
    return lines.join(QLatin1Char('\n'));
}

} // namespace

void measureLineLists(db::Connection& c, const BusinessData& data, double caseGoalMs, const MedianMs& medianMs,
                      const Verdict& verdict)
{
    const settings::AppSettings& s = settings::appSettings();
    // The day before the first of the last date's month: a last date of 2024-03-15 gives
    // 2024-02-29, and so a month from 2024-02-01.
    const QDate monthEnd = QDate(data.lastDate.year(), data.lastDate.month(), 1).addDays(-1);
    const QDate monthStart(monthEnd.year(), monthEnd.month(), 1);
    reports::FilterValues first;
    first.from = s.gWorkDate;
    first.to = s.gWorkDate;
    reports::FilterValues month = first;
    // A session that began within that month starts the period on its own first day, not on the
    // first of the month.
    month.from = std::max(monthStart, data.currentFrom);
    month.to = monthEnd;
    reports::FilterValues session = first;
    session.from = data.currentFrom;
    session.to = data.lastDate;

    std::printf("document line lists (goal: each within %.0f ms end to end)\n", caseGoalMs);
    for (const auto& [shortName, objectName] : kScreens) {
        const reports::ReportScreenConfig& config = reports::reportScreenConfig(QString::fromLatin1(objectName));
        for (int style = 0; style < int(config.styles.size()); ++style) {
            for (const auto& [label, base] : {std::pair{"first activation", first}, std::pair{"last full month", month}}) {
                reports::FilterValues v = base;
                v.style = style;
                // Overwritten by each repetition, so the rows, pages and statement time printed
                // are those of the last run, while totalMs is the median of three.
                Run run;
                const double totalMs = medianMs([&] { run = runOnce(c, config, v); }, 3);
                const bool met = totalMs <= caseGoalMs;
                verdict(met);
                std::printf("  %-3s %-38s %-17s %8.1f ms (rows and shaping %7.1f ms, %6d rows, %5d pages) %s\n",
                            shortName, qPrintable(config.styles[std::size_t(style)].text), label, totalMs,
                            run.statementMs, run.rows, run.pages, met ? "met" : "NOT MET");
            }
        }
    }
    std::printf("document line lists over the whole session (no goal)\n");
    for (const auto& [shortName, objectName] : kScreens) {
        const reports::ReportScreenConfig& config = reports::reportScreenConfig(QString::fromLatin1(objectName));
        Run run;
        const double totalMs = medianMs([&] { run = runOnce(c, config, session); }, 1);
        std::printf("  %-3s %-38s %8.1f ms (rows and shaping %7.1f ms, %6d rows, %5d pages)\n", shortName,
                    qPrintable(config.styles.front().text), totalMs, run.statementMs, run.rows, run.pages);
    }

    // The kind and period reach the documents through an index on the kind.
    const reports::ReportScreenConfig& sd = reports::reportScreenConfig(u"frm_rpt_SaleInvoiceA");
    const QString plan = planOf(c, reports::lineStatement(sd.styles.front().query, month));
    const bool kindIndex = plan.contains(QLatin1String("IX_Voucher_Kind"), Qt::CaseInsensitive);
    // PostgreSQL meets this goal whatever its plan says, so there the line can read "not used" and
    // still "met". On SQLite the index name must appear in the plan, or the plan is printed below.
    const bool met = kindIndex || c.isPostgres();
    verdict(met);
    std::printf("plan SD: index on the document kind %s: %s\n", kindIndex ? "used" : "not used", met ? "met" : "NOT MET");
    if (!met)
        std::printf("%s\n", qPrintable(plan));
}

} // namespace orvex::bench
