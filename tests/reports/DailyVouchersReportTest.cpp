// The daily vouchers on fixed books, on both databases: every filter alone
// and together, the cash lines left out of the cash vouchers in the styles
// that say so, the two orders, the captions and the parameters of each style.
#include "OpenedReports.h"
#include "ReportFixture.h"

#include "reports/DailyVoucherReports.h"
#include "reports/ReportJob.h"
#include "reports/ReportScreens.h"
#include "platform/report/Report.h"

namespace orvex::test {
namespace {

using reports::FilterValues;

// The order counts. The value is stored in the filters as the style number, and the first test
// uses style >= C to pick the two styles that leave the cash lines out of cash vouchers.
enum Style { A, B, C, D };

class DailyVouchersReportTest : public ReportTest {
protected:
    static const reports::ReportScreenConfig& screen()
    {
        return reports::reportScreenConfig(u"frm_rpt_DailyVouchersReport");
    }

    // Both ends of the period are the same day. Session, parent and account stay unset, so a test
    // that needs one of them sets it on the returned value.
    FilterValues day(const QDate& date) const
    {
        FilterValues v;
        v.from = date;
        v.to = date;
        return v;
    }

    // The filters are taken by value, so setting the style here leaves the caller's copy alone and
    // one set of filters can be run through several styles. A refusal fails the test without
    // stopping it; value_or then hands back an empty job, so the later comparisons fail in an
    // orderly way instead of reading an absent value.
    reports::ReportJob job(FilterValues v, Style style)
    {
        v.style = style;
        reports::PreparedRun run = reports::prepareJob(db(), screen(), v, settings::appSettings());
        EXPECT_FALSE(run.refusal) << "nothing is ever refused";
        return run.job.value_or(reports::ReportJob{});
    }

    // The rows of a job as "number account side amount", in their order.
    static QStringList lines(const reports::ReportJob& job)
    {
        QStringList out;
        for (int r = 0; r < job.rows.recordCount(); ++r) {
            // An amount sits in either Debit or Credit, and a nonzero debit decides the side. With
            // debit 0 and credit 1000 the cash line of CP-1 becomes "CP-1 110001 Cr 1000". A line
            // with both at zero would read as "Cr 0".
            const double debit = job.rows.value(r, QStringLiteral("Debit")).toDouble();
            const double credit = job.rows.value(r, QStringLiteral("Credit")).toDouble();
            out << QStringLiteral("%1 %2 %3 %4")
                       .arg(job.rows.value(r, QStringLiteral("VoucherNo")).toString(),
                            job.rows.value(r, QStringLiteral("AccountNo")).toString(),
                            debit != 0 ? QStringLiteral("Dr") : QStringLiteral("Cr"),
                            QString::number(debit != 0 ? debit : credit));
        }
        return out;
    }
};

TEST_P(DailyVouchersReportTest, TheCashPaymentsOfADayShowTheirOtherSideOnlyInStylesCAndD)
{
    FilterValues v = day({2024, 7, 12});
    v.voucherKind = QStringLiteral("CP");
    const QStringList otherSide = {QStringLiteral("CP-1 230002 Dr 1000"), QStringLiteral("CP-2 430001 Dr 200")};
    const QStringList withCash = {QStringLiteral("CP-1 230002 Dr 1000"), QStringLiteral("CP-1 110001 Cr 1000"),
                                  QStringLiteral("CP-2 430001 Dr 200"), QStringLiteral("CP-2 110001 Cr 200")};
    for (Style style : {A, B, C, D}) {
        SCOPED_TRACE(style);
        const reports::ReportJob j = job(v, style);
        // The fixture's books hold two cash payments on this day, 1000 and 200, each with a
        // matching line on the cash account 110001. Styles C and D must drop those two lines,
        // while A and B show both sides of each payment.
        EXPECT_EQ(lines(j), style >= C ? otherSide : withCash);
        EXPECT_EQ(j.title, QStringLiteral("Daily Vouchers Report"));
        EXPECT_EQ(j.wideZoom, 125);
    }
    // The shaped rows in each design's columns: the remarks as Description in
    // A and B; Remarks and an empty sale number in C and D.
    const reports::ReportJob a = job(v, A);
    EXPECT_EQ(a.design, QStringLiteral("rpt_DailyVouchersReports"));
    // The position is checked as well as the name because the designs read their columns by
    // position. Index 8 is the last of the nine columns in A; in C the same place holds Remarks,
    // and the sale number follows at 9.
    EXPECT_EQ(a.rows.fieldIndex(QStringLiteral("Description")), 8);
    EXPECT_EQ(a.rows.fieldCount(), 9);
    const reports::ReportJob c = job(v, C);
    EXPECT_EQ(c.design, QStringLiteral("rpt_DailyVoucherReport3"));
    EXPECT_EQ(c.rows.fieldIndex(QStringLiteral("Remarks")), 8);
    EXPECT_EQ(c.rows.fieldIndex(QStringLiteral("SalesVNo")), 9);
    EXPECT_TRUE(c.rows.value(0, QStringLiteral("SalesVNo")).toString().isEmpty());
}

TEST_P(DailyVouchersReportTest, EveryFilterNarrowsTheLinesAloneAndTogether)
{
    // Marks: the invoices and returns came from the trade screens.
    db().exec(QStringLiteral("UPDATE Voucher SET ReadOnly = 1 WHERE SUBSTR(VoucherNo, 1, 3) IN ('SI-', 'SR-', 'PI-', 'PR-')"));
    // A journal marked too, a cash payment numbered past 9, and a line of an
    // old session dated in this one.
    const qint64 jv = post(QStringLiteral("JV-1"), {2024, 7, 12}, {{430001, 65}, {130002, -65}});
    // The update above goes by number prefix and passes journals by, so JV-1 is marked through its
    // key. That gives the case "Inv with the journal kind" a document to find, and it is why JV-1
    // is absent from the case of the unmarked documents.
    db().exec(QStringLiteral("UPDATE Voucher SET ReadOnly = 1 WHERE VoucherID = ?"), {jv});
    // Positive amounts are posted as debits and negative ones as credits. CP-10 is entered after
    // CP-2, yet sorts before it as text, so the two orders can be told apart.
    post(QStringLiteral("CP-10"), {2024, 7, 12}, {{430001, 50}, {110001, -50}});
    // JV-2 carries a date inside the tested day but belongs to the 2023 session. The period lets
    // it through, so its absence from a result shows that the session filter did the work.
    const qint64 old = addSession(QStringLiteral("2023"), QDate(2023, 1, 1), QDate(2023, 12, 31));
    const qint64 stray = addVoucher(QStringLiteral("JV-2"), {2024, 7, 12}, old);
    addLine(stray, 430001, 5, QStringLiteral("Dr"));
    addLine(stray, 130002, 5, QStringLiteral("Cr"));

    // An unset optional leaves that filter off. The current session's key is known only at run
    // time, so the table writes 0 for it and the loop below puts in the real key.
    struct Case {
        const char* name;
        Style style;
        QDate from, to;
        std::optional<qint64> session;   // 0: the current one
        const char* kind;
        int entryType;
        std::optional<qint64> parent, account;
        QStringList expected;
    };
    const QDate d12{2024, 7, 12};
    // Kept in entry order with the two lines of JV-2 at the end, so mid(0, 8) is the same list
    // without the old session: four vouchers of two lines each.
    const QStringList everyLine12 = {"CP-1 230002 Dr 1000", "CP-1 110001 Cr 1000", "CP-2 430001 Dr 200",
                                     "CP-2 110001 Cr 200",  "JV-1 430001 Dr 65",   "JV-1 130002 Cr 65",
                                     "CP-10 430001 Dr 50",  "CP-10 110001 Cr 50",  "JV-2 430001 Dr 5",
                                     "JV-2 130002 Cr 5"};
    // The kind "CP" is run in both orders: B gives CP-1, CP-2, CP-10 as entered, while C gives
    // CP-1, CP-10, CP-2 because "1" sorts before "2" as text. The kind "C" must find nothing,
    // although CP and CR documents exist in that month. The parent 430000 keeps just the lines on
    // 430001, so a voucher can appear with one side only.
    const Case cases[] = {
        {"nothing set: every line of every session", A, d12, d12, {}, "", 0, {}, {}, everyLine12},
        {"the session leaves the old one out", A, d12, d12, 0, "", 0, {}, {},
         everyLine12.mid(0, 8)},
        {"entry order in A and B", B, d12, d12, 0, "CP", 0, {}, {},
         {"CP-1 230002 Dr 1000", "CP-1 110001 Cr 1000", "CP-2 430001 Dr 200", "CP-2 110001 Cr 200",
          "CP-10 430001 Dr 50", "CP-10 110001 Cr 50"}},
        {"number order as text in C, cash left out", C, d12, d12, 0, "CP", 0, {}, {},
         {"CP-1 230002 Dr 1000", "CP-10 430001 Dr 50", "CP-2 430001 Dr 200"}},
        {"a kind typed in small letters", C, d12, d12, 0, "cp", 0, {}, {},
         {"CP-1 230002 Dr 1000", "CP-10 430001 Dr 50", "CP-2 430001 Dr 200"}},
        {"receipts keep their other side only", C, {2024, 7, 1}, {2024, 7, 31}, 0, "CR", 0, {}, {},
         {"CR-1 130002 Cr 300"}},
        {"a journal keeps every line", C, d12, d12, 0, "JV", 0, {}, {},
         {"JV-1 430001 Dr 65", "JV-1 130002 Cr 65"}},
        {"a typed kind of another prefix", D, {2024, 7, 1}, {2024, 7, 31}, 0, "SR", 0, {}, {},
         {"SR-1 110001 Cr 10", "SR-1 130002 Cr 30", "SR-1 130002 Dr 10", "SR-1 310001 Dr 30"}},
        {"a prefix is no part of a longer one", A, {2024, 7, 1}, {2024, 7, 31}, {}, "C", 0, {}, {}, {}},
        {"A/c: the unmarked documents", A, d12, d12, 0, "", 1, {}, {},
         {"CP-1 230002 Dr 1000", "CP-1 110001 Cr 1000", "CP-2 430001 Dr 200", "CP-2 110001 Cr 200",
          "CP-10 430001 Dr 50", "CP-10 110001 Cr 50"}},
        {"Inv with the journal kind: the marked journal", A, {2024, 7, 1}, {2024, 7, 31}, 0, "JV", 2, {}, {},
         {"JV-1 430001 Dr 65", "JV-1 130002 Cr 65"}},
        {"Inv over the month: the invoices and returns", B, {2024, 7, 1}, {2024, 7, 16}, 0, "PR", 2, {}, {},
         {"PR-1 230002 Dr 400", "PR-1 410001 Cr 400"}},
        {"the parent's direct children", A, d12, d12, 0, "", 0, 430000, {},
         {"CP-2 430001 Dr 200", "JV-1 430001 Dr 65", "CP-10 430001 Dr 50"}},
        {"one account over a week", A, {2024, 7, 6}, d12, 0, "", 0, {}, 130002,
         {"SR-1 130002 Cr 30", "SR-1 130002 Dr 10", "CR-1 130002 Cr 300", "JV-1 130002 Cr 65"}},
        {"account and kind together", C, {2024, 7, 1}, {2024, 7, 31}, 0, "CP", 0, {}, 230002,
         {"CP-1 230002 Dr 1000"}},
        {"D groups by account, number order within", D, d12, d12, 0, "CP", 0, {}, {},
         {"CP-1 230002 Dr 1000", "CP-10 430001 Dr 50", "CP-2 430001 Dr 200"}},
        {"a period with nothing", C, {2024, 8, 1}, {2024, 8, 31}, 0, "", 0, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FilterValues v;
        v.from = c.from;
        v.to = c.to;
        // There are three outcomes: unset means any session, 0 becomes the fixture's session(),
        // and another value would be used as it stands.
        if (c.session)
            v.session = *c.session ? *c.session : session();
        v.voucherKind = QString::fromLatin1(c.kind);
        v.entryType = c.entryType;
        v.parent = c.parent;
        v.account = c.account;
        // The lists are compared whole, so a missing line, an extra line and a wrong order all
        // fail the case.
        EXPECT_EQ(lines(job(v, c.style)), c.expected);
    }
}

TEST_P(DailyVouchersReportTest, StylesCAndDCarryTheFilterCaptionAndAandBThePeriod)
{
    FilterValues v;
    v.session = session();
    v.sessionText = QStringLiteral("2024");
    v.from = {2024, 7, 1};
    v.to = {2024, 7, 31};
    struct Case {
        Style style;
        bool parent;
        QDate to;
        const char* caption;
    };
    // When From and To are the same day the caption says "Dated:" with one date, otherwise "From:
    // ... To ...". Style D puts "Account Wise Transaction Ledger" in front, and a chosen parent
    // adds its text after "Type:".
    const Case cases[] = {
        {C, false, {2024, 7, 31}, "Session: 2024,  From: 01-Jul-2024 To 31-Jul-2024"},
        {D, false, {2024, 7, 31}, "Account Wise Transaction Ledger, Session: 2024,  From: 01-Jul-2024 To 31-Jul-2024"},
        {C, true, {2024, 7, 1}, "Session: 2024, Type: Operating Expenses,  Dated: 01-Jul-2024"},
        {D, true, {2024, 7, 1}, "Account Wise Transaction Ledger, Session: 2024, Type: Operating Expenses,  Dated: "
                                "01-Jul-2024"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // A fresh copy for each case keeps the shortened period and the parent of one case out of
        // the next.
        FilterValues w = v;
        w.to = c.to;
        if (c.parent) {
            w.parent = 430000;
            w.parentText = QStringLiteral("Operating Expenses");
        }
        const reports::ReportJob j = job(w, c.style);
        // The size is asserted before the indexing below, which would read past the end of a
        // shorter list. These indexes count from 0, while a report's own parameter() counts from
        // 1: index 1 here is parameter(2) there.
        ASSERT_EQ(j.parameters.size(), 4u);
        EXPECT_EQ(j.parameters[0].toString(), QStringLiteral("Corner Shop"));
        EXPECT_EQ(j.parameters[1].toString(), QString::fromLatin1(c.caption));
        EXPECT_EQ(j.parameters[2].toString(), QStringLiteral("Main Bazar"));
        EXPECT_EQ(j.parameters[3].toInt(), 2);
        // toInt() would also give 2 for a wider integer or for text, so the stored type needs a
        // check of its own.
        EXPECT_EQ(j.parameters[3].typeId(), QMetaType::Short) << "a 16-bit whole number";
    }
    for (Style style : {A, B}) {
        const reports::ReportJob j = job(v, style);
        ASSERT_EQ(j.parameters.size(), 4u);
        EXPECT_EQ(j.parameters[0].toString(), QStringLiteral("Corner Shop"));
        // A and B receive the period as two real dates, where C and D receive one finished
        // caption.
        EXPECT_EQ(j.parameters[1].toDate(), QDate(2024, 7, 1));
        EXPECT_EQ(j.parameters[2].toDate(), QDate(2024, 7, 31));
        EXPECT_EQ(j.parameters[3].toString(), QStringLiteral("Main Bazar"));
    }
}

TEST_P(DailyVouchersReportTest, EachStylePrintsItsLinesWithTheirTotals)
{
    FilterValues v = day({2024, 7, 12});
    v.session = session();
    v.sessionText = QStringLiteral("2024");
    struct Case {
        Style style;
        const char* design;
        const char* heading;    // a line only this layout prints
        // Expected debit and credit of the group total; an empty list skips that check, as for
        // style B.
        QList<double> groupTotal;
    };
    // No kind is chosen here, so the cash lines stay in C and D too. That is why D prints a group
    // for 110001 with the totals 0 and 1200: its two credits of 1000 and 200. In C the voucher
    // total of CP-1 is 1000 on both sides.
    const Case cases[] = {
        {A, "rpt_DailyVouchersReports", "Date: 12-Jul-2024", {1000, 1000}},
        {B, "rpt_DailyVoucherReport", " Dated: 12-Jul-2024", {}},
        {C, "rpt_DailyVoucherReport3", "12-Jul-2024   V.No: CP-1", {1000, 1000}},
        {D, "rpt_DailyVoucherReport4", "110001 - Cash in Hand", {0, 1200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.design);
        const reports::ReportJob j = job(v, c.style);
        EXPECT_EQ(j.design, QString::fromLatin1(c.design));
        const std::unique_ptr<report::Report> report = reports::makeReport(j);
        const QStringList printed = printedLines(*report);
        EXPECT_TRUE(printed.contains(QString::fromLatin1(c.heading))) << printed.join(QLatin1Char('\n')).toStdString();
        // The extra parentheses are needed because the macro would otherwise split its arguments
        // at the comma inside the braces.
        EXPECT_EQ(amountsOfLine(printed, QStringLiteral("Total")), (QList<double>{1200, 1200}));
        if (!c.groupTotal.isEmpty()) {
            const QString caption = c.style == D ? QStringLiteral("Account Total") : QStringLiteral("Voucher Total");
            EXPECT_EQ(amountsOfLine(printed, caption), c.groupTotal);
        }
    }
}

} // namespace

ORVEX_DB_TEST(DailyVouchersReportTest);

} // namespace orvex::test
