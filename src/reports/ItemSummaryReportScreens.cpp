/*
 * Builds the configurations of the item-wise and group-wise summary screens for sales, sales
 * returns and purchases, as plain data: no query runs here. Each screen function takes a base from
 * summaryScreen, with its filters and caption parts, and then fills in the styles. A style carries
 * its own query, so the style settles the document kinds, the row shape and the conditions, while
 * the filters belong to the screen and serve all its styles. Filters, caption parts and conditions
 * are separate lists that nothing here ties together, so a filter added or dropped has to be
 * followed through all three by hand.
 */
#include "ReportScreens.h"

#include "settings/AppSettings.h"

#include <QHash>

#include <tuple>

namespace orvex::reports {

namespace {

using settings::AppSettings;

// Turns a shape into a complete style: the shape alone decides the design and whether the quantity
// mode is passed, and the caller supplies the texts, kinds and conditions. The conditions are
// copied, as callers reuse one vector for several styles.
StyleSpec summaryStyle(const QString& text, const QString& title, QStringList kinds, SummaryShape shape,
                       const std::vector<Condition>& conditions)
{
    // A shape without an entry here would get an empty design name and no error, since
    // QHash::value returns a default for a missing key. AreaItems maps to the A layout only;
    // areaTableStyle puts the B layout in afterwards.
    static const QHash<int, QString> designs = {
        {int(SummaryShape::ItemTotals), QStringLiteral("rpt_InvoiceE")},
        {int(SummaryShape::ItemFigures), QStringLiteral("rpt_InvoiceJ")},
        {int(SummaryShape::AreaItems), QStringLiteral("rpt_AreaWiseSummarizeA")},
        {int(SummaryShape::GroupItems), QStringLiteral("rpt_InvoiceF")},
    };
    StyleSpec style;
    style.text = text;
    style.design = designs.value(int(shape));
    style.title = title;
    style.family = Family::ItemSummary;
    // The false is netOfReturns: a style sums the lines of the kinds it names and subtracts
    // nothing. The "SR-" and "PR-" styles therefore total returns as documents in their own right.
    style.query.itemSummary = {std::move(kinds), false, shape, conditions};
    style.params = {Param::Company, Param::Caption, Param::Footer};
    // The two area designs go without this parameter, because areaTableStyle copies a style
    // already built for AreaItems.
    if (shape != SummaryShape::AreaItems)
        style.params.push_back(Param::QuantityMode);
    style.wideZoom = 120;
    return style;
}

// The same rows in the area table design.
StyleSpec areaTableStyle(StyleSpec style, const QString& text)
{
    // The style arrives by value, so the caller's copy keeps its own text and design. Title, query
    // and parameters carry over, which is why both area layouts show the same figures.
    style.text = text;
    style.design = QStringLiteral("rpt_AreaWiseSummarizeB");
    return style;
}

// The filters of the sales and return summaries, in their focus order: group
// and item, region and area, the party's number and name, the invoice
// numbers, the dates, the salesman and (sales only) the category.
std::vector<FilterSpec> salesFilters(bool category)
{
    // In each column the first number plus the third stays short of where the next column begins:
    // 75 + 2085 = 2160, before 2205. Widening a control means checking that sum. The party entry
    // has two placements, one for the number and one for the name, and names its parent accounts
    // by pointers to AppSettings members, so no account number is fixed here.
    std::vector<FilterSpec> filters = {
        {Filter::Group, {75, 300, 2085, QStringLiteral("Group :")}},
        {Filter::Item, {75, 825, 2085, QStringLiteral("Item :")}},
        {Filter::Region, {2205, 300, 2145, QStringLiteral("Region :")}},
        {Filter::Area, {2205, 825, 2145, QStringLiteral("Area :")}},
        {Filter::Party, {4410, 300, 1005, QStringLiteral("&A/c No :")}, {4410, 825, 4335, QStringLiteral("Party Name :")},
         {&AppSettings::gCustomerParentAccount, &AppSettings::gSupplierParentAccount}},
        {Filter::NumberRange, {5460, 300, 945, QStringLiteral("Inv # From :")},
         {6450, 300, 885, QStringLiteral("Inv # To :")}},
        standardDates(),
        {Filter::BookedBy, {8790, 825, 1725, QStringLiteral("Booked By :")}},
    };
    // Appended after the salesman, so the salesman is the last entry only when category is false;
    // purchaseFilters depends on that.
    if (category)
        filters.push_back({Filter::Category, {11685, 825, 1725, QStringLiteral("Category :")}});
    return filters;
}

// The purchase summaries carry no salesman and no category.
std::vector<FilterSpec> purchaseFilters()
{
    std::vector<FilterSpec> filters = salesFilters(false);
    // Removes the salesman by position, not by kind: salesFilters(false) gives eight entries
    // ending in BookedBy, and seven remain, ending in the dates. A filter added at the end of that
    // list would be the one removed here instead.
    filters.pop_back();
    return filters;
}

// The four styles of the item-wise sales and returns summaries: "<stem> A"
// item totals, "B" item figures, "C" and "D" the items by area in the two
// area layouts.
std::vector<StyleSpec> itemAndAreaStyles(const QString& stem, const QString& itemTitle, const QString& areaTitle,
                                         const QStringList& kinds, const std::vector<Condition>& conditions)
{
    // Built once and used twice, as style C and as the source of style D, so the two cannot differ
    // in kinds or conditions.
    const StyleSpec area = summaryStyle(stem + QStringLiteral(" C"), areaTitle, kinds, SummaryShape::AreaItems,
                                        conditions);
    return {summaryStyle(stem + QStringLiteral(" A"), itemTitle, kinds, SummaryShape::ItemTotals, conditions),
            summaryStyle(stem + QStringLiteral(" B"), itemTitle, kinds, SummaryShape::ItemFigures, conditions), area,
            areaTableStyle(area, stem + QStringLiteral(" D"))};
}

// Sets what the summary screens share: the date preset, the control that takes the focus and the
// date word of the caption. The styles are left empty, so each caller must add its own.
ReportScreenConfig summaryScreen(const QString& objectName, const QString& heading, const QString& menuKey,
                                 std::vector<FilterSpec> filters, std::vector<CaptionPart> parts)
{
    ReportScreenConfig c;
    c.objectName = objectName;
    c.caption = QStringLiteral("  ") + heading;
    c.heading = heading;
    c.menuKey = menuKey;
    c.filters = std::move(filters);
    c.dates = DatePreset::WorkWork;
    c.activationFocus = QStringLiteral("dbc_AccountTitle");
    c.filterCaption = {std::move(parts), DateWord::Date};
    return c;
}

// The category stands in the filters, the caption parts and the conditions alike; itemSaleReturns
// leaves it out of all three.
ReportScreenConfig itemSales()
{
    ReportScreenConfig c = summaryScreen(
        QStringLiteral("frm_rpt_SaleInvoiceB"), QStringLiteral("Item Wise Sales Summary Report"),
        QStringLiteral("mnuRptItemSaleSummary"), salesFilters(true),
        {CaptionPart::Region, CaptionPart::Area, CaptionPart::PartyBox, CaptionPart::BookedBy, CaptionPart::Group,
         CaptionPart::Item, CaptionPart::Category, CaptionPart::NumberRange});
    // The query keeps the conditions in the order given, and that order differs between screens,
    // so these vectors are not interchangeable even where they hold the same members.
    const std::vector<Condition> conditions = {Condition::Party, Condition::Group,    Condition::Region,
                                               Condition::Area,  Condition::Item,     Condition::Category,
                                               Condition::BookedBy, Condition::Dates, Condition::NumberRange};
    const QString items = QStringLiteral("Item Wise Sales Summary Report");
    const QString areas = QStringLiteral("Area Wise Item Sales Summary Report");
    const QStringList kinds = {QStringLiteral("SI-")};
    c.styles = itemAndAreaStyles(QStringLiteral("Item Wise Sales Summarize Report"), items, areas, kinds, conditions);
    return c;
}

ReportScreenConfig itemSaleReturns()
{
    ReportScreenConfig c = summaryScreen(
        QStringLiteral("frm_rpt_SaleRInvoiceB"), QStringLiteral("Item Wise Sales Return Summary Report"),
        QStringLiteral("mnuRptItemSaleRSummary"), salesFilters(false),
        {CaptionPart::Region, CaptionPart::Area, CaptionPart::PartyBox, CaptionPart::BookedBy, CaptionPart::Group,
         CaptionPart::Item, CaptionPart::NumberRange});
    const std::vector<Condition> conditions = {Condition::Party, Condition::Group,    Condition::Region,
                                               Condition::Area,  Condition::Item,     Condition::BookedBy,
                                               Condition::Dates, Condition::NumberRange};
    const QString items = QStringLiteral("Item Wise Sales Return Summary Report");
    const QString areas = QStringLiteral("Area Wise Item Sales Return Summary Report");
    const QStringList kinds = {QStringLiteral("SR-")};
    c.styles = itemAndAreaStyles(QStringLiteral("Item Wise S-Return Summarize Report"), items, areas, kinds, conditions);
    return c;
}

// Unlike the sales side, which has a separate screen for returns, this one offers purchases and
// purchase returns as styles over the same filters.
ReportScreenConfig itemPurchases()
{
    ReportScreenConfig c = summaryScreen(
        QStringLiteral("frm_rpt_PurchaseInvoiceB"), QStringLiteral("Item Wise Purchase Summary Report"),
        QStringLiteral("mnuRptItemPurchaseSummary"), purchaseFilters(),
        {CaptionPart::Region, CaptionPart::Area, CaptionPart::PartyBox, CaptionPart::Group, CaptionPart::Item,
         CaptionPart::NumberRange});
    const std::vector<Condition> conditions = {Condition::Party, Condition::Group, Condition::Region,
                                               Condition::Area,  Condition::Item,  Condition::Dates,
                                               Condition::NumberRange};
    // Each pass adds three styles for one kind, giving six in the order purchase A, B, C, then
    // return A, B, C. The second area layout is not offered here, so itemAndAreaStyles, which
    // makes four, does not fit.
    for (const auto& [kind, word, title, areaTitle] :
         {std::tuple{QStringLiteral("PI-"), QStringLiteral("Purchase"), QStringLiteral("Item Wise Purchase Summary Report"),
                     QStringLiteral("Area Wise Items Purchase Summary Report")},
          std::tuple{QStringLiteral("PR-"), QStringLiteral("P-Return"),
                     QStringLiteral("Item Wise Purchase Return Summary Report"),
                     QStringLiteral("Area Wise Items Purchase Return Summary Report")}}) {
        // The trailing space separates the letter added below: "Purchase" gives "Item Wise
        // Purchase Summarize Report A".
        const QString text = QStringLiteral("Item Wise %1 Summarize Report ").arg(word);
        c.styles.push_back(summaryStyle(text + QLatin1Char('A'), title, {kind}, SummaryShape::ItemTotals, conditions));
        c.styles.push_back(summaryStyle(text + QLatin1Char('B'), title, {kind}, SummaryShape::ItemFigures, conditions));
        c.styles.push_back(summaryStyle(text + QLatin1Char('C'), areaTitle, {kind}, SummaryShape::AreaItems, conditions));
    }
    return c;
}

// Shares the filters of itemSales but sums per group and item. The caption parts name no group,
// although the group filter and its condition still apply.
ReportScreenConfig groupSales()
{
    ReportScreenConfig c = summaryScreen(
        QStringLiteral("frm_rpt_SaleInvoiceD"), QStringLiteral("Group Wise Sales Summary Report"),
        QStringLiteral("mnuRptGroupSaleSummary"), salesFilters(true),
        {CaptionPart::Region, CaptionPart::Area, CaptionPart::PartyBox, CaptionPart::BookedBy, CaptionPart::Item,
         CaptionPart::Category, CaptionPart::NumberRange});
    c.styles = {summaryStyle(QStringLiteral("Item Wise Sales Summarize Report"),
                             QStringLiteral("Group Wise Sales Summary Report"), {QStringLiteral("SI-")},
                             SummaryShape::GroupItems,
                             {Condition::Party, Condition::Group, Condition::Region, Condition::Area,
                              Condition::BookedBy, Condition::Item, Condition::Category, Condition::Dates,
                              Condition::NumberRange})};
    // Set on the two screens that have a single style; groupPurchases, with two, leaves the
    // default.
    c.styleListAlways = true;
    return c;
}

ReportScreenConfig groupSaleReturns()
{
    ReportScreenConfig c = summaryScreen(
        QStringLiteral("frm_rpt_SaleRInvoiceD"), QStringLiteral("Group Wise Sales Return Summary Report"),
        QStringLiteral("mnuRptGroupSaleRSummary"), salesFilters(false),
        {CaptionPart::Region, CaptionPart::Area, CaptionPart::PartyBox, CaptionPart::BookedBy, CaptionPart::Item,
         CaptionPart::NumberRange});
    c.styles = {summaryStyle(QStringLiteral("Item Wise Sales Summarize Report"),
                             QStringLiteral("Group Wise Sales Return Summary Report"), {QStringLiteral("SR-")},
                             SummaryShape::GroupItems,
                             {Condition::Party, Condition::Group, Condition::Region, Condition::Area, Condition::Item,
                              Condition::BookedBy, Condition::Dates, Condition::NumberRange})};
    c.styleListAlways = true;
    // With one style there is nothing to choose between, so a disabled list withholds no report.
    c.styleListEnabled = false;
    return c;
}

ReportScreenConfig groupPurchases()
{
    ReportScreenConfig c = summaryScreen(
        QStringLiteral("frm_rpt_PurchaseInvoiceD"), QStringLiteral("Group Wise Purchase Summary Report"),
        QStringLiteral("mnuRptGroupPurchaseSummary"), purchaseFilters(),
        {CaptionPart::Region, CaptionPart::Area, CaptionPart::PartyBox, CaptionPart::Item, CaptionPart::NumberRange});
    const std::vector<Condition> conditions = {Condition::Party, Condition::Group, Condition::Region,
                                               Condition::Area,  Condition::Item,  Condition::Dates,
                                               Condition::NumberRange};
    // One style per kind, both over the same conditions; only the texts, the title and the kind
    // differ.
    c.styles = {
        summaryStyle(QStringLiteral("Item Wise Purchase Summarize Report"),
                     QStringLiteral("Group Wise Purchase Summary Report"), {QStringLiteral("PI-")},
                     SummaryShape::GroupItems, conditions),
        summaryStyle(QStringLiteral("Item Wise P-Return Summarize Report"),
                     QStringLiteral("Group Wise Purchase Return Summary Report"), {QStringLiteral("PR-")},
                     SummaryShape::GroupItems, conditions),
    };
    return c;
}

} // namespace

// Appends in this order and leaves entries already in the vector alone. A FilterPanel keeps a
// reference to its configuration, and push_back may move the elements, so a panel built directly
// on an element needs all additions finished first.
void addItemSummaryReportScreens(std::vector<ReportScreenConfig>& configs)
{
    configs.push_back(itemSales());
    configs.push_back(groupSales());
    configs.push_back(itemSaleReturns());
    configs.push_back(groupSaleReturns());
    configs.push_back(itemPurchases());
    configs.push_back(groupPurchases());
}

} // namespace orvex::reports
