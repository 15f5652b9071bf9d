// The profit and loss on fixed books, on both databases: every figure, the
// tie with the trial balance of the same session and dates, the opening column
// by its box in both styles, and an account whose parent row is missing.
#include "ReportFixture.h"

#include "reports/AccountReports.h"
#include "reports/ReportJob.h"
#include "reports/ReportScreens.h"
#include "reports/StatementReports.h"
#include "platform/report/Report.h"

#include <map>

namespace orvex::test {
namespace {

using reports::FilterValues;
using reports::StatementRow;

class StatementReportsTest : public ReportTest {
protected:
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
    FilterValues july(bool includeBalance = true) { return period({2024, 7, 1}, {2024, 7, 31}, includeBalance); }

    std::map<qint64, StatementRow> profitLoss(const FilterValues& v)
    {
        std::map<qint64, StatementRow> map;
        for (const StatementRow& row : reports::statementRows(db(), v, reports::profitLossTypes()))
            map[row.accountNo] = row;
        return map;
    }
    static double net(const std::map<qint64, StatementRow>& rows)
    {
        double sum = 0;
        for (const auto& [number, row] : rows)
            sum += row.closing();
        return sum;   // debit positive: a loss
    }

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
    db().exec(QStringLiteral("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature,"
                             " ParentAccount, AccountLevel, Discontinue)"
                             " VALUES (440001, 'Bank Charges', 'EXPENSES', 'Detail', 440000, 3, 0)"));
    post(QStringLiteral("CP-3"), {2024, 7, 20}, {{440001, 15}, {110001, -15}});

    for (const FilterValues& v : {period({2024, 7, 10}, {2024, 7, 31}), july(), period({2024, 6, 1}, {2024, 7, 12})}) {
        SCOPED_TRACE(v.from.toString(Qt::ISODate).toStdString());
        const auto rows = profitLoss(v);
        std::map<qint64, reports::TrialRow> trial;
        for (const reports::TrialRow& t : reports::trialBalanceRows(db(), v, {}))
            trial[t.accountNo] = t;
        double trialNet = 0;
        for (const auto& [number, row] : rows) {
            SCOPED_TRACE(number);
            const reports::TrialRow t = trial.count(number) ? trial.at(number) : reports::TrialRow{};
            EXPECT_NEAR(row.opening, t.opening, 1e-9);
            EXPECT_NEAR(row.debit, t.debit, 1e-9);
            EXPECT_NEAR(row.credit, t.credit, 1e-9);
            trialNet += t.closing();
        }
        EXPECT_NEAR(net(rows), trialNet, 1e-9);
    }
    const auto late = profitLoss(period({2024, 7, 10}, {2024, 7, 31}));
    EXPECT_NEAR(late.at(310001).opening, -1310, 1e-9) << "June's 100 and SI-1, SI-2 and SR-1 before the 10th";
    EXPECT_NEAR(late.at(310001).credit, 0, 1e-9);
    ASSERT_TRUE(late.count(440001)) << "an account whose parent row is missing is kept";
    EXPECT_EQ(late.at(440001).parentTitle, QString());
    EXPECT_NEAR(late.at(440001).debit, 15, 1e-9);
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
        EXPECT_EQ(data.value(0, QStringLiteral("AccountNo")).toLongLong(), 310001);
        EXPECT_DOUBLE_EQ(data.value(0, QStringLiteral("OpeningBalance")).toDouble(), c.opening);
        EXPECT_DOUBLE_EQ(data.value(0, QStringLiteral("VoucherCredit")).toDouble(), 1240);
        EXPECT_EQ(data.value(0, QStringLiteral("ParentAccountTitle")).toString(), QStringLiteral("Sales Revenue"));
        EXPECT_EQ(data.fieldName(5), QString::fromLatin1(c.style == 0 ? "AccountType" : "ParentAccount"));
        const std::unique_ptr<report::Report> report = reports::makeReport(*prepared.job);
        EXPECT_EQ(report->designName(), QString::fromLatin1(c.design));
        EXPECT_EQ(report->reportTitle(), QStringLiteral("Profit And Loss Report"));
        EXPECT_EQ(int(prepared.job->parameters.size()), c.parameters);
        EXPECT_EQ(prepared.job->caption, QStringLiteral("Session : 2024,  From: 01-Jul-2024 To 31-Jul-2024"));
    }
    FilterValues none = july();
    none.session.reset();
    const reports::PreparedRun refused = run(none, 0);
    ASSERT_TRUE(refused.refusal);
    EXPECT_EQ(*refused.refusal, reports::Refusal::SessionRequired);
    // No revenue or expense account at all: the empty result.
    db().exec(QStringLiteral("UPDATE Accounts SET AccountNature = 'General' WHERE AccountType IN ('REVENUES', 'EXPENSES')"));
    EXPECT_TRUE(run(july(), 1).empty);
}

ORVEX_DB_TEST(StatementReportsTest);

} // namespace
} // namespace orvex::test
