#include "PaperPrinters.h"
#include "PdfText.h"
#include "ScreenDriver.h"
#include "ScriptedMessages.h"
#include "ShownReports.h"
#include "SignedInLogin.h"
#include "TradeFixture.h"

#include "platform/report/PrinterChoice.h"
#include "platform/ui/RightsWords.h"
#include "sales/SaleInvoiceScreens.h"
#include "settings/RightsCheck.h"
#include "trade/ScreenConfig.h"
#include "trade/TradeDocumentScreen.h"
#include "trade/TradePrint.h"
#include "trade/TradePrinting.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>

namespace orvex::test {
namespace {

using trade::TradeDocumentScreen;

// Printing from the standard sale invoice: Print shows the shown invoice in
// the viewer, Auto Print sends a saved invoice to the chosen printer at once.
class SaleInvoicePrintTest : public TradeTest, protected ScreenDriver {
protected:
    // The base is constructed before m_screen, so it gets a function that looks the screen up at
    // the time of use. The pointer stays null until open() has run.
    SaleInvoicePrintTest() : ScreenDriver([this] { return static_cast<QWidget*>(m_screen.get()); }) {}

    void SetUp() override
    {
        TradeTest::SetUp();
        // A skip inside the base SetUp returns only from that function. Without this check the
        // seeding below would go on after the skip.
        if (IsSkipped())
            return;
        sales::registerSaleInvoiceConfigs();
        trade::registerTradePrinting();
        captureShownReports();
        signInAsAdministrator(db());
        addNamedAccount(130002, QStringLiteral("Ali Traders"), 130000);
        // The invoice screen refuses to start when no account exists under 240000, so this one is
        // needed even though no test here names it.
        addNamedAccount(240001, QStringLiteral("Saleem"), 240000);
        m_soap = addItem(7, QStringLiteral("Soap"), 50, 40);
        buy(m_soap, 10);
        // The name is expected back as report parameter 1 when the company is shown. The image
        // bytes are there so that a null HeaderImage under Hide Company means it was held back,
        // not that none was stored.
        db().exec(QStringLiteral("UPDATE CompanyInfo SET CompanyName = 'Star Traders', HeaderImage = ?"),
                  {QByteArray("not shown under Hide Company")});
        settings::loadAppSettings(db(), today());
    }

    void TearDown() override
    {
        // The screen was built on db(), so it goes before the base fixture is torn down. After a
        // skipped SetUp the pointer is null and the reset does nothing.
        m_screen.reset();
        report::setReportViewerOpener({});
        TradeTest::TearDown();
    }

    // Rights are applied under the menu name mnuSaleInvoice, so a test that wants other rights
    // signs in before calling this. The wait matters because key() types into the focused widget,
    // and there is none until the window is active. A failed ASSERT leaves only this helper, not
    // the calling test.
    void open()
    {
        m_screen = std::make_unique<TradeDocumentScreen>(db(), trade::screenConfig(QStringLiteral("frm_SalesInvoice")));
        settings::gateByRights(*m_screen, db(), QStringLiteral("mnuSaleInvoice"));
        m_screen->show();
        m_screen->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_screen.get()));
    }

    QWidget* focused() const { return QApplication::focusWidget(); }
    void key(Qt::Key k) { QTest::keyClick(focused(), k); }

    // New, the party, two soaps at the preset rate, Save.
    void keyAndSaveInvoice()
    {
        // One button both starts and saves: in Browse it begins a new invoice, in Add it saves the
        // one being keyed. The mode checks around the keying tell the two apart.
        click("cmd_New");
        ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Add);
        type(box("txt_AccountNo"), QStringLiteral("130002"));
        key(Qt::Key_Return);
        type(box("txt_ItemCode"), QStringLiteral("7"));
        key(Qt::Key_Return);   // batch
        key(Qt::Key_Return);   // quantity
        QTest::keyClicks(focused(), QStringLiteral("2"));
        key(Qt::Key_Return);   // bonus
        key(Qt::Key_Return);   // rate
        key(Qt::Key_Return);   // adds the line
        // The header counts as a row, so 2 means one item line.
        ASSERT_EQ(grid()->rows(), 2);
        click("cmd_New");      // Save
        ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse);
    }

    void chooseStyle(int style) { child<QComboBox>("cbo_PrintStyle")->setCurrentIndex(style); }
    void tick(const char* name, bool on = true) { child<QCheckBox>(name)->setChecked(on); }
    // Counts only numbers starting with SI-, so vouchers numbered otherwise do not disturb the
    // totals.
    int invoices() { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Voucher WHERE VoucherNo LIKE 'SI-%'")).toInt(); }

    std::unique_ptr<TradeDocumentScreen> m_screen;
    qint64 m_soap = 0;
};

// Prints the same saved invoice twice with different styles and options, and reads the captured
// report each time instead of a viewer window.
TEST_P(SaleInvoicePrintTest, PrintShowsTheShownInvoiceInTheViewerWithTheChosenStyleAndOptions)
{
    ScriptedMessages boxes;
    open();
    keyAndSaveInvoice();
    ASSERT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();

    chooseStyle(4);   // "Invoice Print B"
    tick("Chk_HideCompany");
    tick("Chk_HidePrvsBalance");
    click("cmd_Print");
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    // Taking the reports also empties the list, which is why the second print below again finds
    // exactly one.
    std::vector<ShownReport> shown = takeShownReports();
    ASSERT_EQ(shown.size(), 1u);
    const report::Report& report = *shown.front().report;
    EXPECT_EQ(report.designName(), QStringLiteral("rpt_SaleB"));
    EXPECT_EQ(report.reportTitle(), QString());
    // With the company hidden, this fixed heading stands where the company name would be, and the
    // title is blank.
    EXPECT_EQ(report.parameter(1).toString(), QStringLiteral("ESTIMATE INVOICE"));
    EXPECT_EQ(report.parameter(3).toString(), QString());
    EXPECT_EQ(shown.front().zoom, 1) << "the offscreen display is narrower than 15000 twips";
    // The report has a row for the single item line; the header fields, such as the voucher
    // number, are read from that same row.
    ASSERT_EQ(report.rowCount(), 1);
    EXPECT_EQ(report.data().value(0, QStringLiteral("VoucherNo")).toString(), QStringLiteral("SI-1"));
    EXPECT_EQ(report.data().value(0, QStringLiteral("ItemName")).toString(), QStringLiteral("Soap"));
    EXPECT_TRUE(report.data().value(0, QStringLiteral("HeaderImage")).isNull());
    EXPECT_DOUBLE_EQ(report.data().value(0, QStringLiteral("PrvBalance")).toDouble(), 0);

    // The Urdu invoice with the company shown.
    tick("Chk_HideCompany", false);
    chooseStyle(6);
    click("cmd_Print");
    // The list is replaced here, so the checks below go through shown.front() and not through the
    // reference bound to the first print.
    shown = takeShownReports();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.front()->designName(), QStringLiteral("rpt_SaleC"));
    EXPECT_EQ(shown.front()->reportTitle(), QStringLiteral("SALE INVOICE"));
    EXPECT_EQ(shown.front()->parameter(1).toString(), QStringLiteral("Star Traders"));
}

// The installed and the chosen printer have the same name, so the job gets through. Style and tick
// are set before keying because the save itself starts the print.
TEST_P(SaleInvoicePrintTest, AutoPrintPrintsTheSavedInvoiceAtOnceOnTheChosenPrinter)
{
    ScriptedMessages boxes;
    PaperPrinters paper({QStringLiteral("Counter Printer")});
    report::setChosenPrinterName(QStringLiteral("Counter Printer"));
    open();
    chooseStyle(2);
    tick("chk_AutoPrint");
    keyAndSaveInvoice();
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(invoices(), 1);
    EXPECT_EQ(paper.asked(), QStringList{QStringLiteral("Counter Printer")});
    ASSERT_EQ(paper.printed().size(), 1);
    // The printed pages are read back as text, which shows that the number, the item and the party
    // with its account reached the paper.
    const QString text = pdfText(paper.opened().front());
    EXPECT_TRUE(text.contains(QStringLiteral("SI-1"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Soap"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Ali Traders - 130002"))) << text.toStdString();
    EXPECT_TRUE(takeShownReports().empty());

    // Print with Auto Print ticked goes to the printer too.
    click("cmd_Print");
    // One request came from the save and one from this click.
    EXPECT_EQ(paper.asked().size(), 2);
    EXPECT_TRUE(takeShownReports().empty());
}

// A save that went through but whose invoice could not be shown afterwards
// prints nothing, then or later: Auto Print is for the invoice just saved.
TEST_P(SaleInvoicePrintTest, AutoPrintNeverPrintsAnotherInvoiceAfterAFailedShow)
{
    ScriptedMessages boxes;
    PaperPrinters paper({QStringLiteral("Counter Printer")});
    report::setChosenPrinterName(QStringLiteral("Counter Printer"));
    open();
    keyAndSaveInvoice();   // SI-1, no Auto Print
    // Ticked only after SI-1 is saved, so any request to the printer later in the test would be
    // wrong.
    tick("chk_AutoPrint");

    // The saved invoice is read back after the number box is cleared for it:
    // the table is out of reach just then, as with a dropped connection.
    bool armed = false;
    bool broken = false;
    // The armed flag keeps clearings of the number box before the save from breaking the table,
    // and broken makes the rename happen once.
    QObject::connect(box("txt_VNo"), &QLineEdit::textChanged, m_screen.get(), [&](const QString& text) {
        if (armed && !broken && text.isEmpty()) {
            broken = true;
            db().exec(QStringLiteral("ALTER TABLE Voucher RENAME TO VoucherAway"));
        }
    });
    click("cmd_New");
    // The keys of keyAndSaveInvoice() are written out because arming has to fall between the last
    // line and the save, and because that helper expects the save to end in Browse.
    type(box("txt_AccountNo"), QStringLiteral("130002"));
    key(Qt::Key_Return);
    type(box("txt_ItemCode"), QStringLiteral("7"));
    key(Qt::Key_Return);   // batch
    key(Qt::Key_Return);   // quantity
    QTest::keyClicks(focused(), QStringLiteral("1"));
    key(Qt::Key_Return);   // bonus
    key(Qt::Key_Return);   // rate
    key(Qt::Key_Return);   // adds the line
    ASSERT_EQ(grid()->rows(), 2);
    armed = true;
    click("cmd_New");
    // Without this the test could pass with the table never having been out of reach.
    ASSERT_TRUE(broken);
    // The table must be back before invoices() can count it.
    db().exec(QStringLiteral("ALTER TABLE VoucherAway RENAME TO Voucher"));
    EXPECT_EQ(invoices(), 2) << "the save stands";
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes().front().kind, ScriptedMessages::Kind::Critical);
    EXPECT_TRUE(paper.asked().isEmpty());

    // Moving to other invoices shows them successfully, which would release a print still waiting
    // from the failed show.
    click("cmd_First");
    EXPECT_EQ(box("txt_VNo")->text(), QStringLiteral("1"));
    click("cmd_Last");
    EXPECT_EQ(box("txt_VNo")->text(), QStringLiteral("2"));
    EXPECT_TRUE(paper.asked().isEmpty()) << "nothing printed on browsing";
    EXPECT_TRUE(takeShownReports().empty());
}

TEST_P(SaleInvoicePrintTest, AutoPrintWithoutThePrintRightSaysSoAfterTheSave)
{
    // Replaces the administrator from SetUp, and comes before open() so that the screen is built
    // under these rights.
    signInWithLetters(db(), {{QStringLiteral("mnuSaleInvoice"), QLatin1Char('B')}});   // ALLOWED, ADD NEW
    ScriptedMessages boxes;
    PaperPrinters paper;
    open();
    tick("chk_AutoPrint");
    keyAndSaveInvoice();
    EXPECT_EQ(invoices(), 1) << "the save stands";
    // The only box is the refusal to print; the save raises none of its own.
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.lastText(), ui::rightsRefusalText(ui::RightsAction::Print));
    EXPECT_TRUE(paper.asked().isEmpty());
    EXPECT_TRUE(takeShownReports().empty());
}

TEST_P(SaleInvoicePrintTest, PrintFailuresAndEmptyDocumentsAreReported)
{
    ScriptedMessages boxes;
    PaperPrinters paper({QStringLiteral("Office Printer")});
    // The chosen printer is not among the installed ones, so the message has to name the chosen
    // one.
    report::setChosenPrinterName(QStringLiteral("Counter Printer"));
    open();
    keyAndSaveInvoice();
    // Ticked after the save, so the first box belongs to the Print click.
    tick("chk_AutoPrint");
    click("cmd_Print");
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes().front().kind, ScriptedMessages::Kind::Critical);
    EXPECT_EQ(boxes.lastText(), QStringLiteral("The printer Counter Printer is not installed."));

    // A document without an item line has nothing to print.
    boxes.clear();
    // Only the header row is inserted, with no VoucherDetails rows, which leaves the report
    // without data.
    const qint64 bare = db().insertReturningId(
        QStringLiteral("INSERT INTO Voucher (VoucherDate, VoucherNo, SessionID, Remarks) VALUES (?, 'SI-9', ?, '')"),
        {today(), sessionId()}, QStringLiteral("VoucherID"));
    trade::PrintRequest request;
    request.config = &trade::screenConfig(QStringLiteral("frm_SalesInvoice"));
    request.voucherId = bare;
    request.style = 2;
    // Called directly with a request, so the empty voucher need not be shown on the screen first.
    trade::printTradeDocument(db(), request);
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.lastText(), QStringLiteral("No Data Found To Preview Report...."));
    EXPECT_EQ(boxes.boxes().front().title, QStringLiteral("Preview Report"));
    EXPECT_TRUE(takeShownReports().empty());
}

ORVEX_DB_TEST(SaleInvoicePrintTest);

} // namespace
} // namespace orvex::test
