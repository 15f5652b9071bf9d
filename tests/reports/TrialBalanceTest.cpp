// The trial balance and subsidiary sheet rows on fixed books, on both
// databases: every figure of every row, the listing and order rules, and the
// ties between the totals and the posting lines.
#include "OpenedReports.h"
#include "ReportFixture.h"

#include "accounts/AccountFigures.h"
#include "accounts/Balances.h"
#include "reports/AccountReports.h"
#include "reports/ReportJob.h"
#include "reports/ReportScreens.h"
#include "platform/report/Report.h"

#include <map>

namespace orvex::test {
namespace {

using reports::FilterValues;
using reports::TrialRow;

// The figures one row must show. Balances are signed with debit positive, and closing is opening +
// debit - credit: 230002 has -1500 + 1400 - 2240 = -2340.
struct Expected {
    qint64 account;
    double opening, debit, credit, closing;
};

// period() builds the filters, trial() turns them into rows, and the static helpers compare those
// rows or add them up. lineSums() reads the voucher tables with its own SQL, so it does not share
// a mistake of the report query.
class TrialBalanceTest : public ReportTest {
protected:
    // From and To both belong to the period. The opening column is on, while Show All, the title
    // order and the group stay at their defaults for a test to set.
    FilterValues period(const QDate& from, const QDate& to)
    {
        FilterValues v;
        v.session = session();
        v.sessionText = QStringLiteral("2024");
        v.from = from;
        v.to = to;
        v.includeBalance = true;
        return v;
    }
    FilterValues july() { return period({2024, 7, 1}, {2024, 7, 31}); }

    std::vector<TrialRow> trial(const FilterValues& v, reports::QueryOptions options = {})
    {
        return reports::trialBalanceRows(db(), v, options);
    }

    // Finds rows by number whatever their order. A second row for the same account would overwrite
    // the first here, so row counts have to be taken from the vector.
    static std::map<qint64, TrialRow> byAccount(const std::vector<TrialRow>& rows)
    {
        std::map<qint64, TrialRow> map;
        for (const TrialRow& row : rows)
            map[row.accountNo] = row;
        return map;
    }

    // Checks just the accounts named in expected: extra rows pass unnoticed, so a complete listing
    // also needs a check of the row count.
    static void expectRows(const std::vector<TrialRow>& rows, const std::vector<Expected>& expected)
    {
        const auto map = byAccount(rows);
        for (const Expected& e : expected) {
            SCOPED_TRACE(e.account);
            // A missing account ends this helper, as at() would throw, but the calling test
            // carries on after it.
            ASSERT_TRUE(map.count(e.account));
            const TrialRow& r = map.at(e.account);
            EXPECT_NEAR(r.opening, e.opening, 1e-9);
            EXPECT_NEAR(r.debit, e.debit, 1e-9);
            EXPECT_NEAR(r.credit, e.credit, 1e-9);
            EXPECT_NEAR(r.closing(), e.closing, 1e-9);
        }
    }

    // The session's lines dated From..To summed by side, straight from the tables.
    std::pair<double, double> lineSums(const QDate& from, const QDate& to)
    {
        // The upper bound is the day after To, exclusive, which keeps vouchers with a time of day
        // on the last day. The date compared is the voucher's, not the one on its lines.
        const db::RecordSet sums = db().query(
            QStringLiteral("SELECT SUM(CASE WHEN d.DrOrCr = 'Dr' THEN d.Amount ELSE 0 END),"
                           " SUM(CASE WHEN d.DrOrCr = 'Cr' THEN d.Amount ELSE 0 END)"
                           " FROM VoucherDetails d INNER JOIN Voucher v ON v.VoucherID = d.VoucherID"
                           " WHERE v.SessionID = ? AND v.VoucherDate >= ? AND v.VoucherDate < ?"),
            {session(), from, to.addDays(1)});
        return {sums.value(0, 0).toDouble(), sums.value(0, 1).toDouble()};
    }

    static std::pair<double, double> totals(const std::vector<TrialRow>& rows)
    {
        double debit = 0, credit = 0;
        for (const TrialRow& r : rows) {
            debit += r.debit;
            credit += r.credit;
        }
        return {debit, credit};
    }
};

TEST_P(TrialBalanceTest, EveryRowOfTheMonthAndOfAWeekHasItsExactFigures)
{
    const std::vector<TrialRow> month = trial(july());
    expectRows(month, {{110001, 4000, 790, 1210, 3580},
                       {130002, 500, 1095, 730, 865},
                       {230002, -1500, 1400, 2240, -2340},
                       {290001, -3000, 0, 0, -3000},
                       {310001, 0, 30, 1240, -1210},
                       {310002, 0, 0, 55, -55},
                       {410001, 0, 2240, 400, 1840},
                       {420001, 0, 100, 0, 100},
                       {420002, 0, 20, 0, 20},
                       {430001, 0, 200, 0, 200}});
    EXPECT_EQ(month.size(), 10u) << "accounts whose closing is zero are left out";
    std::vector<qint64> order;
    for (const TrialRow& r : month)
        order.push_back(r.accountNo);
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));

    // Lines before From make the opening.
    const std::vector<TrialRow> week = trial(period({2024, 7, 6}, {2024, 7, 12}));
    // For 230002 the credit of 2240 lies before the 6th, so its opening is -1500 - 2240 = -3740,
    // and 1000 of debit brings it to -2740. The other 400 of the month's debit comes after the
    // 12th, hence the month's -2340.
    expectRows(week, {{110001, 4400, 390, 1210, 3580}, {130002, 1185, 10, 330, 865}, {230002, -3740, 1000, 0, -2740}});

    // Debits equal credits and equal the posting lines of the same filters.
    for (const auto& [from, to] : {std::pair{QDate(2024, 7, 1), QDate(2024, 7, 31)},
                                   std::pair{QDate(2024, 7, 6), QDate(2024, 7, 12)}}) {
        // With Show All clear this tie needs books in which no account with movements ends at nil:
        // such an account would be left out of the rows but still be counted by lineSums.
        const auto [debit, credit] = totals(trial(period(from, to)));
        const auto [lineDebit, lineCredit] = lineSums(from, to);
        EXPECT_DOUBLE_EQ(debit, credit);
        EXPECT_DOUBLE_EQ(debit, lineDebit);
        EXPECT_DOUBLE_EQ(credit, lineCredit);
    }
    // This is 790 + 1095 + 1400 + 30 + 2240 + 100 + 20 + 200, the debit column above. A fixed
    // number also catches the rows and lineSums going wrong together.
    EXPECT_DOUBLE_EQ(totals(month).first, 5875);

    // Every closing is the account's balance at the end of To, as the
    // document screens read it.
    for (const FilterValues& v : {july(), period({2024, 7, 6}, {2024, 7, 12})}) {
        for (const TrialRow& r : trial(v)) {
            EXPECT_NEAR(r.closing(), accounts::accountBalance(db(), r.accountNo, v.to.addDays(1), session(), false)
                                         .value_or(0),
                        1e-9)
                << r.accountNo;
        }
    }
}

TEST_P(TrialBalanceTest, ShowAllListsTheQuietAccountsAndTheOpeningColumnFollowsItsBox)
{
    FilterValues v = july();
    v.showAll = true;
    const auto all = byAccount(trial(v));
    EXPECT_TRUE(all.count(130001)) << "a detail account without any figure";
    EXPECT_TRUE(all.count(130003));
    EXPECT_FALSE(all.count(130000)) << "a group account without figures is never a row";
    EXPECT_FALSE(all.count(430000));

    // With the box clear the column shows 0, the listing still counts the opening.
    v.showAll = false;
    v.includeBalance = false;
    // The listing is settled before trialBalanceShape gets the flag and yields the 0. 290001 shows
    // why: it has no movement in July, so without its opening of -3000 its closing would be nil
    // and the row would vanish.
    const std::vector<TrialRow> rows = trial(v);
    const std::vector<reports::NamedRow> shaped = reports::trialBalanceShape(rows, v.includeBalance);
    ASSERT_EQ(shaped.size(), 10u);
    for (const reports::NamedRow& row : shaped)
        EXPECT_EQ(row.values().at(2).second.toDouble(), 0.0);
    EXPECT_TRUE(byAccount(rows).count(290001)) << "listed by its opening alone";

    // Order by title, letter case aside.
    v.orderByTitle = true;
    QStringList titles;
    for (const TrialRow& r : trial(v))
        titles << r.title;
    QStringList sorted = titles;
    // std::sort may leave titles that differ in letter case alone in either order, so this
    // comparison needs titles that differ by more than that.
    std::sort(sorted.begin(), sorted.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(titles, sorted);
}

// In post() a positive amount is a debit and a negative one a credit. All the odd postings are
// made before the one trial() call whose rows most checks share.
TEST_P(TrialBalanceTest, TheFaultCasesComeOutAsTheLinesSay)
{
    // A residue that is zero only after rounding.
    addTitled(430002, QStringLiteral("Sundries"), 430000);
    // The three lines leave about 5.6e-17 in binary doubles, not 0, so a plain comparison with
    // zero would list 430002 with a meaningless closing.
    post(QStringLiteral("JV-1"), {2024, 7, 20}, {{430002, 0.1}, {110001, -0.1}});
    post(QStringLiteral("JV-2"), {2024, 7, 20}, {{430002, 0.2}, {110001, -0.2}});
    post(QStringLiteral("JV-3"), {2024, 7, 20}, {{430002, -0.3}, {110001, 0.3}});
    // A line pair on a number the chart lacks.
    post(QStringLiteral("JV-4"), {2024, 7, 21}, {{999999, 75}, {110001, -75}});
    // A time of day on the last day of the period.
    const qint64 late = post(QStringLiteral("JV-5"), {2024, 7, 31}, {{430001, 25}, {110001, -25}});
    // SQLite keeps the date as text, where '2024-07-31 10:00:00' sorts after '2024-07-31', so a
    // bound of <= To would lose the line. The voucher and its lines each carry the date, and both
    // copies get the time.
    if (backend() == db::Backend::Sqlite) {
        for (const QString& table : {QStringLiteral("Voucher"), QStringLiteral("VoucherDetails")})
            db().exec(QStringLiteral("UPDATE %1 SET VoucherDate = '2024-07-31 10:00:00' WHERE VoucherID = ?").arg(table),
                      {late});
    }
    // A posting to a group account.
    post(QStringLiteral("JV-6"), {2024, 7, 22}, {{430000, 5}, {110001, -5}});

    const std::vector<TrialRow> rows = trial(july());
    const auto map = byAccount(rows);
    EXPECT_FALSE(map.count(430002)) << "0.1 + 0.2 - 0.3 is no balance";
    ASSERT_TRUE(map.count(999999));
    EXPECT_EQ(map.at(999999).title, reports::missingAccountTitle());
    EXPECT_DOUBLE_EQ(map.at(999999).debit, 75);
    EXPECT_DOUBLE_EQ(map.at(430001).debit, 225) << "the line of the last day counts whatever its time";
    ASSERT_TRUE(map.count(430000)) << "lines on a group account are listed";
    EXPECT_DOUBLE_EQ(map.at(430000).debit, 5);
    // Debit is 790 + 0.3 and credit is 1210 + 0.1 + 0.2 + 75 + 25 + 5 = 1315.3, so the closing is
    // 4000 + 790.3 - 1315.3 = 3475.
    expectRows(rows, {{110001, 4000, 790.3, 1315.3, 3475}});
    // With every account listed the totals are those of the lines; with the
    // box clear an account whose movements cancel out is left out with them.
    FilterValues all = july();
    // Without Show All the 0.3 debited and credited on 430002 would be missing from both column
    // totals, while lineSums counts it.
    all.showAll = true;
    const auto [debit, credit] = totals(trial(all));
    const auto [lineDebit, lineCredit] = lineSums({2024, 7, 1}, {2024, 7, 31});
    // A tolerance is needed now: 0.1, 0.2 and 0.3 are not exact in binary, and the two sides may
    // add them in different orders.
    EXPECT_NEAR(debit, lineDebit, 1e-9);
    EXPECT_NEAR(credit, lineCredit, 1e-9);
    EXPECT_NEAR(debit, credit, 1e-9);
    EXPECT_TRUE(accounts::isZero(0.1 + 0.2 - 0.3));
    EXPECT_FALSE(accounts::isZero(0.0001));
}

// prepareJob answers in one of three ways seen here: a refusal, the empty flag or a job. A refused
// run carries no job.
TEST_P(TrialBalanceTest, ARunWithoutASessionOrGroupIsRefusedBeforeAnyQuery)
{
    const reports::ReportScreenConfig& tb = reports::reportScreenConfig(u"frm_rpt_TrialBalanceReport");
    const reports::ReportScreenConfig& sb = reports::reportScreenConfig(u"frm_rpt_SubSidiarySheetReport");
    FilterValues v = july();
    v.session.reset();
    reports::PreparedRun run = reports::prepareJob(db(), tb, v, settings::appSettings());
    ASSERT_TRUE(run.refusal);
    EXPECT_EQ(reports::refusalText(*run.refusal), QStringLiteral("Please Select A Valid Session To View its Transactions."));
    EXPECT_FALSE(run.job);

    // july() names a session but no group, which the subsidiary sheet requires and the trial
    // balance does not.
    run = reports::prepareJob(db(), sb, july(), settings::appSettings());
    ASSERT_TRUE(run.refusal) << "no group chosen";
    EXPECT_EQ(reports::refusalText(*run.refusal),
              QStringLiteral("Pleases Select A Valid Account Title To View its Transactions."));

    // Every closing zero: the trial balance stops, the sheet shows an empty report.
    FilterValues quiet = period({2025, 1, 1}, {2025, 1, 31});
    // Openings and lines both have to go: with a period in 2025 under the same session, the lines
    // of July 2024 would otherwise be carried into the opening.
    db().exec(QStringLiteral("UPDATE SessionBalances SET OpeningBal = 0"));
    db().exec(QStringLiteral("DELETE FROM VoucherDetails"));
    EXPECT_TRUE(reports::prepareJob(db(), tb, quiet, settings::appSettings()).empty);
    quiet.account = 130000;
    quiet.accountText = QStringLiteral("Customers");
    const reports::PreparedRun sheet = reports::prepareJob(db(), sb, quiet, settings::appSettings());
    ASSERT_TRUE(sheet.job);
    EXPECT_EQ(sheet.job->rows.recordCount(), 0);
}

TEST_P(TrialBalanceTest, TheJobCarriesTheRowsCaptionAndParametersOfTheDesign)
{
    const reports::ReportScreenConfig& tb = reports::reportScreenConfig(u"frm_rpt_TrialBalanceReport");
    FilterValues v = july();
    v.decimals = 2;
    const reports::PreparedRun run = reports::prepareJob(db(), tb, v, settings::appSettings());
    ASSERT_TRUE(run.job);
    EXPECT_EQ(run.job->caption, QStringLiteral("Session : 2024,  From: 01-Jul-2024 To 31-Jul-2024"));
    const std::unique_ptr<report::Report> report = reports::makeReport(*run.job);
    EXPECT_EQ(report->designName(), QStringLiteral("rpt_TrialBalanceReport2"));
    EXPECT_EQ(report->reportTitle(), QStringLiteral("Trial Balance Report"));
    EXPECT_EQ(report->parameter(1).toString(), QStringLiteral("Corner Shop"));
    EXPECT_EQ(report->parameter(2).toString(), run.job->caption);
    EXPECT_EQ(report->parameter(3).toString(), QStringLiteral("Main Bazar"));
    EXPECT_EQ(report->parameter(4).toDouble(), 2.0);
    ASSERT_EQ(report->rowCount(), 10);
    const db::RecordSet& data = report->data();
    EXPECT_EQ(data.fieldName(3), QStringLiteral("VoucherCredit"));
    EXPECT_EQ(data.value(0, QStringLiteral("AccountNo")).toLongLong(), 110001);
    EXPECT_DOUBLE_EQ(data.value(0, QStringLiteral("OpeningBalance")).toDouble(), 4000);
    EXPECT_DOUBLE_EQ(data.value(0, QStringLiteral("VoucherCredit")).toDouble(), 1210);
    EXPECT_DOUBLE_EQ(data.value(0, QStringLiteral("VouchersDebit")).toDouble(), 790);
}

TEST_P(TrialBalanceTest, TheSubsidiarySheetListsTheGroupsDirectDetailChildrenByTitle)
{
    // A sub-group with its own account and lines under the group.
    addTitled(431000, QStringLiteral("Utilities"), 430000, QStringLiteral("General"));
    addTitled(431001, QStringLiteral("Electricity"), 431000);
    addTitled(430002, QStringLiteral("Advertising"), 430000);
    post(QStringLiteral("CP-3"), {2024, 7, 3}, {{431001, 50}, {110001, -50}});
    post(QStringLiteral("CP-4"), {2024, 7, 4}, {{430002, 70}, {110001, -70}});
    // The 30 given to 430002 is taken off 110001, 4000 - 30 = 3970, so the openings still add up
    // to nil.
    setOpening(430002, session(), 30);
    setOpening(110001, session(), 3970);

    FilterValues v = july();
    v.account = 430000;
    v.accountText = QStringLiteral("Operating Expenses");
    // groupChildren narrows the rows to the direct children of v.account; alwaysByTitle sorts by
    // title though v.orderByTitle is not set, which puts Advertising first despite its higher
    // number.
    const reports::QueryOptions sheet{.groupChildren = true, .alwaysByTitle = true};
    const std::vector<TrialRow> rows = trial(v, sheet);
    ASSERT_EQ(rows.size(), 2u) << "the sub-group and its account stay out";
    EXPECT_EQ(rows[0].accountNo, 430002);
    EXPECT_EQ(rows[1].accountNo, 430001);
    expectRows(rows, {{430002, 30, 70, 0, 100}, {430001, 0, 200, 0, 200}});
    // The same figures as the trial balance's rows of those accounts.
    const auto whole = byAccount(trial(v));
    for (const TrialRow& r : rows) {
        EXPECT_DOUBLE_EQ(whole.at(r.accountNo).opening, r.opening);
        EXPECT_DOUBLE_EQ(whole.at(r.accountNo).closing(), r.closing());
    }
    // Customers: the quiet ones only with Show All.
    v.account = 130000;
    // 130002 is the one customer with a balance, 865; Show All adds 130001 and 130003.
    EXPECT_EQ(trial(v, sheet).size(), 1u);
    v.showAll = true;
    EXPECT_EQ(trial(v, sheet).size(), 3u);

    const reports::ReportScreenConfig& sb = reports::reportScreenConfig(u"frm_rpt_SubSidiarySheetReport");
    v.accountText = QStringLiteral("Customers");
    const reports::PreparedRun run = reports::prepareJob(db(), sb, v, settings::appSettings());
    ASSERT_TRUE(run.job);
    EXPECT_EQ(run.job->caption, QStringLiteral("Session : 2024, Group : Customers,  From: 01-Jul-2024 To 31-Jul-2024"));
}

// With "Show All Accounts" clear the accounts whose closing is nil are not
// rows, yet their figures stand on one line above the totals, so every
// column adds up over all accounts and the totals balance.
TEST_P(TrialBalanceTest, TheAccountsNotListedKeepTheTotalsBalanced)
{
    // A customer who brought an opening and settled it in the period, and an
    // account whose movements of the period cancel out.
    setOpening(130003, session(), 100);
    // This balances the new opening of 130003: -3000 - 100 = -3100, which leaves 4600 on each
    // side.
    setOpening(290001, session(), -3100);
    post(QStringLiteral("CR-2"), {2024, 7, 15}, {{110001, 100}, {130003, -100}});
    addTitled(430002, QStringLiteral("Sundries"), 430000);
    post(QStringLiteral("JV-1"), {2024, 7, 20}, {{430002, 50}, {110001, -50}});
    post(QStringLiteral("JV-2"), {2024, 7, 21}, {{430002, -50}, {110001, 50}});

    const reports::ReportScreenConfig& tb = reports::reportScreenConfig(u"frm_rpt_TrialBalanceReport");
    // Taken after the postings: 5875 + 100 + 50 + 50 = 6075 a side. The ten listed accounts alone
    // give 6025 of debit and 5925 of credit, so the totals would not balance without the extra
    // line.
    const auto [lineDebit, lineCredit] = lineSums({2024, 7, 1}, {2024, 7, 31});
    const QString notListed = QStringLiteral("Not listed: 2 accounts with a nil closing");
    // 130003 has an opening of 100 and a credit of 100, 430002 has 50 on each side: together
    // opening 100, debit 50, credit 150 and a nil closing. With the box clear the opening goes and
    // the last columns hold the net, 50 - 150, so 100 on the credit side.
    const struct {
        bool includeBalance;
        QString lastHeadings;
        QList<double> notListedFigures;   // opening Dr, debit, credit, closing or net Cr (blanks left out)
    } cases[] = {
        {true, QStringLiteral("Closing Dr | Closing Cr"), {100, 50, 150}},
        {false, QStringLiteral("Net Dr | Net Cr"), {50, 150, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.includeBalance);
        FilterValues v = july();
        v.includeBalance = c.includeBalance;
        const reports::PreparedRun run = reports::prepareJob(db(), tb, v, settings::appSettings());
        ASSERT_TRUE(run.job);
        EXPECT_EQ(run.job->rows.recordCount(), 10) << "the rows stay those whose closing is not nil";
        const QStringList lines = printedLines(*reports::makeReport(*run.job));
        const QString all = lines.join('\n');
        EXPECT_EQ(lines.filter(QStringLiteral("Opening Dr | Opening Cr | Debit | Credit | ") + c.lastHeadings).size(),
                  1)
            << all.toStdString();
        // Blank cells are skipped, so a position in the list is not a column: the first figure is
        // the opening in one case and the debit in the other.
        EXPECT_EQ(amountsOfLine(lines, notListed), c.notListedFigures) << all.toStdString();
        const QList<double> totals = amountsOfLine(lines, QStringLiteral("Total"));
        // All six totals must be printed before they can be read by position: opening, period and
        // closing, debit before credit in each.
        ASSERT_EQ(totals.size(), 6) << all.toStdString();
        const int period = 2;
        EXPECT_DOUBLE_EQ(totals[period], lineDebit) << "every account's debits";
        EXPECT_DOUBLE_EQ(totals[period + 1], lineCredit);
        EXPECT_DOUBLE_EQ(totals[period], totals[period + 1]);
        EXPECT_DOUBLE_EQ(totals[period + 2], totals[period + 3]) << all.toStdString();
        EXPECT_DOUBLE_EQ(totals[0], totals[1]) << "the openings balance";
        // With the box clear both opening totals are 0 and the line above holds by itself; this
        // one tells the two cases apart.
        EXPECT_EQ(totals[0] > 0, c.includeBalance);
    }

    // Every account listed: no such line, the same totals.
    FilterValues every = july();
    every.showAll = true;
    const QStringList listed = printedLines(*reports::makeReport(*reports::prepareJob(db(), tb, every,
                                                                                         settings::appSettings()).job));
    EXPECT_TRUE(listed.filter(QStringLiteral("Not listed")).isEmpty());
    EXPECT_DOUBLE_EQ(amountsOfLine(listed, QStringLiteral("Total")).at(2), lineDebit);

    // The subsidiary sheet of the customers leaves out the settled one alike.
    const reports::ReportScreenConfig& sb = reports::reportScreenConfig(u"frm_rpt_SubSidiarySheetReport");
    FilterValues customers = july();
    customers.account = 130000;
    customers.accountText = QStringLiteral("Customers");
    const reports::PreparedRun sheet = reports::prepareJob(db(), sb, customers, settings::appSettings());
    ASSERT_TRUE(sheet.job);
    const QStringList sheetLines = printedLines(*reports::makeReport(*sheet.job));
    // 430002 is no customer, so one account is left to report. Its figures are the opening of 100
    // and the credit of 100; debit and closing are blank.
    EXPECT_EQ(amountsOfLine(sheetLines, QStringLiteral("Not listed: 1 account with a nil closing")),
              (QList<double>{100, 100}))
        << sheetLines.join('\n').toStdString();
    // Ali Traders' 500 + 1,095 - 730 and Bilal Store's 100 - 100.
    EXPECT_EQ(amountsOfLine(sheetLines, QStringLiteral("Total")), (QList<double>{600, 0, 1095, 830, 865, 0}));
}

ORVEX_DB_TEST(TrialBalanceTest);

} // namespace
} // namespace orvex::test
