#include "PackSaleSession.h"

#include "platform/report/Report.h"

#include <QCheckBox>

namespace orvex::test {
namespace {

using trade::TradeDocumentScreen;

// Printing from the pack-and-loose screens: the invoice slip prices a carton,
// Hide Rate takes the money off the slip, Hide CO empties only the company
// parameters, and the return's invoice carries its own line amounts.
class PackSalePrintTest : public PackSaleSession {
protected:
    void SetUp() override
    {
        PackSaleSession::SetUp();
        if (IsSkipped())
            return;
        db().exec(QStringLiteral("UPDATE CompanyInfo SET CompanyName = 'Star Traders'"));
        db().exec(QStringLiteral("UPDATE Accounts SET Remarks = 'Mall Road', LiscNo = 'L-77', LiscDate = ?"
                                 " WHERE AccountNo = 130002"),
                  {QDate(2027, 12, 31)});
        settings::loadAppSettings(db(), today());
        setting([](settings::AppSettings& s) {
            s.gDecimal = 2;
            s.gLetterHeadFooter = QStringLiteral("Thank you");
        });
    }

    // Prints the shown document in the style with the boxes ticked as given.
    std::unique_ptr<report::Report> print(int style, bool hideCompany, bool hideRate)
    {
        ScriptedMessages boxes;
        chooseStyle(style);
        if (auto* box = m_screen->findChild<QCheckBox*>(QStringLiteral("Chk_AutoHideCompanyName")))
            box->setChecked(hideCompany);
        if (auto* box = m_screen->findChild<QCheckBox*>(QStringLiteral("Chk_HideCompany")))
            box->setChecked(hideCompany);
        if (auto* box = m_screen->findChild<QCheckBox*>(QStringLiteral("Chk_HideRate")))
            box->setChecked(hideRate);
        alt('p');
        std::vector<ShownReport> shown = takeShownReports();
        EXPECT_EQ(shown.size(), 1u) << boxes.lastText().toStdString();
        return shown.empty() ? nullptr : std::move(shown.front().report);
    }
    static QVariant value(const report::Report& r, int row, const char* column)
    {
        return r.data().value(row, QString::fromLatin1(column));
    }
    static bool hasColumn(const report::Report& r, const char* column)
    {
        return r.data().fieldIndex(QString::fromLatin1(column)) >= 0;
    }
    // The party as both pack prints name it: plain on the slip, "Mr: " and
    // the licence line on the invoice styles.
    static void expectPartyLines(const report::Report& slip, const report::Report& invoice)
    {
        EXPECT_EQ(value(slip, 0, "BankAccountTitle").toString(), QStringLiteral("Ali Traders - 130002"));
        EXPECT_EQ(value(invoice, 0, "BankAccountTitle").toString(), QStringLiteral("Mr: Ali Traders - 130002"));
        EXPECT_EQ(value(invoice, 0, "PartyAddress").toString(),
                  QStringLiteral("Mall Road\r\nLisc.No: L-77, Lisc.Exp.Date: 31.12.2027"));
    }
};

TEST_P(PackSalePrintTest, InvoiceSlipPricesACartonAndHideRateTakesTheMoneyOff)
{
    sellOneInvoice();
    EXPECT_NE(m_screen->findChild<QCheckBox*>(QStringLiteral("Chk_AutoHideCompanyName")), nullptr);
    EXPECT_EQ(m_screen->findChild<QCheckBox*>(QStringLiteral("Chk_HideCompany")), nullptr);

    // Rows by item name: oil, then soap.
    auto plain = print(0, false, false);
    ASSERT_TRUE(plain);
    ASSERT_EQ(plain->rowCount(), 2);
    EXPECT_TRUE(hasColumn(*plain, "PackRate"));
    EXPECT_FALSE(hasColumn(*plain, "Rate"));
    EXPECT_DOUBLE_EQ(value(*plain, 1, "PackRate").toDouble(), 60);
    EXPECT_DOUBLE_EQ(value(*plain, 1, "ActualAmount").toDouble(), 145);
    EXPECT_EQ(plain->parameter(1).toString(), QStringLiteral("Star Traders"));

    auto hidden = print(0, false, true);
    ASSERT_TRUE(hidden);
    EXPECT_FALSE(hasColumn(*hidden, "PackRate"));
    for (const char* column : {"Rate", "ActualAmount", "Discount"})
        EXPECT_DOUBLE_EQ(value(*hidden, 1, column).toDouble(), 0) << column;

    // Hide Rate leaves the invoice styles alone.
    auto invoice = print(2, false, true);
    ASSERT_TRUE(invoice);
    EXPECT_DOUBLE_EQ(value(*invoice, 1, "Amount").toDouble(), 145);
    expectPartyLines(*plain, *invoice);

    // Hide CO: the company name and footer parameters are empty; the title stays.
    auto noCompany = print(0, true, false);
    ASSERT_TRUE(noCompany);
    EXPECT_EQ(noCompany->parameter(1).toString(), QString());
    EXPECT_EQ(noCompany->parameter(2).toString(), QString());
    EXPECT_EQ(noCompany->reportTitle(), QStringLiteral("SALE INVOICE"));
    auto urdu = print(6, true, false);
    ASSERT_TRUE(urdu);
    EXPECT_EQ(urdu->parameter(1).toString(), QStringLiteral("Star Traders"));
}

TEST_P(PackSalePrintTest, ReturnPrintCarriesItsLineAmountsAndNoHideRate)
{
    sellOneInvoice();
    ScriptedMessages boxes;
    open(QStringLiteral("frm_SalesReturn2"), QStringLiteral("mnuSaleReturn"));
    click("cmd_New");
    typeInto("txt_SVNo", QStringLiteral("1"));
    click("Cmd_GoSV");
    alt('s');
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse) << boxes.lastText().toStdString();
    EXPECT_EQ(m_screen->findChild<QCheckBox*>(QStringLiteral("Chk_HideRate")), nullptr);
    EXPECT_NE(m_screen->findChild<QCheckBox*>(QStringLiteral("Chk_HideCompany")), nullptr);

    auto slip = print(0, false, false);
    ASSERT_TRUE(slip);
    EXPECT_EQ(slip->reportTitle(), QStringLiteral("SALE RETURN INVOICE"));
    EXPECT_TRUE(hasColumn(*slip, "Rate"));
    EXPECT_DOUBLE_EQ(value(*slip, 1, "Rate").toDouble(), 5);

    auto invoice = print(2, true, false);
    ASSERT_TRUE(invoice);
    expectPartyLines(*slip, *invoice);
    EXPECT_EQ(invoice->parameter(1).toString(), QString());
    EXPECT_EQ(invoice->reportTitle(), QStringLiteral("SALE RETURN INVOICE"));
    EXPECT_FALSE(hasColumn(*invoice, "InvDiscount"));
    EXPECT_FALSE(hasColumn(*invoice, "SaleTax"));
    EXPECT_DOUBLE_EQ(value(*invoice, 1, "DiscAmount").toDouble(), 0) << "the line's own discount";
    // The Discount column holds the item and the invoice discount: 10 % of 245.
    EXPECT_DOUBLE_EQ(value(*invoice, 0, "Discount").toDouble(), 24.5);
}

ORVEX_DB_TEST(PackSalePrintTest);

} // namespace
} // namespace orvex::test
