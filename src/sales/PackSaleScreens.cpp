#include "PackSaleScreens.h"

#include "platform/ui/ScreenParts.h"
#include "platform/ui/ScreenRegistry.h"
#include "trade/PackLines.h"
#include "trade/TradeDocumentScreen.h"

namespace orvex::sales {

namespace {

using namespace trade;

// What the pack-and-loose invoice and return share: a plain header, lines in
// packs and loose units with an expiry, and the pack totals with a balance.
ScreenConfig packScreen(const QString& objectName, const QString& caption, const QString& heading, DocKindId kind)
{
    ScreenConfig c;
    c.objectName = objectName;
    c.caption = caption;
    c.heading = heading;
    c.kind = kind;
    c.texts = tradeScreenTexts();

    c.header = plainHeader(QStringLiteral("Customer Party Na&me :-"));
    c.header.presetCashParty = true;

    usePackLines(c);
    c.entry.fill = ItemFill::SalePack;
    c.entry.cellEditing.colour = ui::lightYellow();
    c.totals.cashCaption = QStringLiteral("Cash Received");

    PrintConfig& p = c.print;
    p.family = PrintFamily::Sales7;
    p.styles = printStyleTexts(p.family);
    p.page = PageRule::PaperSize;
    p.order = PrintOrder::ItemName;
    p.hideCompanyParametersOnly = true;
    p.invoicePartyPrefix = QStringLiteral("Mr: ");
    p.longLicenceLine = true;

    c.store.entryModel = EntryModel::SalePack;
    return c;
}

// The counter's invoice for a barcode scanner: a scanned code is typed
// followed by Enter, so a scan and a typed code behave the same.
ScreenConfig saleInvoice2()
{
    ScreenConfig c = packScreen(QStringLiteral("frm_SalesInvoice2"), QStringLiteral(" Sale Invoice (2)"),
                                QStringLiteral("Sale Invoice"), DocKindId::SaleInvoice);
    c.header.newFocusPreset = QStringLiteral("dbc_Item");
    c.entry.code = CodeBox::Barcode;
    c.entry.columnWidths = {{LineRole::Code, 1635}, {LineRole::Title, 4110}, {LineRole::Batch, 1260},
                            {LineRole::Expiry, 0}};
    c.totals.rules.cash = CashBox::CappedAtNet;
    c.totals.noTabStops = packFigureTotals();
    c.print.wideZoom = 150;
    c.print.fixedZoom = true;
    c.print.hideCompanyName = QStringLiteral("Chk_AutoHideCompanyName");
    c.print.hideCompanyCaption = QStringLiteral("Hide CO");
    c.print.hideRateOption = true;
    c.print.optionOrder = {QStringLiteral("chk_AutoPrint"), QStringLiteral("Chk_HidePrvsBalance"),
                           QStringLiteral("Chk_AutoHideCompanyName"), QStringLiteral("Chk_HideRate"),
                           QStringLiteral("cbo_PrintStyle"), QStringLiteral("cmd_Close")};
    c.print.slipPackRate = true;
    c.stock = StockTest::OnOutgoing;
    return c;
}

// Goods brought back, typed by item code or loaded from the sale invoice
// they left on.
ScreenConfig saleReturn2()
{
    ScreenConfig c = packScreen(QStringLiteral("frm_SalesReturn2"), QStringLiteral(" Sale Return Invoice (2)"),
                                QStringLiteral("Sale Return Invoice"), DocKindId::SaleReturn);
    HeaderConfig& h = c.header;
    h.focusOrder << QStringLiteral("txt_SVNo") << QStringLiteral("Cmd_GoSV");
    h.rows.back() << QStringLiteral("txt_SVNo");
    h.newFocusPreset = QStringLiteral("txt_ItemCode");
    h.newFocus = QStringLiteral("txt_SVNo");
    SourceConfig source;
    source.caption = QStringLiteral("SV.No :");
    source.kind = DocKindId::SaleInvoice;
    source.invalidMessage = QStringLiteral("Invalid or Missing Sales Voucher No...");
    source.listCaption = QStringLiteral("Sale Invoices");
    source.fields.expense = true;
    source.fields.invoiceDiscount = true;
    source.fields.cash = true;
    h.source = source;
    EntryConfig& e = c.entry;
    e.code = CodeBox::ItemCode;
    e.packLastDiscount = true;
    // The clerk sees neither the item's costs, nor an expiry, nor the loose
    // rate: the rate is worked out from the pack rate, and a line keeps only
    // the expiry it was loaded or taken back with.
    e.looseRate = {QStringLiteral("txt_Rate"), QStringLiteral("Lose Rate"), false};
    e.packCostBoxes = false;
    e.expiryShown = false;
    e.columnWidths = {{LineRole::Code, 720}, {LineRole::Title, 4950}, {LineRole::Batch, 1260}, {LineRole::Expiry, 0}};
    c.print.wideZoom = 120;
    c.print.invoiceDiscountWithInvDisc = true;
    c.print.taxColumns = PrintTaxColumns::LineAmounts;
    c.store.columns.sourceNo = true;
    return c;
}

} // namespace

void registerPackSaleConfigs()
{
    registerScreenConfig(saleInvoice2());
    registerScreenConfig(saleReturn2());
}

void registerPackSaleScreens(ui::ScreenRegistry& registry)
{
    registerPackSaleConfigs();
    for (const char* name : {"frm_SalesInvoice2", "frm_SalesReturn2"}) {
        const QString screen = QString::fromLatin1(name);
        registry.add(screen, [screen] { return openTradeScreen(screen); });
    }
}

} // namespace orvex::sales
