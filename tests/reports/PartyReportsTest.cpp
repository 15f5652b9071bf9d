// The party lists' rows on fixed books, on both databases: each party's
// debits and credits on their own sides and its balance equal to the posting
// core's, phones as stored, the area and text filters.
#include "PdfText.h"
#include "ReportFixture.h"

#include "accounts/AccountFigures.h"
#include "accounts/Balances.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDesign.h"
#include "platform/report/ReportOutput.h"
#include "reportlib/Cls_Orvex.h"
#include "reportlib/DesignCatalogue.h"
#include "reports/PartyReports.h"

#include <QTemporaryDir>

namespace orvex::test {
namespace {

using reports::PartyFilter;
using reports::PartyRow;

class PartyReportsTest : public ReportTest {
protected:
    std::vector<PartyRow> customers(PartyFilter filter = {})
    {
        filter.parent = 130000;
        return reports::partyRows(db(), filter);
    }
};

TEST_P(PartyReportsTest, EachPartyHasItsFiguresOnTheirSidesAndThePostingCoresBalance)
{
    db().exec(QStringLiteral("UPDATE Accounts SET CellNo = '0300-1234567', Phone = '042-111' WHERE AccountNo = 130002"));
    const std::vector<PartyRow> rows = customers();
    const auto ali = std::find_if(rows.begin(), rows.end(), [](const PartyRow& r) { return r.accountNo == 130002; });
    ASSERT_NE(ali, rows.end());
    EXPECT_DOUBLE_EQ(ali->opening, 500);
    EXPECT_DOUBLE_EQ(ali->debit, 1095);
    EXPECT_DOUBLE_EQ(ali->credit, 730);
    EXPECT_DOUBLE_EQ(ali->balance(), 865) << "500 + 1,095 - 730, not 500 + 730 - 1,095";
    EXPECT_DOUBLE_EQ(ali->balance(), accounts::accountBalance(db(), 130002, workDate(), session(), true).value_or(0));
    EXPECT_EQ(ali->cellNo, QStringLiteral("0300-1234567"));
    EXPECT_EQ(ali->phone, QStringLiteral("042-111"));
    EXPECT_EQ(ali->regionName, QStringLiteral("North"));
    EXPECT_EQ(ali->areaName, QStringLiteral("Saddar"));
    QStringList titles;
    for (const PartyRow& r : rows)
        titles << r.title;
    QStringList sorted = titles;
    std::sort(sorted.begin(), sorted.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(titles, sorted);

    // "Balance List B" into the trial balance design: the sides as they are.
    const std::vector<reports::NamedRow> shaped = reports::partyBalanceShape(rows);
    ASSERT_EQ(shaped.size(), 1u) << "only parties with a balance";
    const db::RecordSet data =
        reports::shapeToDesign(*reportlib::buildDesign(QStringLiteral("rpt_TrialBalanceReport2")), shaped);
    EXPECT_DOUBLE_EQ(data.value(0, QStringLiteral("VouchersDebit")).toDouble(), 1095);
    EXPECT_DOUBLE_EQ(data.value(0, QStringLiteral("VoucherCredit")).toDouble(), 730);

    // "Phone List" lists every party; "Balance List A" the balance 865.
    const db::RecordSet phones = reports::shapeToDesign(*reportlib::buildDesign(QStringLiteral("rpt_CustomerList")),
                                                        reports::partyPhoneShape(rows));
    EXPECT_EQ(phones.recordCount(), int(rows.size()));
    const db::RecordSet balances = reports::shapeToDesign(
        *reportlib::buildDesign(QStringLiteral("rpt_CustomerListA")), reports::partyBalanceListShape(rows));
    ASSERT_EQ(balances.recordCount(), 1);
    EXPECT_EQ(balances.value(0, QStringLiteral("Phone")).toString(), QStringLiteral("042-111"));
    EXPECT_DOUBLE_EQ(balances.value(0, QStringLiteral("CurrentBalance")).toDouble(), 865);

    const std::unique_ptr<report::Report> report = reportlib::gReports().make(QStringLiteral("rpt_CustomerListA"));
    report->setReportTitle(QStringLiteral("Customers Balance List Report"));
    report->setDataSource(balances);
    report->setParameter(1, QStringLiteral("Corner Shop"));
    report->setParameter(2, QStringLiteral("Area : Saddar"));
    report->setParameter(3, QStringLiteral("Main Bazar"));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("balances.pdf"));
    report::exportToPdf(*report, file);
    const QString text = pdfText(file).simplified();
    for (const char* expected : {"Customers Balance List Report", "Ali Traders", "0300-1234567", "042-111", "865.00"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << " in " << text.toStdString();
}

TEST_P(PartyReportsTest, TheFiltersNarrowByAreaAccountAndTypedText)
{
    db().exec(QStringLiteral("UPDATE Accounts SET CellNo = '0300-555', Phone = 'ab_1' WHERE AccountNo = 130003"));
    const qint64 area = db().query(QStringLiteral("SELECT AreaID FROM Area")).value(0, 0).toLongLong();
    const qint64 region = db().query(QStringLiteral("SELECT RegionID FROM Region")).value(0, 0).toLongLong();
    struct Case {
        const char* name;
        PartyFilter filter;
        std::vector<qint64> expected;
    };
    const Case cases[] = {
        {"area", {.area = area}, {130002}},
        {"region", {.region = region}, {130002}},
        {"account", {.account = 130003}, {130003}},
        {"cell contains", {.cellNo = QStringLiteral("555")}, {130003}},
        {"phone, letter case aside", {.phone = QStringLiteral("AB")}, {130003}},
        {"phone matching nothing", {.phone = QStringLiteral("zz")}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<qint64> numbers;
        for (const PartyRow& r : customers(c.filter))
            numbers.push_back(r.accountNo);
        EXPECT_EQ(numbers, c.expected);
    }
}

// vw_Accounts: one row per account of the chart, the current session's
// figures, 0 and never NULL for an account without lines or opening row, and
// the same figures as the account reports (and the posting core) give.
TEST_P(PartyReportsTest, TheAccountsViewGivesEveryAccountItsCurrentSessionsFiguresOnce)
{
    // Lines of another session and an account with lines but no opening row.
    const qint64 older = addSession(QStringLiteral("2023"), QDate(2023, 1, 1), QDate(2023, 12, 31));
    setOpening(130002, older, 9999);
    const qint64 old = addVoucher(QStringLiteral("JV-1"), {2023, 6, 1}, older);
    addLine(old, 130002, 777, QStringLiteral("Dr"));
    addLine(old, 110001, 777, QStringLiteral("Cr"));
    const qint64 jv = addVoucher(QStringLiteral("JV-2"), {2024, 7, 20}, session());
    addLine(jv, 130003, 25, QStringLiteral("Dr"));
    addLine(jv, 110001, 25, QStringLiteral("Cr"));

    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM vw_Accounts")).toLongLong(),
              db().scalar(QStringLiteral("SELECT COUNT(*) FROM Accounts")).toLongLong());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM vw_Accounts WHERE OpeningBal IS NULL OR Debit IS NULL"
                                         " OR Credit IS NULL OR CurrentBalance IS NULL"))
                  .toLongLong(),
              0);

    const auto figures = accounts::accountFigures(db(), session(), QDate(2024, 1, 1), QDate(2024, 12, 31));
    const db::RecordSet view = db().query(QStringLiteral(
        "SELECT AccountNo, OpeningBal, Debit, Credit, CurrentBalance FROM vw_Accounts ORDER BY AccountNo"));
    int moving = 0;
    for (int r = 0; r < view.recordCount(); ++r) {
        const qint64 account = view.value(r, 0).toLongLong();
        SCOPED_TRACE(account);
        const accounts::AccountFigure f =
            figures.count(account) ? figures.at(account) : accounts::AccountFigure{};
        EXPECT_DOUBLE_EQ(view.value(r, 1).toDouble(), f.opening);
        EXPECT_DOUBLE_EQ(view.value(r, 2).toDouble(), f.debit);
        EXPECT_DOUBLE_EQ(view.value(r, 3).toDouble(), f.credit);
        EXPECT_DOUBLE_EQ(view.value(r, 4).toDouble(), f.closing());
        moving += f.debit != 0 || f.credit != 0 ? 1 : 0;
    }
    EXPECT_GE(moving, 10);
    const db::RecordSet ali = db().query(
        QStringLiteral("SELECT OpeningBal, Debit, Credit, CurrentBalance, RegionName, AreaName FROM vw_Accounts"
                       " WHERE AccountNo = 130002"));
    EXPECT_EQ(ali.row(0), (QVariantList{500.0, 1095.0, 730.0, 865.0, QStringLiteral("North"), QStringLiteral("Saddar")}))
        << "the other session's opening and lines left out";
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT CurrentBalance FROM vw_Accounts WHERE AccountNo = 130003"))
                         .toDouble(),
                     25);
}

ORVEX_DB_TEST(PartyReportsTest);

} // namespace
} // namespace orvex::test
