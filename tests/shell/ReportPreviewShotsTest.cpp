// Pictures of the viewer showing the library's reports, for a person to look
// at after a layout change. Disabled by default; run with
//   ORVEX_PREVIEW_SHOTS=<folder> test_shell --gtest_also_run_disabled_tests
//       --gtest_filter='*PreviewShots*'
#include "shell/frm_ReportViewer.h"

#include "platform/db/RecordSet.h"
#include "platform/report/ReportViewerControl.h"
#include "reportlib/Cls_Orvex.h"

#include "DbTest.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace orvex;

namespace {

// Nothing about the look of a page is asserted: a pass says only that the pictures were saved.
class ReportPreviewShots : public test::DbTest {
protected:
    void SetUp() override
    {
        m_folder = qEnvironmentVariable("ORVEX_PREVIEW_SHOTS");
        // Skipping before the base class's SetUp spares a skipped run the database. One backend is
        // enough, as a second would write the same file names again.
        if (m_folder.isEmpty() || GetParam() != db::Backend::Sqlite)
            GTEST_SKIP() << "set ORVEX_PREVIEW_SHOTS to a folder";
        DbTest::SetUp();
    }

    // The first page, and the last under "-last" when there are more.
    void shoot(std::unique_ptr<report::Report> report, const QString& fileName)
    {
        shell::frm_ReportViewer viewer;
        // The report is handed over before show(), because the viewer displays it when first
        // shown.
        viewer.setTemp(std::move(report));
        viewer.resize(1000, 1340);
        viewer.show();
        // Zoom 1 fits the page to the viewer's width, so the window size set above decides how
        // large the page appears in the picture.
        viewer.CRViewer()->setZoom(1);
        QDir().mkpath(m_folder);
        ASSERT_TRUE(viewer.grab().save(QDir(m_folder).filePath(fileName)));
        if (viewer.CRViewer()->pageCount() > 1) {
            viewer.CRViewer()->showLastPage();
            QString lastName = fileName;
            // The mark goes in before the last dot, so viewer-tb.png gives viewer-tb-last.png.
            lastName.insert(lastName.lastIndexOf(QLatin1Char('.')), QStringLiteral("-last"));
            ASSERT_TRUE(viewer.grab().save(QDir(m_folder).filePath(lastName)));
        }
    }

    QString m_folder;
};

TEST_P(ReportPreviewShots, DISABLED_ChartOfAccountsAndTrialBalance)
{
    // Adds a discontinued account with a long title and remark under the lowest-numbered General
    // account of level 2, which puts it on level 3. Without such a parent the SELECT yields no row
    // and nothing is added.
    db().exec(QStringLiteral("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount,"
                             " AccountLevel, Remarks, Discontinue) SELECT ?, ?, AccountType, 'Detail', AccountNo,"
                             " AccountLevel + 1, ?, ? FROM Accounts WHERE AccountNature = 'General'"
                             " AND AccountLevel = 2 ORDER BY AccountNo LIMIT 1"),
              {QStringLiteral("9990001"), QStringLiteral("Messrs Rehman Brothers General Traders and Commission Agents"),
               QStringLiteral("Wholesale account opened at the Lahore branch; settles monthly"), 1});
    auto chart = reportlib::gReports().rpt_COA_Report();
    chart->setDataSource(db().query(QStringLiteral(
        "SELECT AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount, AccountLevel, Remarks,"
        " Discontinue, ReadOnly FROM Accounts ORDER BY AccountNo")));
    chart->setReportTitle(QStringLiteral("Chart Of Accounts"));
    chart->setParameter(1, QStringLiteral("Star Traders"));
    chart->setParameter(2, QStringLiteral("Main Bazar, Lahore. Phone 042-1234567"));
    shoot(std::move(chart), QStringLiteral("viewer-coa.png"));

    std::vector<QVariantList> rows;
    const double amounts[] = {0, 1250.5, 98765432.1, 15000, 350.75, 4500000, 12.3, 789012.45};
    const db::RecordSet details = db().query(
        QStringLiteral("SELECT AccountNo, AccountTitle FROM Accounts WHERE AccountNature = 'Detail' ORDER BY AccountNo"));
    for (int n = 0; n < details.recordCount(); ++n) {
        // The offsets 3 and 5 put different figures side by side: row 1 gets 1250.5, 350.75 and
        // 12.3. Rows with an even n get a negative opening balance, so row 2 opens with
        // -98765432.1.
        const double a = amounts[n % 8], b = amounts[(n + 3) % 8], c = amounts[(n + 5) % 8];
        rows.push_back({details.value(n, 0), details.value(n, 1), n % 2 ? a : -a, b, c});
    }
    // Fills up to 70 rows in all, and adds none if the accounts already give that many. The first
    // filler is account 3000001, Customer 1, and every third one from there has its opening
    // balance negated, so the fourth opens with -15000.
    for (int i = 0; rows.size() < 70; ++i)
        rows.push_back({3000001 + i, QStringLiteral("Customer %1 of the Model Town area").arg(i + 1),
                        amounts[i % 8] * (i % 3 ? 1 : -1), amounts[(i + 1) % 8], amounts[(i + 2) % 8]});
    auto balance = reportlib::gReports().rpt_TrialBalanceReport2();
    // The names match the values by position, so they must keep the order in which the rows were
    // filled above.
    balance->setDataSource(db::RecordSet::fromRows(
        {"AccountNo", "AccountTitle", "OpeningBalance", "VoucherCredit", "VouchersDebit"}, std::move(rows)));
    balance->setReportTitle(QStringLiteral("Trial Balance Report"));
    balance->setParameter(1, QStringLiteral("Star Traders"));
    balance->setParameter(2, QStringLiteral("From 01-Jul-2024 To 30-Jun-2025"));
    balance->setParameter(3, QStringLiteral("Main Bazar, Lahore. Phone 042-1234567"));
    balance->setParameter(4, 2);
    shoot(std::move(balance), QStringLiteral("viewer-tb.png"));
}

ORVEX_DB_TEST(ReportPreviewShots);

} // namespace
