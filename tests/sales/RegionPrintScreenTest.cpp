#include "MenuHost.h"
#include "PaperPrinters.h"
#include "PdfText.h"
#include "RegionPrintFixture.h"
#include "ScreenDriver.h"
#include "ScriptedFileChooser.h"
#include "ScriptedMessages.h"
#include "ShownReports.h"
#include "SignedInLogin.h"

#include "platform/db/ProcessConnection.h"
#include "platform/report/Report.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/RightsWords.h"
#include "sales/SalesScreens.h"
#include "sales/frm_RegionPrint.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace orvex::test {
namespace {

class RegionPrintScreenTest : public RegionPrintTest, protected ScreenDriver {
protected:
    RegionPrintScreenTest() : ScreenDriver([this] { return static_cast<QWidget*>(m_screen.get()); }) {}

    void SetUp() override
    {
        RegionPrintTest::SetUp();
        if (IsSkipped())
            return;
        signInAsAdministrator(db());
        captureShownReports();
        m_menu = std::make_unique<MenuHost>(db(), &sales::registerSalesScreens);
    }
    void TearDown() override
    {
        // The screen belongs to the main window's work area.
        (void)m_screen.release();
        m_menu.reset();
        report::setReportViewerOpener({});
        RegionPrintTest::TearDown();
    }

    // Utilities > System Advance Options > "Region Wise Bluk Invoice Printing".
    void open()
    {
        m_menu->openInto(m_screen, QStringLiteral("mnuRegionPrint"));
        QTest::qWait(20);
    }

    QString focusedName() const
    {
        for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
            if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
                return w->objectName();
        return {};
    }
    ui::DataCombo* chooser(const char* name) const { return child<ui::DataCombo>(name); }
    // Types a row's name into a chooser, as the user picks it.
    void choose(const char* name, const QString& text)
    {
        ui::DataCombo* c = chooser(name);
        c->setFocus(Qt::TabFocusReason);
        c->lineEdit()->selectAll();
        QTest::keyClicks(c->lineEdit(), text);
        ASSERT_TRUE(c->hasChoice()) << name << " " << text.toStdString();
    }
    void printTo(int destination) { child<QComboBox>("cbo_PrintTo")->setCurrentIndex(destination); }
    // The listed invoices' numbers, in grid order.
    QStringList listed() const
    {
        QStringList numbers;
        for (int row = 1; row < grid()->rows(); ++row)
            numbers << grid()->textMatrix(row, 3);
        return numbers;
    }
    // The texts' places in the PDF, in the order given; -1 where one is missing.
    static QList<qsizetype> placesIn(const QString& pdf, const QStringList& texts)
    {
        QList<qsizetype> at;
        for (const QString& t : texts)
            at << pdf.indexOf(t);
        return at;
    }

    std::unique_ptr<MenuHost> m_menu;
    std::unique_ptr<sales::frm_RegionPrint> m_screen;
};

// A region's invoices of the work date, listed and printed in one run into
// one PDF file: exactly those three, in number order, each on its own pages.
TEST_P(RegionPrintScreenTest, ARegionsInvoicesOfTheDayPrintInNumberOrderIntoOnePdf)
{
    ScriptedMessages boxes;
    ScriptedFileChooser files;
    QTemporaryDir dir;
    open();
    EXPECT_EQ(focusedName(), QStringLiteral("dbc_AccountTitle"));
    EXPECT_EQ(child<QComboBox>("Cbo_Style")->currentIndex(), settings::appSettings().gDefaultSalePrintStyle);
    choose("dbc_Region", QStringLiteral("North"));
    click("cmd_Show");
    EXPECT_EQ(listed(), (QStringList{"SI-1", "SI-2", "SI-4"}));
    EXPECT_EQ(grid()->textMatrix(1, 1), QStringLiteral("1"));
    EXPECT_EQ(grid()->textMatrix(3, 1), QStringLiteral("3"));
    EXPECT_EQ(grid()->textMatrix(2, 4), QStringLiteral("Bilal Stores"));
    EXPECT_EQ(grid()->textMatrix(2, 5), QStringLiteral("216"));
    EXPECT_EQ(box("txt_NetAmount")->text(), QStringLiteral("548"));

    child<QComboBox>("Cbo_Style")->setCurrentIndex(2);
    printTo(2);
    const QString path = dir.filePath(QStringLiteral("north.pdf"));
    files.answer(path);
    click("cmd_Print");
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(child<QLabel>("lbl_PrintRun")->text(), QStringLiteral("3 of 3 invoices printed"));
    const QString pdf = pdfText(path);
    const QList<qsizetype> at = placesIn(pdf, {"SI-1", "SI-2", "SI-4"});
    EXPECT_TRUE(at[0] >= 0 && at[0] < at[1] && at[1] < at[2]) << pdf.toStdString();
    EXPECT_FALSE(pdf.contains(QStringLiteral("SI-3")));
    EXPECT_FALSE(pdf.contains(QStringLiteral("SI-5")));
    EXPECT_EQ(pdf.count(QStringLiteral("SALE INVOICE")), 3) << "each invoice with its own title";
    EXPECT_TRUE(pdf.contains(QStringLiteral("Dated: ") +
                             QLocale::c().toString(TradeTest::today(), QStringLiteral("dd-MMM-yyyy"))));
    EXPECT_TRUE(takeShownReports().empty());
}

// To the printer every invoice is one print, handed over in list order;
// Hide Company prints the estimate heading.
TEST_P(RegionPrintScreenTest, ToThePrinterEachInvoiceIsOnePrintInListOrder)
{
    ScriptedMessages boxes;
    PaperPrinters paper;
    open();
    choose("dbc_Region", QStringLiteral("North"));
    choose("dbc_Area", QStringLiteral("Mall"));
    click("cmd_Show");
    ASSERT_EQ(listed(), (QStringList{"SI-1", "SI-4"}));
    child<QCheckBox>("Chk_HideCompany")->setChecked(true);
    child<QComboBox>("Cbo_Style")->setCurrentIndex(0);
    click("cmd_Print");
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    ASSERT_EQ(paper.opened().size(), 2);
    const QString first = pdfText(paper.opened()[0]);
    const QString second = pdfText(paper.opened()[1]);
    EXPECT_TRUE(first.contains(QStringLiteral("SI-1"))) << first.toStdString();
    EXPECT_FALSE(first.contains(QStringLiteral("SI-4"))) << "one invoice a print";
    EXPECT_TRUE(second.contains(QStringLiteral("SI-4"))) << second.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("ESTIMATE INVOICE"))) << first.toStdString();
}

// To the viewer each invoice opens in its own window, in order; Stop ends a
// run between two invoices, and the window answered it meanwhile.
TEST_P(RegionPrintScreenTest, ToTheViewerInOrderAndStoppedBetweenTwoInvoices)
{
    ScriptedMessages boxes;
    open();
    choose("dbc_Region", QStringLiteral("North"));
    click("cmd_Show");
    printTo(1);
    child<QComboBox>("Cbo_Style")->setCurrentIndex(6);
    click("cmd_Print");
    std::vector<ShownReport> shown = takeShownReports();
    ASSERT_EQ(shown.size(), 3u);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i]->designName(), QStringLiteral("rpt_SaleC"));
        EXPECT_EQ(shown[i]->data().value(0, QStringLiteral("VoucherNo")).toString(),
                  QStringList({"SI-1", "SI-2", "SI-4"}).at(qsizetype(i)));
    }

    // Stop pressed while the first invoice is shown: the run ends there.
    report::setReportViewerOpener([this](std::unique_ptr<report::Report> report, int zoom) {
        shownReportsStore().push_back({std::move(report), zoom});
        EXPECT_TRUE(m_screen->isPrinting());
        EXPECT_FALSE(button("cmd_Print")->isEnabled()) << "no second run meanwhile";
        QMetaObject::invokeMethod(button("cmd_Stop"), "click", Qt::QueuedConnection);
    });
    click("cmd_Print");
    EXPECT_EQ(takeShownReports().size(), 1u);
    EXPECT_EQ(child<QLabel>("lbl_PrintRun")->text(), QStringLiteral("Stopped at 1 of 3 invoices"));
    EXPECT_FALSE(m_screen->isPrinting());
    EXPECT_TRUE(button("cmd_Print")->isEnabled());
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();

    // Closing the window during a run stops it first; the window then goes.
    report::setReportViewerOpener([this](std::unique_ptr<report::Report> report, int zoom) {
        shownReportsStore().push_back({std::move(report), zoom});
        QMetaObject::invokeMethod(m_screen.get(), "close", Qt::QueuedConnection);
    });
    click("cmd_Print");
    EXPECT_EQ(takeShownReports().size(), 1u);
    QTest::qWait(20);
    EXPECT_FALSE(m_screen->isVisible());
}

// A region without invoices lists none and says so when printed.
TEST_P(RegionPrintScreenTest, ARegionWithoutInvoicesSaysSo)
{
    ScriptedMessages boxes;
    open();
    choose("dbc_Region", QStringLiteral("West"));
    click("cmd_Show");
    EXPECT_EQ(grid()->rows(), 1);
    EXPECT_EQ(box("txt_NetAmount")->text(), QStringLiteral("0"));
    click("cmd_Print");
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Sorry, No invoices Selected to Print...."));
    EXPECT_EQ(boxes.boxes().back().title, QStringLiteral("Saving Validation"));
    EXPECT_EQ(focusedName(), QStringLiteral("dbc_AccountTitle"));
    EXPECT_TRUE(takeShownReports().empty());
}

// The choosers and dates follow each other; rows are taken off the list
// after a question; an invoice gone meanwhile is skipped and the run goes on.
TEST_P(RegionPrintScreenTest, FiltersRowsAndAnInvoiceGoneMeanwhile)
{
    ScriptedMessages boxes;
    open();
    EXPECT_EQ(chooser("dbc_Area")->rowCount(), 3);
    choose("dbc_Area", QStringLiteral("Port"));
    choose("dbc_Region", QStringLiteral("North"));
    EXPECT_EQ(chooser("dbc_Area")->rowCount(), 2) << "the region's areas only";
    EXPECT_FALSE(chooser("dbc_Area")->hasChoice());
    EXPECT_TRUE(chooser("dbc_Area")->currentText().isEmpty());

    auto* from = child<ui::DateEdit>("dtp_From");
    auto* to = child<ui::DateEdit>("dtp_To");
    const QDate today = TradeTest::today();
    EXPECT_EQ(from->date(), today);
    EXPECT_EQ(to->date(), today);
    from->setDate(today.addDays(2));
    EXPECT_EQ(to->date(), today.addDays(2)) << "a From after the To carries it along";
    from->setDate(today.addDays(-3));
    EXPECT_EQ(to->date(), today) << "an earlier From puts the To back on the work date";
    from->setNull();
    EXPECT_TRUE(to->isNull());
    from->setDate(today.addDays(-3));
    click("cmd_Show");
    EXPECT_EQ(listed(), (QStringList{"SI-5", "SI-1", "SI-2", "SI-4"}));

    // Typing the party's number chooses it.
    type(box("txt_AccountNo"), QStringLiteral("130003"));
    EXPECT_EQ(chooser("dbc_AccountTitle")->boundValue().toLongLong(), 130003);
    QTest::keyClick(box("txt_AccountNo"), Qt::Key_Return);
    EXPECT_EQ(focusedName(), QStringLiteral("cmd_Show"));
    box("txt_AccountNo")->clear();
    chooser("dbc_AccountTitle")->clearChoice();

    // Delete on a listed row takes it off the list, after a question.
    EXPECT_TRUE(child<QLabel>("lbl_GridKeys")->isVisible());
    EXPECT_EQ(child<QLabel>("lbl_GridKeys")->text(), QStringLiteral("Del: remove the invoice"));
    boxes.answer(false);
    removeGridRow(1);
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Are you sure Want to Remove Selected Invoice Entry..."));
    EXPECT_EQ(listed().size(), 4);
    boxes.answer(true);
    removeGridRow(1);
    EXPECT_EQ(listed(), (QStringList{"SI-1", "SI-2", "SI-4"}));
    EXPECT_EQ(grid()->textMatrix(1, 1), QStringLiteral("2")) << "the others keep their numbers";
    EXPECT_EQ(box("txt_NetAmount")->text(), QStringLiteral("548"));
    EXPECT_EQ(focusedName(), QStringLiteral("Grid"));

    // SI-2 loses its lines after it was listed.
    db().exec(QStringLiteral("DELETE FROM VoucherDetails WHERE VoucherID = ?"), {m_invoice[2]});
    boxes.clear();
    printTo(1);
    click("cmd_Print");
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.lastText(), QStringLiteral("No Data Found To Preview Report...."));
    EXPECT_EQ(boxes.boxes().back().title, QStringLiteral("Preview Report"));
    EXPECT_EQ(takeShownReports().size(), 2u) << "the run went on";
}

// The run prints sale invoices: a login without the sale invoice's print
// right cannot open the screen, and one that has lost it since cannot print.
TEST_P(RegionPrintScreenTest, PrintingNeedsTheSaleInvoicesPrintRight)
{
    ScriptedMessages boxes;
    db::setProcessConnection(&db());
    const auto restore = qScopeGuard([] { db::setProcessConnection(nullptr); });
    const QString refusal = ui::rightsRefusalText(ui::RightsAction::Print);
    signInWithLetters(db(), {{QStringLiteral("mnuSaleInvoice"), QLatin1Char('B')}});   // ALLOWED, ADD NEW
    EXPECT_EQ(sales::openRegionPrint(), nullptr);
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.lastText(), refusal);

    signInWithLetters(db(), {{QStringLiteral("mnuSaleInvoice"), QLatin1Char('E')}});   // ALLOWED, PRINT
    const std::unique_ptr<QWidget> opened(sales::openRegionPrint());
    EXPECT_NE(opened, nullptr);

    open();
    click("cmd_Show");
    ASSERT_FALSE(listed().isEmpty());
    signInWithLetters(db(), {{QStringLiteral("mnuSaleInvoice"), QLatin1Char('B')}});
    boxes.clear();
    printTo(1);
    click("cmd_Print");
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.lastText(), refusal);
    EXPECT_TRUE(takeShownReports().empty()) << "nothing printed";
}

ORVEX_DB_TEST(RegionPrintScreenTest);

} // namespace
} // namespace orvex::test
