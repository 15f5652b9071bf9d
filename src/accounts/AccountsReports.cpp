/*
 * Builds the chart of accounts and opening balance reports and hands finished ones to the viewer.
 * Both builders take the same path: fetch the rows, return a null pointer when there are none,
 * then put the rows, title, parameters and paper size into a report from the library.
 * previewReport accepts that null pointer and turns it into a message, so a builder's result can
 * be passed straight on.
 */
#include "AccountsReports.h"

#include "ChartOfAccounts.h"
#include "OpeningBalances.h"
#include "platform/ui/Messages.h"
#include "reportlib/Cls_Orvex.h"
#include "settings/AppSettings.h"
#include "platform/report/ShowInViewer.h"

#include <QLocale>

namespace orvex::accounts {

namespace {

void setPaper(report::Report& report, const settings::AppSettings& s)
{
    // Any value other than 1 leaves the paper size the report came with.
    if (s.gDefaultPaperSize == 1)
        report.setPaperSize(report::Report::LetterPaper);
}

} // namespace

std::unique_ptr<report::Report> chartOfAccountsReport(db::Connection& connection, const settings::AppSettings& s)
{
    const db::RecordSet rows = chartReportRows(connection);
    if (rows.isEmpty())
        return nullptr;
    auto report = reportlib::gReports().rpt_COA_Report();
    report->setDataSource(rows);
    report->discardSavedData();
    report->setReportTitle(QStringLiteral("Chart Of Accounts"));
    report->setParameter(1, s.gCompanyName);
    report->setParameter(2, s.gLetterHeadFooter);
    setPaper(*report, s);
    return report;
}

std::unique_ptr<report::Report> openingBalancesReport(db::Connection& connection, const OpeningListHeading& heading,
                                                      const settings::AppSettings& s)
{
    const db::RecordSet rows = openingReportRows(connection, heading.sessionId, heading.orderByNumber);
    if (rows.isEmpty())
        return nullptr;
    auto report = reportlib::gReports().rpt_TrialBalanceReport2();
    report->setDataSource(rows);
    report->discardSavedData();
    report->setReportTitle(QStringLiteral("Opening Balances Of ") + heading.sessionTitle);
    report->setParameter(1, s.gCompanyName);
    // Parameters go by position, and the positions differ from the chart report: the caption takes
    // 2 here, which moves the letterhead footer to 3.
    report->setParameter(2, heading.caption);
    report->setParameter(3, s.gLetterHeadFooter);
    report->setParameter(4, 2);
    setPaper(*report, s);
    return report;
}

void previewReport(std::unique_ptr<report::Report> report, int widePercent)
{
    if (!report) {
        ui::messages().info(QStringLiteral("No Data Found To Preview Report...."), QStringLiteral("Preview Report"));
        return;
    }
    // Ownership passes on with this call, so the report must not be used after it.
    report::showInViewer(std::move(report), report::previewZoomForScreen(widePercent));
}

QString datedCaption(const settings::AppSettings& s, bool blankAfterColon)
{
    return (blankAfterColon ? QStringLiteral("Dated: ") : QStringLiteral("Dated:")) +
           QLocale::system().toString(s.gWorkDate, QLocale::ShortFormat);
}

} // namespace orvex::accounts
