// The party lists' rows on fixed books, on both databases: each party's
// debits and credits on their own sides and its balance equal to the posting
// core's, phones as stored, the area and text filters.
#include "PdfText.h"
#include "ReportFixture.h"

#include "accounts/AccountFigures.h"
#include "accounts/Balances.h"
#include "platform/db/Transaction.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDesign.h"
#include "platform/report/ReportOutput.h"
#include "reportlib/Cls_Orvex.h"
#include "reportlib/DesignCatalogue.h"
#include "reports/PartyReports.h"
#include "reports/ReportJob.h"
#include "reports/ReportScreens.h"
#include "OpenedReports.h"

#include <QTemporaryDir>

namespace orvex::test {
namespace {

using reports::PartyFilter;
using reports::PartyRow;

// Fixture for the direct calls into the party rows, the account figures and the accounts view. The
// list-run fixture further down derives from it, so what its SetUp and helpers do is in force
// there too.
class PartyReportsTest : public ReportTest {
protected:
    // Takes the filter by value, so a case table's constant filters can be passed as they are and
    // keep their own contents.
    std::vector<PartyRow> customers(PartyFilter filter = {})
    {
        // Overwrites whatever parent the caller set: the rows stay those of the customers' branch,
        // and a case states just the condition it is about.
        filter.parent = 130000;
        return reports::partyRows(db(), filter);
    }
};

TEST_P(PartyReportsTest, EachPartyHasItsFiguresOnTheirSidesAndThePostingCoresBalance)
{
    // Contact numbers with dashes and leading zeros, which a numeric conversion anywhere on the
    // way to the row or the page would lose.
    db().exec(QStringLiteral("UPDATE Accounts SET CellNo = '0300-1234567', Phone = '042-111' WHERE AccountNo = 130002"));
    const std::vector<PartyRow> rows = customers();
    const auto ali = std::find_if(rows.begin(), rows.end(), [](const PartyRow& r) { return r.accountNo == 130002; });
    // Ends the test here when the party is missing, since the lines below dereference the
    // iterator.
    ASSERT_NE(ali, rows.end());
    EXPECT_DOUBLE_EQ(ali->opening, 500);
    EXPECT_DOUBLE_EQ(ali->debit, 1095);
    EXPECT_DOUBLE_EQ(ali->credit, 730);
    EXPECT_DOUBLE_EQ(ali->balance(), 865) << "500 + 1,095 - 730, not 500 + 730 - 1,095";
    // The second path to the same number: opening plus debits minus credits from the row against
    // the posting core's own balance. Where the core has no balance, value_or(0) turns it into a
    // plain mismatch with 865 instead of an exception.
    EXPECT_DOUBLE_EQ(ali->balance(), accounts::accountBalance(db(), 130002, workDate(), session(), true).value_or(0));
    EXPECT_EQ(ali->cellNo, QStringLiteral("0300-1234567"));
    EXPECT_EQ(ali->phone, QStringLiteral("042-111"));
    EXPECT_EQ(ali->regionName, QStringLiteral("North"));
    EXPECT_EQ(ali->areaName, QStringLiteral("Saddar"));
    QStringList titles;
    for (const PartyRow& r : rows)
        titles << r.title;
    // The rows must come already ordered by title with letter case aside; a sorted copy is
    // compared, so the rows used further down keep the order they were returned in.
    QStringList sorted = titles;
    std::sort(sorted.begin(), sorted.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(titles, sorted);

    // "Balance List B" into the trial balance design: the sides as they are.
    const std::vector<reports::NamedRow> shaped = reports::partyBalanceShape(rows);
    // An assertion, not an expectation, because row 0 is read next. The other customers of the
    // books have no balance at this point and drop out of this shape.
    ASSERT_EQ(shaped.size(), 1u) << "only parties with a balance";
    // The shaped rows are laid into the columns the design declares, and the values are then read
    // by the design's own names, so a side written to the wrong column shows up as 730 where 1,095
    // belongs.
    const db::RecordSet data =
        reports::shapeToDesign(*reportlib::buildDesign(QStringLiteral("rpt_TrialBalanceReport2")), shaped);
    EXPECT_DOUBLE_EQ(data.value(0, QStringLiteral("VouchersDebit")).toDouble(), 1095);
    EXPECT_DOUBLE_EQ(data.value(0, QStringLiteral("VoucherCredit")).toDouble(), 730);

    // "Phone List" lists every party; "Balance List A" the balance 865.
    const db::RecordSet phones = reports::shapeToDesign(*reportlib::buildDesign(QStringLiteral("rpt_CustomerList")),
                                                        reports::partyPhoneShape(rows));
    // Compared with the full row count: the phone list keeps parties whose balance is zero, unlike
    // the two balance shapes.
    EXPECT_EQ(phones.recordCount(), int(rows.size()));
    const db::RecordSet balances = reports::shapeToDesign(
        *reportlib::buildDesign(QStringLiteral("rpt_CustomerListA")), reports::partyBalanceListShape(rows));
    ASSERT_EQ(balances.recordCount(), 1);
    EXPECT_EQ(balances.value(0, QStringLiteral("Phone")).toString(), QStringLiteral("042-111"));
    EXPECT_DOUBLE_EQ(balances.value(0, QStringLiteral("CurrentBalance")).toDouble(), 865);

    // The same records now go through the printed path, to show that the design places these
    // columns on the page and formats 865 as 865.00.
    const std::unique_ptr<report::Report> report = reportlib::gReports().make(QStringLiteral("rpt_CustomerListA"));
    report->setReportTitle(QStringLiteral("Customers Balance List Report"));
    report->setDataSource(balances);
    // Parameters of a report are numbered from 1, while the parameter list of a ReportJob, checked
    // in later tests, is indexed from 0: the shop name is 1 here and at(0) there.
    report->setParameter(1, QStringLiteral("Corner Shop"));
    report->setParameter(2, QStringLiteral("Area : Saddar"));
    report->setParameter(3, QStringLiteral("Main Bazar"));
    // The directory and the PDF in it are removed when this object goes out of scope, so the text
    // has to be read within the test body.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("balances.pdf"));
    report::exportToPdf(*report, file);
    // Runs of blanks and line breaks become single blanks, so a title of several words is found
    // however the extracted text was spaced.
    const QString text = pdfText(file).simplified();
    for (const char* expected : {"Customers Balance List Report", "Ali Traders", "0300-1234567", "042-111", "865.00"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << " in " << text.toStdString();
}

TEST_P(PartyReportsTest, TheFiltersNarrowByAreaAccountAndTypedText)
{
    // The phone is stored in small letters and searched for as AB below, so that case passes only
    // if the comparison ignores letter case. The underscore is part of the stored text here, not
    // of a pattern.
    db().exec(QStringLiteral("UPDATE Accounts SET CellNo = '0300-555', Phone = 'ab_1' WHERE AccountNo = 130003"));
    // No condition and no order: this takes the first area of the books, and the area case below
    // holds because that is the area of party 130002.
    const qint64 area = db().query(QStringLiteral("SELECT AreaID FROM Area")).value(0, 0).toLongLong();
    const qint64 region = db().query(QStringLiteral("SELECT RegionID FROM Region")).value(0, 0).toLongLong();
    struct Case {
        const char* name;
        PartyFilter filter;
        std::vector<qint64> expected;
    };
    // Designated initialisers leave the other conditions at their defaults, so each case tests one
    // filter by itself.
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
        // Compares the whole list, so a party too many fails as surely as one missing; the last
        // case expects an empty list, not an unfiltered one.
        EXPECT_EQ(numbers, c.expected);
    }
}

// The figures of listed accounts equal those of the whole chart for them,
// over more accounts than one statement binds, with an account of the list
// that has nothing in the session and one left off the list.
TEST_P(PartyReportsTest, TheListedAccountsHaveTheChartsFiguresForThem)
{
    // One voucher carries the lines of the whole loop below; each debit gets an equal credit on
    // 110001, so the voucher stays balanced.
    const qint64 jv = addVoucher(QStringLiteral("JV-9"), {2024, 7, 20}, session());
    std::vector<qint64> listed;
    {
        // One transaction around the thousand inserts, in its own block so that it is committed
        // and closed before the figures are read.
        db::Transaction transaction(db());
        // Accounts 139000 to 140000, both included: 1,001 numbers, each with its own distance n
        // from the start as opening balance.
        for (qint64 n = 0; n < 1001; ++n) {
            const qint64 account = 139000 + n;
            addAccount(account, 130000);
            setOpening(account, session(), double(n));
            // True for n = 0, 250, 500, 750 and 1000, so five accounts spread over the list have
            // movements and the rest have an opening only. The last of them is the very last
            // number, which a batch cut short would lose.
            if (n % 250 == 0) {
                addLine(jv, account, 10, QStringLiteral("Dr"));
                addLine(jv, 110001, 10, QStringLiteral("Cr"));
            }
            listed.push_back(account);
        }
        transaction.commit();
    }
    listed.push_back(138999);   // no such account
    for (qint64 party : {130002, 130003})
        listed.push_back(party);

    const QDate from(2024, 7, 1);
    const QDate to(2024, 12, 31);
    const auto whole = accounts::accountFigures(db(), session(), from, to);
    const auto some = accounts::accountFiguresOf(db(), session(), from, to, listed);
    // Counts how many of the listed numbers the whole chart has figures for. A number without
    // figures, such as 138999, adds 0, so the expected size is derived and not written down.
    std::size_t inTheChartsFigures = 0;
    for (qint64 account : listed)
        inTheChartsFigures += whole.count(account);
    // The 1,001 new accounts and 130002 surely have figures; 130003 may or may not, hence a lower
    // bound. It also stops the size comparison from passing on two nearly empty results.
    EXPECT_GE(inTheChartsFigures, 1002u);
    EXPECT_EQ(some.size(), inTheChartsFigures);
    // Shows first that the whole chart does have figures for 110001; without that, its absence
    // from the listed figures would prove nothing.
    ASSERT_EQ(whole.count(110001), 1u);
    EXPECT_EQ(some.count(110001), 0u) << "an account off the list";
    for (const auto& [account, figure] : some) {
        SCOPED_TRACE(account);
        // Checked before the at() calls below, which throw for an unknown account and would hide
        // which one it was.
        ASSERT_EQ(whole.count(account), 1u);
        EXPECT_DOUBLE_EQ(figure.opening, whole.at(account).opening);
        EXPECT_DOUBLE_EQ(figure.debit, whole.at(account).debit);
        EXPECT_DOUBLE_EQ(figure.credit, whole.at(account).credit);
    }
    // Closing is opening plus debit minus credit: 139500 is 500 + 10, 139999 has no line and stays
    // at 999, and 140000 is 1,000 + 10. They stand for the middle, the next to last and the last
    // of the list.
    EXPECT_DOUBLE_EQ(some.at(139500).closing(), 510.0);
    EXPECT_DOUBLE_EQ(some.at(139999).closing(), 999.0);
    EXPECT_DOUBLE_EQ(some.at(140000).closing(), 1010.0);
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
    // Party 130003 gets movements without an opening row, the account that a view joining strictly
    // on openings would leave out.
    const qint64 jv = addVoucher(QStringLiteral("JV-2"), {2024, 7, 20}, session());
    addLine(jv, 130003, 25, QStringLiteral("Dr"));
    addLine(jv, 110001, 25, QStringLiteral("Cr"));

    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM vw_Accounts")).toLongLong(),
              db().scalar(QStringLiteral("SELECT COUNT(*) FROM Accounts")).toLongLong());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM vw_Accounts WHERE OpeningBal IS NULL OR Debit IS NULL"
                                         " OR Credit IS NULL OR CurrentBalance IS NULL"))
                  .toLongLong(),
              0);

    // The range covers the whole session, since the view takes no dates and has to match the
    // figures of the full period.
    const auto figures = accounts::accountFigures(db(), session(), QDate(2024, 1, 1), QDate(2024, 12, 31));
    const db::RecordSet view = db().query(QStringLiteral(
        "SELECT AccountNo, OpeningBal, Debit, Credit, CurrentBalance FROM vw_Accounts ORDER BY AccountNo"));
    int moving = 0;
    for (int r = 0; r < view.recordCount(); ++r) {
        const qint64 account = view.value(r, 0).toLongLong();
        SCOPED_TRACE(account);
        // The figures hold no entry for an account without opening or lines, while the view has a
        // row for it; the default figure stands in, so such a row must show zeros.
        const accounts::AccountFigure f =
            figures.count(account) ? figures.at(account) : accounts::AccountFigure{};
        EXPECT_DOUBLE_EQ(view.value(r, 1).toDouble(), f.opening);
        EXPECT_DOUBLE_EQ(view.value(r, 2).toDouble(), f.debit);
        EXPECT_DOUBLE_EQ(view.value(r, 3).toDouble(), f.credit);
        EXPECT_DOUBLE_EQ(view.value(r, 4).toDouble(), f.closing());
        // Counts the accounts with a movement on either side, so the loop is known to have
        // compared real amounts and not just zeros with zeros.
        moving += f.debit != 0 || f.credit != 0 ? 1 : 0;
    }
    EXPECT_GE(moving, 10);
    const db::RecordSet ali = db().query(
        QStringLiteral("SELECT OpeningBal, Debit, Credit, CurrentBalance, RegionName, AreaName FROM vw_Accounts"
                       " WHERE AccountNo = 130002"));
    EXPECT_EQ(ali.row(0), (QVariantList{500.0, 1095.0, 730.0, 865.0, QStringLiteral("North"), QStringLiteral("Saddar")}))
        << "the other session's opening and lines left out";
    // No opening and one debit of 25: 0 + 25 - 0.
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT CurrentBalance FROM vw_Accounts WHERE AccountNo = 130003"))
                         .toDouble(),
                     25);
}

// Parameterised tests run only through such a registration, and it covers this suite alone; the
// derived fixture below is a suite of its own and is registered separately at the end.
ORVEX_DB_TEST(PartyReportsTest);

// What a run of each list hands to its design: the design, the title, the
// parameters, the caption and the kept rows with their figures.
class PartyListJobTest : public PartyReportsTest {
protected:
    // Adds to the base books the parties that probe the zero-balance rule: one with a rounding
    // residue, one just above it, and a salesman with an opening of 250.
    void SetUp() override
    {
        PartyReportsTest::SetUp();
        // A skip raised in the base SetUp returns from that function only, so without this check
        // the statements below would run without a usable database.
        if (IsSkipped())
            return;
        db().exec(QStringLiteral("UPDATE Accounts SET CellNo = '0300-1234567', Phone = '042-111' WHERE AccountNo = 130002"));
        // A residue that rounds to 0 at 4 places, and the smallest balance kept.
        addTitled(130004, QStringLiteral("Chand Store"), 130000);
        // In binary arithmetic 0.1 + 0.2 - 0.3 leaves about 0.00000000000000006, not 0. The
        // balance lists must treat that as nothing, while the 0.0001 of party 130005 below must
        // stay. In these postings a positive amount is a debit and a negative one a credit.
        setOpening(130004, session(), 0.1);
        post(QStringLiteral("JV-1"), {2024, 7, 20}, {{130004, 0.2}, {110001, -0.2}});
        post(QStringLiteral("JV-2"), {2024, 7, 21}, {{130004, -0.3}, {110001, 0.3}});
        addTitled(130005, QStringLiteral("Dawood"), 130000);
        setOpening(130005, session(), 0.0001);
        setOpening(240001, session(), 250);
    }

    // Prepares a run the way a screen does, from its configuration and filter values, and returns
    // the finished job. For runs that must give rows: a refusal or an empty result fails the
    // calling test.
    reports::ReportJob job(const char* screen, int style, reports::FilterValues values = {})
    {
        values.style = style;
        // Each date is filled in by itself, so a case that sets its own dates keeps them and the
        // others run from 1 January 2024 to the work date.
        if (!values.from.isValid())
            values.from = QDate(2024, 1, 1);
        if (!values.to.isValid())
            values.to = workDate();
        const reports::PreparedRun run = reports::prepareJob(
            db(), reports::reportScreenConfig(QString::fromLatin1(screen)), values, settings::appSettings());
        // Expectations and not assertions, because a fatal assertion needs a function returning
        // void and this one returns the job.
        EXPECT_FALSE(run.refusal);
        EXPECT_FALSE(run.empty);
        return run.job.value_or(reports::ReportJob{});
    }
    // Account numbers in row order, so a comparison checks the sorting too. The rows must carry
    // AccountNo besides the design's own names, such as PartyID in the area summary.
    static QList<qint64> numbers(const db::RecordSet& rows)
    {
        QList<qint64> found;
        for (int r = 0; r < rows.recordCount(); ++r)
            found << rows.value(r, QStringLiteral("AccountNo")).toLongLong();
        return found;
    }
};

TEST_P(PartyListJobTest, EachStyleGivesItsDesignTheKeptPartiesWithTheirFigures)
{
    // Read from the books because the parties without a region are headed by their account type as
    // stored, whatever its wording.
    const QString liabilities = db().scalar(QStringLiteral("SELECT AccountType FROM Accounts WHERE AccountNo = 240001")).toString();
    const qint64 customers = db().scalar(QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE ParentAccount = 130000")).toLongLong();
    struct Case {
        const char* screen;
        int style;
        const char* design;
        const char* title;
        QList<qint64> kept;   // in order; empty with `all`: every child
        // The values by column name of the row of this party (0: the first row).
        std::vector<std::pair<const char*, QVariant>> first;
        int parameters = 3;
        qint64 of = 0;
    };
    // From style 1 on, the customers kept are 130002 with 865 and 130005 with 0.0001; 130004 is
    // gone, its residue rounding to 0. A credit balance counts as a balance too: supplier 230002
    // comes to -1,500 + 1,400 - 2,240 = -2,340 and is kept. The area styles turn the customers'
    // order round, as Dawood has no region.
    const Case cases[] = {
        {"frm_rpt_CustomersList", 0, "rpt_CustomerList", "Customers List Report", {},
         {}},
        {"frm_rpt_CustomersList", 1, "rpt_CustomerListA", "Customers Balance List Report", {130002, 130005},
         {{"AccountTitle", "Ali Traders"}, {"CellNo", "0300-1234567"}, {"Phone", "042-111"}, {"CurrentBalance", 865.0}}},
        // The design's debit and credit places take the debits and the credits.
        {"frm_rpt_CustomersList", 2, "rpt_TrialBalanceReport2", "Customers Balance List Report", {130002, 130005},
         {{"OpeningBalance", 500.0}, {"VouchersDebit", 1095.0}, {"VoucherCredit", 730.0}}, 4},
        // By region, then area: the party without either under its account type first.
        {"frm_rpt_CustomersList", 3, "rpt_AreaWiseSummarize", "Customers Balance List Report", {130005, 130002},
         {{"PartyID", 130002}, {"PartyTitle", "Ali Traders"}, {"OpeningBalance", 500.0}, {"Debit", 1095.0},
          {"Credit", 730.0}, {"RegionTitle", "North"}, {"AreaTitle", "North"}, {"SectorTitle", "Saddar"}},
         3, 130002},
        {"frm_rpt_CustomersList", 3, "rpt_AreaWiseSummarize", "Customers Balance List Report", {130005, 130002},
         {{"RegionID", QVariant()}, {"RegionTitle", "ASSESTS"}, {"SectorTitle", "Dawood"}}},
        {"frm_rpt_CustomersList", 4, "rpt_AreaWiseDetail", "Customers Balance List Report", {130005, 130002},
         {{"SectorTitle", "ASSESTS"}}},
        {"frm_rpt_SuppliersList", 3, "rpt_AreaWiseSummarize", "Suppliers Balance List Report", {230002},
         {{"OpeningBalance", -1500.0}, {"Debit", 1400.0}, {"Credit", 2240.0}, {"RegionTitle", liabilities},
          {"RegionID", QVariant()}, {"SectorTitle", "Zafar & Sons"}}},
        {"frm_rpt_SuppliersList", 4, "rpt_AreaWiseDetail", "Suppliers Balance List Report", {230002},
         {{"SectorTitle", liabilities}}},
        {"frm_rpt_SuppliersList", 0, "rpt_CustomerList", "Suppliers List Report", {}, {}},
        {"frm_rpt_SalesmanList", 0, "rpt_CustomerList", "Salesmans List Report", {240001}, {{"AccountTitle", "Saleem"}}},
        {"frm_rpt_SalesmanList", 1, "rpt_CustomerListA", "Salesmans Balance List Report", {240001},
         {{"CurrentBalance", 250.0}}},
        {"frm_rpt_SalesmanList", 3, "rpt_AreaWiseSummarize", "Salesmans Balance List Report", {240001},
         {{"SectorTitle", liabilities}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " style " + std::to_string(c.style));
        const reports::ReportJob j = job(c.screen, c.style);
        EXPECT_EQ(j.design, QString::fromLatin1(c.design));
        EXPECT_EQ(j.title, QString::fromLatin1(c.title));
        EXPECT_EQ(int(j.parameters.size()), c.parameters);
        // Index 0 is the shop and index 2 its address line; index 1 holds the caption, which the
        // next test checks.
        EXPECT_EQ(j.parameters.at(0).toString(), QStringLiteral("Corner Shop"));
        EXPECT_EQ(j.parameters.at(2).toString(), QStringLiteral("Main Bazar"));
        if (c.parameters == 4)
            EXPECT_EQ(j.parameters.at(3).toDouble(), 0.0) << "no decimals";
        EXPECT_EQ(j.wideZoom, 120);
        if (c.kept.isEmpty()) {
            // An empty kept list occurs for customers and suppliers alone, so any other screen is
            // counted under 230000. A salesman case has to name its parties.
            const qint64 parent = QString::fromLatin1(c.screen).contains(QLatin1String("Customers")) ? 130000 : 230000;
            EXPECT_EQ(j.rows.recordCount(),
                      db().scalar(QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE ParentAccount = ?"), {parent})
                          .toLongLong());
        } else {
            EXPECT_EQ(numbers(j.rows), c.kept);
        }
        // The row is looked up by account where the case names one, since in the area styles the
        // party of interest is not the first row.
        const int row = c.of ? int(numbers(j.rows).indexOf(c.of)) : 0;
        for (const auto& [column, value] : c.first)
            EXPECT_EQ(j.rows.value(row, QString::fromLatin1(column)), value) << column;
    }
    EXPECT_EQ(job("frm_rpt_CustomersList", 0).rows.recordCount(), customers) << "the residue's party is in the phone list";
}

TEST_P(PartyListJobTest, CaptionsNameTheRegionAndAreaAndTheCustomersDates)
{
    const qint64 north = db().scalar(QStringLiteral("SELECT RegionID FROM Region")).toLongLong();
    const qint64 saddar = db().scalar(QStringLiteral("SELECT AreaID FROM Area")).toLongLong();
    reports::FilterValues region;
    region.region = {north, QStringLiteral("North")};
    reports::FilterValues both = region;
    both.area = {saddar, QStringLiteral("Saddar")};
    // Copied from the region case, so it carries the region as well. With both dates equal the
    // caption reads Dated with one date instead of From and To.
    reports::FilterValues oneDay = region;
    oneDay.from = oneDay.to = workDate();
    reports::FilterValues typed;   // the party, phone and cell never reach the caption
    typed.account = 130002;
    typed.accountBox = QStringLiteral("130002");
    typed.accountText = QStringLiteral("Ali Traders Saddar");
    typed.phone = QStringLiteral("042");
    struct Case {
        const char* screen;
        reports::FilterValues values;
        const char* caption;
    };
    // The customers' date part begins with a blank of its own: it leads the caption when no filter
    // precedes it and makes two blanks after the comma of the filter part. The supplier and
    // salesman lists have no date part, so their caption ends without a comma or is empty.
    const Case cases[] = {
        {"frm_rpt_CustomersList", {}, " From: 01-Jan-2024 To 31-Jul-2024"},
        {"frm_rpt_CustomersList", both, "Region: North, Area: Saddar,  From: 01-Jan-2024 To 31-Jul-2024"},
        {"frm_rpt_CustomersList", oneDay, "Region: North,  Dated: 31-Jul-2024"},
        {"frm_rpt_CustomersList", typed, " From: 01-Jan-2024 To 31-Jul-2024"},
        {"frm_rpt_SalesmanList", {}, ""},
        {"frm_rpt_SalesmanList", typed, ""},
        {"frm_rpt_SuppliersList", region, "Region: North"},
        {"frm_rpt_SuppliersList", both, "Region: North, Area: Saddar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // Styles 0 to 4, the full set of each screen: the caption belongs to the filters and must
        // not change with the design, and the same text has to reach the design as its second
        // parameter.
        for (int style = 0; style < 5; ++style) {
            const reports::ReportJob j = job(c.screen, style, c.values);
            EXPECT_EQ(j.caption, QString::fromLatin1(c.caption));
            EXPECT_EQ(j.parameters.at(1).toString(), QString::fromLatin1(c.caption));
        }
    }
}

TEST_P(PartyListJobTest, TheAreaStylesPrintEachPartyUnderItsRegionAndAreaWithTheirTotals)
{
    // A second customer in the area and one in another region.
    const qint64 south = db().insertReturningId(
        QStringLiteral("INSERT INTO Region (RegionCode, RegionName) VALUES (2, 'South')"), {}, QStringLiteral("RegionID"));
    const qint64 clifton = db().insertReturningId(
        QStringLiteral("INSERT INTO Area (AreaCode, AreaName, RegionID) VALUES (2, 'Clifton', ?)"), {south},
        QStringLiteral("AreaID"));
    // Puts Bilal Store beside Ali Traders in Saddar, so the area and region totals have two
    // parties to add up.
    db().exec(QStringLiteral("UPDATE Accounts SET AreaID = (SELECT AreaID FROM Area WHERE AreaName = 'Saddar')"
                             " WHERE AccountNo = 130003"));
    db().exec(QStringLiteral("UPDATE Accounts SET AreaID = ? WHERE AccountNo = 130005"), {clifton});
    // The sale gives 130003 a balance of 120 and so a place in the list. The totals follow: debits
    // 1,095 + 120 = 1,215 and closing 865 + 120 = 985, the credits staying at 730.
    post(QStringLiteral("SI-9"), {2024, 7, 22}, {{130003, 120}, {310001, -120}});
    struct Case {
        int style;
        std::vector<const char*> lines;   // in this order
    };
    // Style 3 prints one line for each area, style 4 one for each party with a total below the
    // area. Clifton appears because 0.0001 counts as a balance, yet its lines show no amounts, as
    // nothing is left of it at two decimals.
    const Case cases[] = {
        {3,
         {"North", "Saddar | 500.00 | Dr | 1,215.00 | 730.00 | 985.00 | Dr",
          "Total North | 500.00 | Dr | 1,215.00 | 730.00 | 985.00 | Dr", "South", "Clifton", "Total South",
          "Grand Total | 500.00 | Dr | 1,215.00 | 730.00 | 985.00 | Dr"}},
        {4,
         {"North", "Saddar", "130002 | Ali Traders | 500.00 | Dr | 1,095.00 | 730.00 | 865.00 | Dr",
          "130003 | Bilal Store | 120.00 | 120.00 | Dr", "Total Saddar | 500.00 | Dr | 1,215.00 | 730.00 | 985.00 | Dr",
          "Total North | 500.00 | Dr | 1,215.00 | 730.00 | 985.00 | Dr", "South", "Clifton",
          "130005 | Dawood", "Total Clifton", "Total South",
          "Grand Total | 500.00 | Dr | 1,215.00 | 730.00 | 985.00 | Dr"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        const std::unique_ptr<report::Report> report = reports::makeReport(job("frm_rpt_CustomersList", c.style));
        QStringList lines = printedLines(*report);
        // Column spacing depends on the layout, so blanks are collapsed before whole lines are
        // compared.
        for (QString& line : lines)
            line = line.simplified();
        const QString all = lines.join(QLatin1Char('\n'));
        qsizetype from = 0;
        for (const char* expected : c.lines) {
            // Matches a whole line, so Clifton does not match Total Clifton, and searches from
            // behind the previous hit, which is what checks the order. Other lines may stand in
            // between. A line not found leaves the starting place alone, so one miss does not make
            // the later ones fail.
            const qsizetype at = lines.indexOf(QString::fromLatin1(expected), from);
            EXPECT_GE(at, 0) << expected << " after line " << from << " in\n" << all.toStdString();
            if (at >= 0)
                from = at + 1;
        }
    }
}

// Every filter of the lists, one case each, alike on both databases: the
// typed phone and cell texts compared letter case aside, "%" and "_" keeping
// their pattern meaning and a typed "\" standing for itself.
TEST_P(PartyListJobTest, EveryFilterKeepsItsPartiesOnBothDatabasesAlike)
{
    const qint64 north = db().scalar(QStringLiteral("SELECT RegionID FROM Region")).toLongLong();
    const qint64 saddar = db().scalar(QStringLiteral("SELECT AreaID FROM Area")).toLongLong();
    const qint64 south = db().insertReturningId(
        QStringLiteral("INSERT INTO Region (RegionCode, RegionName) VALUES (2, 'South')"), {}, QStringLiteral("RegionID"));
    const qint64 clifton = db().insertReturningId(
        QStringLiteral("INSERT INTO Area (AreaCode, AreaName, RegionID) VALUES (2, 'Clifton', ?)"), {south},
        QStringLiteral("AreaID"));
    // The texts are bound as values and not written into the statement, so percent signs and
    // backslashes are stored as given on either database.
    const auto contact = [this](qint64 account, const char* cell, const char* phone) {
        db().exec(QStringLiteral("UPDATE Accounts SET CellNo = ?, Phone = ? WHERE AccountNo = ?"),
                  {QString::fromLatin1(cell), QString::fromLatin1(phone), account});
    };
    // Pairs chosen to tell a pattern from plain text: 50% finds both 50%5 and 5005, but would find
    // just the first if the percent sign were literal; b_1 likewise finds both ab_1 and ABX1, the
    // second also needing letter case ignored.
    contact(130003, "50%5", "ab_1");
    contact(130004, "5005", "ABX1");
    // In the source a backslash is doubled; the stored texts are C, backslash, D and a, backslash,
    // b.
    contact(130005, "C\\D", "a\\b");
    db().exec(QStringLiteral("UPDATE Accounts SET AreaID = ? WHERE AccountNo = 130005"), {clifton});

    using Choice = reports::FilterValues::Choice;
    struct Case {
        const char* name;
        reports::FilterValues values;
        QList<qint64> kept;
    };
    // Starts from default filter values and lets the case change what it needs, so the table can
    // hold finished values in one expression.
    const auto with = [](auto set) {
        reports::FilterValues v;
        set(v);
        return v;
    };
    const Case cases[] = {
        {"region", with([&](auto& v) { v.region = Choice{north, "North"}; }), {130002}},
        {"another region", with([&](auto& v) { v.region = Choice{south, "South"}; }), {130005}},
        {"area", with([&](auto& v) { v.area = Choice{saddar, "Saddar"}; }), {130002}},
        {"region and an area of another", with([&](auto& v) {
             // The two conditions must both hold: 130002 is in North but not in Clifton, and
             // 130005 is in Clifton but not in North, so nothing is left.
             v.region = Choice{north, "North"};
             v.area = Choice{clifton, "Clifton"};
         }),
         {}},
        {"party", with([](auto& v) { v.account = 130004; }), {130004}},
        {"phone, letter case aside", with([](auto& v) { v.phone = "aB"; }), {130003, 130004}},
        {"phone, _ is any one character", with([](auto& v) { v.phone = "b_1"; }), {130003, 130004}},
        {"phone, \\ stands for itself", with([](auto& v) { v.phone = "\\"; }), {130005}},
        {"cell, % is any run of characters", with([](auto& v) { v.cell = "50%"; }), {130003, 130004}},
        {"cell, \\ and letter case", with([](auto& v) { v.cell = "c\\d"; }), {130005}},
        {"phone and cell together", with([](auto& v) {
             // Both texts belong to 130002, set in SetUp, and each is found inside the longer
             // number.
             v.phone = "042";
             v.cell = "0300";
         }),
         {130002}},
        {"cell of blanks: no filter", with([](auto& v) { v.cell = "   "; }), {130002, 130003, 130004, 130005}},
        {"phone matching nothing", with([](auto& v) { v.phone = "zz"; }), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reports::QueryOptions query;
        // A pointer to the settings member that holds the parent account, so the branch comes from
        // the settings passed along with the query.
        query.partyParent = &settings::AppSettings::gCustomerParentAccount;
        QList<qint64> kept;
        // Calls the row query directly instead of job(), which expects rows and would fail the
        // cases that keep nothing. The phone family also keeps parties without a balance, so
        // 130004 can show up here.
        for (const reports::NamedRow& row :
             reports::partyListRows(db(), reports::Family::PartyPhones, query, c.values, settings::appSettings())) {
            // Relies on the account number being the first column of the phone rows.
            kept << row.values().front().second.toLongLong();
        }
        kept.removeAll(130001);   // the walk-in customer, without contact numbers or area
        // Sorted by number because this test is about which parties are kept; their order is
        // checked in the tests above.
        std::sort(kept.begin(), kept.end());
        EXPECT_EQ(kept, c.kept);
    }
}

ORVEX_DB_TEST(PartyListJobTest);


} // namespace
} // namespace orvex::test
