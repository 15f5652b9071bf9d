// The account ledger on fixed books, on both databases: the opening, every
// line in date, document and line order with the balance after it, and the
// closing tied to the account's balance from the posting core.
#include "OpenedReports.h"
#include "ReportFixture.h"

#include "accounts/Balances.h"
#include "reports/LedgerReports.h"
#include "reports/ReportJob.h"
#include "reports/ReportScreens.h"
#include "platform/report/Report.h"

#include <map>

namespace orvex::test {
namespace {

using reports::FilterValues;

// One expected row of Ledger A. The balance is the one before it plus debit minus credit, so a
// changed amount in one row shifts the balance of each row below it too.
struct LedgerLine {
    const char* voucherNo;
    double debit, credit, balance;
};

// The base fixture supplies the books, the database and the session. The tests read the ledger at
// two levels: as raw rows from accountLedgerA and accountLedgerB, and as printed text by way of
// prepareJob, makeReport and printedLines.
class LedgerReportTest : public ReportTest {
protected:
    void SetUp() override
    {
        // The base runs first because the two postings below need its database and session.
        ReportTest::SetUp();
        // A skip raised in the base SetUp ends that function but not this one, so the flag has to
        // be asked before anything is posted.
        if (IsSkipped())
            return;
        // A journal and a stock voucher that name the customer too.
        post(QStringLiteral("JV-1"), {2024, 7, 20}, {{430001, 65}, {130002, -65}});
        // A positive amount is a debit and a negative one a credit, and the amounts of a voucher
        // add up to zero. For account 130002 JV-1 is a credit of 65 and ST-1 a debit of 15, which
        // takes the balance from 865 to 800 and then to 815.
        post(QStringLiteral("ST-1"), {2024, 7, 22}, {{130002, 15}, {410001, -15}});
    }

    // Builds the filters as the screen would hand them over, with the account as a key and as the
    // text of its box. The title is the same whichever account is passed, so a test on another
    // account can't rely on the title in its caption.
    FilterValues ledger(qint64 account, const QDate& from, const QDate& to)
    {
        FilterValues v;
        v.session = session();
        v.sessionText = QStringLiteral("2024");
        v.from = from;
        v.to = to;
        v.account = account;
        v.accountBox = QString::number(account);
        v.accountText = QStringLiteral("Ali Traders Saddar");
        return v;
    }

    // The screen has more than one style: index 0 prints Ledger A and index 1 Ledger B, chosen by
    // FilterValues::style.
    static const reports::ReportScreenConfig& screen()
    {
        return reports::reportScreenConfig(u"frm_rpt_AccountLedgerReport");
    }

    // The printed ledger lines: voucher number and the balance after the line
    // (a credit balance negative).
    static std::vector<std::pair<QString, double>> printedLedger(const report::Report& report)
    {
        // Kept as a list of pairs and not a map, because one voucher can print several lines and
        // their order is part of what is tested.
        std::vector<std::pair<QString, double>> lines;
        for (const QString& line : printedLines(report)) {
            const QStringList cells = line.split(QStringLiteral(" | "));
            // A ledger line is known by the date in its first cell. Headings and the opening and
            // closing lines have none and drop out here, as do lines too short to hold a balance.
            if (cells.size() < 4 || !QDate::fromString(cells[0], QStringLiteral("dd-MMM-yyyy")).isValid())
                continue;
            QList<double> amounts;
            for (QString cell : cells.mid(2)) {
                bool number = false;
                const double amount = cell.remove(QLatin1Char(',')).toDouble(&number);
                if (number)
                    amounts << amount;
            }
            // The balance is the second number on the line, after the debit or credit: numbers
            // 1085 and 1585 give 1585, or -1585 if the line ends in Cr. QList::value gives 0 where
            // there is no second number, so a short line shows as a wrong balance and not as a
            // crash.
            const bool cr = cells.last() == QLatin1String("Cr");
            lines.emplace_back(cells[1], cr ? -amounts.value(1) : amounts.value(1));
        }
        return lines;
    }
};

TEST_P(LedgerReportTest, LedgerAShowsEveryPostingOnceWithTheBalanceAfterIt)
{
    // Calls the ledger directly, without the job or the design, so a failure here points to the
    // rows themselves and not to the printing.
    const reports::LedgerRun month = reports::accountLedgerA(db(), ledger(130002, {2024, 7, 1}, {2024, 7, 31}));
    EXPECT_DOUBLE_EQ(month.opening, 500);
    // Starting from 500, SI-1 adds 1085 and takes off the 400 paid with it, which leaves 1185.
    // SR-1 takes off 30 and adds back 10, and CR-1 takes off 300, which leaves 865 before the two
    // vouchers posted in SetUp.
    const std::vector<LedgerLine> expected = {
        {"SI-1", 1085, 0, 1585}, {"SI-1", 0, 400, 1185}, {"SR-1", 0, 30, 1155}, {"SR-1", 10, 0, 1165},
        {"CR-1", 0, 300, 865},   {"JV-1", 0, 65, 800},   {"ST-1", 15, 0, 815},
    };
    // The loop indexes both lists by the same number, so a different row count has to stop the
    // test here.
    ASSERT_EQ(month.rows.size(), expected.size());
    double balance = month.opening;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& values = month.rows[i].values();
        // Looks a column up by name, so the test doesn't depend on the order of the columns. A
        // name that isn't there gives an invalid QVariant, which reads as 0 or as empty text.
        auto value = [&](const char* column) {
            for (const auto& [name, v] : values)
                if (name == QLatin1String(column))
                    return v;
            return QVariant();
        };
        EXPECT_EQ(value("VoucherNo").toString(), QString::fromLatin1(expected[i].voucherNo));
        EXPECT_DOUBLE_EQ(value("Debit").toDouble(), expected[i].debit);
        EXPECT_DOUBLE_EQ(value("Credit").toDouble(), expected[i].credit);
        // Ledger A leaves the opening out of its rows and gives it once, in LedgerRun::opening.
        // Ledger B repeats it in each row.
        EXPECT_DOUBLE_EQ(value("Opening").toDouble(), 0);
        // Sums the amounts the report returned and not the expected ones, so the closing compared
        // below is the report's own.
        balance += value("Debit").toDouble() - value("Credit").toDouble();
        EXPECT_DOUBLE_EQ(balance, expected[i].balance);
    }
    // The core is asked as of 1 August, the day after the range ends. A missing balance becomes 0
    // and so fails against 815. The small tolerance allows for two different ways of summing
    // doubles.
    EXPECT_NEAR(balance, accounts::accountBalance(db(), 130002, QDate(2024, 8, 1), session(), false).value_or(0), 1e-9)
        << "the closing is the account's balance from the posting core";

    // Lines of the session before From make the opening.
    const reports::LedgerRun week = reports::accountLedgerA(db(), ledger(130002, {2024, 7, 6}, {2024, 7, 12}));
    // SI-1 is dated before 6 July, so both its lines move into the opening: 500 + 1085 - 400 =
    // 1185. The three rows left are the two of SR-1 and the one of CR-1.
    EXPECT_DOUBLE_EQ(week.opening, 1185);
    EXPECT_EQ(week.rows.size(), 3u);
}

TEST_P(LedgerReportTest, ThePrintedLedgerCarriesTheOpeningAndTheRunningBalance)
{
    const FilterValues v = ledger(130002, {2024, 7, 1}, {2024, 7, 31});
    // Takes the path of the screen itself: the configuration picks the design, the title and the
    // parameters, and prepareJob fills them or refuses.
    const reports::PreparedRun run = reports::prepareJob(db(), screen(), v, settings::appSettings());
    // A refused run has no job, and the lines below dereference it.
    ASSERT_TRUE(run.job);
    EXPECT_EQ(run.job->design, QStringLiteral("rpt_AccountLedgerReport"));
    EXPECT_EQ(run.job->title, QStringLiteral("Account Ledger Report"));
    EXPECT_EQ(run.job->caption, QStringLiteral("Account Title : 130002 - Ali Traders Saddar,  From: 01-Jul-2024 To "
                                               "31-Jul-2024"));
    ASSERT_EQ(run.job->parameters.size(), 5u);
    EXPECT_EQ(run.job->parameters[0].toString(), QStringLiteral("Corner Shop"));
    EXPECT_EQ(run.job->parameters[1].toString(), QStringLiteral("Main Bazar"));
    // The opening reaches this design as its third parameter. Ledger B's design takes it as the
    // fourth.
    EXPECT_DOUBLE_EQ(run.job->parameters[2].toDouble(), 500);
    EXPECT_EQ(run.job->parameters[3].toString(), run.job->caption);

    // Held in a variable because two readers below go over the same report.
    const std::unique_ptr<report::Report> report = reports::makeReport(*run.job);
    const QStringList lines = printedLines(*report);
    EXPECT_EQ(amountsOfLine(lines, QStringLiteral("Opening Balance")), QList<double>{500});
    // 500 + (1085 + 10 + 15) - (400 + 30 + 300 + 65) = 815. The whole list is compared, so a
    // second amount on the closing line would fail as well.
    EXPECT_EQ(amountsOfLine(lines, QStringLiteral("Closing Balance")), QList<double>{815});
    const auto printed = printedLedger(*report);
    const std::vector<std::pair<const char*, double>> expected = {
        {"SI-1", 1585}, {"SI-1", 1185}, {"SR-1", 1155}, {"SR-1", 1165}, {"CR-1", 865}, {"JV-1", 800}, {"ST-1", 815}};
    // Also guards printedLedger: a change of the date format in the design would leave it without
    // lines and stop the test here.
    ASSERT_EQ(printed.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(printed[i].first, QString::fromLatin1(expected[i].first)) << i;
        EXPECT_DOUBLE_EQ(printed[i].second, expected[i].second) << i;
    }

    // A credit balance is shown on its side: the supplier owes nothing, is owed.
    FilterValues supplier = ledger(230002, {2024, 7, 1}, {2024, 7, 31});
    const reports::PreparedRun other = reports::prepareJob(db(), screen(), supplier, settings::appSettings());
    ASSERT_TRUE(other.job);
    const QStringList supplierLines = printedLines(*reports::makeReport(*other.job));
    // Starts as false so that a report without a closing line fails in the same way as one with
    // the wrong side.
    bool closingCr = false;
    for (const QString& line : supplierLines)
        if (line.startsWith(QStringLiteral("Closing Balance")))
            closingCr = line.endsWith(QStringLiteral("2,340 | Cr"));
    EXPECT_TRUE(closingCr) << supplierLines.join(QLatin1Char('\n')).toStdString();
}

TEST_P(LedgerReportTest, LedgerBCountsEachInvoiceOnceOnItsFirstItemRow)
{
    // The invoice and the return of the customer with their items.
    auto item = [this](int code, const char* name) {
        // Returns the new key, which itemLine needs to tie a posted line to its item.
        return db().insertReturningId(
            QStringLiteral("INSERT INTO Items (ItemCode, BarCode, ItemName, InUnit) VALUES (?, ?, ?, 1)"),
            {code, QString::number(code), QString::fromLatin1(name)}, QStringLiteral("ItemID"));
    };
    const qint64 soap = item(1, "Soap");
    const qint64 tea = item(2, "Tea");
    auto document = [this](const char* number, double net, double cash) {
        // Ledger B takes an invoice's amounts from the voucher's own net and cash, so these must
        // agree with the postings. SI-1's 1085 and 400 become debit and credit, while SR-1's 30
        // and 10 come out the other way round.
        db().exec(QStringLiteral("UPDATE Voucher SET BankAccountID = 130002, NetAmount = ?, Cash = ? WHERE VoucherNo = ?"),
                  {net, cash, QString::fromLatin1(number)});
    };
    document("SI-1", 1085, 400);
    document("SR-1", 30, 10);
    auto itemLine = [this](const char* number, double amount, qint64 itemId, double qty, double rate) {
        // A goods line is found by its document and its amount, so the amount passed must be the
        // one already posted. Any other value updates no row and leaves the line without an item.
        db().exec(QStringLiteral("UPDATE VoucherDetails SET ItemID = ?, Qty = ?, Rate = ? WHERE AccountNo = 310001"
                                 " AND Amount = ? AND VoucherID = (SELECT VoucherID FROM Voucher WHERE VoucherNo = ?)"),
                  {itemId, qty, rate, amount, QString::fromLatin1(number)});
    };
    // Quantity times rate gives the posted amount on each line: 12 x 12.5 = 150, 2 x 500 = 1000
    // and 2 x 15 = 30.
    itemLine("SI-1", 150, soap, 12, 12.5);
    itemLine("SI-1", 1000, tea, 2, 500);
    itemLine("SR-1", 30, soap, 2, 15);

    const reports::LedgerRun b = reports::accountLedgerB(db(), ledger(130002, {2024, 7, 1}, {2024, 7, 31}));
    EXPECT_DOUBLE_EQ(b.opening, 500);
    struct Row {
        const char* voucherNo;
        const char* product;
        double debit, credit;
    };
    // SI-1 has two item rows but one net amount, so the second row carries zeros. With 1085 on
    // both, the sum of the debits would count the invoice twice. Cash and net share a row here,
    // which is why Ledger A's two SR-1 lines are one.
    const std::vector<Row> expected = {{"SI-1", "Soap", 1085, 400}, {"SI-1", "Tea", 0, 0}, {"SR-1", "Soap", 10, 30},
                                       {"CR-1", "", 0, 300},        {"JV-1", "", 0, 65}, {"ST-1", "", 15, 0}};
    ASSERT_EQ(b.rows.size(), expected.size());
    double balance = b.opening;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        // A map copy gives lookup by name. It can't be const, because operator[] inserts an
        // invalid value for a name it doesn't find.
        std::map<QString, QVariant> row(b.rows[i].values().begin(), b.rows[i].values().end());
        EXPECT_EQ(row[QStringLiteral("VoucherNo")].toString(), QString::fromLatin1(expected[i].voucherNo));
        EXPECT_DOUBLE_EQ(row[QStringLiteral("Debit")].toDouble(), expected[i].debit);
        EXPECT_DOUBLE_EQ(row[QStringLiteral("Credit")].toDouble(), expected[i].credit);
        EXPECT_DOUBLE_EQ(row[QStringLiteral("Opening")].toDouble(), 500);
        // The title is compared just where the expected row names a product.
        if (*expected[i].product)
            EXPECT_EQ(row[QStringLiteral("ProductTitle")].toString(), QString::fromLatin1(expected[i].product));
        // The steps are 1185, 1185, 1165, 865, 800 and 815, so fewer rows still reach Ledger A's
        // closing.
        balance += row[QStringLiteral("Debit")].toDouble() - row[QStringLiteral("Credit")].toDouble();
    }
    std::map<QString, QVariant> first(b.rows[0].values().begin(), b.rows[0].values().end());
    // The quantity and the rate in the text are those itemLine stored for the soap.
    EXPECT_EQ(first[QStringLiteral("DetailRemarks")].toString(), QStringLiteral("Soap {PACK 0-0 @ 0} ~ {QTY 12 @ 12.5}"));
    EXPECT_DOUBLE_EQ(balance, 815) << "the closing is Ledger A's";

    FilterValues v = ledger(130002, {2024, 7, 1}, {2024, 7, 31});
    v.style = 1;
    const reports::PreparedRun run = reports::prepareJob(db(), screen(), v, settings::appSettings());
    ASSERT_TRUE(run.job);
    EXPECT_EQ(run.job->design, QStringLiteral("rpt_AccountLedgerReportB"));
    EXPECT_DOUBLE_EQ(run.job->parameters.at(3).toDouble(), 500);
    const QStringList lines = printedLines(*reports::makeReport(*run.job));
    EXPECT_EQ(amountsOfLine(lines, QStringLiteral("Closing Balance")), QList<double>{815});
}

TEST_P(LedgerReportTest, TheDayBookPutsReceiptsAndPaymentsOnTheirSidesInEveryStyle)
{
    // The day book has its own configuration, whose list of styles drives the loop below, so a
    // style added there is tested too.
    const auto& config = reports::reportScreenConfig(u"frm_rpt_DayBookReport");
    FilterValues v;
    v.session = session();
    v.sessionText = QStringLiteral("2024");
    v.from = {2024, 7, 1};
    v.to = {2024, 7, 31};
    v.allVouchers = true;
    struct Row {
        const char* voucherNo;
        double receipt, payment;
    };
    // With all vouchers ticked, the cash part of the sales and of the return stands beside the
    // cash vouchers. Receipts are 400 + 90 + 300 = 790 and payments 10 + 1000 + 200 = 1210.
    const std::vector<Row> all = {{"SI-1", 400, 0},  {"SI-2", 90, 0},   {"SR-1", 0, 10},
                                  {"CR-1", 300, 0}, {"CP-1", 0, 1000}, {"CP-2", 0, 200}};
    // Unticked, just the CR and CP vouchers stay, with 300 received and 1200 paid.
    const std::vector<Row> cashOnly = {{"CR-1", 300, 0}, {"CP-1", 0, 1000}, {"CP-2", 0, 200}};
    for (int style = 0; style < int(config.styles.size()); ++style) {
        for (bool ticked : {true, false}) {
            // Packs both loop values into one number: 31 is the style at index 3 with the box
            // ticked, 20 the one at index 2 unticked.
            SCOPED_TRACE(style * 10 + ticked);
            v.style = style;
            v.allVouchers = ticked;
            const reports::PreparedRun run = reports::prepareJob(db(), config, v, settings::appSettings());
            ASSERT_TRUE(run.job);
            EXPECT_EQ(run.job->title, ticked ? QStringLiteral("Day Book Report") : QStringLiteral("Cash Book Report"));
            // Styles B and D name the cash book first, ticked or not.
            const bool parts = config.styles[std::size_t(style)].query.incomeAndExpense;
            // Ties the flag to its two styles. Without this, a wrong configuration would change
            // the expectations below along with the report.
            EXPECT_EQ(parts, style == 1 || style == 3) << "Style B and Style D";
            EXPECT_EQ(run.job->caption,
                      QString(parts ? QStringLiteral("Cash Book Report, ") : QString()) +
                          QStringLiteral("Session : 2024,  From: 01-Jul-2024 To 31-Jul-2024"));
            EXPECT_EQ(run.job->parameters.at(1).toString(), run.job->caption);
            // The opening is the same 4000 whether or not the box is ticked, since the tick
            // chooses among the lines of the period.
            EXPECT_DOUBLE_EQ(run.job->parameters.at(3).toDouble(), 4000);
            const db::RecordSet& rows = run.job->rows;
            const std::vector<Row>& expected = ticked ? all : cashOnly;
            ASSERT_EQ(rows.recordCount(), int(expected.size()));
            for (int r = 0; r < rows.recordCount(); ++r) {
                EXPECT_EQ(rows.value(r, QStringLiteral("VoucherNo")).toString(),
                          QString::fromLatin1(expected[std::size_t(r)].voucherNo));
                // Receipts stand in the Credit column and payments in Debit, the reverse of how
                // the cash account itself is posted.
                EXPECT_DOUBLE_EQ(rows.value(r, QStringLiteral("Credit")).toDouble(), expected[std::size_t(r)].receipt);
                EXPECT_DOUBLE_EQ(rows.value(r, QStringLiteral("Debit")).toDouble(), expected[std::size_t(r)].payment);
            }
            const QStringList lines = printedLines(*reports::makeReport(*run.job));
            EXPECT_EQ(amountsOfLine(lines, QStringLiteral("Opening Balance")), QList<double>{4000});
            // Styles B and D list the money in and the money out under the book.
            EXPECT_EQ(run.job->subreports.size(), parts ? 2u : 0u);
            if (parts) {
                EXPECT_EQ(amountsOfLine(lines, QStringLiteral("Total Income")),
                          QList<double>{ticked ? 790.0 : 300.0});
                EXPECT_EQ(amountsOfLine(lines, QStringLiteral("Total Expense")),
                          QList<double>{ticked ? 1210.0 : 1200.0});
                // The first subreport is the income and the second the expense. Ticked, they hold
                // SI-1, SI-2 and CR-1 against SR-1, CP-1 and CP-2.
                EXPECT_EQ(run.job->subreports[0].rows.recordCount(), ticked ? 3 : 1);
                EXPECT_EQ(run.job->subreports[1].rows.recordCount(), ticked ? 3 : 2);
            }
            // 4000 + 790 - 1210 = 3580 agrees with the cash account because all its postings are
            // listed. The cash vouchers alone would give 4000 + 300 - 1200 = 3100, which can't tie
            // to that account.
            if (ticked) {
                EXPECT_EQ(amountsOfLine(lines, QStringLiteral("Closing Balance")), QList<double>{3580});
                EXPECT_EQ(amountsOfLine(lines, QStringLiteral("Total")), (QList<double>{790, 1210}));
                EXPECT_NEAR(3580, accounts::accountBalance(db(), 110001, QDate(2024, 8, 1), session(), false).value_or(0),
                            1e-9);
            }
        }
    }
}

TEST_P(LedgerReportTest, NoAccountOrNoSessionIsRefusedBeforeAnyQuery)
{
    FilterValues v = ledger(130002, {2024, 7, 1}, {2024, 7, 31});
    // Clears the key and leaves the box and the title filled, so the refusal rests on the chosen
    // account and not on the text shown.
    v.account.reset();
    EXPECT_EQ(reports::prepareJob(db(), screen(), v, settings::appSettings()).refusal,
              reports::Refusal::AccountRequired);
    // Built afresh to bring the account back, which leaves the session as the one thing that can
    // be refused.
    v = ledger(130002, {2024, 7, 1}, {2024, 7, 31});
    v.session.reset();
    EXPECT_EQ(reports::prepareJob(db(), screen(), v, settings::appSettings()).refusal,
              reports::Refusal::SessionRequired);
}

} // namespace

ORVEX_DB_TEST(LedgerReportTest);

} // namespace orvex::test
