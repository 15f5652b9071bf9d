#include "StockVoucherScreens.h"

#include "trade/PartyPrintColumns.h"

#include <QColor>

namespace orvex::stock {

namespace {

using namespace trade;

// What both stock vouchers are: goods counted into or out of stock against
// any detail account, line by line at the items' average purchase rate, with
// an expense and a discount kept on the voucher and posted nowhere.
ScreenConfig stockVoucher(const QString& objectName, const QString& caption, const QString& heading, DocKindId kind,
                          const QColor& fieldColour)
{
    ScreenConfig c;
    c.objectName = objectName;
    c.caption = caption;
    c.heading = heading;
    c.kind = kind;
    c.fieldColour = fieldColour;
    c.texts = tradeScreenTexts();
    c.texts.editValidation = QStringLiteral("Please Select The Proper Record.");

    c.header = plainHeader(QStringLiteral("On Account Of Title :"));
    HeaderConfig& h = c.header;
    h.parties = PartyList::AnyDetailAccount;
    h.partyMessage = QStringLiteral("Please SELECT a Valid Account Title...");
    h.refNo = TextField{QStringLiteral("Refrence #"), 30, BoxFilter::None};
    h.balanceLabel = false;
    h.focusOrder << QStringLiteral("txt_RefNo");
    h.rows.back() << QStringLiteral("txt_RefNo");
    h.newFocus = QStringLiteral("dtp_Date");
    h.newFocusPreset = h.newFocus;
    // New starts without an account: each voucher names its own.
    h.keepPartyOnNew = false;

    EntryConfig& e = c.entry;
    e.model = LineModel::Stock7;
    e.fill = ItemFill::StockAverage;
    e.hintLabels = false;
    e.geometry = {150, 6700, 720, 6150};
    e.cellEditing = {};   // a line is corrected by taking it back
    e.gridColour = fieldColour;
    e.stockColour = Qt::red;

    TotalsConfig& t = c.totals;
    t.rules = {TotalsPolicy::Stock, InvDisc::AmountOnly, CashBox::None, false, 0};
    t.invDiscName = QStringLiteral("txt_Discount");
    t.invDiscFilter = BoxFilter::Strict;
    t.addLessVisible = false;
    // Tab passes the whole column: Esc leads to the expense, Alt+I to the discount.
    t.noTabStops = {TotalsBox::Count, TotalsBox::Amount, TotalsBox::Expense,
                    TotalsBox::Gross, TotalsBox::InvAmount, TotalsBox::Net};
    // Each figure white on a ground of its own, its caption in that colour.
    t.grounds = {{TotalsBox::Count, QColor(255, 128, 128)}, {TotalsBox::Amount, QColor(192, 192, 192)},
                 {TotalsBox::Expense, QColor(128, 128, 0)},   {TotalsBox::Gross, QColor(0, 128, 128)},
                 {TotalsBox::InvAmount, QColor(128, 128, 255)}, {TotalsBox::Net, QColor(0, 0, 0)}};

    PrintConfig& p = c.print;
    p.family = PrintFamily::Purchase4;
    p.styles = printStyleTexts(p.family);
    p.hideCompany = false;
    p.hidePrvsBalance = false;
    p.withoutRateOption = true;
    p.page = PageRule::PaperSize;
    p.wideZoom = 120;
    p.order = PrintOrder::Entry;
    p.slipPartyPrefix = QStringLiteral("M/s: ");
    p.invoiceDiscountWithInvDisc = true;
    p.taxColumns = PrintTaxColumns::LineAmounts;
    p.shapeRow = shapeStockRow;

    StoreConfig& s = c.store;
    s.entryModel = EntryModel::Stock;
    s.columns.amounts = false;
    s.columns.stockAmounts = true;
    s.columns.refNo = true;
    s.columns.prvBalance = false;
    s.rates = RatePolicy::None;
    c.stock = StockTest::None;
    return c;
}

} // namespace

void registerStockVoucherConfigs()
{
    // Receive: the item lines are debits on the purchase account, against the chosen account.
    registerScreenConfig(stockVoucher(QStringLiteral("frm_StockReceive"), QStringLiteral(" Stock Receive Invoice"),
                                      QStringLiteral("Stock Receive Invoice"), DocKindId::StockReceive,
                                      QColor(255, 255, 192)));
    // Issue: the item lines are credits, against the cost of goods sold.
    registerScreenConfig(stockVoucher(QStringLiteral("frm_StockIssue"), QStringLiteral(" Stock Issue Invoice"),
                                      QStringLiteral("Stock Issue Invoice"), DocKindId::StockIssue,
                                      QColor(192, 255, 192)));
}

void shapeStockRow(const PrintSourceRow& source, int style, ShapedRow& row)
{
    shapePartyColumns(source, style, row);
    row.set(QStringLiteral("AddLess"), 0.0);
    row.set(QStringLiteral("Cash"), 0.0);
}

} // namespace orvex::stock
