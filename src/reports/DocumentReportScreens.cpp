/*
 * Builds the configurations of five document report screens: sales, sales returns, purchases,
 * sales dispatch and sales return dispatch. Each builder starts from a common screen, then fills
 * in its filters, the parts of its filter caption and its styles. A style carries a DocumentQuery,
 * which later decides what kind of document is read, which conditions apply and how the rows are
 * shaped. A filter shown on a screen narrows the report only if its condition is also in that
 * query, so the two lists must be changed together.
 */
#include "ReportScreens.h"

#include "settings/AppSettings.h"

namespace orvex::reports {

namespace {

using settings::AppSettings;
using C = Condition;

// The standard places of the document summaries' filters.
FilterSpec group() { return {Filter::Group, {75, 300, 2085, QStringLiteral("Group :")}}; }
FilterSpec item() { return {Filter::Item, {75, 825, 2085, QStringLiteral("Item :")}}; }
FilterSpec region() { return {Filter::Region, {2205, 300, 2145, QStringLiteral("Region :")}}; }
FilterSpec area() { return {Filter::Area, {2205, 825, 2145, QStringLiteral("Area :")}}; }
FilterSpec numbers()
{
    return {Filter::NumberRange, {5460, 300, 945, QStringLiteral("Inv # From :")},
            {6450, 300, 885, QStringLiteral("Inv # To :")}};
}
// The parents are given as addresses of settings fields, not as account numbers, so no number is
// fixed in this code. The second place belongs to the party name; the sales summary relies on it
// when it drops the account number box.
FilterSpec party(std::vector<ParentSetting> parents)
{
    FilterSpec f{Filter::Party, {4410, 300, 1005, QStringLiteral("&A/c No :")},
                 {4410, 825, 4335, QStringLiteral("Party Name :")}};
    f.parents = std::move(parents);
    return f;
}
FilterSpec customersAndSuppliers()
{
    return party({&AppSettings::gCustomerParentAccount, &AppSettings::gSupplierParentAccount});
}
// Booked By and Delivered By share this one place, which works because each screen here uses only
// one of them.
FilterSpec salesman(Filter filter, const QString& label) { return {filter, {8790, 825, 1725, label}}; }
FilterSpec category() { return {Filter::Category, {11685, 825, 1725, QStringLiteral("Category :")}}; }

// Supplies what the five screens have in common. Filters, caption parts and styles are left empty
// for the caller to fill.
ReportScreenConfig documentScreen(const QString& objectName, const QString& heading, const QString& menuKey)
{
    ReportScreenConfig c;
    c.objectName = objectName;
    c.caption = QStringLiteral("  ") + heading;
    c.heading = heading;
    c.menuKey = menuKey;
    c.dates = DatePreset::WorkWork;
    c.activationFocus = QStringLiteral("dbc_AccountTitle");
    return c;
}

// The query is taken by value and moved into the style, so styles of one screen can be built from
// the same condition list without sharing it afterwards. The family stays Documents unless the
// caller passes another, as the final dispatch styles do.
StyleSpec documentStyle(const QString& text, const QString& design, const QString& title, DocumentQuery query,
                        Family family = Family::Documents)
{
    StyleSpec style;
    style.text = text;
    style.design = design;
    style.title = title;
    style.family = family;
    style.params = {Param::Company, Param::Caption, Param::Footer};
    style.wideZoom = 120;
    style.documents = std::move(query);
    return style;
}

// Sales invoices in three styles. This is the only screen here with a Ref. No filter, and the
// party filter is rearranged to make room for it.
ReportScreenConfig saleSummary()
{
    ReportScreenConfig c = documentScreen(QStringLiteral("frm_rpt_SaleInvoice"), QStringLiteral("Sales Summary Report"),
                                          QStringLiteral("mnuRptSaleSummary"));
    FilterSpec partyList = customersAndSuppliers();
    partyList.listOnly = true;
    // Ref. No takes the place at 4410, 300 where the account number normally stands, so the party
    // list moves to the second place, at 4410, 825. Without this the two filters would overlap.
    partyList.at = partyList.second;
    c.filters = {group(), item(), region(), area(),
                 {Filter::BillNo, {4410, 300, 1005, QStringLiteral("&Ref. No :")}},
                 partyList, numbers(), standardDates(),
                 salesman(Filter::BookedBy, QStringLiteral("Booked By :")), category()};
    // The caption uses PartyList to go with the list-only party filter; the other screens keep the
    // normal party filter and use PartyBox.
    c.filterCaption = {{CaptionPart::Region, CaptionPart::Area, CaptionPart::PartyList, CaptionPart::BookedBy,
                        CaptionPart::Category, CaptionPart::Group, CaptionPart::Item, CaptionPart::BillNo,
                        CaptionPart::NumberRange},
                       DateWord::Date};
    // The order here sets the order of the AND parts and their bound values; it does not change
    // which lines match.
    const std::vector<Condition> conditions{C::Group, C::Item,  C::Party,    C::Region, C::Area,       C::BookedBy,
                                            C::Category, C::Dates, C::BillNo, C::NumberRange};
    const QString title = QStringLiteral("Sales Invoice Summarize Report");
    // Summarize A lists invoices alone. B and C pass true for withReturns, so sale returns follow
    // with negated amounts: an invoice netting 1000 and a return netting 200 total 800. B and C
    // read the same rows and differ only in the design they are printed with.
    c.styles = {
        documentStyle(QStringLiteral("Summarize A"), QStringLiteral("rpt_InvoiceAA"), title,
                      {QStringLiteral("SI-"), conditions, DocumentShape::SaleSummary}),
        documentStyle(QStringLiteral("Summarize B"), QStringLiteral("rpt_InvoiceAAA"), title,
                      {QStringLiteral("SI-"), conditions, DocumentShape::SaleSummaryFull, true}),
        documentStyle(QStringLiteral("Summarize C"), QStringLiteral("rpt_InvoiceAAASlip"), title,
                      {QStringLiteral("SI-"), conditions, DocumentShape::SaleSummaryFull, true}),
    };
    return c;
}

// Sales returns on their own. The amounts stay positive because withReturns is left false; only a
// sales summary that nets returns against invoices negates them. There is no Category filter, and
// accordingly no Category condition.
ReportScreenConfig saleReturnSummary()
{
    ReportScreenConfig c = documentScreen(QStringLiteral("frm_rpt_SaleRInvoice"),
                                          QStringLiteral("Sales Return Summary Report"),
                                          QStringLiteral("mnuRptSaleRSummary"));
    c.filters = {group(), item(), region(), area(), customersAndSuppliers(), numbers(), standardDates(),
                 salesman(Filter::BookedBy, QStringLiteral("Booked By :"))};
    c.filterCaption = {{CaptionPart::Region, CaptionPart::Area, CaptionPart::PartyBox, CaptionPart::BookedBy,
                        CaptionPart::Group, CaptionPart::Item, CaptionPart::NumberRange},
                       DateWord::Date};
    c.styles = {documentStyle(QStringLiteral("Sales Summarize Report"), QStringLiteral("rpt_InvoiceAA"),
                              QStringLiteral("Sales Return Invoice Summarize Report"),
                              {QStringLiteral("SR-"),
                               {C::Group, C::Item, C::Party, C::Region, C::Area, C::BookedBy, C::Dates, C::NumberRange},
                               DocumentShape::ReturnSummary})};
    // Set on this screen alone, which is also the only one here with a single style.
    c.styleListAlways = true;
    return c;
}

// Purchases and purchase returns, with parties taken from under the supplier parent only and no
// salesman or category filter.
ReportScreenConfig purchaseSummary()
{
    ReportScreenConfig c = documentScreen(QStringLiteral("frm_rpt_PurchaseInvoice"),
                                          QStringLiteral("Purchase Summary Report"),
                                          QStringLiteral("mnuRptPurchaseSummary"));
    c.filters = {group(), item(), region(), area(), party({&AppSettings::gSupplierParentAccount}), numbers(),
                 standardDates()};
    c.filterCaption = {{CaptionPart::Region, CaptionPart::Area, CaptionPart::PartyBox, CaptionPart::Group,
                        CaptionPart::Item, CaptionPart::NumberRange},
                       DateWord::Date};
    const std::vector<Condition> conditions{C::Group, C::Item, C::Party, C::Region, C::Area, C::Dates, C::NumberRange};
    // Both styles use the same design, conditions and shape; the kind, "PI-" or "PR-", selects the
    // documents. Each is a separate report, so purchase returns print as positive amounts and are
    // not netted against purchases.
    c.styles = {
        documentStyle(QStringLiteral("Purchase Summarize Report"), QStringLiteral("rpt_InvoiceAA"),
                      QStringLiteral("Purchase Invoice Summarize Report"),
                      {QStringLiteral("PI-"), conditions, DocumentShape::PurchaseSummary}),
        documentStyle(QStringLiteral("P-Return Summarize Report"), QStringLiteral("rpt_InvoiceAA"),
                      QStringLiteral("Purchase Return Invoice Summarize Report"),
                      {QStringLiteral("PR-"), conditions, DocumentShape::PurchaseSummary}),
    };
    return c;
}

// Sales invoices by delivery salesman, one row per document with the dispatch text in place of the
// plain customer name.
ReportScreenConfig saleDispatch()
{
    ReportScreenConfig c = documentScreen(QStringLiteral("frm_rpt_SaleInvoiceE"), QStringLiteral("Sales Dispatch Report"),
                                          QStringLiteral("mnuRptSaleDipatch"));
    c.filters = {group(), item(), region(), area(), customersAndSuppliers(), numbers(), standardDates(),
                 salesman(Filter::DeliveredBy, QStringLiteral("Delivered By :")), category()};
    c.filterCaption = {{CaptionPart::Region, CaptionPart::Area, CaptionPart::PartyBox, CaptionPart::DeliveredBy,
                        CaptionPart::Group, CaptionPart::Item, CaptionPart::Category, CaptionPart::NumberRange},
                       DateWord::Date};
    const std::vector<Condition> conditions{C::Party, C::DeliveredBy, C::Group,    C::Region,     C::Area,
                                            C::Item,  C::Category,    C::Dates,    C::NumberRange};
    // The query's fields are filled by position, so the area style has to spell out false for
    // withReturns to reach areaColumn. Both styles get their rows in area order; the flag only
    // adds the AreaName column that goes with the area design.
    c.styles = {
        documentStyle(QStringLiteral("Invoice Wise"), QStringLiteral("rpt_InvoiceA"),
                      QStringLiteral("Sales Dispatch Report"),
                      {QStringLiteral("SI-"), conditions, DocumentShape::Dispatch}),
        documentStyle(QStringLiteral("Area... Wise"), QStringLiteral("rpt_InvoiceH"),
                      QStringLiteral("Area Wise Sales Dispatch Report"),
                      {QStringLiteral("SI-"), conditions, DocumentShape::Dispatch, false, true}),
    };
    c.firstStyle = 1;
    return c;
}

// Four styles made from two choices: return dispatch or final dispatch, each by invoice or by
// area. All four share one condition list.
ReportScreenConfig saleReturnDispatch()
{
    ReportScreenConfig c = documentScreen(QStringLiteral("frm_rpt_SaleRInvoiceE"),
                                          QStringLiteral("Sales Return Dispatch Report"),
                                          QStringLiteral("mnuRptSaleRDipatch"));
    c.filters = {group(), item(), region(), area(), customersAndSuppliers(),
                 salesman(Filter::DeliveredBy, QStringLiteral("Delivered By :")), numbers(), standardDates()};
    c.filterCaption = {{CaptionPart::Region, CaptionPart::Area, CaptionPart::PartyBox, CaptionPart::DeliveredBy,
                        CaptionPart::Group, CaptionPart::Item, CaptionPart::NumberRange},
                       DateWord::Date};
    const std::vector<Condition> conditions{C::Party, C::DeliveredBy, C::Group, C::Region,
                                            C::Area,  C::Item,        C::Dates, C::NumberRange};
    // The title is the style's text as it stands.
    const auto style = [&](const QString& text, const QString& design, const QString& kind, DocumentShape shape,
                           bool areaColumn) {
        // The family is derived from the shape, so a final dispatch style cannot be paired with
        // the ordinary document family by mistake. The fixed false is withReturns, which these
        // shapes do not use in the document summary.
        return documentStyle(text, design, text, {kind, conditions, shape, false, areaColumn},
                             shape == DocumentShape::FinalDispatch ? Family::FinalDispatch : Family::Documents);
    };
    // The return dispatch styles read "SR-" documents, while the final dispatch styles name "SI-"
    // although they sit on the returns screen. Trailing spaces and dots in these texts are kept,
    // and they reach the printed title too because the text serves as both.
    c.styles = {
        style(QStringLiteral("Invoice Wise S-Return Dispatch"), QStringLiteral("rpt_InvoiceA"), QStringLiteral("SR-"),
              DocumentShape::Dispatch, false),
        style(QStringLiteral("Invoice Wise Final Dispatch Summary "), QStringLiteral("rpt_InvoiceA"),
              QStringLiteral("SI-"), DocumentShape::FinalDispatch, false),
        style(QStringLiteral("Area Wise S-Return Dispatch ....."), QStringLiteral("rpt_InvoiceH"),
              QStringLiteral("SR-"), DocumentShape::Dispatch, true),
        style(QStringLiteral("Area Wise Final Dispatch Summary"), QStringLiteral("rpt_InvoiceH"),
              QStringLiteral("SI-"), DocumentShape::FinalDispatch, true),
    };
    c.firstStyle = 2;
    return c;
}

} // namespace

// Appends to the caller's list and leaves what it already holds in place; the screens follow in
// the order of these calls.
void addDocumentReportScreens(std::vector<ReportScreenConfig>& configs)
{
    configs.push_back(saleSummary());
    configs.push_back(saleReturnSummary());
    configs.push_back(purchaseSummary());
    configs.push_back(saleDispatch());
    configs.push_back(saleReturnDispatch());
}

} // namespace orvex::reports
