// The profit and loss on fixed books, on both databases: every figure, the
// tie with the trial balance of the same session and dates, the opening column
// by its box in both styles, and an account whose parent row is missing.
#include "ReportFixture.h"

#include "reports/AccountReports.h"
#include "reports/ReportJob.h"
#include "reports/ReportScreens.h"
#include "reports/StatementReports.h"
#include "OpenedReports.h"
#include "PdfText.h"

#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"

#include <QTemporaryDir>

#include <algorithm>
#include <map>

namespace orvex::test {
namespace {

using reports::FilterValues;
using reports::StatementRow;

// Figures are reached in two ways: profitLoss() calls the row function directly, while run() goes
// through the screen's configuration to a prepared job. Tests post their own vouchers on top of
// the fixture's books, so the totals quoted in a test hold only with the vouchers that test has
// posted.
class StatementReportsTest : public ReportTest {
protected:
    // The session text appears only as words in the caption ("Session : 2024"); the session itself
    // is what a run is refused without. Style and decimals keep their defaults until a caller sets
    // them on the returned copy.
    FilterValues period(const QDate& from, const QDate& to, bool includeBalance = true)
    {
        FilterValues v;
        v.session = session();
        v.sessionText = QStringLiteral("2024");
        v.from = from;
        v.to = to;
        v.includeBalance = includeBalance;
        return v;
    }
    // The month behind the worked figures: income of 1,265 and expenses of 2,160, with no opening
    // unless a test posts something earlier.
    FilterValues july(bool includeBalance = true) { return period({2024, 7, 1}, {2024, 7, 31}, includeBalance); }

    // Keyed by account number so that a test can look up one account. The order of the rows is
    // lost here, so the sequence is checked on a prepared job instead.
    std::map<qint64, StatementRow> profitLoss(const FilterValues& v)
    {
        std::map<qint64, StatementRow> map;
        for (const StatementRow& row : reports::statementRows(db(), v, reports::profitLossTypes()))
            map[row.accountNo] = row;
        return map;
    }
    // Revenue accounts close in credit and so enter as negatives: July gives 2,160 - 1,265 = 895.
    // The sum needs no split by account type.
    static double net(const std::map<qint64, StatementRow>& rows)
    {
        double sum = 0;
        for (const auto& [number, row] : rows)
            sum += row.closing();
        return sum;   // debit positive: a loss
    }

    // Works on a copy, so one set of filters can be run in several styles. The result may hold a
    // job, a refusal or the empty flag, so a caller must test for the job before it reads through
    // it.
    reports::PreparedRun run(const FilterValues& v, int style)
    {
        FilterValues styled = v;
        styled.style = style;
        return reports::prepareJob(db(), reports::reportScreenConfig(u"frm_rpt_ProfitLossReport"), styled,
                                   settings::appSettings());
    }
};

TEST_P(StatementReportsTest, TheProfitAndLossListsEveryRevenueAndExpenseAccountWithItsFigures)
{
    const auto rows = profitLoss(july());
    struct Expected {
        qint64 account;
        const char* type;
        qint64 parent;
        const char* parentTitle;
        double opening, debit, credit;
    };
    // Debit and credit stay gross: 310001 has 30 beside 1,240, not a net 1,210. Accounts without
    // any movement belong in the table too, since the report lists them with zeros.
    const Expected expected[] = {
        {310001, "REVENUES", 310000, "Sales Revenue", 0, 30, 1240},
        {310002, "REVENUES", 310000, "Sales Revenue", 0, 0, 55},
        {320001, "REVENUES", 320000, "Discounts Received", 0, 0, 0},
        {320002, "REVENUES", 320000, "Discounts Received", 0, 0, 0},
        {410001, "EXPENSES", 410000, "Cost of Sales", 0, 2240, 400},
        {410002, "EXPENSES", 410000, "Cost of Sales", 0, 0, 0},
        {410003, "EXPENSES", 410000, "Cost of Sales", 0, 0, 0},
        {420001, "EXPENSES", 420000, "Discounts Allowed", 0, 100, 0},
        {420002, "EXPENSES", 420000, "Discounts Allowed", 0, 20, 0},
        {430001, "EXPENSES", 430000, "Operating Expenses", 0, 200, 0},
    };
    // Equal counts, together with finding each expected number below, leave no room for an extra
    // account. Both checks are fatal because at() throws for a number that is not there.
    ASSERT_EQ(rows.size(), std::size(expected)) << "detail accounts only, zeros included, nothing else";
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.account);
        ASSERT_TRUE(rows.count(e.account));
        const StatementRow& r = rows.at(e.account);
        EXPECT_EQ(r.type, QString::fromLatin1(e.type));
        EXPECT_EQ(r.parent, e.parent);
        EXPECT_EQ(r.parentTitle, QString::fromLatin1(e.parentTitle));
        EXPECT_NEAR(r.opening, e.opening, 1e-9);
        EXPECT_NEAR(r.debit, e.debit, 1e-9);
        EXPECT_NEAR(r.credit, e.credit, 1e-9);
    }
    EXPECT_NEAR(net(rows), 895, 1e-9) << "income 1,265 less expenses 2,160: a loss of 895";
}

TEST_P(StatementReportsTest, TheProfitTiesToTheTrialBalanceWhenFromIsAfterTheSessionStart)
{
    // Lines before From, and an expense account whose parent row is missing.
    post(QStringLiteral("CR-2"), {2024, 6, 15}, {{110001, 100}, {310001, -100}});
    // No row exists for 440000, so a query that insisted on finding the parent would lose this
    // account and its 15. 'Detail' makes it one of the accounts the report lists.
    db().exec(QStringLiteral("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature,"
                             " ParentAccount, AccountLevel, Discontinue)"
                             " VALUES (440001, 'Bank Charges', 'EXPENSES', 'Detail', 440000, 3, 0)"));
    post(QStringLiteral("CP-3"), {2024, 7, 20}, {{440001, 15}, {110001, -15}});

    // The three periods put the same vouchers into different columns. From 10 July, June and early
    // July are opening; from 1 July, only the June receipt is; from 1 June that receipt is
    // movement, and the payment of 20 July falls after the end.
    for (const FilterValues& v : {period({2024, 7, 10}, {2024, 7, 31}), july(), period({2024, 6, 1}, {2024, 7, 12})}) {
        SCOPED_TRACE(v.from.toString(Qt::ISODate).toStdString());
        const auto rows = profitLoss(v);
        std::map<qint64, reports::TrialRow> trial;
        for (const reports::TrialRow& t : reports::trialBalanceRows(db(), v, {}))
            trial[t.accountNo] = t;
        double trialNet = 0;
        for (const auto& [number, row] : rows) {
            SCOPED_TRACE(number);
            // An account that the trial balance does not list is compared with an empty row, so
            // the profit and loss must show zeros for it. Looking it up with at() alone would
            // throw.
            const reports::TrialRow t = trial.count(number) ? trial.at(number) : reports::TrialRow{};
            EXPECT_NEAR(row.opening, t.opening, 1e-9);
            EXPECT_NEAR(row.debit, t.debit, 1e-9);
            EXPECT_NEAR(row.credit, t.credit, 1e-9);
            trialNet += t.closing();
        }
        EXPECT_NEAR(net(rows), trialNet, 1e-9);
    }
    const auto late = profitLoss(period({2024, 7, 10}, {2024, 7, 31}));
    // -100 from June, then 30 debit and 1,240 credit from early July: -100 + 30 - 1,240 = -1,310.
    // Nothing is left for the movement, hence the zero credit on the next line.
    EXPECT_NEAR(late.at(310001).opening, -1310, 1e-9) << "June's 100 and SI-1, SI-2 and SR-1 before the 10th";
    EXPECT_NEAR(late.at(310001).credit, 0, 1e-9);
    ASSERT_TRUE(late.count(440001)) << "an account whose parent row is missing is kept";
    EXPECT_EQ(late.at(440001).parentTitle, QString());
    EXPECT_NEAR(late.at(440001).debit, 15, 1e-9);
    // 895 + 15 - 100 = 810. Moving From only shifts amounts between opening and movement, so the
    // closing net depends on the end date.
    EXPECT_NEAR(net(late), 810, 1e-9) << "July's loss of 895 and 15, less June's income of 100";
}

TEST_P(StatementReportsTest, BothStylesShowTheOpeningOnlyWhenTheBoxIsTicked)
{
    post(QStringLiteral("CR-2"), {2024, 6, 15}, {{110001, 100}, {310001, -100}});
    struct Case {
        int style;
        const char* design;
        bool ticked;
        double opening;
        int parameters;
    };
    // The style picks the design and its number of parameters; the box changes neither. It decides
    // only whether the -100 posted on 15 June shows as the opening of 310001 or as 0.
    const Case cases[] = {
        {0, "rpt_ProfitAndLossReport2", true, -100, 4},
        {0, "rpt_ProfitAndLossReport2", false, 0, 4},
        {1, "rpt_ProfitAndLossReport3", true, -100, 3},
        {1, "rpt_ProfitAndLossReport3", false, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.design) + (c.ticked ? " ticked" : " clear"));
        const reports::PreparedRun prepared = run(july(c.ticked), c.style);
        ASSERT_TRUE(prepared.job);
        const db::RecordSet& data = prepared.job->rows;
        ASSERT_EQ(data.recordCount(), 10);
        // The checks below read row 0 by position, so they are about 310001 only as long as the
        // lowest account number comes first.
        EXPECT_EQ(data.value(0, QStringLiteral("AccountNo")).toLongLong(), 310001);
        EXPECT_DOUBLE_EQ(data.value(0, QStringLiteral("OpeningBalance")).toDouble(), c.opening);
        EXPECT_DOUBLE_EQ(data.value(0, QStringLiteral("VoucherCredit")).toDouble(), 1240);
        EXPECT_EQ(data.value(0, QStringLiteral("ParentAccountTitle")).toString(), QStringLiteral("Sales Revenue"));
        // The sixth column is where the row sets of the two styles differ: the account type for
        // style 0, the parent's number for style 1. The check is by position, so moving a column
        // in either set breaks it.
        EXPECT_EQ(data.fieldName(5), QString::fromLatin1(c.style == 0 ? "AccountType" : "ParentAccount"));
        const std::unique_ptr<report::Report> report = reports::makeReport(*prepared.job);
        EXPECT_EQ(report->designName(), QString::fromLatin1(c.design));
        EXPECT_EQ(report->reportTitle(), QStringLiteral("Profit And Loss Report"));
        EXPECT_EQ(int(prepared.job->parameters.size()), c.parameters);
        EXPECT_EQ(prepared.job->caption, QStringLiteral("Session : 2024,  From: 01-Jul-2024 To 31-Jul-2024"));
    }
    FilterValues none = july();
    // Only the session is taken away. The dates and the other filters stay as in the runs that
    // succeeded, so the refusal is down to the missing session.
    none.session.reset();
    const reports::PreparedRun refused = run(none, 0);
    ASSERT_TRUE(refused.refusal);
    EXPECT_EQ(*refused.refusal, reports::Refusal::SessionRequired);
    // No revenue or expense account at all: the empty result.
    db().exec(QStringLiteral("UPDATE Accounts SET AccountNature = 'General' WHERE AccountType IN ('REVENUES', 'EXPENSES')"));
    // The report lists detail accounts only, so with all of them turned into 'General' nothing
    // remains and the run says so by its empty flag. This comes last because the update takes away
    // the accounts that the earlier checks read.
    EXPECT_TRUE(run(july(), 1).empty);
}

// Books with a capital and an equity account, an asset whose parent row is
// missing, and lines before From.
class BalanceSheetTest : public StatementReportsTest {
protected:
    // The base goes first because the accounts and vouchers need its database. A skip in the base
    // ends only the base's own function, so it has to be asked for here before anything is
    // written.
    void SetUp() override
    {
        StatementReportsTest::SetUp();
        if (IsSkipped())
            return;
        addAccount(290002, QStringLiteral("Partner's Capital"), QStringLiteral("CAPITAL"), 290000);
        addAccount(290003, QStringLiteral("Retained Equity"), QStringLiteral("EQUITY"), 290000);
        addAccount(150001, QStringLiteral("Deposits"), QStringLiteral("ASSESTS"), 159999);
        // Each voucher sums to zero (200 - 200 + 50 - 50, then 70 - 70). The balance tests rely on
        // that: a one-sided voucher would leave the sheet out by its amount.
        post(QStringLiteral("JV-1"), {2024, 7, 3}, {{110001, 200}, {290002, -200}, {110001, 50}, {290003, -50}});
        post(QStringLiteral("CP-3"), {2024, 7, 4}, {{150001, 70}, {110001, -70}});
    }
    // The values are bound, not written into the statement, so a title with an apostrophe such as
    // "Partner's Capital" needs no escaping. The parent is not checked, which lets SetUp name one
    // that does not exist.
    void addAccount(qint64 number, const QString& title, const QString& type, qint64 parent)
    {
        db().exec(QStringLiteral("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature,"
                                 " ParentAccount, AccountLevel, Discontinue) VALUES (?, ?, ?, 'Detail', ?, 3, 0)"),
                  {number, title, type, parent});
    }
    // Style 0 gives the composite sheet with its three subreports, style 1 the flat list. As with
    // run(), the caller must see that there is a job before using it.
    reports::PreparedRun sheet(const FilterValues& v, int style)
    {
        FilterValues styled = v;
        styled.style = style;
        return reports::prepareJob(db(), reports::reportScreenConfig(u"frm_rpt_BalanceSheetReport"), styled,
                                   settings::appSettings());
    }
    // Opening plus debit less credit, so a debit balance is positive and a credit balance
    // negative, the same sign as StatementRow::closing() gives in net().
    static double closingOf(const db::RecordSet& rows, int r)
    {
        return rows.value(r, QStringLiteral("OpeningBalance")).toDouble() +
               rows.value(r, QStringLiteral("VouchersDebit")).toDouble() -
               rows.value(r, QStringLiteral("VoucherCredit")).toDouble();
    }
};

TEST_P(BalanceSheetTest, TheFlatSheetBalancesWithCapitalEquityAndTheProfitOnTheLiabilitiesSide)
{
    const reports::PreparedRun run = sheet(july(false), 1);
    ASSERT_TRUE(run.job);
    const db::RecordSet& rows = run.job->rows;
    EXPECT_EQ(rows.fieldName(5), QStringLiteral("ParentAccount"));
    // The map serves the checks on single accounts, the two sums the check on the whole. A row
    // listed twice would overwrite itself in the map but still count twice in its side's sum.
    std::map<qint64, double> closing;
    double assets = 0, liabilities = 0;
    for (int r = 0; r < rows.recordCount(); ++r) {
        const qint64 number = rows.value(r, QStringLiteral("AccountNo")).toLongLong();
        closing[number] = closingOf(rows, r);
        // Only this type counts as assets; capital, equity and the profit row all fall to the
        // other side. Credit balances are negative, so they are subtracted to give a positive
        // total, and the loss of 895 lowers it: 5,590 - 895 = 4,695.
        if (rows.value(r, QStringLiteral("AccountType")).toString() == QLatin1String("ASSESTS"))
            assets += closing[number];
        else
            liabilities -= closing[number];
    }
    EXPECT_NEAR(closing.at(110001), 3760, 1e-9) << "the opening counts whatever the box: the sheet has none";
    EXPECT_NEAR(closing.at(130002), 865, 1e-9);
    EXPECT_NEAR(closing.at(150001), 70, 1e-9) << "kept although its parent row is missing";
    EXPECT_NEAR(closing.at(230002), -2340, 1e-9);
    EXPECT_NEAR(closing.at(290002), -200, 1e-9) << "CAPITAL is on the liabilities side";
    EXPECT_NEAR(closing.at(290003), -50, 1e-9) << "EQUITY is on the liabilities side";
    EXPECT_NEAR(closing.at(reports::kCurrentProfitAccount), 895, 1e-9) << "the month's loss";
    // 3,760 + 865 + 70 = 4,695, so the remaining asset accounts come to nothing between them.
    EXPECT_NEAR(assets, 4695, 1e-9);
    EXPECT_NEAR(liabilities, 4695, 1e-9);
    // The profit row has to be the last one: the test that ties the sheet to the profit and loss
    // finds it by this position, not by its number.
    const int last = rows.recordCount() - 1;
    EXPECT_EQ(rows.value(last, QStringLiteral("AccountNo")).toLongLong(), reports::kCurrentProfitAccount);
    EXPECT_EQ(rows.value(last, QStringLiteral("AccountTitle")).toString(), QStringLiteral("Current (Profit) / Loss"));
    EXPECT_EQ(rows.value(last, QStringLiteral("AccountType")).toString(), QStringLiteral("LIABILITIES"));
    // The parent number comes from the settings, so the row follows whichever equity account is
    // set there.
    EXPECT_EQ(rows.value(last, QStringLiteral("ParentAccount")).toLongLong(), settings::appSettings().gEquityAccount);
    EXPECT_EQ(run.job->parameters.size(), 3u);
    EXPECT_FALSE(run.job->letterPaper);
}

TEST_P(BalanceSheetTest, BothStylesBalanceAndTieToTheProfitAndLossForAnyFrom)
{
    post(QStringLiteral("CR-2"), {2024, 6, 15}, {{110001, 100}, {310001, -100}});
    // The first two periods end on the same day and so give the same net, 895 - 100 = 795,
    // although the first has early July in its opening. The third ends on 5 July and takes in only
    // part of the month's vouchers.
    for (const FilterValues& v : {period({2024, 7, 10}, {2024, 7, 31}), july(), period({2024, 1, 1}, {2024, 7, 5})}) {
        SCOPED_TRACE(v.from.toString(Qt::ISODate).toStdString());
        double profitLossNet = 0;
        for (const auto& [number, row] : profitLoss(v))
            profitLossNet += row.closing();
        const reports::PreparedRun flat = sheet(v, 1);
        ASSERT_TRUE(flat.job);
        double sum = 0;
        // Every voucher sums to zero, and the profit row stands in for all revenue and expense
        // accounts. An account left out or a wrong opening therefore shows up here as a sum other
        // than zero.
        for (int r = 0; r < flat.job->rows.recordCount(); ++r)
            sum += closingOf(flat.job->rows, r);
        EXPECT_NEAR(sum, 0, 1e-9) << "assets = liabilities + capital + equity + the profit";
        EXPECT_NEAR(closingOf(flat.job->rows, flat.job->rows.recordCount() - 1), profitLossNet, 1e-9);

        const reports::PreparedRun parts = sheet(v, 0);
        ASSERT_TRUE(parts.job);
        ASSERT_EQ(parts.job->subreports.size(), 3u);
        double main = 0;
        for (int r = 0; r < parts.job->rows.recordCount(); ++r)
            main += closingOf(parts.job->rows, r);
        EXPECT_NEAR(main, 0, 1e-9);
        const db::RecordSet& pl = parts.job->subreports[0].rows;
        double net = 0;
        // This part has no opening column, yet its net must equal closings that include the
        // opening. The amounts brought forward must therefore be inside Debit and Credit, or the
        // periods with earlier vouchers would not tie.
        for (int r = 0; r < pl.recordCount(); ++r)
            net += pl.value(r, QStringLiteral("Debit")).toDouble() - pl.value(r, QStringLiteral("Credit")).toDouble();
        EXPECT_NEAR(net, profitLossNet, 1e-9);
    }
}

TEST_P(BalanceSheetTest, TheCompositeStyleGivesItsPartsTheirRowsAndDecimalsAndPrints)
{
    FilterValues v = july();
    // Two decimals differ from a plain whole-number print, so the setting can be followed from the
    // filters into each part and on to the ".00" in the PDF.
    v.decimals = 2;
    const reports::PreparedRun run = sheet(v, 0);
    ASSERT_TRUE(run.job);
    EXPECT_EQ(run.job->design, QStringLiteral("rpt_BalanceSheetReport5"));
    EXPECT_EQ(run.job->title, QStringLiteral("Balance Sheet"));
    ASSERT_EQ(run.job->subreports.size(), 3u);
    EXPECT_EQ(run.job->subreports[0].name, QStringLiteral("rpt_ProfitLoss.rpt"));
    EXPECT_EQ(run.job->subreports[1].name, QStringLiteral("rpt_Assests.rpt"));
    EXPECT_EQ(run.job->subreports[2].name, QStringLiteral("rpt_Liabilities.rpt"));
    for (const reports::SubreportJob& sub : run.job->subreports) {
        ASSERT_EQ(sub.parameters.size(), 1u);
        EXPECT_EQ(sub.parameters[0].toDouble(), 2.0);
    }
    const db::RecordSet& pl = run.job->subreports[0].rows;
    // Of the ten accounts in the full profit and loss, 310001, 310002, 410001, 420001, 420002 and
    // 430001 have a figure in July. The four with zeros are left out of this part.
    EXPECT_EQ(pl.recordCount(), 6) << "only revenue and expense accounts with a figure";
    EXPECT_EQ(pl.fieldName(2), QStringLiteral("Debit"));
    const db::RecordSet& liabilities = run.job->subreports[2].rows;
    QStringList titles;
    // Pairs compare by group first and by title only within the same group. Both are put in lower
    // case so that capitals do not affect the comparison.
    std::vector<std::pair<QString, QString>> order;   // group title, title
    for (int r = 0; r < liabilities.recordCount(); ++r) {
        titles << liabilities.value(r, QStringLiteral("AccountTitle")).toString();
        order.emplace_back(liabilities.value(r, QStringLiteral("ParentAccountTitle")).toString().toLower(),
                           titles.back().toLower());
    }
    EXPECT_TRUE(titles.contains(QStringLiteral("Partner's Capital")));
    EXPECT_TRUE(titles.contains(QStringLiteral("Retained Equity")));
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << "by group, then by title: "
                                                            << titles.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(run.job->rows.value(0, QStringLiteral("BusinessUnitTitle")).toString(), QStringLiteral("Corner Shop"));

    const std::unique_ptr<report::Report> report = reports::makeReport(*run.job);
    // Report parameters are numbered from 1, while the job's list starts at 0, so this is the same
    // value as sub.parameters[0] above.
    EXPECT_EQ(report->subreport(QStringLiteral("rpt_Assests.rpt"))->parameter(1).toDouble(), 2.0);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("sheet.pdf"));
    report::exportToPdf(*report, file);
    const QString text = pdfText(file).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("Total Assets"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Deposits")));
    EXPECT_TRUE(text.contains(QStringLiteral("Current (Profit) / Loss")));
    EXPECT_EQ(text.count(QStringLiteral("4,695.00")), 3) << "the assets part and the two side totals";
    // 5,590 less the loss of 895 gives the 4,695 at the foot of the liabilities side.
    EXPECT_TRUE(text.contains(QStringLiteral("5,590.00"))) << "the liabilities and capital before the loss";
}

// The index of the first line that holds the text as one of its cells.
qsizetype lineWith(const QStringList& lines, const QString& cell)
{
    // Whole cells are compared, so a title does not match the "Total ..." line of the same name or
    // a longer title that begins alike. Callers must allow for -1 when nothing matches.
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].split(QStringLiteral(" | ")).contains(cell))
            return i;
    return -1;
}

TEST_P(BalanceSheetTest, TheCompositeStylePrintsItsPartsUnderThePageHeaderGroupByGroup)
{
    // A bank whose title sorts between two customers: by title alone the
    // customers' group would be split.
    addAccount(110002, QStringLiteral("Bank Alfalah"), QStringLiteral("ASSESTS"), 110000);
    // The 25 moves between two asset accounts, so the bank gets a balance while the customers'
    // total stays at 865.
    post(QStringLiteral("JV-2"), {2024, 7, 5}, {{110002, 25}, {110001, -25}});
    const reports::PreparedRun run = sheet(july(), 0);
    ASSERT_TRUE(run.job);
    const std::unique_ptr<report::Report> report = reports::makeReport(*run.job);
    const std::vector<report::LaidOutPage> pages = report::layoutReport(*report);
    ASSERT_FALSE(pages.empty());
    const report::LaidOutPage& first = pages.front();
    const report::PlacedItem* company = first.find(QStringLiteral("Corner Shop"));
    const report::PlacedItem* title = first.find(QStringLiteral("Balance Sheet"));
    const report::PlacedItem* assets = first.find(QStringLiteral("Assets"));
    ASSERT_TRUE(company && title && assets) << first.texts().join('\n').toStdString();
    // Positions grow downwards on the page, so a smaller top means higher up.
    EXPECT_LT(company->rect.top(), title->rect.top());
    EXPECT_LT(title->rect.bottom(), assets->rect.top()) << "the first part starts below the page header";

    const QStringList lines = printedLines(*report);
    const QString all = lines.join('\n');
    const QString customers =
        db().query(QStringLiteral("SELECT AccountTitle FROM Accounts WHERE AccountNo = 130000")).value(0, 0).toString();
    // Matches a line that consists of the title alone, which is the group's heading. The accounts
    // below share their lines with amounts and need lineWith().
    const qsizetype group = lines.indexOf(customers);
    const qsizetype ali = lineWith(lines, QStringLiteral("Ali Traders"));
    const qsizetype bilal = lineWith(lines, QStringLiteral("Bilal Store"));
    const qsizetype bank = lineWith(lines, QStringLiteral("Bank Alfalah"));
    ASSERT_GE(group, 0) << all.toStdString();
    EXPECT_LT(group, ali);
    EXPECT_EQ(bilal, ali + 1) << "a group's accounts together, by title within it: " << all.toStdString();
    EXPECT_TRUE(bank < group || bank > bilal) << all.toStdString();
    const qsizetype customersTotal = lineWith(lines, QStringLiteral("Total ") + customers);
    EXPECT_GT(customersTotal, bilal) << all.toStdString();
    EXPECT_EQ(lines.value(customersTotal), QStringLiteral("Total ") + customers + QStringLiteral(" | 865"));
}

TEST_P(BalanceSheetTest, BothStylesShowTheCurrentProfitOrLossAlike)
{
    // July: a loss of 895 (sales 1,265 less expenses 2,160). To the end of
    // August, with a sale of 1,500 more: a profit of 605. On the liabilities
    // side a profit adds to the capital and a loss takes from it.
    post(QStringLiteral("SI-9"), {2024, 8, 3}, {{310001, -1500}, {110001, 1500}});
    struct Case {
        FilterValues values;
        double shown;
    };
    // What is shown has the opposite sign to the closing: a debit of 895 prints as -895. The
    // August case starts after July, so the loss reaches it through the opening: 1,500 - 895 =
    // 605.
    const Case cases[] = {{july(), -895}, {period({2024, 8, 1}, {2024, 8, 31}), 605}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.values.from.toString(Qt::ISODate).toStdString());
        const reports::PreparedRun composite = sheet(c.values, 0);
        const reports::PreparedRun flat = sheet(c.values, 1);
        ASSERT_TRUE(composite.job && flat.job);
        const QStringList a = printedLines(*reports::makeReport(*composite.job));
        const QStringList f = printedLines(*reports::makeReport(*flat.job));
        EXPECT_EQ(amountsOfLine(a, reports::currentProfitTitle()), QList<double>{c.shown}) << a.join('\n').toStdString();
        const qsizetype row = lineWith(f, QString::number(reports::kCurrentProfitAccount));
        ASSERT_GE(row, 0) << f.join('\n').toStdString();
        bool ok = false;
        // The amount is the last cell of the row. Its thousands separators go before the
        // conversion, and ok tells a real number from text that would quietly read as 0.
        const double flatShown = f[row].section(QStringLiteral(" | "), -1).remove(QLatin1Char(',')).toDouble(&ok);
        EXPECT_TRUE(ok) << f[row].toStdString();
        EXPECT_DOUBLE_EQ(flatShown, c.shown) << f[row].toStdString();

        // The totals take the figure as it is shown.
        const QList<double> sides = amountsOfLine(f, QStringLiteral("Total"));
        // Assets first, then liabilities: 4,695 each for July. The August sale raises both to
        // 6,195, as 5,590 + 605.
        ASSERT_EQ(sides.size(), 2) << f.join('\n').toStdString();
        EXPECT_NEAR(sides[0], sides[1], 1e-9);
        QList<double> liabilities;   // the part's total, then the sheet's
        // The separator is part of the prefix, so only a line with an amount after exactly this
        // label is taken. Print order matters: the part's total comes before the sheet's.
        for (const QString& line : a)
            if (line.startsWith(QLatin1String("Total Liabilities and Capital | ")))
                liabilities << line.section(QStringLiteral(" | "), 1).remove(QLatin1Char(',')).toDouble();
        ASSERT_EQ(liabilities.size(), 2) << a.join('\n').toStdString();
        // For July 5,590 - 895 = 4,695, for August 5,590 + 605 = 6,195. Adding the figure with its
        // printed sign shows that the reader can add up the page as it stands.
        EXPECT_NEAR(liabilities[0] + c.shown, liabilities[1], 1e-9);
        EXPECT_NEAR(liabilities[1], sides[1], 1e-9);
        EXPECT_EQ(amountsOfLine(a, QStringLiteral("Total Assets")), QList<double>{sides[0]});
    }
}

ORVEX_DB_TEST(StatementReportsTest);
// A derived fixture is a suite of its own: the tests of StatementReportsTest are not repeated for
// it, and its own tests need this separate line to run.
ORVEX_DB_TEST(BalanceSheetTest);

} // namespace
} // namespace orvex::test
