/*
 * Describes the four stock report screens as data: the rate list, the stock ledger, the stock
 * summary and the gross profit report. Each builder fills a ReportScreenConfig with its filters,
 * caption parts and styles, and addStockReportScreens appends the results to the shared list. No
 * query runs here; a style's family and query options say which rows it is to get. Many values are
 * positional initialisers, so the order of the fields in ReportScreenConfig.h matters throughout.
 */
#include "ReportScreens.h"

namespace orvex::reports {

namespace {

// Sets what the stock styles differ by and leaves the rest of StyleSpec at its defaults. A style
// that needs more, such as an item summary query or its own caption, is changed after the call.
StyleSpec stockStyle(const QString& text, const QString& design, const QString& title, Family family,
                     std::vector<Param> params)
{
    StyleSpec style;
    style.text = text;
    style.design = design;
    style.title = title;
    style.family = family;
    style.params = std::move(params);
    style.wideZoom = 120;
    return style;
}

// This is set up during static initialisation, so the builders that copy it must not be run from
// another file's static initialisers, where it could still be empty.
const std::vector<Param> kWithQuantityMode = {Param::Company, Param::Caption, Param::Footer, Param::QuantityMode};

// The stock summary's sales styles: the sale invoices' item lines less the
// sale returns', under the session, item and period filters.
StyleSpec netSales(const QString& text, const QString& design, SummaryShape shape)
{
    // The area shape changes two things together: it takes the area title, and it goes without the
    // QuantityMode parameter that the item shape passes.
    const bool byArea = shape == SummaryShape::AreaItems;
    StyleSpec style = stockStyle(text, design,
                                 byArea ? QStringLiteral("Area Wise Items Sale Summarize Report")
                                        : QStringLiteral("Item Wise Sales Summary Report"),
                                 Family::ItemSummary,
                                 byArea ? std::vector<Param>{Param::Company, Param::Caption, Param::Footer}
                                        : kWithQuantityMode);
    // The values are positional: the document kinds, the flag, the row shape, then the conditions.
    // The conditions cover the session, item and date filters of the stock summary panel; its
    // StockFilter has no counterpart here, so the choice made there is not part of this query.
    style.query.itemSummary = {{QStringLiteral("SI-")}, true, shape,
                               {Condition::Session, Condition::Group, Condition::Company, Condition::Rack,
                                Condition::Item, Condition::Dates}};
    return style;
}

// The item filters of the rate list and the stock summary: group, company,
// rack, then the item by its code or from the list that follows them.
std::vector<FilterSpec> itemFilters(int top)
{
    // The panel has two rows 525 twips apart: with top 300 the group, company and rack stand at
    // 300, the code and the item at 825. The item is built apart from the others because its
    // follows flag comes after several fields that keep their defaults.
    FilterSpec item{Filter::Item, {4410, top + 525, 4335, QStringLiteral("Item :")}};
    item.follows = true;
    // The order is the focus order, so the code box is reached before the item list it chooses
    // from.
    return {
        {Filter::Group, {2205, top, 2145, QStringLiteral("Group :")}},
        {Filter::Company, {4410, top, 1965, QStringLiteral("Company :")}},
        {Filter::Rack, {6450, top, 885, QStringLiteral("Rack :")}},
        {Filter::ItemCode, {2205, top + 525, 2145, QStringLiteral("Code :")}},
        item,
    };
}

ReportScreenConfig rateList()
{
    ReportScreenConfig c;
    c.objectName = QStringLiteral("frm_rpt_Product");
    c.caption = QStringLiteral(" Item Wise Rate List Report");
    c.heading = QStringLiteral("Item Wise Rate List Report");
    c.menuKey = QStringLiteral("mnuRptItemRateList");
    c.panelHeight = 1275;
    c.filters = itemFilters(300);
    // The screen has neither a session nor a date filter, so no dates are preset, and the false in
    // the caption below drops its date part.
    c.dates = DatePreset::None;
    c.activationFocus = QStringLiteral("dbc_Item");
    c.filterCaption = {{CaptionPart::Group, CaptionPart::Company, CaptionPart::Rack, CaptionPart::ItemWithCode},
                       DateWord::Dated, false};
    const std::vector<Param> params = {Param::Company, Param::Caption, Param::Footer};
    const QString title = QStringLiteral("Item Wise Rate List Report");
    // Both styles print the same design under the same title; the family alone decides which rows
    // they get. Only the entry in the style list tells the user which one is chosen.
    c.styles = {
        stockStyle(title, QStringLiteral("rpt_ItemList"), title, Family::RateList, params),
        stockStyle(QStringLiteral("Item Wise 0 Rate List Report"), QStringLiteral("rpt_ItemList"), title,
                   Family::RateListPlain, params),
    };
    return c;
}

ReportScreenConfig stockSummary()
{
    ReportScreenConfig c;
    c.objectName = QStringLiteral("frm_rpt_ProductB");
    c.caption = QStringLiteral(" Item Wise Stock Summary Report");
    c.heading = QStringLiteral("Item Wise Stock Summary Report");
    c.menuKey = QStringLiteral("mnuRptItemStockSummary");
    c.panelHeight = 1305;
    // The filters are put together in focus order: session, the shared item filters, dates, then
    // the stock filter. Moving one of these steps changes the order in which the user tabs through
    // the panel.
    c.filters = {{Filter::Session, {75, 300, 2085, QStringLiteral("Session :")}}};
    for (const FilterSpec& f : itemFilters(300))
        c.filters.push_back(f);
    c.filters.push_back(standardDates());
    // This stands where standardDecimal would put the decimals list, at 8790 by 825, so the two
    // can't share this panel without moving one.
    c.filters.push_back({Filter::StockFilter, {8790, 825, 1725, QStringLiteral("Style :")}});
    c.dates = DatePreset::WorkWork;
    c.activationFocus = QStringLiteral("dbc_Item");
    c.filterCaption = {{CaptionPart::Group, CaptionPart::Company, CaptionPart::Rack, CaptionPart::ItemWithCode},
                       DateWord::Dated};
    const QString summary = QStringLiteral("Item Wise Stock Summary Report");
    // The first four styles read stock families of their own, and two of them share the design
    // rpt_InvoiceE with different rows and titles. The last three go through netSales and share
    // the ItemSummary family; Area A and B differ only in their text and design.
    c.styles = {
        stockStyle(QStringLiteral("Quantity Wise"), QStringLiteral("rpt_ProductSummary"), summary,
                   Family::StockQuantity, kWithQuantityMode),
        stockStyle(QStringLiteral("Amount.. Wise"), QStringLiteral("rpt_InvoiceE"), summary, Family::StockAmount,
                   kWithQuantityMode),
        stockStyle(QStringLiteral("Sales... Wise"), QStringLiteral("rpt_InvoiceG"),
                   QStringLiteral("Item Wise Stock And Sale Summary Report"), Family::StockSales, kWithQuantityMode),
        stockStyle(QStringLiteral("Re-Order Wise"), QStringLiteral("rpt_InvoiceE"),
                   QStringLiteral("Item Wise Re-Order Level Report"), Family::StockReOrder, kWithQuantityMode),
        netSales(QStringLiteral("Area.... Wise A"), QStringLiteral("rpt_AreaWiseSummarizeA"), SummaryShape::AreaItems),
        netSales(QStringLiteral("Area.... Wise B"), QStringLiteral("rpt_AreaWiseSummarizeB"), SummaryShape::AreaItems),
        netSales(QStringLiteral("Item.... Wise A"), QStringLiteral("rpt_InvoiceJ"), SummaryShape::ItemFigures),
    };
    return c;
}

ReportScreenConfig stockLedger()
{
    ReportScreenConfig c;
    c.objectName = QStringLiteral("frm_rpt_ProductA");
    c.caption = QStringLiteral(" Item Wise Stock Ledger Report");
    c.heading = QStringLiteral("Item Wise Stock Ledger Report");
    c.menuKey = QStringLiteral("mnuRptItemStockLedger");
    // The item's list and the account's list have no label of their own: each stands 40 twips to
    // the right of its labelled box, as with the code box ending at 3435 + 800 = 4235 and the item
    // list starting at 4275. The panel height stays at its default of 1215.
    c.filters = {
        {Filter::Session, {75, 300, 1500, QStringLiteral("Session :")}},
        {Filter::Group, {1635, 300, 1700, QStringLiteral("Group :")}},
        {Filter::ItemCode, {3435, 300, 800, QStringLiteral("Item :")}},
        {Filter::Item, {4275, 300, 2000}},
        {Filter::StockAccount, {6315, 300, 900, QStringLiteral("A/c :")}, {7255, 300, 1900}},
        {Filter::Batch, {9195, 300, 1000, QStringLiteral("Batch:")}},
        {Filter::Dates, {75, 825, 1500, QStringLiteral("From :")}, {1635, 825, 1500, QStringLiteral("To :")}},
    };
    // Index 3 is the Item filter in the list above. A filter inserted before it would shift the
    // flag to the wrong entry, leaving the item list no longer tied to the chosen group.
    c.filters[3].follows = true;
    c.dates = DatePreset::SessionWork;
    c.activationFocus = QStringLiteral("txt_ItemCode");
    c.filterCaption = {{CaptionPart::Group, CaptionPart::ItemWithCode, CaptionPart::StockAccount, CaptionPart::Batch},
                       DateWord::Dated};
    // Unlike the other styles here, the ledger also passes the opening and WholeNumber2
    // parameters.
    StyleSpec ledger = stockStyle(QStringLiteral("Item. Ledger"), QStringLiteral("rpt_ProductLedger"),
                                  QStringLiteral("Product Wise Ledger Report"), Family::StockLedger,
                                  {Param::Company, Param::Footer, Param::Opening, Param::WholeNumber2, Param::Caption,
                                   Param::QuantityMode});
    StyleSpec batches = stockStyle(QStringLiteral("Batch Summary"), QStringLiteral("rpt_ProductSummary"),
                                   QStringLiteral("Batch Wise Item Summary Report"), Family::BatchSummary,
                                   kWithQuantityMode);
    // The batch summary covers the whole session: its caption names only the
    // filters it applies.
    batches.filterCaption = CaptionSpec{{CaptionPart::Group, CaptionPart::ItemWithCode}, DateWord::Dated, false};
    c.styles = {ledger, batches};
    // The refusal is set for the screen, not for one style. refusalControl names txt_ItemCode for
    // it, the same control that takes the focus on activation.
    c.refusals = {Refusal::ItemRequiredForLedger};
    return c;
}

ReportScreenConfig grossProfit()
{
    ReportScreenConfig c;
    c.objectName = QStringLiteral("frm_rpt_ProductD");
    c.caption = QStringLiteral(" Item Wise Gross Profit Report");
    c.heading = QStringLiteral("Item Wise Gross Profit Report");
    c.menuKey = QStringLiteral("mnuRptItemGrossProfit");
    // For a party the first placement is the number box and the second the list, so the box stands
    // in the upper row and the list right below it, at 825.
    FilterSpec party{Filter::Party, {4410, 300, 1005, QStringLiteral("&A/c No :")},
                     {4410, 825, 4335, QStringLiteral("Party Name :")}};
    party.plainTitles = true;   // and no parents: every detail account
    c.filters = {
        {Filter::Group, {75, 300, 2085, QStringLiteral("Group :")}},
        {Filter::Item, {75, 825, 2085, QStringLiteral("Item :")}},
        {Filter::Region, {2205, 300, 2145, QStringLiteral("Region :")}},
        {Filter::Area, {2205, 825, 2145, QStringLiteral("Area :")}},
        party,
        {Filter::NumberRange, {5460, 300, 945, QStringLiteral("Inv # From :")},
         {6450, 300, 885, QStringLiteral("Inv # To :")}},
        standardDates(),
        {Filter::BookedBy, {8790, 825, 1725, QStringLiteral("Booked By :")}},
    };
    // Index 1 is the Item filter, so this line depends on the order above. With no company or rack
    // filter on this screen, the group is the one filter left for the list to follow.
    c.filters[1].follows = true;
    c.dates = DatePreset::WorkWork;
    c.activationFocus = QStringLiteral("dbc_AccountTitle");
    // The caption has an order of its own: region, area, party and booker come before group and
    // item, although group and item lead the focus order. There is no code box here, hence Item
    // and not ItemWithCode.
    c.filterCaption = {{CaptionPart::Region, CaptionPart::Area, CaptionPart::PartyBox, CaptionPart::BookedBySpaced,
                        CaptionPart::Group, CaptionPart::Item},
                       DateWord::Date};
    const QString title = QStringLiteral("Item Wise Gross Profit Report");
    const std::vector<Param> params = {Param::Company, Param::Caption, Param::Footer, Param::False,
                                       Param::QuantityMode};
    // As with the rate list, the two styles share design, title and parameters and differ by
    // family: average rate or last rate.
    c.styles = {
        stockStyle(QStringLiteral("Avg. Rate Wise"), QStringLiteral("rpt_ItemCost"), title,
                   Family::GrossProfitAverage, params),
        stockStyle(QStringLiteral("Last Rate Wise"), QStringLiteral("rpt_ItemCost"), title, Family::GrossProfitLast,
                   params),
    };
    return c;
}

} // namespace

// The order of these calls is the menu order within this group, with the ledger before the
// summary. It is independent of the order in which the builders are defined above.
void addStockReportScreens(std::vector<ReportScreenConfig>& configs)
{
    configs.push_back(rateList());
    configs.push_back(stockLedger());
    configs.push_back(stockSummary());
    configs.push_back(grossProfit());
}

} // namespace orvex::reports
