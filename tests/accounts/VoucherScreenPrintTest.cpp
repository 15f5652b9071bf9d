#include "PaperPrinters.h"
#include "PdfText.h"
#include "ScriptedMessages.h"
#include "VoucherScreenFixture.h"

#include "platform/report/ReportOutput.h"
#include "platform/ui/DataCombo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTemporaryDir>

namespace orvex::test {
namespace {

using namespace accounts;

class VoucherScreenPrintTest : public VoucherScreenTest {
protected:
    static QString pdfOf(const report::Report& report)
    {
        // The directory and the PDF in it are deleted on return, so the text is read out before
        // that. Collapsing the white space turns a printed row into one searchable line such as
        // "410004 Rent rent 75.00".
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("voucher.pdf"));
        report::exportToPdf(report, path);
        return pdfText(path).simplified();
    }

    QComboBox* style() const { return child<QComboBox>("cbo_PrintStyle"); }
};

TEST_P(VoucherScreenPrintTest, PrintPreviewsTheShownJournalVoucher)
{
    ScriptedMessages boxes;
    // Saved before the screen opens, so that the screen has a voucher to show and print.
    save(VoucherKind::Journal, {row(410004, 75, Side::Dr, QStringLiteral("rent")), row(130002, 75, Side::Cr, QStringLiteral("ali"))},
         QStringLiteral("March"));
    open(VoucherKind::Journal);
    alt('p');
    // Taking the reports also empties the list, so a later call returns just what was shown since.
    std::vector<ShownReport> shown = takeShownReports();
    ASSERT_EQ(shown.size(), 1u) << boxes.lastText().toStdString();
    EXPECT_EQ(shown.front().zoom, report::previewZoomForScreen(110));
    EXPECT_TRUE(button("cmd_Print")->isEnabled());
    EXPECT_TRUE(child<QCheckBox>("chk_AutoPrint")->isEnabled());
    const QString pdf = pdfOf(*shown.front().report);
    // The C locale gives English month names whatever the machine's language.
    const QString dated = QStringLiteral("Dated: ") + QLocale::c().toString(today(), QStringLiteral("dd-MMM-yyyy"));
    for (const QString& text : {QStringLiteral("JOURNAL VOUCHER"), dated, QStringLiteral("Voucher No: JV-1"),
                                QStringLiteral("410004 Rent rent 75.00"), QStringLiteral("130002 Ali Traders ali 75.00"),
                                QStringLiteral("Total 75.00 75.00")})
        EXPECT_TRUE(pdf.contains(text)) << text.toStdString() << "\n" << pdf.toStdString();
}

// The cash screens show "Style-2" with every voucher they show; the user may
// pick "Style-1" for the next print.
TEST_P(VoucherScreenPrintTest, ACashVoucherPrintsInTheStyleChosen)
{
    ScriptedMessages boxes;
    // This one becomes CP-1 and the next CP-2. The screen opens on the later voucher, so the first
    // print shows CP-2 and Previous leads back to CP-1.
    save(VoucherKind::CashPayment, {row(410005, 40, Side::Dr, QStringLiteral("fuel"))});
    save(VoucherKind::CashPayment, {row(410004, 300, Side::Dr, QStringLiteral("rent")), row(130002, 200, Side::Dr, QStringLiteral("ali"))});
    open(VoucherKind::CashPayment);
    EXPECT_EQ(style()->currentText(), QStringLiteral("Style-2"));
    style()->setCurrentText(QStringLiteral("Style-1"));
    click("cmd_Print");
    std::vector<ShownReport> shown = takeShownReports();
    ASSERT_EQ(shown.size(), 1u) << boxes.lastText().toStdString();
    // The design names do not follow the style numbers: Style-1 prints with rpt_AccPrint, Style-2
    // with rpt_CPV_Stlyle1_Report.
    EXPECT_EQ(shown.front()->designName(), QStringLiteral("rpt_AccPrint"));
    QString pdf = pdfOf(*shown.front().report);
    // The row for 130002 is printed ahead of 410004 although it was saved after it; the total is
    // 300 + 200 = 500.
    for (const char* text : {"Cash Payment Voucher Cash Payment Voucher", "Voucher No: CP-2",
                             "130002 Ali Traders ali 200.00 410004 Rent rent 300.00", "Total 500.00"})
        EXPECT_TRUE(pdf.contains(QString::fromLatin1(text))) << text << "\n" << pdf.toStdString();
    EXPECT_FALSE(pdf.contains(QStringLiteral("Cash in Hand")));

    click("cmd_Previous");
    // The Style-1 pick lasted only while CP-2 was shown; moving to another voucher puts the
    // default back.
    EXPECT_EQ(style()->currentText(), QStringLiteral("Style-2"));
    click("cmd_Print");
    shown = takeShownReports();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.front()->designName(), QStringLiteral("rpt_CPV_Stlyle1_Report"));
    pdf = pdfOf(*shown.front().report);
    for (const char* text : {"Voucher No: CP-1", "410005 Fuel fuel 40.00", "Total 40.00", "Dated: "})
        EXPECT_TRUE(pdf.contains(QString::fromLatin1(text))) << text << "\n" << pdf.toStdString();
}

// With "Auto Print" ticked, a save and an update print the voucher at once,
// and no viewer opens.
TEST_P(VoucherScreenPrintTest, AutoPrintPrintsASavedAndAnUpdatedVoucherAtOnce)
{
    PaperPrinters paper;
    ScriptedMessages boxes;
    changeSettings([](settings::AppSettings& s) { s.gAutoPrintAccount = true; });
    open(VoucherKind::CashReceipt);
    EXPECT_TRUE(child<QCheckBox>("chk_AutoPrint")->isChecked());
    click("cmd_New");
    type(box("txt_AccountNo"), QStringLiteral("130002"));
    type(box("txt_Amount"), QStringLiteral("120"));
    click("cmd_AddEntry");
    // The same button starts a voucher and, while one is being entered, saves it; the return to
    // Browse confirms the save.
    click("cmd_New");
    ASSERT_EQ(m_screen->mode(), AccountVoucherScreen::Browse) << boxes.lastText().toStdString();
    ASSERT_EQ(paper.printed().size(), 1);
    EXPECT_TRUE(takeShownReports().empty());
    // value(0) yields a default value when nothing was opened, where indexing an empty list would
    // be invalid.
    const QString pdf = pdfText(paper.opened().value(0)).simplified();
    EXPECT_TRUE(pdf.contains(QStringLiteral("Cash Receipt Voucher"))) << pdf.toStdString();
    // No remarks were typed, so the line carries the automatic text with the voucher's number.
    EXPECT_TRUE(pdf.contains(QStringLiteral("130002 Ali Traders CR.V.No. 1 120.00"))) << pdf.toStdString();

    // Agrees in advance to a question asked on the way through the update.
    boxes.answer(true);
    click("cmd_Edit");
    click("cmd_New");
    // The printed list keeps growing, unlike the captured reports: one from the save, two after
    // the update, three after Print.
    EXPECT_EQ(paper.printed().size(), 2) << boxes.lastText().toStdString();
    // Print with "Auto Print" ticked prints too, without a preview.
    click("cmd_Print");
    EXPECT_EQ(paper.printed().size(), 3);
    EXPECT_TRUE(takeShownReports().empty());
}

// Two sessions flagged current (the database's set-up allows it once its
// guard is dropped): a new voucher is saved under the session the screen
// browses, stays shown after the save, and Auto Print prints that voucher.
TEST_P(VoucherScreenPrintTest, WithTwoCurrentSessionsTheSavedVoucherIsShownAndPrinted)
{
    PaperPrinters paper;
    ScriptedMessages boxes;
    const qint64 older = sessionId();
    // The index allows a single current session, so the insert below would fail while it exists.
    db().exec(QStringLiteral("DROP INDEX UX_SessionInfo_Current"));
    const qint64 newer = db().insertReturningId(
        QStringLiteral("INSERT INTO SessionInfo (SessionCode, SessionTitle, SessionFrom, CurrentSession)"
                       " VALUES (99, 'Next year', ?, 1)"),
        {today().addYears(-1)}, QStringLiteral("SessionID"));
    ASSERT_GT(newer, older);
    const SavedDocument other = save(VoucherKind::CashReceipt, {row(410006, 999, Side::Cr, QStringLiteral("other"))});
    // The voucher is moved to the newer session directly in the database. Its amount of 999 marks
    // it, so it can be recognised if it is printed by mistake.
    db().exec(QStringLiteral("UPDATE Voucher SET SessionID = ? WHERE VoucherID = ?"), {newer, other.voucherId});
    // Reloaded once both sessions are flagged, so that the settings in memory choose between the
    // two.
    settings::loadAppSettings(db(), today());
    changeSettings([](settings::AppSettings& s) { s.gAutoPrintAccount = true; });

    open(VoucherKind::CashReceipt);
    // The test does not fix which session is chosen; it requires that the screen and the settings
    // agree, and later that the voucher is saved under that same one.
    const qint64 browsed = child<ui::DataCombo>("dbc_Session")->boundValue().toLongLong();
    EXPECT_EQ(browsed, settings::appSettings().gSessionID);
    click("cmd_New");
    type(box("txt_AccountNo"), QStringLiteral("130002"));
    type(box("txt_Amount"), QStringLiteral("120"));
    click("cmd_AddEntry");
    click("cmd_New");
    ASSERT_EQ(m_screen->mode(), AccountVoucherScreen::Browse) << boxes.lastText().toStdString();

    // Ids grow with each insert, so the highest belongs to the voucher just entered; the check
    // against the other id proves that a new row was written.
    const qint64 saved = db().scalar(QStringLiteral("SELECT MAX(VoucherID) FROM Voucher")).toLongLong();
    ASSERT_NE(saved, other.voucherId);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT SessionID FROM Voucher WHERE VoucherID = ?"), {saved}).toLongLong(),
              browsed);
    EXPECT_EQ(m_screen->shownId(), saved);
    EXPECT_EQ(text("txt_NetAmount"), QStringLiteral("120"));
    ASSERT_EQ(paper.printed().size(), 1);
    const QString pdf = pdfText(paper.opened().value(0)).simplified();
    EXPECT_TRUE(pdf.contains(QStringLiteral("130002 Ali Traders"))) << pdf.toStdString();
    EXPECT_FALSE(pdf.contains(QStringLiteral("999"))) << pdf.toStdString();
}

ORVEX_DB_TEST(VoucherScreenPrintTest);

} // namespace
} // namespace orvex::test
