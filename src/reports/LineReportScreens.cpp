// The document line lists: the sales, sales-return and purchase details
// document by document, and their lines item by item.
#include "ReportScreens.h"

#include "DocumentConditions.h"

#include "settings/AppSettings.h"

namespace orvex::reports {

namespace {

// The filters where the line lists keep them.
FilterSpec groupFilter() { return {Filter::Group, {75, 300, 2085, QStringLiteral("Group :")}}; }
FilterSpec itemFilter() { return {Filter::Item, {75, 825, 2085, QStringLiteral("Item :")}}; }
FilterSpec regionFilter() { return {Filter::Region, {2205, 300, 2145, QStringLiteral("Region :")}}; }
FilterSpec areaFilter() { return {Filter::Area, {2205, 825, 2145, QStringLiteral("Area :")}}; }
// One filter with two boxes: both ends of the invoice number range belong to a single FilterSpec,
// so the one condition NumberRange covers them together.
FilterSpec numberRange()
{
    return {Filter::NumberRange, {5460, 300, 945, QStringLiteral("Inv # From :")},
            {6450, 300, 885, QStringLiteral("Inv # To :")}};
}
// Not part of commonFilters(): the four sales and sales-return screens add it, and the two
// purchase screens do without it.
FilterSpec bookedBy() { return {Filter::BookedBy, {8790, 825, 1725, QStringLiteral("Booked By :")}}; }
// Used by the sales detail and the item-wise sales screen, the two screens whose condition lists
// hold Condition::Category.
FilterSpec category() { return {Filter::Category, {11685, 825, 1725, QStringLiteral("Category :")}}; }

// Pointers to members of AppSettings, not account numbers: the numbers are read from a settings
// object when they are needed, so the screens can be described before any settings are loaded. The
// vector is filled during static initialisation, so a caller running from another source file's
// static initialiser could still find it empty.
const std::vector<ParentSetting> kCustomersAndSuppliers = {&settings::AppSettings::gCustomerParentAccount,
                                                           &settings::AppSettings::gSupplierParentAccount};

// The party's number box and list of customers and suppliers.
FilterSpec partyBox()
{
    // The places are filled by position: number box, name list, then the parent accounts. The
    // sales detail screen does not use this helper, because it has no number box and leaves the
    // second place empty.
    return {Filter::Party, {4410, 300, 1005, QStringLiteral("&A/c No :")},
            {4410, 825, 4335, QStringLiteral("Party Name :")}, kCustomersAndSuppliers};
}

// The group, item, region, area, party, invoice numbers and dates most line
// lists begin with.
std::vector<FilterSpec> commonFilters()
{
    // A fresh vector is returned on each call, so a screen can push its own extra filters onto it
    // without changing the other screens.
    return {groupFilter(), itemFilter(), regionFilter(), areaFilter(), partyBox(), numberRange(), standardDates()};
}

// The start shared by the six screens here. It sets names, heading, dates and focus; the caller
// must still supply filters, filter caption and styles.
ReportScreenConfig lineScreen(const char* objectName, const QString& caption, const char* menuKey)
{
    ReportScreenConfig c;
    c.objectName = QString::fromLatin1(objectName);
    c.caption = caption;
    // Captions are passed with leading spaces, which the heading must not show: "  Sales Detail
    // Report" gives the heading "Sales Detail Report", while the caption keeps its spaces.
    c.heading = caption.trimmed();
    c.menuKey = QString::fromLatin1(menuKey);
    c.dates = DatePreset::WorkWork;
    // The control is named by a string, so the compiler will not notice if the name stops matching
    // the party list's control.
    c.activationFocus = QStringLiteral("dbc_AccountTitle");
    return c;
}

// Builds one entry of a screen's style list. The family is fixed to DocumentLines, and the query's
// line shape has to produce the columns that the named design reads, so design and shape are
// chosen together by the caller.
StyleSpec lineStyle(const QString& text, const QString& design, const QString& title, QueryOptions query,
                    bool quantityMode = true)
{
    StyleSpec style;
    style.text = text;
    style.design = design;
    style.title = title;
    style.family = Family::DocumentLines;
    style.query = std::move(query);
    style.params = {Param::Company, Param::Caption, Param::Footer};
    // The quantity mode goes last, after the three parameters common to every style. Only Sales
    // Detail Report C passes false, which leaves it with just those three.
    if (quantityMode)
        style.params.push_back(Param::QuantityMode);
    style.wideZoom = 120;
    return style;
}

// Packs what lineStatement() and lineRows() need: one voucher kind, the conditions to apply, the
// columns to fetch and their order. The last flag matters only to LineShape::DetailA, where it
// adds AddLess to the expense; options not set here keep their defaults.
QueryOptions lines(const QString& kind, std::vector<Condition> conditions, LineShape shape, LineOrder order,
                   bool expenseWithAddLess = false)
{
    QueryOptions q;
    q.kinds = {kind};
    q.conditions = std::move(conditions);
    q.lineShape = shape;
    q.lineOrder = order;
    q.expenseWithAddLess = expenseWithAddLess;
    return q;
}

// The item-wise style: rpt_InvoiceC, or rpt_InvoiceD for one item.
StyleSpec itemWiseStyle(const QString& text, const QString& title, const QString& kind,
                        std::vector<Condition> conditions)
{
    // Both item-wise designs run on this same query, with the lines of one item standing together
    // because of LineOrder::ByItem.
    StyleSpec style = lineStyle(text, QStringLiteral("rpt_InvoiceC"), title,
                                lines(kind, std::move(conditions), LineShape::ItemWise, LineOrder::ByItem));
    // The rows change in the same case as the design: when an item is chosen, itemWise() puts the
    // line's own VoucherDetailID into the VoucherID column. The two choices have to stay in step.
    style.designWithItem = QStringLiteral("rpt_InvoiceD");
    return style;
}

// The sales lines in three layouts. It spells out its filters instead of starting from
// commonFilters(), because a Regd. No box stands at the position where the other screens have the
// party's number box.
ReportScreenConfig salesDetail()
{
    ReportScreenConfig c = lineScreen("frm_rpt_SaleInvoiceA", QStringLiteral("  Sales Detail Report"), "mnuRptSaleDetail");
    // The party filter has only its name list here, so its second place is empty and the parent
    // accounts follow in the fourth. Dropping the empty braces would shift the later values into
    // the wrong members.
    c.filters = {groupFilter(),
                 itemFilter(),
                 regionFilter(),
                 areaFilter(),
                 {Filter::BillNo, {4410, 300, 1005, QStringLiteral("Regd. No :")}},
                 {Filter::Party, {4410, 825, 4335, QStringLiteral("Party Name :")}, {}, kCustomersAndSuppliers, true},
                 numberRange(),
                 standardDates(),
                 bookedBy(),
                 category()};
    // The parts are listed in their own order, not in that of the boxes. PartyList is used where
    // the other screens use PartyBox, since this screen has no party number box.
    c.filterCaption = {{CaptionPart::Region, CaptionPart::Area, CaptionPart::PartyList, CaptionPart::BookedBy,
                        CaptionPart::Group, CaptionPart::Item, CaptionPart::Category, CaptionPart::NumberRange},
                       DateWord::Date};
    // Shared by the three styles, each of which gets its own copy. A filter box narrows the rows
    // only when its condition is in this list, so a new box above needs an entry here too.
    const std::vector<Condition> conditions = {Condition::Group,    Condition::Item,   Condition::Category,
                                               Condition::Party,    Condition::Region, Condition::Area,
                                               Condition::BookedBy, Condition::BillNo, Condition::Dates,
                                               Condition::NumberRange};
    const QString title = QStringLiteral("Sales Invoice Detail Report");
    // The kind is the start of the voucher number including the dash, three characters in all.
    // lineRows() cuts the same three characters from each number to choose the cash party.
    const QString sale = QStringLiteral("SI-");
    // The styles differ in design and row shape but read the same documents in document order.
    // Style A passes true, so its expense includes AddLess: an expense of 100 with an AddLess of
    // 20 is listed as 120.
    c.styles = {
        lineStyle(QStringLiteral("Sales Detail Report A"), QStringLiteral("rpt_InvoiceB"), title,
                  lines(sale, conditions, LineShape::DetailA, LineOrder::ByDocument, true)),
        lineStyle(QStringLiteral("Sales Detail Report B"), QStringLiteral("rpt_InvoiceI"), title,
                  lines(sale, conditions, LineShape::DetailB, LineOrder::ByDocument)),
        lineStyle(QStringLiteral("Sales Detail Report C"), QStringLiteral("rpt_SaleSlipH"), title,
                  lines(sale, conditions, LineShape::DetailC, LineOrder::ByDocument), false),
    };
    // The other screens here leave the first style at its default. The value refers to a place in
    // the list above, so reordering the styles means checking it again.
    c.firstStyle = 2;
    return c;
}

// The sales-return lines: the common filters plus Booked By, without a category box, and therefore
// without a category in either the caption parts or the conditions.
ReportScreenConfig salesReturnDetail()
{
    ReportScreenConfig c = lineScreen("frm_rpt_SaleRInvoiceA", QStringLiteral("  Sales Return Detail Report"),
                                      "mnuRptSaleRDetail");
    c.filters = commonFilters();
    c.filters.push_back(bookedBy());
    c.filterCaption = {{CaptionPart::Region, CaptionPart::Area, CaptionPart::PartyBox, CaptionPart::BookedBy,
                        CaptionPart::Group, CaptionPart::Item, CaptionPart::NumberRange},
                       DateWord::Date};
    // The same set serves both styles, so switching style changes the layout and never which lines
    // are selected.
    const std::vector<Condition> conditions = {Condition::Group,  Condition::Item,     Condition::Party,
                                               Condition::Region, Condition::Area,     Condition::BookedBy,
                                               Condition::Dates,  Condition::NumberRange};
    const QString title = QStringLiteral("Sales Return Invoice Detail Report");
    const QString ret = QStringLiteral("SR-");
    // Returns are listed by date first, unlike the sales detail, which goes by VoucherID alone.
    // Style A still adds AddLess to the expense, as the sales one does.
    c.styles = {
        lineStyle(QStringLiteral("S.Return Detail Report A"), QStringLiteral("rpt_InvoiceB"), title,
                  lines(ret, conditions, LineShape::DetailA, LineOrder::ByDate, true)),
        lineStyle(QStringLiteral("S.Return Detail Report B"), QStringLiteral("rpt_InvoiceI"), title,
                  lines(ret, conditions, LineShape::DetailB, LineOrder::ByDate)),
    };
    return c;
}

// Purchases and purchase returns share one screen: the chosen style decides not only the layout
// but also which kind of voucher is read. There is no Booked By box, so no such condition or
// caption part is listed.
ReportScreenConfig purchaseDetail()
{
    ReportScreenConfig c = lineScreen("frm_rpt_PurchaseInvoiceA", QStringLiteral(" Purchase Detail Report"),
                                      "mnuRptPurchaseDetail");
    c.filters = commonFilters();
    c.filterCaption = {{CaptionPart::Region, CaptionPart::Area, CaptionPart::PartyBox, CaptionPart::Group,
                        CaptionPart::Item, CaptionPart::NumberRange},
                       DateWord::Date};
    // Used for invoices and returns alike, so a filter the user has set means the same thing after
    // changing from a purchase style to a return style.
    const std::vector<Condition> conditions = {Condition::Group, Condition::Item,  Condition::Party,
                                               Condition::Region, Condition::Area, Condition::Dates,
                                               Condition::NumberRange};
    const QString invoices = QStringLiteral("Purchase Invoice Detail Report");
    const QString returns = QStringLiteral("Purchase Return Invoice Detail Report");
    // Both purchase kinds begin with P, which is what makes cashSaleName() compare with the cash
    // purchase party instead of the cash sale customer.
    const QString pi = QStringLiteral("PI-");
    const QString pr = QStringLiteral("PR-");
    // The two A styles leave the AddLess flag at false. An expense of 100 with an AddLess of 20 is
    // therefore listed as 100 here, against 120 in the sales styles.
    c.styles = {
        lineStyle(QStringLiteral("Purchase Detail Report A"), QStringLiteral("rpt_InvoiceB"), invoices,
                  lines(pi, conditions, LineShape::DetailA, LineOrder::ByDate)),
        lineStyle(QStringLiteral("Purchase Detail Report B"), QStringLiteral("rpt_InvoiceI"), invoices,
                  lines(pi, conditions, LineShape::DetailB, LineOrder::ByDate)),
        lineStyle(QStringLiteral("P-Return Detail Report A"), QStringLiteral("rpt_InvoiceB"), returns,
                  lines(pr, conditions, LineShape::DetailA, LineOrder::ByDate)),
        lineStyle(QStringLiteral("P-Return Detail Report B"), QStringLiteral("rpt_InvoiceI"), returns,
                  lines(pr, conditions, LineShape::DetailB, LineOrder::ByDate)),
    };
    return c;
}

// Sales lines sorted by item instead of by document. It has the widest filter set of the item-wise
// screens, adding Booked By, Category and Batch to the common ones.
ReportScreenConfig itemSalesDetail()
{
    ReportScreenConfig c = lineScreen("frm_rpt_SaleInvoiceC", QStringLiteral("  Item Wise Sales Detail Report"),
                                      "mnuRptItemSaleDetail");
    c.filters = commonFilters();
    c.filters.push_back(bookedBy());
    c.filters.push_back(category());
    // The only Batch box among these screens; its condition and its caption part appear below for
    // this screen alone.
    c.filters.push_back({Filter::Batch, {13500, 825, 1500, QStringLiteral("Batch:")}});
    c.filterCaption = {{CaptionPart::Region, CaptionPart::Area, CaptionPart::PartyBox, CaptionPart::BookedBy,
                        CaptionPart::Group, CaptionPart::Item, CaptionPart::Category, CaptionPart::Batch,
                        CaptionPart::NumberRange},
                       DateWord::Date};
    // The first text is the entry in the style list and the second is the report's title, so the
    // two may differ. The conditions are written in place because there is just one style to use
    // them.
    c.styles = {itemWiseStyle(QStringLiteral("Item Wise Sales Summarize Report"),
                              QStringLiteral("Item Wise Sales Detail Report"), QStringLiteral("SI-"),
                              {Condition::Party, Condition::Region, Condition::Area, Condition::Group, Condition::Item,
                               Condition::Category, Condition::Batch, Condition::BookedBy, Condition::Dates,
                               Condition::NumberRange})};
    // Set only on the two screens here that offer a single style.
    c.styleListAlways = true;
    return c;
}

// The item-wise list for sales returns. Compared with the item-wise sales it has neither the
// category nor the batch filter, and it reads SR- vouchers.
ReportScreenConfig itemSalesReturnDetail()
{
    ReportScreenConfig c = lineScreen("frm_rpt_SaleRInvoiceC", QStringLiteral("  Item Wise Sales Return Detail Report"),
                                      "mnuRptItemSaleRDetail");
    c.filters = commonFilters();
    c.filters.push_back(bookedBy());
    c.filterCaption = {{CaptionPart::Region, CaptionPart::Area, CaptionPart::PartyBox, CaptionPart::BookedBy,
                        CaptionPart::Group, CaptionPart::Item, CaptionPart::NumberRange},
                       DateWord::Date};
    c.styles = {itemWiseStyle(QStringLiteral("Item Wise Sales Summarize Report"),
                              QStringLiteral("Item Wise Sales Return Detail Report"), QStringLiteral("SR-"),
                              {Condition::Party, Condition::Group, Condition::Region, Condition::Area, Condition::Item,
                               Condition::BookedBy, Condition::Dates, Condition::NumberRange})};
    c.styleListAlways = true;
    c.styleListEnabled = false;
    return c;
}

// Item-wise purchases and purchase returns on one screen. As in purchaseDetail(), the style picks
// the voucher kind, PI- or PR-, while the filters stay the same.
ReportScreenConfig itemPurchaseDetail()
{
    ReportScreenConfig c = lineScreen("frm_rpt_PurchaseInvoiceC", QStringLiteral("  Item Wise Purchase Detail Report"),
                                      "mnuRptItemPurchaseDetail");
    c.filters = commonFilters();
    c.filterCaption = {{CaptionPart::Region, CaptionPart::Area, CaptionPart::PartyBox, CaptionPart::Group,
                        CaptionPart::Item, CaptionPart::NumberRange},
                       DateWord::Date};
    // Both styles take a copy of this list, so a condition added here reaches purchases and
    // returns together.
    const std::vector<Condition> conditions = {Condition::Party, Condition::Group, Condition::Region, Condition::Area,
                                               Condition::Item,  Condition::Dates, Condition::NumberRange};
    c.styles = {
        itemWiseStyle(QStringLiteral("Item Wise Purchase Summarize Report"),
                      QStringLiteral("Item Wise Purchase Detail Report"), QStringLiteral("PI-"), conditions),
        itemWiseStyle(QStringLiteral("Item Wise P-Return Summarize Report"),
                      QStringLiteral("Item Wise Purchase Return Detail Report"), QStringLiteral("PR-"), conditions),
    };
    return c;
}

} // namespace

// Appends the six screens after whatever the list already holds, in the order of the calls.
// Nothing is checked for duplicates, so a second call on the same list would add all six again.
void addLineReportScreens(std::vector<ReportScreenConfig>& configs)
{
    configs.push_back(salesDetail());
    configs.push_back(salesReturnDetail());
    configs.push_back(purchaseDetail());
    configs.push_back(itemSalesDetail());
    configs.push_back(itemSalesReturnDetail());
    configs.push_back(itemPurchaseDetail());
}

} // namespace orvex::reports
