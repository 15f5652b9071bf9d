/*
 * Checks what stock receive and stock issue vouchers print: the design, title, parameters and
 * column values for each style, with rates and without. A fixed voucher of two lines is stored
 * first, then either shaped into a print job directly or previewed from the screen; Auto Print
 * instead keys in a new voucher and reads the text of the printed page. Leaving out the rates
 * turns the money to zero and keeps the quantities, and the tests check both sides of that rule.
 */
#include "PaperPrinters.h"
#include "PdfText.h"
#include "StockSession.h"
#include "TradePrintSession.h"

#include "platform/report/PrinterChoice.h"
#include "platform/report/Report.h"
#include "trade/PrintShaper.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLocale>

namespace orvex::test {
namespace {

using trade::TradeDocumentScreen;

// The order counts: the columns of a job are compared with this list as a whole, and a value is
// then found by the position of its name.
const QStringList kInvoice = wordList("VoucherID VoucherDate VoucherNo BankAccountTitle PartyAddress Expense Discount "
                                      "BookedBy DeliveredBy ItemID ItemCode ItemName BatchNo Qty Bonus Rate Amount "
                                      "STaxPercent STaxAmount DiscPercent DiscAmount NetAmount CompanyLogo Warranty "
                                      "AddLess PrvBalance InUnit Cash");

// Printing the stock vouchers in the four purchase styles, with and without rates.
class StockPrintTest : public TradePrintSession<StockSession> {
protected:
    void SetUp() override
    {
        TradePrintSession::SetUp();
        // The opening balance below needs the database, so a test skipped by the base SetUp has to
        // leave here.
        if (IsSkipped())
            return;
        // An earlier balance, which no stock print shows.
        setOpening(Supplier, sessionId(), -1000);
    }

    // Soap 2 at 45 in batch B1, then oil 3 at 12.5; expense 10, discount 7.5.
    qint64 storeDocument(const QString& screen, qint64 account)
    {
        // Expense and discount belong to the voucher as a whole, not to its lines. The lines come
        // to 2 x 45 = 90 and 3 x 12.5 = 37.5.
        trade::TypedTotals typed;
        typed.expense = 10;
        typed.invDiscAmount = 7.5;
        return storeVoucher(screen,
                            {line(m_soap, QStringLiteral("Soap"), 2, 45, QStringLiteral("B1")),
                             line(m_oil, QStringLiteral("Oil"), 3, 12.5)},
                            account, typed, QStringLiteral("GRN-15"));
    }

    // Shapes a stored voucher without opening a screen, so that style and rate option can be
    // varied over the same document.
    trade::PrintJob shape(const QString& screen, qint64 id, int style, bool withoutRate)
    {
        trade::PrintOptions options;
        options.voucherId = id;
        options.style = style;
        options.withoutRate = withoutRate;
        return shapeJob(screen, options, 15000);
    }
};

// Two vouchers in four styles, with and without rates: sixteen jobs. As the loops share their
// checks, each message carries the screen, style and option that failed.
TEST_P(StockPrintTest, EachVoucherStyleAndRateOptionShapesItsDesignTitleParametersAndColumns)
{
    // The C locale gives English month names whatever the machine is set to.
    const QString dated = QStringLiteral(" Dated: ") + QLocale::c().toString(today(), QStringLiteral("dd-MMM-yyyy"));
    const struct {
        const char* screen;
        const char* title;
        qint64 account;
        const char* accountTitle;   // with its number
        const char* listed;         // as the account chooser lists it
        const char* address;
    } vouchers[] = {
        {"frm_StockReceive", "STOCK RECEIVE INVOICE", Supplier, "Khan Traders - 230002", "Khan Traders Saddar",
         "Mall Road\r\n0300-1"},
        {"frm_StockIssue", "STOCK ISSUE INVOICE", ShopUse, "Shop Use - 410009", "Shop Use", ""},
    };
    for (const auto& v : vouchers) {
        const QString screen = QString::fromLatin1(v.screen);
        // The voucher is stored once and shaped eight times.
        const qint64 id = storeDocument(screen, v.account);
        // Whatever else a row holds, a stock voucher prints no Add/Less and no cash.
        db().exec(QStringLiteral("UPDATE Voucher SET AddLess = 3, Cash = 5 WHERE VoucherID = ?"), {id});
        for (int style = 0; style < 4; ++style) {
            for (const bool withoutRate : {false, true}) {
                const std::string where = std::string(v.screen) + " style " + std::to_string(style) +
                                          (withoutRate ? " without rate" : "");
                const trade::PrintJob job = shape(screen, id, style, withoutRate);
                // Styles 0 and 1 are slips, each with its own design. Styles 2 and 3 share one
                // design and differ in the warranty text.
                const bool slip = style < 2;
                const char* design = slip ? (style == 0 ? "rpt_SlipA" : "rpt_SlipB") : "rpt_SaleA";
                EXPECT_EQ(job.design, QLatin1String(design)) << where;
                EXPECT_EQ(job.title, QLatin1String(v.title)) << where;
                // A slip gets three parameters and an invoice four: the date comes second there
                // and moves the address to third place.
                const QVariantList parameters = slip ? QVariantList{"Star Traders", "Main Bazar", 0}
                                                     : QVariantList{"Star Traders", dated, "Main Bazar", 0};
                EXPECT_EQ(job.parameters, parameters) << where;
                // Asserted, because the checks that follow read row 0 and would mean nothing
                // without it.
                ASSERT_EQ(job.rows.recordCount(), 2) << "the item lines, never the counter lines, " << where;
                QStringList columns;
                for (int i = 0; i < job.rows.fieldCount(); ++i)
                    columns << job.rows.fieldName(i);
                EXPECT_EQ(columns, slip ? (style == 0 ? kSlip : kUrduSlip) : kInvoice) << where;

                // Reads the first row, which holds the Soap line, by column name. The column list
                // has been compared just before, so a missing name shows up there first.
                const auto value = [&](const char* column) {
                    return job.rows.value(0, columns.indexOf(QLatin1String(column)));
                };
                // A factor for each expected amount: the rate is 45 x 1 with rates and 45 x 0
                // without.
                const double money = withoutRate ? 0 : 1;
                EXPECT_EQ(value("Qty").toDouble(), 2) << "quantities print without rates too, " << where;
                EXPECT_EQ(value("Expense").toDouble(), 10 * money) << where;
                EXPECT_EQ(value("Discount").toDouble(), 7.5 * money) << where;
                EXPECT_EQ(value("Rate").toDouble(), 45 * money) << where;
                if (slip) {
                    EXPECT_EQ(value("BankAccountTitle").toString(),
                              QStringLiteral("M/s: ") + QLatin1String(v.accountTitle))
                        << where;
                    EXPECT_EQ(value("ActualAmount").toDouble(), 90 * money) << where;
                    if (style == 0) {
                        EXPECT_EQ(value("ItemName").toString(), QStringLiteral("Soap")) << "in the order entered, "
                                                                                         << where;
                    }
                    // The checks below are for columns of the invoice list, so a slip is finished
                    // here.
                    continue;
                }
                // The invoice names the account without the "M/s: " that a slip puts before it.
                EXPECT_EQ(value("BankAccountTitle").toString(), QLatin1String(v.accountTitle)) << where;
                EXPECT_EQ(value("PartyAddress").toString(), QLatin1String(v.address)) << where;
                // Both columns carry the account as the chooser lists it, which for the supplier
                // differs from its title with the number.
                EXPECT_EQ(value("BookedBy").toString(), QLatin1String(v.listed)) << where;
                EXPECT_EQ(value("DeliveredBy").toString(), QLatin1String(v.listed)) << where;
                EXPECT_EQ(value("BatchNo").toString(), QStringLiteral("B1")) << where;
                EXPECT_EQ(value("Amount").toDouble(), 90 * money) << where;
                EXPECT_EQ(value("STaxAmount").toDouble(), 0) << where;
                // The voucher discount of 7.5 is not spread over the lines, so the line shows no
                // discount and its net amount stays 90.
                EXPECT_EQ(value("DiscAmount").toDouble(), 0) << where;
                EXPECT_EQ(value("NetAmount").toDouble(), 90 * money) << where;
                EXPECT_EQ(value("Warranty").toString(), style == 3 ? QStringLiteral("Six months") : QString())
                    << where;
                // The voucher holds 3 and 5 for the first and last of these, and the supplier has
                // an opening balance of -1000. They are zero even when rates are printed.
                for (const char* zero : {"AddLess", "PrvBalance", "Cash"})
                    EXPECT_EQ(value(zero).toDouble(), 0) << zero << ", " << where;
            }
        }
    }
}

// "Without Rate" on the screen: the shown voucher previews with its
// quantities and no money; untick it and the rates come back.
TEST_P(StockPrintTest, WithoutRateOnTheScreenPrintsNoMoney)
{
    for (const auto& [name, account] :
         {std::pair{"frm_StockReceive", Supplier}, std::pair{"frm_StockIssue", ShopUse}}) {
        const QString screen = QString::fromLatin1(name);
        const qint64 id = storeDocument(screen, account);
        ScriptedMessages boxes;
        open(screen);
        // The screen opens on the voucher just stored, so Print needs no search first.
        ASSERT_EQ(m_screen->shownId(), id) << name;
        auto* styles = child<QComboBox>("cbo_PrintStyle");
        EXPECT_EQ(styles->count(), 4) << name;
        EXPECT_EQ(styles->itemText(3), QStringLiteral("Warranty Print")) << name;
        // Style 0 is set explicitly because the values below are found by their place in the
        // slip's column list.
        styles->setCurrentIndex(0);
        auto* withoutRate = child<QCheckBox>("Chk_Rate");
        EXPECT_FALSE(withoutRate->isChecked()) << name;
        // The box is reached with Tab and ticked with Space, which also shows that it can be used
        // from the keyboard.
        ASSERT_TRUE(tabTo(QStringLiteral("Chk_Rate"))) << name;
        key(Qt::Key_Space);
        ASSERT_TRUE(withoutRate->isChecked()) << name;
        alt('p');
        EXPECT_TRUE(boxes.boxes().isEmpty()) << name << ": " << boxes.lastText().toStdString();
        std::vector<ShownReport> shown = takeShownReports();
        ASSERT_EQ(shown.size(), 1u) << name;
        EXPECT_EQ(shown.front()->designName(), QStringLiteral("rpt_SlipA")) << name;
        EXPECT_EQ(shown.front()->reportTitle(), m_screen->config().docKind().printTitle) << name;
        const db::RecordSet& rows = shown.front()->data();
        EXPECT_EQ(rows.value(0, kSlip.indexOf(QStringLiteral("Qty"))).toDouble(), 2) << name;
        EXPECT_EQ(rows.value(0, kSlip.indexOf(QStringLiteral("Rate"))).toDouble(), 0) << name;
        EXPECT_EQ(rows.value(0, kSlip.indexOf(QStringLiteral("ActualAmount"))).toDouble(), 0) << name;

        ASSERT_TRUE(tabTo(QStringLiteral("Chk_Rate"))) << name;
        key(Qt::Key_Space);
        alt('p');
        shown = takeShownReports();
        // One report again and not two: taking the shown reports earlier also removed them from
        // the list.
        ASSERT_EQ(shown.size(), 1u) << name;
        EXPECT_EQ(shown.front()->data().value(0, kSlip.indexOf(QStringLiteral("Rate"))).toDouble(), 45) << name;
        // The first screen is closed before the next round opens the other one.
        m_screen.reset();
    }
}

// Auto Print prints a new voucher at once under the number its save took.
TEST_P(StockPrintTest, AutoPrintPrintsANewVoucherAtOnce)
{
    // A voucher of another workstation takes number 1 after New showed it.
    ScriptedMessages boxes;
    // Stands in for the printers before the screen opens, so that the page printed on saving is
    // caught and can be read back.
    PaperPrinters paper;
    open(QStringLiteral("frm_StockReceive"));
    child<QCheckBox>("chk_AutoPrint")->setChecked(true);
    // Style 2 is an invoice design; its title is looked for in the printed text below.
    child<QComboBox>("cbo_PrintStyle")->setCurrentIndex(2);
    keyNewVoucher(Supplier);
    EXPECT_EQ(text("txt_VNo"), QStringLiteral("1"));
    // Stored between New and Save, this takes the number 1 still shown on the screen, so the save
    // has to move on to 2.
    storeDocument(QStringLiteral("frm_StockReceive"), ShopUse);
    keyLine(QStringLiteral("7"), QStringLiteral("2"), QString());
    alt('s');
    // Back in Browse means that the save went through. Without a save there would be no page to
    // read.
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse) << boxes.lastText().toStdString();
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    ASSERT_EQ(paper.printed().size(), 1);
    const QString text = pdfText(paper.opened().front());
    // STR-2 on paper shows that printing used the number given by the save and not the 1 shown
    // while typing.
    EXPECT_TRUE(text.contains(QStringLiteral("STR-2"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("STOCK RECEIVE INVOICE"))) << text.toStdString();
    // Auto Print goes to the printer and opens no preview.
    EXPECT_TRUE(takeShownReports().empty());
    // The remark contains the number too, so it has to follow the change from 1 to 2.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Remarks FROM Voucher WHERE VoucherNo = 'STR-2'")).toString(),
              QStringLiteral("STR.No. 2"));
}

ORVEX_DB_TEST(StockPrintTest);

} // namespace
} // namespace orvex::test
