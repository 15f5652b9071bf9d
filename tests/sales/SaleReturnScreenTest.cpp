#include "SaleReturnSession.h"

#include "platform/db/ProcessConnection.h"
#include "platform/report/Report.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/ScreenRegistry.h"
#include "sales/SalesScreens.h"
#include "shell/ScreenVariants.h"

namespace orvex::test {
namespace {

using trade::TradeDocumentScreen;

const QString kSaleReturn = QStringLiteral("frm_SalesReturn");

class SaleReturnScreenTest : public SaleReturnSession {
protected:
    // New from the keyboard: with no cash party preset the focus waits in SV.No.
    void keyNew()
    {
        ASSERT_EQ(focusedName(), QStringLiteral("cmd_New"));
        key(Qt::Key_Return);
        ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Add);
        ASSERT_EQ(focusedName(), QStringLiteral("txt_SVNo"));
    }

    // The invoice number, Enter on to Load, Enter loads.
    void keyLoad(const QString& number)
    {
        focusOn("txt_SVNo");
        retype(number);
        key(Qt::Key_Return);
        ASSERT_EQ(focusedName(), QStringLiteral("Cmd_GoSV"));
        key(Qt::Key_Return);
    }
};

// The customer brings back everything of an invoice that had no invoice
// discount and no cash: loaded by its number and saved, the return leaves
// the stock and the customer's balance exactly where they were before the
// sale. Then the return is corrected in the grid, updated, printed and
// deleted, all from the keyboard.
TEST_P(SaleReturnScreenTest, AWholeInvoiceComesBackLoadedByItsNumber)
{
    const double soapBefore = stock(m_soap);
    const double oilBefore = stock(m_oil);
    const double balanceBefore = balance(Customer);
    // SI-1: soap 2 x 50, oil 3 x 100 with 10 % tax and 5 % discount, expense
    // 20 and Add/Less 10: gross 450, net 445.
    trade::TypedTotals typed;
    typed.expense = 20;
    typed.addLess = 10;
    storeDocument(QStringLiteral("frm_SalesInvoice"), saleHeader(),
                  {line(m_soap, 2, 50), line(m_oil, 3, 100, 10, 5)}, typed);
    ASSERT_EQ(stock(m_soap), soapBefore - 2);
    ASSERT_EQ(balance(Customer), balanceBefore + 445);

    ScriptedMessages boxes;
    ScriptedSearchList lists;
    setting([](settings::AppSettings& s) { s.gAddLess = 5; });
    open(kSaleReturn);
    EXPECT_EQ(m_screen->statusText(), QStringLiteral("Record:0/0"));
    keyNew();
    EXPECT_EQ(text("txt_VNo"), QStringLiteral("1"));
    EXPECT_EQ(text("txt_Remarks"), QStringLiteral("SR.No. 1"));
    EXPECT_EQ(text("txt_AddLess"), QString()) << "a new return never carries the surcharge";
    EXPECT_EQ(text("txt_AccountNo"), QString());
    EXPECT_FALSE(button("cmd_GO")->isEnabled());

    keyLoad(QStringLiteral("1"));
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(lists.shownCount(), 0) << "one invoice: no list";
    EXPECT_EQ(focusedName(), QStringLiteral("txt_ItemCode"));
    EXPECT_EQ(text("txt_AccountNo"), QString::number(Customer));
    EXPECT_EQ(bound("dbc_Account"), Customer);
    EXPECT_EQ(label("lbl_Balance"), ui::plainNumber(balanceBefore + 445)) << "the loaded party's balance";
    EXPECT_EQ(text("txt_BillNo"), QStringLiteral("B7"));
    EXPECT_EQ(bound("dbc_BookedBy"), Salesman);
    EXPECT_EQ(bound("dbc_DeliveredBy"), Salesman);
    EXPECT_EQ(bound("dbc_Trans"), Transporter);
    EXPECT_EQ(text("txt_Expense"), QStringLiteral("20"));
    EXPECT_EQ(text("txt_AddLess"), QStringLiteral("10"));
    EXPECT_EQ(text("txt_InvDiscAmount"), QString()) << "the invoice discount is not copied";
    EXPECT_EQ(text("txt_Remarks"), QStringLiteral("SR.No. 1")) << "the remarks are the return's own";
    ASSERT_EQ(grid()->rows(), 3);
    const QStringList oilRow = {QString::number(m_oil), "8", "Oil", ".", "3", "0", "100", "300", "10", "30",
                                "5", "15", "315"};
    for (int col = 0; col < oilRow.size(); ++col)
        EXPECT_EQ(cell(2, col), oilRow[col]) << "col " << col;
    const struct {
        const char* box;
        const char* value;
    } totals[] = {{"txt_NetQty", "2"},       {"txt_TotalAmount", "400"}, {"txt_STaxAmount", "30"},
                  {"txt_ItemDiscount", "15"}, {"txt_GrossAmount", "450"}, {"txt_NetAmount", "445"}};
    for (const auto& t : totals)
        EXPECT_EQ(text(t.box), QLatin1String(t.value)) << t.box;

    alt('s');
    ASSERT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse);
    EXPECT_EQ(m_screen->statusText(), QStringLiteral("Record:1/1"));
    const qint64 id = m_screen->shownId();
    const struct {
        const char* column;
        QVariant value;
    } columns[] = {{"VoucherNo", "SR-1"},    {"SVoucherNo", "SI-1"},    {"Remarks", "SR.No. 1"},
                   {"BillNo", "B7"},         {"BankAccountID", Customer}, {"BookedByID", Salesman},
                   {"DeliveredByID", Salesman}, {"TransID", Transporter}, {"Amount", 400},
                   {"Expense", 20},          {"SaleTax", 30},           {"TotalAmount", 450},
                   {"Discount", 15},         {"InvDiscount", 0},        {"NetAmount", 445},
                   {"Cash", 0},              {"AddLess", 10},           {"PrvBalance", balanceBefore + 445},
                   {"EntryModel", 0}};
    for (const auto& c : columns)
        EXPECT_EQ(column(id, c.column).toString(), c.value.toString()) << c.column;
    // The sale's lines with every side turned: the goods, tax, expense and
    // Add/Less debited, the discount and the customer credited.
    const std::vector<Posted> expected{
        {310001, -100, QStringLiteral("SR.No. 1, Soap - 2 @ 50")},
        {310001, -300, QStringLiteral("SR.No. 1, Oil - 3 @ 100")},
        {210001, -30, QStringLiteral("SR.No. 1")},
        {310002, -20, QStringLiteral("SR.No. 1")},
        {420001, 15, QStringLiteral("SR.No. 1")},
        {310002, -10, QStringLiteral("SR.No. 1, Add/Less")},
        {Customer, 445, QStringLiteral("SR.No. 1")},
    };
    EXPECT_EQ(postings(id), expected);
    EXPECT_EQ(stock(m_soap), soapBefore);
    EXPECT_EQ(stock(m_oil), oilBefore);
    EXPECT_EQ(balance(Customer), balanceBefore);
    // Browsing shows what was stored, the source number without its prefix.
    EXPECT_EQ(text("txt_SVNo"), QStringLiteral("1"));
    EXPECT_EQ(label("lbl_Balance"), ui::plainNumber(balanceBefore + 445));

    // Print: invoice print A with the return's title and the "Mr: " party.
    chooseStyle(2);
    alt('p');
    std::vector<ShownReport> shown = takeShownReports();
    ASSERT_EQ(shown.size(), 1u) << boxes.lastText().toStdString();
    const report::Report& report = *shown.front().report;
    EXPECT_EQ(report.designName(), QStringLiteral("rpt_SaleA"));
    EXPECT_EQ(report.reportTitle(), QStringLiteral("SALE RETURN INVOICE"));
    ASSERT_EQ(report.rowCount(), 2);
    EXPECT_EQ(report.data().value(0, QStringLiteral("BankAccountTitle")).toString(),
              QStringLiteral("Mr: Ali Traders - 130002"));
    EXPECT_EQ(report.data().value(0, QStringLiteral("ItemName")).toString(), QStringLiteral("Oil")) << "by name";

    // Only one oil came back after all: its quantity corrected in the grid,
    // then Update from the end of the grid.
    boxes.answer(true);
    alt('e');
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Edit);
    EXPECT_EQ(focusedName(), QStringLiteral("txt_ItemCode"));
    keyGridQty(2, QStringLiteral("1"));
    EXPECT_EQ(cell(2, 7), QStringLiteral("100"));
    EXPECT_EQ(cell(2, 12), QStringLiteral("105"));
    EXPECT_EQ(text("txt_GrossAmount"), QStringLiteral("230"));
    EXPECT_EQ(text("txt_NetAmount"), QStringLiteral("235"));
    ASSERT_EQ(focusedName(), QStringLiteral("cmd_New"));
    key(Qt::Key_Return);
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse) << boxes.lastText().toStdString();
    EXPECT_EQ(m_screen->shownId(), id);
    EXPECT_EQ(postings(id)[1], (Posted{310001, -100, QStringLiteral("SR.No. 1, Oil - 1 @ 100")}));
    EXPECT_EQ(postings(id).back(), (Posted{Customer, 235, QStringLiteral("SR.No. 1")}));
    EXPECT_EQ(column(id, "SVoucherNo").toString(), QStringLiteral("SI-1"));
    EXPECT_EQ(imbalanceOf(id), 0);
    EXPECT_EQ(stock(m_oil), oilBefore - 2);

    boxes.answer(true);
    alt('d');
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Are you sure you want to Delete this Record..."));
    EXPECT_EQ(returnCount(), 0);
    EXPECT_TRUE(postings(id).empty());
    EXPECT_EQ(stock(m_soap), soapBefore - 2);
    EXPECT_EQ(m_screen->statusText(), QStringLiteral("Record:0/0"));
}

// Goods brought back without their invoice, by the cash customer and by a
// customer paid back in cash; a return needs its delivered-by salesman and
// takes more back than the shop holds.
TEST_P(SaleReturnScreenTest, AReturnByHandNeedsBothSalesmenAndTestsNoStock)
{
    setting([](settings::AppSettings& s) {
        s.gShowParty = 1;
        s.gAddLess = 5;
        s.gCheckStockQTY = 2;
    });
    ScriptedMessages boxes;
    ScriptedSearchList lists;
    open(kSaleReturn);
    key(Qt::Key_Return);
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Add);
    EXPECT_EQ(focusedName(), QStringLiteral("txt_ItemCode")) << "the cash customer is preset";
    EXPECT_EQ(text("txt_AccountNo"), QStringLiteral("130001"));
    // More soap than the shop holds: a return brings goods in.
    keyLine(QStringLiteral("7"), QStringLiteral("30"));
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    ASSERT_EQ(grid()->rows(), 2);
    EXPECT_EQ(text("txt_NetAmount"), QStringLiteral("1500")) << "no Add/Less preset";
    EXPECT_TRUE(box("txt_CashPaid")->isReadOnly()) << "the cash customer is paid the net in cash";

    // The delivered-by salesman typed away: the save names him.
    focusOn("dbc_DeliveredBy");
    typeHere(QStringLiteral("zz"));
    key(Qt::Key_Tab);
    EXPECT_EQ(bound("dbc_DeliveredBy"), 0);
    alt('s');
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Please SELECT a Valid Delivered By Person Name..."));
    EXPECT_EQ(focusedName(), QStringLiteral("dbc_DeliveredBy"));
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Add);
    lists.pick(QStringLiteral("AccountNo"), Salesman);
    key(Qt::Key_F1);
    EXPECT_EQ(bound("dbc_DeliveredBy"), Salesman);
    boxes.clear();
    alt('s');
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse) << boxes.lastText().toStdString();
    const qint64 cashReturn = m_screen->shownId();
    EXPECT_TRUE(column(cashReturn, "SVoucherNo").isNull()) << "no source named, none stored";
    EXPECT_EQ(text("txt_SVNo"), QString());
    const std::vector<Posted> cashPostings{{310001, -1500, QStringLiteral("SR.No. 1, Soap - 30 @ 50")},
                                           {110001, 1500, QStringLiteral("SR.No. 1")}};
    EXPECT_EQ(postings(cashReturn), cashPostings);
    EXPECT_EQ(stock(m_soap), 40);

    // Ali Traders is paid 50 of his return in cash.
    alt('n');
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Add);
    focusOn("txt_AccountNo");
    retype(QString::number(Customer));
    key(Qt::Key_Return);
    EXPECT_EQ(focusedName(), QStringLiteral("dbc_BookedBy"));
    keyLine(QStringLiteral("8"), QStringLiteral("1"));
    ASSERT_TRUE(tabTo(QStringLiteral("txt_CashPaid")));
    typeHere(QStringLiteral("50"));
    alt('s');
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse) << boxes.lastText().toStdString();
    const qint64 paid = m_screen->shownId();
    const std::vector<Posted> paidPostings{{310001, -100, QStringLiteral("SR.No. 2, Oil - 1 @ 100")},
                                           {Customer, 100, QStringLiteral("SR.No. 2")},
                                           {Customer, -50, QStringLiteral("SR.No. 2, Cash Paid")},
                                           {110001, 50, QStringLiteral("SR.No. 2, Cash Paid")}};
    EXPECT_EQ(postings(paid), paidPostings);
    EXPECT_EQ(balance(Customer), -50);
    EXPECT_EQ(m_screen->statusText(), QStringLiteral("Record:2/2"));

    // Browsing: back to the first return and its stored amounts.
    alt('f');
    EXPECT_EQ(m_screen->shownId(), cashReturn);
    EXPECT_EQ(text("txt_NetAmount"), QStringLiteral("1500"));
    EXPECT_EQ(text("txt_AccountNo"), QStringLiteral("130001"));
}

// Every way Load ends, in one session on one return: numbers that name no
// invoice, one invoice, a number that several invoices carry, and an invoice
// of the walk-in counter, whose reference number and category are no bilty
// and no transporter.
TEST_P(SaleReturnScreenTest, LoadTakesExactlyOneInvoiceOrSaysWhyNot)
{
    const qint64 old = addSession(QStringLiteral("Last year"), today().addYears(-1), today().addDays(-200));
    const QString invoice = QStringLiteral("frm_SalesInvoice");
    storeDocument(invoice, saleHeader(), {line(m_soap, 2, 50)});   // SI-1
    trade::DocumentHeaderValue lastYear = saleHeader();
    lastYear.billNo = QStringLiteral("OLD");
    const qint64 current = storeDocument(invoice, saleHeader(), {line(m_soap, 4, 50)});
    const qint64 previous = storeDocument(invoice, lastYear, {line(m_oil, 1, 100)});
    db().exec(QStringLiteral("UPDATE Voucher SET VoucherNo = 'SI-5' WHERE VoucherID IN (?, ?)"), {current, previous});
    db().exec(QStringLiteral("UPDATE Voucher SET SessionID = ? WHERE VoucherID = ?"), {old, previous});
    // A walk-in invoice whose category happens to carry the transporter's number.
    db().exec(QStringLiteral("INSERT INTO Combos (ComboID, ComboCode, ComboName, Active, Type)"
                             " VALUES (?, 3, 'Cargo', 0, 0)"),
              {Transporter});
    trade::DocumentHeaderValue walkIn = saleHeader();
    walkIn.trans = Transporter;
    walkIn.billNo = QStringLiteral("1017");
    walkIn.customerName = QStringLiteral("Asad");
    const qint64 lab = storeDocument(QStringLiteral("frm_SalesInvoice3"), walkIn, {line(m_oil, 2, 100)});
    db().exec(QStringLiteral("UPDATE Voucher SET VoucherNo = 'SI-7' WHERE VoucherID = ?"), {lab});

    ScriptedMessages boxes;
    ScriptedSearchList lists;
    open(kSaleReturn);
    keyNew();
    const QString invalid = QStringLiteral("Invalid or Missing Sales Voucher No...");
    const QString notFound = QStringLiteral("Sorry.. Voucher No Not Found...");
    const struct {
        const char* typed;
        std::optional<qint64> pick;   // the invoice picked in the list; nullopt: no list, or closed
        bool listShown;
        QString message;              // empty: loaded, or nothing at all
        QStringList titles;           // the grid after the load
        const char* bill;
        qint64 trans;
    } cases[] = {
        {"", {}, false, invalid, {}, "", 0},
        {"0", {}, false, invalid, {}, "", 0},
        {"x1", {}, false, invalid, {}, "", 0},
        {"99", {}, false, notFound, {}, "", 0},
        {"1x", {}, false, notFound, {}, "", 0},
        {"01", {}, false, {}, {"Soap"}, "B7", Transporter},
        {"5", previous, true, {}, {"Oil"}, "OLD", Transporter},
        {"5", {}, true, {}, {"Oil"}, "OLD", Transporter},   // closed without a choice: nothing changes
        {"5", current, true, {}, {"Soap"}, "B7", Transporter},
        {"7", {}, false, {}, {"Oil"}, "", 0},
    };
    for (const auto& c : cases) {
        const std::string where = std::string("typed \"") + c.typed + "\"";
        boxes.clear();
        const int listsBefore = lists.shownCount();
        if (c.listShown) {
            if (c.pick)
                lists.pick(QStringLiteral("VoucherID"), *c.pick);
            else
                lists.close();
        }
        keyLoad(QString::fromLatin1(c.typed));
        EXPECT_EQ(boxes.lastText(), c.message) << where;
        EXPECT_EQ(lists.shownCount() - listsBefore, c.listShown ? 1 : 0) << where;
        if (c.listShown) {
            EXPECT_EQ(lists.column(QStringLiteral("VoucherID")), (QVariantList{current, previous}))
                << "the current session's first, " << where;
        }
        const bool closed = c.listShown && !c.pick;
        EXPECT_EQ(focusedName(), closed             ? QStringLiteral("Cmd_GoSV")
                                 : c.message.isEmpty() ? QStringLiteral("txt_ItemCode")
                                                       : QStringLiteral("txt_SVNo"))
            << where;
        EXPECT_EQ(gridTitles(), c.titles) << where;
        EXPECT_EQ(text("txt_BillNo"), QLatin1String(c.bill)) << where;
        EXPECT_EQ(bound("dbc_Trans"), c.trans) << where;
        if (!c.titles.isEmpty()) {
            EXPECT_EQ(text("txt_AccountNo"), QString::number(Customer)) << where;
            EXPECT_EQ(bound("dbc_BookedBy"), Salesman) << where;
        }
    }
    EXPECT_EQ(cell(1, 4), QStringLiteral("2")) << "the walk-in invoice's own line";

    // Saved, the return names the invoice loaded, not the text typed: its
    // number without the leading zero, or the one picked of a shared number.
    keyLoad(QStringLiteral("01"));
    EXPECT_EQ(text("txt_SVNo"), QStringLiteral("1"));
    alt('s');
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse) << boxes.lastText().toStdString();
    EXPECT_EQ(column(m_screen->shownId(), "SVoucherNo").toString(), QStringLiteral("SI-1"));
    alt('n');
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Add);
    lists.pick(QStringLiteral("VoucherID"), previous);
    keyLoad(QStringLiteral("005"));
    EXPECT_EQ(gridTitles(), QStringList{QStringLiteral("Oil")});
    alt('s');
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse) << boxes.lastText().toStdString();
    EXPECT_EQ(column(m_screen->shownId(), "SVoucherNo").toString(), QStringLiteral("SI-5"));
}

// An invoice loaded whole into a return: its salesmen even when it has none
// (the ones preselected on New do not stay), and its lines, saved under more
// decimal places than the return keeps, rounded as the return rounds its
// totals, so that the return saves and balances.
TEST_P(SaleReturnScreenTest, ALoadedInvoiceGivesItsPeopleAndItsLinesRoundedAsTheReturnKeepsThem)
{
    setting([](settings::AppSettings& s) { s.gDecimal = 3; });
    trade::DocumentHeaderValue nobody = saleHeader();
    nobody.bookedBy = 0;
    nobody.deliveredBy = 0;
    storeDocument(QStringLiteral("frm_SalesInvoice"), nobody, {line(m_soap, 3, 3.375, 10)});   // SI-1
    trade::TypedTotals expense;
    expense.expense = 0.125;
    storeDocument(QStringLiteral("frm_SalesInvoice"), saleHeader(), {line(m_soap, 3, 3.375, 10)}, expense);   // SI-2
    setting([](settings::AppSettings& s) { s.gDecimal = 2; });

    ScriptedMessages boxes;
    ScriptedSearchList lists;
    open(kSaleReturn);
    keyNew();
    EXPECT_EQ(bound("dbc_BookedBy"), Salesman) << "preselected";
    keyLoad(QStringLiteral("1"));
    ASSERT_EQ(gridTitles(), QStringList{QStringLiteral("Soap")}) << boxes.lastText().toStdString();
    EXPECT_EQ(bound("dbc_BookedBy"), 0);
    EXPECT_EQ(bound("dbc_DeliveredBy"), 0);
    EXPECT_EQ(chooser("dbc_BookedBy")->currentText(), QString());

    keyLoad(QStringLiteral("2"));
    EXPECT_EQ(bound("dbc_BookedBy"), Salesman);
    // 3 x 3.375 = 10.125, taxed 10 %, and an expense of 0.125: 10.12, 1.01
    // and 0.12 to the cent, as the totals hold them.
    EXPECT_EQ(cell(1, 7), QStringLiteral("10.12"));
    EXPECT_EQ(cell(1, 9), QStringLiteral("1.01"));
    EXPECT_EQ(cell(1, 12), QStringLiteral("11.13"));
    EXPECT_EQ(text("txt_Expense"), QStringLiteral("0.12"));
    EXPECT_EQ(text("txt_NetAmount"), QStringLiteral("11.25"));
    alt('s');
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse) << boxes.lastText().toStdString();
    const qint64 id = m_screen->shownId();
    EXPECT_EQ(imbalanceOf(id), 0);
    EXPECT_DOUBLE_EQ(column(id, "NetAmount").toDouble(), 11.25);
    EXPECT_EQ(column(id, "SVoucherNo").toString(), QStringLiteral("SI-2"));
}

// The entry line of the standard return: the item's loose sale rate, the
// party's last discount and the cost beside it, no batch list, a row taken
// back with the mouse leaves the focus where it was, and Esc goes to Add/Less.
TEST_P(SaleReturnScreenTest, TheEntryLineOfTheStandardReturn)
{
    trade::TradeLine sold = line(m_soap, 1, 45, 0, 5);
    storeDocument(QStringLiteral("frm_SalesInvoice"), saleHeader(), {sold});
    ScriptedMessages boxes;
    ScriptedSearchList lists;
    open(kSaleReturn);
    keyNew();
    focusOn("txt_AccountNo");
    typeHere(QString::number(Customer));
    focusOn("txt_ItemCode");
    typeHere(QStringLiteral("7"));
    EXPECT_EQ(text("txt_Rate"), QStringLiteral("50"));
    EXPECT_EQ(text("txt_DiscPercent"), QStringLiteral("5")) << "the party's last discount";
    EXPECT_EQ(label("lbl_CostHint"), QStringLiteral("Total Amount : 40"));
    EXPECT_FALSE(child<QLabel>("lbl_LastRateHint")->isVisible()) << "no last-rate hint on this screen";
    key(Qt::Key_Return);
    ASSERT_EQ(focusedName(), QStringLiteral("txt_BatchNo"));
    key(Qt::Key_F1);
    EXPECT_EQ(lists.shownCount(), 0) << "no batch list";
    EXPECT_EQ(focusedName(), QStringLiteral("txt_BatchNo"));
    focusOn("txt_Rate");
    key(Qt::Key_Return);
    keyLine(QStringLiteral("8"), QStringLiteral("1"));
    ASSERT_EQ(gridTitles(), (QStringList{"Soap", "Oil"}));

    takeBackRow(1);
    EXPECT_EQ(gridTitles(), QStringList{"Oil"});
    EXPECT_EQ(text("txt_ItemCode"), QStringLiteral("7"));
    EXPECT_EQ(focusedName(), QStringLiteral("Grid")) << "the focus stays where it was";

    // Esc clears the line (the row goes back), then goes to Add/Less, and
    // only Close itself asks.
    key(Qt::Key_Escape);
    EXPECT_EQ(gridTitles(), (QStringList{"Soap", "Oil"}));
    EXPECT_EQ(text("txt_ItemCode"), QString());
    focusOn("txt_Expense");
    key(Qt::Key_Escape);
    EXPECT_EQ(focusedName(), QStringLiteral("txt_AddLess"));
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    boxes.answer(true);
    click("cmd_Close");
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Cancel the Current Voucher???"));
    EXPECT_EQ(m_screen->mode(), TradeDocumentScreen::Browse);
    EXPECT_EQ(returnCount(), 0);
}

// A return of the walk-in counter is shown here but edited on its own screens.
TEST_P(SaleReturnScreenTest, AWalkInReturnIsShownButEditedOnItsOwnScreens)
{
    trade::DocumentHeaderValue walkIn = saleHeader();
    walkIn.trans = m_lab;
    walkIn.customerName = QStringLiteral("Asad");
    storeDocument(QStringLiteral("frm_SalesReturn3"), walkIn, {line(m_soap, 1, 50)});
    ScriptedMessages boxes;
    open(kSaleReturn);
    EXPECT_EQ(m_screen->statusText(), QStringLiteral("Record:1/1 This document is edited on the Sale Return Invoice "
                                                     "(3) or Sale Return Invoice (4) screen."));
    EXPECT_FALSE(button("cmd_Edit")->isEnabled());
    EXPECT_FALSE(button("cmd_Delete")->isEnabled());
    EXPECT_TRUE(button("cmd_Print")->isEnabled());
    EXPECT_EQ(bound("dbc_Trans"), 0) << "a category is no transporter";
}

// Shift+F6 opens the return screen of the default sale voucher.
TEST_P(SaleReturnScreenTest, TheSaleReturnCommandOpensTheScreenTheSettingNames)
{
    ScriptedMessages boxes;
    db::setProcessConnection(&db());
    ui::ScreenRegistry registry;
    sales::registerSalesScreens(registry);
    const std::pair<int, const char*> cases[] = {
        {0, "frm_SalesReturn"}, {2, "frm_SalesReturn3"}, {3, "frm_SalesReturn4"}, {9, "frm_SalesReturn"}};
    for (const auto& [setting, screen] : cases) {
        settings::AppSettings s = settings::appSettings();
        s.gDefaultSaleVoucher = setting;
        const QString key = shell::screenKeyFor(QStringLiteral("mnuSaleReturn"), s);
        std::unique_ptr<QWidget> opened(registry.create(key));
        ASSERT_NE(opened, nullptr) << setting;
        EXPECT_EQ(opened->objectName(), QLatin1String(screen));
        EXPECT_EQ(opened->windowTitle(), trade::screenConfig(QLatin1String(screen)).caption);
    }
    db::setProcessConnection(nullptr);
}

ORVEX_DB_TEST(SaleReturnScreenTest);

} // namespace
} // namespace orvex::test
