/*
 * Saves vouchers through the fixture and checks their printed form at three depths: the rows
 * behind a report, the report with its parameters and design, and the text of the exported PDF.
 * print() builds a report from the settings in use at that moment and pdfOf() turns it into plain
 * text, so a test has to change settings before it calls print(). The remaining cases cover a
 * voucher with nothing to print, a database without its company record, and the paper size.
 */
#include "OpenedReports.h"
#include "PdfText.h"
#include "ScriptedMessages.h"
#include "VoucherFixture.h"

#include "accounts/VoucherPrint.h"
#include "platform/report/ReportOutput.h"

#include <QDir>
#include <QTemporaryDir>

namespace orvex::test {
namespace {

using namespace accounts;

class VoucherPrintTest : public VoucherTest {
protected:
    void SetUp() override
    {
        VoucherTest::SetUp();
        if (IsSkipped())
            return;
        // Fixed texts for the name and the footer give the PDF checks something definite to look
        // for.
        changeSettings([](settings::AppSettings& s) {
            s.gCompanyName = QStringLiteral("Star Traders");
            s.gLetterHeadFooter = QStringLiteral("Main Bazar, Lahore");
        });
    }

    std::unique_ptr<report::Report> print(VoucherKind kind, qint64 id, VoucherPrintStyle style = VoucherPrintStyle::Logo)
    {
        // The vouchers are saved under today's date, yet the caption shows 5 March 2026: it comes
        // from this request and not from the stored voucher.
        VoucherPrintRequest request{id, QDate(2026, 3, 5), style};
        auto report = voucherReport(db(), voucherKind(kind), request, settings::appSettings());
        // The report can be null, so tests check the pointer before they use it. The fixed print
        // date keeps the output independent of the day of the run.
        if (report)
            report->setPrintDate(QDate(2026, 3, 6));
        return report;
    }

    static QString pdfOf(const report::Report& report)
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("voucher.pdf"));
        report::exportToPdf(report, path);
        // simplified() turns line breaks and runs of blanks into single spaces, so an expected row
        // can be written as "410004 Rent rent 250.50". The text is read before the temporary
        // directory is removed at the end of the function.
        return pdfText(path).simplified();
    }
};

// A journal voucher prints every line, in the order keyed, each on its side,
// under the company, the title and the date caption.
TEST_P(VoucherPrintTest, AJournalVoucherPrintsEveryLineOnItsSide)
{
    const SavedDocument doc =
        save(VoucherKind::Journal,
             {row(410006, 100, Side::Dr, QStringLiteral("power")), row(410004, 250.5, Side::Dr, QStringLiteral("rent")),
              row(110002, 49.5, Side::Dr, QStringLiteral("charges")), row(130002, 400, Side::Cr, QStringLiteral("paid by Ali"))},
             QStringLiteral("March bills"));
    const auto report = print(VoucherKind::Journal, doc.voucherId);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->designName(), QStringLiteral("rpt_JV_Stlyle1_Report"));
    EXPECT_EQ(report->reportTitle(), QStringLiteral("JOURNAL VOUCHER"));
    EXPECT_EQ(report->parameter(2).toString(), QStringLiteral("Dated: 05-Mar-2026"));
    const QStringList printed = printedLines(*report);
    const QString all = printed.join(QLatin1Char('\n'));
    const qsizetype power = all.indexOf(QStringLiteral("410006 | Electricity | power | 100.00"));
    const qsizetype rent = all.indexOf(QStringLiteral("410004 | Rent | rent | 250.50"));
    const qsizetype bank = all.indexOf(QStringLiteral("110002 | Bank Alfalah | charges | 49.50"));
    const qsizetype ali = all.indexOf(QStringLiteral("130002 | Ali Traders | paid by Ali | 400.00"));
    // indexOf() gives -1 for a missing row. Testing the first position and then the rising chain
    // therefore proves that all four rows are there and in the order keyed.
    EXPECT_TRUE(power >= 0 && power < rent && rent < bank && bank < ali) << all.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Total | 400.00 | 400.00"))) << all.toStdString();

    const QString pdf = pdfOf(*report);
    for (const char* text : {"Star Traders", "JOURNAL VOUCHER", "Dated: 05-Mar-2026", "Voucher No: JV-1",
                             "Remarks: March bills", "410004 Rent rent 250.50", "130002 Ali Traders paid by Ali 400.00",
                             "Total 400.00 400.00", "Main Bazar, Lahore", "Page 1 of 1"})
        EXPECT_TRUE(pdf.contains(QString::fromLatin1(text))) << text << "\n" << pdf.toStdString();
}

// A cash voucher prints its rows by account title, never its cash lines,
// whether they were stored one per row or as one total; the two styles take
// their own designs and second parameters.
TEST_P(VoucherPrintTest, CashVouchersPrintTheirRowsInEitherStyle)
{
    for (const bool eachRow : {false, true}) {
        SCOPED_TRACE(eachRow);
        // The setting has to change before the save, since it decides how the cash side is stored:
        // one debit of 500, or one of 300 and one of 200. Both forms must print the same two rows.
        changeSettings([&](settings::AppSettings& s) { s.gAddEachDetailEntryInAccountVouchers = eachRow; });
        const SavedDocument doc = save(VoucherKind::CashReceipt,
                                       {row(410004, 300, Side::Cr, QStringLiteral("refund")),
                                        row(130002, 200, Side::Cr, QStringLiteral("from Ali"))});
        const auto logo = print(VoucherKind::CashReceipt, doc.voucherId, VoucherPrintStyle::Logo);
        const auto plain = print(VoucherKind::CashReceipt, doc.voucherId, VoucherPrintStyle::Plain);
        ASSERT_TRUE(logo && plain);
        EXPECT_EQ(logo->designName(), QStringLiteral("rpt_CPV_Stlyle1_Report"));
        EXPECT_EQ(plain->designName(), QStringLiteral("rpt_AccPrint"));
        // The loop borrows plain pointers; logo and plain keep ownership of the reports.
        for (const auto* report : {logo.get(), plain.get()}) {
            EXPECT_EQ(report->reportTitle(), QStringLiteral("Cash Receipt Voucher"));
            EXPECT_EQ(report->rowCount(), 2);
        }
        // The second parameter depends on the style: the logo design gets the date caption, the
        // plain one the voucher title.
        EXPECT_EQ(logo->parameter(2).toString(), QStringLiteral("Dated: 05-Mar-2026"));
        EXPECT_EQ(plain->parameter(2).toString(), QStringLiteral("Cash Receipt Voucher"));

        for (const auto* report : {logo.get(), plain.get()}) {
            const QString pdf = pdfOf(*report);
            const qsizetype ali = pdf.indexOf(QStringLiteral("130002 Ali Traders from Ali 200.00"));
            const qsizetype rent = pdf.indexOf(QStringLiteral("410004 Rent refund 300.00"));
            // Rent was keyed first, so finding Ali Traders ahead of it shows the order by title.
            EXPECT_TRUE(ali >= 0 && ali < rent) << "by title\n" << pdf.toStdString();
            EXPECT_TRUE(pdf.contains(QStringLiteral("Total 500.00"))) << pdf.toStdString();
            EXPECT_FALSE(pdf.contains(QStringLiteral("Cash in Hand"))) << pdf.toStdString();
            EXPECT_TRUE(pdf.contains(QStringLiteral("Voucher No: ") + doc.voucherNo)) << pdf.toStdString();
        }
    }
}

// A cash voucher's rows print by account title whatever its letter case, on
// both databases alike.
TEST_P(VoucherPrintTest, CashVoucherRowsPrintByTitleIgnoringLetterCase)
{
    // A comparison by character code would put "advance" after "ZAKAT", because capitals sort
    // before small letters. These two titles make such an order visible.
    addTitledAccount(410007, QStringLiteral("advance"), 410000);
    addTitledAccount(410008, QStringLiteral("ZAKAT"), 410000);
    const SavedDocument doc = save(VoucherKind::CashPayment,
                                   {row(410008, 1, Side::Dr), row(410004, 2, Side::Dr), row(410007, 3, Side::Dr),
                                    row(130002, 4, Side::Dr)});
    const db::RecordSet rows = voucherPrintRows(db(), voucherKind(VoucherKind::CashPayment),
                                                {doc.voucherId, QDate(2026, 3, 5), VoucherPrintStyle::Logo},
                                                QStringLiteral("Star Traders"));
    QStringList titles;
    for (int r = 0; r < rows.recordCount(); ++r)
        titles << rows.value(r, QStringLiteral("AccountTitle")).toString();
    EXPECT_EQ(titles, (QStringList{"advance", "Ali Traders", "Rent", "ZAKAT"}));
}

TEST_P(VoucherPrintTest, NothingToPrintSaysSoAndShowsNoViewer)
{
    // Capturing starts before the print call, so that a viewer opened by mistake would be found at
    // the end.
    captureShownReports();
    ScriptedMessages boxes;
    // A cash voucher whose only lines are on the cash account.
    const qint64 id = addVoucher(QStringLiteral("CP-9"), today(), sessionId());
    addLine(id, 110001, 50, QStringLiteral("Cr"));
    printVoucher(db(), voucherKind(VoucherKind::CashPayment), {id, today(), VoucherPrintStyle::Logo}, false);
    EXPECT_EQ(boxes.lastText(), QStringLiteral("No Data Found To Preview Report...."));
    // value(0) gives an empty entry when no box was shown, so the check fails and does not read
    // past the end.
    EXPECT_EQ(boxes.boxes().value(0).title, QStringLiteral("Preview Report"));
    EXPECT_TRUE(takeShownReports().empty());
}

// Without the company record the journal layout still prints (without a
// logo); letter paper follows DefaultPaperSize.
TEST_P(VoucherPrintTest, PrintsWithoutACompanyRecordAndOnTheConfiguredPaper)
{
    const SavedDocument doc = save(VoucherKind::Journal, {row(410004, 10, Side::Dr), row(130002, 10, Side::Cr)});
    // The record is deleted after the voucher is saved, so only the printing has to do without it.
    db().exec(QStringLiteral("DELETE FROM CompanyInfo"));
    auto report = print(VoucherKind::Journal, doc.voucherId);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->rowCount(), 2);
    EXPECT_EQ(report->paperSize(), report::Report::DesignPaper);
    // The paper size is taken from the settings passed in when a report is built, so the report is
    // made again after the change.
    changeSettings([](settings::AppSettings& s) { s.gDefaultPaperSize = 1; });
    report = print(VoucherKind::Journal, doc.voucherId);
    EXPECT_EQ(report->paperSize(), report::Report::LetterPaper);
}

ORVEX_DB_TEST(VoucherPrintTest);

} // namespace
} // namespace orvex::test
